#include "GamePlatformReports.h"

#include "FramePump.h"
#include "ScopedFileUtils.h"
#include "common/ConfigManager.h"
#include "platform/PostLogManager.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

int storedPoint()
{
    return VLUserDefault::sharedUserDefault()->getIntegerForKey(PostLogManager::kRemainPointKey, 0);
}

// A story section's steps are its own funnel point and the two after it; a
// section without a point of its own reports none (not the first points).
TEST(GamePlatformReportsTest, OnlyASectionWithAFunnelPointReportsItsSteps)
{
    ScopedFileUtils files;
    ConfigManager::getInstance()->host().setReportUrl("http://127.0.0.1:9");  // handed over, its failure logged
    GamePlatformReports reports;
    reports.storyBattleReached(2, 5, BattleReports::StoryStep::kReleased);
    EXPECT_EQ(storedPoint(), 0);
    reports.storyBattleReached(1, 1, BattleReports::StoryStep::kRequested);
    EXPECT_EQ(storedPoint(), 11);
    reports.storyBattleReached(1, 1, BattleReports::StoryStep::kCreated);
    EXPECT_EQ(storedPoint(), 12);
    reports.storyBattleReached(1, 1, BattleReports::StoryStep::kReleased);
    EXPECT_EQ(storedPoint(), 13);
    pumpFrame();
}

}  // namespace
}  // namespace vela::test
