#pragma once

#include "Studio/GUI/Layouts/UILayout.h"
#include "base/ViewLayout.h"

#include <functional>
#include <string>

namespace vela::ui {
class ImageView;
class Label;
class LabelAtlas;
}  // namespace vela::ui

// A touched player name of a chat line: the name, the character id and
// where the finger left it.
struct LabelAnchorData {
    std::string name;
    std::string id;
    vela::VLPoint point;
};

// The chat's message text: the text kind "0", a "|", then the player's text
// with its angle brackets as entities. A received text is shown as it came,
// never unescaped, so mark-up from another player shows its characters.
namespace ChatText {
std::string compose(const std::string& typed);
// The text to show of an ALL, WORLD or CHAT content: all after the kind "0"
// and the first "|", further "|" included; false for any other kind.
bool decode(const std::string& content, std::string& text);
}  // namespace ChatText

// One chat line (layout "ui/chat_item.json"): the channel's name, the
// sender's and the receiver's names, the VIP level, the message text wrapped
// to the line's width, and, in the chat panel's full lines, a portrait cell.
// A reused line keeps what the previous message set where the new one sets
// nothing. A touch released on a name other than the player's own tells the
// listener. Main thread only.
class ChatItem : public vela::ui::Layout {
public:
    using TouchLabelListener = std::function<void(const LabelAnchorData&)>;

    static constexpr int kFontSize = 25;
    static constexpr int kLineHeight = 40;
    static constexpr int kPortraitHeight = 104;

    static ChatItem* create(int width, bool withPortrait) { return vela::vlCreate<ChatItem>(width, withPortrait); }
    using Layout::init;
    virtual bool init(int width, bool withPortrait);
    void onExit() override;
    void setSize(const vela::VLSize& size) override;

    // fromName and toName may be null (no name); vipAfterFrom tells whose the VIP level is.
    void setChatContent(const std::string& content, const std::string& channelName, const vela::vlColor3B& color,
                        const char* fromName, const char* toName, int vipLevel, bool vipAfterFrom);
    void setChannelColor(const vela::vlColor3B& color);
    // A player's portrait, VIP level and rank badge; all three 0 change nothing.
    void setImageCellInfo(int gender, int vipLevel, int score);
    // A fixed picture in place of a player's portrait.
    void setImageCellInfo(const char* imagePath);
    static const char* getAvatarIcon(int gender);
    void setLinkData(const std::string& fromName, const std::string& fromId, const std::string& toName,
                     const std::string& toId);
    void addTouchLabelEventListener(TouchLabelListener listener) { touchLabel = std::move(listener); }

    vela::ui::Label* contentLabel() const { return content; }

private:
    void onTouchLabelHandler(vela::ui::Widget* name, bool sender);
    static void placeAfter(vela::ui::Widget* label, const vela::ui::Widget* before);
    // The sender's VIP label when it goes after the sender, else the sender's name.
    vela::ui::Widget* afterSender() const;

    ViewLayout layout;
    TouchLabelListener touchLabel;
    vela::ui::Label* channel = nullptr;
    vela::ui::Label* from = nullptr;
    vela::ui::Label* to = nullptr;
    vela::ui::Label* say = nullptr;
    vela::ui::Label* separator = nullptr;
    vela::ui::Label* content = nullptr;
    vela::ui::Label* semicolon = nullptr;
    vela::ui::Label* vip = nullptr;
    std::string fromName, fromId, toName, toId;
    vela::ui::Widget* separateLine = nullptr;
    vela::ui::Widget* avatarBase = nullptr;
    vela::ui::ImageView* imageCell = nullptr;
    vela::ui::ImageView* rankMatchFlag = nullptr;
    vela::ui::Widget* vipFlag = nullptr;
    vela::ui::LabelAtlas* vipLevelDigits = nullptr;
    vela::ui::Widget* root = nullptr;
    vela::ui::Widget* container = nullptr;
    int itemWidth = 0;
    bool withPortrait = false;
    bool vipAfterSender = true;
};
