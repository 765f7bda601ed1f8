/*
 * Shows a button's state by swapping its image or its scale and by greying it, and passes touches
 * on to the base sprite. Whether a touch is taken depends on enabled and toggled alone; the gray
 * and disabled flags do not stop one.
 */
#include "base/BaseButton.h"

#include "label_nodes/VLLabelTTF.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "utils/VLColorUtil.h"

using namespace vela;

namespace {

constexpr vlColor3B kEnabledText = {255, 255, 255};
constexpr vlColor3B kDisabledText = {166, 166, 166};

}  // namespace

BaseButton* BaseButton::create(const char* normal, const char* pressed, VLObject* owner, VLTouchListener listener,
                               int priority)
{
    return vlCreate<BaseButton>(normal, pressed, owner, std::move(listener), priority);
}

bool BaseButton::init(const char* normal, const char* pressed, VLObject* owner, VLTouchListener listener, int priority)
{
    if (!BaseTouchSprite::init(normal, owner, std::move(listener), priority)) {
        return false;
    }
    // The normal name must not be null, as it is copied into a string; a null pressed name becomes
    // empty, which selects the scaling look.
    normalFile = normal;
    pressedFile = pressed ? pressed : "";
    return true;
}

VLSpriteFrame* BaseButton::getPressFrame() const
{
    // The frame is cut at the button's current content size, so a larger pressed image shows only
    // that part.
    const VLSize size = getContentSize();
    return VLSpriteFrame::create(pressedFile.c_str(), VLRect(0, 0, size.width, size.height));
}

VLSpriteFrame* BaseButton::getNormalFrame() const
{
    const VLSize size = getContentSize();
    return VLSpriteFrame::create(normalFile.c_str(), VLRect(0, 0, size.width, size.height));
}

void BaseButton::showPressed()
{
    if (pressedFile.empty()) {
        setScale(kPressedScale);
    } else if (VLSpriteFrame* frame = getPressFrame()) {
        setDisplayFrame(frame);
    }
}

void BaseButton::showNormal()
{
    if (pressedFile.empty()) {
        setScale(1.0f);
    } else if (VLSpriteFrame* frame = getNormalFrame()) {
        setDisplayFrame(frame);
    }
}

void BaseButton::colourLabel()
{
    if (text) {
        text->setColor(enabled ? kEnabledText : kDisabledText);
    }
}

void BaseButton::setEnabled(bool value)
{
    // Keeps both flags in step. Calling setDisabled directly changes neither the look nor the
    // taking of touches.
    setDisabled(!value);
    enabled = value;
    if (VLSpriteFrame* frame = getNormalFrame()) {
        setDisplayFrame(frame);
    }
    if (enabled) {
        VLColorUtil::removeGray(this, true);
    } else {
        VLColorUtil::addGray(this, true);
    }
    colourLabel();
}

void BaseButton::setToggled(bool value)
{
    toggled = value;
    if (toggled) {
        showPressed();
    } else {
        showNormal();
    }
}

void BaseButton::setGray(bool value)
{
    gray = value;
    if (gray) {
        VLColorUtil::addGray(this, true);
    } else {
        VLColorUtil::removeGray(this, true);
    }
}

void BaseButton::setDisabled(bool value)
{
    disabled = value;
}

void BaseButton::setText(const char* line, int fontSize, float offsetX, float offsetY)
{
    // The label is made on the first call and held only as a child of the button. Later calls
    // shift it from where it stands: two calls with offsetY 5 leave it 10 above the centre.
    if (!text) {
        text = VLLabelTTF::create("", "Arial", static_cast<float>(fontSize));
        text->enableStroke(vlc3(0, 0, 0), 2);
        const VLSize size = getContentSize();
        text->setPosition(VLPoint(size.width / 2, size.height / 2));
        addChild(text);
    }
    // Needed here too, since the button may have been disabled before it had a label.
    colourLabel();
    text->setFontSize(static_cast<float>(fontSize));
    text->setPosition(text->getPosition() + VLPoint(offsetX, offsetY));
    text->setString(line ? line : "");
}

bool BaseButton::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    if (!takesTouches()) {
        return false;
    }
    const bool claimed = BaseTouchSprite::vlTouchBegan(touch, event);
    if (claimed) {
        showPressed();
    }
    return claimed;
}

void BaseButton::vlTouchMoved(VLTouch* touch, VLEvent* event)
{
    // The base sees the move first, so isMovedOut is asked about the current position.
    BaseTouchSprite::vlTouchMoved(touch, event);
    if (isMovedOut()) {
        showNormal();
    } else {
        showPressed();
    }
}

void BaseButton::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    if (!takesTouches()) {
        return;
    }
    // The normal look returns before the base handles the end, so a look set during that handling,
    // such as a toggle, is not overwritten.
    showNormal();
    BaseTouchSprite::vlTouchEnded(touch, event);
}
