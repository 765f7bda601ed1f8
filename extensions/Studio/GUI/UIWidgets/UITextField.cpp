/*
 * Turns keyboard input into the text of a label and into events for one listener. The renderer
 * class edits the text, applies the limit and the mask, and has its delegate hooks raise four
 * flags; the widget forwards its setters to that renderer, and its update polls the flags, lowers
 * each one and sends the matching event. Changes that can alter the label's size end in a refit of
 * the label to the widget. Setters that affect the limit or the mask put the present text in again
 * through setText, so the display follows the new setting.
 */
#include "Studio/GUI/UIWidgets/UITextField.h"

#include "Studio/GUI/UIWidgets/UIUTF8.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionComposite.h"

#include <cstring>

namespace vela::ui {

// ---- renderer ----

UIVLTextField::~UIVLTextField() = default;

UIVLTextField* UIVLTextField::create(const char* placeholder, const char* fontName, float fontSize)
{
    auto* field = new UIVLTextField();
    field = vlAutoreleasedIfInit(field, field->initWithString("", fontName, fontSize));
    if (field && placeholder) {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

void UIVLTextField::onEnter()
{
    // The hooks below are reached through the delegate, so the flags, and with them the widget's
    // events, depend on this registration.
    VLTextFieldTTF::onEnter();
    setDelegate(this);
}

void UIVLTextField::setPasswordStyleText(const char* styleText)
{
    // The length test refuses multi-byte characters. A single byte above 0x7F is refused whether
    // char is signed (negative, so below 0x21) or unsigned (above 0x7E).
    if (!styleText || std::strlen(styleText) != 1 || styleText[0] < 0x21 || styleText[0] > 0x7E) {
        return;
    }
    passwordStyleText = styleText;
}

// Changes only what is displayed. With a limit of 4 and the mask "*", a text of six characters
// shows "****"; null counts as empty.
void UIVLTextField::setPasswordText(const char* text)
{
    int count = utf8CharCount(text ? text : "");
    if (maxLengthEnabled && count > maxLength) {
        count = maxLength;
    }
    std::string mask;
    for (int i = 0; i < count; ++i) {
        mask += passwordStyleText;
    }
    // Calls the label's own setString, past the text field's override, so that the mask does not
    // replace the typed text that getString returns.
    VLLabelTTF::setString(mask.c_str());
}

void UIVLTextField::showMaskWhenPassword()
{
    if (passwordEnabled && getCharCount() > 0) {
        setPasswordText(getString());
    }
}

void UIVLTextField::insertText(const char* text, int length)
{
    // Copied by length, so the string can be cut below without touching the caller's buffer.
    std::string inserted(text, static_cast<size_t>(length));
    // A lone newline skips the limit, so it still gets through to the base class when the field is
    // full.
    if (inserted != "\n" && maxLengthEnabled) {
        const int present = getCharCount();
        if (present >= maxLength) {
            // A full field returns before the base class is called, so the refused key raises no
            // insert flag.
            showMaskWhenPassword();
            return;
        }
        // Cuts to the room left: with a limit of 5 and 3 characters present, "abcd" goes in as
        // "ab". The count is in characters while resize takes bytes, hence the conversion.
        inserted.resize(utf8PrefixBytes(inserted, maxLength - present));
    }
    VLTextFieldTTF::insertText(inserted.c_str(), static_cast<int>(inserted.size()));
    // The mask is drawn again after the base class has changed the text, and the caret is placed
    // last because its position depends on the width of what is now shown.
    showMaskWhenPassword();
    placeCaret();
}

void UIVLTextField::deleteBackward()
{
    VLTextFieldTTF::deleteBackward();
    showMaskWhenPassword();
    placeCaret();
}

void UIVLTextField::setString(const char* text)
{
    VLTextFieldTTF::setString(text);
    placeCaret();
}

void UIVLTextField::showCaret(bool shown)
{
    // Created on the first attach. Its colour and height are those of the label at that moment;
    // this method does not refresh them later.
    if (!caret && shown) {
        const vlColor3B ink = getColor();
        caret = VLLayerColor::create(vlColor4B{ink.r, ink.g, ink.b, 255}, 2, getFontSize());
        if (!caret) {
            return;
        }
        addChild(caret);
    }
    if (!caret) {
        return;
    }
    // Stops the earlier blink first: repeated attaches would otherwise stack blinks, and one still
    // running could make a hidden caret visible again.
    caret->stopAllActions();
    caret->setVisible(shown && getDimensions().width <= 0);
    if (caret->isVisible()) {
        caret->runAction(VLRepeatForever::create(VLBlink::create(1.0f, 1)));
        placeCaret();
    }
}

void UIVLTextField::placeCaret()
{
    if (caret) {
        const VLSize box = getContentSize();
        // An empty field puts the caret at 0, because the box then has the placeholder's width.
        // Otherwise, a box of 80 by 24 with font size 20 gives x = 81 and y = 2, which centres a
        // caret of that height.
        caret->setPosition(VLPoint(getCharCount() > 0 ? box.width + 1 : 0, (box.height - getFontSize()) / 2));
    }
}

bool UIVLTextField::onTextFieldAttachWithIME(VLTextFieldTTF*)
{
    attachRaised = true;
    showCaret(true);
    // False lets the keyboard attach; the hook only observes.
    return false;
}

bool UIVLTextField::onTextFieldDetachWithIME(VLTextFieldTTF*)
{
    detachRaised = true;
    showCaret(false);
    return false;
}

bool UIVLTextField::onTextFieldInsertText(VLTextFieldTTF*, const char* text, int length)
{
    if (length == 1 && text[0] == '\n') {
        return false;
    }
    insertRaised = true;
    return maxLengthEnabled && getCharCount() >= maxLength;
}

bool UIVLTextField::onTextFieldDeleteBackward(VLTextFieldTTF*, const char*, int)
{
    deleteRaised = true;
    return false;
}

// ---- widget ----

extension::ObjectFactory::TInfo TextField::Type("TextField", &TextField::createInstance);

TextField::~TextField()
{
    textFieldEventListener = nullptr;
    textFieldEventSelector = nullptr;
}

TextField* TextField::create()
{
    auto* field = new TextField();
    return vlAutoreleasedIfInit(field, field->init());
}

VLObject* TextField::createInstance()
{
    return create();
}

bool TextField::init()
{
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void TextField::initRenderer()
{
    textFieldRenderer = UIVLTextField::create("input words here", "Thonburi", 20);
    // The qualified call adds the label as a plain node child, and z order -1 puts it behind
    // children added at 0 or above. The text, font and password methods use this pointer
    // unchecked, so it must be set before they are called.
    VLNode::addChild(textFieldRenderer, -1, -1);
}

void TextField::onEnter()
{
    Widget::onEnter();
    // Events are sent from update, so without this the raised flags would stay unsent.
    scheduleUpdate();
}

// ---- text ----

void TextField::setText(const std::string& text)
{
    std::string shown = text;
    if (isMaxLengthEnabled()) {
        // Cut here as well because the plain branch goes through setString, which applies no
        // limit.
        shown.resize(utf8PrefixBytes(shown, getMaxLength()));
    }
    if (isPasswordEnabled()) {
        textFieldRenderer->setPasswordText(shown.c_str());
        // insertText appends and counts the present characters against the limit, so the old text
        // has to go first. The insertion then draws the mask again.
        textFieldRenderer->setString("");
        textFieldRenderer->insertText(shown.c_str(), static_cast<int>(shown.size()));
    } else {
        textFieldRenderer->setString(shown.c_str());
    }
    textfieldRendererScaleChangedWithSize();
}

const char* TextField::getStringValue()
{
    return textFieldRenderer->getString();
}

void TextField::setPlaceHolder(const std::string& value)
{
    textFieldRenderer->setPlaceHolder(value.c_str());
    textfieldRendererScaleChangedWithSize();
}

const char* TextField::getPlaceHolder()
{
    return textFieldRenderer->getPlaceHolder();
}

void TextField::setFontSize(int size)
{
    textFieldRenderer->setFontSize(static_cast<float>(size));
    textfieldRendererScaleChangedWithSize();
}

int TextField::getFontSize()
{
    return static_cast<int>(textFieldRenderer->getFontSize());
}

void TextField::setFontName(const std::string& name)
{
    textFieldRenderer->setFontName(name.c_str());
    textfieldRendererScaleChangedWithSize();
}

const char* TextField::getFontName()
{
    return textFieldRenderer->getFontName();
}

void TextField::setMaxLengthEnabled(bool enabled)
{
    textFieldRenderer->setMaxLengthEnabled(enabled);
}

bool TextField::isMaxLengthEnabled()
{
    return textFieldRenderer->isMaxLengthEnabled();
}

void TextField::setMaxLength(int length)
{
    textFieldRenderer->setMaxLength(length);
    // The argument becomes a string of its own before setText empties the renderer, so the text
    // survives being put in again. Going from "hello" to a limit of 3 leaves "hel" if the limit is
    // enabled.
    setText(getStringValue());
}

int TextField::getMaxLength()
{
    return textFieldRenderer->getMaxLength();
}

void TextField::setPasswordEnabled(bool enabled)
{
    // Set before setText, which chooses the masked or the plain path by this flag.
    textFieldRenderer->setPasswordEnabled(enabled);
    setText(getStringValue());
}

bool TextField::isPasswordEnabled()
{
    return textFieldRenderer->isPasswordEnabled();
}

void TextField::setPasswordStyleText(const char* styleText)
{
    textFieldRenderer->setPasswordStyleText(styleText);
    // Null is stored as an empty string, while the renderer keeps its present mask.
    passwordStyleText = styleText ? styleText : "";
    setText(getStringValue());
}

void TextField::setTextAreaSize(const VLSize& size)
{
    textFieldRenderer->setDimensions(size);
}

void TextField::setTextHorizontalAlignment(VLTextAlignment alignment)
{
    textFieldRenderer->setHorizontalAlignment(alignment);
}

void TextField::setTextVerticalAlignment(VLVerticalTextAlignment alignment)
{
    textFieldRenderer->setVerticalAlignment(alignment);
}

// ---- touch and keyboard ----

void TextField::setTouchSize(const VLSize& size)
{
    touchWidth = size.width;
    touchHeight = size.height;
}

bool TextField::hitTest(const VLPoint& point)
{
    if (!useTouchArea) {
        return Widget::hitTest(point);
    }
    const VLPoint local = convertToNodeSpace(point);
    // The box is laid out around the node's origin by the anchor: a touch size of 200 by 60 with
    // anchor (0.5, 0.5) accepts x from -100 to 100 and y from -30 to 30.
    const float left = -touchWidth * getAnchorPoint().x;
    const float bottom = -touchHeight * getAnchorPoint().y;
    return local.x >= left && local.x <= left + touchWidth && local.y >= bottom && local.y <= bottom + touchHeight;
}

bool TextField::onTouchBegan(VLTouch* touch, VLEvent* event)
{
    const bool claimed = Widget::onTouchBegan(touch, event);
    // The keyboard depends on the hit, not on the claim that is returned to the caller.
    if (touchHit) {
        textFieldRenderer->attachWithIME();
    }
    return claimed;
}

void TextField::attachWithIME()
{
    textFieldRenderer->attachWithIME();
}

void TextField::didNotSelectSelf()
{
    textFieldRenderer->detachWithIME();
}

// ---- events ----

void TextField::addEventListenerTextField(VLObject* target, SEL_TextFieldEvent selector)
{
    textFieldEventListener = target;
    textFieldEventSelector = selector;
}

void TextField::sendEvent(TextFiledEventType type)
{
    vlSendKeepingAlive(textFieldEventListener, textFieldEventSelector, this, type);
}

void TextField::update(float dt)
{
    Widget::update(dt);
    VLKeepAlive alive(this);  // a listener may free the field between two of its events
    if (getAttachWithIME()) {
        // Each flag is lowered before its event goes out, so one raised again by the listener is
        // kept for the next frame. Several keys typed within a frame share one flag and give one
        // event.
        setAttachWithIME(false);
        sendEvent(TEXTFIELD_EVENT_ATTACH_WITH_IME);
    }
    if (getDetachWithIME()) {
        setDetachWithIME(false);
        sendEvent(TEXTFIELD_EVENT_DETACH_WITH_IME);
    }
    if (getInsertText()) {
        setInsertText(false);
        sendEvent(TEXTFIELD_EVENT_INSERT_TEXT);
        // Typing changes the label without passing through the widget's setters, so the fit is
        // redone here, after the listener has had its chance to change the text too.
        textfieldRendererScaleChangedWithSize();
    }
    if (getDeleteBackward()) {
        setDeleteBackward(false);
        sendEvent(TEXTFIELD_EVENT_DELETE_BACKWARD);
        textfieldRendererScaleChangedWithSize();
    }
}

void TextField::setAttachWithIME(bool raised)
{
    textFieldRenderer->setAttachWithIME(raised);
}

bool TextField::getAttachWithIME()
{
    return textFieldRenderer->getAttachWithIME();
}

void TextField::setDetachWithIME(bool raised)
{
    textFieldRenderer->setDetachWithIME(raised);
}

bool TextField::getDetachWithIME()
{
    return textFieldRenderer->getDetachWithIME();
}

void TextField::setInsertText(bool raised)
{
    textFieldRenderer->setInsertText(raised);
}

bool TextField::getInsertText()
{
    return textFieldRenderer->getInsertText();
}

void TextField::setDeleteBackward(bool raised)
{
    textFieldRenderer->setDeleteBackward(raised);
}

bool TextField::getDeleteBackward()
{
    return textFieldRenderer->getDeleteBackward();
}

// ---- renderer fit and looks ----

void TextField::textfieldRendererScaleChangedWithSize()
{
    if (ignoreSize) {
        // Zero dimensions let the label take the size of its text, and the widget's size then
        // follows the label. The field is assigned directly, which does not run onSizeChanged and
        // so does not come back here.
        textFieldRenderer->setDimensions(VLSizeZero);
        textFieldRenderer->setScale(1.0f);
        size = getContentSize();
        return;
    }
    textFieldRenderer->setDimensions(size);
    const VLSize text = textFieldRenderer->getContentSize();
    // Guards the divisions below against a label with no extent.
    if (text.width <= 0 || text.height <= 0) {
        textFieldRenderer->setScale(1.0f);
        return;
    }
    // Stretches each axis on its own: a widget of 200 by 40 over a label of 200 by 50 gives scales
    // of 1 and 0.8.
    textFieldRenderer->setScaleX(size.width / text.width);
    textFieldRenderer->setScaleY(size.height / text.height);
}

void TextField::onSizeChanged()
{
    Widget::onSizeChanged();
    textfieldRendererScaleChangedWithSize();
}

void TextField::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    // The label shares the widget's anchor so that both cover the same box around the origin.
    textFieldRenderer->setAnchorPoint(anchor);
}

const VLSize& TextField::getContentSize() const
{
    return textFieldRenderer->getContentSize();
}

VLNode* TextField::getVirtualRenderer()
{
    return textFieldRenderer;
}

void TextField::updateTextureColor()
{
    updateColorToRenderer(textFieldRenderer);
}

void TextField::updateTextureOpacity()
{
    updateOpacityToRenderer(textFieldRenderer);
}

void TextField::updateTextureRGBA()
{
    updateRGBAToRenderer(textFieldRenderer);
}

// ---- clone ----

Widget* TextField::createCloneInstance()
{
    return create();
}

void TextField::copySpecialProperties(Widget* model)
{
    auto* field = dynamic_cast<TextField*>(model);
    // A model of another type leaves this field as it is.
    if (!field) {
        return;
    }
    setText(field->getStringValue());
    setPlaceHolder(field->getPlaceHolder());
    setFontSize(field->getFontSize());
    setFontName(field->getFontName());
    // Enabled before the length is set, because setMaxLength cuts the copied text only while the
    // limit is on. The text is not put in again between the two calls, so the clone's initial
    // length of 0 cannot empty it.
    setMaxLengthEnabled(field->isMaxLengthEnabled());
    setMaxLength(field->getMaxLength());
    setPasswordEnabled(field->isPasswordEnabled());
    setPasswordStyleText(field->getPasswordStyleText());
    // The flags come last: with the password on, the setters above put the text in like typing and
    // may raise the insert flag. Copying now leaves the clone with the model's pending events
    // instead.
    setAttachWithIME(field->getAttachWithIME());
    setDetachWithIME(field->getDetachWithIME());
    setInsertText(field->getInsertText());
    setDeleteBackward(field->getDeleteBackward());
}

}  // namespace vela::ui
