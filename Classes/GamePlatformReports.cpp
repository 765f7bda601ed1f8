#include "GamePlatformReports.h"

#include "platform/PlatformManager.h"
#include "platform/PostLogManager.h"

void GamePlatformReports::pveBattleStarted(int chapter, int section)
{
    PlatformManager::reportPveBattleStart(chapter, section);
}

void GamePlatformReports::pveBattleEnded(int chapter, int section, bool won)
{
    if (won) {
        PlatformManager::reportPveBattleWin(chapter, section);
    } else {
        PlatformManager::reportPveBattleLose(chapter, section);
    }
}

void GamePlatformReports::storyBattleReached(int chapter, int section, StoryStep step)
{
    const int point = PostLogManager::getRemainPoint(chapter, section);
    // Point 0 is no section's: its steps would pass for the first funnel points.
    if (point != 0) {
        PostLogManager::getInstance()->reportRemain(point + static_cast<int>(step));
    }
}
