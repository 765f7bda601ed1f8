#pragma once

#include "seams/InstalledSeam.h"

#include <string>

class CBattleGeneral;
class CBattlePlayer;
class CCity;
class CSoldier;

// The points at which the battle raises its story script's hooks, as far
// as cities and units raise them. The battle's script host installs the
// implementation; with none installed (or no script) a hook does nothing.
// A hook runs inside the logic step on every client alike. Main thread only.
class BattleScriptHooks : public InstalledSeam<BattleScriptHooks> {
public:
    virtual ~BattleScriptHooks() = default;
    // A city sent a unit towards another.
    virtual void luaCitySendtroops(CCity*, CCity*, CSoldier*) {}
    // A unit leaves the battle.
    virtual void luaSoldierDestroy(CSoldier*) {}
    // A general was stationed in a city, or left it.
    virtual void luaGeneralEnterCity(CBattleGeneral*, CCity*) {}
    virtual void luaGeneralLeaveCity(CBattleGeneral*, CCity*) {}
    // The local side or one of its generals (empty id: the side) cast the
    // skill. Raised on the casting client only, and never in battles the
    // server relays, where a change it made would part the clients.
    virtual void luaTriggerSkill(const std::string& /*charId*/, const std::string& /*generalId*/,
                                 unsigned int /*skillId*/)
    {}

    // The battle's own course, raised by the battle root layer (which starts
    // and finishes the script host itself): a player enters, the battle is
    // set up and starts, a player is handed to the automatic play of troops
    // or skills; and, from the map, every unpaused logic step.
    virtual void luaInitPlayer(CBattlePlayer*) {}
    virtual void luaBattleInit() {}
    virtual void luaBattleStart() {}
    virtual void luaStartAI(const std::string& /*charId*/) {}
    virtual void luaStartAISkill(const std::string& /*charId*/) {}
    virtual void luaSyncUpdate(float /*step*/) {}

    // The local player's HUD: automatic play switched off; the auto-enter
    // switch changed. Raised on the local client only, like the cast below.
    virtual void luaStopAI(const std::string& /*charId*/) {}
    virtual void luaClickAutoEnterGeneral(bool /*enabled*/) {}
    // Whether the local side (empty general id) or its general may cast the
    // skill the player tapped; the script may hold a cast back.
    virtual bool luaCheckIsTriggerSkill(const std::string& /*charId*/, const std::string& /*generalId*/,
                                        unsigned int /*skillId*/)
    {
        return true;
    }

    // The battle's screen, on the local client: the story talk of that id
    // ended; the city menu opened or closed over a city (by map city id).
    virtual void luaTalkComplete(unsigned int /*talkId*/) {}
    virtual void luaCityMenuShow(int /*mapCityId*/) {}
    virtual void luaCityMenuHide(int /*mapCityId*/) {}
    // Whether the player's tap may open the city's menu, and whether the
    // head of a general (empty id: the player's own) may enter the city.
    virtual bool luaCheckClickCity(int /*mapCityId*/) { return true; }
    virtual bool luaCheckClickGeneralIco(const std::string& /*generalId*/, int /*templateId*/) { return true; }
};
