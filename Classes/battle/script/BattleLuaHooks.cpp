#include "battle/script/BattleLuaHooks.h"

#include "battle/script/BattleLua.h"

void BattleLuaHooks::luaCitySendtroops(CCity* from, CCity* to, CSoldier* soldier)
{
    if (CBattleLua* host = CBattleLua::existing()) {
        host->luaCitySendtroops(from, to, soldier);
    }
}

void BattleLuaHooks::luaSoldierDestroy(CSoldier* soldier)
{
    if (CBattleLua* host = CBattleLua::existing()) {
        host->luaSoldierDestroy(soldier);
    }
}

void BattleLuaHooks::luaTriggerSkill(const std::string& charId, const std::string& generalId, unsigned int skillId)
{
    if (CBattleLua* host = CBattleLua::existing()) {
        host->luaTriggerSkill(charId.c_str(), generalId.c_str(), static_cast<int>(skillId));
    }
}

void BattleLuaHooks::luaSyncUpdate(float step)
{
    if (CBattleLua* host = CBattleLua::existing()) {
        host->luaSyncUpdate(step);
    }
}
