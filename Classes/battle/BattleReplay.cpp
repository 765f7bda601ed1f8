/*
 * Replays a battle without a screen on the same singletons a shown battle uses, so two battles
 * must not overlap. start() fills them, run() or runRelayed() feeds in orders and steps the clock,
 * and finish() empties them. After a step the clock calls back: stepEnded() looks for an end and
 * sets `over`, which breaks the run loop, while the hash listener keeps the last digest and
 * compares checkpoints. fill() copies the result out while the players still exist.
 */
#include "battle/BattleReplay.h"

#include "battle/BattleAchievement.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleGlobalInfo.h"
#include "battle/BattleModeScript.h"
#include "battle/BattleScriptHooks.h"
#include "battle/BattleStarConditions.h"
#include "battle/base/sync_processor/BaseMessage.h"
#include "battle/base/sync_processor/OrderMessages.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/RecordingBattleOrders.h"
#include "battle/soldier/ArmyManager.h"
#include "platform/VLCommon.h"

namespace {

CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

CSyncManager* logicClock()
{
    return CSyncManager::sharedSyncManager();
}

// The frame a story battle's start message is delivered at, as on the screen.
constexpr unsigned int kStoryStartedFrame = 0;

}  // namespace

BattleReplay::~BattleReplay()
{
    // The installed loopback and the map's step listener point into this object, so they have to
    // be detached before it goes.
    finish();
}

bool BattleReplay::start(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& mapDef, float fightSeconds)
{
    CBattleDataManager* data = registry();
    // These guards come before any singleton is touched, so a start refused here has nothing to
    // undo.
    VL_RETURN_FALSE_IF(map != nullptr, "battle %d: the replay runs already", setup.battleid());
    VL_RETURN_FALSE_IF(!data->hasBattleDef(), "battle %d: the battle constants are not loaded", setup.battleid());
    VL_RETURN_FALSE_IF(setup.players_size() == 0, "battle %d: a set-up without players", setup.battleid());
    const std::string& local = localSide.empty() ? setup.players(0).charid() : localSide;
    bool known = false;
    for (const pb::BattlePlayerDef& player : setup.players()) {
        known = known || player.charid() == local;
    }
    VL_RETURN_FALSE_IF(!known, "battle %d: the local side %s is not among its players", setup.battleid(),
                       local.c_str());
    data->setBattleMode(setup.battlemode());
    // Registered up front, because enter() later looks each player up by id.
    for (const pb::BattlePlayerDef& player : setup.players()) {
        data->addBattlePlayer(player);
    }
    data->setSelfCharId(local.c_str());
    data->setRandomSeed(setup.highrandomseed(), setup.lowrandomseed());
    data->init(nullptr);
    CBattleStarConditions::sharedStarConditions()->clear();
    BattleDebugTest::getInstance()->clear();
    BattleControl::getInstance()->init(nullptr);
    // Kept so that finish() can put it back; until then orders go to the loopback.
    ordersBefore = BattleOrders::isInstalled() ? &BattleOrders::current() : nullptr;
    BattleOrders::install(nullptr);
    BattleOrders::install(&loopback);
    CArmyManager::sharedArmyManager()->init();
    mode = setup.battlemode();
    map = CMapLayer::create(static_cast<int>(mode), mapDef);
    // Held until finish() releases it. A null `map` also serves as the mark of a replay that is
    // not running.
    map->retain();
    if (mapBuilt) {
        mapBuilt(*map);
    }
    logicClock()->init(map);
    // A failed initialize() skips the player loop below and ends in the same failure branch as a
    // player who cannot enter.
    bool entered = map->initialize(mapDef);
    map->setServerRun(relayed);
    if (isStory()) {
        map->setCorpseLevel(section.corpseLevel);
        map->setMysteryAwards(section.awards, section.mysteryScene);
        if (section.judgesStars) {
            CBattleStarConditions::sharedStarConditions()->judgeSection(section.map);
        }
    }
    map->setStepListener(this);
    logicClock()->setStepEndCheck([this] { stepEnded(); });
    logicClock()->setStepListener([this](unsigned int frame, uint64_t hash) {
        // Overwritten at each step, so fill() reports the hash of the last one, or 0 if none ran.
        lastDigest = hash;
        compareCheckpoint(frame, hash);
    });
    endCheck.setTargetCities(std::vector<int>(mapDef.occupytargetcitys().begin(), mapDef.occupytargetcitys().end()));
    endCheck.setLeftOut([this](const std::string& charId) { return loadingTimedOut.count(charId) != 0; });
    for (int i = 0; entered && i < setup.players_size(); ++i) {
        entered = enter(setup.players(i));
    }
    if (!entered) {
        vela::VLLog("battle %d: the replay cannot set up map %d", setup.battleid(), mapDef.mapid());
        // By now the singletons, the clock and the orders are taken, so this failure needs the
        // full tear-down.
        finish();
        return false;
    }
    begin(fightSeconds);
    return true;
}

void BattleReplay::begin(float fightSeconds)
{
    BattleScriptHooks::current().luaBattleInit();
    if (isStory()) {
        // No opening: the story's goods come at once, the count-down runs from the first step.
        logicClock()->dispatchFrameMessage(new CBaseMessage(kLogicMsgStoryBattleStarted), kStoryStartedFrame);
        BattleScriptHooks::current().luaBattleStart();
    } else {
        registry()->pauseForOpening();
        logicClock()->dispatchFrameMessage(new CBaseMessage(kLogicMsgOpeningOver), kOpeningOverFrame);
        // The count-down has a pause of its own besides the registry's; openingOver() lifts both.
        countdown.setPaused(true);
    }
    if (fightSeconds > 0) {
        countdown.setTime(fightSeconds);
    }
}

bool BattleReplay::enter(const pb::BattlePlayerDef& def)
{
    CBattlePlayer* player = registry()->getBattlePlayer(def.charid().c_str());
    BattleScriptHooks::current().luaInitPlayer(player);
    // Happens before the start cities are checked. If one is missing, start() calls finish(),
    // which takes the player off the clock again.
    logicClock()->registerProcessor(player);
    bool first = true;
    for (const pb::BattlePlayerCityDef& start : def.initcitys()) {
        CCity* city = map->getCity(static_cast<unsigned int>(start.cityid()));
        VL_RETURN_FALSE_IF(city == nullptr, "%s starts in city %d, which the map lacks", def.charid().c_str(),
                           start.cityid());
        city->playerEnter(player, static_cast<double>(start.initsoldiers()));
        if (first) {
            // Only the first city listed becomes the master: with start cities 4 and 9 it is city
            // 4.
            city->setMasterCity(true);
            first = false;
        }
        player->onOccupyCity(city);
    }
    // A relayed side's own automatic play sent its orders through the relay: they come in the ticks.
    battle::startAutoPlay(mode, def, player->isSelf() && !relayed, section.corpseLevel);
    return true;
}

void BattleReplay::compareCheckpoint(unsigned int frame, uint64_t hash)
{
    // A non-zero frame in `firstDifference` means one was found already, so later mismatches,
    // which may merely follow from it, do not replace it.
    if (firstDifference.frame != 0 || frame == 0 || frame % kCheckpointFrames != 0) {
        return;
    }
    // Frame 24 maps to index 0 and frame 48 to index 1; frame 30 was turned away above, as 30 % 24
    // is 6.
    const size_t at = frame / kCheckpointFrames - 1;
    // Frames past the end of the record are not compared, so an empty record yields no difference.
    if (at < checkpoints.size() && checkpoints[at] != hash) {
        firstDifference = {frame, checkpoints[at], hash};
    }
}

bool BattleReplay::run(const google::protobuf::RepeatedPtrField<pb::RecordedBattleOrder>& orders,
                       unsigned int maxFrames, Outcome& outcome)
{
    VL_RETURN_FALSE_IF(map == nullptr, "a replay that has not started cannot run");
    // The loop below matches frames by equality and takes orders strictly in turn. An order for
    // frame 10 listed after one for frame 20 would never match and would hold back everything
    // behind it.
    for (int i = 1; i < orders.size(); ++i) {
        VL_RETURN_FALSE_IF(orders.Get(i).frame() < orders.Get(i - 1).frame(),
                           "order %d is given before the one before it", i);
    }
    CSyncManager* clock = logicClock();
    int next = 0;
    while (true) {
        // What the player did after this frame, between two steps.
        for (; next < orders.size() && orders.Get(next).frame() == clock->getFrameCount(); ++next) {
            // An order recorded after frame 30 is given while the clock stands at 30, before the
            // next step. Orders of the same frame keep their list order.
            RecordingBattleOrders::replay(orders.Get(next), loopback);
        }
        // Tested after the orders are given, so those of the final frame are still handed over
        // although no step follows.
        if (over || clock->getFrameCount() >= maxFrames) {
            break;
        }
        clock->stepOnce();
    }
    fill(outcome);
    return true;
}

void BattleReplay::fill(Outcome& outcome) const
{
    CSyncManager* clock = logicClock();
    outcome.ended = over;
    outcome.winnerTeam = winnerTeam;
    outcome.frames = clock->getFrameCount();
    outcome.timeOver = timeOver;
    outcome.digest = lastDigest;
    outcome.firstDifference = firstDifference;
    for (const CBattlePlayer* player : registry()->getAllBattlePlayer()) {
        // The first match in the registry's order is kept. kNoWinnerTeam is the largest unsigned
        // value, which no team number from 0 up to the int maximum equals, so a shared defeat
        // leaves the id empty.
        if (over && outcome.winnerCharId.empty() && static_cast<unsigned int>(player->getTeam()) == winnerTeam) {
            outcome.winnerCharId = player->getCharId();
        }
    }
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    stars->setBattleOver();
    const CBattlePlayer* self = registry()->getSelfBattlePlayer();
    const bool selfWon = over && self != nullptr && static_cast<unsigned int>(self->getTeam()) == winnerTeam;
    outcome.stars = selfWon ? stars->getStarCount() : 0;
    if (self != nullptr) {
        outcome.mysteryAwards = self->getMysteryAwards();
    }
    const CCity* boss = mode == pb::BOSS_RUSH ? map->enemyBossCity() : nullptr;
    // A missing boss or a negative count gives 0, and the cast drops any fraction.
    outcome.bossSoldiers =
        boss != nullptr && boss->getCurSoldiers() >= 0 ? static_cast<int>(boss->getCurSoldiers()) : 0;
}

bool BattleReplay::runRelayed(const google::protobuf::RepeatedPtrField<pb::msg_BattlePlayerActBro>& ticks,
                              const google::protobuf::RepeatedPtrField<pb::RelayedLeave>& leaves,
                              unsigned int maxFrames, Outcome& outcome)
{
    VL_RETURN_FALSE_IF(map == nullptr, "a replay that has not started cannot run");
    for (int i = 0; i < ticks.size(); ++i) {
        // Server time is derived from how many ticks have been taken, not read from them, so a gap
        // would shift each later tick's orders to too early a frame.
        VL_RETURN_FALSE_IF(ticks.Get(i).tickcount() != i + 1, "tick %d where %d was due", ticks.Get(i).tickcount(),
                           i + 1);
    }
    for (int i = 1; i < leaves.size(); ++i) {
        VL_RETURN_FALSE_IF(leaves.Get(i).tick() < leaves.Get(i - 1).tick(), "leave %d comes before the one before it",
                           i);
    }
    CSyncManager* clock = logicClock();
    // The server time the ticks so far moved on, added up tick by tick as the client's clock adds it.
    double serverTime = 0;
    // Starts at 0, so the first tick is queued before any step is made.
    unsigned int reached = 0;
    int next = 0;
    int nextLeave = 0;
    while (true) {
        // The next tick arrives once the logic stands at the frame the last one let it reach.
        for (; next < ticks.size() && clock->getFrameCount() >= reached; ++next) {
            serverTime += CSyncManager::kServerTick;
            reached = CSyncManager::frameAt(serverTime);
            // If a tick does not bring the time to a new frame, `reached` stays put and the loop
            // takes the next tick at once.
            queueTick(ticks.Get(next), leaves, nextLeave, reached);
        }
        // No client steps past the server time of the last tick relayed.
        const bool lastReached = next == ticks.size() && clock->getFrameCount() >= reached;
        // Running out of ticks leaves `over` unset, so the outcome then reads as not ended, just
        // as at the frame bound. An empty tick list stops here without a single step.
        if (over || lastReached || clock->getFrameCount() >= maxFrames) {
            break;
        }
        clock->stepOnce();
    }
    fill(outcome);
    return true;
}

void BattleReplay::queueTick(const pb::msg_BattlePlayerActBro& tick,
                             const google::protobuf::RepeatedPtrField<pb::RelayedLeave>& leaves, int& nextLeave,
                             unsigned int frame)
{
    // Leaves before orders, in the order every client keeps.
    for (; nextLeave < leaves.size() && leaves.Get(nextLeave).tick() <= tick.tickcount(); ++nextLeave) {
        // `nextLeave` is the caller's cursor, so a leave is queued once across all ticks. The <=
        // also picks up a leave numbered before the first tick: one for tick 0 goes out with tick
        // 1.
        auto* message = new CPlayerLeaveMsg();
        message->charId = leaves.Get(nextLeave).charid();
        logicClock()->dispatchFrameMessage(message, frame);
    }
    for (const pb::msg_BattlePlayerActReq& request : tick.actionlist()) {
        dispatchRelayedOrder(request, frame);
    }
}

// Lifts the two pauses begin() set. A story battle's begin() sets neither and queues no opening
// message.
void BattleReplay::openingOver()
{
    BattleScriptHooks::current().luaBattleStart();
    countdown.setPaused(false);
    registry()->endOpeningPause();
    CCity* boss = mode == pb::BOSS_RUSH ? map->enemyBossCity() : nullptr;
    if (boss != nullptr && bossSoldiers > 0) {
        boss->luaSetCityCurSoldiers(static_cast<double>(bossSoldiers));
    }
}

void BattleReplay::unpausedStep(double step)
{
    // onlyOneTeamAlive() still holds what the end checks found after an earlier step, since they
    // run when a step is over.
    countdown.step(step, endCheck.onlyOneTeamAlive() || map->getSwitches().closeGameCountdown);
}

void BattleReplay::stepEnded()
{
    BattleAchievement::getInstance()->checkFrameEvent();
    if (over) {
        return;
    }
    // As the screen's star panel does at every step.
    CBattleStarConditions::sharedStarConditions()->updateNotShowStar();
    // Several teams can come back, and end() keeps the first it accepts: {2, 5} makes team 2 the
    // winner.
    for (unsigned int team : endCheck.afterStep(*map)) {
        end(team);
    }
    // Asked only when the end checks found nothing: if the last enemy dies in the step in which
    // time runs out, the surviving team wins and `timeOver` stays false.
    if (!over && countdown.afterStep()) {
        end(BattleCountdown::timeOverWinner(section.mysteryScene));
        timeOver = true;
    }
}

void BattleReplay::end(unsigned int team)
{
    // Team 0 cannot end a battle, so {0, 3} gives the win to team 3. Once `over` is set, the
    // winner no longer changes.
    if (team == 0 || over) {
        return;
    }
    over = true;
    winnerTeam = team;
}

void BattleReplay::finish()
{
    // Makes a second call harmless: after a failed start() the destructor comes through here
    // again.
    if (map == nullptr) {
        return;
    }
    // Needs the registry's list, which is why the registry is cleared only further down.
    for (CBattlePlayer* player : registry()->getAllBattlePlayer()) {
        logicClock()->unregisterProcessor(player);
    }
    CArmyManager::sharedArmyManager()->clear();
    map->setStepListener(nullptr);
    map->finish();
    logicClock()->clear();
    // Comes after the clock is cleared, because the clock was set up with this map and the release
    // may destroy it.
    map->release();
    map = nullptr;
    registry()->clear();
    BattleControl::getInstance()->finish();
    BattleGlobalInfo::getInstance()->clear();
    BattleOrders::install(nullptr);
    // With nothing installed before start(), `ordersBefore` is null and the orders are left
    // uninstalled again.
    BattleOrders::install(ordersBefore);
    ordersBefore = nullptr;
}
