#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <set>
#include <string>
#include <vector>

namespace vela {
class VLArray;
class VLDictionary;
class VLNode;
class VLSpriteFrame;
}  // namespace vela

namespace vela::extension {

class VLBAnimationManager;
class VLBKeyframe;
class VLBMemberVariableAssigner;
class VLBSelectorResolver;
class VLBSequenceProperty;
class VLData;
class VLNodeLoaderLibrary;
class VLNodeLoader;
class VLNodeLoaderListener;

// Reads a VLB document (".vlbi": header, string table, sequences, a tree of
// node records) into engine nodes. Each record's class name picks a loader
// from the node loader library, which creates the node and reads its
// properties through the primitive readers below. Keyframed properties go
// to the document's animation manager, which ends up as the user object of
// the document root; named nodes are bound to the owner or the root.
//
// Every read is bounded by the data left: a read past the end, a string
// reference outside the table, a count larger than the bytes left or an
// unknown class or property type marks the reader failed, and the
// top-level read then gives null. One reader reads one document; main
// thread only, like the caches it fills.
class VLBReader : public VLObject {
public:
    VLBReader(VLNodeLoaderLibrary* library, VLBMemberVariableAssigner* assigner = nullptr,
              VLBSelectorResolver* resolver = nullptr, VLNodeLoaderListener* listener = nullptr);
    // The reader of an embedded document: the parent's library, interfaces,
    // root path and loaded sprite sheets.
    explicit VLBReader(VLBReader* parent);
    VLBReader();
    ~VLBReader() override;
    VLBReader(const VLBReader&) = delete;
    VLBReader& operator=(const VLBReader&) = delete;

    // The root node (autoreleased) or null. ".vlbi" is appended to a name
    // that lacks it; the parent size defaults to the window size.
    VLNode* readNodeGraphFromFile(const char* fileName);
    VLNode* readNodeGraphFromFile(const char* fileName, VLObject* owner);
    VLNode* readNodeGraphFromFile(const char* fileName, VLObject* owner, const VLSize& parentSize);
    VLNode* readNodeGraphFromData(VLData* data, VLObject* owner, const VLSize& parentSize);
    // Takes the data (retained) and the owner (retained) and starts at the first bit.
    void startReading(VLData* data, VLObject* owner);
    // Header, string table, sequences and the node graph from the current
    // position; the root's manager is put into `animationManagers`.
    VLNode* readFileWithCleanUp(bool cleanUp, VLDictionary* animationManagers);
    // Clears the user object of the node and all its descendants.
    void cleanUpNodeGraph(VLNode* node);

    // Primitive readers; each advances the position, and past the end gives
    // 0 (or empty) and marks the reader failed.
    int readInt(bool isSigned);
    float readFloat();
    unsigned char readByte();
    bool readBool();
    std::string readUTF8();
    std::string readCachedString();
    bool getBit();
    void alignBits();
    // A uint that counts items of at least one byte each: larger than the
    // bytes left fails the read.
    unsigned int readCount();
    bool hasFailed() const { return failed; }
    // The target of a selector or member: the document root for type 1, the owner for 2, else null.
    VLObject* selectorTarget(int targetType) const;
    // The frame of a sprite file, from the sheet (added to the frame cache once per reader) or, with
    // no sheet, over the whole image; null for an empty file name or what cannot be loaded.
    VLSpriteFrame* loadSpriteFrame(const std::string& sheet, const std::string& file);
    // Marks the read failed, logging the message.
    void fail(const char* message);
    // The bytes of the document file at the full path (autoreleased), or null with a log line.
    static VLData* loadDocumentData(const std::string& path);
    // Counts one embedded read of the document at the full path. False, with a log line, when that
    // document is already being read further up the chain of embedding readers, or when the top-level
    // read has already embedded as many documents as it may: a document that embeds itself or fans out
    // would otherwise cost reads without bound.
    bool mayEmbed(const std::string& path);
    // The full path of the document being read; empty for data that came from no file.
    const std::string& getDocumentPath() const { return documentPath; }
    void setDocumentPath(const std::string& path) { documentPath = path; }

    const std::string& getVLBRootPath() const { return rootPath; }
    void setVLBRootPath(const char* path) { rootPath = path ? path : ""; }
    VLObject* getOwner() const { return owner; }
    VLBAnimationManager* getAnimationManager() const { return animationManager; }
    void setAnimationManager(VLBAnimationManager* manager);
    VLDictionary* getAnimationManagers() const { return animationManagers; }
    void setAnimationManagers(VLDictionary* managers) { animationManagers = managers; }
    // Names keyframed for the node record being read; null between records.
    const std::set<std::string>* getAnimatedProperties() const { return animatedProps; }
    std::set<std::string>& getLoadedSpriteSheet() { return loadedSpriteSheets; }
    VLBSelectorResolver* getVLBSelectorResolver() const { return resolver; }
    bool isJSControlled() const { return jsControlled; }

    // The lists of a script-controlled document, for the script side.
    void addOwnerOutletName(const std::string& name) { ownerOutletNames.push_back(name); }
    void addOwnerOutletNode(VLNode* node);
    void addOwnerCallbackName(const std::string& name) { ownerCallbackNames.push_back(name); }
    void addOwnerCallbackNode(VLNode* node);
    void addOwnerCallbackControlEvents(unsigned int events);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(VLNode* node);
    void addDocumentCallbackControlEvents(unsigned int events);
    VLArray* getOwnerOutletNames() const;
    VLArray* getOwnerOutletNodes() const { return ownerOutletNodes; }
    VLArray* getOwnerCallbackNames() const;
    VLArray* getOwnerCallbackNodes() const { return ownerCallbackNodes; }
    VLArray* getOwnerCallbackControlEvents() const { return ownerCallbackControlEvents; }
    VLArray* getNodesWithAnimationManagers() const { return nodesWithAnimationManagers; }
    VLArray* getAnimationManagersForNodes() const { return animationManagersForNodes; }

    static float getResolutionScale();
    static void setResolutionScale(float scale);
    static bool endsWith(const std::string& text, const std::string& suffix);
    static std::string lastPathComponent(const std::string& path);
    static std::string deletePathExtension(const std::string& path);

private:
    void init();
    bool readHeader();
    bool readStringCache();
    bool readSequences();
    bool readCallbackKeyframes(VLBSequenceProperty* channel);
    bool readSoundKeyframes(VLBSequenceProperty* channel);
    VLBKeyframe* readKeyframe(int propertyType);
    VLObject* readKeyframeValue(int propertyType);
    VLObject* readSpriteFrameValue();
    VLNode* readNodeGraph(VLNode* parent);
    bool readAnimatedProperties(VLNode* node);
    VLNode* liftEmbeddedRoot(VLNode* node);
    void assignMember(VLNode* node, int assignmentType, const std::string& memberName);
    void assignCustomProperties(VLNode* node, VLDictionary* properties);
    void announceLoaded(VLNode* node, VLNodeLoader* loader);
    unsigned long bytesLeft() const;
    bool takeBits(int count);

    VLData* data = nullptr;
    int currentByte = -1;
    int currentBit = -1;
    std::vector<std::string> stringCache;
    std::set<std::string> loadedSpriteSheets;
    VLObject* owner = nullptr;
    VLBAnimationManager* animationManager = nullptr;
    VLDictionary* animationManagers = nullptr;
    std::set<std::string>* animatedProps = nullptr;
    VLNodeLoaderLibrary* library = nullptr;
    VLNodeLoaderListener* listener = nullptr;
    VLBMemberVariableAssigner* assigner = nullptr;
    VLBSelectorResolver* resolver = nullptr;
    std::vector<std::string> ownerOutletNames;
    VLArray* ownerOutletNodes = nullptr;
    VLArray* nodesWithAnimationManagers = nullptr;
    VLArray* animationManagersForNodes = nullptr;
    std::vector<std::string> ownerCallbackNames;
    VLArray* ownerCallbackNodes = nullptr;
    VLArray* ownerCallbackControlEvents = nullptr;
    std::string rootPath;
    bool jsControlled = false;
    bool failed = false;
    int nodeDepth = 0;
    int embedDepth = 0;
    std::string documentPath;
    // The documents the readers further up the chain are reading.
    std::vector<std::string> openPaths;
    // The embedded reads of the top-level read, counted by every reader of the chain.
    int embeddedReadCount = 0;
    int* embeddedReads = &embeddedReadCount;
};

}  // namespace vela::extension
