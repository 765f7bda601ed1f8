#pragma once

#include "battle/BattleScriptHooks.h"

// The battle logic's hooks, raised in the story script of the running battle
// through CBattleLua (nothing while no battle has a script host). The
// start-up installs one for the program's life.
class BattleLuaHooks : public BattleScriptHooks {
public:
    void luaCitySendtroops(CCity* from, CCity* to, CSoldier* soldier) override;
    void luaSoldierDestroy(CSoldier* soldier) override;
    void luaTriggerSkill(const std::string& charId, const std::string& generalId, unsigned int skillId) override;
    void luaSyncUpdate(float step) override;
};
