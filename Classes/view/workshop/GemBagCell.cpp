/*
 * Draws one gem cell whose kind decides its images and its answer to a tap, and sets up to two
 * such cells side by side as a list row. init binds the layout's widgets and hands over to
 * loadGemBagTexture, which can be called again to turn the same cell into another kind.
 * moveToAnimation starts a flight, update watches for its end, and aniCallback puts the icon back
 * and posts the notice.
 */
#include "view/workshop/GemBagCell.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "actions/VLActionTransform.h"
#include "model/data/GoodsData.h"
#include "platform/VLCommon.h"
#include "tips/TipsManager.h"
#include "view/workshop/WorkshopNotices.h"

#include <cstdio>
#include <cstring>

using namespace vela;

namespace {
constexpr float kMoveSeconds = 0.2f;
// The two places of a row, from its origin, which its list puts at the list's middle.
constexpr VLPoint kFirstPlace(-120, -60);
// The first place is minus half of the row's 240 x 120, so the second cell starts at the row's
// middle.
constexpr VLPoint kSecondPlace(0, -60);

// The icon: the "bg" among the outer "bg"'s children (a search under the outer finds the outer itself first, and
// the icon would be the cell's ground, its placeholder drawn over every gem).
ui::ImageView* innerIcon(ui::Widget* outer)
{
    for (VLObject* child : *outer->getChildren()) {
        auto* widget = static_cast<ui::Widget*>(child);
        if (!std::strcmp(widget->getName(), "bg")) {
            // A "bg" that is not an image gives null here, without the log line, and init fails on
            // it.
            return dynamic_cast<ui::ImageView*>(widget);
        }
    }
    VLLog("GemBagCell: no icon \"bg\" in its \"bg\"");
    return nullptr;
}
}  // namespace

GemBagCell* GemBagCell::create(int kind, const char* itemId)
{
    return vlCreate<GemBagCell>(kind, itemId);
}

bool GemBagCell::init(int kind, const char* itemId)
{
    ui::Widget* outer = nullptr;
    if (!Widget::init() || !layout.loadInto(this, "GemBagCell", kLayout) ||
        !(outer = layout.find<ui::ImageView>("bg")) || !(icon = innerIcon(outer)) ||
        !(quality = layout.find<ui::ImageView>("quality")) || !(focus = layout.find<ui::ImageView>("focus")) ||
        !(count = layout.find<ui::LabelAtlas>("count"))) {
        return false;
    }
    cellKind = kind;
    gemItemId = itemId ? itemId : "";
    focus->setVisible(false);
    outer->setTouchEnabled(true);
    layout.onTap("bg", [this] { onTouchBagCellHandle(); });
    const pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(gemItemId);
    if (item) {
        loadGemBagTexture(item->templateid(), kind);
        // With 7 pieces owned and 2 of them in use, the cell shows 5.
        setGemCount(item->count() - item->usecount());
    } else {
        loadGemBagTexture(0, kind);
    }
    return true;
}

void GemBagCell::loadGemBagTexture(int templateId, int kind)
{
    shownTemplateId = templateId;
    cellKind = kind;
    const pb::GoodsTemplateDef* gem = GoodsData::getInstance()->getGoodsTemplate(templateId);
    // A finished flight leaves the icon hidden, so a cell loaded again has to show it first.
    icon->setVisible(true);
    count->setVisible(kind == kBagGem);
    if (kind == kBagGem) {
        // GemSyntheticPanel::listCellOf finds a bag cell by this tag.
        setTag(templateId);
    }
    // These two kinds show their fixed image whatever the template is; for the others a missing
    // template leaves the icon's image as it was and hides the border.
    if (kind == kMaterial || kind == kResult) {
        icon->loadTexture(kind == kMaterial ? kMaterialImage : kPreviewImage, ui::UI_TEX_TYPE_LOCAL);
    } else if (gem) {
        icon->loadTexture((gem->resource() + ".png").c_str(), ui::UI_TEX_TYPE_LOCAL);
    }
    const bool framed = gem && kind != kMaterial && kind != kResult;
    quality->setVisible(framed);
    if (framed) {
        char frame[64];
        // The fixed text is 43 characters and an int takes at most 11, so with the closing zero 55
        // of the 64 are used.
        std::snprintf(frame, sizeof frame, "ui/common/grid2/quality%d_grid_border_big.png", gem->quality());
        quality->loadTexture(frame, ui::UI_TEX_TYPE_LOCAL);
    }
}

void GemBagCell::setGemCount(int pieces)
{
    count->setStringValue(std::to_string(pieces < 0 ? 0 : pieces).c_str());
}

void GemBagCell::setFocus(bool focused)
{
    focus->setVisible(focused);
}

bool GemBagCell::isFocused() const
{
    return focus->isVisible();
}

std::string GemBagCell::countShown() const
{
    return count->isVisible() ? count->getStringValue() : "";
}

void GemBagCell::onTouchBagCellHandle()
{
    // The kind is read at the tap, so a slot answers for what it shows now; an empty material or
    // result slot does nothing.
    if (cellKind == kBagGem) {
        WorkshopNotices::kGemSelect.post(gemItemId.c_str());
    } else if (cellKind == kTemplate) {
        if (pb::GoodsTemplateDef* gem = GoodsData::getInstance()->getGoodsTemplate(shownTemplateId)) {
            TipsManager::showHandleableItemTips(gem);
        }
    }
}

void GemBagCell::moveToAnimation(VLPoint target)
{
    // Home is taken from where the icon stands, so the icon must be at rest when a move starts.
    iconHome = icon->getPosition();
    icon->runAction(VLMoveTo::create(kMoveSeconds, target));
    moving = true;
    scheduleUpdate();
}

void GemBagCell::update(float)
{
    if (moving && icon->numberOfRunningActions() == 0) {
        aniCallback();
    }
}

// The end of a move: the icon goes home, hidden, and the panel hears of it.
void GemBagCell::aniCallback()
{
    // The cell is settled before the notice goes out, since a listener may load it again at once.
    moving = false;
    unscheduleUpdate();
    icon->setPosition(iconHome);
    icon->setVisible(false);
    WorkshopNotices::kGemAnimationSucceed.post();
}

GemBagCellGruop* GemBagCellGruop::create(const char* itemId1, const char* itemId2)
{
    return vlCreate<GemBagCellGruop>(itemId1, itemId2);
}

bool GemBagCellGruop::init(const char* itemId1, const char* itemId2)
{
    if (!Widget::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(kWidth, kHeight));
    const std::pair<const char*, VLPoint> places[] = {{itemId1, kFirstPlace}, {itemId2, kSecondPlace}};
    for (const auto& [itemId, place] : places) {
        // The last row of an odd number of gems comes with a null second id.
        if (!itemId) {
            continue;
        }
        GemBagCell* cell = GemBagCell::create(GemBagCell::kBagGem, itemId);
        VL_RETURN_FALSE_IF(!cell, "GemBagCellGruop: no cell of gem %s", itemId);
        cell->ignoreContentAdaptWithSize(false);
        cell->setAnchorPoint(VLPoint(0, 0));
        cell->setPosition(place);
        addChild(cell);
    }
    return true;
}
