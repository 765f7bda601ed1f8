/*
 * Plays the timelines of a loaded node tree. nodeSequences maps a node's address to its sequences,
 * each a table of properties by name, and baseValues maps it to the values the document gave.
 * Starting a sequence stops the running actions, sets each animated property to its first
 * keyframe, queues actions for the remaining keyframes and puts the other properties back to their
 * base values. A delayed call on the root node then reports the end and starts the chained
 * sequence. As the tables are keyed by raw address, watch() and forgetFreedNodes() must drop the
 * entries of dead nodes before a key is used as a pointer.
 */
#include "VLBReader/VLBAnimationManager.h"

#include "Action/WeakNodeRef.h"
#include "VLBReader/VLBActions.h"
#include "VLBReader/VLBInterfaces.h"
#include "VLBReader/VLBReader.h"
#include "VLBReader/VLBRelativePositioning.h"
#include "VLBReader/VLBSequence.h"
#include "VLBReader/VLBValue.h"

#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionTransform.h"
#include "base_nodes/VLNode.h"
#include "base_nodes/VLProtocols.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrame.h"

#include <cstdlib>
#include <set>

namespace vela::extension {

namespace {

// Gives null for a null object, another class or another kind, so callers need one check. Kinds
// are not converted: an integer value is refused where a float is asked for.
VLBValue* valueOfKind(VLObject* object, int kind)
{
    auto* value = dynamic_cast<VLBValue*>(object);
    return value && value->getType() == kind ? value : nullptr;
}

// Never returns null, even for a null or short array or an entry that is no string, so the result
// can go straight to std::string, atoi or strtof.
const char* textAt(VLArray* array, unsigned int index)
{
    auto* text = array && index < array->count() ? dynamic_cast<VLString*>(array->objectAtIndex(index)) : nullptr;
    return text ? text->getCString() : "";
}

// Delays so that each keyframe of a channel fires at its own time.
void addDelayUntil(VLArray* actions, float& lastTime, float time)
{
    // Keyframes at 0.5, 0.5 and 2 get a delay of 0.5, none, and 1.5. The caller keeps lastTime
    // between calls and starts it at 0.
    if (time - lastTime > 0) {
        actions->addObject(VLDelayTime::create(time - lastTime));
    }
    lastTime = time;
}

// Null for an empty list, which callers take as nothing to run.
VLSequence* sequenceOrNull(VLArray* actions)
{
    return actions->count() > 0 ? VLSequence::create(actions) : nullptr;
}

}  // namespace

VLBAnimationManager::VLBAnimationManager()
{
    init();
}

VLBAnimationManager::~VLBAnimationManager()
{
    // Gives back the reference that setDelegate() took when the delegate is a VLObject.
    setDelegate(nullptr);
    vlReleaseNull(sequences);
    vlReleaseNull(nodeSequences);
    vlReleaseNull(baseValues);
    vlReleaseNull(documentOutletNames);
    vlReleaseNull(documentOutletNodes.nodes);
    vlReleaseNull(documentCallbackNames);
    vlReleaseNull(documentCallbackNodes.nodes);
    vlReleaseNull(documentCallbackControlEvents);
    vlReleaseNull(keyframeCallbacks);
    vlReleaseNull(keyframeCallFuncs);
}

// Called by the constructor, so the containers exist before any other method uses them; the
// methods below do not check them for null.
bool VLBAnimationManager::init()
{
    vlSetRetained(sequences, VLArray::create());
    vlSetRetained(nodeSequences, VLDictionary::create());
    vlSetRetained(baseValues, VLDictionary::create());
    vlSetRetained(documentOutletNames, VLArray::create());
    vlSetRetained(documentOutletNodes.nodes, VLArray::create());
    documentOutletNodes.rootPlaces.clear();
    vlSetRetained(documentCallbackNames, VLArray::create());
    vlSetRetained(documentCallbackNodes.nodes, VLArray::create());
    documentCallbackNodes.rootPlaces.clear();
    vlSetRetained(documentCallbackControlEvents, VLArray::create());
    vlSetRetained(keyframeCallbacks, VLArray::create());
    vlSetRetained(keyframeCallFuncs, VLDictionary::create());
    return true;
}

void VLBAnimationManager::setRootNode(VLNode* node)
{
    if (node == rootNode) {
        return;
    }
    // Both lists must be rebuilt while rootNode still holds the old root, because listedNodes()
    // fills the remembered places with it. The root itself is stored without a retain.
    relist(documentOutletNodes, node);
    relist(documentCallbackNodes, node);
    rootNode = node;
}

void VLBAnimationManager::addListing(NodeListing& listing, VLNode* node)
{
    if (node && node == rootNode) {
        // The root is kept out of the array and only its position in the full list is noted.
        // Adding A, root, B leaves A and B in nodes and 1 in rootPlaces; adding the root once more
        // notes 2 + 1 = 3.
        listing.rootPlaces.push_back(listing.nodes->count() + static_cast<unsigned int>(listing.rootPlaces.size()));
    } else if (node) {
        listing.nodes->addObject(node);
    }
}

// Merges the array and the noted places back into the order of adding. It relies on rootPlaces
// being ascending, which holds because places are appended as the list grows. With nodes A, B and
// place 1 the result is A, root, B.
VLArray* VLBAnimationManager::listedNodes(const NodeListing& listing) const
{
    const auto total = listing.nodes->count() + static_cast<unsigned int>(listing.rootPlaces.size());
    VLArray* all = VLArray::createWithCapacity(total);
    unsigned int next = 0;
    auto place = listing.rootPlaces.begin();
    for (unsigned int i = 0; i < total; ++i) {
        if (place != listing.rootPlaces.end() && *place == i) {
            all->addObject(rootNode);
            ++place;
        } else {
            all->addObject(listing.nodes->objectAtIndex(next++));
        }
    }
    return all;
}

void VLBAnimationManager::relist(NodeListing& listing, VLNode* newRoot)
{
    // The full list is a separate array, so the listing can be emptied and refilled from it. An
    // old root becomes an ordinary entry, the new root becomes a place, and the order stays the
    // same.
    VLArray* all = listedNodes(listing);
    listing.nodes->removeAllObjects();
    listing.rootPlaces.clear();
    for (unsigned int i = 0; i < all->count(); ++i) {
        auto* node = static_cast<VLNode*>(all->objectAtIndex(i));
        if (node == newRoot) {
            listing.rootPlaces.push_back(i);
        } else {
            listing.nodes->addObject(node);
        }
    }
}

VLArray* VLBAnimationManager::getDocumentOutletNodes() const
{
    return listedNodes(documentOutletNodes);
}

VLArray* VLBAnimationManager::getDocumentCallbackNodes() const
{
    return listedNodes(documentCallbackNodes);
}

void VLBAnimationManager::setSequences(VLArray* array)
{
    vlSetRetained(sequences, array);
}

VLSize VLBAnimationManager::getContainerSize(VLNode* node) const
{
    // A null node stands for the container around the root.
    return node ? node->getContentSize() : rootContainerSize;
}

void VLBAnimationManager::addNode(VLNode* node, VLDictionary* sequencesOfNode)
{
    if (!node) {
        return;
    }
    // Must come before the entry is stored: when the address was used by a dead node, watch()
    // removes what lies under that key and would take the new entry with it.
    watch(node);
    nodeSequences->setObject(sequencesOfNode, keyOf(node));
}

// Ties the table entries of an address to the node living there now. A known address whose
// reference no longer yields this node has been reused, so the entries of the former node are
// dropped; otherwise the new node would inherit its animations and base values.
void VLBAnimationManager::watch(VLNode* node)
{
    std::unique_ptr<WeakNodeRef>& ref = keyedNodes[keyOf(node)];
    if (ref && ref->get() == node) {
        return;
    }
    if (ref) {
        nodeSequences->removeObjectForKey(keyOf(node));
        baseValues->removeObjectForKey(keyOf(node));
    } else {
        ref = std::make_unique<WeakNodeRef>();
    }
    ref->set(node);
}

// Must run before keys of nodeSequences are cast back to nodes, as a key alone does not tell
// whether its node still lives.
void VLBAnimationManager::forgetFreedNodes()
{
    for (auto entry = keyedNodes.begin(); entry != keyedNodes.end();) {
        if (entry->second->get()) {
            ++entry;
            continue;
        }
        nodeSequences->removeObjectForKey(entry->first);
        baseValues->removeObjectForKey(entry->first);
        // erase() returns the next entry, so the loop advances here without touching the removed
        // one.
        entry = keyedNodes.erase(entry);
    }
}

void VLBAnimationManager::setBaseValue(VLObject* value, VLNode* node, const char* propertyName)
{
    if (!value || !node || !propertyName) {
        return;
    }
    // Runs before the lookup, so values of a dead node at the same address are not extended with
    // those of this one.
    watch(node);
    auto* values = static_cast<VLDictionary*>(baseValues->objectForKey(keyOf(node)));
    if (!values) {
        values = VLDictionary::create();
        baseValues->setObject(values, keyOf(node));
    }
    values->setObject(value, propertyName);
}

// Null when the node has no values at all or none for this property. The lookup is by address and
// does not call watch().
VLObject* VLBAnimationManager::getBaseValue(VLNode* node, const char* propertyName) const
{
    auto* values = static_cast<VLDictionary*>(baseValues->objectForKey(keyOf(node)));
    return values ? values->objectForKey(propertyName) : nullptr;
}

void VLBAnimationManager::moveAnimationsFromNode(VLNode* from, VLNode* to)
{
    if (!to) {
        return;
    }
    // Clears leftovers at the address of `to` first; doing so after the move would delete the
    // moved entries.
    watch(to);
    for (VLDictionary* table : {nodeSequences, baseValues}) {
        VLObject* entry = table->objectForKey(keyOf(from));
        if (entry) {
            // The table may hold the last reference, so the entry is kept alive between its
            // removal and its return under the new key.
            entry->retain();
            table->removeObjectForKey(keyOf(from));
            table->setObject(entry, keyOf(to));
            entry->release();
        }
    }
}

void VLBAnimationManager::addDocumentOutletName(const std::string& name)
{
    documentOutletNames->addObject(VLString::create(name));
}

void VLBAnimationManager::addDocumentOutletNode(VLNode* node)
{
    addListing(documentOutletNodes, node);
}

void VLBAnimationManager::addDocumentCallbackName(const std::string& name)
{
    documentCallbackNames->addObject(VLString::create(name));
}

void VLBAnimationManager::addDocumentCallbackNode(VLNode* node)
{
    addListing(documentCallbackNodes, node);
}

void VLBAnimationManager::addDocumentCallbackControlEvents(unsigned int events)
{
    documentCallbackControlEvents->addObject(VLInteger::create(static_cast<int>(events)));
}

// The key has the form that actionForCallbackChannel() looks up, target type and selector joined
// by a colon, such as 1:onDone. A null callFunc is ignored.
void VLBAnimationManager::setCallFunc(VLCallFunc* callFunc, const std::string& key)
{
    if (callFunc) {
        keyframeCallFuncs->setObject(callFunc, key);
    }
}

// The first sequence with the name wins. A null or unknown name gives -1, the same value that
// sequenceCompleted() reads as no chained sequence.
int VLBAnimationManager::getSequenceId(const char* name) const
{
    for (VLObject* object : *sequences) {
        auto* sequence = static_cast<VLBSequence*>(object);
        if (name && std::string(sequence->getName()) == name) {
            return sequence->getSequenceId();
        }
    }
    return -1;
}

VLBSequence* VLBAnimationManager::getSequence(int sequenceId) const
{
    for (VLObject* object : *sequences) {
        auto* sequence = static_cast<VLBSequence*>(object);
        if (sequence->getSequenceId() == sequenceId) {
            return sequence;
        }
    }
    return nullptr;
}

// Null when no sequence is running, which includes the time of the delegate's sequenceFinished()
// call.
const char* VLBAnimationManager::getRunningSequenceName() const
{
    return runningSequence ? runningSequence->getName() : nullptr;
}

void VLBAnimationManager::setDelegate(VLBAnimationManagerDelegate* value)
{
    // The new delegate is retained before the old one is released, so setting the same one again
    // cannot free it. A delegate that is not a VLObject is only stored, and its owner must keep it
    // alive.
    if (auto* object = dynamic_cast<VLObject*>(value)) {
        object->retain();
    }
    if (auto* old = dynamic_cast<VLObject*>(delegate)) {
        old->release();
    }
    delegate = value;
}

void VLBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration)
{
    runAnimationsForSequenceIdTweenDuration(getSequenceId(name), tweenDuration);
}

void VLBAnimationManager::runAnimationsForSequenceNamed(const char* name)
{
    runAnimationsForSequenceNamedTweenDuration(name, 0);
}

void VLBAnimationManager::stopAllAnimations()
{
    forgetFreedNodes();
    // The root carries the completion call and the callback and sound actions even if it has no
    // entry of its own in nodeSequences, so it is stopped separately.
    if (rootNode) {
        rootNode->stopAllActions();
    }
    for (VLDictElement* element : *nodeSequences) {
        reinterpret_cast<VLNode*>(element->getIntKey())->stopAllActions();
    }
}

// An unknown id or a missing root leaves the running animation untouched. With a tweenDuration
// above 0 the properties glide to their first values over that time, and keyframe actions start
// that much later.
void VLBAnimationManager::runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration)
{
    VLBSequence* sequence = getSequence(sequenceId);
    if (!sequence || !rootNode) {
        return;
    }
    // Also cancels the old sequence's pending completion call on the root, so a sequence that is
    // replaced does not report its end. The call drops dead nodes too, which the casts in the loop
    // below depend on.
    stopAllAnimations();
    for (VLDictElement* element : *nodeSequences) {
        auto* node = reinterpret_cast<VLNode*>(element->getIntKey());
        // Names of the properties this sequence drives itself; the reset below must leave them
        // alone.
        std::set<std::string> animated;
        // The node's table is keyed by sequence id and gives a table of properties by name. It is
        // null when this sequence does not animate the node, yet the node's base values are still
        // restored.
        auto* properties =
            static_cast<VLDictionary*>(static_cast<VLDictionary*>(element->getObject())->objectForKey(sequenceId));
        if (properties) {
            for (VLDictElement* entry : *properties) {
                auto* property = static_cast<VLBSequenceProperty*>(entry->getObject());
                animated.insert(entry->getStrKey());
                setFirstFrame(node, property, tweenDuration);
                runAction(node, property, tweenDuration);
            }
        }
        // Properties another sequence changed go back to their document values.
        auto* values = static_cast<VLDictionary*>(baseValues->objectForKey(element->getIntKey()));
        if (values) {
            for (VLDictElement* entry : *values) {
                if (!animated.count(entry->getStrKey()) && entry->getObject()) {
                    setAnimatedProperty(entry->getStrKey(), node, entry->getObject(), tweenDuration);
                }
            }
        }
    }
    // The end is timed by an action and not by the keyframes: a duration of 2 with a tween of 0.25
    // completes after 2.25.
    rootNode->runAction(VLSequence::createWithTwoActions(
        VLDelayTime::create(sequence->getDuration() + tweenDuration),
        VLCallFunc::create(this, VL_CALLFUNC_SELECTOR(VLBAnimationManager::sequenceCompleted))));
    if (sequence->getCallbackChannel()) {
        if (VLSequence* action = actionForCallbackChannel(sequence->getCallbackChannel())) {
            rootNode->runAction(action);
        }
    }
    if (sequence->getSoundChannel()) {
        if (VLSequence* action = actionForSoundChannel(sequence->getSoundChannel())) {
            rootNode->runAction(action);
        }
    }
    runningSequence = sequence;
}

void VLBAnimationManager::sequenceCompleted()
{
    if (!runningSequence) {
        return;
    }
    // The name and chained id are copied first because the delegate may replace the sequences.
    // runningSequence is cleared before the call, so a sequence that the delegate starts is not
    // wiped out afterwards.
    const std::string name = runningSequence->getName();
    const int chainedId = runningSequence->getChainedSequenceId();
    runningSequence = nullptr;
    lastCompletedSequenceName = name;
    // The delegate may drop the last outside reference to this manager, the root or itself, while
    // the code below still uses members.
    VLKeepAlive alive(this, rootNode, delegate);
    if (delegate) {
        delegate->sequenceFinished(name.c_str());
    }
    // Comes after the delegate, so a chained sequence takes over from one that the delegate has
    // just started.
    if (chainedId != -1) {
        runAnimationsForSequenceIdTweenDuration(chainedId, 0);
    }
}

// With one keyframe this is all that happens to the property, as runAction() needs two. Without
// keyframes the property takes its base value.
void VLBAnimationManager::setFirstFrame(VLNode* node, VLBSequenceProperty* property, float tweenDuration)
{
    VLArray* keyframes = property->getKeyframes();
    if (keyframes->count() > 0) {
        auto* first = static_cast<VLBKeyframe*>(keyframes->objectAtIndex(0));
        setAnimatedProperty(property->getName(), node, first->getValue(), tweenDuration);
    } else {
        setAnimatedProperty(property->getName(), node, getBaseValue(node, property->getName()), tweenDuration);
    }
}

// Builds one action per pair of neighbouring keyframes and runs them in a row, eased as the
// earlier keyframe says. Keyframes at 0.5 and 1.5 with a tween of 0.2 wait 0.7, then move for 1
// and end at 1.7.
void VLBAnimationManager::runAction(VLNode* node, VLBSequenceProperty* property, float tweenDuration)
{
    VLArray* keyframes = property->getKeyframes();
    if (keyframes->count() < 2) {
        return;
    }
    VLArray* actions = VLArray::create();
    auto* first = static_cast<VLBKeyframe*>(keyframes->objectAtIndex(0));
    if (first->getTime() + tweenDuration > 0) {
        actions->addObject(VLDelayTime::create(first->getTime() + tweenDuration));
    }
    for (unsigned int i = 0; i + 1 < keyframes->count(); ++i) {
        auto* from = static_cast<VLBKeyframe*>(keyframes->objectAtIndex(i));
        auto* to = static_cast<VLBKeyframe*>(keyframes->objectAtIndex(i + 1));
        if (VLActionInterval* action = getAction(from, to, property->getName(), node)) {
            actions->addObject(getEaseAction(action, from->getEasingType(), from->getEasingOpt()));
        }
    }
    if (VLSequence* sequence = sequenceOrNull(actions)) {
        node->runAction(sequence);
    }
}

// Needs at least two entries, both floats, and ignores further ones. On failure x and y keep their
// values.
bool VLBAnimationManager::pointOf(VLObject* value, float& x, float& y) const
{
    auto* pair = dynamic_cast<VLArray*>(value);
    VLBValue* first = pair && pair->count() >= 2 ? valueOfKind(pair->objectAtIndex(0), VLBValue::kFloatValue) : nullptr;
    VLBValue* second = first ? valueOfKind(pair->objectAtIndex(1), VLBValue::kFloatValue) : nullptr;
    if (!second) {
        return false;
    }
    x = first->getFloatValue();
    y = second->getFloatValue();
    return true;
}

// The type is the third entry of the base value, not of a keyframe, so all keyframes of a property
// are read in the unit of the document value. Without that entry it is 0.
int VLBAnimationManager::typeOfBaseValue(VLNode* node, const char* name) const
{
    auto* base = dynamic_cast<VLArray*>(getBaseValue(node, name));
    VLBValue* type = base && base->count() >= 3 ? valueOfKind(base->objectAtIndex(2), VLBValue::kIntValue) : nullptr;
    return type ? type->getIntValue() : 0;
}

VLPoint VLBAnimationManager::absolutePositionOf(VLNode* node, float x, float y) const
{
    // A node without a parent is measured against the root's container.
    const VLSize container = node->getParent() ? node->getParent()->getContentSize() : rootContainerSize;
    return getAbsolutePosition(VLPoint(x, y), typeOfBaseValue(node, "position"), container, "position");
}

void VLBAnimationManager::setAnimatedProperty(const char* name, VLNode* node, VLObject* value, float tweenDuration)
{
    // For a tween the value is wrapped in a temporary keyframe at time tweenDuration, and
    // getAction() without a start keyframe makes an action of just that length.
    if (tweenDuration > 0) {
        auto* keyframe = new VLBKeyframe();
        keyframe->autorelease();
        keyframe->setValue(value);
        keyframe->setTime(tweenDuration);
        keyframe->setEasingType(1);
        if (VLActionInterval* action = getAction(nullptr, keyframe, name, node)) {
            node->runAction(action);
        }
        return;
    }
    // Sets the value at once. A value of the wrong kind, or a node that lacks the needed
    // interface, changes nothing and logs nothing; only an unknown name is logged.
    const std::string property = name;
    float x = 0;
    float y = 0;
    if (property == "position") {
        if (pointOf(value, x, y)) {
            node->setPosition(absolutePositionOf(node, x, y));
        }
    } else if (property == "scale") {
        if (pointOf(value, x, y)) {
            // Scale goes through the base value's type, as in getAction(), so a set value and an
            // animated one end at the same size.
            setRelativeScale(node, x, y, typeOfBaseValue(node, "scale"), name);
        }
    } else if (property == "skew") {
        if (pointOf(value, x, y)) {
            node->setSkewX(x);
            node->setSkewY(y);
        }
    } else if (property == "rotation" || property == "rotationX" || property == "rotationY") {
        if (VLBValue* angle = valueOfKind(value, VLBValue::kFloatValue)) {
            if (property == "rotation") {
                node->setRotation(angle->getFloatValue());
            } else if (property == "rotationX") {
                node->setRotationX(angle->getFloatValue());
            } else {
                node->setRotationY(angle->getFloatValue());
            }
        }
    } else if (property == "opacity") {
        VLBValue* opacity = valueOfKind(value, VLBValue::kUnsignedCharValue);
        if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(node); rgba && opacity) {
            rgba->setOpacity(opacity->getByteValue());
        }
    } else if (property == "color") {
        auto* color = dynamic_cast<vlColor3BWapper*>(value);
        if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(node); rgba && color) {
            rgba->setColor(color->getColor());
        }
    } else if (property == "visible") {
        if (VLBValue* visible = valueOfKind(value, VLBValue::kBoolValue)) {
            node->setVisible(visible->getBoolValue());
        }
    } else if (property == "displayFrame") {
        auto* frame = dynamic_cast<VLSpriteFrame*>(value);
        if (auto* sprite = dynamic_cast<VLSprite*>(node); sprite && frame) {
            sprite->setDisplayFrame(frame);
        }
    } else {
        VLLog("unsupported property name is %s", name);
    }
}

// Makes the action that reaches the value of `to` in the time between the two keyframes: times 1
// and 3 give a duration of 2. The start value is not passed on. A wrong kind of value or an
// unknown name is logged and gives null, which callers must check.
VLActionInterval* VLBAnimationManager::getAction(VLBKeyframe* from, VLBKeyframe* to, const char* name, VLNode* node)
{
    // Without a start keyframe the time of `to` is the whole duration.
    const float duration = to->getTime() - (from ? from->getTime() : 0);
    const std::string property = name;
    VLObject* value = to->getValue();
    float x = 0;
    float y = 0;
    if (property == "position" && pointOf(value, x, y)) {
        return VLMoveTo::create(duration, absolutePositionOf(node, x, y));
    }
    if (property == "scale" && pointOf(value, x, y)) {
        const int scaleType = typeOfBaseValue(node, "scale");
        return VLScaleTo::create(duration, scaledByResolution(x, scaleType), scaledByResolution(y, scaleType));
    }
    if (property == "skew" && pointOf(value, x, y)) {
        return VLSkewTo::create(duration, x, y);
    }
    if (VLBValue* angle = valueOfKind(value, VLBValue::kFloatValue)) {
        if (property == "rotation") {
            return VLBRotateTo::create(duration, angle->getFloatValue());
        }
        if (property == "rotationX") {
            return VLBRotateXTo::create(duration, angle->getFloatValue());
        }
        if (property == "rotationY") {
            return VLBRotateYTo::create(duration, angle->getFloatValue());
        }
    }
    VLBValue* opacity = valueOfKind(value, VLBValue::kUnsignedCharValue);
    if (property == "opacity" && opacity) {
        return VLFadeTo::create(duration, opacity->getByteValue());
    }
    auto* color = dynamic_cast<vlColor3BWapper*>(value);
    if (property == "color" && color) {
        return VLTintTo::create(duration, color->getColor().r, color->getColor().g, color->getColor().b);
    }
    VLBValue* visible = valueOfKind(value, VLBValue::kBoolValue);
    if (property == "visible" && visible) {
        // The casts give both branches one type, which the conditional operator needs.
        VLFiniteTimeAction* change = visible->getBoolValue() ? static_cast<VLFiniteTimeAction*>(VLShow::create())
                                                             : static_cast<VLFiniteTimeAction*>(VLHide::create());
        // Visibility cannot be blended, so the old state lasts for the whole interval and the
        // switch comes at the later keyframe's time. Display frames work the same way.
        return VLSequence::createWithTwoActions(VLDelayTime::create(duration), change);
    }
    auto* frame = dynamic_cast<VLSpriteFrame*>(value);
    if (property == "displayFrame" && frame) {
        return VLSequence::createWithTwoActions(VLDelayTime::create(duration), VLBSetSpriteFrame::create(frame));
    }
    VLLog("VLBReader: Failed to create animation for property: %s", name);
    return nullptr;
}

// The option is used by types 2 to 7 only. An unknown type is logged and the action runs without
// easing.
VLActionInterval* VLBAnimationManager::getEaseAction(VLActionInterval* action, int easingType, float easingOpt)
{
    // A sequence here is a delay followed by a switch. Easing would bend its time and move the
    // switch; type 0 would even trigger it at the start of the interval.
    if (dynamic_cast<VLSequence*>(action)) {
        return action;
    }
    switch (easingType) {
    case 0:
        // Type 0 jumps to the later keyframe's value as soon as the interval begins.
        return VLBEaseInstant::create(action);
    case 1:
        return action;
    case 2:
        return VLEaseIn::create(action, easingOpt);
    case 3:
        return VLEaseOut::create(action, easingOpt);
    case 4:
        return VLEaseInOut::create(action, easingOpt);
    case 5:
        return VLEaseElasticIn::create(action, easingOpt);
    case 6:
        return VLEaseElasticOut::create(action, easingOpt);
    case 7:
        return VLEaseElasticInOut::create(action, easingOpt);
    case 8:
        return VLEaseBounceIn::create(action);
    case 9:
        return VLEaseBounceOut::create(action);
    case 10:
        return VLEaseBounceInOut::create(action);
    case 11:
        return VLEaseBackIn::create(action);
    case 12:
        return VLEaseBackOut::create(action);
    case 13:
        return VLEaseBackInOut::create(action);
    default:
        VLLog("VLBReader: Unkown easing type %d", easingType);
        return action;
    }
}

// Turns each keyframe's selector and target type into a call at its time. A keyframe that yields
// no call still leaves its delay, so the later ones keep their times.
VLSequence* VLBAnimationManager::actionForCallbackChannel(VLBSequenceProperty* channel)
{
    VLArray* actions = VLArray::create();
    float lastTime = 0;
    for (VLObject* object : *channel->getKeyframes()) {
        auto* keyframe = static_cast<VLBKeyframe*>(object);
        addDelayUntil(actions, lastTime, keyframe->getTime());
        auto* parts = dynamic_cast<VLArray*>(keyframe->getValue());
        const std::string selector = textAt(parts, 0);
        const int targetType = std::atoi(textAt(parts, 1));
        if (jsControlled) {
            VLString* key = VLString::createWithFormat("%d:%s", targetType, selector.c_str());
            if (auto* callFunc = dynamic_cast<VLCallFunc*>(keyframeCallFuncs->objectForKey(key->getCString()))) {
                // The stored call is copied so that it can serve several keyframes and later runs;
                // autorelease balances the reference that copy() gives.
                actions->addObject(static_cast<VLCallFunc*>(callFunc->copy())->autorelease());
            }
            continue;
        }
        // Type 1 calls the root and type 2 the owner. Any other type leaves the target null, the
        // cast below then gives null as well, and the keyframe is skipped.
        VLObject* target = targetType == 1 ? rootNode : targetType == 2 ? owner : nullptr;
        auto* resolver = dynamic_cast<VLBSelectorResolver*>(target);
        if (!resolver || selector.empty()) {
            continue;
        }
        // The target resolves the name itself, and a null result adds no call.
        if (SEL_CallFuncN function = resolver->resolveCallFuncSelector(target, selector.c_str())) {
            actions->addObject(VLCallFuncN::create(target, function));
        }
    }
    return sequenceOrNull(actions);
}

// A keyframe's value lists file, pitch, pan and gain as text, in that order. Unlike the callback
// channel, each keyframe adds an action, even when parts are missing.
VLSequence* VLBAnimationManager::actionForSoundChannel(VLBSequenceProperty* channel)
{
    VLArray* actions = VLArray::create();
    float lastTime = 0;
    for (VLObject* object : *channel->getKeyframes()) {
        auto* keyframe = static_cast<VLBKeyframe*>(object);
        addDelayUntil(actions, lastTime, keyframe->getTime());
        auto* parts = dynamic_cast<VLArray*>(keyframe->getValue());
        actions->addObject(VLBSoundEffect::actionWithSoundFile(textAt(parts, 0), std::strtof(textAt(parts, 1), nullptr),
                                                               std::strtof(textAt(parts, 2), nullptr),
                                                               std::strtof(textAt(parts, 3), nullptr)));
    }
    return sequenceOrNull(actions);
}

}  // namespace vela::extension
