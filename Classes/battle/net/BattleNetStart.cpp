// Starting the battles the client computes alone: the start request by
// mode, the server's answer, the build and the battle's creation.
#include "battle/net/BattleNet.h"

#include "battle/BattleDataManager.h"
#include "battle/net/BattleNetNotices.h"
#include "battle/net/BattleReports.h"
#include "manager/CacheManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/ModelViews.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/messageId.pb.h"
#include "pb/replay.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <algorithm>

using namespace vela;

namespace {

// Takes a battle from the player's choice to its running state. A start method checks its input,
// keeps the section, rival or general in members and sends the request; onRecvStartBattle accepts
// one answer for it and continues by battleMode. The set-up is built before the request for
// boss-rush and general battles and after the answer for the rest, then loadBuilt loads its
// resources. When loading ends, loadingComplete or storyLoadingComplete takes the builder out of
// its member and hands its set-up to startBuilt. failStart and forgetStart clear what these steps
// share.
constexpr int kFirstMysteryChapter = 101;

pb::msg_StartBattleReq sectionRequest(pb::BattleMode mode, const pb::PveMap& section)
{
    pb::msg_StartBattleReq request;
    request.set_battlemode(mode);
    request.set_chapter(section.chapter());
    request.set_section(section.section());
    return request;
}

}  // namespace

// Arms the handling of the answer: onRecvStartBattle chooses its branch by the battleMode stored
// here, and startRequested lets exactly one answer through. Data the answer's branch needs, such
// as the rival, must be in place before that answer is handled.
void CBattleNet::sendStartBattle(const pb::msg_StartBattleReq& request, pb::BattleMode mode)
{
    NetConnection::getInstance()->sendMessage(pb::START_BATTLE, request);
    battleMode = mode;
    startRequested = true;
}

void CBattleNet::startStoryMode(const pb::PveMap* section)
{
    // Runs before the checks, so unused caches are dropped even when the start is then turned
    // down.
    CacheManager::getInstance()->removeUnusedCaches();
    VL_RETURN_IF(section == nullptr, , "start story battle failed!");
    // A held section means that a story or other section battle is already on its way or running,
    // so a second tap sends nothing. forgetStart frees the way again.
    VL_RETURN_IF(pveMap != nullptr, , "you restart game ,exit !");
    // A copy, because the section is read long after this call: when the answer comes, during
    // loading and when the result is booked.
    pveMap = std::make_unique<pb::PveMap>(*section);
    BattleReports::current().storyBattleReached(section->chapter(), section->section(),
                                                BattleReports::StoryStep::kRequested);
    sendStartBattle(sectionRequest(pb::STORY, *section), pb::STORY);
    // Blocks input while the answer is awaited. onStartStoryMode takes the view down, except for
    // the tutorial, and failStart does so on failure.
    ViewManager::showAsynchronousBlockView(true);
}

void CBattleNet::startRobotMode(const pb::PveMap* section)
{
    VL_RETURN_IF(section == nullptr, , "start story battle failed!");
    // Shares the guard with startStoryMode: a section held by either of them stops the other.
    VL_RETURN_IF(pveMap != nullptr, , "you restart game ,exit !");
    pveMap = std::make_unique<pb::PveMap>(*section);
    sendStartBattle(sectionRequest(pb::ROBOT_SPORTS, *section), pb::ROBOT_SPORTS);
    ViewManager::showAsynchronousBlockView(true);
    reportProgress = false;
}

void CBattleNet::startRankSportsMode(const pb::BattlePlayerDef& rival)
{
    VL_RETURN_IF(rival.charid().empty(), , "start rank sports battle failed!");
    // The opponent goes in a message of the game's own, just before the start it belongs to.
    pb::msg_BattleOpponent named;
    named.set_charid(rival.charid());
    NetConnection::getInstance()->sendMessage(pb::OWN_BATTLE_OPPONENT, named);
    pb::msg_StartBattleReq request;
    request.set_battlemode(pb::RANK_SPORTS);
    sendStartBattle(request, pb::RANK_SPORTS);
    // The start request carries only the mode, so the rival is kept here for
    // onStartRankSportsMode, which builds the battle from it.
    opponent = rival;
    reportProgress = false;
    ViewManager::showAsynchronousBlockView(true);
}

void CBattleNet::startBossRushMode(const pb::BattlePlayerDef* boss)
{
    VL_RETURN_IF(boss == nullptr, , "start boss rush battle failed!");
    // Built before the request: the request goes only for a battle that can be built.
    storyBuilder = std::make_unique<CStoryBattleBuilder>(false);
    const CBattleModeProxy* bossRush = CBattleModeProxy::getInstance();
    const int stage = bossRush->getCurWarMap();
    const int fought = bossRush->getBossRushCurWarSoldierBattleCount(bossRush->getCurWarSoldierId());
    // Built without a battle id, which is not known yet; onStartBossRushMode adds it from the
    // answer.
    if (!storyBuilder->buildBossRush(static_cast<unsigned int>(stage), boss, fought)) {
        // A builder left here after a failed build would pass the null check in
        // onStartBossRushMode and be loaded as if complete.
        storyBuilder.reset();
        VLLog("boss rush map %d cannot be built", stage);
        return;
    }
    pb::msg_StartBattleReq request;
    request.set_battlemode(pb::BOSS_RUSH);
    sendStartBattle(request, pb::BOSS_RUSH);
}

void CBattleNet::startLiveMode(const pb::PveMap* section)
{
    if (section == nullptr) {
        return;
    }
    // Kept for the answer: onStartLiveMode builds from this copy, and without it the start fails.
    pveMap = std::make_unique<pb::PveMap>(*section);
    // The difficulty goes in a message of the game's own, just before the start it belongs to.
    pb::msg_BattleSection named;
    named.set_chapter(section->chapter());
    named.set_section(section->section());
    NetConnection::getInstance()->sendMessage(pb::OWN_BATTLE_SECTION, named);
    pb::msg_StartBattleReq request;
    request.set_battlemode(pb::LIVE);
    sendStartBattle(request, pb::LIVE);
    ViewManager::showAsynchronousBlockView(true);
}

void CBattleNet::startStreetRushMode(int buildingPos, std::vector<std::string> generals,
                                     const pb::BattlePlayerDef& rival)
{
    VL_RETURN_IF(rival.charid().empty(), , "start street rush battle failed!");
    StreetRushProxy* streetRush = StreetRushProxy::getInstance();
    // One garrisoned general is enough to give up the start. The check stands before the members
    // are set and the first message is sent, so nothing has to be undone.
    if (std::any_of(generals.begin(), generals.end(),
                    [streetRush](const std::string& id) { return streetRush->generalIsGarrison(id); })) {
        return;
    }
    streetRushBuildingPos = buildingPos;
    // The defender and the soldier go in a message of the game's own, just before the start: the server
    // replays the battle from them.
    pb::msg_BattleOpponent named;
    named.set_charid(rival.charid());
    named.set_warsoldiertemplateid(buildingPos);
    NetConnection::getInstance()->sendMessage(pb::OWN_BATTLE_OPPONENT, named);
    pb::msg_StartBattleReq request;
    request.set_battlemode(pb::STREET_RUSH);
    // The server is told the opponent's building; the own build takes the one given.
    request.set_streetrushbuildingpos(streetRush->getBuildingPos(rival.charid()));
    for (const std::string& id : generals) {
        request.add_generals(id);
    }
    // Moved only after the loop has copied the ids into the request; moved earlier, the request
    // would go out without generals. onStartStreetRushMode builds the own side from this list.
    streetRushGenerals = std::move(generals);
    sendStartBattle(request, pb::STREET_RUSH);
    opponent = rival;
    streetRush->clearAfterStartGameResetFlag();
    ViewManager::showAsynchronousBlockView(true);
}

void CBattleNet::startGeneralMode(unsigned int templateId, const pb::BattlePlayerDef& rival)
{
    // Template id 0 stands for no general, and a rival without an id cannot be fought; either ends
    // the start before anything is built.
    VL_RETURN_IF(templateId == 0 || rival.charid().empty(), , "start general battle failed!");
    generalBuilder = std::make_unique<CGeneralBattleBuilder>(false);
    if (!generalBuilder->build(templateId, rival)) {
        // Dropped so that the null check in onStartGeneralMode cannot take a failed build for a
        // usable one.
        generalBuilder.reset();
        VLLog("general battle of general %u cannot be built", templateId);
        return;
    }
    // Needed after the battle too: recordPveResult passes it on as the upgraded general when the
    // battle is won.
    generalTemplateId = templateId;
    pb::msg_StartBattleReq request;
    request.set_battlemode(pb::GENERAL);
    sendStartBattle(request, pb::GENERAL);
    ViewManager::showAsynchronousBlockView(true);
}

void CBattleNet::onRecvStartBattle(VLObject* body)
{
    pb::msg_StartBattleRes reply;
    if (!parseBody(body, &reply)) {
        return;
    }
    // One answer a request: a stray or repeated one must not build the running battle anew.
    VL_RETURN_IF(!startRequested, , "start answer of battle(%d) without a start request dropped", reply.battleid());
    // Lowered before the outcome is looked at, so that a refused start uses up its answer as well
    // and a repeated refusal is dropped.
    startRequested = false;
    // A seed counts only for the battle it was drawn for. With a seed for battle 41 and an answer
    // for battle 42, the seed is cleared, and seedFromServer treats an uninitialized seed as none.
    if (!startSeed.IsInitialized() || startSeed.battleid() != reply.battleid()) {
        startSeed.Clear();
    }
    if (reply.result() != pb::msg_StartBattleRes::SUCCEED) {
        failStart("start of battle(%d) refused by the server", static_cast<unsigned int>(reply.battleid()));
        return;
    }
    battleId = static_cast<unsigned int>(reply.battleid());
    // The reply's own fields do not tell the mode here; the branch follows the mode stored when
    // the request was sent.
    switch (battleMode) {
    case pb::ROBOT_SPORTS:
        return onStartRobotMode(battleId);
    case pb::STORY:
        return onStartStoryMode(battleId);
    case pb::RANK_SPORTS:
        return onStartRankSportsMode(battleId);
    case pb::GENERAL:
        return onStartGeneralMode(battleId);
    case pb::BOSS_RUSH:
        return onStartBossRushMode(battleId);
    case pb::LIVE:
        return onStartLiveMode(battleId);
    case pb::STREET_RUSH:
        return onStartStreetRushMode(battleId);
    default:
        return;
    }
}

void CBattleNet::onRecvBattleSeed(VLObject* body)
{
    pb::msg_BattleSeed seed;
    // A seed is taken only while a start is pending, so it must come before the start answer,
    // which lowers the flag. One arriving later is ignored, and a second one before the answer
    // replaces the first.
    if (parseBody(body, &seed) && startRequested) {
        startSeed = seed;
    }
}

// Shared by the story, robot and live starts. On false failStart has already run and reset pveMap
// and the builders, so a caller must return without touching them. The failure text is a format
// with one integer placeholder for the battle id.
bool CBattleNet::buildSection(unsigned int id, pb::BattleMode mode, const char* failure)
{
    storyBuilder = std::make_unique<CStoryBattleBuilder>(false);
    if (!storyBuilder->build(id, pveMap.get())) {
        failStart(failure, id);
        return false;
    }
    pb::msg_BattleLoadingStartBro* setup = storyBuilder->getBroMsg();
    // One builder serves three modes, so the mode is written into the set-up afterwards.
    setup->set_battlemode(mode);
    seedFromServer(*setup);
    return true;
}

void CBattleNet::seedFromServer(pb::msg_BattleLoadingStartBro& setup) const
{
    // Without a seed for this battle the set-up keeps the values the builder gave it.
    if (startSeed.IsInitialized()) {
        // The server replays the battle from the seed it drew.
        setup.set_highrandomseed(startSeed.highrandomseed());
        setup.set_lowrandomseed(startSeed.lowrandomseed());
    }
}

void CBattleNet::onStartStoryMode(unsigned int id)
{
    // The tutorial has no loading scene to cover the wait, so its blocking view stays up while the
    // battle is built.
    if (!isNewbie()) {
        ViewManager::showAsynchronousBlockView(false);
    }
    if (pveMap == nullptr) {
        return failStart("story battle(%d) start failed!", id);
    }
    if (!buildSection(id, pb::STORY, "build PVE battle(%d) failed!")) {
        return;
    }
    // Posted only after a successful build, so a failed one leaves the panel open for another try.
    BattleNetNotices::kRemoveBattleFormationPanel.post();
    reportProgress = false;
    // The tutorial battles come up without the loading scene.
    loadBuilt(*storyBuilder->getBroMsg(), *storyBuilder->getMapInfo(), !isNewbie() && !isPvpGuide());
    // Chapter 100, the tutorial's, leaves the time alone; from chapter 101 upwards it is stamped.
    if (pveMap->chapter() >= kFirstMysteryChapter) {
        PlayerInfoData::getInstance()->mutableCharDef()->set_entermysteryawardbattletime(
            TimeData::getInstance()->getNowTimeStamp());
    }
    BattleReports::current().pveBattleStarted(pveMap->chapter(), pveMap->section());
}

void CBattleNet::onStartRobotMode(unsigned int id)
{
    ViewManager::showAsynchronousBlockView(false);
    if (pveMap == nullptr) {
        return failStart("start failed!", id);
    }
    if (buildSection(id, pb::ROBOT_SPORTS, "build robot battle(%d) failed!")) {
        reportProgress = false;
        loadBuilt(*storyBuilder->getBroMsg(), *storyBuilder->getMapInfo(), true);
    }
}

void CBattleNet::onStartLiveMode(unsigned int id)
{
    ViewManager::showAsynchronousBlockView(false);
    if (pveMap == nullptr) {
        return failStart("start failed!", id);
    }
    if (buildSection(id, pb::LIVE, "build robot battle(%d) failed!")) {
        loadBuilt(*storyBuilder->getBroMsg(), *storyBuilder->getMapInfo(), true);
    }
}

void CBattleNet::onStartRankSportsMode(unsigned int id)
{
    ViewManager::showAsynchronousBlockView(false);
    sportsBuilder = std::make_unique<CSportsBuilder>(false);
    // The server's seed: its replay of the battle builds the same start cities and draws the same numbers.
    CBattleDataManager::sharedBattleDataManager()->setRandomSeed(startSeed.highrandomseed(), startSeed.lowrandomseed());
    // The rival's id is tested first, so no build is tried without one. The 0 and the null stand
    // where a street-rush start passes its building and generals.
    if (opponent.charid().empty() || !sportsBuilder->buildRobot(id, opponent, pb::RANK_SPORTS, 0, nullptr)) {
        return failStart("build Rank Sports battle(%d) failed!", id);
    }
    pb::msg_BattleLoadingStartBro* setup = sportsBuilder->getBroMsg();
    setup->set_highrandomseed(startSeed.highrandomseed());
    setup->set_lowrandomseed(startSeed.lowrandomseed());
    // Copied while the builder still owns the set-up, which is gone once the battle has started.
    // battleRecord puts this copy into the arena record, without the start cities.
    arenaLineUp = setup->players(0);
    arenaLineUp.clear_initcitys();
    // The model leaves the line-up's VIP level unset, which the report's schema asks for.
    arenaLineUp.set_vip(arenaLineUp.vip());
    reportProgress = false;
    // The arena battle starts when its loading ends (loadingComplete).
    loadBuilt(*sportsBuilder->getBroMsg(), *sportsBuilder->getMapInfo(), false);
}

void CBattleNet::onStartStreetRushMode(unsigned int id)
{
    ViewManager::showAsynchronousBlockView(false);
    if (opponent.charid().empty()) {
        return failStart("build start street rush battle(%d) failed!", id);
    }
    sportsBuilder = std::make_unique<CSportsBuilder>(false);
    // The server's seed: its replay draws the same map and start cities.
    CBattleDataManager::sharedBattleDataManager()->setRandomSeed(startSeed.highrandomseed(), startSeed.lowrandomseed());
    // The building is the one the player chose, which may differ from the opponent's position sent
    // in the request. The generals are passed by pointer, so the member must stay filled until the
    // build returns.
    if (!sportsBuilder->buildRobot(id, opponent, pb::STREET_RUSH, streetRushBuildingPos, &streetRushGenerals)) {
        return failStart("build PVP Robot battle(%d) failed!", id);
    }
    seedFromServer(*sportsBuilder->getBroMsg());
    loadBuilt(*sportsBuilder->getBroMsg(), *sportsBuilder->getMapInfo(), true);
}

void CBattleNet::onStartBossRushMode(unsigned int id)
{
    ViewManager::showAsynchronousBlockView(false);
    // The builder was made before the request. It is null if the start was forgotten in between,
    // and then there is nothing to load.
    if (storyBuilder == nullptr) {
        return failStart("build boss rush battle(%d) failed!", id);
    }
    // Only the id and the seed were missing from the set-up; both must be in before loadBuilt
    // hands it to the loader.
    storyBuilder->setBattleId(id);
    seedFromServer(*storyBuilder->getBroMsg());
    loadBuilt(*storyBuilder->getBroMsg(), *storyBuilder->getMapInfo(), true);
    CBattleModeProxy::getInstance()->incBossRussSoldierWarCount();
}

void CBattleNet::onStartGeneralMode(unsigned int id)
{
    ViewManager::showAsynchronousBlockView(false);
    CBattleModeProxy::getInstance()->startGeneralModeBattle();
    if (generalBuilder == nullptr) {
        return failStart("build general battle(%d) failed!", id);
    }
    // The set-up made in startGeneralMode lacks only the id, which has to be in it before loading
    // begins.
    generalBuilder->setBattleId(id);
    loadBuilt(*generalBuilder->getBroMsg(), *generalBuilder->getMapInfo(), true);
}

// The format must hold exactly one integer placeholder, as the id is the only argument. Members
// such as pveMap are reset on return, so callers leave right after it.
void CBattleNet::failStart(const char* format, unsigned int id)
{
    VLLog(format, static_cast<int>(id));
    // Also the newbie battle's, which keeps the blocking view up while it builds.
    ViewManager::showAsynchronousBlockView(false);
    forgetStart();
    ConfirmBoxPresenter::current().showAlertBox(LanguageManager::translate("BATTLE_START_FAILED"), nullptr, nullptr);
}

void CBattleNet::forgetStart()
{
    // Worked out first, because mode and chapter are wiped below. For a live battle this gives the
    // live scene; a few lines later mode 0 and chapter 0 would be looked up instead.
    sceneAfterBattle = &sceneAfter(battleMode, pveMap ? pveMap->chapter() : 0);
    startRequested = false;
    battleMode = 0;
    pveMap.reset();
    opponent.Clear();
    streetRushGenerals.clear();
    streetRushBuildingPos = 0;
    storyBuilder.reset();
    sportsBuilder.reset();
    generalBuilder.reset();
    generalTemplateId = 0;
    dropLoadingOverlay();
}

bool CBattleNet::isOverlayBattle() const
{
    // The overlay is considered only for these three modes, and PVEData decides whether it is
    // used.
    const bool shownOver = battleMode == pb::STORY || battleMode == pb::LIVE || battleMode == pb::ROBOT_SPORTS;
    return shownOver && PVEData::getInstance()->isOverlayBattle();
}

void CBattleNet::loadBuilt(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map, bool withScene)
{
    // The loader gets the set-up before any of the three ways on, since the loading scene or
    // startLoad works with what it was given.
    resourceLoader->load(setup, map);
    if (withScene && isOverlayBattle()) {
        // An overlay still shown is removed first; its id would otherwise be overwritten and the
        // overlay could no longer be taken down.
        dropLoadingOverlay();
        loadingOverlay = ModelViews::current().showSceneOverlay(SceneNames::kPveLoading);
    } else if (withScene) {
        // The scene starts the loading when its bus has arrived, and hands back at its end.
        ModelViews::current().replaceScene(SceneNames::kPveLoading);
    } else {
        resourceLoader->startLoad(true);
    }
}

void CBattleNet::loadingComplete()
{
    // Street-rush and general battles do not count as story here, so they report 100 at this
    // point, yet they start only in storyLoadingComplete. Arena and live battles start right
    // below.
    const bool story = battleMode == pb::STORY || battleMode == pb::ROBOT_SPORTS || battleMode == pb::BOSS_RUSH;
    if (!story) {
        loadingProgressValue(100);
    } else if (isNewbie() || isPvpGuide()) {
        return storyLoadingComplete();
    }
    // Story kinds otherwise wait for the loading scene's end (storyLoadingComplete).
    if (battleMode == pb::RANK_SPORTS && sportsBuilder != nullptr) {
        // Taken out of the member first: startBuilt may release a running battle, which resets the
        // builders, and the references to set-up and map would then point into a destroyed object.
        std::unique_ptr<CSportsBuilder> sports = std::move(sportsBuilder);
        startBuilt(*sports->getBroMsg(), *sports->getMapInfo());
        // Only the id goes, which is what onStartRankSportsMode checks; a later arena start must
        // name its rival anew.
        opponent.clear_charid();
    } else if (battleMode == pb::LIVE && storyBuilder != nullptr) {
        // Leaves storyBuilder empty, so a following storyLoadingComplete for the same live battle
        // finds no builder and does not start it twice.
        std::unique_ptr<CStoryBattleBuilder> live = std::move(storyBuilder);
        startBuilt(*live->getBroMsg(), *live->getMapInfo());
    }
}

void CBattleNet::storyLoadingComplete()
{
    if (isNewbie()) {
        // Raised before startBuilt so that the set-up already sees the tutorial state;
        // completeReport lowers it again.
        CBattleDataManager::sharedBattleDataManager()->m_bNewbieBattle = true;
    } else {
        loadingProgressValue(100);
    }
    // All three builders leave their members whatever the mode. The one used lives until
    // startBuilt returns, the others are freed with it, and a repeated call finds nothing to
    // start.
    std::unique_ptr<CStoryBattleBuilder> story = std::move(storyBuilder);
    std::unique_ptr<CSportsBuilder> sports = std::move(sportsBuilder);
    std::unique_ptr<CGeneralBattleBuilder> general = std::move(generalBuilder);
    // The loading shown over the running scene has ended; the battle goes there next.
    dropLoadingOverlay();
    switch (battleMode) {
    case pb::STORY:
    case pb::LIVE:
    case pb::ROBOT_SPORTS:
    case pb::BOSS_RUSH:
        if (story != nullptr) {
            startBuilt(*story->getBroMsg(), *story->getMapInfo());
        }
        return;
    case pb::GENERAL:
        if (general != nullptr) {
            startBuilt(*general->getBroMsg(), *general->getMapInfo());
        }
        return;
    case pb::STREET_RUSH:
        if (sports != nullptr) {
            startBuilt(*sports->getBroMsg(), *sports->getMapInfo());
        }
        opponent.clear_charid();
        return;
    default:
        return;
    }
}

// An id of 0 means that no overlay is shown, so a call without one does nothing.
void CBattleNet::dropLoadingOverlay()
{
    if (loadingOverlay != 0) {
        const ModelViews::OverlayId shown = loadingOverlay;
        // Zeroed before the removal, so that a call coming back in during it does not remove the
        // same overlay twice.
        loadingOverlay = 0;
        ModelViews::current().removeOverlay(shown);
    }
}

void CBattleNet::startBuilt(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map)
{
    // A battle still up is released first (its end forgets the start); this
    // one keeps its section and general, which its set-up already asks about.
    std::unique_ptr<pb::PveMap> section = std::move(pveMap);
    const unsigned int general = generalTemplateId;
    // Neither argument may belong to a builder still held in a member, since this can reset the
    // builders; the callers pass set-ups they have moved into locals.
    releaseBattle(nullptr);
    pveMap = std::move(section);
    generalTemplateId = general;
    if (!onRecvBattleStart(setup, map)) {
        // Also throws away the section and general just put back, so a failed set-up leaves no
        // half-started battle to block the next start.
        return failStart("battle(%d) cannot be set up", static_cast<unsigned int>(setup.battleid()));
    }
}
