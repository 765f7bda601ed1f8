/*
 * Keeps a sorted list of fashion ids and lets a table model page through it over a fixed set of
 * cells. init must come first, as it makes the table, the cells and the listeners. update then
 * rebuilds the list and gives the table its new size; the table calls back with an index range to
 * fill and with the page to show. Touches on the cells end in the owner's listener.
 */
#include "view/common/FashionBagPages.h"

#include "base/BasePageableCellTableModel.h"
#include "base/BaseTextualPageIndicator.h"
#include "cocoa/VLArray.h"
#include "model/data/GoodsData.h"
#include "model/proxy/EquipProxy.h"
#include "pb/equip.pb.h"
#include "pb/goods.pb.h"
#include "tips/RoleFashionBag.h"

#include <algorithm>

using namespace vela;

FashionBagPages::~FashionBagPages()
{
    // The table is null when init never ran or could not make it.
    if (pageTable) {
        pageTable->release();
    }
}

bool FashionBagPages::init(ui::Widget* owner, Shape shape, ui::Button* previous, ui::Button* next, TapListener onTap)
{
    tapped = std::move(onTap);
    pageIndicator = BaseTextualPageIndicator::create();
    pageTable = BasePageableCellTableModel::create(shape.rows, shape.columns, shape.columnGap, shape.rowGap);
    if (!pageIndicator || !pageTable) {
        return false;
    }
    // The listeners capture this, so the object must outlive the table's calls to them.
    pageTable->addUpdateInfoEventListener(
        owner, [this](int first, int end, VLArray* tableCells) { refreshItemCell(first, end, tableCells); },
        [this](int page, int pageCount) {
            currentPage = page;
            pageIndicator->setPageInfo(page, pageCount);
        });
    pageTable->attachPageButton(previous, next);
    pageTable->refreshPage();
    for (int i = 0; i < shape.rows * shape.columns; ++i) {
        RoleFashionBag* cell = RoleFashionBag::create(kCellBackground);
        if (!cell) {
            return false;
        }
        cell->addTouchEventListener(owner, [this](VLObject* sender, ui::TouchEventType event) {
            onTouchCellHandler(static_cast<RoleFashionBag*>(sender), event);
        });
        // Cells are placed row by row: with 2 rows of 6, cell 7 goes to row 1, column 1, both
        // counted from 0.
        pageTable->pushCell(cell, i / shape.columns, i % shape.columns);
        cells.push_back(cell);
    }
    return true;
}

void FashionBagPages::update()
{
    std::vector<pb::CharacterGoodsItemDef*> items =
        GoodsData::getInstance()->getCharacterGoodsByFirstType(pb::FirstType::FASHION, true);
    // A stable sort, so pieces of equal quality keep the order in which the goods data lists them.
    std::stable_sort(items.begin(), items.end(), sortBagItems);
    fashions.clear();
    for (const pb::CharacterGoodsItemDef* item : items) {
        fashions.push_back(item->itemid());
    }
    pageTable->updateDataSize(static_cast<int>(fashions.size()));
}

void FashionBagPages::refreshItemCell(int first, int end, VLArray* tableCells)
{
    // The range may run past the list on the last page: 12 to 24 with 14 fashions is cut to 12 to
    // 14, and two cells are filled.
    end = std::min(end, static_cast<int>(fashions.size()));
    GoodsData* goods = GoodsData::getInstance();
    for (int index = std::max(first, 0); index < end; ++index) {
        // Each fashion goes to the first cell not in use. This relies on the table's cells being
        // free when the call starts, and on setItemInfo marking a cell as used, or the next
        // fashion would land in the same one. With no free cell the fashion is skipped.
        for (unsigned i = 0; tableCells && i < tableCells->count(); ++i) {
            auto* cell = dynamic_cast<RoleFashionBag*>(tableCells->objectAtIndex(i));
            if (cell && !cell->isUsing()) {
                cell->setItemInfo(goods->getCharacterGoods(fashions[index]));
                break;
            }
        }
    }
}

void FashionBagPages::onTouchCellHandler(RoleFashionBag* cell, ui::TouchEventType event)
{
    if (event == ui::TOUCH_EVENT_BEGAN) {
        cell->setScale(kPressedScale);
        return;
    }
    if (event != ui::TOUCH_EVENT_ENDED && event != ui::TOUCH_EVENT_CANCELED) {
        return;
    }
    // Both an ended and a cancelled touch restore the size, but only an ended one can reach the
    // listener. An empty cell grows and shrinks too, without a tap.
    cell->setScale(1.0f);
    if (event == ui::TOUCH_EVENT_ENDED && cell->isUsing()) {
        if (const pb::CharacterGoodsItemDef* item = cell->getItemInfo()) {
            tapped(*item);
        }
    }
}

bool FashionBagPages::sortBagItems(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b)
{
    EquipProxy* equips = EquipProxy::getInstance();
    const pb::CharacterEquipDef* first = equips->getEquipInfo(a->itemid());
    const pb::CharacterEquipDef* second = equips->getEquipInfo(b->itemid());
    if (first && second) {
        // Equal qualities give false both ways, as the sort needs for items that tie.
        return first->quality() > second->quality();
    }
    if (first || second) {
        return first != nullptr;
    }
    // Ids compare as text, so "9" comes before "10".
    return a->itemid() > b->itemid();
}
