#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <string>

namespace vela {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
namespace extension {
class VLArmature;
}
}  // namespace vela
namespace pb {
class EquipTemplateDef;
}

// One cell of the strengthening page: a piece of the leader (by goods item
// id) or of a general (by general id and equipment id), with its picture
// and quality glow, its name and strengthen level, up to three attribute
// rows (now and after one more level), the gold of the next level (red
// when the player lacks it) and a button that strengthens it by one level.
// The button is hidden at level 60 and at the owner's level. A success
// plays an armature over the cell. It keeps ids, never the model's
// records. Main thread only.
class EquipStrengthenViewItem : public vela::ui::Widget {
public:
    static constexpr int kTopLevel = 60;
    static constexpr int kRows = 3;

    static EquipStrengthenViewItem* create() { return vela::vlCreate<EquipStrengthenViewItem>(); }
    ~EquipStrengthenViewItem() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateEquipId(const std::string& generalId, int equipId);
    void updateItemId(const std::string& generalId, const std::string& itemId);
    int getEquipId() const { return equipId; }
    const std::string& getItemId() const { return itemId; }
    void setSelectStatus(bool selected) { this->selected = selected; }
    bool isSelected() const { return selected; }
    int getStrengthenLevel() const { return strengthenLevel; }
    int getOwnerLevel() const { return ownerLevel; }

    void refreshItem();
    void updateGold();
    void strengthenSuccess();
    // A row's name, its value now and after one more level; rows above kRows are ignored.
    void setTextData(int row, const std::string& name, int now, int next);
    void loadResource(const std::string& picture, int quality);

    vela::ui::Button* strengthenButton() const { return button; }

private:
    void onStrengthenHandler();
    void showCost(int cost);
    void fillRows(const pb::EquipTemplateDef& equip, int quality);
    bool bindRows();

    ViewLayout layout;
    vela::ui::Button* button = nullptr;
    vela::ui::ImageView* bg = nullptr;
    vela::ui::ImageView* nameBg = nullptr;
    vela::ui::ImageView* goldBg = nullptr;
    vela::ui::ImageView* cellBg = nullptr;
    vela::ui::Label* fullLevelText = nullptr;
    vela::ui::Label* levelLackText = nullptr;
    // The cost: the figure and its shadow, its caption and the gold's picture.
    vela::ui::Label* goldText = nullptr;
    vela::ui::Label* goldShadow = nullptr;
    vela::ui::Label* expenditure = nullptr;
    vela::ui::ImageView* goldImage = nullptr;
    vela::ui::Label* nameText = nullptr;
    vela::ui::Label* nameShadow = nullptr;
    struct Row {
        vela::ui::Label* name = nullptr;
        vela::ui::Label* now = nullptr;
        vela::ui::Label* next = nullptr;
        vela::ui::ImageView* arrow = nullptr;
    };
    Row rows[kRows];
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* frame = nullptr;
    vela::extension::VLArmature* glowBelow = nullptr;
    vela::extension::VLArmature* glowAbove = nullptr;
    vela::extension::VLArmature* success = nullptr;  // retained
    std::string generalId;
    std::string itemId;
    int equipId = 0;
    int ownerLevel = 0;
    int strengthenLevel = 0;
    bool selected = false;
};
