#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <string>

namespace vela::ui {
class ImageView;
class LabelAtlas;
}  // namespace vela::ui

// One gem of the synthesis panel: a gem of the bag in the list (kind 0,
// with the pieces not in use; a tap posts "GemSelect" with its item id), a
// gem template in a slot (kind 1; a tap shows its tips), an empty material
// slot (2) or an empty result slot (3). A material's icon flies to a point
// and, once there, goes back home hidden and posts "GemAnimationSuceed".
// Main thread only.
class GemBagCell : public vela::ui::Widget {
public:
    enum Kind { kBagGem = 0, kTemplate = 1, kMaterial = 2, kResult = 3 };
    static constexpr const char* kLayout = "ui/gem_bag_cell.json";
    static constexpr const char* kMaterialImage = "ui/common/number2/gem_material.png";
    static constexpr const char* kPreviewImage = "ui/common/number2/gem_preview.png";

    static GemBagCell* create(int kind, const char* itemId);
    using Widget::init;
    virtual bool init(int kind, const char* itemId);

    // Shows the template (0: none) as a cell of the kind.
    void loadGemBagTexture(int templateId, int kind);
    void setGemCount(int count);
    void setFocus(bool focused);
    void moveToAnimation(vela::VLPoint target);
    void update(float dt) override;

    int kind() const { return cellKind; }
    int templateId() const { return shownTemplateId; }
    const std::string& itemId() const { return gemItemId; }
    bool isFocused() const;
    std::string countShown() const;

private:
    void onTouchBagCellHandle();
    void aniCallback();

    ViewLayout layout;
    vela::VLPoint iconHome;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* quality = nullptr;
    vela::ui::ImageView* focus = nullptr;
    vela::ui::LabelAtlas* count = nullptr;
    std::string gemItemId;
    int cellKind = kBagGem;
    int shownTemplateId = 0;
    bool moving = false;
};

// A row of the synthesis panel's list: up to two gems of the bag.
class GemBagCellGruop : public vela::ui::Widget {
public:
    static constexpr float kWidth = 240;
    static constexpr float kHeight = 120;

    // A null id leaves its place empty.
    static GemBagCellGruop* create(const char* itemId1, const char* itemId2);
    using Widget::init;
    virtual bool init(const char* itemId1, const char* itemId2);
};
