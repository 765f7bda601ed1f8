#pragma once

// The time left in a battle with a time limit, in logic time: unpaused
// logic steps run it down, so it is the same on every client and on a
// replay. At zero the battle pauses; a counted number of logic steps later
// (the time-over picture's length) it resumes and ends with a fixed winner,
// whatever a display did meanwhile. The stars' total and elapsed time
// follow it. What shows it (CountDownTimeView) asks it for the whole
// seconds to draw. Main thread only.
class BattleCountdown {
public:
    // The time-over picture lasts 2 s (0.3 + 0.2 + 1.5), 48 logic steps.
    static constexpr unsigned int kTimeOverSteps = 48;
    enum class Tick {
        kSame,       // the whole seconds shown stay
        kNewSecond,  // another whole second is shown
        kTimeOver,   // zero is reached: the battle has paused for the time-over
    };

    // The time left, and the stars' total; `canEnd` false: a time of zero
    // does not start the time-over (the count-down is in no battle).
    Tick setTime(float seconds, bool canEnd = true);
    // One unpaused logic step; nothing while paused or `frozen` (only one
    // team is left, or the script closed the count-down).
    Tick step(double step, bool frozen);
    // The end of every logic step: true once, at the step the time-over's
    // count ends; the battle has resumed and ends now.
    bool afterStep();

    bool isPaused() const { return paused; }
    void setPaused(bool pause) { paused = pause; }
    float getRemainingTime() const { return remainingTime; }
    // The whole seconds left, rounded up.
    int getShownSecond() const { return shownSecond; }
    bool isTimeOver() const { return timeOverSteps > 0; }

    // The team a time-over ends the battle for, on the screen and in a
    // replay alike: the defending side (team 2), and the player's side (team
    // 1) in a mystery scene, whichever side the client plays.
    static constexpr unsigned int timeOverWinner(bool mysteryScene) { return mysteryScene ? 1 : 2; }

private:
    Tick show(int whole, bool canEnd);

    bool paused = false;
    float remainingTime = 0;
    int shownSecond = 0;
    unsigned int timeOverSteps = 0;
};
