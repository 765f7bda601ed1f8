// The player's way into the hall against the local game server, through the
// real scenes on the view stage: the title screen's login, then the hall for
// a player past the interlude, or character creation, the interlude and the
// hall for a new one.
#include "scene/Hall/HallScene.h"

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "base/ViewNotices.h"
#include "battle/net/BattleNet.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/login/LoginManager.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "scene/CreateCharacter/CreateCharacterScene.h"
#include "scene/EnterGame/EnterGameScene.h"
#include "scene/Interlude/InterludeAnimationScene.h"
#include "service/net/NetConnection.h"
#include "view/common/AsynchronousBlockView.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class HallPathServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()); }
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        InterludeAnimationScene::isFirstTimePlayOver = false;
    }

    // The scene's layer of that class once it runs (past its fade), or null.
    template <typename Layer>
    static Layer* running()
    {
        VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
        VLArray* children = scene ? scene->getChildren() : nullptr;
        for (unsigned int at = 0; children && at < children->count(); ++at) {
            if (auto* layer = dynamic_cast<Layer*>(children->objectAtIndex(at))) {
                return layer;
            }
        }
        return nullptr;
    }
    // The title screen logs the account into the recommended zone.
    void logInFromTheTitle(const std::string& account)
    {
        ConfigManager::getInstance()->useServer("127.0.0.1", server.httpPort());
        ZoneManager::getInstance()->init();
        LoginManager::getInstance()->setAccount(account, "secret");  // the token logInNewPlayer verified with
        VLDirector::sharedDirector()->replaceScene(EnterGameScene::scene());
        ASSERT_TRUE(stage.stepUntil([] { return running<EnterGameScene>() != nullptr; }));
        EnterGameScene* title = running<EnterGameScene>();
        ASSERT_TRUE(
            stage.stepUntil([title] { return title->layoutRoot() && LoginManager::getInstance()->getZoneId() != 0; }));
        stage.stepSeconds(4.0f);  // the title's animation and fade, then the announcements
        ViewNotices::kRookieGuideAutoRemoveView.post();
        stage.step();
        stage.tap(ViewStage::widget(title, "enter_game"));
    }
    // The hall runs, its guide's information has arrived and its blocker is gone.
    bool hallReady()
    {
        return stage.stepUntil([] {
            HallScene* hall = running<HallScene>();
            return hall && !hall->blockingView();
        });
    }

    LocalGameServer server;
    ViewStage stage;
};

TEST_F(HallPathServerTest, APlayerPastTheInterludeLogsInToTheHall)
{
    // The account's character exists and has played the interlude.
    ASSERT_TRUE(logInNewPlayer(gamePort(server.httpPort()), "hall-veteran", "Vet"));
    pb::msg_newcomerGuide progress;
    progress.set_progress("1");
    ASSERT_TRUE(ask(pb::UPDATE_NEWCOMER_GUIDE, &progress, pb::UPDATE_NEWCOMER_GUIDE));
    NetConnection::getInstance()->close();
    stage.step();

    logInFromTheTitle("hall-veteran");
    ASSERT_TRUE(hallReady());
    EXPECT_TRUE(stage.stepUntil([this] { return stage.mediator().keptView("CharacterInfoView") != nullptr; }))
        << "the hall asked for its header";
    EXPECT_EQ(running<InterludeAnimationScene>(), nullptr);
}

// The opening, the first story battle (its short count-down ends it), the
// second part brought back by its result, skipped, then the hall.
TEST_F(HallPathServerTest, ANewCharacterSeesTheInterludeTheFirstBattleAndTheSecondPartThenTheHall)
{
    DataManager::sharedDataManager()->parseAllTemplateData();  // the update scene's work: the first battle's section
    logInFromTheTitle("hall-newcomer");
    ASSERT_TRUE(stage.stepUntil([] { return running<CreateCharacterScene>() != nullptr; }));
    CreateCharacterScene* creation = running<CreateCharacterScene>();
    ASSERT_TRUE(stage.stepUntil([creation] {
        return !std::string(
                    static_cast<ui::TextField*>(ViewStage::widget(creation, "textfield_name"))->getStringValue())
                    .empty();
    })) << "the server proposed a name";
    stage.stepSeconds(0.5f);
    stage.tap(ViewStage::widget(creation, "enter_game"));

    ASSERT_TRUE(stage.stepUntil([] { return running<InterludeAnimationScene>() != nullptr; }));
    EXPECT_FALSE(InterludeAnimationScene::isFirstTimePlayOver) << "the opening part";
    CBattleNet* net = CBattleNet::sharedBattleNet();
    ASSERT_TRUE(stage.stepUntil([net] { return net->getBattleRoot() != nullptr; })) << "the opening ends in the battle";
    EXPECT_TRUE(net->isNewbie());
    EXPECT_TRUE(InterludeAnimationScene::isFirstTimePlayOver);
    ASSERT_TRUE(stage.stepUntil([net] { return net->getBattleRoot() == nullptr; })) << "the count-down ends it";
    ASSERT_TRUE(stage.stepUntil([] { return running<InterludeAnimationScene>() != nullptr; })) << "the second part";
    EXPECT_EQ(running<HallScene>(), nullptr);
    stage.tap(VLPoint(1168, 720 - 48));  // its skip button
    ASSERT_TRUE(hallReady()) << "the second part hands over to the hall";
}

}  // namespace
}  // namespace vela::test
