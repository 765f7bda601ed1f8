#pragma once

#include "pb/battle.pb.h"

#include <cstdint>
#include <string>
#include <vector>

struct _GamePvpMap;

// Builds the set-up and the map of a battle on a PVP map ("dbc/pvp_map.json"
// in the battle's registry): build completes a set-up the server sent for a
// battle between players; buildRobot makes, on the client alone, a battle of
// the local player (team 1) against a robot (team 2, a copy of another
// player's record) in the robot-sports, rank-sports and street-rush modes,
// and in the general mode (CGeneralBattleBuilder), which plays as robot
// sports does.
//
// The robot modes take the players' start cities from the map's start-city
// sets, the JSON object of its StartPosInfo whose members "1" to "4" are
// arrays of map city ids (elements that are no integer skipped). Robot
// sports gives set "1" to the local player and "2" to the robot; the other
// modes draw a set for the robot, then another for the local player (call
// id 0 of the registry's generator, so the battle's seeded sequence stays
// untouched). In rank sports the robot's attributes scale with the gap of
// fighting power: by 1 - C x r^B, r = gap / A within [0, 1], weaker when
// the local player is stronger and by 1 + C x r^B stronger when it is
// weaker (A, B, C: the battle constants Conf_Ranksports_Value_A/B/C).
//
// A build that fails returns false with the records partly filled; the
// caller reports it. A builder serves one battle: the map is only appended
// to. Main thread only.
//
//     CSportsBuilder builder(false);
//     if (builder.buildRobot(battleId, opponent, pb::RANK_SPORTS, 0, nullptr)) {
//         controller->onRecvBattleStart(*builder.getBroMsg(), *builder.getMapInfo());
//     }
class CSportsBuilder {
public:
    static constexpr unsigned int kRankSportsMap = 200001;
    static constexpr unsigned int kRobotSportsMap = 212001;

    explicit CSportsBuilder(bool debug) : debug(debug) {}

    bool build(const pb::msg_BattleLoadingStartBro& received);
    // `streetRushValue` and `generalIds` go to the local player's line-up in street rush only.
    bool buildRobot(unsigned int battleId, const pb::BattlePlayerDef& robot, pb::BattleMode mode, int streetRushValue,
                    const std::vector<std::string>* generalIds);

    pb::msg_BattleLoadingStartBro* getBroMsg() { return &setup; }
    pb::MapDef* getMapInfo() { return &map; }

private:
    bool loadMap(const _GamePvpMap& record);
    void takeMapLook(const _GamePvpMap& record);
    bool buildLocalPlayer(pb::BattleMode mode, int streetRushValue, const std::vector<std::string>* generalIds,
                          pb::BattlePlayerDef& self) const;
    bool buildAgainst(unsigned int battleId, const pb::BattlePlayerDef& self, int64_t ownPower,
                      const pb::BattlePlayerDef& robot, pb::BattleMode mode);
    bool placePlayers(const _GamePvpMap& record, pb::BattleMode mode, pb::BattlePlayerDef& self,
                      pb::BattlePlayerDef& robot);
    // False without the battle constants.
    bool scaleRankSportsRobot(int64_t ownPower, pb::BattlePlayerDef& robot);

    bool debug;
    pb::msg_BattleLoadingStartBro setup;
    pb::MapDef map;
};
