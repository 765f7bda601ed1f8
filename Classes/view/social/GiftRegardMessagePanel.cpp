/*
 * Shows gifts received and friends' greetings on two tabs, each with its own page and scroll list.
 * Only the current tab's page is in the tree; the panel holds a reference to both, so the other
 * survives outside it. Tab presses reach onSwitchTabHandler(), which swaps the pages and calls
 * updateInfo(); social notices call updateInfo() directly. That reads the current tab's logs from
 * IMData and has fillList() rebuild the entries, newest first. Entries act on their own buttons,
 * so the panel learns of a change only through the next notice.
 */
#include "view/social/GiftRegardMessagePanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseTabGroup.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ReminderManager.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "model/data/LogManager.h"
#include "model/data/TimeData.h"
#include "model/proxy/IMProxy.h"
#include "pb/gift.pb.h"
#include "pb/im.pb.h"
#include "sprite_nodes/VLSprite.h"
#include "view/social/SocialViewNotices.h"

#include <algorithm>

using namespace vela;

namespace {

constexpr const char* kGiftTabNormal = "ui/common/button/big_tab_normal.png";
constexpr const char* kGiftTabToggled = "ui/common/button/big_tab_toggled.png";
// Indexed by tab tag, so the order must follow kGiftTab and kRegardTab.
constexpr const char* kGiftTabCaptions[] = {"ui/gift_panel/text_gift_message.png",
                                            "ui/gift_panel/text_daily_regard.png"};
const VLPoint kGiftTabsAt(112, 432);
constexpr float kGiftTabCaptionDrop = 12;
const VLPoint kRegardRemindAt(152, 56);
constexpr float kRegardEntryX = 8;
constexpr float kGiftEntryX = 16;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 24 * kSecondsPerHour;

// Reads the entries' shared layout and binds its label and button.
ui::Widget* loadMessageEntry(ui::Widget* entry, ViewLayout& layout, const char* view, ui::Label*& content)
{
    ui::Widget* root = layout.loadInto(entry, view, "ui/gift_message_list_item.json");
    if (!root) {
        return nullptr;
    }
    // fillList() places entries by their lower left corner, which this anchor makes true.
    entry->setAnchorPoint(VLPoint(0, 0));
    content = layout.find<ui::Label>("message_content");
    // The root is returned so that callers can place the text by its size; null means the layout
    // or its label is missing.
    return content ? root : nullptr;
}

}  // namespace

GiftRegardMessagePanel::~GiftRegardMessagePanel()
{
    // Gives back the references taken in init(). For the page off the tree that reference is what
    // kept it alive.
    for (ui::Widget* page : {giftPage, regardPage}) {
        if (page) {
            page->release();
        }
    }
}

bool GiftRegardMessagePanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    postViewNotices(false, false);
    addDimLayer();
    if (!loadLayout("ui/gift_message_panel.json", viewDepth().widgetPriority()) || !bind(giftPage, "gift_panel") ||
        !bind(regardPage, "regard_panel")) {
        return false;
    }
    // Each page leaves the tree while the other tab shows.
    giftPage->retain();
    regardPage->retain();
    // Both lists are named "scroll_view", so each is looked up inside its own page.
    if (!bindIn(giftList, giftPage, "scroll_view") || !bindIn(regardList, regardPage, "scroll_view") ||
        !bind(gainAll, "button_gain_all") || !onTap("button_close", [this] { close(); }) ||
        !onTap("button_gain_all", [] { IMProxy::getInstance()->sendGainAllRegard(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    centreLayoutRoot();
    empty = ui::Label::create();
    empty->setFontSize(24);
    empty->setText(LanguageManager::translate("NO_FRIEND_TIPS"));
    empty->setPosition(VLPoint(size.width / 2, size.height / 2));
    root->addChild(empty, INT32_MAX);
    // The tabs take their position from the layout root, so they are made after it is centred.
    // They also have to exist before the first switch, which uses the reminder made with them.
    if (!makeTabs()) {
        return false;
    }
    // Opens on the greetings: the page comes back with the tab's switch.
    regardPage->removeFromParent();
    tab = kRegardTab;
    tabs->setToggleTabByTabTag(kRegardTab);
    // If the toggle has already run the switch handler, the page is back in the tree. If not, the
    // switch is made here, so the panel does not open without a page.
    if (!regardPage->getParent()) {
        onSwitchTabHandler(kRegardTab);
    }
    return true;
}

bool GiftRegardMessagePanel::makeTabs()
{
    tabs = BaseTabGroup::create(TAB_DIRECTION_HORIZONTAL);
    if (!tabs) {
        return false;
    }
    // The tabs are children of the layer and not of the layout root, so the root's position is
    // added to their offset.
    tabs->setPosition(layoutRoot()->getPosition() + kGiftTabsAt);
    addChild(tabs, INT32_MAX);
    // This order is also the order on screen, as the group is horizontal: gifts, then greetings.
    for (int tag : {kGiftTab, kRegardTab}) {
        BaseTab* button =
            BaseTab::create(kGiftTabNormal, kGiftTabToggled, nullptr, nullptr, viewDepth().widgetPriority());
        if (!button) {
            return false;
        }
        button->setTag(tag);
        const VLSize size = button->getContentSize();
        // A missing caption picture leaves the tab without text, while a missing tab fails init().
        if (VLSprite* caption = VLSprite::create(kGiftTabCaptions[tag])) {
            caption->setPosition(VLPoint(size.width / 2, size.height / 2 - kGiftTabCaptionDrop));
            button->addChild(caption);
        }
        tabs->appendTab(button, 2);
        if (tag == kRegardTab) {
            regardRemind = std::make_unique<BaseRemindFlagDelegate>(button, kRegardRemindAt);
        }
    }
    // Both tabs share the handler, which tells them apart by the tag set above.
    tabs->addSwitchTabHandler(
        this, [this](VLObject* pressed) { onSwitchTabHandler(static_cast<VLNode*>(pressed)->getTag()); });
    return true;
}

void GiftRegardMessagePanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(SocialNotices::kUpdateFriendRegardInfo, [this] { updateInfo(); });
    observe(SocialNotices::kUpdateGiftInfo, [this] { updateInfo(); });
    updateInfo();
    // updateInfo() sets this dot only on the greetings tab; here it is set whichever tab is shown.
    regardRemind->showRemindFlag(ReminderManager::instance()->hasNewRegard());
}

void GiftRegardMessagePanel::onExit()
{
    // The check time is recorded before the notice goes out, so whoever answers it by reading the
    // reminders finds the new time.
    IMData::getInstance()->recordLastCheckGiftTime();
    ManagerNotices::kUpdateRemindFlagState.post();
    BaseTouchLayer::onExit();
}

bool GiftRegardMessagePanel::vlTouchBegan(VLTouch*, VLEvent*)
{
    // A touch that reaches the layer itself closes the panel, and returning true claims it.
    close();
    return true;
}

void GiftRegardMessagePanel::onSwitchTabHandler(int tag)
{
    if (tag != kGiftTab && tag != kRegardTab) {
        return;
    }
    tab = tag;
    ui::Widget* shown = tag == kRegardTab ? regardPage : giftPage;
    ui::Widget* hidden = tag == kRegardTab ? giftPage : regardPage;
    // The parent checks let the handler run for the tab already shown: nothing is added twice, and
    // the list is only refilled.
    if (!shown->getParent()) {
        layoutRoot()->addChild(shown);
    }
    if (hidden->getParent()) {
        hidden->removeFromParent();
    }
    updateInfo();
}

ui::ScrollView* GiftRegardMessagePanel::list() const
{
    return tab == kRegardTab ? regardList : giftList;
}

bool GiftRegardMessagePanel::sortGiftLogs(const pb::SendGiftLogDef* first, const pb::SendGiftLogDef* second)
{
    // Strictly greater, as std::sort requires: two logs of the same second must not each come
    // before the other.
    return first->time() > second->time();
}

bool GiftRegardMessagePanel::sortFriendRegardLogs(const pb::FriendGreetingLog* first,
                                                  const pb::FriendGreetingLog* second)
{
    return first->greetingtime() > second->greetingtime();
}

void GiftRegardMessagePanel::updateInfo()
{
    // Paired with the post of false at the end. A return added between the two would leave the
    // mask on.
    ManagerNotices::kEnableTouchMask.post(true);
    IMData* data = IMData::getInstance();
    if (tab == kRegardTab) {
        regardRemind->showRemindFlag(ReminderManager::instance()->hasNewRegard());
        std::vector<const pb::FriendGreetingLog*> logs = data->getFriendRegardLogs();
        // Claiming all is possible only while a greeting is listed.
        EffectManager::enableComponent(gainAll, !logs.empty(), false, true);
        empty->setVisible(logs.empty());
        fillList<RegardMessageItemView>(regardList, logs, &sortFriendRegardLogs, kRegardEntryX,
                                        "update friend regard info");
    } else {
        std::vector<pb::SendGiftLogDef*> gifts = data->getSendGiftLogs();
        // A vector of plain pointers does not convert to one of const pointers, so fillList()
        // needs this copy.
        std::vector<const pb::SendGiftLogDef*> logs(gifts.begin(), gifts.end());
        empty->setVisible(logs.empty());
        fillList<GiftMessageItemView>(giftList, logs, &sortGiftLogs, kGiftEntryX, "update friend gift info");
    }
    ManagerNotices::kEnableTouchMask.post(false);
}

// Takes the logs by value, so sorting leaves the caller's vector as it was. The entry type is
// named at the call and the log type follows from the vector.
template <typename Entry, typename Log>
void GiftRegardMessagePanel::fillList(ui::ScrollView* scroll, std::vector<const Log*> logs,
                                      bool (*newer)(const Log*, const Log*), float x, const char* timing)
{
    scroll->removeAllChildren();
    // Returns before the start stamp, so each start recorded below has its end.
    if (logs.empty()) {
        return;
    }
    LogManager::instance()->recordStartTimeStamp(timing);
    // Sorted before the cut to kMostEntries, so the entries left out are the oldest.
    std::sort(logs.begin(), logs.end(), newer);
    const size_t count = std::min<size_t>(logs.size(), kMostEntries);
    const float height = static_cast<float>(count) * kEntryHeight;
    scroll->setInnerContainerSize(VLSize(scroll->getInnerContainerSize().width, height));
    for (size_t at = 0; at < count; ++at) {
        Entry* entry = Entry::create();
        if (!entry) {
            break;
        }
        entry->setMessageInfo(logs[at]);
        // The y axis points up, so the newest entry has its top at the full height and each later
        // one sits kEntryHeight lower. With three entries the last one's top is at kEntryHeight.
        entry->setPosition(VLPoint(x, height - static_cast<float>(at) * kEntryHeight - entry->getSize().height));
        scroll->addChild(entry);
    }
    LogManager::instance()->recordEndTimeStamp(timing);
}

bool GiftMessageItemView::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = loadMessageEntry(this, layout, "GiftMessageItemView", content);
    if (!root) {
        return false;
    }
    // Anchored at its upper left corner, the text keeps its top 12 below the entry's upper edge
    // however tall it gets.
    content->setAnchorPoint(VLPoint(0, 1));
    content->setPosition(VLPoint(content->getPosition().x, root->getSize().height - 12));
    return layout.onTap("button", [this] {
        // The giver is stored before the notice is posted, so that a panel opened by it can read
        // whom the present is for. The member is read at the tap, so setMessageInfo() may come
        // later than init().
        IMData::presentPopularityFromId = giver;
        SocialViewNotices::kShowPresentGiftPanel.post();
    });
}

std::string GiftMessageItemView::ageText(int64_t time)
{
    const int64_t age = TimeData::getInstance()->getNowTimeStamp() - time;
    // An age of 9000 seconds gives 2 hours, as the division drops the half; 86399 gives 23 and
    // 86400 is already the long text. Less than an hour, or a time ahead of the clock, gives the
    // short text.
    if (age >= kSecondsPerDay) {
        return LanguageManager::translate("LONG_TIME");
    }
    if (age >= kSecondsPerHour) {
        return LanguageManager::translate("HOURS", static_cast<int>(age / kSecondsPerHour));
    }
    return LanguageManager::translate("SHORT_TIME");
}

void GiftMessageItemView::setMessageInfo(const pb::SendGiftLogDef* log)
{
    if (!log) {
        return;
    }
    giver = log->fromcharid();
    // A giver who is not among the friends has no record, and his id is shown in place of the
    // name.
    const pb::ImPlayerInfo* sender = IMData::getInstance()->getFriendInfo(giver);
    // The giver's name goes in as an argument only, shown as it is.
    content->setText(LanguageManager::translate("GIFT_MESSAGE_INFO", sender ? sender->charname() : giver,
                                                log->actionpower(), ageText(log->time())));
}

bool RegardMessageItemView::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = loadMessageEntry(this, layout, "RegardMessageItemView", content);
    auto* caption = root ? layout.findIn<ui::ImageView>(layout.find<ui::Widget>("button"), "text") : nullptr;
    if (!caption) {
        return false;
    }
    content->setAnchorPoint(VLPoint(0.5f, 0.5f));
    content->setPosition(VLPoint(root->getSize().width / 2, root->getSize().height / 2));
    content->setText("regard info");
    // The layout is shared with the gift entries, so the button's caption is replaced here.
    caption->loadTexture("ui/gift_panel/text_gain.png");
    return layout.onTap("button", [this] {
        // The sender is empty until setMessageInfo() has run, and a tap before then sends nothing.
        if (!sender.empty()) {
            IMProxy::getInstance()->sendGainRegard(sender);
        }
    });
}

void RegardMessageItemView::setMessageInfo(const pb::FriendGreetingLog* log)
{
    if (!log) {
        return;
    }
    // Stored ahead of the lookup, so the button can claim the greeting even when no friend record
    // is found; the text then stays as it was.
    sender = log->friendcharid();
    if (const pb::ImPlayerInfo* friendInfo = IMData::getInstance()->getFriendInfo(sender)) {
        content->setText(LanguageManager::translate("FRIEND_REGARD_INFO", friendInfo->charname()));
    }
}
