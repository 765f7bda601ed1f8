/*
 * Four pages share one place in "left_bg", and onTouchSwitchNum() is the one way between them: it
 * takes the old page off, records the tab, updates dots, card and tab buttons, then has showPage()
 * attach and fill the new page. Pages are made late and retained here, so leaving the tree does
 * not destroy them; the destructor gives those references back. Notices are observed from
 * onEnter() on, and a page that was hidden when one came catches up when its tab is shown again.
 */
#include "view/social/FriendPanel2.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "cocoa/VLBoxedValues.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/IMProxy.h"
#include "view/social/FriendApplyItem.h"
#include "view/social/FriendAvatarView.h"
#include "view/social/FriendListView.h"
#include "view/social/FriendPhysicalStrengthItem.h"
#include "view/social/FriendSearchView.h"
#include "view/social/SocialViewNotices.h"

#include <array>
#include <climits>

using namespace vela;

namespace {

// In the order of Tab, whose values start at 1: kApply is 3, so its button stands at index 2.
constexpr const char* kTabButtons[] = {"button_friend_list", "button_find_friend", "button_apply",
                                       "button_physical_strength"};
const VLPoint kPagePosition(-460, -275);

}  // namespace

bool FriendPanel2::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/friend_panel_2.json", viewDepth().widgetPriority()) || !bindTabs() ||
        !bind(leftBg, "left_bg") || !bind(giftMessages, "button_gift_message") ||
        !onTap("button_close", [this] { close(); }) ||
        !onTap("button_gift_message", [] { SocialViewNotices::kShowGiftMessagePanel.post(); })) {
        return false;
    }
    centreLayoutRoot();
    ui::Widget* root = layoutRoot();
    if (!(card = FriendAvatarView::create())) {
        return false;
    }
    card->setPosition(VLPoint(933, 10));
    root->addChild(card, INT32_MAX);
    // The delegates take the bound tab buttons, and the switch below uses both delegates and the
    // card, so all three must exist before it.
    applyRemind = std::make_unique<BaseRemindFlagDelegate>(tabButtons[kApply - 1], VLPoint(45, 20));
    giftRemind = std::make_unique<BaseRemindFlagDelegate>(tabButtons[kPhysicalStrength - 1], VLPoint(45, 20));
    onTouchSwitchNum(kFriendList);
    return true;
}

FriendPanel2::~FriendPanel2()
{
    // Each page leaves the tree before release() drops the reference keptPage() took on it.
    detachPages();
    for (ui::Widget* page : pages()) {
        if (page) {
            page->release();
        }
    }
}

bool FriendPanel2::bindTabs()
{
    for (int at = 0; at < 4; ++at) {
        // Captured by value, since the tap handler outlives the loop and needs its own tab number.
        const int shown = at + 1;
        if (!bind(tabButtons[at], kTabButtons[at]) ||
            !onTap(kTabButtons[at], [this, shown] { onTouchSwitchNum(shown); })) {
            return false;
        }
    }
    return true;
}

void FriendPanel2::onEnter()
{
    BaseTouchLayer::onEnter();
    // Observing comes before the request, so no answer can slip through between them. Switching to
    // the current tab then refills the page init() had filled earlier.
    observeProxy();
    IMProxy::getInstance()->sendBatchRequest();
    onTouchSwitchNum(tab);
}

void FriendPanel2::observeProxy()
{
    observe(SocialViewNotices::kHideFriendPanel, [this] { close(); });
    observe(SocialNotices::kRefreshFriendList, [this](VLInteger* page) { updateItemList(page); });
    observe(SocialNotices::kUpdateGiftInfo, [this] { onUpdateGiftRemind(); });
    observe(SocialNotices::kUpdateAddFriendRequestList, [this] { onUpdateApplyRemind(); });
    observe(SocialNotices::kUpdateRecommendFriends, [this] { onUpdateSearchRecommendFriends(); });
}

void FriendPanel2::updateItemList(VLInteger* page)
{
    // A null page number refreshes the dots alone. The applications page is refilled here even
    // while hidden, once it has been made.
    if (page && page->getValue() == kApply && apply) {
        apply->updateInfo();
    }
    updateRemindFlag();
}

void FriendPanel2::onUpdateGiftRemind()
{
    updateRemindFlag();
}

void FriendPanel2::onUpdateApplyRemind()
{
    updateRemindFlag();
    if (tab == kApply && apply) {
        apply->updateInfo();
    }
}

void FriendPanel2::onUpdateSearchRecommendFriends()
{
    // A batch that comes while another tab is shown is picked up by showPage() on the way back.
    if (tab == kFindFriend && search) {
        search->updateSearchFriends();
    }
}

void FriendPanel2::onTouchSwitchNum(int shown)
{
    // Only the range is checked: switching to the tab already shown runs in full, and onEnter()
    // relies on that.
    if (shown < kFriendList || shown > kPhysicalStrength) {
        return;
    }
    detachPages();
    tab = shown;
    updateRemindFlag();
    card->setViewType(tab);
    for (int at = 0; at < 4; ++at) {
        tabButtons[at]->setFocused(at + 1 == tab);
    }
    // The gifts page's own button: on the others it would lie over their buttons.
    giftMessages->setVisible(tab == kPhysicalStrength);
    giftMessages->setEnabled(tab == kPhysicalStrength);
    showPage();
}

std::array<ui::Widget*, 4> FriendPanel2::pages() const
{
    return {friendList, search, apply, gifts};
}

void FriendPanel2::detachPages()
{
    for (ui::Widget* page : pages()) {
        if (page && page->getParent()) {
            page->removeFromParent();
        }
    }
}

template <typename Page>
Page* FriendPanel2::keptPage(Page*& page, Page* (*maker)())
{
    // The parameter refers to the member itself, so a new page is stored there. If the maker fails
    // the member stays null and the next switch to the tab tries again.
    if (!page && (page = maker())) {
        page->retain();
        page->setAnchorPoint(VLPoint(0, 0));  // a page lays its layout out from its origin: its box starts there too
        page->setPosition(kPagePosition);
    }
    if (page && !page->getParent()) {
        leftBg->addChild(page);
    }
    return page;
}

void FriendPanel2::showPage()
{
    switch (tab) {
    case kFriendList:
        if (keptPage(friendList, &FriendListView::create)) {
            friendList->updateInfos();
        }
        break;
    case kFindFriend:
        // The page is filled at once with the players already held; the answer to this request
        // refills it through kUpdateRecommendFriends.
        if (isRunning()) {
            IMProxy::getInstance()->sendRandomFindPlayerReq();
        }
        if (keptPage(search, &FriendSearchView::create)) {
            search->updateSearchFriends();
        }
        break;
    case kApply:
        if (keptPage(apply, &FriendApplyItem::create)) {
            apply->setFriendCount(static_cast<int>(IMData::getInstance()->getFriends().size()));
            apply->updateInfo();
        }
        break;
    // Only kPhysicalStrength gets here, as onTouchSwitchNum() lets through 1 to 4.
    default:
        if (keptPage(gifts, &FriendPhysicalStrengthItem::create)) {
            gifts->updatePlayerInfoCount(nullptr);
        }
        break;
    }
}

void FriendPanel2::updateRemindFlag()
{
    AlertProxy* alerts = AlertProxy::getInstance();
    applyRemind->showRemindFlag(tab != kApply && alerts->isFriendRequestRedPoint());
    giftRemind->showRemindFlag(tab != kPhysicalStrength && alerts->isFriendGiftRedPoint());
}
