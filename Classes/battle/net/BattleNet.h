#pragma once

#include "battle/BattleOrders.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/layer/BattleController.h"
#include "battle/net/BattleResourceLoader.h"
#include "battle/net/BattleStateCheck.h"
#include "battle/net/GeneralBattleBuilder.h"
#include "battle/net/SportsBuilder.h"
#include "battle/net/StoryBattleBuilder.h"
#include "battle/player/RecordingBattleOrders.h"
#include "cocoa/VLObject.h"
#include "manager/WealthSeams.h"
#include "model/ModelViews.h"
#include "pb/battle.pb.h"
#include "pb/fashion.pb.h"
#include "pb/pve.pb.h"
#include "pb/replay.pb.h"
#include "support/VLNotificationSubscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BattleWar;

// The client's one battle controller: every battle is loaded, run and ended
// through it. It hears the battle messages of the game connection, keeps
// the server's set-up of a server-run battle until the start, creates the
// battle root from a set-up (made by the installed BattleRoots, the root
// layer's in the game), relays the players' orders and ends battles
// by a leave, a disconnection or a desync.
//
// The relay: an order is never applied where it is given. In a battle the
// server runs (match sports and elite match, not in client mode) it goes to
// the server and comes back to every client in a tick; every tick moves the
// logic clock's server time on by 0.3 s, counted from 0 at the battle's
// start, and its orders are queued for the frame of that server time, so
// every client applies them at the same logic frame. Ticks are numbered
// from 1: one that skips a number, or that does not parse, ends the battle
// out of step, as does a state hash of another client that differs from
// ours (BattleStateCheck). A leave another client's player makes takes
// effect at the frame of the next tick. Other battles loop every order back
// at once, for the frame of the present server time. While a battle the
// server runs is on, the controller takes the place of the start-up's
// orders (BattleOrders), so what the battle's sides send goes to the
// server; offline battles keep the start-up's loopback.
//
// The set-up of a server-run battle, with its map's record from the PVP map
// table (CSportsBuilder::build), goes to the resource loader, which
// reports to the controller (its listener) and has the soldier armatures'
// copies made in the battle's cache in advance.
//
// Battles the client computes alone (story, robot and rank sports, boss
// rush, live, street rush, general) start with a start request by mode; the server
// answers with the battle's id, the controller builds the battle with a
// battle builder and creates it once its loading is over. A start that
// fails (refused, or a build that fails) starts over: the mode, the PVE
// section and the opponent are forgotten and the player is told.
//
// Main thread only.
class CBattleNet : public vela::VLObject,
                   public BattleOrders,
                   public BattleController,
                   public CBattleResourceLoader::Listener {
public:
    static CBattleNet* sharedBattleNet();
    // Deletes the instance (its battle released); the next call makes a fresh one. At the process's end the
    // engine's caches and file look-up are gone before it: that release unloads nothing (unload false).
    static void purgeSharedBattleNet(bool unload = true);
    ~CBattleNet() override;

    // Where the state file of a desync goes (default: "desync" under the writable folder).
    void setStateFolder(std::string folder) { stateFolder = std::move(folder); }
    // Told every logic step of a battle, after the desync check (a replay follows the hashes here).
    void setStepObserver(CSyncManager::StepListener observer);

    // The orders the battle's sides, HUD and scripts send (BattleOrders too).
    void sendSoldierOpt(const pb::SoldierOpt& order) override;
    void sendCityOpt(const pb::CityOpt& order) override;
    void sendPlayerOpt(const pb::PlayerOpt& order) override;
    void sendBattleAct(const pb::msg_BattlePlayerActReq& request);
    // Applies a broadcast of orders; `serverTick`: a server's tick (it moves the clock).
    void onRecvBattleAct(const pb::msg_BattlePlayerActBro& broadcast, bool serverTick);

    // The own loading progress in percent; only 100 is reported, in server-run battles.
    void loadingProgressValue(int progress) override;
    // The battle's resources are loaded.
    void loadingComplete() override;
    void cacheSoldierAnims(const std::string& name, int copies) override;
    CBattleResourceLoader* getResourceLoader() const { return resourceLoader; }
    // Creates and starts the battle of a set-up; false (nothing left behind) when it fails.
    bool onRecvBattleStart(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map);

    void sendBattleResult(const pb::msg_PlayerReportBattleResultReq& report) override;
    void sendFlee() override;
    void giveUp() override;
    void leaveGame();
    // Tears the battle down; nothing without a battle. `returnTo` a VLBool
    // holding true (the answer to a lost connection) starts the newbie battle
    // over from the interlude's opening; the guided first PVP match goes back
    // to the find-opponent view (PvpViews::endGuidedMatch); any other leaves
    // the scene to the caller, but an elite match, which leaves for the
    // elite season's scene.
    void releaseBattle(vela::VLObject* returnTo);
    // The scene the last battle started (or failed to start) goes back to,
    // by its mode and chapter: the chapter map, the instance-mode chooser
    // with the mode's view, the elite season; the hall for any other.
    SceneName getSceneAfterBattle() const { return *sceneAfterBattle; }
    static const SceneName& sceneAfter(int mode, int chapter);
    // The game goes to the background: a running story battle not paused yet
    // pauses under the HUD's pause layer, from which the player resumes it.
    // A pause the battle refuses (a relayed battle) shows no layer.
    void pauseStoryBattle();

    BattleWar* getBattleRoot() const { return root; }
    int getBattleMode() const { return battleMode; }
    unsigned int getBattleId() const { return battleId; }
    // The running battle's own mode (false while a battle still loads).
    bool isStoryMode() const { return isRootMode(pb::STORY); }
    bool isMatchSportsMode() const { return isRootMode(pb::MATCH_SPORTS); }
    bool isRobotSportsMode() const { return isRootMode(pb::ROBOT_SPORTS); }
    bool isRankSportsMode() const { return isRootMode(pb::RANK_SPORTS); }
    // A player dropped out before the battle was created (a loading time-out, an early leave).
    bool isLoadingTimetou(const std::string& charId) const;
    const BattleStateCheck& getStateCheck() const { return stateCheck; }

    // ---- starting a battle by mode ----
    // The controller keeps its own copy of the section: the caller's may go
    // (a view's copy, a model list replaced) while the battle runs.
    void startStoryMode(const pb::PveMap* section);
    void startRobotMode(const pb::PveMap* section);
    void startRankSportsMode(const pb::BattlePlayerDef& opponent);
    void startBossRushMode(const pb::BattlePlayerDef* boss);
    void startLiveMode(const pb::PveMap* section);
    void startStreetRushMode(int buildingPos, std::vector<std::string> generals, const pb::BattlePlayerDef& opponent);
    // The challenged general against the opponent's record: built before the request, which goes only for a
    // battle that can be built.
    void startGeneralMode(unsigned int generalTemplateId, const pb::BattlePlayerDef& opponent);
    // The loading of a battle built here is over: the battle is created from its builder.
    void storyLoadingComplete();
    // The opponent's looks for the battle's pictures (the matched player of a PVP match).
    void saveEnemyAvatar(const pb::AvatarInfo* avatar, int sex);
    const pb::AvatarInfo* getEnemyAvatarInfo() const override { return &enemyAvatar; }
    // The saved gender in match sports, else the opponent record's.
    int getEnemySex() const override;
    // The PVE battle is shown over the screen it was started from (the PVE
    // model's flag, set where the section's panel opened over another
    // screen): its loading scene goes over the running scene, and so does the
    // battle, which leaves that screen there at its release.
    bool isOverlayBattle() const;
    // The PVE section of the battle being started or run; null when none.
    const pb::PveMap* getCurPveMap() const { return pveMap.get(); }
    // The section's chapter and number; 0 when none.
    int getPVEChapter() const { return pveMap ? pveMap->chapter() : 0; }
    int getPVESection() const { return pveMap ? pveMap->section() : 0; }
    // The section of a battle started without a start request (the debug
    // battle), copied; null forgets it.
    void setPVEMapInfo(const pb::PveMap* section)
    {
        pveMap = section ? std::make_unique<pb::PveMap>(*section) : nullptr;
    }

    // ---- the root layer's questions, answered from the model ----
    bool isNewbie() const override;
    // The guided first PVP match: the story battle of chapter 401, section 1.
    bool isPvpGuide() const;
    bool isCorpseMode() const override;
    bool isMysteryMode() const override;
    int pveNeedLevel() const override { return pveMap ? pveMap->needlevel() : 0; }
    int bossRushBossSoldiers() const override;
    void setBossRushBossCitySoldier(unsigned int soldiers) override { bossRushBossCitySoldiers = soldiers; }
    unsigned int getGeneralModeTemplateId() const override { return generalTemplateId; }
    int playerRank(const std::string& charId) const override;
    std::string ownedGeneralId(int templateId) const override;
    bool mysteryAward(int awardId, pb::PD_GameAwardInfo& award) const override;

    // The message handlers; `body` is the envelope's body string (NetConnection::bodyOf).
    void onLoadingStart(vela::VLObject* body);
    void onLoadingProgress(vela::VLObject* body);
    void onLoadingComplete(vela::VLObject* body);
    void onBattleStart(vela::VLObject* body);
    void onRecvStartBattle(vela::VLObject* body);
    // The seed the server drew for the battle it starts, before its answer.
    void onRecvBattleSeed(vela::VLObject* body);
    void onRecvBattlePackage(vela::VLObject* body);
    void onRecvBattleResuleBro(vela::VLObject* body);
    void onRecvPlayerLeaveBro(vela::VLObject* body);
    void onRecvPlayerSelectAwardBro(vela::VLObject* body);
    void onRecvPlayerSelectEndBro(vela::VLObject* body);
    void onRecvRequestFriendWarSoldier(vela::VLObject* body);
    void onServerDisconnected();
    void onServerDisconnectedConfirm(vela::VLObject*, ConfirmBoxResultType);
    void onConfirmLoadingTimeout(vela::VLObject*, ConfirmBoxResultType);
    // The box that tells the player a battle ended out of step (BATTLE_DESYNC).
    void showDesyncBox(float);

    // Whether a battle runs whose orders are recorded for the server's
    // replay, which pays it only once its frames at the logic's rate have
    // had their time since its start.
    bool isRecordingForReplay() const { return recorder != nullptr && isRunning(); }

private:
    // The own leave request with its reason, then the battle is left.
    void sendLeave(pb::BattlePlayerLeaveReason reason);
    void sendLeaveRequest(pb::BattlePlayerLeaveReason reason);
    CBattleNet();

    bool isRelayed() const;
    bool isRootMode(int mode) const;
    bool isRunning() const;
    void dispatchOrder(const pb::msg_BattlePlayerActReq& request, unsigned int frame);
    void dispatchLeave(const std::string& charId, unsigned int frame);
    void startStateCheck(const pb::msg_BattleLoadingStartBro& setup);
    void listenToSteps();
    // Ends the running battle out of step at `frame`.
    void endOutOfStep(unsigned int frame, const char* why);
    unsigned int messageId(unsigned int id) const;
    // The relay takes the battle's orders while a server-run battle is on;
    // those of a battle the server replays are recorded on their way.
    void takeOrders();
    // The modes the server replays a battle of from its record.
    static bool isReplayedMode(int mode);
    // The battle's numbers seeded from its set-up's seed; a section's battle without one draws its own.
    static void seedBattle(const pb::msg_BattleLoadingStartBro& setup);
    void returnOrders();

    // Starting by mode (BattleNetStart.cpp).
    void sendStartBattle(const pb::msg_StartBattleReq& request, pb::BattleMode mode);
    void onStartStoryMode(unsigned int id);
    void onStartRobotMode(unsigned int id);
    void onStartLiveMode(unsigned int id);
    void onStartRankSportsMode(unsigned int id);
    void onStartStreetRushMode(unsigned int id);
    void onStartBossRushMode(unsigned int id);
    void onStartGeneralMode(unsigned int id);
    // A story builder's battle of the PVE section in `mode`; false (logged) when it cannot be built.
    bool buildSection(unsigned int id, pb::BattleMode mode, const char* failure);
    // The seed the server drew for the started battle, when one came, put in its set-up.
    void seedFromServer(pb::msg_BattleLoadingStartBro& setup) const;
    // The start is over without a battle: everything of it is forgotten and the player told.
    void failStart(const char* format, unsigned int id);
    void forgetStart();
    void dropLoadingOverlay();
    // Hands a built set-up to the resource loader; `withScene`: the PVE
    // loading scene shows the loading, else it starts at once.
    void loadBuilt(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map, bool withScene);
    // Creates the battle of a filled builder and lets go of the builder.
    void startBuilt(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map);

    // Results (BattleNetResults.cpp): the model's bookkeeping of a result by
    // mode; false when it ends the battle itself (the newbie battle).
    bool recordResult(const pb::msg_BattleResultBro& result);
    bool recordPveResult(const pb::msg_BattleResultBro& result);
    // The report's chapter and section as the mode has them.
    void completeReport(pb::msg_PlayerReportBattleResultReq& report) const;
    // What the server's replay of the battle of `id` needs from the client: the recorded orders, the arena's
    // line-up. Only while a recorder records.
    pb::msg_BattleRecord battleRecord(int id) const;

    // Parses a handler's body; a failure logs "parse <type> failed!".
    static bool parseBody(vela::VLObject* body, google::protobuf::MessageLite* message);

    unsigned int battleId = 0;
    BattleWar* root = nullptr;
    int battleMode = 0;
    // The set-up of the server-run battle being loaded, with its map's record.
    std::unique_ptr<CSportsBuilder> serverBuilder;
    std::vector<std::string> droppedPlayers;
    // Leaves heard since the last tick, applied at the next one's frame.
    std::vector<std::string> pendingLeaves;
    bool reportProgress = true;
    bool unloadOnRelease = true;  // false at the process's end, when the engine's caches are gone
    // Our own loading timed out: that battle's start is ignored.
    bool loadingTimedOut = false;
    bool resultReceived = false;
    // Scheduler ticks until the out-of-step box shows.
    int desyncBoxFrames = 0;
    int nextTick = 1;
    std::string stateFolder;
    BattleStateCheck stateCheck;
    CSyncManager::StepListener stepObserver;
    // The running battle's last logic step and the state hash after it, and
    // the hash after every BattleReplay::kCheckpointFrames-th step, which its
    // record carries.
    std::pair<unsigned int, uint64_t> lastStep{0, 0};
    std::vector<uint64_t> checkpoints;
    std::vector<vela::VLNotificationSubscription> subscriptions;

    // The battle being started by mode: whether its answer is awaited, its
    // section, opponent and builder.
    bool startRequested = false;
    // The server's seed of the battle being started (OWN_BATTLE_SEED); an answer that starts another drops it.
    pb::msg_BattleSeed startSeed;
    std::unique_ptr<pb::PveMap> pveMap;
    // Kept past the start's end (forgetStart), for the screen that comes back.
    const SceneName* sceneAfterBattle = &SceneNames::kHall;
    pb::BattlePlayerDef opponent;
    std::vector<std::string> streetRushGenerals;
    int streetRushBuildingPos = 0;
    std::unique_ptr<CStoryBattleBuilder> storyBuilder;
    std::unique_ptr<CSportsBuilder> sportsBuilder;
    std::unique_ptr<CGeneralBattleBuilder> generalBuilder;
    pb::AvatarInfo enemyAvatar;
    int enemySex = 0;
    unsigned int generalTemplateId = 0;
    unsigned int bossRushBossCitySoldiers = 0;
    CBattleResourceLoader* resourceLoader = nullptr;  // owned
    // The PVE loading scene over the running scene, while it is up.
    ModelViews::OverlayId loadingOverlay = 0;
    // The orders the start-up installed, back at the release.
    BattleOrders* offlineOrders = nullptr;
    bool ordersTaken = false;
    // An arena battle's orders on their way to the start-up's, while it runs,
    // and its own line-up as built: both go with its report.
    std::unique_ptr<RecordingBattleOrders> recorder;
    pb::BattlePlayerDef arenaLineUp;
};
