/*
 * Shows the proxy's activities as a scrolling list and keeps it current while it is open. The
 * panel filters and sorts the templates and builds a row for each, and the row draws itself from
 * its template and asks the proxy whether the prize can be claimed. Buttons in a row do not touch
 * the list: a claim goes to the proxy and a go-to posts notices, and the panel reacts to the
 * notices that follow. A timer refreshes the rows and finds those that are no longer to be shown.
 * Removal has two steps, a tween for the one row and then a delayed rebuild of the whole list.
 */
#include "view/activity/CActivityPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseUIScrollView.h"
#include "base/ViewNotices.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ViewManager.h"
#include "model/SocialNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ActivityProxy.h"
#include "pb/activity.pb.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/activity/ActivityNotices.h"
#include "view/hall/HallNotices.h"
#include "view/mall/MallNotices.h"
#include "view/settlement/PrizeItemCell.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace vela;

namespace {

// In seconds, like the timestamps that the countdown subtracts.
constexpr int64_t kDay = 86400;
// From a year and a second on the time reads as permanent.
constexpr int64_t kPermanent = 365 * kDay + 1;
// Above the layout's frame.
constexpr int kListAboveLayout = 100;
constexpr float kTimerSeconds = 3.0f;
// Leaves the removed row's tween time to play before the rebuild replaces the rows.
constexpr float kRebuildDelay = 1.8f;
// Both jobs are scheduled under a key so that onExit can stop each of them by name.
constexpr const char* kTimerKey = "CActivityPanel.timer";
constexpr const char* kRebuildKey = "CActivityPanel.rebuild";
// The mall's tabs: its goods, and the recharges.

bool moduleOpen(const char* module)
{
    return RookieGuideData::getInstance()->isModuleActived(module);
}

void noModule()
{
    TipsManager::showAlert(LanguageManager::translate("COMBAT_NO_MODULE"));
}

// The show activities' places, by their target value.
void goToShown(int target)
{
    // For a show activity the target value is a destination and not an amount. A value without a
    // case posts nothing here, yet the panel still closes, because onGotoHandler posts that after
    // the switch.
    switch (target) {
    case 1:
    case 3:
        HallNotices::kShowTranscriptModePanel.post();
        break;
    case 4:
        HallNotices::kActivityPanelShowPveView.post();
        break;
    case 5:
        MallNotices::kActivityPanelShowDrawCardView.post();
        break;
    case 6:
        ManagerNotices::kShowMallPanel.post(MALL_TAB_RECHARGE);
        break;
    default:
        break;
    }
}

}  // namespace

bool CActivityItemPanel::init(pb::ActivityDef* template_)
{
    // The row keeps this pointer and reads it in nearly every method, so a null template is
    // refused before anything is built.
    if (!Widget::init() || !template_) {
        return false;
    }
    activity = template_;
    ui::Widget* root = layout.loadInto(this, "CActivityItemPanel", "ui/activity_item_plan.json");
    ui::Widget* bg = root ? layout.find<ui::Widget>("BG") : nullptr;
    if (!bg) {
        return false;
    }
    names[0] = layout.findIn<ui::Label>(bg, "tipName1");
    names[1] = layout.findIn<ui::Label>(bg, "tipName2");
    icon = layout.findIn<ui::ImageView>(bg, "activity_ico");
    valueTip = layout.findIn<ui::ImageView>(bg, "value_tip");
    value = layout.findIn<ui::Label>(bg, "value_txt");
    timeTip = layout.findIn<ui::ImageView>(bg, "time_tip");
    time = layout.findIn<ui::Label>(bg, "time_txt");
    award = layout.findIn<ui::ImageView>(bg, "award_txt");
    gain = layout.findIn<ui::Button>(bg, "gain_btn");
    go = layout.findIn<ui::Button>(bg, "goto_btn");
    // A single missing widget or button fails the row, so the other methods use these pointers
    // without testing them. The list then skips the row.
    if (!names[0] || !names[1] || !icon || !valueTip || !value || !timeTip || !time || !award || !gain || !go ||
        !layout.onTap("gain_btn", [this] { onGainHandler(); }) ||
        !layout.onTap("goto_btn", [this] { onGotoHandler(); })) {
        return false;
    }
    root->setPositionX(15);
    ignoreContentAdaptWithSize(false);
    // The extra 10 is the gap between rows. With the anchor at the lower left corner, a position
    // given by the list is the row's bottom edge.
    setSize(VLSize(root->getSize().width, root->getSize().height + 10));
    setAnchorPoint(VLPoint(0, 0));
    setTipName(activity->name());
    // Only a draw-card activity with a target shows progress: a target of 10 starts as "0 / 10".
    // Any other row passes 0, which hides the progress.
    const bool counted = activity->type() == pb::ACTIVITY_TYPE_DRAW_CARD && activity->targetvalue() != 0;
    showValue(0, counted ? static_cast<unsigned>(activity->targetvalue()) : 0);
    setIco(activity->icores());
    // Set before updateTime below, because endTime counts from it for activities tied to the
    // character's creation.
    created =
        TimeData::getInstance()->getTimeStampByDateString(PlayerInfoData::getInstance()->getCharDef().createtime());
    // The buttons are set here directly, as updateGainState switches them only when the answer
    // differs from claimable. updateTime then finds the two already in step.
    claimable = CActivityProxy::getInstance()->isActivityCanGain(activity);
    claimable ? showGainBtn() : showGotoBtn();
    updateTime();
    showPrize();
    // Must follow showPrize, which counts the cells: a row without a prize cell hides the award
    // caption too.
    award->setVisible(cells > 0);
    return true;
}

int CActivityItemPanel::templateId() const
{
    return activity->templateid();
}

void CActivityItemPanel::setTipName(const std::string& name)
{
    std::string text = name;
    if (activity->type() == pb::ACTIVITY_TYPE_EXPENSE) {
        // Without a record for this template the plain name is shown, with no amount spent.
        if (const pb::PlayerActivityDef* record = CActivityProxy::getInstance()->getActivity(templateId())) {
            text += LanguageManager::translate("ACTIVITY_ALREADY_EXPENSE", record->currentvalue());
        }
    }
    // The layout has two labels for the name, and they must carry the same text.
    for (ui::Label* label : names) {
        label->setText(text);
    }
}

void CActivityItemPanel::showValue(unsigned current, unsigned target)
{
    // A target of 0 means that there is nothing to count, so both the caption and the number
    // disappear.
    valueTip->setVisible(target != 0);
    value->setVisible(target != 0);
    value->setText(TextFormat::format("%u / %u", {current, target}));
}

bool CActivityItemPanel::isSafeIcon(const std::string& path)
{
    // Turns down an empty path, one that starts at the root, and one with two dots in a row
    // anywhere. "icons/a.png" passes, while "/a.png", "icons/../a.png" and even "a..png" do not.
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos;
}

void CActivityItemPanel::setIco(const std::string& file)
{
    if (!isSafeIcon(file)) {
        VLLog("CActivityItemPanel: template %d names the icon \"%s\", not taken", templateId(), file.c_str());
        // A refused path is logged, and the picture from the layout stays.
        return;
    }
    icon->loadTexture(file.c_str());
}

bool CActivityItemPanel::endTime(int64_t& end) const
{
    // The end time changes its unit with the type: a common activity stores a timestamp in
    // seconds, the other two store minutes after a start. For example 1440 on a character activity
    // means 86400 seconds after its creation.
    switch (activity->timetype()) {
    case pb::ACTIVITY_TIME_TYPE_OPEN_AREA:
        end = TimeData::getInstance()->m_zoneOpenTime + activity->endtime() * 60;
        return true;
    case pb::ACTIVITY_TIME_TYPE_COMMON:
        end = activity->endtime();
        return true;
    case pb::ACTIVITY_TIME_TYPE_CREATE_CHARACTER:
        end = created + activity->endtime() * 60;
        return true;
    default:
        return false;
    }
}

void CActivityItemPanel::updateTime()
{
    // Comes first because claimable decides below whether a countdown is shown at all.
    updateGainState();
    int64_t end = 0;
    // A daily activity has no countdown, and a prize waiting to be claimed hides it. Passing 0
    // makes an empty text, which hides the labels.
    if (activity->timetype() == pb::ACTIVITY_TIME_TYPE_DAILY || claimable) {
        showTime(0);
    } else if (endTime(end)) {
        // An end that has passed gives zero or a negative number, which hides the time in the same
        // way. A type for which endTime returns false leaves the labels as they are.
        showTime(end - TimeData::getInstance()->getNowTimeStamp());
    }
}

std::string CActivityItemPanel::timeText(int64_t seconds)
{
    if (seconds < 1) {
        return {};
    }
    // Exactly 365 days, 31536000 seconds, is still written as days; one second more reads as
    // permanent.
    if (seconds >= kPermanent) {
        return LanguageManager::translate("VALID_DAY_PERMANENT");
    }
    // Seconds are cut off, not rounded: 90061 gives 1 day, 1 hour and 1 minute, and 59 gives 00
    // minutes.
    const int days = static_cast<int>(seconds / kDay);
    const int rest = static_cast<int>(seconds % kDay);
    const int hours = rest / 3600;
    const int minutes = rest % 3600 / 60;
    const std::string day = LanguageManager::translate("DAY_TEXT");
    const std::string hour = LanguageManager::translate("HOUR_TEXT");
    const std::string minute = LanguageManager::translate("MINUTE_TEXT");
    // The largest unit present decides the form, and the smaller ones follow even when they are
    // zero: 86400 is written as 01 day, 00 hours, 00 minutes.
    if (days >= 1) {
        return TextFormat::format("%02d%s%02d%s%02d%s", {days, day, hours, hour, minutes, minute});
    }
    // Less than an hour is left, so the text is minutes alone.
    if (hours < 1) {
        return TextFormat::format("%02d%s", {minutes, minute});
    }
    return TextFormat::format("%02d%s%02d%s", {hours, hour, minutes, minute});
}

void CActivityItemPanel::showTime(int64_t seconds)
{
    const std::string text = timeText(seconds);
    timeTip->setVisible(!text.empty());
    time->setVisible(!text.empty());
    time->setText(text);
}

void CActivityItemPanel::showPrize()
{
    const pb::PrizeDef& prize = activity->prize();
    // The order of this table is the order of the cells, with goods after them. If experience,
    // gold, money and voucher are all above zero, the first three fill the row, the voucher is
    // refused and the method returns before the goods.
    const std::pair<int, int> amounts[] = {{PRIZE_SHOW_EXPERIENCE, prize.prizeexp()},
                                           {PRIZE_SHOW_GOLD, prize.prizegold()},
                                           {PRIZE_SHOW_MONEY, prize.prizemoney()},
                                           {PRIZE_SHOW_VOUCHER, prize.prizevoucher()},
                                           {PRIZE_SHOW_ACTION_POINT, prize.prizeactionpoint()}};
    for (const auto& [kind, amount] : amounts) {
        if (amount > 0 && !showPrizeIco(kind, amount)) {
            return;
        }
    }
    showPrizeIco();
}

bool CActivityItemPanel::showPrizeIco(int kind, int amount)
{
    // False tells showPrize that the row is full, so it stops trying further prizes.
    if (cells >= kMaxCells) {
        return false;
    }
    // A cell that cannot be made takes no place, and true is still returned so that the next prize
    // gets its turn.
    if (PrizeItemCell* cell = PrizeItemCell::create()) {
        cell->setCellInfo(nullptr, amount, static_cast<PrizeShowType>(kind), false, true);
        addCell(cell);
    }
    return true;
}

bool CActivityItemPanel::showPrizeIco()
{
    if (cells >= kMaxCells) {
        return false;
    }
    for (const pb::PrizeDef::PrizeGoodsItem& goods : activity->prize().prizegoodsitems()) {
        // Goods need their template row to be drawn. An id that the goods data does not know is
        // skipped without leaving a gap.
        pb::GoodsTemplateDef* row = GoodsData::getInstance()->getGoodsTemplate(goods.templateid());
        PrizeItemCell* cell = row ? PrizeItemCell::create() : nullptr;
        if (cell) {
            cell->setCellInfo(row, goods.count(), PRIZE_SHOW_GOODS, true, true);
            addCell(cell);
        }
    }
    return true;
}

void CActivityItemPanel::addCell(PrizeItemCell* cell)
{
    // The count before the increment is the cell's index, so the cells stand at x 265, 415 and
    // 565.
    cell->setPosition(VLPoint(265 + 150.0f * static_cast<float>(cells), 58));
    cell->setScale(0.8f);
    cell->setNumScale(1.5f);
    addChild(cell);
    ++cells;
}

void CActivityItemPanel::showGainBtn()
{
    // The two buttons swap as a pair, touch included, so that the hidden one cannot take the tap
    // meant for the other.
    gain->setVisible(true);
    gain->setTouchEnabled(true);
    go->setVisible(false);
    go->setTouchEnabled(false);
}

void CActivityItemPanel::showGotoBtn()
{
    // A time activity has no place to go to, so while it cannot be claimed its row shows neither
    // button.
    const bool goes = activity->type() != pb::ACTIVITY_TYPE_TIME;
    go->setVisible(goes);
    go->setTouchEnabled(goes);
    gain->setVisible(false);
    gain->setTouchEnabled(false);
}

void CActivityItemPanel::updateGainState()
{
    if (activity->type() == pb::ACTIVITY_TYPE_EXPENSE) {
        // The amount spent may have changed, so the text is made again. It starts from the
        // template's name and not from the label, or the amounts would pile up.
        setTipName(activity->name());
    }
    const bool now = CActivityProxy::getInstance()->isActivityCanGain(activity);
    // Buttons are touched only on a change, since the timer brings each row through here again and
    // again.
    if (now != claimable) {
        claimable = now;
        claimable ? showGainBtn() : showGotoBtn();
    }
}

void CActivityItemPanel::onGainHandler()
{
    // The row does not change itself. When kActivityGainSucceed arrives with this id, the panel
    // removes it.
    CActivityProxy::getInstance()->sendGainActivityMsg(templateId());
}

void CActivityItemPanel::onGotoHandler()
{
    switch (activity->type()) {
    case pb::ACTIVITY_TYPE_LEVEL:
        HallNotices::kActivityPanelShowPveView.post();
        break;
    case pb::ACTIVITY_TYPE_FIGHTING_POWER:
        goToFightingPower();
        break;
    case pb::ACTIVITY_TYPE_SIGN_IN:
        // A module that is not open yet brings up an alert in place of the view, and the panel
        // closes in that case too.
        moduleOpen("SignInPanel") ? HallNotices::kActivityPanelShowSignInView.post() : noModule();
        break;
    case pb::ACTIVITY_TYPE_DRAW_CARD:
        moduleOpen("DrawSoldierCard") ? MallNotices::kActivityPanelShowDrawCardView.post() : noModule();
        break;
    case pb::ACTIVITY_TYPE_MONEY_MEMBER:
    case pb::ACTIVITY_TYPE_MONEY_MEMBER_DAILY_AWARD:
        ActivityNotices::kActivityPanelShowMonthCardVipView.post();
        break;
    // Has no destination of its own: the tap just closes the panel. Without this case it would
    // fall to the default and open the recharge tab.
    case pb::ACTIVITY_TYPE_INVITE_FRIEND:
        break;
    case pb::ACTIVITY_TYPE_EXPENSE:
        ManagerNotices::kShowMallPanel.post(MALL_TAB_PROPS);
        break;
    case pb::ACTIVITY_TYPE_SHOW:
        goToShown(activity->targetvalue());
        break;
    default:
        ManagerNotices::kShowMallPanel.post(MALL_TAB_RECHARGE);
        break;
    }
    // Comes last and for every type, so the destination's notice is posted before the panel is
    // told to close.
    ActivityNotices::kActivityClosePanel.post();
}

CActivityItemPanel::Place CActivityItemPanel::fightingPowerPlace(int firstPick,
                                                                 const std::function<bool(const char*)>& moduleOpen)
{
    // The comparisons rely on the order of Place, soldiers 0 and generals 1. A first pick of 0
    // whose module is closed goes on to the generals, then to the loop. With only the workshop
    // open, picks 0, 1 and 2 all end at kWorkshop.
    if (firstPick == kSoldiers && moduleOpen("SoldierPanel")) {
        return kSoldiers;
    }
    if (firstPick <= kGenerals && moduleOpen("GeneralPanel")) {
        return kGenerals;
    }
    // The last pick tries the workshop first, then the others.
    for (auto [module, place] : {std::pair{"ManufacturePanel", kWorkshop}, std::pair{"GeneralPanel", kGenerals},
                                 std::pair{"SoldierPanel", kSoldiers}}) {
        if (moduleOpen(module)) {
            return place;
        }
    }
    // Reached when none of the three modules is open, since the loop tries each of them whatever
    // the first pick was.
    return kNoPlace;
}

// Any of the three places raises the fighting power: the player is sent to one at random.
void CActivityItemPanel::goToFightingPower()
{
    // The remainder is 0, 1 or 2, which are the values of the three real places, so kNoPlace
    // cannot be picked at the start.
    switch (fightingPowerPlace(std::rand() % 3, moduleOpen)) {
    case kSoldiers:
        HallNotices::kShowSoldierPanel.post();
        break;
    case kGenerals:
        HallNotices::kShowGeneralPanel.post();
        break;
    case kWorkshop:
        TipsNotices::kShowEquipUpgradePanel.post(nullptr);
        break;
    case kNoPlace:
        noModule();
        break;
    }
}

VLRect CActivityPanel::screenRectOf(ui::Widget* widget)
{
    const VLSize& size = widget->getSize();
    const VLPoint anchor = widget->getAnchorPoint();
    const VLPoint at = widget->getWorldPosition();
    // The world position is that of the anchor, so the anchor's share of the size is taken off to
    // get the lower left corner. A widget of 200 by 100, anchored in its middle at (400, 300),
    // gives a rectangle from (300, 250). It is a snapshot: measure after the widget is in place.
    return VLRect(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width, size.height);
}

bool CActivityPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer(-1);
    ui::ImageView* frameImage = nullptr;
    if (!loadLayout("ui/activity_plan.json", viewDepth().widgetPriority()) || !bind(frameImage, "frame") ||
        !onTap("close_btn", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize screen = VLDirector::sharedDirector()->getVisibleSize();
    // Centres the layout vertically. This has to happen before the frame is measured below, or the
    // area for outside taps would be off by the same distance.
    root->setPosition(VLPoint(0, (screen.height - root->getSize().height) / 2));
    list = BaseUIScrollView::create(ui::SCROLLVIEW_DIR_VERTICAL, nullptr, false, 0, 0, 600);
    if (!list) {
        return false;
    }
    list->setBounceEnabled(true);
    list->setSize(VLSize(870, 480));
    list->setPosition(VLPoint(190, 120));
    root->addChild(list, kListAboveLayout);
    // Taps that begin or end on the frame keep the list open.
    closeOnTapOutside(screenRectOf(frameImage), [this] { close(); });
    return true;
}

void CActivityPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    // The notice carries a list of ids. A null list does nothing, and entries that are not
    // integers are passed over.
    observe(SocialNotices::kActivityProxyDailyReset, [this](VLArray* ids) {
        for (unsigned int i = 0; ids && i < ids->count(); ++i) {
            if (auto* id = dynamic_cast<VLInteger*>(ids->objectAtIndex(i))) {
                delActivity(id->getValue());
            }
        }
    });
    // A progress change refreshes the one row in place, whereas a reset or a successful claim
    // removes rows.
    observe(SocialNotices::kActivityProxyUpdate, [this](VLInteger* id) {
        if (id) {
            updateActivity(id->getValue());
        }
    });
    observe(ManagerNotices::kActivityGainSucceed, [this](VLInteger* id) {
        if (id) {
            delActivity(id->getValue());
        }
    });
    observe(ActivityNotices::kActivityClosePanel, [this] { close(); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    schedule([this](float) { onTimer(); }, kTimerSeconds, kTimerKey);
    // The rows are built on entering and not in init, so they reflect the proxy's data at the time
    // the panel appears.
    updateActivityList();
    ViewManager::runPopupViewAction(this, nullptr);
}

void CActivityPanel::onExit()
{
    // Both jobs call into this panel and its list, so they are stopped before it leaves the scene.
    unschedule(kTimerKey);
    unschedule(kRebuildKey);
    BaseTouchLayer::onExit();
    // Claims made here can change what the reminders should show, so they are asked to refresh on
    // leaving.
    ManagerNotices::kUpdateRemindFlagState.post();
}

void CActivityPanel::updateActivityList()
{
    // The old rows go first, since the list is built from nothing and not compared with what it
    // showed before.
    list->removeAllChildren();
    CActivityProxy* proxy = CActivityProxy::getInstance();
    std::vector<pb::ActivityDef*> shown;
    for (auto& [id, activity] : proxy->activityTemplates()) {
        if (proxy->isActivityShow(&activity)) {
            // The address of the proxy's own entry is kept, not a copy. Rows hold it for as long
            // as they live, so these entries must not move or vanish under an open list.
            shown.push_back(&activity);
        }
    }
    // Stable sorting keeps the proxy's order within both groups: A, B, C, D with B and D claimable
    // becomes B, D, A, C.
    std::stable_sort(shown.begin(), shown.end(), [proxy](const pb::ActivityDef* a, const pb::ActivityDef* b) {
        return proxy->isActivityCanGain(a) && !proxy->isActivityCanGain(b);
    });
    list->setInnerContainerSize(VLSize(800, static_cast<float>(shown.size()) * kRowPitch));
    // Read back from the view rather than reused from the sum above, so the rows hang from the
    // height that the view really has.
    const float innerHeight = list->getInnerContainerSize().height;
    for (size_t i = 0; i < shown.size(); ++i) {
        CActivityItemPanel* row = CActivityItemPanel::create(shown[i]);
        if (!row) {
            // The index still advances, so a row that could not be made leaves its place empty and
            // the others keep theirs.
            continue;
        }
        const float height = row->getSize().height;
        // Rows hang from the top while y grows upwards: with an inner height of 495 and rows of
        // 165 they land at 330, 165 and 0. This fits the container as long as the row height
        // matches kRowPitch.
        row->setPosition(VLPoint(16, innerHeight - static_cast<float>(i) * height - height));
        list->addChild(row);
    }
}

std::vector<CActivityItemPanel*> CActivityPanel::rows() const
{
    // A separate vector, so a caller can go on using it after the list's own children have
    // changed.
    std::vector<CActivityItemPanel*> all;
    VLArray* children = list->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* row = dynamic_cast<CActivityItemPanel*>(children->objectAtIndex(i))) {
            all.push_back(row);
        }
    }
    return all;
}

void CActivityPanel::delActivity(int templateId)
{
    // Scheduled before the search, so the list is rebuilt even if no row has this id.
    scheduleOnce(
        [this](float) {
            updateActivityList();
            ManagerNotices::kEnableTouchMask.post(false);
        },
        kRebuildDelay, kRebuildKey);
    for (CActivityItemPanel* row : rows()) {
        if (row->templateId() == templateId) {
            // The mask goes up only when a row is really being removed, and the rebuild takes it
            // down again, so the list is not tapped while rows are moving.
            ManagerNotices::kEnableTouchMask.post(true);
            list->removeChildWithTween(row, VLPoint(0, kRowPitch), 0.4f);
            return;
        }
    }
}

void CActivityPanel::updateActivity(int templateId)
{
    for (CActivityItemPanel* row : rows()) {
        if (row->templateId() == templateId) {
            // The buttons and the name follow at once, but the row keeps its place: a newly
            // claimable one moves to the top at the next rebuild.
            row->updateGainState();
            return;
        }
    }
}

void CActivityPanel::onTimer()
{
    CActivityProxy* proxy = CActivityProxy::getInstance();
    // Ids are collected first and removed after the loop, because delActivity changes the list
    // that the rows come from.
    std::vector<int> gone;
    for (CActivityItemPanel* row : rows()) {
        if (!proxy->isActivityShow(row->getTemplate())) {
            gone.push_back(row->templateId());
        } else {
            row->updateTime();
        }
    }
    for (int id : gone) {
        delActivity(id);
    }
}
