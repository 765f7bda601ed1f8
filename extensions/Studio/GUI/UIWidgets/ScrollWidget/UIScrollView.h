#pragma once

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollInterface.h"

#include <functional>

namespace vela::ui {

enum SCROLLVIEW_DIR {
    SCROLLVIEW_DIR_NONE = 0,
    SCROLLVIEW_DIR_VERTICAL = 1,
    SCROLLVIEW_DIR_HORIZONTAL = 2,
    SCROLLVIEW_DIR_BOTH = 3,
};

enum ScrollviewEventType {
    SCROLLVIEW_EVENT_SCROLL_TO_TOP = 0,
    SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM = 1,
    SCROLLVIEW_EVENT_SCROLL_TO_LEFT = 2,
    SCROLLVIEW_EVENT_SCROLL_TO_RIGHT = 3,
    SCROLLVIEW_EVENT_SCROLLING = 4,
    SCROLLVIEW_EVENT_BOUNCE_TOP = 5,
    SCROLLVIEW_EVENT_BOUNCE_BOTTOM = 6,
    SCROLLVIEW_EVENT_BOUNCE_LEFT = 7,
    SCROLLVIEW_EVENT_BOUNCE_RIGHT = 8,
};

using SEL_ScrollViewEvent = void (VLObject::*)(VLObject*, ScrollviewEventType);
#define scrollvieweventselector(_SELECTOR) static_cast<::vela::ui::SEL_ScrollViewEvent>(&_SELECTOR)

// The scroll view's content: a layout whose children measure percent sizes
// and positions against the scroll view (its widget parent), not against
// its own larger size.
class ScrollInnerContainer : public Layout {
public:
    static ScrollInnerContainer* create();
    const VLSize& getLayoutSize() override;
};

// A window onto a larger content area. Everything added to the view goes
// into its inner container (anchor (0, 0), never smaller than the view),
// which the view moves: by drags, with a decelerating inertia after the
// release, pulled past its edges and sprung back when bounce is on, and on
// request at once (jumpTo...) or over a time (scrollTo...). A drag that
// starts on a child is taken over once the finger has moved more than 5
// points, and the child loses its focus so that it does not click.
// Coordinates are points in the view's node space (origin bottom-left).
// Main thread only; it advances from update, scheduled while on stage. The
// listener target is not retained: its owner clears it or outlives the view.
class ScrollView : public Layout, public UIScrollInterface {
public:
    ScrollView() = default;
    ~ScrollView() override;

    static ScrollView* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    std::string getDescription() const override { return "ScrollView"; }

    // ---- children and nodes: the inner container's ----
    void addChild(VLNode* child) override;
    void addChild(VLNode* child, int zOrder) override;
    void addChild(VLNode* child, int zOrder, int tag) override;
    VLNode* getChildByTag(int tag) override;
    VLArray* getChildren() override;
    unsigned int getChildrenCount() const override;
    Widget* getChildByName(const char* name) override;
    void removeChild(VLNode* child) override;
    void removeChild(VLNode* child, bool cleanup) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    using Layout::addNode;
    void addNode(VLNode* node, int zOrder, int tag) override;
    VLNode* getNodeByTag(int tag) override;
    VLArray* getNodes() override;
    void removeNode(VLNode* node) override;
    void removeNodeByTag(int tag) override;
    void removeAllNodes() override;
    // The container arranges the children; the view itself places nothing.
    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    void doLayout() override;

    // ---- settings ----
    virtual void setDirection(SCROLLVIEW_DIR dir) { direction = dir; }
    SCROLLVIEW_DIR getDirection() const { return direction; }
    void setBounceEnabled(bool enabled) { bounceEnabled = enabled; }
    bool isBounceEnabled() const { return bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaScrollEnabled; }
    Layout* getInnerContainer() { return innerContainer; }
    // At least the view's size; keeps the content where the user sees it.
    void setInnerContainerSize(const VLSize& size);
    const VLSize& getInnerContainerSize() const;
    void addEventListenerScrollView(VLObject* target, SEL_ScrollViewEvent selector);
    // The function form: the owner, the object the function runs for, is not
    // retained; it and the view are held for each call. Replaces the target
    // and selector, as they replace it.
    using ScrollListener = std::function<void(VLObject* sender, ScrollviewEventType type)>;
    void setScrollListener(VLObject* owner, ScrollListener listener);

    // ---- moving the content: over a time (a time <= 0 jumps) or at once ----
    void scrollToBottom(float time, bool attenuated);
    void scrollToTop(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToTopLeft(float time, bool attenuated);
    void scrollToTopRight(float time, bool attenuated);
    void scrollToBottomLeft(float time, bool attenuated);
    void scrollToBottomRight(float time, bool attenuated);
    // Percent 0 is the top (vertical) or the left (horizontal) of the content, 100 the other end.
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const VLPoint& percent, float time, bool attenuated);
    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const VLPoint& percent);

    // Moves within the limits (the bounce ones when bounce is on); false when a limit stopped it.
    virtual bool scrollChildren(float touchOffsetX, float touchOffsetY);
    virtual void moveChildren(float offsetX, float offsetY);
    void startAutoScrollChildrenWithOriginalSpeed(const VLPoint& dir, float v, bool attenuated, float acceleration);
    void startAutoScrollChildrenWithDestination(const VLPoint& des, float time, bool attenuated);
    virtual void stopAutoScrollChildren();
    void autoScrollChildren(float dt);
    void jumpToDestination(const VLPoint& des);
    // Shortens the step so that it ends on the destination; false once it does.
    bool checkCustomScrollDestination(float* touchOffsetX, float* touchOffsetY);
    bool checkNeedBounce();
    void checkBounceBoundary();
    void startBounceChildren(float v);
    void stopBounceChildren();
    void bounceChildren(float dt);
    bool bounceScrollChildren(float touchOffsetX, float touchOffsetY);

    // ---- touch ----
    bool onTouchBegan(VLTouch* touch, VLEvent* event) override;
    void onTouchMoved(VLTouch* touch, VLEvent* event) override;
    void onTouchEnded(VLTouch* touch, VLEvent* event) override;
    void onTouchCancelled(VLTouch* touch, VLEvent* event) override;
    void checkChildInfo(int handleState, Widget* sender, const VLPoint& touchPoint) override;
    void handlePressLogic(const VLPoint& touchPoint) override;
    void handleMoveLogic(const VLPoint& touchPoint) override;
    void handleReleaseLogic(const VLPoint& touchPoint) override;
    void interceptTouchEvent(int handleState, Widget* sender, const VLPoint& touchPoint) override;
    void startRecordSlidAction();
    virtual void endRecordSlidAction();
    void recordSlidTime(float dt);

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void scrollToTopEvent() { sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_TOP); }
    void scrollToBottomEvent() { sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM); }
    void scrollToLeftEvent() { sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_LEFT); }
    void scrollToRightEvent() { sendEvent(SCROLLVIEW_EVENT_SCROLL_TO_RIGHT); }
    void scrollingEvent() { sendEvent(SCROLLVIEW_EVENT_SCROLLING); }
    void bounceTopEvent() { sendEvent(SCROLLVIEW_EVENT_BOUNCE_TOP); }
    void bounceBottomEvent() { sendEvent(SCROLLVIEW_EVENT_BOUNCE_BOTTOM); }
    void bounceLeftEvent() { sendEvent(SCROLLVIEW_EVENT_BOUNCE_LEFT); }
    void bounceRightEvent() { sendEvent(SCROLLVIEW_EVENT_BOUNCE_RIGHT); }

    // The automatic scroll as subclasses see it: whether one runs, whether
    // it slows down, and its speed now (its initial speed plus its
    // acceleration over the time it has run).
    bool isAutoScrolling() const { return autoScroll; }
    bool isAutoScrollAttenuated() const { return isAutoScrollSpeedAttenuated; }
    float currentAutoScrollSpeed() const
    {
        return autoScrollOriginalSpeed + autoScrollAcceleration * autoScrollAddUpTime;
    }
    void setAutoScrollAcceleration(float acceleration) { autoScrollAcceleration = acceleration; }

    ScrollInnerContainer* innerContainer = nullptr;
    SCROLLVIEW_DIR direction = SCROLLVIEW_DIR_VERTICAL;

private:
    void sendEvent(ScrollviewEventType type);
    // The lowest container y (content top at the view's top) and x (content right at the view's right).
    float minContainerY() const;
    float minContainerX() const;

    VLPoint touchBeganPoint;
    VLPoint touchMovedPoint;
    VLPoint touchEndedPoint;
    VLPoint touchMovingPoint;
    VLPoint autoScrollDir;
    float topBoundary = 0;
    float bottomBoundary = 0;
    float leftBoundary = 0;
    float rightBoundary = 0;
    float bounceTopBoundary = 0;
    float bounceBottomBoundary = 0;
    float bounceLeftBoundary = 0;
    float bounceRightBoundary = 0;
    bool autoScroll = false;
    float autoScrollAddUpTime = 0;
    float autoScrollOriginalSpeed = 0;
    float autoScrollAcceleration = -1000;
    bool isAutoScrollSpeedAttenuated = false;
    bool needCheckAutoScrollDestination = false;
    VLPoint autoScrollDestination;
    bool bePressed = false;
    float slidTime = 0;
    VLPoint moveChildPoint;
    float childFocusCancelOffset = 5;
    bool leftBounceNeeded = false;
    bool topBounceNeeded = false;
    bool rightBounceNeeded = false;
    bool bottomBounceNeeded = false;
    bool bounceEnabled = false;
    bool bouncing = false;
    VLPoint bounceDir;
    float bounceOriginalSpeed = 0;
    bool inertiaScrollEnabled = true;
    VLObject* scrollViewEventListener = nullptr;
    SEL_ScrollViewEvent scrollViewEventSelector = nullptr;
    ScrollListener scrollListener;
};

}  // namespace vela::ui
