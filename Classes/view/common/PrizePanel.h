#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"

namespace vela {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
namespace extension {
class VLArmature;
}
}  // namespace vela
class ItemDropEffect;

// One prize of the prize panel: money or gold with its amount, or goods with
// their quality frame and count. Centred on its own origin. Main thread only.
class PrizeCell : public vela::ui::Widget {
public:
    enum Type { kMoney = 1, kGold = 2, kGoods = 3 };

    static PrizeCell* create() { return vela::vlCreate<PrizeCell>(); }
    bool init() override;
    // Goods of a template the table does not have leave the cell as the layout has it.
    void setPrizeInfo(int type, int value, int count);
    vela::ui::LabelAtlas* countLabel() const { return count; }

private:
    ViewLayout layout;
    vela::ui::ImageView* quality = nullptr;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::LabelAtlas* count = nullptr;
};

// The pop-up that tells of a prize just received, in a row of prize cells:
// the arena's money after a battle (kind 1, a red close button), a general's
// star raised (2) or a piece's quality raised (3: the money, gold and goods
// of the piece's quality prize). Its button takes it down, and as it goes
// the prizes drop and fly to the bag on an effect layer above the scene.
// Main thread only.
//
//     PrizePanel* panel = PrizePanel::create(PrizePanel::kEquipQuality);
//     panel->setPrizeInfo(prizeId);
//     SceneManager::getInstance()->addToRunSceneCommon(panel, -1);
class PrizePanel : public BaseTouchLayer {
public:
    enum Kind { kArena = 1, kGeneralStar = 2, kEquipQuality = 3 };
    static constexpr const char* kLayout = "ui/pvp_rank_prize_panel.json";
    static constexpr int kStarPrizeGoods = 411002;
    static constexpr float kCellSpacing = 110;

    static PrizePanel* create(int kind);
    ~PrizePanel() override;
    const char* viewName() const override { return "PrizePanel"; }
    // It stands over the pop-up that gives it (the arena's battle settlement, the star upgrade view) and
    // takes the touches before it.
    ViewDepth viewDepth() const override { return ViewDepths::kPopup.above(); }
    using BaseTouchLayer::init;
    // The layer's init takes a touch priority; the kind is set before it.
    virtual bool initWithKind(int kind);
    void onEnter() override;
    void onExit() override;

    void setPrizeInfo(int value);
    int getKind() const { return kind; }
    vela::ui::Widget* cellRow() const { return cells; }
    vela::ui::Button* button() const { return closeButton; }

private:
    PrizeCell* addCell(int type, int value, int count);
    void dropGoods(int templateId, int count);
    void shineOn(PrizeCell* cell);

    int kind = kEquipQuality;
    vela::ui::Label* title = nullptr;
    vela::ui::Label* text = nullptr;
    vela::ui::Button* closeButton = nullptr;
    vela::ui::ImageView* buttonImage = nullptr;
    vela::ui::Widget* cells = nullptr;
    ItemDropEffect* drop = nullptr;  // held; on the running scene's top layer until the panel leaves
    vela::extension::VLArmature* shine = nullptr;
};
