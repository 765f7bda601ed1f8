/*
 * Lays out one chat line: a header of channel, names and VIP mark, with the wrapped text under it
 * and an optional portrait. init binds the widgets of a layout and puts tap handlers on both
 * names; setChatContent then chains the header pieces from left to right, since each takes its
 * place from the one before, and measures the text to size the item. Portrait data and the link
 * data behind the names come through their own setters. ChatText wraps typed text for sending and
 * unwraps what arrives.
 */
#include "view/social/ChatItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy2.h"

#include <cmath>
#include <cstdio>

using namespace vela;

namespace {

// The text kind "0" and its separator, before every player's text.
constexpr const char* kPrefix = "0|";

// Continues the search behind each replacement, so inserted text is not scanned again. The
// searched string must not be empty, as an empty match would be found without end.
std::string replaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Finds the widget of the name in the layout; false when it is missing.
template <typename W>
bool bind(const ViewLayout& layout, W*& widget, const char* name)
{
    widget = layout.find<W>(name);
    return widget != nullptr;
}

}  // namespace

std::string ChatText::compose(const std::string& typed)
{
    // Typed "<b>" becomes "0|&lt;b&gt;". The prefix holds neither bracket, so escaping the joined
    // string leaves it intact.
    return replaceAll(replaceAll(kPrefix + typed, "<", "&lt;"), ">", "&gt;");
}

bool ChatText::decode(const std::string& content, std::string& text)
{
    // Only the first "|" separates: the text is everything after it, so a
    // typed "|" reaches every client as it was typed.
    if (content.rfind(kPrefix, 0) != 0) {
        return false;
    }
    text = content.substr(std::char_traits<char>::length(kPrefix));
    return true;
}

bool ChatItem::init(int width, bool portrait)
{
    if (!Layout::init()) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 1));
    itemWidth = width;
    withPortrait = portrait;
    root = layout.loadInto(this, "ChatItem", "ui/chat_item.json");
    if (!root) {
        return false;
    }
    root->setAnchorPoint(VLPoint(0, 1));
    root->setPosition(VLPoint(portrait ? 0 : -kPortraitHeight, 0));
    ui::Widget* placeholder = nullptr;
    // The chain stops at the first missing name and init fails, so later methods can use the bound
    // widgets without null tests.
    if (!(bind(layout, separateLine, "seperate_line") && bind(layout, avatarBase, "avatar_base") &&
          bind(layout, imageCell, "image_cell") && bind(layout, container, "container") &&
          bind(layout, rankMatchFlag, "rank_match_flag") && bind(layout, vipFlag, "vip_flag") &&
          bind(layout, vipLevelDigits, "vip_level") && bind(layout, channel, "channel") &&
          bind(layout, from, "character_from") && bind(layout, to, "character_to") && bind(layout, say, "say") &&
          bind(layout, separator, "seperator") && bind(layout, semicolon, "semicolon") && bind(layout, vip, "vip") &&
          bind(layout, placeholder, "content"))) {
        return false;
    }
    if (!portrait) {
        imageCell->setEnabled(false);
        container->setPosition(container->getPosition() + VLPoint(4, 0));
        separateLine->setEnabled(false);
        avatarBase->setEnabled(false);
    }
    channel->setPosition(channel->getPosition() + VLPoint(-8, 0));
    placeholder->removeFromParent();
    TouchRelay::onTap(from, this, [this] { onTouchLabelHandler(from, true); });
    TouchRelay::onTap(to, this, [this] { onTouchLabelHandler(to, false); });
    return true;
}

void ChatItem::onExit()
{
    Layout::onExit();
    setPosition(VLPoint(12, 0));
}

void ChatItem::setSize(const VLSize& size)
{
    Layout::setSize(size);
    if (root) {
        // The layout's widgets stand below its root's bottom edge: the root
        // sits a line's height above the line's top.
        root->setSize(size);
        root->setPosition(VLPoint(root->getPosition().x, 2 * size.height));
    }
}

// Reads the position and width the earlier widget has now, so its text and place must be final
// first. One at x 40 and 60 wide puts the label at x 100.
void ChatItem::placeAfter(ui::Widget* label, const ui::Widget* before)
{
    label->setPosition(VLPoint(before->getPosition().x + before->getContentSize().width, before->getPosition().y));
}

// The widget that ends the sender part. setChatContent must have set vipAfterSender and the
// enabled state of the VIP mark before asking.
ui::Widget* ChatItem::afterSender() const
{
    return vipAfterSender && vip->isEnabled() ? static_cast<ui::Widget*>(vip) : static_cast<ui::Widget*>(from);
}

// A null name means that side is missing, and a VIP level of 0 or less hides the mark. With both
// names and the mark after the sender, the order is channel, sender, mark, separator, receiver,
// say, semicolon; with the mark after the receiver, it moves between receiver and say. Without
// names only the channel and the semicolon remain.
void ChatItem::setChatContent(const std::string& text, const std::string& channelName, const vlColor3B& color,
                              const char* fromText, const char* toText, int vipLevel, bool vipAfterFrom)
{
    setPosition(VLPoint(12, 0));
    channel->setText(channelName);
    vipAfterSender = vipAfterFrom;
    from->setEnabled(fromText != nullptr);
    vip->setEnabled(vipLevel > 0);
    say->setEnabled(fromText != nullptr || toText != nullptr);
    char vipText[24];
    std::snprintf(vipText, sizeof vipText, "VIP%d", vipLevel);
    if (fromText) {
        placeAfter(from, channel);
        from->setText(LanguageManager::translate("CHAT_CHARACTER", fromText));
        if (vipAfterFrom && vip->isEnabled()) {
            vip->setText(vipText);
            placeAfter(vip, from);
        }
    } else {
        placeAfter(semicolon, channel);
    }
    separator->setEnabled(toText != nullptr);
    to->setEnabled(toText != nullptr);
    if (toText) {
        placeAfter(separator, afterSender());
        placeAfter(to, separator);
        to->setText(LanguageManager::translate("CHAT_CHARACTER", toText));
        if (!vipAfterFrom && vip->isEnabled()) {
            vip->setText(vipText);
            placeAfter(vip, to);
            placeAfter(say, vip);
        } else {
            placeAfter(say, to);
        }
        placeAfter(semicolon, say);
    } else if (fromText) {
        placeAfter(say, afterSender());
        placeAfter(semicolon, say);
    } else {
        vip->setEnabled(false);
        say->setEnabled(false);
    }

    // The scratch label has no text area, so its width is that of the unwrapped text. A width of
    // 700 in a 300 wide item gives ceil(2.33) = 3 lines.
    ui::Label* scratch = ui::Label::create();
    scratch->setFontSize(kFontSize);
    scratch->setText(text);
    const float lines = std::ceil(scratch->getContentSize().width / static_cast<float>(itemWidth));
    if (!content) {
        content = ui::Label::create();
        content->setTextHorizontalAlignment(kVLTextAlignmentLeft);
        content->setTextVerticalAlignment(kVLVerticalTextAlignmentTop);
        content->setAnchorPoint(VLPoint(0, 1));
        content->setFontSize(kFontSize);
        container->addChild(content);
    }
    content->setPosition(VLPoint(4, channel->getPosition().y - 20));
    content->setColor(color);
    content->setTextAreaSize(VLSize(static_cast<float>(itemWidth), lines * kLineHeight));
    content->setText(text);
    // The extra line is the header: 3 lines of text take 4 line heights. A single line beside a
    // portrait takes the portrait's height instead.
    const float height = withPortrait && lines == 1 ? kPortraitHeight : (lines + 1) * kLineHeight;
    setSize(VLSize(static_cast<float>(itemWidth), height));
}

void ChatItem::setChannelColor(const vlColor3B& color)
{
    channel->setColor(color);
    semicolon->setColor(color);
    say->setColor(color);
}

const char* ChatItem::getAvatarIcon(int gender)
{
    // A value other than 1, 0 included, gets the girl picture.
    return gender == 1 ? "ui/character_info_view/boy.png" : "ui/character_info_view/girl.png";
}

void ChatItem::setImageCellInfo(int gender, int vipLevel, int score)
{
    // All zeros are taken as no data, and the cell stays as it was.
    if (gender == 0 && vipLevel == 0 && score == 0) {
        return;
    }
    avatarBase->setEnabled(true);
    imageCell->loadTexture(getAvatarIcon(gender));
    rankMatchFlag->setEnabled(true);
    vipFlag->setEnabled(true);
    vipLevelDigits->setEnabled(true);
    char badge[64];
    std::snprintf(badge, sizeof badge, "ui/character_info_view/rank_%d.png",
                  CBattleModeProxy2::byScoreGetEliteRankType(score));
    rankMatchFlag->loadTexture(badge);
    vipLevelDigits->setStringValue(std::to_string(vipLevel));
}

// Shows a plain picture without the player badges; the other overload switches them on again.
void ChatItem::setImageCellInfo(const char* imagePath)
{
    avatarBase->setEnabled(false);
    rankMatchFlag->setEnabled(false);
    vipFlag->setEnabled(false);
    vipLevelDigits->setEnabled(false);
    imageCell->loadTexture(imagePath);
}

// The tap handlers read these fields at the time of the tap, so a reused item only needs new
// values here.
void ChatItem::setLinkData(const std::string& fromNameText, const std::string& fromIdText,
                           const std::string& toNameText, const std::string& toIdText)
{
    fromName = fromNameText;
    fromId = fromIdText;
    toName = toNameText;
    toId = toIdText;
}

void ChatItem::onTouchLabelHandler(ui::Widget* name, bool sender)
{
    const std::string& touchedName = sender ? fromName : toName;
    const std::string& touchedId = sender ? fromId : toId;
    const pb::CharDef& self = PlayerInfoData::getInstance()->getCharDef();
    // Both name and id must match to count as the player's own label, which is not reported; nor
    // is a tap while no callback is set.
    if ((touchedName == self.charname() && touchedId == self.charid()) || !touchLabel) {
        return;
    }
    touchLabel(LabelAnchorData{touchedName, touchedId, name->getTouchEndPos()});
}
