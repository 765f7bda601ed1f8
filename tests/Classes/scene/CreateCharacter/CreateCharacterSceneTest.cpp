// Character creation on the view stage: the proposed name cut on whole
// characters, the gender switch, the scene's look and its one name request.
#include "scene/CreateCharacter/CreateCharacterScene.h"

#include "GamePeer.h"
#include "ServerReplies.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UITextField.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/ModelNotices.h"
#include "model/login/LoginManager.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"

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

}  // namespace
}  // namespace vela::test
