/*
 * Fills a two-column list of aide candidates and sends the player's choice as a request.
 * updateList sorts the owned generals into a queue and readies empty rows from a shared pool; a
 * scheduled callback then drains the queue into one row per call. Focus travels by notice: the
 * tapped item posts its template id, the items redraw their focus mark, and the panel keeps the id
 * for the confirm button. Rows outlive the panel, so they are cleared before use and handed back
 * on exit.
 */
#include "view/general/AidePanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/CacheManager.h"
#include "manager/LanguageManager.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/proxy/GeneralProxy2.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/general/GeneralNotices.h"

#include <algorithm>

using namespace vela;

namespace {

constexpr const char* kFillKey = "AidePanel.fill";

float powerOf(const pb::CharacterGeneralDef2* general)
{
    const FightingPowerDef* power = AbilityData::getInstance()->getGeneralPowerDef(general->generalid());
    return power ? power->total : 0;
}

// The id returned is the template of the general being served, which setGeneralInfo looks up as
// the master; 0 means none.
bool servesAsAide(const pb::CharacterGeneralDef2* general)
{
    return GeneralData2::getInstance()->getGeneralTempId(general->templateid()) != 0;
}

bool inFormation(const pb::CharacterGeneralDef2* general)
{
    return GeneralData2::getInstance()->isGeneralJoinBattle(general->generalid());
}

}  // namespace

bool sortAideGeneral(const pb::CharacterGeneralDef2* a, const pb::CharacterGeneralDef2* b, int recommendedTemplateId)
{
    if (a->templateid() == recommendedTemplateId) {
        return true;
    }
    if (b->templateid() == recommendedTemplateId) {
        return false;
    }
    const bool aBattle = inFormation(a);
    const bool bBattle = inFormation(b);
    if ((aBattle && bBattle) || (servesAsAide(a) && servesAsAide(b))) {
        return powerOf(a) > powerOf(b);
    }
    // At most one of the two is in the formation here, since two that both are have been settled
    // by power. With a in it and b outside, the result is false and b comes first.
    if (aBattle != bBattle) {
        return bBattle;
    }
    // By now neither is in the formation and at most one serves as an aide; if a serves, b comes
    // first.
    if (servesAsAide(a) != servesAsAide(b)) {
        return servesAsAide(b);
    }
    return powerOf(a) > powerOf(b);
}

vela::ui::Widget* AidePanelItem::touchTarget() const
{
    return bg;
}

bool AidePanelItem::init(int host, int candidate, int pos)
{
    if (!Widget::init() || !layout.load("AidePanelItem", "ui/aide_panel_item.json")) {
        return false;
    }
    ui::Widget* root = layout.root();
    root->setPosition(VLPoint(-root->getSize().width / 2, -root->getSize().height / 2));
    addChild(root);
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(kWidth, kHeight));
    bg = layout.find<ui::ImageView>("bg");
    if (!bg) {
        return false;
    }
    head = layout.findIn<ui::ImageView>(bg, "head");
    quality = layout.findIn<ui::ImageView>(bg, "quality");
    star = layout.findIn<ui::ImageView>(bg, "star");
    battle = layout.findIn<ui::ImageView>(bg, "battle");
    battleType = layout.findIn<ui::ImageView>(bg, "battle_type");
    focus = layout.findIn<ui::ImageView>(bg, "focus");
    name = layout.findIn<ui::Label>(bg, "name");
    power = layout.findIn<ui::Label>(bg, "power");
    aide = layout.findIn<ui::Label>(bg, "aide");
    // The parts are tested once here, so the other methods use them without a null check.
    if (!head || !quality || !star || !battle || !battleType || !focus || !name || !power || !aide) {
        return false;
    }
    bg->setTouchEnabled(true);
    TouchRelay::onTap(bg, this, [this] { onTouchItemHandler(); });
    focus->setVisible(false);
    // With a host of 0, as AidePanelItemGroup passes, this fills nothing; setItemInfo supplies the
    // general later.
    setGeneralInfo(host, candidate, pos);
    return true;
}

void AidePanelItem::onEnter()
{
    Widget::onEnter();
    observations.push_back(GeneralNotices::kUpdateAideFocused.observe([this](int focused) { onAideFocused(focused); }));
    // Shows the stored ids again on each entry, so that stars, power and marks changed while the
    // item was off the scene are read afresh.
    setGeneralInfo(hostGeneralId, candidateTemplateId, aidePos);
}

// One post reaches the items on the scene, so a single tap lights the new item and darkens the old
// one.
void AidePanelItem::onAideFocused(int focusedTemplateId)
{
    focus->setVisible(focusedTemplateId == candidateTemplateId);
}

void AidePanelItem::onTouchItemHandler()
{
    GeneralNotices::kUpdateAideFocused.post(candidateTemplateId);
}

void AidePanelItem::onExit()
{
    // onEnter adds a subscription each time. Kept past the exit, they would pile up, and a pooled
    // row would go on answering.
    observations.clear();
    Widget::onExit();
}

bool AidePanelItem::isFocused() const
{
    return focus->isVisible();
}

void AidePanelItem::setFocusedVisiable(bool visible)
{
    focus->setVisible(visible);
}

// Fills the item from the candidate's owned record, its template and its aide state. A missing
// record or template leaves the parts it would have set as they were.
void AidePanelItem::setGeneralInfo(int host, int candidate, int pos)
{
    if (host == 0) {
        return;
    }
    hostGeneralId = host;
    candidateTemplateId = candidate;
    aidePos = pos;
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* owned = generals->getCharacterGeneral(candidate);
    if (owned) {
        star->setVisible(owned->starlevel() != 0);
        if (owned->starlevel() != 0) {
            star->loadTexture(
                TextFormat::formatOne("ui/common/ico2/role_list_star_%d.png", owned->starlevel()).c_str());
        }
        power->setText(TextFormat::format("%0.0f", {TextFormat::Arg(powerOf(owned))}));
    }
    if (const pb::GeneralTemplateDef2* t = generals->getGeneralTemplate(candidate)) {
        quality->loadTexture(
            TextFormat::formatOne("ui/common/grid2/quality%d_grid_border_big.png", t->quality()).c_str());
        head->loadTexture(TextFormat::formatOne("Common/%sico.png", t->resource()).c_str());
        name->setText(t->name());
        battleType->loadTexture(
            t->type() != 0 ? TextFormat::formatOne("ui/common/ico2/general_%d_ico.png", t->type()).c_str() : "");
    }
    // Two marks share the battle picture and two texts share the aide label, and the later test
    // wins. A candidate that serves someone and is also recommended shows the recommendation text;
    // one that serves and also fights shows the battle mark.
    bool marked = false;
    const pb::GeneralTemplateDef2* master = generals->getGeneralTemplate(generals->getGeneralTempId(candidate));
    aide->setVisible(master != nullptr);
    if (master) {
        aide->setText(LanguageManager::translate("AIDE_TEXT2_4", master->name()));
        battle->loadTexture("ui/aide_item/aide.png");
        marked = true;
    }
    if (generals->getGeneralAideConfig2(host, pos).recommendId == candidate) {
        aide->setText(LanguageManager::translate("AIDE_TEXT2_5"));
        aide->setVisible(true);
    }
    if (owned && inFormation(owned)) {
        battle->loadTexture("ui/common/number2/role_list_battle.png");
        marked = true;
    }
    battle->setVisible(marked);
}

// Hiding the item is what makes it count as empty: isEmpty looks at the visibility of item 1, not
// at the ids, which are kept.
void AidePanelItem::clearInfo()
{
    for (ui::ImageView* image : {head, quality, star, battle, battleType}) {
        image->loadTexture("");
    }
    for (ui::Label* label : {name, power, aide}) {
        label->setText("");
    }
    focus->setVisible(false);
    setVisible(false);
}

bool AidePanelItemGroup::init()
{
    if (!Widget::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(AidePanelItem::kWidth, AidePanelItem::kHeight));
    for (int tag = 1; tag <= 2; ++tag) {
        AidePanelItem* item = AidePanelItem::create(0, 0, 0);
        if (!item) {
            return false;
        }
        item->setTag(tag);
        item->setPositionX(tag == 1 ? 0 : AidePanelItem::kWidth);
        addChild(item);
    }
    return true;
}

AidePanelItem* AidePanelItemGroup::getItem(int tag)
{
    VLArray* children = getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* item = dynamic_cast<AidePanelItem*>(children->objectAtIndex(i));
        if (item && item->getTag() == tag) {
            return item;
        }
    }
    return nullptr;
}

bool AidePanelItemGroup::isEmpty()
{
    const AidePanelItem* first = getItem(1);
    return !first || !first->isVisible();
}

void AidePanelItemGroup::clearItem(int tag)
{
    if (AidePanelItem* item = getItem(tag)) {
        item->clearInfo();
    }
}

// The focus mark comes from the group's focusedTemplateId, so the panel sets that before it fills
// the row. Showing the item comes last and, for tag 1, marks the row as taken. A candidate equal
// to the host changes nothing.
void AidePanelItemGroup::setItemInfo(int host, int pos, int tag, int candidate)
{
    AidePanelItem* item = getItem(tag);
    if (!item || candidate == host) {
        return;
    }
    if (candidate >= 0) {
        item->setFocusedVisiable(candidate == focusedTemplateId);
        item->setGeneralInfo(host, candidate, pos);
    }
    item->setVisible(true);
}

bool AidePanel::init(int host, int pos)
{
    if (!BaseFullScreenPanel::init(false, true, viewDepth().touchPriority)) {
        return false;
    }
    setTouchPriority(viewDepth().widgetPriority());
    // The pool needs its row maker before updateList, at the end of this method, takes rows from
    // it. The second function hides both items of a row.
    CacheManager::getInstance()->aideListRows().setRows([] { return AidePanelItemGroup::create(); },
                                                        [](ui::Widget* row) {
                                                            auto* group = static_cast<AidePanelItemGroup*>(row);
                                                            group->clearItem(1);
                                                            group->clearItem(2);
                                                        });
    hostGeneralId = host;
    aidePos = pos;
    focusedTemplateId = 0;
    if (!loadLayout("ui/aide_panel.json") || !bind(listView, "listview") ||
        !onTap("button_confirm", [this] { onTouchConfirmHandler(); }) ||
        !onTap("button_clear", [this] { onTouchClearHandler(); }) ||
        !onTap("button_close", [this] { onTouchHideViewHandler(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    root->setPosition(centredIn(getContentSize(), size));
    updateList(host, pos);
    return true;
}

void AidePanel::onEnter()
{
    BaseFullScreenPanel::onEnter();
    observe(GeneralNotices::kUpdateAideFocused, [this](int focused) { updateFocusedId(focused); });
}

void AidePanel::updateFocusedId(int templateId)
{
    focusedTemplateId = templateId;
}

void AidePanel::onTouchHideViewHandler()
{
    removeFromParent();
}

void AidePanel::onExit()
{
    BaseFullScreenPanel::onExit();
    // The rows go back to the pool for the next chooser.
    RowPool& pool = CacheManager::getInstance()->aideListRows();
    while (listView->getItems()->count() > 0) {
        giveBackLastRow(pool);
    }
    GeneralNotices::kUpdateGeneralAideItemNum.post();
}

// The row goes to the pool while the list still holds it; removed from the list first, it could be
// destroyed before the pool received it.
void AidePanel::giveBackLastRow(RowPool& pool)
{
    pool.giveBack(dynamic_cast<ui::Widget*>(listView->getItems()->lastObject()));
    listView->removeLastItem();
}

void AidePanel::updateList(int host, int pos)
{
    candidates.clear();
    std::vector<pb::CharacterGeneralDef2*> all = GeneralData2::getInstance()->getCharacterGeneralList();
    // With the leader as host both values are 1: the first pass removes the leader and the second
    // finds nothing.
    for (const int skipped : {kLeader, host}) {
        auto found = std::find_if(all.begin(), all.end(),
                                  [skipped](const pb::CharacterGeneralDef2* g) { return g->templateid() == skipped; });
        if (found != all.end()) {
            all.erase(found);
        }
    }
    const int recommended = GeneralData2::getInstance()->getGeneralAideConfig2(host, pos).recommendId;
    // The list is read in id order, so ties keep one order from run to run.
    std::stable_sort(all.begin(), all.end(),
                     [recommended](const pb::CharacterGeneralDef2* a, const pb::CharacterGeneralDef2* b) {
                         return sortAideGeneral(a, b, recommended);
                     });
    for (const pb::CharacterGeneralDef2* general : all) {
        candidates.push_back(general->templateid());
    }
    createAideListRow(static_cast<int>(candidates.size()));
    // The interval is shorter than a frame, so the callback comes about once a frame and spreads
    // the texture loading over many frames.
    schedule([this](float) { onDelayCreateItem(); }, 0.001f, kFillKey);
}

void AidePanel::createAideListRow(int candidateCount)
{
    // Two candidates a row, rounded up: 5 candidates give (5 + 1) / 2 = 3 rows, the last with one
    // item.
    const unsigned int wanted = static_cast<unsigned int>((candidateCount + 1) / 2);
    VLArray* rows = listView->getItems();
    if (rows->count() < wanted && !candidates.empty()) {
        // The best candidate starts focused.
        focusedTemplateId = candidates.front();
    }
    RowPool& pool = CacheManager::getInstance()->aideListRows();
    while (rows->count() < wanted) {
        auto* group = dynamic_cast<AidePanelItemGroup*>(pool.take());
        if (!group) {
            break;
        }
        group->focusedTemplateId = focusedTemplateId;
        listView->pushBackCustomItem(group);
    }
    while (rows->count() > wanted) {
        giveBackLastRow(pool);
    }
    // Rows kept from an earlier list still show their old candidates. Cleared, they count as empty
    // again, which onDelayCreateItem looks for.
    for (unsigned int i = 0; i < rows->count(); ++i) {
        if (auto* group = dynamic_cast<AidePanelItemGroup*>(rows->objectAtIndex(i))) {
            group->clearItem(1);
            group->clearItem(2);
        }
    }
    listView->jumpToTop();
}

// Fills the first row whose item 1 is hidden and stops there. The call that places the last
// candidate also ends the schedule; with no candidates the first call does so.
void AidePanel::onDelayCreateItem()
{
    VLArray* rows = listView->getItems();
    for (unsigned int i = 0; i < rows->count() && !candidates.empty(); ++i) {
        auto* group = dynamic_cast<AidePanelItemGroup*>(rows->objectAtIndex(i));
        if (group && group->isEmpty()) {
            insertAideItem(group, 1);
            insertAideItem(group, 2);
            break;
        }
    }
    if (candidates.empty()) {
        unschedule(kFillKey);
    }
}

// With an odd count, the second call for the last row finds the queue empty and item 2 stays
// hidden.
void AidePanel::insertAideItem(AidePanelItemGroup* group, int tag)
{
    if (candidates.empty()) {
        return;
    }
    group->setItemInfo(hostGeneralId, aidePos, tag, candidates.front());
    candidates.pop_front();
}

// The request names generals by general id while the panel keeps template ids, so the host is
// translated here. The leader is template 1 and is not looked up.
std::string AidePanel::hostId() const
{
    const pb::CharacterGeneralDef2* host =
        hostGeneralId == kLeader ? nullptr : GeneralData2::getInstance()->getCharacterGeneral(hostGeneralId);
    return host ? host->generalid() : "";
}

// Without a focused general that is still owned, the panel closes and sends nothing. For one in
// the formation it shows an alert and stays open for another choice. The request is sent before
// removeFromParent, because leaving the parent can destroy the panel whose members it reads.
void AidePanel::onTouchConfirmHandler()
{
    const pb::CharacterGeneralDef2* chosen =
        focusedTemplateId == 0 ? nullptr : GeneralData2::getInstance()->getCharacterGeneral(focusedTemplateId);
    if (!chosen) {
        removeFromParent();
        return;
    }
    if (inFormation(chosen)) {
        TipsManager::showAlert(LanguageManager::translate("SET_AIDE_FAILD"));
        return;
    }
    GeneralProxy2::getInstance()->sendAideGeneralReq(hostId(), chosen->generalid(), aidePos);
    removeFromParent();
}

// Uses the same request as confirm but names no aide, and needs no focused general.
void AidePanel::onTouchClearHandler()
{
    GeneralProxy2::getInstance()->sendAideGeneralReq(hostId(), "", aidePos);
    removeFromParent();
}
