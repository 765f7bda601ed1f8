#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/ViewLayout.h"

#include <string>

namespace vela::ui {
class Button;
class Label;
class ImageView;
class LabelAtlas;
}  // namespace vela::ui
namespace pb {
class GoodsTemplateDef;
}
class EquipGemInlayPopView;

// One gem of the pop-up: its picture, bonus and owned count, and either a
// take-down button (the gem in the hole) or an inlay button, live only when
// one is owned. A tap on the picture shows the gem's tips. Main thread only.
class EquipGemInlayPopViewItem : public vela::ui::Widget {
public:
    static EquipGemInlayPopViewItem* create(EquipGemInlayPopView* popup)
    {
        return vela::vlCreate<EquipGemInlayPopViewItem>(popup);
    }
    using Widget::init;
    virtual bool init(EquipGemInlayPopView* popup);

    // A gem of the hole's type, not in the hole; 0 empties the cell.
    void updateGoodsTemplateId(int templateId);
    // The gem in the hole, by its bag item.
    void updateCharGoodsItemId(const std::string& itemId);
    int getTemplateId() const { return templateId; }
    bool isInlaid() const { return inlaid; }
    vela::ui::Button* inlayButton() const { return inlay; }
    vela::ui::Button* takeDownButton() const { return takeDown; }
    // The owned count shown, empty when none.
    std::string countText() const;

private:
    void refreshView();
    void setCountInfo(int count);
    void onInlayGem();
    void onTakeDownGem();
    void showTips() const;

    int templateId = 0;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* border = nullptr;
    ViewLayout layout;
    vela::ui::ImageView* cellBg = nullptr;
    vela::ui::Button* inlay = nullptr;
    vela::ui::Button* takeDown = nullptr;
    vela::ui::Label* bonus = nullptr;
    vela::ui::LabelAtlas* count = nullptr;
    EquipGemInlayPopView* popup = nullptr;
    bool inlaid = false;
};

// The gems that fit one hole of the selected piece, lowest level first, up
// to ten in two rows: each inlays the first owned bag item of it, the gem in
// the hole takes down. Over a dimmed screen, it takes every touch while
// open; the inlay page closes it when the server confirms. It keeps ids,
// never the model's records. Main thread only.
class EquipGemInlayPopView : public vela::ui::TouchGroup {
public:
    static constexpr int kCells = 10;

    static EquipGemInlayPopView* create() { return vela::vlCreate<EquipGemInlayPopView>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void updateInfo(int gemType, int pos, int equipId, const std::string& itemId, const std::string& generalId);
    const std::string& getGeneral() const { return generalId; }
    const std::string& getItemId() const { return itemId; }
    int getEquipId() const { return equipId; }
    int getPos() const { return pos; }
    EquipGemInlayPopViewItem* cell(int index) const { return cells[index]; }
    static bool sortLevel(const pb::GoodsTemplateDef* a, const pb::GoodsTemplateDef* b);

private:
    void refreshView();

    int pos = 0;
    int equipId = 0;
    std::string generalId;
    std::string itemId;
    int gemType = 0;
    ViewLayout layout;
    EquipGemInlayPopViewItem* cells[kCells] = {};
};
