/*
 * Runs the bag screen: a row of tabs, a grid of reused cells and a sliding tips pop-up for the
 * touched item. Switching a tab or a goods notice leads to updateInfo, which reads the tab's
 * items, sorts them and keeps their ids; the grid then calls showItem to bind cells to those ids.
 * A touch selects an id and opens the tips, whose buttons come back through onPopupTipsCallback.
 * Item records are looked up again by id at each of these steps instead of being kept. The tab
 * number doubles as the first type of the goods listed.
 */
#include "view/bag/BagPanel2.h"

#include "VLDirector.h"
#include "actions/VLActionTransform.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTabGroup.h"
#include "base/ViewNotices.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/LogManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/GoodsProxy.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "support/VLJsonText.h"
#include "tips/ExperienceGoodsUseView.h"
#include "tips/ItemTips2.h"
#include "tips/MaterialAcquisitionApproachView.h"
#include "tips/TipsManager.h"
#include "tips/TipsNotices.h"
#include "view/bag/BagCell.h"
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>

using namespace vela;

namespace {
constexpr const char* kLayout = "ui/bag_panel_2.json";
constexpr const char* kCellBackground = "ui/common/grid/goods_cell.png";
constexpr const char* kTabNormal = "ui/common/button/tab_normal.png";
constexpr const char* kTabToggled = "ui/common/button/tab_toggled.png";
constexpr const char* kTabCaption = "ui/bag_panel/image_text_tab_%d.png";
constexpr const char* kSell = "ui/common/text_img/text_sell.png";
constexpr const char* kSplit = "ui/common/text_img/text_split.png";
constexpr const char* kUse = "ui/common/text_img/text_use.png";
constexpr const char* kGetFrom = "ui/common/text_img/text_get_from.png";
constexpr const char* kSynthetize = "ui/common/text_img/text_synthetize.png";
constexpr int kBackgroundPriority = 1;
constexpr int kCountOffsetX = -20;
constexpr int kCountOffsetY = 24;
constexpr VLSize kCellSize(132, 118);
constexpr VLSize kItemSize(130, 118);
constexpr float kItemSpacing = 8;
constexpr int kExtensionCells = 12;
constexpr VLSize kGridSize(786, 382);
constexpr VLPoint kGridPosition(62, 80);
constexpr VLPoint kRootPosition(360, 80);
constexpr float kRootRise = 32;
constexpr float kTabsX = 548;
constexpr float kTabsY = 676;
constexpr float kTabGap = 52;
constexpr VLPoint kRemindPosition(850, 587);
constexpr float kSelectedScale = 1.2f;
constexpr float kTipsStartX = -464;
constexpr float kTipsEndX = -816;
constexpr float kTipsY = -92;
constexpr float kTipsSlideSeconds = 0.2f;
constexpr float kScrollSeconds = 0.2f;
constexpr int kGeneralChipType = 3;
// Compared both with a goods' first type and with the open tab, which share one numbering.
constexpr int kOtherType = 4;
constexpr int kGiftLevelChecked = 2;
constexpr int kGiftOfDraws = 5;

float visibleHeightExcess()
{
    // Half of the height beyond 720: at a visible height of 800 it is 40, which puts the tabs at y
    // 716 and the tips at y -132. It turns negative on a lower view.
    return (VLDirector::sharedDirector()->getVisibleSize().height - 720) / 2;
}

const pb::GoodsTemplateDef* templateOf(const pb::CharacterGoodsItemDef* item)
{
    return item ? GoodsData::getInstance()->getGoodsTemplate(item->templateid()) : nullptr;
}

int firstTypeOf(const pb::GoodsTemplateDef& goods)
{
    const pb::GoodsSecondType* type = GoodsData::getInstance()->getGoodsSecondType(goods.secondtypeid());
    // An unknown second type yields 0, below the tab numbers, which start at 1.
    return type ? type->firsttypeid() : 0;
}

bool isGiftBag(const pb::GoodsTemplateDef& goods)
{
    return goods.secondtypeid() == pb::GIFT_BAG;
}

// One prize entry of a gift's content list: an object with a goods and its
// count, or an amount of gold or money.
bool isPrizeEntry(const rapidjson::Value& entry)
{
    // Must come first, since rapidjson's HasMember may be called on objects only.
    if (!entry.IsObject()) {
        return false;
    }
    // An entry with a templateId is judged by it and its count alone, whatever currency it also
    // holds.
    if (entry.HasMember("templateId")) {
        return entry["templateId"].IsInt() && entry.HasMember("count") && entry["count"].IsInt();
    }
    // The first currency found decides: a gold value that is text fails the entry even if its
    // money is a valid number.
    for (const char* currency : {"gold", "money"}) {
        if (entry.HasMember(currency)) {
            return entry[currency].IsInt();
        }
    }
    return false;
}

// An empty array passes; a single bad entry fails the whole list.
bool isPrizeList(const rapidjson::Value& list)
{
    if (!list.IsArray()) {
        return false;
    }
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (!isPrizeEntry(list[i])) {
            return false;
        }
    }
    return true;
}

// Whether the gift's data parses as the content list of its gift type: every
// value is checked for its type before it is read.
bool giftContentParses(const pb::GoodsTemplateDef& goods, int giftType)
{
    // The goods' data is a bare JSON value, so it is wrapped as a named member: [{"gold":100}]
    // becomes {"Data":[{"gold":100}]}. Empty data leaves the member without a value, which fails
    // the parse.
    const std::string text = "{\"Data\":" + goods.data() + "}";
    rapidjson::Document document;
    if (vela::json::parse(document, text.data(), text.size(), "a gift's data").IsError() || !document.IsObject() ||
        !document.HasMember("Data")) {
        return false;
    }
    const rapidjson::Value& data = document["Data"];
    if (giftType != kGiftOfDraws) {
        return isPrizeList(data);
    }
    // A gift of draws keeps its draw count N and its prize list in the first array element, the
    // one element checked here. The size is tested before the index, which rapidjson requires to
    // be in range. The unsigned 0u keeps the index from being taken for a null member name.
    if (!data.IsArray() || data.Size() == 0 || !data[0u].IsObject()) {
        return false;
    }
    const rapidjson::Value& draws = data[0u];
    return draws.HasMember("N") && draws["N"].IsInt() && draws.HasMember("prize") && isPrizeList(draws["prize"]);
}

// A pop-up over the full-screen bag, on whichever scene it lies.
void addToScene(VLNode* view)
{
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    // Accepts null, so that callers can pass the result of a create call straight in.
    if (view && running) {
        running->addChild(view, ViewDepths::kPopup.zOrder);
    }
}
}  // namespace

BagPanel2* BagPanel2::create(int tab)
{
    BagPanel2* panel = vlCreate<BagPanel2>();
    if (panel) {
        // Comes after init, because switching needs both the tab group and the grid.
        panel->switchTabByTag(tab);
    }
    return panel;
}

BagPanel2::~BagPanel2() = default;

bool BagPanel2::init()
{
    // The hall background swallows touches behind the bag's widgets (priority 0).
    if (!BaseFullScreenPanel::init(false, true, kBackgroundPriority)) {
        return false;
    }
    postViewNotices(false, false);
    tabs = BaseTabGroup::create(TAB_DIRECTION_HORIZONTAL);
    if (!tabs || !loadLayout(kLayout, 0)) {
        return false;
    }
    tabs->setPosition(VLPoint(kTabsX, visibleHeightExcess() + kTabsY));
    tabs->addSwitchTabHandler(this, [this](VLObject* pressed) {
        LogManager::instance()->writeLog("BagPanel2::onSwitchTabHandler---->target:%p", static_cast<void*>(pressed));
        // The pressed tab carries its number as tag, set in the loop further down.
        const int tag = static_cast<VLNode*>(pressed)->getTag();
        LogManager::instance()->writeLog("BagPanel2::onSwitchTabHandler---->tab:%d", tag);
        switchTabByTag(tag);
    });
    addChild(tabs);
    ui::Widget* root = layoutRoot();
    root->setPosition(kRootPosition);
    verticalCenterNode({root});
    // The rise is added to the position that centring leaves, so it has to follow it.
    root->setPosition(root->getPosition() + VLPoint(0, kRootRise));
    showIconLabel(ICON_LABEL_GOLD, ICON_LABEL_MONEY, ICON_LABEL_NONE, ICON_LABEL_NONE);
    scroll = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_VERTICAL, this, [this] { return createScrollItem(); }, kFirstCells, kExtensionCells,
        kCellsPerRow, kItemSize, kItemSpacing, nullptr);
    VL_RETURN_FALSE_IF(!scroll, "BagPanel2: no grid");
    // The cast to BagCell holds because createScrollItem, the grid's factory, makes nothing else.
    scroll->reuseItems(this, [this](VLNode* cell, int index) { showItem(static_cast<BagCell*>(cell), index); });
    scroll->setSize(kGridSize);
    scroll->setPosition(kGridPosition);
    root->addChild(scroll);
    // Tags start at 1 to match the first types, and pick the caption image too: tag 2 loads
    // image_text_tab_2.png. A missing caption leaves the tab without text, while a missing tab
    // fails init.
    for (int tag = 1; tag <= kTabs; ++tag) {
        BaseTab* tab = BaseTab::create(kTabNormal, kTabToggled, nullptr, nullptr, 0);
        VL_RETURN_FALSE_IF(!tab, "BagPanel2: no tab %d", tag);
        tab->setTag(tag);
        char caption[64];
        std::snprintf(caption, sizeof caption, kTabCaption, tag);
        if (VLSprite* text = VLSprite::create(caption)) {
            const VLSize size = tab->getContentSize();
            text->setPosition(VLPoint(size.width / 2, size.height / 2));
            tab->addChild(text);
        }
        tabs->appendTab(tab, kTabGap);
    }
    addReturnBtn();
    return true;
}

void BagPanel2::onEnter()
{
    BaseFullScreenPanel::onEnter();
    observe(ManagerNotices::kUpdatePlayerGoodsInfo, [this] { updateInfo(); });
    // Hides the tips whichever item was removed; the argument is not compared with the selection.
    observe(ModelNotices::kRemoveCharacterGoods, [this](const pb::CharacterGoodsItemDef*) { onHideTipsHandler(); });
    ViewNotices::kViewShowed.post(tabViewName().c_str());
    // create has filled the grid once already; this second read picks up goods that changed before
    // the observers above were registered.
    updateInfo();
}

void BagPanel2::onExit()
{
    ViewNotices::kViewHid.post(tabViewName().c_str());
    BaseFullScreenPanel::onExit();
}

std::string BagPanel2::tabViewName() const
{
    return "BagPanelTabPanel_" + std::to_string(tab);
}

void BagPanel2::switchTabByTag(int tag)
{
    // Has to run while itemIds still holds the old tab's list: clearing the selection finds the
    // enlarged cell through that list, and updateInfo replaces it.
    onHideTipsHandler();
    // Tab 0 stands for the first tab. The field is set before the steps below, as the view name,
    // the toggled tab and the item query all read it.
    tab = tag == 0 ? 1 : tag;
    ViewNotices::kViewShowed.post(tabViewName().c_str());
    tabs->setToggleTabByTabTag(tab);
    updateInfo();
    scroll->scrollToTop(kScrollSeconds, true);
}

void BagPanel2::updateInfo()
{
    GoodsData* goods = GoodsData::getInstance();
    std::vector<pb::CharacterGoodsItemDef*> items =
        goods->getCharacterGoodsByFirstType(static_cast<pb::FirstType_FirstTypeDef>(tab), true);
    // The experience tab sorts by experience given, the others by gift, quality and template.
    std::sort(items.begin(), items.end(), tab == pb::FirstType::EXPERIENCE ? sortBagExperienceGoods : sortBagItems);
    // Ids are kept and not the pointers, so a record the model replaces later is not read through
    // this list.
    itemIds.clear();
    for (const pb::CharacterGoodsItemDef* item : items) {
        itemIds.push_back(item->itemid());
    }
    const int count = static_cast<int>(items.size());
    // Rounds up to whole rows, but never below kFirstCells. With 5 cells per row, 23 items would
    // need (23 + 4) / 5 * 5 = 25 cells, the last two empty.
    cells = std::max(kFirstCells, (count + kCellsPerRow - 1) / kCellsPerRow * kCellsPerRow);
    scroll->updateNodeTotalCount(cells);
    // The cell total can stay the same while the items behind it change, so the cells are bound
    // again in either case.
    scroll->rebindItems();
    refreshRemind();
}

void BagPanel2::refreshRemind()
{
    // The flag is hidden while this tab is open, whatever the proxy says. On other tabs it is
    // created the first time there is something to flag, and from then on only shown or hidden.
    if (tab == kOtherType) {
        if (remind) {
            remind->showRemindFlag(false);
        }
        return;
    }
    const bool gifts = AlertProxy::getInstance()->isShowBagBtnRedPoint();
    if (gifts && !remind) {
        remind = std::make_unique<BaseRemindFlagDelegate>(layoutRoot(), kRemindPosition);
    }
    if (remind) {
        remind->showRemindFlag(gifts);
    }
}

bool BagPanel2::isRemindShown() const
{
    return remind && remind->isRemindFlagVisible();
}

// An empty cell: the grid reuses it for whichever index it comes to (showItem).
VLNode* BagPanel2::createScrollItem()
{
    BagCell* cell = BagCell::create(kCellBackground, kCountOffsetX, kCountOffsetY);
    VL_RETURN_NULL_IF(!cell, "BagPanel2: no cell");
    // Turned off before setSize, so that the cell keeps the given size and does not take that of
    // its content.
    cell->ignoreContentAdaptWithSize(false);
    cell->setSize(kCellSize);
    cell->setTouchEnabled(true);
    cell->addTouchEventListener(this, [this](VLObject* sender, ui::TouchEventType type) {
        if (type == ui::TOUCH_EVENT_BEGAN) {
            // The handler gets the cell and not an item, as a reused cell may show another item by
            // the time it is touched.
            onTouchCellHandler(static_cast<BagCell*>(sender));
        }
    });
    return cell;
}

void BagPanel2::showItem(BagCell* cell, int index)
{
    // Needed before binding: setItemInfo returns early for a missing item or one wholly in use,
    // and the reused cell would go on showing its previous item. Indices past the list stay empty
    // and fill up the rows.
    cell->clearCell();
    if (index < static_cast<int>(itemIds.size())) {
        cell->setItemInfo(GoodsData::getInstance()->getCharacterGoods(itemIds[static_cast<size_t>(index)]));
    }
    const bool selectedHere = !selectedId.empty() && index == indexOfItem(selectedId);
    // Set in both cases, because a reused cell may still carry the enlarged scale of an item that
    // was selected.
    cell->setScale(selectedHere ? kSelectedScale : 1.0f);
}

int BagPanel2::indexOfItem(const std::string& itemId) const
{
    const auto found = std::find(itemIds.begin(), itemIds.end(), itemId);
    // -1 means that the id is not in the open tab's list; as grid indices start at 0, it matches
    // no cell in showItem.
    return found == itemIds.end() ? -1 : static_cast<int>(found - itemIds.begin());
}

BagCell* BagPanel2::selectedCell() const
{
    return selectedId.empty() ? nullptr : static_cast<BagCell*>(scroll->itemAt(indexOfItem(selectedId)));
}

void BagPanel2::select(const std::string& itemId)
{
    // The old cell must be shrunk before selectedId changes, since selectedCell searches by that
    // field. Either lookup may give null, for instance when nothing is selected.
    if (VLNode* before = selectedCell()) {
        before->setScale(1.0f);
    }
    selectedId = itemId;
    if (VLNode* now = selectedCell()) {
        now->setScale(kSelectedScale);
    }
}

void BagPanel2::onHideTipsHandler()
{
    if (tips && tips->getParent()) {
        tips->removeFromParent();
    }
    tips = nullptr;
    select("");
}

void BagPanel2::onTouchCellHandler(BagCell* cell)
{
    const pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(cell->itemId());
    const pb::GoodsTemplateDef* goods = templateOf(item);
    // Filler cells, and items without a template, leave the current selection and tips as they
    // are.
    if (!cell->isUsing() || !goods) {
        return;
    }
    select(cell->itemId());
    if (tips && tips->getParent()) {
        tips->removeFromParent();
    }
    tips = nullptr;
    const int firstType = firstTypeOf(*goods);
    const bool gift = isGiftBag(*goods);
    // Sell and use are the defaults, and the branches below replace what differs. A gift bag of
    // first type 3 or 4 gets a disabled sell and an enabled use; any other goods of these types
    // gets sell and get-from. The choices must agree with onPopupTipsCallback, which decides again
    // what each button does.
    const char* left = kSell;
    const char* right = kUse;
    bool leftDisabled = gift;
    bool rightDisabled = false;
    // Tested before the first types, so a general card gets split whatever first type it belongs
    // to.
    if (goods->secondtypeid() == pb::GENERAL_CARD) {
        left = kSplit;
        leftDisabled = false;
        rightDisabled = !GoodsData::getInstance()->canDirectUse(goods);
    } else if (firstType == kGeneralChipType || firstType == kOtherType) {
        right = gift ? kUse : kGetFrom;
    } else if (firstType == pb::FirstType::GEM) {
        right = kSynthetize;
    } else if (firstType == pb::FirstType::EXPERIENCE) {
        rightDisabled = !GoodsData::getInstance()->canDirectUse(goods);
    } else {
        // Goods of the remaining first types stay selected but open no tips.
        return;
    }
    // Copied and captured by value, because the cell may be bound to another item while the tips
    // are open.
    const std::string itemId = cell->itemId();
    PopupTips2* popup = PopupTips2::create(
        left, right, ItemTips2::create(item), this,
        [this, itemId](PopupTipsResultType result) { onPopupTipsCallback(itemId, result); }, leftDisabled,
        rightDisabled, nullptr, nullptr);
    VL_RETURN_IF(!popup, , "BagPanel2: no tips of item %s", itemId.c_str());
    const float y = kTipsY - visibleHeightExcess();
    popup->setPosition(VLPoint(kTipsStartX, y));
    popup->runAction(VLMoveTo::create(kTipsSlideSeconds, VLPoint(kTipsEndX, y)));
    // Depth -1 puts the pop-up behind the layout's own children, from where it slides left, x -464
    // to -816.
    layoutRoot()->addChild(popup, -1);
    tips = popup;
    ModelNotices::kCheckGuideConditionWithKeyword.post("SHOW_BAG_TIPS");
}

void BagPanel2::onPopupTipsCallback(const std::string& itemId, PopupTipsResultType result)
{
    // Looked up anew, as the item may have been used up or sold since the tips opened.
    pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(itemId);
    pb::GoodsTemplateDef* goods = item ? GoodsData::getInstance()->getGoodsTemplate(item->templateid()) : nullptr;
    VL_RETURN_IF(!goods, , "BagPanel2: item %s is gone", itemId.c_str());
    const int firstType = firstTypeOf(*goods);
    if (result == POPUP_TIPS_LEFT) {
        if (goods->secondtypeid() == pb::GENERAL_CARD) {
            TipsNotices::kShowGeneralCardSplitView.post(item);
        } else {
            TipsNotices::kShowPaymentPanelWithSellGoodsMode.post(item);
        }
        return;
    }
    if (result != POPUP_TIPS_RIGHT) {
        return;
    }
    // Follows the branches of onTouchCellHandler that set the right button's caption; a change in
    // one place needs the same change in the other.
    if (firstType == kGeneralChipType || firstType == kOtherType) {
        if (isGiftBag(*goods)) {
            useGiftBag(*item);
        } else {
            addToScene(MaterialAcquisitionApproachView::create(goods, false));
        }
    } else if (firstType == pb::FirstType::GEM) {
        TipsNotices::kShowGemSyntheticPanel.post(goods->templateid());
    } else if (firstType == pb::FirstType::EXPERIENCE) {
        addToScene(ExperienceGoodsUseView::create(goods->templateid()));
    }
}

void BagPanel2::useGiftBag(const pb::CharacterGoodsItemDef& item)
{
    GoodsData* goods = GoodsData::getInstance();
    const pb::GoodsTemplateDef* gift = goods->getGoodsTemplate(item.templateid());
    const int giftType = goods->getGoodsTemplatePropertyValue("GiftBagType", gift);
    // Applies to gift type 2 alone: if the bag asks for level 20, a player at 19 gets the alert
    // and no request is sent, while one at 20 goes on.
    if (giftType == kGiftLevelChecked && PlayerInfoData::getInstance()->getCharDef().level() <
                                             goods->getGoodsTemplatePropertyValue("CharacterLevel", gift)) {
        TipsManager::showAlert(LanguageManager::translate("LACK_CHARACTER_LEVEL"));
        return;
    }
    // Only types 2 and 5 have their content checked before the request; bags of other types are
    // sent without a look at their data.
    if ((giftType == kGiftLevelChecked || giftType == kGiftOfDraws) && !giftContentParses(*gift, giftType)) {
        VLLog("BagPanel2: the content of gift %d does not parse", item.templateid());
        return;
    }
    GoodsProxy::getInstance()->sendUseGoodsReq(item.itemid());
}

bool BagPanel2::sortBagItems(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b)
{
    const pb::GoodsTemplateDef* first = templateOf(a);
    const pb::GoodsTemplateDef* second = templateOf(b);
    // Items without a template come after all others, equal among themselves: answering false for any
    // pair with one would make them equal to items that are not equal to each other, no strict order.
    if (!first || !second) {
        return first != nullptr;
    }
    // Gift bags lead regardless of quality, then higher quality, then the higher template id: a
    // gift bag of quality 1 stands before a chip of quality 5. Two items of one template compare
    // equal, and std::sort promises no order between them.
    if (isGiftBag(*first) != isGiftBag(*second)) {
        return isGiftBag(*first);
    }
    if (first->quality() != second->quality()) {
        return first->quality() > second->quality();
    }
    return first->templateid() > second->templateid();
}

bool BagPanel2::sortBagExperienceGoods(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b)
{
    GoodsData* goods = GoodsData::getInstance();
    // Ascending: goods that add 100 experience stand before those that add 500.
    return goods->getGoodsTemplatePropertyValue("AddExp", templateOf(a)) <
           goods->getGoodsTemplatePropertyValue("AddExp", templateOf(b));
}
