#include "base/BasePageableCellTableModel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "base/BaseCell.h"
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
    listenerTarget = nullptr;
    refreshCells = nullptr;
    updatePageIndicator = nullptr;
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
    VLLog(
        "BasePageableCellTableModel::onEnter---->pageableCellTableEventTarget:%p refreshCellSelector:%s "
        "updatePageIndicatorSelector:%s",
        static_cast<void*>(listenerTarget), setOrNull(refreshCells), setOrNull(updatePageIndicator));
}

void BasePageableCellTableModel::onExit()
{
    VLLog("BasePageableCellTableModel::onExit---->retainCount:%u", retainCount());
    VLLog(
        "BasePageableCellTableModel::onExit---->pageableCellTableEventTarget:%p refreshCellSelector:%s "
        "updatePageIndicatorSelector:%s",
        static_cast<void*>(listenerTarget), setOrNull(refreshCells), setOrNull(updatePageIndicator));
    Layout::onExit();
}

void BasePageableCellTableModel::addUpdateInfoEventListener(VLObject* target, SEL_RefreshCells refresh,
                                                            SEL_UpdatePageIndicator indicator)
{
    listenerTarget = target;
    refreshCells = refresh;
    updatePageIndicator = indicator;
    VLLog(
        "BasePageableCellTableModel::addUpdateInfoEventListener---->this:%p pageableCellTableEventTarget:%p "
        "refreshCellSelector:%s updatePageIndicatorSelector:%s",
        static_cast<void*>(this), static_cast<void*>(target), setOrNull(refresh), setOrNull(indicator));
}

void BasePageableCellTableModel::letGoOfButtons()
{
    for (ui::Button* button : {previousButton, nextButton}) {
        if (button) {
            button->addTouchEventListener(nullptr, nullptr);
            button->release();
        }
    }
    previousButton = nullptr;
    nextButton = nullptr;
}

void BasePageableCellTableModel::attachPageButton(ui::Button* previous, ui::Button* next)
{
    letGoOfButtons();
    previousButton = previous;
    nextButton = next;
    if (previous) {
        previous->retain();
        previous->addTouchEventListener(this,
                                        toucheventselector(BasePageableCellTableModel::onTouchPreviousPageButton));
    }
    if (next) {
        next->retain();
        next->addTouchEventListener(this, toucheventselector(BasePageableCellTableModel::onTouchNextPageButton));
    }
}

void BasePageableCellTableModel::onTouchPreviousPageButton(VLObject*, ui::TouchEventType event)
{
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
    const int pages = pageSize > 0 && count > 0 ? (count + pageSize - 1) / pageSize : 0;
    pageCount = pages > 0 ? pages : 1;
    if (currentPage > pageCount) {
        currentPage = pageCount;
    }
    refreshPage();
}

void BasePageableCellTableModel::pushCell(BaseCell* cell, int row, int column)
{
    if (!cell) {
        return;
    }
    cell->setTouchEnabled(true);
    const VLSize size = cell->getSize();
    cell->setPosition(VLPoint(column * (size.width + columnGap) + size.width / 2,
                              (rows - row - 1) * (size.height + rowGap) - size.height / 2));
    addChild(cell);
}

void BasePageableCellTableModel::clearCell()
{
    vlForEachStillListed(getChildren(), [](VLObject* child) {
        auto* cell = dynamic_cast<BaseCell*>(child);
        if (cell && cell->isUsing()) {
            cell->clearCell();
        }
    });
}

void BasePageableCellTableModel::refreshPage()
{
    VLKeepAlive alive(this, listenerTarget);
    clearCell();
    VLLog(
        "BasePageableCellTableModel::refreshPage this:%p target_:%p refreshCellSelector_:%s "
        "updatePageIndicatorSelector_:%s",
        static_cast<void*>(this), static_cast<void*>(listenerTarget), setOrNull(refreshCells),
        setOrNull(updatePageIndicator));
    if (!listenerTarget) {
        return;
    }
    if (updatePageIndicator) {
        (listenerTarget->*updatePageIndicator)(currentPage, pageCount);
    }
    if (refreshCells && listenerTarget) {
        const int first = (currentPage - 1) * rows * columns;
        (listenerTarget->*refreshCells)(first, first + rows * columns, getChildren());
    }
}
