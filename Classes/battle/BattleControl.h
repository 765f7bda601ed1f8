#pragma once

namespace vela {
class VLLayerColor;
class VLNode;
}  // namespace vela

// The battle's pause switch for units and animations: a count of pause
// requests, with a dimming layer over the map while it is above 0. Units ask
// it at the start of their step and skip the step while paused; the logic
// clock itself keeps running. One process-wide object, main thread only.
class BattleControl {
public:
    static BattleControl* getInstance();

    // A new battle: no pause, no dimming layer. `mapLayer` is the node the
    // dimming layer is put on (the battle's map layer); null shows none.
    void init(vela::VLNode* mapLayer);
    void finish();

    void triggerSkillPause();
    void triggerSkillContinue();

    bool isPaused() const { return pauseCount > 0; }
    bool isPauseMapLogic() const { return isPaused(); }
    bool isPauseSoldierLogic() const { return isPaused(); }
    bool isPauseCityLogic() const { return isPaused(); }
    bool isPausePlayerLogic() const { return isPaused(); }
    bool isPauseGeneralLogic() const { return isPaused(); }
    bool isPauseAnim() const { return isPaused(); }

private:
    BattleControl() = default;
    void dropDimmingLayer();

    vela::VLNode* mapLayer = nullptr;
    int pauseCount = 0;
    vela::VLLayerColor* dimmingLayer = nullptr;  // retained while shown
};
