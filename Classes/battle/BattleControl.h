#pragma once

#include <functional>

class CBattleLayer;
class CStateWriter;

// The battle's pause switch for units and animations: a count of pause
// requests. Units ask it at the start of their step and skip the step while
// paused; the logic clock itself keeps running. The count is logic state and
// part of every step's state hash. The dimming over the map while paused is
// the view's: BattlePresentation::setDimmed is told whenever the count
// changes. One process-wide object, main thread only.
class BattleControl {
public:
    static BattleControl* getInstance();
    // Deletes the instance; the next call makes a fresh one.
    static void destroyInstance();

    // A new battle: no pause, nothing dimmed. The battle layer is not owned.
    void init(CBattleLayer* battle);
    // Undims and forgets the battle layer; the count stays until the next init.
    void finish();

    void triggerSkillPause();
    // The count goes down by one, never below 0.
    void triggerSkillContinue();
    // The count as a replay sets it back to (negative counts as 0).
    void setPauseCount(int count);
    int getPauseCount() const { return pauseCount; }
    // Told whenever the count may have changed; null tells nobody.
    void setPauseObserver(std::function<void()> observer) { pauseObserver = std::move(observer); }

    bool isPaused() const { return pauseCount > 0; }
    bool isPauseMapLogic() const { return isPaused(); }
    bool isPauseSoldierLogic() const { return isPaused(); }
    bool isPauseCityLogic() const { return isPaused(); }
    bool isPausePlayerLogic() const { return isPaused(); }
    bool isPauseGeneralLogic() const { return isPaused(); }
    bool isPauseAnim() const { return isPaused(); }

    CBattleLayer* getBattle() const { return battle; }
    // The pause count, for the step's state hash.
    void writeState(CStateWriter& writer) const;

private:
    BattleControl() = default;
    void showPause() const;

    CBattleLayer* battle = nullptr;
    int pauseCount = 0;
    std::function<void()> pauseObserver;
};
