#include "TwinTables.h"

#include "battle/BattleDataManager.h"
#include "battle/city/CityDataDef.h"

using namespace twin_rows;

namespace {

template <typename T>
const T* find(const std::map<int, T>& rows, int id)
{
    auto it = rows.find(id);
    return it != rows.end() ? &it->second : nullptr;
}

// A skill row of the generals: a click skill with a cooldown, whose target,
// condition and act groups pair by index.
pb::SkillDef& clickSkill(std::map<int, pb::SkillDef>& skills, int id, const char* target, const char* cond,
                         const char* act)
{
    pb::SkillDef& skill = skills[id];
    skill.set_skillid(id);
    skill.set_target(target);
    skill.set_triggerpoint("click");
    skill.set_triggercond(cond);
    skill.set_triggeract(act);
    skill.set_cooldown(2500);
    return skill;
}

}  // namespace

void TwinTables::fill()
{
    fillSideSkills();
    fillGeneralSkills();
    fillGenerals();
    fillEndingSkills();
}

// The north's skill hits at most three enemy units anywhere, each with a
// chance, and slows them (a state others may steal); the south's anger
// skill hits two units or cities at a time and copies what it hits; a held
// city shrugs off part of a hit with a chance.
void TwinTables::fillSideSkills()
{
    pb::SkillDef& north = skills[kNorthSkill];
    north.set_skillid(kNorthSkill);
    north.set_target("0, ,1 8 1 3");
    north.set_triggerpoint("click");
    north.set_triggercond("rate 70");
    north.set_triggeract("decrease_soldier 2 0 10;astate 701 0");
    north.set_cooldown(3000);
    pb::SkillStateDef& slow = states[kSlowState];
    slow.set_skillstateid(kSlowState);
    slow.set_statetype(1);
    slow.set_duration(2000);
    slow.set_iscanoverlap(true);
    slow.set_iscanremove(true);
    slow.set_iscansteal(true);
    slow.set_triggerpoint("immediately");
    slow.set_target("2");
    slow.set_triggeract("attach_attack 0 -20;attach_walkspeed 0 -30");
    pb::SkillDef& city = skills[kCitySkill];
    city.set_skillid(kCitySkill);
    city.set_secondtype(10000);
    city.set_castpoint("be_attack");
    city.set_triggerpoint("x");
    city.set_target("1");
    city.set_triggercond("rate 50");
    city.set_triggeract("resist_harm 1 1 20");
    city.set_cooldown(500);
    AngerSkillRecord& anger = angers[kSouthAnger];
    anger.skillId = kSouthAnger;
    anger.coolDown = 4000;
    anger.duration = 3000;
    anger.execInterval = 1000;
    anger.targetType = 3;
    anger.targetForce = 8;
    anger.targetCount = 2;
    anger.cityExecAct = "decrease_soldier 3";
    anger.soldierExecCond = "rate 80";
    anger.soldierExecAct = "decrease_soldier 2;astate 701 -2;clone_soldier 1";
}

// The generals' skills, each condition filtering its group's targets:
// - control: enemy units above a tenth of their maximum are taken with a
//   chance, turned, and led to the side's first city below 1000 soldiers;
// - steal: copies the slows of enemy units without the clone state onto
//   the side's own units, which gain the clone state too;
// - clone: own units below nine tenths of their maximum gain the clone
//   state, and own cities grow by the kind their general made them.
// A unit with the clone state, as it attacks, now and then steals the
// slows of the unit it attacks and makes a timed copy of itself.
void TwinTables::fillGeneralSkills()
{
    clickSkill(skills, kControlSkill, "0, ,1 8 1 2#0, ,2 2 1 1", "greater_soldiers 0 10#less_soldiers 1000",
               "control_soldier 70;change_control_soldier_owner 0#control_soldier_goto");
    clickSkill(skills, kStealSkill, "0, ,1 8 1 3#0, ,1 2 1 3", "nostate 702#rate 90",
               "copy_state 1 0#attach_control_state;astate 702 0");
    clickSkill(skills, kCloneSkill, "0, ,1 2 1 2#0, ,2 2 1 3#0, ,2 2 1 3#0, ,2 2 1 3",
               "less_soldiers 0 90#need_city_type 1#need_city_type 2#need_city_type 3",
               "astate 702 0#increase_soldier 3#increase_soldier 4#increase_soldier 5");
    pb::SkillStateDef& clone = states[kCloneState];
    clone.set_skillstateid(kCloneState);
    clone.set_statetype(2);
    clone.set_duration(5000);
    clone.set_iscanremove(true);
    clone.set_triggerpoint("to_attack");
    clone.set_target("16#2");
    clone.set_triggercond("rate 40#rate 60");
    clone.set_triggeract("steal_state 1 0#attach_control_state;create_clone_soldier 2 1500");
    pb::SkillStateDef& guard = states[kGuardState];
    guard.set_skillstateid(kGuardState);
    guard.set_triggerpoint("immediately");
    guard.set_target("1");
    guard.set_triggeract("attach_defence 0 15");
}

// Three generals, one of each kind: the tower general makes its city fire,
// the store general raises its city's maximum and recruiting, the mill
// general lends the side's cities and units bonuses. The tower general's
// ability guards the city it stands in.
void TwinTables::fillGenerals()
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    const struct {
        int id;
        int type;
        int quality;
    } kinds[] = {{kTowerGeneral, 1, 4}, {kStoreGeneral, 2, 5}, {kMillGeneral, 3, 3}};
    for (const auto& kind : kinds) {
        pb::GeneralTemplateDef2& general = generals[kind.id];
        general.set_templateid(kind.id);
        general.set_type(kind.type);
        general.set_quality(kind.quality);
        general.set_cityid(900 + kind.id);
        general.set_sound("twin");
    }
    AttackGeneralCityDef tower;
    tower.CityId = 900 + kTowerGeneral;
    tower.BulletId = 71;
    tower.AttackRadius = 150;
    tower.FireIntervalTime = 1100;
    tower.AttackTargetForce = 8;
    tower.BulletHarm = 3;
    registry->addAttackGeneralCity(tower);
    ConscribeGeneralCityDef store;
    store.CityId = 900 + kStoreGeneral;
    store.ConscribeSpeed = 40;
    store.CityMaxSoldier = 50;
    registry->addConscribeGeneralCity(store);
    SynthesizeGeneralCityDef mill;
    mill.CityId = 900 + kMillGeneral;
    mill.Attack = 10;
    mill.Defence = 12;
    mill.Conscribe = 15;
    mill.WalkSpeed = 8;
    mill.Crit = 5;
    mill.AntiCrit = 4;
    mill.Hit = 6;
    mill.Evade = 7;
    registry->addSynthesizeGeneralCity(mill);
    pb::InnateAbilityDef& guard = abilities[kGuardAbility];
    guard.set_innateabilityid(kGuardAbility);
    guard.set_skillstateid(kGuardState);
    guard.set_attackinc(6);
    guard.set_defenceincrate(5);
    guard.set_walkspeedinc(3);
}

// The sides' skills of the battles that end, and what they hand on: every
// act on a hit being worked out (added, resisted, absorbed, sucked,
// rebounded, spread, turned into soldiers), every attribute attached, and
// targets found around the first ones by range and by distance.
// - storm (the north's): up to four enemy units lose soldiers by count,
//   rate and maximum, and the north's own units gain fury and drill;
// - shield (the south's): its units gain the ward, its cities soldiers;
// - fury (to_attack): the hit on the attacked unit grows and is sucked back,
//   and spreads to two enemies within range of the attacker;
// - ward (be_attack): the hit shrinks, part of it is absorbed, part
//   rebounds on the attacker and the two enemies nearest, and now and then
//   the whole hit turns into soldiers of the unit's home;
// - drill (immediately): every attribute of the unit, by value or rate;
// - keep (a city's, be_attack): the keep absorbs part of the hit and strikes
//   the attacker and the enemies around it, and the attacker's home.
void TwinTables::fillEndingSkills()
{
    clickSkill(skills, kStormSkill, "0, ,1 8 1 4#0, ,1 2 1 6", "rate 90#rate 100",
               "decrease_soldier 1 5 5;astate 701 0#astate 704 0;astate 706 0");
    clickSkill(skills, kShieldSkill, "0, ,1 2 1 6#0, ,2 2 1 3", "rate 100#rate 100",
               "astate 705 0#increase_soldier 2 5 10;attach_conscribe_speed 3 10");
    const struct {
        int id;
        int type;  // each of its own: a state of a type a unit holds already replaces it
        const char* point;
        const char* target;
        const char* cond;
        const char* act;
    } kStates[] = {
        {kFuryState, 3, "to_attack", "16, ,1 8 1 1#2,range 150 2,3 8 0 3", "rate 70#rate 60",
         "attach_harm 15 4 10;suck_harm 1 25#area_harm 30 20"},
        {kWardState, 4, "be_attack", "2#16,distance 2,1 8 1 3#1", "rate 80#rate 50#rate 20",
         "resist_harm 15 2 10;absorb_harm 3 12#rebound_harm 20 10 1#transform_harm 30"},
        {kDrillState, 5, "immediately", "2", "",
         "attach_attackInterval 0 -10;attach_walkspeed_value 0 20;attach_attack 5 0;attach_defence 0 5;"
         "attach_crit 0 10;attach_anticrit 4 0;attach_evade 0 5;attach_hit 3 0;attach_walkspeed 2 0"},
    };
    for (const auto& row : kStates) {
        pb::SkillStateDef& state = states[row.id];
        state.set_skillstateid(row.id);
        state.set_statetype(row.type);
        state.set_duration(4000);
        state.set_iscanremove(true);
        state.set_triggerpoint(row.point);
        state.set_target(row.target);
        state.set_triggercond(row.cond);
        state.set_triggeract(row.act);
    }
    pb::SkillDef& keep = skills[kKeepSkill];
    keep.set_skillid(kKeepSkill);
    keep.set_secondtype(10000);
    keep.set_castpoint("be_attack");
    keep.set_triggerpoint("x");
    keep.set_target("1#16,range 200 0,1 8 1 3#8");
    keep.set_triggercond("rate 60#rate 60#rate 40");
    keep.set_triggeract("absorb_harm 1 5;attach_harm 2 1 0#rebound_harm 30 10 0#decrease_soldier 2");
    keep.set_cooldown(700);
}

const pb::SkillDef* TwinTables::getSkill(int id) const
{
    return find(skills, id);
}

const pb::SkillStateDef* TwinTables::getSkillState(int id) const
{
    return find(states, id);
}

const AngerSkillRecord* TwinTables::getAngerSkill(int id) const
{
    return find(angers, id);
}

const pb::GeneralTemplateDef2* TwinTables::getGeneralTemplate(int id) const
{
    return find(generals, id);
}

const pb::InnateAbilityDef* TwinTables::getInnateAbility(int id) const
{
    return find(abilities, id);
}
