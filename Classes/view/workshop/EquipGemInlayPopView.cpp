/*
 * Fills ten cells with the gems that fit one hole of one piece and turns taps on them into inlay
 * and take-down requests. updateInfo stores the hole and the ids of the piece, then refreshView
 * sorts the gems, finds the one in the hole and hands each cell either a template id or a bag item
 * id. The cells keep a pointer back to the pop-up and read the ids from it at the moment of the
 * tap, so a request goes out for the piece of the last updateInfo. Requests leave through
 * EquipProxy; a tap on inlay or take-down neither redraws nor closes the pop-up here.
 */
#include "view/workshop/EquipGemInlayPopView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "base/BaseView.h"
#include "base/TouchRelay.h"
#include "base/ViewDepths.h"
#include "manager/EffectManager.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/EquipProxy.h"
#include "tips/TipsManager.h"
#include "utils/Centring.h"
#include "utils/TextFormat.h"
#include "view/workshop/GemBonus.h"

#include <algorithm>
#include <climits>

using namespace vela;

namespace {
constexpr const char* kEquipGemInlayPopViewLayout = "ui/equip_gem_inaly_pop_view.json";
constexpr const char* kItemLayout = "ui/equip_gem_inaly_pop_item.json";
constexpr VLPoint kCountPosition(117, 100);
}  // namespace

// Fails if a widget is missing from the layout, so the other methods use these pointers without
// checks. The count label is the exception: it is made on demand by setCountInfo.
bool EquipGemInlayPopViewItem::init(EquipGemInlayPopView* owner)
{
    popup = owner;
    ui::Widget* root = Widget::init() ? layout.loadInto(this, "EquipGemInlayPopViewItem", kItemLayout) : nullptr;
    if (!root) {
        return false;
    }
    cellBg = layout.find<ui::ImageView>("cell_bg");
    inlay = layout.find<ui::Button>("inlay_btn");
    takeDown = layout.find<ui::Button>("take_down_btn");
    bonus = layout.find<ui::Label>("attribute_num_text");
    if (!cellBg || !inlay || !takeDown || !bonus || !layout.onTap("inlay_btn", [this] { onInlayGem(); }) ||
        !layout.onTap("take_down_btn", [this] { onTakeDownGem(); })) {
        return false;
    }
    cellBg->setTouchEnabled(true);
    TouchRelay::onTap(cellBg, this, [this] { showTips(); });
    return true;
}

// Clearing the flag matters because cells are reused: one that showed the gem in the hole must go
// back to its inlay button.
void EquipGemInlayPopViewItem::updateGoodsTemplateId(int id)
{
    templateId = id;
    inlaid = false;
    refreshView();
}

// Resolves the bag item to its template, since picture, bonus and count are all looked up by
// template id. The flag has to be set before the redraw, which picks the button by it.
void EquipGemInlayPopViewItem::updateCharGoodsItemId(const std::string& item)
{
    if (item.empty()) {
        templateId = 0;
    } else if (const pb::CharacterGoodsItemDef* goods = GoodsData::getInstance()->getCharacterGoods(item)) {
        templateId = goods->templateid();
    }
    inlaid = true;
    refreshView();
}

void EquipGemInlayPopViewItem::refreshView()
{
    clearGemPicture(icon, border);
    takeDown->setTouchEnabled(inlaid);
    takeDown->setVisible(inlaid);
    inlay->setVisible(!inlaid);
    // The inlay button starts disabled on every redraw, and only an owned gem outside the hole
    // turns it on below. An empty cell returns early and so keeps it off.
    EffectManager::enableComponent(inlay, false, false, true);
    const pb::GoodsTemplateDef* gem = GoodsData::getInstance()->getGoodsTemplate(templateId);
    if (!gem) {
        setCountInfo(0);
        bonus->setText("");
        return;
    }
    const int owned = AlertProxy::getInstance()->getGemCount(templateId);
    if (owned >= 1 && !inlaid) {
        EffectManager::enableComponent(inlay, true, false, false);
    }
    setCountInfo(owned);
    if (const std::string text = gemBonusText(*gem, " +%d"); !text.empty()) {
        bonus->setText(text);
    }
    showGemPicture(cellBg, icon, border, gem->resource(), gem->quality());
}

// The label is created at the first count of one or more, so a cell that never had one has no
// label. Later calls reuse it, and a count of 0 blanks the text instead of showing a zero.
void EquipGemInlayPopViewItem::setCountInfo(int owned)
{
    if (owned >= 1 && !count) {
        count = ui::LabelAtlas::create();
        count->setProperty("0", "Common/number.png", 15, 20, "0");
        // Anchored at its right edge, so a longer number grows to the left and its last digit
        // stays in place.
        count->setAnchorPoint(VLPoint(1, 0.5f));
        count->setPosition(kCountPosition);
        layout.root()->addChild(count, INT_MAX);
    }
    if (count) {
        count->setStringValue(owned >= 1 ? TextFormat::format("%d", {TextFormat::Arg(owned)}) : "");
    }
}

std::string EquipGemInlayPopViewItem::countText() const
{
    return count ? count->getStringValue() : "";
}

// Looks the gem up in the bag at the tap, not at the last redraw, and sends nothing if none is
// left by then.
void EquipGemInlayPopViewItem::onInlayGem()
{
    const auto owned = GoodsData::getInstance()->getCharacterGoodsByTemplateId(templateId, true);
    if (owned.empty()) {
        return;
    }
    const std::string& gem = owned.front()->itemid();
    // A piece worn by a general is named by the general and the equipment id, a piece without a
    // general by its bag item. Each has its own overload, and the same test recurs in
    // onTakeDownGem and in the pop-up's refreshView.
    if (!popup->getGeneral().empty()) {
        EquipProxy::getInstance()->sendEquipInlayGem(popup->getGeneral(), popup->getEquipId(), gem, popup->getPos());
    } else {
        EquipProxy::getInstance()->sendEquipInlayGem(popup->getItemId(), gem, popup->getPos());
    }
}

// Names no gem: the piece and the hole's position are enough to tell which one comes out.
void EquipGemInlayPopViewItem::onTakeDownGem()
{
    if (!popup->getGeneral().empty()) {
        EquipProxy::getInstance()->sendEquipUnInlayGem(popup->getGeneral(), popup->getEquipId(), popup->getPos());
    } else {
        EquipProxy::getInstance()->sendEquipUnInlayGem(popup->getItemId(), popup->getPos());
    }
}

void EquipGemInlayPopViewItem::showTips() const
{
    if (const pb::GoodsTemplateDef* gem = GoodsData::getInstance()->getGoodsTemplate(templateId)) {
        TipsManager::showHandleableItemTips(gem);
    }
}

bool EquipGemInlayPopView::init()
{
    if (!TouchGroup::init() || !layout.load("EquipGemInlayPopView", kEquipGemInlayPopViewLayout)) {
        return false;
    }
    setTouchPriority(ViewDepths::kPopup.widgetPriority());
    layout.attachTo(this, ViewDepths::kPopup.widgetPriority());
    ui::Widget* root = layout.root();
    auto* close = layout.find<ui::Button>("close_btn");
    if (!close || !layout.onTap("close_btn", [this] { removeFromParent(); })) {
        return false;
    }
    // Raised above its siblings in the layout, as the cells are added after it.
    close->setZOrder(20);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    setPosition(centredIn(visible, root->getSize()));
    // The screen dimmed under the layout, wherever the layout lies.
    VLLayerColor* dim = VLLayerColor::create(vlc4(0, 0, 0, kDimOpacity), visible.width, visible.height);
    // A child's position counts from its parent, so the pop-up's own offset is taken back: with
    // the pop-up at (100, 50) the layer lies at (-100, -50) and starts at the parent's origin.
    dim->setPosition(VLPoint(-getPosition().x, -getPosition().y));
    addChild(dim, -1);
    for (int i = 0; i < kCells; ++i) {
        if (!(cells[i] = EquipGemInlayPopViewItem::create(this))) {
            return false;
        }
        // Five cells a row, the second row below the first. Cell 7 is column 2 of row 1: x = 2 *
        // 155 + 20 = 330, y = 260 - 210 = 50.
        cells[i]->setPosition(VLPoint(i % 5 * 155 + 20, 260 - i / 5 * 210));
        root->addChild(cells[i]);
    }
    return true;
}

void EquipGemInlayPopView::onEnter()
{
    TouchGroup::onEnter();
    setTouchEnabled(true);
    // Runs at each entry, so a pop-up that is kept and added again opens with the same action as a
    // new one.
    ViewManager::runPopupViewAction(this, nullptr);
}

void EquipGemInlayPopView::onExit()
{
    TouchGroup::onExit();
    setTouchEnabled(false);
}

// Nothing beneath the pop-up takes a touch while it is open.
bool EquipGemInlayPopView::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

// Strictly less, as the sort requires: two gems of one level compare false both ways. Neither
// pointer may be null.
bool EquipGemInlayPopView::sortLevel(const pb::GoodsTemplateDef* a, const pb::GoodsTemplateDef* b)
{
    return a->level() < b->level();
}

// Only stores and redraws; putting the pop-up on a scene is the caller's part. An empty general
// means that the item id names the piece.
void EquipGemInlayPopView::updateInfo(int type, int hole, int equip, const std::string& item,
                                      const std::string& general)
{
    gemType = type;
    pos = hole;
    equipId = equip;
    itemId = item;
    generalId = general;
    refreshView();
}

void EquipGemInlayPopView::refreshView()
{
    // A copy, so that the sort below leaves the model's order alone. A type without an entry gives
    // an empty list, and then every cell is emptied.
    std::vector<pb::GoodsTemplateDef*> gems = AlertProxy::getInstance()->getGemTypeGoodsList()[gemType];
    EquipProxy* equips = EquipProxy::getInstance();
    const pb::CharacterEquipDef* piece =
        generalId.empty() ? equips->getEquipInfo(itemId) : equips->getEquipInfo(generalId, equipId);
    std::string inlaidItem;
    int inlaidTemplate = 0;
    for (int i = 0; piece && i < piece->inlaygemlist_size(); ++i) {
        const auto& hole = piece->inlaygemlist(i);
        // Holes are matched by their position, not by their index in the list, and the search ends
        // at the first match. Without a record the loop does not run and no gem counts as inlaid.
        if (hole.pos() != pos) {
            continue;
        }
        const pb::CharacterGoodsItemDef* goods =
            hole.itemid().empty() ? nullptr : GoodsData::getInstance()->getCharacterGoods(hole.itemid());
        if (goods) {
            inlaidItem = hole.itemid();
            inlaidTemplate = goods->templateid();
        }
        break;
    }
    // Gems of one level keep the model's order, so that a list shows the same way each time.
    std::stable_sort(gems.begin(), gems.end(), &sortLevel);
    // Every cell is written on each pass, so nothing remains from the last hole: with 8 gems,
    // cells 8 and 9 are emptied. Gems after the tenth are not shown.
    for (int i = 0; i < kCells; ++i) {
        if (i >= static_cast<int>(gems.size())) {
            cells[i]->updateGoodsTemplateId(0);
        } else if (inlaidTemplate >= 1 && gems[i]->templateid() == inlaidTemplate) {
            // This cell gets the bag item instead of the template id, which gives it the take-down
            // button.
            cells[i]->updateCharGoodsItemId(inlaidItem);
        } else {
            cells[i]->updateGoodsTemplateId(gems[i]->templateid());
        }
    }
}
