/*
 * Turns taps on the battle screen's controls into settings, orders and script calls, and refreshes
 * what the controls show. init loads the layout and wires it up; whatever depends on the level
 * waits for setUpForLevel, reached from setBattleLayer or, in story and robot battles, from
 * sectionGiven. Automatic play changes through startAI and onCloseAI, which set aiState together
 * with the button's picture. From init until clearLayer the layer is registered with CSyncManager,
 * and syncUpdate does the work of a logic step. The layout or a single control may be missing, so
 * control pointers are checked before use.
 */
#include "battle/layer/ui/BattleUILayer.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleOrders.h"
#include "battle/BattleScriptHooks.h"
#include "battle/BattleStarConditions.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleKinds.h"
#include "battle/layer/BattleHudNotices.h"
#include "battle/layer/BattleRoot.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/ui/BattlePauseLayer.h"
#include "battle/layer/ui/BattleStarPanel.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/timer/GameTimer.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/LocalConfigManager.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "tips/TipsManager.h"
#include "touch_dispatcher/VLTouchDispatcher.h"
#include "utils/VLColorUtil.h"

#include <algorithm>

using namespace vela;
using extension::VLArmature;

namespace {
constexpr const char* kButtonSound = "sound/notbattle/sound/click/button.mp3";
// One index stands for the same button here, in kRateButtonDrop, in battle::kSendtroopsRates and
// in the handlers of setUpRateButtons, so a change of order must be made in all four.
constexpr const char* kRateButtons[4] = {"per100_btn", "per75_btn", "per50_btn", "per25_btn"};
// Distances down from the top of the visible area: at a height of 720 the first button sits at y
// 550.
constexpr float kRateButtonDrop[4] = {170, 281, 389, 499};
constexpr double kRefreshInterval = 0.15;

CBattleDataManager* battleData()
{
    return CBattleDataManager::sharedBattleDataManager();
}

LocalConfigManager* settings()
{
    return LocalConfigManager::sharedLocalConfigManager();
}

VLSize uiVisibleSize()
{
    return VLDirector::sharedDirector()->getVisibleSize();
}

// The modes whose automatic play is the battle's own, never the saved one.
bool isAutoPlayedMode(unsigned int mode)
{
    return mode == pb::ROBOT_SPORTS || mode == pb::LIVE || mode == pb::RANK_SPORTS;
}
// One armature of an export file, playing its first movement; null, logged, when it cannot be made.
VLArmature* makeBattleArmature(const char* file, const char* name)
{
    // The export file has to be registered first, since the armature is then looked up by its name
    // alone.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLArmature* armature = VLArmature::create(name);
    VL_RETURN_NULL_IF(!armature, "no armature %s in %s", name, file);
    armature->getAnimation()->playWithIndex(0);
    return armature;
}
}  // namespace

CBattleUILayer* CBattleUILayer::create(unsigned int mode)
{
    auto* layer = new CBattleUILayer();
    return vlAutoreleasedIfInit(layer, layer->init(mode));
}

CBattleUILayer::~CBattleUILayer()
{
    vlReleaseNull(generals);
    vlReleaseNull(refreshTick);
    vlReleaseNull(starPanel);
    VLLog("CBattleUILayer is remove");
}

bool CBattleUILayer::init(unsigned int battleMode)
{
    if (!TouchGroup::init()) {
        return false;
    }
    mode = battleMode;
    vlSetRetained(generals, VLArray::create());
    vlSetRetained(refreshTick, CGameTick::create());
    // Registered before the layout is loaded, so syncUpdate also runs for a layer without controls
    // and has to cope with null ones.
    CSyncManager::sharedSyncManager()->registerProcessor(this);
    if (!layout.load("CBattleUILayer", "ui/battleui.json")) {
        return true;  // logged: the battle plays on without its HUD
    }
    // The saved choice must be in the battle data before setUpControls, which reads it for the
    // box's first state.
    battleData()->m_bAutoEnterCity = settings()->isAutoEnterCity();
    setUpControls();
    layout.attachTo(this, 0);
    bossBarBackground = layout.find<ui::ImageView>("boss_progress_bg");
    if (bossBarBackground) {
        bossBarBackground->setVisible(false);
        bossBarBackground->setPositionY(uiVisibleSize().height - 54);
        bossBar = layout.findIn<ui::LoadingBar>(bossBarBackground, "boss_progress");
    }
    if (mode == pb::RANK_SPORTS) {
        if (aiButton) {
            aiButton->removeFromParent();
            // With the pointer cleared, the later null checks skip the button that was removed.
            aiButton = nullptr;
        }
        // The banner is not kept in aiBanner, so onCloseAI does not take it away.
        addBanner("Animation/kuaisuzuozhanj/kuaisuzuozhanj.ExportJson", "kuaisuzuozhanj");
    }
    setUpSkillPanel();
    updateFriendHelpCount();
    return true;
}

void CBattleUILayer::setUpControls()
{
    const VLSize visible = uiVisibleSize();
    autoEnterBox = layout.find<ui::CheckBox>("auto_enter_city_btn");
    if (autoEnterBox) {
        autoEnterBox->setSelectedState(battleData()->m_bAutoEnterCity);
        autoEnterBox->addEventListenerCheckBox(this,
                                               checkboxselectedeventselector(CBattleUILayer::onClickAutoEnterCity));
    }
    aiButton = layout.find<ui::Button>("button_ai");
    if (aiButton) {
        aiButton->addTouchEventListener(this, toucheventselector(CBattleUILayer::onClickAI));
        aiMarker = makeBattleArmature("Animation/tuoguan/tuoguan.ExportJson", "tuoguan");
        if (aiMarker) {
            // The marker lies over the button but is a child of this layer, so taking the button
            // away does not remove it. It stays hidden until startAI shows it.
            aiMarker->setPosition(aiButton->getPosition());
            aiMarker->setVisible(false);
            addChild(aiMarker);
        }
        if (mode == pb::ELITE_MATCH || mode == pb::MATCH_SPORTS) {
            aiButton->removeFromParent();
            aiButton = nullptr;
        } else if (CBattlePlayer* self = battleData()->getSelfBattlePlayer(); self && self->getLevel() < 7) {
            // Below level 7 the button only looks disabled: it still takes the tap, and onClickAI
            // answers with an alert that names the level.
            VLColorUtil::addGray(aiButton, false);
        }
    }
    if (ui::Widget* skip = layout.find<ui::Widget>("button_skip")) {
        skip->setEnabled(false);
    }
    pauseButton = layout.find<ui::Widget>("Button_103");
    if (pauseButton) {
        pauseButton->setPositionY(visible.height - 54);
        pauseButton->setTouchEnabled(true);
        pauseButton->addTouchEventListener(this, toucheventselector(CBattleUILayer::onPauseGame));
    }
    setUpRateButtons();
    effectButton = layout.find<ui::Button>("effect_title");
    if (effectButton) {
        effectButton->setPositionY(visible.height - 54);
        effectButton->addTouchEventListener(this, toucheventselector(CBattleUILayer::onClickEffect));
        updateEffectView();
    }
    peoplePanel = layout.find<ui::Widget>("Image_peopleCount_bg_0_1");
    if (peoplePanel) {
        const VLPoint origin = VLDirector::sharedDirector()->getVisibleOrigin();
        // The layout is placed for a height of 720, and the panel moves by the difference to keep
        // its distance from the top: with a visible height of 768 and origin 0 it goes up by 48.
        peoplePanel->setPositionY(peoplePanel->getPositionY() + static_cast<int>(visible.height + origin.y - 720));
        peopleLabels[0] = layout.findIn<ui::Label>(peoplePanel, "Label_text_1");
        peopleLabels[1] = layout.findIn<ui::Label>(peoplePanel, "Label_text_2");
        peoplePanel->setVisible(false);
    }
}

void CBattleUILayer::setUpRateButtons()
{
    using Handler = void (CBattleUILayer::*)(VLObject*, ui::TouchEventType);
    // Each handler does no more than pass its own index to onRateHandler, so entry i must belong
    // to kRateButtons[i].
    constexpr Handler kHandlers[4] = {&CBattleUILayer::onPre100Handler, &CBattleUILayer::onPre75Handler,
                                      &CBattleUILayer::onPre50Handler, &CBattleUILayer::onPre25Handler};
    const int saved = settings()->sendtroopsRate();
    for (int i = 0; i < 4; ++i) {
        rateButtons[i] = layout.find<ui::Button>(kRateButtons[i]);
        if (!rateButtons[i]) {
            continue;
        }
        rateButtons[i]->addTouchEventListener(this, static_cast<ui::SEL_TouchEvent>(kHandlers[i]));
        // Focus marks the chosen rate. A saved value that matches none of the four leaves them all
        // unmarked.
        rateButtons[i]->setFocused(saved == battle::kSendtroopsRates[i]);
        rateButtons[i]->setPositionY(uiVisibleSize().height - kRateButtonDrop[i]);
    }
}

void CBattleUILayer::setBattleLayer(BattleRoot* root)
{
    battle = root;
    // A story or robot battle's section comes later, to sectionGiven.
    if (battle && mode != pb::STORY && mode != pb::ROBOT_SPORTS) {
        setUpForLevel();
    }
}

void CBattleUILayer::sectionGiven()
{
    if (battle) {
        setUpForLevel();
    }
}

// May run more than once in a battle. The saved automatic play is restored only the first time, so
// a later call does not undo what the player has chosen since, and setUpStarPanel keeps a panel it
// has already made.
void CBattleUILayer::setUpForLevel()
{
    if (autoEnterBox && !isAutoEnterCityEnable()) {
        autoEnterBox->setEnabled(false);
    }
    if (!aiStateRestored) {
        aiStateRestored = true;
        restoreAIState();
    }
    setUpStarPanel();
}

// True where the player's own choice of automatic play is restored and saved. Before a battle is
// set, the mode alone decides.
bool CBattleUILayer::keepsAIState() const
{
    return !isAutoPlayedMode(mode) && !(battle && battle->isCorpseLevel());
}

void CBattleUILayer::restoreAIState()
{
    CBattlePlayer* self = battleData()->getSelfBattlePlayer();
    if (!aiButton || !self || self->getLevel() < 7 || !keepsAIState()) {
        return;
    }
    // The skill setting is asked first, so it wins if both are set. The start methods are called
    // directly, without onClickAI, so restoring neither calls the script hooks nor saves the state
    // again.
    if (settings()->isTriggerSkillByAI()) {
        onStartAISkill();
    } else if (settings()->isSendtroopsByAI()) {
        onStartAI();
    }
}

void CBattleUILayer::setUpStarPanel()
{
    if (!battle || !PVEData::isStoryMode(battle->pveChapter())) {
        return;
    }
    const pb::PveMap* map = battle->getPveMapInfo();
    // The tracker is filled before the return below, so the stars are judged even when no panel is
    // made, as in sections from 100 up.
    fillStarConditions(map);
    if (starPanel || !map || map->section() >= 100) {
        return;
    }
    ConditionsData conditions;
    conditions.star1Cond = map->star1cond();
    // The parameters are copied, so the panel does not lean on the battle's map data.
    conditions.star1CondParams.assign(map->star1condparams().begin(), map->star1condparams().end());
    conditions.star2Cond = map->star2cond();
    conditions.star2CondParams.assign(map->star2condparams().begin(), map->star2condparams().end());
    conditions.star3Cond = map->star3cond();
    conditions.star3CondParams.assign(map->star3condparams().begin(), map->star3condparams().end());
    conditions.chapter = map->chapter();
    VLNode* countDown = battle->getTimeDownView();
    VL_RETURN_IF(!countDown, , "no count-down view to put the star panel on");
    // Retained because syncUpdate uses the panel on later steps, whatever becomes of the view it
    // is put on; the destructor releases it.
    vlSetRetained(starPanel, CBattleStarPanel::create(conditions, map->section()));
    VL_RETURN_IF(!starPanel, , "no star panel");
    starPanel->setTransparentBg(true);
    // The panel stands centred: it moves under the count-down's clock, clear of the pause button beside it.
    const VLSize window = VLDirector::sharedDirector()->getVisibleSize();
    // This is a shift from the centred place, not a spot on the screen: in a window of 1280 by 720
    // it is kClockCentreX - 640 across and 224 up.
    starPanel->setPosition(VLPoint(CountDownTimeView::kClockCentreX - window.width / 2, window.height / 2 - 136));
    starPanel->setTouchPriority(battle->getTimeDownViewTouchPriority());
    countDown->addChild(starPanel);
}

// The tracker judges this battle's stars from fresh counters; other
// battles leave it as it is.
void CBattleUILayer::fillStarConditions(const pb::PveMap* map)
{
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    if (map) {
        stars->judgeSection(*map);
    } else {
        // The tracker is shared, so without a map it is emptied, or the stars of an earlier battle
        // would still be judged here.
        stars->clear();
    }
}

void CBattleUILayer::onEnter()
{
    // The last argument keeps the dispatcher from swallowing touches: one that this layer claims
    // can still reach the layers behind it.
    VLDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
    touchRegistered = true;
    // onEnter and onExit both go past TouchGroup to VLLayer; they are a pair and must stay alike.
    VLLayer::onEnter();
    peopleCount = BattleHudNotices::kPeopleChangeValue.observe([this](int count) { onChangeFightingPeople(count); });
}

void CBattleUILayer::onExit()
{
    // clearLayer may have taken the delegate off already; the flag keeps it from being removed
    // twice.
    if (touchRegistered) {
        VLDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        touchRegistered = false;
    }
    VLLayer::onExit();
    peopleCount.cancel();
}

void CBattleUILayer::clearLayer()
{
    generals->removeAllObjects();
    // Undoes the registration made in init, which the destructor does not do. After this no touch
    // comes in either, even if the layer is still on the scene.
    CSyncManager::sharedSyncManager()->unregisterProcessor(this);
    if (touchRegistered) {
        VLDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        touchRegistered = false;
    }
}

bool CBattleUILayer::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    // Hidden (as a story's talk hides it), its controls take no tap.
    if (!battle || battle->isBattleOver() || !battleData()->m_bShowBattleUI || !isVisible()) {
        return false;
    }
    CMapLayer* map = battle->getMapLayer();
    // In a pause, touches pass only if the map's skillSkipPause switch is on; having no map counts
    // as off.
    if (battleData()->isPause() && !(map && map->getSwitches().skillSkipPause)) {
        return false;
    }
    TouchGroup::vlTouchBegan(touch, event);
    // Claimed even if no control was hit, so that the touch's end or cancelling arrives and
    // clearPress runs.
    return true;
}

void CBattleUILayer::vlTouchMoved(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchMoved(touch, event);
}

void CBattleUILayer::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    // A control's handler, run inside the base call, may remove this layer; the guard lets
    // clearPress still work on a living object.
    VLKeepAlive alive(this);
    TouchGroup::vlTouchEnded(touch, event);
    clearPress();
}

void CBattleUILayer::vlTouchCancelled(VLTouch* touch, VLEvent* event)
{
    VLKeepAlive alive(this);
    TouchGroup::vlTouchCancelled(touch, event);
    clearPress();
}

// ---- automatic play ----

void CBattleUILayer::onClickAI(VLObject*, ui::TouchEventType type)
{
    if (type != ui::TOUCH_EVENT_ENDED || battleData()->isPause()) {
        return;
    }
    CBattlePlayer* self = battleData()->getSelfBattlePlayer();
    if (!self || self->getLevel() < 7) {
        TipsManager::showAlert(LanguageManager::translate("START_AI_FAILED", 7));
        return;
    }
    if (!battleData()->m_bShowBattleUI) {
        return;
    }
    const std::string charId = battleData()->getSelfCharId();
    BattleScriptHooks& hooks = BattleScriptHooks::current();
    // Taps go round in a ring: from 0 (off) to 1 (onStartAI), to 2 (onStartAISkill) and back to 0.
    // The layer changes first and the script hears of it afterwards.
    switch (aiState) {
    case 0:
        onStartAI();
        hooks.luaStartAI(charId);
        break;
    case 1:
        onStartAISkill();
        hooks.luaStartAISkill(charId);
        break;
    default:
        onCloseAI();
        hooks.luaStopAI(charId);
        break;
    }
    battleData()->playSound(kButtonSound);
    if (keepsAIState()) {
        // aiState already holds the new value, set by the calls in the switch; saving before them
        // would store the old one.
        settings()->saveAIState(aiState);
    }
}

void CBattleUILayer::onStartAI()
{
    startAI("ui/battleui/ai_state1.png", 1, "Animation/battle/chujituoguanzhong/chujituoguanzhong.ExportJson",
            "chujituoguanzhong");
}

void CBattleUILayer::onStartAISkill()
{
    startAI("ui/battleui/ai_state2.png", 2, "Animation/battle/zhandoutuoguanzhong/zhandoutuoguanzhong.ExportJson",
            "zhandoutuoguanzhong");
}

void CBattleUILayer::startAI(const char* image, int state, const char* bannerFile, const char* bannerName)
{
    if (aiButton) {
        aiButton->loadTextureNormal(image);
    }
    aiState = state;
    // In this mode only the state and the button's picture change; the banner from init, the box
    // and the pace are left alone.
    if (mode == pb::RANK_SPORTS) {
        return;
    }
    if (aiMarker) {
        aiMarker->setVisible(true);
    }
    // Going from state 1 to state 2 does not pass through onCloseAI, so the earlier banner has to
    // be taken off here.
    if (aiBanner) {
        aiBanner->removeFromParent();
    }
    aiBanner = addBanner(bannerFile, bannerName);
    if (autoEnterBox) {
        // Only the tick is changed, not m_bAutoEnterCity, so onCloseAI can put the box back to the
        // player's own choice.
        autoEnterBox->setSelectedState(true);
    }
    // Half the interval that onCloseAI sets: 0.15 against 0.3.
    paceForAI(0.15f);
}

VLArmature* CBattleUILayer::addBanner(const char* file, const char* name)
{
    VLArmature* banner = makeBattleArmature(file, name);
    if (banner) {
        const VLSize visible = uiVisibleSize();
        // Three quarters of the way up: y 540 at a visible height of 720.
        banner->setPosition(VLPoint(visible.width / 2, visible.height / 2 + visible.height / 4));
        addChild(banner);
    }
    return banner;
}

void CBattleUILayer::onCloseAI()
{
    if (aiMarker) {
        aiMarker->setVisible(false);
    }
    if (aiButton) {
        aiButton->loadTextureNormal("ui/battleui/ai_state0.png");
    }
    aiState = 0;
    if (aiBanner) {
        aiBanner->removeFromParent();
        // startAI removes whatever aiBanner points to, so a banner that is gone must not stay in
        // it.
        aiBanner = nullptr;
    }
    if (autoEnterBox) {
        autoEnterBox->setSelectedState(battleData()->m_bAutoEnterCity);
    }
    paceForAI(0.3f);
}

void CBattleUILayer::paceForAI(float interval)
{
    // Only story battles in a story or tower chapter change pace with automatic play; the others
    // keep theirs.
    if (!battle || battle->getBattleMode() != pb::STORY) {
        return;
    }
    const int chapter = battle->pveChapter();
    if (PVEData::isStoryMode(chapter) || PVEData::isTowerMode(chapter, battle->pveSection())) {
        battle->setCurrentGameSpeed(interval);
    }
}

void CBattleUILayer::onClickAutoEnterCity(VLObject*, ui::CheckBoxEventType type)
{
    // While a saved automatic play is on, the box cannot be unticked. It has already flipped
    // itself when this event comes, so it is set back to ticked and a tip says why. The saved
    // settings decide here, not aiState. The two matched modes are exempt, as they have no
    // automatic-play button.
    const bool aiSaved = settings()->isSendtroopsByAI() || settings()->isTriggerSkillByAI();
    const bool matched = mode == pb::ELITE_MATCH || mode == pb::MATCH_SPORTS;
    if (!matched && keepsAIState() && aiSaved) {
        if (autoEnterBox) {
            autoEnterBox->setSelectedState(true);
        }
        TipsManager::showAlert(LanguageManager::translate("BATTLE_CANCEL_AUTO_ENTER_GENERAL_TIP"));
        return;
    }
    const bool enabled = type == ui::CHECKBOX_STATE_EVENT_SELECTED;
    // The choice goes to the battle data for this battle, to the settings that init reads next
    // time, and to the script.
    battleData()->m_bAutoEnterCity = enabled;
    settings()->saveAutoEnterCity(enabled);
    BattleScriptHooks::current().luaClickAutoEnterGeneral(enabled);
}

bool CBattleUILayer::isAutoEnterCityEnable() const
{
    if (mode == pb::RANK_SPORTS) {
        return false;
    }
    // In chapter 1, sections 1 to 4 have no automatic entering and section 5 is the first with it.
    // Without a battle the answer is yes, except in the mode ruled out above.
    return !(battle && battle->pveChapter() == 1 && battle->pveSection() < 5);
}

// ---- pause, rate, effect ----

void CBattleUILayer::onPauseGame(VLObject*, ui::TouchEventType type)
{
    if (type != ui::TOUCH_EVENT_ENDED || battleData()->isPause() || !battleData()->m_bShowBattleUI) {
        return;
    }
    BattleControl* control = BattleControl::getInstance();
    // If BattleControl is already holding a pause of its own, the tap ends that pause and no veil
    // goes up.
    if (control->isPauseAnim()) {
        control->triggerSkillContinue();
    } else {
        setPVEPauseGame();
        // The veil is put up in the other modes too, but only in these three does the battle
        // itself stop beneath it.
        if (mode == pb::STORY || mode == pb::ROBOT_SPORTS || mode == pb::RANK_SPORTS) {
            control->triggerSkillPause();
            battleData()->pauseBattle();
        }
    }
    battleData()->playSound(kButtonSound);
}

void CBattleUILayer::setPVEPauseGame()
{
    VL_RETURN_IF(!battle, , "no battle to pause");
    // Lower touch priorities are asked first, so -128 puts the veil ahead of this layer's 0. The
    // z-order is the largest 32-bit int, so siblings with a smaller one are drawn beneath it.
    if (CBattlePauseLayer* veil = CBattlePauseLayer::create(-128, *battle)) {
        battle->getRootNode()->addChild(veil, 2147483647);
    }
}

// The rate button at `index` of kRates was touched.
void CBattleUILayer::onRateHandler(int index, ui::TouchEventType type)
{
    // The index is not checked: it must be 0 to 3, as the four handlers below pass it.
    if (type == ui::TOUCH_EVENT_ENDED && !battleData()->isPause()) {
        selectSendtroopsRate(battle::kSendtroopsRates[index]);
    }
}

void CBattleUILayer::onPre100Handler(VLObject*, ui::TouchEventType type)
{
    onRateHandler(0, type);
}

void CBattleUILayer::onPre75Handler(VLObject*, ui::TouchEventType type)
{
    onRateHandler(1, type);
}

void CBattleUILayer::onPre50Handler(VLObject*, ui::TouchEventType type)
{
    onRateHandler(2, type);
}

void CBattleUILayer::onPre25Handler(VLObject*, ui::TouchEventType type)
{
    onRateHandler(3, type);
}

void CBattleUILayer::selectSendtroopsRate(int rate)
{
    // The rate is saved for setUpRateButtons to find next time, then sent as an order under the
    // player's own id. The buttons are marked at once, without waiting for an answer.
    settings()->saveSendtroopsRate(rate);
    pb::PlayerOpt order;
    order.set_charid(battleData()->getSelfCharId());
    order.set_sendtroopsrate(rate);
    BattleOrders::current().sendPlayerOpt(order);
    for (int i = 0; i < 4; ++i) {
        if (rateButtons[i]) {
            rateButtons[i]->setFocused(battle::kSendtroopsRates[i] == rate);
        }
    }
}

void CBattleUILayer::hideSendtroopsRateButtons()
{
    for (ui::Button* button : rateButtons) {
        if (button) {
            button->setEnabled(false);
        }
    }
}

void CBattleUILayer::updateEffectView()
{
    CBattlePlayer* self = battleData()->getSelfBattlePlayer();
    if (!effectButton) {
        return;
    }
    double sum = 0;
    int divisor = 1;
    int count = 0;
    // Without a player of one's own the list is empty, so the count stays 0 and the button is
    // turned off.
    for (CCity* city : self ? self->getOccupyCitys() : std::vector<CCity*>()) {
        if (const SynthesizeGeneralCityDef* synthesized = city->getSynthesizeGeneralCityInfo()) {
            // Each further city counts half as much as the one before: attacks of 40, 30 and 20
            // add 40, 15 and 5, which makes 60. The division is between whole numbers, so 25 / 2
            // adds 12. The order of the cities matters: 20, 30, 40 would give 45.
            sum += static_cast<int>(synthesized->Attack) / divisor;
            divisor *= 2;
            ++count;
        }
    }
    effectButton->setEnabled(count > 0);
    if (count == 0) {
        return;
    }
    ui::Widget* background = layout.findIn<ui::Widget>(effectButton, "effect_bg");
    if (background) {
        // The details start out hidden; onClickEffect shows them while the button is held.
        background->setVisible(false);
        if (auto* text = layout.findIn<ui::Label>(background, "effect_txt")) {
            text->setText(LanguageManager::translate("BATTLE_SOLDIER_EFFECT_INC", static_cast<int>(sum)));
        }
    }
    if (auto* image = layout.findIn<ui::ImageView>(effectButton, "effect_x")) {
        // The count is at least 1 here and the picture number stops at 5, so seven such cities
        // still show effect_x5.
        image->loadTexture(VLString::createWithFormat("ui/battleui/effect_x%d.png", std::min(count, 5))->getCString());
    }
}

void CBattleUILayer::onClickEffect(VLObject*, ui::TouchEventType type)
{
    ui::Widget* background = effectButton ? layout.findIn<ui::Widget>(effectButton, "effect_bg") : nullptr;
    // Moves are passed over so that a sliding finger does not close the details; lifting it or a
    // cancelled touch does.
    if (!background || type == ui::TOUCH_EVENT_MOVED) {
        return;
    }
    background->setVisible(type == ui::TOUCH_EVENT_BEGAN);
}

// ---- boss, people, corpse mode ----

void CBattleUILayer::setBossCity(CCity* city)
{
    // The first city given stays the boss for good; null and later cities change nothing.
    if (bossCity || !city) {
        return;
    }
    bossCity = city;
    if (!bossBarBackground) {
        return;
    }
    bossBarBackground->setVisible(true);
    CBattlePlayer* owner = city->getOwner();
    // A city without an owner still gets its bar, only without a head picture.
    if (!owner) {
        return;
    }
    ui::ImageView* head = ui::ImageView::create();
    head->loadTexture(("Common/" + owner->getInfo().npcheadresource() + "ico.png").c_str());
    head->setScale(0.44f);
    head->setPosition(VLPoint(-193, 6));
    bossBarBackground->addChild(head);
}

void CBattleUILayer::onChangeFightingPeople(int count)
{
    const pb::PveMap* map = battle ? battle->getPveMapInfo() : nullptr;
    // The map's figure is multiplied by ten: 50 is shown as a limit of 500. Without a battle or a
    // map the limit reads 0.
    const int most = map ? static_cast<int>(map->playermaxsoldiers()) * 10 : 0;
    for (ui::Label* label : peopleLabels) {
        if (label) {
            label->setText(std::to_string(count) + "/" + std::to_string(most));
        }
    }
}

void CBattleUILayer::moveFightingPeopleView()
{
    if (peoplePanel) {
        // The shift adds up: calling this twice moves the panel by 600.
        peoplePanel->setPositionX(peoplePanel->getPositionX() + 300);
    }
}

void CBattleUILayer::initUIasCorpseMode()
{
    if (aiButton) {
        // The button is hidden but not removed, so aiButton stays set and its picture can still be
        // changed.
        aiButton->setTouchEnabled(false);
        aiButton->setVisible(false);
    }
    hideFriendButton();
}

// The HUD makes no friend-help button: there is nothing to hide.
void CBattleUILayer::hideFriendButton() {}

// A debug battle has no signed-in character: the count is left as it is.
void CBattleUILayer::updateFriendHelpCount()
{
    if (battle::BattleDebugFlag::getInstance()->m_bDebugBattle) {
        return;
    }
    const int requests = PlayerInfoData::getInstance()->getCharDef().requestfriendwarsoldiertimes();
    // Held at zero when more requests were made than the limit allows: a limit of 3 with 5 made
    // leaves 0, not -2.
    friendHelpCount = std::max(0, ConfigManager::getInstance()->maxFriendHelpPveBattleCount - requests);
}

// ---- the logic step ----

void CBattleUILayer::syncUpdate(double step)
{
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    // The tracker is brought up to date before it is asked, so the panel shows this step's result.
    // isLost counts the stars from 1.
    stars->updateNotShowStar();
    if (starPanel) {
        starPanel->setVisiableStar(!stars->isLost(1), !stars->isLost(2), !stars->isLost(3));
    }
    updateLongPressTips(step);
    // The stars and the long-press tips are handled on every step; what follows waits until
    // refreshTick reports that its interval has passed.
    if (!refreshTick->isTick(kRefreshInterval)) {
        return;
    }
    if (!battleData()->getSelfBattlePlayer()) {
        return;
    }
    if (!skillsDisabled()) {
        refreshSkills();
    }
    if (bossCity && bossBar) {
        // Held as a double so the division keeps its fraction: 250 of 1000 gives 25, and 999 of
        // 1000 is cut down to 99. A maximum of 0 shows an empty bar instead of dividing by zero.
        const double most = bossCity->getMaxSoldiers();
        bossBar->setPercent(most > 0 ? static_cast<int>(bossCity->getCurSoldiers() / most * 100) : 0);
    }
    updateMoraleValue();
}
