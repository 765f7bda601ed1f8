#pragma once

#include "pb/battle.pb.h"
#include "pb/pve.pb.h"

// Builds the set-up and the map of a battle the client runs alone on a PVE
// section: a story battle (also the robot and live modes, which reuse a
// section, and the debug battle) or a boss-rush battle. The local player
// comes from the player's own data (or, for a debug builder, from the debug
// battle's settings), every other player is an NPC of the PVE model's NPC
// table. The controller makes one builder per battle, calls build or
// buildBossRush, sets what they leave to it (the mode of a story battle)
// and starts the battle from getBroMsg and getMapInfo.
//
// A build that fails returns false with the records partly filled; the
// caller logs and starts nothing. An NPC whose record, default general or
// soldier is missing becomes an empty player (the battle's set-up skips
// it), and a war general without a template adds no general. Neither build
// clears the records first: a builder serves one battle. Main thread only.
//
//     CStoryBattleBuilder builder(false);
//     if (builder.build(battleId, section)) {
//         builder.getBroMsg()->set_battlemode(pb::STORY);
//         controller->onRecvBattleStart(*builder.getBroMsg(), *builder.getMapInfo());
//     }
class CStoryBattleBuilder {
public:
    // The chapter whose sections are the boss rush's maps.
    static constexpr int kBossRushChapter = 301;
    static constexpr const char* kBossCharId = "10000";

    explicit CStoryBattleBuilder(bool debug) : debug(debug) {}

    void setBattleId(unsigned int id) { setup.set_battleid(static_cast<int>(id)); }
    bool build(unsigned int battleId, const pb::PveMap* section);
    // The boss rush's map `stage` against `enemy`, the boss the server chose;
    // the local player's soldier weakened by the boss-rush battles it fought
    // before in the run.
    bool buildBossRush(unsigned int stage, const pb::BattlePlayerDef* enemy, int soldierBattles);
    // Fills `player` with the NPC, as far as its records go.
    static void buildNpcBattlePlayerInfo(unsigned int npcId, unsigned int team, unsigned int cityId,
                                         unsigned int initSoldiers, pb::BattlePlayerDef* player);
    // Adds the war general of a template to an NPC player; nothing for id 0 or an unknown template.
    static void buildNpcBattleGeneralInfo(unsigned int generalTemplateId, pb::BattlePlayerDef* player);

    pb::msg_BattleLoadingStartBro* getBroMsg() { return &setup; }
    pb::MapDef* getMapInfo() { return &map; }

private:
    // The section's story script, map id and map file.
    bool loadSection(const pb::PveMap& section);
    // The local player at its start city, team 1, its line-up scaled by `ratio`.
    bool addLocalPlayer(const pb::PveMap& section, float ratio, bool fromDebugSettings);
    void addNpcPlayers(const pb::PveMap& section);

    bool debug;
    pb::msg_BattleLoadingStartBro setup;
    pb::MapDef map;
};
