#pragma once

#include "battle/BattleEndCheck.h"
#include "battle/layer/BattleOverlays.h"
#include "battle/layer/BattleRoot.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/ScriptStudioAnims.h"
#include "battle/map/MapLayer.h"
#include "battle/script/BattleScriptStage.h"
#include "battle/utils/Vector2D.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "manager/WealthSeams.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pb {
class BattlePlayerDef;
class MapDef;
class msg_PlayerReportBattleResultReq;
class PveMap;
}  // namespace pb
class CBattlePlayer;
class CBattleTalkLayer;
class CBattleUILayer;
class CMapView;
class COperateLayer;

// The root of one battle on screen. The battle's controller creates it,
// builds the battle through it (initWar, playerEnter for every player,
// startWar) and tears it down (finishWar). It owns the battle's world (the
// logic map, CMapLayer) and what shows it: the map's picture, on which the
// figures of the cities and units draw (BattleFigures), the dense fog
// (z 1, on maps that have it), the count-down view, the HUD
// (CBattleUILayer, z 2), the story talk (z 3), the touch input
// (COperateLayer, z 10, from startWar on, with its arrows, circles and
// city menu), both of which ask it through BattleRoot, the opening's guide
// tip (z 10), the script's guide mask (BattleOverlays) and the script's
// armature animations (ScriptStudioAnims). It
// starts the battle script, drives the logic clock once per display frame,
// ticks the server time itself in the modes the client computes alone, and
// answers path and distance queries between cities.
//
// The start: story and newbie battles start at once (a story's guide tip
// holds the start until it is confirmed); the others run paused while the
// opening plays (relayed battles too, which refuse every other pause), and
// the opening's end is a logic message at logic frame 72, so every client
// starts at the same step whatever its display does. The end is decided at
// the end of a logic step (one team left or none, all target cities held,
// the count-down run out); 1.5 s later the result goes to the controller
// (BattleController). Main thread only.
//
//     CBattleLayer* battle = CBattleLayer::create();
//     if (battle->initWar(id, pb::MATCH_SPORTS, false, map, nullptr)) {
//         battle->playerEnter(player);  // for every player
//         battle->startWar();
//     }
class CBattleLayer : public vela::VLLayer, public CMapStepListener, public BattleScriptStage, public BattleRoot {
public:
    static CBattleLayer* create();
    ~CBattleLayer() override;

    // Builds the battle; false when the map, a city, the dense fog of a map
    // that has it, the story talk of a story script, the count-down view or
    // the HUD cannot be made, or the battle constants are missing.
    bool initWar(unsigned int battleId, unsigned int battleMode, bool clientMode, pb::MapDef& map,
                 const char* storyScript);
    // The section of a story or robot battle, given after initWar; the HUD
    // then sets up its stars.
    void setPVEMapInfo(const pb::PveMap* info);
    // False for a character the registry does not hold or a start city the
    // map lacks (the cities before it have been entered).
    bool playerEnter(pb::BattlePlayerDef def);
    void startWar();
    void startWarStep2();
    void onStartCountDownComplete();
    void onTipsComplete() override;
    void update(float dt) override;
    void finishWar();

    // The world and what shows it.
    CMapLayer* getMapLayer() const override { return mapLayer; }
    CMapView* getMapView() const { return mapView; }
    CountDownTimeView* getTimeDownView() const override { return timeDownView; }
    void setTimeDownView(CountDownTimeView* view) { timeDownView = view; }
    CBattleUILayer* getBattleUILayer() const { return battleUILayer; }
    // The HUD goes for good: off the logic clock and the touches, off the screen.
    void takeDownHud();
    COperateLayer* getOperateLayer() const { return operateLayer; }
    // Null on maps without dense fog.
    CloudLayer* getCloudLayer() const { return overlays.getCloudLayer(); }
    CBattleTalkLayer* getBattleTalkLayer() const { return overlays.getTalkLayer(); }
    const BattleOverlays& getOverlays() const { return overlays; }

    unsigned int getBattleId() const { return battleId; }
    void setBattleId(unsigned int id) { battleId = id; }
    bool getClientMode() const { return clientMode; }
    void setClientMode(bool mode) { clientMode = mode; }
    unsigned int getBattleMode() const override { return battleMode; }
    void setBattleMode(unsigned int mode) { battleMode = mode; }
    bool getIsStart() const override { return isStart; }
    void setIsStart(bool start) { isStart = start; }
    bool getIsCloseSendtroopsRateLimit() const;
    void setIsCloseSendtroopsRateLimit(bool closed);
    bool getIsPause() const;
    void setIsPause(bool pause);
    bool getIsCheckGameOver() const { return endCheck.isChecking(); }
    void setIsCheckGameOver(bool check) override { endCheck.setChecking(check); }
    bool getIsOver() const { return isOver; }
    bool isBattleOver() const override { return isOver; }
    unsigned int getWinnerTeam() const { return winnerTeam; }
    // Only one team is left: the all-death check has stopped.
    bool onlyOneTeamAlive() const { return endCheck.onlyOneTeamAlive(); }
    const std::set<unsigned int>& getAliveTeams() const { return endCheck.getAliveTeams(); }

    // The averages the controller sums up before the set-up: 1000 each.
    void calculateBattleAvarage(const pb::BattlePlayerDef&, unsigned int, unsigned int);
    float getAverageConstribe() const { return averageConstribe; }
    float getAverageSpeed() const { return averageSpeed; }
    float getAverageAttack() const { return averageAttack; }
    float getAverageDefence() const { return averageDefence; }

    // Server time: self-ticked every `interval` s in the modes the client
    // computes alone (and in client mode); in player matches the server's
    // tick packages advance it.
    void startServerFrame();
    void setCurrentGameSpeed(float interval) override;
    float getCurrentGameSpeed() const { return selfTickInterval; }
    bool isSelfTicking() const { return selfTicking; }

    // Binds this layer to the script interface as its stage and starts the
    // script host on the module (nothing for null); finishLuaEngine unbinds
    // it and ends the host.
    void initLuaEngine(const char* script);
    void finishLuaEngine();

    // The path between two cities' positions, as path-cell centres; cached
    // both ways. Empty for a null city or no path.
    std::vector<CVector2D> findCityPath(CCity* from, CCity* to);
    // The length of that path (0 for fewer than two points); cached.
    float getCity2CityDestance(unsigned int fromCityId, unsigned int toCityId);
    double getCity2CityDistance(unsigned int from, unsigned int to) override;
    int pveNeedLevel() const override;

    // What the HUD and the touch input ask (BattleRoot).
    vela::VLNode* getRootNode() override { return this; }
    const pb::PveMap* getPveMapInfo() const override { return pveMapInfo; }
    int getTimeDownViewTouchPriority() const override;
    // The map has no touch handling of its own.
    void mapTouchBegan(float, float) override {}
    void advanceStoryTalk() override;

    // The script's story talk and guide mask.
    void setTalkId(unsigned int talkId) override;
    void addTalk(const char* image, const char* speaker, const char* text, bool left, const char* sound) override;
    void startStoryTalk() override;
    void hideTalkView() override;
    void addGuideMask(float x, float y, float radius) override;
    void removeGuideMask() override;
    // The script's effects on the map's picture: a shake (one at a time) and
    // the reward drops of a city won, as many as the script counted.
    void shake(float duration, float strength) override;
    void playCityWinAnim(unsigned int mapCityId, unsigned int experience, unsigned int prestige) override;

    // The script's animations: over the map's picture (z 10000), under its
    // figures (z 4) or over the touch input (z 10000, from startWar on).
    void addStudioAnim(const char* name, const char* movement, const char* file, float x, float y, int loop,
                       AnimLayer layer) override;
    void addStudioAnimFromFiles(const char* name, const char* exportFile, const char* plistFile, const char* imageFile,
                                float x, float y, int loop) override;
    void removeStudioAnim(const char* name) override;
    void pauseStudioAnims() override;
    void resumeStudioAnims() override;
    ScriptStudioAnims& getScriptAnims() const { return *scriptAnims; }

    // The script's part of the HUD, the touch input and the map's numbers.
    void setHUDVisible(bool visible) override;
    void hideFriendButton() override;
    void hideSendtroopsRateButtons() override;
    void setSkillsShown(bool shown) override;
    void grayAndDisableSkillPanel(bool gray, int index) override;
    void setNewHandlerUI() override;
    void setCountDownVisible(bool visible) override;
    void hideCityMenu() override;
    void addDynamicNum(int tag, const char* atlas, float x, float y, float scale, int value) override;
    void setDynamicNum(int tag, int value) override;
    void removeDynamicNum(int tag) override;
    void addPicture(int tag, const char* image, float x, float y, float scale) override;
    void removePicture(int tag) override;
    float visibleWidth() const override;
    float visibleHeight() const override;
    // The soldier counts over the cities and units the script hides or shows,
    // the cities' heads and their shading.
    void hideCityHead(unsigned int mapCityId) override;
    void hideCityNum(unsigned int mapCityId) override;
    void disableCityBloodNum(unsigned int mapCityId) override;
    void setCityShadow(unsigned int mapCityId, bool on) override;
    void showSoldierNums(bool show, bool enemyOnly) override;

    // The winner team of a battle that every side lost.
    static constexpr unsigned int kNoWinnerTeam = BattleEndCheck::kNoWinnerTeam;
    // Ends the battle with the winning team (0 is ignored, and so is any
    // team once the battle is over or before it started). A step that
    // leaves no side alive ends it with no winner.
    void onGameOver(unsigned int winnerTeam) override;
    void gameOverCallback();
    void onConfirmExitBattle(vela::VLObject* sender, ConfirmBoxResultType result);

    // The map's logic steps.
    void openingOver() override;
    void unpausedStep(double step) override;
    void worldStepped() override;

private:
    void stepEnded();
    // One server tick of 0.3 s from the layer's own schedule: in the modes
    // the client computes alone while the battle runs; under the debug
    // server switch, before the start too.
    void storyServerUpdate(float dt);
    void debugServerUpdate(float dt);
    void unscheduleServerUpdates();
    bool isSelfTickedMode() const;
    // Over, with the winning team (kNoWinnerTeam: none), unless it is over
    // already or has not started; the report follows in 1.5 s.
    void endBattle(unsigned int team);
    void showLoseTip();
    void fillReport(pb::msg_PlayerReportBattleResultReq& report) const;
    void keepBossCitySoldiers();
    void setBossCitySoldiers();
    // The story's guide tip, when the script left one; false without.
    bool showGuideTip();
    // The fog's check of every city and the own master city's entry.
    void showCitiesAtStart();
    // The cities' and units' figures draw on `picture` (null: nowhere).
    void showFiguresOn(vela::VLNode* picture);
    // The own player's heads on the HUD, or its corpse-level layout.
    void showOwnPlayer(CBattlePlayer& player);

    CMapLayer* mapLayer = nullptr;  // retained
    CMapView* mapView = nullptr;
    CountDownTimeView* timeDownView = nullptr;
    CBattleUILayer* battleUILayer = nullptr;
    COperateLayer* operateLayer = nullptr;
    BattleOverlays overlays;
    vela::VLOwned<ScriptStudioAnims> scriptAnims = vela::vlRetained(ScriptStudioAnims::create());
    unsigned int battleId = 0;
    bool clientMode = false;
    unsigned int battleMode = 0;
    bool isStart = false;
    unsigned int winnerTeam = kNoWinnerTeam;
    float selfTickInterval = 0.3f;
    bool selfTicking = false;
    std::map<std::string, std::vector<CVector2D>> pathCache;
    std::map<std::string, float> distanceCache;
    bool loseTipShown = false;
    bool isOver = false;
    const pb::PveMap* pveMapInfo = nullptr;
    // The end checks of every logic step.
    BattleEndCheck endCheck;
    bool scriptStarted = false;
    float averageConstribe = 0;
    float averageSpeed = 0;
    float averageAttack = 0;
    float averageDefence = 0;
};
