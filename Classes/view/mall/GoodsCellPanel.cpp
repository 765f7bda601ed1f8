/*
 * Keeps a sorted list of goods templates and shows it in a scrolling grid that asks the page for
 * cells through createCell(). The derived pages choose which on-sale goods go into the list and
 * which kind of cell shows them. Notices are observed only between onEnter and onExit, so the
 * derived pages rebuild their list on each entering to catch up with changes made meanwhile. The
 * fashion page also keeps a list of tried-on goods, which sets the state of its save button and is
 * handed to the purchase dialog.
 */
#include "view/mall/GoodsCellPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/TouchRelay.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/EffectManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/ManufactureData.h"
#include "model/data/PlayerInfoData.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/mall/GoodsCell.h"
#include "view/mall/MallBuyTryFashionView.h"

#include <algorithm>

using namespace vela;

namespace {

constexpr int kFashion = 5;
// These two are values of the "GiftBagType" property: the first makes the props list check the
// character level, the second selects the VIP cell.
constexpr int kGiftBagByLevel = 2;
constexpr int kGiftBagByVip = 3;
// Goods with this needsex value are listed whatever the player's gender.
constexpr int kAnyGender = 0;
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
    // Below the mall's tabs, which stand over the frame's top 70 points.
    scrollView->setSize(VLSize(864, 484));
    scrollView->setPosition(VLPoint(20, 36));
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
    // Derived pages add their subscriptions to the same vector, so this one call ends theirs as
    // well. onEnter has to subscribe again each time.
    observations.clear();
    TouchGroup::onExit();
}

void GoodsCellPanel::refill()
{
    // The list is passed by value, so fillGoodsInfo() sorts a copy and its move into goods does
    // not read the vector it overwrites.
    fillGoodsInfo(goods);
}

void GoodsCellPanel::fillGoodsInfo(std::vector<pb::GoodsTemplateDef*> list)
{
    // The stable sort keeps goods with equal keys in their incoming order, so a refill does not
    // make them change places.
    std::stable_sort(list.begin(), list.end(), [](const pb::GoodsTemplateDef* a, const pb::GoodsTemplateDef* b) {
        return a->sort() < b->sort();
    });
    // The list must be stored before the grid is updated, because createCell() reads it through
    // templateOfNewCell().
    goods = std::move(list);
    scrollView->updateNodeTotalCount(static_cast<int>(goods.size()));
    VLArray* cells = scrollView->getAllNodes();
    // The grid may hold fewer cells than there are goods, as cells are made while scrolling, or
    // more after the list has shrunk; both bounds are needed.
    for (unsigned int i = 0; i < cells->count() && i < goods.size(); ++i) {
        if (auto* cell = dynamic_cast<GoodsCell*>(cells->objectAtIndex(i))) {
            cell->setGoodsInfo(goods[i]);
        }
    }
}

pb::GoodsTemplateDef* GoodsCellPanel::templateOfNewCell() const
{
    // The grid's node count serves as the index of the cell being made. With a count of 4 and ten
    // goods it is goods[4], the fifth; with a count of 10 the result is null.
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
        // Goods whose second type is unknown are left out along with the fashions.
        if (!second || second->firsttypeid() == kFashion) {
            continue;
        }
        // Only gift bags of the level type are held back: one with a CharacterLevel of 20 is
        // hidden at level 19 and listed at 20. VIP bags stay in the list at any level, and their
        // cell greys the button instead.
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
    observations.push_back(ManagerNotices::kUpdatePlayerInfo.observe([this] {
        // This notice does not by itself mean a new level, so the list is rebuilt only when the
        // level differs from the one it was filtered for.
        if (PlayerInfoData::getInstance()->getCharDef().level() != filteredLevel) {
            filterByLevel();
        }
    }));
    // The mall keeps the page: the player may have risen, or be another, since the last visit.
    filterByLevel();
}

void MallPropPanel::filterByLevel()
{
    // The level is remembered with the list, since the player-info handler compares against it.
    filteredLevel = PlayerInfoData::getInstance()->getCharDef().level();
    fillGoodsInfo(propsList());
}

VLNode* MallPropPanel::createCell()
{
    pb::GoodsTemplateDef* goods = templateOfNewCell();
    // The cell class is settled here, when the cell is made. The check allows for a null template,
    // which then gets a plain cell.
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

std::vector<pb::GoodsTemplateDef*> MallFashionPanel::fashionList()
{
    GoodsData* data = GoodsData::getInstance();
    const int gender = PlayerInfoData::getInstance()->getCharDef().gender();
    std::vector<pb::GoodsTemplateDef*> list;
    for (pb::GoodsTemplateDef* goods : data->getOnsellGoods()) {
        const pb::GoodsSecondType* second = data->getGoodsSecondType(goods->secondtypeid());
        if (second && second->firsttypeid() == kFashion &&
            (goods->needsex() == kAnyGender || goods->needsex() == gender)) {
            list.push_back(goods);
        }
    }
    return list;
}

bool MallFashionPanel::init()
{
    if (!GoodsCellPanel::init()) {
        return false;
    }
    auto* avatarBase = ui::ImageView::create();
    avatarBase->setName("avatar_base");
    avatarBase->loadTexture(kAvatarBase);
    avatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
    if (!avatar) {
        return false;
    }
    avatar->setPosition(VLPoint(8, 28));
    avatarBase->addChild(avatar);
    // The right panel and the save button come from the base class; this page gives them its own
    // image and handler.
    rightPanel()->loadTexture(kRightPanelImage);
    rightPanel()->addChild(avatarBase);
    auto* restoreButton = ui::Button::create();
    restoreButton->loadTextures(kRestoreNormal, kRestorePressed, "");
    restoreButton->setTouchEnabled(true);
    restoreButton->setPosition(VLPoint(-120, -204));
    TouchRelay::onTap(restoreButton, this, [this] { restoreTryOn(); });
    rightPanel()->addChild(restoreButton);
    restore = restoreButton;
    saveButton()->setEnabled(true);
    TouchRelay::onTap(saveButton(), this, [this] { onTouchButtonSaveHandler(); });
    return true;
}

void MallFashionPanel::onEnter()
{
    GoodsCellPanel::onEnter();
    fillGoodsInfo(fashionList());  // the player, and so the gender, may have changed since the last visit
    observations.push_back(ManagerNotices::kUpdatePlayerGoodsInfo.observe([this] { updateSaveButton(); }));
    // Comes last so that the figure and the save button start from the current player, without
    // fashions tried on during an earlier visit.
    restoreTryOn();
}

void MallFashionPanel::restoreTryOn()
{
    const PlayerInfoData* player = PlayerInfoData::getInstance();
    avatar->setCharacterGender(player->getCharDef().gender());
    avatar->setCharacterAvatarInfo(&player->getAvatarInfo());
    // The list has to be emptied before the button is updated, as the button's state is taken from
    // it.
    tryOn.clear();
    updateSaveButton();
}

void MallFashionPanel::updateSaveButton()
{
    EffectManager::enableComponent(saveButton(), !tryOn.empty(), false, true);
}

void MallFashionPanel::onDressFashionHandler(MallFashionCell* cell)
{
    pb::GoodsTemplateDef* fashion = cell ? cell->getGoodsInfo() : nullptr;
    if (!fashion) {
        return;
    }
    // The figure changes in either case; only a fashion not already worn goes on to the list
    // below.
    avatar->showFashion(fashion);
    if (!ManufactureData::getInstance()->isSpecifiedCategoryFahionEquipped(fashion->templateid())) {
        const int kind = fashion->secondtypeid();
        const auto sameKind = std::find_if(tryOn.begin(), tryOn.end(), [kind](const pb::GoodsTemplateDef* tried) {
            return tried->secondtypeid() == kind;
        });
        // The list holds at most one fashion per second type. Trying on types 11, 12 and 11 again
        // leaves two entries, the third fashion having taken the first one's place.
        if (sameKind == tryOn.end()) {
            tryOn.push_back(fashion);
        } else {
            *sameKind = fashion;
        }
    }
    updateSaveButton();
}

void MallFashionPanel::onTouchButtonSaveHandler()
{
    if (tryOn.empty()) {
        return;
    }
    MallBuyTryFashionView* view = MallBuyTryFashionView::create();
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    // The dialog is added to the running scene rather than to this page; without a scene it is not
    // shown. It receives the address of the member list, not a copy, so this page must outlive its
    // use of the list.
    if (view && running) {
        view->setTryFashions(&tryOn);
        running->addChild(view, view->viewDepth().zOrder);
    }
}

VLNode* MallFashionPanel::createCell()
{
    MallFashionCell* cell = MallFashionCell::create();
    if (cell) {
        cell->ignoreContentAdaptWithSize(false);
        cell->setSize(kGoodsCellSize);
        // The position uses the size just set, so setSize() must come first: 292 by 330 gives
        // (154, 165).
        cell->setPosition(VLPoint(cell->getSize().width / 2 + 8, cell->getSize().height / 2));
        cell->addDressFashionCallback([this](MallFashionCell* dressed) { onDressFashionHandler(dressed); });
        cell->setGoodsInfo(templateOfNewCell());
    }
    return cell;
}
