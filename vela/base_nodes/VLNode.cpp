/*
 * Implements the scene-tree node: a parent holds its children, and stage events, cleanup and
 * drawing travel down that tree. A visit applies the node's matrix, sorts the children if their
 * order changed, then draws those with negative z, the node itself and the rest. Property setters
 * mark the cached matrices stale, and the transform methods rebuild them on demand. Actions and
 * timers go to the action manager and scheduler with the node as target, and are paused while it
 * is off the stage. Handlers may remove nodes in mid-call, so walks and events hold the nodes they
 * use.
 */
#include "base_nodes/VLNode.h"

#include "VLCamera.h"
#include "VLScheduler.h"
#include "actions/VLActionManager.h"
#include "base_nodes/VLNodeTimers.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "effects/VLGrid.h"
#include "math/VLGLMatrix.h"
#include "platform/VLAssert.h"
#include "platform/VLCommon.h"
#include "script_support/VLScriptSupport.h"
#include "shaders/VLGLProgram.h"
#include "support/VLTransformToGL.h"
#include "support/VLUtils.h"
#include "support/component/VLComponentContainer.h"
#include "textures/VLQuadBatch.h"
#include "touch_dispatcher/VLTouch.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace vela {

namespace {
// Hands out arrival numbers; it only grows.
unsigned int s_globalOrderOfArrival = 1;

// pi / 180 in single precision.

VLScriptEngineProtocol* scriptEngine()
{
    // Null when the program has no script engine, so callers test the result before using it.
    return VLScriptEngineManager::sharedManager()->getScriptEngine();
}

// Lower z comes first; at equal z the earlier arrival does. Strict, so neither of two nodes with
// the same z and arrival number comes before the other, which keeps the insertion sort stable.
bool drawsBefore(const VLNode* a, const VLNode* b)
{
    return a->getZOrder() < b->getZOrder() ||
           (a->getZOrder() == b->getZOrder() && a->getOrderOfArrival() < b->getOrderOfArrival());
}
}  // namespace

VLNode::VLNode()
    : scheduler(VLScheduler::getMainScheduler()),
      actionManager(VLActionManager::getMainActionManager()),
      componentContainer(new VLComponentContainer(this))
{
    // Without them a node cannot run; they are missing only in a program that
    // has no director at all.
    VL_ASSERT(scheduler != nullptr && actionManager != nullptr, "a node needs the director's scheduler");
    // Paired with the releases in the destructor, so both managers live at least as long as the
    // node uses them.
    scheduler->retain();
    actionManager->retain();
    VLScriptEngineProtocol* engine = scriptEngine();
    scriptType = engine ? engine->getScriptType() : kScriptTypeNone;
}

VLNode::~VLNode()
{
    // First: emptying the container unschedules this node's update, and the
    // keyed functions go, both needing the scheduler still held.
    componentContainer->removeAll();
    functionTimers.reset();
    delete componentContainer;
    unregisterScriptHandler();
    // The update handler is separate from the event handler just unregistered and has to be given
    // back to the engine on its own.
    if (updateScriptHandler) {
        if (VLScriptEngineProtocol* engine = scriptEngine()) {
            engine->removeScriptHandler(updateScriptHandler);
        }
    }
    actionManager->release();
    scheduler->release();
    vlReleaseNull(camera);
    vlReleaseNull(grid);
    vlReleaseNull(shaderProgram);
    vlReleaseNull(userObject);
    if (children) {
        // Survivors held elsewhere must not point at a dead parent.
        for (VLObject* child : *children) {
            static_cast<VLNode*>(child)->parent = nullptr;
        }
        children->release();
    }
}

VLNode* VLNode::create()
{
    VLNode* node = new VLNode();
    return vlAutoreleasedIfInit(node, node->init());
}

bool VLNode::init()
{
    return true;
}

std::string VLNode::description() const
{
    char text[48];
    snprintf(text, sizeof text, "<VLNode | Tag = %d>", tag);
    return text;
}

// Both cached matrices go stale together, since the inverse is computed from the forward one.
// Setters store the new value before calling this, so onTransformChanged sees it.
void VLNode::markTransformDirty()
{
    transformDirty = inverseDirty = true;
    onTransformChanged();
}

// Turns the anchor fraction into points: size 100 x 50 with anchor (0.5, 0.5) gives (50, 25). It
// depends on both values, so the setters of either run it before marking the transform dirty.
void VLNode::updateAnchorPointInPoints()
{
    anchorPointInPoints = VLPoint(contentSize.width * anchorPoint.x, contentSize.height * anchorPoint.y);
}

void VLNode::setZOrder(int z)
{
    _setZOrder(z);
    if (parent) {
        // reorderChild also gives the node a new arrival number, so setting the same z again moves
        // it behind its equals in the order, that is, drawn after them.
        parent->reorderChild(this, z);
    }
}

// Stores the number and nothing else; the parent's order is not marked for sorting, which addChild
// and reorderChild do themselves.
void VLNode::_setZOrder(int z)
{
    zOrder = z;
}

int VLNode::getZOrder() const
{
    return zOrder;
}

void VLNode::setVertexZ(float z)
{
    if (z == vertexZ) {
        return;
    }
    vertexZ = z;
    // The cached 2D matrices do not contain vertexZ, which transform writes in separately, so they
    // stay valid and just the hook runs.
    onTransformChanged();
}

float VLNode::getVertexZ() const
{
    return vertexZ;
}

void VLNode::setScaleX(float scale)
{
    if (scale == scaleX) {
        return;
    }
    scaleX = scale;
    markTransformDirty();
}

float VLNode::getScaleX() const
{
    return scaleX;
}

void VLNode::setScaleY(float scale)
{
    if (scale == scaleY) {
        return;
    }
    scaleY = scale;
    markTransformDirty();
}

float VLNode::getScaleY() const
{
    return scaleY;
}

void VLNode::setScale(float scale)
{
    // The qualified call stays with this class's two-axis version, even if a subclass overrides
    // it.
    VLNode::setScale(scale, scale);
}

// Reports the x scale; when the axes differ, the y scale has to be read with getScaleY.
float VLNode::getScale() const
{
    return scaleX;
}

void VLNode::setScale(float sx, float sy)
{
    if (sx == scaleX && sy == scaleY) {
        return;
    }
    scaleX = sx;
    scaleY = sy;
    markTransformDirty();
}

void VLNode::setPosition(const VLPoint& point)
{
    // An unchanged position keeps the cached matrices. The two-float and single-axis setters end
    // up here as well.
    if (point.x == position.x && point.y == position.y) {
        return;
    }
    position = point;
    markTransformDirty();
}

const VLPoint& VLNode::getPosition() const
{
    return position;
}

void VLNode::setPosition(float x, float y)
{
    setPosition(VLPoint(x, y));
}

// Writes through both pointers unchecked, so neither may be null.
void VLNode::getPosition(float* x, float* y) const
{
    *x = position.x;
    *y = position.y;
}

void VLNode::setPositionX(float x)
{
    setPosition(VLPoint(x, position.y));
}

float VLNode::getPositionX() const
{
    return position.x;
}

void VLNode::setPositionY(float y)
{
    setPosition(VLPoint(position.x, y));
}

float VLNode::getPositionY() const
{
    return position.y;
}

void VLNode::setSkewX(float degrees)
{
    if (degrees == skewX) {
        return;
    }
    skewX = degrees;
    markTransformDirty();
}

float VLNode::getSkewX() const
{
    return skewX;
}

void VLNode::setSkewY(float degrees)
{
    if (degrees == skewY) {
        return;
    }
    skewY = degrees;
    markTransformDirty();
}

float VLNode::getSkewY() const
{
    return skewY;
}

void VLNode::setAnchorPoint(const VLPoint& anchor)
{
    if (anchor.equals(anchorPoint)) {
        return;
    }
    anchorPoint = anchor;
    updateAnchorPointInPoints();
    markTransformDirty();
}

const VLPoint& VLNode::getAnchorPoint() const
{
    return anchorPoint;
}

const VLPoint& VLNode::getAnchorPointInPoints() const
{
    return anchorPointInPoints;
}

void VLNode::setContentSize(const VLSize& size)
{
    if (size.equals(contentSize)) {
        return;
    }
    contentSize = size;
    updateAnchorPointInPoints();
    markTransformDirty();
}

const VLSize& VLNode::getContentSize() const
{
    return contentSize;
}

void VLNode::setVisible(bool value)
{
    if (value == visible) {
        return;
    }
    visible = value;
    // Visibility is no part of the matrix, so the caches stay valid.
    onTransformChanged();
}

bool VLNode::isVisible() const
{
    return visible;
}

void VLNode::setRotation(float degrees)
{
    // Both axes are compared, because setRotationX and setRotationY can have set them apart: with
    // 30 and 45 stored, setting 30 must still change y.
    if (degrees == rotationX && degrees == rotationY) {
        return;
    }
    rotationX = rotationY = degrees;
    markTransformDirty();
}

float VLNode::getRotation() const
{
    return rotationX;
}

void VLNode::setRotationX(float degrees)
{
    if (degrees == rotationX) {
        return;
    }
    rotationX = degrees;
    markTransformDirty();
}

float VLNode::getRotationX() const
{
    return rotationX;
}

void VLNode::setRotationY(float degrees)
{
    if (degrees == rotationY) {
        return;
    }
    rotationY = degrees;
    markTransformDirty();
}

float VLNode::getRotationY() const
{
    return rotationY;
}

void VLNode::setOrderOfArrival(unsigned int order)
{
    orderOfArrival = order;
}

unsigned int VLNode::getOrderOfArrival() const
{
    return orderOfArrival;
}

void VLNode::setGLServerState(uint32_t state)
{
    glServerState = state;
}

uint32_t VLNode::getGLServerState() const
{
    return glServerState;
}

void VLNode::ignoreAnchorPointForPosition(bool ignore)
{
    if (ignore == ignoreAnchorPoint) {
        return;
    }
    ignoreAnchorPoint = ignore;
    // The flag changes where the position puts the node, so nodeToParentTransform has to run
    // again.
    markTransformDirty();
}

bool VLNode::isIgnoreAnchorPointForPosition() const
{
    return ignoreAnchorPoint;
}

// ---- children ----

template <typename Fn>
void VLNode::forEachChild(Fn fn)
{
    if (!children || children->count() == 0) {
        return;
    }
    // A handler may add, remove or move children, its own node included: the
    // walk runs over the children it starts with, all held until it ends so
    // that those removed meanwhile can still be asked for their parent.
    std::vector<VLNode*> walked;
    walked.reserve(children->count());
    // The whole list is copied and held before the first call, since a handler may change the
    // children array under the walk.
    for (VLObject* object : *children) {
        VLNode* child = static_cast<VLNode*>(object);
        child->retain();
        walked.push_back(child);
    }
    for (VLNode* child : walked) {
        // detachChild clears the parent, so a child that an earlier call removed is skipped.
        // Children added by a handler are not in the copy; on a running node addChild enters them
        // itself.
        if (child->parent == this) {
            fn(child);
        }
    }
    for (VLNode* child : walked) {
        child->release();
    }
}

namespace {

// Whether node is descendant or one of its parents: a child that is would
// make the tree a loop.
bool isSelfOrAncestor(const VLNode* node, VLNode* descendant)
{
    // Climbs from the receiving node to the root. Adding a root to its own grandchild meets the
    // root after two steps and is refused.
    for (; descendant; descendant = descendant->getParent()) {
        if (descendant == node) {
            return true;
        }
    }
    return false;
}

}  // namespace

void VLNode::addChild(VLNode* child)
{
    VL_RETURN_IF(!child, , "refusing a null child");
    addChild(child, child->zOrder, child->tag);
}

void VLNode::addChild(VLNode* child, int z)
{
    VL_RETURN_IF(!child, , "refusing a null child");
    addChild(child, z, child->tag);
}

void VLNode::addChild(VLNode* child, int z, int childTag)
{
    VL_RETURN_IF(!child, , "refusing a null child");
    // A child has one parent at a time: to move it, remove it from the old one first.
    VL_RETURN_IF(child->parent, , "%s already has a parent", child->description().c_str());
    VL_RETURN_IF(isSelfOrAncestor(child, this), , "%s is this node or one of its parents",
                 child->description().c_str());
    // Made with the first child, so a node that has not had one keeps a null list, which the other
    // methods test for.
    if (!children) {
        children = new VLArray();
        children->initWithCapacity(4);
    }
    reorderChildDirty = true;
    children->addObject(child);
    // Order, tag and parent are in place before the enter handlers below run, so these can already
    // rely on them.
    child->_setZOrder(z);
    child->tag = childTag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    // Off the stage nothing is sent now; the child enters later with this node's onEnter.
    if (running) {
        // The child's enter handlers may remove it or this node, dropping the
        // last reference to either: both are held for the two calls.
        VLKeepAlive alive(this, child);
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

VLNode* VLNode::getChildByTag(int childTag)
{
    if (!children) {
        return nullptr;
    }
    // Searches direct children in array order and returns the first match. With duplicate tags the
    // result can change once the array is sorted.
    for (VLObject* object : *children) {
        VLNode* child = static_cast<VLNode*>(object);
        if (child->tag == childTag) {
            return child;
        }
    }
    return nullptr;
}

// Null until a first child has been added; the list itself, not a copy.
VLArray* VLNode::getChildren()
{
    return children;
}

unsigned int VLNode::getChildrenCount() const
{
    return children ? children->count() : 0;
}

void VLNode::setParent(VLNode* node)
{
    parent = node;
}

VLNode* VLNode::getParent()
{
    return parent;
}

void VLNode::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void VLNode::removeFromParentAndCleanup(bool doCleanup)
{
    if (parent) {
        // The parent may hold the last reference, so this node can be gone when the call returns;
        // nothing may touch it afterwards.
        parent->removeChild(this, doCleanup);
    }
}

void VLNode::removeChild(VLNode* child)
{
    removeChild(child, true);
}

void VLNode::removeChild(VLNode* child, bool doCleanup)
{
    if (!children || !children->containsObject(child)) {
        return;
    }
    detachChild(child, doCleanup);
}

void VLNode::removeChildByTag(int childTag)
{
    removeChildByTag(childTag, true);
}

void VLNode::removeChildByTag(int childTag, bool doCleanup)
{
    // Removes one child per call, even when several share the tag.
    if (VLNode* child = getChildByTag(childTag)) {
        removeChild(child, doCleanup);
    }
}

void VLNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void VLNode::removeAllChildrenWithCleanup(bool doCleanup)
{
    if (!children || children->count() == 0) {
        return;
    }
    // Works on the held copy forEachChild makes, so taking children out of the array does not
    // disturb the walk. A child added by a handler meanwhile stays.
    forEachChild([this, doCleanup](VLNode* child) { detachChild(child, doCleanup); });
}

void VLNode::detachChild(VLNode* child, bool doCleanup)
{
    // The child's exit or cleanup handlers may remove it again, remove this
    // node or drop the last reference to either: both are held, and the child
    // is off the children first, so a second removal finds nothing to do. It
    // keeps its parent until it is cleaned up.
    VLKeepAlive alive(this, child);
    children->removeObject(child);
    if (running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's actions and timers stay registered, paused by onExit, and go on
    // when it enters a stage again.
    if (doCleanup) {
        child->cleanup();
    }
    // Until this line addChild refuses the child everywhere, because it still has a parent.
    child->setParent(nullptr);
}

// Takes a child of this node. The fresh arrival number puts it after siblings of equal z, and the
// sort itself waits for the next visit.
void VLNode::reorderChild(VLNode* child, int z)
{
    reorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_setZOrder(z);
}

void VLNode::sortAllChildren()
{
    // Sorting waits until it is needed, so many additions and z changes between two visits cost
    // one sort.
    if (!reorderChildDirty) {
        return;
    }
    sortByDrawOrder(children);
    reorderChildDirty = false;
}

void VLNode::sortByDrawOrder(VLArray* nodes)
{
    // Insertion sort: stable, and cheap on the nearly sorted arrays it meets.
    VLObject** items = nodes->begin();
    const unsigned int count = nodes->count();
    // Items before i are in order at the start of a round. For z values 0, 2, 1 the last item
    // passes the 2, which shifts right, and stops behind the 0.
    for (unsigned int i = 1; i < count; ++i) {
        VLObject* moving = items[i];
        unsigned int j = i;
        while (j > 0 && drawsBefore(static_cast<VLNode*>(moving), static_cast<VLNode*>(items[j - 1]))) {
            items[j] = items[j - 1];
            --j;
        }
        items[j] = moving;
    }
}

// ---- slots ----

int VLNode::getTag() const
{
    return tag;
}

void VLNode::setTag(int value)
{
    tag = value;
}

void* VLNode::getUserData()
{
    return userData;
}

// A bare pointer the node neither retains nor frees, unlike the user object.
void VLNode::setUserData(void* data)
{
    userData = data;
}

VLObject* VLNode::getUserObject()
{
    return userObject;
}

void VLNode::setUserObject(VLObject* object)
{
    vlSetRetained(userObject, object);
}

VLGridBase* VLNode::getGrid()
{
    return grid;
}

void VLNode::setGrid(VLGridBase* value)
{
    vlSetRetained(grid, value);
}

bool VLNode::hasActiveGrid() const
{
    return grid && grid->isActive();
}

// Returns the grid that was started, or null without an active one; the result goes to
// endGridCapture, which ignores null. With reapplyAncestors the parents' matrices are multiplied
// onto the stack again after beforeDraw.
VLGridBase* VLNode::beginGridCapture(bool reapplyAncestors)
{
    if (!hasActiveGrid()) {
        return nullptr;
    }
    // Held while it draws: a child may replace it meanwhile.
    VLGridBase* capturing = grid;
    capturing->retain();
    capturing->beforeDraw();
    if (reapplyAncestors) {
        transformAncestors();
    }
    return capturing;
}

void VLNode::endGridCapture(VLGridBase* capturing)
{
    // Finishes the grid that began, not the one the node has now, as setGrid may have replaced it
    // in between.
    if (capturing) {
        capturing->afterDraw(this);
        capturing->release();
    }
}

VLGLProgram* VLNode::getShaderProgram()
{
    return shaderProgram;
}

void VLNode::setShaderProgram(VLGLProgram* program)
{
    vlSetRetained(shaderProgram, program);
}

VLCamera* VLNode::getCamera()
{
    // Made on first request and kept until destruction. From then on transform applies it, so
    // asking for a camera adds work to the node's visits.
    if (!camera) {
        camera = new VLCamera();
    }
    return camera;
}

bool VLNode::isRunning() const
{
    return running;
}

// ---- script events and stage ----

void VLNode::registerScriptHandler(int handler)
{
    // Gives back the previous handler first, so replacing one does not leave it held by the
    // engine.
    unregisterScriptHandler();
    scriptHandler = handler;
}

void VLNode::unregisterScriptHandler()
{
    if (!scriptHandler) {
        return;
    }
    if (VLScriptEngineProtocol* engine = scriptEngine()) {
        engine->removeScriptHandler(scriptHandler);
    }
    // Zero means no handler; it keeps a later call, such as the destructor's, from removing the
    // same one twice.
    scriptHandler = 0;
}

void VLNode::sendScriptEvent(int event)
{
    if (!hasScriptEvents()) {
        return;
    }
    if (VLScriptEngineProtocol* engine = scriptEngine()) {
        engine->executeNodeEvent(this, event);
    }
}

void VLNode::onEnter()
{
    // A child's or this node's enter handler may drop the last reference to it.
    VLKeepAlive alive(this);
    // Running first: enter handlers below see their parent on the stage.
    running = true;
    sendScriptEvent(kVLNodeOnEnter);
    forEachChild([](VLNode* child) {
        // The script event above may add children, and addChild has already entered those because
        // the node is running. Without the test they would enter twice.
        if (!child->running) {
            child->onEnter();
        }
    });
    // Resumes after the children have entered; actions and timers added while the node was off the
    // stage were registered paused and start from here.
    resumeSchedulerAndActions();
}

void VLNode::onEnterTransitionDidFinish()
{
    VLKeepAlive alive(this);
    sendScriptEvent(kVLNodeOnEnterTransitionDidFinish);
    forEachChild([](VLNode* child) { child->onEnterTransitionDidFinish(); });
}

void VLNode::onExitTransitionDidStart()
{
    VLKeepAlive alive(this);
    // Children hear of the exit before this node's script does, the reverse of the order on
    // entering.
    forEachChild([](VLNode* child) { child->onExitTransitionDidStart(); });
    sendScriptEvent(kVLNodeOnExitTransitionDidStart);
}

void VLNode::onExit()
{
    // A child's or this node's exit handler may drop the last reference to it.
    VLKeepAlive alive(this);
    pauseSchedulerAndActions();
    // Cleared before any handler runs, so a child added during the exit is not entered.
    running = false;
    forEachChild([](VLNode* child) { child->onExit(); });
    sendScriptEvent(kVLNodeOnExit);
}

void VLNode::cleanup()
{
    VLKeepAlive alive(this);
    // Removes actions and timers for good, where onExit just pauses them. The children follow
    // whether or not they are running.
    stopAllActions();
    unscheduleAllSelectors();
    sendScriptEvent(kVLNodeOnCleanup);
    forEachChild([](VLNode* child) { child->cleanup(); });
}

// ---- drawing ----

namespace {
// One switch for the whole program. When it is off, visits still walk and sort the tree but skip
// matrices and draw calls.
bool s_drawsContent = true;
}  // namespace

void VLNode::setDrawsContent(bool draws)
{
    s_drawsContent = draws;
}

bool VLNode::drawsContent()
{
    return s_drawsContent;
}

void VLNode::draw() {}

namespace {
// Held while it draws: a child may remove itself from its parent meanwhile.
void visitHeld(VLNode* child)
{
    // Without the extra reference a child that removes itself could be deleted inside its own
    // visit.
    child->retain();
    child->visit();
    child->release();
}
}  // namespace

namespace {
// The first lines of a node: its identity, count, order, children and transform.
// Inlined always: g++ takes a function that only prefetches for one without
// effects, and drops its calls.
[[gnu::always_inline]] inline void prefetchNode(const void* node)
{
    const auto* bytes = static_cast<const char*>(node);
    // Asks for the bytes at offsets 0, 64, 128 and 192. A prefetch is a hint and does not fault,
    // so reaching past a smaller object does no harm.
    for (int line = 0; line < 4; ++line) {
        __builtin_prefetch(bytes + line * 64);
    }
}
}  // namespace

void VLNode::visitChildren()
{
    // A big tree's nodes lie all over memory, and its walk would wait on
    // each of them. While one child draws, the siblings after it are asked
    // for a step deeper each: the next one's first child, the one after its
    // children's slots, then their list, then the node itself. Each step
    // reads only what the step before asked for a sibling earlier.
    const auto prefetchNext = [](const VLArray* siblings, unsigned int i) __attribute__((always_inline))
    {
        // Gives null past the last sibling, so the steps below simply stop near the end of the
        // list.
        const auto ahead = [&](unsigned int k) -> const VLNode* {
            return i + k < siblings->count() ? static_cast<const VLNode*>(siblings->objectAtIndex(i + k)) : nullptr;
        };
        if (const VLNode* node = ahead(1)) {
            prefetchNode(node);
            if (node->children && node->children->count() > 0) {
                prefetchNode(node->children->objectAtIndex(0));
            }
        }
        if (const VLNode* node = ahead(2); node && node->children && node->children->count() > 0) {
            __builtin_prefetch(node->children->begin());
        }
        if (const VLNode* node = ahead(3); node && node->children) {
            __builtin_prefetch(node->children);
        }
        // A sibling enters the pipeline here at distance 4 and is at distance 3, 2 and 1 in the
        // following rounds. While child 0 draws, child 4 is requested; its list follows during
        // child 1, the slots during child 2 and its first child during child 3.
        if (const VLNode* node = ahead(4)) {
            prefetchNode(node);
        }
    };
    // Counts are re-read: children added while drawing are drawn too.
    unsigned int i = 0;
    // Relies on the sorted order: the loop stops at the first child with z of 0 or more, and i is
    // carried on to the second loop. Children with z -1, 0 and 2 draw as -1, this node, 0, 2.
    for (; i < children->count(); ++i) {
        VLNode* child = static_cast<VLNode*>(children->objectAtIndex(i));
        if (!child || child->zOrder >= 0) {
            break;
        }
        prefetchNext(children, i);
        visitHeld(child);
    }
    if (s_drawsContent) {
        draw();
    }
    for (; i < children->count(); ++i) {
        if (VLNode* child = static_cast<VLNode*>(children->objectAtIndex(i))) {
            prefetchNext(children, i);
            visitHeld(child);
        }
    }
}

namespace {
// How many visits are under way: the outermost one draws what the frame's
// quad batch still holds when it ends, so a caller that reads the picture
// back after a visit finds everything in it.
int s_visitDepth = 0;
}  // namespace

// The frame shared by both kinds of visit; drawContent supplies what lies between the matrix
// set-up and its undoing.
template <typename Draw>
void VLNode::visitAround(Draw drawContent)
{
    // Returns before anything is pushed or counted, and hides the whole subtree, since the
    // children are reached through drawContent.
    if (!visible) {
        return;
    }
    ++s_visitDepth;
    kmGLPushMatrix();
    // The capture begins before the node's own matrix is applied, and ends below while the pushed
    // matrix is still in place.
    VLGridBase* capturing = beginGridCapture(false);
    // The matrix stack serves drawing alone: a frame that draws nothing skips it.
    if (s_drawsContent) {
        transform();
    }
    drawContent();
    // Drawn siblings keep their order ahead of later arrivals of equal z.
    orderOfArrival = 0;
    endGridCapture(capturing);
    kmGLPopMatrix();
    // A child's visit inside its parent's brings the depth from 2 to 1 and leaves the batch open;
    // the parent's own end brings it to 0 and flushes.
    if (--s_visitDepth == 0) {
        vlGLFlushQuadBatch();
    }
}

void VLNode::visit()
{
    visitAround([this] {
        if (children && children->count() > 0) {
            sortAllChildren();
            visitChildren();
        } else if (s_drawsContent) {
            draw();
        }
    });
}

// Sorts the children but does not visit them: draw has to cover them itself.
void VLNode::visitAsBatch()
{
    visitAround([this] {
        sortAllChildren();
        if (s_drawsContent) {
            draw();
        }
    });
}

void VLNode::transform()
{
    kmMat4 matrix;
    CGAffineToGL(nodeToParentTransform(), matrix.mat);
    // In the column-major 4 x 4 matrix element 14 is the z translation, which a 2D affine
    // transform has no place for.
    matrix.mat[14] = vertexZ;
    kmGLMultMatrix(&matrix);

    if (camera && !hasActiveGrid()) {
        // The camera turns the node about its anchor.
        const VLPoint& anchor = anchorPointInPoints;
        const bool translate = anchor.x != 0 || anchor.y != 0;
        if (translate) {
            kmGLTranslatef(anchor.x, anchor.y, 0);
        }
        camera->locate();
        // Moves back after the camera's matrix, so points are shifted to the anchor, turned, and
        // then returned. A zero anchor needs neither step.
        if (translate) {
            kmGLTranslatef(-anchor.x, -anchor.y, 0);
        }
    }
}

void VLNode::transformAncestors()
{
    if (parent) {
        // Recurses before multiplying, so the root's matrix goes on first and the direct parent's
        // last. This node's own matrix is not included.
        parent->transformAncestors();
        parent->transform();
    }
}

VLRect VLNode::boundingBox()
{
    // The upright box in the parent's coordinates around the content rectangle; children do not
    // count. A 100 x 50 node anchored at its middle and placed at (200, 100) gives origin (150,
    // 75); turned by 90 degrees it gives origin (175, 50) and size 50 x 100.
    VLRect rect(0, 0, contentSize.width, contentSize.height);
    return VLRectApplyAffineTransform(rect, nodeToParentTransform());
}

// ---- managers ----

void VLNode::setActionManager(VLActionManager* manager)
{
    if (manager == actionManager) {
        return;
    }
    VLKeepAlive alive(this);
    // Running actions belong to the old manager and are stopped, not carried over. This must
    // happen while the field still points at that manager.
    stopAllActions();
    vlSetRetained(actionManager, manager);
}

VLActionManager* VLNode::getActionManager()
{
    return actionManager;
}

void VLNode::setScheduler(VLScheduler* value)
{
    if (value == scheduler) {
        return;
    }
    VLKeepAlive alive(this);
    // Selectors, the update and keyed functions are dropped from the old scheduler before the
    // field changes; they have to be scheduled again on the new one.
    unscheduleAllSelectors();
    vlSetRetained(scheduler, value);
    // The keyed timers were given the scheduler when they were made, so they must be told of the
    // new one.
    if (functionTimers) {
        functionTimers->setScheduler(value);
    }
}

VLScheduler* VLNode::getScheduler()
{
    return scheduler;
}

// ---- transforms ----

void VLNode::updateTransform()
{
    forEachChild([](VLNode* child) { child->updateTransform(); });
}

// Builds the matrix that takes points of this node to its parent, for a point in the order anchor
// shift, skew, scale, rotation, position, additional transform. The result is cached until a
// setter marks it dirty.
VLAffineTransform VLNode::nodeToParentTransform()
{
    if (!transformDirty) {
        return transformCache;
    }
    float x = position.x;
    float y = position.y;
    // Adding the anchor here cancels its subtraction further down for an unscaled, unrotated node,
    // so the position then names its lower-left corner.
    if (ignoreAnchorPoint) {
        x += anchorPointInPoints.x;
        y += anchorPointInPoints.y;
    }

    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (rotationX != 0 || rotationY != 0) {
        // Node angles count clockwise with y pointing up, while sine and cosine count the other
        // way, hence the minus.
        const float radiansX = -rotationX * kDegreesToRadians;
        const float radiansY = -rotationY * kDegreesToRadians;
        cx = cosf(radiansX);
        sx = sinf(radiansX);
        cy = cosf(radiansY);
        sy = sinf(radiansY);
    }

    const bool needsSkew = skewX != 0 || skewY != 0;
    const float ax = anchorPointInPoints.x;
    const float ay = anchorPointInPoints.y;
    const bool hasAnchor = ax != 0 || ay != 0;
    // Without skew the anchor folds into the translation.
    if (!needsSkew && hasAnchor) {
        // Subtracts the scaled and rotated anchor so that it lands on the position. With x = 200,
        // ax = 50, scale 2 and no rotation, x becomes 200 - 100 = 100.
        x += -cy * ax * scaleX + sx * ay * scaleY;
        y += -sy * ax * scaleX - cx * ay * scaleY;
    }

    // rotationY turns the x axis and rotationX the y axis. Equal angles give a plain rotation;
    // different ones slant the node.
    transformCache = VLAffineTransformMake(cy * scaleX, sy * scaleX, -sx * scaleY, cx * scaleY, x, y);

    if (needsSkew) {
        VLAffineTransform skew = VLAffineTransformMake(1.0f, tanf(skewY * kDegreesToRadians),
                                                       tanf(skewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
        // The skew applies to points before scale and rotation. The anchor must be shifted ahead
        // of it, so it is translated here instead of being folded into x and y.
        transformCache = VLAffineTransformConcat(skew, transformCache);
        if (hasAnchor) {
            transformCache = VLAffineTransformTranslate(transformCache, -ax, -ay);
        }
    }

    if (hasAdditionalTransform) {
        // Comes last, so it acts in the parent's coordinates on the finished result.
        transformCache = VLAffineTransformConcat(transformCache, additionalTransform);
    }
    transformDirty = false;
    return transformCache;
}

VLAffineTransform VLNode::parentToNodeTransform()
{
    // Has its own flag, so the inversion is paid for when somebody asks for it, not with each
    // rebuild of the forward matrix.
    if (inverseDirty) {
        inverse = VLAffineTransformInvert(nodeToParentTransform());
        inverseDirty = false;
    }
    return inverse;
}

VLAffineTransform VLNode::nodeToWorldTransform()
{
    VLAffineTransform t = nodeToParentTransform();
    // Each round appends the next parent's matrix, from the node up to the root. The product is
    // not cached, so the cost grows with depth on every call.
    for (VLNode* p = getParent(); p; p = p->getParent()) {
        t = VLAffineTransformConcat(t, p->nodeToParentTransform());
    }
    return t;
}

VLAffineTransform VLNode::worldToNodeTransform()
{
    return VLAffineTransformInvert(nodeToWorldTransform());
}

// Replaces an earlier additional transform instead of combining with it, and stays in force for
// later rebuilds.
void VLNode::setAdditionalTransform(const VLAffineTransform& additional)
{
    additionalTransform = additional;
    hasAdditionalTransform = true;
    markTransformDirty();
}

VLPoint VLNode::convertToNodeSpace(const VLPoint& worldPoint)
{
    return VLPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

VLPoint VLNode::convertToWorldSpace(const VLPoint& nodePoint)
{
    return VLPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

// Measures from the anchor instead of the lower-left corner: with the anchor at (50, 25), node
// point (60, 30) comes back as (10, 5).
VLPoint VLNode::convertToNodeSpaceAR(const VLPoint& worldPoint)
{
    return convertToNodeSpace(worldPoint) - anchorPointInPoints;
}

VLPoint VLNode::convertToWorldSpaceAR(const VLPoint& nodePoint)
{
    // The anchor is added before the transform, because it is in the node's own units and must be
    // scaled and rotated along with the point.
    return convertToWorldSpace(nodePoint + anchorPointInPoints);
}

VLPoint VLNode::convertTouchToNodeSpace(VLTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

VLPoint VLNode::convertTouchToNodeSpaceAR(VLTouch* touch)
{
    return convertTouchToNodeSpace(touch) - anchorPointInPoints;
}

// ---- components, update ----

VLComponent* VLNode::getComponent(const char* name) const
{
    return componentContainer->get(name);
}

bool VLNode::addComponent(VLComponent* component)
{
    return componentContainer->add(component);
}

bool VLNode::removeComponent(const char* name)
{
    return componentContainer->remove(name);
}

bool VLNode::removeComponent(VLComponent* component)
{
    return componentContainer->remove(component);
}

void VLNode::removeAllComponents()
{
    componentContainer->removeAll();
}

void VLNode::update(float dt)
{
    // The script handler runs first, then the components; either part is skipped when there is
    // nothing to call.
    if (updateScriptHandler) {
        if (VLScriptEngineProtocol* engine = scriptEngine()) {
            engine->executeSchedule(updateScriptHandler, dt, this);
        }
    }
    if (!componentContainer->isEmpty()) {
        componentContainer->visit(dt);
    }
}

// ---- actions and selectors ----

VLAction* VLNode::runAction(VLAction* action)
{
    // The last argument is the paused state: an action run on a node off the stage waits until
    // onEnter resumes it.
    actionManager->addAction(action, this, !running);
    return action;
}

void VLNode::stopAllActions()
{
    actionManager->removeAllActionsFromTarget(this);
}

void VLNode::stopAction(VLAction* action)
{
    actionManager->removeAction(action);
}

void VLNode::stopActionByTag(int actionTag)
{
    actionManager->removeActionByTag(actionTag, this);
}

VLAction* VLNode::getActionByTag(int actionTag)
{
    return actionManager->getActionByTag(actionTag, this);
}

unsigned int VLNode::numberOfRunningActions()
{
    return actionManager->numberOfRunningActionsInTarget(this);
}

void VLNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void VLNode::scheduleUpdateWithPriority(int priority)
{
    scheduler->scheduleUpdateForTarget(this, priority, !running);
}

// The scheduler may hold the last reference to the node: dropping its
// update (or its actions, or its scheduler) must not delete the node while
// the call still uses it, so these hold the node for the call.
void VLNode::scheduleUpdateWithPriorityLua(int handler, int priority)
{
    VLKeepAlive alive(this);
    // Takes out the old registration and gives back its handler, so a new handler replaces the old
    // one instead of losing track of it.
    unscheduleUpdate();
    updateScriptHandler = handler;
    scheduler->scheduleUpdateForTarget(this, priority, !running);
}

void VLNode::unscheduleUpdate()
{
    VLKeepAlive alive(this);
    scheduler->unscheduleUpdateForTarget(this);
    if (updateScriptHandler) {
        if (VLScriptEngineProtocol* engine = scriptEngine()) {
            engine->removeScriptHandler(updateScriptHandler);
        }
        // Cleared so that the destructor or another call does not give the same handler back
        // again.
        updateScriptHandler = 0;
    }
}

void VLNode::schedule(ScheduleSelector selector)
{
    schedule(selector, 0, kVLTimerRepeatForever, 0);
}

void VLNode::schedule(ScheduleSelector selector, float interval)
{
    schedule(selector, interval, kVLTimerRepeatForever, 0);
}

// The shorter selector overloads and the selector form of scheduleOnce end here. Off the stage the
// timer starts paused.
void VLNode::schedule(ScheduleSelector selector, float interval, unsigned int repeat, float delay)
{
    scheduler->scheduleSelector(selector, this, interval, repeat, delay, !running);
}

void VLNode::scheduleOnce(ScheduleSelector selector, float delay)
{
    schedule(selector, 0, 0, delay);
}

void VLNode::unschedule(ScheduleSelector selector)
{
    if (!selector) {
        return;
    }
    scheduler->unscheduleSelector(selector, this);
}

VLNodeTimers& VLNode::keyedTimers()
{
    // Made on first use, with the scheduler the node has at that moment; setScheduler passes on
    // later changes. The query and removal methods test the pointer instead of creating it.
    if (!functionTimers) {
        functionTimers = std::make_unique<VLNodeTimers>(scheduler);
    }
    return *functionTimers;
}

void VLNode::schedule(std::function<void(float)> function, float interval, const std::string& key)
{
    keyedTimers().schedule(key, std::move(function), interval, false, 0, !running);
}

void VLNode::scheduleOnce(std::function<void(float)> function, float delay, const std::string& key)
{
    keyedTimers().schedule(key, std::move(function), 0, true, delay, !running);
}

void VLNode::unschedule(const std::string& key)
{
    if (functionTimers) {
        functionTimers->unschedule(key);
    }
}

bool VLNode::isScheduled(const std::string& key) const
{
    return functionTimers && functionTimers->isScheduled(key);
}

void VLNode::unscheduleAllSelectors()
{
    VLKeepAlive alive(this);
    // Covers selectors and the update through the scheduler; keyed functions are kept apart and
    // need the second call.
    scheduler->unscheduleAllForTarget(this);
    if (functionTimers) {
        functionTimers->unscheduleAll();
    }
}

void VLNode::resumeSchedulerAndActions()
{
    scheduler->resumeTarget(this);
    actionManager->resumeTarget(this);
    if (functionTimers) {
        functionTimers->resume();
    }
}

// The counterpart of resumeSchedulerAndActions: both must cover the same three sources, or
// something would run off the stage or stay paused on it.
void VLNode::pauseSchedulerAndActions()
{
    scheduler->pauseTarget(this);
    actionManager->pauseTarget(this);
    if (functionTimers) {
        functionTimers->pause();
    }
}

}  // namespace vela
