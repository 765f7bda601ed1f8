#pragma once

class CMapLayer;

// The battle-goods timer of a mystery scene: once `interval` seconds of
// unpaused logic time have gathered, the map places new awards
// (CMapLayer::onUpdateBattleGoods) and the count starts again from 0. Its
// elapsed time is logic state. Main thread, inside the logic step.
class RandomModulBattle {
public:
    RandomModulBattle(int intervalSeconds, CMapLayer* map) : interval(static_cast<float>(intervalSeconds)), map(map) {}

    void syncUpdate(float step);
    float getElapsed() const { return elapsed; }

private:
    float elapsed = 0;
    float interval;
    CMapLayer* map;  // not retained: the map owns the timer
};
