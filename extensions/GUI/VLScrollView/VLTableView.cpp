#include "GUI/VLScrollView/VLTableView.h"

#include "GUI/VLScrollView/VLSorting.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::extension {

VLTableView::~VLTableView()
{
    vlReleaseNull(_cellsUsed);
    vlReleaseNull(_cellsFreed);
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
    _cellsUsed = new VLArrayForObjectSorting();
    _cellsFreed = new VLArrayForObjectSorting();
    _indices.clear();
    _vordering = kVLTableViewFillBottomUp;
    setDirection(kVLScrollViewDirectionVertical);
    VLScrollView::setDelegate(this);
    return true;
}

void VLTableView::setVerticalFillOrder(VLTableViewVerticalFillOrder order)
{
    if (_vordering == order) {
        return;
    }
    _vordering = order;
    if (_cellsUsed->count() > 0) {
        reloadData();
    }
}

void VLTableView::reloadData()
{
    // A recycle listener may reload the table again or let go of it: the
    // table is held, and the cells in use are taken out before any is told.
    VLKeepAlive alive(this);
    _oldDirection = kVLScrollViewDirectionNone;
    clearTouchedCell();
    VLArrayForObjectSorting* recycled = _cellsUsed;
    _cellsUsed = new VLArrayForObjectSorting();
    _indices.clear();
    for (VLObject* object : *recycled) {
        auto* cell = static_cast<VLTableViewCell*>(object);
        if (_tableViewDelegate) {
            _tableViewDelegate->tableCellWillRecycle(this, cell);
        }
        _cellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == _container) {
            _container->removeChild(cell, true);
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
    if (_indices.find(idx) == _indices.end()) {
        return nullptr;
    }
    return dynamic_cast<VLTableViewCell*>(_cellsUsed->objectWithObjectID(idx));
}

unsigned int VLTableView::sourceCount()
{
    const unsigned int count = _dataSource ? _dataSource->numberOfCellsInTableView(this) : 0;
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
    if (_cellsPositions.size() != static_cast<size_t>(count) + 1) {
        _updateCellPositions();
    }
    return count;
}

void VLTableView::showCell(unsigned int idx)
{
    VLTableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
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
    if (count == 0 || idx > count - 1) {
        return;
    }
    if (VLTableViewCell* cell = cellAtIndex(idx)) {
        _moveCellOutOfSight(cell);
    }
    showCell(idx);
}

void VLTableView::placeUsedCells()
{
    _indices.clear();
    for (VLObject* object : *_cellsUsed) {
        auto* cell = static_cast<VLTableViewCell*>(object);
        _setIndexForCell(cell->getIdx(), cell);
        _indices.insert(cell->getIdx());
    }
}

void VLTableView::insertCellAtIndex(unsigned int idx)
{
    if (idx == kVLTableViewCellInvalidIndex) {
        return;
    }
    const unsigned int count = cellCount();
    if (count == 0 || idx > count - 1) {
        return;
    }
    if (auto* cell = dynamic_cast<VLTableViewCell*>(_cellsUsed->objectWithObjectID(idx))) {
        for (unsigned int i = _cellsUsed->indexOfObject(cell); i < _cellsUsed->count(); ++i) {
            auto* moved = static_cast<VLTableViewCell*>(_cellsUsed->objectAtIndex(i));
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
    const unsigned int newIdx = _cellsUsed->indexOfSortedObject(cell);
    _moveCellOutOfSight(cell);
    for (unsigned int i = newIdx; i < _cellsUsed->count(); ++i) {
        auto* moved = static_cast<VLTableViewCell*>(_cellsUsed->objectAtIndex(i));
        moved->setIdx(moved->getIdx() - 1);
    }
    // The content shrinks with the removed cell.
    _updateCellPositions();
    _updateContentSize();
    placeUsedCells();
}

VLTableViewCell* VLTableView::dequeueCell()
{
    if (_cellsFreed->count() == 0) {
        return nullptr;
    }
    auto* cell = static_cast<VLTableViewCell*>(_cellsFreed->objectAtIndex(0));
    cell->retain();
    _cellsFreed->removeObjectAtIndex(0);
    cell->autorelease();
    return cell;
}

void VLTableView::_updateCellPositions()
{
    const unsigned int count = sourceCount();
    _cellsPositions.assign(static_cast<size_t>(count) + 1, 0.0f);
    float position = 0;
    for (unsigned int i = 0; i < count; ++i) {
        _cellsPositions[i] = position;
        const VLSize size = _dataSource->tableCellSizeForIndex(this, i);
        position += getDirection() == kVLScrollViewDirectionHorizontal ? size.width : size.height;
    }
    _cellsPositions[count] = position;
}

void VLTableView::_updateContentSize()
{
    const unsigned int count = sourceCount();
    VLSize size = VLSizeZero;
    if (count > 0 && _cellsPositions.size() > count) {
        const float length = _cellsPositions[count];
        size = getDirection() == kVLScrollViewDirectionHorizontal ? VLSize(length, _viewSize.height)
                                                                  : VLSize(_viewSize.width, length);
    }
    setContentSize(size);
    if (_oldDirection != _direction) {
        if (_direction == kVLScrollViewDirectionHorizontal) {
            setContentOffset(VLPoint(0, 0));
        } else {
            setContentOffset(VLPoint(0, minContainerOffset().y));
        }
        _oldDirection = _direction;
    }
}

VLPoint VLTableView::_offsetFromIndex(unsigned int index)
{
    const float start = index < _cellsPositions.size() ? _cellsPositions[index] : 0.0f;
    VLPoint offset = getDirection() == kVLScrollViewDirectionHorizontal ? VLPoint(start, 0) : VLPoint(0, start);
    const VLSize cellSize = _dataSource->tableCellSizeForIndex(this, index);
    if (_vordering == kVLTableViewFillTopDown) {
        offset.y = _container->getContentSize().height - offset.y - cellSize.height;
    }
    return offset;
}

long VLTableView::__indexFromOffset(VLPoint offset)
{
    long low = 0;
    long high = static_cast<long>(_cellsPositions.size()) - 2;  // the last cell
    const float search = getDirection() == kVLScrollViewDirectionHorizontal ? offset.x : offset.y;
    while (high >= low) {
        const long index = low + (high - low) / 2;
        const float cellStart = _cellsPositions[index];
        const float cellEnd = _cellsPositions[index + 1];
        if (search >= cellStart && search <= cellEnd) {
            return index;
        }
        if (search < cellStart) {
            high = index - 1;
        } else {
            low = index + 1;
        }
    }
    return low <= 0 ? 0 : -1;
}

unsigned int VLTableView::_indexFromOffset(VLPoint offset)
{
    const long maxIdx = static_cast<long>(cellCount()) - 1;
    if (_vordering == kVLTableViewFillTopDown) {
        offset.y = _container->getContentSize().height - offset.y;
    }
    const long index = __indexFromOffset(offset);
    if (index == -1 || index > maxIdx) {
        return kVLTableViewCellInvalidIndex;
    }
    return static_cast<unsigned int>(index);
}

void VLTableView::clearTouchedCell()
{
    VLKeepAlive alive(this);
    if (_touchedCell && _tableViewDelegate) {
        _tableViewDelegate->tableCellUnhighlight(this, _touchedCell);
    }
    _touchedCell = nullptr;
}

void VLTableView::_moveCellOutOfSight(VLTableViewCell* cell)
{
    // A cell recycled under the finger is no longer the touched one.
    if (cell == _touchedCell) {
        clearTouchedCell();
    }
    VLKeepAlive alive(this, cell);
    if (_tableViewDelegate) {
        _tableViewDelegate->tableCellWillRecycle(this, cell);
        // The listener reloaded the table, which recycled the cell.
        if (!_cellsUsed->containsObject(cell)) {
            return;
        }
    }
    _cellsFreed->addObject(cell);
    _cellsUsed->removeSortedObject(cell);
    _indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == _container) {
        _container->removeChild(cell, true);
    }
}

void VLTableView::_setIndexForCell(unsigned int index, VLTableViewCell* cell)
{
    cell->setAnchorPoint(VLPoint(0, 0));
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
}

void VLTableView::_addCellIfNecessary(VLTableViewCell* cell)
{
    if (cell->getParent() != _container) {
        _container->addChild(cell);
    }
    _cellsUsed->insertSortedObject(cell);
    _indices.insert(cell->getIdx());
}

void VLTableView::scrollViewDidScroll(VLScrollView*)
{
    const unsigned int count = cellCount();
    if (count == 0) {
        return;
    }
    if (_tableViewDelegate) {
        _tableViewDelegate->scrollViewDidScroll(this);
    }
    const unsigned int maxIdx = count - 1;
    VLPoint offset = getContentOffset() * -1;
    const float viewHeight = _viewSize.height / _container->getScaleY();
    if (_vordering == kVLTableViewFillTopDown) {
        offset.y += viewHeight;
    }
    unsigned int startIdx = _indexFromOffset(offset);
    if (startIdx == kVLTableViewCellInvalidIndex) {
        startIdx = maxIdx;
    }
    offset.y += _vordering == kVLTableViewFillTopDown ? -viewHeight : viewHeight;
    offset.x += _viewSize.width / _container->getScaleX();
    unsigned int endIdx = _indexFromOffset(offset);
    if (endIdx == kVLTableViewCellInvalidIndex) {
        endIdx = maxIdx;
    }

    while (_cellsUsed->count() > 0) {
        auto* cell = static_cast<VLTableViewCell*>(_cellsUsed->objectAtIndex(0));
        if (cell->getIdx() >= startIdx) {
            break;
        }
        _moveCellOutOfSight(cell);
    }
    while (_cellsUsed->count() > 0) {
        auto* cell = static_cast<VLTableViewCell*>(_cellsUsed->lastObject());
        if (cell->getIdx() > maxIdx || cell->getIdx() <= endIdx) {
            break;
        }
        _moveCellOutOfSight(cell);
    }
    for (unsigned int i = startIdx; i <= endIdx; ++i) {
        if (_indices.find(i) == _indices.end()) {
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
    if (_touches->count() == 1) {
        const unsigned int index = _indexFromOffset(_container->convertTouchToNodeSpace(touch));
        _touchedCell = index == kVLTableViewCellInvalidIndex ? nullptr : cellAtIndex(index);
        if (_touchedCell && _tableViewDelegate) {
            _tableViewDelegate->tableCellHighlight(this, _touchedCell);
        }
    } else if (_touchedCell) {
        clearTouchedCell();
    }
    return touchResult;
}

void VLTableView::vlTouchMoved(VLTouch* touch, VLEvent* event)
{
    VLScrollView::vlTouchMoved(touch, event);
    if (_touchedCell && isTouchMoved()) {
        clearTouchedCell();
    }
}

void VLTableView::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    if (!isVisible()) {
        return;
    }
    VLKeepAlive alive(this);
    if (_touchedCell) {
        VLRect box = boundingBox();
        box.origin = parent->convertToWorldSpace(box.origin);
        VLTableViewCell* cell = _touchedCell;
        clearTouchedCell();
        if (box.containsPoint(touch->getLocation()) && _tableViewDelegate) {
            _tableViewDelegate->tableCellTouched(this, cell);
        }
    }
    VLScrollView::vlTouchEnded(touch, event);
}

void VLTableView::vlTouchCancelled(VLTouch* touch, VLEvent* event)
{
    VLScrollView::vlTouchCancelled(touch, event);
    clearTouchedCell();
}

void VLTableView::unregisterAllScriptHandler()
{
    for (int type = kTableViewScroll; type <= kNumberOfCellsInTableView; ++type) {
        unregisterScriptHandler(type);
    }
}

}  // namespace vela::extension
