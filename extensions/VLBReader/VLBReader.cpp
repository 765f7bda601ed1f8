/*
 * Decodes a binary document into a node tree and fills an animation manager with its timelines,
 * outlets and callbacks. A read loads the data, then takes header, string table, sequences and
 * node records strictly in stream order, because names are stored as indexes into the string
 * table. The primitive readers move one shared cursor, and the first problem sets a sticky failed
 * flag that loops and callers test, so that a failure gives null. Node records recurse through
 * readNodeGraph, where loaders make the nodes and parse their properties. Child readers for
 * embedded documents copy the parent's limits and open paths and share its embed counter.
 */
#include "VLBReader/VLBReader.h"

#include "VLBReader/VLBAnimationManager.h"
#include "VLBReader/VLBFile.h"
#include "VLBReader/VLBInterfaces.h"
#include "VLBReader/VLBSequence.h"
#include "VLBReader/VLBValue.h"
#include "VLBReader/VLData.h"
#include "VLBReader/VLNodeLoader.h"
#include "VLBReader/VLNodeLoaderLibrary.h"

#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLViewHost.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vela::extension {

namespace {

// readHeader refuses any other number, lower or higher, so this changes together with the layout
// that the read methods expect.
constexpr int kVLBVersion = 5;
// Longer runs of zero bits in an integer code mean damaged data.
constexpr int kMaxGammaZeros = 32;
// Deeper nesting of node records or embedded documents is refused, so that
// a damaged or self-embedding file cannot exhaust the stack.
constexpr int kMaxNodeDepth = 256;
constexpr int kMaxEmbedDepth = 16;
// Embedded documents read for one top-level read, across all nesting levels.
constexpr int kMaxEmbeddedReads = 256;

float s_resolutionScale = 1.0f;

// Builds a new array on each call, so a caller that changes the result leaves the reader's own
// list of names alone.
VLArray* stringsOf(const std::vector<std::string>& names)
{
    VLArray* array = VLArray::createWithCapacity(static_cast<unsigned int>(names.size()));
    for (const std::string& name : names) {
        array->addObject(VLString::create(name));
    }
    return array;
}

// The property type each animatable name is written with.
int expectedTypeOf(const std::string& name)
{
    static const struct {
        const char* name;
        int type;
    } kinds[] = {{"position", kVLBPropTypePosition}, {"scale", kVLBPropTypeScaleLock},
                 {"skew", kVLBPropTypeFloatXY},      {"rotation", kVLBPropTypeDegrees},
                 {"rotationX", kVLBPropTypeDegrees}, {"rotationY", kVLBPropTypeDegrees},
                 {"opacity", kVLBPropTypeByte},      {"color", kVLBPropTypeColor3},
                 {"visible", kVLBPropTypeCheck},     {"displayFrame", kVLBPropTypeSpriteFrame}};
    for (const auto& kind : kinds) {
        if (name == kind.name) {
            return kind.type;
        }
    }
    // A name outside the table has no expected type, and readAnimatedProperties then keeps its
    // keyframes whatever type they were written with.
    return -1;
}

// Climbs the parent links from node: a detached node ends at null and gives false, while root
// itself counts as inside.
bool isInTree(VLNode* node, VLNode* root)
{
    for (; node; node = node->getParent()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

// Falls back to a default VLSize when there is no current view host, so that a reader can be
// constructed before one exists.
VLSize windowSize()
{
    VLViewHost* host = VLViewHost::current();
    return host ? host->getWinSize() : VLSize();
}

}  // namespace

// Only the library is retained. The assigner, resolver and listener are kept as plain pointers and
// must outlive this reader and the child readers that copy them.
VLBReader::VLBReader(VLNodeLoaderLibrary* nodeLoaderLibrary, VLBMemberVariableAssigner* memberAssigner,
                     VLBSelectorResolver* selectorResolver, VLNodeLoaderListener* loaderListener)
    : listener(loaderListener), assigner(memberAssigner), resolver(selectorResolver)
{
    vlSetRetained(library, nodeLoaderLibrary);
    init();
}

// Makes the reader of a document embedded in the parent's. nodeDepth is copied, so the limit on
// nested records counts across documents, and embedDepth grows by one per level. embeddedReads is
// a pointer to one counter, so sibling and nested documents all draw on the same budget. The set
// of loaded sheets is a copy: sheets loaded here are not noted in the parent.
VLBReader::VLBReader(VLBReader* parent)
    : loadedSpriteSheets(parent->loadedSpriteSheets),
      listener(parent->listener),
      assigner(parent->assigner),
      resolver(parent->resolver),
      rootPath(parent->rootPath),
      nodeDepth(parent->nodeDepth),
      embedDepth(parent->embedDepth + 1),
      openPaths(parent->openPaths),
      embeddedReads(parent->embeddedReads)
{
    // The parent's own document joins the chain that mayEmbed searches. If A embeds B, B's reader
    // holds A here and refuses it. A parent that was given raw data has no path to add.
    if (!parent->documentPath.empty()) {
        openPaths.push_back(parent->documentPath);
    }
    vlSetRetained(library, parent->library);
    init();
}

VLBReader::VLBReader()
{
    init();
}

void VLBReader::init()
{
    // The reader owns the reference that each new returns, and the destructor gives it up. These
    // objects must exist before any add method runs, since those use them without a null test.
    ownerOutletNodes = new VLArray();
    ownerCallbackNodes = new VLArray();
    ownerCallbackControlEvents = new VLArray();
    animationManager = new VLBAnimationManager();
    animationManager->setRootContainerSize(windowSize());
}

VLBReader::~VLBReader()
{
    vlReleaseNull(owner);
    vlReleaseNull(data);
    vlReleaseNull(library);
    vlReleaseNull(ownerOutletNodes);
    vlReleaseNull(ownerCallbackNodes);
    vlReleaseNull(ownerCallbackControlEvents);
    vlReleaseNull(nodesWithAnimationManagers);
    vlReleaseNull(animationManagersForNodes);
    vlReleaseNull(animationManager);
}

float VLBReader::getResolutionScale()
{
    return s_resolutionScale;
}

void VLBReader::setResolutionScale(float scale)
{
    s_resolutionScale = scale;
}

bool VLBReader::endsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first because the subtraction is unsigned: a text of 2 characters and a
    // suffix of 5 would wrap to a huge offset.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string VLBReader::lastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string VLBReader::deletePathExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// The manager must not be null, as the reading methods use it unchecked. Sequences and nodes go to
// whichever manager is set at the time, so a change in the middle of a read would split the
// document between two.
void VLBReader::setAnimationManager(VLBAnimationManager* manager)
{
    vlSetRetained(animationManager, manager);
}

void VLBReader::addOwnerOutletNode(VLNode* node)
{
    if (node) {
        ownerOutletNodes->addObject(node);
    }
}

void VLBReader::addOwnerCallbackNode(VLNode* node)
{
    if (node) {
        ownerCallbackNodes->addObject(node);
    }
}

void VLBReader::addOwnerCallbackControlEvents(unsigned int events)
{
    // Stored as a signed integer, so a mask with the top bit set shows as negative until it is
    // cast back.
    ownerCallbackControlEvents->addObject(VLInteger::create(static_cast<int>(events)));
}

void VLBReader::addDocumentCallbackName(const std::string& name)
{
    animationManager->addDocumentCallbackName(name);
}

void VLBReader::addDocumentCallbackNode(VLNode* node)
{
    animationManager->addDocumentCallbackNode(node);
}

void VLBReader::addDocumentCallbackControlEvents(unsigned int events)
{
    animationManager->addDocumentCallbackControlEvents(events);
}

VLArray* VLBReader::getOwnerOutletNames() const
{
    return stringsOf(ownerOutletNames);
}

VLArray* VLBReader::getOwnerCallbackNames() const
{
    return stringsOf(ownerCallbackNames);
}

// --- reading -----------------------------------------------------------------

VLNode* VLBReader::readNodeGraphFromFile(const char* fileName)
{
    return readNodeGraphFromFile(fileName, nullptr);
}

VLNode* VLBReader::readNodeGraphFromFile(const char* fileName, VLObject* documentOwner)
{
    return readNodeGraphFromFile(fileName, documentOwner, windowSize());
}

VLNode* VLBReader::readNodeGraphFromFile(const char* fileName, VLObject* documentOwner, const VLSize& parentSize)
{
    if (!fileName || !*fileName) {
        return nullptr;
    }
    std::string name = fileName;
    // "menu" becomes "menu.vlbi" and "menu.vlbi" stays, but "menu.png" becomes "menu.png.vlbi",
    // since other extensions are not replaced.
    if (!endsWith(name, ".vlbi")) {
        name += ".vlbi";
    }
    const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    VLData* fileData = loadDocumentData(path);
    if (!fileData) {
        return nullptr;
    }
    // mayEmbed compares paths as plain strings, so the resolved path is kept here, not the name
    // that the caller passed.
    documentPath = path;
    return readNodeGraphFromData(fileData, documentOwner, parentSize);
}

VLData* VLBReader::loadDocumentData(const std::string& path)
{
    unsigned long size = 0;
    unsigned char* fileBytes = VLFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    VL_RETURN_NULL_IF(!fileBytes, "VLBReader: cannot read %s", path.c_str());
    auto* fileData = new VLData(fileBytes, size);
    delete[] fileBytes;
    fileData->autorelease();
    return fileData;
}

// Only documents that are still open count as self-embedding, so the same file may be embedded
// twice side by side. A refusal leaves the failed flag alone; a permission uses up one unit of the
// shared budget.
bool VLBReader::mayEmbed(const std::string& path)
{
    if (path == documentPath || std::find(openPaths.begin(), openPaths.end(), path) != openPaths.end()) {
        VLLog("VLBReader: %s embeds itself", path.c_str());
        return false;
    }
    if (*embeddedReads >= kMaxEmbeddedReads) {
        VLLog("VLBReader: too many embedded documents, %s is left out", path.c_str());
        return false;
    }
    ++*embeddedReads;
    return true;
}

void VLBReader::startReading(VLData* documentData, VLObject* documentOwner)
{
    // The data from loadDocumentData is autoreleased, so the reader must hold its own reference
    // while the cursor moves through it.
    vlSetRetained(data, documentData);
    currentByte = 0;
    currentBit = 0;
    vlSetRetained(owner, documentOwner);
    animationManager->setOwner(owner);
}

VLNode* VLBReader::readNodeGraphFromData(VLData* documentData, VLObject* documentOwner, const VLSize& parentSize)
{
    startReading(documentData, documentOwner);
    *embeddedReads = 0;
    animationManager->setRootContainerSize(parentSize);
    VLDictionary* managers = VLDictionary::create();
    VLNode* root = readFileWithCleanUp(true, managers);
    if (!root) {
        // Embedded documents may have started their own sequences on nodes nobody will show.
        for (VLDictElement* element : *managers) {
            static_cast<VLBAnimationManager*>(element->getObject())->stopAllAnimations();
        }
        return nullptr;
    }
    // If the root record was itself an embedded document, the table holds that document's manager
    // under the root, and the autoplay sequence of this one is not started.
    const bool ownRoot = managers->objectForKey(keyOf(root)) == animationManager;
    if (ownRoot && animationManager->getAutoPlaySequenceId() != -1 && !jsControlled) {
        animationManager->runAnimationsForSequenceIdTweenDuration(animationManager->getAutoPlaySequenceId(), 0);
    }
    if (jsControlled) {
        // The two lists are filled in step below: the manager at an index belongs to the node at
        // the same index.
        vlSetRetained(nodesWithAnimationManagers, VLArray::create());
        vlSetRetained(animationManagersForNodes, VLArray::create());
    }
    for (VLDictElement* element : *managers) {
        auto* node = reinterpret_cast<VLNode*>(element->getIntKey());
        if (!isInTree(node, root)) {
            // An embedded document that no node kept: its sequences would hold it forever.
            static_cast<VLBAnimationManager*>(element->getObject())->stopAllAnimations();
            continue;
        }
        node->setUserObject(element->getObject());
        if (jsControlled) {
            nodesWithAnimationManagers->addObject(node);
            animationManagersForNodes->addObject(element->getObject());
        }
    }
    return root;
}

// Reads one document and enters its manager in managers under its root node. The caller hands in
// the table, so managers of several documents can gather in it before readNodeGraphFromData
// attaches them to their nodes.
VLNode* VLBReader::readFileWithCleanUp(bool cleanUp, VLDictionary* managers)
{
    if (embedDepth > kMaxEmbedDepth) {
        fail("embedded documents nest too deeply");
        return nullptr;
    }
    if (!readHeader() || !readStringCache() || !readSequences()) {
        return nullptr;
    }
    // Must be set before the node records are read, because embedded documents are met while those
    // are parsed.
    animationManagers = managers;
    VLNode* root = readNodeGraph(nullptr);
    if (!root || failed) {
        // Nothing of a failed read may be played or kept.
        animationManager->setRootNode(nullptr);
        return nullptr;
    }
    if (managers->objectForKey(keyOf(root))) {
        // The root record was an embedded document: its root keeps the manager of its own timelines.
        VLLog("VLBReader: the root is an embedded document, whose timelines it keeps");
    } else {
        managers->setObject(animationManager, keyOf(root));
    }
    if (cleanUp) {
        cleanUpNodeGraph(root);
    }
    return root;
}

// Clears the user object of the node and of its whole subtree. This has to come before the
// managers are attached as user objects, or it would wipe them again.
void VLBReader::cleanUpNodeGraph(VLNode* node)
{
    node->setUserObject(nullptr);
    if (VLArray* children = node->getChildren()) {
        for (VLObject* child : *children) {
            cleanUpNodeGraph(static_cast<VLNode*>(child));
        }
    }
}

bool VLBReader::readHeader()
{
    // The size is tested before the comparison, which reads four bytes. The cursor then starts
    // right behind that mark.
    if (!data || data->getSize() < 4 || std::memcmp(data->getBytes(), "ibcc", 4) != 0) {
        failed = true;
        return false;
    }
    currentByte = 4;
    const int version = readInt(false);
    if (failed) {
        return false;
    }
    if (version != kVLBVersion) {
        VLLog("WARNING! Incompatible vlbi file version (file: %d reader: %d)", version, kVLBVersion);
        failed = true;
        return false;
    }
    jsControlled = readBool();
    animationManager->setJSControlled(jsControlled);
    return !failed;
}

bool VLBReader::readStringCache()
{
    // Must run before anything that calls readCachedString. The position of a string in the table
    // is its index, so even unused strings have to be kept.
    const unsigned int count = readCount();
    for (unsigned int i = 0; i < count && !failed; ++i) {
        stringCache.push_back(readUTF8());
    }
    return !failed;
}

bool VLBReader::readSequences()
{
    VLArray* sequences = animationManager->getSequences();
    const unsigned int count = readCount();
    for (unsigned int i = 0; i < count && !failed; ++i) {
        auto* sequence = new VLBSequence();
        sequence->autorelease();
        sequence->setDuration(readFloat());
        sequence->setName(readCachedString().c_str());
        sequence->setSequenceId(readInt(false));
        sequence->setChainedSequenceId(readInt(true));
        auto* callbacks = new VLBSequenceProperty();
        callbacks->autorelease();
        auto* sounds = new VLBSequenceProperty();
        sounds->autorelease();
        if (!readCallbackKeyframes(callbacks) || !readSoundKeyframes(sounds)) {
            return false;
        }
        // A channel without keyframes is not set, so the sequence's channel stays as its
        // constructor left it.
        if (callbacks->getKeyframes()->count() > 0) {
            sequence->setCallbackChannel(callbacks);
        }
        if (sounds->getKeyframes()->count() > 0) {
            sequence->setSoundChannel(sounds);
        }
        sequences->addObject(sequence);
    }
    // Read signed, because -1 stands for no automatic start.
    animationManager->setAutoPlaySequenceId(readInt(true));
    return !failed;
}

bool VLBReader::readCallbackKeyframes(VLBSequenceProperty* channel)
{
    const unsigned int count = readCount();
    for (unsigned int i = 0; i < count && !failed; ++i) {
        auto* keyframe = new VLBKeyframe();
        keyframe->autorelease();
        keyframe->setTime(readFloat());
        const std::string selector = readCachedString();
        const int targetType = readInt(false);
        // The value is a pair of strings, selector first and target type second. The target type
        // uses the numbers of selectorTarget: 1 for the root, 2 for the owner.
        keyframe->setValue(
            VLArray::create(VLString::create(selector), VLString::createWithFormat("%d", targetType), nullptr));
        channel->getKeyframes()->addObject(keyframe);
        if (jsControlled) {
            // The same key form that setCallFunc takes: target type 2 and selector "onHit" are
            // listed as "2:onHit".
            animationManager->getKeyframeCallbacks()->addObject(
                VLString::createWithFormat("%d:%s", targetType, selector.c_str()));
        }
    }
    return !failed;
}

bool VLBReader::readSoundKeyframes(VLBSequenceProperty* channel)
{
    const unsigned int count = readCount();
    for (unsigned int i = 0; i < count && !failed; ++i) {
        auto* keyframe = new VLBKeyframe();
        keyframe->autorelease();
        keyframe->setTime(readFloat());
        const std::string file = readCachedString();
        const float pitch = readFloat();
        const float pan = readFloat();
        const float gain = readFloat();
        // The numbers travel as text with six decimals, so a pitch of 0.5 is stored as "0.500000".
        // The order is file, pitch, pan, gain.
        keyframe->setValue(VLArray::create(VLString::create(file), VLString::createWithFormat("%f", pitch),
                                           VLString::createWithFormat("%f", pan),
                                           VLString::createWithFormat("%f", gain), nullptr));
        channel->getKeyframes()->addObject(keyframe);
    }
    return !failed;
}

VLBKeyframe* VLBReader::readKeyframe(int propertyType)
{
    auto* keyframe = new VLBKeyframe();
    keyframe->autorelease();
    keyframe->setTime(readFloat());
    const int easingType = readInt(false);
    keyframe->setEasingType(easingType);
    // Only easing types 2 to 7 are followed by a parameter in the data. Reading it for another
    // type, or leaving it out for these, would shift everything behind it.
    keyframe->setEasingOpt(easingType >= 2 && easingType <= 7 ? readFloat() : 0);
    keyframe->setValue(readKeyframeValue(propertyType));
    return keyframe;
}

VLObject* VLBReader::readKeyframeValue(int propertyType)
{
    switch (propertyType) {
    case kVLBPropTypePosition:
    case kVLBPropTypeScaleLock:
    case kVLBPropTypeFloatXY: {
        // Read into locals first: C++ does not fix the order in which function arguments are
        // evaluated, so two reads inside the call could swap x and y.
        const float x = readFloat();
        const float y = readFloat();
        return VLArray::create(VLBValue::create(x), VLBValue::create(y), nullptr);
    }
    case kVLBPropTypeDegrees:
        return VLBValue::create(readFloat());
    case kVLBPropTypeCheck:
        return VLBValue::create(readBool());
    case kVLBPropTypeSpriteFrame: {
        const std::string sheet = readCachedString();
        const std::string file = readCachedString();
        // After a failure both names are empty or unreliable, so no texture or sheet is loaded for
        // them.
        return failed ? nullptr : loadSpriteFrame(sheet, file);
    }
    case kVLBPropTypeByte:
        return VLBValue::create(readByte());
    case kVLBPropTypeColor3: {
        const unsigned char r = readByte();
        const unsigned char g = readByte();
        const unsigned char b = readByte();
        return vlColor3BWapper::create(vlColor3B{r, g, b});
    }
    default:
        // A type without a case gives a null value and moves the cursor no further.
        return nullptr;
    }
}

// Without a sheet the file is an image of its own and the frame covers the whole texture; with a
// sheet the file is the name of a frame in it. An empty file name or a texture that cannot be
// loaded gives null.
VLSpriteFrame* VLBReader::loadSpriteFrame(const std::string& sheet, const std::string& file)
{
    if (file.empty()) {
        return nullptr;
    }
    if (sheet.empty()) {
        const std::string path = rootPath + file;
        VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage(path.c_str());
        if (!texture) {
            return nullptr;
        }
        const VLSize size = texture->getContentSize();
        return VLSpriteFrame::createWithTexture(texture, VLRect(0, 0, size.width, size.height));
    }
    VLSpriteFrameCache* frames = VLSpriteFrameCache::sharedSpriteFrameCache();
    const std::string path = rootPath + sheet;
    // Asks the cache to add each sheet once per reader, however many keyframes use it.
    if (!loadedSpriteSheets.count(path)) {
        frames->addSpriteFramesWithFile(path.c_str());
        loadedSpriteSheets.insert(path);
    }
    return frames->spriteFrameByName(file.c_str());
}

// Target type 1 is the document's root, which is null until readNodeGraph has made the first node,
// and 2 is the owner, which may be null as well. Other numbers give null.
VLObject* VLBReader::selectorTarget(int targetType) const
{
    if (targetType == 1) {
        return animationManager->getRootNode();
    }
    return targetType == 2 ? owner : nullptr;
}

// Reads one record and, by recursion, its children. The record holds class name, controller name
// (script-controlled documents only), assignment type, member name (only if that type is not 0),
// animated properties, the loader's properties and the children. A class without a loader ends the
// whole read, since the length of its properties is unknown and the cursor could not skip them.
VLNode* VLBReader::readNodeGraph(VLNode* parent)
{
    if (nodeDepth >= kMaxNodeDepth) {
        fail("node records nest too deeply");
        return nullptr;
    }
    const std::string className = readCachedString();
    const std::string controllerName = jsControlled ? readCachedString() : std::string();
    const int assignmentType = readInt(false);
    const std::string memberName = assignmentType != 0 ? readCachedString() : std::string();
    if (failed) {
        return nullptr;
    }
    VLNodeLoader* loader = library ? library->getVLNodeLoader(className.c_str()) : nullptr;
    if (!loader) {
        VLLog("no corresponding node loader for %s", className.c_str());
        failed = true;
        return nullptr;
    }
    VLNode* node = loader->loadVLNode(parent, this);
    if (!node) {
        fail("a loader made no node");
        return nullptr;
    }
    // The first node made is the root. It is set before its properties are parsed, so that
    // selectorTarget(1) can already find it then.
    if (!animationManager->getRootNode()) {
        animationManager->setRootNode(node);
    }
    if (jsControlled && node == animationManager->getRootNode()) {
        animationManager->setDocumentControllerName(controllerName);
    }

    std::set<std::string> animated;
    // Points at a set on this stack frame, so it is cleared as soon as the properties are parsed.
    // Children are read after that, and each sets up its own.
    animatedProps = &animated;
    // Raised before the properties are parsed, so that a child reader made during parsing copies a
    // depth that includes this node. Both exits below lower it again.
    ++nodeDepth;
    const bool parsed = readAnimatedProperties(node) && loader->parseProperties(node, parent, this);
    animatedProps = nullptr;
    if (!parsed || failed) {
        --nodeDepth;
        return nullptr;
    }
    const bool placeholder = dynamic_cast<VLBFile*>(node) != nullptr;
    if (placeholder) {
        // Done before members are assigned and children are added, so that both go to the embedded
        // root and not to the placeholder.
        node = liftEmbeddedRoot(node);
    }
    assignMember(node, assignmentType, memberName);
    assignCustomProperties(node, loader->getCustomProperties());

    const unsigned int childCount = readCount();
    for (unsigned int i = 0; i < childCount && !failed; ++i) {
        VLNode* child = readNodeGraph(node);
        if (!child) {
            break;
        }
        node->addChild(child);
    }
    --nodeDepth;
    if (failed) {
        return nullptr;
    }
    // A placeholder record is not announced, whether its embedded root was lifted or it stayed
    // empty.
    if (!placeholder) {
        announceLoaded(node, loader);
    }
    return node;
}

// Builds the table that the manager wants: sequence id, then property name, then the property with
// its keyframes. The names also go into animatedProps.
bool VLBReader::readAnimatedProperties(VLNode* node)
{
    VLDictionary* sequencesOfNode = VLDictionary::create();
    const unsigned int sequenceCount = readCount();
    for (unsigned int i = 0; i < sequenceCount && !failed; ++i) {
        const int sequenceId = readInt(false);
        const unsigned int propertyCount = readCount();
        VLDictionary* properties = VLDictionary::create();
        for (unsigned int j = 0; j < propertyCount && !failed; ++j) {
            const std::string name = readCachedString();
            const int type = readInt(false);
            const unsigned int keyframeCount = readCount();
            if (failed) {
                break;
            }
            // Both ends are tested because readInt(false) can return a negative number for a very
            // large code.
            if (type < 0 || type >= kVLBPropTypeCount) {
                VLLog("Unexpected property type: '%d'!\n", type);
                failed = true;
                break;
            }
            auto* property = new VLBSequenceProperty();
            property->autorelease();
            property->setName(name.c_str());
            property->setType(type);
            // A keyframe written with another type than its property's would be read as the wrong kind.
            const int expected = expectedTypeOf(name);
            for (unsigned int k = 0; k < keyframeCount && !failed; ++k) {
                // Read even if it is then dropped, because the cursor has to pass it. An "opacity"
                // track written as a position, for example, is consumed whole but ends up without
                // keyframes.
                VLBKeyframe* keyframe = readKeyframe(type);
                if (expected < 0 || expected == type) {
                    property->getKeyframes()->addObject(keyframe);
                }
            }
            animatedProps->insert(name);
            properties->setObject(property, name);
        }
        sequencesOfNode->setObject(properties, sequenceId);
    }
    // Nodes without sequences are not handed over, so the manager has no need to watch them.
    if (!failed && sequencesOfNode->count() > 0) {
        animationManager->addNode(node, sequencesOfNode);
    }
    return !failed;
}

VLNode* VLBReader::liftEmbeddedRoot(VLNode* node)
{
    auto* placeholder = static_cast<VLBFile*>(node);
    VLNode* embeddedRoot = placeholder->getVLBFileNode();
    if (!embeddedRoot) {
        // The embedded document could not be read: the placeholder stays as an empty node.
        return node;
    }
    // The placeholder's position, rotation, scale and tag replace those that the embedded root was
    // read with.
    embeddedRoot->setPosition(placeholder->getPosition());
    embeddedRoot->setRotation(placeholder->getRotation());
    embeddedRoot->setScaleX(placeholder->getScaleX());
    embeddedRoot->setScaleY(placeholder->getScaleY());
    embeddedRoot->setTag(placeholder->getTag());
    embeddedRoot->setVisible(true);
    // readAnimatedProperties has already filed the timelines under the placeholder's address, so
    // they must move to the node that takes its place.
    animationManager->moveAnimationsFromNode(placeholder, embeddedRoot);
    if (animationManager->getRootNode() == placeholder) {
        animationManager->setRootNode(embeddedRoot);
    }
    // Clearing the placeholder could free the embedded root if that held the last reference. The
    // count goes from 1 to 2 and back to 1, and autorelease leaves that one in place until the
    // caller has added the node to its parent.
    embeddedRoot->retain();
    placeholder->setVLBFileNode(nullptr);
    embeddedRoot->autorelease();
    return embeddedRoot;
}

void VLBReader::assignMember(VLNode* node, int assignmentType, const std::string& memberName)
{
    if (assignmentType == 0) {
        return;
    }
    // A script-controlled document binds nothing here. It records name and node together, so equal
    // indexes in the two lists belong to each other.
    if (jsControlled) {
        if (assignmentType == 1) {
            animationManager->addDocumentOutletName(memberName);
            animationManager->addDocumentOutletNode(node);
        } else {
            addOwnerOutletName(memberName);
            addOwnerOutletNode(node);
        }
        return;
    }
    VLObject* target = selectorTarget(assignmentType);
    if (!target) {
        return;
    }
    bool assigned = false;
    // The target is asked first if it can assign its own members. The reader's assigner is the
    // fallback, for a target that cannot or that returned false.
    if (auto* targetAssigner = dynamic_cast<VLBMemberVariableAssigner*>(target)) {
        assigned = targetAssigner->assignMemberVariable(target, memberName.c_str(), node);
    }
    if (!assigned && assigner) {
        assigner->assignMemberVariable(target, memberName.c_str(), node);
    }
}

void VLBReader::assignCustomProperties(VLNode* node, VLDictionary* properties)
{
    auto* nodeAssigner = dynamic_cast<VLBMemberVariableAssigner*>(node);
    // A node that does not implement the assigner interface gets no custom properties, even if the
    // reader has an assigner of its own.
    if (!properties || properties->count() == 0 || jsControlled || !nodeAssigner) {
        return;
    }
    for (VLDictElement* element : *properties) {
        auto* value = static_cast<VLBValue*>(element->getObject());
        if (!nodeAssigner->assignCustomProperty(node, element->getStrKey(), value) && assigner) {
            assigner->assignCustomProperty(node, element->getStrKey(), value);
        }
    }
}

void VLBReader::announceLoaded(VLNode* node, VLNodeLoader* loader)
{
    // A node that is a listener itself is told in place of the reader's listener, never along with
    // it. Its children are attached by now, but it has not yet been added to its own parent.
    if (auto* nodeListener = dynamic_cast<VLNodeLoaderListener*>(node)) {
        nodeListener->nodeLoaded(node, loader);
    } else if (listener) {
        listener->nodeLoaded(node, loader);
    }
}

// --- primitives --------------------------------------------------------------

void VLBReader::fail(const char* message)
{
    // Only the first message is logged, as later ones are mostly consequences of it.
    if (!failed && message) {
        VLLog("VLBReader: %s", message);
    }
    failed = true;
}

unsigned long VLBReader::bytesLeft() const
{
    // The sign is tested before the cast, which would turn a negative position into a huge one.
    if (!data || currentByte < 0 || static_cast<unsigned long>(currentByte) >= data->getSize()) {
        return 0;
    }
    return data->getSize() - static_cast<unsigned long>(currentByte);
}

bool VLBReader::getBit()
{
    if (bytesLeft() == 0) {
        fail("the document ends early");
        return false;
    }
    // Bits come lowest first: the byte 0x14 yields 0, 0, 1, 0, 1, 0, 0, 0.
    const bool bit = (data->getBytes()[currentByte] >> currentBit) & 1;
    if (++currentBit >= 8) {
        currentBit = 0;
        ++currentByte;
    }
    return bit;
}

void VLBReader::alignBits()
{
    // Skips the unused rest of a byte that was begun. The byte readers look only at currentByte,
    // so they rely on this having run.
    if (currentBit) {
        currentBit = 0;
        ++currentByte;
    }
}

// Decodes an Elias gamma code: n zero bits, a one, then n more bits, which together with that one
// form a number, highest bit first. The bits 0, 0, 1, 0, 1 give n = 2 and the code 5, so the
// result is 4 unsigned or 2 signed. The code starts at 1, which lets 0 be written as a single bit.
int VLBReader::readInt(bool isSigned)
{
    int zeros = 0;
    while (!getBit()) {
        // getBit also returns false at the end of the data, which would otherwise pass for another
        // zero bit.
        if (failed) {
            return 0;
        }
        if (++zeros > kMaxGammaZeros) {
            fail("an integer code is too long");
            return 0;
        }
    }
    uint64_t code = 1;
    for (int i = 0; i < zeros; ++i) {
        code = (code << 1) | (getBit() ? 1u : 0u);
    }
    alignBits();
    if (failed) {
        return 0;
    }
    int64_t value;
    if (isSigned) {
        // Odd codes hold zero and the positive values, even codes the negative ones: 1, 2, 3, 4, 5
        // become 0, -1, 1, -2, 2.
        value = (code & 1) ? static_cast<int64_t>((code - 1) / 2) : -static_cast<int64_t>(code / 2);
    } else {
        value = static_cast<int64_t>(code - 1);
    }
    // Keeps the low 32 bits, since a code can have up to 33. An unsigned 4294967295 comes back as
    // -1, which is why readCount casts the result back.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

unsigned int VLBReader::readCount()
{
    const auto count = static_cast<unsigned int>(readInt(false));
    // The items counted in this file take at least one byte each, so a count above the bytes left
    // must be damage. Refusing it here also spares the caller a long loop.
    if (!failed && count > bytesLeft()) {
        fail("a count is larger than the bytes left");
        return 0;
    }
    return failed ? 0 : count;
}

unsigned char VLBReader::readByte()
{
    if (bytesLeft() == 0) {
        fail("the document ends early");
        return 0;
    }
    return data->getBytes()[currentByte++];
}

bool VLBReader::readBool()
{
    return readByte() != 0;
}

// The first byte is a tag. Tags 0 to 3 are whole values by themselves and 4 is followed by a
// signed integer code, so -2 takes two bytes. Any other tag is followed by the four bytes of the
// float.
float VLBReader::readFloat()
{
    const unsigned char type = readByte();
    switch (type) {
    case 0:
        return 0.0f;
    case 1:
        return 1.0f;
    case 2:
        return -1.0f;
    case 3:
        return 0.5f;
    case 4:
        return static_cast<float>(readInt(true));
    default:
        break;
    }
    // One test covers all four bytes, which are fetched directly and not through readByte.
    if (bytesLeft() < 4) {
        fail("the document ends early");
        return 0;
    }
    // Little-endian at any alignment: assembled byte by byte and copied.
    const unsigned char* at = data->getBytes() + currentByte;
    const uint32_t word = static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
                          (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
    currentByte += 4;
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

std::string VLBReader::readUTF8()
{
    const unsigned int high = readByte();
    const unsigned int low = readByte();
    // The length is stored high byte first, unlike the floats: 0x01 0x02 means 258 bytes. Two
    // bytes limit a string to 65535.
    const unsigned long length = (high << 8) | low;
    if (failed || length > bytesLeft()) {
        fail("a string runs past the end");
        return std::string();
    }
    std::string text(reinterpret_cast<const char*>(data->getBytes() + currentByte), length);
    currentByte += static_cast<int>(length);
    return text;
}

std::string VLBReader::readCachedString()
{
    const int index = readInt(false);
    if (failed) {
        return std::string();
    }
    // The index can be negative after the cut to 32 bits, so it is tested before the cast to
    // size_t.
    if (index < 0 || static_cast<size_t>(index) >= stringCache.size()) {
        fail("a string reference is outside the string table");
        return std::string();
    }
    return stringCache[static_cast<size_t>(index)];
}

}  // namespace vela::extension
