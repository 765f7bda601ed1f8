#pragma once

#include "Studio/GUI/Layouts/UILayout.h"
#include "base/ViewCallback.h"

#include <functional>

class BaseCell;
namespace vela::ui {
class Button;
}

// The owner's side of a pageable table: fill the cells with the data items
// first to end (exclusive), and show the page numbers.
using RefreshCellsListener = std::function<void(int first, int end, vela::VLArray* cells)>;
using PageIndicatorListener = std::function<void(int currentPage, int pageCount)>;

// A fixed grid of rows by columns of reusable cells that pages through a
// longer list the owner keeps, with a previous and a next button. On every
// page change or data change it clears the cells in use and asks the owner
// to fill them with the page's items and to show the page numbers. Pages
// count from 1; there is always at least one. create returns the model with
// one reference the caller holds (not autoreleased). The listeners' owner
// is not retained (it is held while they run); the page buttons are held, and let go of the model when it
// goes. Main thread only.
//
//     table = BasePageableCellTableModel::create(3, 5, 4, 4);
//     table->addUpdateInfoEventListener(
//         this, [this](int first, int end, vela::VLArray* cells) { fill(first, end, cells); },
//         [this](int page, int pages) { showPage(page, pages); });
//     table->attachPageButton(previous, next);
//     table->pushCell(cell, row, column);  // rows x columns times
//     table->updateDataSize(items.size());
class BasePageableCellTableModel : public vela::ui::Layout {
public:
    ~BasePageableCellTableModel() override;
    static BasePageableCellTableModel* create(int rows, int columns, int columnGap, int rowGap);

    using Layout::init;
    virtual bool init(int rows, int columns, int columnGap, int rowGap);
    void onEnter() override;
    void onExit() override;

    void addUpdateInfoEventListener(vela::VLObject* owner, RefreshCellsListener refreshCells,
                                    PageIndicatorListener updatePageIndicator);
    void attachPageButton(vela::ui::Button* previous, vela::ui::Button* next);
    void onTouchPreviousPageButton(vela::VLObject* sender, vela::ui::TouchEventType event);
    void onTouchNextPageButton(vela::VLObject* sender, vela::ui::TouchEventType event);
    void updateDataSize(int count);
    // Row 0 is the top row.
    void pushCell(BaseCell* cell, int row, int column);
    // Clears the cells in use.
    void clearCell();
    void refreshPage();

    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }

private:
    void letGoOfButtons();

    int columnGap = 0;
    int rowGap = 0;
    int currentPage = 1;
    int pageCount = 1;
    int rows = 0;
    int columns = 0;
    ViewCallback<void(int, int, vela::VLArray*)> refreshCells;
    ViewCallback<void(int, int)> updatePageIndicator;
    vela::ui::Button* previousButton = nullptr;
    vela::ui::Button* nextButton = nullptr;
};
