#include "view/social/FriendPanel2.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseUIScrollView.h"
#include "base/TouchRelay.h"
#include "cocoa/VLBoxedValues.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/IMProxy.h"
#include "view/social/FriendAvatarView.h"
#include "view/social/FriendInfoItem.h"
#include "view/social/FriendListView.h"
#include "view/social/FriendSearchView.h"
#include "view/social/SocialViewNotices.h"

#include <algorithm>
#include <array>
#include <climits>

using namespace vela;

namespace {

constexpr const char* kTabButtons[] = {"button_friend_list", "button_find_friend", "button_apply",
                                       "button_physical_strength"};
constexpr float kGap = 8;
const VLPoint kPagePosition(-460, -275);

}  // namespace

bool FriendPanel2::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addChild(VLLayerColor::create(vlc4(0, 0, 0, 136)));
    if (!loadLayout("ui/friend_panel_2.json", viewDepth().widgetPriority()) || !bindTabs() ||
        !bind(leftBg, "left_bg") || !bind(applyBar, "apply_bar") || !bind(giftBar, "gift_bar") ||
        !bind(allAgree, "button_all_agreed") || !bind(allRefuse, "button_all_refused") ||
        !bind(allGain, "button_all_gain") || !bind(friendCount, "friend_count") ||
        !onTap("button_close", [this] { close(); }) ||
        !onTap("button_gift_message", [] { SocialViewNotices::kShowGiftMessagePanel.post(); }) ||
        !onTap("button_all_agreed", [] { IMProxy::getInstance()->sendProcessAddFriendRequestReq("", true, false); }) ||
        !onTap("button_all_refused",
               [] { IMProxy::getInstance()->sendProcessAddFriendRequestReq("", false, false); }) ||
        !onTap("button_all_gain", [] {
            std::vector<std::string> claims;
            for (const pb::ImPlayerInfo* sender : IMData::getInstance()->getGainGiftFriends()) {
                claims.push_back(sender->charid());
            }
            IMProxy::getInstance()->sendGainActionPower(claims, {});
        })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize screen = getContentSize();
    root->setPosition(
        VLPoint((screen.width - root->getSize().width) / 2, (screen.height - root->getSize().height) / 2));
    list = BaseUIScrollView::create(ui::SCROLLVIEW_DIR_VERTICAL, nullptr, false, 0, 0, 600);
    list->setSize(VLSize(2 * FriendInfoItem::kWidth + kGap, leftBg->getSize().height - 100));
    list->setPosition(VLPoint(-list->getSize().width / 2, -leftBg->getSize().height / 2 + 20));
    leftBg->addChild(list);
    if (!(card = FriendAvatarView::create())) {
        return false;
    }
    card->setPosition(VLPoint(933, 10));
    root->addChild(card, INT32_MAX);
    applyRemind = std::make_unique<BaseRemindFlagDelegate>(tabButtons[kApply - 1], VLPoint(45, 20));
    giftRemind = std::make_unique<BaseRemindFlagDelegate>(tabButtons[kPhysicalStrength - 1], VLPoint(45, 20));
    onTouchSwitchNum(kFriendList);
    return true;
}

FriendPanel2::~FriendPanel2()
{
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
    observeProxy();
    IMProxy::getInstance()->sendBatchRequest();
    onTouchSwitchNum(tab);
}

void FriendPanel2::observeProxy()
{
    const auto refillOn = [this](int which) {
        return [this, which] {
            updateRemindFlag();
            if (tab == which) {
                fill();
            }
        };
    };
    observe(SocialViewNotices::kHideFriendPanel, [this] { close(); });
    observe(SocialNotices::kRefreshFriendList, [this](VLInteger*) {
        updateRemindFlag();
        if (tab == kApply || tab == kPhysicalStrength) {
            fill();
        }
    });
    observe(SocialNotices::kUpdateGiftInfo, refillOn(kPhysicalStrength));
    observe(SocialNotices::kRefreshGainGift, refillOn(kPhysicalStrength));
    observe(SocialNotices::kUpdateAddFriendRequestList, refillOn(kApply));
    observe(SocialNotices::kUpdateRecommendFriends, [this] {
        if (tab == kFindFriend && search) {
            search->updateSearchFriends();
        }
    });
}

void FriendPanel2::onTouchSwitchNum(int shown)
{
    if (shown < kFriendList || shown > kPhysicalStrength) {
        return;
    }
    tab = shown;
    updateRemindFlag();
    for (int at = 0; at < 4; ++at) {
        tabButtons[at]->setFocused(at + 1 == tab);
    }
    applyBar->setEnabled(tab == kApply);
    giftBar->setEnabled(tab == kPhysicalStrength);
    card->setViewType(tab);
    detachPages();
    const bool paged = showPage();
    list->setEnabled(!paged);
    friendCount->setVisible(!paged);
    if (paged) {
        list->removeAllChildren();
        shownRows.clear();
    } else {
        fill();
    }
}

std::array<ui::Widget*, 2> FriendPanel2::pages() const
{
    return {friendList, search};
}

void FriendPanel2::detachPages()
{
    for (ui::Widget* page : pages()) {
        if (page && page->getParent()) {
            page->removeFromParent();
        }
    }
}

bool FriendPanel2::showPage()
{
    if (tab == kFriendList) {
        if (!friendList && (friendList = FriendListView::create())) {
            friendList->retain();
            friendList->setPosition(kPagePosition);
        }
        if (friendList) {
            leftBg->addChild(friendList);
            friendList->updateInfos();
        }
        return true;
    }
    if (tab != kFindFriend) {
        return false;
    }
    if (isRunning()) {
        IMProxy::getInstance()->sendRandomFindPlayerReq();
    }
    if (!search && (search = FriendSearchView::create())) {
        search->retain();
        search->setPosition(kPagePosition);
    }
    if (search) {
        leftBg->addChild(search);
        search->updateSearchFriends();
    }
    return true;
}

std::vector<pb::ImPlayerInfo> FriendPanel2::records() const
{
    IMData* data = IMData::getInstance();
    std::vector<pb::ImPlayerInfo> shown;
    switch (tab) {
    case kApply:
        for (const pb::ImPlayerInfo* player : data->getFriendRequests()) {
            shown.push_back(*player);
        }
        break;
    default:
        // A gift whose sender is no longer a friend, or whose log went, is not listed.
        for (const pb::ImPlayerInfo* sender : data->getGainGiftFriends()) {
            if (data->getFriendInfo(sender->charid()) && data->getSendGiftLogByCharId(sender->charid())) {
                shown.push_back(*sender);
            }
        }
        break;
    }
    return shown;
}

void FriendPanel2::fill()
{
    list->removeAllChildren();
    shownRows.clear();
    const std::vector<pb::ImPlayerInfo> shown = records();
    const VLSize size = list->getSize();
    const float rowsHeight = static_cast<float>((shown.size() + 1) / 2) * (FriendInfoItem::kHeight + kGap);
    const float height = std::max(size.height, rowsHeight);
    list->setInnerContainerSize(VLSize(size.width, height));
    for (size_t at = 0; at < shown.size(); ++at) {
        FriendInfoItem* row = FriendInfoItem::create(tab);
        if (!row) {
            continue;
        }
        row->setFriendInfo(shown[at]);
        // A tapped row's player goes to the card.
        row->setTouchEnabled(true);
        TouchRelay::onTap(row, this, [player = shown[at]] { SocialViewNotices::kUpdateFriendAvatar.post(&player); });
        const float column = static_cast<float>(at % 2);
        const float line = static_cast<float>(at / 2);
        row->setPosition(
            VLPoint(column * (FriendInfoItem::kWidth + kGap), height - (line + 1) * (FriendInfoItem::kHeight + kGap)));
        list->addChild(row);
        shownRows.push_back(row);
    }
    // A refilled list starts the card again on its first player.
    card->setViewType(tab);
    for (ui::Widget* button :
         tab == kApply ? std::vector<ui::Widget*>{allAgree, allRefuse} : std::vector<ui::Widget*>{allGain}) {
        EffectManager::enableComponent(button, !shown.empty(), true, true);
    }
    friendCount->setText(LanguageManager::translate("CURRENT_FRIEND_NUMBER",
                                                    static_cast<int>(IMData::getInstance()->getFriends().size())));
}

void FriendPanel2::updateRemindFlag()
{
    AlertProxy* alerts = AlertProxy::getInstance();
    applyRemind->showRemindFlag(tab != kApply && alerts->isFriendRequestRedPoint());
    giftRemind->showRemindFlag(tab != kPhysicalStrength && alerts->isFriendGiftRedPoint());
}
