/*
 * Scrolls a widget's content by moving one inner container behind a clipped view; children and
 * nodes added to the view go into that container. Touches reach the press, move and release steps
 * either directly or through interceptTouchEvent from widgets inside. Moves shift the container
 * through scrollChildren, which applies the limits and reports events, and a release starts either
 * a spring-back or an inertia glide. The per-frame update advances the glide, the bounce and the
 * press timer, so it must be scheduled for them to work. Positions are the container's bottom-left
 * corner in the view: y runs from minContainerY at the top of the content to 0 at its bottom.
 */
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"

#include "touch_dispatcher/VLTouch.h"

#include <algorithm>
#include <cmath>

namespace vela::ui {

namespace {
// Inertia: the release speed is capped and decelerates at this rate, so a flick lasts at most 1 s.
constexpr float kMaxAutoScrollSpeed = 1000;
// Negative because autoScrollChildren adds it to the speed as v + a * t. From the cap of 1000 a
// flick covers at most 1000 * 1000 / (2 * 1000) = 500 units.
constexpr float kAutoScrollAcceleration = -1000;
// A press no longer than this starts no inertia.
constexpr float kMinSlidTime = 0.016f;
// The spring-back of a bounce takes this long.
constexpr float kBounceTime = 0.2f;
}  // namespace

// ---- the inner container ----

ScrollInnerContainer* ScrollInnerContainer::create()
{
    auto* container = new ScrollInnerContainer();
    return vlAutoreleasedIfInit(container, container->init());
}

// Reports the size of the visible view rather than the container's own, which may be larger.
// Without a parent it falls back to its own size.
const VLSize& ScrollInnerContainer::getLayoutSize()
{
    Widget* parent = getWidgetParent();
    return parent ? parent->getSize() : getSize();
}

// ---- creation ----

extension::ObjectFactory::TInfo ScrollView::Type("ScrollView", &ScrollView::createInstance);

ScrollView::~ScrollView()
{
    scrollViewEventListener = nullptr;
    scrollViewEventSelector = nullptr;
}

ScrollView* ScrollView::create()
{
    auto* view = new ScrollView();
    return vlAutoreleasedIfInit(view, view->init());
}

VLObject* ScrollView::createInstance()
{
    return create();
}

// Returns a blank view; copySpecialProperties fills in the settings afterwards.
Widget* ScrollView::createCloneInstance()
{
    return create();
}

bool ScrollView::init()
{
    if (!Layout::init()) {
        return false;
    }
    setTouchEnabled(true);
    setClippingEnabled(true);
    // The container is used here without a check, so initRenderer must already have run inside
    // Layout::init. The view handles the touches, not the container.
    innerContainer->setTouchEnabled(false);
    return true;
}

void ScrollView::initRenderer()
{
    Layout::initRenderer();
    innerContainer = ScrollInnerContainer::create();
    // The qualified call matters: this class's own addChild forwards to the container and would
    // add the container to itself.
    Layout::addChild(innerContainer, 1, 1);
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    // Without the per-frame update no glide or bounce would advance and slidTime would stay 0, so
    // no release could start inertia.
    scheduleUpdate();
}

// Recomputes the limits that depend on the view's size. The bounce limits lie a third inside each
// edge: for a 300 x 600 view the top one is 400, the bottom one 200, the left one 100 and the
// right one 200.
void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    const float width = size.width;
    const float height = size.height;
    topBoundary = height;
    rightBoundary = width;
    const float thirdX = width / 3.0f;
    const float thirdY = height / 3.0f;
    bounceTopBoundary = height - thirdY;
    bounceBottomBoundary = thirdY;
    bounceLeftBoundary = thirdX;
    bounceRightBoundary = width - thirdX;
    const VLSize inner = innerContainer->getSize();
    // The container is at least as large as the view on both axes; it grows here if needed but
    // does not shrink.
    innerContainer->setSize(VLSize(std::max(inner.width, width), std::max(inner.height, height)));
    // Shows the top of the content: a container 1000 high in a view 600 high goes to y = -400.
    innerContainer->setPosition(VLPoint(0, height - innerContainer->getSize().height));
}

// ---- children and nodes ----

void ScrollView::addChild(VLNode* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

void ScrollView::addChild(VLNode* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

// The shorter overloads end here. Children belong to the container, so moving that single node
// scrolls them all, and the lookup and removal calls must ask the container as well.
void ScrollView::addChild(VLNode* child, int zOrder, int tag)
{
    innerContainer->addChild(child, zOrder, tag);
}

VLNode* ScrollView::getChildByTag(int tag)
{
    return innerContainer->getChildByTag(tag);
}

VLArray* ScrollView::getChildren()
{
    return innerContainer->getChildren();
}

unsigned int ScrollView::getChildrenCount() const
{
    return innerContainer->getChildrenCount();
}

Widget* ScrollView::getChildByName(const char* name)
{
    return innerContainer->getChildByName(name);
}

void ScrollView::removeChild(VLNode* child)
{
    removeChild(child, true);
}

void ScrollView::removeChild(VLNode* child, bool cleanup)
{
    innerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    innerContainer->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::addNode(VLNode* node, int zOrder, int tag)
{
    innerContainer->addNode(node, zOrder, tag);
}

VLNode* ScrollView::getNodeByTag(int tag)
{
    return innerContainer->getNodeByTag(tag);
}

VLArray* ScrollView::getNodes()
{
    return innerContainer->getNodes();
}

void ScrollView::removeNode(VLNode* node)
{
    innerContainer->removeNode(node);
}

void ScrollView::removeNodeByTag(int tag)
{
    innerContainer->removeNodeByTag(tag);
}

void ScrollView::removeAllNodes()
{
    innerContainer->removeAllNodes();
}

// The container holds the layout type because it is the parent of the children to arrange; the
// view's own type stays as it was.
void ScrollView::setLayoutType(LayoutType type)
{
    innerContainer->setLayoutType(type);
}

LayoutType ScrollView::getLayoutType() const
{
    return innerContainer->getLayoutType();
}

// Only clears the flag. The view's direct child is the container, whose position is decided by
// scrolling and must not be rearranged.
void ScrollView::doLayout()
{
    doLayoutDirty = false;
}

// ---- settings ----

void ScrollView::setInnerContainerSize(const VLSize& newSize)
{
    // A copy, because the resize below changes the container's size and the shift needs the old
    // value.
    const VLSize old = innerContainer->getSize();
    // The container may not become smaller than the view on either axis: in a 300 x 600 view a
    // request for 200 x 1000 gives 300 x 1000.
    const VLSize resized(std::max(newSize.width, size.width), std::max(newSize.height, size.height));
    innerContainer->setSize(resized);
    // Measured after the resize, since a narrower container may have pulled its right edge into
    // the view. With a view 300 wide and the container at x = -150 shrinking from 500 to 400, that
    // edge lies at 250, so the shift of +100 moves the container to x = -50.
    const bool rightEdgeInside = innerContainer->getRightInParent() <= size.width;
    switch (direction) {
    case SCROLLVIEW_DIR_VERTICAL:
        // A container resized from its bottom edge moves its top edge, so the shift holds the top
        // in place: growing from 1000 to 1200 moves it by -200. As this goes through
        // scrollChildren, a resize also sends scroll events.
        scrollChildren(0, old.height - resized.height);
        break;
    case SCROLLVIEW_DIR_HORIZONTAL:
        if (rightEdgeInside) {
            scrollChildren(old.width - resized.width, 0);
        }
        break;
    case SCROLLVIEW_DIR_BOTH:
        scrollChildren(rightEdgeInside ? old.width - resized.width : 0, old.height - resized.height);
        break;
    default:
        break;
    }
    // The checks below close gaps that remain, since with bounce on scrollChildren allows an edge
    // to stop inside the view. The position is that of the anchor point, so the anchor's share of
    // the size is part of each target.
    const VLPoint anchor = innerContainer->getAnchorPoint();
    if (innerContainer->getLeftInParent() > 0) {
        innerContainer->setPosition(VLPoint(anchor.x * resized.width, innerContainer->getPosition().y));
    }
    if (innerContainer->getRightInParent() < size.width) {
        // With anchor 0, a view 300 wide and a container 500 wide, x becomes 300 - 500 = -200 and
        // the right edges meet.
        innerContainer->setPosition(
            VLPoint(size.width - (1 - anchor.x) * resized.width, innerContainer->getPosition().y));
    }
    if (innerContainer->getPosition().y > 0) {
        innerContainer->setPosition(VLPoint(innerContainer->getPosition().x, anchor.y * resized.height));
    }
    if (innerContainer->getTopInParent() < size.height) {
        innerContainer->setPosition(
            VLPoint(innerContainer->getPosition().x, size.height - (1 - anchor.y) * resized.height));
    }
}

const VLSize& ScrollView::getInnerContainerSize() const
{
    return innerContainer->getSize();
}

void ScrollView::addEventListenerScrollView(VLObject* target, SEL_ScrollViewEvent selector)
{
    scrollViewEventListener = target;
    scrollViewEventSelector = selector;
    // sendEvent prefers scrollListener, so one left from setScrollListener would hide the selector
    // set here.
    scrollListener = nullptr;
}

void ScrollView::setScrollListener(VLObject* owner, ScrollListener listener)
{
    // The owner shares the field with the selector's target, so setting one kind of listener
    // replaces the other.
    scrollViewEventListener = owner;
    scrollViewEventSelector = nullptr;
    scrollListener = std::move(listener);
}

void ScrollView::sendEvent(ScrollviewEventType type)
{
    if (!scrollListener) {
        vlSendKeepingAlive(scrollViewEventListener, scrollViewEventSelector, this, type);
        return;
    }
    // The guard is given the view and the listener's owner before the callback runs, because the
    // callback may release either of them.
    VLKeepAlive alive(this, scrollViewEventListener);
    const ScrollListener call = scrollListener;  // the call may replace it
    call(this, type);
}

// ---- moving with limits ----

bool ScrollView::scrollChildren(float touchOffsetX, float touchOffsetY)
{
    // Sent before the limits are tested and before the container moves, so a listener that reads
    // the position here sees the old one. It is sent for a zero offset too.
    scrollingEvent();
    // With bounce on, an edge may be pulled a third of the view inwards before it is stopped; with
    // bounce off it stops at the view's own edge.
    const float topLimit = bounceEnabled ? bounceTopBoundary : topBoundary;
    const float bottomLimit = bounceEnabled ? bounceBottomBoundary : bottomBoundary;
    const float leftLimit = bounceEnabled ? bounceLeftBoundary : leftBoundary;
    const float rightLimit = bounceEnabled ? bounceRightBoundary : rightBoundary;
    float dx = touchOffsetX;
    float dy = touchOffsetY;
    // Turns false once a limit cuts the move, which callers take as the end of a glide. Without
    // bounce, a bottom edge at -30 asked to move by 50 would reach 20, so dy becomes 30 and the
    // result is false. Landing exactly on the limit counts as cut.
    bool unlimited = true;
    // Each check tests the requested offset; when both of a pair fire, the second one's wins.
    auto checkBottom = [&] {
        const float edge = innerContainer->getBottomInParent();
        if (edge + touchOffsetY >= bottomLimit) {
            dy = bottomLimit - edge;
            scrollToBottomEvent();
            unlimited = false;
        }
    };
    auto checkTop = [&] {
        const float edge = innerContainer->getTopInParent();
        if (edge + touchOffsetY <= topLimit) {
            dy = topLimit - edge;
            scrollToTopEvent();
            unlimited = false;
        }
    };
    auto checkRight = [&] {
        const float edge = innerContainer->getRightInParent();
        if (edge + touchOffsetX <= rightLimit) {
            dx = rightLimit - edge;
            scrollToRightEvent();
            unlimited = false;
        }
    };
    auto checkLeft = [&] {
        const float edge = innerContainer->getLeftInParent();
        if (edge + touchOffsetX >= leftLimit) {
            dx = leftLimit - edge;
            scrollToLeftEvent();
            unlimited = false;
        }
    };
    switch (direction) {
    case SCROLLVIEW_DIR_VERTICAL:
        // Both limits are tested whatever the sign, so even a zero offset reports an edge that
        // already sits on its limit.
        checkBottom();
        checkTop();
        moveChildren(0, dy);
        break;
    case SCROLLVIEW_DIR_HORIZONTAL:
        checkRight();
        checkLeft();
        moveChildren(dx, 0);
        break;
    case SCROLLVIEW_DIR_BOTH:
        // Here only the side the content moves towards is tested, so an axis with no offset sends
        // no edge event.
        if (touchOffsetX > 0) {
            checkLeft();
        } else if (touchOffsetX < 0) {
            checkRight();
        }
        if (touchOffsetY > 0) {
            checkBottom();
        } else if (touchOffsetY < 0) {
            checkTop();
        }
        moveChildren(dx, dy);
        break;
    default:
        break;
    }
    return unlimited;
}

// Applies no limits itself: scrollChildren and bounceScrollChildren cut the offset before they
// call it.
void ScrollView::moveChildren(float offsetX, float offsetY)
{
    moveChildPoint = innerContainer->getPosition() + VLPoint(offsetX, offsetY);
    innerContainer->setPosition(moveChildPoint);
}

// ---- auto scroll ----

void ScrollView::startAutoScrollChildrenWithOriginalSpeed(const VLPoint& dir, float v, bool attenuated,
                                                          float acceleration)
{
    // Must come first: it clears the elapsed time, but also the speed and the running flag that
    // are set below.
    stopAutoScrollChildren();
    autoScrollDir = dir;
    isAutoScrollSpeedAttenuated = attenuated;
    autoScrollOriginalSpeed = v;
    autoScroll = true;
    autoScrollAcceleration = acceleration;
}

void ScrollView::startAutoScrollChildrenWithDestination(const VLPoint& des, float time, bool attenuated)
{
    if (time <= 0) {
        // No time to take: arrive at once rather than divide by it.
        if (autoScroll) {
            // Otherwise the next update would carry the container away from the place it is about
            // to jump to.
            stopAutoScrollChildren();
        }
        jumpToDestination(des);
        return;
    }
    // Only the constant-speed branch below needs the arrival test. An attenuated scroll ends when
    // its speed reaches 0, and autoScrollChildren checks for that mode first.
    needCheckAutoScrollDestination = false;
    autoScrollDestination = des;
    const VLPoint distance = des - innerContainer->getPosition();
    const VLPoint dir = distance.normalize();
    const float length = distance.getLength();
    float acceleration = kAutoScrollAcceleration;
    float speed = 0;
    if (attenuated) {
        // Decelerates to 0 after `time`, having covered the distance.
        acceleration = -(2 * length) / (time * time);
        // The average speed is half the initial one, hence the factor 2. For 400 units in 2 s the
        // speed starts at 400 and the acceleration is -200, which gives 0 after 2 s and a path of
        // 400 * 2 / 2 = 400.
        speed = 2 * length / time;
    } else {
        needCheckAutoScrollDestination = true;
        speed = length / time;
    }
    startAutoScrollChildrenWithOriginalSpeed(dir, speed, attenuated, acceleration);
}

void ScrollView::stopAutoScrollChildren()
{
    autoScroll = false;
    autoScrollOriginalSpeed = 0;
    autoScrollAddUpTime = 0;
}

// Advances the scroll by one frame in one of three modes: decelerating, constant speed towards a
// destination, or constant speed until a limit stops it.
void ScrollView::autoScrollChildren(float dt)
{
    const float lastTime = autoScrollAddUpTime;
    autoScrollAddUpTime += dt;
    bool goOn = true;
    if (isAutoScrollSpeedAttenuated) {
        const float v = autoScrollOriginalSpeed;
        const float a = autoScrollAcceleration;
        // The frame that brings the speed to 0 ends at that moment, so the
        // glide covers its whole distance (a timed scroll lands on its destination).
        const bool stopping = v + a * autoScrollAddUpTime <= 0;
        // With v = 400, a = -200, lastTime = 1.9 and dt = 0.2, the speed would be negative at 2.1,
        // so the frame ends at 2.0 and the step is (400 - 390) * 0.1 = 1. If a is not negative
        // there is no such moment, and the frame adds no distance.
        const float end = !stopping ? autoScrollAddUpTime : a < 0 ? std::max(lastTime, -v / a) : lastTime;
        // The exact distance of uniformly decelerated motion from lastTime to end.
        const float step = (v + a * (lastTime + end) * 0.5f) * (end - lastTime);
        goOn = !stopping;
        // The time test comes first so that an empty last frame neither moves the container nor
        // sends events.
        if (end > lastTime && !scrollChildren(step * autoScrollDir.x, step * autoScrollDir.y)) {
            goOn = false;
        }
    } else if (needCheckAutoScrollDestination) {
        float dx = autoScrollDir.x * dt * autoScrollOriginalSpeed;
        float dy = autoScrollDir.y * dt * autoScrollOriginalSpeed;
        const bool notArrived = checkCustomScrollDestination(&dx, &dy);
        // Kept apart from the arrival result: joined with && in one expression, an arrival would
        // skip this call and the last, shortened step would never be made.
        const bool moved = scrollChildren(dx, dy);
        goOn = notArrived && moved;
    } else {
        goOn = scrollChildren(autoScrollDir.x * dt * autoScrollOriginalSpeed,
                              autoScrollDir.y * dt * autoScrollOriginalSpeed);
    }
    if (!goOn) {
        // Stop before the bounce check, so the glide no longer competes with the spring-back. If
        // one is started, update runs its first step in this same frame.
        stopAutoScrollChildren();
        checkNeedBounce();
    }
}

// Returns true while the destination is still ahead. On arrival it shortens the step to land
// exactly: with the bottom at -10, a step of 15 and a destination of 0, the step becomes 10.
bool ScrollView::checkCustomScrollDestination(float* touchOffsetX, float* touchOffsetY)
{
    const VLPoint& des = autoScrollDestination;
    const float left = innerContainer->getLeftInParent();
    const float bottom = innerContainer->getBottomInParent();
    switch (direction) {
    case SCROLLVIEW_DIR_VERTICAL: {
        const bool arrived = autoScrollDir.y > 0 ? bottom + *touchOffsetY >= des.y : bottom + *touchOffsetY <= des.y;
        if (arrived) {
            *touchOffsetY = des.y - bottom;
        }
        return !arrived;
    }
    case SCROLLVIEW_DIR_HORIZONTAL: {
        const bool arrived = autoScrollDir.x > 0 ? left + *touchOffsetX >= des.x : left + *touchOffsetX <= des.x;
        if (arrived) {
            *touchOffsetX = des.x - left;
        }
        return !arrived;
    }
    case SCROLLVIEW_DIR_BOTH: {
        // The container's position is its bottom-left corner, so both steps
        // compare the destination with those edges, whatever their sign. An
        // axis that has arrived holds still until the other one arrives too.
        const float dx = *touchOffsetX;
        const float dy = *touchOffsetY;
        // An axis without a step counts as arrived, so a scroll straight along one axis ends as
        // soon as that axis does.
        const bool arrivedX = dx == 0 || (dx > 0 ? des.x <= left + dx : des.x >= left + dx);
        const bool arrivedY = dy == 0 || (dy > 0 ? des.y <= bottom + dy : des.y >= bottom + dy);
        if (arrivedX && dx != 0) {
            *touchOffsetX = des.x - left;
        }
        if (arrivedY && dy != 0) {
            *touchOffsetY = des.y - bottom;
        }
        return !(arrivedX && arrivedY);
    }
    default:
        return true;
    }
}

// ---- destinations ----

float ScrollView::minContainerY() const
{
    // The y at which the container's top meets the view's top: 600 - 1000 = -400. It is 0 when
    // both are equally high, and then there is nothing to scroll.
    return size.height - innerContainer->getSize().height;
}

float ScrollView::minContainerX() const
{
    // The x at which the right edges meet, for example 300 - 500 = -200.
    return size.width - innerContainer->getSize().width;
}

// The single-edge calls keep the other coordinate as it is and do not test the direction; the
// corner calls do nothing unless the direction is SCROLLVIEW_DIR_BOTH.
void ScrollView::scrollToBottom(float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(VLPoint(innerContainer->getPosition().x, 0), time, attenuated);
}

void ScrollView::scrollToTop(float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(VLPoint(innerContainer->getPosition().x, minContainerY()), time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(VLPoint(0, innerContainer->getPosition().y), time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(VLPoint(minContainerX(), innerContainer->getPosition().y), time, attenuated);
}

void ScrollView::scrollToTopLeft(float time, bool attenuated)
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(VLPoint(0, minContainerY()), time, attenuated);
    }
}

void ScrollView::scrollToTopRight(float time, bool attenuated)
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(VLPoint(minContainerX(), minContainerY()), time, attenuated);
    }
}

void ScrollView::scrollToBottomLeft(float time, bool attenuated)
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(VLPointZero, time, attenuated);
    }
}

void ScrollView::scrollToBottomRight(float time, bool attenuated)
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(VLPoint(minContainerX(), 0), time, attenuated);
    }
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    // 0 percent is the top and 100 the bottom, so the scale runs from m up to 0: with m = -400, 25
    // percent gives -400 + 100 = -300.
    const float m = minContainerY();
    startAutoScrollChildrenWithDestination(VLPoint(innerContainer->getPosition().x, m - percent * m / 100.0f), time,
                                           attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    // 0 percent is the left edge and 100 the right one: with a minimum of -200, 50 percent gives x
    // = -100.
    startAutoScrollChildrenWithDestination(VLPoint(percent * minContainerX() / 100.0f, innerContainer->getPosition().y),
                                           time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const VLPoint& percent, float time, bool attenuated)
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        // The two axes count differently: x starts from 0, while y starts from its minimum,
        // because the content's top lies at the lowest y.
        const float m = minContainerY();
        startAutoScrollChildrenWithDestination(
            VLPoint(percent.x * minContainerX() / 100.0f, m - percent.y * m / 100.0f), time, attenuated);
    }
}

void ScrollView::jumpToBottom()
{
    jumpToDestination(VLPoint(innerContainer->getPosition().x, 0));
}

void ScrollView::jumpToTop()
{
    jumpToDestination(VLPoint(innerContainer->getPosition().x, minContainerY()));
}

void ScrollView::jumpToLeft()
{
    jumpToDestination(VLPoint(0, innerContainer->getPosition().y));
}

void ScrollView::jumpToRight()
{
    jumpToDestination(VLPoint(minContainerX(), innerContainer->getPosition().y));
}

void ScrollView::jumpToTopLeft()
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(VLPoint(0, minContainerY()));
    }
}

void ScrollView::jumpToTopRight()
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(VLPoint(minContainerX(), minContainerY()));
    }
}

void ScrollView::jumpToBottomLeft()
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(VLPointZero);
    }
}

void ScrollView::jumpToBottomRight()
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(VLPoint(minContainerX(), 0));
    }
}

void ScrollView::jumpToPercentVertical(float percent)
{
    const float m = minContainerY();
    jumpToDestination(VLPoint(innerContainer->getPosition().x, m - percent * m / 100.0f));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    jumpToDestination(VLPoint(percent * minContainerX() / 100.0f, innerContainer->getPosition().y));
}

void ScrollView::jumpToPercentBothDirection(const VLPoint& percent)
{
    if (direction == SCROLLVIEW_DIR_BOTH) {
        const float m = minContainerY();
        jumpToDestination(VLPoint(percent.x * minContainerX() / 100.0f, m - percent.y * m / 100.0f));
    }
}

// Sets the position directly, so no scroll event is sent. On an axis that scrolls, a target below
// the minimum is raised to it: with a minimum of -400, y = -900 becomes -400.
void ScrollView::jumpToDestination(const VLPoint& des)
{
    float x = des.x;
    float y = des.y;
    const bool vertical = direction == SCROLLVIEW_DIR_VERTICAL || direction == SCROLLVIEW_DIR_BOTH;
    const bool horizontal = direction == SCROLLVIEW_DIR_HORIZONTAL || direction == SCROLLVIEW_DIR_BOTH;
    if (vertical && des.y <= 0) {
        y = std::max(des.y, minContainerY());
    }
    if (horizontal && des.x <= 0) {
        x = std::max(des.x, minContainerX());
    }
    innerContainer->setPosition(VLPoint(x, y));
}

// ---- bounce ----

void ScrollView::checkBounceBoundary()
{
    // Compared with the view's real edges, not the bounce limits, and strictly, so an edge exactly
    // in place needs no bounce. Each gap found is also reported as an edge event.
    bottomBounceNeeded = innerContainer->getBottomInParent() > bottomBoundary;
    if (bottomBounceNeeded) {
        scrollToBottomEvent();
    }
    topBounceNeeded = innerContainer->getTopInParent() < topBoundary;
    if (topBounceNeeded) {
        scrollToTopEvent();
    }
    rightBounceNeeded = innerContainer->getRightInParent() < rightBoundary;
    if (rightBounceNeeded) {
        scrollToRightEvent();
    }
    leftBounceNeeded = innerContainer->getLeftInParent() > leftBoundary;
    if (leftBounceNeeded) {
        scrollToLeftEvent();
    }
}

// Starts the spring-back if an edge has left a gap and returns whether it did; a release uses the
// result to give the bounce priority over inertia.
bool ScrollView::checkNeedBounce()
{
    if (!bounceEnabled) {
        return false;
    }
    checkBounceBoundary();
    if (!topBounceNeeded && !bottomBounceNeeded && !leftBounceNeeded && !rightBounceNeeded) {
        return false;
    }
    const float w = size.width;
    const float h = size.height;
    const float left = innerContainer->getLeftInParent();
    const float right = innerContainer->getRightInParent();
    const float top = innerContainer->getTopInParent();
    const float bottom = innerContainer->getBottomInParent();
    // From the offending corner or edge to where it belongs.
    VLPoint back;
    // Corners are tested before single edges, because a single-edge branch would correct only one
    // axis and leave the other gap open.
    if (topBounceNeeded && leftBounceNeeded) {
        back = VLPoint(0, h) - VLPoint(left, top);
    } else if (topBounceNeeded && rightBounceNeeded) {
        back = VLPoint(w, h) - VLPoint(right, top);
    } else if (bottomBounceNeeded && leftBounceNeeded) {
        back = VLPoint(0, 0) - VLPoint(left, bottom);
    } else if (bottomBounceNeeded && rightBounceNeeded) {
        back = VLPoint(w, 0) - VLPoint(right, bottom);
    } else if (topBounceNeeded) {
        // With the top edge at 450 in a view 600 high, this is (0, 150).
        back = VLPoint(0, h) - VLPoint(0, top);
    } else if (bottomBounceNeeded) {
        back = VLPoint(0, 0) - VLPoint(0, bottom);
    } else if (leftBounceNeeded) {
        back = VLPoint(0, 0) - VLPoint(left, 0);
    } else {
        back = VLPoint(w, 0) - VLPoint(right, 0);
    }
    bounceDir = back.normalize();
    // The speed follows from the fixed duration: 150 units in 0.2 s gives 750 per second, so
    // larger gaps close faster, not later.
    startBounceChildren(back.getLength() / kBounceTime);
    return true;
}

void ScrollView::startBounceChildren(float v)
{
    bounceOriginalSpeed = v;
    bouncing = true;
}

void ScrollView::stopBounceChildren()
{
    bouncing = false;
    bounceOriginalSpeed = 0;
    leftBounceNeeded = false;
    rightBounceNeeded = false;
    topBounceNeeded = false;
    bottomBounceNeeded = false;
}

void ScrollView::bounceChildren(float dt)
{
    if (bounceOriginalSpeed <= 0) {
        stopBounceChildren();
    }
    // A false result means that an edge has reached its place.
    if (!bounceScrollChildren(bounceDir.x * dt * bounceOriginalSpeed, bounceDir.y * dt * bounceOriginalSpeed)) {
        stopBounceChildren();
    }
}

// The counterpart of scrollChildren for the way back. A move to the right closes a gap at the
// right edge, so the edge tested is the one on the side of travel, against the view's real
// boundary. With the top at 595 of 600, a step of 12 is cut to 5. No general scrolling event is
// sent.
bool ScrollView::bounceScrollChildren(float touchOffsetX, float touchOffsetY)
{
    float dx = touchOffsetX;
    float dy = touchOffsetY;
    bool unlimited = true;
    if (dx > 0) {
        const float edge = innerContainer->getRightInParent();
        if (rightBoundary <= edge + dx) {
            dx = rightBoundary - edge;
            bounceRightEvent();
            unlimited = false;
        }
    } else if (dx < 0) {
        const float edge = innerContainer->getLeftInParent();
        if (leftBoundary >= edge + dx) {
            dx = leftBoundary - edge;
            bounceLeftEvent();
            unlimited = false;
        }
    }
    if (dy > 0) {
        const float edge = innerContainer->getTopInParent();
        if (topBoundary <= edge + dy) {
            dy = topBoundary - edge;
            bounceTopEvent();
            unlimited = false;
        }
    } else if (dy < 0) {
        const float edge = innerContainer->getBottomInParent();
        if (bottomBoundary >= edge + dy) {
            dy = bottomBoundary - edge;
            bounceBottomEvent();
            unlimited = false;
        }
    }
    moveChildren(dx, dy);
    return unlimited;
}

// ---- touch ----

void ScrollView::startRecordSlidAction()
{
    // A press catches the content where it is, halfway through a glide or a bounce. A gap left by
    // a bounce stopped this way is picked up again by checkNeedBounce on release.
    if (autoScroll) {
        stopAutoScrollChildren();
    }
    if (bouncing) {
        stopBounceChildren();
    }
    slidTime = 0;
}

void ScrollView::endRecordSlidAction()
{
    // The bounce check stands first because it also starts the spring-back, which has to happen
    // even when inertia is off. The time test also keeps the division below away from a zero
    // slidTime.
    if (checkNeedBounce() || !inertiaScrollEnabled || slidTime <= kMinSlidTime) {
        return;
    }
    float distance = 0;
    VLPoint dir;
    switch (direction) {
    case SCROLLVIEW_DIR_BOTH: {
        const VLPoint moved = touchEndedPoint - touchBeganPoint;
        distance = moved.getLength();
        dir = moved.normalize();
        break;
    }
    // On a single axis the distance keeps its sign to choose the direction; the speed below uses
    // its absolute value.
    case SCROLLVIEW_DIR_HORIZONTAL:
        distance = touchEndedPoint.x - touchBeganPoint.x;
        dir = distance < 0 ? VLPoint(-1, 0) : VLPoint(1, 0);
        break;
    case SCROLLVIEW_DIR_VERTICAL:
        distance = touchEndedPoint.y - touchBeganPoint.y;
        dir = distance < 0 ? VLPoint(0, -1) : VLPoint(0, 1);
        break;
    default:
        break;
    }
    // The average speed over the whole press, not that of the last movement.
    const float speed = std::min(std::fabs(distance) / slidTime, kMaxAutoScrollSpeed);
    // A slide of 240 units in 0.4 s starts at 600 per second, then glides for 0.6 s and about 180
    // units.
    startAutoScrollChildrenWithOriginalSpeed(dir, speed, true, kAutoScrollAcceleration);
    // A further release without a new press then finds no time recorded and starts no inertia.
    slidTime = 0;
}

void ScrollView::recordSlidTime(float dt)
{
    // The press time is a sum of whole frame times, so a tap that begins and ends between two
    // updates counts as 0.
    if (bePressed) {
        slidTime += dt;
    }
}

void ScrollView::handlePressLogic(const VLPoint& touchPoint)
{
    touchBeganPoint = convertToNodeSpace(touchPoint);
    // The first move is measured from the press point, so this must be set before any move
    // arrives.
    touchMovingPoint = touchBeganPoint;
    startRecordSlidAction();
    bePressed = true;
}

void ScrollView::handleMoveLogic(const VLPoint& touchPoint)
{
    touchMovedPoint = convertToNodeSpace(touchPoint);
    const VLPoint delta = touchMovedPoint - touchMovingPoint;
    // Each move is relative to the previous one, so the reference point has to advance even if a
    // limit stops the container.
    touchMovingPoint = touchMovedPoint;
    switch (direction) {
    case SCROLLVIEW_DIR_VERTICAL:
        scrollChildren(0, delta.y);
        break;
    case SCROLLVIEW_DIR_HORIZONTAL:
        scrollChildren(delta.x, 0);
        break;
    case SCROLLVIEW_DIR_BOTH:
        scrollChildren(delta.x, delta.y);
        break;
    default:
        break;
    }
}

void ScrollView::handleReleaseLogic(const VLPoint& touchPoint)
{
    // Stored before endRecordSlidAction, which reads it to work out the distance of the slide.
    touchEndedPoint = convertToNodeSpace(touchPoint);
    endRecordSlidAction();
    bePressed = false;
}

bool ScrollView::onTouchBegan(VLTouch* touch, VLEvent* event)
{
    // The base call goes first because touchHit and touchStartPos are read after it and are not
    // set here. A touch that misses the view leaves a running glide alone, and the base result is
    // returned unchanged.
    const bool pass = Layout::onTouchBegan(touch, event);
    if (touchHit) {
        handlePressLogic(touchStartPos);
    }
    return pass;
}

void ScrollView::onTouchMoved(VLTouch* touch, VLEvent* event)
{
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(touchMovePos);
}

void ScrollView::onTouchEnded(VLTouch* touch, VLEvent* event)
{
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(touchEndPos);
}

void ScrollView::onTouchCancelled(VLTouch* touch, VLEvent* event)
{
    Layout::onTouchCancelled(touch, event);
    // A cancelled touch ends like a release, so it too can start a bounce or inertia. The point
    // comes from the touch itself.
    handleReleaseLogic(touch->getLocation());
}

void ScrollView::interceptTouchEvent(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    switch (handleState) {
    case 0:
        // A press on a child also stops a running glide or bounce, even if the child keeps the
        // touch.
        handlePressLogic(touchPoint);
        break;
    case 1:
        // A child keeps the touch until the finger has clearly left its start.
        if (sender->getTouchStartPos().getDistance(touchPoint) > childFocusCancelOffset) {
            // The distance is taken from the child's start point, so moves back within the offset
            // do not scroll. The first move beyond it covers the whole way since the press,
            // because touchMovingPoint has not advanced until then.
            sender->setFocused(false);
            handleMoveLogic(touchPoint);
        }
        break;
    case 2:
    case 3:
        handleReleaseLogic(touchPoint);
        break;
    default:
        break;
    }
}

void ScrollView::checkChildInfo(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    interceptTouchEvent(handleState, sender, touchPoint);
}

void ScrollView::update(float dt)
{
    // The glide runs before the bounce, so a bounce started by the end of a glide already moves in
    // this frame.
    if (autoScroll) {
        autoScrollChildren(dt);
    }
    if (bouncing) {
        bounceChildren(dt);
    }
    recordSlidTime(dt);
}

// ---- clone ----

void ScrollView::copySpecialProperties(Widget* widget)
{
    // A widget of another type leaves this view unchanged.
    auto* model = dynamic_cast<ScrollView*>(widget);
    if (!model) {
        return;
    }
    Layout::copySpecialProperties(widget);
    // The layout's copy reads the view's own layout type; the container holds the real one.
    setLayoutType(model->getLayoutType());
    // The size is raised to this view's own size where it is smaller, so the view needs its size
    // before this call. Neither the scroll position nor the listeners are copied here.
    setInnerContainerSize(model->getInnerContainerSize());
    setDirection(model->direction);
    setBounceEnabled(model->bounceEnabled);
    setInertiaScrollEnabled(model->inertiaScrollEnabled);
}

}  // namespace vela::ui
