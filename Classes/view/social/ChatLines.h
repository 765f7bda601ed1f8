#pragma once

#include "cocoa/VLTypes.h"
#include "view/social/ChatItem.h"

namespace pb {
class msg_chatMsg;
}

// How a received chat message becomes a line, in the chat panel and in the
// hall's mini chat: the channel's name and colours, the names on the line,
// whose VIP level it shows and the portrait cell. Another player's text and
// name go onto the line as they came. Main thread only.
namespace ChatLines {

inline constexpr vela::vlColor3B kContentColour = vela::vlc3(255, 248, 170);
inline constexpr vela::vlColor3B kChannelColour = vela::vlc3(235, 181, 15);
inline constexpr vela::vlColor3B kSystemColour = vela::vlc3(255, 154, 154);
inline constexpr vela::vlColor3B kPrivateColour = vela::vlc3(229, 61, 156);
inline constexpr const char* kSystemPicture = "ui/chat_view/buge_big.png";

// A line of the chat panel; false (the line untouched) when the text does
// not decode. A private line records its partner among the recent ones.
bool fillPanelLine(ChatItem& line, const pb::msg_chatMsg& message);
// A line of the mini chat. The player's own private line names the
// message's receiver, whoever the chat panel's target is now.
bool fillMiniLine(ChatItem& line, const pb::msg_chatMsg& message);

}  // namespace ChatLines
