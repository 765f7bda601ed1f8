#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "view/common/FashionBagPages.h"

#include <memory>
#include <string>

namespace pb {
class GeneralTemplateDef2;
class SkillDef;
}  // namespace pb

namespace vela::ui {
class Button;
class ImageView;
class Label;
class ListView;
}  // namespace vela::ui
class AideLabelItem;
class AnimationManager;
class BaseRemindFlagDelegate;
class AttributePiecesResItem;
class AttributeSoldierMgrItem;
class GeneralAideItem;
class GeneralFateGroup2;

// The right half of the role attribute panel for one owner (a general's id,
// or the empty id of the leader): its name, level, stars and head over four
// side tabs of one page each. Tab 1
// the detailed information (the eight attributes, a general's two master
// properties highlighted, its fates 1 to 4, whose aide it is, the aides
// of its five positions, the star upgrade, a general's experience goods
// while its level is below the leader's, and the leader's fashions of the bag
// in pages of 12, a tap on one opening its tips), 2
// a cell for each skill with its level (the leader's four slots, empty ones
// left empty, its war skill marked; a general's one), the selected
// skill's next level's cost and, for the leader, its button to war (or the
// level that opens it), 3 the innate abilities the stars
// open, the hire for a day of the ones not open yet (each after the one
// before it) with the hire's countdown, and the refresh of the leader's
// active ones, 4 the leader's soldier management or a
// general's pieces held and where they are gained. The guide hears of tabs 1 to 3 as the views
// "RoleDetailInfoView", "RoleSkillInfoView" and "CharacterInnateAbilityView" (each hidden again when left),
// of the leader's tab 4 and of a tapped fashion by their keywords. Every figure is read from the model when
// the page is filled, so a confirmed change refills it and a refusal leaves it as it was. Red points
// on the detail and skill tabs (unless shown) and on the star button, and the star button's glow, tell
// that a star or a skill can be raised now; a skill cell's arrow marks a skill whose next level is held.
// Main thread only.
class RoleAttributeOptPanel : public vela::ui::Widget {
public:
    static constexpr int kTabs = 4;
    static constexpr int kInnateSlots = 5;
    static constexpr int kSkillSlots = 4;
    // Money a hire of an innate ability costs per star level of the ability (the server's figure).
    static constexpr int kHireMoneyPerStar = 50;
    // Money a refresh of one of the leader's innate abilities costs (the server's figure).
    static constexpr int kRefreshMoney = 20;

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
    // The red points of the tabs (that of the tab shown hidden) and of the star button, and the star's glow,
    // as the reminders answer now.
    void updateRemain();
    // Whether the detail list may scroll (not while the guide's arrow shows).
    void setSlidingFlag(bool enabled);
    bool isSlidingEnabled() const { return slidingEnabled; }
    // Reloads the leader's fashions while the leader's detail page shows.
    void updateFashions();
    int getCurrentTab() const { return currentTab; }
    int getSelectedSkillSlot() const { return selectedSkillSlot; }
    const std::string& getGeneralId() const { return generalId; }
    AttributeSoldierMgrItem* soldierManagement() const { return soldierItem; }
    AttributePiecesResItem* piecesSources() const { return piecesItem; }
    const FashionBagPages& fashions() const { return fashionPages; }
    const BaseRemindFlagDelegate& detailedInfoRemind() const { return *detailedInfoFlag; }
    const BaseRemindFlagDelegate& skillsUpRemind() const { return *skillsUpFlag; }
    const BaseRemindFlagDelegate& upgradeStarRemind() const { return *upgradeStarFlag; }
    const BaseRemindFlagDelegate& skillCellRemind(int slot) const { return *skillCellFlags[slot]; }
    AnimationManager* upgradeStarGlow() const { return starGlow; }

private:
    bool bindPages();
    void fillHeader();
    bool bindStars();
    // "ViewHid" for the page shown before, if the next is another; the next's "ViewShowed" follows its filling.
    void leaveShownView(const char* next);
    void setStarLevel(int star);
    // Whether the gold and goods the player holds pay for the skill level.
    static bool isCostHeld(const pb::SkillDef& next);
    // A cell's arrow: its next level is paid for and the owner's level reached; the leader's war skill only.
    bool isSkillArrowShown(int skillId) const;
    void fillDetail();
    void highlightMasterProperties(const pb::GeneralTemplateDef2* t);
    void fillFates(const pb::GeneralTemplateDef2* t);
    void fillAides(const pb::GeneralTemplateDef2* t);
    bool bindDetailList();
    bool bindFashionRow();
    void fillFashions();
    void fillLevelButton();
    void openExperienceGoods();
    void fillSkill();
    void fillSkillCells();
    // The skill of the owner's slot (a general has slot 0 alone), 0 for an empty one.
    int skillIdOf(int slot) const;
    void selectSkill(int slot);
    void fillUseButton(int skillId);
    // Makes the leader's selected skill its war skill, as the server answers.
    void useSkill();
    void fillInnate();
    void fillFourth();
    void upgradeSkill();
    void fillInnateSlot(int slot, int ownerStar);
    // Seconds left of the hire of the slot's ability, 0 for none or one run out.
    int hireSecondsLeft(int slot) const;
    bool isHireOpen(int slot, int ownerStar) const;
    // Refreshes the countdowns every second while the innate tab shows; a hire run out refills the tab.
    void tickInnate();
    // Asks to confirm the hire of the slot's ability, then sends it.
    void askHire(int slot);
    // Asks to confirm the refresh of the leader's ability in the slot, then sends it.
    void askRefresh(int slot);
    int innateIdOf(int slot) const;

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
    vela::ui::Button* starButton = nullptr;
    AnimationManager* starGlow = nullptr;  // a child of the detail page
    std::unique_ptr<BaseRemindFlagDelegate> detailedInfoFlag;
    std::unique_ptr<BaseRemindFlagDelegate> skillsUpFlag;
    std::unique_ptr<BaseRemindFlagDelegate> upgradeStarFlag;
    std::unique_ptr<BaseRemindFlagDelegate> skillCellFlags[kSkillSlots];
    vela::ui::Button* tabs[kTabs + 1] = {};
    vela::ui::Widget* pages[kTabs + 1] = {};
    vela::ui::Label* attributeLabels[8] = {};
    vela::ui::ListView* detailList = nullptr;
    ViewLayout fashionLayout;
    vela::ui::Widget* fashionRow = nullptr;  // the detail list's first row, collapsed for a general
    vela::VLSize fashionRowSize;
    FashionBagPages fashionPages;
    GeneralFateGroup2* fateRows[2] = {};
    AideLabelItem* aideLine = nullptr;
    GeneralAideItem* aideRows[5] = {};
    vela::ui::Label* skillName = nullptr;
    vela::ui::Label* skillLevel = nullptr;
    vela::ui::Label* skillCost = nullptr;
    vela::ui::Button* skillButton = nullptr;
    vela::ui::Button* useButton = nullptr;
    vela::ui::Label* openLevelLabel = nullptr;
    vela::ui::Button* levelButton = nullptr;
    vela::ui::Widget* skillCells[kSkillSlots] = {};
    int selectedSkillSlot = 0;
    vela::ui::Label* innateLabels[kInnateSlots] = {};
    vela::ui::Button* hireButtons[kInnateSlots] = {};
    vela::ui::Button* refreshButtons[kInnateSlots] = {};
    vela::ui::Label* countdownLabels[kInnateSlots] = {};
    AttributeSoldierMgrItem* soldierItem = nullptr;
    vela::ui::Widget* piecesPage = nullptr;
    vela::ui::Button* piecesButton = nullptr;  // a general's fourth tab, where the leader's is the soldier's
    vela::ui::Label* piecesLabel = nullptr;
    AttributePiecesResItem* piecesItem = nullptr;
};
