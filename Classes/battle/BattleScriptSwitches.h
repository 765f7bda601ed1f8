#pragma once

#include <set>

// The switches a battle's story script sets and the logic reads at fixed
// points. Scripts run inside the logic step on every client alike, so the
// switches are logic state; each starts at the value of a battle whose
// script sets nothing. Held by the battle's map (CMapLayer::getSwitches).
struct BattleScriptSwitches {
    bool closeSoldierConscribe = false;
    bool closeCityFixed = false;
    bool immediateSendtroops = false;
    bool pauseSoldier = false;
    bool visibleSoldierPanel = true;
    // Other sides' cities hide their garrison's number in a story battle.
    bool hideEnemySoldierNum = false;
    // Units neither look for nor fight each other.
    bool disableSoldierAttackSoldier = false;
    // Hits change no soldier counts.
    bool disableSoldierHarm = false;
    // The new player's story runs: skills hit only units of its character.
    bool newHandlerStory = false;
    bool disableGeneralAutoEnterCity = false;
    // The battle's count-down stands still.
    bool closeGameCountdown = false;
    // No achievement measurement reaches the battle-mode model.
    bool closeAchievementCheck = false;
    // The HUD's skill heads neither cast nor show.
    bool disableAllSkill = false;
    // Skills may be cast while the battle is paused (the cast resumes it).
    bool skillSkipPause = false;
    // Touches on the map send nothing.
    bool disableOperator = false;
    // Map city ids that no player may send troops to.
    std::set<unsigned int> closedSendtroopTargets;

    bool isCanSendtroopToCity(unsigned int mapCityId) const { return closedSendtroopTargets.count(mapCityId) == 0; }
};
