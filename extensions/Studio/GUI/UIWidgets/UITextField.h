#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "text_input_node/VLTextFieldTTF.h"

#include <string>

namespace vela::ui {

// The type's name is spelled so in the scripts that use it.
enum TextFiledEventType {
    TEXTFIELD_EVENT_ATTACH_WITH_IME = 0,
    TEXTFIELD_EVENT_DETACH_WITH_IME = 1,
    TEXTFIELD_EVENT_INSERT_TEXT = 2,
    TEXTFIELD_EVENT_DELETE_BACKWARD = 3
};

using SEL_TextFieldEvent = void (VLObject::*)(VLObject*, TextFiledEventType);
#define textfieldeventselector(_SELECTOR) static_cast<::vela::ui::SEL_TextFieldEvent>(&_SELECTOR)

// The renderer of TextField: an engine text field that is its own delegate
// once it enters the stage. It applies the character limit and the password
// mask on the keyboard's path; its delegate hooks only raise flags, which the
// widget turns into events on the next frame. Main thread only.
class UIVLTextField : public VLTextFieldTTF, public VLTextFieldDelegate {
public:
    UIVLTextField() = default;
    ~UIVLTextField() override;

    // Autoreleased, null when the label cannot initialise; a null placeholder keeps it empty.
    static UIVLTextField* create(const char* placeholder, const char* fontName, float fontSize);

    void onEnter() override;

    // Plain field access: the text and the display are not redone.
    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled; }
    void setMaxLength(int length) { maxLength = length; }
    int getMaxLength() const { return maxLength; }
    void setPasswordEnabled(bool enabled) { passwordEnabled = enabled; }
    bool isPasswordEnabled() const { return passwordEnabled; }
    // Only one printable ASCII character other than the space is taken; anything else keeps the mask.
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const { return passwordStyleText.c_str(); }
    // Shows the mask once per character of text, at most max length times while the limit holds.
    void setPasswordText(const char* text);

    // The keyboard's path, with the limit and the mask; also how code puts in masked text.
    void insertText(const char* text, int length) override;
    void deleteBackward() override;
    void setString(const char* text) override;

    bool onTextFieldAttachWithIME(VLTextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(VLTextFieldTTF* sender) override;
    // A lone "\n" is allowed without a flag; other text raises the insert flag and is
    // refused while the limit is reached.
    bool onTextFieldInsertText(VLTextFieldTTF* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(VLTextFieldTTF* sender, const char* deletedText, int length) override;

    void setAttachWithIME(bool raised) { attachRaised = raised; }
    bool getAttachWithIME() const { return attachRaised; }
    void setDetachWithIME(bool raised) { detachRaised = raised; }
    bool getDetachWithIME() const { return detachRaised; }
    void setInsertText(bool raised) { insertRaised = raised; }
    bool getInsertText() const { return insertRaised; }
    void setDeleteBackward(bool raised) { deleteRaised = raised; }
    bool getDeleteBackward() const { return deleteRaised; }

private:
    void showMaskWhenPassword();
    // While the keyboard is attached a caret blinks after the typed text (at
    // the field's start while it is empty), so the player sees where his keys
    // go. A field with a text area of its own shows none: its text's end is
    // not known outside the label.
    void showCaret(bool shown);
    void placeCaret();

    VLLayerColor* caret = nullptr;

    bool maxLengthEnabled = false;
    int maxLength = 0;
    bool passwordEnabled = false;
    std::string passwordStyleText = "*";
    bool attachRaised = false;
    bool detachRaised = false;
    bool insertRaised = false;
    bool deleteRaised = false;
};

// A widget the player types into: a grey placeholder while empty, an
// optional limit in characters, an optional password mask, the keyboard
// opened by a touch on the field. Keyboard events reach the one listener
// from update, on the frame after the input, in the order attach, detach,
// insert, delete. Main thread only; the listener target is not retained
// (its owner clears it or outlives the field).
class TextField : public Widget {
public:
    TextField() = default;
    ~TextField() override;

    static TextField* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // Cut to the limit; with the password on it goes in like typed text and raises the insert event.
    void setText(const std::string& text);
    // The typed text, never the mask or the placeholder.
    const char* getStringValue();
    void setPlaceHolder(const std::string& value);
    const char* getPlaceHolder();
    void setFontSize(int size);
    int getFontSize();
    void setFontName(const std::string& name);
    const char* getFontName();

    // Enabling alone does not cut the present text; a new length does.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled();
    void setMaxLength(int length);
    int getMaxLength();
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled();
    // Stored as given even when the renderer refuses it.
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const { return passwordStyleText.c_str(); }

    void setTouchSize(const VLSize& size);
    VLSize getTouchSize() const { return VLSize(touchWidth, touchHeight); }
    void setTouchAreaEnabled(bool enabled) { useTouchArea = enabled; }
    // With the touch area on, the box of the touch size around the anchor, edges included.
    bool hitTest(const VLPoint& point) override;
    // A touch that hits the field attaches the keyboard.
    bool onTouchBegan(VLTouch* touch, VLEvent* event) override;
    void attachWithIME();
    void didNotSelectSelf() override;

    void setTextAreaSize(const VLSize& size);
    void setTextHorizontalAlignment(VLTextAlignment alignment);
    void setTextVerticalAlignment(VLVerticalTextAlignment alignment);

    // One listener; a new call replaces the old.
    void addEventListenerTextField(VLObject* target, SEL_TextFieldEvent selector);

    void setAttachWithIME(bool raised);
    bool getAttachWithIME();
    void setDetachWithIME(bool raised);
    bool getDetachWithIME();
    void setInsertText(bool raised);
    bool getInsertText();
    void setDeleteBackward(bool raised);
    bool getDeleteBackward();

    void setAnchorPoint(const VLPoint& anchor) override;
    // The renderer's unscaled size.
    const VLSize& getContentSize() const override;
    VLNode* getVirtualRenderer() override;
    std::string getDescription() const override { return "TextField"; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void textfieldRendererScaleChangedWithSize();
    void sendEvent(TextFiledEventType type);

    UIVLTextField* textFieldRenderer = nullptr;
    float touchWidth = 0;
    float touchHeight = 0;
    bool useTouchArea = false;
    VLObject* textFieldEventListener = nullptr;
    SEL_TextFieldEvent textFieldEventSelector = nullptr;
    std::string passwordStyleText;
};

}  // namespace vela::ui
