#pragma once

#include "VLBReader/VLNodeLoader.h"

namespace vela::extension {

// The default loaders of the shared node loader library, one per node
// class. Each creates its class's node and handles its class's own
// properties, passing every other name to its base class's handler.

// Sets the colour ("color"), opacity ("opacity") or blending ("blendFunc")
// that drawn node classes take under the same names; false when the name is
// another or the node lacks the protocol.
bool vlbSetColorNamed(VLNode* node, const char* name, vlColor3B value);
bool vlbSetOpacityNamed(VLNode* node, const char* name, unsigned char value);
bool vlbSetBlendFuncNamed(VLNode* node, const char* name, vlBlendFunc value);

// Which of those shared properties a loader's class takes.
enum VLBDrawnProperties : unsigned {
    kVLBDrawnColor = 1,
    kVLBDrawnOpacity = 2,
    kVLBDrawnBlendFunc = 4,
    kVLBDrawnAll = kVLBDrawnColor | kVLBDrawnOpacity | kVLBDrawnBlendFunc,
};

// The one handler of the shared properties: a class loader derives from it
// over its own base, naming the properties its class takes; other names (and
// properties not taken) go on to the base.
template <class Base, unsigned Taken>
class VLBDrawnNodeLoader : public Base {
protected:
    void onHandlePropTypeColor3(VLNode* node, VLNode* parent, const char* name, vlColor3B value,
                                VLBReader* reader) override
    {
        if (!(Taken & kVLBDrawnColor) || !vlbSetColorNamed(node, name, value)) {
            Base::onHandlePropTypeColor3(node, parent, name, value, reader);
        }
    }
    void onHandlePropTypeByte(VLNode* node, VLNode* parent, const char* name, unsigned char value,
                              VLBReader* reader) override
    {
        if (!(Taken & kVLBDrawnOpacity) || !vlbSetOpacityNamed(node, name, value)) {
            Base::onHandlePropTypeByte(node, parent, name, value, reader);
        }
    }
    void onHandlePropTypeBlendFunc(VLNode* node, VLNode* parent, const char* name, vlBlendFunc value,
                                   VLBReader* reader) override
    {
        if (!(Taken & kVLBDrawnBlendFunc) || !vlbSetBlendFuncNamed(node, name, value)) {
            Base::onHandlePropTypeBlendFunc(node, parent, name, value, reader);
        }
    }
};

// "isTouchEnabled", "isAccelerometerEnabled"; "isMouseEnabled" and "isKeyboardEnabled" are accepted and ignored.
class VLLayerLoader : public VLNodeLoader {
public:
    static VLLayerLoader* loader() { return vlbNewLoader<VLLayerLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value, VLBReader* reader) override;
};

// "color", "opacity", "blendFunc".
class VLLayerColorLoader : public VLBDrawnNodeLoader<VLLayerLoader, kVLBDrawnAll> {
public:
    static VLLayerColorLoader* loader() { return vlbNewLoader<VLLayerColorLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
};

// "startColor", "endColor", "startOpacity", "endOpacity", "blendFunc", "vector".
class VLLayerGradientLoader : public VLBDrawnNodeLoader<VLLayerLoader, kVLBDrawnBlendFunc> {
public:
    static VLLayerGradientLoader* loader() { return vlbNewLoader<VLLayerGradientLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeColor3(VLNode* node, VLNode* parent, const char* name, vlColor3B value,
                                VLBReader* reader) override;
    void onHandlePropTypeByte(VLNode* node, VLNode* parent, const char* name, unsigned char value,
                              VLBReader* reader) override;
    void onHandlePropTypePoint(VLNode* node, VLNode* parent, const char* name, VLPoint value,
                               VLBReader* reader) override;
};

class VLMenuLoader : public VLLayerLoader {
public:
    static VLMenuLoader* loader() { return vlbNewLoader<VLMenuLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
};

// "displayFrame" (a null frame is skipped), "flip", "color", "opacity", "blendFunc".
class VLSpriteLoader : public VLBDrawnNodeLoader<VLNodeLoader, kVLBDrawnAll> {
public:
    static VLSpriteLoader* loader() { return vlbNewLoader<VLSpriteLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeSpriteFrame(VLNode* node, VLNode* parent, const char* name, VLSpriteFrame* value,
                                     VLBReader* reader) override;
    void onHandlePropTypeFlip(VLNode* node, VLNode* parent, const char* name, bool* value, VLBReader* reader) override;
};

// "color", "opacity", "blendFunc", "fntFile", "string".
class VLLabelBMFontLoader : public VLBDrawnNodeLoader<VLNodeLoader, kVLBDrawnAll> {
public:
    static VLLabelBMFontLoader* loader() { return vlbNewLoader<VLLabelBMFontLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeFntFile(VLNode* node, VLNode* parent, const char* name, const char* value,
                                 VLBReader* reader) override;
    void onHandlePropTypeText(VLNode* node, VLNode* parent, const char* name, const char* value,
                              VLBReader* reader) override;
};

// "color", "opacity", "blendFunc", "fontName", "string", "fontSize", the two alignments, "dimensions".
class VLLabelTTFLoader : public VLBDrawnNodeLoader<VLNodeLoader, kVLBDrawnAll> {
public:
    static VLLabelTTFLoader* loader() { return vlbNewLoader<VLLabelTTFLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeFontTTF(VLNode* node, VLNode* parent, const char* name, const char* value,
                                 VLBReader* reader) override;
    void onHandlePropTypeText(VLNode* node, VLNode* parent, const char* name, const char* value,
                              VLBReader* reader) override;
    void onHandlePropTypeFloatScale(VLNode* node, VLNode* parent, const char* name, float value,
                                    VLBReader* reader) override;
    void onHandlePropTypeIntegerLabeled(VLNode* node, VLNode* parent, const char* name, int value,
                                        VLBReader* reader) override;
    void onHandlePropTypeSize(VLNode* node, VLNode* parent, const char* name, VLSize value, VLBReader* reader) override;
};

// The emitter's mode, variances, rates, texture, blending and colours.
class VLParticleSystemQuadLoader : public VLBDrawnNodeLoader<VLNodeLoader, kVLBDrawnBlendFunc> {
public:
    static VLParticleSystemQuadLoader* loader() { return vlbNewLoader<VLParticleSystemQuadLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeIntegerLabeled(VLNode* node, VLNode* parent, const char* name, int value,
                                        VLBReader* reader) override;
    void onHandlePropTypePoint(VLNode* node, VLNode* parent, const char* name, VLPoint value,
                               VLBReader* reader) override;
    void onHandlePropTypeFloat(VLNode* node, VLNode* parent, const char* name, float value, VLBReader* reader) override;
    void onHandlePropTypeInteger(VLNode* node, VLNode* parent, const char* name, int value, VLBReader* reader) override;
    void onHandlePropTypeTexture(VLNode* node, VLNode* parent, const char* name, VLTexture2D* value,
                                 VLBReader* reader) override;
    void onHandlePropTypeFloatVar(VLNode* node, VLNode* parent, const char* name, float* value,
                                  VLBReader* reader) override;
    void onHandlePropTypeColor4FVar(VLNode* node, VLNode* parent, const char* name, vlColor4F* value,
                                    VLBReader* reader) override;
};

// "spriteFrame", "color", "opacity", "preferedSize" and the insets; "blendFunc" and "contentSize" are ignored.
class VLScale9SpriteLoader : public VLBDrawnNodeLoader<VLNodeLoader, kVLBDrawnColor | kVLBDrawnOpacity> {
public:
    static VLScale9SpriteLoader* loader() { return vlbNewLoader<VLScale9SpriteLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeSpriteFrame(VLNode* node, VLNode* parent, const char* name, VLSpriteFrame* value,
                                     VLBReader* reader) override;
    void onHandlePropTypeBlendFunc(VLNode* node, VLNode* parent, const char* name, vlBlendFunc value,
                                   VLBReader* reader) override;
    void onHandlePropTypeSize(VLNode* node, VLNode* parent, const char* name, VLSize value, VLBReader* reader) override;
    void onHandlePropTypeFloat(VLNode* node, VLNode* parent, const char* name, float value, VLBReader* reader) override;
};

// "contentSize" is the view size; "container" an embedded document; "clipsToBounds", "bounces", "scale",
// "direction".
class VLScrollViewLoader : public VLNodeLoader {
public:
    static VLScrollViewLoader* loader() { return vlbNewLoader<VLScrollViewLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeSize(VLNode* node, VLNode* parent, const char* name, VLSize value, VLBReader* reader) override;
    void onHandlePropTypeVLBFile(VLNode* node, VLNode* parent, const char* name, VLNode* value,
                                 VLBReader* reader) override;
    void onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value, VLBReader* reader) override;
    void onHandlePropTypeFloat(VLNode* node, VLNode* parent, const char* name, float value, VLBReader* reader) override;
    void onHandlePropTypeIntegerLabeled(VLNode* node, VLNode* parent, const char* name, int value,
                                        VLBReader* reader) override;
};

// "vlbFile": the embedded document's root, held by the placeholder until the reader lifts it.
class VLBFileLoader : public VLNodeLoader {
public:
    static VLBFileLoader* loader() { return vlbNewLoader<VLBFileLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeVLBFile(VLNode* node, VLNode* parent, const char* name, VLNode* value,
                                 VLBReader* reader) override;
};

// "block" (a null block is skipped), "isEnabled". Abstract: makes no node.
class VLMenuItemLoader : public VLNodeLoader {
protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override = 0;
    void onHandlePropTypeBlock(VLNode* node, VLNode* parent, const char* name, BlockData* value,
                               VLBReader* reader) override;
    void onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value, VLBReader* reader) override;
};

// The normal, selected and disabled sprite frames (null frames are skipped).
class VLMenuItemImageLoader : public VLMenuItemLoader {
public:
    static VLMenuItemImageLoader* loader() { return vlbNewLoader<VLMenuItemImageLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeSpriteFrame(VLNode* node, VLNode* parent, const char* name, VLSpriteFrame* value,
                                     VLBReader* reader) override;
};

// "enabled", "selected", "vlControl". Abstract: makes no node.
class VLControlLoader : public VLNodeLoader {
protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override = 0;
    void onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value, VLBReader* reader) override;
    void onHandlePropTypeBlockVLControl(VLNode* node, VLNode* parent, const char* name, BlockVLControlData* value,
                                        VLBReader* reader) override;
};

// Per-state titles, fonts, sizes, colours and backgrounds ("|1" normal, "|2" highlighted, "|3" disabled),
// "zoomOnTouchDown", "labelAnchorPoint", "preferedSize".
class VLControlButtonLoader : public VLControlLoader {
public:
    static VLControlButtonLoader* loader() { return vlbNewLoader<VLControlButtonLoader>(); }

protected:
    VLNode* createVLNode(VLNode* parent, VLBReader* reader) override;
    void onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value, VLBReader* reader) override;
    void onHandlePropTypeString(VLNode* node, VLNode* parent, const char* name, const char* value,
                                VLBReader* reader) override;
    void onHandlePropTypeFontTTF(VLNode* node, VLNode* parent, const char* name, const char* value,
                                 VLBReader* reader) override;
    void onHandlePropTypeFloatScale(VLNode* node, VLNode* parent, const char* name, float value,
                                    VLBReader* reader) override;
    void onHandlePropTypeColor3(VLNode* node, VLNode* parent, const char* name, vlColor3B value,
                                VLBReader* reader) override;
    void onHandlePropTypeSpriteFrame(VLNode* node, VLNode* parent, const char* name, VLSpriteFrame* value,
                                     VLBReader* reader) override;
    void onHandlePropTypePoint(VLNode* node, VLNode* parent, const char* name, VLPoint value,
                               VLBReader* reader) override;
    void onHandlePropTypeSize(VLNode* node, VLNode* parent, const char* name, VLSize value, VLBReader* reader) override;
};

}  // namespace vela::extension
