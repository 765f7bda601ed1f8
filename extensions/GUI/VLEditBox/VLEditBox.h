#pragma once

#include "GUI/VLControlExtension/VLControlButton.h"
#include "text_input_node/VLIMEDelegate.h"

#include <memory>
#include <string>

namespace vela::extension {

class VLEditBox;
class VLEditBoxImpl;
class VLScale9Sprite;

// The keyboard a box asks for (values as the scripts see them).
enum EditBoxInputMode : int {
    kEditBoxInputModeAny = 0,
    kEditBoxInputModeEmailAddr,
    kEditBoxInputModeNumeric,
    kEditBoxInputModePhoneNumber,
    kEditBoxInputModeUrl,
    kEditBoxInputModeDecimal,
    kEditBoxInputModeSingleLine,
};

// One text-entry property per value; flags do not add up.
enum EditBoxInputFlag : int {
    kEditBoxInputFlagPassword = 0,
    kEditBoxInputFlagSensitive,
    kEditBoxInputFlagInitialCapsWord,
    kEditBoxInputFlagInitialCapsSentence,
    kEditBoxInputFlagInitialCapsAllCharacters,
};

enum KeyboardReturnType : int {
    kKeyboardReturnTypeDefault = 0,
    kKeyboardReturnTypeDone,
    kKeyboardReturnTypeSend,
    kKeyboardReturnTypeSearch,
    kKeyboardReturnTypeGo,
};

// Hears a box's editing: begin, each typed change, and the end, which is
// always followed by editBoxReturn.
class VLEditBoxDelegate {
public:
    virtual ~VLEditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(VLEditBox*) {}
    virtual void editBoxEditingDidEnd(VLEditBox*) {}
    virtual void editBoxTextChanged(VLEditBox*, const std::string&) {}
    virtual void editBoxReturn(VLEditBox* editBox) = 0;
};

// The single-line text input: a push button on a nine-slice background
// that starts editing when a touch that began on it is released inside it.
// While nobody edits it, two labels show its text (or, when empty, its
// placeholder); while editing, the platform implementation's field takes
// the keyboard. When the keyboard would cover the box, the GL view slides
// up out of its way until the keyboard hides.
//
// Editing events go to the delegate, then to the script handler ("began",
// "changed", "ended" then "return").
//
//     VLEditBox* name = VLEditBox::create(VLSize(200, 40), VLScale9Sprite::create("box.png"));
//     name->setPlaceHolder("Your name");
//     name->setMaxLength(12);
//     name->setDelegate(this);
//
// Main thread only.
class VLEditBox : public VLControlButton, public VLIMEDelegate {
public:
    VLEditBox();
    ~VLEditBox() override;

    // Null when the button or the platform field cannot be made. The last
    // two backgrounds may be null.
    static VLEditBox* create(const VLSize& size, VLScale9Sprite* normalSprite, VLScale9Sprite* pressedSprite = nullptr,
                             VLScale9Sprite* disabledSprite = nullptr);
    bool initWithSizeAndBackgroundSprite(const VLSize& size, VLScale9Sprite* normalSprite);
    // The touch-up-inside action: opens the keyboard.
    void touchDownAction(VLObject* sender, unsigned int controlEvent);

    // Not owned.
    void setDelegate(VLEditBoxDelegate* delegate);
    VLEditBoxDelegate* getDelegate() { return delegate; }

    // Null is ignored.
    void setText(const char* text);
    // What the field holds now.
    const char* getText();
    void setFont(const char* fontName, int fontSize);
    void setFontName(const char* fontName);
    void setFontSize(int fontSize);
    void setFontColor(const vlColor3B& color);
    void setPlaceholderFont(const char* fontName, int fontSize);
    void setPlaceholderFontName(const char* fontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const vlColor3B& color);
    // Null is ignored.
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() { return placeHolder.c_str(); }
    void setInputMode(EditBoxInputMode mode);
    void setInputFlag(EditBoxInputFlag flag);
    void setReturnType(KeyboardReturnType returnType);
    // The longest text (in UTF-16 units) typing may make; 0 until set,
    // although a new box has no limit.
    void setMaxLength(int maxLength);
    int getMaxLength() { return maxLength; }

    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();
    int getScriptEditBoxHandler() { return scriptEditBoxHandler; }

    // The keyboard's overlap with the box at its last will-show, in design
    // points.
    float getAdjustHeight() const { return adjustHeight; }
    VLEditBoxImpl* getImplementation() { return implementation.get(); }

    void setPosition(const VLPoint& position) override;
    void setVisible(bool visible) override;
    void setContentSize(const VLSize& size) override;
    void setAnchorPoint(const VLPoint& anchor) override;
    void visit() override;
    void onEnter() override;
    // Also ends any editing.
    void onExit() override;

protected:
    void keyboardWillShow(VLIMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(VLIMEKeyboardNotificationInfo&) override {}
    void keyboardWillHide(VLIMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(VLIMEKeyboardNotificationInfo&) override {}

private:
    std::unique_ptr<VLEditBoxImpl> implementation;
    VLEditBoxDelegate* delegate = nullptr;
    EditBoxInputMode inputMode = kEditBoxInputModeSingleLine;
    EditBoxInputFlag inputFlag = kEditBoxInputFlagInitialCapsAllCharacters;
    KeyboardReturnType returnType = kKeyboardReturnTypeDefault;
    std::string text;
    std::string placeHolder;
    std::string fontName;
    std::string placeholderFontName;
    int fontSize = -1;
    int placeholderFontSize = -1;
    vlColor3B colText = vlWHITE;
    vlColor3B colPlaceHolder = {166, 166, 166};
    int maxLength = 0;
    float adjustHeight = 0;
    int scriptEditBoxHandler = 0;
};

}  // namespace vela::extension
