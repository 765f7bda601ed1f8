#pragma once

#include "GUI/VLEditBox/VLEditBox.h"
#include "base/BaseTouchLayer.h"
#include "view/social/ChatItem.h"
#include "view/social/SocialRoutes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTabGroup.h"
class BaseUIScrollView;
class DefaultMenuItem;
class PrivateChatItem;
namespace pb {
class msg_chatMsg;
}
namespace vela::ui {
class Button;
class ImageView;
class Layout;
}  // namespace vela::ui

// The chat panel over the hall: the cached chat lines under four tabs (all,
// world, system, private), the channel the player's text goes to (world or
// private, chosen by the channel button and its partner chooser), the text
// input and its send button, a pop-up menu (PopupMenuManager) on a touched
// player name (add friend, private chat, details: the server's details of
// the player) and on the channel button, and a
// button that folds it back into the hall's mini chat. One for the program's
// run (the mediator keeps it). A send other than a private one waits 6
// seconds after the last one that went out. The player's own lines come
// back from the server like every other; the input keeps a sent text until
// it has come back, so a line the server refuses is not lost. Main thread
// only.
class ChatView : public BaseTouchLayer, public vela::extension::VLEditBoxDelegate {
public:
    // The channels: the tab's tag, the list's filter and where a send goes.
    enum Channel { kAll = 0, kWorld = 1, kSystem = 2, kPrivate = 3 };
    static constexpr int kLineWidth = 1072;
    static constexpr size_t kMaxLines = 40;
    // Whole seconds of the server's clock between two lines to everyone, as the server counts them; a line the
    // server still refuses (the clocks a second apart) comes back as its alert.
    static constexpr int kSendInterval = 6;
    static constexpr float kSendLockSeconds = 1.2f;
    static constexpr int kMaxInputCharacters = 96;
    static constexpr const char* kInputFrame = "ui/chat_view/chat_input_frame.png";

    static ChatView* create() { return vela::vlCreate<ChatView>(); }
    ~ChatView() override;
    const char* viewName() const override { return SocialRoutes::kChatView.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The private target the chat panel holds; the mini chat names it as the
    // receiver of the player's own private lines.
    static const std::optional<LabelAnchorData>& currentAnchorData() { return anchor; }

    // Starts a private chat with a friend: the private tab, the private channel, the friend named.
    void switchToPrivateChatMode(const std::string& charId, const std::string& charName);
    void sendChatMessage();

    // The return key sends nothing: the send button does.
    void editBoxReturn(vela::extension::VLEditBox*) override {}

    int channel() const { return currentChannel; }
    vela::extension::VLEditBox* inputBox() const { return input; }
    BaseTab* tab(int channel) const { return tabGroup->getTabs().at(static_cast<size_t>(channel)); }
    const std::vector<ChatItem*>& lines() const { return shownLines; }
    // Every line made so far: at most the cache's, the oldest shown one taken for the next.
    int linesMade() const { return static_cast<int>(itemPool.size()); }

private:
    bool buildInput();
    void buildList();
    void buildTabs();
    void onPressTabHandler(int tag);
    void onChatMessage(const pb::msg_chatMsg& message);
    void showMessages(const std::vector<const pb::msg_chatMsg*>& messages);
    void parseChatMessage(const pb::msg_chatMsg& message);
    // Empties the input when the message is the player's own sent line and the input still holds its text.
    void clearSentText(const pb::msg_chatMsg& message);
    // Fills a line for the message; false when its text does not decode.
    bool fillLine(ChatItem* line, const pb::msg_chatMsg& message);
    ChatItem* getIdleItem();
    void addLine(ChatItem* line);
    void clearList();
    void updateChatItemByPositionY();
    int getChatContentHeight() const;
    void scrollToNewest();

    void onTouchButtonSendHandler();
    // The channel button's menu: the private and the world channel, the one the player is on last.
    void onTouchButtonChannelHandler();
    void onTouchButtonMinimiseHandler();
    DefaultMenuItem* menuItem(const char* normal, const char* pressed, std::function<void()> onTap);
    void onSwitchToWorldChannel();
    void onSwitchToPrivateChannel();
    void onChoosePrivateChatObjectHandler(const PrivateChatItem* chosen);
    // Another player's name: the menu of add friend, private chat and details at the touch.
    void onTouchLabelHandler(const LabelAnchorData& touched);
    void onAddFriendHandler();
    void onViewDetailInfoHandler();
    void onPrivateChatHandler();
    void showChannel(int channel);
    void setTarget(const std::string& name, const std::string& id);

    static inline std::optional<LabelAnchorData> anchor;

    std::vector<ChatItem*> itemPool;  // retained
    std::vector<ChatItem*> shownLines;
    vela::extension::VLEditBox* input = nullptr;
    vela::ui::Button* channelButton = nullptr;
    vela::ui::Button* sendButton = nullptr;
    vela::ui::ImageView* channelText = nullptr;
    vela::ui::Widget* frame = nullptr;
    BaseUIScrollView* scrollView = nullptr;
    vela::ui::Layout* listLayout = nullptr;
    BaseTabGroup* tabGroup = nullptr;
    std::unique_ptr<BaseRemindFlagDelegate> privateRemind;
    int currentChannel = kWorld;
    int offsetX = 0;
    int lastSendTime = 0;
    std::string sentContent;  // the content of the last line sent, until it comes back
};
