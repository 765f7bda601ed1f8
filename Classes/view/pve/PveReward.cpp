/*
 * Fills a laid-out row of cells from a prize's configuration and answers the taps on them. The
 * path runs from create() through init(), which binds the widgets and notes where the layout put
 * each cell, to onShowPrize(), which fills cells from the left, and placeCells(), which spaces
 * them. The counter shown links the last two: while filling it is the next free cell, afterwards
 * the number of cells to display. A tap on the button ends in onHidePrizeHandler(), a tap on a
 * goods cell in onTouchShowPrizeGood().
 */
#include "view/pve/PveReward.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "manager/AudioManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/PVEProxy.h"
#include "pb/goods.pb.h"
#include "tips/TipsManager.h"
#include "view/common/PlayedArmature.h"

#include <string>

using namespace vela;

namespace {

constexpr const char* kOpenSound = "sound/battle/sound/battleend/box.mp3";
constexpr const char* kClaimText = "ui/common/number2/pve_determine.png";
constexpr const char* kClaimNormal = "ui/common/button/green2_normal_btn.png";
constexpr const char* kClaimPressed = "ui/common/button/green2_down_btn.png";
constexpr const char* kPreviewText = "ui/common/ico2/chest_close.png";
constexpr const char* kPreviewNormal = "ui/common/button/red_n_132_53.png";
constexpr const char* kPreviewPressed = "ui/common/button/red_p_132_53.png";
// The cells' spread when three show: the outer two drawn in by this much.
constexpr float kThreeInset = 40;

// The armature is a plain node, so it goes into a widget holder. The holder carries the tag by
// which onShowPrize() removes the sparkle before it fills the cell again. Nothing is added when
// the armature can't be made.
void addSparkle(ui::Widget* cell)
{
    if (extension::VLArmature* sparkle = playedArmature("Animation/jikatexiao/jikatexiao.ExportJson", "jikatexiao")) {
        ui::Widget* holder = ui::Widget::create();
        holder->setTag(PveReward::kSparkleTag);
        holder->addNode(sparkle);
        cell->addChild(holder);
    }
}

}  // namespace

// Returns an autoreleased pop-up, or null when init() fails, for instance because the layout lacks
// one of the widgets it binds. The caller must check for null and add the result to a parent to
// keep it alive.
PveReward* PveReward::create(int prizeId, bool previewOnly, int touchPriority)
{
    auto* reward = new PveReward();
    if (reward->init(prizeId, previewOnly, touchPriority)) {
        reward->autorelease();
        return reward;
    }
    delete reward;
    return nullptr;
}

// The order matters: the widgets must be bound and their positions recorded before onShowPrize()
// fills and moves the cells. Any widget that can't be bound makes the whole call fail.
bool PveReward::init(int prize, bool preview, int touchPriority)
{
    if (!BaseTouchLayer::init(touchPriority)) {
        return false;
    }
    prizeId = prize;
    previewOnly = preview;
    addDimLayer(-1);
    ui::ImageView* text = nullptr;
    // The chain runs left to right and stops at the first failure, so claim is already bound when
    // bindIn() looks for the caption inside it.
    if (!loadLayout("ui/pve_reward_1.json", touchPriority - 1) || !bind(panel, "bg_0") || !bind(claim, "button") ||
        !bindIn(text, claim, "bg") || !onTap("button", [this] { onHidePrizeHandler(); })) {
        return false;
    }
    for (int i = 0; i < kCells; ++i) {
        if (!bind(cells[i], ("cell_" + std::to_string(i)).c_str())) {
            return false;
        }
        // Kept because placeCells() moves the cells: spacing is always worked out from these
        // positions, not from where an earlier fill left a cell.
        layoutX[i] = cells[i]->getPositionX();
    }
    ui::Widget* root = layoutRoot();
    root->setTouchEnabled(false);
    centreLayoutRoot();
    panel->setEnabled(false);
    onShowPrize();
    text->loadTexture(previewOnly ? kPreviewText : kClaimText);
    claim->loadTextures(previewOnly ? kPreviewNormal : kClaimNormal, previewOnly ? kPreviewPressed : kClaimPressed, "");
    return true;
}

// Both children are looked up before either is changed, so a cell that lacks one of them keeps its
// look. The caller has already counted the cell in shown by then, so it is still displayed.
bool PveReward::showInCell(ui::Widget* cell, const char* image, int count)
{
    auto* picture = dynamic_cast<ui::ImageView*>(cell->getChildByName("cell"));
    auto* number = dynamic_cast<ui::LabelAtlas*>(cell->getChildByName("count"));
    if (!picture || !number) {
        VLLog("PveReward: a prize cell lacks its picture or count");
        return false;
    }
    picture->loadTexture(image);
    number->setStringValue(std::to_string(count).c_str());
    return true;
}

// Can run again on the same pop-up, since shown starts from 0 and old sparkles are taken off.
// Without a configuration for the prize no cell is filled and placeCells() hides them all; the
// panel and its button stay.
void PveReward::onShowPrize()
{
    AudioManager::sharedAudioManager()->playSound(kOpenSound);
    panel->setEnabled(true);
    panel->setTouchEnabled(true);
    shown = 0;
    const PveStarPrizeConfig* config = PVEData::getInstance()->getPveStarPrizeConfig(prizeId);
    if (config) {
        struct Currency {
            int amount;
            const char* image;
            bool sparkles;
        };
        for (const Currency& currency : {Currency{config->prizeGold, "ui/common/ico/gold.png", false},
                                         Currency{config->prizeMoney, "ui/common/ico/money.png", true}}) {
            // An amount below 1 takes no cell, so the next entry moves up. With gold 500, money 0
            // and two goods, gold gets cell 0, the goods get cells 1 and 2, and shown ends at 3.
            // Once all four cells are taken, further entries are passed over.
            if (currency.amount < 1 || shown >= kCells) {
                continue;
            }
            ui::Widget* cell = cells[shown++];
            cell->removeChildByTag(kSparkleTag, true);
            cell->setTouchEnabled(false);
            // The sparkle is added only to a cell whose picture and count could be set.
            if (showInCell(cell, currency.image, currency.amount) && currency.sparkles) {
                addSparkle(cell);
            }
        }
        const std::pair<int, int> goods[] = {{config->prizeGoods1, config->prizeGoods1Count},
                                             {config->prizeGoods2, config->prizeGoods2Count},
                                             {config->prizeGoods3, config->prizeGoods3Count},
                                             {config->prizeGoods4, config->prizeGoods4Count}};
        for (const auto& [templateId, count] : goods) {
            if (templateId < 1 || shown >= kCells) {
                continue;
            }
            ui::Widget* cell = cells[shown++];
            cell->removeChildByTag(kSparkleTag, true);
            cell->setTouchEnabled(true);
            // The tag carries the goods id to onTouchShowPrizeGood(). It doesn't clash with
            // kSparkleTag, which is set on a child and not on the cell.
            cell->setTag(templateId);
            TouchRelay::listen(cell, this, [this, cell](VLObject*, ui::TouchEventType type) {
                if (type == ui::TOUCH_EVENT_ENDED) {
                    onTouchShowPrizeGood(cell);
                }
            });
            const pb::GoodsTemplateDef* kind = GoodsData::getInstance()->getGoodsTemplate(templateId);
            auto* quality = dynamic_cast<ui::ImageView*>(cell->getChildByName("quality"));
            if (!kind || !quality) {
                continue;
            }
            quality->loadTexture(
                ("ui/common/grid2/quality" + std::to_string(kind->quality()) + "_grid_border_big.png").c_str());
            if (showInCell(cell, (kind->resource() + ".png").c_str(), count)) {
                auto* picture = static_cast<ui::ImageView*>(cell->getChildByName("cell"));
                const float width = picture->getContentSize().width;
                // Scales goods pictures of any size to the same width: one 160 wide gets 80 / 160
                // = 0.5. A picture with no width keeps scale 1 instead of dividing by zero.
                picture->setScale(width > 0 ? kGoodsImageSize / width : 1.0f);
            }
        }
    }
    placeCells();
}

// Hides the cells from index shown on and spaces the others evenly about x = 0. If the layout had
// them at -150, -50, 50 and 150, one cell would stand at 0, two at -50 and 50, three at -110, 0
// and 110, and four where they were. With none shown there is nothing to move.
void PveReward::placeCells()
{
    for (int i = 0; i < kCells; ++i) {
        cells[i]->setVisible(i < shown);
    }
    switch (shown) {
    case 1:
        cells[0]->setPositionX(0);
        break;
    case 2:
        cells[0]->setPositionX(layoutX[1]);
        cells[1]->setPositionX(layoutX[2]);
        break;
    case 3:
        cells[0]->setPositionX(layoutX[0] + kThreeInset);
        cells[1]->setPositionX(0);
        cells[2]->setPositionX(layoutX[3] - kThreeInset);
        break;
    case 4:
        for (int i = 0; i < kCells; ++i) {
            cells[i]->setPositionX(layoutX[i]);
        }
        break;
    default:
        break;
    }
}

// A claim is sent without waiting for the answer, and the pop-up closes at once. In preview
// nothing is sent.
void PveReward::onHidePrizeHandler()
{
    panel->setEnabled(false);
    if (!previewOnly) {
        PVEProxy::getInstance()->sendGainPveStarPrize(prizeId);
    }
    close();
}

void PveReward::onTouchShowPrizeGood(ui::Widget* cell)
{
    TipsManager::showTips(GoodsData::getInstance()->getGoodsTemplate(cell->getTag()), cell->getTouchStartPos());
}

// The rookie guide can take the pop-up away by its notice; that closes it without claiming.
void PveReward::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
}

// The guide is refreshed here and not in the button's handler, so it happens however the pop-up
// leaves the scene.
void PveReward::onExit()
{
    BaseTouchLayer::onExit();
    ModelReactions::current().refreshGuide();
}
