#pragma once

#include "label_nodes/VLLabelTTF.h"
#include "text_input_node/VLIMEDelegate.h"

#include <string>

namespace vela {

class VLTextFieldTTF;

// Veto hooks of a text field: answering true stops the action. Every hook
// answers false (allow) unless overridden.
class VLTextFieldDelegate {
public:
    virtual ~VLTextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(VLTextFieldTTF* sender);
    virtual bool onTextFieldDetachWithIME(VLTextFieldTTF* sender);
    // text holds length bytes of UTF-8; a typed newline is asked about on
    // its own as "\n".
    virtual bool onTextFieldInsertText(VLTextFieldTTF* sender, const char* text, int length);
    // The last UTF-8 character of the input, about to be deleted.
    virtual bool onTextFieldDeleteBackward(VLTextFieldTTF* sender, const char* deletedText, int length);
    virtual bool onDraw(VLTextFieldTTF* sender);
};

// An editable TTF label: keyboard text from the IME dispatcher is appended
// to the input text, backward deletion removes its last UTF-8 character and
// a newline ends the editing (it detaches from the input method, which
// closes the keyboard). While the input is empty the label shows the
// placeholder in the placeholder colour. In secure mode the label shows one
// mask character per typed character and the typed text never leaves the
// field except through getString.
//
//     VLTextFieldTTF* name = VLTextFieldTTF::textFieldWithPlaceHolder("Your name", "DejaVu Sans", 20);
//     name->setDelegate(this);
//     name->attachWithIME();
class VLTextFieldTTF : public VLLabelTTF, public VLIMEDelegate {
public:
    VLTextFieldTTF();
    ~VLTextFieldTTF() override;

    // Autoreleased, null when the label cannot initialise.
    static VLTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const VLSize& dimensions,
                                                    VLTextAlignment alignment, const char* fontName, float fontSize);
    static VLTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    bool initWithPlaceHolder(const char* placeholder, const VLSize& dimensions, VLTextAlignment alignment,
                             const char* fontName, float fontSize);
    bool initWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    // Also open (attach) or close (detach) the keyboard of the GL view.
    bool attachWithIME() override;
    bool detachWithIME() override;

    VLTextFieldDelegate* getDelegate() const { return delegate; }
    // Not retained.
    void setDelegate(VLTextFieldDelegate* value) { delegate = value; }

    // UTF-8 characters of the input text.
    int getCharCount() const { return charCount; }

    // The input text; null is taken as empty.
    void setString(const char* text) override;
    const char* getString() override { return inputText.c_str(); }

    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return placeHolder.c_str(); }
    const vlColor3B& getColorSpaceHolder() const { return colorSpaceHolder; }
    void setColorSpaceHolder(const vlColor3B& color) { colorSpaceHolder = color; }

    void setSecureTextEntry(bool value);
    bool isSecureTextEntry() const { return secureTextEntry; }

    void draw() override;

protected:
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, int length) override;
    void deleteBackward() override;
    const char* getContentText() override { return inputText.c_str(); }

private:
    // Shows the input text, its mask or the placeholder.
    void refreshShownText();

    VLTextFieldDelegate* delegate = nullptr;
    int charCount = 0;
    std::string inputText;
    std::string placeHolder;
    vlColor3B colorSpaceHolder = {127, 127, 127};
    bool secureTextEntry = false;
};

}  // namespace vela
