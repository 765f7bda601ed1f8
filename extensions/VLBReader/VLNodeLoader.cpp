/*
 * Builds a node from a serialized record and applies the record's properties to it. loadVLNode
 * makes the node and empties the loader's custom properties; parseProperties then walks the
 * records, and parseProperty sends each one to a parsePropType method that reads the value and an
 * onHandlePropType method that applies it. A value that does not apply is still read, because the
 * next record starts where this one ends. The reader carries the state shared by all steps: the
 * read position, the failure flag, the animated names and the animation manager. The custom
 * properties live in the loader, not the node, so they are reused from node to node and saved
 * while an embedded document is read.
 */
#include "VLBReader/VLNodeLoader.h"

#include "VLBReader/VLBAnimationManager.h"
#include "VLBReader/VLBFile.h"
#include "VLBReader/VLBInterfaces.h"
#include "VLBReader/VLBReader.h"
#include "VLBReader/VLBRelativePositioning.h"
#include "VLBReader/VLBValue.h"
#include "VLBReader/VLData.h"

#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "sprite_nodes/VLAnimationCache.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "textures/VLTextureCache.h"

namespace vela::extension {

namespace {

// Keeps the numbers as they stood in the data together with their type code, not the resolved
// result. Positions and locked scales use it for their animation base values.
VLArray* baseTriple(float x, float y, int type)
{
    return VLArray::create(VLBValue::create(x), VLBValue::create(y), VLBValue::create(type), nullptr);
}

// True when the embedded root carries the name among its declared custom properties.
bool declares(VLNode* root, const std::string& name)
{
    // A root without a user object takes the same exit as one whose user object is something else:
    // dynamic_cast gives null for both. The list looked for here is the one customTarget fills
    // while the embedded document is read.
    auto* names = dynamic_cast<VLArray*>(root->getUserObject());
    if (!names) {
        return false;
    }
    for (VLObject* object : *names) {
        auto* text = dynamic_cast<VLString*>(object);
        if (text && text->compare(name.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// Puts the string-keyed entries of one dictionary into another.
void copyEntries(VLDictionary* from, VLDictionary* to)
{
    for (VLDictElement* element : *from) {
        to->setObject(element->getObject(), element->getStrKey());
    }
}

// Adds the name and node pairs of a sub-document's list to the parent's.
void handUpPairs(VLArray* names, VLArray* nodes, VLBReader* parent, void (VLBReader::*addName)(const std::string&),
                 void (VLBReader::*addNode)(VLNode*))
{
    // The shorter list sets the limit, so a name without a node, or the reverse, is left out. With
    // 3 names and 2 nodes, two pairs are added.
    for (unsigned int i = 0; i < names->count() && i < nodes->count(); ++i) {
        (parent->*addName)(static_cast<VLString*>(names->objectAtIndex(i))->getCString());
        (parent->*addNode)(static_cast<VLNode*>(nodes->objectAtIndex(i)));
    }
}

// Hands the outlets and callbacks of an ownerless script-controlled sub-document up to its parent.
void handUpScriptLists(VLBReader* sub, VLBReader* parent)
{
    // Both calls go through member function pointers, so one loop serves callbacks and outlets.
    // The parent's entries stay in the order the sub-document listed them.
    handUpPairs(sub->getOwnerCallbackNames(), sub->getOwnerCallbackNodes(), parent, &VLBReader::addOwnerCallbackName,
                &VLBReader::addOwnerCallbackNode);
    handUpPairs(sub->getOwnerOutletNames(), sub->getOwnerOutletNodes(), parent, &VLBReader::addOwnerOutletName,
                &VLBReader::addOwnerOutletNode);
}

// A script-controlled document lists its callbacks for the script side instead of resolving them.
void listScriptCallback(VLBReader* reader, VLNode* node, int targetType, const std::string& selector,
                        unsigned int events)
{
    // Type 1 goes to the document lists and every other value to the owner lists; callbackTarget
    // has already turned 0 away. Each branch adds exactly one node, one name and one events value,
    // which keeps the three lists in step by index.
    if (targetType == 1) {
        reader->addDocumentCallbackNode(node);
        reader->addDocumentCallbackName(selector);
        reader->addDocumentCallbackControlEvents(events);
    } else {
        reader->addOwnerCallbackNode(node);
        reader->addOwnerCallbackName(selector);
        reader->addOwnerCallbackControlEvents(events);
    }
}

// The target of a callback property, or null when it names none, when the script side is given
// the callback instead, or when the target or the selector is missing.
VLObject* callbackTarget(VLBReader* reader, VLNode* node, int targetType, const std::string& selector,
                         unsigned int events)
{
    // The failure check comes before anything is listed or looked up, since after a failed read
    // the selector, target type and events may not be real values.
    if (targetType == 0 || reader->hasFailed()) {
        return nullptr;
    }
    // This has to come before selectorTarget: a script-controlled document only records the
    // callback, and the null result tells the caller to build no block.
    if (reader->isJSControlled()) {
        listScriptCallback(reader, node, targetType, selector, events);
        return nullptr;
    }
    VLObject* target = reader->selectorTarget(targetType);
    return target && !selector.empty() ? target : nullptr;
}

// The handler from the target when it resolves selectors, else from the reader's resolver.
template <typename Resolve>
auto resolveHandler(VLObject* target, VLBReader* reader, Resolve resolve)
{
    // The operand of decltype is never run, so no resolver is called with null here. It only
    // supplies the handler's type, which lets one template serve both menu item and control
    // selectors.
    decltype(resolve(nullptr)) handler = nullptr;
    if (auto* resolver = dynamic_cast<VLBSelectorResolver*>(target)) {
        handler = resolve(resolver);
    }
    // Reached both when the target is no resolver and when it is one but does not know the
    // selector. The result stays null if the reader has no resolver either.
    if (!handler && reader->getVLBSelectorResolver()) {
        handler = resolve(reader->getVLBSelectorResolver());
    }
    return handler;
}

}  // namespace

// The loader owns this dictionary from its creation with new until the destructor releases it.
VLNodeLoader::VLNodeLoader() : customProperties(new VLDictionary()) {}

VLNodeLoader::~VLNodeLoader()
{
    vlReleaseNull(customProperties);
}

VLNodeLoader* VLNodeLoader::loader()
{
    return vlbNewLoader<VLNodeLoader>();
}

// Call this before parseProperties for each node. Without the clearing, custom properties of the
// node loaded before would still be there and would look like this node's own.
VLNode* VLNodeLoader::loadVLNode(VLNode* parent, VLBReader* reader)
{
    VLNode* node = createVLNode(parent, reader);
    customProperties->removeAllObjects();
    return node;
}

// Hands out the live dictionary, not a copy. Its entries change with the next loadVLNode, so a
// caller has to take what it needs before then.
VLDictionary* VLNodeLoader::getCustomProperties()
{
    return customProperties;
}

VLNode* VLNodeLoader::createVLNode(VLNode*, VLBReader*)
{
    return VLNode::create();
}

// Reads both counts, then that many records, and returns false as soon as the reader has failed.
// Properties handled before the failure stay applied; nothing is rolled back.
bool VLNodeLoader::parseProperties(VLNode* node, VLNode* parent, VLBReader* reader)
{
    const unsigned int regularCount = reader->readCount();
    const unsigned int customCount = reader->readCount();
    // One operand is widened before the addition, so that where unsigned long is wider than
    // unsigned int two large counts cannot wrap to a small total.
    const unsigned long total = static_cast<unsigned long>(regularCount) + customCount;
    // The failure test in the condition also ends the loop early when damaged data claims a huge
    // count.
    for (unsigned long i = 0; i < total && !reader->hasFailed(); ++i) {
        const int type = reader->readInt(false);
        const std::string name = reader->readCachedString();
        const unsigned char platform = reader->readByte();
        // Tested before the type, so that a record cut short is not logged as an unexpected type.
        if (reader->hasFailed()) {
            return false;
        }
        // Each type has its own value layout and the record carries no length. After an unknown
        // type there is no telling where the next record starts, so the whole read fails instead
        // of skipping one property.
        if (type < 0 || type >= kVLBPropTypeCount) {
            VLLog("Unexpected property type: '%d'!\n", type);
            reader->fail("the rest of the node record cannot be found");
            return false;
        }
        // Platform values other than 0 and 1 switch off the handler only; the value itself is
        // still read by parseProperty.
        bool applies = platform == 0 || platform == 1;
        // Regular records come first. With 3 regular and 2 custom ones, i = 0 to 2 stay on the
        // node and i = 3 and 4 go through customTarget, which may also clear applies. It therefore
        // has to run before parseProperty is given that flag.
        VLNode* target = i >= regularCount ? customTarget(node, name, applies, reader) : node;
        if (!parseProperty(type, target, parent, name, applies, reader)) {
            return false;
        }
    }
    return !reader->hasFailed();
}

// Picks the node a custom property goes to. For a placeholder that already holds an embedded root,
// that is the embedded root, and the property applies only if the root declares the name. In other
// cases it is the node itself, and if that is the root of the document, the name is added to its
// declared list.
VLNode* VLNodeLoader::customTarget(VLNode* node, const std::string& name, bool& applies, VLBReader* reader)
{
    auto* placeholder = dynamic_cast<VLBFile*>(node);
    if (placeholder && placeholder->getVLBFileNode()) {
        VLNode* embeddedRoot = placeholder->getVLBFileNode();
        applies = applies && declares(embeddedRoot, name);
        return embeddedRoot;
    }
    // Works only if the animation manager already knows the root node when its properties are
    // parsed; otherwise no name is recorded, and a document embedding this one finds nothing
    // declared.
    if (node == reader->getAnimationManager()->getRootNode()) {
        if (!node->getUserObject()) {
            node->setUserObject(VLArray::create());
        }
        // A user object that is not an array is left as it is, and the name is then not recorded.
        // The platform plays no part here: a name is listed even when its value does not apply.
        if (auto* names = dynamic_cast<VLArray*>(node->getUserObject())) {
            names->addObject(VLString::create(name));
        }
    }
    return node;
}

// Splits the types into plain values and those that lead to a resource, a callback or another
// document. Both branches return false once the reader has failed, which ends the loop in
// parseProperties.
bool VLNodeLoader::parseProperty(int type, VLNode* target, VLNode* parent, const std::string& text, bool applies,
                                 VLBReader* reader)
{
    const char* name = text.c_str();
    switch (type) {
    case kVLBPropTypeSpriteFrame:
    case kVLBPropTypeTexture:
    case kVLBPropTypeAnimation:
    case kVLBPropTypeBlock:
    case kVLBPropTypeBlockVLControl:
    case kVLBPropTypeVLBFile:
        return parseObjectProperty(type, target, parent, name, applies, reader);
    default:
        return parseValueProperty(type, target, parent, name, applies, reader);
    }
}

// Reads a value and hands it to its handler when the property applies and the read went well.
#define VLB_HANDLE(reading, handler)                      \
    do {                                                  \
        auto value = reading;                             \
        if (applies && !reader->hasFailed()) {            \
            handler(target, parent, name, value, reader); \
        }                                                 \
    } while (0)
// The local string keeps the characters alive during the handler call. The pointer is dead once
// the macro ends, so a handler that wants to keep the text has to copy it.
#define VLB_HANDLE_TEXT(reading, handler)                         \
    do {                                                          \
        const std::string value = reading;                        \
        if (applies && !reader->hasFailed()) {                    \
            handler(target, parent, name, value.c_str(), reader); \
        }                                                         \
    } while (0)
// Frees the array whether or not the handler ran. A parse method used here must therefore return
// memory from new[], and a handler must not keep the pointer.
#define VLB_HANDLE_ARRAY(reading, handler)                \
    do {                                                  \
        auto* value = reading;                            \
        if (applies && !reader->hasFailed()) {            \
            handler(target, parent, name, value, reader); \
        }                                                 \
        delete[] value;                                   \
    } while (0)

// The name is passed only to the parse methods that need it, mostly to look up whether the
// property is animated. The array, text and plain forms of the macro differ in how long the value
// lives, so a new case has to use the one that fits its return type.
bool VLNodeLoader::parseValueProperty(int type, VLNode* target, VLNode* parent, const char* name, bool applies,
                                      VLBReader* reader)
{
    // Each case reads the value; the handler runs only for a complete value that applies here.
    switch (type) {
    case kVLBPropTypePosition:
        VLB_HANDLE(parsePropTypePosition(target, parent, reader, name), onHandlePropTypePosition);
        break;
    case kVLBPropTypeSize:
        VLB_HANDLE(parsePropTypeSize(target, parent, reader), onHandlePropTypeSize);
        break;
    case kVLBPropTypePoint:
        VLB_HANDLE(parsePropTypePoint(target, parent, reader), onHandlePropTypePoint);
        break;
    case kVLBPropTypePointLock:
        VLB_HANDLE(parsePropTypePointLock(target, parent, reader), onHandlePropTypePointLock);
        break;
    case kVLBPropTypeScaleLock:
        VLB_HANDLE_ARRAY(parsePropTypeScaleLock(target, parent, reader, name), onHandlePropTypeScaleLock);
        break;
    case kVLBPropTypeDegrees:
        VLB_HANDLE(parsePropTypeDegrees(target, parent, reader, name), onHandlePropTypeDegrees);
        break;
    case kVLBPropTypeInteger:
        VLB_HANDLE(parsePropTypeInteger(target, parent, reader), onHandlePropTypeInteger);
        break;
    case kVLBPropTypeFloat:
        VLB_HANDLE(parsePropTypeFloat(target, parent, reader), onHandlePropTypeFloat);
        break;
    case kVLBPropTypeFloatVar:
        VLB_HANDLE_ARRAY(parsePropTypeFloatVar(target, parent, reader), onHandlePropTypeFloatVar);
        break;
    case kVLBPropTypeCheck:
        VLB_HANDLE(parsePropTypeCheck(target, parent, reader, name), onHandlePropTypeCheck);
        break;
    case kVLBPropTypeByte:
        VLB_HANDLE(parsePropTypeByte(target, parent, reader, name), onHandlePropTypeByte);
        break;
    case kVLBPropTypeColor3:
        VLB_HANDLE(parsePropTypeColor3(target, parent, reader, name), onHandlePropTypeColor3);
        break;
    case kVLBPropTypeColor4FVar:
        VLB_HANDLE_ARRAY(parsePropTypeColor4FVar(target, parent, reader), onHandlePropTypeColor4FVar);
        break;
    case kVLBPropTypeFlip:
        VLB_HANDLE_ARRAY(parsePropTypeFlip(target, parent, reader), onHandlePropTypeFlip);
        break;
    case kVLBPropTypeBlendFunc:
        VLB_HANDLE(parsePropTypeBlendFunc(target, parent, reader), onHandlePropTypeBlendFunc);
        break;
    case kVLBPropTypeFntFile:
        VLB_HANDLE_TEXT(parsePropTypeFntFile(target, parent, reader), onHandlePropTypeFntFile);
        break;
    case kVLBPropTypeText:
        VLB_HANDLE_TEXT(parsePropTypeText(target, parent, reader), onHandlePropTypeText);
        break;
    case kVLBPropTypeFontTTF:
        VLB_HANDLE_TEXT(parsePropTypeFontTTF(target, parent, reader), onHandlePropTypeFontTTF);
        break;
    case kVLBPropTypeIntegerLabeled:
        VLB_HANDLE(parsePropTypeIntegerLabeled(target, parent, reader), onHandlePropTypeIntegerLabeled);
        break;
    case kVLBPropTypeString:
        VLB_HANDLE_TEXT(parsePropTypeString(target, parent, reader), onHandlePropTypeString);
        break;
    case kVLBPropTypeFloatScale:
        VLB_HANDLE(parsePropTypeFloatScale(target, parent, reader), onHandlePropTypeFloatScale);
        break;
    case kVLBPropTypeFloatXY:
        VLB_HANDLE_ARRAY(parsePropTypeFloatXY(target, parent, reader), onHandlePropTypeFloatXY);
        break;
    default:
        break;
    }
    return !reader->hasFailed();
}

// Sprite frames, textures, animations and embedded roots can be null even when the read went well,
// and the handlers still get that null.
bool VLNodeLoader::parseObjectProperty(int type, VLNode* target, VLNode* parent, const char* name, bool applies,
                                       VLBReader* reader)
{
    switch (type) {
    case kVLBPropTypeSpriteFrame:
        VLB_HANDLE(parsePropTypeSpriteFrame(target, parent, reader, name), onHandlePropTypeSpriteFrame);
        break;
    case kVLBPropTypeTexture:
        VLB_HANDLE(parsePropTypeTexture(target, parent, reader), onHandlePropTypeTexture);
        break;
    case kVLBPropTypeAnimation:
        VLB_HANDLE(parsePropTypeAnimation(target, parent, reader), onHandlePropTypeAnimation);
        break;
    // The handler is called here even when no block was made, for instance for target type 0 or in
    // a script-controlled document, so it has to accept null. The block is deleted right after the
    // call, and deleting null does nothing.
    case kVLBPropTypeBlock: {
        BlockData* block = parsePropTypeBlock(target, parent, reader);
        if (applies && !reader->hasFailed()) {
            onHandlePropTypeBlock(target, parent, name, block, reader);
        }
        delete block;
        break;
    }
    case kVLBPropTypeBlockVLControl: {
        BlockVLControlData* block = parsePropTypeBlockVLControl(target, parent, reader);
        // Unlike the menu block above, a null control block never reaches its handler.
        if (applies && block && !reader->hasFailed()) {
            onHandlePropTypeBlockVLControl(target, parent, name, block, reader);
        }
        delete block;
        break;
    }
    case kVLBPropTypeVLBFile:
        VLB_HANDLE(parsePropTypeVLBFile(target, parent, reader), onHandlePropTypeVLBFile);
        break;
    default:
        break;
    }
    return !reader->hasFailed();
}
#undef VLB_HANDLE
#undef VLB_HANDLE_ARRAY
#undef VLB_HANDLE_TEXT

// The set may be absent, which counts as nothing animated. Parse methods ask this before they
// store a base value with the animation manager.
bool VLNodeLoader::isAnimated(VLBReader* reader, const char* name) const
{
    const std::set<std::string>* animated = reader->getAnimatedProperties();
    return animated && animated->count(name) > 0;
}

// Resolves x and y against the size of the parent's container according to the type code. The
// animation base value gets the numbers as read, while the node and the caller get the resolved
// position.
VLPoint VLNodeLoader::parsePropTypePosition(VLNode* node, VLNode* parent, VLBReader* reader, const char* name)
{
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    const int type = reader->readInt(false);
    const VLSize container = reader->getAnimationManager()->getContainerSize(parent);
    const VLPoint position = getAbsolutePosition(VLPoint(x, y), type, container, name);
    node->setPosition(position);
    if (isAnimated(reader, name)) {
        reader->getAnimationManager()->setBaseValue(baseTriple(x, y, type), node, name);
    }
    return position;
}

VLPoint VLNodeLoader::parsePropTypePoint(VLNode*, VLNode*, VLBReader* reader)
{
    // Separate statements fix the order of the reads. As two arguments of one call they could run
    // in either order, and x and y could be swapped.
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    return VLPoint(x, y);
}

VLPoint VLNodeLoader::parsePropTypePointLock(VLNode* node, VLNode* parent, VLBReader* reader)
{
    return parsePropTypePoint(node, parent, reader);
}

// All three fields are read before the size is resolved against the parent's container, the same
// container parsePropTypePosition uses.
VLSize VLNodeLoader::parsePropTypeSize(VLNode*, VLNode* parent, VLBReader* reader)
{
    const float width = reader->readFloat();
    const float height = reader->readFloat();
    const int type = reader->readInt(false);
    return getAbsoluteSize(VLSize(width, height), type, reader->getAnimationManager()->getContainerSize(parent));
}

// Returns the x and y factors after scaledByResolution in a new array, which VLB_HANDLE_ARRAY
// frees. The base value for animation keeps the factors before that step, with their type.
float* VLNodeLoader::parsePropTypeScaleLock(VLNode* node, VLNode*, VLBReader* reader, const char* name)
{
    float x = reader->readFloat();
    float y = reader->readFloat();
    const int type = reader->readInt(false);
    setRelativeScale(node, x, y, type, name);
    if (isAnimated(reader, name)) {
        reader->getAnimationManager()->setBaseValue(baseTriple(x, y, type), node, name);
    }
    return new float[2]{scaledByResolution(x, type), scaledByResolution(y, type)};
}

float VLNodeLoader::parsePropTypeFloat(VLNode*, VLNode*, VLBReader* reader)
{
    return reader->readFloat();
}

float VLNodeLoader::parsePropTypeDegrees(VLNode* node, VLNode*, VLBReader* reader, const char* name)
{
    const float degrees = reader->readFloat();
    if (isAnimated(reader, name)) {
        reader->getAnimationManager()->setBaseValue(VLBValue::create(degrees), node, name);
    }
    return degrees;
}

float VLNodeLoader::parsePropTypeFloatScale(VLNode*, VLNode*, VLBReader* reader)
{
    // The number precedes its type code in the data. Reading it in its own statement keeps that
    // order, which two reads inside one argument list would not guarantee.
    const float value = reader->readFloat();
    return scaledByResolution(value, reader->readInt(false));
}

int VLNodeLoader::parsePropTypeInteger(VLNode*, VLNode*, VLBReader* reader)
{
    return reader->readInt(true);
}

int VLNodeLoader::parsePropTypeIntegerLabeled(VLNode*, VLNode*, VLBReader* reader)
{
    return reader->readInt(true);
}

// Returns the value at index 0 and its variance at index 1, in an array the caller frees with
// delete[].
float* VLNodeLoader::parsePropTypeFloatVar(VLNode*, VLNode*, VLBReader* reader)
{
    const float value = reader->readFloat();
    const float variance = reader->readFloat();
    return new float[2]{value, variance};
}

bool VLNodeLoader::parsePropTypeCheck(VLNode* node, VLNode*, VLBReader* reader, const char* name)
{
    const bool check = reader->readBool();
    if (isAnimated(reader, name)) {
        reader->getAnimationManager()->setBaseValue(VLBValue::create(check), node, name);
    }
    return check;
}

// Both strings are read before the failure check, and no frame is looked up with incomplete names.
// A frame that cannot be found gives null, and then no base value is stored.
VLSpriteFrame* VLNodeLoader::parsePropTypeSpriteFrame(VLNode* node, VLNode*, VLBReader* reader, const char* name)
{
    const std::string sheet = reader->readCachedString();
    const std::string file = reader->readCachedString();
    VLSpriteFrame* frame = reader->hasFailed() ? nullptr : reader->loadSpriteFrame(sheet, file);
    if (frame && isAnimated(reader, name)) {
        reader->getAnimationManager()->setBaseValue(frame, node, name);
    }
    return frame;
}

// Both strings are read before the early return, so a record with an empty animation name still
// leaves the reader at the next record.
VLAnimation* VLNodeLoader::parsePropTypeAnimation(VLNode*, VLNode*, VLBReader* reader)
{
    const std::string file = VLBReader::lastPathComponent(reader->getVLBRootPath() + reader->readCachedString());
    const std::string name = VLBReader::lastPathComponent(reader->readCachedString());
    if (name.empty() || reader->hasFailed()) {
        return nullptr;
    }
    VLAnimationCache* cache = VLAnimationCache::sharedAnimationCache();
    // The file has to be in the shared cache before the lookup by name on the next line can find
    // its animations.
    cache->addAnimationsWithFile(file.c_str());
    return cache->animationByName(name.c_str());
}

// A null result means either that there was nothing to load or that the read or the image loading
// gave no texture; the handler cannot tell these apart.
VLTexture2D* VLNodeLoader::parsePropTypeTexture(VLNode*, VLNode*, VLBReader* reader)
{
    const std::string path = reader->getVLBRootPath() + reader->readCachedString();
    if (path.empty() || reader->hasFailed()) {
        return nullptr;
    }
    return VLTextureCache::sharedTextureCache()->addImage(path.c_str());
}

unsigned char VLNodeLoader::parsePropTypeByte(VLNode* node, VLNode*, VLBReader* reader, const char* name)
{
    const unsigned char byte = reader->readByte();
    if (isAnimated(reader, name)) {
        reader->getAnimationManager()->setBaseValue(VLBValue::create(byte), node, name);
    }
    return byte;
}

vlColor3B VLNodeLoader::parsePropTypeColor3(VLNode* node, VLNode*, VLBReader* reader, const char* name)
{
    const unsigned char r = reader->readByte();
    const unsigned char g = reader->readByte();
    const unsigned char b = reader->readByte();
    const vlColor3B color{r, g, b};
    // The colour is a plain struct, so it is wrapped in an object before it goes to setBaseValue,
    // as the numbers elsewhere are wrapped in a VLBValue.
    if (isAnimated(reader, name)) {
        reader->getAnimationManager()->setBaseValue(vlColor3BWapper::create(color), node, name);
    }
    return color;
}

// Reads eight floats: r, g, b, a of the first colour, then the same four of the second. The array
// belongs to the caller, which frees it with delete[].
vlColor4F* VLNodeLoader::parsePropTypeColor4FVar(VLNode*, VLNode*, VLBReader* reader)
{
    auto* colors = new vlColor4F[2];
    for (int i = 0; i < 2; ++i) {
        colors[i].r = reader->readFloat();
        colors[i].g = reader->readFloat();
        colors[i].b = reader->readFloat();
        colors[i].a = reader->readFloat();
    }
    return colors;
}

bool* VLNodeLoader::parsePropTypeFlip(VLNode*, VLNode*, VLBReader* reader)
{
    const bool flipX = reader->readBool();
    const bool flipY = reader->readBool();
    return new bool[2]{flipX, flipY};
}

vlBlendFunc VLNodeLoader::parsePropTypeBlendFunc(VLNode*, VLNode*, VLBReader* reader)
{
    const auto source = static_cast<uint32_t>(reader->readInt(false));
    const auto destination = static_cast<uint32_t>(reader->readInt(false));
    return vlBlendFunc{source, destination};
}

std::string VLNodeLoader::parsePropTypeFntFile(VLNode*, VLNode*, VLBReader* reader)
{
    return reader->getVLBRootPath() + reader->readCachedString();
}

std::string VLNodeLoader::parsePropTypeString(VLNode*, VLNode*, VLBReader* reader)
{
    return reader->readCachedString();
}

std::string VLNodeLoader::parsePropTypeText(VLNode*, VLNode*, VLBReader* reader)
{
    return reader->readCachedString();
}

std::string VLNodeLoader::parsePropTypeFontTTF(VLNode*, VLNode*, VLBReader* reader)
{
    return reader->readCachedString();
}

// Gives null when the property names no target, when the script side gets the callback, or when no
// resolver knows the selector. Otherwise the caller owns the new block and deletes it.
BlockData* VLNodeLoader::parsePropTypeBlock(VLNode* node, VLNode*, VLBReader* reader)
{
    const std::string selector = reader->readCachedString();
    const int targetType = reader->readInt(false);
    VLObject* target = callbackTarget(reader, node, targetType, selector, 1);
    if (!target) {
        return nullptr;
    }
    auto handler = resolveHandler(target, reader, [&](VLBSelectorResolver* resolver) {
        return resolver->resolveMenuItemSelector(target, selector.c_str());
    });
    return handler ? new BlockData{handler, target} : nullptr;
}

// Works like parsePropTypeBlock but with an events field, which is read before the target is
// looked up, so it is consumed even when no block results.
BlockVLControlData* VLNodeLoader::parsePropTypeBlockVLControl(VLNode* node, VLNode*, VLBReader* reader)
{
    const std::string selector = reader->readCachedString();
    const int targetType = reader->readInt(false);
    const int events = reader->readInt(false);
    VLObject* target = callbackTarget(reader, node, targetType, selector, static_cast<unsigned int>(events));
    if (!target) {
        return nullptr;
    }
    auto handler = resolveHandler(target, reader, [&](VLBSelectorResolver* resolver) {
        // The lambda captures target and selector by reference, which holds because resolveHandler
        // calls it at once and does not store it.
        return resolver->resolveControlSelector(target, selector.c_str());
    });
    return handler ? new BlockVLControlData{handler, target, events} : nullptr;
}

// Loads another document and returns its root, or null when the name cannot be read, the reader
// does not allow the embedding or the data cannot be loaded. The sub-reader reads from its own
// data, so this reader stays just behind the file name and goes on with the next property.
VLNode* VLNodeLoader::parsePropTypeVLBFile(VLNode*, VLNode* parent, VLBReader* reader)
{
    const std::string name = reader->getVLBRootPath() + reader->readCachedString();
    if (reader->hasFailed()) {
        return nullptr;
    }
    // The extension in the reference is replaced, so a reference to menu.abc opens menu.vlbi.
    const std::string file = VLBReader::deletePathExtension(name) + ".vlbi";
    const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(file.c_str());
    // Asked with the full path and before any data is loaded, so a refused document costs no file
    // access here beyond finding its path.
    if (!reader->mayEmbed(path)) {
        return nullptr;
    }
    VLData* data = VLBReader::loadDocumentData(path);
    if (!data) {
        return nullptr;
    }
    auto* sub = new VLBReader(reader);
    // Leaves the release to the autorelease pool, so no path below has to release the sub-reader,
    // and it is still usable after the read.
    sub->autorelease();
    sub->setDocumentPath(path);
    // Has to be set before readFileWithCleanUp, because positions and sizes are resolved against
    // container sizes while the records are read, not afterwards.
    sub->getAnimationManager()->setRootContainerSize(reader->getAnimationManager()->getContainerSize(parent));
    sub->startReading(data, reader->getOwner());

    // The embedded document may use this loader too, which empties and fills its custom properties.
    VLDictionary* ownCustom = VLDictionary::create();
    // Example: the placeholder has already stored speed = 2 when the embedded document loads a
    // node with this same loader. loadVLNode then empties the dictionary, and without this copy
    // speed would be lost.
    copyEntries(customProperties, ownCustom);
    VLNode* root = sub->readFileWithCleanUp(false, reader->getAnimationManagers());
    // Emptied first, so that what the last embedded node left behind does not mix with the entries
    // put back.
    customProperties->removeAllObjects();
    copyEntries(ownCustom, customProperties);
    // A sequence id of -1 means that nothing plays by itself. Otherwise the sequence starts with a
    // tween duration of 0, and only once the root has been built.
    if (root && sub->getAnimationManager()->getAutoPlaySequenceId() != -1) {
        sub->getAnimationManager()->runAnimationsForSequenceIdTweenDuration(
            sub->getAnimationManager()->getAutoPlaySequenceId(), 0);
    }
    // The sub-reader was started with this reader's owner, so when that is null neither document
    // has one. The lists then move up a level, to be dealt with by whoever reads the outer
    // document.
    if (root && sub->isJSControlled() && reader->isJSControlled() && !reader->getOwner()) {
        handUpScriptLists(sub, reader);
    }
    return root;
}

float* VLNodeLoader::parsePropTypeFloatXY(VLNode*, VLNode*, VLBReader* reader)
{
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    return new float[2]{x, y};
}

// Only logs and does not fail the reader. The value has already been read in full, so parsing can
// go on with the next property.
void VLNodeLoader::unexpectedProperty(const char* name)
{
    VLLog("Unexpected property: '%s'!\n", name);
}

// Stores the value under its property name in the loader, not on the node, so it has to be fetched
// through getCustomProperties before the next node is loaded.
void VLNodeLoader::setCustomProperty(const char* name, VLObject* value)
{
    customProperties->setObject(value, name);
}

void VLNodeLoader::onHandlePropTypePosition(VLNode* node, VLNode*, const char* name, VLPoint value, VLBReader*)
{
    // The name is a char pointer, so it is turned into a string to compare the characters; a plain
    // == would compare addresses. The other handlers do the same.
    if (std::string(name) == "position") {
        node->setPosition(value);
    } else {
        unexpectedProperty(name);
    }
}

void VLNodeLoader::onHandlePropTypePoint(VLNode* node, VLNode*, const char* name, VLPoint value, VLBReader*)
{
    if (std::string(name) == "anchorPoint") {
        node->setAnchorPoint(value);
    } else {
        unexpectedProperty(name);
    }
}

void VLNodeLoader::onHandlePropTypePointLock(VLNode*, VLNode*, const char* name, VLPoint, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeSize(VLNode* node, VLNode*, const char* name, VLSize value, VLBReader*)
{
    if (std::string(name) == "contentSize") {
        node->setContentSize(value);
    } else {
        unexpectedProperty(name);
    }
}

// Index 0 is the x factor and index 1 the y factor, both already scaled by parsePropTypeScaleLock.
void VLNodeLoader::onHandlePropTypeScaleLock(VLNode* node, VLNode*, const char* name, float* value, VLBReader*)
{
    if (std::string(name) == "scale") {
        node->setScaleX(value[0]);
        node->setScaleY(value[1]);
    } else {
        unexpectedProperty(name);
    }
}

// No float name is built in here, so every one becomes a custom property instead of being logged
// as unexpected.
void VLNodeLoader::onHandlePropTypeFloat(VLNode*, VLNode*, const char* name, float value, VLBReader*)
{
    setCustomProperty(name, VLBValue::create(value));
}

void VLNodeLoader::onHandlePropTypeDegrees(VLNode* node, VLNode*, const char* name, float value, VLBReader*)
{
    const std::string property = name;
    if (property == "rotation") {
        node->setRotation(value);
    } else if (property == "rotationX") {
        node->setRotationX(value);
    } else if (property == "rotationY") {
        node->setRotationY(value);
    } else {
        unexpectedProperty(name);
    }
}

void VLNodeLoader::onHandlePropTypeFloatScale(VLNode*, VLNode*, const char* name, float, VLBReader*)
{
    unexpectedProperty(name);
}

// Only tag is a setting of the node itself; any other integer is kept as a custom property. A
// labelled integer, by contrast, is just logged.
void VLNodeLoader::onHandlePropTypeInteger(VLNode* node, VLNode*, const char* name, int value, VLBReader*)
{
    if (std::string(name) == "tag") {
        node->setTag(value);
    } else {
        setCustomProperty(name, VLBValue::create(value));
    }
}

void VLNodeLoader::onHandlePropTypeIntegerLabeled(VLNode*, VLNode*, const char* name, int, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeFloatVar(VLNode*, VLNode*, const char* name, float*, VLBReader*)
{
    unexpectedProperty(name);
}

// Takes the pair in the order parsePropTypeFloatXY stored it: x at index 0, y at index 1.
void VLNodeLoader::onHandlePropTypeFloatXY(VLNode* node, VLNode*, const char* name, float* value, VLBReader*)
{
    if (std::string(name) == "skew") {
        node->setSkewX(value[0]);
        node->setSkewY(value[1]);
    } else {
        unexpectedProperty(name);
    }
}

// Two names are settings of the node, and any other flag is kept as a custom property, as with
// integers.
void VLNodeLoader::onHandlePropTypeCheck(VLNode* node, VLNode*, const char* name, bool value, VLBReader*)
{
    const std::string property = name;
    if (property == "visible") {
        node->setVisible(value);
    } else if (property == "ignoreAnchorPointForPosition") {
        node->ignoreAnchorPointForPosition(value);
    } else {
        setCustomProperty(name, VLBValue::create(value));
    }
}

void VLNodeLoader::onHandlePropTypeSpriteFrame(VLNode*, VLNode*, const char* name, VLSpriteFrame*, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeAnimation(VLNode*, VLNode*, const char* name, VLAnimation*, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeTexture(VLNode*, VLNode*, const char* name, VLTexture2D*, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeByte(VLNode*, VLNode*, const char* name, unsigned char, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeColor3(VLNode*, VLNode*, const char* name, vlColor3B, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeColor4FVar(VLNode*, VLNode*, const char* name, vlColor4F*, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeFlip(VLNode*, VLNode*, const char* name, bool*, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeBlendFunc(VLNode*, VLNode*, const char* name, vlBlendFunc, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeFntFile(VLNode*, VLNode*, const char* name, const char*, VLBReader*)
{
    unexpectedProperty(name);
}

// Strings are kept as custom properties, whereas text, font and fnt file values, which are read in
// much the same way, are only logged by the handlers here.
void VLNodeLoader::onHandlePropTypeString(VLNode*, VLNode*, const char* name, const char* value, VLBReader*)
{
    setCustomProperty(name, VLBValue::create(value));
}

void VLNodeLoader::onHandlePropTypeText(VLNode*, VLNode*, const char* name, const char*, VLBReader*)
{
    unexpectedProperty(name);
}

void VLNodeLoader::onHandlePropTypeFontTTF(VLNode*, VLNode*, const char* name, const char*, VLBReader*)
{
    unexpectedProperty(name);
}

// The block may be null and is deleted as soon as this returns. Code that handles it has to check
// for null and copy the handler and target it wants to keep.
void VLNodeLoader::onHandlePropTypeBlock(VLNode*, VLNode*, const char* name, BlockData*, VLBReader*)
{
    unexpectedProperty(name);
}

// The block is never null when called from parseObjectProperty, but it is deleted after the call
// just like the menu block.
void VLNodeLoader::onHandlePropTypeBlockVLControl(VLNode*, VLNode*, const char* name, BlockVLControlData*, VLBReader*)
{
    unexpectedProperty(name);
}

// The root may be null when the embedded document was not loaded, so code that attaches it has to
// check first.
void VLNodeLoader::onHandlePropTypeVLBFile(VLNode*, VLNode*, const char* name, VLNode*, VLBReader*)
{
    unexpectedProperty(name);
}

}  // namespace vela::extension
