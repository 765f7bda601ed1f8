/*
 * Runs a battle's time limit down and ends the battle a fixed number of steps after zero. setTime
 * comes first, because step derives the stars' elapsed time from the total set there. Reaching
 * zero pauses the battle through the data manager, and afterStep then counts down to the resume.
 */
#include "battle/BattleCountdown.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleStarConditions.h"
#include "battle/BattleText.h"

#include <cmath>

namespace {
// The whole seconds of a time left, rounded up; a time beyond int's range shows its bound.
int wholeSecondsUp(double seconds)
{
    return battle::saturateInt(std::ceil(seconds));
}
}  // namespace

BattleCountdown::Tick BattleCountdown::setTime(float seconds, bool canEnd)
{
    remainingTime = seconds;
    CBattleStarConditions::sharedStarConditions()->setTotalTime(static_cast<double>(seconds));
    return show(wholeSecondsUp(static_cast<double>(seconds)), canEnd);
}

BattleCountdown::Tick BattleCountdown::step(double step, bool frozen)
{
    if (paused || frozen) {
        return Tick::kSame;
    }
    remainingTime = static_cast<float>(static_cast<double>(remainingTime) - step);
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    stars->setElapsedTime(stars->getTotalTime() - static_cast<double>(remainingTime));
    const int second = wholeSecondsUp(static_cast<double>(remainingTime));
    return second == shownSecond ? Tick::kSame : show(second, true);
}

BattleCountdown::Tick BattleCountdown::show(int whole, bool canEnd)
{
    shownSecond = whole;
    // A count already running is not restarted by another zero.
    if (whole != 0 || !canEnd || timeOverSteps != 0) {
        return Tick::kNewSecond;
    }
    CBattleDataManager::sharedBattleDataManager()->pauseBattle();
    // A relayed battle refuses the pause above, but the count runs all the same.
    timeOverSteps = kTimeOverSteps;
    return Tick::kTimeOver;
}

bool BattleCountdown::afterStep()
{
    // Testing for 0 first keeps the unsigned count from wrapping. From 48, 47 calls return false
    // and the 48th returns true.
    if (timeOverSteps == 0 || --timeOverSteps != 0) {
        return false;
    }
    CBattleDataManager::sharedBattleDataManager()->resumeBattle();
    return true;
}
