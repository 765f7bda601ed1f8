/*
 * Sends what happens in a battle to three places: wins, losses and starts go to the platform's
 * analytics, story steps to the funnel points, and out-of-step states to the report server. The
 * first two are passed straight on. A state is checked for size, then posted with the battle,
 * character and frame in the query and the session token in a header.
 */
#include "GamePlatformReports.h"

#include "model/login/LoginManager.h"
#include "platform/PlatformManager.h"
#include "platform/PostLogManager.h"
#include "platform/VLCommon.h"

#include <cctype>
#include <cstdio>

namespace {

// The text as a URL's query value: unreserved characters as they are, the rest as %XX.
std::string queryValue(const std::string& text)
{
    std::string out;
    // Unsigned, because isalnum is undefined for negative values and %02X would print a negative
    // char with more than two digits.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing null: a space becomes %20.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

GamePlatformReports::GamePlatformReports(SessionToken token) : sessionToken(std::move(token)) {}

GamePlatformReports::SessionToken GamePlatformReports::defaultSessionToken()
{
    // Asked for at each report, so a token renewed after the start-up is the one sent.
    return [] { return LoginManager::getInstance()->getReconnectToken(); };
}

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
        // The step is an offset from the section's point: step value 2 at point 40 reports 42.
        PostLogManager::getInstance()->reportRemain(point + static_cast<int>(step));
    }
}

void GamePlatformReports::outOfStepState(unsigned int battleId, const std::string& charId, unsigned int frame,
                                         const std::string& state)
{
    // A state of exactly 4194304 bytes still goes; one byte more does not.
    VL_RETURN_IF(state.size() > kMaxOutOfStepState, ,
                 "battle %u: the state of frame %u is too large to send (%zu bytes)", battleId, frame, state.size());
    const std::string path = "/desync_state?battle=" + std::to_string(battleId) + "&char=" + queryValue(charId) +
                             "&frame=" + std::to_string(frame);
    if (!PostLogManager::getInstance()->httpPost(path, state, {std::string(kSessionHeader) + ": " + sessionToken()})) {
        vela::VLLog("battle %u: no report server for the state of frame %u", battleId, frame);
    }
}
