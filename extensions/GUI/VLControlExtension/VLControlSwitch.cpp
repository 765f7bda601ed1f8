/*
 * Runs an on/off switch as a strip that slides behind a mask. The control turns touches into a
 * slider position or a new state; the sprite clamps that position, moves its parts and renders
 * them into a fresh texture, which draw() combines with the mask in a two-texture shader. A state
 * change goes through setOn(), directly or by a tween that feeds positions back into the sprite,
 * and ends in a value-changed event. The sprite's parts and mask must be set before its first
 * layout, which its init takes care of.
 */
#include "GUI/VLControlExtension/VLControlSwitch.h"

#include "label_nodes/VLLabelTTF.h"
#include "misc_nodes/VLRenderTexture.h"
#include "platform/VLCommon.h"
#include "platform/VLGL.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaders.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"
#include "touch_dispatcher/VLTouch.h"

#include <cstddef>

namespace vela::extension {

VLControlSwitchSprite::~VLControlSwitchSprite()
{
    vlReleaseNull(onSprite);
    vlReleaseNull(offSprite);
    vlReleaseNull(thumbSprite);
    vlReleaseNull(onLabel);
    vlReleaseNull(offLabel);
    vlReleaseNull(maskTexture);
}

bool VLControlSwitchSprite::initWithMaskSprite(VLSprite* maskSprite, VLSprite* onImage, VLSprite* offImage,
                                               VLSprite* thumbImage, VLLabelTTF* onText, VLLabelTTF* offText)
{
    // The sprites are used without a null check, so the caller must have tested them; the labels
    // may be null. The mask's texture serves as a start until the layout at the end puts the
    // rendered strip in its place.
    if (!VLSprite::initWithTexture(maskSprite->getTexture())) {
        return false;
    }
    onPosition = 0;
    // At this position the thumb's centre lies half a thumb from the left edge: with an on image
    // 100 wide and a thumb 40 wide it is -100 + 20 = -80, and the thumb sits at 100 - 80 = 20.
    offPosition = -onImage->getContentSize().width + thumbImage->getContentSize().width / 2;
    sliderXPosition = onPosition;
    setOnSprite(onImage);
    setOffSprite(offImage);
    setThumbSprite(thumbImage);
    setOnLabel(onText);
    setOffLabel(offText);
    // The thumb is the one part added as a child, so it is drawn over the masked strip and is not
    // cut by the mask. The images and labels reach the screen through the strip's texture.
    addChild(thumbImage);
    setMaskTexture(maskSprite->getTexture());

    auto* program = new VLGLProgram();
    program->initWithVertexShaderByteArray(vlPositionTextureColor_vert, vlExSwitchMask_frag);
    setShaderProgram(program);
    // This gives up the reference from new; the sprite's own reference keeps the program alive for
    // the lines below.
    program->release();
    // Attribute locations take effect at link time, so they are bound before link(), while the
    // uniform locations can be asked for only after it.
    program->addAttribute(kVLAttributeNamePosition, kVLVertexAttrib_Position);
    program->addAttribute(kVLAttributeNameColor, kVLVertexAttrib_Color);
    program->addAttribute(kVLAttributeNameTexCoord, kVLVertexAttrib_TexCoords);
    VL_RETURN_FALSE_IF(!program->link(), "VLControlSwitchSprite: the mask program does not link");
    program->updateUniforms();
    textureLocation = glGetUniformLocation(program->getProgram(), "u_texture");
    maskLocation = glGetUniformLocation(program->getProgram(), "u_mask");
    setContentSize(maskTexture->getContentSize());
    needsLayout();
    return true;
}

void VLControlSwitchSprite::setMaskTexture(VLTexture2D* texture)
{
    vlSetRetained(maskTexture, texture);
}

void VLControlSwitchSprite::setOnSprite(VLSprite* sprite)
{
    vlSetRetained(onSprite, sprite);
}

void VLControlSwitchSprite::setOffSprite(VLSprite* sprite)
{
    vlSetRetained(offSprite, sprite);
}

void VLControlSwitchSprite::setThumbSprite(VLSprite* sprite)
{
    // Only the reference changes here. Init is what makes the thumb a child, so a thumb set later
    // is positioned by the layout but not added to the tree.
    vlSetRetained(thumbSprite, sprite);
}

void VLControlSwitchSprite::setOnLabel(VLLabelTTF* label)
{
    vlSetRetained(onLabel, label);
}

void VLControlSwitchSprite::setOffLabel(VLLabelTTF* label)
{
    vlSetRetained(offLabel, label);
}

void VLControlSwitchSprite::updateTweenAction(float value, const char*)
{
    // Each step of the tween goes through the clamp and renders the strip anew.
    setSliderXPosition(value);
}

void VLControlSwitchSprite::setSliderXPosition(float x)
{
    // With an off position of -80, an x of -95 becomes -80 and an x of 12 becomes 0. The layout
    // runs even when the clamped position has not changed.
    if (x <= offPosition) {
        x = offPosition;
    } else if (x >= onPosition) {
        x = onPosition;
    }
    sliderXPosition = x;
    needsLayout();
}

void VLControlSwitchSprite::needsLayout()
{
    const VLSize on = onSprite->getContentSize();
    const VLSize off = offSprite->getContentSize();
    const VLSize mask = maskTexture->getContentSize();
    const float thumbWidth = thumbSprite->getContentSize().width;
    // Does the layout at once rather than marking it for later. With both images 100 wide and a
    // thumb of 40, position 0 puts the centres of on, off and thumb at 50, 150 and 100; position
    // -80 puts them at -30, 70 and 20.
    onSprite->setPosition(VLPoint(on.width / 2 + sliderXPosition, on.height / 2));
    offSprite->setPosition(VLPoint(on.width + off.width / 2 + sliderXPosition, off.height / 2));
    thumbSprite->setPosition(VLPoint(on.width + sliderXPosition, mask.height / 2));
    if (onLabel) {
        // Each label is shifted a sixth of the thumb's width away from the thumb, which covers the
        // seam between the two images.
        onLabel->setPosition(VLPoint(onSprite->getPosition().x - thumbWidth / 6, on.height / 2));
    }
    if (offLabel) {
        offLabel->setPosition(VLPoint(offSprite->getPosition().x + thumbWidth / 6, off.height / 2));
    }

    VLRenderTexture* strip = VLRenderTexture::create(static_cast<int>(mask.width), static_cast<int>(mask.height));
    // Without a render texture the sprite keeps showing its previous one, although the parts have
    // already moved.
    if (!strip) {
        return;
    }
    strip->begin();
    // The visiting order is the drawing order: labels come after the images so that they lie on
    // top.
    onSprite->visit();
    offSprite->visit();
    if (onLabel) {
        onLabel->visit();
    }
    if (offLabel) {
        offLabel->visit();
    }
    strip->end();
    setTexture(strip->getSprite()->getTexture());
    // The rendered image is stored bottom row first, so without the flip the strip would appear
    // upside down.
    setFlipY(true);
}

void VLControlSwitchSprite::draw()
{
    // Quads still queued belong to the state set before this call, so they are drawn before the
    // program, blending and textures change.
    vlGLFlushQuadBatch();
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);
    vlGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    vlGLBindTexture2DN(0, getTexture()->getName());
    shaderProgram->setUniformLocationWith1i(textureLocation, 0);
    vlGLBindTexture2DN(1, maskTexture->getName());
    shaderProgram->setUniformLocationWith1i(maskLocation, 1);

    constexpr GLsizei stride = sizeof(vlV3F_C4B_T2F);
    // The pointers below refer to client memory that GL reads during glDrawArrays, so this copy
    // has to live until that call. Offsets count from its tl vertex, and the four vertices are
    // read in memory order as a strip.
    const vlV3F_C4B_T2F_Quad drawn = getQuad();
    const auto* base = reinterpret_cast<const char*>(&drawn.tl);
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                                      base + offsetof(vlV3F_C4B_T2F, vertices)));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                      base + offsetof(vlV3F_C4B_T2F, colors)));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                                      base + offsetof(vlV3F_C4B_T2F, texCoords)));
    VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
    // The mask was bound last, on unit 1. Unit 0 is made active again so that later code that
    // binds without choosing a unit does not hit the mask's unit.
    vlGLBindTexture2DN(0, 0);
    VL_CHECK_GL(glActiveTexture(GL_TEXTURE0));
}

VLControlSwitch::~VLControlSwitch()
{
    vlReleaseNull(switchSprite);
}

VLControlSwitch* VLControlSwitch::create(VLSprite* maskSprite, VLSprite* onSprite, VLSprite* offSprite,
                                         VLSprite* thumbSprite)
{
    return create(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

VLControlSwitch* VLControlSwitch::create(VLSprite* maskSprite, VLSprite* onSprite, VLSprite* offSprite,
                                         VLSprite* thumbSprite, VLLabelTTF* onLabel, VLLabelTTF* offLabel)
{
    auto* control = new VLControlSwitch();
    return vlAutoreleasedIfInit(
        control, control->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel));
}

bool VLControlSwitch::initWithMaskSprite(VLSprite* maskSprite, VLSprite* onSprite, VLSprite* offSprite,
                                         VLSprite* thumbSprite, VLLabelTTF* onLabel, VLLabelTTF* offLabel)
{
    VL_RETURN_FALSE_IF(!maskSprite || !onSprite || !offSprite || !thumbSprite, "VLControlSwitch: a sprite is missing");
    if (!VLControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    // Matches the sprite, whose slider starts at the on position. It is set directly, so init
    // sends no event.
    on = true;
    // The member takes the reference from new before the init runs, so the destructor releases the
    // sprite even when that init fails. Adding it as a child takes a second reference.
    switchSprite = new VLControlSwitchSprite();
    if (!switchSprite->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel)) {
        return false;
    }
    const VLSize size = switchSprite->getContentSize();
    switchSprite->setPosition(VLPoint(size.width / 2, size.height / 2));
    addChild(switchSprite);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(VLPoint(0.5f, 0.5f));
    setContentSize(size);
    return true;
}

void VLControlSwitch::setOn(bool isOn)
{
    setOn(isOn, false);
}

void VLControlSwitch::setOn(bool isOn, bool animated)
{
    // The state changes at once and the event goes out before an animated strip has arrived, so a
    // handler sees the new isOn() with the old slider position. The tween starts from the present
    // position, which lets a drag continue smoothly.
    on = isOn;
    const float target = on ? switchSprite->getOnPosition() : switchSprite->getOffPosition();
    if (animated) {
        switchSprite->runAction(
            VLActionTween::create(0.2f, "sliderXPosition", switchSprite->getSliderXPosition(), target));
    } else {
        switchSprite->setSliderXPosition(target);
    }
    sendActionsForControlEvents(VLControlEventValueChanged);
}

void VLControlSwitch::setEnabled(bool newEnabled)
{
    enabled = newEnabled;
    // The check covers a call made before init has created the strip. The flag is read when a
    // touch begins; a touch already under way runs to its end.
    if (switchSprite) {
        switchSprite->setOpacity(newEnabled ? 255 : 128);
    }
}

VLPoint VLControlSwitch::locationFromTouch(VLTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

bool VLControlSwitch::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) {
        return false;
    }
    moved = false;
    // Keeps the distance from slider to finger, so the thumb does not jump on the first move: a
    // finger at 90 with the slider at 0 stores 90, and moving to 60 gives -30.
    initialTouchXPosition = locationFromTouch(touch).x - switchSprite->getSliderXPosition();
    switchSprite->getThumbSprite()->setColor(vlGRAY);
    switchSprite->needsLayout();
    return true;
}

void VLControlSwitch::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    // Any move, however small, turns the touch into a drag, so the release goes by position
    // instead of toggling. The flag stays set until the next touch begins.
    moved = true;
    switchSprite->setSliderXPosition(locationFromTouch(touch).x - initialTouchXPosition);
}

void VLControlSwitch::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    finishTouch(touch);
}

void VLControlSwitch::vlTouchCancelled(VLTouch* touch, VLEvent*)
{
    // A cancelled touch settles like a release: it also sets a state, sends the event and brings
    // the thumb to an end position.
    finishTouch(touch);
}

void VLControlSwitch::finishTouch(VLTouch* touch)
{
    switchSprite->getThumbSprite()->setColor(vlWHITE);
    if (moved) {
        // The finger's place decides, not the thumb's: on a switch 120 wide, a release at 60 turns
        // it on and one at 59 turns it off. An unchanged state still slides the strip back to its
        // end.
        setOn(locationFromTouch(touch).x >= switchSprite->getContentSize().width / 2, true);
    } else {
        setOn(!on, true);
    }
}

}  // namespace vela::extension
