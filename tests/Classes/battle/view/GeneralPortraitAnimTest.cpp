/*
 * Steps a general's entry effect and skill cast effect on a test stage and checks their frame
 * counter, scales, opacities and visibility at chosen points. The effects join the stage's scene
 * and advance through stage.step(), at half the stage's rate, so a test steps twice the frames it
 * wants to see. Pauses, the opponent and the armature pool are reached through shared objects, not
 * through the effect itself. What a test pauses, fills or installs there it resumes, clears or
 * uninstalls at its end, because the next test meets the same objects.
 */
#include "battle/view/GeneralPortraitAnim.h"

#include "ViewStage.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/layer/BattleController.h"
#include "battle/view/BattleCache.h"
#include "battle/view/BattleControlAnim.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/PlayerInfoData.h"
#include "pb/login.pb.h"
#include "sprite_nodes/VLSprite.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/avatar/CharacterAvatarDecorator.h"

#include <gtest/gtest.h>

namespace {

// An ordinary picture, so create() succeeds and the effect does not take the avatar path.
constexpr const char* kPortrait = "Common/blue.png";

TEST(GeneralPortraitAnimTest, AnEntryGrowsAndFadesForTwoSecondsThenGoes)
{
    // The steps outside the pause add up to 2 + 6 + 60 = 68, a little over two seconds at 1/30 s
    // each, so the effect has run out by the last check.
    vela::test::ViewStage stage;
    EXPECT_EQ(CGeneralEnterCityAnim::create(nullptr, ""), nullptr);
    EXPECT_EQ(CGeneralEnterCityAnim::create(nullptr, "Common/no_such_portrait.png"), nullptr);
    CGeneralEnterCityAnim* entry = CGeneralEnterCityAnim::create(nullptr, kPortrait);
    ASSERT_NE(entry, nullptr);
    // The effect takes itself off the scene when it ends; this reference keeps it alive so that
    // its parent can still be read afterwards.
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
    // Unpaused, these ten steps would have brought it to frame 6.
    stage.step(10);
    EXPECT_EQ(entry->getFrame(), 1);
    EXPECT_TRUE(entry->getFront()->isVisible());
    BattleControl::getInstance()->triggerSkillContinue();
    // Six steps are three frames, counted on from the frozen one: 1 + 3 = 4.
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
    ASSERT_NE(cast, nullptr);
    stage.scene()->addChild(cast);
    stage.step(10);
    EXPECT_EQ(cast->getFrame(), 5);
    EXPECT_FLOAT_EQ(cast->getFront()->getScale(), 0.563f);
    EXPECT_EQ(cast->getBack()->getOpacity(), 112);
}

// A battle's pause sends an entry back to its start, hidden, until the
// pause ends; an entry that may play through the pause goes on.
TEST(GeneralPortraitAnimTest, ABattlePauseRestartsTheEntryUnlessItMayPlayThrough)
{
    vela::test::ViewStage stage;
    CBattleDataManager* battle = CBattleDataManager::sharedBattleDataManager();
    battle->init(nullptr);
    // Both rounds stand at frame 4 when the pause comes. During its six steps the entry that plays
    // through reaches 4 + 3 = 7, while the waiting one drops to 0; two steps after the resume they
    // are at 8 and 1.
    for (const bool canPause : {false, true}) {
        SCOPED_TRACE(canPause ? "plays through" : "waits");
        CGeneralEnterCityAnim* entry = CGeneralEnterCityAnim::create(nullptr, kPortrait);
        ASSERT_NE(entry, nullptr);
        entry->setCanPause(canPause);
        stage.scene()->addChild(entry);
        stage.step(8);
        ASSERT_EQ(entry->getFrame(), 4);
        battle->pauseBattle();
        stage.step(6);
        EXPECT_EQ(entry->getFrame(), canPause ? 7 : 0);
        EXPECT_EQ(entry->getFront()->isVisible(), canPause);
        EXPECT_EQ(entry->getBack()->isVisible(), canPause);
        battle->resumeBattle();
        stage.step(2);
        EXPECT_EQ(entry->getFrame(), canPause ? 8 : 1);
        EXPECT_TRUE(entry->getFront()->isVisible());
        entry->removeFromParent();
    }
    battle->clear();
}

// The cast's armature starts at frame 7, stops at 15, and goes back to the
// battle's pool with the effect.
TEST(GeneralPortraitAnimTest, ACastPlaysItsArmatureAndGivesItBack)
{
    vela::test::ViewStage stage;
    BattleCache* cache = BattleCache::getInstance();
    // Emptied first, so that the held counts below come from this cast alone.
    cache->clear();
    CGeneralCastSkillAnim* cast = CGeneralCastSkillAnim::create(kPortrait);
    ASSERT_NE(cast, nullptr);
    // The armature is expected as the last child; the cast gives null if something else is there,
    // and the test stops before using it.
    auto* armature = dynamic_cast<BattleControlAnim*>(cast->getChildren()->lastObject());
    ASSERT_NE(armature, nullptr) << "the shipped armature";
    EXPECT_EQ(armature->getName(), std::string("toumushangchang1"));
    stage.scene()->addChild(cast);
    // Twelve steps end at frame 6, the last one before the armature starts; two more reach 7 and a
    // further sixteen reach 15.
    stage.step(12);
    ASSERT_EQ(cast->getFrame(), 6);
    EXPECT_FALSE(armature->getAnimation()->getIsPlaying());
    stage.step(2);
    EXPECT_TRUE(armature->getAnimation()->getIsPlaying());
    stage.step(16);
    ASSERT_EQ(cast->getFrame(), 15);
    EXPECT_TRUE(armature->getAnimation()->getIsPause());
    // While the cast is on the scene the armature is in use and does not count as held.
    EXPECT_EQ(cache->heldCount(), 0u);
    cast->removeFromParent();
    EXPECT_EQ(cache->heldCount(), 1u);
    EXPECT_EQ(armature->getParent(), nullptr);
    cache->clear();
}

// The opponent as the battle's controller knows him.
struct Opponent : BattleController {
    int getEnemySex() const override { return pb::GIRL; }
    const pb::AvatarInfo* getEnemyAvatarInfo() const override { return &record; }
    // Left at its defaults, so only the gender decides how the opponent looks.
    pb::AvatarInfo record;
};

// Gives 0 for a null copy or one that is no avatar figure, which fails the comparison with 60 or
// 90 instead of crashing.
float hairHeightOf(vela::VLNodeRGBA* copy)
{
    auto* figure = dynamic_cast<CharacterAvatarCore*>(copy);
    return figure != nullptr ? figure->layerOf(CharacterAvatarCore::kHair)->getFashionNode()->getContentSize().height
                             : 0;
}

// "avatarSELF" and "avatarENEMY" show the local player's and the opponent's
// figures, of their genders (the default hairs differ in height), larger
// than a picture; the front figure takes no partial opacity.
TEST(GeneralPortraitAnimTest, TheAvatarPortraitsShowTheSidesFigures)
{
    vela::test::ViewStage stage;
    PlayerInfoData::getInstance()->mutableCharDef()->set_gender(pb::BOY);
    Opponent opponent;
    BattleController::install(&opponent);

    struct Case {
        const char* portrait;
        vela::VLPoint at;
        float hairHeight;
    };
    // The boy's default hair is 60 high and the girl's 90, so swapped sides would show up in the
    // heights.
    for (const Case& c :
         {Case{"avatarSELF", vela::VLPoint(0, 22), 60}, Case{"avatarENEMY", vela::VLPoint(3, 22), 90}}) {
        SCOPED_TRACE(c.portrait);
        CGeneralEnterCityAnim* entry = CGeneralEnterCityAnim::create(nullptr, c.portrait);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isAvatar());
        EXPECT_TRUE(entry->getFront()->getPosition().equals(c.at));
        EXPECT_FLOAT_EQ(hairHeightOf(entry->getFront()), c.hairHeight);
        EXPECT_FLOAT_EQ(hairHeightOf(entry->getBack()), c.hairHeight);
        stage.scene()->addChild(entry);
        stage.step(4);
        ASSERT_EQ(entry->getFrame(), 2);
        EXPECT_FLOAT_EQ(entry->getBack()->getScale(), 0.52f * 1.3f);
        // The back is at a fifth of full opacity (255 / 5 = 51) at this frame, while the front
        // stays at 255.
        EXPECT_EQ(entry->getBack()->getOpacity(), 51);
        EXPECT_EQ(entry->getFront()->getOpacity(), 255);
        entry->removeFromParent();
    }
    // The opponent is a local of this test, so the controller must not stay installed past its
    // end.
    BattleController::install(nullptr);
}

}  // namespace
