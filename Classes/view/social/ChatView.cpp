/*
 * Runs the chat panel: it shows cached and newly arrived messages as lines in a scrolling list and
 * sends the typed text to the current channel. A new message goes through onChatMessage, which
 * filters by channel, then parseChatMessage, which takes a line from a pool, fills it and scrolls
 * down; a tab press empties the list and refills it from IMData. currentChannel serves both as the
 * list's filter and as the destination of a send, and the static anchor holds the private target.
 * A sent text stays in the input until the same content comes back as a message.
 */
#include "view/social/ChatView.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTabGroup.h"
#include "base/BaseUIScrollView.h"
#include "base/ViewNotices.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/IMProxy.h"
#include "model/proxy/RankProxy.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/PopupMenuManager.h"
#include "tips/TipsManager.h"
#include "utils/ImageTextUtils.h"
#include "view/hall/HallNotices.h"
#include "view/social/ChatLines.h"
#include "view/social/PrivateChatChooserView.h"

#include <algorithm>

using namespace vela;

namespace {

// Indexed by the Channel values, so the order must stay all, world, system, private. The tabs, the
// channel button and its menu all read their word from here.
constexpr const char* kTabTexts[] = {"ui/chat_view/text_all.png", "ui/chat_view/text_world.png",
                                     "ui/chat_view/text_system.png", "ui/chat_view/text_private.png"};
constexpr const char* kChannelItem = "ui/chat_view/button_menu_item_normal.png";
constexpr const char* kChannelItemPressed = "ui/chat_view/button_menu_item_pressed.png";
constexpr const char* kNameItem = "ui/chat_view/menu_item_normal.png";
constexpr const char* kNameItemPressed = "ui/chat_view/menu_item_pressed.png";
constexpr const char* kNameMenuBackground = "ui/chat_view/menu_bg.png";

}  // namespace

// Gives back the one reference getIdleItem took on each pooled line.
ChatView::~ChatView()
{
    for (ChatItem* line : itemPool) {
        line->release();
    }
}

bool ChatView::init()
{
    const int priority = viewDepth().touchPriority;
    if (!BaseTouchLayer::init(priority)) {
        return false;
    }
    // The anchor is static and outlives a view, so a new panel starts by dropping the target an
    // earlier one left.
    anchor.reset();
    ImageTextUtils::loadImageTextConfig();
    addDimLayer();
    ui::Widget* expression = nullptr;
    ui::Widget* sound = nullptr;
    // The chain stops at the first widget that is missing and init fails. channelButton must be
    // bound before channelText, which is looked up inside it.
    if (!loadLayout("ui/chat_view.json", viewDepth().widgetPriority()) || !bind(frame, "output_text_frame_base") ||
        !bind(channelButton, "button_channel") || !bindIn(channelText, channelButton, "image_text") ||
        !bind(sendButton, "button_send") || !bind(expression, "button_expression") || !bind(sound, "button_sound") ||
        !onTap("button_minimise", [this] { onTouchButtonMinimiseHandler(); }) ||
        !onTap("button_channel", [this] { onTouchButtonChannelHandler(); }) ||
        !onTap("button_send", [this] { onTouchButtonSendHandler(); })) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    ui::Widget* root = layoutRoot();
    // Centres the root: a visible width of 1600 and a root of 1280 give an offset of 160.
    // buildInput and buildTabs add the same offset to their own positions.
    offsetX = static_cast<int>((visible.width - root->getSize().width) * 0.5f);
    root->setPosition(VLPoint(static_cast<float>(offsetX), 0));
    sendButton->setTitleText("");
    EffectManager::enableComponent(static_cast<ui::Widget*>(expression), false, false, true);
    EffectManager::enableComponent(static_cast<ui::Widget*>(sound), false, false, true);
    channelText->setPosition(channelText->getPosition() + VLPoint(-10, 0));
    channelText->loadTexture(kTabTexts[kWorld]);
    if (!buildInput()) {
        return false;
    }
    buildList();
    // The tabs come after the list because their handler clears and fills it.
    buildTabs();
    return true;
}

bool ChatView::buildInput()
{
    // 760 x 72 on the frame's nine slices, in the row of the channel and send buttons.
    input = extension::VLEditBox::create(
        VLSize(760, 72), extension::VLScale9Sprite::create(kInputFrame, VLRect(0, 0, 760, 78), VLRect(4, 8, 752, 62)));
    VL_RETURN_FALSE_IF(!input, "no chat input");
    input->setTouchPriority(viewDepth().touchPriority);
    // The limit applies to what is typed. ChatText::compose adds the kind and writes angle
    // brackets as entities, so the content sent can be longer.
    input->setMaxLength(kMaxInputCharacters);
    input->setFontSize(22);
    input->setPlaceholderFontSize(18);
    input->setPlaceholderFontColor(vlGRAY);
    input->setAnchorPoint(VLPoint(0, 0));
    input->setPlaceHolder(LanguageManager::translate("CHAT_INPUT_FRAME_TIPS").c_str());
    input->setInputMode(extension::kEditBoxInputModeSingleLine);
    input->setDelegate(this);
    input->setPosition(VLPoint(static_cast<float>(offsetX + 236), 24));
    layoutGroup()->addChild(input);
    return true;
}

void ChatView::buildList()
{
    scrollView = BaseUIScrollView::create(ui::SCROLLVIEW_DIR_VERTICAL, nullptr, false, 0, 0, 600);
    scrollView->setBounceEnabled(true);
    scrollView->setSize(frame->getSize());
    scrollView->setPosition(VLPoint(0, 112));
    scrollView->setAnchorPoint(VLPoint(0, 0));
    listLayout = ui::Layout::create();
    listLayout->setLayoutType(ui::LAYOUT_LINEAR_VERTICAL);
    // Anchored at its top edge; updateChatItemByPositionY relies on this when it sets the height
    // as the y position.
    listLayout->setAnchorPoint(VLPoint(0, 1));
    scrollView->addChild(listLayout);
    // Over the frame, under the buttons and menus drawn after it.
    layoutRoot()->addChild(scrollView, frame->getZOrder());
}

void ChatView::buildTabs()
{
    const int priority = viewDepth().touchPriority;
    tabGroup = BaseTabGroup::create(TAB_DIRECTION_HORIZONTAL);
    // The tag doubles as the channel number and as the position in the tab group, which tab() uses
    // as an index, so the tabs must be appended in Channel order.
    for (int tag = kAll; tag <= kPrivate; ++tag) {
        BaseTab* tab =
            BaseTab::create("ui/chat_view/tab_normal.png", "ui/chat_view/tab_toggled.png", nullptr, nullptr, priority);
        tab->setTag(tag);
        const VLSize size = tab->getContentSize();
        VLSprite* text = VLSprite::create(kTabTexts[tag]);
        text->setPosition(VLPoint(size.width / 2, size.height / 2 - 4));
        tab->addChild(text);
        // Just the private tab gets a reminder, set 8 in from its right and top edges. fillLine
        // raises it and onPressTabHandler lowers it.
        if (tag == kPrivate) {
            privateRemind = std::make_unique<BaseRemindFlagDelegate>(tab, VLPoint(size.width - 8, size.height - 8));
        }
        tabGroup->appendTab(tab, 1);
    }
    tabGroup->setPosition(VLPoint(static_cast<float>(offsetX + 80), layoutRoot()->getSize().height + 20));
    tabGroup->addSwitchTabHandler(this,
                                  [this](VLObject* tab) { onPressTabHandler(static_cast<BaseTab*>(tab)->getTag()); });
    addChild(tabGroup);
}

// A pop-up menu's item: its pictures, and a word over its middle.
DefaultMenuItem* ChatView::menuItem(const char* normal, const char* pressed, std::function<void()> onTap)
{
    return DefaultMenuItem::create("", VLSprite::create(normal), VLSprite::create(pressed), VLSprite::create(pressed),
                                   this, std::move(onTap));
}

void ChatView::onTouchButtonChannelHandler()
{
    DefaultMenuItem* privateItem = menuItem(kChannelItem, kChannelItemPressed, [this] { onSwitchToPrivateChannel(); });
    DefaultMenuItem* worldItem = menuItem(kChannelItem, kChannelItemPressed, [this] { onSwitchToWorldChannel(); });
    VL_RETURN_IF(!privateItem || !worldItem, , "ChatView: no channel menu");
    for (DefaultMenuItem* item : {privateItem, worldItem}) {
        VLSprite* text = VLSprite::create(kTabTexts[item == privateItem ? kPrivate : kWorld]);
        if (!text) {
            continue;  // the item still works without its word
        }
        const VLSize size = item->getContentSize();
        text->setPosition(VLPoint(size.width / 2, size.height / 2));
        item->addChild(text);
    }
    // The channel the player is on comes last.
    PopupMenuManager* menus = PopupMenuManager::sharedPopupMenuManager();
    // The all and system channels count as world here, so their menu lists private first and world
    // last.
    menus->appendCustomMenuItem(currentChannel == kPrivate ? worldItem : privateItem);
    menus->appendCustomMenuItem(currentChannel == kPrivate ? privateItem : worldItem);
    const float visibleHeight = VLDirector::sharedDirector()->getVisibleSize().height;
    const float buttonHeight = channelButton->getSize().height;
    // The height beyond 720 is split in half to follow the layout: with a visible height of 800
    // and a button 60 high, y is 40 + 30 + 156 = 226.
    menus->showMenu(VLPoint(198, (visibleHeight - 720) / 2 + buttonHeight / 2 + 156));
}

void ChatView::onTouchButtonMinimiseHandler()
{
    close();
    HallNotices::kShowMiniChatView.post();
}

void ChatView::onEnter()
{
    // The panel opens on the "all" tab, and the list and the channel follow
    // it even when that tab was toggled already.
    tabGroup->setToggleTabByTabTag(kAll);
    // Set by hand because toggling a tab that is already on may not call onPressTabHandler.
    currentChannel = kAll;
    BaseTouchLayer::onEnter();
    observe(SocialNotices::kPostChatMessage, [this](const pb::msg_chatMsg* message) { onChatMessage(*message); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    // Refills from the cache even if the toggle above has just done so; showMessages empties the
    // list first, so no line appears twice.
    showMessages(IMData::getInstance()->getCachedChatMessage());
    // Lifts a send lock that may still be on from before the panel was closed.
    sendButton->setTouchEnabled(true);
}

void ChatView::onExit()
{
    BaseTouchLayer::onExit();
    // A menu opened here leaves with the panel.
    PopupMenuManager::sharedPopupMenuManager()->hideMenu();
}

void ChatView::onPressTabHandler(int tag)
{
    // A tab press changes the filter and the send destination together, but not the channel
    // button's word or the input's placeholder; showChannel does those.
    currentChannel = tag;
    IMData* data = IMData::getInstance();
    std::vector<const pb::msg_chatMsg*> messages = data->getCachedChatMessage();
    switch (tag) {
    case kWorld:
        // Drops the system messages alone, so private and other chat lines stay on the world tab.
        messages.erase(std::remove_if(messages.begin(), messages.end(),
                                      [](const pb::msg_chatMsg* message) { return message->type() == pb::SYSTEM; }),
                       messages.end());
        break;
    case kSystem:
        messages = data->getCachedChatMessageByType(pb::SYSTEM);
        break;
    case kPrivate:
        privateRemind->showRemindFlag(false);
        // This case returns before showMessages, so it has to empty the list itself.
        clearList();
        for (const pb::msg_chatMsg* message : messages) {
            // A CHAT message without a receiver is not private, so the type alone does not decide.
            if (message->type() == pb::CHAT && message->has_dstcharid()) {
                onChatMessage(*message);
            }
        }
        return;
    default:
        break;
    }
    showMessages(messages);
}

// Rebuilds the list from messages the caller has already filtered. It calls parseChatMessage
// directly, so the channel test in onChatMessage does not apply here.
void ChatView::showMessages(const std::vector<const pb::msg_chatMsg*>& messages)
{
    clearList();
    for (const pb::msg_chatMsg* message : messages) {
        parseChatMessage(*message);
    }
}

void ChatView::onChatMessage(const pb::msg_chatMsg& message)
{
    // Runs before the filter so that a returning line empties the input even where it is not
    // shown, for example when the player sent to world and has since moved to the system tab.
    clearSentText(message);
    const bool shown = [&] {
        switch (message.type()) {
        case pb::WORLD:
        case pb::CHAT:
            return currentChannel != kSystem;
        case pb::SYSTEM:
            return currentChannel == kAll || currentChannel == kSystem;
        default:
            return true;
        }
    }();
    if (shown) {
        parseChatMessage(message);
    }
}

void ChatView::parseChatMessage(const pb::msg_chatMsg& message)
{
    // Types numbered above CHAT add no line; for them the list is just scrolled to its end.
    if (message.type() <= pb::CHAT) {
        ChatItem* line = getIdleItem();
        // An unfilled line is not added. It has no parent, so a later getIdleItem call can hand it
        // out again.
        if (!fillLine(line, message)) {
            return;
        }
        addLine(line);
    }
    scrollToNewest();
}

bool ChatView::fillLine(ChatItem* line, const pb::msg_chatMsg& message)
{
    // hasNewPrivateChatMessage is a shared flag that is used up here: the first private message
    // handled while it is set lowers it, and the reminder shows unless the player is already on
    // the private channel.
    if (message.type() == pb::CHAT && message.has_dstcharid() && IMData::hasNewPrivateChatMessage) {
        IMData::hasNewPrivateChatMessage = false;
        privateRemind->showRemindFlag(currentChannel != kPrivate);
    }
    if (!ChatLines::fillPanelLine(*line, message)) {
        return false;
    }
    if (message.type() != pb::SYSTEM) {
        // Replaces the listener from the line's earlier use, so a reused line reports a touch
        // once. It captures this view, which holds the lines in its pool.
        line->addTouchLabelEventListener([this](const LabelAnchorData& touched) { onTouchLabelHandler(touched); });
    }
    return true;
}

// Hands out a line without a parent: first an unused one from the pool, then, with 40 lines shown,
// the oldest of them, else a new one. A line gets its parent in addLine, where it also joins
// shownLines, so a new line is made just while fewer than 40 exist and the pool stays within
// kMaxLines. The caller must fill the line and pass it to addLine.
ChatItem* ChatView::getIdleItem()
{
    for (ChatItem* line : itemPool) {
        if (!line->getParent()) {
            return line;
        }
    }
    if (shownLines.size() >= kMaxLines) {
        ChatItem* oldest = shownLines.front();
        shownLines.erase(shownLines.begin());
        // Taking the line out of the list does not free it, since the pool still holds a
        // reference.
        oldest->removeFromParent();
        return oldest;
    }
    ChatItem* line = ChatItem::create(kLineWidth, true);
    // Without this reference the line would be freed once it left the list, and itemPool would
    // hold a dangling pointer.
    line->retain();
    itemPool.push_back(line);
    return line;
}

void ChatView::addLine(ChatItem* line)
{
    listLayout->addChild(line);
    // Must come before the update below, which sums the heights of shownLines.
    shownLines.push_back(line);
    updateChatItemByPositionY();
}

void ChatView::clearList()
{
    // The children and shownLines have to be emptied together: getIdleItem finds free lines by
    // their missing parent, while the height and the line limit go by shownLines. The lines
    // themselves live on in the pool.
    listLayout->removeAllChildren();
    shownLines.clear();
}

int ChatView::getChatContentHeight() const
{
    int height = 0;
    for (const ChatItem* line : shownLines) {
        // The sum is cut to a whole number after each line, not once at the end: two lines of 40.5
        // give 40, then 80, not 81.
        height = static_cast<int>(height + line->getSize().height);
    }
    return height;
}

void ChatView::updateChatItemByPositionY()
{
    const float height = static_cast<float>(getChatContentHeight());
    listLayout->setSize(VLSize(scrollView->getSize().width, height));
    // With the anchor at the top, y equal to the height puts the bottom edge at 0: a list 500 high
    // spans 0 to 500.
    listLayout->setPosition(VLPoint(32, height));
}

void ChatView::scrollToNewest()
{
    const float height = static_cast<float>(getChatContentHeight());
    const VLSize size = scrollView->getSize();
    // The inner container is never lower than the view: in a view 500 high, 320 of lines gives 500
    // and 900 of lines gives 900.
    scrollView->setInnerContainerSize(size.height > height ? size : VLSize(size.width, height));
    scrollView->jumpToBottom();
}

void ChatView::onTouchButtonSendHandler()
{
    // Private sends skip the wait between lines and are held back just by the short button lock
    // below.
    if (currentChannel != kPrivate) {
        const int now = TimeData::getInstance()->getNowTimeStamp();
        // A lastSendTime of 0 means nothing has gone out yet, so the first line passes. After a
        // send at 100, a press at 105 is refused and one at 106 goes through.
        if (lastSendTime >= 1 && now - lastSendTime < kSendInterval) {
            TipsManager::showAlert(LanguageManager::translate("CHAT_SPEED_TIPS"));
            return;
        }
        // Only a line that goes out starts the wait: an empty one or one on the system tab does not.
        if (!std::string(input->getText()).empty() && currentChannel != kSystem) {
            lastSendTime = now;
        }
    }
    // Locks the button for kSendLockSeconds on each press that gets this far, including one with
    // empty input or no private target.
    sendButton->setTouchEnabled(false);
    scheduleOnce([this](float) { sendButton->setTouchEnabled(true); }, kSendLockSeconds, "send_lock");
    sendChatMessage();
}

void ChatView::sendChatMessage()
{
    const std::string typed = input->getText();
    if (typed.empty()) {
        input->setText("");
        // The notice is a local line: it is neither sent nor put into IMData, so the next refill
        // of the list drops it.
        ChatItem* line = getIdleItem();
        line->setChatContent(LanguageManager::translate("CAN_NOT_SEND_NULL_MESSAGE"),
                             LanguageManager::translate("CHAT_CHANNEL_SYSTEM"), ChatLines::kSystemColour, nullptr,
                             nullptr, 0, true);
        line->setImageCellInfo(ChatLines::kSystemPicture);
        addLine(line);
        return;
    }
    const std::string content = ChatText::compose(typed);
    switch (currentChannel) {
    case kAll:
        IMProxy::getInstance()->sendChatMessage(pb::ALL, content, "", "");
        break;
    case kWorld:
        IMProxy::getInstance()->sendChatMessage(pb::WORLD, content, "", "");
        break;
    case kPrivate:
        // Without a target the typed text stays, to be sent once one is chosen.
        if (!anchor) {
            return;
        }
        IMProxy::getInstance()->sendChatMessage(pb::CHAT, content, anchor->id, anchor->name);
        break;
    default:
        // The system channel takes no text from the player: the input is emptied and nothing is
        // sent.
        input->setText("");
        return;
    }
    // Reached just after a send. The composed form is kept because that is what the returning
    // message carries; a second send before then replaces it, so the latest line is the one waited
    // for.
    sentContent = content;
}

void ChatView::clearSentText(const pb::msg_chatMsg& message)
{
    // The content alone is not enough, since another player may send the same words; the sender
    // must be the player too.
    if (!sentContent.empty() && message.content() == sentContent &&
        message.srccharid() == PlayerInfoData::getInstance()->getCharDef().charid()) {
        // The input is composed again to compare like with like: "hi" becomes "0|hi" and matches,
        // while "hi you", typed on in the meantime, does not and stays.
        if (ChatText::compose(input->getText()) == sentContent) {
            input->setText("");
        }
        // Forgotten even when the input was kept, so a later message with the same content cannot
        // empty it.
        sentContent.clear();
    }
}

// Switches the destination of sends along with the button's word and the placeholder. It neither
// toggles a tab nor refills the list.
void ChatView::showChannel(int channel)
{
    currentChannel = channel;
    channelText->loadTexture(kTabTexts[channel]);
    // The partner's name appears just for the private channel with a target set, so the anchor
    // must be updated before this is called.
    input->setPlaceHolder((channel == kPrivate && anchor
                               ? LanguageManager::translate("CHAT_INPUT_FRAME_TIPS_PRIVATE", anchor->name)
                               : LanguageManager::translate("CHAT_INPUT_FRAME_TIPS"))
                              .c_str());
}

void ChatView::setTarget(const std::string& name, const std::string& id)
{
    // No finger touched a name here, so the point is left at zero; the send code reads the id and
    // the name.
    anchor = LabelAnchorData{name, id, VLPointZero};
}

void ChatView::switchToPrivateChatMode(const std::string& charId, const std::string& charName)
{
    // The target comes first because showChannel puts its name into the placeholder. showChannel
    // is still needed before the toggle, as the tab handler changes neither the word nor the
    // placeholder.
    setTarget(charName, charId);
    showChannel(kPrivate);
    tabGroup->setToggleTabByTabTag(kPrivate);
}

void ChatView::onSwitchToWorldChannel()
{
    showChannel(kWorld);
}

void ChatView::onSwitchToPrivateChannel()
{
    // The channel turns private before a partner is picked. If the chooser cannot be made it stays
    // private, with the target that was set before, if there was one.
    showChannel(kPrivate);
    PrivateChatChooserView* chooser = PrivateChatChooserView::create();
    if (!chooser) {
        return;
    }
    chooser->addChoosePrivateChatObjectEventListener(
        [this](const PrivateChatItem* chosen) { onChoosePrivateChatObjectHandler(chosen); });
    addChild(chooser);
}

// The chooser's answer: a partner becomes the private target; none goes back to the world channel.
void ChatView::onChoosePrivateChatObjectHandler(const PrivateChatItem* chosen)
{
    if (chosen) {
        // The anchor stores its own copies of the name and id, so it does not depend on the chosen
        // item afterwards.
        setTarget(chosen->charName(), chosen->charId());
    }
    // Choosing nobody leaves the anchor as it was, so a later switch to private names the earlier
    // partner again.
    showChannel(chosen ? kPrivate : kWorld);
}

void ChatView::onTouchLabelHandler(const LabelAnchorData& touched)
{
    anchor = touched;
    if (touched.id == PlayerInfoData::getInstance()->getCharDef().charid()) {
        return;
    }
    // The handlers run later, when an item is tapped, and read the player from the anchor, because
    // touched is a reference meant for this call. menuItem takes onTap by value, so the items do
    // not depend on this local array.
    const struct {
        const char* word;
        std::function<void()> onTap;
    } kItems[] = {{"chat_add_friend.png", [this] { onAddFriendHandler(); }},
                  {"chat_private_item.png", [this] { onPrivateChatHandler(); }},
                  {"chat_view_detail.png", [this] { onViewDetailInfoHandler(); }}};
    PopupMenuManager* menus = PopupMenuManager::sharedPopupMenuManager();
    for (const auto& entry : kItems) {
        DefaultMenuItem* item = menuItem(kNameItem, kNameItemPressed, entry.onTap);
        VL_RETURN_IF(!item, , "ChatView: no name menu");
        ImageTextUtils::addImageText(item, entry.word, 0, 0);
        menus->appendCustomMenuItem(item);
    }
    menus->showMenu(touched.point);
    menus->setBackground(kNameMenuBackground, touched.point);
}

void ChatView::onAddFriendHandler()
{
    if (anchor) {
        IMProxy::getInstance()->sendAddFriendReq(anchor->id);
        // Shown as soon as the request is sent, without waiting for an answer.
        TipsManager::showAlert(LanguageManager::translate("ADD_FRIEND_REQUEST_ALREADY_SENT"));
    }
}

void ChatView::onViewDetailInfoHandler()
{
    // The details open over the screen when the server's answer comes.
    if (anchor) {
        RankProxy::getInstance()->sendGetPlayerDetailInfo(anchor->id);
    }
}

void ChatView::onPrivateChatHandler()
{
    // A half-typed text is dropped here, so words meant for everyone do not carry over into the
    // private line. The target is already in the anchor from the touch, and the list keeps its
    // current tab.
    input->setText("");
    showChannel(kPrivate);
}
