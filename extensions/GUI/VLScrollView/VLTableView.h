#pragma once

#include "GUI/VLScrollView/VLScrollView.h"
#include "GUI/VLScrollView/VLTableViewCell.h"

#include <set>
#include <vector>

namespace vela::extension {

class VLTableView;
class VLArrayForObjectSorting;

typedef enum {
    kVLTableViewFillTopDown,
    kVLTableViewFillBottomUp,
} VLTableViewVerticalFillOrder;

// Script event types of the table view.
enum {
    kTableViewScroll = 0,
    kTableViewZoom,
    kTableCellTouched,
    kTableCellHighLight,
    kTableCellUnhighLight,
    kTableCellWillRecycle,
    kTableCellSizeForIndex,
    kTableCellSizeAtIndex,
    kNumberOfCellsInTableView,
};

// Hears of touched, highlighted and recycled cells besides the scrolling.
class VLTableViewDelegate : public VLScrollViewDelegate {
public:
    virtual void tableCellTouched(VLTableView* table, VLTableViewCell* cell) = 0;
    virtual void tableCellHighlight(VLTableView*, VLTableViewCell*) {}
    virtual void tableCellUnhighlight(VLTableView*, VLTableViewCell*) {}
    virtual void tableCellWillRecycle(VLTableView*, VLTableViewCell*) {}
};

// Supplies a table's cells and their sizes.
class VLTableViewDataSource {
public:
    virtual ~VLTableViewDataSource() = default;
    virtual VLSize tableCellSizeForIndex(VLTableView* table, unsigned int) { return cellSizeForTable(table); }
    virtual VLSize cellSizeForTable(VLTableView*) { return VLSizeZero; }
    // A null cell is skipped (logged); the index stays empty.
    virtual VLTableViewCell* tableCellAtIndex(VLTableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(VLTableView* table) = 0;
};

// A scroll view that shows a column (vertical) or a row (horizontal) of
// cells from a data source and keeps as nodes only those at least partly
// in the window. A cell that leaves it is recycled into a free list, from
// which the data source takes it back with dequeueCell. The data source
// and the delegate are not retained. Main thread only.
class VLTableView : public VLScrollView, public VLScrollViewDelegate {
public:
    VLTableView() = default;
    ~VLTableView() override;

    // Null when the init fails.
    static VLTableView* create(VLTableViewDataSource* dataSource, VLSize size);
    static VLTableView* create(VLTableViewDataSource* dataSource, VLSize size, VLNode* container);

    bool initWithViewSize(VLSize size, VLNode* container = nullptr);

    VLTableViewDataSource* getDataSource() { return dataSource; }
    void setDataSource(VLTableViewDataSource* source) { dataSource = source; }
    VLTableViewDelegate* getDelegate() { return tableViewDelegate; }
    void setDelegate(VLTableViewDelegate* delegate) { tableViewDelegate = delegate; }
    // A change reloads the data when cells are shown.
    void setVerticalFillOrder(VLTableViewVerticalFillOrder order);
    VLTableViewVerticalFillOrder getVerticalFillOrder() { return vordering; }

    // Every shown cell recycled, then the cells and sizes asked again.
    void reloadData();
    // The shown cell of that index, or null.
    VLTableViewCell* cellAtIndex(unsigned int idx);
    void updateCellAtIndex(unsigned int idx);
    // The shown cells from idx on move one index up.
    void insertCellAtIndex(unsigned int idx);
    // The shown cells after idx move one index down.
    void removeCellAtIndex(unsigned int idx);
    // The oldest recycled cell (autoreleased), or null.
    VLTableViewCell* dequeueCell();

    virtual void scrollViewDidScroll(VLScrollView* view) override;
    virtual void scrollViewDidZoom(VLScrollView*) override {}

    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;
    void vlTouchCancelled(VLTouch* touch, VLEvent* event) override;

    void _updateContentSize();
    void unregisterAllScriptHandler();

    // The most cells laid out, whatever the data source counts.
    static constexpr unsigned int kMaxCells = 1u << 16;

protected:
    unsigned int _indexFromOffset(VLPoint offset);
    VLPoint _offsetFromIndex(unsigned int index);
    void _moveCellOutOfSight(VLTableViewCell* cell);
    void _setIndexForCell(unsigned int index, VLTableViewCell* cell);
    void _addCellIfNecessary(VLTableViewCell* cell);
    void _updateCellPositions();

private:
    long __indexFromOffset(VLPoint offset);
    // The data source's count, at most kMaxCells: each cell costs a position
    // and a size asked of the source, and the count may come from a script.
    unsigned int sourceCount();
    // The data source's count, with the cell positions made to match it.
    unsigned int cellCount();
    // Every shown cell placed at its index again, and the used-index set rebuilt.
    void placeUsedCells();
    // The data source's cell for idx placed and shown; a null cell is skipped.
    void showCell(unsigned int idx);
    void clearTouchedCell();

    VLTableViewCell* touchedCell = nullptr;
    VLTableViewVerticalFillOrder vordering = kVLTableViewFillBottomUp;
    std::set<unsigned int> indices;
    std::vector<float> cellsPositions;
    VLArrayForObjectSorting* cellsUsed = nullptr;
    VLArrayForObjectSorting* cellsFreed = nullptr;
    VLTableViewDataSource* dataSource = nullptr;
    VLTableViewDelegate* tableViewDelegate = nullptr;
    VLScrollViewDirection oldDirection = kVLScrollViewDirectionNone;
};

}  // namespace vela::extension
