/*
 * Reveals a UTF-8 text by adding one child label per character at a moving pen position.
 * showNextWord does the work for both ways of revealing: startAnimation calls it until it returns
 * false, and update calls it when enough time has passed. The byte offset, the pen and the elapsed
 * time carry over between calls, and initLiterally resets them. Nothing here schedules updates:
 * the caller does, and again for a new text once the end has unscheduled them.
 */
#include "battle/layer/ui/LiterallyLabel.h"

#include "cocoa/VLKeepAlive.h"
#include "label_nodes/VLLabelTTF.h"

#include <algorithm>

using namespace vela;

CLiterallyLabel* CLiterallyLabel::create()
{
    auto* label = new CLiterallyLabel();
    return vlAutoreleasedIfInit(label, label->init());
}

CLiterallyLabel* CLiterallyLabel::create(const char* text, const char* fontName, float fontSize,
                                         const VLSize& dimensions, VLTextAlignment hAlignment,
                                         VLVerticalTextAlignment vAlignment)
{
    auto* label = new CLiterallyLabel();
    // A null or empty text still yields a label, since the result of initLiterally is not checked.
    if (!vlAutoreleasedIfInit(label,
                              label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment))) {
        return nullptr;
    }
    label->initLiterally(text);
    return label;
}

bool CLiterallyLabel::initWithString(const char* given, const char* font, float size, const VLSize& area,
                                     VLTextAlignment, VLVerticalTextAlignment)
{
    if (!VLNode::init()) {
        return false;
    }
    dimensions = area;
    setFontName(font);
    fontSize = size;
    text = given ? given : "";
    return true;
}

bool CLiterallyLabel::initLiterally(const char* given)
{
    if (!given || !*given) {
        return false;
    }
    text = given;
    consumed = 0;
    elapsed = 0;
    setString("");
    removeAllChildren();
    penX = 0;
    penY = 0;
    return true;
}

void CLiterallyLabel::setString(const char* font)
{
    setFontName(font);
}

void CLiterallyLabel::addAnimationOverCall(VLObject* owner, std::function<void()> onOver)
{
    overCall = ViewCallback<void()>(owner, std::move(onOver));
}

// The lead byte alone decides: 0xE4 gives 3, so the two bytes after it go into the same label.
size_t CLiterallyLabel::characterLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    return lead < 0xF0 ? 3 : 4;
}

bool CLiterallyLabel::showNextWord()
{
    if (consumed >= text.size()) {
        // The end is noticed on the call after the last character: three characters take four
        // calls. Updates stop first, so the over call does not come again each frame.
        unscheduleUpdate();
        overCall.send(this);
        return false;
    }
    // A sequence cut short at the end of the text is shown as far as it goes.
    const size_t length = std::min(characterLength(static_cast<unsigned char>(text[consumed])), text.size() - consumed);
    const std::string character = text.substr(consumed, length);
    consumed += length;
    VLLabelTTF* label = VLLabelTTF::create(character.c_str(), fontName.c_str(), fontSize);
    if (label) {
        label->setFontFillColor(colour, true);
        const float width = label->getContentSize().width;
        label->setPosition(VLPoint(penX + width / 2 - 30, penY - 20));
        addChild(label);
        penX += width > 0 ? width : blankAdvance();
    }
    // Tested after the character is placed, so the one that crosses the width stays on its line.
    // At width 600 with characters 28 wide, the 22nd brings the pen to 616 and the 23rd starts the
    // next line.
    if (penX >= dimensions.width) {
        penX = 0;
        penY -= fontSize + 5;
    }
    return true;
}

float CLiterallyLabel::blankAdvance() const
{
    // A label of blanks alone measures nothing: what a space adds between two letters.
    VLLabelTTF* spaced = VLLabelTTF::create("a a", fontName.c_str(), fontSize);
    VLLabelTTF* together = VLLabelTTF::create("aa", fontName.c_str(), fontSize);
    return spaced && together ? std::max(0.0f, spaced->getContentSize().width - together->getContentSize().width) : 0;
}

void CLiterallyLabel::startAnimation()
{
    // The over call may drop the label's last reference while showNextWord is still running.
    VLKeepAlive alive(this);
    while (showNextWord()) {
    }
}

void CLiterallyLabel::update(float dt)
{
    elapsed += dt;
    // A larger scale is slower: 2 makes the step 0.134 seconds.
    const float step = interval * speedScale;
    if (elapsed >= step) {
        showNextWord();
        // The remainder is kept: after a frame of 0.2 seconds one character appears and 0.133
        // carries over, so the following frames catch up one character each.
        elapsed -= step;
    }
}
