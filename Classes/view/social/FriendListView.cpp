/*
 * Shows the friends as a list of rows that grows in batches, next to the signature field, the
 * online count and the gifts left today. Rows are made by createScrollItem when the list asks for
 * one, and updateInfos refills those already made when the friend list changes. A sent gift
 * triggers the lighter refreshSendPowerBtn, which leaves the selection alone. The first row is
 * selected after a refill, and later taps move the selection, which also drives the player card.
 */
#include "view/social/FriendListView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/IMProxy.h"
#include "view/social/FriendInfoItem.h"
#include "view/social/SocialViewNotices.h"

#include <algorithm>

using namespace vela;

namespace {

// At two rows a line, the first batch makes four lines and an extension adds two.
constexpr int kListFirstBatch = 8;
constexpr int kListExtensionBatch = 4;
constexpr int kListPerLine = 2;
// A cell is 10 wider and 6 higher than the row in it. Two cells and one spacing take 420 + 420 + 8
// = 848, which fits the list's width of 854.
const VLSize kListItemSize(420, 180);
constexpr float kListSpacing = 8;
const VLSize kListSize(854, 340);
const VLPoint kListPosition(-427, -170);  // centred on the plate under it

}  // namespace

FriendListView::~FriendListView()
{
    for (FriendInfoItem* item : {selected, tap.pressedRow()}) {
        if (item && item->getParent()) {
            item->removeFromParent();
        }
    }
}

bool FriendListView::init()
{
    if (!Widget::init() || !layout.loadInto(this, "FriendListView", "ui/friend_list_item_2.json")) {
        return false;
    }
    signature = layout.find<ui::TextField>("signature_text1");
    ui::Widget* counts = layout.find<ui::Widget>("bg_0");
    auto* save = layout.find<ui::Button>("button_signature_save");
    ui::Widget* playerBg = layout.find<ui::Widget>("player_bg");
    // The chain stops at the first missing widget, so counts is known to be there before the two
    // labels are searched inside it.
    if (!signature || !counts || !save || !playerBg ||
        !(friendCount = layout.findIn<ui::Label>(counts, "friend_count")) ||
        !(powerCount = layout.findIn<ui::Label>(counts, "physical_strength_count"))) {
        return false;
    }
    signature->setText(PlayerInfoData::getInstance()->getCharDef().signiture());
    friendCount->setText("0");
    powerCount->setText("0");
    // The text goes as typed; the server's echo sets the player's own signature.
    TouchRelay::onTap(save, this,
                      [this] { IMProxy::getInstance()->sendSaveSignatureReq(signature->getStringValue()); });
    list = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_VERTICAL, this, [this] { return createScrollItem(); }, kListFirstBatch, kListExtensionBatch,
        kListPerLine, kListItemSize, kListSpacing, nullptr);
    if (!list) {
        return false;
    }
    list->setSize(kListSize);
    list->setPosition(kListPosition);
    playerBg->addChild(list);
    return true;
}

void FriendListView::onEnter()
{
    Widget::onEnter();
    // A changed friend list may add or drop rows and needs the full refill. A sent gift changes
    // just the counts and the give buttons.
    observations.push_back(SocialNotices::kUpdateFriendList.observe([this] { updateInfos(); }));
    observations.push_back(SocialNotices::kSendGiftSuccess.observe([this] { refreshSendPowerBtn(); }));
}

void FriendListView::onExit()
{
    observations.clear();
    Widget::onExit();
}

int FriendListView::giftsLeft()
{
    return IMProxy::kDailyGiftLimit - PlayerInfoData::getInstance()->getCharDef().sendgifttimes();
}

// Updates both labels and, in the same walk, collects the ids of friends already given to today,
// for applySendRule. The ids come out in reverse list order, which does not matter as they are
// only searched for membership.
std::vector<std::string> FriendListView::updateCount()
{
    const std::vector<pb::ImPlayerInfo*> friends = IMData::getInstance()->getFriends();
    const TimeData* time = TimeData::getInstance();
    std::vector<std::string> sentToday;
    int online = 0;
    for (auto at = friends.rbegin(); at != friends.rend(); ++at) {
        online += (*at)->online() ? 1 : 0;
        if (time->isSameDay(static_cast<int32_t>((*at)->lastsendactionpowertime()))) {
            sentToday.push_back((*at)->charid());
        }
    }
    // With two of five friends online this reads "2/5".
    friendCount->setText(std::to_string(online) + "/" + std::to_string(friends.size()));
    powerCount->setText(std::to_string(giftsLeft()));
    return sentToday;
}

void FriendListView::applySendRule(FriendInfoItem* item, int left, const std::vector<std::string>& sentToday)
{
    // The row must have been filled by setFriendInfo first: its id is compared here, and the
    // button state set below replaces the one that call chose.
    const bool given = std::find(sentToday.begin(), sentToday.end(), item->charId()) != sentToday.end();
    item->enableButton(left >= 1 && !given, 2);
}

void FriendListView::updateInfos()
{
    const std::vector<std::string> sentToday = updateCount();
    // The selection and the pressed row are let go before the list gets its new count, so neither
    // pointer is left on a row the list may drop.
    if (selected) {
        selected->onSelectState(false);
        selected = nullptr;
    }
    tap.forget();
    const std::vector<pb::ImPlayerInfo*> friends = IMData::getInstance()->getFriends();
    list->updateNodeTotalCount(static_cast<int>(friends.size()));
    // No row can be selected to replace the card's player, so the card is blanked directly.
    if (friends.empty()) {
        SocialViewNotices::kUpdateFriendAvatar.post(nullptr);
        return;
    }
    const int left = giftsLeft();
    VLArray* items = list->getAllNodes();
    FriendInfoItem* first = nullptr;
    // The list may have made fewer rows than there are friends, or still hold more, so both counts
    // bound the loop. With 8 rows and 20 friends, 8 are refilled here and the others are filled as
    // createScrollItem makes them.
    for (unsigned int at = 0; items && at < items->count() && at < friends.size(); ++at) {
        auto* item = static_cast<FriendInfoItem*>(items->objectAtIndex(at));
        item->setFriendInfo(*friends[at]);
        applySendRule(item, left, sentToday);
        first = first ? first : item;
    }
    // With no row made yet, first is null and this does nothing; createScrollItem then selects the
    // first row it makes.
    selectItem(first);
}

void FriendListView::refreshSendPowerBtn()
{
    const std::vector<std::string> sentToday = updateCount();
    const int left = giftsLeft();
    VLArray* items = list->getAllNodes();
    for (unsigned int at = 0; items && at < items->count(); ++at) {
        applySendRule(static_cast<FriendInfoItem*>(items->objectAtIndex(at)), left, sentToday);
    }
}

VLNode* FriendListView::createScrollItem()
{
    FriendInfoItem* item = FriendInfoItem::create(FriendInfoItem::kFriend);
    if (!item) {
        return nullptr;
    }
    VLArray* made = list->getAllNodes();
    // The number of rows already made is the new row's place, as it is not in the list yet: with 8
    // made, this one shows friends[8], the ninth friend.
    const int index = made ? static_cast<int>(made->count()) : 0;
    item->setTag(index);
    item->setTouchEnabled(true);
    TouchRelay::listen(item, this,
                       [this](VLObject* sender, ui::TouchEventType event) { onTouchItemHandler(sender, event); });
    const std::vector<pb::ImPlayerInfo*> friends = IMData::getInstance()->getFriends();
    if (index < static_cast<int>(friends.size())) {
        item->setFriendInfo(*friends[index]);
        applySendRule(item, giftsLeft(), updateCount());
    }
    item->onSelectState(index == 0);
    // Takes the row only while nothing is selected, so rows made later during scrolling do not
    // move the selection.
    if (!selected) {
        selectItem(item);
    }
    return item;
}

void FriendListView::onTouchItemHandler(VLObject* sender, ui::TouchEventType event)
{
    // tapped gives null for a press, a move or a drag, and a null row leaves the selection as it
    // is.
    selectItem(tap.tapped(sender, event));
}

void FriendListView::selectItem(FriendInfoItem* item)
{
    FriendInfoItem::swapSelection(selected, item);
}
