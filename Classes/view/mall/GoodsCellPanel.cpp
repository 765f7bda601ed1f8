#include "view/mall/GoodsCellPanel.h"

#include "base/BaseAutoExtendScrollView.h"
#include "model/ModelNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "view/mall/GoodsCell.h"

#include <algorithm>

using namespace vela;

namespace {

constexpr int kFashion = 5;
constexpr int kGiftBagByLevel = 2;
constexpr int kGiftBagByVip = 3;
const VLSize kGoodsCellSize(292, 330);

}  // namespace

bool GoodsCellPanel::init()
{
    if (!BaseMallTabPanel::init()) {
        return false;
    }
    scrollView = BaseAutoExtendScrollView::create(
        this, [this] { return createCell(); }, 6, 6, kCellsPerRow, VLSize(280, 330), 8, nullptr);
    if (!scrollView) {
        return false;
    }
    scrollView->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    scrollView->setSize(VLSize(864, 484));
    scrollView->setPosition(VLPoint(20, 144));
    addWidget(scrollView);
    return true;
}

void GoodsCellPanel::onEnter()
{
    TouchGroup::onEnter();
    observations.push_back(ModelNotices::kUpdateGoodsBuyLimitInfo.observe([this] { refill(); }));
}

void GoodsCellPanel::onExit()
{
    observations.clear();
    TouchGroup::onExit();
}

void GoodsCellPanel::refill()
{
    fillGoodsInfo(goods);
}

void GoodsCellPanel::fillGoodsInfo(std::vector<pb::GoodsTemplateDef*> list)
{
    std::stable_sort(list.begin(), list.end(), [](const pb::GoodsTemplateDef* a, const pb::GoodsTemplateDef* b) {
        return a->sort() < b->sort();
    });
    goods = std::move(list);
    scrollView->updateNodeTotalCount(static_cast<int>(goods.size()));
    VLArray* cells = scrollView->getAllNodes();
    for (unsigned int i = 0; i < cells->count() && i < goods.size(); ++i) {
        if (auto* cell = dynamic_cast<GoodsCell*>(cells->objectAtIndex(i))) {
            cell->setGoodsInfo(goods[i]);
        }
    }
}

pb::GoodsTemplateDef* GoodsCellPanel::templateOfNewCell() const
{
    const size_t index = static_cast<size_t>(scrollView->getNodeTotalCount());
    return index < goods.size() ? goods[index] : nullptr;
}

VLNode* GoodsCellPanel::createCell()
{
    GoodsCell* cell = GoodsCell::create();
    if (cell) {
        cell->ignoreContentAdaptWithSize(false);
        cell->setSize(kGoodsCellSize);
        cell->setGoodsInfo(templateOfNewCell());
    }
    return cell;
}

std::vector<pb::GoodsTemplateDef*> MallPropPanel::propsList()
{
    GoodsData* data = GoodsData::getInstance();
    const int level = PlayerInfoData::getInstance()->getCharDef().level();
    std::vector<pb::GoodsTemplateDef*> list;
    for (pb::GoodsTemplateDef* goods : data->getOnsellGoods()) {
        const pb::GoodsSecondType* second = data->getGoodsSecondType(goods->secondtypeid());
        if (!second || second->firsttypeid() == kFashion) {
            continue;
        }
        const bool byLevel = second->secondtypeid() == pb::GIFT_BAG &&
                             data->getGoodsTemplatePropertyValue("GiftBagType", goods) == kGiftBagByLevel;
        if (byLevel && level < data->getGoodsTemplatePropertyValue("CharacterLevel", goods)) {
            continue;
        }
        list.push_back(goods);
    }
    return list;
}

void MallPropPanel::onEnter()
{
    GoodsCellPanel::onEnter();
    observations.push_back(ModelNotices::kPlayerUpdateVipLevel.observe([this] { refill(); }));
    refill();
}

VLNode* MallPropPanel::createCell()
{
    pb::GoodsTemplateDef* goods = templateOfNewCell();
    const bool vipBag = goods && goods->secondtypeid() == pb::GIFT_BAG &&
                        GoodsData::getInstance()->getGoodsTemplatePropertyValue("GiftBagType", goods) == kGiftBagByVip;
    GoodsCell* cell = vipBag ? VipGiftBagCell::create() : GoodsCell::create();
    if (cell) {
        cell->ignoreContentAdaptWithSize(false);
        cell->setSize(kGoodsCellSize);
        cell->setGoodsInfo(goods);
    }
    return cell;
}
