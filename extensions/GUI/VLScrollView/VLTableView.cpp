/*
 * Fills a scroll window with cells from a data source and reuses those that leave it. Counts and
 * sizes from the source become cellsPositions, the running start of each cell, which the
 * conversions between index and place read. Each scroll reaches scrollViewDidScroll, which works
 * out the visible index range, moves cells outside it to cellsFreed and asks the source for the
 * missing ones. cellsUsed, sorted by index, and the set indices describe the same shown cells and
 * have to change together. After a change of count or size, positions are rebuilt first, then the
 * content size, then the cells are placed.
 */
#include "GUI/VLScrollView/VLTableView.h"

#include "GUI/VLScrollView/VLSorting.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::extension {

VLTableView::~VLTableView()
{
    vlReleaseNull(cellsUsed);
    vlReleaseNull(cellsFreed);
    unregisterAllScriptHandler();
}

VLTableView* VLTableView::create(VLTableViewDataSource* dataSource, VLSize size)
{
    return create(dataSource, size, nullptr);
}

VLTableView* VLTableView::create(VLTableViewDataSource* dataSource, VLSize size, VLNode* container)
{
    auto* table = new VLTableView();
    if (!vlAutoreleasedIfInit(table, table->initWithViewSize(size, container))) {
        return nullptr;
    }
    // The source has to be set before the two layout calls, which take count and sizes from it;
    // with a null source the table is laid out with zero cells.
    table->setDataSource(dataSource);
    table->_updateCellPositions();
    table->_updateContentSize();
    return table;
}

bool VLTableView::initWithViewSize(VLSize size, VLNode* container)
{
    if (!VLScrollView::initWithViewSize(size, container)) {
        return false;
    }
    // Both lists are owned by the table and released in its destructor. They are made before the
    // table becomes its own scroll delegate, because scrollViewDidScroll works on them.
    cellsUsed = new VLArrayForObjectSorting();
    cellsFreed = new VLArrayForObjectSorting();
    indices.clear();
    vordering = kVLTableViewFillBottomUp;
    setDirection(kVLScrollViewDirectionVertical);
    // The base class delegate slot is taken by the table itself; outside listeners are told
    // through tableViewDelegate instead.
    VLScrollView::setDelegate(this);
    return true;
}

void VLTableView::setVerticalFillOrder(VLTableViewVerticalFillOrder order)
{
    if (vordering == order) {
        return;
    }
    vordering = order;
    // Shown cells sit where the old order put them, so they are all recycled and laid out again;
    // with none shown, storing the order is enough.
    if (cellsUsed->count() > 0) {
        reloadData();
    }
}

void VLTableView::reloadData()
{
    // A recycle listener may reload the table again or let go of it: the
    // table is held, and the cells in use are taken out before any is told.
    VLKeepAlive alive(this);
    // No real direction equals this value, so _updateContentSize below sees a change and sets the
    // offset anew.
    oldDirection = kVLScrollViewDirectionNone;
    clearTouchedCell();
    VLArrayForObjectSorting* recycled = cellsUsed;
    cellsUsed = new VLArrayForObjectSorting();
    indices.clear();
    for (VLObject* object : *recycled) {
        auto* cell = static_cast<VLTableViewCell*>(object);
        if (tableViewDelegate) {
            tableViewDelegate->tableCellWillRecycle(this, cell);
        }
        // The free list takes its reference before the container and the old list drop theirs,
        // which keeps the cell alive for reuse.
        cellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == container) {
            container->removeChild(cell, true);
        }
    }
    recycled->release();
    _updateCellPositions();
    _updateContentSize();
    if (sourceCount() > 0) {
        scrollViewDidScroll(this);
    }
}

VLTableViewCell* VLTableView::cellAtIndex(unsigned int idx)
{
    // The set lookup spares the linear scan of cellsUsed for an index that is not shown.
    if (indices.find(idx) == indices.end()) {
        return nullptr;
    }
    return dynamic_cast<VLTableViewCell*>(cellsUsed->objectWithObjectID(idx));
}

unsigned int VLTableView::sourceCount()
{
    const unsigned int count = dataSource ? dataSource->numberOfCellsInTableView(this) : 0;
    if (count > kMaxCells) {
        VLLog("VLTableView: the data source asks %u cells, %u are laid out", count, kMaxCells);
        return kMaxCells;
    }
    return count;
}

unsigned int VLTableView::cellCount()
{
    const unsigned int count = sourceCount();
    // A count changed without reloadData: the positions follow, so no index reads past them.
    if (cellsPositions.size() != static_cast<size_t>(count) + 1) {
        _updateCellPositions();
    }
    return count;
}

void VLTableView::showCell(unsigned int idx)
{
    // The source usually takes a cell from dequeueCell and fills it. The index must be set before
    // the cell is added, since cellsUsed sorts by it.
    VLTableViewCell* cell = dataSource->tableCellAtIndex(this, idx);
    VL_RETURN_IF(!cell, , "VLTableView: the data source gave no cell for index %u", idx);
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
}

void VLTableView::updateCellAtIndex(unsigned int idx)
{
    if (idx == kVLTableViewCellInvalidIndex) {
        return;
    }
    const unsigned int count = cellCount();
    // Testing for zero first keeps count - 1 from wrapping round to the largest unsigned value.
    if (count == 0 || idx > count - 1) {
        return;
    }
    // The old cell goes to the free list before the source is asked, so the source can get that
    // same cell back from dequeueCell.
    if (VLTableViewCell* cell = cellAtIndex(idx)) {
        _moveCellOutOfSight(cell);
    }
    showCell(idx);
}

void VLTableView::placeUsedCells()
{
    // The set is rebuilt from the cells themselves, because insertion and removal have just
    // shifted their indices.
    indices.clear();
    for (VLObject* object : *cellsUsed) {
        auto* cell = static_cast<VLTableViewCell*>(object);
        _setIndexForCell(cell->getIdx(), cell);
        indices.insert(cell->getIdx());
    }
}

void VLTableView::insertCellAtIndex(unsigned int idx)
{
    if (idx == kVLTableViewCellInvalidIndex) {
        return;
    }
    // The source must already count the new cell, since the range test, the positions and the cell
    // itself all come from it.
    const unsigned int count = cellCount();
    if (count == 0 || idx > count - 1) {
        return;
    }
    if (auto* cell = dynamic_cast<VLTableViewCell*>(cellsUsed->objectWithObjectID(idx))) {
        // Every used cell from this one on moves up by one: with 3, 4 and 5 shown, an insertion at
        // 4 leaves 3, 5 and 6, and showCell then fills 4. The list stays sorted without moving
        // elements.
        for (unsigned int i = cellsUsed->indexOfObject(cell); i < cellsUsed->count(); ++i) {
            auto* moved = static_cast<VLTableViewCell*>(cellsUsed->objectAtIndex(i));
            moved->setIdx(moved->getIdx() + 1);
        }
    }
    // Sizes first, so that every shown cell lands where the new positions put it.
    _updateCellPositions();
    _updateContentSize();
    placeUsedCells();
    showCell(idx);
}

void VLTableView::removeCellAtIndex(unsigned int idx)
{
    if (idx == kVLTableViewCellInvalidIndex) {
        return;
    }
    const unsigned int count = cellCount();
    if (count == 0 || idx > count - 1) {
        return;
    }
    VLTableViewCell* cell = cellAtIndex(idx);
    if (!cell) {
        return;
    }
    // The slot is read while the cell is still in the list; once it is gone, the same slot holds
    // its successor. With 3, 4 and 5 shown, removing 4 gives slot 1, where 5 now stands and
    // becomes 4.
    const unsigned int newIdx = cellsUsed->indexOfSortedObject(cell);
    _moveCellOutOfSight(cell);
    for (unsigned int i = newIdx; i < cellsUsed->count(); ++i) {
        auto* moved = static_cast<VLTableViewCell*>(cellsUsed->objectAtIndex(i));
        moved->setIdx(moved->getIdx() - 1);
    }
    // The content shrinks with the removed cell.
    _updateCellPositions();
    _updateContentSize();
    placeUsedCells();
}

VLTableViewCell* VLTableView::dequeueCell()
{
    if (cellsFreed->count() == 0) {
        return nullptr;
    }
    auto* cell = static_cast<VLTableViewCell*>(cellsFreed->objectAtIndex(0));
    // The free list may hold the last reference, so the cell is retained across the removal and
    // then autoreleased; a caller who wants to keep it must retain it or add it to a parent.
    cell->retain();
    cellsFreed->removeObjectAtIndex(0);
    cell->autorelease();
    return cell;
}

void VLTableView::_updateCellPositions()
{
    const unsigned int count = sourceCount();
    // One entry more than there are cells, so that cell i spans entries i to i + 1 and the last
    // entry is the total length. Heights 40, 60 and 50 give 0, 40, 100 and 150; no cells give a
    // single 0.
    cellsPositions.assign(static_cast<size_t>(count) + 1, 0.0f);
    float position = 0;
    for (unsigned int i = 0; i < count; ++i) {
        cellsPositions[i] = position;
        const VLSize size = dataSource->tableCellSizeForIndex(this, i);
        position += getDirection() == kVLScrollViewDirectionHorizontal ? size.width : size.height;
    }
    cellsPositions[count] = position;
}

void VLTableView::_updateContentSize()
{
    const unsigned int count = sourceCount();
    VLSize size = VLSizeZero;
    // Positions may lag behind a count that the source has just changed; the size test keeps the
    // read inside the vector.
    if (count > 0 && cellsPositions.size() > count) {
        const float length = cellsPositions[count];
        size = getDirection() == kVLScrollViewDirectionHorizontal ? VLSize(length, viewSize.height)
                                                                  : VLSize(viewSize.width, length);
    }
    setContentSize(size);
    // The offset is set only after a change of direction or a reload, so that inserting or
    // removing a cell does not send the list back to its starting place.
    if (oldDirection != direction) {
        if (direction == kVLScrollViewDirectionHorizontal) {
            setContentOffset(VLPoint(0, 0));
        } else {
            setContentOffset(VLPoint(0, minContainerOffset().y));
        }
        oldDirection = direction;
    }
}

VLPoint VLTableView::_offsetFromIndex(unsigned int index)
{
    const float start = index < cellsPositions.size() ? cellsPositions[index] : 0.0f;
    VLPoint offset = getDirection() == kVLScrollViewDirectionHorizontal ? VLPoint(start, 0) : VLPoint(0, start);
    const VLSize cellSize = dataSource->tableCellSizeForIndex(this, index);
    // Positions count from the top here while y grows upwards, so the lower left corner is the
    // height less the start and the cell's own height. In content 150 high, a cell starting at 40
    // and 60 high lies at y 50.
    if (vordering == kVLTableViewFillTopDown) {
        offset.y = container->getContentSize().height - offset.y - cellSize.height;
    }
    return offset;
}

long VLTableView::__indexFromOffset(VLPoint offset)
{
    // Binary search over the cell spans, signed because high can fall to -1. An offset on a shared
    // edge goes to whichever of the two cells is probed first.
    long low = 0;
    long high = static_cast<long>(cellsPositions.size()) - 2;  // the last cell
    const float search = getDirection() == kVLScrollViewDirectionHorizontal ? offset.x : offset.y;
    while (high >= low) {
        const long index = low + (high - low) / 2;
        const float cellStart = cellsPositions[index];
        const float cellEnd = cellsPositions[index + 1];
        if (search >= cellStart && search <= cellEnd) {
            return index;
        }
        if (search < cellStart) {
            high = index - 1;
        } else {
            low = index + 1;
        }
    }
    // Before the first cell low never moves, which gives 0; past the last it has moved, which
    // gives -1. With positions 0, 40, 100 and 150, an offset of -10 gives 0 and 170 gives -1.
    return low <= 0 ? 0 : -1;
}

unsigned int VLTableView::_indexFromOffset(VLPoint offset)
{
    // cellCount also brings the positions up to date before the search. With no cells maxIdx is
    // -1, so the 0 that the search returns is turned into the invalid index.
    const long maxIdx = static_cast<long>(cellCount()) - 1;
    if (vordering == kVLTableViewFillTopDown) {
        offset.y = container->getContentSize().height - offset.y;
    }
    const long index = __indexFromOffset(offset);
    if (index == -1 || index > maxIdx) {
        return kVLTableViewCellInvalidIndex;
    }
    return static_cast<unsigned int>(index);
}

void VLTableView::clearTouchedCell()
{
    // The listener may let go of the table, and touchedCell is still written after the call.
    VLKeepAlive alive(this);
    if (touchedCell && tableViewDelegate) {
        tableViewDelegate->tableCellUnhighlight(this, touchedCell);
    }
    touchedCell = nullptr;
}

void VLTableView::_moveCellOutOfSight(VLTableViewCell* cell)
{
    // A cell recycled under the finger is no longer the touched one.
    if (cell == touchedCell) {
        clearTouchedCell();
    }
    VLKeepAlive alive(this, cell);
    if (tableViewDelegate) {
        tableViewDelegate->tableCellWillRecycle(this, cell);
        // The listener reloaded the table, which recycled the cell.
        if (!cellsUsed->containsObject(cell)) {
            return;
        }
    }
    // The free list takes hold of the cell before the used list lets go. Both cellsUsed and
    // indices find it by its index, so they are updated before reset is called on it.
    cellsFreed->addObject(cell);
    cellsUsed->removeSortedObject(cell);
    indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == container) {
        container->removeChild(cell, true);
    }
}

void VLTableView::_setIndexForCell(unsigned int index, VLTableViewCell* cell)
{
    // With the anchor at the lower left corner, the position from _offsetFromIndex needs no
    // correction for the cell's size.
    cell->setAnchorPoint(VLPoint(0, 0));
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
}

void VLTableView::_addCellIfNecessary(VLTableViewCell* cell)
{
    if (cell->getParent() != container) {
        container->addChild(cell);
    }
    cellsUsed->insertSortedObject(cell);
    indices.insert(cell->getIdx());
}

void VLTableView::scrollViewDidScroll(VLScrollView*)
{
    const unsigned int count = cellCount();
    if (count == 0) {
        return;
    }
    if (tableViewDelegate) {
        tableViewDelegate->scrollViewDidScroll(this);
    }
    const unsigned int maxIdx = count - 1;
    // The container's offset negated is the window's lower left corner in the content; dividing
    // the view size by the scale turns it into container units.
    VLPoint offset = getContentOffset() * -1;
    const float viewHeight = viewSize.height / container->getScaleY();
    // Top down, the lowest visible index lies at the window's upper edge, so the search starts
    // there and goes down by the view height for the end. With content 150 high, a view of 60, an
    // offset of -90 and cells 40, 60 and 50 high, the edges 150 and 90 give indices 0 and 1.
    if (vordering == kVLTableViewFillTopDown) {
        offset.y += viewHeight;
    }
    unsigned int startIdx = _indexFromOffset(offset);
    if (startIdx == kVLTableViewCellInvalidIndex) {
        startIdx = maxIdx;
    }
    offset.y += vordering == kVLTableViewFillTopDown ? -viewHeight : viewHeight;
    offset.x += viewSize.width / container->getScaleX();
    unsigned int endIdx = _indexFromOffset(offset);
    if (endIdx == kVLTableViewCellInvalidIndex) {
        endIdx = maxIdx;
    }

    // The list is sorted, so the cells before the range are at its front and the loop stops at the
    // first one inside. The front is read afresh on each pass, as a recycle listener may have
    // replaced the list.
    while (cellsUsed->count() > 0) {
        auto* cell = static_cast<VLTableViewCell*>(cellsUsed->objectAtIndex(0));
        if (cell->getIdx() >= startIdx) {
            break;
        }
        _moveCellOutOfSight(cell);
    }
    while (cellsUsed->count() > 0) {
        auto* cell = static_cast<VLTableViewCell*>(cellsUsed->lastObject());
        if (cell->getIdx() > maxIdx || cell->getIdx() <= endIdx) {
            break;
        }
        _moveCellOutOfSight(cell);
    }
    // Cells that stayed in view are left alone, so the source is asked only for indices without a
    // cell.
    for (unsigned int i = startIdx; i <= endIdx; ++i) {
        if (indices.find(i) == indices.end()) {
            updateCellAtIndex(i);
        }
    }
}

bool VLTableView::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    if (!isVisible()) {
        return false;
    }
    VLKeepAlive alive(this);
    const bool touchResult = VLScrollView::vlTouchBegan(touch, event);
    // The base class has updated the touches by now. A first finger picks the cell under it, if
    // that cell is shown; a second one makes the gesture a pinch and gives up the highlight.
    if (touches->count() == 1) {
        const unsigned int index = _indexFromOffset(container->convertTouchToNodeSpace(touch));
        touchedCell = index == kVLTableViewCellInvalidIndex ? nullptr : cellAtIndex(index);
        if (touchedCell && tableViewDelegate) {
            tableViewDelegate->tableCellHighlight(this, touchedCell);
        }
    } else if (touchedCell) {
        clearTouchedCell();
    }
    return touchResult;
}

void VLTableView::vlTouchMoved(VLTouch* touch, VLEvent* event)
{
    VLScrollView::vlTouchMoved(touch, event);
    // Once the base class counts the touch as moved it is a drag, and clearing the cell here keeps
    // its release from being reported as a tap.
    if (touchedCell && isTouchMoved()) {
        clearTouchedCell();
    }
}

void VLTableView::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    if (!isVisible()) {
        return;
    }
    VLKeepAlive alive(this);
    if (touchedCell) {
        // The bounding box is in the parent's space and the touch in world space, so the origin is
        // converted before the two are compared.
        VLRect box = boundingBox();
        box.origin = parent->convertToWorldSpace(box.origin);
        // The pointer is kept aside because clearTouchedCell nulls the field; the delegate thus
        // hears the unhighlight before the tap.
        VLTableViewCell* cell = touchedCell;
        clearTouchedCell();
        if (box.containsPoint(touch->getLocation()) && tableViewDelegate) {
            tableViewDelegate->tableCellTouched(this, cell);
        }
    }
    // The listeners above may drop the table, and alive keeps it valid for this last call.
    VLScrollView::vlTouchEnded(touch, event);
}

void VLTableView::vlTouchCancelled(VLTouch* touch, VLEvent* event)
{
    VLScrollView::vlTouchCancelled(touch, event);
    clearTouchedCell();
}

void VLTableView::unregisterAllScriptHandler()
{
    // Walks the handler types by number, so a type with a value outside these two ends would not
    // be unregistered here.
    for (int type = kTableViewScroll; type <= kNumberOfCellsInTableView; ++type) {
        unregisterScriptHandler(type);
    }
}

}  // namespace vela::extension
