/*
 * Draws a check box from stacked sprites, backgrounds and crosses, and flips its selected state
 * when a touch ends on it with focus. Loads go through loadPart, which records the file and fits
 * the sprite to the box. The press looks choose the background, while setSelectedState controls
 * the normal cross separately, so a press does not disturb the mark. Listeners hear of a change
 * made by touch, not of one made by calling setSelectedState.
 */
#include "Studio/GUI/UIWidgets/UICheckBox.h"

#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "sprite_nodes/VLSprite.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::ui {

extension::ObjectFactory::TInfo CheckBox::Type("CheckBox", &CheckBox::createInstance);

CheckBox::~CheckBox()
{
    // The target is only borrowed: this class stores the bare pointer, so it drops it here without
    // releasing it.
    checkBoxEventListener = nullptr;
    checkBoxEventSelector = nullptr;
}

CheckBox* CheckBox::create()
{
    auto* box = new CheckBox();
    return vlAutoreleasedIfInit(box, box->init());
}

VLObject* CheckBox::createInstance()
{
    return create();
}

bool CheckBox::init()
{
    if (!Widget::init()) {
        return false;
    }
    setSelectedState(false);
    setTouchEnabled(true);
    return true;
}

void CheckBox::initRenderer()
{
    for (Image& image : images) {
        image.renderer = VLSprite::create();
        // The sprites share one z order, so among themselves they draw in the order they are
        // added, which is that of the array.
        VLNode::addChild(image.renderer, -1, -1);
    }
}

// ---- images ----

void CheckBox::loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                            const char* backGroundDisabled, const char* frontCrossDisabled, TextureResType texType)
{
    loadTextureBackGround(backGround, texType);
    loadTextureBackGroundSelected(backGroundSelected, texType);
    loadTextureFrontCross(cross, texType);
    loadTextureBackGroundDisabled(backGroundDisabled, texType);
    loadTextureFrontCrossDisabled(frontCrossDisabled, texType);
}

void CheckBox::loadTextureBackGround(const char* fileName, TextureResType texType)
{
    loadPart(BACKGROUND, fileName, texType);
}

void CheckBox::loadTextureBackGroundSelected(const char* fileName, TextureResType texType)
{
    loadPart(BACKGROUND_SELECTED, fileName, texType);
}

void CheckBox::loadTextureFrontCross(const char* fileName, TextureResType texType)
{
    loadPart(FRONT_CROSS, fileName, texType);
}

void CheckBox::loadTextureBackGroundDisabled(const char* fileName, TextureResType texType)
{
    loadPart(BACKGROUND_DISABLED, fileName, texType);
}

void CheckBox::loadTextureFrontCrossDisabled(const char* fileName, TextureResType texType)
{
    loadPart(FRONT_CROSS_DISABLED, fileName, texType);
}

// A null or empty name keeps the part as it was. Otherwise the sprite is fitted only after the
// load, since fitPart measures the new texture, and then anchor, flips and colour are applied
// again. The parts are plain sprites, so the insets passed are zero.
void CheckBox::loadPart(Part part, const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    Image& image = images[part];
    image.fileName = fileName;
    image.texType = texType;
    loadRendererImage(image.renderer, fileName, texType, VLRectZero);
    fitPart(part);
    updateAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    updateRGBAToRenderer(image.renderer);
}

void CheckBox::fitPart(Part part)
{
    VLSprite* renderer = images[part].renderer;
    if (ignoreSize) {
        renderer->setScale(1.0f);
        // Only the normal background sets the box's size; the crosses and other backgrounds keep
        // their natural size without affecting it.
        if (part == BACKGROUND) {
            size = renderer->getContentSize();
        }
    } else {
        // With a fixed size every part is scaled to the whole box, crosses included: on a 40 by 40
        // box, an 80 by 80 texture is drawn at half scale.
        scaleRendererTo(renderer, size, renderer->getContentSize());
    }
}

void CheckBox::onSizeChanged()
{
    Widget::onSizeChanged();
    for (int part = 0; part < PART_COUNT; ++part) {
        fitPart(static_cast<Part>(part));
    }
}

// ---- state ----

void CheckBox::setSelectedState(bool selected)
{
    if (selected == isSelected) {
        return;
    }
    isSelected = selected;
    images[FRONT_CROSS].renderer->setVisible(selected);
}

void CheckBox::addEventListenerCheckBox(VLObject* target, SEL_SelectedStateEvent selector)
{
    checkBoxEventListener = target;
    checkBoxEventSelector = selector;
}

void CheckBox::selectedEvent()
{
    vlSendKeepingAlive(checkBoxEventListener, checkBoxEventSelector, this, CHECKBOX_STATE_EVENT_SELECTED);
}

void CheckBox::unSelectedEvent()
{
    vlSendKeepingAlive(checkBoxEventListener, checkBoxEventSelector, this, CHECKBOX_STATE_EVENT_UNSELECTED);
}

void CheckBox::onTouchEnded(VLTouch* touch, VLEvent*)
{
    if (!enabled || !touchEnabled) {
        return;
    }
    touchEndPos = touch->getLocation();
    // Focus is read before it is cleared below; a touch that has lost it toggles nothing but is
    // still handed up.
    if (focus) {
        // Goes out before the toggle, so a touch listener still sees the old state. The state is
        // read afterwards: if that listener selects an unselected box, the branch below unselects
        // it again.
        sendTouchEvent(TOUCH_EVENT_ENDED);
        if (isSelected) {
            setSelectedState(false);
            unSelectedEvent();
        } else {
            // The state changes before the event is sent, so the listener finds the box already
            // selected.
            setSelectedState(true);
            selectedEvent();
        }
    }
    setFocused(false);
    handUp(2, this, touchEndPos);
}

// ---- looks ----

void CheckBox::showParts(bool background, bool backgroundSelected, bool backgroundDisabled)
{
    images[BACKGROUND].renderer->setVisible(background);
    images[BACKGROUND_SELECTED].renderer->setVisible(backgroundSelected);
    images[BACKGROUND_DISABLED].renderer->setVisible(backgroundDisabled);
    // Hidden for every look; the disabled look turns it back on after this call, so that order
    // must stay.
    images[FRONT_CROSS_DISABLED].renderer->setVisible(false);
}

void CheckBox::onPressStateChangedToNormal()
{
    showParts(true, false, false);
}

void CheckBox::onPressStateChangedToPressed()
{
    showParts(false, true, false);
}

void CheckBox::onPressStateChangedToDisabled()
{
    showParts(false, false, true);
    images[FRONT_CROSS].renderer->setVisible(false);
    // The disabled cross replaces the normal one, and only on a selected box.
    if (isSelected) {
        images[FRONT_CROSS_DISABLED].renderer->setVisible(true);
    }
}

void CheckBox::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    // All parts share the widget's anchor, which keeps crosses and backgrounds lined up.
    for (Image& image : images) {
        image.renderer->setAnchorPoint(anchor);
    }
}

const VLSize& CheckBox::getContentSize() const
{
    return images[BACKGROUND].renderer->getContentSize();
}

VLNode* CheckBox::getVirtualRenderer()
{
    // The normal background stands for the box in every look, even while another background is the
    // visible one.
    return images[BACKGROUND].renderer;
}

void CheckBox::updateTextureColor()
{
    for (Image& image : images) {
        updateColorToRenderer(image.renderer);
    }
}

void CheckBox::updateTextureOpacity()
{
    for (Image& image : images) {
        updateOpacityToRenderer(image.renderer);
    }
}

void CheckBox::updateTextureRGBA()
{
    for (Image& image : images) {
        updateRGBAToRenderer(image.renderer);
    }
}

void CheckBox::updateFlippedX()
{
    for (Image& image : images) {
        image.renderer->setFlipX(flippedX);
    }
}

void CheckBox::updateFlippedY()
{
    for (Image& image : images) {
        image.renderer->setFlipY(flippedY);
    }
}

Widget* CheckBox::createCloneInstance()
{
    return create();
}

void CheckBox::copySpecialProperties(Widget* model)
{
    auto* box = dynamic_cast<CheckBox*>(model);
    if (!box) {
        return;
    }
    for (int part = 0; part < PART_COUNT; ++part) {
        // Parts the model never loaded have an empty name, which loadPart skips. The selected
        // state is copied last; the listener is not copied here.
        loadPart(static_cast<Part>(part), box->images[part].fileName.c_str(), box->images[part].texType);
    }
    setSelectedState(box->isSelected);
}

}  // namespace vela::ui
