#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"

#include "touch_dispatcher/VLTouch.h"

#include <algorithm>
#include <cmath>

namespace vela::ui {

namespace {
// Inertia: the release speed is capped and decelerates at this rate, so a flick lasts at most 1 s.
constexpr float kMaxAutoScrollSpeed = 1000;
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

const VLSize& ScrollInnerContainer::getLayoutSize()
{
    Widget* parent = getWidgetParent();
    return parent ? parent->getSize() : getSize();
}

// ---- creation ----

extension::ObjectFactory::TInfo ScrollView::Type("ScrollView", &ScrollView::createInstance);

ScrollView::~ScrollView()
{
    _scrollViewEventListener = nullptr;
    _scrollViewEventSelector = nullptr;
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
    _innerContainer->setTouchEnabled(false);
    return true;
}

void ScrollView::initRenderer()
{
    Layout::initRenderer();
    _innerContainer = ScrollInnerContainer::create();
    Layout::addChild(_innerContainer, 1, 1);
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    const float width = _size.width;
    const float height = _size.height;
    _topBoundary = height;
    _rightBoundary = width;
    const float thirdX = width / 3.0f;
    const float thirdY = height / 3.0f;
    _bounceTopBoundary = height - thirdY;
    _bounceBottomBoundary = thirdY;
    _bounceLeftBoundary = thirdX;
    _bounceRightBoundary = width - thirdX;
    const VLSize inner = _innerContainer->getSize();
    _innerContainer->setSize(VLSize(std::max(inner.width, width), std::max(inner.height, height)));
    _innerContainer->setPosition(VLPoint(0, height - _innerContainer->getSize().height));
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

void ScrollView::addChild(VLNode* child, int zOrder, int tag)
{
    _innerContainer->addChild(child, zOrder, tag);
}

VLNode* ScrollView::getChildByTag(int tag)
{
    return _innerContainer->getChildByTag(tag);
}

VLArray* ScrollView::getChildren()
{
    return _innerContainer->getChildren();
}

unsigned int ScrollView::getChildrenCount() const
{
    return _innerContainer->getChildrenCount();
}

Widget* ScrollView::getChildByName(const char* name)
{
    return _innerContainer->getChildByName(name);
}

void ScrollView::removeChild(VLNode* child)
{
    removeChild(child, true);
}

void ScrollView::removeChild(VLNode* child, bool cleanup)
{
    _innerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::addNode(VLNode* node, int zOrder, int tag)
{
    _innerContainer->addNode(node, zOrder, tag);
}

VLNode* ScrollView::getNodeByTag(int tag)
{
    return _innerContainer->getNodeByTag(tag);
}

VLArray* ScrollView::getNodes()
{
    return _innerContainer->getNodes();
}

void ScrollView::removeNode(VLNode* node)
{
    _innerContainer->removeNode(node);
}

void ScrollView::removeNodeByTag(int tag)
{
    _innerContainer->removeNodeByTag(tag);
}

void ScrollView::removeAllNodes()
{
    _innerContainer->removeAllNodes();
}

void ScrollView::setLayoutType(LayoutType type)
{
    _innerContainer->setLayoutType(type);
}

LayoutType ScrollView::getLayoutType() const
{
    return _innerContainer->getLayoutType();
}

void ScrollView::doLayout()
{
    _doLayoutDirty = false;
}

// ---- settings ----

void ScrollView::setInnerContainerSize(const VLSize& size)
{
    const VLSize old = _innerContainer->getSize();
    const VLSize resized(std::max(size.width, _size.width), std::max(size.height, _size.height));
    _innerContainer->setSize(resized);
    const bool rightEdgeInside = _innerContainer->getRightInParent() <= _size.width;
    switch (_direction) {
    case SCROLLVIEW_DIR_VERTICAL:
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
    const VLPoint anchor = _innerContainer->getAnchorPoint();
    if (_innerContainer->getLeftInParent() > 0) {
        _innerContainer->setPosition(VLPoint(anchor.x * resized.width, _innerContainer->getPosition().y));
    }
    if (_innerContainer->getRightInParent() < _size.width) {
        _innerContainer->setPosition(
            VLPoint(_size.width - (1 - anchor.x) * resized.width, _innerContainer->getPosition().y));
    }
    if (_innerContainer->getPosition().y > 0) {
        _innerContainer->setPosition(VLPoint(_innerContainer->getPosition().x, anchor.y * resized.height));
    }
    if (_innerContainer->getTopInParent() < _size.height) {
        _innerContainer->setPosition(
            VLPoint(_innerContainer->getPosition().x, _size.height - (1 - anchor.y) * resized.height));
    }
}

const VLSize& ScrollView::getInnerContainerSize() const
{
    return _innerContainer->getSize();
}

void ScrollView::addEventListenerScrollView(VLObject* target, SEL_ScrollViewEvent selector)
{
    _scrollViewEventListener = target;
    _scrollViewEventSelector = selector;
}

void ScrollView::sendEvent(ScrollviewEventType type)
{
    vlSendKeepingAlive(_scrollViewEventListener, _scrollViewEventSelector, this, type);
}

// ---- moving with limits ----

bool ScrollView::scrollChildren(float touchOffsetX, float touchOffsetY)
{
    scrollingEvent();
    const float topLimit = _bounceEnabled ? _bounceTopBoundary : _topBoundary;
    const float bottomLimit = _bounceEnabled ? _bounceBottomBoundary : _bottomBoundary;
    const float leftLimit = _bounceEnabled ? _bounceLeftBoundary : _leftBoundary;
    const float rightLimit = _bounceEnabled ? _bounceRightBoundary : _rightBoundary;
    float dx = touchOffsetX;
    float dy = touchOffsetY;
    bool unlimited = true;
    // Each check tests the requested offset; when both of a pair fire, the second one's wins.
    auto checkBottom = [&] {
        const float edge = _innerContainer->getBottomInParent();
        if (edge + touchOffsetY >= bottomLimit) {
            dy = bottomLimit - edge;
            scrollToBottomEvent();
            unlimited = false;
        }
    };
    auto checkTop = [&] {
        const float edge = _innerContainer->getTopInParent();
        if (edge + touchOffsetY <= topLimit) {
            dy = topLimit - edge;
            scrollToTopEvent();
            unlimited = false;
        }
    };
    auto checkRight = [&] {
        const float edge = _innerContainer->getRightInParent();
        if (edge + touchOffsetX <= rightLimit) {
            dx = rightLimit - edge;
            scrollToRightEvent();
            unlimited = false;
        }
    };
    auto checkLeft = [&] {
        const float edge = _innerContainer->getLeftInParent();
        if (edge + touchOffsetX >= leftLimit) {
            dx = leftLimit - edge;
            scrollToLeftEvent();
            unlimited = false;
        }
    };
    switch (_direction) {
    case SCROLLVIEW_DIR_VERTICAL:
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

void ScrollView::moveChildren(float offsetX, float offsetY)
{
    _moveChildPoint = _innerContainer->getPosition() + VLPoint(offsetX, offsetY);
    _innerContainer->setPosition(_moveChildPoint);
}

// ---- auto scroll ----

void ScrollView::startAutoScrollChildrenWithOriginalSpeed(const VLPoint& dir, float v, bool attenuated,
                                                          float acceleration)
{
    stopAutoScrollChildren();
    _autoScrollDir = dir;
    _isAutoScrollSpeedAttenuated = attenuated;
    _autoScrollOriginalSpeed = v;
    _autoScroll = true;
    _autoScrollAcceleration = acceleration;
}

void ScrollView::startAutoScrollChildrenWithDestination(const VLPoint& des, float time, bool attenuated)
{
    if (time <= 0) {
        // No time to take: arrive at once rather than divide by it.
        if (_autoScroll) {
            stopAutoScrollChildren();
        }
        jumpToDestination(des);
        return;
    }
    _needCheckAutoScrollDestination = false;
    _autoScrollDestination = des;
    const VLPoint distance = des - _innerContainer->getPosition();
    const VLPoint dir = distance.normalize();
    const float length = distance.getLength();
    float acceleration = kAutoScrollAcceleration;
    float speed = 0;
    if (attenuated) {
        // Decelerates to 0 after `time`, having covered the distance.
        acceleration = -(2 * length) / (time * time);
        speed = 2 * length / time;
    } else {
        _needCheckAutoScrollDestination = true;
        speed = length / time;
    }
    startAutoScrollChildrenWithOriginalSpeed(dir, speed, attenuated, acceleration);
}

void ScrollView::stopAutoScrollChildren()
{
    _autoScroll = false;
    _autoScrollOriginalSpeed = 0;
    _autoScrollAddUpTime = 0;
}

void ScrollView::autoScrollChildren(float dt)
{
    const float lastTime = _autoScrollAddUpTime;
    _autoScrollAddUpTime += dt;
    bool goOn = true;
    if (_isAutoScrollSpeedAttenuated) {
        const float v = _autoScrollOriginalSpeed;
        const float a = _autoScrollAcceleration;
        // The frame that brings the speed to 0 ends at that moment, so the
        // glide covers its whole distance (a timed scroll lands on its destination).
        const bool stopping = v + a * _autoScrollAddUpTime <= 0;
        const float end = !stopping ? _autoScrollAddUpTime : a < 0 ? std::max(lastTime, -v / a) : lastTime;
        // The exact distance of uniformly decelerated motion from lastTime to end.
        const float step = (v + a * (lastTime + end) * 0.5f) * (end - lastTime);
        goOn = !stopping;
        if (end > lastTime && !scrollChildren(step * _autoScrollDir.x, step * _autoScrollDir.y)) {
            goOn = false;
        }
    } else if (_needCheckAutoScrollDestination) {
        float dx = _autoScrollDir.x * dt * _autoScrollOriginalSpeed;
        float dy = _autoScrollDir.y * dt * _autoScrollOriginalSpeed;
        const bool notArrived = checkCustomScrollDestination(&dx, &dy);
        const bool moved = scrollChildren(dx, dy);
        goOn = notArrived && moved;
    } else {
        goOn = scrollChildren(_autoScrollDir.x * dt * _autoScrollOriginalSpeed,
                              _autoScrollDir.y * dt * _autoScrollOriginalSpeed);
    }
    if (!goOn) {
        stopAutoScrollChildren();
        checkNeedBounce();
    }
}

bool ScrollView::checkCustomScrollDestination(float* touchOffsetX, float* touchOffsetY)
{
    const VLPoint& des = _autoScrollDestination;
    const float left = _innerContainer->getLeftInParent();
    const float bottom = _innerContainer->getBottomInParent();
    switch (_direction) {
    case SCROLLVIEW_DIR_VERTICAL: {
        const bool arrived = _autoScrollDir.y > 0 ? bottom + *touchOffsetY >= des.y : bottom + *touchOffsetY <= des.y;
        if (arrived) {
            *touchOffsetY = des.y - bottom;
        }
        return !arrived;
    }
    case SCROLLVIEW_DIR_HORIZONTAL: {
        const bool arrived = _autoScrollDir.x > 0 ? left + *touchOffsetX >= des.x : left + *touchOffsetX <= des.x;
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
    return _size.height - _innerContainer->getSize().height;
}

float ScrollView::minContainerX() const
{
    return _size.width - _innerContainer->getSize().width;
}

void ScrollView::scrollToBottom(float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(VLPoint(_innerContainer->getPosition().x, 0), time, attenuated);
}

void ScrollView::scrollToTop(float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(VLPoint(_innerContainer->getPosition().x, minContainerY()), time,
                                           attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(VLPoint(0, _innerContainer->getPosition().y), time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(VLPoint(minContainerX(), _innerContainer->getPosition().y), time,
                                           attenuated);
}

void ScrollView::scrollToTopLeft(float time, bool attenuated)
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(VLPoint(0, minContainerY()), time, attenuated);
    }
}

void ScrollView::scrollToTopRight(float time, bool attenuated)
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(VLPoint(minContainerX(), minContainerY()), time, attenuated);
    }
}

void ScrollView::scrollToBottomLeft(float time, bool attenuated)
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(VLPointZero, time, attenuated);
    }
}

void ScrollView::scrollToBottomRight(float time, bool attenuated)
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(VLPoint(minContainerX(), 0), time, attenuated);
    }
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    const float m = minContainerY();
    startAutoScrollChildrenWithDestination(VLPoint(_innerContainer->getPosition().x, m - percent * m / 100.0f), time,
                                           attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(
        VLPoint(percent * minContainerX() / 100.0f, _innerContainer->getPosition().y), time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const VLPoint& percent, float time, bool attenuated)
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        const float m = minContainerY();
        startAutoScrollChildrenWithDestination(
            VLPoint(percent.x * minContainerX() / 100.0f, m - percent.y * m / 100.0f), time, attenuated);
    }
}

void ScrollView::jumpToBottom()
{
    jumpToDestination(VLPoint(_innerContainer->getPosition().x, 0));
}

void ScrollView::jumpToTop()
{
    jumpToDestination(VLPoint(_innerContainer->getPosition().x, minContainerY()));
}

void ScrollView::jumpToLeft()
{
    jumpToDestination(VLPoint(0, _innerContainer->getPosition().y));
}

void ScrollView::jumpToRight()
{
    jumpToDestination(VLPoint(minContainerX(), _innerContainer->getPosition().y));
}

void ScrollView::jumpToTopLeft()
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(VLPoint(0, minContainerY()));
    }
}

void ScrollView::jumpToTopRight()
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(VLPoint(minContainerX(), minContainerY()));
    }
}

void ScrollView::jumpToBottomLeft()
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(VLPointZero);
    }
}

void ScrollView::jumpToBottomRight()
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(VLPoint(minContainerX(), 0));
    }
}

void ScrollView::jumpToPercentVertical(float percent)
{
    const float m = minContainerY();
    jumpToDestination(VLPoint(_innerContainer->getPosition().x, m - percent * m / 100.0f));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    jumpToDestination(VLPoint(percent * minContainerX() / 100.0f, _innerContainer->getPosition().y));
}

void ScrollView::jumpToPercentBothDirection(const VLPoint& percent)
{
    if (_direction == SCROLLVIEW_DIR_BOTH) {
        const float m = minContainerY();
        jumpToDestination(VLPoint(percent.x * minContainerX() / 100.0f, m - percent.y * m / 100.0f));
    }
}

void ScrollView::jumpToDestination(const VLPoint& des)
{
    float x = des.x;
    float y = des.y;
    const bool vertical = _direction == SCROLLVIEW_DIR_VERTICAL || _direction == SCROLLVIEW_DIR_BOTH;
    const bool horizontal = _direction == SCROLLVIEW_DIR_HORIZONTAL || _direction == SCROLLVIEW_DIR_BOTH;
    if (vertical && des.y <= 0) {
        y = std::max(des.y, minContainerY());
    }
    if (horizontal && des.x <= 0) {
        x = std::max(des.x, minContainerX());
    }
    _innerContainer->setPosition(VLPoint(x, y));
}

// ---- bounce ----

void ScrollView::checkBounceBoundary()
{
    _bottomBounceNeeded = _innerContainer->getBottomInParent() > _bottomBoundary;
    if (_bottomBounceNeeded) {
        scrollToBottomEvent();
    }
    _topBounceNeeded = _innerContainer->getTopInParent() < _topBoundary;
    if (_topBounceNeeded) {
        scrollToTopEvent();
    }
    _rightBounceNeeded = _innerContainer->getRightInParent() < _rightBoundary;
    if (_rightBounceNeeded) {
        scrollToRightEvent();
    }
    _leftBounceNeeded = _innerContainer->getLeftInParent() > _leftBoundary;
    if (_leftBounceNeeded) {
        scrollToLeftEvent();
    }
}

bool ScrollView::checkNeedBounce()
{
    if (!_bounceEnabled) {
        return false;
    }
    checkBounceBoundary();
    if (!_topBounceNeeded && !_bottomBounceNeeded && !_leftBounceNeeded && !_rightBounceNeeded) {
        return false;
    }
    const float w = _size.width;
    const float h = _size.height;
    const float left = _innerContainer->getLeftInParent();
    const float right = _innerContainer->getRightInParent();
    const float top = _innerContainer->getTopInParent();
    const float bottom = _innerContainer->getBottomInParent();
    // From the offending corner or edge to where it belongs.
    VLPoint back;
    if (_topBounceNeeded && _leftBounceNeeded) {
        back = VLPoint(0, h) - VLPoint(left, top);
    } else if (_topBounceNeeded && _rightBounceNeeded) {
        back = VLPoint(w, h) - VLPoint(right, top);
    } else if (_bottomBounceNeeded && _leftBounceNeeded) {
        back = VLPoint(0, 0) - VLPoint(left, bottom);
    } else if (_bottomBounceNeeded && _rightBounceNeeded) {
        back = VLPoint(w, 0) - VLPoint(right, bottom);
    } else if (_topBounceNeeded) {
        back = VLPoint(0, h) - VLPoint(0, top);
    } else if (_bottomBounceNeeded) {
        back = VLPoint(0, 0) - VLPoint(0, bottom);
    } else if (_leftBounceNeeded) {
        back = VLPoint(0, 0) - VLPoint(left, 0);
    } else {
        back = VLPoint(w, 0) - VLPoint(right, 0);
    }
    _bounceDir = back.normalize();
    startBounceChildren(back.getLength() / kBounceTime);
    return true;
}

void ScrollView::startBounceChildren(float v)
{
    _bounceOriginalSpeed = v;
    _bouncing = true;
}

void ScrollView::stopBounceChildren()
{
    _bouncing = false;
    _bounceOriginalSpeed = 0;
    _leftBounceNeeded = false;
    _rightBounceNeeded = false;
    _topBounceNeeded = false;
    _bottomBounceNeeded = false;
}

void ScrollView::bounceChildren(float dt)
{
    if (_bounceOriginalSpeed <= 0) {
        stopBounceChildren();
    }
    if (!bounceScrollChildren(_bounceDir.x * dt * _bounceOriginalSpeed, _bounceDir.y * dt * _bounceOriginalSpeed)) {
        stopBounceChildren();
    }
}

bool ScrollView::bounceScrollChildren(float touchOffsetX, float touchOffsetY)
{
    float dx = touchOffsetX;
    float dy = touchOffsetY;
    bool unlimited = true;
    if (dx > 0) {
        const float edge = _innerContainer->getRightInParent();
        if (_rightBoundary <= edge + dx) {
            dx = _rightBoundary - edge;
            bounceRightEvent();
            unlimited = false;
        }
    } else if (dx < 0) {
        const float edge = _innerContainer->getLeftInParent();
        if (_leftBoundary >= edge + dx) {
            dx = _leftBoundary - edge;
            bounceLeftEvent();
            unlimited = false;
        }
    }
    if (dy > 0) {
        const float edge = _innerContainer->getTopInParent();
        if (_topBoundary <= edge + dy) {
            dy = _topBoundary - edge;
            bounceTopEvent();
            unlimited = false;
        }
    } else if (dy < 0) {
        const float edge = _innerContainer->getBottomInParent();
        if (_bottomBoundary >= edge + dy) {
            dy = _bottomBoundary - edge;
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
    if (_autoScroll) {
        stopAutoScrollChildren();
    }
    if (_bouncing) {
        stopBounceChildren();
    }
    _slidTime = 0;
}

void ScrollView::endRecordSlidAction()
{
    if (checkNeedBounce() || !_inertiaScrollEnabled || _slidTime <= kMinSlidTime) {
        return;
    }
    float distance = 0;
    VLPoint dir;
    switch (_direction) {
    case SCROLLVIEW_DIR_BOTH: {
        const VLPoint moved = _touchEndedPoint - _touchBeganPoint;
        distance = moved.getLength();
        dir = moved.normalize();
        break;
    }
    case SCROLLVIEW_DIR_HORIZONTAL:
        distance = _touchEndedPoint.x - _touchBeganPoint.x;
        dir = distance < 0 ? VLPoint(-1, 0) : VLPoint(1, 0);
        break;
    case SCROLLVIEW_DIR_VERTICAL:
        distance = _touchEndedPoint.y - _touchBeganPoint.y;
        dir = distance < 0 ? VLPoint(0, -1) : VLPoint(0, 1);
        break;
    default:
        break;
    }
    // The average speed over the whole press, not that of the last movement.
    const float speed = std::min(std::fabs(distance) / _slidTime, kMaxAutoScrollSpeed);
    startAutoScrollChildrenWithOriginalSpeed(dir, speed, true, kAutoScrollAcceleration);
    _slidTime = 0;
}

void ScrollView::recordSlidTime(float dt)
{
    if (_bePressed) {
        _slidTime += dt;
    }
}

void ScrollView::handlePressLogic(const VLPoint& touchPoint)
{
    _touchBeganPoint = convertToNodeSpace(touchPoint);
    _touchMovingPoint = _touchBeganPoint;
    startRecordSlidAction();
    _bePressed = true;
}

void ScrollView::handleMoveLogic(const VLPoint& touchPoint)
{
    _touchMovedPoint = convertToNodeSpace(touchPoint);
    const VLPoint delta = _touchMovedPoint - _touchMovingPoint;
    _touchMovingPoint = _touchMovedPoint;
    switch (_direction) {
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
    _touchEndedPoint = convertToNodeSpace(touchPoint);
    endRecordSlidAction();
    _bePressed = false;
}

bool ScrollView::onTouchBegan(VLTouch* touch, VLEvent* event)
{
    const bool pass = Layout::onTouchBegan(touch, event);
    if (_hitted) {
        handlePressLogic(_touchStartPos);
    }
    return pass;
}

void ScrollView::onTouchMoved(VLTouch* touch, VLEvent* event)
{
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(_touchMovePos);
}

void ScrollView::onTouchEnded(VLTouch* touch, VLEvent* event)
{
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(_touchEndPos);
}

void ScrollView::onTouchCancelled(VLTouch* touch, VLEvent* event)
{
    Layout::onTouchCancelled(touch, event);
    handleReleaseLogic(touch->getLocation());
}

void ScrollView::interceptTouchEvent(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    switch (handleState) {
    case 0:
        handlePressLogic(touchPoint);
        break;
    case 1:
        // A child keeps the touch until the finger has clearly left its start.
        if (sender->getTouchStartPos().getDistance(touchPoint) > _childFocusCancelOffset) {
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
    if (_autoScroll) {
        autoScrollChildren(dt);
    }
    if (_bouncing) {
        bounceChildren(dt);
    }
    recordSlidTime(dt);
}

// ---- clone ----

void ScrollView::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<ScrollView*>(widget);
    if (!model) {
        return;
    }
    Layout::copySpecialProperties(widget);
    // The layout's copy reads the view's own layout type; the container holds the real one.
    setLayoutType(model->getLayoutType());
    setInnerContainerSize(model->getInnerContainerSize());
    setDirection(model->_direction);
    setBounceEnabled(model->_bounceEnabled);
    setInertiaScrollEnabled(model->_inertiaScrollEnabled);
}

}  // namespace vela::ui
