/*
 * Rebuilds a recorded battle from its input and runs it without a screen, leaving the result in
 * the outcome. The runner installs its own templates, hooks and model seams for its lifetime, and
 * loadTables must succeed before a replay. replay() sends relayed battles straight to their own
 * path; for the others it first feeds the challenger's replies to the model, then chooses a
 * builder by mode. Each path ends alike: build the set-up, prepare a BattleReplay, start the
 * script if there is one, start the battle and run its orders. The model, managers and script
 * engine are shared singletons, so their state outlasts a single replay.
 */
#include "BattleRunner.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleModeScript.h"
#include "battle/config/BattleConfig.h"
#include "battle/net/SportsBuilder.h"
#include "battle/net/StoryBattleBuilder.h"
#include "battle/script/BattleLua.h"
#include "battle/script/BattleLuaManager.h"
#include "cocoa/VLAutoreleasePool.h"
#include "common/ConfigManager.h"
#include "manager/DataManager.h"
#include "model/ModelSeams.h"
#include "model/ModelTables.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/SoldierProxy.h"
#include "pb/client_msg.pb.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "service/net/NetConnection.h"

#include <sys/stat.h>

BattleRunner::BattleRunner()
{
    // The installed pointers lead to members of this runner, so it must outlive every use of them;
    // the destructor withdraws them.
    BattleTemplates::install(&templates);
    BattleScriptHooks::install(&hooks);
    BattleAchievementModel::install(&measuredAchievements);
    installModelSeams();
}

BattleRunner::~BattleRunner()
{
    // Asks for an existing manager so as not to make one merely to clear it. The layer it holds is
    // this runner's stage, set by startScript, and has to be taken out while the stage still
    // exists.
    if (CBattleLuaManager* script = CBattleLuaManager::existing()) {
        script->removeBattleLayer();
    }
    CBattleLuaManager::purgeSharedManager();
    CBattleLua::purgeSharedManager();
    // From here the constructor's installs are undone in reverse order. The members are destroyed
    // only after this body ends, so nothing installed dangles in between.
    withdrawModelSeams();
    BattleAchievementModel::install(nullptr);
    BattleScriptHooks::install(nullptr);
    BattleTemplates::install(nullptr);
    vela::VLPoolManager::sharedPoolManager()->pop();
}

bool BattleRunner::loadTables(const std::string& resourceFolder)
{
    struct stat info {};
    // The mode is looked at only when stat succeeded, since the struct holds no answer otherwise.
    VL_RETURN_FALSE_IF(stat(resourceFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode), "no resource folder at %s",
                       resourceFolder.c_str());
    // The root must be set before the configuration is read below, as the files are looked for
    // under it. The cast is unchecked and relies on the shared file utilities being the Linux
    // ones.
    static_cast<vela::VLFileUtilsLinux*>(vela::VLFileUtils::sharedFileUtils())->setResourceRoot(resourceFolder);
    // Making the configuration manager reads the configuration, which says how the data files are stored.
    ConfigManager::getInstance()->init();
    DataManager* data = DataManager::sharedDataManager();
    // Both sets of loaders have to be registered before parseAllTemplateData, which works through
    // them.
    registerModelTableLoaders(data->templateLoaders());
    registerBattleTableLoaders(data->templateLoaders());
    data->parseAllTemplateData();
    // The presence of the battle definition decides success; the other tables are not examined
    // here.
    VL_RETURN_FALSE_IF(!CBattleDataManager::sharedBattleDataManager()->hasBattleDef(),
                       "the battle's tables under %s did not load", resourceFolder.c_str());
    return true;
}

bool BattleRunner::takeChallenger(const google::protobuf::RepeatedPtrField<std::string>& replies)
{
    // The model's handlers of those replies, as the client's login makes them.
    LoginManager::getInstance();
    GoodsProxy::getInstance();
    SoldierProxy::getInstance();
    GeneralProxy2::getInstance();
    EquipProxy::getInstance();
    CharacterProxy::getInstance();
    // The proxies above are fetched only to have them constructed, and that must happen before the
    // first frame is dispatched, or a reply would find no handler.
    NetConnection* connection = NetConnection::getInstance();
    bool playerTaken = false;
    for (const std::string& frame : replies) {
        // The replies name one player: a second record would be a second login over the first.
        pb::ClientMsg envelope;
        // A frame that does not parse merely counts as no player here; dispatchFrame below is what
        // refuses it.
        const bool isPlayer = envelope.ParsePartialFromString(frame) && envelope.msgid() == pb::GET_PLAYER_INFO;
        // Tested before the dispatch, so the second player never reaches the model. Frames before
        // it have already been applied.
        VL_RETURN_FALSE_IF(isPlayer && playerTaken, "the replies to the challenger hold a second player");
        playerTaken = playerTaken || isPlayer;
        VL_RETURN_FALSE_IF(!connection->dispatchFrame(frame.data(), frame.size()),
                           "a reply to the challenger is no envelope");
    }
    // Successful dispatches show only that the frames were envelopes; the character id shows that
    // the model holds a player.
    VL_RETURN_FALSE_IF(PlayerInfoData::getInstance()->getCharDef().charid().empty(),
                       "the replies to the challenger hold no player");
    return true;
}

bool BattleRunner::replay(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay::Outcome& outcome)
{
    // Both ends are allowed: 0 and kMostFightSeconds pass, -1 does not.
    VL_RETURN_FALSE_IF(input.fightseconds() < 0 || input.fightseconds() > kMostFightSeconds,
                       "battle %d: a count-down of %d s, outside 0-%d", input.battleid(), input.fightseconds(),
                       kMostFightSeconds);
    // Taken before the challenger's replies, which a relayed battle does not use: its set-up comes
    // complete in the input.
    if (input.has_relayedsetup()) {
        return replayRelayed(input, maxFrames, outcome);
    }
    // The model must hold the challenger before a builder runs, so this precedes the choice of
    // mode.
    if (!takeChallenger(input.challengerreplies())) {
        return false;
    }
    // Has to come before the switch, whose default would refuse the three section modes.
    if (isSectionMode(input)) {
        return replaySection(input, maxFrames, outcome);
    }
    // An arena battle's input names no mode.
    const int mode = input.has_battlemode() ? input.battlemode() : pb::RANK_SPORTS;
    // MATCH_SPORTS and ELITE_MATCH are replayed only from a relayed set-up; without one they end
    // in the default and are refused.
    switch (mode) {
    case pb::RANK_SPORTS:
        return replayArena(input, maxFrames, outcome);
    case pb::STREET_RUSH:
        return replayStreetRush(input, maxFrames, outcome);
    case pb::BOSS_RUSH:
        return replayBossRush(input, maxFrames, outcome);
    default:
        ::vela::VLLog("%s: battle %d: no replay for mode %d", __func__, input.battleid(), mode);
        return false;
    }
}

bool BattleRunner::isSectionMode(const pb::BattleReplayDef& input)
{
    // The modes the client builds from a section of the PVE table with the story builder.
    if (!input.has_battlemode()) {
        // An unset enum field reads as its default value, so presence is asked first. Such input
        // goes on to the arena.
        return false;
    }
    const int mode = input.battlemode();
    return mode == pb::STORY || mode == pb::ROBOT_SPORTS || mode == pb::LIVE;
}

bool BattleRunner::replayArena(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay::Outcome& outcome)
{
    // The arena has no soldier template (0) and no list of generals (null).
    return replayRobot(input, pb::RANK_SPORTS, 0, nullptr, maxFrames, outcome);
}

bool BattleRunner::replayStreetRush(const pb::BattleReplayDef& input, unsigned int maxFrames,
                                    BattleReplay::Outcome& outcome)
{
    // This copy lives until replayRobot returns, so the pointer passed stays valid. The pointer is
    // not null even when the input names no generals, unlike the arena's.
    const std::vector<std::string> generals(input.generals().begin(), input.generals().end());
    return replayRobot(input, pb::STREET_RUSH, input.warsoldiertemplateid(), &generals, maxFrames, outcome);
}

bool BattleRunner::replayRobot(const pb::BattleReplayDef& input, pb::BattleMode mode, int soldierTemplateId,
                               const std::vector<std::string>* generals, unsigned int maxFrames,
                               BattleReplay::Outcome& outcome)
{
    VL_RETURN_FALSE_IF(!input.has_opponent(), "battle %d: a battle of mode %d without its opponent", input.battleid(),
                       mode);
    // The builder draws the map and the start cities from the seeded generator first, as the client's does.
    CBattleDataManager::sharedBattleDataManager()->setRandomSeed(input.highrandomseed(), input.lowrandomseed());
    // Constructed and run only after the seeding above; seeding later would give another map and
    // other start cities than the client had.
    CSportsBuilder builder(false);
    VL_RETURN_FALSE_IF(!builder.buildRobot(static_cast<unsigned int>(input.battleid()), input.opponent(), mode,
                                           soldierTemplateId, generals),
                       "battle %d: the battle of mode %d cannot be built", input.battleid(), mode);
    pb::msg_BattleLoadingStartBro* setup = builder.getBroMsg();
    // The same seeds go into the set-up as well, for the battle itself, apart from the generator
    // the builder drew from.
    setup->set_highrandomseed(input.highrandomseed());
    setup->set_lowrandomseed(input.lowrandomseed());
    BattleReplay battle;
    // The order is needed: startScript gives the battle its map-built callback before start
    // receives the map, and play needs a started battle. The first failure skips the rest.
    return startScript(battle::modeScriptOf(setup->battlemode()), battle) &&
           battle.start(*setup, *builder.getMapInfo(), static_cast<float>(input.fightseconds())) &&
           play(input, maxFrames, battle, outcome);
}

bool BattleRunner::replayRelayed(const pb::BattleReplayDef& input, unsigned int maxFrames,
                                 BattleReplay::Outcome& outcome)
{
    const pb::msg_BattleLoadingStartBro& setup = input.relayedsetup();
    // The two modes accepted here are the ones replay() has no other path for.
    VL_RETURN_FALSE_IF(setup.battlemode() != pb::MATCH_SPORTS && setup.battlemode() != pb::ELITE_MATCH,
                       "battle %d: a relayed set-up of mode %d", setup.battleid(), setup.battlemode());
    CSportsBuilder builder(false);
    VL_RETURN_FALSE_IF(!builder.build(setup), "battle %d: map %d cannot be built", setup.battleid(), setup.mapid());
    // The checks travel as orders but are no part of the battle: every client takes them out. The hashes they
    // carry are the clients' own, which the replay compares with its hashes at their frames.
    google::protobuf::RepeatedPtrField<pb::msg_BattlePlayerActBro> ticks = input.ticks();
    // The ticks above are a copy because the input is const and check orders are deleted from them
    // below.
    std::vector<uint64_t> checkpoints;
    for (pb::msg_BattlePlayerActBro& tick : ticks) {
        google::protobuf::RepeatedPtrField<pb::msg_BattlePlayerActReq>& orders = *tick.mutable_actionlist();
        // The index moves on only past an order that is kept, because a deletion shifts the next
        // one into its place. With move, check, move: 0 is kept, 1 is deleted, the second move is
        // now at 1 and is kept, and the loop ends at size 2.
        for (int i = 0; i < orders.size();) {
            if (!orders.Get(i).has_propskillopt() || !BattleStateCheck::isCheck(orders.Get(i).propskillopt())) {
                ++i;
                continue;
            }
            // Read before the deletion, which drops the order the check is taken from.
            takeCheckpoint(BattleStateCheck::fromOrder(orders.Get(i).propskillopt()), checkpoints);
            orders.DeleteSubrange(i, 1);
        }
    }
    BattleReplay battle;
    // The relayed flag, checkpoints and timed-out players are all set before the battle starts.
    battle.setRelayed(true);
    battle.setCheckpoints(std::move(checkpoints));
    battle.setLoadingTimedOut(std::set<std::string>(input.loadingtimedout().begin(), input.loadingtimedout().end()));
    // The clients' count-down of the mode (none in an online match), from the opening's end as on their screens.
    return startScript(battle::modeScriptOf(setup.battlemode()), battle) &&
           battle.start(*builder.getBroMsg(), *builder.getMapInfo(), static_cast<float>(input.fightseconds())) &&
           battle.runRelayed(ticks, input.leaves(), maxFrames, outcome);
}

// The list's length tells which frame is due. With F for kCheckpointFrames, an empty list waits
// for F, and one hash makes it wait for 2F. Checks at F, F, 2F, 4F therefore leave two hashes: the
// second F is no longer due, and 4F does not match the awaited 3F. Entry i thus always belongs to
// frame F * (i + 1).
void BattleRunner::takeCheckpoint(const BattleStateCheck::Check& check, std::vector<uint64_t>& checkpoints)
{
    // The first client's check of the next checkpoint frame; a gap ends the comparison there.
    if (check.frame == BattleReplay::kCheckpointFrames * (checkpoints.size() + 1)) {
        checkpoints.push_back(check.stateHash);
    }
}

bool BattleRunner::replaySection(const pb::BattleReplayDef& input, unsigned int maxFrames,
                                 BattleReplay::Outcome& outcome)
{
    PVEData* pve = PVEData::getInstance();
    // The chapter and section together name the row; the pointer is null when the table has none.
    const pb::PveMap* section = pve->getPveMap(input.chapter(), input.section());
    VL_RETURN_FALSE_IF(section == nullptr, "battle %d: no section %d-%d", input.battleid(), input.chapter(),
                       input.section());
    CStoryBattleBuilder builder(false);
    VL_RETURN_FALSE_IF(!builder.build(static_cast<unsigned int>(input.battleid()), section),
                       "battle %d: section %d-%d cannot be built", input.battleid(), input.chapter(), input.section());
    pb::msg_BattleLoadingStartBro* setup = builder.getBroMsg();
    // The input's mode replaces whatever the builder set, so that story, robot and live battles
    // can share one builder. The cast is sound because isSectionMode let only those three through.
    setup->set_battlemode(static_cast<pb::BattleMode>(input.battlemode()));
    setup->set_highrandomseed(input.highrandomseed());
    setup->set_lowrandomseed(input.lowrandomseed());
    BattleReplay battle;
    // Given before the start, along with the star, corpse and mystery rules that sectionOf
    // derives.
    battle.setSection(sectionOf(*section));
    // As on the screen (a story, training or live seal battle): a section without a story script runs none.
    if (!setup->storyscript().empty() && !startScript(setup->storyscript().c_str(), battle)) {
        return false;
    }
    // The count-down is the server's, as the client sets it by mode (section_replay.fight_seconds).
    return battle.start(*setup, *builder.getMapInfo(), static_cast<float>(input.fightseconds())) &&
           play(input, maxFrames, battle, outcome);
}

bool BattleRunner::replayBossRush(const pb::BattleReplayDef& input, unsigned int maxFrames,
                                  BattleReplay::Outcome& outcome)
{
    // The boss is the input's opponent; reading the field when it is unset would yield a default
    // message rather than an error.
    VL_RETURN_FALSE_IF(!input.has_opponent(), "battle %d: a boss-rush battle without its boss", input.battleid());
    CStoryBattleBuilder builder(false);
    // In this mode the input's section is the number of the boss-rush map, and its chapter is not
    // used.
    VL_RETURN_FALSE_IF(
        !builder.buildBossRush(static_cast<unsigned int>(input.section()), &input.opponent(), input.soldierbattles()),
        "battle %d: boss-rush map %d cannot be built", input.battleid(), input.section());
    pb::msg_BattleLoadingStartBro* setup = builder.getBroMsg();
    // Unlike build(), buildBossRush is not given the battle id, so it is filled in here with the
    // seeds.
    setup->set_battleid(input.battleid());
    setup->set_highrandomseed(input.highrandomseed());
    setup->set_lowrandomseed(input.lowrandomseed());
    BattleReplay battle;
    // The boss's soldiers must be in place before the start below.
    battle.setBossSoldiers(input.bosssoldiers());
    // As on the screen: a map without a story script runs none.
    if (!setup->storyscript().empty() && !startScript(setup->storyscript().c_str(), battle)) {
        return false;
    }
    return battle.start(*setup, *builder.getMapInfo(), static_cast<float>(input.fightseconds())) &&
           play(input, maxFrames, battle, outcome);
}

BattleReplay::Section BattleRunner::sectionOf(const pb::PveMap& map)
{
    BattleReplay::Section section;
    // The row is copied, so the section does not depend on the table's message.
    section.map = map;
    section.judgesStars = PVEData::isStoryMode(map.chapter());
    section.corpseLevel = PVEData::isCorpseLevel(map.chapter(), map.section());
    section.mysteryScene = PVEData::isMysteryScene(map.chapter());
    // The awards are copied field by field in the order the table returns them, which keeps
    // pointers to its rows out of the section.
    for (const PVEMysteryAwardConfig* row :
         PVEData::getInstance()->getMysteryAwardCandidates(map.chapter(), map.section())) {
        section.awards.push_back({row->awardId, row->gold, row->money, row->goodsTemplateId, row->goodsCount});
    }
    return section;
}

bool BattleRunner::play(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay& battle,
                        BattleReplay::Outcome& outcome)
{
    // Replaces any checkpoints set earlier, even with an empty list. That is why replayRelayed,
    // which gathers its own from the orders, calls runRelayed instead of this method.
    battle.setCheckpoints(std::vector<uint64_t>(input.checkpoints().begin(), input.checkpoints().end()));
    return battle.run(input.orders(), maxFrames, outcome);
}

bool BattleRunner::startScript(const char* script, BattleReplay& battle)
{
    // The layer is set before the engine starts, so the script finds the stage from its first
    // line. If the engine fails to start, the stage stays set until another battle replaces it or
    // the destructor removes it.
    CBattleLuaManager::sharedManager()->setBattleLayer(&stage);
    VL_RETURN_FALSE_IF(!CBattleLua::sharedManager()->initLuaEngine(script), "the battle's script %s cannot start",
                       script);
    // The callback captures nothing and asks for the manager only when the map is built, so it
    // holds no pointer to this runner.
    battle.setMapBuilt([](CMapLayer& map) { CBattleLuaManager::sharedManager()->handSwitchesTo(map); });
    return true;
}
