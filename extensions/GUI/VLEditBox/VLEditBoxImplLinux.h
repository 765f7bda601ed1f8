#pragma once

#include "GUI/VLEditBox/VLEditBoxImpl.h"
#include "platform/VLSurfaceView.h"
#include "text_input_node/VLTextFieldTTF.h"

namespace vela {
class VLLabelTTF;
}  // namespace vela

namespace vela::extension {

class VLEditBoxImplLinux;

// The keyboard a field asks for, in the numbers the input-mode, flag and
// return-type tables give. A desktop keyboard has one layout and nothing
// reads these: they are only kept, and change nothing typed.
struct VLTextInputTraits {
    int keyboardType = 0;
    int returnKeyType = 0;
    // 1: no autocorrection.
    int autocorrectionType = 0;
    // 1: each word, 2: each sentence, 3: all characters.
    int autocapitalizationType = 0;
};

// The field an edit box types into: the engine's text field, a hidden
// child of the box that shows and takes the keyboard while editing. It
// tells its implementation when editing begins and ends and when typing
// changed the text, lets the surface end the editing when a click lands
// outside it, and draws its text only inside its text rectangle.
class CustomUITextField : public VLTextFieldTTF, public VLSurfaceTextField {
public:
    // Autoreleased; null when the label cannot be made.
    static CustomUITextField* create(VLEditBoxImplLinux* owner, const char* fontName, float fontSize);

    VLTextInputTraits& traits() { return inputTraits; }
    // Where the text shows and is edited within `bounds` (surface pixels,
    // which are this platform's points): inset on every side by 5 design
    // points, 5 x the view's horizontal scale.
    VLRect textRectForBounds(const VLRect& bounds) const;
    VLRect editingRectForBounds(const VLRect& bounds) const { return textRectForBounds(bounds); }
    // The implementation is going: no more reports.
    void disown();

    void setString(const char* text) override;
    // Drawn cut to the box's text area.
    void visit() override;

    bool attachWithIME() override;
    bool isFirstResponder() const override;
    bool containsSurfacePoint(float x, float y) const override;
    void resignFirstResponder() override;

protected:
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, int length) override;
    void deleteBackward() override;

private:
    explicit CustomUITextField(VLEditBoxImplLinux* owner) : owner(owner) {}

    VLEditBoxImplLinux* owner;
    VLTextInputTraits inputTraits;
    // Set while keyboard input changes the text.
    bool typing = false;
};

// The edit box on this platform: the engine-drawn field under the window's
// keyboard, and the two labels (text and placeholder) drawn while nobody
// edits. Main thread only.
class VLEditBoxImplLinux : public VLEditBoxImpl, public VLTextFieldDelegate {
public:
    explicit VLEditBoxImplLinux(VLEditBox* editBox) : VLEditBoxImpl(editBox) {}
    ~VLEditBoxImplLinux() override;

    bool initWithSize(const VLSize& size) override;
    void setFont(const char* fontName, int fontSize) override;
    void setFontColor(const vlColor3B& color) override;
    // The placeholder keeps the text's font on this platform.
    void setPlaceholderFont(const char*, int) override {}
    void setPlaceholderFontColor(const vlColor3B& color) override;
    void setInputMode(EditBoxInputMode mode) override;
    void setInputFlag(EditBoxInputFlag flag) override;
    void setMaxLength(int length) override { maxLength = length; }
    int getMaxLength() override { return maxLength; }
    void setReturnType(KeyboardReturnType returnType) override;
    bool isEditing() override { return editState; }
    void setText(const char* text) override;
    const char* getText() override { return textField->getString(); }
    void setPlaceHolder(const char* text) override;
    void doAnimationWhenKeyboardMove(float duration, float distance) override;
    void openKeyboard() override;
    void closeKeyboard() override;
    // The field and the labels are children of the box and follow it.
    void setPosition(const VLPoint&) override {}
    void setVisible(bool) override {}
    void setContentSize(const VLSize& size) override;
    void setAnchorPoint(const VLPoint&) override {}
    void visit() override {}
    void onEnter() override;
    void onEndEditing() override;

    CustomUITextField* getTextField() { return textField; }
    VLLabelTTF* getTextLabel() { return textLabel; }
    VLLabelTTF* getPlaceholderLabel() { return placeholderLabel; }
    // The box's rectangle on the surface (pixels, origin top left).
    VLRect surfaceFrame();
    // Where the field's text shows (its editing rectangle), in world points.
    VLRect textAreaInPoints();

    // From the field.
    void textFieldDidBeginEditing();
    void textFieldDidEndEditing();
    void textFieldTextChanged();

protected:
    // The length limit, in UTF-16 units.
    bool onTextFieldInsertText(VLTextFieldTTF* sender, const char* text, int length) override;

private:
    void initInactiveLabels(const VLSize& size);
    void placeInactiveLabels();
    // The text label shows the field's text (or its mask), cut to the box.
    void setInactiveText();
    void showInactiveLabels();
    void sendScriptEvent(const char* name);
    template <typename Send>
    void sendKeepingBox(const Send& send);

    CustomUITextField* textField = nullptr;
    VLLabelTTF* textLabel = nullptr;
    VLLabelTTF* placeholderLabel = nullptr;
    VLSize contentSize;
    int maxLength = -1;
    bool editState = false;
};

}  // namespace vela::extension
