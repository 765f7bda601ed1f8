#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"

#include "cocoa/VLArray.h"
#include "touch_dispatcher/VLTouch.h"

#include <cmath>

namespace vela::ui {

namespace {
// A turn, or the slide back, takes this long.
constexpr float kTurnTime = 0.2f;
}  // namespace

extension::ObjectFactory::TInfo PageView::Type("PageView", &PageView::createInstance);

PageView::~PageView()
{
    pageViewEventListener = nullptr;
    pageViewEventSelector = nullptr;
    if (pages) {
        pages->removeAllObjects();
    }
    vlReleaseNull(pages);
}

PageView* PageView::create()
{
    auto* view = new PageView();
    return vlAutoreleasedIfInit(view, view->init());
}

VLObject* PageView::createInstance()
{
    return create();
}

Widget* PageView::createCloneInstance()
{
    return create();
}

bool PageView::init()
{
    if (!Layout::init()) {
        return false;
    }
    vlSetRetained(pages, VLArray::create());
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void PageView::onEnter()
{
    Layout::onEnter();
    scheduleUpdate();
}

// ---- pages ----

Layout* PageView::createPage()
{
    Layout* page = Layout::create();
    page->setSize(size);
    return page;
}

bool PageView::acceptsPage(Layout* page) const
{
    return page && page->getWidgetType() == WidgetTypeContainer && !pages->containsObject(page);
}

void PageView::addWidgetToPage(Widget* widget, int pageIndex, bool forceCreate)
{
    if (!widget || pageIndex < 0) {
        return;
    }
    if (pageIndex < static_cast<int>(pages->count())) {
        static_cast<Layout*>(pages->objectAtIndex(pageIndex))->addChild(widget);
    } else if (forceCreate) {
        Layout* page = createPage();
        page->addChild(widget);
        addPage(page);
    }
}

void PageView::addPage(Layout* page)
{
    if (!acceptsPage(page)) {
        return;
    }
    if (!page->getSize().equals(size)) {
        page->setSize(size);
    }
    page->setPosition(VLPoint(getPositionXByIndex(static_cast<int>(pages->count())), 0));
    pages->addObject(page);
    addChild(page);
    updateBoundaryPages();
}

void PageView::insertPage(Layout* page, int index)
{
    if (index < 0 || !acceptsPage(page)) {
        return;
    }
    const int count = static_cast<int>(pages->count());
    if (index >= count) {
        addPage(page);
        return;
    }
    pages->insertObject(page, static_cast<unsigned int>(index));
    page->setPosition(VLPoint(getPositionXByIndex(index), 0));
    addChild(page);
    if (!page->getSize().equals(size)) {
        page->setSize(size);
    }
    for (int i = index + 1; i <= count; ++i) {
        auto* behind = static_cast<Widget*>(pages->objectAtIndex(static_cast<unsigned int>(i)));
        behind->setPosition(VLPoint(behind->getPosition().x + size.width, 0));
    }
    updateBoundaryPages();
}

void PageView::removePage(Layout* page)
{
    if (page) {
        removeChild(page);
    }
}

void PageView::removePageAtIndex(int index)
{
    if (Layout* page = getPage(index)) {
        removePage(page);
    }
}

void PageView::removeAllPages()
{
    removeAllChildren();
}

void PageView::removeChild(VLNode* child)
{
    removeChild(child, true);
}

void PageView::removeChild(VLNode* child, bool cleanup)
{
    // The node tree still holds the page while it leaves the array.
    const bool wasPage = child && pages->containsObject(child);
    if (wasPage) {
        pages->removeObject(child);
    }
    Layout::removeChild(child, cleanup);
    if (wasPage) {
        updateChildrenPosition();
        updateBoundaryPages();
    }
}

void PageView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void PageView::removeAllChildrenWithCleanup(bool cleanup)
{
    pages->removeAllObjects();
    Layout::removeAllChildrenWithCleanup(cleanup);
    // Nothing left to show or to turn to.
    isAutoScrolling = false;
    updateChildrenPosition();
    updateBoundaryPages();
}

Layout* PageView::getPage(int index)
{
    if (index < 0 || index >= static_cast<int>(pages->count())) {
        return nullptr;
    }
    return static_cast<Layout*>(pages->objectAtIndex(static_cast<unsigned int>(index)));
}

float PageView::getPositionXByIndex(int index) const
{
    return size.width * static_cast<float>(index - curPageIdx);
}

void PageView::updateBoundaryPages()
{
    const bool empty = pages->count() == 0;
    leftChild = empty ? nullptr : static_cast<Widget*>(pages->objectAtIndex(0));
    rightChild = empty ? nullptr : static_cast<Widget*>(pages->lastObject());
}

void PageView::onSizeChanged()
{
    Layout::onSizeChanged();
    rightBoundary = size.width;
    // Called by the widget's own init, before the pages exist.
    if (pages) {
        updateChildrenSize();
        updateChildrenPosition();
    }
}

void PageView::updateChildrenSize()
{
    for (VLObject* page : *pages) {
        static_cast<Widget*>(page)->setSize(size);
    }
}

void PageView::updateChildrenPosition()
{
    const int count = static_cast<int>(pages->count());
    if (count == 0) {
        curPageIdx = 0;
        return;
    }
    if (curPageIdx >= count) {
        curPageIdx = count - 1;
    }
    for (int i = 0; i < count; ++i) {
        static_cast<Widget*>(pages->objectAtIndex(static_cast<unsigned int>(i)))
            ->setPosition(VLPoint(getPositionXByIndex(i), 0));
    }
}

// ---- turning ----

void PageView::scrollToPage(int index)
{
    Layout* page = getPage(index);
    if (!page) {
        return;
    }
    curPageIdx = index;
    autoScrollDistance = -page->getPosition().x;
    autoScrollSpeed = std::fabs(autoScrollDistance) / kTurnTime;
    autoScrollDir = autoScrollDistance > 0 ? 1 : 0;
    isAutoScrolling = true;
}

void PageView::update(float dt)
{
    if (!isAutoScrolling) {
        return;
    }
    const float step = autoScrollSpeed * dt;
    float move = 0;
    const bool arrives = autoScrollDir == 1 ? autoScrollDistance - step <= 0 : autoScrollDistance + step >= 0;
    if (arrives) {
        move = autoScrollDistance;
        autoScrollDistance = 0;
        isAutoScrolling = false;
    } else {
        move = autoScrollDir == 1 ? step : -step;
        autoScrollDistance -= move;
    }
    scrollPages(move);
    if (!isAutoScrolling) {
        pageTurningEvent();
    }
}

bool PageView::scrollPages(float touchOffset)
{
    if (pages->count() == 0 || !leftChild || !rightChild) {
        return false;
    }
    float offset = touchOffset;
    bool free = true;
    if (touchMoveDir == PAGEVIEW_TOUCHRIGHT) {
        const float left = leftChild->getLeftInParent();
        if (leftBoundary <= left + offset) {
            offset = leftBoundary - left;
            free = false;
        }
    } else {
        const float right = rightChild->getRightInParent();
        if (rightBoundary >= right + offset) {
            offset = rightBoundary - right;
            free = false;
        }
    }
    movePages(offset);
    return free;
}

void PageView::movePages(float offset)
{
    for (VLObject* object : *pages) {
        auto* page = static_cast<Widget*>(object);
        movePagePoint = VLPoint(page->getPosition().x + offset, page->getPosition().y);
        page->setPosition(movePagePoint);
    }
}

void PageView::addEventListenerPageView(VLObject* target, SEL_PageViewEvent selector)
{
    pageViewEventListener = target;
    pageViewEventSelector = selector;
}

void PageView::pageTurningEvent()
{
    vlSendKeepingAlive(pageViewEventListener, pageViewEventSelector, this, PAGEVIEW_EVENT_TURNING);
}

// ---- touch ----

void PageView::handlePressLogic(const VLPoint& touchPoint)
{
    touchStartLocation = convertToNodeSpace(touchPoint).x;
}

void PageView::handleMoveLogic(const VLPoint& touchPoint)
{
    const float x = convertToNodeSpace(touchPoint).x;
    const float offset = x - touchStartLocation;
    touchStartLocation = x;
    if (offset < 0) {
        touchMoveDir = PAGEVIEW_TOUCHLEFT;
    } else if (offset > 0) {
        touchMoveDir = PAGEVIEW_TOUCHRIGHT;
    }
    scrollPages(offset);
}

void PageView::handleReleaseLogic(const VLPoint&)
{
    Layout* page = getPage(curPageIdx);
    if (!page) {
        return;
    }
    const float x = page->getPosition().x;
    const float half = size.width / 2.0f;
    const int last = static_cast<int>(pages->count()) - 1;
    if (x <= -half) {
        if (curPageIdx < last) {
            scrollToPage(curPageIdx + 1);
        } else {
            scrollPages(-x);
        }
    } else if (x >= half) {
        if (curPageIdx > 0) {
            scrollToPage(curPageIdx - 1);
        } else {
            scrollPages(-x);
        }
    } else {
        scrollToPage(curPageIdx);
    }
}

bool PageView::onTouchBegan(VLTouch* touch, VLEvent* event)
{
    const bool pass = Layout::onTouchBegan(touch, event);
    if (touchHit) {
        handlePressLogic(touch->getLocation());
    }
    return pass;
}

void PageView::onTouchMoved(VLTouch* touch, VLEvent*)
{
    // Not the widget's move: the view keeps its focus while the finger drags off it.
    touchMovePos = touch->getLocation();
    handleMoveLogic(touchMovePos);
    handUp(1, this, touchMovePos);
    sendTouchEvent(TOUCH_EVENT_MOVED);
}

void PageView::onTouchEnded(VLTouch* touch, VLEvent* event)
{
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(touchEndPos);
}

void PageView::onTouchCancelled(VLTouch* touch, VLEvent* event)
{
    Layout::onTouchCancelled(touch, event);
    handleReleaseLogic(touch->getLocation());
}

void PageView::interceptTouchEvent(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    switch (handleState) {
    case 0:
        handlePressLogic(touchPoint);
        break;
    case 1:
        // Only the sideways distance counts: a child keeps a touch that runs up or down.
        if (std::fabs(sender->getTouchStartPos().x - touchPoint.x) > childFocusCancelOffset) {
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

void PageView::checkChildInfo(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    interceptTouchEvent(handleState, sender, touchPoint);
}

// ---- clone ----

void PageView::copySpecialProperties(Widget* widget)
{
    if (dynamic_cast<PageView*>(widget)) {
        Layout::copySpecialProperties(widget);
    }
}

void PageView::copyClonedWidgetChildren(Widget* model)
{
    auto* view = dynamic_cast<PageView*>(model);
    if (!view) {
        return;
    }
    for (VLObject* page : *view->getPages()) {
        addPage(static_cast<Layout*>(static_cast<Widget*>(page)->clone()));
    }
}

}  // namespace vela::ui
