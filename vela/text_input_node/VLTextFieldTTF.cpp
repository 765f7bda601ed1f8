/*
 * Keeps the typed text in inputText and hands the label base only what is to be seen: the text,
 * its mask or the placeholder. Keyboard input arrives in insertText and deleteBackward, which ask
 * the delegate first and then go through setString, where the count and the shown text are
 * renewed. Attach requests go to the dispatcher, which calls back into the can... hooks; the
 * keyboard is switched only when it reports success.
 */
#include "text_input_node/VLTextFieldTTF.h"

#include "cocoa/VLKeepAlive.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/VLViewHost.h"

namespace vela {

namespace {

// What secure mode shows for each typed character ("•").
const char* const kMask = "\xe2\x80\xa2";

// Continuation bytes have the bit form 10xxxxxx: 0xA2 & 0xC0 gives 0x80, while the lead byte 0xE2
// gives 0xC0.
bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Counts the bytes that start a character: "a•" is 61 E2 80 A2, four bytes but a count of 2.
int utf8CharacterCount(const std::string& text)
{
    int count = 0;
    for (char byte : text) {
        count += isContinuationByte(byte) ? 0 : 1;
    }
    return count;
}

void setKeyboardOpen(bool open)
{
    VLViewHost* host = VLViewHost::current();
    if (VLEGLViewProtocol* view = host ? host->getOpenGLView() : nullptr) {
        view->setIMEKeyboardState(open);
    }
}

}  // namespace

bool VLTextFieldDelegate::onTextFieldAttachWithIME(VLTextFieldTTF*)
{
    return false;
}

bool VLTextFieldDelegate::onTextFieldDetachWithIME(VLTextFieldTTF*)
{
    return false;
}

bool VLTextFieldDelegate::onTextFieldInsertText(VLTextFieldTTF*, const char*, int)
{
    return false;
}

bool VLTextFieldDelegate::onTextFieldDeleteBackward(VLTextFieldTTF*, const char*, int)
{
    return false;
}

bool VLTextFieldDelegate::onDraw(VLTextFieldTTF*)
{
    return false;
}

VLTextFieldTTF::VLTextFieldTTF() = default;

VLTextFieldTTF::~VLTextFieldTTF() = default;

VLTextFieldTTF* VLTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const VLSize& dimensions,
                                                         VLTextAlignment alignment, const char* fontName,
                                                         float fontSize)
{
    VLTextFieldTTF* field = new VLTextFieldTTF();
    if (!field->initWithPlaceHolder("", dimensions, alignment, fontName, fontSize)) {
        // Not yet autoreleased at this point, so a failed field is deleted directly.
        delete field;
        return nullptr;
    }
    field->autorelease();
    if (placeholder != nullptr) {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

VLTextFieldTTF* VLTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize)
{
    return textFieldWithPlaceHolder(placeholder, VLSizeZero, kVLTextAlignmentLeft, fontName, fontSize);
}

bool VLTextFieldTTF::initWithPlaceHolder(const char* placeholder, const VLSize& dimensions, VLTextAlignment alignment,
                                         const char* fontName, float fontSize)
{
    if (placeholder != nullptr) {
        placeHolder = placeholder;
    }
    return VLLabelTTF::initWithString(placeHolder.c_str(), fontName, fontSize, dimensions, alignment);
}

bool VLTextFieldTTF::initWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize)
{
    return initWithPlaceHolder(placeholder, VLSizeZero, kVLTextAlignmentLeft, fontName, fontSize);
}

bool VLTextFieldTTF::attachWithIME()
{
    const bool attached = VLIMEDelegate::attachWithIME();
    if (attached) {
        setKeyboardOpen(true);
    }
    return attached;
}

bool VLTextFieldTTF::detachWithIME()
{
    // When another delegate attaches, the dispatcher takes the input method from this field
    // without calling this method, so a handover between two fields does not close the keyboard.
    const bool detached = VLIMEDelegate::detachWithIME();
    if (detached) {
        setKeyboardOpen(false);
    }
    return detached;
}

bool VLTextFieldTTF::canAttachWithIME()
{
    // A true answer from the delegate is a veto, hence the negation.
    return delegate == nullptr || !delegate->onTextFieldAttachWithIME(this);
}

bool VLTextFieldTTF::canDetachWithIME()
{
    return delegate == nullptr || !delegate->onTextFieldDetachWithIME(this);
}

void VLTextFieldTTF::insertText(const char* text, int length)
{
    // The delegate may remove the field, on the newline above all.
    VLKeepAlive alive(this, delegate);
    // The length is needed because text has no terminator. For "ab\ncd" the delegate is asked
    // about "ab", then about "\n" alone, and "cd" is never offered.
    std::string inserted(text, static_cast<size_t>(length));
    const size_t newline = inserted.find('\n');
    if (newline != std::string::npos) {
        // The newline ends the editing; what follows it is dropped.
        inserted.resize(newline);
    }
    if (!inserted.empty()) {
        if (delegate != nullptr &&
            delegate->onTextFieldInsertText(this, inserted.c_str(), static_cast<int>(inserted.size()))) {
            return;
        }
        setString((inputText + inserted).c_str());
    }
    if (newline == std::string::npos) {
        return;
    }
    if (delegate != nullptr && delegate->onTextFieldInsertText(this, "\n", 1)) {
        return;
    }
    detachWithIME();
}

void VLTextFieldTTF::deleteBackward()
{
    if (inputText.empty()) {
        return;
    }
    // Walks back to the lead byte of the last character. For "a•" start goes from 3 to 1, so
    // length is 3 and "a" remains. The start > 0 test ends the walk at the front of the text if no
    // lead byte turns up.
    size_t start = inputText.size() - 1;
    while (start > 0 && isContinuationByte(inputText[start])) {
        --start;
    }
    const int length = static_cast<int>(inputText.size() - start);
    VLKeepAlive alive(this, delegate);
    // The deleted text is passed as a pointer into inputText, so it is valid only until the input
    // changes.
    if (delegate != nullptr && delegate->onTextFieldDeleteBackward(this, inputText.c_str() + start, length)) {
        return;
    }
    setString(inputText.substr(0, start).c_str());
}

void VLTextFieldTTF::setString(const char* text)
{
    inputText = text != nullptr ? text : "";
    // Must come before the refresh, which builds the mask from charCount.
    charCount = utf8CharacterCount(inputText);
    refreshShownText();
}

void VLTextFieldTTF::setPlaceHolder(const char* text)
{
    placeHolder = text != nullptr ? text : "";
    // With input present the placeholder is not on show; the new one appears once the input is
    // emptied.
    if (inputText.empty()) {
        refreshShownText();
    }
}

void VLTextFieldTTF::setSecureTextEntry(bool value)
{
    if (secureTextEntry != value) {
        secureTextEntry = value;
        refreshShownText();
    }
}

// The calls name VLLabelTTF because a plain setString would reach the override above, which would
// replace inputText with the mask or placeholder and call back here.
void VLTextFieldTTF::refreshShownText()
{
    if (inputText.empty()) {
        VLLabelTTF::setString(placeHolder.c_str());
    } else if (secureTextEntry) {
        // One mask per character, so the shown width gives away no encoding.
        std::string mask;
        for (int i = 0; i < charCount; ++i) {
            mask += kMask;
        }
        VLLabelTTF::setString(mask.c_str());
    } else {
        VLLabelTTF::setString(inputText.c_str());
    }
}

void VLTextFieldTTF::draw()
{
    if (delegate != nullptr && delegate->onDraw(this)) {
        return;
    }
    if (!inputText.empty()) {
        VLLabelTTF::draw();
        return;
    }
    // Copied by value, since setColor is about to change the label's own colour; it is put back
    // after drawing so that typed text keeps it.
    const vlColor3B color = getColor();
    setColor(colorSpaceHolder);
    VLLabelTTF::draw();
    setColor(color);
}

}  // namespace vela
