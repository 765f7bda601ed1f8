/*
 * Passes the battle logic's events on to the script host through the BattleScriptHooks interface,
 * so the logic needs no knowledge of CBattleLua. Plain events go through raise, which skips them
 * when there is no host. The three questions look up the host themselves because they need an
 * answer, and they answer true without one. Strings become C strings on the way, and the checks on
 * handlers and battle modes are left to the host.
 */
#include "battle/script/BattleLuaHooks.h"

#include "battle/script/BattleLua.h"

namespace {

// Raises the hook on the running battle's script host, when there is one.
template <typename Raise>
void raise(Raise&& hook)
{
    // existing() is used and not sharedManager(), so an event outside a scripted battle does not
    // create a host. The callable runs before raise returns, which is why the lambdas below may
    // capture their arguments by reference.
    if (CBattleLua* host = CBattleLua::existing()) {
        hook(*host);
    }
}

}  // namespace

void BattleLuaHooks::luaCitySendtroops(CCity* from, CCity* to, CSoldier* soldier)
{
    raise([&](CBattleLua& host) { host.luaCitySendtroops(from, to, soldier); });
}

void BattleLuaHooks::luaSoldierDestroy(CSoldier* soldier)
{
    raise([&](CBattleLua& host) { host.luaSoldierDestroy(soldier); });
}

void BattleLuaHooks::luaGeneralEnterCity(CBattleGeneral* general, CCity* city)
{
    raise([&](CBattleLua& host) { host.luaGeneralEnterCity(general, city); });
}

void BattleLuaHooks::luaGeneralLeaveCity(CBattleGeneral* general, CCity* city)
{
    raise([&](CBattleLua& host) { host.luaGeneralLeaveCity(general, city); });
}

void BattleLuaHooks::luaTriggerSkill(const std::string& charId, const std::string& generalId, unsigned int skillId)
{
    // The C strings point into the caller's strings and hold only for the length of this call. The
    // id goes over as a signed int because that is what the host pushes to Lua.
    raise(
        [&](CBattleLua& host) { host.luaTriggerSkill(charId.c_str(), generalId.c_str(), static_cast<int>(skillId)); });
}

void BattleLuaHooks::luaInitPlayer(CBattlePlayer* player)
{
    raise([&](CBattleLua& host) { host.luaInitPlayer(player); });
}

void BattleLuaHooks::luaBattleInit()
{
    raise([](CBattleLua& host) { host.luaBattleInit(); });
}

void BattleLuaHooks::luaBattleStart()
{
    raise([](CBattleLua& host) { host.luaBattleStart(); });
}

void BattleLuaHooks::luaStartAI(const std::string& charId)
{
    raise([&](CBattleLua& host) { host.luaStartAI(charId.c_str()); });
}

void BattleLuaHooks::luaStartAISkill(const std::string& charId)
{
    raise([&](CBattleLua& host) { host.luaStartAISkill(charId.c_str()); });
}

void BattleLuaHooks::luaSyncUpdate(float step)
{
    raise([&](CBattleLua& host) { host.luaSyncUpdate(step); });
}

void BattleLuaHooks::luaStopAI(const std::string& charId)
{
    raise([&](CBattleLua& host) { host.luaStopAI(charId.c_str()); });
}

void BattleLuaHooks::luaClickAutoEnterGeneral(bool enabled)
{
    raise([&](CBattleLua& host) { host.luaClickAutoEnterGeneral(enabled); });
}

// The short circuit keeps the null host from being used. No host and a host without a handler both
// come out as true, so a battle without a script never blocks a skill.
bool BattleLuaHooks::luaCheckIsTriggerSkill(const std::string& charId, const std::string& generalId,
                                            unsigned int skillId)
{
    CBattleLua* host = CBattleLua::existing();
    return host == nullptr ||
           host->luaCheckIsTriggerSkill(charId.c_str(), generalId.c_str(), static_cast<int>(skillId));
}

// With a host present this hides the story talk even if the script has no handler for it.
void BattleLuaHooks::luaTalkComplete(unsigned int talkId)
{
    raise([&](CBattleLua& host) { host.luaTalkComplete(talkId); });
}

void BattleLuaHooks::luaCityMenuShow(int mapCityId)
{
    raise([&](CBattleLua& host) { host.luaCityMenuShow(mapCityId); });
}

void BattleLuaHooks::luaCityMenuHide(int mapCityId)
{
    raise([&](CBattleLua& host) { host.luaCityMenuHide(mapCityId); });
}

// A click is allowed unless a running script returns false for it.
bool BattleLuaHooks::luaCheckClickCity(int mapCityId)
{
    CBattleLua* host = CBattleLua::existing();
    return host == nullptr || host->luaCheckClickCity(mapCityId);
}

bool BattleLuaHooks::luaCheckClickGeneralIco(const std::string& generalId, int templateId)
{
    CBattleLua* host = CBattleLua::existing();
    return host == nullptr || host->luaCheckClickGeneralIco(generalId.c_str(), templateId);
}
