#pragma once

#include "battle/BattleScriptSwitches.h"
#include "battle/script/BattleLua.h"
#include "cocoa/VLObject.h"

#include <set>
#include <string>
#include <utility>

class BattleScriptStage;
class CBattleGeneral;
class CBattlePlayer;
class CCity;
class CGameTimer;
class CMapLayer;
namespace vela {
class VLArray;
}

// The battle as a story script sees it: queries, orders, the presentation
// the script drives on the battle's screen, the end of the battle, the
// registration of the script's hooks and the rule switches. Scripts fetch it
// with sharedManager(); the battle's classes ask its switches. The switches
// that change what the logic computes or what the player may order live on
// the battle's map (they are logic state, alike on every client); those of
// the display live here. An operation that needs the map or the screen does
// nothing (or answers nil or 0) without them. Main thread only.
//
//     local battle = CBattleLuaManager:sharedManager()
//     battle:registerLuaBattleStartHandler(function() battle:sendtroops(1, 3) end)
class CBattleLuaManager : public vela::VLObject {
public:
    static CBattleLuaManager* sharedManager();
    // The instance when there is one; null without making it.
    static CBattleLuaManager* existing() { return instance; }
    static void purgeSharedManager();
    ~CBattleLuaManager() override;

    // Not held: the screen binds itself before the script runs and unbinds
    // itself at the battle's end. Binding (null too) empties the cache of
    // cities without a target.
    void setBattleLayer(BattleScriptStage* stage);
    void removeBattleLayer();
    BattleScriptStage* getBattleLayer() const { return stage; }
    // The battle's new map takes over what the script switched before it
    // was built.
    void handSwitchesTo(CMapLayer& map);

    // The battle's pause freezes the script's timers and animations (the
    // battle's presentation calls these as the pause changes).
    void pauseGameTimer();
    void resumeGameTimer();
    void pauseGameStudioAnims();
    void resumeGameStudioAnims();
    bool isCanSendtroopToCity(unsigned int mapCityId) const;
    // True when some other visible city could take troops from this one.
    bool isCanNotSendtroop(unsigned int mapCityId);

    // The display's switches.
    bool isCloseSoldierCountShow() const { return closeSoldierCountShowOn; }
    bool isHideCityHead() const { return hideCityHeadOn; }
    bool isDisableHideCityMenu() const { return hideCityMenuDisabled; }
    // The map's switches (their defaults without a map).
    bool isNewHandlerStory() const;
    bool isDisableSoldierAttackSoldier() const;
    bool isDisableGeneralAutoEnterCity() const;
    bool isVisibleSoldierPanel() const;
    bool isHideEnemySoldierNum() const;
    bool isPauseSoldier() const;
    bool isDisableSoldierHarm() const;
    bool isOpenImmediatelySendtroopsMode() const;
    bool isCloseSoldierConscribe() const;
    bool isCloseCityFixed() const;
    bool isDisenableOperator() const;
    bool isCloseGameCountdwon() const;
    bool isDisableAllSkill() const;
    bool isSkillSkipPause() const;
    bool isCloseAchievementCheck() const;

    // What scripts call (bound in bindings/BattleScript.pkg).
    // Clock, random numbers (call id 0: never the lockstep sequence), pause.
    unsigned int getBattleTime() const;
    double randomNumber();
    unsigned int randomUint(unsigned int n);
    void pauseBattle();
    void continueBattle();
    // Autoreleased, kept so that it pauses with the battle.
    CGameTimer* createTimer();

    // Queries.
    unsigned int getCityCount() const;
    CCity* getCityByIdx(unsigned int index) const;
    CCity* getCityById(unsigned int mapCityId) const;
    unsigned int getPlayerCount() const;
    CBattlePlayer* getPlayerByIdx(unsigned int index) const;
    CBattlePlayer* getPlayer(const char* charId) const;
    CBattlePlayer* getSelf() const;
    CBattlePlayer* getAnyEnemyPlayer() const;
    double getCity2CityDistance(unsigned int from, unsigned int to) const;
    // Autoreleased arrays of the soldier units on the march (of one player).
    vela::VLArray* getWalkSoldiers() const;
    vela::VLArray* getPlayerWalkSoldiers(const char* charId) const;

    // Troop orders.
    void sendtroops(unsigned int from, unsigned int to, bool takeFromCity = true);
    void aiSendtroop(const char* charId, unsigned int from, unsigned int to);
    void npcSendtroops(int from, int to, int armyCount, int armySoldierCount, bool decFromCity);
    void storySendtroops(int from, int to, int count, bool takeFromCity);
    void disableSendtroopToCity(unsigned int mapCityId);
    void enableSendtroopToCity(unsigned int mapCityId);

    // Generals, players and skills. setGeneralEnterCity places the general
    // at once; the others are sent as orders like a player's own.
    void setGeneralEnterCity(const char* charId, unsigned int templateId, unsigned int mapCityId);
    void generalEnterCity(const char* charId, unsigned int templateId, unsigned int mapCityId);
    void generalEnterCity(CBattleGeneral* general, unsigned int mapCityId);
    void generalLeaveCity(unsigned int mapCityId);
    void playerEnterCity(const char* charId, unsigned int mapCityId);
    void playerLeaveCity(const char* charId);
    void triggerSkill(const char* charId, const char* generalId);
    void disableGeneralEnterCity(int mapCityId);
    void enableGeneralEnterCity(int mapCityId);

    // Outcome.
    void storyStarComplete();
    void setIsCheckGameOver(bool check);
    // Every player of another team dies, then the battle is over for `team`.
    void setBattleResult(unsigned int team);

    // Story talk.
    void setStoryTalkId(unsigned int talkId);
    void addStoryTalk(const char* a, const char* speaker, const char* c, bool flag = true, const char* e = nullptr);
    void showStoryTalk();
    void hideStoryTalk();
    void showGuideDialog(const char* text);

    // Animations and effects.
    // The armature's export, plist and image files; its first movement plays.
    void addStudioAnim(const char* name, const char* exportFile, const char* plistFile, const char* imageFile, float x,
                       float y, int loop);
    void addStudioAnim2(const char* name, const char* movement, const char* file, float x, float y, int loop);
    void addStudioAnimByMap(const char* name, const char* movement, const char* file, float x, float y, int loop);
    void addStudioAnimByUI(const char* name, const char* movement, const char* file, float x, float y, int loop);
    void removeStudioAnim(const char* name);
    void gameShake(float a, float b);
    void playCityWinAnim(unsigned int mapCityId);
    void closeDefaultPlayCityWinAnim() { cityWinAnimClosed = true; }
    void setBattleEffect(bool on);
    void addGuideMaskLayer(float a, float b, float c);
    void removeGuideMaskLayer();

    // The display.
    void addGameUINum(int tag, const char* atlas, float x, float y, float scale, int value);
    void setGameUINum(int tag, int value);
    void removeGameUINum(int tag);
    void addGameUIPic(int tag, const char* image, float x, float y, float scale);
    void removeGameUI(int tag);
    void hideCityHead();
    void hideCityHeadPlan(int mapCityId);
    void hideCitySoldierNumPlan(int mapCityId);
    void closeSoldierCountShow();
    void hideEnemySoldierNum();
    void showSoldierNumPanel(bool show);
    void hideFriendButton();
    void hideSendtroopRateButton();
    void hideGameCoolDown();
    void showGameCoolDown();
    void disableAllSkill();
    void enableAllSkill();
    void grayAndDisableSkillPanel(bool gray, int n);
    void setNewHandlerStory();
    void disableOperator();
    void enableOperator();
    void disableHideCityMenu(bool disabled);

    // Audio.
    void playSound(const char* file);
    void stopSound();
    void playBGMusic(const char* file);
    void stopBGMusic();
    void pauseBattleAudio();
    void resumeBattleAudio();

    // Rule switches.
    void closeCityFixed();
    void closeSoldierConscribe();
    void openImmediatelySendtroopsMode();
    void disableSoldierAttackSoldier();
    void enableSoldierAttackSoldier();
    void disableSoldierHarm(bool disabled);
    void pauseSoldier();
    void resumeSoldier();
    void disableGeneralAutoEnterCity();
    void closeAchievementCheck();
    void setSkillSkipPause(bool skips);
    // Sets the value of the battle's debug probes; no other effect.
    void luaTestFunc(int value, const char* name, float amount);
    // Stored; nothing in the battle reads them.
    void hideFleeAnim() { fleeAnimHidden = true; }
    void setBattleClimate(int climate) { battleClimate = climate; }
    void setTempGeneral(int templateId, const char* a, const char* b);
    void closeTempGeneral() { tempGeneralClosed = true; }
    void closeCapacityLayerShow() { capacityLayerClosed = true; }
    void closeCityTips() { cityTipsClosed = true; }

    // The script's hooks, forwarded to CBattleLua.
#define BATTLE_LUA_HOOK_PAIR(registerName, unregisterName, hook)     \
    void registerName(int handler)                                   \
    {                                                                \
        CBattleLua::sharedManager()->registerHandler(hook, handler); \
    }                                                                \
    void unregisterName()                                            \
    {                                                                \
        CBattleLua::sharedManager()->unregisterHandler(hook);        \
    }
    BATTLE_LUA_HOOK_PAIR(registerLuaBattleInitHandler, unregisterLuaBattleInitHandler, CBattleLua::kBattleInit)
    BATTLE_LUA_HOOK_PAIR(registerLuaBattleStartHandler, unregisterLuaBattleStartHandler, CBattleLua::kBattleStart)
    BATTLE_LUA_HOOK_PAIR(registerLuaSyncUpdateHandler, unregisterLuaSyncUpdateHandler, CBattleLua::kSyncUpdate)
    BATTLE_LUA_HOOK_PAIR(registerLuaGeneralEnterCityHandler, unregisterLuaGeneralEnterCityHandler,
                         CBattleLua::kGeneralEnterCity)
    BATTLE_LUA_HOOK_PAIR(registerLuaGeneralLeaveCityHandler, unregisterLuaGeneralLeaveCityHandler,
                         CBattleLua::kGeneralLeaveCity)
    BATTLE_LUA_HOOK_PAIR(registerLuaCitySendtroopsHandler, unregisterLuaCitySendtroopsHandler,
                         CBattleLua::kCitySendtroops)
    BATTLE_LUA_HOOK_PAIR(registerLuaTalkComplete, unregisterLuaTalkComplete, CBattleLua::kTalkComplete)
    BATTLE_LUA_HOOK_PAIR(registerLuaStartAI, unregisterLuaStartAI, CBattleLua::kStartAI)
    BATTLE_LUA_HOOK_PAIR(registerLuaStartAISkill, unregisterLuaStartAISkill, CBattleLua::kStartAISkill)
    BATTLE_LUA_HOOK_PAIR(registerLuaStopAI, unregisterLuaStopAI, CBattleLua::kStopAI)
    BATTLE_LUA_HOOK_PAIR(registerLuaGuideTipComplete, unregisterLuaGuideTipComplete, CBattleLua::kGuideTipComplete)
    BATTLE_LUA_HOOK_PAIR(registerLuaSoldierDestroy, unregisterLuaSoldierDestroy, CBattleLua::kSoldierDestroy)
    BATTLE_LUA_HOOK_PAIR(registerLuaCityMenuShow, unregisterLuaCityMenuShow, CBattleLua::kCityMenuShow)
    BATTLE_LUA_HOOK_PAIR(registerLuaCityMenuHide, unregisterLuaCityMenuHide, CBattleLua::kCityMenuHide)
    BATTLE_LUA_HOOK_PAIR(registerLuaTriggerSkill, unregisterLuaTriggerSkill, CBattleLua::kTriggerSkill)
    BATTLE_LUA_HOOK_PAIR(registerLuaCheckIsTriggerSkill, unregisterLuaCheckIsTriggerSkill,
                         CBattleLua::kCheckIsTriggerSkill)
    BATTLE_LUA_HOOK_PAIR(registerLuaInitPlayer, unregisterLuaInitPlayer, CBattleLua::kInitPlayer)
    BATTLE_LUA_HOOK_PAIR(registerLuaCheckClickCity, unregisterLuaCheckClickCity, CBattleLua::kCheckClickCity)
    BATTLE_LUA_HOOK_PAIR(registerLuaCheckClickGeneralIco, unregisterLuaCheckClickGeneralIco,
                         CBattleLua::kCheckClickGeneralIco)
    BATTLE_LUA_HOOK_PAIR(registerLuaClickAutoEnterGeneral, unregisterLuaClickAutoEnterGeneral,
                         CBattleLua::kClickAutoEnterGeneral)
    BATTLE_LUA_HOOK_PAIR(registerLuaShowPveStarPanel, unregisterLuaShowPveStarPanel, CBattleLua::kShowPveStarPanel)
    BATTLE_LUA_HOOK_PAIR(registerLuaClosePveStarPanel, unregisterLuaClosePveStarPanel, CBattleLua::kClosePveStarPanel)
#undef BATTLE_LUA_HOOK_PAIR

private:
    CBattleLuaManager();
    // The running battle's map switches, or those the script set before its
    // map was built.
    BattleScriptSwitches& switches();
    const BattleScriptSwitches& switches() const;
    // The checks every troop order shares; the source city when they pass.
    CCity* sendtroopsSource(unsigned int from, unsigned int to, bool needsOwner) const;
    void addAnim(const char* name, const char* movement, const char* file, float x, float y, int loop, int layer);
    void setLogicSwitch(bool BattleScriptSwitches::*field, bool value);
    bool logicSwitch(bool BattleScriptSwitches::*field) const;
    // The player's general of that template and the city, when both exist
    // and the city takes generals (nulls otherwise).
    std::pair<CBattleGeneral*, CCity*> generalAndCity(const char* charId, unsigned int templateId,
                                                      unsigned int mapCityId) const;
    void sendGeneralEnter(CBattleGeneral* general, const std::string& charId, CCity* city);

    static CBattleLuaManager* instance;
    BattleScriptStage* stage = nullptr;
    // What the script's top-level code switches: it runs before the
    // battle's map exists, which takes them over (handSwitchesTo).
    BattleScriptSwitches early;
    vela::VLArray* timers;
    std::set<unsigned int> citiesWithoutTarget;
    bool hideCityHeadOn = false;
    bool fleeAnimHidden = false;
    int battleClimate = -1;
    int tempGeneralId = -1;
    std::string tempGeneralA;
    std::string tempGeneralB;
    bool tempGeneralClosed = false;
    bool checkGameOver = true;
    bool cityWinAnimClosed = false;
    bool battleEffect = true;
    bool capacityLayerClosed = false;
    bool closeSoldierCountShowOn = false;
    bool cityTipsClosed = false;
    bool hideCityMenuDisabled = false;
};
