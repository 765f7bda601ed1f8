/*
 * Fills a pop-up with a row of prize cells and, in step with them, loads the same prizes into a
 * drop effect that lives outside the panel. The kind given at creation picks the depth, texts,
 * button images and prize source. Creation must come first, then setPrizeInfo, which adds the
 * cells and queues the drops; leaving the scene starts the effect and gives up the panel's hold on
 * it. Without an effect the panel still works, only without drops.
 */
#include "view/common/PrizePanel.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "cocoa/VLArray.h"
#include "manager/LanguageManager.h"
#include "manager/SceneManager.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "pb/goods.pb.h"
#include "tips/ItemDropEffect.h"
#include "utils/TextFormat.h"

#include <climits>

using namespace vela;
using extension::VLArmature;

namespace {
constexpr const char* kPrizeCellLayout = "ui/prize_cell.json";
constexpr const char* kShineFile = "Animation/jikatexiao/jikatexiao.ExportJson";
constexpr const char* kShine = "jikatexiao";
// The drop starts this far above the panel's centre and falls this far.
constexpr float kDropRise = 160;
constexpr int kDropFall = 240;
}  // namespace

bool PrizeCell::init()
{
    ui::Widget* root = Widget::init() ? layout.loadInto(this, "PrizeCell", kPrizeCellLayout) : nullptr;
    if (!root) {
        return false;
    }
    // The layout's origin is its lower left corner, so half its size is taken off to put the
    // cell's middle on the cell's own origin.
    root->setPosition(VLPoint(-root->getSize().width / 2, -root->getSize().height / 2));
    auto* bg = layout.find<ui::Widget>("cell_bg");
    quality = bg ? layout.findIn<ui::ImageView>(bg, "quality") : nullptr;
    icon = bg ? layout.findIn<ui::ImageView>(bg, "cell") : nullptr;
    count = bg ? layout.findIn<ui::LabelAtlas>(bg, "count") : nullptr;
    // A layout lacking one of the three parts fails init, so setPrizeInfo can use them unchecked.
    return quality && icon && count;
}

void PrizeCell::setPrizeInfo(int type, int value, int amount)
{
    // For money and gold the value is itself the sum shown, and amount is ignored. For goods the
    // value is a template id and amount is the count.
    if (type == kMoney || type == kGold) {
        icon->loadTexture(type == kMoney ? "ui/common/ico/money.png" : "ui/common/ico/gold.png");
        quality->setVisible(false);
        count->setStringValue(TextFormat::formatOne("%d", value));
        return;
    }
    const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(value);
    if (type != kGoods || !goods) {
        return;
    }
    quality->loadTexture(
        TextFormat::formatOne("ui/common/grid2/quality%d_grid_border_big.png", goods->quality()).c_str());
    // Shows the frame again in case the cell held money or gold before, which hide it.
    quality->setVisible(true);
    icon->loadTexture(TextFormat::formatOne("%s.png", goods->resource()).c_str());
    count->setStringValue(TextFormat::formatOne("%d", amount));
}

PrizePanel::~PrizePanel()
{
    // Still set only when the panel goes without having left a scene, since onExit releases the
    // effect and clears the pointer.
    if (drop) {
        drop->release();
    }
}

PrizePanel* PrizePanel::create(int kind)
{
    auto* panel = new PrizePanel();
    return vlAutoreleasedIfInit(panel, panel->initWithKind(kind));
}

bool PrizePanel::initWithKind(int prizeKind)
{
    // The kind first: the depth depends on it.
    kind = prizeKind;
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    drop = ItemDropEffect::create(INT_MIN);
    if (drop) {
        drop->retain();  // the top layer may let it go before the panel leaves
        SceneManager::getInstance()->addToRunSceneTop(drop);
    }
    if (!loadLayout(kLayout, viewDepth().widgetPriority()) || !bind(title, "title") || !bind(text, "text") ||
        !bind(closeButton, "button") || !bind(buttonImage, "image") || !bind(cells, "bg_2") ||
        !onTap("button", [this] { close(); })) {
        return false;
    }
    centreLayoutRoot();
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kShineFile);
    // The result is not checked: with no armature the panel opens all the same, and shineOn does
    // nothing.
    shine = VLArmature::create(kShine);
    return true;
}

void PrizePanel::onEnter()
{
    BaseTouchLayer::onEnter();
    ViewManager::runPopupViewAction(this, nullptr);
}

void PrizePanel::onExit()
{
    BaseTouchLayer::onExit();
    if (drop) {
        // An effect already taken off its layer is not played, but the panel's hold is released
        // either way. On a panel 720 high the drop starts at y 360 + 160 = 520.
        if (drop->getParent()) {
            const VLSize size = getContentSize();
            drop->playEffect(VLPoint(size.width / 2, size.height / 2 + kDropRise), kDropFall);  // it takes itself away
        }
        drop->release();
        drop = nullptr;
    }
}

PrizeCell* PrizePanel::addCell(int type, int value, int count)
{
    PrizeCell* cell = PrizeCell::create();
    VL_RETURN_NULL_IF(!cell, "PrizePanel: no prize cell");
    cell->setPrizeInfo(type, value, count);
    // Tags count from 1 in order of adding, and setPrizeInfo finds the cells by them when it
    // spaces the row.
    cell->setTag(static_cast<int>(cells->getChildrenCount()) + 1);
    cells->addChild(cell);
    return cell;
}

void PrizePanel::dropGoods(int templateId, int count)
{
    const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(templateId);
    if (goods && drop) {
        drop->dropGoods(goods->name().c_str(), (goods->resource() + ".png").c_str(), count, goods->quality());
    }
}

void PrizePanel::shineOn(PrizeCell* cell)
{
    // There is one shine for the whole panel and a node can have one parent, so the first cell to
    // ask keeps it.
    if (cell && shine && !shine->getParent()) {
        shine->getAnimation()->playWithIndex(0);
        cell->addNode(shine);
    }
}

void PrizePanel::setPrizeInfo(int value)
{
    title->setText(LanguageManager::translate(TextFormat::formatOne("PRIZE_PANEL_TITLE_%d", kind)));
    text->setText(LanguageManager::translate(TextFormat::formatOne("PRIZE_PANEL_TEXT_%d", kind)));
    const bool arena = kind == kArena;
    closeButton->loadTextures(arena ? "ui/common/button/red4_normal_btn.png" : "ui/common/button/green2_normal_btn.png",
                              arena ? "ui/common/button/red4_down_btn.png" : "ui/common/button/green2_down_btn.png",
                              "");
    buttonImage->loadTexture(arena ? "ui/pvp_rank_prize_panel/close.png" : "ui/pvp_rank_prize_panel/received.png");
    // The arena's value is the sum of money itself. Its single cell stays at the row's origin, so
    // the spacing below is not needed.
    if (arena) {
        shineOn(addCell(PrizeCell::kMoney, value, 0));
        if (drop) {
            drop->dropMoney(value);
        }
        return;
    }
    // Here the value is not used: a star always gives one piece of the fixed goods.
    if (kind == kGeneralStar) {
        addCell(PrizeCell::kGoods, kStarPrizeGoods, 1);
        dropGoods(kStarPrizeGoods, 1);
        return;
    }
    // For the remaining kinds the value is the key of a prize entry. An unknown key leaves the
    // panel with its texts and no cells.
    const GeneralUpEuqipPrzieConfig* prize = PVEData::getInstance()->getgeneralUpEquipPrizeConfig(value);
    if (!prize) {
        return;
    }
    if (prize->money >= 1) {
        shineOn(addCell(PrizeCell::kMoney, prize->money, 0));
        if (drop) {
            drop->dropMoney(prize->money);
        }
    }
    if (prize->gold >= 1) {
        addCell(PrizeCell::kGold, prize->gold, 0);
        if (drop) {
            drop->dropGold(prize->gold);
        }
    }
    // The first goods need a count; the others only a template.
    const int goods[][2] = {{prize->count1 >= 1 ? prize->templateId1 : 0, prize->count1},
                            {prize->templateId2, prize->count2},
                            {prize->templateId3, prize->count3}};
    for (const auto& [templateId, count] : goods) {
        if (templateId >= 1) {
            addCell(PrizeCell::kGoods, templateId, count);
            dropGoods(templateId, count);
        }
    }
    // The row centred on the container's origin, kCellSpacing apart.
    const int shown = static_cast<int>(cells->getChildrenCount());
    for (int i = 1; i <= shown; ++i) {
        if (VLNode* cell = cells->getChildByTag(i)) {
            // Three cells land at -110, 0 and 110, two at -55 and 55, and a single one at 0.
            cell->setPositionX(-kCellSpacing / 2 * (shown - 1) + kCellSpacing * (i - 1));
        }
    }
}
