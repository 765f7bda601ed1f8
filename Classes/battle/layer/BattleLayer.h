#pragma once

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
class CMapView;
class CountDownTimeView;

// The root of one battle on screen. The battle's controller creates it,
// builds the battle through it (initWar, playerEnter for every player,
// startWar) and tears it down (finishWar). It owns the battle's world (the
// logic map, CMapLayer) and what shows it (the map's picture and the
// count-down view), starts the battle script, drives the logic clock once
// per display frame, ticks the server time itself in the modes the client
// computes alone, and answers path and distance queries between cities.
//
// The start: story and newbie battles start at once; the others run paused
// while the opening plays, and the opening's end is a logic message at
// logic frame 72, so every client starts at the same step whatever its
// display does. The end is decided at the end of a logic step (one team
// left, all target cities held, the count-down run out); 1.5 s later the
// result goes to the controller (BattleController). Main thread only.
//
//     CBattleLayer* battle = CBattleLayer::create();
//     if (battle->initWar(id, pb::MATCH_SPORTS, false, map, nullptr)) {
//         battle->playerEnter(player);  // for every player
//         battle->startWar();
//     }
class CBattleLayer : public vela::VLLayer, public CMapStepListener, public BattleScriptStage {
public:
    static CBattleLayer* create();
    ~CBattleLayer() override;

    // Builds the battle; false when the map, a city or the count-down view
    // cannot be made, or the battle constants are missing.
    bool initWar(unsigned int battleId, unsigned int battleMode, bool clientMode, pb::MapDef& map,
                 const char* storyScript);
    void setPVEMapInfo(pb::PveMap* info) { pveMapInfo = info; }
    // False for a character the registry does not hold or a start city the
    // map lacks (the cities before it have been entered).
    bool playerEnter(pb::BattlePlayerDef def);
    void startWar();
    void startWarStep2();
    void onStartCountDownComplete();
    void onTipsComplete();
    void update(float dt) override;
    void finishWar();

    // The world and its picture.
    CMapLayer* getMapLayer() const { return mapLayer; }
    CMapView* getMapView() const { return mapView; }
    CountDownTimeView* getTimeDownView() const { return timeDownView; }
    void setTimeDownView(CountDownTimeView* view) { timeDownView = view; }

    unsigned int getBattleId() const { return battleId; }
    void setBattleId(unsigned int id) { battleId = id; }
    bool getClientMode() const { return clientMode; }
    void setClientMode(bool mode) { clientMode = mode; }
    unsigned int getBattleMode() const { return battleMode; }
    void setBattleMode(unsigned int mode) { battleMode = mode; }
    bool getIsStart() const { return isStart; }
    void setIsStart(bool start) { isStart = start; }
    bool getIsCloseSendtroopsRateLimit() const;
    void setIsCloseSendtroopsRateLimit(bool closed);
    bool getIsPause() const;
    void setIsPause(bool pause);
    bool getIsCheckGameOver() const { return isCheckGameOver; }
    void setIsCheckGameOver(bool check) override { isCheckGameOver = check; }
    bool getIsOver() const { return isOver; }
    unsigned int getWinnerTeam() const { return winnerTeam; }
    // Only one team is left: the all-death check has stopped.
    bool onlyOneTeamAlive() const { return allDeath; }
    const std::set<unsigned int>& getAliveTeams() const { return aliveTeams; }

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
    void setCurrentGameSpeed(float interval);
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

    // The end checks, run at the end of every logic step.
    void checkGameOver();
    void checkAllDeath();
    // Ends the battle with the winning team (0 is ignored, and so is any
    // team once the battle is over or before it started).
    void onGameOver(unsigned int winnerTeam) override;
    void gameOverCallback();
    void onConfirmExitBattle(vela::VLObject* sender, ConfirmBoxResultType result);

    // The map's logic steps.
    void openingOver() override;
    void unpausedStep(double step) override;
    void worldStepped() override;

private:
    void stepEnded();
    void selfTick(float dt);
    bool isSelfTickedMode() const;
    // Fills the alive teams; true when the own player was found dead.
    bool scanAliveTeams();
    CBattlePlayer* targetCitiesHolder() const;
    void showLoseTip();
    void fillReport(pb::msg_PlayerReportBattleResultReq& report) const;
    void startAutoPlay(const pb::BattlePlayerDef& def, bool own);
    void setBossCitySoldiers();
    CCity* enemyBossCity() const;

    CMapLayer* mapLayer = nullptr;  // retained
    CMapView* mapView = nullptr;
    CountDownTimeView* timeDownView = nullptr;
    unsigned int battleId = 0;
    bool clientMode = false;
    unsigned int battleMode = 0;
    bool isStart = false;
    bool isCheckGameOver = true;
    unsigned int winnerTeam = ~0u;
    float selfTickInterval = 0.3f;
    bool selfTicking = false;
    std::map<std::string, std::vector<CVector2D>> pathCache;
    std::map<std::string, float> distanceCache;
    std::vector<int> occupyTargetCitys;
    bool loseTipShown = false;
    bool isOver = false;
    pb::PveMap* pveMapInfo = nullptr;
    bool allDeath = false;
    std::set<unsigned int> aliveTeams;
    bool scriptStarted = false;
    float averageConstribe = 0;
    float averageSpeed = 0;
    float averageAttack = 0;
    float averageDefence = 0;
};
