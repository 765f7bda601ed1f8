#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/ViewLayout.h"
#include "battle/include/ConditionsData.h"
#include "support/VLNotificationSubscription.h"

namespace vela::ui {
class ImageView;
}
class PVEStarPanel;

// The three small stars of a story battle, one per star condition of the
// PVE map: a star shows while its condition can still be met. The HUD makes
// it with a transparent background, puts it on the count-down view and
// tells it on every logic step which stars are still reachable. A tap on
// the stars (outside chapter 1, while the battle runs) opens the detail
// panel of the conditions beside them, one at a time: another opens only
// once that one is closed (StarPanelNotices::kUpdateStarPanel). Main thread
// only.
//
//     CBattleStarPanel* stars = CBattleStarPanel::create(conditions, section);
//     stars->setTransparentBg(true);
//     stars->setVisiableStar(true, false, true);
class CBattleStarPanel : public vela::ui::TouchGroup {
public:
    static CBattleStarPanel* create(const ConditionsData& conditions, int section);
    ~CBattleStarPanel() override;

    using TouchGroup::init;
    virtual bool init(const ConditionsData& conditions, int section);
    // The star button's image: the see-through one for true.
    void setTransparentBg(bool transparent);
    void setVisiableStar(bool star1, bool star2, bool star3);
    // The priority of the panel's widgets (not of the panel itself).
    void setTouchPriority(int priority) override;
    void onEnter() override;
    void onExit() override;

    // Opens the detail panel, when one may open.
    void onTouchBgHandler();
    // The detail panel was closed.
    void onUpdateBattleStarPanel();

    const ConditionsData& getConditions() const { return conditions; }
    // The last detail panel opened (it may have been closed since), or null.
    PVEStarPanel* getDetailPanel() const { return detailPanel; }
    bool isDetailOpen() const { return detailOpenCount != 0; }

private:
    vela::ui::TouchGroup* innerGroup = nullptr;
    ViewLayout layout;
    vela::ui::ImageView* starButton = nullptr;
    vela::ui::ImageView* stars[3] = {};
    vela::ui::ImageView* starBackgrounds[3] = {};
    ConditionsData conditions;
    PVEStarPanel* detailPanel = nullptr;  // retained
    int section = 0;
    // Detail panels opened since the last one was closed.
    int detailOpenCount = 0;
    bool transparentBg = false;
    vela::VLNotificationSubscription detailClosed;
};
