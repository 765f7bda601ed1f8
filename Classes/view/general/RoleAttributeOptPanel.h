#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <string>

namespace pb {
class GeneralTemplateDef2;
}

namespace vela::ui {
class Button;
class ImageView;
class Label;
class ListView;
}  // namespace vela::ui
class AideLabelItem;
class AttributeSoldierMgrItem;
class GeneralAideItem;
class GeneralFateGroup2;

// The right half of the role attribute panel for one owner (a general's id,
// or the empty id of the leader): its name, level, stars and head over four
// side tabs of one page each. Tab 1
// the detailed information (the eight attributes, a general's two master
// properties highlighted, its fates 1 to 4, whose aide it is, the aides
// of its five positions, and the star upgrade), 2
// the skill and its next level's cost, 3 the innate abilities the stars
// open, a general's hiring and the refresh of the leader's active ones, 4 the leader's soldier management or a
// general's pieces. Every figure is read from the model when the page is filled, so a confirmed change refills it and a
// refusal leaves it as it was. Main thread only.
class RoleAttributeOptPanel : public vela::ui::Widget {
public:
    static constexpr int kTabs = 4;
    static constexpr int kInnateSlots = 5;
    // Gold an innate ability costs to hire (the server's figure).
    static constexpr int kHireGold = 500;
    // Money a refresh of one of the leader's innate abilities costs (the server's figure).
    static constexpr int kRefreshMoney = 20;

    static RoleAttributeOptPanel* create() { return vela::vlCreate<RoleAttributeOptPanel>(); }
    bool init() override;
    // Shows another owner on the current tab.
    void setInfo(const std::string& id);
    void onSwitchHandle(int tab);
    void refresh() { onSwitchHandle(currentTab); }
    int getCurrentTab() const { return currentTab; }
    const std::string& getGeneralId() const { return generalId; }
    AttributeSoldierMgrItem* soldierManagement() const { return soldierItem; }

private:
    bool bindPages();
    void fillHeader();
    void fillDetail();
    void highlightMasterProperties(const pb::GeneralTemplateDef2* t);
    void fillFates(const pb::GeneralTemplateDef2* t);
    void fillAides(const pb::GeneralTemplateDef2* t);
    bool bindDetailList();
    void fillSkill();
    void fillInnate();
    void fillFourth();
    void upgradeSkill();
    void hire(int slot);
    // Asks to confirm the refresh of the leader's ability in the slot, then sends it.
    void askRefresh(int slot);
    int innateIdOf(int slot) const;

    ViewLayout layout;
    std::string generalId;
    int currentTab = 1;
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* levelLabel = nullptr;
    vela::ui::Label* powerLabel = nullptr;
    vela::ui::ImageView* headImage = nullptr;
    vela::ui::ImageView* qualityImage = nullptr;
    vela::ui::ImageView* starImage = nullptr;
    vela::ui::Button* tabs[kTabs + 1] = {};
    vela::ui::Widget* pages[kTabs + 1] = {};
    vela::ui::Label* attributeLabels[8] = {};
    vela::ui::ListView* detailList = nullptr;
    GeneralFateGroup2* fateRows[2] = {};
    AideLabelItem* aideLine = nullptr;
    GeneralAideItem* aideRows[5] = {};
    vela::ui::Label* skillName = nullptr;
    vela::ui::Label* skillLevel = nullptr;
    vela::ui::Label* skillCost = nullptr;
    vela::ui::Button* skillButton = nullptr;
    vela::ui::Label* innateLabels[kInnateSlots] = {};
    vela::ui::Button* hireButtons[kInnateSlots] = {};
    vela::ui::Button* refreshButtons[kInnateSlots] = {};
    AttributeSoldierMgrItem* soldierItem = nullptr;
    vela::ui::Widget* piecesPage = nullptr;
    vela::ui::Label* piecesLabel = nullptr;
};
