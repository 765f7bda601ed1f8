/*
 * Adds a fading scroll bar, page snapping and animated child removal to the library's scroll view.
 * Positions are measured from restingOffset, which rest() sets again whenever the view or its
 * container changes size. Scrolling shows the bar and moves its thumb, while moveChildren reports
 * the page and cuts a slowing scroll short. Stopping a paged scroll snaps the container to a page,
 * and the page is reported once more when it gets there. Child removal runs apart from this and
 * keeps a touch mask on until the child is gone.
 */
#include "base/BaseUIScrollView.h"

#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/BaseScrollBar.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/ManagerNotices.h"

#include <cmath>
#include <cstdlib>

using namespace vela;
using namespace vela::ui;

namespace {

// Rides on a child that is shrinking away: when the child leaves the scene
// before its removal ends (its view closed, the child taken off), the touch
// mask the removal turned on is turned off.
class TouchMaskGuard : public VLNode {
public:
    // The tag by which delayRemoveChild finds the guard on the child again.
    static constexpr int kTag = 0x6d61736b;
    static TouchMaskGuard* create() { return vlCreate<TouchMaskGuard>(); }
    void disarm() { armed = false; }
    void onExit() override
    {
        VLNode::onExit();
        if (armed) {
            // Cleared before the notice goes out, so one guard turns the mask off at most once.
            armed = false;
            ManagerNotices::kEnableTouchMask.post(false);
        }
    }

private:
    bool armed = true;
};

}  // namespace

BaseUIScrollView* BaseUIScrollView::create(SCROLLVIEW_DIR direction, BaseScrollBar* bar, bool paging, float length,
                                           float stop, float acceleration)
{
    auto* view = new BaseUIScrollView();
    return vlAutoreleasedIfInit(view, view->init(direction, bar, paging, length, stop, acceleration));
}

bool BaseUIScrollView::init(SCROLLVIEW_DIR direction, BaseScrollBar* bar, bool paging, float length, float stop,
                            float acceleration)
{
    if (!ScrollView::init()) {
        return false;
    }
    // The first moveChildren after init then reports no page.
    skipNextPageReport = true;
    setPageListener(nullptr, nullptr);
    setStopListener(nullptr, nullptr);
    snapSpeed = kSnapSpeed;
    pagingEnabled = paging;
    pageLength = length;
    stopSpeed = stop;
    setDirection(direction);
    scrollBar = bar;
    if (scrollBar) {
        if (direction == SCROLLVIEW_DIR_VERTICAL) {
            scrollBar->setDirection(SCROLL_BAR_DIRECTION_VERTICAL);
        } else if (direction == SCROLLVIEW_DIR_HORIZONTAL) {
            scrollBar->setDirection(SCROLL_BAR_DIRECTION_HORIZONTAL);
        }
        scrollBar->runAction(VLFadeOut::create(kBarFadeSeconds));
    }
    setAutoScrollAcceleration(acceleration);
    return true;
}

void BaseUIScrollView::onEnter()
{
    ScrollView::onEnter();
}

void BaseUIScrollView::onExit()
{
    ScrollView::onExit();
}

void BaseUIScrollView::setPageListener(VLObject* owner, std::function<void(VLObject* child)> listener)
{
    pageListener = {owner, std::move(listener)};
}

void BaseUIScrollView::setStopListener(VLObject* owner, std::function<void()> listener)
{
    stopListener = {owner, std::move(listener)};
}

void BaseUIScrollView::rest()
{
    const VLSize inner = innerContainer->getSize();
    // A view 400 high over a container 1000 high rests at y -600. The container is put back there,
    // so a change of size also drops the scroll position.
    restingOffset = VLPoint(size.width - inner.width, size.height - inner.height);
    innerContainer->setPosition(restingOffset);
}

void BaseUIScrollView::setInnerContainerSize(const VLSize& newSize)
{
    ScrollView::setInnerContainerSize(newSize);
    // Comes after the base call, because it reads the container's new size.
    rest();
    if (!scrollBar) {
        return;
    }
    const VLSize inner = innerContainer->getSize();
    if (direction == SCROLLVIEW_DIR_VERTICAL) {
        // The visible part of the content: 400 of 1000 gives a thumb of 0.4 of the track.
        scrollBar->setScrollBarLengthPercent(size.height / inner.height);
    } else if (direction == SCROLLVIEW_DIR_HORIZONTAL) {
        scrollBar->setScrollBarLengthPercent(size.width / inner.width);
    }
}

void BaseUIScrollView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    rest();
}

bool BaseUIScrollView::scrollChildren(float touchOffsetX, float touchOffsetY)
{
    // What the base call sets off may release the view, and the bar is still needed afterwards.
    VLKeepAlive alive(this);
    const bool scrolled = ScrollView::scrollChildren(touchOffsetX, touchOffsetY);
    if (scrolled && scrollBar) {
        // Ends the fade still running from the last scroll, which would otherwise keep lowering
        // the opacity set next.
        scrollBar->stopAllActions();
        scrollBar->setOpacity(255);
        scrollBar->runAction(VLFadeOut::create(kBarFadeSeconds));
        updateScrollBar();
    }
    return scrolled;
}

void BaseUIScrollView::updateScrollBar()
{
    if (!scrollBar) {
        return;
    }
    const VLPoint at = innerContainer->getPosition();
    const VLSize inner = innerContainer->getSize();
    if (direction == SCROLLVIEW_DIR_VERTICAL) {
        // With a view of 400 over 1000 the container goes from y -600 to 0, so this goes from 0 to
        // 0.6; with the thumb's 0.4 that just fills the track.
        scrollBar->setScrollBarPositionPercent((at.y - restingOffset.y) / inner.height);
    } else if (direction == SCROLLVIEW_DIR_HORIZONTAL) {
        scrollBar->setScrollBarPositionPercent((at.x - restingOffset.x) / inner.width);
    }
}

void BaseUIScrollView::moveChildren(float offsetX, float offsetY)
{
    VLKeepAlive alive(this);
    ScrollView::moveChildren(offsetX, offsetY);
    // Only a slowing automatic scroll is cut short, once its speed is down to stopSpeed; a drag or
    // a steady scroll is left to run.
    if (pagingEnabled && isAutoScrolling() && isAutoScrollAttenuated() && currentAutoScrollSpeed() <= stopSpeed) {
        stopAutoScrollChildren();
    }
    if (skipNextPageReport) {
        skipNextPageReport = false;
    } else {
        updateAdjustIndex();
    }
}

void BaseUIScrollView::stopAutoScrollChildren()
{
    VLKeepAlive alive(this);
    // Snapping is decided while the scroll still counts as running, so it has to come before the
    // base call. The stop listener runs right after that, when the snapping move may have only
    // just begun.
    if (pagingEnabled && isAutoScrolling()) {
        autoAdjustPosition();
    }
    ScrollView::stopAutoScrollChildren();
    stopListener.send(this);
}

float BaseUIScrollView::axisOf(const VLPoint& point) const
{
    // Any other direction has no single axis and gives 0.
    return direction == SCROLLVIEW_DIR_HORIZONTAL ? point.x : direction == SCROLLVIEW_DIR_VERTICAL ? point.y : 0;
}

void BaseUIScrollView::autoAdjustPosition()
{
    const int page = static_cast<int>(pageLength);
    // Pages shorter than a point have no multiples to snap to.
    if (page <= 0 || (direction != SCROLLVIEW_DIR_HORIZONTAL && direction != SCROLLVIEW_DIR_VERTICAL)) {
        updateAdjustIndex();
        return;
    }
    const VLPoint at = innerContainer->getPosition();
    const float p = axisOf(at);
    // The remainder takes the sign of p. With pages of 100, p = -130 gives r = -30, which is above
    // -50, so the target is -100. p = -170 gives r = -70, so the target is -170 - 30 = -200. Both
    // moves cover 30 points, and the duration is that distance over snapSpeed.
    const int r = static_cast<int>(p) % page;
    if (r == 0) {
        updateAdjustIndex();
        return;
    }
    float target = 0;
    float duration = 0;
    if (r > -pageLength / 2) {
        target = p - r;
        duration = std::abs(r) / snapSpeed;
    } else {
        target = p - (pageLength + r);
        duration = (pageLength + r) / snapSpeed;
    }
    const VLPoint destination = direction == SCROLLVIEW_DIR_HORIZONTAL ? VLPoint(target, at.y) : VLPoint(at.x, target);
    // The page is reported from the end of the sequence, when the container has reached its place.
    innerContainer->runAction(VLSequence::create(VLMoveTo::create(duration, destination),
                                                 VLCallFunc::create([this] { updateAdjustIndex(); }), nullptr));
}

void BaseUIScrollView::updateAdjustIndex()
{
    if (!pageListener || pageLength <= 0) {
        return;
    }
    const int d = static_cast<int>(axisOf(innerContainer->getPosition()) - axisOf(restingOffset));
    // Rounds to the nearest page: with pages of 100, a distance of 130 gives 1 and one of 170
    // gives 2. The index is then used directly on the container's children, so their order has to
    // be the page order.
    const unsigned int index = static_cast<unsigned int>(std::floor(std::abs(d) / pageLength + 0.5f));
    VLArray* children = innerContainer->getChildren();
    // A position beyond the last child reports nothing.
    if (!children || index >= children->count()) {
        return;
    }
    VLObject* child = children->objectAtIndex(index);
    // Held because the listener may remove the child it is given.
    VLKeepAlive alive(child);
    pageListener.send(this, child);
}

void BaseUIScrollView::autoScrollChildrenBy(float dx, float dy, float time, bool attenuated)
{
    startAutoScrollChildrenWithDestination(innerContainer->getPosition() + VLPoint(dx, dy), time, attenuated);
}

void BaseUIScrollView::removeChildWithTween(VLNode* child, const VLPoint& offset, float time)
{
    if (!child) {
        return;
    }
    // Posted only after the null test, since every mask turned on here needs a later turn-off from
    // delayRemoveChild or the guard.
    ManagerNotices::kEnableTouchMask.post(true);
    // A widget takes a plain node through addNode, and delayRemoveChild has to look it up by the
    // matching getter.
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        widget->addNode(TouchMaskGuard::create(), 0, TouchMaskGuard::kTag);
    } else {
        child->addChild(TouchMaskGuard::create(), 0, TouchMaskGuard::kTag);
    }
    child->runAction(VLSequence::create(VLScaleTo::create(time, 0, 0),
                                        VLCallFunc::create([this, child] { delayRemoveChild(child); }), nullptr));
    const VLPoint removedAt = child->getPosition();
    vlForEachStillListed(innerContainer->getChildren(), [&](VLObject* object) {
        auto* sibling = static_cast<VLNode*>(object);
        const VLPoint at = sibling->getPosition();
        // In a vertical view the children below move, in a horizontal one those to the right. With
        // a child removed at y 300 and an offset of (0, 80), a sibling at 220 moves up to 300 and
        // one at 380 stays. The moves take as long as the shrinking, so the gap closes as the
        // child vanishes.
        const bool behind = (direction == SCROLLVIEW_DIR_VERTICAL && at.y < removedAt.y) ||
                            (direction == SCROLLVIEW_DIR_HORIZONTAL && at.x > removedAt.x);
        if (sibling != child && behind) {
            sibling->runAction(VLMoveBy::create(time, offset));
        }
    });
}

void BaseUIScrollView::delayRemoveChild(VLNode* node)
{
    if (!node) {
        return;
    }
    auto* widget = dynamic_cast<Widget*>(node);
    VLNode* found = widget ? widget->getNodeByTag(TouchMaskGuard::kTag) : node->getChildByTag(TouchMaskGuard::kTag);
    if (auto* guard = dynamic_cast<TouchMaskGuard*>(found)) {
        // Disarmed before the removal, which takes the guard out of the scene too; still armed, it
        // would post the turn-off a second time.
        guard->disarm();
    }
    node->removeFromParent();
    ManagerNotices::kEnableTouchMask.post(false);
}
