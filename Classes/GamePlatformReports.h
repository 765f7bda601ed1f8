#pragma once

#include "battle/net/BattleReports.h"

// The battle's reports sent through the platform manager and the client
// reports' funnel points.
class GamePlatformReports : public BattleReports {
public:
    void pveBattleStarted(int chapter, int section) override;
    void pveBattleEnded(int chapter, int section, bool won) override;
    // Only a section with a funnel point of its own reports one.
    void storyBattleReached(int chapter, int section, StoryStep step) override;
};
