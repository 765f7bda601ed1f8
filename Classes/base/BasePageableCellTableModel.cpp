/*
 * Keeps the page arithmetic of a cell grid and leaves the data to its owner. Page buttons and
 * updateDataSize both change currentPage within 1 to pageCount and then go through refreshPage,
 * which empties the cells and calls the owner's two listeners. The listeners should therefore be
 * set before the first updateDataSize, or that refresh has nobody to fill the cells. The buttons
 * live outside the grid and are tied to it by a reference and a touch listener, both undone in
 * letGoOfButtons.
 */
#include "base/BasePageableCellTableModel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "base/BaseCell.h"
#include "base/TouchRelay.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"

using namespace vela;

namespace {
const char* setOrNull(bool set)
{
    return set ? "set" : "null";
}
}  // namespace

BasePageableCellTableModel::~BasePageableCellTableModel()
{
    VLLog("BasePageableCellTableModel::~BasePageableCellTableModel");
    letGoOfButtons();
}

BasePageableCellTableModel* BasePageableCellTableModel::create(int rows, int columns, int columnGap, int rowGap)
{
    auto* model = new BasePageableCellTableModel();
    if (!model->init(rows, columns, columnGap, rowGap)) {
        // Nothing else refers to the model yet and it is not autoreleased, so a failed init has to
        // free it here.
        delete model;
        return nullptr;
    }
    return model;
}

bool BasePageableCellTableModel::init(int rowCount, int columnCount, int columnSpace, int rowSpace)
{
    if (!Layout::init()) {
        return false;
    }
    refreshCells = {};
    updatePageIndicator = {};
    rows = rowCount;
    columns = columnCount;
    columnGap = columnSpace;
    rowGap = rowSpace;
    currentPage = 1;
    pageCount = 1;
    return true;
}

void BasePageableCellTableModel::onEnter()
{
    Layout::onEnter();
    VLLog("BasePageableCellTableModel::onEnter---->retainCount:%u", retainCount());
    VLLog("BasePageableCellTableModel::onEnter---->refreshCells:%s updatePageIndicator:%s",
          setOrNull(static_cast<bool>(refreshCells)), setOrNull(static_cast<bool>(updatePageIndicator)));
}

void BasePageableCellTableModel::onExit()
{
    VLLog("BasePageableCellTableModel::onExit---->retainCount:%u", retainCount());
    VLLog("BasePageableCellTableModel::onExit---->refreshCells:%s updatePageIndicator:%s",
          setOrNull(static_cast<bool>(refreshCells)), setOrNull(static_cast<bool>(updatePageIndicator)));
    Layout::onExit();
}

void BasePageableCellTableModel::addUpdateInfoEventListener(VLObject* owner, RefreshCellsListener refresh,
                                                            PageIndicatorListener indicator)
{
    VLLog("BasePageableCellTableModel::addUpdateInfoEventListener---->this:%p refreshCells:%s updatePageIndicator:%s",
          static_cast<void*>(this), setOrNull(static_cast<bool>(refresh)), setOrNull(static_cast<bool>(indicator)));
    refreshCells = {owner, std::move(refresh)};
    updatePageIndicator = {owner, std::move(indicator)};
}

void BasePageableCellTableModel::letGoOfButtons()
{
    for (ui::Button* button : {previousButton, nextButton}) {
        if (button) {
            // The button's listener captures the model by bare pointer; it has to go before the
            // model does, as the button may live on in its layout.
            TouchRelay::listen(button, nullptr, nullptr);
            button->release();
        }
    }
    previousButton = nullptr;
    nextButton = nullptr;
}

void BasePageableCellTableModel::attachPageButton(ui::Button* previous, ui::Button* next)
{
    // Detaches the earlier pair first, so replaced buttons no longer turn pages and their
    // references are given back. Passing null for both just detaches.
    letGoOfButtons();
    previousButton = previous;
    nextButton = next;
    if (previous) {
        previous->retain();
        TouchRelay::listen(previous, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
            onTouchPreviousPageButton(sender, type);
        });
    }
    if (next) {
        next->retain();
        TouchRelay::listen(next, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
            onTouchNextPageButton(sender, type);
        });
    }
}

void BasePageableCellTableModel::onTouchPreviousPageButton(VLObject*, ui::TouchEventType event)
{
    // Reacts to the end of a touch only, so one tap turns one page; on page 1 it does nothing, not
    // even a refresh.
    if (event == ui::TOUCH_EVENT_ENDED && currentPage > 1) {
        --currentPage;
        refreshPage();
    }
}

void BasePageableCellTableModel::onTouchNextPageButton(VLObject*, ui::TouchEventType event)
{
    if (event == ui::TOUCH_EVENT_ENDED && currentPage < pageCount) {
        ++currentPage;
        refreshPage();
    }
}

void BasePageableCellTableModel::updateDataSize(int count)
{
    VLLog("BasePageableCellTableModel::updateDataSize <%d>", count);
    const int pageSize = rows * columns;
    // Rounds up: with 3 rows of 5, 31 items give (31 + 14) / 15 = 3 pages. An empty list or an
    // empty grid gives 0, which the next line raises to 1.
    const int pages = pageSize > 0 && count > 0 ? (count + pageSize - 1) / pageSize : 0;
    pageCount = pages > 0 ? pages : 1;
    // When the list shrinks, the player is moved to the new last page: on page 3 with 12 items
    // left and 15 cells, page 1 is shown.
    if (currentPage > pageCount) {
        currentPage = pageCount;
    }
    // Refreshes even if the page numbers stay the same, since the items themselves may have
    // changed.
    refreshPage();
}

void BasePageableCellTableModel::pushCell(BaseCell* cell, int row, int column)
{
    if (!cell) {
        return;
    }
    cell->setTouchEnabled(true);
    const VLSize size = cell->getSize();
    // Positions are cell centres. With 3 rows, cells of 100 x 100 and gaps of 4, row 0 lies at y =
    // 2 * 104 - 50 = 158 and row 2 at -50, while column 1 lies at x = 154.
    cell->setPosition(VLPoint(column * (size.width + columnGap) + size.width / 2,
                              (rows - row - 1) * (size.height + rowGap) - size.height / 2));
    addChild(cell);
}

void BasePageableCellTableModel::clearCell()
{
    vlForEachStillListed(getChildren(), [](VLObject* child) {
        // Children that are no cells, and cells not in use, are passed over.
        auto* cell = dynamic_cast<BaseCell*>(child);
        if (cell && cell->isUsing()) {
            cell->clearCell();
        }
    });
}

void BasePageableCellTableModel::refreshPage()
{
    // A listener may drop the last outside reference to the table, and the lines after it still
    // use its members.
    VLKeepAlive alive(this);
    // Emptied before the owner fills them, so on a short last page the cells left over stay blank.
    clearCell();
    VLLog("BasePageableCellTableModel::refreshPage this:%p refreshCells:%s updatePageIndicator:%s",
          static_cast<void*>(this), setOrNull(static_cast<bool>(refreshCells)),
          setOrNull(static_cast<bool>(updatePageIndicator)));
    updatePageIndicator.send(this, currentPage, pageCount);
    const int first = (currentPage - 1) * rows * columns;
    // The end is not cut to the list: page 3 of 31 items with 15 cells asks for 30 to 45, so the
    // owner has to stop at its own last item.
    refreshCells.send(this, first, first + rows * columns, getChildren());
}
