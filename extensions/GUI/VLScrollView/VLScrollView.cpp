/*
 * Shows a container through a window of fixed size: the container's position is the scroll offset
 * and its scale is the zoom. One finger drags and two pinch, and both end in setContentOffset,
 * which moves the container and tells the delegate. Lifting the last finger after a drag schedules
 * a glide that slows down and then brings the container back within its limits. The dragging flag
 * ties these together: a new finger sets it, and the glide and the animated-scroll reports stop
 * when they see it. Drawing is cut to the window by a scissor set before the children and undone
 * after them.
 */
#include "GUI/VLScrollView/VLScrollView.h"

#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "math/VLGLMatrix.h"
#include "platform/VLDevice.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/VLGL.h"
#include "textures/VLQuadBatch.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace vela::extension {

namespace {
// Used by the animated calls that name no duration.
constexpr float kAnimationDuration = 0.15f;
// The share of its speed the glide keeps from one tick to the next.
constexpr float kDeaccelerateRate = 0.95f;
// Once a tick's step is no longer than this on both axes, the glide ends.
constexpr float kDeaccelerateDistance = 1.0f;
// How far past its limits the container may glide, as a share of the view size.
constexpr float kBounceMargin = 0.2f;
// How far a finger has to travel, in inches, before a touch becomes a drag.
constexpr float kMoveInch = 7.0f / 160.0f;
// Stands in for a screen that does not report its density.
constexpr int kFallbackDPI = 160;

// Turns design points into screen pixels with the mean of both scales, then divides by the
// density. At a scale of 2 and 320 dpi, 7 points are 14 pixels or 0.04375 inch, which is exactly
// kMoveInch.
float pointsToInches(float points)
{
    VLEGLViewProtocol* view = VLDirector::sharedDirector()->getOpenGLView();
    const float scale = view ? (view->getScaleX() + view->getScaleY()) / 2 : 1.0f;
    const int dpi = VLDevice::getDPI();
    return points * scale / static_cast<float>(dpi > 0 ? dpi : kFallbackDPI);
}
}  // namespace

VLScrollView::~VLScrollView()
{
    vlReleaseNull(touches);
    unregisterScriptHandler(kScrollViewScroll);
    unregisterScriptHandler(kScrollViewZoom);
}

VLScrollView* VLScrollView::create(VLSize size, VLNode* container)
{
    auto* view = new VLScrollView();
    return vlAutoreleasedIfInit(view, view->initWithViewSize(size, container));
}

VLScrollView* VLScrollView::create()
{
    auto* view = new VLScrollView();
    return vlAutoreleasedIfInit(view, view->init());
}

bool VLScrollView::init()
{
    return initWithViewSize(VLSize(200, 200), nullptr);
}

bool VLScrollView::initWithViewSize(VLSize size, VLNode* newContainer)
{
    if (!VLLayer::init()) {
        return false;
    }
    // Has to be set before addChild(container) below: addChild compares against it to tell the
    // container from content.
    container = newContainer;
    if (!container) {
        container = VLLayer::create();
        container->ignoreAnchorPointForPosition(false);
        container->setAnchorPoint(VLPoint(0.0f, 0.0f));
    }
    setViewSize(size);
    setTouchEnabled(true);
    // Releases the array of an earlier init, so a second call does not leak it.
    vlReleaseNull(touches);
    touches = new VLArray();
    delegate = nullptr;
    bounceable = true;
    clippingToBounds = true;
    direction = kVLScrollViewDirectionBoth;
    container->setPosition(VLPoint(0.0f, 0.0f));
    touchLength = 0.0f;
    addChild(container);
    // With both limits at 1 the zoom is locked until they are changed.
    minScale = maxScale = 1.0f;
    scriptHandlers.clear();
    return true;
}

void VLScrollView::setViewSize(VLSize size)
{
    viewSize = size;
    // Calls the base class by name, because this class's own setContentSize resizes the container
    // and not the view.
    VLNode::setContentSize(size);
}

void VLScrollView::setContainer(VLNode* newContainer)
{
    if (!newContainer) {
        return;
    }
    removeAllChildrenWithCleanup(true);
    // Assigned before addChild, which puts the container under the view itself and everything else
    // inside the container.
    container = newContainer;
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(VLPoint(0.0f, 0.0f));
    addChild(container);
    setViewSize(viewSize);
}

void VLScrollView::setContentSize(const VLSize& size)
{
    if (container) {
        container->setContentSize(size);
        updateInset();
    }
}

const VLSize& VLScrollView::getContentSize() const
{
    // Reports the scrolled content's size, not the window's; that one is in viewSize.
    return container ? container->getContentSize() : contentSize;
}

void VLScrollView::updateInset()
{
    if (!container) {
        return;
    }
    // A view of 200 x 200 has a margin of 40 each way. With content of 200 x 500 at scale 1 the
    // offsets run from (0, -300) to (0, 0), so the insets become (-40, -340) and (40, 40).
    const VLPoint margin(viewSize.width * kBounceMargin, viewSize.height * kBounceMargin);
    maxInset = maxContainerOffset() + margin;
    minInset = minContainerOffset() - margin;
}

void VLScrollView::addChild(VLNode* child, int zOrder, int tag)
{
    // Each child, the container included, is placed by its bottom left corner; the offset
    // arithmetic relies on this for the container.
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(VLPoint(0.0f, 0.0f));
    if (child == container) {
        VLLayer::addChild(child, zOrder, tag);
    } else {
        // Callers add content to the view and it lands in the container, so it scrolls and zooms
        // along. A container must exist at this point.
        container->addChild(child, zOrder, tag);
    }
}

void VLScrollView::addChild(VLNode* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

void VLScrollView::addChild(VLNode* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

void VLScrollView::setTouchEnabled(bool enabled)
{
    VLLayer::setTouchEnabled(enabled);
    // The touches held so far are dropped with the drag state, so a later touch starts from a
    // clean count.
    if (!enabled) {
        dragging = false;
        touchMoved = false;
        if (touches) {
            touches->removeAllObjects();
        }
    }
}

void VLScrollView::registerWithTouchDispatcher()
{
    VLDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

// ---- offsets and zoom ----

VLPoint VLScrollView::getContentOffset()
{
    return container->getPosition();
}

VLPoint VLScrollView::maxContainerOffset()
{
    // At offset zero the bottom left corners of container and view meet.
    return VLPoint(0.0f, 0.0f);
}

VLPoint VLScrollView::minContainerOffset()
{
    const VLSize size = container->getContentSize();
    // Here the top right corners meet. A view 200 high over content 500 high gives -300 at scale 1
    // and -800 at scale 2. Content smaller than the view gives a positive value, which is then
    // above the maximum of 0.
    return VLPoint(viewSize.width - size.width * container->getScaleX(),
                   viewSize.height - size.height * container->getScaleY());
}

// The delegate (a table view goes on after its own delegate) may free the view.
void VLScrollView::tellScrolled()
{
    vlSendKeepingAlive(delegate, &VLScrollViewDelegate::scrollViewDidScroll, this);
}

void VLScrollView::tellZoomed()
{
    vlSendKeepingAlive(delegate, &VLScrollViewDelegate::scrollViewDidZoom, this);
}

void VLScrollView::setContentOffset(VLPoint offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // A bounceable view may be moved past its limits here; relocateContainer brings it back when
    // the glide ends. The animated path above does not clamp its target.
    if (!bounceable) {
        const VLPoint minOffset = minContainerOffset();
        const VLPoint maxOffset = maxContainerOffset();
        offset.x = std::max(minOffset.x, std::min(maxOffset.x, offset.x));
        offset.y = std::max(minOffset.y, std::min(maxOffset.y, offset.y));
    }
    container->setPosition(offset);
    tellScrolled();
}

void VLScrollView::setContentOffsetInDuration(VLPoint offset, float dt)
{
    VLFiniteTimeAction* scroll = VLMoveTo::create(dt, offset);
    VLFiniteTimeAction* expire = VLCallFuncN::create(this, VL_CALLFUNCN_SELECTOR(VLScrollView::stoppedAnimatedScroll));
    container->runAction(VLSequence::create(scroll, expire, nullptr));
    // The action moves the container without passing through setContentOffset, so a scheduled
    // method tells the delegate on each tick. The sequence's last step, stoppedAnimatedScroll,
    // ends that and reports the final position.
    schedule(VL_SCHEDULE_SELECTOR(VLScrollView::performedAnimatedScroll));
}

void VLScrollView::performedAnimatedScroll(float)
{
    // A finger is down: its drag reports its own moves through setContentOffset.
    if (dragging) {
        unschedule(VL_SCHEDULE_SELECTOR(VLScrollView::performedAnimatedScroll));
        return;
    }
    tellScrolled();
}

void VLScrollView::stoppedAnimatedScroll(VLNode*)
{
    unschedule(VL_SCHEDULE_SELECTOR(VLScrollView::performedAnimatedScroll));
    tellScrolled();
}

float VLScrollView::getZoomScale()
{
    return container->getScale();
}

void VLScrollView::setZoomScale(float scale)
{
    // An unchanged scale neither moves the container nor tells the delegate.
    if (container->getScale() == scale) {
        return;
    }
    // The zoom delegate may free the view, which is still moved after.
    VLKeepAlive alive(this);
    // The point that has to stay in place while zooming: the middle between the fingers during a
    // pinch, otherwise the middle of the view. touchLength is nonzero only after two fingers have
    // been down.
    const VLPoint centre = touchLength == 0.0f
                               ? convertToWorldSpace(VLPoint(viewSize.width * 0.5f, viewSize.height * 0.5f))
                               : convertToWorldSpace(touchPoint);
    const VLPoint oldCentre = container->convertToNodeSpace(centre);
    container->setScale(std::max(minScale, std::min(maxScale, scale)));
    const VLPoint newCentre = container->convertToWorldSpace(oldCentre);
    // Scaling works from the container's corner and carries the fixed point away, so the container
    // is moved back by the difference. For a view of 200 x 200 at the world origin, going from
    // scale 1 to 2 takes (100, 100) to (200, 200); the shift of (-100, -100) returns it.
    const VLPoint shift = centre - newCentre;
    tellZoomed();
    setContentOffset(container->getPosition() + shift, false);
}

void VLScrollView::setZoomScale(float scale, bool animated)
{
    if (animated) {
        setZoomScaleInDuration(scale, kAnimationDuration);
    } else {
        setZoomScale(scale);
    }
}

void VLScrollView::setZoomScaleInDuration(float scale, float dt)
{
    if (dt > 0) {
        // No tween is started when the scale is already there. A duration of zero or less sets the
        // scale at once.
        if (container->getScale() != scale) {
            runAction(VLActionTween::create(dt, "zoomScale", container->getScale(), scale));
        }
    } else {
        setZoomScale(scale);
    }
}

void VLScrollView::updateTweenAction(float value, const char*)
{
    // The key is not looked at: the value becomes the zoom scale whatever the tween is called, and
    // setZoomScale clamps it.
    setZoomScale(value);
}

bool VLScrollView::isNodeVisible(VLNode* node)
{
    const VLPoint offset = getContentOffset();
    const float scale = getZoomScale();
    // The window expressed in the container's own coordinates, where the node's box is too. With a
    // view of 200 x 200 and an offset of (0, -300) it is 200 x 200 at (0, 300) for scale 1, and
    // 100 x 100 at (0, 150) for scale 2.
    const VLRect viewRect(-offset.x / scale, -offset.y / scale, viewSize.width / scale, viewSize.height / scale);
    return viewRect.intersectsRect(node->boundingBox());
}

void VLScrollView::pause(VLObject*)
{
    // Reaches the container and its direct children; deeper nodes and the view itself are not
    // touched.
    container->pauseSchedulerAndActions();
    if (VLArray* children = container->getChildren()) {
        for (VLObject* child : *children) {
            static_cast<VLNode*>(child)->pauseSchedulerAndActions();
        }
    }
}

void VLScrollView::resume(VLObject*)
{
    if (VLArray* children = container->getChildren()) {
        for (VLObject* child : *children) {
            static_cast<VLNode*>(child)->resumeSchedulerAndActions();
        }
    }
    container->resumeSchedulerAndActions();
}

void VLScrollView::relocateContainer(bool animated)
{
    const VLPoint oldPoint = container->getPosition();
    const VLPoint minOffset = minContainerOffset();
    const VLPoint maxOffset = maxContainerOffset();
    VLPoint point = oldPoint;
    if (direction == kVLScrollViewDirectionBoth || direction == kVLScrollViewDirectionHorizontal) {
        // The two axes clamp in opposite order, which matters when the content is smaller than the
        // view. For content of 120 x 120 in a view of 200 x 200 the minimum is 80 and the maximum
        // 0: x ends with the maximum and becomes 0, at the left, while y ends with the minimum and
        // becomes 80, at the top.
        point.x = std::min(std::max(point.x, minOffset.x), maxOffset.x);
    }
    if (direction == kVLScrollViewDirectionBoth || direction == kVLScrollViewDirectionVertical) {
        point.y = std::max(std::min(point.y, maxOffset.y), minOffset.y);
    }
    // A container already within its limits is left alone, so the delegate gets no extra call.
    if (point.x != oldPoint.x || point.y != oldPoint.y) {
        setContentOffset(point, animated);
    }
}

void VLScrollView::stopGlide()
{
    unschedule(VL_SCHEDULE_SELECTOR(VLScrollView::deaccelerateScrolling));
}

void VLScrollView::deaccelerateScrolling(float)
{
    // A new finger has caught the container, so the glide gives way without relocating it.
    if (dragging) {
        stopGlide();
        return;
    }
    container->setPosition(container->getPosition() + scrollDistance);
    const VLPoint maxBound = bounceable ? maxInset : maxContainerOffset();
    const VLPoint minBound = bounceable ? minInset : minContainerOffset();
    const VLPoint position = container->getPosition();
    // The step shrinks by 5 percent a tick. Starting from 20 points it falls to 1 after 59 ticks,
    // having moved the container about 381 points if no bound comes first.
    scrollDistance = scrollDistance * kDeaccelerateRate;
    setContentOffset(position, false);

    const bool slow =
        std::fabs(scrollDistance.x) <= kDeaccelerateDistance && std::fabs(scrollDistance.y) <= kDeaccelerateDistance;
    const bool atBound =
        position.y >= maxBound.y || position.y <= minBound.y || position.x >= maxBound.x || position.x <= minBound.x;
    // A glide that ran into the margin is pulled back, with animation, to the real limits.
    if (slow || atBound) {
        stopGlide();
        relocateContainer(true);
    }
}

// ---- touches ----

float VLScrollView::pinchLength()
{
    auto* first = static_cast<VLTouch*>(touches->objectAtIndex(0));
    auto* second = static_cast<VLTouch*>(touches->objectAtIndex(1));
    // Measured in the container's coordinates, so the result depends on the present zoom as well
    // as on the fingers. Both touches must be in the array.
    return container->convertTouchToNodeSpace(first).getDistance(container->convertTouchToNodeSpace(second));
}

bool VLScrollView::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!isVisible()) {
        return false;
    }
    // Once a drag is moving, further fingers are refused, so it cannot turn into a pinch halfway.
    if (touches->count() > 2 || touchMoved || !getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    if (!touches->containsObject(touch)) {
        touches->addObject(touch);
    }
    if (touches->count() == 1) {
        touchPoint = convertTouchToNodeSpace(touch);
        touchMoved = false;
        // Also stops a running glide, which checks this flag at its next tick.
        dragging = true;
        scrollDistance = VLPoint(0.0f, 0.0f);
        // Zero marks that no pinch is going on; setZoomScale then zooms about the middle of the
        // view.
        touchLength = 0.0f;
    } else if (touches->count() == 2) {
        auto* first = static_cast<VLTouch*>(touches->objectAtIndex(0));
        auto* second = static_cast<VLTouch*>(touches->objectAtIndex(1));
        touchPoint = (convertTouchToNodeSpace(first) + convertTouchToNodeSpace(second)) * 0.5f;
        touchLength = pinchLength();
        // The pinch takes over from the drag. When one of the two fingers lifts, the other does
        // not scroll, because the flag is set again only by a touch that begins alone.
        dragging = false;
    }
    return true;
}

void VLScrollView::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    if (!isVisible() || !touches->containsObject(touch)) {
        return;
    }
    if (touches->count() == 1 && dragging) {
        const VLPoint newPoint = convertTouchToNodeSpace(static_cast<VLTouch*>(touches->objectAtIndex(0)));
        VLPoint moveDistance = newPoint - touchPoint;
        float distance;
        // Only travel along the allowed axis counts towards the threshold, so a sideways swipe
        // does not start a vertical drag.
        if (direction == kVLScrollViewDirectionVertical) {
            distance = moveDistance.y;
        } else if (direction == kVLScrollViewDirectionHorizontal) {
            distance = moveDistance.x;
        } else {
            distance = std::sqrt(moveDistance.x * moveDistance.x + moveDistance.y * moveDistance.y);
        }
        // At scale 1 and 160 dpi the finger has to travel 7 points; at 320 dpi it takes 14. Once
        // the drag has started, the smallest move counts.
        if (!touchMoved && std::fabs(pointsToInches(distance)) < kMoveInch) {
            return;
        }
        if (!touchMoved) {
            moveDistance = VLPoint(0.0f, 0.0f);  // the first accepted move only starts the drag
        }
        // Updated even when the finger is outside the view, so the container does not jump when
        // the finger comes back in.
        touchPoint = newPoint;
        touchMoved = true;
        if (getViewRect().containsPoint(convertToWorldSpace(newPoint))) {
            if (direction == kVLScrollViewDirectionVertical) {
                moveDistance = VLPoint(0.0f, moveDistance.y);
            } else if (direction == kVLScrollViewDirectionHorizontal) {
                moveDistance = VLPoint(moveDistance.x, 0.0f);
            }
            // The last step is kept as the speed at which the glide starts.
            scrollDistance = moveDistance;
            setContentOffset(container->getPosition() + moveDistance, false);
        }
    } else if (touches->count() == 2 && !dragging && touchLength != 0.0f) {
        // A pinch that began with both fingers on one spot has no length to scale by.
        setZoomScale(getZoomScale() * pinchLength() / touchLength);
    }
}

void VLScrollView::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    if (!isVisible()) {
        return;
    }
    if (touches->containsObject(touch)) {
        // Only the last finger of a real drag starts a glide; a tap or the end of a pinch does
        // not.
        if (touches->count() == 1 && touchMoved) {
            schedule(VL_SCHEDULE_SELECTOR(VLScrollView::deaccelerateScrolling));
        }
        touches->removeObject(touch);
    }
    if (touches->count() == 0) {
        dragging = false;
        touchMoved = false;
    }
}

void VLScrollView::vlTouchCancelled(VLTouch* touch, VLEvent*)
{
    if (!isVisible()) {
        return;
    }
    // A cancelled touch is dropped without starting a glide.
    touches->removeObject(touch);
    if (touches->count() == 0) {
        dragging = false;
        touchMoved = false;
    }
}

// ---- drawing ----

VLRect VLScrollView::getViewRect()
{
    VLPoint screenPos = convertToWorldSpace(VLPointZero);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    // The size on screen depends on the scales of all ancestors, so they are multiplied up to the
    // root.
    for (VLNode* p = getParent(); p; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A flipped view starts at its other edge.
    if (scaleX < 0.0f) {
        // With a width of 200, a scale of -1 and an origin at x 300, the view covers 100 to 300:
        // the start moves to 100 and the width turns positive.
        screenPos.x += viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        screenPos.y += viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return VLRect(screenPos.x, screenPos.y, viewSize.width * scaleX, viewSize.height * scaleY);
}

void VLScrollView::beforeDraw()
{
    if (!clippingToBounds) {
        return;
    }
    // Quads queued earlier belong to nodes outside this view and have to be drawn before its
    // scissor applies.
    vlGLFlushQuadBatch();
    VLEGLViewProtocol* glView = VLDirector::sharedDirector()->getOpenGLView();
    scissorRestored = false;
    const VLRect frame = getViewRect();
    if (glView && glView->isScissorEnabled()) {
        // Tells afterDraw to put the parent's rectangle back instead of switching the scissor test
        // off, which would leave the rest of the parent unclipped.
        scissorRestored = true;
        parentScissorRect = glView->getScissorRect();
        if (frame.intersectsRect(parentScissorRect)) {
            // A nested view is cut to the overlap with its parent: x from 0 to 200 inside a parent
            // from 50 to 300 leaves 50 to 200.
            const float x = std::max(frame.getMinX(), parentScissorRect.getMinX());
            const float y = std::max(frame.getMinY(), parentScissorRect.getMinY());
            const float xx = std::min(frame.getMaxX(), parentScissorRect.getMaxX());
            const float yy = std::min(frame.getMaxY(), parentScissorRect.getMaxY());
            glView->setScissorInPoints(x, y, xx - x, yy - y);
        }
    } else {
        glEnable(GL_SCISSOR_TEST);
        if (glView) {
            glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
        } else {
            glScissor(static_cast<GLint>(frame.origin.x), static_cast<GLint>(frame.origin.y),
                      static_cast<GLsizei>(frame.size.width), static_cast<GLsizei>(frame.size.height));
        }
    }
}

void VLScrollView::afterDraw()
{
    if (!clippingToBounds) {
        return;
    }
    // Draws the children's queued quads while this view's scissor still holds.
    vlGLFlushQuadBatch();
    if (scissorRestored) {
        VLEGLViewProtocol* glView = VLDirector::sharedDirector()->getOpenGLView();
        // The view is used without a check because beforeDraw sets scissorRestored only when it
        // found one.
        glView->setScissorInPoints(parentScissorRect.origin.x, parentScissorRect.origin.y, parentScissorRect.size.width,
                                   parentScissorRect.size.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void VLScrollView::visit()
{
    if (!isVisible()) {
        return;
    }
    kmGLPushMatrix();
    VLGridBase* capturing = beginGridCapture(true);
    transform();
    beforeDraw();
    if (children) {
        unsigned int i = 0;
        for (; i < children->count(); ++i) {
            auto* child = static_cast<VLNode*>(children->objectAtIndex(i));
            // Children below zero are drawn behind the view's own content. The loop stops at the
            // first child that is not, so the array has to be in z order already.
            if (child->getZOrder() >= 0) {
                break;
            }
            child->visit();
        }
        draw();
        for (; i < children->count(); ++i) {
            static_cast<VLNode*>(children->objectAtIndex(i))->visit();
        }
    } else {
        draw();
    }
    // The scissor, the grid capture and the matrix are undone in the reverse of the order in which
    // they were set up.
    afterDraw();
    endGridCapture(capturing);
    kmGLPopMatrix();
}

// ---- script handlers ----

void VLScrollView::registerScriptHandler(int handler, int scriptHandlerType)
{
    // One handler is kept for each type; a new one replaces the old.
    unregisterScriptHandler(scriptHandlerType);
    scriptHandlers[scriptHandlerType] = handler;
}

void VLScrollView::unregisterScriptHandler(int scriptHandlerType)
{
    scriptHandlers.erase(scriptHandlerType);
}

int VLScrollView::getScriptHandler(int scriptHandlerType)
{
    auto found = scriptHandlers.find(scriptHandlerType);
    // 0 means that no handler is registered for this type.
    return found == scriptHandlers.end() ? 0 : found->second;
}

}  // namespace vela::extension
