#pragma once

#include "cocoa/VLAffineTransform.h"
#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vela {

class VLAction;
class VLActionManager;
class VLArray;
class VLCamera;
class VLComponent;
class VLComponentContainer;
class VLNodeTimers;
class VLGLProgram;
class VLGridBase;
class VLScheduler;
class VLTouch;

// The tag of a node nobody labelled.
constexpr int kVLNodeTagInvalid = -1;

// The end of a create function: the object autoreleased when its init
// succeeded, else deleted and null.
//     VLNode* node = new VLNode();
//     return vlAutoreleasedIfInit(node, node->init());
template <typename T>
T* vlAutoreleasedIfInit(T* object, bool initialised)
{
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A new T, initialised by its init with the arguments, as vlAutoreleasedIfInit
// returns it: the body of nearly every create().
//     AlertBox* AlertBox::create() { return vlCreate<AlertBox>(); }
template <typename T, typename... Args>
T* vlCreate(Args&&... args)
{
    T* object = new T();
    return vlAutoreleasedIfInit(object, object->init(std::forward<Args>(args)...));
}

// The element of the scene graph. A node has a 2-D transform (position,
// rotation, scale, skew, anchor, content size, an optional extra affine
// transform), a z-order, a tag, a parent and children kept in drawing
// order, and runs selectors and actions through the director's scheduler
// and action manager.
//
// visit() draws the children with negative z-order, then the node itself,
// then the rest; children of equal z-order draw in the order they arrived.
// Children are re-sorted lazily, once per visit after any change. A node is
// on the stage (running) between onEnter and onExit; off the stage its
// selectors and actions are paused. Removal runs the exit handlers, then
// cleanup (stops its actions and selectors, when asked), then clears the
// parent link, and releases the child last.
//
//     VLNode* node = VLNode::create();
//     node->setPosition(100, 50);
//     parent->addChild(node, -1, kTagShadow);
class VLNode : public VLObject {
public:
    VLNode();
    ~VLNode() override;

    // Autoreleased, or null when init fails.
    static VLNode* create();
    virtual bool init();
    // "<VLNode | Tag = %d>".
    std::string description() const;

    // Sets the z-order and asks the parent to re-sort; _setZOrder only stores it.
    virtual void setZOrder(int zOrder);
    virtual void _setZOrder(int zOrder);
    virtual int getZOrder() const;
    // GL z translation applied while drawing; no effect on the 2-D transform.
    virtual void setVertexZ(float z);
    virtual float getVertexZ() const;

    virtual void setScaleX(float scale);
    virtual float getScaleX() const;
    virtual void setScaleY(float scale);
    virtual float getScaleY() const;
    virtual void setScale(float scale);
    // The x scale.
    virtual float getScale() const;
    virtual void setScale(float scaleX, float scaleY);

    // The point forms all end in setPosition(const VLPoint&), so an override
    // sees every change.
    virtual void setPosition(const VLPoint& position);
    virtual const VLPoint& getPosition() const;
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual float getPositionX() const;
    virtual void setPositionY(float y);
    virtual float getPositionY() const;

    // Degrees.
    virtual void setSkewX(float degrees);
    virtual float getSkewX() const;
    virtual void setSkewY(float degrees);
    virtual float getSkewY() const;

    // Normalised to the content size: (0, 0) lower left, (1, 1) upper right.
    virtual void setAnchorPoint(const VLPoint& anchor);
    virtual const VLPoint& getAnchorPoint() const;
    virtual const VLPoint& getAnchorPointInPoints() const;
    virtual void setContentSize(const VLSize& size);
    virtual const VLSize& getContentSize() const;

    // Invisible nodes and their subtrees are not drawn; their actions and
    // selectors still run.
    virtual void setVisible(bool visible);
    virtual bool isVisible() const;

    // Degrees, clockwise on screen. setRotation turns both axes; getRotation
    // answers the x one.
    virtual void setRotation(float degrees);
    virtual float getRotation() const;
    virtual void setRotationX(float degrees);
    virtual float getRotationX() const;
    virtual void setRotationY(float degrees);
    virtual float getRotationY() const;

    // Tie-break among siblings of equal z-order; 0 once the node was drawn.
    virtual void setOrderOfArrival(unsigned int order);
    virtual unsigned int getOrderOfArrival() const;

    // Stored only.
    virtual void setGLServerState(uint32_t state);
    virtual uint32_t getGLServerState() const;

    // When true, the node's origin rather than its anchor sits at position.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const;

    // The child goes on the stage at once when this node is running. A null
    // child, or one that already has a parent, is refused with a log line.
    virtual void addChild(VLNode* child);
    virtual void addChild(VLNode* child, int zOrder);
    virtual void addChild(VLNode* child, int zOrder, int tag);
    // The first child in drawing order with the tag, or null.
    virtual VLNode* getChildByTag(int tag);
    // Null until the first child is added.
    virtual VLArray* getChildren();
    virtual unsigned int getChildrenCount() const;
    // Stores the link only (not retained).
    virtual void setParent(VLNode* parent);
    virtual VLNode* getParent();

    // All with cleanup unless told otherwise. Removing something that is not
    // a child, or a tag nobody has, does nothing.
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(VLNode* child);
    virtual void removeChild(VLNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    // Each child goes as removeChild lets it go; children that a handler
    // adds meanwhile stay.
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // The child goes behind its siblings of the same z-order.
    virtual void reorderChild(VLNode* child, int zOrder);
    // Only when something changed since the last sort.
    virtual void sortAllChildren();
    // Orders the nodes as children draw: by z-order, equal z-orders by order
    // of arrival.
    static void sortByDrawOrder(VLArray* nodes);

    virtual int getTag() const;
    virtual void setTag(int tag);
    // Free slots for the application: the pointer is not owned, the object
    // is retained.
    virtual void* getUserData();
    virtual void setUserData(void* data);
    virtual VLObject* getUserObject();
    virtual void setUserObject(VLObject* object);
    // The grid effect the node draws through while the grid is active;
    // retained.
    virtual VLGridBase* getGrid();
    virtual void setGrid(VLGridBase* grid);
    virtual VLGLProgram* getShaderProgram();
    virtual void setShaderProgram(VLGLProgram* program);
    // Created on first use; owned by the node.
    virtual VLCamera* getCamera();
    virtual bool isRunning() const;

    // Script handler for the node's enter, exit and cleanup events.
    virtual void registerScriptHandler(int handler);
    virtual void unregisterScriptHandler();
    int getScriptHandler() const { return scriptHandler; }

    // Stage events, sent down the tree: enter top-down, exit bottom-up.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops the actions and selectors of the node and its subtree.
    virtual void cleanup();

    // Draws the node alone; nothing for a plain node.
    virtual void draw();
    // Off, visits still order children, place them and lay out what waits
    // for its first visit, but draw nothing: for frames no one looks at (a
    // test stage's, between its pictures).
    static void setDrawsContent(bool draws);
    static bool drawsContent();
    // Draws the node and its subtree in its transform; with an active grid,
    // through the grid.
    virtual void visit();
    // The content rectangle in the parent's space.
    virtual VLRect boundingBox();

    // A different manager loses the node's actions on the old one.
    virtual void setActionManager(VLActionManager* manager);
    virtual VLActionManager* getActionManager();
    // A different scheduler loses the node's selectors on the old one.
    virtual void setScheduler(VLScheduler* scheduler);
    virtual VLScheduler* getScheduler();

    // Passed down to the children; batched subclasses refresh their quads.
    virtual void updateTransform();
    // Cached; recomputed after a change.
    virtual VLAffineTransform nodeToParentTransform();
    virtual VLAffineTransform parentToNodeTransform();
    // Walk the parent chain on every call.
    virtual VLAffineTransform nodeToWorldTransform();
    virtual VLAffineTransform worldToNodeTransform();

    virtual VLComponent* getComponent(const char* name) const;
    virtual bool addComponent(VLComponent* component);
    virtual bool removeComponent(const char* name);
    virtual bool removeComponent(VLComponent* component);
    virtual void removeAllComponents();

    // Runs the update script handler, then the components.
    void update(float dt) override;

    // Actions, through the action manager; paused while the node is off the stage.
    VLAction* runAction(VLAction* action);
    void stopAllActions();
    void stopAction(VLAction* action);
    void stopActionByTag(int tag);
    VLAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // Selectors, through the scheduler; paused while the node is off the stage.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void scheduleUpdateWithPriorityLua(int handler, int priority);
    void unscheduleUpdate();
    void schedule(ScheduleSelector selector);
    void schedule(ScheduleSelector selector, float interval);
    void schedule(ScheduleSelector selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(ScheduleSelector selector, float delay);
    // A null selector is ignored.
    void unschedule(ScheduleSelector selector);
    // Functions under keys of the node's own choosing, paused and ended with
    // the selectors; a key scheduled again is replaced, and a function may
    // unschedule any key or drop the node. What the function captures is not
    // retained: capture this node or what it holds.
    //     scheduleOnce([this](float) { hideTip(); }, 2.0f, "hideTip");
    void schedule(std::function<void(float)> function, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> function, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();

    // Multiplies the node's transform onto the GL model-view matrix, then
    // the camera's, unless an active grid applies the camera.
    void transform();
    // Applies every ancestor's transform, root first.
    void transformAncestors();
    // Concatenated after the node's own transform, from now on.
    void setAdditionalTransform(const VLAffineTransform& additional);

    VLPoint convertToNodeSpace(const VLPoint& worldPoint);
    VLPoint convertToWorldSpace(const VLPoint& nodePoint);
    // Relative to the anchor point.
    VLPoint convertToNodeSpaceAR(const VLPoint& worldPoint);
    VLPoint convertToWorldSpaceAR(const VLPoint& nodePoint);
    VLPoint convertTouchToNodeSpace(VLTouch* touch);
    VLPoint convertTouchToNodeSpaceAR(VLTouch* touch);

protected:
    // Exit handlers (when running), cleanup (when asked), parent link, release.
    void detachChild(VLNode* child, bool doCleanup);
    // True when a script engine listens to this node's events.
    bool hasScriptEvents() const { return scriptType != 0; }
    bool hasActiveGrid() const;
    // With an active grid: holds the grid and starts its capture, applying
    // the ancestors' transforms again inside it when asked (nodes that draw
    // outside the plain visit do); returns the grid, or null without one.
    // endGridCapture draws the capture through the grid and lets it go.
    VLGridBase* beginGridCapture(bool reapplyAncestors);
    void endGridCapture(VLGridBase* capturing);
    // The visit of a node whose draw draws its children too, as a batch's
    // does: the transform, the grid and the child sort of visit, then draw.
    void visitAsBatch();
    void sendScriptEvent(int event);
    // Drops the cached transforms and calls onTransformChanged.
    void markTransformDirty();
    // Runs after a setter changed where or whether the node is drawn: its
    // transform (position, scale, rotation, skew, anchor, content size,
    // ignoring the anchor, the additional transform), its vertex z or its
    // visibility. Setters given the value the node already has return before
    // changing anything, so they do not call it. Batched subclasses mark
    // their quads for recomputation here.
    virtual void onTransformChanged() {}
    void updateAnchorPointInPoints();

    float rotationX = 0;
    float rotationY = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float vertexZ = 0;
    VLPoint position;
    float skewX = 0;
    float skewY = 0;
    VLPoint anchorPointInPoints;
    VLPoint anchorPoint;
    VLSize contentSize;
    VLAffineTransform additionalTransform = VLAffineTransformIdentity;
    VLAffineTransform transformCache = VLAffineTransformIdentity;
    VLAffineTransform inverse = VLAffineTransformIdentity;
    VLCamera* camera = nullptr;
    VLGridBase* grid = nullptr;
    int zOrder = 0;
    VLArray* children = nullptr;
    VLNode* parent = nullptr;
    int tag = kVLNodeTagInvalid;
    void* userData = nullptr;
    VLObject* userObject = nullptr;
    VLGLProgram* shaderProgram = nullptr;
    uint32_t glServerState = 0;
    unsigned int orderOfArrival = 0;
    VLScheduler* scheduler;
    VLActionManager* actionManager;
    bool running = false;
    bool transformDirty = true;
    bool inverseDirty = true;
    // Set once an additional transform was given; it then takes part in
    // every recomputation.
    bool hasAdditionalTransform = false;
    bool visible = true;
    bool ignoreAnchorPoint = false;
    bool reorderChildDirty = false;
    int scriptHandler = 0;
    int updateScriptHandler = 0;
    int scriptType = 0;
    VLComponentContainer* componentContainer;

private:
    // Made by the first keyed function scheduled.
    VLNodeTimers& keyedTimers();
    std::unique_ptr<VLNodeTimers> functionTimers;

    // Calls fn once on each child the node has when the walk starts, in
    // order, skipping those that are no longer its children when their turn
    // comes; children added meanwhile are not reached.
    template <typename Fn>
    void forEachChild(Fn fn);
    // What visit does around its drawing: nothing when invisible, else the
    // transform and the grid around drawContent, then the arrival order
    // counts from 0 again.
    template <typename Draw>
    void visitAround(Draw drawContent);
    void visitChildren();
};

}  // namespace vela
