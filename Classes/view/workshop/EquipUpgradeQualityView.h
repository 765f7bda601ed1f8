#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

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
class CharacterEquipDef;
class EquipTemplateDef;
}  // namespace pb
class CountGoodsCell;

// The workshop's quality upgrade page for the selected piece (the leader's
// by goods item id, a general's by general id and equipment id): the piece
// at its quality and at the next, two attribute rows before and after the
// step, the goods the step costs (up to six cells, owned out of needed),
// and either the upgrade button or the strengthen level the step still
// needs with a button that moves the workshop to strengthening. A glow
// plays when the step can be paid. It keeps ids and figures, never the
// model's records. Main thread only.
class EquipUpgradeQualityView : public vela::ui::Widget {
public:
    static constexpr int kCells = 6;
    static constexpr int kRows = 2;
    static constexpr int kTopQuality = 16;
    static constexpr const char* kName = "EquipUpgradeQualityView";

    static EquipUpgradeQualityView* create() { return vela::vlCreate<EquipUpgradeQualityView>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateInfo(const std::string& generalId, const std::string& itemId, int equipId);

    CountGoodsCell* cell(int index) const { return cells[index]; }
    vela::ui::Button* upgradeButton() const { return upgrade; }
    vela::ui::Button* strengthenButton() const { return strengthen; }
    // Whether the glow that says the step can be paid is playing.
    bool isGlowPlaying() const;
    int getQuality() const { return quality; }

private:
    void resetView();
    void loadResource(const std::string& picture, int shownQuality, int slot);
    void showAttribute(const pb::EquipTemplateDef* equip);
    void setAttributeRow(int row, const std::string& name, int before, int after, bool visible);
    bool showNeedGoods(const pb::EquipTemplateDef& equip);
    void onUpgradeHandler();
    void onStrengthenHandler();
    void onQualityUpgradeSucceed(const pb::CharacterEquipDef* record);

    ViewLayout layout;
    std::string generalId;
    std::string itemId;
    int equipId = 0;
    int quality = 0;
    int strengthenLevel = 0;
    CountGoodsCell* cells[kCells] = {};
    // The pictures and frames of both slots, rebuilt on every refresh.
    std::vector<vela::ui::Widget*> icons;
    vela::ui::ImageView* slots[2] = {};
    vela::ui::Button* upgrade = nullptr;
    vela::ui::Button* strengthen = nullptr;
    vela::ui::Label* needLevelText = nullptr;
    struct Row {
        vela::ui::ImageView* image = nullptr;
        vela::ui::Label* name = nullptr;
        vela::ui::Label* number = nullptr;
    };
    Row before[kRows];
    Row after[kRows];
    // Below and above each slot's picture; null without a glow.
    std::vector<vela::extension::VLArmature*> glows;
    vela::extension::VLArmature* ready = nullptr;
    std::vector<vela::VLNotificationSubscription> observations;
};
