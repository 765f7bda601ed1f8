#pragma once

#include <string>

class CBattleGeneral;
class CBattlePlayer;
class CCity;
class CSoldier;
namespace vela {
class VLLuaStack;
}

// The host of a battle's story script: it starts a fresh script engine for
// the battle, requires the battle's script by module name, and keeps one
// script function per hook, which the battle's raisers call at fixed points
// of the battle. The script registers its functions while it is required,
// through CBattleLuaManager; three hooks are questions the script may answer
// with false (a skill cast, a click on a city, a click on a general's head).
// One instance per process; a raiser without a registered function, or
// without a script engine, does nothing (a question answers true). Main
// thread only.
//
//     CBattleLua::sharedManager()->initLuaEngine("battle/story/story_1.lua");
//     CBattleLua::sharedManager()->luaBattleStart();
class CBattleLua {
public:
    // The hooks, in the order of their handler fields.
    enum Hook {
        kBattleInit,
        kInitPlayer,
        kBattleStart,
        kSyncUpdate,
        kGeneralEnterCity,
        kGeneralLeaveCity,
        kCitySendtroops,
        kTalkComplete,
        kStartAI,
        kStartAISkill,
        kStopAI,
        kGuideTipComplete,
        kSoldierDestroy,
        kCityMenuShow,
        kCityMenuHide,
        kTriggerSkill,
        kCheckIsTriggerSkill,
        kCheckClickCity,
        kCheckClickGeneralIco,
        kClickAutoEnterGeneral,
        kShowPveStarPanel,
        kClosePveStarPanel,
        kHookCount
    };

    static CBattleLua* sharedManager();
    // The instance when there is one; null without making it.
    static CBattleLua* existing();
    static void purgeSharedManager();

    // Whether a script path may be required: a relative ".lua" name that
    // names no parent folder (the path comes with the server's start message).
    static bool isScriptName(const char* scriptPath);
    // Replaces the previous battle's engine with a new one (a new interpreter
    // state, the battle classes bound), adds the script's folder to its
    // search path and requires the script by module name. False, with a log
    // line, for a refused name; a script that fails to load leaves the battle
    // without hooks.
    bool initLuaEngine(const char* scriptPath);
    // The battle ends: the started flag goes and every handler is dropped.
    void finishLuaEngine();
    // The installed Lua engine's stack, or null.
    vela::VLLuaStack* getLuaStack() const;

    // A register stores the handler id (replacing an earlier one); an
    // unregister sets it to 0. The script-reference table is not touched.
    void registerHandler(Hook hook, int handler) { handlers[hook] = handler; }
    void unregisterHandler(Hook hook) { handlers[hook] = 0; }
    int getHandler(Hook hook) const { return handlers[hook]; }
    bool isStarted() const { return started; }

    void luaBattleInit();
    void luaInitPlayer(CBattlePlayer* player);
    // Sets the started flag after the call.
    void luaBattleStart();
    // Only once the battle has started.
    void luaSyncUpdate(float step);
    void luaGeneralEnterCity(CBattleGeneral* general, CCity* city);
    void luaGeneralLeaveCity(CBattleGeneral* general, CCity* city);
    // Not for troops sent from a city to itself.
    void luaCitySendtroops(CCity* from, CCity* to, CSoldier* soldier);
    // Hides the story talk first, with or without a handler.
    void luaTalkComplete(unsigned int talkId);
    // In the relayed match modes (2 and 8) only for the local player.
    void luaStartAI(const char* charId);
    void luaStartAISkill(const char* charId);
    void luaStopAI(const char* charId);
    void luaSoldierDestroy(CSoldier* soldier);
    void luaCityMenuShow(int mapCityId);
    void luaCityMenuHide(int mapCityId);
    void luaTriggerSkill(const char* charId, const char* generalId, int skillId);
    bool luaCheckIsTriggerSkill(const char* charId, const char* generalId, int skillId);
    bool luaCheckClickCity(int mapCityId);
    bool luaCheckClickGeneralIco(const char* generalId, int templateId);
    void luaClickAutoEnterGeneral(bool on);
    void luaShowPveStarPanel();
    void luaClosePveStarPanel();

private:
    CBattleLua() = default;
    // The stack to push a hook's arguments on, or null when the hook has no
    // handler or there is no engine.
    vela::VLLuaStack* stackFor(Hook hook) const;
    void call(Hook hook, vela::VLLuaStack* stack, int argumentCount);
    // A question's answer: only a boolean false says no.
    bool ask(Hook hook, vela::VLLuaStack* stack, int argumentCount);
    // The local-player filter of the AI hooks.
    static bool isAIHookFor(const char* charId);

    static CBattleLua* instance;
    int handlers[kHookCount] = {};
    bool started = false;
};
