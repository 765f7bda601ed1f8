#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vela {
class VLActionInterval;
class VLArray;
class VLCallFunc;
class VLDictionary;
class VLNode;
class VLSequence;
}  // namespace vela

namespace vela::extension {

class VLBKeyframe;
class VLBSequence;
class VLBSequenceProperty;
class WeakNodeRef;

// The dictionary key of a node in the managers' tables: its whole pointer.
inline intptr_t keyOf(VLNode* node)
{
    return reinterpret_cast<intptr_t>(node);
}

// Told when a sequence of a document has completed.
class VLBAnimationManagerDelegate {
public:
    virtual void sequenceFinished(const char* sequenceName) = 0;
};

// Plays the timelines of one VLB document. Filled by the reader and the
// loaders with the sequences, the keyframed properties of each animated node
// per sequence and the document's base value of each animated property.
// Running a sequence stops what the document's nodes are doing, brings each
// animated node to the sequence's first frame (at once or by a tween), runs
// one eased action per keyframe interval, fires the callback and sound
// keyframes, and on completion tells the delegate and starts the chained
// sequence. An id that names no sequence does nothing.
//
// Nodes are dictionary keys as whole pointers and are not retained (most
// are the root's descendants, and the manager is the root's user object):
// each keyed node is watched, and one that was freed is forgotten at the
// next run or stop. The manager must not outlive the root while a sequence
// can run. For the same reason the document outlet and callback lists keep
// the root out of their arrays (one reference would keep the root and its
// manager alive for ever) and record where it is listed; the getters hand
// out fresh arrays with the root in its place. A delegate told of a finished
// sequence may free the root and so the manager. Main thread only, driven by
// the action manager.
class VLBAnimationManager : public VLObject {
public:
    VLBAnimationManager();
    ~VLBAnimationManager() override;
    VLBAnimationManager(const VLBAnimationManager&) = delete;
    VLBAnimationManager& operator=(const VLBAnimationManager&) = delete;

    virtual bool init();

    VLArray* getSequences() const { return sequences; }
    void setSequences(VLArray* array);
    int getAutoPlaySequenceId() const { return autoPlaySequenceId; }
    void setAutoPlaySequenceId(int id) { autoPlaySequenceId = id; }
    VLNode* getRootNode() const { return rootNode; }
    void setRootNode(VLNode* node);
    const VLSize& getRootContainerSize() const { return rootContainerSize; }
    void setRootContainerSize(const VLSize& size) { rootContainerSize = size; }
    // Not retained: the owner must outlive every run of a sequence with callbacks on it.
    VLObject* getOwner() const { return owner; }
    void setOwner(VLObject* object) { owner = object; }
    bool isJSControlled() const { return jsControlled; }
    void setJSControlled(bool controlled) { jsControlled = controlled; }
    // The node's content size, or the root container size for null.
    VLSize getContainerSize(VLNode* node) const;

    // Sequence id -> (property name -> VLBSequenceProperty) for one node. The node, here and in the
    // base values, is a key that is not retained but watched: once freed it is no longer animated.
    void addNode(VLNode* node, VLDictionary* sequencesOfNode);
    void setBaseValue(VLObject* value, VLNode* node, const char* propertyName);
    VLObject* getBaseValue(VLNode* node, const char* propertyName) const;
    void moveAnimationsFromNode(VLNode* from, VLNode* to);

    void setDocumentControllerName(const std::string& name) { documentControllerName = name; }
    const std::string& getDocumentControllerName() const { return documentControllerName; }
    void addDocumentOutletName(const std::string& name);
    void addDocumentOutletNode(VLNode* node);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(VLNode* node);
    void addDocumentCallbackControlEvents(unsigned int events);
    VLArray* getDocumentOutletNames() const { return documentOutletNames; }
    // A fresh array (autoreleased) of the listed nodes, the root included.
    VLArray* getDocumentOutletNodes() const;
    VLArray* getDocumentCallbackNames() const { return documentCallbackNames; }
    // A fresh array (autoreleased) of the listed nodes, the root included.
    VLArray* getDocumentCallbackNodes() const;
    VLArray* getDocumentCallbackControlEvents() const { return documentCallbackControlEvents; }
    VLArray* getKeyframeCallbacks() const { return keyframeCallbacks; }
    // Registers the call of a script-controlled document's callback keyframes
    // under their "%d:%s" key (target type, selector name).
    void setCallFunc(VLCallFunc* callFunc, const std::string& key);

    // Stops whatever the root and every animated node of the document are running.
    void stopAllAnimations();
    void runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration);
    void runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration);
    void runAnimationsForSequenceNamed(const char* name);
    int getSequenceId(const char* name) const;
    VLBSequence* getSequence(int sequenceId) const;
    const char* getRunningSequenceName() const;
    std::string getLastCompletedSequenceName() const { return lastCompletedSequenceName; }
    // Retained while set when it is a VLObject.
    void setDelegate(VLBAnimationManagerDelegate* value);
    VLBAnimationManagerDelegate* getDelegate() const { return delegate; }
    void debug() {}

    // Building blocks of a run.
    void setAnimatedProperty(const char* name, VLNode* node, VLObject* value, float tweenDuration);
    VLActionInterval* getAction(VLBKeyframe* from, VLBKeyframe* to, const char* name, VLNode* node);
    VLActionInterval* getEaseAction(VLActionInterval* action, int easingType, float easingOpt);
    void setFirstFrame(VLNode* node, VLBSequenceProperty* property, float tweenDuration);
    void runAction(VLNode* node, VLBSequenceProperty* property, float tweenDuration);
    VLSequence* actionForCallbackChannel(VLBSequenceProperty* channel);
    VLSequence* actionForSoundChannel(VLBSequenceProperty* channel);
    void sequenceCompleted();

private:
    // A listing of document nodes: the nodes other than the root, retained, and the places of the root.
    struct NodeListing {
        VLArray* nodes = nullptr;
        std::vector<unsigned int> rootPlaces;
    };
    void addListing(NodeListing& listing, VLNode* node);
    VLArray* listedNodes(const NodeListing& listing) const;
    // Lists the nodes again against a new root.
    void relist(NodeListing& listing, VLNode* newRoot);
    // The keyframe value's parts when it has the kind the property needs, else false.
    bool pointOf(VLObject* value, float& x, float& y) const;
    int typeOfBaseValue(VLNode* node, const char* name) const;
    VLPoint absolutePositionOf(VLNode* node, float x, float y) const;
    // Watches node as a key of the tables; entries left under its address by
    // a freed node go first.
    void watch(VLNode* node);
    // Drops the entries of keyed nodes that were freed.
    void forgetFreedNodes();

    VLArray* sequences = nullptr;
    VLDictionary* nodeSequences = nullptr;
    VLDictionary* baseValues = nullptr;
    int autoPlaySequenceId = 0;
    VLNode* rootNode = nullptr;
    VLSize rootContainerSize;
    VLBAnimationManagerDelegate* delegate = nullptr;
    VLBSequence* runningSequence = nullptr;
    VLArray* documentOutletNames = nullptr;
    NodeListing documentOutletNodes;
    VLArray* documentCallbackNames = nullptr;
    NodeListing documentCallbackNodes;
    VLArray* documentCallbackControlEvents = nullptr;
    VLArray* keyframeCallbacks = nullptr;
    VLDictionary* keyframeCallFuncs = nullptr;
    std::string documentControllerName;
    std::string lastCompletedSequenceName;
    bool jsControlled = false;
    VLObject* owner = nullptr;
    std::map<intptr_t, std::unique_ptr<WeakNodeRef>> keyedNodes;
};

}  // namespace vela::extension
