// Character creation on the view stage: the proposed name cut on whole
// characters, the gender switch and the scene's look.
#include "scene/CreateCharacter/CreateCharacterScene.h"

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UITextField.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/ModelNotices.h"
#include "pb/login.pb.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

TEST(CreateCharacterSceneTest, NamesAreCutToSevenWholeCharacters)
{
    const struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {"Abcdefghi", "Abcdefg"},
        {"\xe5\xbc\xa0\xe4\xb8\x89\xe4\xb8\xb0"
         "abcde",
         "\xe5\xbc\xa0\xe4\xb8\x89\xe4\xb8\xb0"
         "abcd"},
        {"\xf0\x9f\x90\x89"
         "abcdefgh",
         "\xf0\x9f\x90\x89"
         "abcdef"},            // four bytes count once
        {"ab\xe5\xbc", "ab"},  // a sequence cut short ends it
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CreateCharacterScene::cutToCharacters(c.text, 7), c.kept) << c.text;
    }
}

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

}  // namespace
}  // namespace vela::test
