/*
 * Takes a battle through the network from loading to its result and tear-down. A loading start
 * builds a set-up and loads its resources, onBattleStart() turns that set-up into a running root,
 * and releaseBattle() is where leaving, a desync and a purge all end. In a relayed battle the
 * player's orders go to the server and take effect when they return inside numbered ticks; in
 * other battles they loop straight back into the same handler. Whether root is set decides what
 * most handlers do, and the order seam and the state check live and end with it.
 */
#include "battle/net/BattleNet.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "battle/BattleAchievement.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleReplay.h"
#include "battle/BattleSession.h"
#include "battle/base/sync_processor/OrderMessages.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/config/BattleConfig.h"
#include "battle/config/BattleWallClock.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/map/MapLayer.h"
#include "battle/net/BattleNetNotices.h"
#include "battle/net/BattleReports.h"
#include "battle/net/BattleRoots.h"
#include "battle/net/BattleWar.h"
#include "battle/player/BattlePlayer.h"
#include "battle/view/BattleCache.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/CacheManager.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/PvpViews.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/PVPProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "pb/messageId.pb.h"
#include "pb/replay.pb.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"
#include "service/net/PbCheck.h"

#include <algorithm>
#include <random>

using namespace vela;

namespace {

// Holds the one reference made by new, which purgeSharedBattleNet() gives back; the next
// sharedBattleNet() then makes a new object.
CBattleNet* instance = nullptr;

// The ids the debug-ids switch sends in place of the battle's own.
constexpr unsigned int kDebugProgressId = 50001;
constexpr unsigned int kDebugActionId = 50002;
constexpr unsigned int kDebugLeaveId = 50003;
constexpr unsigned int kDebugResultId = 50004;
constexpr const char* kDebugCharId = "10002";

battle::BattleDebugFlag* debugFlags()
{
    return battle::BattleDebugFlag::getInstance();
}

// The signed-in player's character id, the debug one under the debug-ids
// switch, or the debug settings' own player's in the debug battle (no one
// is signed in there).
std::string ownCharId()
{
    // Tested first: with both switches on, the debug id wins over the debug battle's own player.
    if (debugFlags()->m_bDebugNet) {
        return kDebugCharId;
    }
    if (debugFlags()->m_bDebugBattle) {
        return CBattleConfig::sharedBattleConfigManager()->selfPlayer.charid();
    }
    return BattleSession::current().profileCharId();
}

// A debug battle sends its result and its leave nowhere, unless the
// debug-ids switch sends them under the debug ids.
bool reachesServer()
{
    return debugFlags()->m_bDebugNet || !debugFlags()->m_bDebugBattle;
}

// A debug battle's result shows in the log.
void logDebugResult(const pb::msg_PlayerReportBattleResultReq& report)
{
    VLLog("debug battle %d over after %d s", report.battleid(), report.battletime());
    for (const pb::PlayerBattleResult& player : report.playerresults()) {
        VLLog("debug battle %d: %s %s", report.battleid(), player.charid().c_str(),
              player.result() == pb::WIN ? "won" : "lost");
    }
}

// State hashes travel as prop-skill orders in the same action message as real ones, and this tells
// them apart so that they stay out of the game logic. The has_ test is needed because protobuf
// returns a default object for an unset field.
bool isStateCheck(const pb::msg_BattlePlayerActReq& request)
{
    return request.has_propskillopt() && BattleStateCheck::isCheck(request.propskillopt());
}

}  // namespace

bool CBattleNet::parseBody(VLObject* body, google::protobuf::MessageLite* message)
{
    if (parseChecked(NetConnection::bodyOf(body), message)) {
        return true;
    }
    // The message's own name, without its package: "parse msg_StartBattleRes failed!".
    const std::string type = message->GetTypeName();
    // Without a dot rfind() gives npos, and npos + 1 wraps to 0, so the whole name is logged.
    VLLog("parse %s failed!", type.substr(type.rfind('.') + 1).c_str());
    return false;
}

CBattleNet* CBattleNet::sharedBattleNet()
{
    if (instance == nullptr) {
        instance = new CBattleNet();
    }
    return instance;
}

void CBattleNet::purgeSharedBattleNet(bool unload)
{
    if (instance != nullptr) {
        // Set before the release, which reads it to decide whether resources and unused caches go
        // too.
        instance->unloadOnRelease = unload;
        instance->releaseBattle(nullptr);
        // A desync box may still be waiting for its frames; without this its schedule would
        // outlast the purge.
        VLDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            VL_SCHEDULE_SELECTOR(CBattleNet::showDesyncBox), instance);
        instance->release();
        // Cleared last: code that asks for the shared object during the tear-down still gets this
        // one and does not create a second.
        instance = nullptr;
    }
}

CBattleNet::CBattleNet()
{
    subscriptions = NetConnection::getInstance()->observeMessages(
        this,
        {
            {pb::BATTLE_LOADING_START, VL_CALLFUNCO_SELECTOR(CBattleNet::onLoadingStart)},
            {pb::BATTLE_LOADING_PROGRESS, VL_CALLFUNCO_SELECTOR(CBattleNet::onLoadingProgress)},
            {pb::BATTLE_LOADING_COMPLETE, VL_CALLFUNCO_SELECTOR(CBattleNet::onLoadingComplete)},
            {pb::BATTLE_START_BRO, VL_CALLFUNCO_SELECTOR(CBattleNet::onBattleStart)},
            {pb::START_BATTLE, VL_CALLFUNCO_SELECTOR(CBattleNet::onRecvStartBattle)},
            {pb::OWN_BATTLE_SEED, VL_CALLFUNCO_SELECTOR(CBattleNet::onRecvBattleSeed)},
            {pb::BATTLE_ACTION, VL_CALLFUNCO_SELECTOR(CBattleNet::onRecvBattlePackage)},
            {pb::BATTLE_RESULT_BRO, VL_CALLFUNCO_SELECTOR(CBattleNet::onRecvBattleResuleBro)},
            {pb::BATTLE_PLAYER_LEAVE_BRO, VL_CALLFUNCO_SELECTOR(CBattleNet::onRecvPlayerLeaveBro)},
            {pb::BROADCAST_PLAYER_SELECT_GAME_AWARD, VL_CALLFUNCO_SELECTOR(CBattleNet::onRecvPlayerSelectAwardBro)},
            {pb::BROADCAST_GAME_LOTTERY_END, VL_CALLFUNCO_SELECTOR(CBattleNet::onRecvPlayerSelectEndBro)},
            {pb::REQUEST_FRIEND_WAR_SOLDIER, VL_CALLFUNCO_SELECTOR(CBattleNet::onRecvRequestFriendWarSoldier)},
        });
    subscriptions.push_back(NetNotices::kServerConnected.observe([this] { onServerDisconnected(); }));
    resourceLoader = new CBattleResourceLoader();
    resourceLoader->setListener(this);
}

CBattleNet::~CBattleNet()
{
    VLLog("CBattleNet is release !");
    // The order seam may point at this object or at its recorder, so it has to be given back
    // before either is gone.
    returnOrders();
    // The loader is reference-counted and may outlive this object; with its listener cut off, a
    // late callback cannot reach it.
    resourceLoader->setListener(nullptr);
    resourceLoader->release();
}

// ---- the relay ----

bool CBattleNet::isRelayed() const
{
    // Without a root nothing is relayed, so the answer is false before a battle and after its
    // release. A match in client mode is not relayed either, although its mode is one of the two.
    if (root == nullptr) {
        return false;
    }
    const int mode = root->getBattleMode();
    return (mode == pb::MATCH_SPORTS || mode == pb::ELITE_MATCH) && !root->getClientMode();
}

bool CBattleNet::isRunning() const
{
    return root != nullptr && root->getIsStart();
}

bool CBattleNet::isRootMode(int mode) const
{
    return root != nullptr && root->getBattleMode() == mode;
}

// None of these modes is a relayed one, so a battle either sends its orders out as they are given
// or records them. A match in client mode does neither and keeps the orders that were installed
// before it.
bool CBattleNet::isReplayedMode(int mode)
{
    return mode == pb::RANK_SPORTS || mode == pb::STORY || mode == pb::ROBOT_SPORTS || mode == pb::LIVE ||
           mode == pb::STREET_RUSH || mode == pb::BOSS_RUSH;
}

void CBattleNet::takeOrders()
{
    const bool replayed = root != nullptr && isReplayedMode(root->getBattleMode());
    // A second taking would save our own orders as the offline ones, and returnOrders() would then
    // put the wrong ones back.
    if (ordersTaken || (!isRelayed() && !replayed)) {
        return;
    }
    offlineOrders = BattleOrders::isInstalled() ? &BattleOrders::current() : nullptr;
    BattleOrders* taking = this;
    if (replayed) {
        // The server replays the battle from the orders its report carries.
        recorder = std::make_unique<RecordingBattleOrders>(offlineOrders);
        taking = recorder.get();
    }
    BattleOrders::install(nullptr);
    BattleOrders::install(taking);
    ordersTaken = true;
}

void CBattleNet::returnOrders()
{
    if (!ordersTaken) {
        return;
    }
    ordersTaken = false;
    // Unless someone else has taken the seam since.
    BattleOrders* taken = recorder ? static_cast<BattleOrders*>(recorder.get()) : this;
    if (BattleOrders::isInstalled() && &BattleOrders::current() == taken) {
        BattleOrders::install(nullptr);
        BattleOrders::install(offlineOrders);
    }
    offlineOrders = nullptr;
    // Only now does the seam no longer point at the recorder. The recorded orders go with it, so
    // sendBattleResult() has to run before the battle is released.
    recorder.reset();
}

unsigned int CBattleNet::messageId(unsigned int id) const
{
    if (!debugFlags()->m_bDebugNet) {
        return id;
    }
    switch (id) {
    case pb::BATTLE_LOADING_PROGRESS:
        return kDebugProgressId;
    case pb::BATTLE_ACTION:
        return kDebugActionId;
    case pb::BATTLE_PLAYPER_LEAVE:
        return kDebugLeaveId;
    case pb::PLAYER_REPORT_BATTLE_RESULT:
        return kDebugResultId;
    default:
        return id;
    }
}

// This sender and the next two differ only in the field they fill; sendBattleAct() decides where
// the order goes.
void CBattleNet::sendSoldierOpt(const pb::SoldierOpt& order)
{
    pb::msg_BattlePlayerActReq request;
    *request.mutable_soldieropt() = order;
    sendBattleAct(request);
}

void CBattleNet::sendCityOpt(const pb::CityOpt& order)
{
    pb::msg_BattlePlayerActReq request;
    *request.mutable_cityopt() = order;
    sendBattleAct(request);
}

void CBattleNet::sendPlayerOpt(const pb::PlayerOpt& order)
{
    pb::msg_BattlePlayerActReq request;
    *request.mutable_playeropt() = order;
    sendBattleAct(request);
}

void CBattleNet::sendBattleAct(const pb::msg_BattlePlayerActReq& request)
{
    VL_RETURN_IF(root == nullptr, , "battle order without a battle dropped");
    // Nothing is applied here in a relayed battle: the order takes effect when a tick brings it
    // back, at the same frame as on the other clients.
    if (isRelayed()) {
        NetConnection::getInstance()->sendMessage(messageId(pb::BATTLE_ACTION), request);
        return;
    }
    // Otherwise the order is wrapped as a broadcast of one action and handled like a received one,
    // but with serverTick false, so it moves neither the tick number nor the clock.
    pb::msg_BattlePlayerActBro broadcast;
    broadcast.set_battleid(static_cast<int>(battleId));
    *broadcast.add_actionlist() = request;
    onRecvBattleAct(broadcast, false);
}

void CBattleNet::onRecvBattlePackage(VLObject* body)
{
    // A tick always has a body; one without is the server's refusal of an order of ours (one it could not
    // read, or sent after another login took the player): the order is in no client's logic, so the battle
    // keeps step.
    VL_RETURN_IF(NetConnection::bodyOf(body) == nullptr, , "battle %u: an order of ours was refused", battleId);
    pb::msg_BattlePlayerActBro broadcast;
    if (!parseBody(body, &broadcast)) {
        // The tick is lost with it: this client can no longer keep step.
        if (isRunning() && isRelayed()) {
            // No differing hash names a frame here, so the frame this client has reached is
            // reported.
            endOutOfStep(CSyncManager::sharedSyncManager()->getFrameCount(), "a tick that does not parse");
        }
        return;
    }
    onRecvBattleAct(broadcast, true);
}

void CBattleNet::onRecvBattleAct(const pb::msg_BattlePlayerActBro& broadcast, bool serverTick)
{
    if (!isRunning()) {
        return;
    }
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    // A mismatch that turns up in onStep() does not end the battle there, in the middle of a logic
    // step. It ends here, when the next broadcast comes in.
    if (stateCheck.isDesynced()) {
        endOutOfStep(stateCheck.getDesyncFrame(), "a state hash that differs");
        return;
    }
    if (serverTick) {
        // Ticks must arrive without gaps or repeats. After ticks 1 and 2, nextTick is 3: a tick 4
        // means one was lost, a second 2 that one came twice, and either way this client can no
        // longer keep step.
        if (broadcast.tickcount() != nextTick) {
            VLLog("battle %u: tick %d where %d was due", battleId, broadcast.tickcount(), nextTick);
            endOutOfStep(clock->getFrameCount(), "a tick out of order");
            return;
        }
        ++nextTick;
        clock->onServerTick();
    }
    // The tick's checks before its leaves: a client that saw us out of step
    // sent its check and then left, and the leave reaches us first, between
    // ticks; its check still counts. Leaves then orders go to the logic, in
    // the order every client keeps.
    for (const pb::msg_BattlePlayerActReq& request : broadcast.actionlist()) {
        if (isStateCheck(request)) {
            stateCheck.onCheck(BattleStateCheck::fromOrder(request.propskillopt()));
            if (stateCheck.isDesynced()) {
                endOutOfStep(stateCheck.getDesyncFrame(), "a state hash that differs");
                return;
            }
        }
    }
    // Read after onServerTick() has counted this tick, and read once, so that the leaves and
    // orders of a tick share one frame.
    const unsigned int frame = clock->getServerFrameCount();
    if (serverTick) {
        for (const std::string& charId : pendingLeaves) {
            dispatchLeave(charId, frame);
        }
        // Emptied after dispatching, so a leave goes to the logic once and not again with the next
        // tick.
        pendingLeaves.clear();
    }
    for (const pb::msg_BattlePlayerActReq& request : broadcast.actionlist()) {
        if (!isStateCheck(request)) {
            dispatchOrder(request, frame);
        }
    }
}

void CBattleNet::dispatchOrder(const pb::msg_BattlePlayerActReq& request, unsigned int frame)
{
    dispatchRelayedOrder(request, frame);
    if (request.has_soldieropt()) {
        const pb::SoldierOpt& order = request.soldieropt();
        battle::BattleDebugFlag::SyncLog("====> send troop frame(%u) curFrame(%u) to(%d)", frame,
                                         CSyncManager::sharedSyncManager()->getFrameCount(), order.tomapcityid());
        // Counted when the order is applied, not when it is given, so a relayed order the server
        // refused earns nothing. Other sides' orders pass through here too, hence the comparison.
        if (order.charid() == CBattleDataManager::sharedBattleDataManager()->getSelfCharId()) {
            BattleAchievement::getInstance()->checkSendtropsEvent(order);
        }
    }
}

void CBattleNet::dispatchLeave(const std::string& charId, unsigned int frame)
{
    auto* message = new CPlayerLeaveMsg();
    message->charId = charId;
    CSyncManager::sharedSyncManager()->dispatchFrameMessage(message, frame);
    // The logic hears of the leave by a message meant for a frame; the state check is told
    // directly.
    stateCheck.peerLeft(charId);
}

void CBattleNet::startStateCheck(const pb::msg_BattleLoadingStartBro& setup)
{
    std::vector<std::string> peers;
    for (const pb::BattlePlayerDef& player : setup.players()) {
        // Players who dropped out while loading are no peers: no hash can be expected from a
        // client that never joined. The own id stays in the list, and start() gets it separately
        // as well.
        if (!isLoadingTimetou(player.charid())) {
            peers.push_back(player.charid());
        }
    }
    std::string folder = stateFolder;
    // An empty stateFolder falls back to a "desync" folder under the writable path.
    if (folder.empty()) {
        folder = VLFileUtils::sharedFileUtils()->getWritablePath() + "desync";
    }
    stateCheck.start(battleId, CBattleDataManager::sharedBattleDataManager()->getSelfCharId(), std::move(peers),
                     std::move(folder), [this](const pb::PlayerPropSkillOpt& check) {
                         // Checks go straight to the server under the id of ordinary actions, and
                         // come back within a tick, where isStateCheck() sorts them out.
                         pb::msg_BattlePlayerActReq request;
                         *request.mutable_propskillopt() = check;
                         NetConnection::getInstance()->sendMessage(messageId(pb::BATTLE_ACTION), request);
                     });
}

// Outlives a battle, as releaseBattle() does not clear it. It is looked up at each step, so it may
// be set before or during a battle; an empty function turns it off.
void CBattleNet::setStepObserver(CSyncManager::StepListener observer)
{
    stepObserver = std::move(observer);
}

void CBattleNet::listenToSteps()
{
    lastStep = {0, 0};
    checkpoints.clear();
    CSyncManager::sharedSyncManager()->setStepListener([this](unsigned int frame, uint64_t hash) {
        lastStep = {frame, hash};
        // Frame 0 is left out, since it would pass the modulo test. With steps heard one by one,
        // entry 0 belongs to frame kCheckpointFrames, entry 1 to twice that, and so on.
        if (frame != 0 && frame % BattleReplay::kCheckpointFrames == 0) {
            checkpoints.push_back(hash);
        }
        stateCheck.onStep(frame, hash);
        if (stepObserver) {
            stepObserver(frame, hash);
        }
    });
}

void CBattleNet::endOutOfStep(unsigned int frame, const char* why)
{
    VLLog("battle %u ends out of step at frame %u: %s", battleId, frame, why);
    // The release and the notice below run foreign code that may let go of this object while the
    // method still needs it.
    VLKeepAlive alive(this);
    // The server hears that this client is out: it ends the battle, or lets
    // the other side play on to its result, and holds this player no more.
    sendLeaveRequest(pb::LEAVE_OTHER);
    // Has to come before releaseBattle(), which stops the state check. After a lost or misplaced
    // tick no hash has differed, so there is no state to report.
    if (stateCheck.isDesynced()) {
        BattleReports::current().outOfStepState(battleId,
                                                CBattleDataManager::sharedBattleDataManager()->getSelfCharId(),
                                                stateCheck.getDesyncFrame(), stateCheck.getDesyncState());
    }
    // Not leaveGame(): a battle that falls out of step costs neither an arena fight nor elite
    // score.
    releaseBattle(nullptr);
    // Posted after the release, so observers find the battle already gone.
    BattleNetNotices::kBattleDesync.post(static_cast<int>(frame));
    // The box goes over the screen the release brings back, whose scene runs
    // from the second frame on: the next frame's scheduler tick comes before
    // the director switches scenes.
    desyncBoxFrames = 2;
    VLDirector::sharedDirector()->getScheduler()->scheduleSelector(VL_SCHEDULE_SELECTOR(CBattleNet::showDesyncBox),
                                                                   this, 0, false);
}

void CBattleNet::showDesyncBox(float)
{
    // Counts from 2: the first call leaves 1 and returns, the second leaves 0, ends the schedule
    // and shows the box.
    if (--desyncBoxFrames > 0) {
        return;
    }
    VLDirector::sharedDirector()->getScheduler()->unscheduleSelector(VL_SCHEDULE_SELECTOR(CBattleNet::showDesyncBox),
                                                                     this);
    ConfirmBoxPresenter::current().showAlertBox(LanguageManager::translate("BATTLE_DESYNC"), nullptr, nullptr);
}

// ---- loading and start ----

void CBattleNet::onLoadingStart(VLObject* body)
{
    // Another set-up would reseed the running battle's logic.
    VL_RETURN_IF(isRunning() && isRelayed(), , "battle %u: a loading start during the battle refused", battleId);
    droppedPlayers.clear();
    reportProgress = true;
    // Left set, the flag of an earlier timeout would make onBattleStart() ignore this battle as
    // well.
    loadingTimedOut = false;
    pb::msg_BattleLoadingStartBro setup;
    if (!parseBody(body, &setup)) {
        return;
    }
    CBattleDataManager::sharedBattleDataManager()->setRandomSeed(setup.highrandomseed(), setup.lowrandomseed());
    // The last other player stays the one a fight again invites (PVPProxy).
    const std::string self = ownCharId();
    for (const pb::BattlePlayerDef& player : setup.players()) {
        VLLog("player(%s)(%s)", player.charid().c_str(), player.charname().c_str());
        if (player.charid() != self) {
            PVPProxy::getInstance()->setLastPlayerCharid(player.charid());
            BattleNetNotices::kPostPvpMatchPlayerInfo.post(&player);
        }
    }
    for (const std::string& resource : setup.extraloadingresource()) {
        VLLog("Loading Resource Name Is : %s", resource.c_str());
    }
    battleMode = setup.battlemode();
    // The builder adds the record of the set-up's map from the PVP map table;
    // a map the table lacks leaves the record empty, and the battle plays
    // without the map's cities.
    serverBuilder = std::make_unique<CSportsBuilder>(false);
    // A failed build is only logged, and loading goes on with what the builder has.
    if (!serverBuilder->build(setup)) {
        VLLog("battle %d: PVP map %d cannot be built", setup.battleid(), setup.mapid());
    }
    // Loads from the builder's messages rather than from setup: onBattleStart() creates the battle
    // from the same two, so what is loaded fits what is played.
    resourceLoader->load(*serverBuilder->getBroMsg(), *serverBuilder->getMapInfo());
    resourceLoader->startLoad(true);
}

void CBattleNet::cacheSoldierAnims(const std::string& name, int copies)
{
    BattleCache::getInstance()->cacheAnims(name, copies);
}

void CBattleNet::loadingProgressValue(int progress)
{
    // Only a finished load is reported; at 99 nothing is sent.
    if (progress < 100 || !reportProgress) {
        return;
    }
    pb::msg_BattleLoadingProgress report;
    report.set_charid(ownCharId());
    report.set_progress(progress);
    NetConnection::getInstance()->sendMessage(messageId(pb::BATTLE_LOADING_PROGRESS), report);
}

void CBattleNet::onLoadingProgress(VLObject* body)
{
    pb::msg_BattleLoadingProgress progress;
    parseBody(body, &progress);
}

void CBattleNet::onLoadingComplete(VLObject* body)
{
    pb::msg_BattleLoadingCompleteBro complete;
    if (!parseBody(body, &complete)) {
        return;
    }
    const std::string self = BattleSession::current().profileCharId();
    for (const std::string& charId : complete.timeoutcharids()) {
        // The own timeout ends the handling at once: names after it in the list are not collected,
        // because this client will not play the battle.
        if (charId == self) {
            loadingTimedOut = true;
            ConfirmBoxPresenter::current().showAlertBox(
                LanguageManager::translate("BATTLE_LOADING_TIMEOUT"), this,
                confirmBoxMember(this, CONFIRM_BOX_SELECTOR(CBattleNet::onConfirmLoadingTimeout)));
            return;
        }
        // Remembered until the battle is created, when startStateCheck() leaves these players out
        // of its peers.
        droppedPlayers.push_back(charId);
    }
}

// Dropping the builder leaves onBattleStart() nothing to start. For a start that comes while the
// box is still open, loadingTimedOut does the same.
void CBattleNet::onConfirmLoadingTimeout(VLObject*, ConfirmBoxResultType)
{
    // Back to the hall: the battle that may still come up is ignored (onBattleStart).
    serverBuilder.reset();
    battleMode = 0;
}

void CBattleNet::onBattleStart(VLObject*)
{
    VLLog("receive BattleStart -----------------------------------------------------------------");
    // Moved out first, for two reasons: a repeated start message finds no builder, and the
    // releaseBattle() inside onRecvBattleStart(), which resets serverBuilder, cannot destroy the
    // messages being read.
    std::unique_ptr<CSportsBuilder> built = std::move(serverBuilder);
    if (built == nullptr || loadingTimedOut) {
        return;
    }
    const bool started = onRecvBattleStart(*built->getBroMsg(), *built->getMapInfo());
    // The day's count goes down only once the battle has really started, so a failed set-up costs
    // nothing. battleMode was set anew by the call above.
    if (started && battleMode == pb::ELITE_MATCH && !root->getClientMode()) {
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_dailyelitematchtimes(character->dailyelitematchtimes() - 1);
    }
}

void CBattleNet::seedBattle(const pb::msg_BattleLoadingStartBro& setup)
{
    // A set-up needs both halves of the seed for the first case. Without them the listed modes
    // draw their own, and any other mode keeps the seed the registry already has.
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    if (setup.has_highrandomseed() && setup.has_lowrandomseed()) {
        // The server's seed: its replay of the battle starts from the same one.
        registry->setRandomSeed(setup.highrandomseed(), setup.lowrandomseed());
    } else if (const int mode = setup.battlemode();
               mode == pb::STORY || mode == pb::BOSS_RUSH || mode == pb::LIVE || mode == pb::ROBOT_SPORTS) {
        // A section's battle no server replays draws its own.
        std::minstd_rand draws(static_cast<std::minstd_rand::result_type>(battleWallClockMillis()));
        // Drawn in a statement of its own: C++ does not fix the order in which two draws in one
        // argument list are made, so high and low could change places.
        const unsigned int high = draws();
        registry->setRandomSeed(high, draws());
    }
}

bool CBattleNet::onRecvBattleStart(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map)
{
    // A battle still up is torn down before the registry is filled, so its end cannot disturb the
    // players entered below.
    releaseBattle(nullptr);
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    registry->setBattleMode(setup.battlemode());
    for (const pb::BattlePlayerDef& player : setup.players()) {
        registry->addBattlePlayer(player);
    }
    registry->setSelfCharId(ownCharId().c_str());
    seedBattle(setup);
    BattleWar* made = BattleRoots::current().makeRoot();
    // The players, the own id and the seed are all in the registry by now, so initWar() can
    // already read them.
    if (made == nullptr || !made->initWar(setup, map)) {
        // Nothing of the failed set-up stays behind for the next battle.
        registry->clearBattlePlayer();
        VLLog("battle %d: its set-up failed", setup.battleid());
        return false;
    }
    root = made;
    // Our own reference, given back in releaseBattle(). The failure path above has taken none and
    // has nothing to return.
    root->retain();
    // Before the players enter: their automatic play may send orders at once.
    takeOrders();
    battleId = static_cast<unsigned int>(setup.battleid());
    battleMode = setup.battlemode();
    // The first tick of a battle is number 1, whatever the previous battle had reached.
    nextTick = 1;
    resultReceived = false;
    pendingLeaves.clear();
    for (const pb::BattlePlayerDef& player : setup.players()) {
        root->playerEnter(player);
    }
    root->startWar();
    // The own side's saved rate goes out as an order: every client applies
    // it to that side at the same frame.
    if (CBattlePlayer* self = registry->getSelfBattlePlayer()) {
        // Has to follow startWar(): in a battle that is not relayed the order comes straight back,
        // and onRecvBattleAct() drops orders while the root has not started.
        self->sendSavedSendtroopsRate();
    }
    if (isRelayed()) {
        startStateCheck(setup);
    }
    // Follows the start of the state check, because the listener feeds it from the first step it
    // hears.
    listenToSteps();
    if (battleMode == pb::STORY && pveMap != nullptr) {
        BattleReports::current().storyBattleReached(pveMap->chapter(), pveMap->section(),
                                                    BattleReports::StoryStep::kCreated);
    }
    return true;
}

// ---- results, leaving and tear-down ----

void CBattleNet::sendBattleResult(const pb::msg_PlayerReportBattleResultReq& filled)
{
    // The report is completed on a copy; the caller's stays as it was.
    pb::msg_PlayerReportBattleResultReq report = filled;
    completeReport(report);
    if (reachesServer()) {
        if (recorder != nullptr) {
            // What the server replays the battle from goes just before the report.
            NetConnection::getInstance()->sendMessage(pb::OWN_BATTLE_RECORD, battleRecord(report.battleid()));
        }
        NetConnection::getInstance()->sendMessage(messageId(pb::PLAYER_REPORT_BATTLE_RESULT), report);
    }
    if (debugFlags()->m_bDebugBattle) {
        logDebugResult(report);
        // A debug battle ends here and waits for no result from the server. The report has been
        // sent and logged by then, and the recorder is no longer needed.
        releaseBattle(nullptr);
    }
}

void CBattleNet::onRecvBattleResuleBro(VLObject* body)
{
    pb::msg_BattleResultBro result;
    if (!parseBody(body, &result)) {
        return;
    }
    // Only the first result of a battle counts. The flag is cleared when the next battle is
    // created.
    if (root == nullptr || resultReceived) {
        return;
    }
    resultReceived = true;
    VLKeepAlive alive(this);
    // The settlement comes over the map alone: the HUD's controls are over with the battle.
    if (CBattleLayer* battle = CBattleDataManager::sharedBattleDataManager()->getBattle()) {
        battle->takeDownHud();
    }
    // When the result is not recorded, no settlement is announced either.
    if (!recordResult(result)) {
        return;
    }
    // The notice carries a pointer to a local message, so an observer that needs it later must
    // copy it. The battle itself stays up, as nothing here releases it.
    BattleNetNotices::kBattleResult.post(&result);
}

void CBattleNet::onRecvPlayerSelectAwardBro(VLObject* body)
{
    pb::msg_SelectGameAwardBro award;
    if (parseBody(body, &award)) {
        BattleNetNotices::kOpenDrawCardResult.post(&award);
    }
}

void CBattleNet::onRecvPlayerSelectEndBro(VLObject* body)
{
    VLLog("^^^^^^^^^^^CBattleNet::onRecvPlayerSelectEndBro");
    pb::msg_GameLotteryEndBro end;
    if (parseBody(body, &end)) {
        BattleNetNotices::kDrawCardEnd.post(&end);
    }
}

void CBattleNet::onRecvRequestFriendWarSoldier(VLObject* body)
{
    pb::msg_requeryFriendWarSoldierRes reply;
    if (!parseBody(body, &reply)) {
        return;
    }
    pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
    // Raised before the battle is looked for: the count belongs to the account, so a reply that
    // comes after the battle still adds one.
    character->set_requestfriendwarsoldiertimes(character->requestfriendwarsoldiertimes() + 1);
    CBattleLayer* battle = CBattleDataManager::sharedBattleDataManager()->getBattle();
    if (battle == nullptr) {
        return;
    }
    // Keeps the layer alive through the HUD's refresh, since the map is fetched from it
    // afterwards.
    VLKeepAlive alive(battle);
    if (CBattleUILayer* hud = battle->getBattleUILayer()) {
        hud->updateFriendHelpCount();
    }
    if (CMapLayer* map = battle->getMapLayer()) {
        map->friendWarSoldierArrive(reply.charid().c_str(), reply.charname().c_str(),
                                    reply.friendwarsoldiertemplateid());
    }
}

void CBattleNet::onRecvPlayerLeaveBro(VLObject* body)
{
    pb::msg_BattlePlayerLeaveBro leave;
    if (!parseBody(body, &leave)) {
        return;
    }
    if (root == nullptr) {
        // Before the battle exists: the player is counted out from its creation on.
        if (serverBuilder != nullptr) {
            droppedPlayers.push_back(leave.charid());
        }
        // With neither a battle nor a set-up there is nothing to leave, and the message is
        // dropped.
        return;
    }
    // A player the battle does not know is ignored, so neither the logic nor the state check hears
    // of a stranger.
    if (CBattleDataManager::sharedBattleDataManager()->getBattlePlayer(leave.charid().c_str()) == nullptr) {
        return;
    }
    if (isRelayed()) {
        // Between ticks: every client applies it at the next tick's frame.
        pendingLeaves.push_back(leave.charid());
    } else {
        // No ticks come in such a battle, so a leave put in pendingLeaves would never be
        // dispatched.
        dispatchLeave(leave.charid(), CSyncManager::sharedSyncManager()->getServerFrameCount());
    }
}

void CBattleNet::sendFlee()
{
    sendLeave(pb::LEAVE_FLEE);
}

// Differs from sendFlee() only in the reason the server is told; both go on to leaveGame() and
// cost the same.
void CBattleNet::giveUp()
{
    sendLeave(pb::LEAVE_GIVE_UP);
}

void CBattleNet::sendLeave(pb::BattlePlayerLeaveReason reason)
{
    // The request goes first, as it reads the own id from the registry while the battle still
    // stands.
    sendLeaveRequest(reason);
    leaveGame();
}

void CBattleNet::sendLeaveRequest(pb::BattlePlayerLeaveReason reason)
{
    pb::msg_BattlePlayerLeaveReq leave;
    leave.set_charid(CBattleDataManager::sharedBattleDataManager()->getSelfCharId());
    leave.set_reason(reason);
    // Only the sending depends on this: a debug battle still goes through leaveGame() and ends
    // locally.
    if (reachesServer()) {
        NetConnection::getInstance()->sendMessage(messageId(pb::BATTLE_PLAYPER_LEAVE), leave);
        VLLog("---------------------leave game (%d) !------------------------------", reason);
    }
}

void CBattleNet::leaveGame()
{
    ModelNotices::kCheckGuideConditionWithKeyword.post("BATTLE_FLEE_RESULT");
    if (pveMap != nullptr) {
        BattleReports::current().pveBattleEnded(pveMap->chapter(), pveMap->section(), false);
    }
    // Leaving costs what a defeat costs: the arena's fight, the elite match's score.
    if (battleMode == pb::RANK_SPORTS) {
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_lastranksportsbattletime(TimeData::getInstance()->getNowTimeStamp());
        RankSportsProxy::getInstance()->consumeRankSportsTimes();
    } else if (battleMode == pb::ELITE_MATCH) {
        // The loss is worked out from the present score and booked at once, without waiting for a
        // result from the server.
        const int score = PlayerInfoData::getInstance()->getCharDef().elitematchscore();
        CBattleModeProxy2::getInstance()->awardEliteScore(CBattleModeProxy2::getEliteMatchLostDecScore(score));
    }
    // Null means a first battle left on purpose does not start over; the disconnect box is what
    // passes true.
    releaseBattle(nullptr);
}

void CBattleNet::releaseBattle(VLObject* returnTo)
{
    if (root == nullptr) {
        return;
    }
    VLKeepAlive alive(this);
    BattleWar* ending = root;
    // The first battle left by a lost connection starts over from the
    // interlude's opening; otherwise the caller decides where the player goes.
    const auto* restart = dynamic_cast<VLBool*>(returnTo);
    // This and the next two answers are taken while root still stands. They are acted on only
    // after the tear-down, when the old battle can no longer get in the way of a scene change.
    const bool restartFirstBattle =
        ending->getBattleMode() == pb::STORY && isNewbie() && restart != nullptr && restart->getValue();
    const bool guidedMatch = isPvpGuide();
    const bool eliteMatch = ending->getBattleMode() == pb::ELITE_MATCH;
    if (ending->getBattleMode() == pb::STORY && pveMap != nullptr) {
        BattleReports::current().storyBattleReached(pveMap->chapter(), pveMap->section(),
                                                    BattleReports::StoryStep::kReleased);
    }
    // Given back before the root is finished, so an order made during the tear-down no longer
    // comes to this battle.
    returnOrders();
    // Cleared before finishWar(): a nested call from the tear-down finds no root and returns, so
    // the battle is finished and released once.
    root = nullptr;
    stateCheck.stop();
    ending->finishWar();
    ending->release();
    if (unloadOnRelease) {
        resourceLoader->unload();
    }
    droppedPlayers.clear();
    pendingLeaves.clear();
    serverBuilder.reset();
    forgetStart();
    PVEData::getInstance()->setOverlayBattle(false);
    nextTick = 1;
    // At most one branch runs. A first story battle released with true goes to the interlude, a
    // guided match to its own ending, an elite match to the season scene; other battles change no
    // scene here.
    if (restartFirstBattle) {
        ModelViews::current().replaceScene(SceneNames::kInterludeOpening);
    } else if (guidedMatch) {
        PvpViews::current().endGuidedMatch();
    } else if (eliteMatch) {
        // A matched battle has no loading scene under it to lead on: a fresh elite season replaces the old one.
        ModelViews::current().replaceScene(SceneNames::kEliteSeason);
    }
    // Left to the end, when the battle has let go of what it used and its caches can count as
    // unused.
    if (unloadOnRelease) {
        CacheManager::getInstance()->removeUnusedCaches();
    }
}

void CBattleNet::pauseStoryBattle()
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    if (!isStoryMode() || registry->getBattle() == nullptr || registry->isPause()) {
        return;  // a battle the player paused already keeps its one pause layer
    }
    registry->pauseBattle();
    CBattleUILayer* hud = registry->getBattle()->getBattleUILayer();
    // Asked again because pauseBattle() may not have taken effect; the pause layer must not show
    // over a battle that still runs.
    if (registry->isPause() && hud) {
        hud->setPVEPauseGame();
    }
}

// Also true for players whose leave arrived while the battle was still loading, since
// onRecvPlayerLeaveBro() adds them to the same list.
bool CBattleNet::isLoadingTimetou(const std::string& charId) const
{
    return std::find(droppedPlayers.begin(), droppedPlayers.end(), charId) != droppedPlayers.end();
}

// Hangs on the kServerConnected notice, so a running battle meets it when a connection is made
// anew. Outside a battle nothing is shown.
void CBattleNet::onServerDisconnected()
{
    if (isRunning()) {
        ConfirmBoxPresenter::current().showAlertBox(
            LanguageManager::translate("BATTLE_DISCONNECT"), this,
            confirmBoxMember(this, CONFIRM_BOX_SELECTOR(CBattleNet::onServerDisconnectedConfirm)));
    }
}

void CBattleNet::onServerDisconnectedConfirm(VLObject*, ConfirmBoxResultType)
{
    // The connection may be gone again by the time the box is confirmed. The battle then stays,
    // and the next connected notice brings the box back. The true value asks releaseBattle() to
    // restart a first story battle.
    if (NetConnection::getInstance()->isConnected()) {
        releaseBattle(VLBool::create(true));
    }
}
