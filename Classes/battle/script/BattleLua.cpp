/*
 * Runs a battle's Lua script and passes battle events to it. initLuaEngine builds the interpreter
 * and requires the script, which fills the handler table while it loads. Later each lua* method
 * asks stackFor for a stack, pushes its arguments in the order the script function receives them,
 * and ends in call or ask. A zero handler or a missing engine makes stackFor return null, which
 * turns the event into nothing or the question into true. The handlers belong to one interpreter
 * state, so they are cleared whenever a new one is set up.
 */
#include "battle/script/BattleLua.h"

#include "battle/BattleDataManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/script/BattleScriptSandbox.h"
#include "battle/script/LuaBattleScript.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "vela_support/VLLuaEngine.h"
#include "vela_support/VLLuaScriptGuards.h"
#include "vela_support/lua_vela_vlbproxy_manual.h"

#include <cstring>
#include <limits>

using namespace vela;

CBattleLua* CBattleLua::instance = nullptr;

// Makes the instance on first use. Code that must not bring a host into being uses existing()
// instead.
CBattleLua* CBattleLua::sharedManager()
{
    if (!instance) {
        instance = new CBattleLua();
    }
    return instance;
}

CBattleLua* CBattleLua::existing()
{
    return instance;
}

// Clearing the pointer after the delete lets existing() report null and lets a later
// sharedManager() start with empty handlers.
void CBattleLua::purgeSharedManager()
{
    delete instance;
    instance = nullptr;
}

// The length test is strict, so a bare ".lua" is refused. Two dots in a row are refused wherever
// they stand, so "a..b.lua" fails as well as "../a.lua".
bool CBattleLua::isScriptName(const char* scriptPath)
{
    if (scriptPath == nullptr) {
        return false;
    }
    const std::string name = scriptPath;
    const std::string lua = ".lua";
    return name.size() > lua.size() && name.compare(name.size() - lua.size(), lua.size(), lua) == 0 &&
           name.find("..") == std::string::npos && VLFileUtils::isSafeRelativeName(name);
}

// The order of the steps matters. The old handlers are cleared before the script is required,
// because the script registers its own during that call and a later clearing would wipe them. The
// limits, class bindings, guards and sandbox are also in place by then, because the script's
// top-level code already runs inside require.
bool CBattleLua::initLuaEngine(const char* scriptPath)
{
    if (!isScriptName(scriptPath)) {
        VLLog("CBattleLua: refused battle script name %s", scriptPath ? scriptPath : "(null)");
        return false;
    }
    VLScriptEngineManager* engines = VLScriptEngineManager::sharedManager();
    engines->removeScriptEngine();
    VLLuaEngine* engine = VLLuaEngine::defaultEngine();
    if (engine == nullptr) {
        VLLog("CBattleLua: no script engine for %s", scriptPath);
        return false;
    }
    engines->setScriptEngine(engine);
    // The last battle's handlers name functions of its state, which is gone.
    finishLuaEngine();
    VLLuaStack* stack = engine->getLuaStack();
    // The battle's calls run inside the logic's steps: they end by their
    // instruction and memory budgets alone, which stop a call at the same
    // instruction on every machine; a time limit would stop a slow client's
    // or server's call where a fast one's goes on, and a budget shared by a
    // display frame's calls would too: the client draws a frame every step or
    // two, while the server's replay has no display and would count the whole
    // battle as one frame.
    stack->getLimits().setTimeLimit(std::numeric_limits<double>::infinity());
    // The largest long stands for no frame budget, as infinity above stands for no time limit.
    stack->getLimits().setFrameBudget(std::numeric_limits<long>::max());
    lua_State* L = stack->getLuaState();
    // The bindings are opened before shadowClasses runs, so the battle's classes already exist
    // when the guards are applied to them.
    tolua_extensions_ccb_open(L);
    tolua_BattleScript_open(L);
    // The battle's classes get what guards the engine's from scripts.
    VLLuaScriptGuards::shadowClasses(L);
    // No clock, generator of the process or hash-ordered walk for the script.
    BattleScriptSandbox::apply(L);
    // The script's folder is searched, so it and what it requires go by their
    // names in it ("battle/story/OtherMode.lua" is the module "OtherMode.lua").
    std::string module = scriptPath;
    // "battle/story/story_1.lua" is split into the search path "battle/story" and the module
    // "story_1.lua". A name without a slash adds no search path and is required as it is.
    const size_t slash = module.rfind('/');
    if (slash != std::string::npos) {
        engine->addSearchPath(module.substr(0, slash).c_str());
        module.erase(0, slash + 1);
    }
    // require called with the name as its argument: the name never becomes code.
    lua_getglobal(L, "require");
    // The function lies below its one argument on the stack, which is the layout a Lua call
    // expects; the 1 passed next is that argument count.
    lua_pushstring(L, module.c_str());
    stack->executeFunction(1);
    // Drops whatever the call left behind, so the first hook starts on an empty stack.
    lua_settop(L, 0);
    started = false;
    return true;
}

// Zero is the mark for "no handler", so after this stackFor returns null for every hook until a
// script registers again. The engine itself stays installed.
void CBattleLua::finishLuaEngine()
{
    started = false;
    for (int& handler : handlers) {
        handler = 0;
    }
}

// Looks the engine up on each call and keeps no pointer, so a replaced or removed engine is
// noticed at once.
VLLuaStack* CBattleLua::getLuaStack() const
{
    VLLuaEngine* engine = VLLuaEngine::installed();
    return engine ? engine->getLuaStack() : nullptr;
}

// The handler is tested first, so a hook the script did not register never touches the engine.
// Callers use the result both as the stack and as the answer to whether the hook should run.
VLLuaStack* CBattleLua::stackFor(Hook hook) const
{
    return handlers[hook] != 0 ? getLuaStack() : nullptr;
}

// The caller must have got the stack from stackFor and pushed exactly argumentCount values, since
// the call takes that many from the top as its arguments.
void CBattleLua::call(Hook hook, VLLuaStack* stack, int argumentCount)
{
    stack->executeFunctionByHandler(handlers[hook], argumentCount);
}

// Asks for one result. A script function that returns nothing leaves the array empty, and a result
// that is not a boolean fails the cast; both count as true. Only an explicit false blocks the
// action.
bool CBattleLua::ask(Hook hook, VLLuaStack* stack, int argumentCount)
{
    VLArray* answers = VLArray::create();
    stack->executeFunctionReturnArray(handlers[hook], argumentCount, 1, answers);
    auto* answer = answers->count() > 0 ? dynamic_cast<VLBool*>(answers->objectAtIndex(0)) : nullptr;
    return answer == nullptr || answer->getValue();
}

// With no map the mode counts as 0, so the hook passes. In modes 2 and 8 it passes only if the
// local player is known and has this id; a null id is refused there.
bool CBattleLua::isAIHookFor(const char* charId)
{
    CMapLayer* map = CMapLayer::current();
    const int mode = map ? map->getBattleMode() : 0;
    if (mode != 2 && mode != 8) {
        return true;
    }
    CBattlePlayer* self = CBattleDataManager::sharedBattleDataManager()->getSelfBattlePlayer();
    return self && charId && self->getCharId() == charId;
}

void CBattleLua::luaBattleInit()
{
    if (VLLuaStack* stack = stackFor(kBattleInit)) {
        call(kBattleInit, stack, 0);
    }
}

void CBattleLua::luaInitPlayer(CBattlePlayer* player)
{
    if (VLLuaStack* stack = stackFor(kInitPlayer)) {
        stack->pushVLObject(player, "CBattlePlayer");
        call(kInitPlayer, stack, 1);
    }
}

// The flag is set even if the script has no start handler, since luaSyncUpdate depends on it.
// While the start handler runs, isStarted() still returns false.
void CBattleLua::luaBattleStart()
{
    if (VLLuaStack* stack = stackFor(kBattleStart)) {
        call(kBattleStart, stack, 0);
    }
    started = true;
}

// Steps that come before luaBattleStart are dropped and not kept for later.
void CBattleLua::luaSyncUpdate(float step)
{
    VLLuaStack* stack = stackFor(kSyncUpdate);
    if (stack && started) {
        stack->pushFloat(step);
        call(kSyncUpdate, stack, 1);
    }
}

void CBattleLua::luaGeneralEnterCity(CBattleGeneral* general, CCity* city)
{
    if (VLLuaStack* stack = stackFor(kGeneralEnterCity)) {
        stack->pushVLObject(general, "CBattleGeneral");
        stack->pushVLObject(city, "CCity");
        call(kGeneralEnterCity, stack, 2);
    }
}

void CBattleLua::luaGeneralLeaveCity(CBattleGeneral* general, CCity* city)
{
    if (VLLuaStack* stack = stackFor(kGeneralLeaveCity)) {
        stack->pushVLObject(general, "CBattleGeneral");
        stack->pushVLObject(city, "CCity");
        call(kGeneralLeaveCity, stack, 2);
    }
}

void CBattleLua::luaCitySendtroops(CCity* from, CCity* to, CSoldier* soldier)
{
    VLLuaStack* stack = stackFor(kCitySendtroops);
    if (stack && from != to) {
        stack->pushVLObject(from, "CCity");
        stack->pushVLObject(to, "CCity");
        stack->pushVLObject(soldier, "CSoldier");
        call(kCitySendtroops, stack, 3);
    }
}

// The talk is hidden before the script is told, so a handler that opens the next talk does not
// have it closed again. The manager is only looked up here and not created for the purpose.
void CBattleLua::luaTalkComplete(unsigned int talkId)
{
    if (CBattleLuaManager* battle = CBattleLuaManager::existing()) {
        battle->hideStoryTalk();
    }
    if (VLLuaStack* stack = stackFor(kTalkComplete)) {
        stack->pushInt(static_cast<int>(talkId));
        call(kTalkComplete, stack, 1);
    }
}

void CBattleLua::luaStartAI(const char* charId)
{
    VLLuaStack* stack = stackFor(kStartAI);
    if (stack && isAIHookFor(charId)) {
        stack->pushString(charId);
        call(kStartAI, stack, 1);
    }
}

void CBattleLua::luaStartAISkill(const char* charId)
{
    VLLuaStack* stack = stackFor(kStartAISkill);
    if (stack && isAIHookFor(charId)) {
        stack->pushString(charId);
        call(kStartAISkill, stack, 1);
    }
}

// There is no local-player filter here, unlike in the two start hooks: in modes 2 and 8 the script
// also hears of stops for other players.
void CBattleLua::luaStopAI(const char* charId)
{
    if (VLLuaStack* stack = stackFor(kStopAI)) {
        stack->pushString(charId);
        call(kStopAI, stack, 1);
    }
}

// A null soldier raises nothing, so the script function can count on getting an object.
void CBattleLua::luaSoldierDestroy(CSoldier* soldier)
{
    VLLuaStack* stack = stackFor(kSoldierDestroy);
    if (stack && soldier) {
        stack->pushVLObject(soldier, "CSoldier");
        call(kSoldierDestroy, stack, 1);
    }
}

void CBattleLua::luaCityMenuShow(int mapCityId)
{
    if (VLLuaStack* stack = stackFor(kCityMenuShow)) {
        stack->pushInt(mapCityId);
        call(kCityMenuShow, stack, 1);
    }
}

void CBattleLua::luaCityMenuHide(int mapCityId)
{
    if (VLLuaStack* stack = stackFor(kCityMenuHide)) {
        stack->pushInt(mapCityId);
        call(kCityMenuHide, stack, 1);
    }
}

void CBattleLua::luaTriggerSkill(const char* charId, const char* generalId, int skillId)
{
    if (VLLuaStack* stack = stackFor(kTriggerSkill)) {
        stack->pushString(charId);
        stack->pushString(generalId);
        stack->pushInt(skillId);
        call(kTriggerSkill, stack, 3);
    }
}

// Without a handler the cast is allowed. This only asks; luaTriggerSkill is the separate hook that
// reports a skill and takes no answer.
bool CBattleLua::luaCheckIsTriggerSkill(const char* charId, const char* generalId, int skillId)
{
    VLLuaStack* stack = stackFor(kCheckIsTriggerSkill);
    if (!stack) {
        return true;
    }
    stack->pushString(charId);
    stack->pushString(generalId);
    stack->pushInt(skillId);
    return ask(kCheckIsTriggerSkill, stack, 3);
}

// False from the script refuses the click, which lets a story limit the player to certain cities.
// The answer is true when nobody is registered to judge.
bool CBattleLua::luaCheckClickCity(int mapCityId)
{
    VLLuaStack* stack = stackFor(kCheckClickCity);
    if (!stack) {
        return true;
    }
    stack->pushInt(mapCityId);
    return ask(kCheckClickCity, stack, 1);
}

// Both ids are handed over, the general's own and its template's, so a script may decide by either
// one.
bool CBattleLua::luaCheckClickGeneralIco(const char* generalId, int templateId)
{
    VLLuaStack* stack = stackFor(kCheckClickGeneralIco);
    if (!stack) {
        return true;
    }
    stack->pushString(generalId);
    stack->pushInt(templateId);
    return ask(kCheckClickGeneralIco, stack, 2);
}

void CBattleLua::luaClickAutoEnterGeneral(bool on)
{
    if (VLLuaStack* stack = stackFor(kClickAutoEnterGeneral)) {
        stack->pushBoolean(on);
        call(kClickAutoEnterGeneral, stack, 1);
    }
}

void CBattleLua::luaShowPveStarPanel()
{
    if (VLLuaStack* stack = stackFor(kShowPveStarPanel)) {
        call(kShowPveStarPanel, stack, 0);
    }
}

void CBattleLua::luaClosePveStarPanel()
{
    if (VLLuaStack* stack = stackFor(kClosePveStarPanel)) {
        call(kClosePveStarPanel, stack, 0);
    }
}
