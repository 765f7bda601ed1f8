#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <memory>
#include <string>

namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui
class AttributeDetailedInfoItem;
class AttributePiecesResItem;
class AttributeSoldierMgrItem;
class AttributeUpdateSkillItem;
class BaseRemindFlagDelegate;
class CharacterInnateAbility;

// The right half of the role attribute panel for one owner (a general's id, or the empty id of the leader):
// its name, level, stars and head over four side tabs, each showing one item: 1 the detailed information
// (AttributeDetailedInfoItem), 2 the skills (AttributeUpdateSkillItem), 3 the innate abilities
// (CharacterInnateAbility), 4 the leader's soldier management (AttributeSoldierMgrItem) or a general's
// pieces held and where they are gained (AttributePiecesResItem). An item is made the first time its tab
// opens, one for the leader and one for the generals where its rows differ by kind, and kept; switching
// hides and shows them. The one panel serves every owner, so the tab chosen stays across owners. The guide
// hears of tabs 1 to 3 as the views "RoleDetailInfoView", "RoleSkillInfoView" and
// "CharacterInnateAbilityView" (each hidden again when left), and of the leader's tab 4 by its keyword. Red
// points on the detail and skill tabs (unless shown) tell that a star or a skill can be raised now. Main
// thread only.
class RoleAttributeOptPanel : public vela::ui::Widget {
public:
    static constexpr int kTabs = 4;
    // The leader's fourth tab: its soldiers.
    static constexpr int kSoldierTab = 4;
    static constexpr int kStars = 5;

    static RoleAttributeOptPanel* create() { return vela::vlCreate<RoleAttributeOptPanel>(); }
    RoleAttributeOptPanel();
    ~RoleAttributeOptPanel() override;
    bool init() override;
    void onExit() override;
    // Shows another owner on the current tab.
    void setInfo(const std::string& id);
    void onSwitchHandle(int tab);
    void refresh() { onSwitchHandle(currentTab); }
    // The red points of the tabs (that of the tab shown hidden) and the detail's star button, as the reminders
    // answer now.
    void updateRemain();
    // Whether the detail lists may scroll (not while the guide's arrow shows).
    void setSlidingFlag(bool enabled);
    bool isSlidingEnabled() const { return slidingEnabled; }
    // Fills the detail tab again while it shows (the leader's fashions reloaded, a general's level button
    // measured against the leader's level anew).
    void updateDetail();
    int getCurrentTab() const { return currentTab; }
    const std::string& getGeneralId() const { return generalId; }
    // The items of the owner shown, null until their tab first opened.
    AttributeDetailedInfoItem* detailedInfoItem() const { return detailItems[kindOf()]; }
    AttributeUpdateSkillItem* skillItem() const { return skillItems[kindOf()]; }
    CharacterInnateAbility* innateAbilityItem() const { return innateItem; }
    AttributeSoldierMgrItem* soldierManagement() const { return soldierItem; }
    AttributePiecesResItem* piecesSources() const { return piecesItem; }
    const BaseRemindFlagDelegate& detailedInfoRemind() const { return *detailedInfoFlag; }
    const BaseRemindFlagDelegate& skillsUpRemind() const { return *skillsUpFlag; }

private:
    enum Kind { kLeader = 0, kGeneral = 1 };

    int kindOf() const { return generalId.empty() ? kLeader : kGeneral; }
    bool bindPages();
    bool bindStars();
    void fillHeader();
    // "ViewHid" for the page shown before, if the next is another; the next's "ViewShowed" follows its filling.
    void leaveShownView(const char* next);
    void setStarLevel(int star);
    // Each item is made on its tab's first opening (the current kind's), and only the current one shows.
    void showDetail();
    void showSkill();
    void showInnate();
    void showFourth();
    void takeNewFashionNews();
    // Adds a new item to its page, or logs and drops a failed one.
    template <typename Item>
    Item* addItem(Item* item, int tab);

    ViewLayout layout;
    std::string generalId;
    int currentTab = 1;
    bool slidingEnabled = true;
    const char* shownView = nullptr;  // the name the guide was last told was showing
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* levelLabel = nullptr;
    vela::ui::Label* powerLabel = nullptr;
    vela::ui::ImageView* headImage = nullptr;
    vela::ui::ImageView* qualityImage = nullptr;
    vela::ui::ImageView* starImages[kStars] = {};
    std::unique_ptr<BaseRemindFlagDelegate> detailedInfoFlag;
    std::unique_ptr<BaseRemindFlagDelegate> skillsUpFlag;
    vela::ui::Button* tabs[kTabs + 1] = {};
    vela::ui::Widget* pages[kTabs + 1] = {};
    // The items, children of their pages, by kind where the kind shapes them.
    AttributeDetailedInfoItem* detailItems[2] = {};
    AttributeUpdateSkillItem* skillItems[2] = {};
    CharacterInnateAbility* innateItem = nullptr;
    AttributeSoldierMgrItem* soldierItem = nullptr;
    vela::ui::Widget* piecesPage = nullptr;
    vela::ui::Button* piecesButton = nullptr;  // a general's fourth tab, where the leader's is the soldier's
    vela::ui::Label* piecesLabel = nullptr;
    AttributePiecesResItem* piecesItem = nullptr;
};
