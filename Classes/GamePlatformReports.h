#pragma once

#include "battle/net/BattleReports.h"

// The battle's reports sent through the platform manager and the client
// reports' funnel points; an out-of-step state goes to the report server's
// "/desync_state" (the local game server brings both players' together).
class GamePlatformReports : public BattleReports {
public:
    void pveBattleStarted(int chapter, int section) override;
    void pveBattleEnded(int chapter, int section, bool won) override;
    // Only a section with a funnel point of its own reports one.
    void storyBattleReached(int chapter, int section, StoryStep step) override;
    // A state over kMaxOutOfStepState bytes is not sent (logged).
    void outOfStepState(unsigned int battleId, const std::string& charId, unsigned int frame,
                        const std::string& state) override;

    static constexpr size_t kMaxOutOfStepState = 4 << 20;
};
