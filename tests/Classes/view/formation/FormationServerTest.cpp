// The formation panel's save, kept by the local game server.
#include "../../model/proxy/GameServerSession.h"
#include "FormationStage.h"
#include "LocalGameServer.h"

#include "model/proxy/CharacterProxy.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

namespace vela::test {
namespace {

// Logs a new player in to a local server, saves the defending squad by tapping the panel's start
// button, then empties the client's own state and asks the server again. What the last checks read
// has therefore come back in the server's reply.
class FormationServerTest : public FormationStage {
protected:
    LocalGameServer server;
};

TEST_F(FormationServerTest, TheSavedDefendingSquadComesBackFromTheServerAtTheNextLogin)
{
    // A server that did not start gives port 0, which fails the next assertion before any login is
    // tried.
    const int port = server.started() ? gamePort(server.httpPort()) : 0;
    ASSERT_TRUE(port != 0 && logInNewPlayer(port, "squad-player", "Warden"));
    BattleFormationPanel* panel = open(pb::RANK_SPORTS, BattleFormationPanel::kDefendingSquad);
    stage.tap(ViewStage::widget(panel, "start_war_btn"));
    ASSERT_FALSE(panel->getParent());

    CharacterProxy* proxy = CharacterProxy::getInstance();
    proxy->clearPlayerState();
    ASSERT_EQ(proxy->getBattleFormationConfig(2), nullptr);
    ASSERT_TRUE(ask(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, pb::GET_BATTLE_FORMATION_CONFIGS));
    const pb::BattleFormationConfigDef* kept = proxy->getBattleFormationConfig(2);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->wargeneral1id(), "");
}

}  // namespace
}  // namespace vela::test
