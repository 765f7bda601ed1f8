// Character creation on the view stage: the proposed name cut on whole
// characters, the gender switch, the scene's look and its one name request;
// reached from the title against the local server, its confirm before and
// after the proposed name.
#include "scene/CreateCharacter/CreateCharacterScene.h"

#include "../Hall/HallPath.h"
#include "GamePeer.h"
#include "LocalGameServer.h"
#include "ServerReplies.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UITextField.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"
#include "tips/CommonAlert.h"
#include "view/common/AsynchronousBlockView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

TEST(CreateCharacterSceneTest, AProposedNameFillsTheFieldCutAndTheGenderSwitches)
{
    ViewStage stage;
    CreateCharacterScene* scene = CreateCharacterScene::create();
    ASSERT_NE(scene, nullptr);
    stage.scene()->addChild(scene);
    stage.step();
    EXPECT_TRUE(scene->isBoyChosen());
    const std::string proposed = "Abcdefghij";
    ModelNotices::kGetRandomName.post(&proposed);
    auto* field = static_cast<ui::TextField*>(ViewStage::widget(scene, "textfield_name"));
    EXPECT_STREQ(field->getStringValue(), "Abcdefg");
    scene->switchGender(pb::GIRL);
    EXPECT_FALSE(scene->isBoyChosen());
    stage.step();
    stage.expectGolden("goldens/login/create_character.png");
}

TEST(CreateCharacterSceneTest, OpeningAsksForOneRandomName)
{
    ViewStage stage;
    GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(connectTo(peer));
    ASSERT_NE(CreateCharacterScene::create(), nullptr);
    LoginManager::getInstance()->sendGetRandomName(false);  // the next request shows where the opening's end
    EXPECT_EQ(peer.awaitLines("envelope", 2),
              (std::vector<std::string>{"envelope 10 1 body=0801", "envelope 10 2 body=0800"}));
    NetConnection::getInstance()->close();
}

// The local server answers the proposed name two seconds late, so the scene
// comes on from the title's fade before it: the waiting view covers the scene
// and takes the confirm's tap, which sends nothing (an empty name would be
// refused with an alert); once the name is in the field the player types his
// own over it, and the confirm creates the character under that name, and
// the interlude follows.
TEST(CreateCharacterSceneTest, TheConfirmWaitsForTheProposedNameFromTheServer)
{
    LocalGameServer server({"--random-name-delay", "2"});
    ASSERT_TRUE(server.started());
    ViewStage stage;
    logInFromTheTitle(stage, server.httpPort(), "late-name");
    ASSERT_TRUE(stage.stepUntil([] { return running<CreateCharacterScene>() != nullptr; }));
    CreateCharacterScene* creation = running<CreateCharacterScene>();
    auto* field = static_cast<ui::TextField*>(ViewStage::widget(creation, "textfield_name"));
    stage.step(2);  // the scene's first frames of its own
    ASSERT_STREQ(field->getStringValue(), "") << "the name is on its way";
    auto* wait = running<AsynchronousBlockView>();
    EXPECT_TRUE(wait && wait->isVisible()) << "the waiting view covers the scene";
    stage.tap(ViewStage::widget(creation, "enter_game"));
    bool alerted = false;
    ASSERT_TRUE(stage.stepUntil([&] {
        alerted = alerted || running<CommonAlert>() != nullptr;
        return *field->getStringValue() != '\0';
    }));
    EXPECT_FALSE(alerted) << "no creation was asked for";
    stage.step();
    stage.typeInto(field, "Ravenna");
    ASSERT_STREQ(field->getStringValue(), "Ravenna");
    stage.tap(ViewStage::widget(creation, "enter_game"));
    EXPECT_TRUE(stage.stepUntil([] { return running<InterludeAnimationScene>() != nullptr; }));
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().charname(), "Ravenna") << "the server's record";
    NetConnection::getInstance()->close();
    InterludeAnimationScene::isFirstTimePlayOver = false;
}

}  // namespace
}  // namespace vela::test
