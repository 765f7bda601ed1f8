#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/ViewLayout.h"
#include "battle/include/ConditionsData.h"

namespace vela::ui {
class ImageView;
}

// The three small stars of a story battle, one per star condition of the
// PVE map: a star shows while its condition can still be met. The HUD makes
// it with a transparent background, puts it on the count-down view and
// tells it on every logic step which stars are still reachable. Main thread
// only.
//
//     CBattleStarPanel* stars = CBattleStarPanel::create(conditions, section);
//     stars->setTransparentBg(true);
//     stars->setVisiableStar(true, false, true);
class CBattleStarPanel : public vela::ui::TouchGroup {
public:
    static CBattleStarPanel* create(const ConditionsData& conditions, int section);

    using TouchGroup::init;
    virtual bool init(const ConditionsData& conditions, int section);
    // The star button's image: the see-through one for true.
    void setTransparentBg(bool transparent);
    void setVisiableStar(bool star1, bool star2, bool star3);
    // The priority of the panel's widgets (not of the panel itself).
    void setTouchPriority(int priority) override;

    const ConditionsData& getConditions() const { return conditions; }

private:
    // 2 for the sections ending in 3 (outside chapter 1), 3 for those ending in 7, else 1.
    static int starKind(const ConditionsData& conditions, int section);

    vela::ui::TouchGroup* innerGroup = nullptr;
    ViewLayout layout;
    vela::ui::ImageView* starButton = nullptr;
    vela::ui::ImageView* stars[3] = {};
    vela::ui::ImageView* starBackgrounds[3] = {};
    ConditionsData conditions;
    int section = 0;
    bool transparentBg = false;
};
