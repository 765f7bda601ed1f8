#pragma once

// The small battle of CityFixture with skill tables in place: skills, skill
// states, innate abilities, anger skills and general templates are what a
// test puts into `tables`; orders loop back into the clock. Units made by
// hand (unit()) march nowhere: they stand where they are put.
#include "../city/CityFixture.h"
#include "battle/BattleTemplates.h"
#include "battle/player/AngerSkill.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/player/Skill.h"
#include "battle/player/SkillState.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "pb/general.pb.h"
#include "pb/innate_ability.pb.h"
#include "pb/skill.pb.h"
#include "pb/soldier.pb.h"

#include <map>

class FixtureTemplates : public BattleTemplates {
public:
    const pb::SkillDef* getSkill(int id) const override { return find(skills, id); }
    const pb::SkillStateDef* getSkillState(int id) const override { return find(states, id); }
    const pb::InnateAbilityDef* getInnateAbility(int id) const override { return find(innates, id); }
    const AngerSkillRecord* getAngerSkill(int id) const override { return find(angers, id); }
    const pb::GeneralTemplateDef2* getGeneralTemplate(int id) const override { return find(generals, id); }
    const pb::SoldierTemplateDef* getSoldierTemplate(int id) const override { return find(soldiers, id); }
    int savedSendtroopsRate() const override { return savedRate; }
    bool isSendtroopsByAI() const override { return sendtroopsByAI; }

    // A skill record with the given texts; fires on click unless boss.
    pb::SkillDef& skill(int id, const std::string& target, const std::string& act, const std::string& cond = "")
    {
        pb::SkillDef& row = skills[id];
        row.set_skillid(id);
        row.set_target(target);
        row.set_triggerpoint("x");
        row.set_triggeract(act);
        row.set_triggercond(cond);
        return row;
    }
    pb::SkillStateDef& state(int id, int duration, const std::string& point = "", const std::string& target = "",
                             const std::string& act = "")
    {
        pb::SkillStateDef& row = states[id];
        row.set_skillstateid(id);
        row.set_duration(duration);
        row.set_iscanremove(true);
        row.set_triggerpoint(point);
        row.set_target(target);
        row.set_triggeract(act);
        return row;
    }

    std::map<int, pb::SkillDef> skills;
    std::map<int, pb::SkillStateDef> states;
    std::map<int, pb::InnateAbilityDef> innates;
    std::map<int, AngerSkillRecord> angers;
    std::map<int, pb::GeneralTemplateDef2> generals;
    std::map<int, pb::SoldierTemplateDef> soldiers;
    int savedRate = 50;
    bool sendtroopsByAI = false;

private:
    template <typename T>
    static const T* find(const std::map<int, T>& rows, int id)
    {
        auto it = rows.find(id);
        return it != rows.end() ? &it->second : nullptr;
    }
};

class SkillFixture : public CityFixture {
protected:
    void SetUp() override
    {
        BattleTemplates::install(&tables);
        BattleOrders::install(&orders);
        CityFixture::SetUp();
        def.Conf_InitMoraleValue = 10;
        def.Conf_MoraleMaxValue = 100;
        def.Conf_MoraleRecoverInterval = 1;
        def.Conf_MoraleRecoverValue = 1;
        def.Conf_TriggerSkillConsumeMoraleValue = 10;
    }
    void TearDown() override
    {
        CityFixture::TearDown();
        BattleOrders::install(nullptr);
        BattleTemplates::install(nullptr);
    }

    // A side made now (after the tables are filled), on the clock.
    CBattlePlayer* side(const char* id, int team, int skillId = 0)
    {
        pb::BattlePlayerDef info;
        info.set_charid(id);
        info.set_team(team);
        info.set_level(1);
        info.set_skillid(skillId);
        CBattlePlayer* player = registry()->addBattlePlayer(info);
        clock()->registerProcessor(player);
        return player;
    }

    // A unit of `owner` with `soldiers`, standing at (x, y).
    CSoldier* unit(CBattlePlayer* owner, double soldiers, double x = 500, double y = 300)
    {
        CArmy* army = CArmyManager::sharedArmyManager()->createArmy(owner);
        auto* made = new CSoldier(++serial, army, map);
        made->init(soldiers, 20, 60, "", false);
        made->setMaxSoldiers(soldiers);
        made->setXPos(x);
        made->setYPos(y);
        map->addSoldier(made);
        made->autorelease();
        return made;
    }

    // A plain skill of the table, held by `holder`.
    CSkill* skillOn(CSkillOwner* holder, int id)
    {
        auto* made = new CSkill();
        made->init(tables.getSkill(id));
        holder->addSkill(made);
        return made;
    }

    FixtureTemplates tables;
    LoopbackBattleOrders orders;
    unsigned int serial = 0;
};
