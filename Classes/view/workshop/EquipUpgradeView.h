#pragma once

#include "base/ViewDepths.h"
#include "tips/TipsNotices.h"
#include "view/common/BaseFullScreenPanel.h"
#include "view/workshop/WorkshopRoutes.h"

#include <string>

namespace vela {
namespace ui {
class Button;
class ImageView;
class ListView;
}  // namespace ui
namespace extension {
class VLArmature;
}
}  // namespace vela
class FullScreenAnimationView;
class GeneralListItem;
class RoleAvatarPanel;

// The equipment workshop: the leader and the owned generals in a column on
// the left beside the selected one's figure and equipment cells (a tap on
// a cell selects its piece, moving to a page that has work for it when the
// current one has none), and a frame of four tabs (strengthening, quality upgrade, gem
// inlay, change fashion) over one page at a time. It owns the selection
// (the general, empty for the leader, and the piece: a goods item id for
// the leader's, an equipment id for a general's), makes each page the first
// time it is shown and keeps it (a page not shown is disabled: neither
// drawn nor touched), tells the current page the selection, marks the other
// tabs with a red dot where there is work, and plays the full-screen
// animation of each critical strengthen, one after another. The fashion tab
// is the leader's only. The mediator makes it once and keeps it, with its
// pages and their state, for the run; entered again without a record naming
// a general, it starts on the leader. Main thread only.
class EquipUpgradeView : public BaseFullScreenPanel {
public:
    static constexpr int kTabs = 4;

    static EquipUpgradeView* create() { return vela::vlCreate<EquipUpgradeView>(); }
    ~EquipUpgradeView() override;
    const char* viewName() const override { return WorkshopRoutes::kEquipUpgradeView.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseFullScreenPanel::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The mediator's three entries; a null record changes nothing.
    void setSwitchEquipInfo(const SwitchEquip* record);
    void byInfoSwitchTag(const SwitchEquip* record);
    void selectEquip(const SwitchEquip* record);
    // Selects the general (empty: the leader) with no piece named, his first one then taken; the
    // selection holds when the workshop is next shown without a record.
    void selectGeneral(const std::string& owner);
    // A tag outside 0 to 3 shows no page, yet becomes the current tag.
    void showViewByTag(int tag);

    void onChangeRole(const std::string& generalId);
    void changeCharacterEquip(const std::string& itemId);
    void changeGeneralEquip(int equipId);
    // Sets the selection to the touched piece; true when it showed another page that has work for it.
    bool skipCanPromoteView(int equipId, const std::string& itemId);
    void onPlayEquipCritEffect(int count);

    int getCurrentTag() const { return currentTag; }
    vela::ui::Widget* page(int tag) const { return tag >= 0 && tag < kTabs ? pages[tag] : nullptr; }
    vela::ui::Widget* getCurrentPage() const { return currentPage; }
    vela::ui::Button* tabButton(int tag) const { return tabs[tag]; }
    GeneralListItem* generalList() const { return column; }
    vela::ui::ListView* roleList() const;
    RoleAvatarPanel* avatarPanel() const { return avatar; }
    // Whether the tab's red dot is on the frame.
    bool isDotShown(int tag) const;
    const std::string& getGeneralId() const { return generalId; }
    const std::string& getItemId() const { return itemId; }
    int getEquipId() const { return equipId; }
    bool isLeaderSelected() const { return leaderSelected; }
    int pendingCrits() const { return critCount; }
    bool isCritPlaying() const { return critPlaying; }

private:
    void buildRoleList();
    void markSelectedRole();
    void showSelectedRole();
    void selectLeader();
    void focusRole();
    void observeEquipCells();
    void showPage(int tag);
    vela::ui::Widget* makePage(int tag) const;
    void updateView();
    void refreshDots();
    bool hasWork(int tag) const;
    void showDot(int tag, bool shown);
    void selectOnStrengthenPage();
    void takeOwner(const std::string& owner);
    void takeRecord(const SwitchEquip& record);
    void onSkipGeneralInfoView();
    void playCritEffect();

    GeneralListItem* column = nullptr;  // a child of the layout
    RoleAvatarPanel* avatar = nullptr;
    vela::ui::ImageView* background = nullptr;
    vela::ui::Button* tabs[kTabs] = {};
    vela::ui::Widget* pages[kTabs] = {};            // retained
    vela::extension::VLArmature* dots[kTabs] = {};  // retained
    vela::ui::Widget* currentPage = nullptr;
    // The crit animation on screen, until it tells its end (it calls back into the workshop).
    FullScreenAnimationView* critView = nullptr;
    int currentTag = kNoPage;
    std::string generalId;
    std::string itemId;
    int equipId = 0;
    // Follows the selection, the leader's in a new workshop: the fashion page is his only.
    bool leaderSelected = true;
    int critCount = 0;
    bool critPlaying = false;
};
