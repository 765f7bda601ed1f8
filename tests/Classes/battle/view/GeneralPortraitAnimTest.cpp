#include "battle/view/GeneralPortraitAnim.h"

#include "ViewStage.h"
#include "battle/BattleControl.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kPortrait = "Common/blue.png";

TEST(GeneralPortraitAnimTest, AnEntryGrowsAndFadesForTwoSecondsThenGoes)
{
    vela::test::ViewStage stage;
    EXPECT_EQ(CGeneralEnterCityAnim::create(nullptr, ""), nullptr);
    EXPECT_EQ(CGeneralEnterCityAnim::create(nullptr, "Common/no_such_portrait.png"), nullptr);
    CGeneralEnterCityAnim* entry = CGeneralEnterCityAnim::create(nullptr, kPortrait);
    ASSERT_NE(entry, nullptr);
    entry->retain();
    stage.scene()->addChild(entry);
    EXPECT_FALSE(entry->getFront()->isVisible());
    stage.step(2);  // two frames of 1/30 s make one of its own
    EXPECT_EQ(entry->getFrame(), 1);
    EXPECT_TRUE(entry->getFront()->isVisible());
    EXPECT_FLOAT_EQ(entry->getBack()->getScale(), 0.42f * 1.1f);
    EXPECT_EQ(entry->getFront()->getOpacity(), 255);

    // A skill cast's pause freezes it where it is, still shown.
    BattleControl::getInstance()->triggerSkillPause();
    stage.step(10);
    EXPECT_EQ(entry->getFrame(), 1);
    EXPECT_TRUE(entry->getFront()->isVisible());
    BattleControl::getInstance()->triggerSkillContinue();
    stage.step(6);
    EXPECT_EQ(entry->getFrame(), 4);
    EXPECT_FLOAT_EQ(entry->getFront()->getScale(), 0.705f * 1.1f);

    stage.step(60);
    EXPECT_EQ(entry->getParent(), nullptr);
    entry->release();
}

TEST(GeneralPortraitAnimTest, ACastHasItsOwnFrames)
{
    vela::test::ViewStage stage;
    CGeneralCastSkillAnim* cast = CGeneralCastSkillAnim::create(kPortrait);
    ASSERT_NE(cast, nullptr);  // without its armature it still plays
    stage.scene()->addChild(cast);
    stage.step(10);
    EXPECT_EQ(cast->getFrame(), 5);
    EXPECT_FLOAT_EQ(cast->getFront()->getScale(), 0.563f);
    EXPECT_EQ(cast->getBack()->getOpacity(), 112);
}

}  // namespace
