#pragma once

#include "battle/net/BattleReports.h"

#include <functional>
#include <string>

// The battle's reports sent through the platform manager and the client
// reports' funnel points; an out-of-step state goes to the report server's
// "/desync_state" (the local game server brings both players' together)
// with the token of the player's login, which tells the server the state is
// this session's.
class GamePlatformReports : public BattleReports {
public:
    using SessionToken = std::function<std::string()>;
    // sessionToken: the login's token (by default the login manager's reconnect token).
    explicit GamePlatformReports(SessionToken sessionToken = defaultSessionToken());

    void pveBattleStarted(int chapter, int section) override;
    void pveBattleEnded(int chapter, int section, bool won) override;
    // Only a section with a funnel point of its own reports one.
    void storyBattleReached(int chapter, int section, StoryStep step) override;
    // A state over kMaxOutOfStepState bytes is not sent (logged).
    void outOfStepState(unsigned int battleId, const std::string& charId, unsigned int frame,
                        const std::string& state) override;

    static constexpr size_t kMaxOutOfStepState = 4 << 20;
    static constexpr const char* kSessionHeader = "X-Session-Token";

private:
    static SessionToken defaultSessionToken();
    SessionToken sessionToken;
};
