#pragma once

#include "VLBReader/VLBRelativePositioning.h"

#include "GUI/VLControlExtension/VLInvocation.h"
#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "cocoa/VLTypes.h"

#include <string>

namespace vela {
class VLAnimation;
class VLDictionary;
class VLNode;
class VLSpriteFrame;
class VLTexture2D;
}  // namespace vela

namespace vela::extension {

class VLBReader;

// The property types of a node record.
enum {
    kVLBPropTypePosition = 0,
    kVLBPropTypeSize,
    kVLBPropTypePoint,
    kVLBPropTypePointLock,
    kVLBPropTypeScaleLock,
    kVLBPropTypeDegrees,
    kVLBPropTypeInteger,
    kVLBPropTypeFloat,
    kVLBPropTypeFloatVar,
    kVLBPropTypeCheck,
    kVLBPropTypeSpriteFrame,
    kVLBPropTypeTexture,
    kVLBPropTypeByte,
    kVLBPropTypeColor3,
    kVLBPropTypeColor4FVar,
    kVLBPropTypeFlip,
    kVLBPropTypeBlendFunc,
    kVLBPropTypeFntFile,
    kVLBPropTypeText,
    kVLBPropTypeFontTTF,
    kVLBPropTypeIntegerLabeled,
    kVLBPropTypeBlock,
    kVLBPropTypeAnimation,
    kVLBPropTypeVLBFile,
    kVLBPropTypeString,
    kVLBPropTypeBlockVLControl,
    kVLBPropTypeFloatScale,
    kVLBPropTypeFloatXY,
    kVLBPropTypeCount,
};

// A resolved menu selector; the target is not retained.
struct BlockData {
    SEL_MenuHandler mSELMenuHandler;
    VLObject* mTarget;
};

// A resolved control selector with its event mask; the target is not retained.
struct BlockVLControlData {
    SEL_VLControlHandler mSELVLControlHandler;
    VLObject* mTarget;
    int mControlEvents;
};

// Reads one node record's properties: creates the node of its class, reads
// each property through the reader's primitives, makes positions and sizes
// absolute against the parent, completes file names with the document's root
// path, loads images, sheets and embedded documents, resolves selectors, hands
// each value to the handler of its type and records base values of animated
// properties. This class handles what every node has; class loaders override
// the handlers of their own properties and pass other names to their base.
// A name that no handler knows is logged and dropped; simple values under
// other names become custom properties.
//
// Shared by every reader of the process (main thread); its only state is the
// custom properties of the node being read.
class VLNodeLoader : public VLObject {
public:
    VLNodeLoader();
    ~VLNodeLoader() override;
    VLNodeLoader(const VLNodeLoader&) = delete;
    VLNodeLoader& operator=(const VLNodeLoader&) = delete;

    static VLNodeLoader* loader();

    // Creates the node and empties the custom properties; does not parse.
    virtual VLNode* loadVLNode(VLNode* parent, VLBReader* reader);
    // Reads and applies the property record; false when the document cannot be read further.
    virtual bool parseProperties(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual VLDictionary* getCustomProperties();

protected:
    // The class's node, autoreleased; null when it cannot be made.
    virtual VLNode* createVLNode(VLNode* parent, VLBReader* reader);

    virtual VLPoint parsePropTypePosition(VLNode* node, VLNode* parent, VLBReader* reader, const char* name);
    virtual VLPoint parsePropTypePoint(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual VLPoint parsePropTypePointLock(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual VLSize parsePropTypeSize(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual float* parsePropTypeScaleLock(VLNode* node, VLNode* parent, VLBReader* reader, const char* name);
    virtual float parsePropTypeFloat(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual float parsePropTypeDegrees(VLNode* node, VLNode* parent, VLBReader* reader, const char* name);
    virtual float parsePropTypeFloatScale(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual int parsePropTypeInteger(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual int parsePropTypeIntegerLabeled(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual float* parsePropTypeFloatVar(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual bool parsePropTypeCheck(VLNode* node, VLNode* parent, VLBReader* reader, const char* name);
    virtual VLSpriteFrame* parsePropTypeSpriteFrame(VLNode* node, VLNode* parent, VLBReader* reader, const char* name);
    virtual VLAnimation* parsePropTypeAnimation(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual VLTexture2D* parsePropTypeTexture(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual unsigned char parsePropTypeByte(VLNode* node, VLNode* parent, VLBReader* reader, const char* name);
    virtual vlColor3B parsePropTypeColor3(VLNode* node, VLNode* parent, VLBReader* reader, const char* name);
    virtual vlColor4F* parsePropTypeColor4FVar(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual bool* parsePropTypeFlip(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual vlBlendFunc parsePropTypeBlendFunc(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual std::string parsePropTypeFntFile(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual std::string parsePropTypeString(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual std::string parsePropTypeText(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual std::string parsePropTypeFontTTF(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual BlockData* parsePropTypeBlock(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual BlockVLControlData* parsePropTypeBlockVLControl(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual VLNode* parsePropTypeVLBFile(VLNode* node, VLNode* parent, VLBReader* reader);
    virtual float* parsePropTypeFloatXY(VLNode* node, VLNode* parent, VLBReader* reader);

    virtual void onHandlePropTypePosition(VLNode* node, VLNode* parent, const char* name, VLPoint value,
                                          VLBReader* reader);
    virtual void onHandlePropTypePoint(VLNode* node, VLNode* parent, const char* name, VLPoint value,
                                       VLBReader* reader);
    virtual void onHandlePropTypePointLock(VLNode* node, VLNode* parent, const char* name, VLPoint value,
                                           VLBReader* reader);
    virtual void onHandlePropTypeSize(VLNode* node, VLNode* parent, const char* name, VLSize value, VLBReader* reader);
    virtual void onHandlePropTypeScaleLock(VLNode* node, VLNode* parent, const char* name, float* value,
                                           VLBReader* reader);
    virtual void onHandlePropTypeFloat(VLNode* node, VLNode* parent, const char* name, float value, VLBReader* reader);
    virtual void onHandlePropTypeDegrees(VLNode* node, VLNode* parent, const char* name, float value,
                                         VLBReader* reader);
    virtual void onHandlePropTypeFloatScale(VLNode* node, VLNode* parent, const char* name, float value,
                                            VLBReader* reader);
    virtual void onHandlePropTypeInteger(VLNode* node, VLNode* parent, const char* name, int value, VLBReader* reader);
    virtual void onHandlePropTypeIntegerLabeled(VLNode* node, VLNode* parent, const char* name, int value,
                                                VLBReader* reader);
    virtual void onHandlePropTypeFloatVar(VLNode* node, VLNode* parent, const char* name, float* value,
                                          VLBReader* reader);
    virtual void onHandlePropTypeFloatXY(VLNode* node, VLNode* parent, const char* name, float* value,
                                         VLBReader* reader);
    virtual void onHandlePropTypeCheck(VLNode* node, VLNode* parent, const char* name, bool value, VLBReader* reader);
    virtual void onHandlePropTypeSpriteFrame(VLNode* node, VLNode* parent, const char* name, VLSpriteFrame* value,
                                             VLBReader* reader);
    virtual void onHandlePropTypeAnimation(VLNode* node, VLNode* parent, const char* name, VLAnimation* value,
                                           VLBReader* reader);
    virtual void onHandlePropTypeTexture(VLNode* node, VLNode* parent, const char* name, VLTexture2D* value,
                                         VLBReader* reader);
    virtual void onHandlePropTypeByte(VLNode* node, VLNode* parent, const char* name, unsigned char value,
                                      VLBReader* reader);
    virtual void onHandlePropTypeColor3(VLNode* node, VLNode* parent, const char* name, vlColor3B value,
                                        VLBReader* reader);
    virtual void onHandlePropTypeColor4FVar(VLNode* node, VLNode* parent, const char* name, vlColor4F* value,
                                            VLBReader* reader);
    virtual void onHandlePropTypeFlip(VLNode* node, VLNode* parent, const char* name, bool* value, VLBReader* reader);
    virtual void onHandlePropTypeBlendFunc(VLNode* node, VLNode* parent, const char* name, vlBlendFunc value,
                                           VLBReader* reader);
    virtual void onHandlePropTypeFntFile(VLNode* node, VLNode* parent, const char* name, const char* value,
                                         VLBReader* reader);
    virtual void onHandlePropTypeString(VLNode* node, VLNode* parent, const char* name, const char* value,
                                        VLBReader* reader);
    virtual void onHandlePropTypeText(VLNode* node, VLNode* parent, const char* name, const char* value,
                                      VLBReader* reader);
    virtual void onHandlePropTypeFontTTF(VLNode* node, VLNode* parent, const char* name, const char* value,
                                         VLBReader* reader);
    virtual void onHandlePropTypeBlock(VLNode* node, VLNode* parent, const char* name, BlockData* value,
                                       VLBReader* reader);
    virtual void onHandlePropTypeBlockVLControl(VLNode* node, VLNode* parent, const char* name,
                                                BlockVLControlData* value, VLBReader* reader);
    virtual void onHandlePropTypeVLBFile(VLNode* node, VLNode* parent, const char* name, VLNode* value,
                                         VLBReader* reader);

    // Logs a property that no handler of the class chain knows.
    static void unexpectedProperty(const char* name);

private:
    // Reads one property's value and, when it applies, hands it to its handler.
    bool parseProperty(int type, VLNode* target, VLNode* parent, const std::string& name, bool applies,
                       VLBReader* reader);
    bool parseValueProperty(int type, VLNode* target, VLNode* parent, const char* name, bool applies,
                            VLBReader* reader);
    bool parseObjectProperty(int type, VLNode* target, VLNode* parent, const char* name, bool applies,
                             VLBReader* reader);
    // The target and whether a custom property applies, after the declaration rules.
    VLNode* customTarget(VLNode* node, const std::string& name, bool& applies, VLBReader* reader);
    bool isAnimated(VLBReader* reader, const char* name) const;
    void setCustomProperty(const char* name, VLObject* value);

    VLDictionary* customProperties = nullptr;
};

// A new autoreleased loader of class T.
template <typename T>
T* vlbNewLoader()
{
    auto* loader = new T();
    loader->autorelease();
    return loader;
}

}  // namespace vela::extension
