// The fighting power the local game server gives a player (its rankings'
// cards, its report to the player) against the one the client's model
// counts for the same player once the login from the title filled it: a
// general in formation 1 with a strengthened piece, an aide of the leader
// and the war soldier; the arena card of its defence (formation 2) against
// the arena figure the client counts.
#include "../../model/proxy/GameServerSession.h"
#include "HallPath.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "manager/DataManager.h"
#include "model/data/AbilityData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/battle.pb.h"
#include "pb/equip.pb.h"
#include "pb/general.pb.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/rank.pb.h"
#include "scene/Interlude/InterludeAnimationScene.h"
#include "service/net/NetConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vela::test {
namespace {

// Aides open at the owner's level 10 times the position.
constexpr const char* kLevel = "20";

class HallPowerServerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        InterludeAnimationScene::isFirstTimePlayOver = false;
    }

    // The character's line-up as a player makes it: its first general in formation 1 with the first soldier
    // kind, that general's first piece strengthened, and a second general activated as the leader's first aide
    // and the arena's defence (formation 2).
    static void buildTheLineUp()
    {
        pb::msg_charGenerals generals;
        ASSERT_TRUE(askFor(pb::CHARACTER_GENERALS, nullptr, generals));
        ASSERT_GT(generals.generals_size(), 0);
        const std::string rowan = generals.generals(0).generalid();

        pb::msg_activationGeneralReq activation;
        activation.set_templateid(1002);
        pb::msg_activationGeneralRes activated;
        ASSERT_TRUE(askFor(pb::ACTIVATION_GENERAL, &activation, activated));
        ASSERT_EQ(activated.res(), pb::msg_activationGeneralRes::OK);
        pb::msg_setGeneralAdjutantReq aide;
        aide.set_generalid("");
        aide.set_adjutantid(activated.newgeneral(0).generalid());
        aide.set_pos(1);
        pb::msg_setGeneralAdjutantRes appointed;
        ASSERT_TRUE(askFor(pb::SET_GENERAL_ADJUTANT, &aide, appointed));
        ASSERT_EQ(appointed.res(), pb::msg_setGeneralAdjutantRes::OK);

        pb::msg_getEquipListRes pieces;
        ASSERT_TRUE(askFor(pb::GET_EQUIP_LIST, nullptr, pieces));
        const auto piece = std::find_if(pieces.equiplist().begin(), pieces.equiplist().end(),
                                        [&](const pb::CharacterEquipDef& p) { return p.generalid() == rowan; });
        ASSERT_NE(piece, pieces.equiplist().end());
        pb::msg_strengthenEquipReq strengthen;
        strengthen.set_id(piece->id());
        pb::msg_strengthenEquipRes strengthened;
        ASSERT_TRUE(askFor(pb::STRENGTHEN_EQUIP, &strengthen, strengthened));
        ASSERT_EQ(strengthened.res(), pb::msg_strengthenEquipRes::OK);

        ASSERT_TRUE(saveFormation(1, rowan));
        ASSERT_TRUE(saveFormation(2, activated.newgeneral(0).generalid()));
    }

    // The character's entry in the rankings' list of the type; its rank 0 when it has none.
    static pb::RankPlayerDef ranked(const pb::msg_getRankPlayerList& lists, pb::RankType type,
                                    const std::string& charId)
    {
        for (const pb::RankPlayerDef& entry : lists.playerlist()) {
            if (entry.ranktype() == type && entry.charid() == charId) {
                return entry;
            }
        }
        pb::RankPlayerDef none;
        none.set_rank(0);
        return none;
    }

    LocalGameServer server{{"--new-character-level", kLevel}};
    ViewStage stage;
};

TEST_F(HallPowerServerTest, TheServersFigureIsTheOneTheClientCountsForTheSamePlayer)
{
    ASSERT_TRUE(server.started());
    DataManager::sharedDataManager()->parseAllTemplateData();
    ASSERT_TRUE(logInNewPlayer(gamePort(server.httpPort()), "power", "Pow"));
    pb::msg_newcomerGuide progress;  // past the tutorial, whose steps would hold the hall
    progress.set_progress("3");
    ASSERT_TRUE(ask(pb::UPDATE_NEWCOMER_GUIDE, &progress, pb::UPDATE_NEWCOMER_GUIDE));
    ASSERT_NO_FATAL_FAILURE(buildTheLineUp());
    NetConnection::getInstance()->close();
    stage.step();

    logInFromTheTitle(stage, server.httpPort(), "power");
    ASSERT_TRUE(hallReady(stage));
    const std::string charId = PlayerInfoData::getInstance()->getCharDef().charid();
    pb::msg_getRankPlayerList lists;
    ASSERT_TRUE(askFor(pb::GET_RANK_PLAYER_LIST, nullptr, lists));
    const pb::RankPlayerDef byPower = ranked(lists, pb::FIGHT_POWER, charId);
    const pb::RankPlayerDef inTheArena = ranked(lists, pb::ARENA, charId);
    ASSERT_EQ(byPower.rank(), 1);
    ASSERT_EQ(inTheArena.rank(), 1);
    AbilityData* model = AbilityData::getInstance();
    // The login's replies fill the model in whatever order they come: the counts settle once all are in.
    EXPECT_TRUE(stage.stepUntil([&] {
        return model->getCommonFightPower() == byPower.fightingpower() &&
               model->getSportsFightPower() == inTheArena.fightingpower();
    })) << "the server's "
        << byPower.fightingpower() << " and " << inTheArena.fightingpower() << ", the client's "
        << model->getCommonFightPower() << " and " << model->getSportsFightPower();
    EXPECT_GT(model->getCharPower(), 0);
    EXPECT_GT(byPower.fightingpower(), model->getCharPower()) << "the general and the soldier count";
    EXPECT_NE(inTheArena.fightingpower(), byPower.fightingpower()) << "the arena's line-up is formation 2";
    EXPECT_EQ(inTheArena.battleplayer().fightingpower(), inTheArena.fightingpower()) << "what the robot is scaled by";
    EXPECT_EQ(PlayerInfoData::getInstance()->getFightingPower().fightingpower(), byPower.fightingpower())
        << "the server's report to the player";
}

}  // namespace
}  // namespace vela::test
