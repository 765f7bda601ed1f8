/*
 * Runs two pages that sell a membership, on a shared base that manages the purchase panel and the
 * reward row. initPage moves the panel from the layout into the list and keeps a reference of its
 * own. The month card page makes its row at once beside the panel, while the life-long page
 * replaces the panel with the row when a refresh finds the player a member. Buying only calls
 * LoginPlatform and changes nothing on the page.
 */
#include "view/activity/MembershipPages.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "manager/LanguageManager.h"
#include "model/data/ActivityData.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginPlatform.h"
#include "view/activity/ActivityCenterGoodsItem.h"

using namespace vela;

namespace {

// The store's products of the memberships.
constexpr const char* kMonthCardProduct = "monthCardVip";
constexpr const char* kLifeLongProduct = "permanentVip";

}  // namespace

// Balances the retain in initPage. dropPurchasePanel clears the pointer, so the reference is not
// released twice.
MembershipPage::~MembershipPage()
{
    if (panel) {
        panel->release();
    }
}

bool MembershipPage::initPage(const std::string& layoutFile, int activityType, const char* panelName)
{
    if (!BaseActivityCenterType1Page::init(layoutFile, activityType)) {
        return false;
    }
    panel = layout.find<ui::ImageView>(panelName);
    if (!panel || !layout.findIn<ui::Widget>(panel, "buy_btn") ||
        !layout.onTap("buy_btn", [this] { buyMemberHandler(); })) {
        // The panel is not retained yet; a pointer left here would make the destructor release a
        // reference the page does not own.
        panel = nullptr;
        return false;
    }
    // Retained before it leaves its parent, whose reference may be the last one; otherwise the
    // panel could be destroyed before the list takes it.
    panel->retain();
    panel->removeFromParent();
    list()->pushBackCustomItem(panel);
    return true;
}

void MembershipPage::showView()
{
    refreshView();
    list()->jumpToTop();
}

bool MembershipPage::showFirstPrize()
{
    const std::vector<const ActivityPrize*> prizes = ActivityData::getInstance()->getPrizeListByType(getActivityType());
    if (prizes.empty() || !row) {
        return false;
    }
    row->setInfo(prizes.front()->activityId, prizes.front()->activityType);
    return true;
}

void MembershipPage::dropPurchasePanel()
{
    if (!panel) {
        return;
    }
    // removeLastItem takes whatever is last, so this has to run before makeRewardRow appends the
    // row.
    if (panel->getParent()) {
        list()->removeLastItem();
    }
    panel->release();
    panel = nullptr;
}

void MembershipPage::makeRewardRow()
{
    // The life-long page calls this on each refresh, so an existing row is kept.
    if (row) {
        return;
    }
    row = ActivityCenterGoodsItem::create();
    if (row) {
        list()->pushBackCustomItem(row);
    }
}

bool MonthCardView::init(const std::string& layoutFile, int activityType)
{
    if (!initPage(layoutFile, activityType, "buy_bg")) {
        return false;
    }
    makeRewardRow();
    showFirstPrize();
    return true;
}

void MonthCardView::refreshView()
{
    ActivityData* data = ActivityData::getInstance();
    setPrompetText(data->isMonthCardVip()
                       ? LanguageManager::translate("ACTIVITY_IS_CARD_MONTH_MEMBER", data->cardVipRemainDays())
                       : LanguageManager::translate("ACTIVITY_NOT_IS_CARD_MONTH_MEMBER"));
    showFirstPrize();
}

void MonthCardView::buyMemberHandler()
{
    buyCard();
}

void MonthCardView::buyCard()
{
    if (!LoginPlatform::current().isDebugVersion()) {
        LoginPlatform::current().buyProduct(kMonthCardProduct);
    }
}

bool LifelongMemberView::init(const std::string& layoutFile, int activityType)
{
    return initPage(layoutFile, activityType, "buy_bg_0");
}

void LifelongMemberView::refreshView()
{
    // Leaves before the panel is dropped, because a dropped panel is not made again.
    if (!PlayerInfoData::getInstance()->getCharDef().issvip()) {
        setPrompetText(LanguageManager::translate("ACTIVITY_NOT_IS_LIFT_LONG_MEMBER"));
        return;
    }
    dropPurchasePanel();
    setPrompetText(LanguageManager::translate("ACTIVITY_IS_LIFT_LONG_MEMBER"));
    // With no prizes no row is made, so no unfilled row appears; a later refresh can still add it.
    if (!ActivityData::getInstance()->getPrizeListByType(getActivityType()).empty()) {
        makeRewardRow();
        showFirstPrize();
    }
}

void LifelongMemberView::buyMemberHandler()
{
    LoginPlatform::current().buyProduct(kLifeLongProduct);
}
