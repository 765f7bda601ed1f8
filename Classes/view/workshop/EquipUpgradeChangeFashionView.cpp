#include "view/workshop/EquipUpgradeChangeFashionView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "base/BasePageableCellTableModel.h"
#include "base/BaseTextualPageIndicator.h"
#include "cocoa/VLArray.h"
#include "manager/ManagerNotices.h"
#include "model/data/GoodsData.h"
#include "model/proxy/EquipProxy.h"
#include "pb/equip.pb.h"
#include "pb/goods.pb.h"
#include "tips/TipsManager.h"
#include "view/workshop/RoleFashionBag.h"

#include <algorithm>

using namespace vela;

namespace {
constexpr int kFashionColumnGap = 35;
constexpr int kFashionRowGap = 10;
const VLPoint kFashionTablePosition(-330, -67);
// The mall's tab of fashions.
constexpr int kMallFashionTab = 3;
constexpr const char* kFashionCellBackground = "ui/common/grid/goods_cell.png";
}  // namespace

EquipUpgradeChangeFashionView::~EquipUpgradeChangeFashionView()
{
    if (pageTable) {
        pageTable->release();
    }
}

bool EquipUpgradeChangeFashionView::init()
{
    ui::Widget* root =
        Widget::init() && layout.load("EquipUpgradeChangeFashionView", kLayout) ? layout.root() : nullptr;
    if (!root) {
        return false;
    }
    addChild(root);
    auto* previous = layout.find<ui::Button>("pre_page_btn");
    auto* next = layout.find<ui::Button>("next_page_btn");
    auto* bg = layout.find<ui::ImageView>("bg");
    auto* pageNumberBg = layout.find<ui::ImageView>("page_num_bg");
    if (!previous || !next || !bg || !pageNumberBg || !layout.find<ui::Button>("to_choose_btn") ||
        !layout.onTap("to_choose_btn", [] { ManagerNotices::kShowMallPanel.post(kMallFashionTab); })) {
        return false;
    }
    pageIndicator = BaseTextualPageIndicator::create();
    pageTable = BasePageableCellTableModel::create(kRows, kColumns, kFashionColumnGap, kFashionRowGap);
    if (!pageIndicator || !pageTable) {
        return false;
    }
    pageNumberBg->addChild(pageIndicator);
    pageTable->setPosition(kFashionTablePosition);
    pageTable->addUpdateInfoEventListener(
        this, [this](int first, int end, VLArray* tableCells) { refreshItemCell(first, end, tableCells); },
        [this](int page, int pageCount) { updatePageIndicator(page, pageCount); });
    pageTable->attachPageButton(previous, next);
    pageTable->refreshPage();
    bg->addChild(pageTable);
    for (int i = 0; i < kCells; ++i) {
        RoleFashionBag* cell = RoleFashionBag::create(kFashionCellBackground);
        if (!cell) {
            return false;
        }
        cell->addTouchEventListener(this, [this](VLObject* sender, ui::TouchEventType event) {
            onTouchCellHandler(static_cast<RoleFashionBag*>(sender), event);
        });
        pageTable->pushCell(cell, i / kColumns, i % kColumns);
        cells[i] = cell;
    }
    return true;
}

void EquipUpgradeChangeFashionView::onEnter()
{
    Widget::onEnter();
    observations.push_back(ManagerNotices::kUpdatePlayerGoodsInfo.observe([this] { updateFashionList(); }));
    observations.push_back(ManagerNotices::kUpdatePlayerAvatarInfo.observe([this] { updateFashionList(); }));
}

void EquipUpgradeChangeFashionView::onExit()
{
    Widget::onExit();
    observations.clear();
}

void EquipUpgradeChangeFashionView::updateFashionList()
{
    std::vector<pb::CharacterGoodsItemDef*> items =
        GoodsData::getInstance()->getCharacterGoodsByFirstType(pb::FirstType::FASHION, true);
    std::stable_sort(items.begin(), items.end(), sortBagItems);
    fashions.clear();
    for (const pb::CharacterGoodsItemDef* item : items) {
        fashions.push_back(item->itemid());
    }
    pageTable->updateDataSize(static_cast<int>(fashions.size()));
}

void EquipUpgradeChangeFashionView::refreshItemCell(int first, int end, VLArray* tableCells)
{
    end = std::min(end, static_cast<int>(fashions.size()));
    GoodsData* goods = GoodsData::getInstance();
    for (int index = std::max(first, 0); index < end; ++index) {
        for (unsigned i = 0; tableCells && i < tableCells->count(); ++i) {
            auto* cell = dynamic_cast<RoleFashionBag*>(tableCells->objectAtIndex(i));
            if (cell && !cell->isUsing()) {
                cell->setItemInfo(goods->getCharacterGoods(fashions[index]));
                break;
            }
        }
    }
}

void EquipUpgradeChangeFashionView::updatePageIndicator(int page, int pageCount)
{
    currentPage = page;
    pageIndicator->setPageInfo(page, pageCount);
}

void EquipUpgradeChangeFashionView::onTouchCellHandler(RoleFashionBag* cell, ui::TouchEventType event)
{
    if (event == ui::TOUCH_EVENT_BEGAN) {
        cell->setScale(kPressedScale);
        return;
    }
    if (event != ui::TOUCH_EVENT_ENDED && event != ui::TOUCH_EVENT_CANCELED) {
        return;
    }
    cell->setScale(1.0f);
    if (event == ui::TOUCH_EVENT_ENDED && cell->isUsing()) {
        if (const pb::CharacterGoodsItemDef* item = cell->getItemInfo()) {
            TipsManager::showHandleableItemTips(item);
        }
    }
}

bool EquipUpgradeChangeFashionView::sortBagItems(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b)
{
    EquipProxy* equips = EquipProxy::getInstance();
    const pb::CharacterEquipDef* first = equips->getEquipInfo(a->itemid());
    const pb::CharacterEquipDef* second = equips->getEquipInfo(b->itemid());
    if (first && second) {
        return first->quality() > second->quality();
    }
    if (first || second) {
        return first != nullptr;
    }
    return a->itemid() > b->itemid();
}
