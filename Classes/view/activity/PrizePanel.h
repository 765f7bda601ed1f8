#pragma once

#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"
#include "view/activity/ActivityRoutes.h"

#include <functional>
#include <vector>

class ItemDropEffect;

namespace vela::ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace vela::ui

// One prize of the prize panel, centred on its own origin: money, gold, or
// goods in their quality's frame, with a count. Main thread only.
class PrizeCell : public vela::ui::Widget {
public:
    enum Type { kMoney = 1, kGold = 2, kGoods = 3 };

    static PrizeCell* create() { return vela::vlCreate<PrizeCell>(); }
    bool init() override;
    // Goods of a template the goods table does not know leave the cell as its layout has it.
    void setPrizeInfo(int type, int value, int count);
    vela::ui::ImageView* iconImage() const { return icon; }
    vela::ui::LabelAtlas* countLabel() const { return number; }

private:
    ViewLayout layout;
    vela::ui::ImageView* quality = nullptr;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::LabelAtlas* number = nullptr;
};

// The pop-up of a prize just received, of a kind fixed at creation: 1 an
// arena battle's money (a red close button), 2 a general's raised star (goods
// 411002), 3 an equipment quality's prize of "equip_upgrade_prize.json"
// (money, gold and up to three goods, the row centred). Its button closes
// it, and leaving plays the prizes' drop from above its centre on a layer
// put on the running scene's top then (none is left behind by a panel never
// shown). Main thread only.
class PrizePanel : public BaseTouchLayer {
public:
    enum Kind { kArena = 1, kStar = 2, kEquipment = 3 };
    static constexpr int kStarGoods = 411002;
    static constexpr float kCellPitch = 110;

    static PrizePanel* create(int kind) { return vela::vlCreate<PrizePanel>(static_cast<Kind>(kind)); }
    const char* viewName() const override { return ActivityRoutes::kPrizePanel.name; }
    using BaseTouchLayer::init;
    virtual bool init(Kind kind);
    void onEnter() override;
    void onExit() override;
    void setPrizeInfo(int value);
    std::vector<PrizeCell*> cells() const;
    size_t dropCount() const { return drops.size(); }
    // The cell the money shine was put on, null when none.
    vela::ui::Widget* shinedCell() const { return shined; }

private:
    void addCell(int type, int value, int count);
    void dropGoods(int templateId, int count);
    void greenButton();

    Kind kind = kArena;
    vela::ui::Label* title = nullptr;
    vela::ui::Label* text = nullptr;
    vela::ui::Button* button = nullptr;
    vela::ui::ImageView* caption = nullptr;
    vela::ui::Widget* container = nullptr;
    std::vector<std::function<void(ItemDropEffect*)>> drops;
    vela::ui::Widget* shined = nullptr;
};
