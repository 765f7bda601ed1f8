/*
 * Builds the scrolling grid of recharge tiers and carries a purchase from the tap to the platform.
 * The panel sorts the tiers, makes a cell for each and gives it its tier; from then on the cell
 * finds its data through its level. While on stage a cell listens for changes of the
 * first-recharge record and redraws its badge, tag and texts. Selecting and buying are separate:
 * the panel's select moves the highlight, while the cell's own button opens the confirm box, whose
 * answer leads to the debug request or to buyProduct.
 */
#include "view/mall/RechargeCellPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/TouchRelay.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "model/login/LoginPlatform.h"
#include "tips/TipsManager.h"

#include <algorithm>

using namespace vela;

namespace {

// Below the mall's tab bar and above its wealth strip.
const VLSize kListSize(864, 490);
constexpr float kRowHeight = 352;
constexpr float kColumnGap = 24;
constexpr float kRowGap = 28;

// Levels 2 and 3 share a picture, so from level 3 on the file number is one less than the level.
// Null for a level outside 1 to 6, and the caller then leaves the icon as the layout has it.
const char* iconOfLevel(int level)
{
    switch (level) {
    case 1:
        return "ui/mall_panel/1.png";
    case 2:
    case 3:
        return "ui/mall_panel/2.png";
    case 4:
        return "ui/mall_panel/3.png";
    case 5:
        return "ui/mall_panel/4.png";
    case 6:
        return "ui/mall_panel/5.png";
    default:
        return nullptr;
    }
}

}  // namespace

bool RechargeCellPanel::init()
{
    if (!BaseMallTabPanel::init()) {
        return false;
    }
    std::vector<pb::RechargeConfig*> tiers = GoodsData::getInstance()->getRechargeConfigs();
    if (tiers.empty()) {
        return false;
    }
    // The vector is a local copy of pointers, so sorting leaves the order in GoodsData alone.
    // Tiers of equal level keep the order they came in.
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const pb::RechargeConfig* a, const pb::RechargeConfig* b) { return a->level() < b->level(); });
    scrollView = ui::ScrollView::create();
    scrollView->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    scrollView->setTouchEnabled(true);
    scrollView->setSize(kListSize);
    scrollView->setPosition(VLPoint(32, 30));
    scrollView->setClippingEnabled(true);
    // Rounds up to whole rows: 6 tiers give 8 / 3 = 2 rows, 7 tiers give 9 / 3 = 3.
    const int rows = (static_cast<int>(tiers.size()) + kCellsPerRow - 1) / kCellsPerRow;
    // The inner height counts kRowHeight a row, while the cells below are placed by their own
    // height plus kRowGap. The two agree for a cell 324 high (324 + 28 = 352), so a change of the
    // cell's layout height needs kRowHeight changed with it.
    const float innerHeight = rows * kRowHeight;
    scrollView->setInnerContainerSize(VLSize(kListSize.width, innerHeight));
    for (size_t i = 0; i < tiers.size(); ++i) {
        RechargeCell* cell = RechargeCell::create();
        if (!cell) {
            return false;
        }
        const VLSize size = cell->getSize();
        const int column = static_cast<int>(i) % kCellsPerRow;
        const int row = static_cast<int>(i) / kCellsPerRow;
        // The position is the cell's centre, hence the added halves. With cells 272 wide, the
        // fifth tier (i = 4) falls in column 1, row 1, at x = 296 + 136 = 432. Rows count down
        // from the top of the inner container.
        cell->setPosition(VLPoint((size.width + kColumnGap) * column + size.width / 2,
                                  innerHeight - (row + 1) * (size.height + kRowGap) + size.height / 2));
        // The level must be set before the cell enters the stage, because its onEnter looks the
        // tier up by it.
        cell->setRechargeInfo(*tiers[i]);
        TouchRelay::listen(cell, this, [this, cell](VLObject*, ui::TouchEventType type) {
            if (type == ui::TOUCH_EVENT_ENDED) {
                select(cell);
            }
        });
        scrollView->addChild(cell);
        tierCells.push_back(cell);
    }
    addWidget(scrollView);
    return true;
}

void RechargeCellPanel::select(RechargeCell* cell)
{
    // The old cell is cleared before the new one is lit, so tapping the selected cell again leaves
    // it selected.
    if (selected) {
        selected->setSelected(false);
    }
    selected = cell;
    cell->setSelected(true);
}

std::string RechargeCell::amountText(const pb::RechargeConfig& tier)
{
    // A tier of 600 money and 60 extra reads "600+600" while its first recharge is open and
    // "600+60" after; with an extra of 0 it then reads just "600".
    const int bonus = GoodsData::getInstance()->isFirstRecharge(tier.level()) ? tier.money() : tier.extra();
    std::string text = std::to_string(tier.money());
    return bonus >= 1 ? text + "+" + std::to_string(bonus) : text;
}

bool RechargeCell::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "RechargeCell", "ui/mall_recharge_cell.json");
    if (!root) {
        return false;
    }
    background = layout.find<ui::ImageView>("bg");
    title = layout.find<ui::Label>("title");
    extraTag = layout.find<ui::ImageView>("extra_tag");
    extraText = layout.find<ui::Label>("text");
    icon = layout.find<ui::ImageView>("icon_cell");
    firstBadge = layout.find<ui::ImageView>("first_recharge_tips");
    price = layout.find<ui::LabelAtlas>("price");
    // A missing widget fails init, which lets the other methods use these pointers without checks.
    if (!background || !title || !extraTag || !extraText || !icon || !firstBadge || !price ||
        !layout.onTap("button", [this] { onTouchButtonHandler(); })) {
        return false;
    }
    setTouchEnabled(true);
    const VLSize size = root->getSize();
    // Shifts the content by half its size so that the cell's origin is its centre, as the panel's
    // placing expects.
    root->setPosition(VLPoint(-size.width / 2, -size.height / 2));
    return true;
}

void RechargeCell::onEnter()
{
    Widget::onEnter();
    observations.push_back(ModelNotices::kUpdateFirstRechargeRecord.observe([this] { onUpdateFirstRechargeRecord(); }));
    // Catches up with changes of the record that came while the cell was off stage and not
    // listening.
    onUpdateFirstRechargeRecord();
}

void RechargeCell::onExit()
{
    // onEnter adds a subscription each time, so the list is emptied here to keep them from piling
    // up.
    observations.clear();
    Widget::onExit();
}

const pb::RechargeConfig* RechargeCell::tier() const
{
    return GoodsData::getInstance()->getRechargeConfig(level);
}

void RechargeCell::showTexts()
{
    const pb::RechargeConfig* config = tier();
    // With no tier for the level the labels keep their last texts.
    if (!config) {
        return;
    }
    title->setText(LanguageManager::translate("MALL_RECHARGE_REBATE", amountText(*config)));
    extraText->setText(LanguageManager::translate("MALL_EXTRA_PERCENT", config->extra()));
    // Whole-number division: 600 money shows 60, and 605 does too.
    price->setStringValue(std::to_string(config->money() / 10));
}

void RechargeCell::setRechargeInfo(const pb::RechargeConfig& config)
{
    level = config.level();
    showTexts();
    if (const char* image = iconOfLevel(level)) {
        icon->loadTexture(image);
    }
}

void RechargeCell::onUpdateFirstRechargeRecord()
{
    const pb::RechargeConfig* config = tier();
    if (!config) {
        return;
    }
    const bool first = GoodsData::getInstance()->isFirstRecharge(level);
    firstBadge->setVisible(first);
    // The badge and the extra tag exclude each other: the tag waits until the first recharge is
    // used and needs an extra of at least 1.
    extraTag->setVisible(config->extra() >= 1 && !first);
    showTexts();
}

void RechargeCell::setSelected(bool selected)
{
    chosen = selected;
    background->loadTexture(selected ? "ui/mall_panel/cell_base_highlight.png" : "ui/mall_panel/cell_base_normal.png");
}

void RechargeCell::onTouchButtonHandler()
{
    const ConfigManager* settings = ConfigManager::getInstance();
    if (settings->isClosePay == 1) {
        TipsManager::showAlertBox(settings->closePayTips, nullptr, nullptr, TipsManager::kConfirmCaption, false,
                                  TipsManager::kCancelCaption, nullptr);
        return;
    }
    TipsManager::showAlertBox(
        LanguageManager::translate("CONFIRM_RECHARGE"), this,
        [this](ConfirmBoxResultType result) { onConfirmRechargeHandler(result); }, TipsManager::kConfirmCaption, true,
        TipsManager::kCancelCaption, nullptr);
}

void RechargeCell::onConfirmRechargeHandler(ConfirmBoxResultType result)
{
    // The tier is looked up again because the tiers may have changed while the box was open; if it
    // is gone, nothing is bought.
    const pb::RechargeConfig* config = tier();
    if (result != CONFIRM_BOX_CONFIRM || !config) {
        return;
    }
    if (LoginPlatform::current().isDebugVersion()) {
        // Sends the gold held now along with the tier's money, and returns before the store is
        // reached.
        LoginManager::getInstance()->sendDebugCreateFortuneReq(PlayerInfoData::getInstance()->getCharDef().gold(),
                                                               config->money(), 0);
        return;
    }
    // The product is named by its level in decimal, so level 3 asks for "3".
    LoginPlatform::current().buyProduct(std::to_string(level));
}
