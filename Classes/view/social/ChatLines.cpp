/*
 * Turns a chat message into a filled ChatItem, in one variant for the panel and one for the mini
 * chat. Both first decode the text, then pick the channel label, colours, names and VIP level by
 * message type and write them through the small helpers above them. A message with a receiver
 * counts as incoming or outgoing by comparing the receiver's id with the player's own. Nothing is
 * stored here: the player's data is read from PlayerInfoData, and the panel variant hands the
 * private partner on to IMData.
 */
#include "view/social/ChatLines.h"

#include "manager/LanguageManager.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/im.pb.h"

using namespace vela;

namespace {

const pb::CharDef& self()
{
    return PlayerInfoData::getInstance()->getCharDef();
}

std::string channelName(const char* key)
{
    return LanguageManager::translate(key);
}

// The channel key also picks the body colour: the system key gives kSystemColour, another key
// kContentColour. channelColour goes to the channel's label, so a private line has its label in
// kPrivateColour and its text in kContentColour. from and to point into strings owned by the
// message or the player's data, which must stay unchanged during the call.
void fill(ChatItem& line, const std::string& text, const char* channelKey, const vlColor3B& channelColour,
          const char* from, const char* to, int vip, bool vipAfterFrom)
{
    const bool system = std::string(channelKey) == "CHAT_CHANNEL_SYSTEM";
    line.setChatContent(text, channelName(channelKey), system ? ChatLines::kSystemColour : ChatLines::kContentColour,
                        from, to, vip, vipAfterFrom);
    line.setChannelColor(channelColour);
}

void senderCell(ChatItem& line, const pb::msg_chatMsg& message)
{
    line.setImageCellInfo(message.srcgender(), message.srcvip(), message.srcscore());
}

void ownCell(ChatItem& line)
{
    line.setImageCellInfo(self().gender(), self().viplevel(), self().elitematchscore());
}

// The own cell when the sender is the player, else the sender's.
void speakerCell(ChatItem& line, const pb::msg_chatMsg& message)
{
    if (message.srccharid() == self().charid()) {
        ownCell(line);
    } else {
        senderCell(line, message);
    }
}

// The decoded text of a message other than the system's; false when it does not decode.
bool decoded(const pb::msg_chatMsg& message, std::string& text)
{
    // System text is taken whole, while a player's text carries its kind in front: "0|hi|you"
    // gives "hi|you", and "1|hi" does not decode.
    if (message.type() == pb::SYSTEM) {
        text = message.content();
        return true;
    }
    return ChatText::decode(message.content(), text);
}

}  // namespace

bool ChatLines::fillPanelLine(ChatItem& line, const pb::msg_chatMsg& message)
{
    std::string text;
    // Decoding comes before the first write to the line, so a reused line is not left half changed
    // when this returns false.
    if (!decoded(message, text)) {
        return false;
    }
    const char* sender = message.srccharname().c_str();
    switch (message.type()) {
    case pb::ALL:
        // The panel passes 0 as the VIP level of the text; the cell helpers hand the level to the
        // portrait cell instead.
        fill(line, text, "CHAT_CHANNEL_CURRENT", kChannelColour, sender, nullptr, 0, true);
        senderCell(line, message);
        line.setLinkData(sender, message.srccharid(), "", "");
        return true;
    case pb::WORLD:
        fill(line, text, "CHAT_CHANNEL_WORLD", kChannelColour, sender, nullptr, 0, true);
        speakerCell(line, message);
        line.setLinkData(sender, message.srccharid(), "", "");
        return true;
    case pb::SYSTEM:
        fill(line, text, "CHAT_CHANNEL_SYSTEM", kSystemColour, nullptr, nullptr, 0, true);
        line.setImageCellInfo(kSystemPicture);
        return true;
    default:
        break;
    }
    if (!message.has_dstcharid()) {
        fill(line, text, "CHAT_CHANNEL_CURRENT", kChannelColour, sender, nullptr, 0, true);
        ownCell(line);
        line.setLinkData(sender, message.srccharid(), "", "");
    } else if (message.dstcharid() == self().charid()) {
        // Incoming: if the player's id is 7, a message from 9 to 7 lands here and 9 is the partner
        // to remember.
        fill(line, text, "CHAT_CHANNEL_PRIVATE", kPrivateColour, sender, self().charname().c_str(), 0, true);
        senderCell(line, message);
        line.setLinkData(sender, message.srccharid(), self().charname(), self().charid());
        IMData::getInstance()->pushRecentPrivateChatObject(message.srccharid(), message.srccharname());
    } else {
        // Outgoing: a message from 7 to 9 has 9 as its partner. The first name comes from the
        // player's own data, not from the message.
        fill(line, text, "CHAT_CHANNEL_PRIVATE", kPrivateColour, self().charname().c_str(),
             message.tocharname().c_str(), 0, true);
        speakerCell(line, message);
        line.setLinkData(self().charname(), self().charid(), message.tocharname(), message.dstcharid());
        // The partner is pushed on each fill, so refilling the list from cached messages pushes
        // the partners again, in message order.
        IMData::getInstance()->pushRecentPrivateChatObject(message.dstcharid(), message.tocharname());
    }
    return true;
}

// Works like fillPanelLine, but records no recent partner and puts the VIP level into the line's
// text.
bool ChatLines::fillMiniLine(ChatItem& line, const pb::msg_chatMsg& message)
{
    std::string text;
    if (!decoded(message, text)) {
        return false;
    }
    const char* sender = message.srccharname().c_str();
    switch (message.type()) {
    case pb::ALL:
        fill(line, text, "CHAT_CHANNEL_CURRENT", kChannelColour, sender, nullptr, message.srcvip(), true);
        ownCell(line);
        line.setLinkData(sender, message.srccharid(), "", "");
        return true;
    case pb::WORLD:
        fill(line, text, "CHAT_CHANNEL_WORLD", kChannelColour, sender, nullptr, message.srcvip(), true);
        speakerCell(line, message);
        return true;
    case pb::SYSTEM:
        fill(line, text, "CHAT_CHANNEL_SYSTEM", kSystemColour, nullptr, nullptr, 0, true);
        return true;
    default:
        break;
    }
    if (!message.has_dstcharid()) {
        fill(line, text, "CHAT_CHANNEL_CURRENT", kChannelColour, sender, nullptr, message.srcvip(), true);
        return true;
    }
    if (message.dstcharid() == self().charid()) {
        fill(line, text, "CHAT_CHANNEL_PRIVATE", kPrivateColour, sender, self().charname().c_str(), message.srcvip(),
             false);
    } else {
        fill(line, text, "CHAT_CHANNEL_PRIVATE", kPrivateColour, self().charname().c_str(),
             message.tocharname().c_str(), self().viplevel(), true);
    }
    line.setImageCellInfo(kSystemPicture);
    return true;
}
