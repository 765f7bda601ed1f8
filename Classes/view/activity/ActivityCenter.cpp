/*
 * Shows the open activities as a list of tabs with one page beside it, and keeps both in step with
 * the activity data. A choice runs from a tap or the mediator through onSelectTab, which moves the
 * highlight, to onChangeTabView, which hides the old page and shows a cached or newly made one.
 * Pages are cached by activity type and retained until the centre is destroyed. Notices observed
 * from onEnter on refresh the current page and the red dots, and a claim or a daily reset also
 * adds and drops tabs. The list's scroll position is only noted at selection and applied by
 * skipTab shortly after entry.
 */
#include "view/activity/ActivityCenter.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "manager/LanguageManager.h"
#include "model/SocialNotices.h"
#include "model/data/ActivityData.h"
#include "view/activity/ActivityCenterPages.h"
#include "view/activity/ActivityNotices.h"
#include "view/activity/GiffGaffPowerView.h"
#include "view/activity/LoginSevenDayRewardView.h"
#include "view/activity/MembershipPages.h"
#include "view/activity/SendFlowView.h"
#include "view/activity/SendVipView.h"
#include "view/activity/VipPrivilegeView.h"

#include <algorithm>

using namespace vela;

namespace {

// The type whose red dot is read from the two activity ids below instead of from its prize list.
constexpr int kFreePowerType = 7;
constexpr int kNoonPower = 7001;
constexpr int kNightPower = 7002;
constexpr const char* kSkipTabKey = "ActivityCenter.skipTab";

// True between completing an activity and collecting its prize: one not completed, or already
// collected, gives false.
bool waiting(int activityId)
{
    ActivityData* data = ActivityData::getInstance();
    return data->isActivityCompleted(activityId) && !data->isGainedPrize(activityId);
}

// The activity types open now, by the type table's order.
std::vector<int> openTypes()
{
    std::vector<int> open;
    ActivityData* data = ActivityData::getInstance();
    for (const ActivityType* type : data->getActivityTypeList()) {
        if (data->isActivityValidity(type->typeId)) {
            open.push_back(type->typeId);
        }
    }
    return open;
}

// The layout of each text-only activity type.
const char* welfareLayoutOf(int activityType)
{
    switch (activityType) {
    case 8:
        return "ui/activity_welfare1_view.json";
    case 9:
        return "ui/activity_welfare2_view.json";
    case 10:
        return "ui/activity_welfare3_view.json";
    case 11:
        return "ui/activity_welfare4_view.json";
    case 12:
        return "ui/activity_welfare5_view.json";
    // makePage sends only types 8 to 12 and 19 here, so this is the layout of 19. A type added to
    // that group without a case of its own would get it too.
    default:
        return "ui/activity_welfare6_view.json";
    }
}

std::string nameOf(int activityType)
{
    // The VIP tab's name comes from the language table, not the type table. A type without a
    // record gets an empty name.
    if (activityType == ActivityCenter::kVipType) {
        return LanguageManager::translate("ACTIVITY_VIP_PRIVILEGE");
    }
    const ActivityType* type = ActivityData::getInstance()->getActivityTypeTemplate(activityType);
    return type ? type->name : std::string();
}

}  // namespace

// Fails when the layout or one of its widgets is missing, which is why the other methods use these
// pointers without null checks.
bool ActivityCenterTab::init(int activityType)
{
    if (!Widget::init() || !layout.loadInto(this, "ActivityCenterTab", "ui/activity_tab.json")) {
        return false;
    }
    type = activityType;
    setAnchorPoint(VLPoint(0, 0));
    names[0] = layout.find<ui::Label>("info_txt0");
    names[1] = layout.find<ui::Label>("info_txt1");
    hot = layout.find<ui::ImageView>("hot_image");
    fresh = layout.find<ui::ImageView>("new_image");
    selectedBg = layout.find<ui::ImageView>("select_bg");
    plainBg = layout.find<ui::ImageView>("bg");
    if (!names[0] || !names[1] || !hot || !fresh || !selectedBg || !plainBg) {
        return false;
    }
    setSelectStatus(false);
    // showTab picks at most one badge: 1 shows the hot one, 2 the new one. Another value, or a
    // type without a record, shows neither.
    const ActivityType* record = ActivityData::getInstance()->getActivityTypeTemplate(activityType);
    hot->setVisible(record && record->showTab == 1);
    fresh->setVisible(record && record->showTab == 2);
    setTouchEnabled(true);
    return true;
}

void ActivityCenterTab::setSelectStatus(bool selectedNow)
{
    selectedBg->setVisible(selectedNow);
    plainBg->setVisible(!selectedNow);
}

bool ActivityCenterTab::isSelected() const
{
    return selectedBg->isVisible();
}

// Both labels always carry the same text, so tabName can read the first alone. It also sets the
// red dot, which gives a new tab its first one.
void ActivityCenterTab::setTabName(const std::string& name)
{
    for (ui::Label* label : names) {
        label->setText(name);
    }
    updateTab();
}

std::string ActivityCenterTab::tabName() const
{
    return names[0]->getStringValue();
}

void ActivityCenterTab::updateTab()
{
    bool dot = false;
    if (type == kFreePowerType) {
        dot = waiting(kNoonPower) || waiting(kNightPower);
    } else {
        const std::vector<const ActivityPrize*> prizes = ActivityData::getInstance()->getPrizeListByType(type);
        dot = std::any_of(prizes.begin(), prizes.end(),
                          [](const ActivityPrize* prize) { return waiting(prize->activityId); });
    }
    // Built at the first update and reused after it; until then hasRedDot answers false.
    if (!remind) {
        remind = std::make_unique<BaseRemindFlagDelegate>(static_cast<ui::Widget*>(this), VLPoint(10, 80));
    }
    remind->showRemindFlag(dot);
}

// Gives back the retain that onChangeTabView took on each page, the hidden ones included.
ActivityCenter::~ActivityCenter()
{
    for (BaseActivityCenterPage* page : pages) {
        page->release();
    }
}

bool ActivityCenter::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    ui::ImageView* tabBack = nullptr;
    if (!loadLayout("ui/activity_center_panel.json", viewDepth().widgetPriority()) || !bind(tabBack, "tab_list_bg") ||
        !bind(pageHost, "bg") || !onTap("close_btn", [this] { close(); })) {
        return false;
    }
    centreLayoutRoot();
    tabList = ui::ListView::create();
    tabList->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    tabList->ignoreContentAdaptWithSize(false);
    tabList->setSize(VLSize(258, 460));
    tabList->setPosition(VLPoint(-133, -230));
    tabBack->addChild(tabList);
    // Index -1 appends, so the tabs follow the type table's order and the VIP tab, added after the
    // loop, comes last. refreshTab inserts at index 0, which keeps it last.
    for (int type : openTypes()) {
        addTab(type, -1);
    }
    addTab(kVipType, -1);
    selectFirstTab();
    return true;
}

void ActivityCenter::onEnter()
{
    BaseTouchLayer::onEnter();
    // A notice without a type becomes 0, which onGainRewardSuccess takes as no page to refresh.
    observe(SocialNotices::kActivityGainRewardSuccess,
            [this](VLInteger* type) { onGainRewardSuccess(type ? type->getValue() : 0); });
    observe(SocialNotices::kActivityProxyDailyReset, [this](VLArray*) { refreshTab(); });
    observe(SocialNotices::kActivityRefresh, [this] { updateCurrentPage(); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    observe(ActivityNotices::kRemoveActivityCenter, [this] { close(); });
    // The centre is kept between showings, so the data may have changed since the page was last
    // drawn.
    updateCurrentPage();
    // skipTab reads scrollPercent when it fires, so a tab chosen within this 0.1 s still decides
    // where the list stands.
    scheduleOnce([this](float) { skipTab(); }, 0.1f, kSkipTabKey);
}

// Returns a separate vector, so a caller may remove items from the list while looping over it. The
// pointers are not retained.
std::vector<ActivityCenterTab*> ActivityCenter::tabs() const
{
    std::vector<ActivityCenterTab*> all;
    VLArray* items = tabList->getItems();
    for (unsigned int i = 0; i < items->count(); ++i) {
        if (auto* tab = dynamic_cast<ActivityCenterTab*>(items->objectAtIndex(i))) {
            all.push_back(tab);
        }
    }
    return all;
}

void ActivityCenter::addTab(int activityType, int index)
{
    ActivityCenterTab* tab = ActivityCenterTab::create(activityType);
    if (!tab) {
        return;
    }
    if (index < 0) {
        tabList->pushBackCustomItem(tab);
    } else {
        tabList->insertCustomItem(tab, index);
    }
    tab->setTabName(nameOf(activityType));
    TouchRelay::onTap(tab, this, [this, tab] { onSelectTab(tab); });
}

void ActivityCenter::selectFirstTab()
{
    const std::vector<ActivityCenterTab*> all = tabs();
    if (!all.empty()) {
        scrollPercent = 0;
        onSelectTab(all.front());
        return;
    }
    // Reached only with an empty list: the selection is cleared and the current page is left as it
    // is.
    if (selected) {
        selected->setSelectStatus(false);
    }
    selected = nullptr;
}

// A type without a tab leaves the selection and scroll target unchanged, and so does the type
// already selected.
void ActivityCenter::selectTabByActivityType(int activityType)
{
    if (selected && selected->getActivityType() == activityType) {
        return;
    }
    const std::vector<ActivityCenterTab*> all = tabs();
    if (all.empty()) {
        selectFirstTab();
        return;
    }
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i]->getActivityType() != activityType) {
            continue;
        }
        onSelectTab(all[i]);
        // The first tab gives 0, the last 100, and one between them its place counted from 1: the
        // third of five gives 3 / 5 * 100 = 60. Nothing scrolls here; skipTab uses the value.
        scrollPercent = i == 0                ? 0.0f
                        : i + 1 == all.size() ? 100.0f
                                              : static_cast<float>(i + 1) / static_cast<float>(all.size()) * 100;
        return;
    }
}

void ActivityCenter::onSelectTab(ActivityCenterTab* tab)
{
    if (!tab) {
        return;
    }
    // The old highlight goes off before the new one comes on. In the other order, tapping the
    // selected tab again would leave it without a highlight.
    if (selected) {
        selected->setSelectStatus(false);
    }
    selected = tab;
    tab->setSelectStatus(true);
    onChangeTabView(tab->getActivityType());
}

BaseActivityCenterPage* ActivityCenter::makePage(int activityType)
{
    switch (activityType) {
    case LoginSevenDayRewardView::kType:
        return LoginSevenDayRewardView::create();
    case SendVipView::kType:
        return SendVipView::create();
    case MonthCardView::kType:
        return MonthCardView::create("ui/activity_month_card_view.json");
    case LifelongMemberView::kType:
        return LifelongMemberView::create("ui/activity_lifelong_member_view.json");
    case LevelGiftView::kType:
        return makePrizeListPage<LevelGiftView>("ui/activity_level_gift_view.json");
    case TotalRechargeView::kType:
        return makePrizeListPage<TotalRechargeView>("ui/activity_total_recharge_view.json");
    case FirstRechargeView::kType:
        return makePrizeListPage<FirstRechargeView>("ui/activity_first_recharge_view.json");
    case FirstRechargeMorrowView::kType:
        return makePrizeListPage<FirstRechargeMorrowView>("ui/activity_first_recharge_morrow_view.json");
    case LevelRankRewardView::kType:
        return makePrizeListPage<LevelRankRewardView>("ui/activity_level_rank_reward_view.json");
    case GiffGaffPowerView::kType:
        return GiffGaffPowerView::create("ui/activity_giff_gaff_power.json");
    case SendFlowView::kType:
        return SendFlowView::create("ui/activity_send_flow_view.json");
    case SevenDayRechargeRewardView::kType:
        return makePrizeListPage<SevenDayRechargeRewardView>("ui/activity_seven_recharge_reward_view.json");
    // These types share one page class, so each page is told its layout and its type.
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 19:
        return StaticTextView::create(welfareLayoutOf(activityType), activityType);
    case kVipType:
        return VipPrivilegeView::create("ui/activity_vip_privilege_view.json");
    default:
        return nullptr;
    }
}

// Choosing the type already shown does nothing; its page is redrawn through refreshView instead.
void ActivityCenter::onChangeTabView(int activityType)
{
    if (current && current->getActivityType() == activityType) {
        return;
    }
    // The cache is searched by the type a page reports, so a page must report the type it was made
    // for, or each return to its tab would build another.
    auto cached = std::find_if(pages.begin(), pages.end(), [activityType](BaseActivityCenterPage* page) {
        return page->getActivityType() == activityType;
    });
    // A page left is hidden as well as disabled: drawn under the next, it would show through its gaps.
    if (current) {
        current->setEnabled(false);
        current->setVisible(false);
        current = nullptr;
    }
    if (cached != pages.end()) {
        current = *cached;
        current->setEnabled(true);
        current->setVisible(true);
        current->showView();
        return;
    }
    current = makePage(activityType);
    // A type without a page leaves the area empty, since the previous page is already hidden and
    // current is null.
    if (!current) {
        return;
    }
    current->showView();
    current->setPosition(VLPoint(-155, -238));
    pageHost->addChild(current);
    // Keeps the page alive for the cache on its own account; the destructor releases it.
    current->retain();
    pages.push_back(current);
}

void ActivityCenter::refreshTab()
{
    const std::vector<int> open = openTypes();
    bool changed = false;
    // Tabs of types that closed go; the VIP tab always stays.
    for (ActivityCenterTab* tab : tabs()) {
        const int type = tab->getActivityType();
        if (type == kVipType || std::find(open.begin(), open.end(), type) != open.end()) {
            continue;
        }
        // Cleared before the removal, which may free the tab and would leave selected pointing at
        // it.
        if (tab == selected) {
            tab->setSelectStatus(false);
            selected = nullptr;
        }
        tabList->removeItem(static_cast<int>(tabList->getIndex(tab)));
        changed = true;
    }
    // Types that opened get a tab at the top.
    for (int type : open) {
        // The tabs are read again for each type, so one added in an earlier round is seen and no
        // type gets two.
        const std::vector<ActivityCenterTab*> all = tabs();
        if (std::none_of(all.begin(), all.end(),
                         [type](ActivityCenterTab* tab) { return tab->getActivityType() == type; })) {
            addTab(type, 0);
            changed = true;
        }
    }
    updateTabs();
    // A selection whose tab is still there is kept, however many others came or went. Only when
    // the selected tab was dropped does the first one take over.
    if (changed && !selected) {
        selectFirstTab();
    }
}

void ActivityCenter::updateTabs()
{
    for (ActivityCenterTab* tab : tabs()) {
        tab->updateTab();
    }
}

void ActivityCenter::updateCurrentPage()
{
    if (current) {
        current->refreshView();
    }
    updateTabs();
}

// The page is refreshed only when the claim was for its type, but the dots and the set of tabs are
// brought up to date after any claim.
void ActivityCenter::onGainRewardSuccess(int activityType)
{
    if (current && activityType != 0 && current->getActivityType() == activityType) {
        current->refreshView();
    }
    updateTabs();
    refreshTab();
}

void ActivityCenter::skipTab()
{
    // The ends get their own jumps, matching the exact 0 and 100 that selection stores for the
    // first and last tab; a value between them, such as 60, is passed on as a percentage.
    if (scrollPercent <= 0) {
        tabList->jumpToTop();
    } else if (scrollPercent >= 100) {
        tabList->jumpToBottom();
    } else {
        tabList->jumpToPercentVertical(scrollPercent);
    }
}
