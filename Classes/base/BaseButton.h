#pragma once

#include "base/BaseTouchSprite.h"

#include <string>

namespace vela {
class VLLabelTTF;
class VLSpriteFrame;
}  // namespace vela

// What can be switched off: setDisabled stores the flag, which its owner reads.
class IDisableableObject {
public:
    virtual ~IDisableableObject() = default;
    virtual void setDisabled(bool disabled) = 0;
    bool isDisabled() const { return disabled; }

protected:
    bool disabled = false;
};

// A push button made of a touch sprite: the normal image, and while pressed
// the pressed image (or, without one, the normal image grown to 1.1). Only
// an enabled, untoggled button takes touches; a toggled one keeps the
// pressed look; a disabled or grey one is drawn grey (its label too, when
// disabled). The image names are copied. An optional label sits at the
// centre, white (grey while disabled) with a black stroke. Main thread only.
//
//     BaseButton* ok = BaseButton::create("ui/ok.png", "ui/ok_down.png", this,
//                                         [this](vela::VLObject* sender, VLTouchEventType type) { ... },
//                                         -2147483647);
class BaseButton : public BaseTouchSprite, public IDisableableObject {
public:
    static constexpr float kPressedScale = 1.1f;

    static BaseButton* create(const char* normalFile, const char* pressedFile, vela::VLObject* owner,
                              VLTouchListener listener, int touchPriority);

    using BaseTouchSprite::init;
    virtual bool init(const char* normalFile, const char* pressedFile, vela::VLObject* owner, VLTouchListener listener,
                      int touchPriority);
    virtual void setEnabled(bool enabled);
    virtual void setToggled(bool toggled);
    virtual void setGray(bool gray);
    void setDisabled(bool disabled) override;

    bool isEnabled() const { return enabled; }
    bool isToggled() const { return toggled; }
    bool isGray() const { return gray; }
    // Each call moves the label by the offset again.
    void setText(const char* text, int fontSize, float offsetX, float offsetY);
    vela::VLLabelTTF* label() const { return text; }

    // New frames of the two images over the button's content size.
    vela::VLSpriteFrame* getPressFrame() const;
    vela::VLSpriteFrame* getNormalFrame() const;

    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchMoved(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

private:
    void showPressed();
    void showNormal();
    bool takesTouches() const { return enabled && !toggled; }
    void colourLabel();

    vela::VLLabelTTF* text = nullptr;
    bool enabled = true;
    bool toggled = false;
    bool gray = false;
    std::string normalFile;
    std::string pressedFile;
};
