/*
 * Fills the shared data singletons with one small, consistent set of rows before each test. Map,
 * NPC and section data refer to each other by id or path, so an id changed in one place has to
 * change in the others. Files are written before the loader that reads them runs, and the player's
 * power is refreshed after the rows it may draw on. Derived tests then use the section, the
 * constants and the registry directly.
 */
#pragma once

// The tables and model data a battle builder reads, small: a three-city
// map file (map cities 1-3 of template 301 in a row, 1200 x 720), the PVE
// section 1-2 on it with one NPC, the NPC's general and soldier templates,
// a PVP map of each robot mode on the same file, the battle constants and
// a local player "c1" of level 12 whose formation 1 fields soldier 900.
#include "DataFiles.h"
#include "battle/BattleDataManager.h"
#include "battle/include/BattleTableRows.h"
#include "model/data/AbilityData.h"
#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "pb/pve.pb.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {

class BuilderFixture : public testing::Test {
protected:
    static constexpr int kCityTemplate = 301;
    static constexpr int kNpc = 101;
    static constexpr const char* kMapFile = "battle/map/ford.xml";

    void SetUp() override
    {
        std::string blocks;
        // The grid has 120 x 72 = 8640 cells, which makes each cell 10 x 10 on the 1200 x 720 map.
        // The first cell has no comma, so the list neither starts nor ends with one.
        for (int cell = 0; cell < 120 * 72; ++cell) {
            blocks += cell == 0 ? "0" : ",0";
        }
        // Each city entry reads map city id, template, x, y: "2,301,600,300" puts city 2 of
        // template 301 at 600, 300.
        files.files.resource(kMapFile,
                             "<map><id>5001</id><name>Ford</name><width>1200</width><height>720</height>"
                             "<blockInfo>" +
                                 blocks +
                                 "</blockInfo><cityInfo>1,301,200,300|2,301,600,300|3,301,1000,300"
                                 "</cityInfo></map>");
        // Some ids lead nowhere: NPC 101 has 0 as its second general and 2999 as its third, which
        // gets no template below, and NPC 103 names soldier 977, which has none either.
        files.ship("dbc/npc_info.json", R"({"Items": [
            {"NpcId": 101, "NpcName": "Raider", "NpcSysName": "raider", "NpcLevel": 25, "WarSoldierTemplateId": 900,
             "DefaultWarGeneralId": 2001, "WarGeneral1Id": 2002, "WarGeneral2Id": 0, "WarGeneral3Id": 2999,
             "WarGeneral4Id": 2004},
            {"NpcId": 102, "NpcName": "Scout", "NpcLevel": 9, "WarSoldierTemplateId": 900,
             "DefaultWarGeneralId": 2001},
            {"NpcId": 103, "NpcName": "Lost", "NpcLevel": 9, "WarSoldierTemplateId": 977,
             "DefaultWarGeneralId": 2001}]})");
        // Reads the JSON just written, so it has to come after the ship call.
        PVEData::getInstance()->loadNpcInfoConfigs("dbc/");
        section.set_mapid(5001);
        section.set_chapter(1);
        section.set_section(2);
        // The path of the map file travels in this field, and the map id above equals the id
        // inside that file.
        section.set_star1conddesc(kMapFile);
        section.set_resourceurl("map/ford.jpg");
        section.set_storyurl("battle/story/ford.lua");
        section.set_style(3);
        section.set_hascloud(true);
        section.set_startposinfo("1");
        section.set_npcinfo("101,2,3,40");

        auto& generals = GeneralData2::getInstance()->generalTemplateMap;
        // The helper sets abilities 11 and 12 for each general; only 2001 gets a third one.
        general(2001, "Raider Chief", 50).set_innateability3id(13);
        general(2002, "Archer", 60);
        general(2004, "Lancer", 70);
        // The leader's own attributes.
        generals[1].set_attack(100);
        generals[1].set_defence(40);
        generals[1].set_conscribe(50);
        generals[1].set_walkspeed(100);

        pb::SoldierTemplateDef soldier;
        soldier.set_templateid(900);
        soldier.set_resource("soldier/pike");
        // Calls six setters through member pointers, so these attributes all become 30; conscribe
        // and walk speed differ and are set apart.
        for (auto set : {&pb::SoldierTemplateDef::set_attack, &pb::SoldierTemplateDef::set_defence,
                         &pb::SoldierTemplateDef::set_crit, &pb::SoldierTemplateDef::set_anticrit,
                         &pb::SoldierTemplateDef::set_hit, &pb::SoldierTemplateDef::set_evade}) {
            (soldier.*set)(30);
        }
        soldier.set_conscribe(45);
        soldier.set_walkspeed(110);
        SoldierData::getInstance()->setSoldierTemplate(soldier);

        pb::CharDef& self = *PlayerInfoData::getInstance()->mutableCharDef();
        self.set_charid("c1");
        self.set_charname("Lan");
        self.set_level(12);
        pb::BattleFormationConfigDef formation;
        formation.set_formationid(1);
        formation.set_warsoldiertemplateid(900);
        CharacterData::getInstance()->storeBattleFormationConfig(formation);
        // Comes last among the player's data, after level, formation, soldier and leader
        // attributes are stored, so that the refresh can see them.
        AbilityData::getInstance()->refreshCharacterPowerDef(false, FIGHTING_REFRESH_ALL);

        // The three rows differ only in their id, so a test that picks one changes nothing else
        // about the map.
        for (unsigned int mapId : {150u, 200001u, 212001u}) {
            _GamePvpMap row;
            row.MapId = mapId;
            row.ConfigPath = kMapFile;
            row.BgPath = "map/pvp.jpg";
            row.MaxPlayers = 2;
            row.StartPosInfo = R"({"1": [1], "2": [3], "3": [2]})";
            row.Style = 4;
            registry()->addGamePvpInfo(row);
        }
        constants.Conf_Ranksports_Value_A = 4000;
        constants.Conf_Ranksports_Value_B = 1;
        constants.Conf_Ranksports_Value_C = 0.2f;
        // The registry is given the address of a member, not a temporary, so the constants must
        // live as long as it may read them.
        registry()->setBattleDef(&constants);
    }
    // Takes the pointer back before the fixture and its constants are destroyed; otherwise the
    // shared registry would keep a dangling address.
    void TearDown() override { registry()->setBattleDef(nullptr); }

    // Makes or reuses the row for the id and returns it, so a caller can set more fields on it.
    // The resource comes from the name: "Archer" gives "Archer.png".
    pb::GeneralTemplateDef2& general(int id, const char* name, int skill)
    {
        pb::GeneralTemplateDef2& record = GeneralData2::getInstance()->generalTemplateMap[id];
        record.set_templateid(id);
        record.set_name(name);
        record.set_resource(std::string(name) + ".png");
        record.set_skillid(skill);
        record.set_innateability1id(11);
        record.set_innateability2id(12);
        return record;
    }

    static CBattleDataManager* registry() { return CBattleDataManager::sharedBattleDataManager(); }

    DataFiles files{false};
    // SetUp fills this record but registers it nowhere, so a test can alter it before handing it
    // on.
    pb::PveMap section;
    BattleDef constants;
};

}  // namespace vela::test
