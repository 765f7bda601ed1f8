/*
 * Shows the month's sign-in prizes as a grid and sends the claim for the next one. fillPrizeInfo
 * rebuilds the grid for the current month and remembers it in month; updateInfo only rewrites the
 * total and calls updateInfo on the existing cells. Notices observed from onEnter choose between
 * the two. A prize's position counts sign-ins and not calendar dates, so a missed day moves
 * nothing. Touches on a cell go to onTouchCell, which sends the request, asks about VIP first or
 * shows a tip.
 */
#include "view/activity/SignInPanel2.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AnimationManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ViewManager.h"
#include "model/ModelNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/GuideEngine.h"
#include "model/proxy/SignInProxy.h"
#include "tips/TipsManager.h"

#include <climits>

using namespace vela;

namespace {

constexpr const char* kCellBackground = "ui/common/grid/goods_cell.png";

bool signedInToday()
{
    return TimeData::getInstance()->isSameDay(
        static_cast<int32_t>(PlayerInfoData::getInstance()->getCharDef().lastsignintime()));
}

int monthSignIns()
{
    return PlayerInfoData::getInstance()->getCharDef().totalsignintimes();
}

}  // namespace

bool SignInPrizeCell::init(const char* background)
{
    if (!BaseItemCell::init(background, -8, 16)) {
        return false;
    }
    setCountInfo(1);
    // The badge stands in the cell's top-left corner, off the goods' picture and its count.
    vipBadge = ui::ImageView::create();
    const VLSize cell = getBackground()->getSize();
    // With its top-left corner as anchor the badge is placed by that corner: on a cell of 100 by
    // 100, measured from the centre, it sits at (-46, 46), 4 inside both edges.
    vipBadge->setAnchorPoint(VLPoint(0, 1));
    vipBadge->setPosition(VLPoint(4 - cell.width / 2, cell.height / 2 - 4));
    vipBadge->setVisible(false);
    gainedMask = ui::ImageView::create();
    gainedMask->loadTexture("ui/sign_in_panel/cell_mask.png");
    ui::ImageView* flag = ui::ImageView::create();
    flag->loadTexture("ui/sign_in_panel/gain_flag.png");
    // The flag is a child of the mask, so showing or hiding the mask is enough for both.
    gainedMask->addChild(flag);
    gainedMask->setVisible(false);
    // The highest order keeps the badge and the mask above whatever else the background holds.
    getBackground()->addChild(vipBadge, INT_MAX);
    getBackground()->addChild(gainedMask, INT_MAX);
    return true;
}

void SignInPrizeCell::setSignInPrizeInfo(const SignInPrizeInfo& row)
{
    // The row is kept by value because isSignable reads its position on later touches.
    prize = row;
    // One kind of prize is shown per cell, the first that is not 0 in the order gold, money,
    // goods; a row with none of them leaves picture and count alone.
    if (row.gold != 0) {
        setResource("ui/common/ico/gold.png");
        setCountInfo(row.gold);
    } else if (row.money != 0) {
        setResource("ui/common/ico/money.png");
        setCountInfo(row.money);
        replaceAnimation(AnimationManager::create(kMoneyFile, "jikatexiao"));
    } else if (row.goodsTemplateId != 0) {
        setTemplateInfo(GoodsData::getInstance()->getGoodsTemplate(row.goodsTemplateId));
        setCountInfo(row.goodsCount);
    }
    setVIPLevel(row.doubleVipLevel);
    // After 5 sign-ins the positions 1 to 5 are gained; a position of 0 or less is never taken as
    // gained.
    const bool gained = row.position > 0 && row.position <= monthSignIns();
    // This must come before isSignable is asked below, because isPrizeGained answers from the
    // mask's visibility.
    gainedMask->setVisible(gained);
    if (gained) {
        replaceAnimation(nullptr);
        // A claimed cell loses its badge and its stored level, as doubling no longer applies to
        // it.
        setVIPLevel(0);
    } else if (isSignable()) {
        // The glow takes the place of the money animation set above: a cell has one animation at a
        // time.
        replaceAnimation(AnimationManager::create(kGlowFile, "qinadaobigbang"));
    }
}

bool SignInPrizeCell::isPrizeGained() const
{
    return gainedMask->isVisible();
}

bool SignInPrizeCell::isSignable() const
{
    // At most one position qualifies: after 5 sign-ins it is 6, and only if the last sign-in was
    // not today.
    return !isPrizeGained() && prize.position > 0 && prize.position == monthSignIns() + 1 && !signedInToday();
}

void SignInPrizeCell::setVIPLevel(int level)
{
    doubleVipLevel = level;
    vipBadge->setVisible(level > 0);
    // Level 0 has no picture to load; hiding the badge is all that is needed.
    if (level > 0) {
        vipBadge->loadTexture(("ui/sign_in_panel/vip_level/" + std::to_string(level) + ".png").c_str());
    }
}

void SignInPrizeCell::replaceAnimation(AnimationManager* next)
{
    // The old animation is taken off before the pointer is overwritten, or it would stay on the
    // cell with nothing left to remove it by. Passing null just clears.
    if (currentAnimation && currentAnimation->getParent()) {
        currentAnimation->removeFromParent();
    }
    currentAnimation = next;
    if (next) {
        addNode(next);  // a plain node: with the cell's nodes, not its widget children
        next->play();
    }
}

bool SignInPanel2::init()
{
    // The guide's own steps hold the screen while it runs: no calendar over them.
    if (GuideEngine::current().isActived() || !BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    // The layout has to be loaded before taps and widgets are bound, and fillPrizeInfo below
    // relies on monthCount and grid being set.
    if (!loadLayout("ui/sign_in_panel.json", viewDepth().widgetPriority()) ||
        !onTap("button_close", [this] { close(); }) ||
        !onTap("button_tips",
               [] {
                   if (SignInRulePanel* rules = SignInRulePanel::create()) {
                       // The rules go on the running scene with their own depth, not into this
                       // panel, so they are not its child.
                       VLDirector::sharedDirector()->getRunningScene()->addChild(rules, rules->viewDepth().zOrder);
                   }
               }) ||
        !bind(monthCount, "month_count") || !bind(grid, "scroll_view") || !bind(totalCount, "total_sign_in_count")) {
        return false;
    }
    centreLayoutRoot();
    fillPrizeInfo();
    return true;
}

void SignInPanel2::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ManagerNotices::kRefreshSignInRecord, [this] { updateInfo(); });
    observe(ManagerNotices::kRefreshSignInPrizeGainRecord, [this] { updateInfo(); });
    observe(ModelNotices::kMonthReset, [this] { fillPrizeInfo(); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    // The grid was built in init, so it is rebuilt here only if the month has turned since. tm_mon
    // counts from 0: January is stored as 1.
    if (month != TimeData::getInstance()->getNowTime()->tm_mon + 1) {
        fillPrizeInfo();
    }
    // Needed even after a rebuild, since fillPrizeInfo does not write the total.
    updateInfo();
    ViewManager::runPopupViewAction(this, nullptr);
}

bool SignInPanel2::vlTouchBegan(VLTouch*, VLEvent*)
{
    close();
    return true;
}

void SignInPanel2::fillPrizeInfo()
{
    // Emptied first, so that a rebuild does not add a second set of cells to the old ones.
    grid->removeAllChildren();
    // Copied, so that year and month come from one reading of the clock.
    const struct tm now = *TimeData::getInstance()->getNowTime();
    month = now.tm_mon + 1;
    monthCount->setStringValue(std::to_string(month));
    const int days = SignInData::getDayCountByYearAndMonth(now.tm_year + 1900, month);
    // Rounds up, so a last row that is not full still gets its height: with 7 columns, 31 days
    // give (31 + 6) / 7 = 5 rows.
    const int rows = (days + kColumns - 1) / kColumns;
    const float innerHeight = rows * kRowHeight;
    grid->setInnerContainerSize(VLSize(grid->getInnerContainerSize().width, innerHeight));
    const std::vector<SignInPrizeInfo>* prizes = SignInData::getInstance()->getSignInPrizesByMonth(month);
    // The month's number and the scroll size are already set by now; the grid just stays empty.
    if (!prizes) {
        return;
    }
    for (int day = 1; day <= days; ++day) {
        auto* cell = vlCreate<SignInPrizeCell>(kCellBackground);
        if (!cell) {
            return;
        }
        const VLSize size = cell->getSize();
        // Counting from day - 1 makes day 1 start at column 0, row 0; with 7 columns, day 9 is at
        // column 1, row 1.
        const int column = (day - 1) % kColumns;
        const int row = (day - 1) / kColumns;
        // Heights count from the bottom, so rows are taken down from innerHeight to put day 1 at
        // the top. Cells 100 wide have their centres at 50, 154, 258 and so on. kRowHeight sets
        // the scroll height while the cell's own height sets the steps, so the two have to match.
        cell->setPosition(VLPoint(column * (size.width + 4) + size.width / 2,
                                  innerHeight - row * (size.height + 2) - size.height / 2));
        cell->setTouchEnabled(true);
        cell->addTouchEventListener(this,
                                    [this, cell](VLObject*, ui::TouchEventType type) { onTouchCell(cell, type); });
        grid->addChild(cell);
        // A table shorter than the month leaves the remaining days as bare cells in their places.
        if (static_cast<int>(prizes->size()) >= day) {
            cell->setSignInPrizeInfo((*prizes)[day - 1]);
        }
    }
}

void SignInPanel2::updateInfo()
{
    totalCount->setText(LanguageManager::translate("MONTH_SIGN_IN_TIMES", monthSignIns()));
    VLArray* cells = grid->getChildren();
    for (unsigned int i = 0; cells && i < cells->count(); ++i) {
        // The cast passes over any child of the grid that is not a prize cell.
        if (auto* cell = dynamic_cast<SignInPrizeCell*>(cells->objectAtIndex(i))) {
            cell->updateInfo();
        }
    }
}

void SignInPanel2::onTouchCell(SignInPrizeCell* cell, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_BEGAN) {
        cell->setScale(1.1f);
        return;
    }
    // Every event after the first restores the size, including a move or a cancel, but only an
    // ended touch goes on to act.
    cell->setScale(1.0f);
    if (type != ui::TOUCH_EVENT_ENDED) {
        return;
    }
    if (!cell->isSignable()) {
        TipsManager::showTips(cell->getTemplateInfo(), cell->getTouchEndPos());
        return;
    }
    const int vipNeeded = cell->getVIPLevel();
    // A prize doubled from VIP 3 asks a player of level 1 first; a player of level 3, or a cell
    // with no VIP level, goes straight to the request.
    if (vipNeeded > 0 && PlayerInfoData::getInstance()->getCharDef().viplevel() < vipNeeded) {
        TipsManager::showAlertBox(
            LanguageManager::translate("VIP_SIGN_IN_DOUBLE_PRIZE", vipNeeded), this,
            [this](ConfirmBoxResultType result) { onConfirmGainPrize(result); }, "ui/sign_in_panel/remote_vip.png",
            true, "ui/sign_in_panel/direct_gain.png", nullptr);
        return;
    }
    // Nothing is marked as gained here; the grid follows when a refresh notice arrives.
    SignInProxy::getInstance()->sendGainSignInPrizeReq();
}

void SignInPanel2::onConfirmGainPrize(ConfirmBoxResultType result)
{
    // Cancel does not mean giving up: its button carries the direct gain picture, so it takes the
    // prize at the present VIP level. Confirm leads to the VIP view and sends no request. Another
    // result does nothing.
    if (result == CONFIRM_BOX_CANCEL) {
        SignInProxy::getInstance()->sendGainSignInPrizeReq();
    } else if (result == CONFIRM_BOX_CONFIRM) {
        ManagerNotices::kShowVipView.post();
        close();
    }
}

bool SignInRulePanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/sign_in_rule_panel.json", viewDepth().widgetPriority())) {
        return false;
    }
    // The number ties widget to text: label_1 gets SIGN_IN_RULE_PANEL_TEXT_1. One missing label
    // makes the whole panel fail to open, so layout and count must agree.
    for (int line = 1; line <= 4; ++line) {
        ui::Label* label = nullptr;
        if (!bind(label, ("label_" + std::to_string(line)).c_str())) {
            return false;
        }
        label->setText(LanguageManager::translate("SIGN_IN_RULE_PANEL_TEXT_" + std::to_string(line)));
    }
    centreLayoutRoot();
    return true;
}

bool SignInRulePanel::vlTouchBegan(VLTouch*, VLEvent*)
{
    close();
    return true;
}
