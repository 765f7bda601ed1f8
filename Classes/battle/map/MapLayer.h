#pragma once

#include "battle/BattleScriptSwitches.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/base/sync_processor/SyncProcessor.h"
#include "cocoa/VLObject.h"

#include <memory>
#include <string>
#include <vector>

namespace pb {
class MapDef;
}
class CCity;
class CCollisionManager;
class CLinkedList;
class CSoldier;
class PathFinder;
class CCityOptMsg;
class RandomModulBattle;

// One award a mystery section may place on a neutral award city: gold and
// money, or goods of a template and their count.
struct MysteryAward {
    int awardId = 0;
    int gold = 0;
    int money = 0;
    int goodsTemplateId = 0;
    int goodsCount = 0;
};

// What shows the map and starts the battle hears of the map's logic steps:
// the end of the opening (a logic message, the same frame on every client),
// each step's unpaused share (the count-down) and the end of each step's
// world work (the cities' SOS display). Told inside the logic step.
class CMapStepListener {
public:
    virtual ~CMapStepListener() = default;
    virtual void openingOver() {}
    virtual void unpausedStep(double /*step*/) {}
    virtual void worldStepped() {}
};

// The battle's world as the logic sees it: the map's cities in map order,
// the soldier units on the map, the path finder over the map's block grid,
// the collision world, the battle's mode and the script's switches. Its
// part of each logic step runs after every processor: the armies release
// their units, then the collision world refreshes. What draws the map
// mirrors it and is never asked back. Main thread only.
//
//     CMapLayer* map = CMapLayer::create(pb::ROBOT_SPORTS, mapDef);
//     map->addCity(city);
//     CSyncManager::sharedSyncManager()->init(map);
class CMapLayer : public vela::VLObject, public CSyncWorld {
public:
    // Autoreleased, with its path finder on the map's block grid and a
    // collision world of 1200 x 720 points, which becomes the current one.
    static CMapLayer* create(int battleMode, const pb::MapDef& map);
    // The map's cities in record order, then it joins the clock (which init()
    // has been given this layer) as the listener of the city orders and the
    // opening's end. False, registered nowhere, when a city's template is
    // missing (the cities before it stay).
    bool initialize(const pb::MapDef& map);
    // The map of the running battle: the last one made, until it finishes
    // (what sides and their skills, which stand on no map, act on).
    static CMapLayer* current();
    ~CMapLayer() override;

    int getBattleMode() const { return battleMode; }
    // The map's art style, which names the folders of its city pictures (0: none).
    int getStyle() const { return style; }
    // Lockstep battles relayed by the server: every client must decide the
    // same, so no rule may hang on which player is local.
    bool isServerRun() const { return serverRun; }
    void setServerRun(bool relayed) { serverRun = relayed; }
    // The 10 % / 2-soldier limit on sending is lifted.
    bool getIsCloseSendtroopsRateLimit() const { return rateLimitClosed; }
    void setIsCloseSendtroopsRateLimit(bool closed) { rateLimitClosed = closed; }
    // A story battle on a corpse level (set by whoever builds the battle from
    // the story map): the local player's units start no fights on the march.
    bool isCorpseLevel() const { return corpseLevel; }
    void setCorpseLevel(bool corpse) { corpseLevel = corpse; }
    // The awards the battle's section may place (its set-up, alike on every
    // client; none outside mystery sections) and whether new ones are placed
    // every Conf_RandomModulBattleIntevalTime seconds of unpaused play.
    void setMysteryAwards(std::vector<MysteryAward> candidates, bool timed);
    // Awards for the neutral award cities (template 51204), one a city, in
    // map order: as many as the map has cities the local player does not
    // hold, drawn without repeats from the candidates by the battle's own
    // random numbers; those for which no such city is left are dropped.
    void onUpdateBattleGoods();
    BattleScriptSwitches& getSwitches() { return switches; }
    const BattleScriptSwitches& getSwitches() const { return switches; }

    // Retains the city; map order is the order of adding.
    void addCity(CCity* city);
    const std::vector<CCity*>& getCitys() const { return cities; }
    // The city of that map city id, or null.
    CCity* getCity(unsigned int mapCityId) const;
    // The first boss city an opponent of the local player holds (a boss rush's), or null.
    CCity* enemyBossCity() const;

    void addSoldier(CSoldier* soldier);
    void delSoldier(CSoldier* soldier);
    CLinkedList* getSoldiers() const { return soldiers; }
    // The units on the map whose owner has that character id.
    unsigned int getWalkSoldierCount(const std::string& charId) const;

    // Not owned; null hears nothing.
    void setStepListener(CMapStepListener* listener) { stepListener = listener; }
    // City orders (a side entering or leaving a city; casts are the sides'),
    // the opening's end and the story battle's start, which places the
    // first battle goods; the item-skill and map messages are accepted and
    // ignored.
    void handleMessage(CBaseMessage* message);

    // A friend's war soldiers were granted to the local player. Nothing on
    // the map changes: the reply reaches one client only, outside the logic
    // step, so soldiers it brought would have to come as an order.
    void friendWarSoldierArrive(const char* /*charId*/, const char* /*charName*/, int /*templateId*/) {}

    PathFinder* getAStar() const { return paths.get(); }
    CCollisionManager* getCollisionManager() const { return collision; }

    // The armies, the projectiles, the collision world, then unless the
    // battle is paused the script's step, the listener's and the battle-goods
    // timer's; last the listener's end of the world's step. Nothing while
    // map logic is paused.
    void managerSyncUpdate(double step) override;
    // The armies, the projectiles and the battle-goods timer after the processors.
    void writeState(CStateWriter& writer) const override;
    // Ends the world: the collision world goes, the cities are let go.
    void finish();

private:
    // The map's participant in the clock: it hears messages and writes no
    // state of its own (the world's state is written as the world's).
    class Listener : public CSyncEmbedProcessor {
    public:
        explicit Listener(CMapLayer* map) : map(map) {}
        void handleMessage(CBaseMessage* message) override { map->handleMessage(message); }

    private:
        CMapLayer* map;
    };

    explicit CMapLayer(int battleMode);
    bool buildCity(const pb::MapDef& map, int index);
    void onCityOrder(const CCityOptMsg& order);

    int battleMode;
    int style = 0;
    bool serverRun = false;
    bool rateLimitClosed = false;
    bool corpseLevel = false;
    BattleScriptSwitches switches;
    std::vector<CCity*> cities;
    CLinkedList* soldiers = nullptr;
    std::unique_ptr<PathFinder> paths;
    CCollisionManager* collision = nullptr;
    CMapStepListener* stepListener = nullptr;
    std::vector<MysteryAward> mysteryAwards;
    std::unique_ptr<RandomModulBattle> battleGoodsTimer;
    Listener listener{this};
};
