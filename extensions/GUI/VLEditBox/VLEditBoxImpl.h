#pragma once

#include "GUI/VLEditBox/VLEditBox.h"

namespace vela::extension {

// The platform half of an edit box: the field that takes the keyboard and
// the labels that show the text while nobody edits. The box keeps the
// settings and forwards each one; the implementation sends the editing
// events to the delegate it holds. Main thread only.
class VLEditBoxImpl {
public:
    explicit VLEditBoxImpl(VLEditBox* editBox) : editBox(editBox) {}
    virtual ~VLEditBoxImpl() = default;

    virtual bool initWithSize(const VLSize& size) = 0;
    virtual void setFont(const char* fontName, int fontSize) = 0;
    virtual void setFontColor(const vlColor3B& color) = 0;
    virtual void setPlaceholderFont(const char* fontName, int fontSize) = 0;
    virtual void setPlaceholderFontColor(const vlColor3B& color) = 0;
    virtual void setInputMode(EditBoxInputMode mode) = 0;
    virtual void setInputFlag(EditBoxInputFlag flag) = 0;
    // Negative: no limit.
    virtual void setMaxLength(int maxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(KeyboardReturnType returnType) = 0;
    virtual bool isEditing() = 0;
    virtual void setText(const char* text) = 0;
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* text) = 0;
    // The box's share of moving the view out of the keyboard's way.
    virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const VLPoint& position) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const VLSize& size) = 0;
    virtual void setAnchorPoint(const VLPoint& anchor) = 0;
    virtual void visit() = 0;
    virtual void onEnter() = 0;
    virtual void onEndEditing() = 0;

    // Not owned.
    void setDelegate(VLEditBoxDelegate* value) { delegate = value; }
    VLEditBoxDelegate* getDelegate() { return delegate; }
    VLEditBox* getVLEditBox() { return editBox; }

protected:
    VLEditBoxDelegate* delegate = nullptr;
    VLEditBox* editBox;
};

// This platform's implementation for the box.
VLEditBoxImpl* __createSystemEditBox(VLEditBox* editBox);

}  // namespace vela::extension
