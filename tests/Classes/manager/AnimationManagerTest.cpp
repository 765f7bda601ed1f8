/*
 * Plays small armature files in a running scene and checks which frame index the player reports
 * after each tick. The fixture ships two files through a scoped file store, and the tests drive
 * the player by pumping frames by hand, so step timing is exact.
 */
#include "manager/AnimationManager.h"

#include "ArmatureFixtures.h"
#include "RunningSceneTest.h"
#include "ScopedFileUtils.h"

#include "Armature/VLArmature.h"
#include "Armature/utils/VLArmatureDataManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela::test {
namespace {

class AnimationManagerTest : public RunningSceneTest {
protected:
    AnimationManagerTest()
    {
        files.resource("Animation/hero/hero.ExportJson", kArmatureJson);
        files.resource("Animation/spark/spark.ExportJson", kSparkJson);
    }
    // Armature data is shared across tests, so it is dropped here, before the files member and the
    // base scene are torn down.
    ~AnimationManagerTest() override { extension::VLArmatureDataManager::purge(); }

    // The frame index the player will show next, after each of the ticks.
    std::vector<int> indicesOver(AnimationManager* player, int ticks)
    {
        std::vector<int> indices;
        for (int i = 0; i < ticks; ++i) {
            frames.frame(33334);
            indices.push_back(player->getFrameIndex());
        }
        return indices;
    }

    ScopedFileUtils files;
};

TEST_F(AnimationManagerTest, PlayStepsOneFrameEverySecondTickFromTheThirdAndLoops)
{
    AnimationManager* player = AnimationManager::create("Animation/hero/hero.ExportJson", "hero");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getFrameCount(), 3);
    scene->addChild(player);
    player->play();
    // Frame 0 shows on the third tick, frame 1 two ticks later, then 2, then 0 again.
    EXPECT_EQ(indicesOver(player, 9), (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0, 1}));
    EXPECT_TRUE(player->getArmature()->isVisible());

    player->play();
    EXPECT_EQ(player->getFrameIndex(), 0) << "play restarts from frame 0";
    player->stop();
    EXPECT_FALSE(player->getArmature()->isVisible());
    EXPECT_EQ(player->getParent(), scene);
    // Four ticks are enough to tell: a player still running would report 1 from the third tick on.
    EXPECT_EQ(indicesOver(player, 4), (std::vector<int>{0, 0, 0, 0})) << "stopped: no more steps";
}

TEST_F(AnimationManagerTest, AOneFrameMovementShowsFrameZeroOnEveryStep)
{
    AnimationManager* player = AnimationManager::create("Animation/spark/spark.ExportJson", "spark");
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    player->play();
    // The parentheses matter: they build six zeros, where braces would build the two values 6 and
    // 0.
    EXPECT_EQ(indicesOver(player, 6), (std::vector<int>(6, 0)));
}

TEST_F(AnimationManagerTest, AnArmatureThatCannotBeMadeGivesNoPlayer)
{
    // Two ways to fail: the first file exists but holds no armature of that name, the second file
    // does not exist.
    EXPECT_EQ(AnimationManager::create("Animation/hero/hero.ExportJson", "nobody"), nullptr);
    EXPECT_EQ(AnimationManager::create("Animation/none/none.ExportJson", "none"), nullptr);
}

}  // namespace
}  // namespace vela::test
