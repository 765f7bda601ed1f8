#pragma once

#include "base/ViewLayout.h"
#include "view/common/BaseFullScreenPanel.h"
#include "view/general/GeneralRoutes.h"

#include <string>
#include <vector>

namespace vela::ui {
class ImageView;
class Label;
class ListView;
}  // namespace vela::ui
class GeneralListItem;
class RoleAttributeOptPanel;
class RoleAvatarPanel;

// The full-screen panel of the leader and the owned generals: their column
// on the left (the leader first, then the generals as the generals list
// orders them), the selected one's option panel with its four side tabs,
// and its avatar panel with the pieces it wears. It slides in from the left in 0.2 s, then fills its column; an
// equipment button leaves for the workshop with the selection. Leaving
// posts "RoleAttributeExit". Main thread only.
class RoleAttributePanel : public BaseFullScreenPanel {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kWidth = 1280;

    static RoleAttributePanel* create() { return vela::vlCreate<RoleAttributePanel>(); }
    // The panel of "ShowGeneralInfoPanel": a general's template id, 0 the leader.
    static RoleAttributePanel* createForTemplate(int templateId);
    // The panel of "SHOW_ROLE_ATTIBUTE_PANEL": the leader on an option tab (1 to 4).
    static RoleAttributePanel* createForTab(int tab);
    const char* viewName() const override { return GeneralRoutes::kRoleAttributePanel.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseFullScreenPanel::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // A template the player does not own shows the leader.
    void onShowItemById(int templateId);
    void onShowCharacterById(int tab);
    void updateDetailInfo();
    void select(const std::string& generalId);
    const std::string& getSelectGeneralId() const { return selectedId; }
    int getShownTemplateId() const { return shownTemplateId; }
    RoleAttributeOptPanel* optPanel() const { return opt; }
    RoleAvatarPanel* avatarPanel() const { return avatar; }
    GeneralListItem* generalList() const { return column; }
    vela::ui::ListView* entryList() const;

private:
    void leaveForWorkshop();
    // The column's selection shown in the option and avatar panels.
    void showSelected(const std::string& generalId);

    GeneralListItem* column = nullptr;  // a child of the layout
    RoleAttributeOptPanel* opt = nullptr;
    RoleAvatarPanel* avatar = nullptr;
    std::string selectedId;
    int shownTemplateId = 0;
    int openTab = 1;
};
