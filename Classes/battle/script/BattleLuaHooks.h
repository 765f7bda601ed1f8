#pragma once

#include "battle/BattleScriptHooks.h"

// The battle logic's hooks, raised in the story script of the running battle
// through CBattleLua (nothing while no battle has a script host). The
// start-up installs one for the program's life.
class BattleLuaHooks : public BattleScriptHooks {
public:
    void luaCitySendtroops(CCity* from, CCity* to, CSoldier* soldier) override;
    void luaSoldierDestroy(CSoldier* soldier) override;
    void luaGeneralEnterCity(CBattleGeneral* general, CCity* city) override;
    void luaGeneralLeaveCity(CBattleGeneral* general, CCity* city) override;
    void luaTriggerSkill(const std::string& charId, const std::string& generalId, unsigned int skillId) override;

    void luaInitPlayer(CBattlePlayer* player) override;
    void luaBattleInit() override;
    void luaBattleStart() override;
    void luaStartAI(const std::string& charId) override;
    void luaStartAISkill(const std::string& charId) override;
    void luaSyncUpdate(float step) override;

    void luaStopAI(const std::string& charId) override;
    void luaClickAutoEnterGeneral(bool enabled) override;
    bool luaCheckIsTriggerSkill(const std::string& charId, const std::string& generalId, unsigned int skillId) override;

    void luaTalkComplete(unsigned int talkId) override;
    void luaCityMenuShow(int mapCityId) override;
    void luaCityMenuHide(int mapCityId) override;
    bool luaCheckClickCity(int mapCityId) override;
    bool luaCheckClickGeneralIco(const std::string& generalId, int templateId) override;
};
