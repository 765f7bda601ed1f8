#pragma once

#include "base/ViewDepths.h"
#include "view/common/BaseFullScreenPanel.h"
#include "view/general/GeneralRoutes.h"

#include <deque>

namespace vela {
class VLLayerColor;
namespace ui {
class Button;
class ImageView;
class ListView;
}  // namespace ui
}  // namespace vela
namespace pb {
class CharacterGeneralDef2;
class GeneralTemplateDef2;
}  // namespace pb
class RoleListItemGroup;

// The generals list: four tabs (all, and the general types 1 to 3) over one
// list of rows of three cards: a header, the leader and the owned generals,
// a second header, then the templates not owned yet. A build sorts what the
// tab shows into two queues of template ids and fills one row per frame
// behind a black mask that fades in 0.4 s; cards take no taps until the
// list is full. Rows come from the cache manager's pool and go back to it.
// Main thread only.
class RoleListPanel : public BaseFullScreenPanel {
public:
    static constexpr float kMaskSeconds = 0.4f;

    static RoleListPanel* create() { return vela::vlCreate<RoleListPanel>(); }
    const char* viewName() const override { return GeneralRoutes::kRoleListPanel.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseFullScreenPanel::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void showGeneralList(int type);
    // Whether the current build has placed every card.
    bool isFilled() const { return pendingGenerals.empty() && pendingTemplates.empty() && !isScheduled("fillRow"); }
    int getCurrentTab() const { return currentTab; }
    vela::ui::ListView* list() const { return generalList; }
    vela::VLLayerColor* getFadeMask() const { return fadeMask; }

    // Owned generals first by: template 2107 in formation 1, in the
    // formation, quality, star level, level (each higher first), type
    // (lower first), template id (higher first).
    static bool sortCharacterGeneral(const pb::CharacterGeneralDef2* a, const pb::CharacterGeneralDef2* b);
    // Whether the general is of template 2107 and stands in battle formation 1.
    static bool specialInFormation(const pb::CharacterGeneralDef2* general);
    // Templates not owned first by: piece progress, quality, template id (each higher first).
    static bool sortGeneralTemplate(const pb::GeneralTemplateDef2* a, const pb::GeneralTemplateDef2* b);

private:
    void onTab(int type);
    void focusTab(int type);
    std::deque<int> ownedOfType(int type) const;
    std::deque<int> unownedOfType(int type, int leaving);
    void createGeneralListRow(int ownedCount, int unownedCount);
    void resizeSection(int firstIndex, int present, int wanted);
    void onDelayCreateItem();
    void finishBuild();
    void insertBeginActivateItem(RoleListItemGroup* row, int slot);
    void insertBeginInactivateItem(RoleListItemGroup* row, int slot);
    void onActivationGeneral(const std::string& generalId);
    void onGeneralsChanged();
    void addActivateItem(int templateId);
    void removeInactivateItem(int templateId);
    void refreshCard(int templateId);
    void setSlidingFlag(bool enabled);
    void removeMask();
    RoleListItemGroup* rowAt(int index) const;
    int indexOf(vela::ui::Widget* item) const;
    int itemCount() const;
    vela::ui::Widget* takeRow();
    void giveBackRow(int index);

    vela::VLLayerColor* fadeMask = nullptr;
    vela::ui::ImageView* activatedTitle = nullptr;
    vela::ui::ImageView* inactiveTitle = nullptr;
    vela::ui::ListView* generalList = nullptr;
    vela::ui::Button* tabs[4] = {};
    std::deque<int> pendingGenerals;
    std::deque<int> pendingTemplates;
    // The owned templates the list holds, in the order they were placed.
    std::deque<int> listedGenerals;
    bool leaderPlaced = false;
    bool leaderCounted = false;
    int listType = 0;
    int currentTab = 0;
    bool hasActivatable = false;
    bool slidingEnabled = true;
};
