/*
 * Shows the generals as rows of three cards in one list view, split by two title images: owned
 * generals stand between the titles, those not owned after the second. A build sorts the template
 * ids into two queues, sizes both sections with pooled rows, then fills one row per scheduled
 * tick, with taps off until the queues are drained. Sections have no stored bounds; they are
 * worked out from the titles' current indices, so both titles must stay in the list in their
 * order. Notices then refresh a single card, move one general between the sections, or start a new
 * build when the set of owned generals differs from the one listed.
 */
#include "view/general/RoleListPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/CacheManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GuideEngine.h"
#include "pb/equip.pb.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleListItem.h"

#include <algorithm>
#include <tuple>
#include <vector>

using namespace vela;

namespace {

constexpr int kListLeaderTemplateId = 1;
constexpr int kSpecialTemplateId = 2107;
// The largest 32-bit int, so the fading mask lies above the rows.
constexpr int kTopZOrder = 2147483647;
// Gap left between the view's top edge and the second title after the jump in finishBuild.
constexpr float kHeaderMargin = 25;
constexpr float kFillInterval = 0.005f;
constexpr const char* kRoleListPanelFillKey = "fillRow";
// The index is the type handed to onTab: 0 lists every type, 1 to 3 keep generals whose template
// has that type.
constexpr const char* kKindTabNames[] = {"button_all", "button_general_1", "button_general_2", "button_general_3"};

// Rounds up, so a part-filled row counts: 7 cards give (7 + 2) / 3 = 3 rows, and 0 cards give 0.
int rowsFor(int cards)
{
    return (cards + RoleListItemGroup::kCards - 1) / RoleListItemGroup::kCards;
}

// Share of the needed pieces that is held, as a sort key: 15 of 30 gives 0.5. It is not capped, so
// 45 of 30 gives 1.5. A need of 0 or less returns 0 before the division.
double progressOf(const pb::GeneralTemplateDef2* generalTemplate)
{
    const int need = generalTemplate->activategoodstemplatecount();
    if (need <= 0) {
        return 0;
    }
    const int held =
        GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(generalTemplate->activategoodstemplateid(), true);
    return static_cast<double>(held) / need;
}

}  // namespace

// True for a general of the one special template that fills one of the four general places of
// formation 1. The template is tested first, so other generals cost no formation lookup; a missing
// formation counts as not placed.
bool RoleListPanel::specialInFormation(const pb::CharacterGeneralDef2* general)
{
    if (general->templateid() != kSpecialTemplateId) {
        return false;
    }
    const pb::BattleFormationConfigDef* formation = CharacterProxy::getInstance()->getBattleFormationConfig(1);
    if (!formation) {
        return false;
    }
    const std::string& id = general->generalid();
    return id == formation->wargeneral1id() || id == formation->wargeneral2id() || id == formation->wargeneral3id() ||
           id == formation->wargeneral4id();
}

// Orders by the first key that differs, larger first: special in formation, in battle, quality,
// star level, level, type, template id. The type is negated so that smaller types lead: -1 > -3
// puts type 1 before type 3. A general without a template row sorts with quality 0 and type 0
// instead of being dereferenced. The comparison must stay strict, as std::stable_sort requires.
bool RoleListPanel::sortCharacterGeneral(const pb::CharacterGeneralDef2* a, const pb::CharacterGeneralDef2* b)
{
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::GeneralTemplateDef2* ta = generals->getGeneralTemplate(a->templateid());
    const pb::GeneralTemplateDef2* tb = generals->getGeneralTemplate(b->templateid());
    auto key = [generals](const pb::CharacterGeneralDef2* g, const pb::GeneralTemplateDef2* t) {
        return std::make_tuple(specialInFormation(g), generals->isGeneralJoinBattle(g->templateid()),
                               t ? t->quality() : 0, g->starlevel(), g->level(), t ? -t->type() : 0, g->templateid());
    };
    return key(a, ta) > key(b, tb);
}

// Largest share of pieces first, then higher quality, then higher template id, so generals ready
// to activate come near the top of their section.
bool RoleListPanel::sortGeneralTemplate(const pb::GeneralTemplateDef2* a, const pb::GeneralTemplateDef2* b)
{
    return std::make_tuple(progressOf(a), a->quality(), a->templateid()) >
           std::make_tuple(progressOf(b), b->quality(), b->templateid());
}

bool RoleListPanel::init()
{
    // The hall background takes what the panel's widgets leave, at the panel's own depth.
    if (!BaseFullScreenPanel::init(false, true, viewDepth().touchPriority)) {
        return false;
    }
    setTouchPriority(viewDepth().widgetPriority());
    // The pool must know how to make and empty a row before a build calls takeRow. The cast relies
    // on the maker next to it, which yields RoleListItemGroup.
    CacheManager::getInstance()->roleListRows().setRows(
        [] { return RoleListItemGroup::create(); },
        [](ui::Widget* row) { static_cast<RoleListItemGroup*>(row)->clearItemInfo(); });
    activatedTitle = ui::ImageView::create();
    inactiveTitle = ui::ImageView::create();
    activatedTitle->loadTexture("ui/common/number2/role_activated.png");
    inactiveTitle->loadTexture("ui/common/number2/role_inactive.png");
    if (!loadLayout("ui/role_list_panel.json") || !bind(generalList, "general_list")) {
        return false;
    }
    for (int tab = 0; tab < 4; ++tab) {
        // The tab index is captured by value, so each button keeps its own number after the loop
        // ends. A missing button fails init.
        if (!bind(tabs[tab], kKindTabNames[tab]) || !onTap(kKindTabNames[tab], [this, tab] { onTab(tab); })) {
            return false;
        }
    }
    ui::Widget* root = layoutRoot();
    // Centres the layout vertically: a panel 1000 high with a root 900 high puts the root at y 50.
    root->setPositionY((getContentSize().height - root->getSize().height) / 2);
    // These two stay in the list for good, and the rows are inserted around them; their order
    // makes the first section the owned one.
    generalList->pushBackCustomItem(activatedTitle);
    generalList->pushBackCustomItem(inactiveTitle);
    focusTab(0);
    setPosition(VLPointZero);
    addReturnBtn();
    // Its return button answers before the background that takes what the panel leaves.
    returnGroup()->setTouchPriority(viewDepth().widgetPriority());
    return true;
}

void RoleListPanel::onEnter()
{
    BaseFullScreenPanel::onEnter();
    // A general that is not (or no longer) owned refreshes the leader's card.
    auto refreshById = [this](const std::string& id) {
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(id);
        refreshCard(general ? general->templateid() : 0);
    };
    auto refreshGeneral = [refreshById](VLString* id) {
        if (id) {
            refreshById(id->getCString());
        }
    };
    observe(ModelNotices::kEquipStrengthenSucceed, [refreshById](const pb::CharacterEquipDef* piece) {
        if (piece) {
            refreshById(piece->generalid());
        }
    });
    observe(ModelNotices::kActivationGeneralSucceed, [this](VLString* id) {
        if (id) {
            onActivationGeneral(id->getCString());
        }
    });
    observe(ModelNotices::kUpdateCharacterGeneralInfo, [this] { onGeneralsChanged(); });
    observe(ManagerNotices::kGeneralUpgradeStarLevel, refreshGeneral);
    observe(ModelNotices::kUpgradeGeneralLevelSucceed, refreshGeneral);
    observe(ModelNotices::kUpgradeCharacterStarLevelSucceed, [this] { refreshCard(0); });
    observe(ModelNotices::kUpgradeCharacterSkillSucceed, [this](int) { refreshCard(0); });
    observe(ManagerNotices::kUpdatePlayerAvatarInfo, [this] { refreshCard(0); });
    observe(GeneralNotices::kSetSlidingFlag, [this](bool enabled) { setSlidingFlag(enabled); });
    // Set before the build because finishBuild reads the flag; it also undoes a lock left from an
    // earlier showing.
    setSlidingFlag(true);
    currentTab = 0;
    focusTab(0);
    // Called directly, since onTab skips the build when the tab is already the current one.
    showGeneralList(0);
}

// Stops a build that is still filling and drops the mask with the reference held on it. A
// half-filled list is no problem, as onEnter builds again from the start.
void RoleListPanel::onExit()
{
    removeMask();
    unschedule(kRoleListPanelFillKey);
    BaseFullScreenPanel::onExit();
}

// A tap on the shown tab sets the focus again but does not rebuild the list.
void RoleListPanel::onTab(int type)
{
    focusTab(type);
    if (type != currentTab) {
        currentTab = type;
        showGeneralList(type);
    }
}

void RoleListPanel::focusTab(int type)
{
    for (int tab = 0; tab < 4; ++tab) {
        tabs[tab]->setFocused(tab == type);
    }
}

// The reference retained in showGeneralList keeps the mask alive through removeFromParent and is
// given up after it. Clearing the pointer makes a second call harmless, which matters as the
// fade's end, a new build and onExit each call this.
void RoleListPanel::removeMask()
{
    if (fadeMask) {
        fadeMask->removeFromParent();
        fadeMask->release();
        fadeMask = nullptr;
    }
}

// Sorted template ids of the owned generals. Type 0 takes even a general without a template row;
// the other types leave it out, having no type to compare.
std::deque<int> RoleListPanel::ownedOfType(int type) const
{
    GeneralData2* generals = GeneralData2::getInstance();
    std::vector<const pb::CharacterGeneralDef2*> taken;
    for (const pb::CharacterGeneralDef2* general : generals->getCharacterGeneralList()) {
        const pb::GeneralTemplateDef2* generalTemplate = generals->getGeneralTemplate(general->templateid());
        if (type == 0 || (generalTemplate && generalTemplate->type() == type)) {
            taken.push_back(general);
        }
    }
    std::stable_sort(taken.begin(), taken.end(), &sortCharacterGeneral);
    std::deque<int> ids;
    for (const pb::CharacterGeneralDef2* general : taken) {
        ids.push_back(general->templateid());
    }
    return ids;
}

// Sorted ids of the templates to offer for activation. The id in leaving is dropped whether or not
// the owned data already has it. As a side effect, hasActivatable is set when some listed general
// has enough pieces; it is not reset here but in finishBuild, when the jump is taken up.
std::deque<int> RoleListPanel::unownedOfType(int type, int leaving)
{
    GeneralData2* generals = GeneralData2::getInstance();
    std::vector<const pb::GeneralTemplateDef2*> taken;
    for (const pb::GeneralTemplateDef2* generalTemplate : generals->getGeneralTemplateList()) {
        const int id = generalTemplate->templateid();
        // Template 1 gets no card here; the leader's card is placed among the owned ones under id
        // 0.
        if (id == kListLeaderTemplateId || id == leaving || generals->getCharacterGeneral(id) ||
            (type != 0 && generalTemplate->type() != type)) {
            continue;
        }
        if (GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(
                generalTemplate->activategoodstemplateid(), true) >= generalTemplate->activategoodstemplatecount()) {
            hasActivatable = true;
        }
        taken.push_back(generalTemplate);
    }
    std::stable_sort(taken.begin(), taken.end(), &sortGeneralTemplate);
    std::deque<int> ids;
    for (const pb::GeneralTemplateDef2* generalTemplate : taken) {
        ids.push_back(generalTemplate->templateid());
    }
    return ids;
}

// Starts a build, replacing one in progress. The old tick is unscheduled before the queues change,
// and the leader flags are set before createGeneralListRow, which counts with them.
void RoleListPanel::showGeneralList(int type)
{
    // A mask of an earlier build still fading goes first, so none is left behind.
    removeMask();
    fadeMask = VLLayerColor::create(vlc4(0, 0, 0, 255));
    // Balanced by the release in removeMask; it keeps the member pointer valid whatever the list
    // does with its node.
    fadeMask->retain();
    generalList->addNode(fadeMask, kTopZOrder);
    // Each mask ends its own fade: one a later build replaced is gone already.
    VLLayerColor* mask = fadeMask;
    fadeMask->runAction(VLSequence::create(VLFadeOut::create(kMaskSeconds), VLCallFunc::create([this, mask] {
                                               if (fadeMask == mask) {
                                                   removeMask();
                                               }
                                           }),
                                           nullptr));

    listType = type;
    // The leader appears under tab 0 alone. Other tabs mark it as placed, so the fill goes
    // straight to the generals, and leave it out of the row count.
    leaderPlaced = type != 0;
    leaderCounted = type == 0;
    unschedule(kRoleListPanelFillKey);
    pendingGenerals = ownedOfType(type);
    // A copy, because the fill empties pendingGenerals while onGeneralsChanged still needs to know
    // what is listed.
    listedGenerals = pendingGenerals;
    pendingTemplates = unownedOfType(type, 0);
    createGeneralListRow(static_cast<int>(pendingGenerals.size()), static_cast<int>(pendingTemplates.size()));
    schedule([this](float) { onDelayCreateItem(); }, kFillInterval, kRoleListPanelFillKey);
}

int RoleListPanel::indexOf(ui::Widget* item) const
{
    return static_cast<int>(generalList->getIndex(item));
}

int RoleListPanel::itemCount() const
{
    return static_cast<int>(generalList->getItems()->count());
}

// Null for the two titles, which are not row groups; the loops over the list use this to step past
// them.
RoleListItemGroup* RoleListPanel::rowAt(int index) const
{
    return dynamic_cast<RoleListItemGroup*>(generalList->getItem(static_cast<unsigned int>(index)));
}

ui::Widget* RoleListPanel::takeRow()
{
    return CacheManager::getInstance()->roleListRows().take();
}

void RoleListPanel::giveBackRow(int index)
{
    // Handed over before the removal, because afterwards the same index would name the next item.
    CacheManager::getInstance()->roleListRows().giveBack(generalList->getItem(static_cast<unsigned int>(index)));
    generalList->removeItem(index);
}

// Rows taken from the pool go to the section's end; surplus rows go back from its end.
void RoleListPanel::resizeSection(int firstIndex, int present, int wanted)
{
    // With firstIndex 1, 2 rows present and 4 wanted, rows go in at 3 and 4, right after the
    // present ones.
    for (int n = present; n < wanted; ++n) {
        if (ui::Widget* row = takeRow()) {
            generalList->insertCustomItem(row, firstIndex + n);
        }
    }
    // Going backwards keeps the remaining indices true: with firstIndex 1, 4 present and 2 wanted,
    // items 4 and 3 go.
    for (int n = present; n > wanted; --n) {
        giveBackRow(firstIndex + n - 1);
    }
}

// Gives both sections the rows their cards need and leaves them empty for the tick. Under tab 0
// the leader adds a card: 9 owned generals make 10 cards, so 4 rows.
void RoleListPanel::createGeneralListRow(int ownedCount, int unownedCount)
{
    const int owned = leaderCounted ? ownedCount + 1 : ownedCount;
    activatedTitle->setVisible(owned != 0);
    activatedTitle->ignoreContentAdaptWithSize(owned != 0);
    if (owned == 0) {
        // Hiding alone would leave a gap, so the title's size is zeroed as well.
        activatedTitle->setSize(VLSizeZero);
    }

    // The rows present are the items between the titles: indices 0 and 4 mean 3 rows.
    resizeSection(indexOf(activatedTitle) + 1, indexOf(inactiveTitle) - indexOf(activatedTitle) - 1, rowsFor(owned));
    // The indices are read anew, since the call before may have moved the second title.
    resizeSection(indexOf(inactiveTitle) + 1, itemCount() - indexOf(inactiveTitle) - 1, rowsFor(unownedCount));

    // Reused rows still show their old cards, and the tick picks its target by emptiness, so each
    // row is cleared first.
    for (int index = 0; index < itemCount(); ++index) {
        if (RoleListItemGroup* row = rowAt(index)) {
            row->clearItemInfo();
        }
    }
    generalList->refreshView();
    generalList->jumpToTop();
}

// Fills the first row whose card 1 is empty, then stops until the next tick, which spreads the
// cost of making cards. Owned generals go before templates, and the section sizes make the rows
// match: with the leader and 4 generals, the first tick places the leader and 2, the second the
// other 2, and the third starts below the second title.
void RoleListPanel::onDelayCreateItem()
{
    for (int index = 0; index < itemCount(); ++index) {
        RoleListItemGroup* row = rowAt(index);
        if (!row || !row->isEmpty()) {
            continue;
        }
        if (!leaderPlaced) {
            row->setItemInfo(1, 0);
            leaderPlaced = true;
            insertBeginActivateItem(row, 2);
            insertBeginActivateItem(row, 3);
        } else if (!pendingGenerals.empty()) {
            for (int slot = 1; slot <= RoleListItemGroup::kCards; ++slot) {
                insertBeginActivateItem(row, slot);
            }
        } else if (!pendingTemplates.empty()) {
            for (int slot = 1; slot <= RoleListItemGroup::kCards; ++slot) {
                insertBeginInactivateItem(row, slot);
            }
        }
        break;
    }
    // Tested after the fill, so the tick that places the last card also ends the build, as does
    // the first tick of an empty tab.
    if (pendingGenerals.empty() && pendingTemplates.empty()) {
        finishBuild();
    }
}

// Turns taps back on, then scrolls to the second title if a general can be activated.
void RoleListPanel::finishBuild()
{
    unschedule(kRoleListPanelFillKey);
    for (int index = 0; index < itemCount(); ++index) {
        if (RoleListItemGroup* row = rowAt(index)) {
            row->setClickEnable(true);
        }
    }
    // A running guide points at the cards on the list's top: the jump waits for a later build.
    if (!slidingEnabled || !hasActivatable || GuideEngine::current().isActived()) {
        return;
    }
    hasActivatable = false;
    generalList->refreshView();
    const float y = inactiveTitle->getPositionY();
    const float h = generalList->getSize().height;
    const float range = generalList->getInnerContainerSize().height - h;
    if (range > 0) {
        // Positions grow upwards while the percentage grows downwards, hence range - offset. With
        // an inner height of 2000, a view of 500 and the title at 1100, range is 1500 and offset
        // 625, giving about 58.3 percent: the view spans 625 to 1125, the title 25 below its top.
        // A list that fits its view has no range and is left alone.
        const float offset = y - h + kHeaderMargin;
        generalList->jumpToPercentVertical((range - offset) / range * 100);
    }
}

// Moves the next owned general into the card. With the queue empty the card stays as it was, so
// the last row may hold fewer than three.
void RoleListPanel::insertBeginActivateItem(RoleListItemGroup* row, int slot)
{
    if (pendingGenerals.empty()) {
        return;
    }
    row->setItemInfo(slot, pendingGenerals.front());
    pendingGenerals.pop_front();
    // Relies on setItemInfo having made the card; before it, getItem may return null.
    row->getItem(slot)->enableGray(true);
    // Repeated after each fill because a newly made card starts with taps enabled.
    row->setClickEnable(false);
}

void RoleListPanel::insertBeginInactivateItem(RoleListItemGroup* row, int slot)
{
    if (pendingTemplates.empty()) {
        return;
    }
    row->setItemInfo(slot, pendingTemplates.front());
    pendingTemplates.pop_front();
    // Greys the card, and must follow the fill, which restores the colours.
    row->getItem(slot)->enableGray(false);
    row->setClickEnable(false);
}

// Moves one general across without a full build, so the list keeps its scroll position handling
// and shows no mask. An unknown id changes nothing.
void RoleListPanel::onActivationGeneral(const std::string& generalId)
{
    if (const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
        const int templateId = general->templateid();
        addActivateItem(templateId);
        removeInactivateItem(templateId);
    }
}

// The generals' list came after the list was built (or changed it): the owned generals are built
// again into their section, which the guide's arrow points at.
void RoleListPanel::onGeneralsChanged()
{
    std::deque<int> owned = ownedOfType(listType);
    std::deque<int> listed = listedGenerals;
    // Both sides are sorted to compare membership alone: 5, 9 against 9, 5 is no change, so a
    // level-up that only alters the order causes no rebuild.
    std::sort(owned.begin(), owned.end());
    std::sort(listed.begin(), listed.end());
    if (owned != listed) {
        showGeneralList(listType);
    }
}

// Puts the general in the first free card of the owned section, not in its sorted place; the next
// build sorts it. Recording it in listedGenerals keeps onGeneralsChanged from rebuilding for the
// same general.
void RoleListPanel::addActivateItem(int templateId)
{
    listedGenerals.push_back(templateId);
    for (int index = 0; index < indexOf(inactiveTitle); ++index) {
        RoleListItemGroup* row = rowAt(index);
        if (!row || !row->isCanAddItem()) {
            continue;
        }
        for (int slot = 1; slot <= RoleListItemGroup::kCards; ++slot) {
            if (row->isItemEmpty(slot)) {
                row->setItemInfo(slot, templateId);
                return;
            }
        }
    }
    if (auto* row = static_cast<RoleListItemGroup*>(takeRow())) {
        // With the owned rows full, the new row takes the second title's index and pushes the
        // title down, so it ends the owned section.
        generalList->insertCustomItem(row, indexOf(inactiveTitle));
        row->setItemInfo(1, templateId);
    }
}

// Refills the whole section from a fresh sorted list, so the later cards close the gap. Going from
// 7 cards to 6 empties the third row, which is then given back.
void RoleListPanel::removeInactivateItem(int templateId)
{
    std::deque<int> left = unownedOfType(listType, templateId);
    for (int index = indexOf(inactiveTitle) + 1; index < itemCount(); ++index) {
        RoleListItemGroup* row = rowAt(index);
        if (!row) {
            continue;
        }
        row->clearItemInfo();
        for (int slot = 1; slot <= RoleListItemGroup::kCards && !left.empty(); ++slot) {
            row->setItemInfo(slot, left.front());
            left.pop_front();
            row->enableGray(false);
        }
    }
    // If no rows follow the second title, the last item is that title, rowAt gives null and
    // nothing is removed.
    RoleListItemGroup* last = rowAt(itemCount() - 1);
    if (last && last->isEmpty()) {
        giveBackRow(itemCount() - 1);
        generalList->refreshView();
    }
}

// Refills the first visible card with this id, 0 being the leader. Hidden cards are passed over,
// and a general not listed under the current tab changes nothing.
void RoleListPanel::refreshCard(int templateId)
{
    for (int index = 0; index < itemCount(); ++index) {
        RoleListItemGroup* row = rowAt(index);
        for (int slot = 1; row && slot <= RoleListItemGroup::kCards; ++slot) {
            RoleListItem* card = row->getItem(slot);
            if (card && card->isVisible() && card->getGeneralTemplateId() == templateId) {
                card->setRoleInfo(templateId);
                return;
            }
        }
    }
}

// Besides locking the scrolling, a false flag holds back the jump in finishBuild.
void RoleListPanel::setSlidingFlag(bool enabled)
{
    slidingEnabled = enabled;
    generalList->setDirection(enabled ? ui::SCROLLVIEW_DIR_VERTICAL : ui::SCROLLVIEW_DIR_NONE);
}
