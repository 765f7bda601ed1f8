/*
 * Runs gem synthesis from the choice of a gem to the end of the success animation. A tab fills the
 * list through refreshPanel, a tapped cell posts its item id, and onGemSelect fills the slots and
 * lights the buttons. The synthesise button sends the request and sets busy; the success notice
 * starts the material flights, the last arrival starts the success armature, and update sees that
 * end and calls onSuccessEnd, which selects the gem again and rebuilds the list. The selected item
 * id is shared by these steps, and its cell shows its free pieces less those lying in the slots.
 */
#include "view/workshop/GemSyntheticPanel.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "cocoa/VLString.h"
#include "manager/EffectManager.h"
#include "model/ModelNotices.h"
#include "model/data/GoodsData.h"
#include "model/proxy/EquipProxy.h"
#include "platform/VLCommon.h"
#include "service/net/NetNotices.h"
#include "view/workshop/GemBagCell.h"
#include "view/workshop/WorkshopNotices.h"

#include <algorithm>

using namespace vela;
using extension::VLArmature;

namespace {
constexpr const char* kGemSyntheticPanelLayout = "ui/gem_synthesis_panel.json";
// The order must follow the gems' thirdtype, which counts from 1: "button_attack", at index 0,
// lists the gems of thirdtype 1.
constexpr const char* kGemSyntheticPanelTabNames[GemSyntheticPanel::kTabs] = {
    "button_attack", "button_defence",  "button_walkspeed", "button_conscribe",
    "button_crit",   "button_anticrit", "button_hit",       "button_evade"};
constexpr const char* kBackdropFile = "Animation/Mosaic/Mosaic.ExportJson";
constexpr const char* kBackdrop = "Mosaic";
constexpr const char* kGemSyntheticPanelSuccessFile = "Animation/qianghuachenggong/qianghuachenggong.ExportJson";
constexpr const char* kGemSyntheticPanelSuccess = "qianghuachenggong";
constexpr VLPoint kArmaturePosition(525, 400);
// The slots at 5 lie over the backdrop at 2, and the success armature at 6 plays over both.
constexpr int kBackdropZOrder = 2;
constexpr int kSlotZOrder = 5;
constexpr int kGemSyntheticPanelSuccessZOrder = 6;
constexpr int kTweenEasing = 10000;
constexpr VLPoint kResultPosition(697, 417);
constexpr VLPoint kMaterialPositions[GemSyntheticPanel::kMaterials] = {{547, 327}, {852, 327}, {607, 187}, {792, 187}};
// Where each material's icon flies, from its own slot, to reach the result slot.
constexpr VLPoint kMaterialMoves[GemSyntheticPanel::kMaterials] = {{150, 90}, {-155, 90}, {90, 230}, {-95, 230}};

int freePieces(const pb::CharacterGoodsItemDef& item)
{
    return item.count() - item.usecount();
}

VLArmature* makeArmature(const char* file, const char* name, int zOrder)
{
    // The file has to be registered before an armature can be created by name.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLArmature* armature = VLArmature::create(name);
    if (armature) {
        armature->setPosition(kArmaturePosition);
        armature->setZOrder(zOrder);
    }
    return armature;
}
}  // namespace

GemSyntheticPanel* GemSyntheticPanel::create(int templateId)
{
    GemSyntheticPanel* panel = vlCreate<GemSyntheticPanel>();
    // Template 0 asks for no tab, and the panel stays on the first one, which init has filled.
    if (panel && templateId != 0) {
        panel->switchTabByTemplateId(templateId);
    }
    return panel;
}

GemSyntheticPanel::~GemSyntheticPanel()
{
    vlReleaseNull(success);
}

bool GemSyntheticPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout(kGemSyntheticPanelLayout, viewDepth().widgetPriority()) || !bind(list, "listview") ||
        !bind(clearButton, "button_clear") || !bind(synthesiseButton, "button_synthetic") ||
        !onTap("button_close", [this] { close(); }) ||
        !onTap("button_clear",
               [this] {
                   clearPanel();
                   resetBackdrop();
               }) ||
        !onTap("button_synthetic", [this] { onTouchSyntheticPanel(); })) {
        return false;
    }
    for (int i = 0; i < kTabs; ++i) {
        // Each handler keeps its own copy of the tab's number, which is the index plus 1.
        const int tabOf = i + 1;
        if (!bind(tabButtons[i], kGemSyntheticPanelTabNames[i]) || !onTap(kGemSyntheticPanelTabNames[i], [this, tabOf] {
                focusTab(tabOf);
                refreshPanel(tabOf);
            })) {
            return false;
        }
        tabButtons[i]->setTag(kTabTagBase + tabOf);
    }
    ui::Widget* root = layoutRoot();
    centreLayoutRoot();
    focusTab(1);
    backdrop = makeArmature(kBackdropFile, kBackdrop, kBackdropZOrder);
    success = makeArmature(kGemSyntheticPanelSuccessFile, kGemSyntheticPanelSuccess, kGemSyntheticPanelSuccessZOrder);
    VL_RETURN_FALSE_IF(!backdrop || !success, "GemSyntheticPanel: no armature %s",
                       backdrop ? kGemSyntheticPanelSuccess : kBackdrop);
    // This reference keeps the pointer valid until the destructor gives it back.
    success->retain();
    success->setVisible(false);
    root->addNode(backdrop);
    root->addNode(success);
    resetBackdrop();
    result = GemBagCell::create(GemBagCell::kResult, nullptr);
    VL_RETURN_FALSE_IF(!result, "GemSyntheticPanel: no result slot");
    result->setPosition(kResultPosition);
    root->addChild(result, kSlotZOrder);
    for (const VLPoint& at : kMaterialPositions) {
        GemBagCell* slot = GemBagCell::create(GemBagCell::kMaterial, nullptr);
        VL_RETURN_FALSE_IF(!slot, "GemSyntheticPanel: no material slot");
        slot->setPosition(at);
        root->addChild(slot, kSlotZOrder);
        materials.push_back(slot);
    }
    // Nothing is selected yet, so this fills the list and leaves both action buttons off.
    refreshPanel(1);
    // update has to run for the end of the success animation to be noticed.
    scheduleUpdate();
    return true;
}

void GemSyntheticPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(WorkshopNotices::kGemSelect, [this](const char* itemId) { onGemSelect(itemId ? itemId : ""); });
    observe(WorkshopNotices::kGemAnimationSucceed, [this] { onGemSyntheticAni(); });
    observe(ModelNotices::kComposeGemSucceed, [this](VLString*) { onGemSyntheticSucceed(); });
    // A refusal or a lost connection ends the wait for an answer, so that the button works again.
    observe(ModelNotices::kComposeGemFailed, [this] { releaseBusy(); });
    observe(NetNotices::kServerDisconnected, [this] { releaseBusy(); });
}

void GemSyntheticPanel::focusTab(int tabOf)
{
    for (int i = 0; i < kTabs; ++i) {
        tabButtons[i]->setFocused(i + 1 == tabOf);
    }
}

void GemSyntheticPanel::switchTabByTemplateId(int templateId)
{
    const pb::GoodsTemplateDef* gem = GoodsData::getInstance()->getGoodsTemplate(templateId);
    // The thirdtype is used as a tab number, so a value outside 1 to kTabs leaves the present tab
    // as it is.
    if (!gem || gem->thirdtype() < 1 || gem->thirdtype() > kTabs) {
        return;
    }
    focusTab(gem->thirdtype());
    refreshPanel(gem->thirdtype());
}

void GemSyntheticPanel::refreshPanel(int tabOf)
{
    tab = tabOf;
    GoodsData* goods = GoodsData::getInstance();
    std::vector<pb::CharacterGoodsItemDef*> gems;
    for (pb::CharacterGoodsItemDef* item : goods->getCharacterGoodsBySecondType(pb::FASHION_GEM, true)) {
        const pb::GoodsTemplateDef* gem = goods->getGoodsTemplate(item->templateid());
        // A gem whose pieces are all in use is left out, as none of them could be spent.
        if (gem && gem->thirdtype() == tab && freePieces(*item) > 0) {
            gems.push_back(item);
        }
    }
    std::sort(gems.begin(), gems.end(), sortGemByQuality);
    list->removeAllItems();
    // Gems go two to a row: five gems make three rows, the last with a null second id.
    for (size_t i = 0; i < gems.size(); i += 2) {
        const char* second = i + 1 < gems.size() ? gems[i + 1]->itemid().c_str() : nullptr;
        if (GemBagCellGruop* row = GemBagCellGruop::create(gems[i]->itemid().c_str(), second)) {
            list->pushBackCustomItem(row);
        }
    }
    // The new cells know nothing of the selection, so it is applied again to give its cell the
    // focus and the lowered count. When the selected gem belongs to another tab no cell is found,
    // but the slots stay filled.
    onGemSelect(selected);
}

// The cells are gathered afresh at each call, because refreshPanel replaces the rows and pointers
// kept from before would dangle.
std::vector<GemBagCell*> GemSyntheticPanel::listCells()
{
    std::vector<GemBagCell*> cells;
    VLArray* rows = list->getItems();
    for (unsigned i = 0; rows && i < rows->count(); ++i) {
        VLArray* children = static_cast<ui::Widget*>(rows->objectAtIndex(i))->getChildren();
        for (unsigned j = 0; children && j < children->count(); ++j) {
            if (auto* cell = dynamic_cast<GemBagCell*>(children->objectAtIndex(j))) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

// Relies on the tag that a bag cell takes from its template. The result is null when the gem is
// not on the present tab, so callers must check it.
GemBagCell* GemSyntheticPanel::listCellOf(int templateId)
{
    for (GemBagCell* cell : listCells()) {
        if (cell->getTag() == templateId) {
            return cell;
        }
    }
    return nullptr;
}

void GemSyntheticPanel::enableActions(bool enabled)
{
    EffectManager::enableComponent(clearButton, enabled, false, true);
    EffectManager::enableComponent(synthesiseButton, enabled, false, true);
}

// itemId may be a reference to selected itself, as in refreshPanel and onSuccessEnd. clearPanel
// empties selected, so itemId must not be read after that call.
void GemSyntheticPanel::onGemSelect(const std::string& itemId)
{
    // The buttons go off first, so that an empty id leaves them off; the failing paths further
    // down switch them off again through clearPanel.
    enableActions(false);
    if (itemId.empty()) {
        return;
    }
    enableActions(true);
    GoodsData* goods = GoodsData::getInstance();
    if (const pb::CharacterGoodsItemDef* before = goods->getCharacterGoods(selected)) {
        if (GemBagCell* cell = listCellOf(before->templateid())) {
            cell->setFocus(false);
            // The gem selected before gets its pieces back in the list, unless it is the one
            // chosen again. With 9 free pieces and 4 materials it shows 9 when another gem is
            // chosen, and 5 when it stays.
            cell->setGemCount(freePieces(*before) - (itemId == selected ? kMaterials : 0));
        }
    }
    const pb::CharacterGoodsItemDef* item = goods->getCharacterGoods(itemId);
    // An item that is gone or has too few free pieces ends the selection; this is also how the
    // slots empty after a synthesis has used up the gem.
    if (!item || freePieces(*item) < kMaterials) {
        clearPanel();
        return;
    }
    // Set before the check for a next level, because clearPanel finds the cell to restore through
    // it.
    selected = itemId;
    GemBagCell* cell = listCellOf(item->templateid());
    if (cell) {
        cell->setFocus(true);
        cell->setGemCount(freePieces(*item) - kMaterials);
    }
    // A gem with no next level cannot be a material: clearPanel puts its count back and empties
    // the slots.
    const pb::GoodsTemplateDef* next = EquipProxy::getNextLevelGemTemplate(item->templateid());
    if (!next) {
        clearPanel();
        if (cell) {
            cell->setFocus(false);
        }
        return;
    }
    // As templates, the slots show the gem's own picture and border and answer a tap with its
    // tips. Loading them also brings back material icons hidden by a flight.
    result->loadGemBagTexture(next->templateid(), GemBagCell::kTemplate);
    for (GemBagCell* slot : materials) {
        slot->loadGemBagTexture(item->templateid(), GemBagCell::kTemplate);
    }
    // A backdrop already playing is left alone, so that choosing another gem does not make it jump
    // to its start.
    if (backdrop->getAnimation()->getIsPause() || backdrop->getAnimation()->getIsComplete()) {
        backdrop->getAnimation()->playWithIndex(0, -1, -1, -1, kTweenEasing);
    }
}

void GemSyntheticPanel::clearPanel()
{
    // The cell is restored while selected still names the gem; once that is cleared it could not
    // be found.
    if (const pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(selected)) {
        if (GemBagCell* cell = listCellOf(item->templateid())) {
            cell->setGemCount(freePieces(*item));
            cell->setFocus(false);
        }
    }
    selected.clear();
    result->loadGemBagTexture(0, GemBagCell::kResult);
    for (GemBagCell* slot : materials) {
        slot->loadGemBagTexture(0, GemBagCell::kMaterial);
    }
    enableActions(false);
}

void GemSyntheticPanel::resetBackdrop()
{
    // Playing from the start and pausing at once holds the backdrop at its beginning, and the
    // pause is what lets onGemSelect start it again.
    backdrop->getAnimation()->playWithIndex(0, -1, -1, -1, kTweenEasing);
    backdrop->getAnimation()->pause();
}

void GemSyntheticPanel::onTouchSyntheticPanel()
{
    // One request at a time: taps are ignored from the sending until a failure, a disconnection or
    // the end of the success animation.
    if (busy) {
        return;
    }
    const pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(selected);
    if (!item) {
        return;
    }
    // Set before the sending, so that an answer coming during the call can still release it.
    busy = true;
    EquipProxy::getInstance()->sendComposeGem(item->templateid());
}

void GemSyntheticPanel::releaseBusy()
{
    // A success already answered keeps the panel busy until its animation ends.
    if (!flying && !successPlaying) {
        busy = false;
    }
}

void GemSyntheticPanel::onGemSyntheticSucceed()
{
    resetBackdrop();
    const pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(selected);
    if (GemBagCell* cell = item ? listCellOf(item->templateid()) : nullptr) {
        // The count is now the item's free pieces as the data has them, with nothing taken off for
        // the slots, until onSuccessEnd selects the gem again.
        cell->setGemCount(freePieces(*item));
    }
    // The count of arrivals starts at zero before any icon leaves, since onGemSyntheticAni waits
    // for exactly kMaterials of them.
    arrived = 0;
    flying = true;
    for (int i = 0; i < kMaterials; ++i) {
        materials[i]->moveToAnimation(materials[i]->getPosition() + kMaterialMoves[i]);
    }
}

void GemSyntheticPanel::onGemSyntheticAni()
{
    // Each material cell posts its own notice; with four of them the first three return here and
    // the fourth goes on.
    if (++arrived < kMaterials) {
        return;
    }
    arrived = 0;
    flying = false;
    // The loop argument is 0, where the backdrop passes -1, so that the animation plays once and
    // update can see it complete.
    success->getAnimation()->playWithIndex(0, -1, -1, 0, kTweenEasing);
    success->setVisible(true);
    successPlaying = true;
}

// The success armature has no function listener: its end is seen here.
void GemSyntheticPanel::update(float)
{
    // The flag limits this to the run started by the last arrival, and onSuccessEnd clears it, so
    // the end is handled once.
    if (successPlaying && success->getAnimation()->getIsComplete()) {
        onSuccessEnd();
    }
}

void GemSyntheticPanel::onSuccessEnd()
{
    successPlaying = false;
    success->getAnimation()->stop();
    success->setVisible(false);
    resetBackdrop();
    // Fills the slots again for another synthesis, or clears them when too few pieces are left.
    onGemSelect(selected);
    busy = false;
    // The rebuilt list drops a gem with no free pieces left and shows the new one if it belongs to
    // this tab.
    refreshPanel(tab);
}

// Higher quality comes first, then the higher template id: quality 5 with id 10 precedes quality 4
// with id 90. Gems without a template go last, and two such compare as equal, which std::sort
// needs for a consistent order.
bool GemSyntheticPanel::sortGemByQuality(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b)
{
    GoodsData* goods = GoodsData::getInstance();
    const pb::GoodsTemplateDef* first = goods->getGoodsTemplate(a->templateid());
    const pb::GoodsTemplateDef* second = goods->getGoodsTemplate(b->templateid());
    if (!first || !second) {
        return first && !second;
    }
    if (first->quality() != second->quality()) {
        return first->quality() > second->quality();
    }
    return first->templateid() > second->templateid();
}
