#pragma once

#include "actions/VLActionTween.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <map>

namespace vela {
class VLArray;
}

namespace vela::extension {

typedef enum {
    kVLScrollViewDirectionNone = -1,
    kVLScrollViewDirectionHorizontal = 0,
    kVLScrollViewDirectionVertical,
    kVLScrollViewDirectionBoth,
} VLScrollViewDirection;

class VLScrollView;

// Hears every change of a scroll view's offset and zoom.
class VLScrollViewDelegate {
public:
    virtual ~VLScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(VLScrollView* view) = 0;
    virtual void scrollViewDidZoom(VLScrollView* view) = 0;
};

// Script event types of the scroll view.
enum {
    kScrollViewScroll = 0,
    kScrollViewZoom,
};

// A window of fixed size (the view size) onto a larger container. One
// finger drags the container; on release it glides on with decaying speed
// and springs back inside its limits; two fingers pinch (within zoom bounds
// that stay 1). Drawing is clipped to the window with the scissor test.
// Touches are taken without swallowing, only inside the window. Main
// thread only: touches, the scheduler and the action manager call it.
class VLScrollView : public VLLayer, public VLActionTweenDelegate {
public:
    VLScrollView() = default;
    ~VLScrollView() override;

    // Null when the init fails.
    static VLScrollView* create(VLSize size, VLNode* container = nullptr);
    static VLScrollView* create();

    // 200 x 200 with a container of its own.
    bool init() override;
    // A null container is replaced by a layer of its own.
    bool initWithViewSize(VLSize size, VLNode* container = nullptr);

    void setContentOffset(VLPoint offset, bool animated = false);
    VLPoint getContentOffset();
    void setContentOffsetInDuration(VLPoint offset, float dt);
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float scale, float dt);
    VLPoint minContainerOffset();
    VLPoint maxContainerOffset();
    // Whether the node's bounding box meets the visible part of the container.
    bool isNodeVisible(VLNode* node);
    void pause(VLObject* sender);
    void resume(VLObject* sender);

    bool isDragging() { return dragging; }
    bool isTouchMoved() { return touchMoved; }
    bool isBounceable() { return bounceable; }
    void setBounceable(bool newBounceable) { bounceable = newBounceable; }
    VLSize getViewSize() { return viewSize; }
    void setViewSize(VLSize size);
    VLNode* getContainer() { return container; }
    // Null is ignored.
    void setContainer(VLNode* container);
    VLScrollViewDirection getDirection() { return direction; }
    virtual void setDirection(VLScrollViewDirection newDirection) { direction = newDirection; }
    VLScrollViewDelegate* getDelegate() { return delegate; }
    // Callbacks may remove or release their sender or target: send them as vela/cocoa/VLKeepAlive.h says.
    void setDelegate(VLScrollViewDelegate* newDelegate) { delegate = newDelegate; }
    bool isClippingToBounds() { return clippingToBounds; }
    void setClippingToBounds(bool clipping) { clippingToBounds = clipping; }

    // Moves the container back inside its limits.
    void relocateContainer(bool animated);
    // The window in world coordinates.
    VLRect getViewRect();

    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;
    void vlTouchCancelled(VLTouch* touch, VLEvent* event) override;

    // The container's size.
    void setContentSize(const VLSize& size) override;
    const VLSize& getContentSize() const override;
    void updateInset();

    void visit() override;
    void addChild(VLNode* child, int zOrder, int tag) override;
    void addChild(VLNode* child, int zOrder) override;
    void addChild(VLNode* child) override;
    void setTouchEnabled(bool enabled) override;
    void registerWithTouchDispatcher() override;
    // Applies a zoom tween's value.
    void updateTweenAction(float value, const char* key) override;

    // The node's own script handler stays reachable beside the per-event ones.
    using VLNode::getScriptHandler;
    using VLNode::registerScriptHandler;
    using VLNode::unregisterScriptHandler;
    void registerScriptHandler(int handler, int scriptHandlerType);
    void unregisterScriptHandler(int scriptHandlerType);
    // 0 when none.
    int getScriptHandler(int scriptHandlerType);

protected:
    void beforeDraw();
    void afterDraw();
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(VLNode* node);
    VLArray* getTouches() { return touches; }

    VLScrollViewDelegate* delegate = nullptr;
    VLScrollViewDirection direction = kVLScrollViewDirectionBoth;
    bool dragging = false;
    VLNode* container = nullptr;
    bool touchMoved = false;
    VLPoint maxInset;
    VLPoint minInset;
    bool bounceable = false;
    bool clippingToBounds = false;
    VLPoint scrollDistance;
    VLPoint touchPoint;
    float touchLength = 0;
    VLArray* touches = nullptr;
    VLSize viewSize;
    float minScale = 0;
    float maxScale = 0;
    VLRect parentScissorRect;
    bool scissorRestored = false;

private:
    void stopGlide();
    // The distance of the two held touches in the container's space.
    float pinchLength();
    void tellScrolled();
    void tellZoomed();

    std::map<int, int> scriptHandlers;
};

}  // namespace vela::extension
