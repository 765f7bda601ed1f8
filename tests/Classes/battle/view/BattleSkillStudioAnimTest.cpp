/*
 * Checks a skill effect from its name to its return to the cache: the name picks the data file and
 * armature, playAnim starts the loop, each loop's end calls the owner, and leaving the stage hands
 * the armature back.
 */
#include "battle/view/BattleSkillStudioAnim.h"

#include "FigureFixtures.h"
#include "ViewStage.h"
#include "battle/view/BattleCache.h"
#include "battle/view/BattleControlAnim.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vela::VLObject;

// Keeps bare pointers in call order, fit for comparing but not for use once the skill is gone.
struct Owner : VLObject {
    void onEnd(VLObject* sender) { ends.push_back(sender); }
    std::vector<VLObject*> ends;
};

TEST(BattleSkillStudioAnimTest, TheNameGivesTheSkillsFileAndArmature)
{
    struct Case {
        const char* name;
        const char* file;
        const char* armature;
    };
    // The whole name is the folder path, while only the part after the last slash names the file
    // and armature, so "fx/fire" still gives "fire".
    for (const Case& c : {Case{"fire", "battle/skill/fire/fire.ExportJson", "fire"},
                          Case{"fx/fire", "battle/skill/fx/fire/fire.ExportJson", "fire"}}) {
        EXPECT_EQ(CBattleSkillStudioAnim::dataFileOf(c.name), c.file);
        EXPECT_EQ(CBattleSkillStudioAnim::armatureNameOf(c.name), c.armature);
    }
}

// Each loop of the skill's movement tells the owner; off the stage its
// armature goes back to the cache for the next cast.
TEST(BattleSkillStudioAnimTest, ItTellsEachEndAndGivesItsArmatureBackWhenItLeaves)
{
    vela::test::ViewStage stage;
    figures_test::registerArmature("fire");
    Owner owner;
    EXPECT_EQ(CBattleSkillStudioAnim::create("", &owner, VL_CALLFUNCO_SELECTOR(Owner::onEnd)), nullptr);
    EXPECT_EQ(CBattleSkillStudioAnim::create("fx/none", &owner, VL_CALLFUNCO_SELECTOR(Owner::onEnd)), nullptr);
    CBattleSkillStudioAnim* skill =
        CBattleSkillStudioAnim::create("fx/fire", &owner, VL_CALLFUNCO_SELECTOR(Owner::onEnd));
    ASSERT_NE(skill, nullptr);
    BattleControlAnim* armature = skill->getAnim();
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getParent(), skill);
    stage.scene()->addChild(skill);
    // Ten frames outlast the 6-frame loop, so a movement that started by itself would already have
    // reported an end.
    stage.step(10);
    EXPECT_TRUE(owner.ends.empty());  // not started yet
    skill->playAnim();
    stage.stepSeconds(1);
    ASSERT_GE(owner.ends.size(), 2u);  // a 6-frame loop, at 60 frames a second
    EXPECT_EQ(owner.ends.front(), skill);
    skill->removeFromParent();
    // The skill may be freed by now; the armature can still be read because the cache holds it.
    EXPECT_EQ(armature->getParent(), nullptr);
    EXPECT_EQ(BattleCache::getInstance()->heldCount(), 1u);
    EXPECT_EQ(BattleCache::getInstance()->getAnim("fire"), armature);
    // The cache is shared, so a held armature would otherwise carry over into later tests.
    BattleCache::getInstance()->clear();
}

}  // namespace
