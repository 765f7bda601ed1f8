/*
 * Fills one row of an activity page with a prize's title and up to four reward cells, and sends
 * the claim when its button is tapped. setInfo drives it: it stores the id and type, lets
 * setGoodsInfo fill the cells from the prize template, then sets backgrounds, stamp and button
 * from the completed and claimed flags. The claim handler later reads that stored state, so
 * setInfo has to run before a tap means anything. Cells report touches back to the row, which
 * shows tips and moves the selection.
 */
#include "view/activity/ActivityCenterGoodsItem.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/TouchRelay.h"
#include "manager/AnimationManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/data/ActivityData.h"
#include "model/data/GoodsData.h"
#include "model/proxy/ActivityProxy.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"

using namespace vela;

namespace {

constexpr const char* kMoneyEffect = "Animation/jikatexiao/jikatexiao.ExportJson";
constexpr float kCellScale = 0.6f;
// Above the row's own widgets.
constexpr int kAboveLayout = 100;
// A gold or money tip shows this far above the finger.
constexpr float kTipRise = 35;

}  // namespace

bool ActivityCenterGoodsCell::init(float scale)
{
    if (!Widget::init()) {
        return false;
    }
    // The scale goes on the frame, while the cell's own box is set to the scaled size separately.
    // At a scale of 0.6 a 100 x 100 frame picture gives a 60 x 60 cell. The frame takes no
    // touches, because the row listens on the cell.
    frame = ui::ImageView::create();
    frame->loadTexture("ui/common/grid/goods_cell.png");
    const VLSize size = frame->getContentSize();
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(size.width * scale, size.height * scale));
    frame->setTouchEnabled(false);
    frame->setScale(scale);
    addChild(frame);
    count = ui::LabelAtlas::create();
    count->setProperty("", "Common/number.png", 15, 20, "0");
    count->setAnchorPoint(VLPoint(1, 0.5f));
    count->setPosition(VLPoint(getSize().width / 2, -getSize().height / 2 + 10.5f));
    count->setScale(0.7f);
    addChild(count);
    return true;
}

void ActivityCenterGoodsCell::onEnter()
{
    Widget::onEnter();
    // Runs for every cell, even one setGoodsInfo had switched off, so onClickCellHandler still
    // checks isUsing before it acts.
    setTouchEnabled(true);
}

void ActivityCenterGoodsCell::onExit()
{
    setTouchEnabled(false);
    Widget::onExit();
}

void ActivityCenterGoodsCell::clearCell()
{
    // Loops over the addresses of the members so that each pointer is nulled along with the
    // removal. A null icon is what isUsing reads as an empty cell.
    for (ui::ImageView** image : {&icon, &border}) {
        if (*image) {
            (*image)->removeFromParent();
            *image = nullptr;
        }
    }
    templateId = goldAmount = moneyAmount = 0;
    count->setStringValue("");
}

// Picks one reward by priority: a template id of 1 or more wins over gold, and gold over money.
// For (0, 0, 500, 0) the name becomes the translated gold word followed by " X 500" and the count
// shows 500. An id without a template loads no icon, so the cell stays empty.
void ActivityCenterGoodsCell::updateGoodsInfo(int goodsTemplateId, int goodsCount, int gold, int money)
{
    clearCell();
    templateId = goodsTemplateId;
    goldAmount = gold;
    moneyAmount = money;
    // An effect left from an earlier money reward goes first, whatever the new reward is, as the
    // row fills the same cells again on each refresh.
    if (moneyEffect) {
        moneyEffect->removeFromParent();
        moneyEffect = nullptr;
    }
    if (goodsTemplateId >= 1) {
        if (const pb::GoodsTemplateDef* goods = getGoodsTemplateInfo()) {
            loadResource(goods->resource(), goods->quality(), goodsCount);
        }
    } else if (gold >= 1) {
        setName(TextFormat::format("%s X %d", {LanguageManager::translate("GOLD"), gold}).c_str());
        loadResource("ui/common/ico/gold", 0, gold);
    } else if (money >= 1) {
        setName(TextFormat::format("%s X %d", {LanguageManager::translate("MONEY"), money}).c_str());
        loadResource("ui/common/ico/money", 0, money);
        moneyEffect = AnimationManager::create(kMoneyEffect, "jikatexiao");
        if (moneyEffect) {
            frame->addNode(moneyEffect);
            moneyEffect->play();
        }
    }
}

pb::GoodsTemplateDef* ActivityCenterGoodsCell::getGoodsTemplateInfo() const
{
    return templateId > 0 ? GoodsData::getInstance()->getGoodsTemplate(templateId) : nullptr;
}

// Expects the old icon and border to be gone already, which clearCell sees to; otherwise new
// images would pile up on the frame. Quality 2 loads "quality2_grid_border_big.png". An amount
// below 1 leaves the count blank.
void ActivityCenterGoodsCell::loadResource(const std::string& resource, int quality, int amount)
{
    icon = ui::ImageView::create();
    icon->loadTexture((resource + ".png").c_str());
    frame->addChild(icon);
    // The fit is in the frame's own coordinates, so the frame's scale applies on top: 96 units
    // come out as 57.6 in a cell of scale 0.6.
    ViewManager::autoFit(icon, VLSize(96, 96));
    border = ui::ImageView::create();
    border->loadTexture(("ui/common/grid2/quality" + std::to_string(quality) + "_grid_border_big.png").c_str());
    frame->addChild(border);
    count->setStringValue(amount >= 1 ? std::to_string(amount) : "");
}

void ActivityCenterGoodsCell::setPleaseSelectImageVisible(bool shown)
{
    // The image is made on the first showing only, so cells of rows without a choice never load
    // it.
    if (!pleaseSelect && shown) {
        pleaseSelect = ui::ImageView::create();
        pleaseSelect->loadTexture("ui/activity/please_select_font.png");
        pleaseSelect->setPosition(VLPoint(0, -getSize().height / 2 + pleaseSelect->getContentSize().height / 2));
        addChild(pleaseSelect);
    }
    if (!pleaseSelect) {
        return;
    }
    pleaseSelect->setVisible(shown);
    // Every refresh comes through here, so the running fade is stopped before another starts;
    // otherwise fades would add up on the same image.
    pleaseSelect->stopAllActions();
    if (shown) {
        EffectManager::fadeTarget(pleaseSelect, 1, -1, 128, 255);
    }
}

bool ActivityCenterGoodsCell::isPleaseSelectShown() const
{
    return pleaseSelect && pleaseSelect->isVisible();
}

bool ActivityCenterGoodsItem::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "ActivityCenterGoodsItem", "ui/activity_goods_item1.json");
    if (!root) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    titlePlate = layout.find<ui::ImageView>("rank_bg");
    title = titlePlate ? layout.findIn<ui::Label>(titlePlate, "info_txt") : nullptr;
    gainedImage = layout.find<ui::ImageView>("gained_image");
    gain = layout.find<ui::Button>("gain_bgn");
    lightBg = layout.find<ui::ImageView>("light_bg");
    greyBg = layout.find<ui::ImageView>("grey_bg");
    // A null title also covers a missing title plate. The tap is bound last, once all the widgets
    // are known to exist, and any failure makes init fail.
    if (!title || !gainedImage || !gain || !lightBg || !greyBg ||
        !layout.onTap("gain_bgn", [this] { onGainReward(); })) {
        return false;
    }
    // Cells are made once and reused by every setInfo. They stand 85 apart, at x 52, 137, 222 and
    // 307, and stay hidden until filled. The array only points at them; the layout's root holds
    // them as children.
    for (int i = 0; i < kCells; ++i) {
        ActivityCenterGoodsCell* cell = ActivityCenterGoodsCell::create(kCellScale);
        if (!cell) {
            return false;
        }
        cell->setPosition(VLPoint(52 + 85 * i, 47));
        cell->setVisible(false);
        root->addChild(cell, kAboveLayout);
        cells[i] = cell;
    }
    return true;
}

// May be called again at any time to show a new state. A claimed prize gets the grey background,
// the stamp and a disabled button; an unclaimed one gets the light background and a button that
// depends on completion.
void ActivityCenterGoodsItem::setInfo(int activityId, int activityType)
{
    prizeId = activityId;
    type = activityType;
    setGoodsInfo();
    ActivityData* data = ActivityData::getInstance();
    const bool completed = data->isActivityCompleted(activityId);
    const bool claimed = data->isGainedPrize(activityId);
    greyBg->setVisible(claimed);
    lightBg->setVisible(!claimed);
    gainedImage->setVisible(claimed);
    gain->setEnabled(!claimed);
    earned = completed;
    if (!claimed) {
        // The touch switch comes after enableComponent so that it has the last word for an
        // uncompleted prize; onGainReward then answers the tap with an alert.
        EffectManager::enableComponent(gain, completed, false, true);
        // Grey while not earned, yet a tap on it says so.
        gain->setTouchEnabled(true);
    }
    // A choice is offered only while the prize can be claimed. In other states the box is hidden
    // and the selection dropped.
    showChoice(type == kChooseOneType && completed && !claimed);
}

void ActivityCenterGoodsItem::setGoodsInfo()
{
    // Counts the cells used so far, so skipped rewards leave no gap. With 500 gold, no money,
    // goods ids {0, 7} and counts {3, 2}, cell 0 shows the gold, cell 1 shows two of goods 7, and
    // cells 2 and 3 are hidden.
    int next = 0;
    if (const ActivityPrize* prize = ActivityData::getInstance()->getActivityPrizeTemplate(prizeId)) {
        titlePlate->setVisible(!prize->title.empty());
        title->setText(prize->title);
        if (prize->gold >= 1) {
            setGoodsCellInfo(next++, 0, 0, prize->gold, 0);
        }
        if (prize->money >= 1) {
            setGoodsCellInfo(next++, 0, 0, 0, prize->money);
        }
        for (size_t goods = 0; goods < prize->goodsTemplateIds.size(); ++goods) {
            if (prize->goodsTemplateIds[goods] >= 1 && prize->goodsCounts[goods] >= 1) {
                setGoodsCellInfo(next++, prize->goodsTemplateIds[goods], prize->goodsCounts[goods], 0, 0);
            }
        }
    }
    // Without a prize template next is still 0 and all four cells are hidden.
    for (int i = next; i < kCells; ++i) {
        cells[i]->setTouchEnabled(false);
        cells[i]->setVisible(false);
    }
}

void ActivityCenterGoodsItem::setGoodsCellInfo(int index, int templateId, int count, int gold, int money)
{
    // A fifth or later reward ends here: setGoodsInfo does not cap its index, so this check keeps
    // the array access in range.
    if (index < 0 || index >= kCells) {
        return;
    }
    ActivityCenterGoodsCell* cell = cells[index];
    cell->updateGoodsInfo(templateId, count, gold, money);
    cell->setTouchEnabled(true);
    TouchRelay::listen(cell, this,
                       [this, cell](VLObject*, ui::TouchEventType event) { onClickCellHandler(cell, event); });
    cell->setVisible(true);
}

void ActivityCenterGoodsItem::showChoice(bool choosing)
{
    if (choosing) {
        if (!selectBox) {
            selectBox = ui::ImageView::create();
            selectBox->loadTexture("ui/activity/select_box.png");
            layout.root()->addChild(selectBox, kAboveLayout + 1);
        }
        selectBox->setVisible(true);
        // The first cell is preselected, so a claim without a tap on a cell sends its goods. Each
        // setInfo on a claimable choice prize puts the selection back there.
        selectBox->setPosition(cells[0]->getPosition());
        selected = cells[0];
    } else {
        if (selectBox) {
            selectBox->setVisible(false);
        }
        selected = nullptr;
    }
    for (ActivityCenterGoodsCell* cell : cells) {
        cell->setPleaseSelectImageVisible(choosing);
    }
}

// Receives each phase of a touch. The tip stands from the press until the finger lifts or the
// touch is cancelled, while the box already moves on the press.
void ActivityCenterGoodsItem::onClickCellHandler(ActivityCenterGoodsCell* cell, ui::TouchEventType event)
{
    if (!cell->isUsing()) {
        return;
    }
    if (event == ui::TOUCH_EVENT_BEGAN) {
        const VLPoint start = cell->getTouchStartPos();
        if (const pb::GoodsTemplateDef* goods = cell->getGoodsTemplateInfo()) {
            TipsManager::showTips(goods, start);
        } else {
            TipsManager::showTips(std::string(cell->getName()), VLPoint(start.x, start.y + kTipRise));
        }
    } else if (event == ui::TOUCH_EVENT_ENDED || event == ui::TOUCH_EVENT_CANCELED) {
        TipsManager::hideTips();
    }
    // A visible box means that a choice is open; in other rows a touch shows the tip and selects
    // nothing.
    if (selectBox && selectBox->isVisible()) {
        selectBox->setPosition(cell->getPosition());
        selected = cell;
    }
}

// Relies on the type, id and earned flag of the last setInfo. Nothing in the row changes here; the
// claimed look comes with a later setInfo.
void ActivityCenterGoodsItem::onGainReward()
{
    if (!earned) {
        TipsManager::showAlert(LanguageManager::translate("ACTIVITY_PRIZE_NOT_EARNED"));
        return;
    }
    CActivityProxy* proxy = CActivityProxy::getInstance();
    switch (type) {
    case kChooseOneType:
        // Gold and money cells have no goods template, so with one of them selected nothing is
        // sent.
        if (selected && selected->getGoodsTemplateInfo()) {
            proxy->sendGainActivityPrize(prizeId, selected->getGoodsTemplateInfo()->templateid(), "");
        }
        break;
    case 15:
        proxy->sendGainMonthCardVipPrizeMsg();
        break;
    case 16:
        proxy->onSendGainLifeLongMemberPrize();
        break;
    default:
        // Prizes without a choice pass 0 in place of a chosen goods template id.
        proxy->sendGainActivityPrize(prizeId, 0, "");
        break;
    }
}
