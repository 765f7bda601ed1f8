/*
 * Shows a received prize as a pop-up and, when the pop-up leaves the scene, plays the same prizes
 * dropping. The kind stored by init decides in setPrizeInfo which texts, button look and cells
 * appear. addCell does two jobs for each prize: it puts a cell in the container and queues a
 * closure in drops. onExit runs the queued closures on one ItemDropEffect and then empties the
 * queue. init must have succeeded before setPrizeInfo, which uses the widgets bound there, and a
 * second setPrizeInfo would add its cells to those of the first.
 */
#include "view/activity/PrizePanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/AnimationManager.h"
#include "manager/LanguageManager.h"
#include "manager/SceneManager.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "pb/goods.pb.h"
#include "platform/VLCommon.h"
#include "tips/ItemDropEffect.h"
#include "utils/TextFormat.h"

#include <climits>
#include <string>

using namespace vela;

namespace {

constexpr const char* kPrizeShine = "Animation/jikatexiao/jikatexiao.ExportJson";
// The drop starts this far above the panel's centre and falls this far.
constexpr float kPrizeDropAbove = 160;
constexpr int kPrizeDropFall = 240;

}  // namespace

bool PrizeCell::init()
{
    if (!Widget::init()) {
        return false;
    }
    // Each lookup depends on the one before, so a missing layout or background leaves the later
    // pointers null and the single check below catches every case.
    ui::Widget* root = layout.loadInto(this, "PrizeCell", "ui/prize_cell.json");
    ui::Widget* bg = root ? layout.find<ui::Widget>("cell_bg") : nullptr;
    quality = bg ? layout.findIn<ui::ImageView>(bg, "quality") : nullptr;
    icon = bg ? layout.findIn<ui::ImageView>(bg, "cell") : nullptr;
    number = bg ? layout.findIn<ui::LabelAtlas>(bg, "count") : nullptr;
    if (!quality || !icon || !number) {
        return false;
    }
    // Shifts the layout by half its size, so the cell's origin falls in its middle: a root of 100
    // by 120 goes to (-50, -60).
    root->setPosition(VLPoint(-root->getSize().width / 2, -root->getSize().height / 2));
    return true;
}

void PrizeCell::setPrizeInfo(int type, int value, int count)
{
    // Money and gold carry their amount in value; count is not read for them, which is why callers
    // pass 0.
    if (type == kMoney || type == kGold) {
        icon->loadTexture(type == kMoney ? "ui/common/ico/money.png" : "ui/common/ico/gold.png");
        quality->setVisible(false);
        number->setStringValue(std::to_string(value));
        return;
    }
    // A type other than the three known ones ends up null here too, and returns before any widget
    // is changed.
    const pb::GoodsTemplateDef* goods = type == kGoods ? GoodsData::getInstance()->getGoodsTemplate(value) : nullptr;
    if (!goods) {
        return;
    }
    quality->loadTexture(
        TextFormat::formatOne("ui/common/grid2/quality%d_grid_border_big.png", goods->quality()).c_str());
    quality->setVisible(true);
    icon->loadTexture((goods->resource() + ".png").c_str());
    number->setStringValue(std::to_string(count));
}

bool PrizePanel::init(Kind shownKind)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    kind = shownKind;
    // Order -1 puts the black layer behind children added at 0 or above; alpha 136 of 255 lets a
    // little under half of the scene show through.
    addChild(VLLayerColor::create(vlc4(0, 0, 0, 136)), -1);
    // The order of this chain matters: the layout has to be loaded before anything is bound, and
    // button has to be bound before caption is looked up inside it.
    if (!loadLayout("ui/pvp_rank_prize_panel.json", viewDepth().widgetPriority()) || !bind(title, "title") ||
        !bind(text, "text") || !bind(button, "button") || !bindIn(caption, button, "image") ||
        !bind(container, "bg_2") || !onTap("button", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    const VLSize screen = getContentSize();
    // Centres the layout on the screen: a root 600 wide on a screen 960 wide starts at x = 180.
    root->setPosition(VLPoint((screen.width - size.width) / 2, (screen.height - size.height) / 2));
    return true;
}

// What value means depends on the kind: the amount of money for kArena, the key of the prize
// configuration for kEquipment, and nothing for kStar, whose goods are fixed.
void PrizePanel::setPrizeInfo(int value)
{
    // The kind's number completes the text keys, so kStar reads PRIZE_PANEL_TITLE_2; renumbering
    // the enum would need new language keys.
    title->setText(LanguageManager::translate(TextFormat::formatOne("PRIZE_PANEL_TITLE_%d", kind)));
    text->setText(LanguageManager::translate(TextFormat::formatOne("PRIZE_PANEL_TEXT_%d", kind)));
    if (kind == kArena) {
        button->loadTextureNormal("ui/common/button/red4_normal_btn.png");
        button->loadTexturePressed("ui/common/button/red4_down_btn.png");
        caption->loadTexture("ui/pvp_rank_prize_panel/close.png");
        addCell(PrizeCell::kMoney, value, 0);
        return;
    }
    greenButton();
    if (kind == kStar) {
        addCell(PrizeCell::kGoods, kStarGoods, 1);
        return;
    }
    const GeneralUpEuqipPrzieConfig* prize = PVEData::getInstance()->getgeneralUpEquipPrizeConfig(value);
    // Without a configuration the panel still has its texts and button, but no cell and no drop.
    if (!prize) {
        VLLog("PrizePanel: no equipment upgrade prize %d", value);
        return;
    }
    // An amount below 1 means the prize has no such part, so it gets neither a cell nor a drop.
    if (prize->money >= 1) {
        addCell(PrizeCell::kMoney, prize->money, 0);
    }
    if (prize->gold >= 1) {
        addCell(PrizeCell::kGold, prize->gold, 0);
    }
    // The first goods needs a count; the others only a template.
    if (prize->count1 >= 1) {
        addCell(PrizeCell::kGoods, prize->templateId1, prize->count1);
    }
    if (prize->templateId2 >= 1) {
        addCell(PrizeCell::kGoods, prize->templateId2, prize->count2);
    }
    if (prize->templateId3 >= 1) {
        addCell(PrizeCell::kGoods, prize->templateId3, prize->count3);
    }
    // The row is read back from the container because addCell may have made fewer cells than there
    // are prizes.
    const std::vector<PrizeCell*> row = cells();
    // Spreads the row evenly around 0: three cells start at -55 * 2 = -110 and stand at -110, 0
    // and 110, and a single cell stands at 0. With no cells the loop does not run, so first goes
    // unused.
    const float first = -kCellPitch / 2 * static_cast<float>(row.size() - 1);
    for (size_t i = 0; i < row.size(); ++i) {
        row[i]->setPositionX(first + kCellPitch * static_cast<float>(i));
    }
}

void PrizePanel::greenButton()
{
    button->loadTextureNormal("ui/common/button/green2_normal_btn.png");
    button->loadTexturePressed("ui/common/button/green2_down_btn.png");
    caption->loadTexture("ui/pvp_rank_prize_panel/received.png");
}

void PrizePanel::addCell(int type, int value, int count)
{
    PrizeCell* cell = PrizeCell::create();
    if (!cell) {
        return;
    }
    cell->setPrizeInfo(type, value, count);
    // Tags count from 1 in the order of adding: cells() does not hold the new cell yet, so the
    // first one gets 0 + 1.
    cell->setTag(static_cast<int>(cells().size()) + 1);
    container->addChild(cell);
    if (type == PrizeCell::kMoney) {
        // Captures the amount by value, since the closure runs in onExit, after this call has
        // returned.
        drops.push_back([value](ItemDropEffect* effect) { effect->dropMoney(value); });
        // Only money shines; if the animation cannot be created, the cell stays as it is and
        // shined is not set.
        if (AnimationManager* shine = AnimationManager::create(kPrizeShine, "jikatexiao")) {
            shine->play();
            cell->addNode(shine);
            shined = cell;
        }
    } else if (type == PrizeCell::kGold) {
        drops.push_back([value](ItemDropEffect* effect) { effect->dropGold(value); });
    } else {
        dropGoods(value, count);
    }
}

void PrizePanel::dropGoods(int templateId, int count)
{
    const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(templateId);
    if (!goods) {
        VLLog("PrizePanel: goods %d is not in the goods table: it drops nothing", templateId);
        return;
    }
    // The closure owns copies of the name and icon path, so the c_str() pointers are valid when it
    // runs and the goods table is not needed again.
    drops.push_back([name = goods->name(), icon = goods->resource() + ".png", count, quality = goods->quality()](
                        ItemDropEffect* effect) { effect->dropGoods(name.c_str(), icon.c_str(), count, quality); });
}

std::vector<PrizeCell*> PrizePanel::cells() const
{
    std::vector<PrizeCell*> all;
    VLArray* children = container->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        // The container may hold widgets of its own from the layout; the cast keeps only prize
        // cells, in child order.
        if (auto* cell = dynamic_cast<PrizeCell*>(children->objectAtIndex(i))) {
            all.push_back(cell);
        }
    }
    return all;
}

void PrizePanel::onEnter()
{
    BaseTouchLayer::onEnter();
    ViewManager::runPopupViewAction(this, nullptr);
}

void PrizePanel::onExit()
{
    BaseTouchLayer::onExit();
    if (drops.empty()) {
        return;
    }
    ItemDropEffect* effect = ItemDropEffect::create(INT_MIN);
    if (!effect) {
        return;
    }
    // The effect hangs on the running scene and not on this panel, which is just leaving, so the
    // drop can go on without it.
    SceneManager::getInstance()->addToRunSceneTop(effect);
    for (const auto& queue : drops) {
        queue(effect);
    }
    // Once emptied, the queue makes a later exit of the same panel play nothing.
    drops.clear();
    const VLSize size = getContentSize();
    // On a screen 640 high the drop starts at 320 + 160 = 480 and falls 240, ending 80 below the
    // centre.
    effect->playEffect(VLPoint(size.width / 2, size.height / 2 + kPrizeDropAbove), kPrizeDropFall);
}
