/*
 * Maps document properties onto concrete engine nodes. A loader creates its node and overrides
 * handlers for the property types it knows; a handler compares the property name, calls the
 * matching setter and passes what it does not know to its base loader, so a name climbs the class
 * chain until some level takes it. The handlers cast the node statically, so a loader must be
 * given nodes of the class it creates or one derived from it. The three vlbSet functions go by
 * interface instead and report whether they set anything.
 */
#include "VLBReader/VLClassLoaders.h"

#include "VLBReader/VLBFile.h"

#include "GUI/VLControlExtension/VLControlButton.h"
#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "GUI/VLScrollView/VLScrollView.h"
#include "base_nodes/VLProtocols.h"
#include "cocoa/VLString.h"
#include "label_nodes/VLLabelBMFont.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "menu_nodes/VLMenu.h"
#include "menu_nodes/VLMenuItemSprite.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "sprite_nodes/VLSprite.h"

#include <cstring>
#include <string>

namespace vela::extension {

namespace {

// Compares the characters, since == on two C strings would compare addresses. The match is exact
// and case-sensitive.
bool is(const char* name, const char* expected)
{
    return std::strcmp(name, expected) == 0;
}

// "<base>|1", "|2" and "|3" address the normal, highlighted and disabled states.
bool stateOf(const char* name, const char* base, VLControlState& state)
{
    // For the name "titleTTF|1" and the base "title" the prefix matches, but the remainder "TTF|1"
    // equals no suffix, so the result is false. This keeps title, titleTTF, titleTTFSize and
    // titleColor apart although they begin alike.
    const size_t length = std::strlen(base);
    if (std::strncmp(name, base, length) != 0) {
        return false;
    }
    // The whole remainder is compared, so a bare "|" ends the match instead of a read past it.
    static const struct {
        const char* suffix;
        VLControlState state;
    } suffixes[] = {{"|1", VLControlStateNormal}, {"|2", VLControlStateHighlighted}, {"|3", VLControlStateDisabled}};
    for (const auto& suffix : suffixes) {
        if (std::strcmp(name + length, suffix.suffix) == 0) {
            // Written on a match alone. The callers declare the state without a value and read it
            // just after a true result.
            state = suffix.state;
            return true;
        }
    }
    return false;
}

}  // namespace

// --- properties every drawn node takes ---------------------------------------

bool vlbSetColorNamed(VLNode* node, const char* name, vlColor3B value)
{
    // The cast is to an interface and checked at run time, so a node of whatever class is served
    // if it implements the protocol. A null node gives a null pointer here and so a false result.
    auto* rgba = dynamic_cast<VLRGBAProtocol*>(node);
    // False means that nothing was set, either because the name differs or because the node has no
    // colour; the caller cannot tell the two apart.
    if (!is(name, "color") || !rgba) {
        return false;
    }
    rgba->setColor(value);
    return true;
}

bool vlbSetOpacityNamed(VLNode* node, const char* name, unsigned char value)
{
    auto* rgba = dynamic_cast<VLRGBAProtocol*>(node);
    // Tests the same interface as the colour setter, so a node that accepts "color" there accepts
    // "opacity" here.
    if (!is(name, "opacity") || !rgba) {
        return false;
    }
    rgba->setOpacity(value);
    return true;
}

bool vlbSetBlendFuncNamed(VLNode* node, const char* name, vlBlendFunc value)
{
    // Blending is a separate interface from colour and opacity, so a node may accept one and
    // refuse the other.
    auto* blend = dynamic_cast<VLBlendProtocol*>(node);
    if (!is(name, "blendFunc") || !blend) {
        return false;
    }
    blend->setBlendFunc(value);
    return true;
}

// --- layers ------------------------------------------------------------------

VLNode* VLLayerLoader::createVLNode(VLNode*, VLBReader*)
{
    // The parent and the reader are not used, so the new node comes back unattached.
    return VLLayer::create();
}

void VLLayerLoader::onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value, VLBReader* reader)
{
    // The cast is unchecked: a loader that inherits this handler must create a VLLayer or a class
    // derived from it.
    auto* layer = static_cast<VLLayer*>(node);
    if (is(name, "isTouchEnabled")) {
        layer->setTouchEnabled(value);
    } else if (is(name, "isAccelerometerEnabled")) {
        layer->setAccelerometerEnabled(value);
    } else if (!is(name, "isMouseEnabled") && !is(name, "isKeyboardEnabled")) {
        // Reached by names other than the four known here. The mouse and keyboard flags are
        // accepted and dropped, so the base handler does not see them.
        VLNodeLoader::onHandlePropTypeCheck(node, parent, name, value, reader);
    }
}

VLNode* VLLayerColorLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLLayerColor::create();
}

VLNode* VLLayerGradientLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLLayerGradient::create();
}

void VLLayerGradientLoader::onHandlePropTypeColor3(VLNode* node, VLNode* parent, const char* name, vlColor3B value,
                                                   VLBReader* reader)
{
    auto* gradient = static_cast<VLLayerGradient*>(node);
    if (is(name, "startColor")) {
        gradient->setStartColor(value);
    } else if (is(name, "endColor")) {
        gradient->setEndColor(value);
    } else {
        // Other colour names, such as "color", climb to the layer loader. The call has to be
        // qualified with the base class: an unqualified one would be dispatched back to this
        // override and recurse without end.
        VLLayerLoader::onHandlePropTypeColor3(node, parent, name, value, reader);
    }
}

void VLLayerGradientLoader::onHandlePropTypeByte(VLNode* node, VLNode* parent, const char* name, unsigned char value,
                                                 VLBReader* reader)
{
    auto* gradient = static_cast<VLLayerGradient*>(node);
    if (is(name, "startOpacity")) {
        gradient->setStartOpacity(value);
    } else if (is(name, "endOpacity")) {
        gradient->setEndOpacity(value);
    } else {
        // "opacity" itself matches neither end of the gradient and takes this path.
        VLLayerLoader::onHandlePropTypeByte(node, parent, name, value, reader);
    }
}

void VLLayerGradientLoader::onHandlePropTypePoint(VLNode* node, VLNode* parent, const char* name, VLPoint value,
                                                  VLBReader* reader)
{
    if (is(name, "vector")) {
        static_cast<VLLayerGradient*>(node)->setVector(value);
    } else {
        VLLayerLoader::onHandlePropTypePoint(node, parent, name, value, reader);
    }
}

VLNode* VLMenuLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLMenu::create();
}

// --- sprites, labels, particles ----------------------------------------------

VLNode* VLSpriteLoader::createVLNode(VLNode*, VLBReader*)
{
    // The sprite is made without a frame; its frame arrives later as the "displayFrame" property.
    return VLSprite::create();
}

void VLSpriteLoader::onHandlePropTypeSpriteFrame(VLNode* node, VLNode* parent, const char* name, VLSpriteFrame* value,
                                                 VLBReader* reader)
{
    // The name is tested before the value. A null "displayFrame", which the reader gives for an
    // empty file name or an image that cannot be loaded, ends here and the sprite keeps what it
    // had. With both tests in one condition, that null would go to the base handler like an
    // unknown name.
    if (!is(name, "displayFrame")) {
        VLNodeLoader::onHandlePropTypeSpriteFrame(node, parent, name, value, reader);
    } else if (value) {
        static_cast<VLSprite*>(node)->setDisplayFrame(value);
    }
}

void VLSpriteLoader::onHandlePropTypeFlip(VLNode* node, VLNode* parent, const char* name, bool* value,
                                          VLBReader* reader)
{
    if (is(name, "flip")) {
        // The value points to two flags, x first. Both are written, so {false, true} sets the y
        // flip and also clears an earlier x flip.
        static_cast<VLSprite*>(node)->setFlipX(value[0]);
        static_cast<VLSprite*>(node)->setFlipY(value[1]);
    } else {
        VLNodeLoader::onHandlePropTypeFlip(node, parent, name, value, reader);
    }
}

VLNode* VLLabelBMFontLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLLabelBMFont::create();
}

void VLLabelBMFontLoader::onHandlePropTypeFntFile(VLNode* node, VLNode* parent, const char* name, const char* value,
                                                  VLBReader* reader)
{
    if (is(name, "fntFile")) {
        // Font file and text come through separate handler calls, and each is passed on at once
        // without waiting for the other.
        static_cast<VLLabelBMFont*>(node)->setFntFile(value);
    } else {
        VLNodeLoader::onHandlePropTypeFntFile(node, parent, name, value, reader);
    }
}

void VLLabelBMFontLoader::onHandlePropTypeText(VLNode* node, VLNode* parent, const char* name, const char* value,
                                               VLBReader* reader)
{
    if (is(name, "string")) {
        static_cast<VLLabelBMFont*>(node)->setString(value);
    } else {
        VLNodeLoader::onHandlePropTypeText(node, parent, name, value, reader);
    }
}

VLNode* VLLabelTTFLoader::createVLNode(VLNode*, VLBReader*)
{
    // Text, font name, font size, alignment and dimensions reach the label through five different
    // handlers, because the property type picks the handler and the name then picks the setter
    // within it.
    return VLLabelTTF::create();
}

void VLLabelTTFLoader::onHandlePropTypeFontTTF(VLNode* node, VLNode* parent, const char* name, const char* value,
                                               VLBReader* reader)
{
    if (is(name, "fontName")) {
        static_cast<VLLabelTTF*>(node)->setFontName(value);
    } else {
        VLNodeLoader::onHandlePropTypeFontTTF(node, parent, name, value, reader);
    }
}

void VLLabelTTFLoader::onHandlePropTypeText(VLNode* node, VLNode* parent, const char* name, const char* value,
                                            VLBReader* reader)
{
    if (is(name, "string")) {
        static_cast<VLLabelTTF*>(node)->setString(value);
    } else {
        VLNodeLoader::onHandlePropTypeText(node, parent, name, value, reader);
    }
}

void VLLabelTTFLoader::onHandlePropTypeFloatScale(VLNode* node, VLNode* parent, const char* name, float value,
                                                  VLBReader* reader)
{
    if (is(name, "fontSize")) {
        // The handler receives the number without a scale type, so it applies no resolution
        // scaling of its own.
        static_cast<VLLabelTTF*>(node)->setFontSize(value);
    } else {
        VLNodeLoader::onHandlePropTypeFloatScale(node, parent, name, value, reader);
    }
}

void VLLabelTTFLoader::onHandlePropTypeIntegerLabeled(VLNode* node, VLNode* parent, const char* name, int value,
                                                      VLBReader* reader)
{
    if (is(name, "horizontalAlignment")) {
        // The stored integer becomes the enum value directly, which makes the numbers of
        // VLTextAlignment part of the document format: renumbering the enum would change how
        // existing documents look. The same holds for the vertical enum below.
        static_cast<VLLabelTTF*>(node)->setHorizontalAlignment(static_cast<VLTextAlignment>(value));
    } else if (is(name, "verticalAlignment")) {
        static_cast<VLLabelTTF*>(node)->setVerticalAlignment(static_cast<VLVerticalTextAlignment>(value));
    } else {
        VLNodeLoader::onHandlePropTypeIntegerLabeled(node, parent, name, value, reader);
    }
}

void VLLabelTTFLoader::onHandlePropTypeSize(VLNode* node, VLNode* parent, const char* name, VLSize value,
                                            VLBReader* reader)
{
    if (is(name, "dimensions")) {
        static_cast<VLLabelTTF*>(node)->setDimensions(value);
    } else {
        // "contentSize" is not caught for this label and goes on to the base handler, apart from
        // "dimensions".
        VLNodeLoader::onHandlePropTypeSize(node, parent, name, value, reader);
    }
}

VLNode* VLParticleSystemQuadLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLParticleSystemQuad::create();
}

void VLParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(VLNode* node, VLNode* parent, const char* name,
                                                                int value, VLBReader* reader)
{
    if (is(name, "emitterMode")) {
        static_cast<VLParticleSystemQuad*>(node)->setEmitterMode(value);
    } else {
        VLNodeLoader::onHandlePropTypeIntegerLabeled(node, parent, name, value, reader);
    }
}

void VLParticleSystemQuadLoader::onHandlePropTypePoint(VLNode* node, VLNode* parent, const char* name, VLPoint value,
                                                       VLBReader* reader)
{
    auto* particles = static_cast<VLParticleSystemQuad*>(node);
    // Both names take the point exactly as received; no conversion by position type or container
    // size happens at this level.
    if (is(name, "posVar")) {
        particles->setPosVar(value);
    } else if (is(name, "gravity")) {
        particles->setGravity(value);
    } else {
        VLNodeLoader::onHandlePropTypePoint(node, parent, name, value, reader);
    }
}

void VLParticleSystemQuadLoader::onHandlePropTypeFloat(VLNode* node, VLNode* parent, const char* name, float value,
                                                       VLBReader* reader)
{
    auto* particles = static_cast<VLParticleSystemQuad*>(node);
    if (is(name, "emissionRate")) {
        particles->setEmissionRate(value);
    } else if (is(name, "duration")) {
        particles->setDuration(value);
    } else {
        VLNodeLoader::onHandlePropTypeFloat(node, parent, name, value, reader);
    }
}

void VLParticleSystemQuadLoader::onHandlePropTypeInteger(VLNode* node, VLNode* parent, const char* name, int value,
                                                         VLBReader* reader)
{
    if (is(name, "totalParticles")) {
        static_cast<VLParticleSystemQuad*>(node)->setTotalParticles(static_cast<unsigned int>(value));
    } else {
        VLNodeLoader::onHandlePropTypeInteger(node, parent, name, value, reader);
    }
}

void VLParticleSystemQuadLoader::onHandlePropTypeTexture(VLNode* node, VLNode* parent, const char* name,
                                                         VLTexture2D* value, VLBReader* reader)
{
    if (is(name, "texture")) {
        static_cast<VLParticleSystemQuad*>(node)->setTexture(value);
    } else {
        VLNodeLoader::onHandlePropTypeTexture(node, parent, name, value, reader);
    }
}

void VLParticleSystemQuadLoader::onHandlePropTypeFloatVar(VLNode* node, VLNode* parent, const char* name, float* value,
                                                          VLBReader* reader)
{
    // The setters belong to VLParticleSystem, so the pointer type names that class. The calls
    // below go through a VLParticleSystemQuad pointer, which works because it derives from it.
    typedef void (VLParticleSystem::*Setter)(float);
    // Each row joins a property name to the setter of the base value and the setter of its
    // variance, so another float pair of this kind needs a new row and no new branch. The table is
    // static and shared by all calls.
    static const struct {
        const char* name;
        Setter value;
        Setter variance;
    } setters[] = {
        {"life", &VLParticleSystem::setLife, &VLParticleSystem::setLifeVar},
        {"startSize", &VLParticleSystem::setStartSize, &VLParticleSystem::setStartSizeVar},
        {"endSize", &VLParticleSystem::setEndSize, &VLParticleSystem::setEndSizeVar},
        {"startSpin", &VLParticleSystem::setStartSpin, &VLParticleSystem::setStartSpinVar},
        {"endSpin", &VLParticleSystem::setEndSpin, &VLParticleSystem::setEndSpinVar},
        {"angle", &VLParticleSystem::setAngle, &VLParticleSystem::setAngleVar},
        {"speed", &VLParticleSystem::setSpeed, &VLParticleSystem::setSpeedVar},
        {"tangentialAccel", &VLParticleSystem::setTangentialAccel, &VLParticleSystem::setTangentialAccelVar},
        {"radialAccel", &VLParticleSystem::setRadialAccel, &VLParticleSystem::setRadialAccelVar},
        {"startRadius", &VLParticleSystem::setStartRadius, &VLParticleSystem::setStartRadiusVar},
        {"endRadius", &VLParticleSystem::setEndRadius, &VLParticleSystem::setEndRadiusVar},
        {"rotatePerSecond", &VLParticleSystem::setRotatePerSecond, &VLParticleSystem::setRotatePerSecondVar},
    };
    auto* particles = static_cast<VLParticleSystemQuad*>(node);
    for (const auto& setter : setters) {
        // The value points to two floats, the base value first and the variance second: "life"
        // with {2, 0.5} calls setLife(2) and then setLifeVar(0.5).
        if (is(name, setter.name)) {
            (particles->*setter.value)(value[0]);
            (particles->*setter.variance)(value[1]);
            // The names in the table are distinct, so the first match is the whole answer. Without
            // this return the property would also be passed to the base handler after it had been
            // applied.
            return;
        }
    }
    VLNodeLoader::onHandlePropTypeFloatVar(node, parent, name, value, reader);
}

void VLParticleSystemQuadLoader::onHandlePropTypeColor4FVar(VLNode* node, VLNode* parent, const char* name,
                                                            vlColor4F* value, VLBReader* reader)
{
    auto* particles = static_cast<VLParticleSystemQuad*>(node);
    if (is(name, "startColor")) {
        // Laid out like the float pairs, with the colour at index 0 and its variance at index 1.
        // The gradient loader uses the same two names for a plain vlColor3B in another handler, so
        // a name has its meaning together with its property type.
        particles->setStartColor(value[0]);
        particles->setStartColorVar(value[1]);
    } else if (is(name, "endColor")) {
        particles->setEndColor(value[0]);
        particles->setEndColorVar(value[1]);
    } else {
        VLNodeLoader::onHandlePropTypeColor4FVar(node, parent, name, value, reader);
    }
}

// --- nine-slice sprite, scroll view, embedded documents ----------------------

VLNode* VLScale9SpriteLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLScale9Sprite::create();
}

void VLScale9SpriteLoader::onHandlePropTypeSpriteFrame(VLNode* node, VLNode* parent, const char* name,
                                                       VLSpriteFrame* value, VLBReader* reader)
{
    if (!is(name, "spriteFrame")) {
        VLNodeLoader::onHandlePropTypeSpriteFrame(node, parent, name, value, reader);
    } else if (value) {
        // As with the plain sprite, a null frame under the known name is dropped and the earlier
        // one stays.
        static_cast<VLScale9Sprite*>(node)->setSpriteFrame(value);
    }
}

void VLScale9SpriteLoader::onHandlePropTypeBlendFunc(VLNode* node, VLNode* parent, const char* name, vlBlendFunc value,
                                                     VLBReader* reader)
{
    // "blendFunc" is accepted and dropped for the nine-slice sprite, so it neither changes the
    // node nor reaches the base handler. Other names go on as usual.
    if (!is(name, "blendFunc")) {
        VLNodeLoader::onHandlePropTypeBlendFunc(node, parent, name, value, reader);
    }
}

void VLScale9SpriteLoader::onHandlePropTypeSize(VLNode* node, VLNode* parent, const char* name, VLSize value,
                                                VLBReader* reader)
{
    // The literal has one r in the middle while the setter has two. It must equal the name stored
    // in documents; with another spelling the property would miss this branch and go to the base
    // handler.
    if (is(name, "preferedSize")) {
        static_cast<VLScale9Sprite*>(node)->setPreferredSize(value);
    } else if (!is(name, "contentSize")) {
        // "contentSize" is accepted and dropped, which leaves "preferedSize" as the one size name
        // this loader acts on itself.
        VLNodeLoader::onHandlePropTypeSize(node, parent, name, value, reader);
    }
}

void VLScale9SpriteLoader::onHandlePropTypeFloat(VLNode* node, VLNode* parent, const char* name, float value,
                                                 VLBReader* reader)
{
    auto* sprite = static_cast<VLScale9Sprite*>(node);
    // Each inset arrives in a call of its own, so while the properties are being read some insets
    // are set and the others still have their initial values.
    if (is(name, "insetLeft")) {
        sprite->setInsetLeft(value);
    } else if (is(name, "insetTop")) {
        sprite->setInsetTop(value);
    } else if (is(name, "insetRight")) {
        sprite->setInsetRight(value);
    } else if (is(name, "insetBottom")) {
        sprite->setInsetBottom(value);
    } else {
        VLNodeLoader::onHandlePropTypeFloat(node, parent, name, value, reader);
    }
}

VLNode* VLScrollViewLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLScrollView::create();
}

void VLScrollViewLoader::onHandlePropTypeSize(VLNode* node, VLNode* parent, const char* name, VLSize value,
                                              VLBReader* reader)
{
    if (is(name, "contentSize")) {
        // The document's "contentSize" is taken as the size of the view, not of the scrolled
        // content, and it does not go on to the base handler.
        static_cast<VLScrollView*>(node)->setViewSize(value);
    } else {
        VLNodeLoader::onHandlePropTypeSize(node, parent, name, value, reader);
    }
}

void VLScrollViewLoader::onHandlePropTypeVLBFile(VLNode* node, VLNode* parent, const char* name, VLNode* value,
                                                 VLBReader* reader)
{
    if (is(name, "container")) {
        static_cast<VLScrollView*>(node)->setContainer(value);
        // Follows setContainer so that the inset is worked out with the new container; in the
        // reverse order it would still be based on the previous one.
        static_cast<VLScrollView*>(node)->updateInset();
    } else {
        VLNodeLoader::onHandlePropTypeVLBFile(node, parent, name, value, reader);
    }
}

void VLScrollViewLoader::onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value,
                                               VLBReader* reader)
{
    if (is(name, "clipsToBounds")) {
        static_cast<VLScrollView*>(node)->setClippingToBounds(value);
    } else if (is(name, "bounces")) {
        static_cast<VLScrollView*>(node)->setBounceable(value);
    } else {
        // The next handler in line is that of VLNodeLoader, not of VLLayerLoader, so the layer
        // loader's handling of touch and accelerometer names is not on this path.
        VLNodeLoader::onHandlePropTypeCheck(node, parent, name, value, reader);
    }
}

void VLScrollViewLoader::onHandlePropTypeFloat(VLNode* node, VLNode* parent, const char* name, float value,
                                               VLBReader* reader)
{
    if (is(name, "scale")) {
        // One float with no scale type, so the resolution scale is not applied here, unlike in
        // setRelativeScale.
        node->setScale(value);
    } else {
        VLNodeLoader::onHandlePropTypeFloat(node, parent, name, value, reader);
    }
}

void VLScrollViewLoader::onHandlePropTypeIntegerLabeled(VLNode* node, VLNode* parent, const char* name, int value,
                                                        VLBReader* reader)
{
    if (is(name, "direction")) {
        // As with the label alignments, the numeric values of VLScrollViewDirection are part of
        // the document format.
        static_cast<VLScrollView*>(node)->setDirection(static_cast<VLScrollViewDirection>(value));
    } else {
        VLNodeLoader::onHandlePropTypeIntegerLabeled(node, parent, name, value, reader);
    }
}

VLNode* VLBFileLoader::createVLNode(VLNode*, VLBReader*)
{
    // Creates the holder first; the node of the embedded document is handed to it later through
    // the "vlbFile" property.
    return VLBFile::create();
}

void VLBFileLoader::onHandlePropTypeVLBFile(VLNode* node, VLNode* parent, const char* name, VLNode* value,
                                            VLBReader* reader)
{
    if (is(name, "vlbFile")) {
        // The node is given to the holder as its file node and is not added as a child at this
        // level.
        static_cast<VLBFile*>(node)->setVLBFileNode(value);
    } else {
        VLNodeLoader::onHandlePropTypeVLBFile(node, parent, name, value, reader);
    }
}

// --- menu items --------------------------------------------------------------

void VLMenuItemLoader::onHandlePropTypeBlock(VLNode* node, VLNode* parent, const char* name, BlockData* value,
                                             VLBReader* reader)
{
    // The same order of tests as for sprite frames: a null "block" ends here and the item keeps
    // its present target, while other names go to the base handler with whatever value they carry.
    if (!is(name, "block")) {
        VLNodeLoader::onHandlePropTypeBlock(node, parent, name, value, reader);
    } else if (value) {
        // Target and selector come in one BlockData and are set in one call, so a target is not
        // paired with the selector of another property.
        static_cast<VLMenuItem*>(node)->setTarget(value->mTarget, value->mSELMenuHandler);
    }
}

void VLMenuItemLoader::onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value,
                                             VLBReader* reader)
{
    // Menu items use "isEnabled" where controls use "enabled". The two are not interchangeable: a
    // control's name on a menu item falls through to the base handler.
    if (is(name, "isEnabled")) {
        static_cast<VLMenuItem*>(node)->setEnabled(value);
    } else {
        VLNodeLoader::onHandlePropTypeCheck(node, parent, name, value, reader);
    }
}

VLNode* VLMenuItemImageLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLMenuItemImage::create();
}

void VLMenuItemImageLoader::onHandlePropTypeSpriteFrame(VLNode* node, VLNode* parent, const char* name,
                                                        VLSpriteFrame* value, VLBReader* reader)
{
    auto* item = static_cast<VLMenuItemImage*>(node);
    if (is(name, "normalSpriteFrame")) {
        // The null test sits inside the name test so that a known name without a frame stops here.
        // Joined to it with &&, the failed condition would run on to the last branch and pass the
        // property to the base as if the name were unknown.
        if (value) {
            item->setNormalSpriteFrame(value);
        }
    } else if (is(name, "selectedSpriteFrame")) {
        if (value) {
            item->setSelectedSpriteFrame(value);
        }
    } else if (is(name, "disabledSpriteFrame")) {
        // The three frames are independent: a missing disabled frame leaves the normal and
        // selected ones as they were set.
        if (value) {
            item->setDisabledSpriteFrame(value);
        }
    } else {
        // Goes to the direct base, the menu item loader, so that a frame name handled at that
        // level would still be found.
        VLMenuItemLoader::onHandlePropTypeSpriteFrame(node, parent, name, value, reader);
    }
}

// --- controls ----------------------------------------------------------------

void VLControlLoader::onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value,
                                            VLBReader* reader)
{
    if (is(name, "enabled")) {
        static_cast<VLControl*>(node)->setEnabled(value);
    } else if (is(name, "selected")) {
        static_cast<VLControl*>(node)->setSelected(value);
    } else {
        // Reached by button properties too, since the button loader passes the check names it does
        // not know to this handler.
        VLNodeLoader::onHandlePropTypeCheck(node, parent, name, value, reader);
    }
}

void VLControlLoader::onHandlePropTypeBlockVLControl(VLNode* node, VLNode* parent, const char* name,
                                                     BlockVLControlData* value, VLBReader* reader)
{
    if (is(name, "vlControl")) {
        // The stored event number is cast without translation, so the values of VLControlEvent are
        // part of the document format. Target, handler and events are registered together in one
        // call.
        static_cast<VLControl*>(node)->addTargetWithActionForControlEvents(
            value->mTarget, value->mSELVLControlHandler, static_cast<VLControlEvent>(value->mControlEvents));
    } else {
        VLNodeLoader::onHandlePropTypeBlockVLControl(node, parent, name, value, reader);
    }
}

VLNode* VLControlButtonLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLControlButton::create();
}

void VLControlButtonLoader::onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value,
                                                  VLBReader* reader)
{
    if (is(name, "zoomOnTouchDown")) {
        static_cast<VLControlButton*>(node)->setZoomOnTouchDown(value);
    } else {
        // Goes to the control loader, which is what makes "enabled" and "selected" work on a
        // button; a direct call to VLNodeLoader would skip both.
        VLControlLoader::onHandlePropTypeCheck(node, parent, name, value, reader);
    }
}

void VLControlButtonLoader::onHandlePropTypeString(VLNode* node, VLNode* parent, const char* name, const char* value,
                                                   VLBReader* reader)
{
    VLControlState state;
    if (stateOf(name, "title", state)) {
        // The new string starts with one reference held by this function. That reference is given
        // up right after the call, so the button has to hold its own to keep the title; a release
        // before the call would hand over a destroyed object.
        auto* title = new VLString(value);
        static_cast<VLControlButton*>(node)->setTitleForState(title, state);
        title->release();
    } else {
        VLControlLoader::onHandlePropTypeString(node, parent, name, value, reader);
    }
}

void VLControlButtonLoader::onHandlePropTypeFontTTF(VLNode* node, VLNode* parent, const char* name, const char* value,
                                                    VLBReader* reader)
{
    VLControlState state;
    // "titleTTFSize|1" also begins with this base, but its remainder "Size|1" equals no suffix, so
    // it is not mistaken for a font name.
    if (stateOf(name, "titleTTF", state)) {
        static_cast<VLControlButton*>(node)->setTitleTTFForState(value, state);
    } else {
        VLControlLoader::onHandlePropTypeFontTTF(node, parent, name, value, reader);
    }
}

void VLControlButtonLoader::onHandlePropTypeFloatScale(VLNode* node, VLNode* parent, const char* name, float value,
                                                       VLBReader* reader)
{
    VLControlState state;
    // For example, "titleTTFSize|2" with the value 24 sets the title size of the highlighted state
    // to 24 and leaves the other states alone.
    if (stateOf(name, "titleTTFSize", state)) {
        static_cast<VLControlButton*>(node)->setTitleTTFSizeForState(value, state);
    } else {
        VLControlLoader::onHandlePropTypeFloatScale(node, parent, name, value, reader);
    }
}

void VLControlButtonLoader::onHandlePropTypeColor3(VLNode* node, VLNode* parent, const char* name, vlColor3B value,
                                                   VLBReader* reader)
{
    VLControlState state;
    // "titleColor|3" sets the title colour of the disabled state. A bare "titleColor" has an empty
    // remainder, matches no state and goes to the base handler, as does "color".
    if (stateOf(name, "titleColor", state)) {
        static_cast<VLControlButton*>(node)->setTitleColorForState(value, state);
    } else {
        VLControlLoader::onHandlePropTypeColor3(node, parent, name, value, reader);
    }
}

void VLControlButtonLoader::onHandlePropTypeSpriteFrame(VLNode* node, VLNode* parent, const char* name,
                                                        VLSpriteFrame* value, VLBReader* reader)
{
    VLControlState state;
    // The name decides first. A null background under a known state is then dropped, so that state
    // keeps the background it had, while names that address no state go up with their value, null
    // or not.
    if (!stateOf(name, "backgroundSpriteFrame", state)) {
        VLControlLoader::onHandlePropTypeSpriteFrame(node, parent, name, value, reader);
    } else if (value) {
        static_cast<VLControlButton*>(node)->setBackgroundSpriteFrameForState(value, state);
    }
}

void VLControlButtonLoader::onHandlePropTypePoint(VLNode* node, VLNode* parent, const char* name, VLPoint value,
                                                  VLBReader* reader)
{
    // Concerns the label inside the button; a plain "anchorPoint" does not match and goes up the
    // chain.
    if (is(name, "labelAnchorPoint")) {
        static_cast<VLControlButton*>(node)->setLabelAnchorPoint(value);
    } else {
        VLControlLoader::onHandlePropTypePoint(node, parent, name, value, reader);
    }
}

void VLControlButtonLoader::onHandlePropTypeSize(VLNode* node, VLNode* parent, const char* name, VLSize value,
                                                 VLBReader* reader)
{
    // The same one-r literal as for the nine-slice sprite. Here "contentSize" is not dropped,
    // though: it takes the last branch and goes on to the control loader.
    if (is(name, "preferedSize")) {
        static_cast<VLControlButton*>(node)->setPreferredSize(value);
    } else {
        VLControlLoader::onHandlePropTypeSize(node, parent, name, value, reader);
    }
}

}  // namespace vela::extension
