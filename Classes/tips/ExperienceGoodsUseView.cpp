/*
 * Lets the player spend experience goods on a general, one level for a tap and level after level
 * while a card is held. Each step moves the model's general ahead at once and adds up the goods,
 * and the release sends the sum in one request. The server's level and experience are remembered
 * before the first step; a confirmation drops them, while a refusal or leaving the view writes
 * them back. The touch handler, the timers and updateProgressBar share one set of counters and
 * flags, which belong to the touch in progress.
 */
#include "tips/ExperienceGoodsUseView.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/TouchRelay.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/ModelReactions.h"
#include "pb/general.pb.h"
#include "pb/goods.pb.h"
#include "platform/VLCommon.h"
#include "tips/ExperienceGoodsUseItem.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace vela;

namespace {
// Lower values are asked first, so the view comes before handlers at any larger priority.
constexpr int kTouchPriority = INT_MIN + 1;
constexpr VLSize kCardSize(432, 186);
constexpr VLSize kRowItemSize(410, 174);
constexpr VLSize kListSize(848, 368);
constexpr VLPoint kListPosition(26, 42);
constexpr int kFirstBatch = 8;
constexpr int kExtensionBatch = 4;
constexpr int kCardsPerRow = 2;
constexpr float kExtendDistance = 8;

void alert(const char* key)
{
    TipsManager::showAlert(LanguageManager::translate(key));
}

// The experience that fills the general's current level stands in the next level's row: level 12
// reads row 13. The top level has no next one and reads its own.
int needExp(const pb::CharacterGeneralDef2& general)
{
    const int level = general.level();
    return GeneralData2::getInstance()->getGeneralLevelNeedExp(level < ExperienceGoodsUseView::kTopLevel ? level + 1
                                                                                                         : level);
}

// How far the general is into its level, in whole percent.
int progressOf(const pb::CharacterGeneralDef2& general)
{
    const int need = needExp(general);
    // Cut off, not rounded, so an unfinished level never shows as full: 199 of 200 is 99.5 and
    // gives 99. A need of 0 gives 0 instead of a division by zero.
    return need > 0 ? static_cast<int>(std::trunc(static_cast<double>(general.curexp()) / need * 100)) : 0;
}

int characterLevel()
{
    return PlayerInfoData::getInstance()->getCharDef().level();
}
}  // namespace

// Shared by all instances and kept after a view is gone, which is why both init forms set or clear
// it.
std::string ExperienceGoodsUseView::chosenGeneralId;

ExperienceGoodsUseView* ExperienceGoodsUseView::create(int goodsTemplateId)
{
    return vlCreate<ExperienceGoodsUseView>(goodsTemplateId);
}

ExperienceGoodsUseView* ExperienceGoodsUseView::create(const std::string& generalId)
{
    return vlCreate<ExperienceGoodsUseView>(generalId);
}

bool ExperienceGoodsUseView::init(int goodsTemplate)
{
    if (!BaseTouchLayer::init(kTouchPriority)) {
        return false;
    }
    // Opened from a goods, the view prefers no general; an id left by an earlier view would
    // otherwise still disable the other cards.
    chosenGeneralId.clear();
    goodsTemplateId = goodsTemplate;
    GoodsData* goods = GoodsData::getInstance();
    expPerGoods = goods->getGoodsTemplatePropertyValue("AddExp", goods->getGoodsTemplate(goodsTemplate));
    return initCommonComponent();
}

// Opened for one general, so the goods must be picked here. If the bag holds no experience goods,
// template and experience both stay 0, and the touch handlers then refuse to spend anything.
bool ExperienceGoodsUseView::init(const std::string& generalId)
{
    if (!BaseTouchLayer::init(kTouchPriority)) {
        return false;
    }
    chosenGeneralId = generalId;
    goodsTemplateId = 0;
    expPerGoods = 0;
    GoodsData* goods = GoodsData::getInstance();
    bool found = false;
    // The goods that give the least experience, the bag's first on a tie.
    for (const pb::CharacterGoodsItemDef* item : goods->getCharacterGoodsByFirstType(pb::FirstType::EXPERIENCE, true)) {
        const int value = goods->getGoodsTemplatePropertyValue("AddExp", goods->getGoodsTemplate(item->templateid()));
        // The flag is needed because expPerGoods starts at 0, below which no positive value falls.
        // With 500, 100 and 100 in the bag the second is taken, since the third is not smaller.
        if (!found || value < expPerGoods) {
            found = true;
            goodsTemplateId = item->templateid();
            expPerGoods = value;
        }
    }
    return initCommonComponent();
}

bool ExperienceGoodsUseView::initCommonComponent()
{
    consumedCount = sendCount = stepCount = 0;
    moved = levelLimitReached = goodsUsedUp = holding = false;
    addDimLayer();
    // The layout has to be loaded before its widgets can be bound; a missing one fails the view.
    if (!loadLayout(kLayout, kTouchPriority) || !bind(remainLabel, "prop_remain_count") ||
        !bind(closeButton, "button_close")) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    centreLayoutRoot();
    TouchRelay::listen(closeButton, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchButtonCloseHandler(sender, type);
    });
    // The list gets only a way to make cards here. How many there are is not known until onEnter
    // has collected the generals.
    list = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_VERTICAL, this, [this] { return createScrollItem(); }, kFirstBatch, kExtensionBatch,
        kCardsPerRow, kRowItemSize, kExtendDistance, nullptr);
    if (!list) {
        return false;
    }
    list->setSize(kListSize);
    list->setPosition(kListPosition);
    root->addChild(list);
    updateInfo();
    return true;
}

void ExperienceGoodsUseView::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ManagerNotices::kUpdatePlayerGoodsInfo, [this] { updateInfo(); });
    observe(ManagerNotices::kGeneralUpgradeLevel,
            [this](const char* generalId) { onUpgradeGeneralLevel(generalId ? generalId : ""); });
    observe(ModelNotices::kUpgradeGeneralLevelFailed,
            [this](const char* generalId) { onUpgradeGeneralLevelFailed(generalId ? generalId : ""); });
    updateInfo();
    generals.clear();
    std::vector<pb::CharacterGeneralDef2*> records = GeneralData2::getInstance()->getCharacterGeneralList();
    // While a guide runs, the generals stay in the model's order.
    if (!ModelReactions::current().isGuideRunning()) {
        // Stability matters because the comparison leaves many generals equal: with a chosen
        // general it only moves that one to the front, and the others must keep their order.
        std::stable_sort(records.begin(), records.end(),
                         [this](const pb::CharacterGeneralDef2* a, const pb::CharacterGeneralDef2* b) {
                             return sortGeneral(*a, *b);
                         });
    }
    for (const pb::CharacterGeneralDef2* general : records) {
        // Ids are kept instead of record pointers, and each use looks the record up again.
        generals.push_back(general->generalid());
    }
    // createScrollItem uses this counter as its index into generals, so it must be back at 0
    // before the new total makes the list ask for cards.
    cardsMade = 0;
    list->updateNodeTotalCount(static_cast<int>(generals.size()));
}

void ExperienceGoodsUseView::onExit()
{
    // The timers stop before the states are restored; a later step would move the model ahead
    // again.
    stopTouchTimers();
    unschedule("onUpgradeProgress");
    touchedCard = nullptr;
    // Nobody puts back what is still unanswered once the view is gone: the
    // model keeps the server's values, which a later answer overwrites.
    restoreServerStates("");
    BaseTouchLayer::onExit();
}

bool ExperienceGoodsUseView::vlTouchBegan(VLTouch*, VLEvent*)
{
    // The layout's group is asked first: only a touch no widget takes gets here.
    close();
    return true;
}

void ExperienceGoodsUseView::onTouchButtonCloseHandler(VLObject*, ui::TouchEventType event)
{
    if (event == ui::TOUCH_EVENT_ENDED) {
        close();
    }
}

int ExperienceGoodsUseView::ownedCount() const
{
    return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(goodsTemplateId, true);
}

// The count is passed in because during a touch the label runs ahead of the bag: it shows the
// owned goods less those counted but not yet sent.
void ExperienceGoodsUseView::showRemainCount(int count)
{
    remainLabel->setText(LanguageManager::translate("GENERAL_UPGRADE_PROP_REMAIN_COUNT", count));
}

void ExperienceGoodsUseView::updateInfo()
{
    showRemainCount(ownedCount());
}

// Redraws the card of one general from the model. A general unknown to the model, or without a
// card so far, is passed over; a card made later reads the model's values then.
void ExperienceGoodsUseView::refreshCard(const std::string& generalId)
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    VLArray* cards = list->getAllNodes();
    for (unsigned int i = 0; general && i < cards->count(); ++i) {
        auto* card = dynamic_cast<ExperienceGoodsUseItem*>(cards->objectAtIndex(i));
        if (card && card->getGeneralId() == generalId) {
            card->setProgress(progressOf(*general));
            card->setLevel(general->level());
            return;
        }
    }
}

void ExperienceGoodsUseView::onUpgradeGeneralLevel(const std::string& generalId)
{
    // From here on a refusal can no longer take this general back to the values from before the
    // confirmed upgrade.
    serverStates.erase(generalId);
    refreshCard(generalId);
}

void ExperienceGoodsUseView::onUpgradeGeneralLevelFailed(const std::string& generalId)
{
    // A refusal that names no general puts back every one moved ahead.
    restoreServerStates(generalId);
    // The label may still show the lower count forecast during the touch, so it is set from the
    // bag again.
    updateInfo();
}

void ExperienceGoodsUseView::restoreServerStates(const std::string& generalId)
{
    // The ids are gathered first because erasing an entry inside a loop over the same map would
    // invalidate the loop's iterator.
    std::vector<std::string> refused;
    for (const auto& [id, state] : serverStates) {
        if (generalId.empty() || id == generalId) {
            refused.push_back(id);
        }
    }
    for (const std::string& id : refused) {
        // If the general has left the model, there is nothing to write back, but its entry is
        // still erased.
        if (pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(id)) {
            general->set_level(serverStates[id].level);
            general->set_curexp(serverStates[id].curExp);
        }
        serverStates.erase(id);
        refreshCard(id);
    }
}

void ExperienceGoodsUseView::rememberServerState(const pb::CharacterGeneralDef2& general)
{
    // emplace does nothing when the id is already present. A hold that takes a general from level
    // 10 to 13 calls this at every step, and the entry keeps level 10, the last state known from
    // the server.
    serverStates.emplace(general.generalid(), ServerState{general.level(), general.curexp()});
}

// Orders the cards. With a chosen general, that one comes first and all others tie. Otherwise
// generals in battle lead, lowest level first, and the rest follow by falling quality, then
// falling level: battle 20, battle 35, quality 5 at level 10, quality 4 at level 50. A general
// without a template counts as quality 0.
bool ExperienceGoodsUseView::sortGeneral(const pb::CharacterGeneralDef2& a, const pb::CharacterGeneralDef2& b) const
{
    if (!chosenGeneralId.empty()) {
        return a.generalid() == chosenGeneralId && b.generalid() != chosenGeneralId;
    }
    const GeneralData2* data = GeneralData2::getInstance();
    const bool aInBattle = data->isGeneralJoinBattle(a.generalid());
    const bool bInBattle = data->isGeneralJoinBattle(b.generalid());
    if (aInBattle != bInBattle) {
        return aInBattle;
    }
    if (aInBattle) {
        return a.level() < b.level();
    }
    const pb::GeneralTemplateDef2* aType = data->getGeneralTemplate(a.templateid());
    const pb::GeneralTemplateDef2* bType = data->getGeneralTemplate(b.templateid());
    const int aQuality = aType ? aType->quality() : 0;
    const int bQuality = bType ? bType->quality() : 0;
    if (aQuality != bQuality) {
        return aQuality > bQuality;
    }
    return a.level() > b.level();
}

VLNode* ExperienceGoodsUseView::createScrollItem()
{
    ExperienceGoodsUseItem* card = ExperienceGoodsUseItem::create();
    if (!card) {
        return nullptr;
    }
    // The list does not say which card it wants, so the cards are numbered in the order they are
    // made.
    const int index = cardsMade++;
    card->setTag(index);
    card->ignoreContentAdaptWithSize(false);
    card->setSize(kCardSize);
    card->setTouchEnabled(true);
    TouchRelay::listen(card, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchCellHandler(sender, type);
    });
    GeneralData2* data = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general =
        index < static_cast<int>(generals.size()) ? data->getCharacterGeneral(generals[index]) : nullptr;
    const pb::GeneralTemplateDef2* type = general ? data->getGeneralTemplate(general->templateid()) : nullptr;
    // A card without a general is still returned, blank, so that it fills its place in the list.
    if (!type) {
        return card;
    }
    // Comes before the level and the progress, because the card finds its general's level through
    // this id.
    card->setGeneralId(general->generalid());
    const bool aide = data->getGeneralTempId(general->templateid()) != 0;
    card->setBattleState(data->isGeneralJoinBattle(general->generalid()) || aide, aide);
    card->setAvatar(TextFormat::format("Common/%sico.png", {type->resource()}).c_str());
    card->setName(type->name().c_str());
    card->setLevel(general->level());
    card->setStar(general->starlevel());
    card->setQuality(type->quality());
    card->setFlag(TextFormat::format("ui/common/ico2/general_%d_ico.png", {type->type()}).c_str());
    if (general->level() == kTopLevel) {
        card->grayHeadIcon();
    }
    card->setProgress(progressOf(*general));
    // In a view opened for one general, the cards of all others are disabled.
    if (!chosenGeneralId.empty() && general->generalid() != chosenGeneralId) {
        EffectManager::enableComponent(card, false, false, true);
    }
    return card;
}

int ExperienceGoodsUseView::goodsToNextLevel(const pb::CharacterGeneralDef2& general) const
{
    // The next level's row is what the general's level needs filled; at least
    // one goods, so that no level is moved ahead for nothing.
    const GeneralData2* data = GeneralData2::getInstance();
    return std::max(1, data->getGeneralLevelNeedPropCount(general.level() + 1, expPerGoods, general.curexp()));
}

// Looks the record up afresh at each call; null when no card is touched or its general is gone,
// which callers have to check.
pb::CharacterGeneralDef2* ExperienceGoodsUseView::touchedGeneral() const
{
    return touchedCard ? GeneralData2::getInstance()->getCharacterGeneral(touchedCard->getGeneralId()) : nullptr;
}

// The hold's repeating step is not among these; it is unscheduled separately.
void ExperienceGoodsUseView::stopTouchTimers()
{
    unschedule("onShowAlertIntervalTimer");
    unschedule("onStartConsumeTimer");
}

void ExperienceGoodsUseView::onTouchCellHandler(VLObject* sender, ui::TouchEventType event)
{
    auto* card = dynamic_cast<ExperienceGoodsUseItem*>(sender);
    switch (event) {
    case ui::TOUCH_EVENT_BEGAN:
        ModelNotices::kCheckGuideConditionWithKeyword.post("TOUCH_EXPERIENCE_GOODS_USE_ITEM_HANDLER");
        consumedCount = sendCount = stepCount = 0;
        moved = holding = false;
        touchedCard = card;
        // This delay is what tells a hold from a tap: a release before it ends unschedules the
        // timer.
        scheduleOnce([this](float dt) { onStartConsumeTimer(dt); }, kHoldDelay, "onStartConsumeTimer");
        break;
    case ui::TOUCH_EVENT_MOVED:
        if (card) {
            const VLPoint shift = card->getTouchMovePos() - card->getTouchStartPos();
            // Once set, the flag stays for the rest of the touch, so a finger that wanders off and
            // comes back still counts as scrolling.
            moved = moved || std::fabs(shift.x) > kScrollDistance || std::fabs(shift.y) > kScrollDistance;
        }
        break;
    case ui::TOUCH_EVENT_ENDED:
    // A cancelled touch is treated like a release, so that goods already counted by a hold are
    // still sent.
    case ui::TOUCH_EVENT_CANCELED:
        onCellReleased();
        break;
    }
}

// Ends a tap or a hold. A tap arrives with nothing counted, so one level's goods are worked out
// and shown here; a hold arrives with the sum of its steps. Both then send one request.
void ExperienceGoodsUseView::onCellReleased()
{
    stopTouchTimers();
    // Moving after the hold has made a step is no scroll: the model is already ahead, so the goods
    // must still be sent.
    if (moved && consumedCount == 0) {
        return;  // a scroll
    }
    pb::CharacterGeneralDef2* general = touchedGeneral();
    if (!general) {
        VLLog("ExperienceGoodsUseView::onTouchCellHandler---->return1111");
        return;
    }
    if (general->level() == kTopLevel) {
        VLLog("ExperienceGoodsUseView::onTouchCellHandler---->return2222");
        // A hold may itself have brought the general to the top level, and its goods are still to
        // be sent, so only a tap stops here.
        if (!holding) {
            alert("GENERAL_ARRIVE_TOP_LEVEL");
            return;
        }
    }
    const int owned = ownedCount();
    // Goods that give no experience are as good as none.
    if (owned == 0 || expPerGoods <= 0) {
        VLLog("ExperienceGoodsUseView::onTouchCellHandler---->return3333");
        if (!holding) {
            alert("NOT_ENOUGH_PROP");
            return;
        }
    }
    unschedule("onUpgradeProgress");
    moved = false;
    VLLog("ExperienceGoodsUseView::onTouchCellHandler---->currentConsumePropCount:%d", consumedCount);
    GeneralData2* data = GeneralData2::getInstance();
    if (consumedCount == 0) {
        if (data->isGeneralArriveLevelLimitByCharacterLevel(general->curexp(), general->level()) && !holding) {
            alert("GENERAL_UPGRADE_LIMIT_BY_CHARACTER_LEVEL");
            VLLog("ExperienceGoodsUseView::onTouchCellHandler---->return4444");
            return;
        }
        if (general->level() < kTopLevel) {
            // Never more than the bag holds: if the level needs 7 goods and 4 are left, 4 are
            // sent.
            stepCount = std::min(goodsToNextLevel(*general), owned);
            VLLog("ExperienceGoodsUseView::updateProgressBar---->arriveLevel:%d",
                  data->getGeneralMaxLevelByExp(general->level(), general->curexp(), expPerGoods));
            // Set before updateProgressBar, which subtracts sendCount from the owned goods for the
            // label.
            consumedCount = sendCount = stepCount;
            updateProgressBar();
        }
    }
    const std::string generalId = general->generalid();
    GeneralProxy2::getInstance()->sendGeneralUpgradeLevel(generalId, goodsTemplateId, sendCount);
    if (sendCount == 0) {
        onUpgradeGeneralLevelFailed(generalId);  // nothing was sent: nothing may stay moved ahead
    }
    // Cleared for the next touch, as the limit and used-up flags are not reset when a touch
    // begins.
    consumedCount = sendCount = 0;
    levelLimitReached = goodsUsedUp = moved = false;
}

// Runs when the finger has rested for kHoldDelay. It makes the same checks as a tap, and only when
// all pass does the repeating step start.
void ExperienceGoodsUseView::onStartConsumeTimer(float)
{
    const pb::CharacterGeneralDef2* general = touchedGeneral();
    if (moved || !general) {
        return;
    }
    if (general->level() == kTopLevel) {
        alert("GENERAL_ARRIVE_TOP_LEVEL");
    } else if (GeneralData2::getInstance()->isGeneralArriveLevelLimitByCharacterLevel(general->curexp(),
                                                                                      general->level())) {
        alert("GENERAL_UPGRADE_LIMIT_BY_CHARACTER_LEVEL");
    } else if (ownedCount() == 0 || expPerGoods <= 0) {
        alert("NOT_ENOUGH_PROP");
    } else {
        // From now on the release skips its own alerts and goes on to send what was counted.
        holding = true;
        schedule([this](float dt) { onUpgradeProgress(dt); }, kHoldInterval, "onUpgradeProgress");
    }
}

// One step of a hold, spending the goods for one level. With 10 owned and 4 needed each time,
// sendCount goes 4, 8, then 12, which is cut to 10; that last step marks the goods as used up and
// moves no level.
void ExperienceGoodsUseView::onUpgradeProgress(float)
{
    VLLog("ExperienceGoodsUseView::onUpgradeProgress---->isTouchMoved:%d isPropUseUp:%d isCharacterLevelLimit:%d",
          moved, goodsUsedUp, levelLimitReached);
    const pb::CharacterGeneralDef2* general = touchedGeneral();
    // The flags are set inside a step and looked at here, so the schedule ends on the step after.
    if (moved || goodsUsedUp || levelLimitReached || !general) {
        unschedule("onUpgradeProgress");
        return;
    }
    stepCount = goodsToNextLevel(*general);
    consumedCount += stepCount;
    sendCount += stepCount;
    const int owned = ownedCount();
    // Spending exactly all that is owned still counts as a full step; only needing more ends the
    // hold.
    if (sendCount > owned) {
        goodsUsedUp = true;
        sendCount = owned;
        showRemainCount(0);
        alert("NOT_ENOUGH_PROP");
    } else {
        updateProgressBar();
    }
}

// Moves the touched general one step ahead in the model and on its card, before the server has
// answered. It either gains a level or, at the character's level, stops just short of the next
// one.
void ExperienceGoodsUseView::updateProgressBar()
{
    pb::CharacterGeneralDef2* general = touchedGeneral();
    if (!general) {
        return;
    }
    // Must come before the level and experience are changed below, or the values to go back to
    // would be lost.
    rememberServerState(*general);
    // Dropping to 0 makes the card see a wrap and play the level-up animation, unless the bar
    // already stood at 0; the value set below then fills it.
    touchedCard->setProgress(0);
    const int ownLevel = characterLevel();
    // A general can rise neither past the top level nor past the character's own level.
    const bool levelUp = general->level() < kTopLevel && general->level() < ownLevel;
    if (levelUp) {
        general->set_level(general->level() + 1);
    }
    // With the character at 21, a general at 20 rises to 21 and comes in here with a full bar. The
    // next step finds 21 equal to 21 and goes to the limit branch, where the bar stops at 99.
    if (levelUp || general->level() != ownLevel) {
        general->set_curexp(0);
        touchedCard->setLevel(general->level());
        touchedCard->setProgress(100);
        showRemainCount(ownedCount() - sendCount);
    } else if (!levelLimitReached) {
        // One short of the next level: the character's level holds the general here.
        levelLimitReached = true;
        general->set_curexp(GeneralData2::getInstance()->getGeneralLevelNeedExp(general->level() + 1) - 1);
        touchedCard->setProgress(99);
        touchedCard->setLevel(general->level());
        showRemainCount(ownedCount() - sendCount);
        // Repeats the alert at every interval until stopTouchTimers ends it.
        schedule([this](float dt) { onShowAlertIntervalTimer(dt); }, kAlertInterval, "onShowAlertIntervalTimer");
    } else {
        alert("GENERAL_UPGRADE_LIMIT_BY_CHARACTER_LEVEL");
    }
}

void ExperienceGoodsUseView::onShowAlertIntervalTimer(float)
{
    alert("GENERAL_UPGRADE_LIMIT_BY_CHARACTER_LEVEL");
}
