#pragma once

// A small battle on the view stage: a 1200 x 720 open map with three
// common cities in a row (map-data x 200, 600, 1000), the players "red"
// (team 1, city 1) and "blue" (team 2, city 3), the battle constants, and
// a controller that records what the root layer asks of it. start() builds
// the battle as the controller does; the layer is put on the stage's scene
// unless asked not to (nothing then draws it or runs its schedules).
// drawWhole() gives the cities pictures, the sides soldiers in armatures
// and "red" a skill of its own (kSkill, which adds soldiers).
#include "OpenBattle.h"
#include "ViewStage.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleTemplates.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/layer/BattleController.h"
#include "battle/layer/BattleLayer.h"
#include "battle/player/BattlePlayer.h"
#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/SkillData.h"
#include "pb/battle.pb.h"
#include "pb/skill.pb.h"
#include "pb/soldier.pb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// The soldier template kSoldier, the skill kSkill and the state kState,
// which shows "fx/spark" and plays kStateSound while it lasts.
struct StageTables : BattleTemplates {
    static constexpr int kSoldier = 7;
    static constexpr int kSkill = 8;
    static constexpr int kState = 9;
    static constexpr const char* kStateSound = "sound/battle/state.mp3";

    StageTables()
    {
        soldier.set_resource("soldier_10001");
        skill.set_skillid(kSkill);
        skill.set_target("1");
        skill.set_triggerpoint("x");
        skill.set_triggeract("increase_soldier 1");
        state.set_skillstateid(kState);
        state.set_durationanim("fx/spark");
        state.set_durationsound(kStateSound);
        state.set_duration(-1);
    }
    const pb::SoldierTemplateDef* getSoldierTemplate(int id) const override
    {
        return id == kSoldier ? &soldier : nullptr;
    }
    const pb::SkillDef* getSkill(int id) const override { return id == kSkill ? &skill : nullptr; }
    const pb::SkillStateDef* getSkillState(int id) const override { return id == kState ? &state : nullptr; }

    pb::SoldierTemplateDef soldier;
    pb::SkillDef skill;
    pb::SkillStateDef state;
};

struct RecordingController : BattleController {
    bool isNewbie() const override { return newbie; }
    bool isLoadingTimeout(const std::string& charId) const override { return charId == timedOut; }
    bool isMysteryMode() const override { return mystery; }
    bool isCorpseMode() const override { return corpse; }
    void sendBattleResult(const pb::msg_PlayerReportBattleResultReq& report) override { reports.push_back(report); }
    void giveUp() override { ++givenUp; }
    int bossRushBossSoldiers() const override { return bossSoldiers; }
    void setBossRushBossCitySoldier(unsigned int soldiers) override { keptBossSoldiers = static_cast<int>(soldiers); }
    bool mysteryAward(int awardId, pb::PD_GameAwardInfo& award) const override
    {
        const auto known = awards.find(awardId);
        if (known != awards.end()) {
            award = known->second;
        }
        return known != awards.end();
    }

    bool newbie = false;
    bool mystery = false;
    bool corpse = false;
    std::string timedOut;
    std::vector<pb::msg_PlayerReportBattleResultReq> reports;
    int givenUp = 0;
    std::map<int, pb::PD_GameAwardInfo> awards;
    int bossSoldiers = 0;
    int keptBossSoldiers = -1;
};

class BattleStage : public testing::Test {
protected:
    static constexpr int kCityTemplate = 301;
    static constexpr float kFrame = 1.0f / 30;

    BattleStage()
    {
        open_battle::setSureHitConstants(def);
        def.Conf_PVP_FIGHT_TIME = 180;
        map.set_mapwidth(1200);
        map.set_mapheight(720);
        std::string blocks;
        for (int cell = 0; cell < 120 * 72; ++cell) {
            blocks += cell == 0 ? "0" : ",0";
        }
        map.set_mapblockdata(blocks);
        map.set_bgresource("ui_background/hall_bg.jpg");
        for (int id = 1; id <= 3; ++id) {
            pb::MapCityDef* city = map.add_citys();
            city->set_mapcityid(id);
            city->set_cityid(kCityTemplate);
            city->set_x(200 + 400 * (id - 1));
            city->set_y(300);
        }
        players = {player("red", 1, 1), player("blue", 2, 3)};
    }

    void SetUp() override
    {
        // The soldiers' run phases draw on the C library's sequence: every
        // battle here starts it alike, whatever ran before.
        std::srand(1);
        registry()->setBattleDef(&def);
        pb::CityDef city;
        city.set_cityid(kCityTemplate);
        city.set_citytype(pb::CityDef::common_ultra_large);
        city.set_maxsoldiers(100);
        city.set_defsoldiers(5);
        city.set_iscanconscribe(true);
        city.mutable_battleproperty()->set_conscribe(10);
        city.mutable_battleproperty()->set_attack(100);
        registry()->addCityDefInfo(city);
        // In place of the start-up's controller.
        BattleController::install(nullptr);
        BattleController::install(&controller);
    }

    void TearDown() override
    {
        if (battle != nullptr) {
            dropBattle();
        }
        if (&BattleTemplates::current() == &tables) {
            BattleTemplates::install(nullptr);
            SkillData::getInstance()->skills.erase(StageTables::kSkill);
        }
        BattleController::install(nullptr);
        registry()->setBattleDef(nullptr);
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    static pb::BattlePlayerDef player(const char* id, int team, int cityId)
    {
        pb::BattlePlayerDef info;
        info.set_charid(id);
        info.set_charname(std::string(id) + " name");
        info.set_team(team);
        info.set_level(1);
        info.mutable_property()->set_conscribe(50);
        info.mutable_property()->set_walkspeed(100);
        info.add_initcitys()->set_cityid(cityId);
        return info;
    }

    // Pictures for the cities, armatures for the soldiers, 80 soldiers in
    // each side's city, and the skill for "red" (level 7, so its HUD plays).
    void drawWhole()
    {
        BattleTemplates::install(nullptr);
        BattleTemplates::install(&tables);
        SkillData::getInstance()->skills[StageTables::kSkill] = tables.skill;
        registry()->getCityDefInfo(kCityTemplate)->set_resource("city_large");
        def.Conf_InitMoraleValue = 10;
        def.Conf_MoraleMaxValue = 100;
        def.Conf_TriggerSkillConsumeMoraleValue = 10;
        for (pb::BattlePlayerDef& info : players) {
            info.set_warsoldiertemplateid(StageTables::kSoldier);
            info.set_level(7);
            info.mutable_initcitys(0)->set_initsoldiers(80);
        }
        players[0].set_skillid(StageTables::kSkill);
    }

    // Where a city is touched: its map point, 40 to the right on screen.
    vela::VLPoint screenOf(unsigned int id) const
    {
        return vela::VLPoint(static_cast<float>(city(id)->getXPos()) + 40, static_cast<float>(city(id)->getYPos()));
    }

    // The battle built as the controller builds it; false where it stops.
    bool start(unsigned int mode, bool onStage = true, bool clientMode = false)
    {
        registry()->setBattleMode(static_cast<int>(mode));
        for (const pb::BattlePlayerDef& info : players) {
            registry()->addBattlePlayer(info);
        }
        battle = CBattleLayer::create();
        battle->retain();
        if (!battle->initWar(7, mode, clientMode, map, storyScript)) {
            return false;
        }
        registry()->setSelfCharId("red");
        for (const pb::BattlePlayerDef& info : players) {
            if (!battle->playerEnter(info)) {
                return false;
            }
        }
        battle->startWar();
        if (onStage) {
            stage.scene()->addChild(battle);
        }
        return true;
    }

    // Ends the battle, takes its layer off the stage and lets it go, so
    // that start() may build the next.
    void dropBattle()
    {
        battle->finishWar();
        battle->removeFromParent();
        battle->release();
        battle = nullptr;
    }

    // Logic steps through display frames (one step at most each), ticking
    // the server time as needed.
    void logicSteps(unsigned int count)
    {
        const unsigned int until = clock()->getFrameCount() + count;
        for (int frame = 0; frame < 10000 && clock()->getFrameCount() < until && !battle->getIsOver(); ++frame) {
            if (clock()->getLogicElapseTime() + kFrame > clock()->getServerTime()) {
                clock()->onServerTick();
            }
            if (battle->getParent() != nullptr) {
                stage.step();
            } else {
                battle->update(kFrame);
            }
        }
    }

    CCity* city(unsigned int id) const { return battle->getMapLayer()->getCity(id); }
    static CBattleDataManager* registry() { return CBattleDataManager::sharedBattleDataManager(); }
    static CSyncManager* clock() { return CSyncManager::sharedSyncManager(); }

    vela::test::ViewStage stage;
    BattleDef def;
    pb::MapDef map;
    std::vector<pb::BattlePlayerDef> players;
    RecordingController controller;
    StageTables tables;
    CBattleLayer* battle = nullptr;
    // The module of the story modes' script; none when null.
    const char* storyScript = nullptr;
};
