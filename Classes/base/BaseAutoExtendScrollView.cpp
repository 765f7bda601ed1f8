/*
 * Builds a scrolling list in batches, so that a long list need not make all its items at once.
 * updateNodeTotalCount takes the total and either adds a batch through createScrollItem or drops
 * the surplus through removeOverstepNode, and reaching the far end adds a further batch. After
 * either change the inner container is refitted to the summed length. A plain list keeps its items
 * in allNodes, while one with a pool only counts them in held and leaves the nodes to the pool.
 * setUp has to run before the other methods, because they rely on allNodes.
 */
#include "base/BaseAutoExtendScrollView.h"

#include "base/ScrollLinePool.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"

#include <algorithm>

using namespace vela;
using namespace vela::ui;

// Defined here and not in the header, because the unique_ptr can only delete the pool where
// ScrollLinePool is a complete type.
BaseAutoExtendScrollView::~BaseAutoExtendScrollView()
{
    vlReleaseNull(allNodes);
}

BaseAutoExtendScrollView* BaseAutoExtendScrollView::create(VLObject* owner, ScrollItemFactory make, int first,
                                                           int extension, int perLine, const VLSize& size,
                                                           float distance, std::function<void()> extended)
{
    auto* view = new BaseAutoExtendScrollView();
    return vlAutoreleasedIfInit(
        view, view->init(owner, std::move(make), first, extension, perLine, size, distance, std::move(extended)));
}

BaseAutoExtendScrollView* BaseAutoExtendScrollView::create(SCROLLVIEW_DIR direction, VLObject* owner,
                                                           ScrollItemFactory make, int first, int extension,
                                                           int perLine, const VLSize& size, float distance,
                                                           std::function<void()> extended)
{
    auto* view = new BaseAutoExtendScrollView();
    return vlAutoreleasedIfInit(view, view->init(direction, owner, std::move(make), first, extension, perLine, size,
                                                 distance, std::move(extended)));
}

// Sets no direction and no layout of its own; setDirection does both.
bool BaseAutoExtendScrollView::init(VLObject* owner, ScrollItemFactory make, int first, int extension, int perLine,
                                    const VLSize& size, float distance, std::function<void()> extended)
{
    if (!ScrollView::init()) {
        return false;
    }
    setUp(owner, std::move(make), first, extension, perLine, size, distance, std::move(extended));
    return true;
}

bool BaseAutoExtendScrollView::init(SCROLLVIEW_DIR direction, VLObject* owner, ScrollItemFactory make, int first,
                                    int extension, int perLine, const VLSize& size, float distance,
                                    std::function<void()> extended)
{
    if (!ScrollView::init()) {
        return false;
    }
    setDirection(direction);
    setUp(owner, std::move(make), first, extension, perLine, size, distance, std::move(extended));
    return true;
}

// Leaves the list empty and waiting: reset makes the next batch a first one, and extensionBlocked
// keeps scrolling from adding items until a total is given. Releasing allNodes first means a
// second init does not leak the earlier array.
void BaseAutoExtendScrollView::setUp(VLObject* owner, ScrollItemFactory make, int first, int extension, int perLine,
                                     const VLSize& size, float distance, std::function<void()> extended)
{
    vlReleaseNull(allNodes);
    allNodes = VLArray::create();
    allNodes->retain();
    factory = {owner, std::move(make)};
    firstBatch = first;
    extensionBatch = extension;
    itemsPerLine = perLine;
    itemSize = size;
    extendDistance = distance;
    extensionListener = {owner, std::move(extended)};
    reset = true;
    extensionBlocked = true;
    overflows = false;
    setScrollListener(this,
                      [this](VLObject* sender, ScrollviewEventType event) { onScrollToSideHandler(sender, event); });
}

void BaseAutoExtendScrollView::setDirection(SCROLLVIEW_DIR direction)
{
    ScrollView::setDirection(direction);
    // The pool places its items itself, so a later change of direction must not bring a linear
    // layout back.
    if (pool) {
        setLayoutType(LAYOUT_ABSOLUTE);
    } else if (direction == SCROLLVIEW_DIR_HORIZONTAL) {
        setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
    } else if (direction == SCROLLVIEW_DIR_VERTICAL) {
        setLayoutType(LAYOUT_LINEAR_VERTICAL);
    }
}

float BaseAutoExtendScrollView::getCurrentContainerTotalLength()
{
    if (pool) {
        return pool->length(held);
    }
    // With 2 or more items a line the children are rows, so each row counts once: 24 items, 6 a
    // line and 118 high, give 4 * 118 = 472. Without one of the two directions the result is 0.
    float length = 0;
    VLArray* children = getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        const VLSize size = static_cast<VLNode*>(children->objectAtIndex(i))->getContentSize();
        if (direction == SCROLLVIEW_DIR_HORIZONTAL) {
            length += size.width;
        } else if (direction == SCROLLVIEW_DIR_VERTICAL) {
            length += size.height;
        }
    }
    return length;
}

void BaseAutoExtendScrollView::fitContainer()
{
    const VLSize inner = getInnerContainerSize();
    const float length = getCurrentContainerTotalLength();
    if (direction == SCROLLVIEW_DIR_HORIZONTAL) {
        setInnerContainerSize(VLSize(length, inner.height));
    } else if (direction == SCROLLVIEW_DIR_VERTICAL) {
        setInnerContainerSize(VLSize(inner.width, length));
    }
}

// A negative total counts as 0. On an overflowing list, a call with the same total still adds an
// extension batch while items are missing, so it is not a harmless repeat.
void BaseAutoExtendScrollView::updateNodeTotalCount(int count)
{
    totalCount = std::max(0, count);
    if (!reset) {
        const float length = getCurrentContainerTotalLength();
        if (direction == SCROLLVIEW_DIR_HORIZONTAL) {
            overflows = length > size.width;
        } else if (direction == SCROLLVIEW_DIR_VERTICAL) {
            overflows = length > size.height;
        }
        // A length equal to the view's counts as not filling it. Setting reset before the nested
        // call makes that call skip this check, so it nests only once. With 3 short items and a
        // new total of 40, firstBatch becomes 40 and all 40 are made together.
        if (!overflows) {
            // Items that do not fill the view are made again, all in one batch.
            removeAllChildren();
            extensionBlocked = true;
            reset = true;
            firstBatch = totalCount;
            updateNodeTotalCount(totalCount);
            return;
        }
    }
    if (totalCount < getNodeTotalCount()) {
        removeOverstepNode();
        // An emptied list starts over: the next total gets a first batch, and until then scrolling
        // to the end adds nothing.
        if (totalCount == 0) {
            extensionBlocked = true;
            reset = true;
        }
        fitContainer();
    } else {
        createScrollItem();
        extensionBlocked = false;
    }
    // Once a total above 0 has been handled, later batches use extensionBatch.
    reset = totalCount == 0;
}

// A null item is not counted, so a batch can come out short; the next one works out what is
// missing from the items really made.
VLNode* BaseAutoExtendScrollView::makeItem()
{
    VLNode* node = factory.send(this);
    VL_RETURN_NULL_IF(!node, "the list's factory made no item");
    allNodes->addObject(node);
    return node;
}

void BaseAutoExtendScrollView::createScrollItem()
{
    if (!factory) {
        return;
    }
    // The factory and the listener run the owner's code, which may drop the last reference to this
    // list while the method still needs its members.
    VLKeepAlive alive(this);
    const int missing = totalCount - getNodeTotalCount();
    if (missing <= 0) {
        return;
    }
    // For batches of 24 and 12 and a total of 100, a list without rows goes from 24 in steps of 12
    // to 96, and the last batch is cut to 4.
    const int batch = std::min(reset ? firstBatch : extensionBatch, missing);
    if (pool) {
        held += batch;
    } else if (itemsPerLine < 2) {
        for (int i = 0; i < batch; ++i) {
            if (VLNode* node = makeItem()) {
                addChild(node);
            }
        }
    } else {
        addRows(batch);
    }
    // The listener comes last, so it finds the container fitted and a pool's lines already placed.
    fitContainer();
    placeLines(false);
    extensionListener.send(this);
}

// Fills the gap in the last row before adding rows, so that only the last row is short as long as
// the factory delivers.
void BaseAutoExtendScrollView::addRows(int batch)
{
    if (direction != SCROLLVIEW_DIR_HORIZONTAL && direction != SCROLLVIEW_DIR_VERTICAL) {
        return;
    }
    VLArray* rows = getChildren();
    if (rows && rows->count() > 0) {
        auto* last = static_cast<Widget*>(rows->lastObject());
        const int room = std::min(batch, itemsPerLine - static_cast<int>(last->getChildrenCount()));
        for (int i = 0; i < room; ++i) {
            if (VLNode* node = makeItem()) {
                last->addChild(node);
            }
        }
        batch -= std::max(0, room);
    }
    // Rounds up to whole rows. With 6 a line, 4 items in the last row and a batch of 12, 2 items
    // fill that row and the other 10 need (10 + 5) / 6 = 2 rows.
    const int newRows = (batch + itemsPerLine - 1) / itemsPerLine;
    const bool horizontal = direction == SCROLLVIEW_DIR_HORIZONTAL;
    // Rows are filled up to the total, not up to the batch: the 2 rows of that example take 12
    // items, so 14 are made for a batch of 12.
    for (int r = 0; r < newRows && getNodeTotalCount() < totalCount; ++r) {
        Layout* row = Layout::create();
        // Lets the row keep the fixed size set next, so a partly filled row still takes the full
        // line.
        row->ignoreContentAdaptWithSize(false);
        row->setSize(horizontal ? VLSize(itemSize.width, itemSize.height * itemsPerLine)
                                : VLSize(itemSize.width * itemsPerLine, itemSize.height));
        row->setLayoutType(horizontal ? LAYOUT_LINEAR_VERTICAL : LAYOUT_LINEAR_HORIZONTAL);
        for (int i = 0; i < itemsPerLine && getNodeTotalCount() < totalCount; ++i) {
            if (VLNode* node = makeItem()) {
                row->addChild(node);
            }
        }
        addChild(row);
    }
}

void BaseAutoExtendScrollView::trimRow(VLNode* row, bool whole)
{
    VLArray* items = row->getChildren();
    // Items leave from the end in both allNodes and the row, which keeps the indices of the
    // remaining items unchanged.
    while (items && items->count() > 0 && (whole || getNodeTotalCount() > totalCount)) {
        auto* node = static_cast<VLNode*>(items->lastObject());
        VLKeepAlive alive(node);
        allNodes->removeObject(node);
        row->removeChild(node, true);
    }
}

void BaseAutoExtendScrollView::removeOverstepNode()
{
    if (pool) {
        held = std::min(held, totalCount);
        fitContainer();
        placeLines(false);
        return;
    }
    VLArray* children = getChildren();
    if (itemsPerLine < 2) {
        while (getNodeTotalCount() > totalCount && children && children->count() > 0) {
            auto* node = static_cast<VLNode*>(children->lastObject());
            VLKeepAlive alive(node);
            allNodes->removeObject(node);
            removeChild(node, true);
        }
        fitContainer();
        return;
    }
    if (!children || children->count() == 0) {
        return;
    }
    auto* row = static_cast<VLNode*>(children->lastObject());
    const int excess = getNodeTotalCount() - totalCount;
    // A last row smaller than the excess goes entirely, and the method calls itself for the row
    // before. Going from 24 items to 15 with 6 a line, the excess of 9 removes one row, then the
    // excess of 3 trims the next to 3 items.
    const bool whole = static_cast<int>(row->getChildrenCount()) < excess;
    trimRow(row, whole);
    if (row->getChildrenCount() == 0) {
        removeChild(row, true);
    }
    if (whole && getNodeTotalCount() > totalCount) {
        removeOverstepNode();
        return;
    }
    fitContainer();
}

void BaseAutoExtendScrollView::onScrollToSideHandler(VLObject*, ScrollviewEventType event)
{
    const bool atEnd = (direction == SCROLLVIEW_DIR_HORIZONTAL && event == SCROLLVIEW_EVENT_SCROLL_TO_RIGHT) ||
                       (direction == SCROLLVIEW_DIR_VERTICAL && event == SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM);
    if (!atEnd || extensionBlocked) {
        return;
    }
    // createScrollItem holds the list only until it returns, and the scrolling below still needs
    // it.
    VLKeepAlive alive(this);
    reset = false;
    createScrollItem();
    const VLPoint on = direction == SCROLLVIEW_DIR_HORIZONTAL ? VLPoint(extendDistance, 0) : VLPoint(0, extendDistance);
    startAutoScrollChildrenWithDestination(getInnerContainer()->getPosition() + on, kExtendSeconds, false);
}

// Leaves totalCount and reset alone, so a later total on a list already in use finds length 0 and
// rebuilds everything in one batch.
void BaseAutoExtendScrollView::removeAllChildren()
{
    ScrollView::removeAllChildren();
    allNodes->removeAllObjects();
    if (pool) {
        pool->clear();
        held = 0;
    }
}

void BaseAutoExtendScrollView::update(float dt)
{
    // The base goes first, so the lines are placed for the position it has just scrolled to.
    ScrollView::update(dt);
    placeLines(false);
}

int BaseAutoExtendScrollView::getNodeTotalCount() const
{
    return pool ? held : static_cast<int>(allNodes->count());
}

VLArray* BaseAutoExtendScrollView::getAllNodes() const
{
    return pool ? pool->items() : allNodes;
}

void BaseAutoExtendScrollView::reuseItems(VLObject* owner, ItemBinder bind)
{
    // Drops plain items, or those of an earlier pool, before the new pool takes over. Pool items
    // bypass makeItem, so allNodes stays empty from here on and held is the count.
    removeAllChildren();
    binder = {owner, std::move(bind)};
    pool = std::make_unique<ScrollLinePool>(
        this, itemSize, itemsPerLine, [this] { return factory.send(this); },
        [this](VLNode* item, int index) { binder.send(this, item, index); });
    held = 0;
    setLayoutType(LAYOUT_ABSOLUTE);
}

void BaseAutoExtendScrollView::rebindItems()
{
    // Passing true asks the pool for all its lines; a list without a pool ignores the call.
    placeLines(true);
}

void BaseAutoExtendScrollView::placeLines(bool all)
{
    if (pool) {
        pool->place(held, all);
    }
}

VLNode* BaseAutoExtendScrollView::itemAt(int index) const
{
    if (pool) {
        return pool->itemAt(index);
    }
    // allNodes is in creation order and shrinks only from its end, so a position in it is the
    // item's index.
    return index >= 0 && index < getNodeTotalCount()
               ? static_cast<VLNode*>(allNodes->objectAtIndex(static_cast<unsigned>(index)))
               : nullptr;
}

int BaseAutoExtendScrollView::indexOf(const VLNode* item) const
{
    if (pool) {
        return pool->indexOf(item);
    }
    // Walks the whole array, so the cost grows with the number of items made.
    for (unsigned i = 0; i < allNodes->count(); ++i) {
        if (allNodes->objectAtIndex(i) == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
