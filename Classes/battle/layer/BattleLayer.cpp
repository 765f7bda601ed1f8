/*
 * Runs one battle from set-up to tear-down. initWar builds the map, its picture, the clock's
 * links, the HUD and the script; playerEnter then places each player, and startWar adds the touch
 * input and leads, with or without an opening, to onStartCountDownComplete. From there update
 * drives the shared logic clock, which calls back into stepEnded for the end checks, while a
 * scheduled tick stands in for the server in self-ticked modes. isStart and isOver gate that flow.
 * finishWar takes everything down in a fixed order and also runs from the destructor.
 */
#include "battle/layer/BattleLayer.h"

#include "VLDirector.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "battle/BattleAchievement.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleGlobalInfo.h"
#include "battle/BattleLogicEnd.h"
#include "battle/BattleModeScript.h"
#include "battle/BattleScriptHooks.h"
#include "battle/BattleStarConditions.h"
#include "battle/base/sync_processor/BaseMessage.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/layer/BattleController.h"
#include "battle/layer/CloudLayer.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/MapView.h"
#include "battle/layer/operate/CityOperateFigures.h"
#include "battle/layer/operate/OperateLayer.h"
#include "battle/layer/ui/BattleGuideTipLayer.h"
#include "battle/layer/ui/BattleTalkLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/layer/ui/StudioAnim.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/script/BattleLua.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/utils/algorithm/Node.h"
#include "battle/utils/algorithm/PathFinder.h"
#include "battle/view/BattleEffectActions.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/CitySos.h"
#include "cocoa/VLKeepAlive.h"
#include "model/data/PVEData.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <cstdio>

using battle::BattleDebugFlag;

namespace {

// The opening's end, at this logic frame on every client.
constexpr unsigned int kOpeningOverFrame = 72;
// Queued for frame 0, which has passed when the story starts: the clock
// hands it on at its next delivery.
constexpr unsigned int kStoryStartedFrame = 0;
// Above the HUD and the count-down, which are both added at 2.
constexpr int kOperateZ = 10;
// The two script animation depths count among the children of the parent chosen in addStudioAnim,
// not among this layer's own children.
constexpr int kScriptAnimZ = 10000;
constexpr int kScriptAnimUnderFiguresZ = 4;
constexpr int kGuideTipZ = 10;

CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

CSyncManager* logicClock()
{
    return CSyncManager::sharedSyncManager();
}

// The key has a direction: 3 to 7 gives "3_7" and the way back "7_3". Callers that accept either
// direction look up both.
std::string pathKey(unsigned int from, unsigned int to)
{
    // Two ten-digit ids, the underscore and the terminator need 22 characters, so the largest ids
    // fit.
    char key[32];
    std::snprintf(key, sizeof key, "%u_%u", from, to);
    return key;
}

// The modes whose script is the story script the section names.
bool isStoryScripted(unsigned int mode)
{
    // For these modes initWar runs the script passed to it; every other mode gets its script from
    // modeScriptOf.
    return mode == pb::STORY || mode == pb::BOSS_RUSH || mode == pb::LIVE || mode == pb::ROBOT_SPORTS;
}

// What a section's award cities may hold, for the map to draw from.
std::vector<MysteryAward> mysteryAwardsOf(const pb::PveMap* section)
{
    std::vector<MysteryAward> awards;
    // No section gives an empty list, which setPVEMapInfo hands on to the map in the same way as a
    // filled one.
    if (section == nullptr) {
        return awards;
    }
    for (const PVEMysteryAwardConfig* row :
         PVEData::getInstance()->getMysteryAwardCandidates(section->chapter(), section->section())) {
        awards.push_back({row->awardId, row->gold, row->money, row->goodsTemplateId, row->goodsCount});
    }
    return awards;
}

}  // namespace

CBattleLayer* CBattleLayer::create()
{
    return vela::vlCreate<CBattleLayer>();
}

// After finishWar has run, its members are null here and the blocks for them do nothing. The map
// layer is the exception: its release waits for this point.
CBattleLayer::~CBattleLayer()
{
    // Dropped without finishWar: the battle is taken down as at its end, so
    // that neither the clock, the touch input, the HUD nor the script keeps
    // this layer. One whose services another battle has taken since only
    // lets go of what is its own.
    if (registry()->getBattle() == this) {
        finishWar();
    }
    CBattleLuaManager* script = CBattleLuaManager::existing();
    if (script != nullptr && script->getBattleLayer() == this) {
        script->removeBattleLayer();
    }
    if (operateLayer != nullptr) {
        operateLayer->finish();
    }
    // showFiguresOn compares the figures' picture with this layer's own, so a newer battle's
    // picture stays in place.
    if (mapView != nullptr) {
        showFiguresOn(nullptr);
    }
    if (mapLayer != nullptr) {
        // The listener is a bare pointer to this layer, so it is cleared before the release: the
        // map may live on if something else still holds it.
        mapLayer->setStepListener(nullptr);
        mapLayer->release();
    }
}

// Builds the battle in dependency order; playerEnter and startWar need it to have succeeded. A
// false return can come halfway, with some members set and others still null, and the destructor
// then clears up what exists.
bool CBattleLayer::initWar(unsigned int id, unsigned int mode, bool client, pb::MapDef& map, const char* storyScript)
{
    CBattleDataManager* data = registry();
    // Checked before the layer is given to any shared service, so a failure here leaves those
    // services as they were.
    VL_RETURN_FALSE_IF(!data->hasBattleDef(), "battle %u: the battle constants are not loaded", id);
    data->init(this);
    CBattleStarConditions::sharedStarConditions()->clear();
    BattleDebugTest::getInstance()->clear();
    BattleControl::getInstance()->init(this);
    battleId = id;
    battleMode = mode;
    clientMode = client;
    // The controller has seeded the battle's numbers from its set-up.
    if (isStoryScripted(mode)) {
        initLuaEngine(storyScript);
    } else {
        initLuaEngine(battle::modeScriptOf(mode));
    }
    CArmyManager::sharedArmyManager()->init();
    mapLayer = CMapLayer::create(static_cast<int>(mode), map);
    // The map layer is not added as a child, so this retain is what keeps it alive. The
    // destructor's release pairs with it.
    mapLayer->retain();
    if (CBattleLuaManager* script = CBattleLuaManager::existing()) {
        script->handSwitchesTo(*mapLayer);
    }
    // The picture first: the clock shows the presentation the world it draws.
    mapView = CMapView::create(mapLayer, map);
    VL_RETURN_FALSE_IF(mapView == nullptr, "battle %u: the map cannot be shown", id);
    addChild(mapView);
    // Before the cities are built: each gets its figure as it is made.
    showFiguresOn(mapView);
    logicClock()->init(mapLayer);
    VL_RETURN_FALSE_IF(!mapLayer->initialize(map), "battle %u: map %d cannot be built", id, map.mapid());
    // The same two match modes that isSelfTickedMode leaves without a tick of their own when the
    // battle is not in client mode.
    mapLayer->setServerRun(!client && (mode == pb::MATCH_SPORTS || mode == pb::ELITE_MATCH));
    // Logic state: every client of the battle reads the same section from its set-up.
    mapLayer->setCorpseLevel(mode == pb::STORY && BattleController::current().isCorpseMode());
    mapLayer->setStepListener(this);
    // The callback captures this without retaining it, so the clock must have let go of it before
    // the layer is gone.
    logicClock()->setStepEndCheck([this] { stepEnded(); });
    VL_RETURN_FALSE_IF(!overlays.build(this, map.hascloud(), storyScript != nullptr),
                       "battle %u: no dense fog or story talk", id);
    // The fog goes to the figures when they really draw on this map's picture; with none
    // installed, or with another picture shown, they are left alone.
    if (BattleFigures* shown = BattleFigures::installed(); shown != nullptr && shown->getMapPicture() == mapView) {
        shown->showFog(overlays.getCloudLayer());
    }

    timeDownView = CountDownTimeView::create();
    VL_RETURN_FALSE_IF(timeDownView == nullptr, "battle %u: no count-down view", id);
    // The count-down stays still until onStartCountDownComplete releases it, which it does for
    // modes other than the story. A debug battle runs it at once, with the time set from the
    // constants.
    timeDownView->setIsPause(true);
    if (BattleDebugFlag::getInstance()->m_bDebugBattle) {
        timeDownView->setIsPause(false);
        timeDownView->setTime(static_cast<float>(data->getBattleDef()->Conf_PVP_FIGHT_TIME));
    }
    addChild(timeDownView, 2);
    // Ticks may be scheduled from here on, before the battle has started; storyServerUpdate drops
    // them until isStart is set.
    startServerFrame();
    battleUILayer = CBattleUILayer::create(mode);
    VL_RETURN_FALSE_IF(battleUILayer == nullptr, "battle %u: no HUD", id);
    // The HUD gets the address of the map's own city list, not a copy, so it must not use the list
    // after the map layer is gone.
    battleUILayer->setMyCitys(&mapLayer->getCitys());
    battleUILayer->setBattleLayer(this);
    addChild(battleUILayer, 2);
    scheduleUpdate();
    if (!map.bgmusic().empty()) {
        data->playBackgroundMusic(map.bgmusic().c_str(), true);
    }
    endCheck.setTargetCities(std::vector<int>(map.occupytargetcitys().begin(), map.occupytargetcitys().end()));
    // Asked anew through the current controller at each query, so a player whose loading times out
    // later is still left out.
    endCheck.setLeftOut([](const std::string& charId) { return BattleController::current().isLoadingTimeout(charId); });
    return true;
}

// Keeps the pointer and copies nothing, so the section must outlive its use here. Null is allowed:
// the map then gets an empty award list and no mystery scene.
void CBattleLayer::setPVEMapInfo(const pb::PveMap* info)
{
    pveMapInfo = info;
    if (mapLayer != nullptr) {
        mapLayer->setMysteryAwards(mysteryAwardsOf(info), info != nullptr && PVEData::isMysteryScene(info->chapter()));
    }
    if (battleUILayer != nullptr) {
        battleUILayer->sectionGiven();
    }
}

// The player must already be in the registry and the map must be built. If a start city is
// missing, the cities listed before it are already occupied when this returns false.
bool CBattleLayer::playerEnter(pb::BattlePlayerDef def)
{
    CBattlePlayer* player = registry()->getBattlePlayer(def.charid().c_str());
    VL_RETURN_FALSE_IF(player == nullptr, "battle %u: no player %s", battleId, def.charid().c_str());
    // The script sees the player before he joins the clock and before he owns a city.
    BattleScriptHooks::current().luaInitPlayer(player);
    logicClock()->registerProcessor(player);
    bool first = true;
    for (const pb::BattlePlayerCityDef& start : def.initcitys()) {
        CCity* city = mapLayer->getCity(static_cast<unsigned int>(start.cityid()));
        VL_RETURN_FALSE_IF(city == nullptr, "battle %u: %s starts in city %d, which the map lacks", battleId,
                           def.charid().c_str(), start.cityid());
        city->playerEnter(player, static_cast<double>(start.initsoldiers()));
        // The first listed city becomes the master city: with start cities 3 and 7 it is 3. The
        // order of the list therefore matters.
        if (first) {
            city->setMasterCity(true);
            first = false;
        }
        player->onOccupyCity(city);
        if (city->isBossType() && battleUILayer != nullptr) {
            battleUILayer->setBossCity(city);
        }
    }
    if (player->isSelf()) {
        showOwnPlayer(*player);
    }
    // Comes after the loop, so the automatic play starts with the player's cities already in his
    // hands.
    battle::startAutoPlay(battleMode, def, player->isSelf(), BattleController::current().isCorpseMode());
    return true;
}

// Corpse levels and mystery scenes switch the HUD to its corpse layout and return, so the generals
// and the player's details are not filled in for them.
void CBattleLayer::showOwnPlayer(CBattlePlayer& player)
{
    if (battleUILayer == nullptr) {
        return;
    }
    const BattleController& controller = BattleController::current();
    if (controller.isCorpseMode() || controller.isMysteryMode()) {
        battleUILayer->initUIasCorpseMode();
        return;
    }
    for (CBattleGeneral* general : player.getWarGenerals()) {
        battleUILayer->setGeneralInfo(general);
    }
    battleUILayer->setPlayerInfo(player.getSex(), player.getLevel(), player.getInfo().suitlevel());
}

// Call it once the players have entered: showCitiesAtStart looks for the own player's master city.
// If the touch input cannot be made, it returns before the script's init hook and the opening.
void CBattleLayer::startWar()
{
    operateLayer = COperateLayer::create();
    VL_RETURN_IF(operateLayer == nullptr, , "battle %u: no touch input", battleId);
    operateLayer->setBattleLayer(this);
    // The touch layer owns these figures, while they refer back to it, to this layer and to the
    // map's picture. finishWar drops them while all three still exist.
    operateLayer->setFigures(std::make_unique<CityOperateFigures>(*operateLayer, *this, mapView));
    addChild(operateLayer, kOperateZ);
    BattleScriptHooks::current().luaBattleInit();
    showCitiesAtStart();
    startWarStep2();
}

// Pictures only: the fog and the entry change nothing of the logic.
void CBattleLayer::showCitiesAtStart()
{
    const CloudLayer* fog = overlays.getCloudLayer();
    for (CCity* city : mapLayer->getCitys()) {
        CCityGraphic* graphic = BattleFigures::graphicOf(*city);
        if (graphic == nullptr) {
            continue;
        }
        if (fog != nullptr) {
            graphic->checkDenseFog(*fog);
        }
        if (city->isMasterCity() && city->getOwner() != nullptr && city->getOwner()->isSelf()) {
            graphic->playEnterAnim();
        }
    }
}

// Two ways to the same start: straight on for the newbie battle and the story, or through the
// opening and a logic message for the rest.
void CBattleLayer::startWarStep2()
{
    if (BattleController::current().isNewbie() || battleMode == pb::STORY) {
        // No opening: nothing would resume a pause made here. A story's
        // guide tip holds the start again until it is confirmed.
        isStart = true;
        // Must follow the setting of isStart: a story's guide tip clears the flag inside this
        // call, and setting it afterwards would let the battle run under the tip.
        onStartCountDownComplete();
        return;
    }
    // The clock runs, so that the opening's end is delivered, while every
    // unit stands still, relayed battles too. The end comes as a logic
    // message whether or not the opening can be shown.
    registry()->pauseForOpening();
    isStart = true;
    mapView->playOpenAnimation();
    // Queued by logic frame and not by the animation's length, so a slow or absent animation does
    // not shift the start.
    logicClock()->dispatchFrameMessage(new CBaseMessage(kLogicMsgOpeningOver), kOpeningOverFrame);
}

void CBattleLayer::openingOver()
{
    if (BattleDebugFlag::getInstance()->m_bDebugNet) {
        BattleDebugFlag::SyncLog("String - battle_start_anim_complete : battle : %u frame : %u", battleId,
                                 logicClock()->getFrameCount());
    }
    onStartCountDownComplete();
}

// Both ways of starting meet here. A story runs its start hook now or, with a guide tip, later in
// onTipsComplete. The other modes run the hook, then release the count-down and the opening's
// pause. A newbie battle passes here too, although it made no such pause.
void CBattleLayer::onStartCountDownComplete()
{
    if (BattleDebugFlag::getInstance()->m_bLogSync) {
        BattleDebugFlag::SyncLog("String - gameStart : battle : %u mode : %u frame : %u", battleId, battleMode,
                                 logicClock()->getFrameCount());
    }
    BattleScriptHooks& hooks = BattleScriptHooks::current();
    if (battleMode == pb::STORY) {
        logicClock()->dispatchFrameMessage(new CBaseMessage(kLogicMsgStoryBattleStarted), kStoryStartedFrame);
        if (!showGuideTip()) {
            hooks.luaBattleStart();
            isStart = true;
        }
    } else {
        hooks.luaBattleStart();
        if (timeDownView != nullptr) {
            timeDownView->setIsPause(false);
        }
        registry()->endOpeningPause();
        // After the start hook, so the controller's soldier count is the last one set on the boss
        // city.
        if (battleMode == pb::BOSS_RUSH) {
            setBossCitySoldiers();
        }
    }
}

// The tip grows in after a second; the battle is paused (by the tip) and
// neither stepped nor checked until the tip is confirmed (onTipsComplete).
// Story battles are the client's own, so the wait is no other client's.
bool CBattleLayer::showGuideTip()
{
    const std::string& text = registry()->m_sGuideText;
    if (text.empty()) {
        return false;
    }
    CBattleGuideTipLayer* tip = CBattleGuideTipLayer::create(text.c_str(), this);
    // Reported like a missing text, so the caller starts the battle at once instead of waiting for
    // a confirmation that could not come.
    if (tip == nullptr) {
        return false;
    }
    // Invisible at first: one second of delay and 0.2 seconds of growing bring it to full size
    // after 1.2 seconds, while the battle is already held.
    tip->setScale(0);
    addChild(tip, kGuideTipZ);
    tip->runAction(
        vela::VLSequence::create(vela::VLDelayTime::create(1.0f), vela::VLScaleTo::create(0.2f, 1.0f), nullptr));
    // Both switches go off together and onTipsComplete turns both on again. With isStart false,
    // update and storyServerUpdate pass nothing to the clock.
    endCheck.setChecking(false);
    isStart = false;
    return true;
}

// Catches up on what onStartCountDownComplete skipped for the tip. The switches come first, so
// that the script's start hook finds a running battle.
void CBattleLayer::onTipsComplete()
{
    endCheck.setChecking(true);
    isStart = true;
    BattleScriptHooks::current().luaBattleStart();
}

void CBattleLayer::setBossCitySoldiers()
{
    const int soldiers = BattleController::current().bossRushBossSoldiers();
    CCity* city = mapLayer->enemyBossCity();
    // A count of 0 keeps the soldiers the map gave the city, and a map without an enemy boss city
    // is left as it is.
    if (city != nullptr && soldiers > 0) {
        city->luaSetCityCurSoldiers(static_cast<double>(soldiers));
    }
}

void CBattleLayer::update(float dt)
{
    if (!isStart || isOver) {
        return;
    }
    // A logic step can end the battle and remove this layer, so it is held until onFrame has
    // returned.
    vela::VLKeepAlive alive(this);
    logicClock()->onFrame(dt);
}

// The end of every logic step: the achievements' measurements of the map's
// work, the end checks and the count-down's time-over.
void CBattleLayer::stepEnded()
{
    // Stands before the isOver test, so the measurements are also taken in a step that comes after
    // the end.
    BattleAchievement::getInstance()->checkFrameEvent();
    if (isOver) {
        return;
    }
    for (unsigned int team : endCheck.afterStep(*mapLayer)) {
        onGameOver(team);
    }
    // Shown once per battle: loseTipShown is set before the tip and not cleared here. It needs the
    // end checks to be on, so a held battle shows no tip.
    if (battleMode == pb::MATCH_SPORTS && endCheck.isChecking() && endCheck.ownDead() && !loseTipShown) {
        loseTipShown = true;
        showLoseTip();
    }
    // isOver is tested again because onGameOver above may have set it; a battle decided in this
    // step must not get a time-over as well.
    if (timeDownView != nullptr && !isOver) {
        timeDownView->afterStep();
    }
}

// The count-down advances by the logic step it is given, not by the frame time of update, so it
// keeps pace with the battle's logic.
void CBattleLayer::unpausedStep(double step)
{
    if (timeDownView != nullptr) {
        timeDownView->syncUpdate(step);
    }
}

void CBattleLayer::worldStepped()
{
    if (mapLayer != nullptr) {
        battle::updateCitySosAnim(*mapLayer);
    }
}

// The pause state lives in the registry and not in this layer, so a pause made elsewhere through
// the registry shows here too.
bool CBattleLayer::getIsPause() const
{
    return registry()->isPause();
}

void CBattleLayer::setIsPause(bool pause)
{
    if (pause) {
        registry()->pauseBattle();
    } else {
        registry()->resumeBattle();
    }
}

bool CBattleLayer::getIsCloseSendtroopsRateLimit() const
{
    return mapLayer != nullptr && mapLayer->getIsCloseSendtroopsRateLimit();
}

// The switch is kept by the map layer. Before the map exists a call has no effect, and the getter
// answers false.
void CBattleLayer::setIsCloseSendtroopsRateLimit(bool closed)
{
    if (mapLayer != nullptr) {
        mapLayer->setIsCloseSendtroopsRateLimit(closed);
    }
}

void CBattleLayer::calculateBattleAvarage(const pb::BattlePlayerDef&, unsigned int, unsigned int)
{
    averageConstribe = averageSpeed = averageAttack = averageDefence = 1000.0f;
}

void CBattleLayer::showFiguresOn(vela::VLNode* picture)
{
    // The start-up installs the figures as the cities' views; a test may not.
    if (BattleFigures* shown = BattleFigures::installed()) {
        // A real picture is always taken. Null, which takes the figures off, counts when they are
        // on this layer's map, so a battle that ends late cannot blank its successor's.
        if (picture != nullptr || shown->getMapPicture() == mapView) {
            shown->showOn(picture);
        }
    }
}

int CBattleLayer::getTimeDownViewTouchPriority() const
{
    return timeDownView != nullptr ? timeDownView->getTouchPriority() : 0;
}

// ---- the script's part of the screen ----

void CBattleLayer::takeDownHud()
{
    if (battleUILayer == nullptr) {
        return;
    }
    battleUILayer->setVisible(false);
    battleUILayer->clearLayer();
    battleUILayer->removeFromParent();
    // The parent owned the HUD, so the pointer may be dead after the removal. Clearing it turns
    // the HUD calls below into no-ops and makes a second take-down harmless.
    battleUILayer = nullptr;
}

void CBattleLayer::setHUDVisible(bool visible)
{
    if (battleUILayer != nullptr) {
        battleUILayer->setVisible(visible);
    }
}

void CBattleLayer::hideFriendButton()
{
    if (battleUILayer != nullptr) {
        battleUILayer->hideFriendButton();
    }
}

void CBattleLayer::hideSendtroopsRateButtons()
{
    if (battleUILayer != nullptr) {
        battleUILayer->hideSendtroopsRateButtons();
    }
}

void CBattleLayer::setSkillsShown(bool shown)
{
    if (battleUILayer == nullptr) {
        return;
    }
    if (shown) {
        battleUILayer->showAllSkill();
    } else {
        battleUILayer->hideAllSkill();
    }
}

void CBattleLayer::grayAndDisableSkillPanel(bool gray, int index)
{
    if (battleUILayer != nullptr) {
        battleUILayer->grayAndDisableSkillPanel(gray, index);
    }
}

void CBattleLayer::setNewHandlerUI()
{
    if (battleUILayer != nullptr) {
        battleUILayer->setNewHanderUI();
    }
}

void CBattleLayer::setCountDownVisible(bool visible)
{
    if (timeDownView != nullptr) {
        timeDownView->setToucheventEnabel(visible);
    }
}

void CBattleLayer::advanceStoryTalk()
{
    overlays.advanceStoryTalk();
}

// initWar asks the overlays for the story talk when a story script was passed. In other battles
// there may be no talk layer, and this call and the other talk calls then do nothing.
void CBattleLayer::setTalkId(unsigned int talkId)
{
    if (CBattleTalkLayer* talk = overlays.getTalkLayer()) {
        talk->setTalkId(talkId);
    }
}

void CBattleLayer::addTalk(const char* image, const char* speaker, const char* text, bool left, const char* sound)
{
    if (CBattleTalkLayer* talk = overlays.getTalkLayer()) {
        talk->addTalk(image, speaker, text, left, sound);
    }
}

void CBattleLayer::startStoryTalk()
{
    if (CBattleTalkLayer* talk = overlays.getTalkLayer()) {
        talk->startStoryTalk();
    }
}

void CBattleLayer::hideTalkView()
{
    if (CBattleTalkLayer* talk = overlays.getTalkLayer()) {
        talk->hideTalkView();
    }
}

void CBattleLayer::addGuideMask(float x, float y, float radius)
{
    overlays.addGuideMask(x, y, radius);
}

void CBattleLayer::removeGuideMask()
{
    overlays.removeGuideMask();
}

// Moves the map's picture alone; the HUD, the count-down and the touch layer are its siblings and
// stay still.
void CBattleLayer::shake(float duration, float strength)
{
    VLShake::runAlone(mapView, 0, duration, strength);
}

void CBattleLayer::playCityWinAnim(unsigned int mapCityId, unsigned int experience, unsigned int prestige)
{
    if (mapView != nullptr) {
        mapView->playOccupyCityWinDropAnim(mapCityId, experience, prestige);
    }
}

void CBattleLayer::addStudioAnim(const char* name, const char* movement, const char* file, float x, float y, int loop,
                                 AnimLayer layer)
{
    // An animation over the interface hangs on the touch layer, which lies above the HUD and
    // exists from startWar on; asked for earlier, it is dropped. The others hang on the map's
    // picture. The cast gives both branches one pointer type.
    vela::VLNode* parent = layer == kOverUI ? static_cast<vela::VLNode*>(operateLayer) : mapView;
    if (parent != nullptr) {
        scriptAnims->add(CStudioAnim::create(name, movement, file, x, y, loop), parent,
                         layer == kUnderMap ? kScriptAnimUnderFiguresZ : kScriptAnimZ);
    }
}

// Has no layer choice: these animations lie on the map's picture at the upper depth.
void CBattleLayer::addStudioAnimFromFiles(const char* name, const char* exportFile, const char* plistFile,
                                          const char* imageFile, float x, float y, int loop)
{
    if (mapView != nullptr) {
        scriptAnims->add(CStudioAnim::create(name, exportFile, plistFile, imageFile, x, y, loop), mapView,
                         kScriptAnimZ);
    }
}

void CBattleLayer::removeStudioAnim(const char* name)
{
    scriptAnims->remove(name);
}

void CBattleLayer::pauseStudioAnims()
{
    scriptAnims->pauseAll();
}

void CBattleLayer::resumeStudioAnims()
{
    scriptAnims->resumeAll();
}

void CBattleLayer::hideCityMenu()
{
    if (operateLayer != nullptr) {
        operateLayer->hideCityMenu();
    }
}

// The tag is the handle by which setDynamicNum and removeDynamicNum find the number again.
void CBattleLayer::addDynamicNum(int tag, const char* atlas, float x, float y, float scale, int value)
{
    if (mapView != nullptr) {
        mapView->addDynamicNum(x, y, value, atlas, scale, tag);
    }
}

void CBattleLayer::setDynamicNum(int tag, int value)
{
    if (mapView != nullptr) {
        mapView->setDynamicNum(tag, value);
    }
}

void CBattleLayer::removeDynamicNum(int tag)
{
    if (mapView != nullptr) {
        mapView->removeDynamicNum(tag);
    }
}

void CBattleLayer::addPicture(int tag, const char* image, float x, float y, float scale)
{
    if (mapView != nullptr) {
        mapView->addPicResource(x, y, image, scale, tag);
    }
}

void CBattleLayer::removePicture(int tag)
{
    if (mapView != nullptr) {
        mapView->removeResource(tag);
    }
}

float CBattleLayer::visibleWidth() const
{
    return vela::VLDirector::sharedDirector()->getVisibleSize().width;
}

float CBattleLayer::visibleHeight() const
{
    return vela::VLDirector::sharedDirector()->getVisibleSize().height;
}

// ---- server time ----

bool CBattleLayer::isSelfTickedMode() const
{
    // The two match modes get their ticks from outside unless this is a client-mode battle. Every
    // other mode ticks itself through storyServerUpdate.
    switch (battleMode) {
    case pb::MATCH_SPORTS:
    case pb::ELITE_MATCH:
        return clientMode;
    default:
        return true;
    }
}

// The interval is in seconds: 0.15 gives between six and seven ticks a second, 0.3 a little over
// three.
void CBattleLayer::startServerFrame()
{
    setCurrentGameSpeed(battleMode == pb::RANK_SPORTS ? 0.15f : 0.3f);
}

// A smaller interval means a faster battle. The value is remembered even where no tick of its own
// is scheduled.
void CBattleLayer::setCurrentGameSpeed(float interval)
{
    selfTickInterval = interval;
    // Both ticks are taken off first, so a change of speed replaces the running one; two at once
    // would drive the clock twice.
    unscheduleServerUpdates();
    // The debug server comes before the mode test, so it also ticks the match modes that otherwise
    // wait for outside ticks.
    if (BattleDebugFlag::getInstance()->m_bDebugServer) {
        schedule(VL_SCHEDULE_SELECTOR(CBattleLayer::debugServerUpdate), interval);
        selfTicking = true;
    } else if (isSelfTickedMode()) {
        schedule(VL_SCHEDULE_SELECTOR(CBattleLayer::storyServerUpdate), interval);
        selfTicking = true;
    }
}

void CBattleLayer::unscheduleServerUpdates()
{
    unschedule(VL_SCHEDULE_SELECTOR(CBattleLayer::debugServerUpdate));
    unschedule(VL_SCHEDULE_SELECTOR(CBattleLayer::storyServerUpdate));
    selfTicking = false;
}

void CBattleLayer::storyServerUpdate(float)
{
    if (isStart && !isOver) {
        logicClock()->onServerTick();
    }
}

// Unlike the story's tick it does not wait for isStart, so the clock also gets ticks before the
// start and while a guide tip is up.
void CBattleLayer::debugServerUpdate(float)
{
    if (!isOver) {
        logicClock()->onServerTick();
    }
}

// ---- scripts ----

void CBattleLayer::initLuaEngine(const char* script)
{
    // A battle without a script leaves scriptStarted false, and finishLuaEngine then skips the
    // engine's shutdown.
    if (script == nullptr) {
        return;
    }
    // The stage is bound first: the script may ask for it while it is required.
    CBattleLuaManager::sharedManager()->setBattleLayer(this);
    CBattleLua::sharedManager()->initLuaEngine(script);
    scriptStarted = true;
}

void CBattleLayer::finishLuaEngine()
{
    // The script's animations go before the engine that started them is shut down.
    if (scriptStarted) {
        scriptAnims->clear();
    }
    // The touch input makes the interface in a battle without a script too:
    // none outlives its battle, so the next starts without this one's cache.
    if (CBattleLuaManager* script = CBattleLuaManager::existing()) {
        script->removeBattleLayer();
    }
    CBattleLuaManager::purgeSharedManager();
    if (scriptStarted) {
        // Cleared before the shutdown, so a second call neither finishes nor purges the engine
        // again.
        scriptStarted = false;
        CBattleLua::sharedManager()->finishLuaEngine();
        CBattleLua::purgeSharedManager();
    }
}

double CBattleLayer::getCity2CityDistance(unsigned int from, unsigned int to)
{
    // The script is required before the map is built.
    return mapLayer != nullptr ? getCity2CityDestance(from, to) : 0.0;
}

int CBattleLayer::pveNeedLevel() const
{
    return BattleController::current().pveNeedLevel();
}

// ---- paths ----

std::vector<CVector2D> CBattleLayer::findCityPath(CCity* from, CCity* to)
{
    if (from == nullptr || to == nullptr || mapLayer == nullptr) {
        return {};
    }
    // Asked for 7 to 3 after 3 to 7, the search finds no "7_3", takes "3_7" and returns its points
    // back to front. The path finder thus runs once for a pair, and both directions follow the
    // same line.
    const std::string key = pathKey(from->getMapCityId(), to->getMapCityId());
    auto cached = pathCache.find(key);
    if (cached != pathCache.end()) {
        return cached->second;
    }
    auto reverse = pathCache.find(pathKey(to->getMapCityId(), from->getMapCityId()));
    if (reverse != pathCache.end()) {
        return std::vector<CVector2D>(reverse->second.rbegin(), reverse->second.rend());
    }
    const std::vector<ANode*>* nodes =
        mapLayer->getAStar()->findPath(from->getXPos(), from->getYPos(), to->getXPos(), to->getYPos(), true);
    // A failed search is not cached, so the next request for the pair searches again.
    if (nodes == nullptr || nodes->empty()) {
        return {};
    }
    std::vector<CVector2D> points;
    for (const ANode* node : *nodes) {
        // Turns a grid cell into the map point at its centre: cell 4 gives four cell widths plus
        // half a width.
        const float x = static_cast<float>(node->x) * GLOBE_GRIDE_WIDTH + GLOBE_GRIDE_WIDTH / 2;
        const float y = static_cast<float>(node->y) * GLOBE_GRIDE_WIDTH + GLOBE_GRIDE_WIDTH / 2;
        points.emplace_back(x, y);
    }
    pathCache[key] = points;
    return points;
}

// Needs a built map, which getCity2CityDistance checks before it calls this. An unknown city or a
// pair without a path gives 0.
float CBattleLayer::getCity2CityDestance(unsigned int fromCityId, unsigned int toCityId)
{
    const std::string key = pathKey(fromCityId, toCityId);
    // The length is the same both ways, so either direction's entry will do.
    for (const std::string& known : {key, pathKey(toCityId, fromCityId)}) {
        auto cached = distanceCache.find(known);
        if (cached != distanceCache.end()) {
            return cached->second;
        }
    }
    const std::vector<CVector2D> points = findCityPath(mapLayer->getCity(fromCityId), mapLayer->getCity(toCityId));
    float length = 0;
    // Adds up the segments from the second point on: legs of 30 and 40 give 70, and fewer than two
    // points give 0.
    for (size_t i = 1; i < points.size(); ++i) {
        // Each addition is done in double and rounded back to float. Summing in double throughout
        // could change the last digits of the result.
        length = static_cast<float>(static_cast<double>(length) + points[i - 1].dist(points[i]));
    }
    // Unlike the path, a length of 0 is cached too, so a pair without a path is not searched again
    // here.
    distanceCache[key] = length;
    return length;
}

// ---- tear-down ----

void CBattleLayer::finishWar()
{
    // Taking the children down and unbinding the services can drop the last outside hold on this
    // layer, while the steps below still use its members.
    vela::VLKeepAlive alive(this);
    // The report of an end still on its way is not sent.
    stopAllActions();
    if (operateLayer != nullptr) {
        // The arrows leave the map's picture with the figures.
        operateLayer->setFigures(nullptr);
        operateLayer->finish();
        operateLayer->removeFromParent();
        operateLayer = nullptr;
    }
    // The script may have taken the HUD down earlier; the call then does nothing.
    takeDownHud();
    if (timeDownView != nullptr) {
        timeDownView->removeFromParent();
        timeDownView = nullptr;
    }
    overlays.clear();
    // The clock takes the presentation off the map's picture first.
    BattleLogicEnd::stop(mapLayer);
    if (mapView != nullptr) {
        // Before the removal and before mapView is cleared: showFiguresOn recognises its own
        // picture by this pointer, and the figures must not stay on a picture that is gone.
        showFiguresOn(nullptr);
        mapView->removeFromParent();
        mapView = nullptr;
    }
    // Ends the self-made ticks and the frame updates, so neither reaches the clock after the
    // battle's logic has been stopped.
    unscheduleServerUpdates();
    unscheduleUpdate();
    // Late in the order, so the script's interface still exists while the input, the HUD and the
    // map's picture are being taken down.
    finishLuaEngine();
    BattleLogicEnd::forget();
    BattleDebugTest::getInstance()->printLog();
}
