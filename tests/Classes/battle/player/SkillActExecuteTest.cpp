// The acts applied to a small battle state: red's city 1 of 50 soldiers
// (maximum 100), a red unit of 40 and two blue units of 30 and 20, each
// row checked against counts and attributes worked out by hand.
#include "SkillFixture.h"
#include "SkillSpy.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleKinds.h"
#include "battle/player/SkillActExecute.h"
#include "battle/soldier/SoldierView.h"
#include "cocoa/VLArray.h"

#include <functional>

namespace {

// Views that keep what the unit last told them of its count.
struct RecordedFigures : SoldierViews {
    struct Figure : SoldierView {
        void setNumColor(int team) override { colour = team; }
        void showSoldierNum() override { countShown = true; }
        void hideSoldierNum() override { countShown = false; }
        int colour = -1;
        bool countShown = true;
    };
    std::unique_ptr<SoldierView> createSoldierView(CSoldier&, const SoldierLook&) override
    {
        return std::make_unique<Figure>();
    }
};

class SkillActExecuteTest : public SkillFixture {
protected:
    void SetUp() override
    {
        SkillFixture::SetUp();
        city(1)->playerEnter(red, 50);
        city(1)->setMaxSoldiers(100);
        city(1)->setCurSoldiers(50, false);
        redUnit = unit(red, 40);
        blueUnit = unit(blue, 30);
        smallBlue = unit(blue, 20);
        // The holder's state, as a state act finds it: made by a skill of red.
        tables.state(60, -1);
        tables.skill(61, "", "");
        source = skillOn(city(1), 61);
        source->onAdded(red);
    }

    // A state held by `holder`, from a skill of red.
    CSkillState* stateOn(CSkillStateOwner* holder)
    {
        holder->addSkillState(60, 0, source);
        return lastState(holder);
    }
    static CSkillState* lastState(CSkillOwner* holder)
    {
        CSkillState* found = nullptr;
        // The list holds the holder's plain skills too.
        forEachContent<CSkill>(holder->getSkills(), [&](CSkill* skill) {
            if (auto* state = dynamic_cast<CSkillState*>(skill)) {
                found = state;
            }
        });
        return found;
    }
    void run(const std::string& text, CSkill* skill, std::initializer_list<vela::VLObject*> primary,
             std::initializer_list<vela::VLObject*> secondary = {}, double duration = 0)
    {
        std::unique_ptr<SkillAct> act = parseAct(text);
        vela::VLArray* a = vela::VLArray::create();
        vela::VLArray* b = vela::VLArray::create();
        for (vela::VLObject* unit : primary) {
            a->addObject(unit);
        }
        for (vela::VLObject* unit : secondary) {
            b->addObject(unit);
        }
        CSkillActExecute::execute(act.get(), skill, a, b, duration);
    }

    CSoldier* redUnit = nullptr;
    CSoldier* blueUnit = nullptr;
    CSoldier* smallBlue = nullptr;
    CSkill* source = nullptr;
    SkillSpy spy;
};

}  // namespace

TEST_F(SkillActExecuteTest, SoldierCountActs)
{
    struct Case {
        const char* act;
        double blueAfter;
        double cityAfter;
        float killed;
    } cases[] = {
        {"decrease_soldier 10", 20, 40, 10},
        {"decrease_soldier 10 0 50", 10, 20, 20},
        {"increase_soldier 0 10", 33, 60, 0},
        {"decrease_soldier 100", 0, 0, 100},
        // A tenth is no binary fraction: counts kept in float come out
        // 26.1000004 and 44.0999985, far off a double's rounding.
        {"decrease_soldier 1 0 10", 26.1, 44.1, 3.9},
        {"decrease_soldier", 30, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        blueUnit->setCurSoldier(30);
        city(1)->setCurSoldiers(50, false);
        red->setKillSoldierCount(0);
        run(c.act, source, {blueUnit, city(1)});
        EXPECT_DOUBLE_EQ(blueUnit->getCurSoldiers(), c.blueAfter);
        EXPECT_DOUBLE_EQ(city(1)->getCurSoldiers(), c.cityAfter);
        // Only soldier units credit kills, and the credit is the computed
        // decrease, not what the unit had.
        EXPECT_FLOAT_EQ(red->getKillSoldierCount(), c.killed);
    }
    EXPECT_EQ(red->getKillArmyCount(), 1u);
    // The change floats over the target, a loss and a gain each of its kind.
    spy.values.clear();
    blueUnit->setCurSoldier(30);
    run("decrease_soldier 10", source, {blueUnit});
    run("increase_soldier 4", source, {blueUnit});
    ASSERT_EQ(spy.values.size(), 2u);
    EXPECT_EQ(spy.values[0].unit, blueUnit);
    EXPECT_EQ(std::make_pair(spy.values[0].value, spy.values[0].kind), std::make_pair(10.0f, battle::kNumberSkill));
    EXPECT_EQ(std::make_pair(spy.values[1].value, spy.values[1].kind), std::make_pair(4.0f, battle::kNumberGain));
    red->setKillSoldierCount(0);
    // A dead unit is skipped; an ignoring state keeps decreases off but not increases.
    blueUnit->setCurSoldier(0.5);
    run("decrease_soldier 5", source, {blueUnit});
    EXPECT_FLOAT_EQ(red->getKillSoldierCount(), 0);
    CSkillState* state = stateOn(smallBlue);
    run("ignore_decrease_soldier", state, {});
    run("decrease_soldier 5", source, {smallBlue});
    EXPECT_DOUBLE_EQ(smallBlue->getCurSoldiers(), 20);
    run("increase_soldier 5", source, {smallBlue});
    EXPECT_DOUBLE_EQ(smallBlue->getCurSoldiers(), 25);
}

// A percentage of the maximum is of the city's maximum, but a boss city
// (types 21 and 26) counts its garrison as its maximum.
TEST_F(SkillActExecuteTest, AShareOfTheMaximumIsOfTheGarrisonInABossCity)
{
    struct Case {
        int type;
        double maximum;
        double before;
        double after;
    } cases[] = {
        {pb::CityDef::common_ultra_large, 200, 50, 70},
        {pb::CityDef::boss, 200, 300, 330},
        {pb::CityDef::boss2, 100, 300, 330},
    };
    unsigned int id = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        pb::CityDef kind;
        kind.set_cityid(kCityTemplate + static_cast<int>(id));
        kind.set_citytype(static_cast<pb::CityDef::CityType>(c.type));
        kind.set_maxsoldiers(100);
        registry()->addCityDefInfo(kind);
        CCity* made = CCity::create(map, id, kind.cityid());
        made->init(100, 600);
        map->addCity(made);
        made->addToWorld();
        made->playerEnter(red, 0);
        made->setMaxSoldiers(c.maximum);
        made->setCurSoldiers(c.before, false);
        run("increase_soldier 0 10", source, {made});
        EXPECT_DOUBLE_EQ(made->getCurSoldiers(), c.after);
        ++id;
    }
}

TEST_F(SkillActExecuteTest, StateAndAttachmentActs)
{
    tables.state(70, 3000).set_statetype(1);
    tables.state(71, 3000).set_statetype(1);
    tables.state(72, 3000).set_statetype(0);
    run("astate 70 0", source, {blueUnit, blueUnit, smallBlue});
    EXPECT_TRUE(blueUnit->isHasSkillState(70));
    EXPECT_EQ(blueUnit->getSkillStateIds()->count(), 1u);
    run("astate 71", source, {blueUnit});
    EXPECT_FALSE(blueUnit->isHasSkillState(71));
    run("astate 71 -2", source, {blueUnit}, {}, 1500);
    run("astate 72 0", source, {blueUnit});
    run("rstate 1 0", source, {blueUnit});
    EXPECT_FALSE(blueUnit->isHasSkillState(70));
    EXPECT_FALSE(blueUnit->isHasSkillState(71));
    EXPECT_TRUE(blueUnit->isHasSkillState(72));
    run("rstate_specify 72", source, {blueUnit});
    EXPECT_FALSE(blueUnit->isHasSkillState(72));

    CSkillState* state = stateOn(city(1));
    const double attack = city(1)->getAttack();
    run("attach_attack 0 20", state, {});
    EXPECT_DOUBLE_EQ(state->getAttachAttack(), attack * 20 / 100);
    EXPECT_DOUBLE_EQ(city(1)->getAttack(), attack * 1.2);
    run("attach_attack 50 20", state, {});
    EXPECT_DOUBLE_EQ(state->getAttachAttack(), 50);
    run("attach_crit_rate 10", state, {});
    run("attach_crit_rate 10", state, {});
    EXPECT_DOUBLE_EQ(state->getAttach_Crit_Rate(), 0.2);
    run("attach_crit_multiples 0.5", state, {});
    EXPECT_DOUBLE_EQ(state->getAttach_Crit_Multiples(), 0.5);
    run("attach_conscribe_speed 2 15", state, {});
    EXPECT_DOUBLE_EQ(state->getAttach_ConscribeSpeed(), 2);
    EXPECT_DOUBLE_EQ(state->getAttach_ConscribeSpeedRate(), 15);
    run("inc_city_max_soldiers 20 0", state, {});
    EXPECT_DOUBLE_EQ(city(1)->getSkillMaxSoldiers(), 20);
    run("inc_bullet_harm 5", state, {});
    EXPECT_DOUBLE_EQ(state->getAttachBulletHarm(), 0);
    // Flags of states, and a plain skill that changes none.
    EXPECT_TRUE(city(1)->isCanToAttack());
    run("unable_toattack", source, {});
    EXPECT_TRUE(city(1)->isCanToAttack());
    run("unable_toattack", state, {});
    EXPECT_FALSE(city(1)->isCanToAttack());
    run("immunity_state 1", state, {});
    run("astate 70 0", source, {city(1)});
    EXPECT_FALSE(city(1)->isHasSkillState(70));
    run("astate 72 0", source, {city(1)});
    EXPECT_TRUE(city(1)->isHasSkillState(72));
    run("silence", source, {});
    EXPECT_TRUE(city(1)->isSilence());
}

TEST_F(SkillActExecuteTest, HarmActsChangeThePendingHit)
{
    CSkillState* state = stateOn(blueUnit);
    HarmNumeral* harm = HarmNumeral::create();
    blueUnit->setTempHarmNumeral(harm);
    struct Case {
        const char* act;
        double common;
        double extra;
        double crit;
        double skill;
        bool isCrit;
        double commonAfter;
        double extraAfter;
        double critAfter;
        double skillAfter;
    } cases[] = {
        {"attach_harm 1 10 50", 40, 0, 0, 5, false, 40, 0, 0, 35},
        {"attach_harm 8 10 100", 0, 0, 0, 10, false, 0, 0, 0, 30},
        {"resist_harm 3 30 0", 20, 50, 0, 0, false, 0, 40, 0, 0},
        {"resist_harm 1 0 50", 80, 0, 0, 0, false, 40, 0, 0, 0},
        {"resist_harm 5 30", 0, 0, 100, 0, true, 0, 0, 100, 0},
        {"resist_harm 5 30 0", 0, 0, 100, 0, true, 0, 0, 70, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        harm->setCommonHarm(c.common);
        harm->setExtraHarm(c.extra);
        harm->setCritHarm(c.crit);
        harm->setSkillHarm(c.skill);
        harm->isCrit = c.isCrit;
        run(c.act, state, {});
        EXPECT_DOUBLE_EQ(harm->getCommonHarm(), c.commonAfter);
        EXPECT_DOUBLE_EQ(harm->getExtraHarm(), c.extraAfter);
        EXPECT_DOUBLE_EQ(harm->getCritHarm(), c.critAfter);
        EXPECT_DOUBLE_EQ(harm->getSkillHarm(), c.skillAfter);
    }
    // A shield of 100 that has taken 90 takes 10 of a 30 hit, then ends.
    harm->setCritHarm(0);
    harm->isCrit = false;
    harm->setCommonHarm(90);
    run("absorb_harm 1 100", state, {});
    harm->setCommonHarm(30);
    run("absorb_harm 1 100", state, {});
    EXPECT_DOUBLE_EQ(harm->getCommonHarm(), 20);
    EXPECT_DOUBLE_EQ(state->getAbsorbHarm(), 100);
    state->syncSkillUpdate(clock()->getLogicElapsed());
    state->syncSkillUpdate(clock()->getLogicElapsed());
    EXPECT_FALSE(blueUnit->isHasSkillState(60));
}

TEST_F(SkillActExecuteTest, HarmIsPassedOnAndTurnedIntoHealing)
{
    CSkillState* state = stateOn(city(1));
    HarmNumeral* harm = HarmNumeral::create();
    harm->setCommonHarm(100);
    city(1)->setTempHarmNumeral(harm);
    // 50 % shared by five targets to the two primary, 20 % to the three secondary.
    CSoldier* more[] = {unit(blue, 30), unit(blue, 30)};
    run("rebound_harm 50.9 20 1", state, {blueUnit, smallBlue}, {more[0], more[1], redUnit});
    EXPECT_DOUBLE_EQ(blueUnit->getCurSoldiers(), 20);
    EXPECT_DOUBLE_EQ(smallBlue->getCurSoldiers(), 10);
    EXPECT_DOUBLE_EQ(more[0]->getCurSoldiers(), 26);
    EXPECT_DOUBLE_EQ(redUnit->getCurSoldiers(), 36);
    EXPECT_DOUBLE_EQ(harm->getTotalHarm(), 100);
    // A share of 10 on a unit of 10 kills it, credited to the state's side.
    red->setKillArmyCount(0);
    run("area_harm 10 0", state, {smallBlue});
    EXPECT_TRUE(smallBlue->isDeath());
    EXPECT_EQ(red->getKillArmyCount(), 1u);
    run("transform_harm -10", state, {blueUnit});
    EXPECT_DOUBLE_EQ(harm->getTotalHarm(), 100);
    run("transform_harm 10", state, {blueUnit});
    EXPECT_DOUBLE_EQ(blueUnit->getCurSoldiers(), 30);
    EXPECT_DOUBLE_EQ(harm->getTotalHarm(), 0);
    harm->setCommonHarm(40);
    const double before = city(1)->getCurSoldiers();
    run("suck_harm 1 50", state, {});
    EXPECT_DOUBLE_EQ(before, 50);
    EXPECT_DOUBLE_EQ(city(1)->getCurSoldiers(), 70);
}

TEST_F(SkillActExecuteTest, ControlAndOwnershipActs)
{
    // Two soldier targets and a city: exactly two draws of call id 3.
    registry()->setRandomSeed(3, 4);
    run("control_soldier 100", source, {blueUnit, city(2), smallBlue});
    const double next = registry()->randomNumber(3);
    registry()->setRandomSeed(3, 4);
    registry()->randomNumber(3);
    registry()->randomNumber(3);
    EXPECT_EQ(registry()->randomNumber(3), next);
    auto* captured = dynamic_cast<vela::VLArray*>(source->getData());
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->count(), 2u);
    // A goto aimed at a unit does nothing; at a city it empties the list.
    run("control_soldier_goto", source, {redUnit});
    EXPECT_EQ(captured->count(), 2u);
    run("control_soldier_goto", source, {});
    EXPECT_EQ(captured->count(), 0u);

    tables.state(80, 3000).set_statetype(1);
    blueUnit->addSkillState(80, 0, nullptr);
    run("copy_state 1 0", source, {blueUnit});
    run("attach_control_state", source, {redUnit, city(1)});
    EXPECT_TRUE(redUnit->isHasSkillState(80));
    EXPECT_TRUE(city(1)->isHasSkillState(80));
    EXPECT_EQ(source->getData(), nullptr);
    run("steal_state 1 0", source, {blueUnit});
    EXPECT_FALSE(blueUnit->isHasSkillState(80));
    run("attach_control_state", source, {smallBlue});
    EXPECT_TRUE(smallBlue->isHasSkillState(80));

    run("replace_city_owner 0", source, {city(2), blueUnit});
    EXPECT_EQ(city(2)->getOwner(), red);
    run("replace_city_owner 1", source, {city(2)});
    EXPECT_EQ(city(2)->getOwner(), nullptr);
    run("change_control_soldier_owner 0", source, {blueUnit});
    EXPECT_EQ(blueUnit->getOwner(), red);
    EXPECT_EQ(blueUnit->getArmy()->getOwner(), red);
    EXPECT_DOUBLE_EQ(blueUnit->getCurSoldiers(), 30);

    // The count of a unit taken over takes its new side's colour (the local
    // side's 0), and a neutral unit keeps the one it had.
    RecordedFigures recorded;
    SoldierViews::install(&recorded);
    CSoldier* taken = unit(blue, 30);
    SoldierViews::install(nullptr);
    auto* figure = static_cast<RecordedFigures::Figure*>(taken->getView());
    EXPECT_EQ(figure->colour, blue->getTeam());
    run("change_control_soldier_owner 0", source, {taken});
    EXPECT_EQ(figure->colour, 0);
    run("change_control_soldier_owner 1", source, {taken});
    EXPECT_EQ(taken->getOwner(), nullptr);
    EXPECT_EQ(figure->colour, 0);
}

// While the script hides enemy numbers, a unit taken over shows or hides
// its count by its new holder: the local side's shows, a neutral one's
// hides. Without the switch a change of holder leaves the count alone.
TEST_F(SkillActExecuteTest, ATakenUnitsCountFollowsItsNewHolderWhileEnemyNumbersHide)
{
    RecordedFigures recorded;
    SoldierViews::install(&recorded);
    CSoldier* taken = unit(blue, 30);
    CSoldier* untouched = unit(blue, 30);
    SoldierViews::install(nullptr);
    auto* figure = static_cast<RecordedFigures::Figure*>(taken->getView());
    auto* other = static_cast<RecordedFigures::Figure*>(untouched->getView());
    ASSERT_FALSE(figure->countShown);
    run("change_control_soldier_owner 0", source, {untouched});
    EXPECT_FALSE(other->countShown);

    map->getSwitches().hideEnemySoldierNum = true;
    run("change_control_soldier_owner 0", source, {taken});
    EXPECT_TRUE(figure->countShown);
    run("change_control_soldier_owner 1", source, {taken});
    EXPECT_FALSE(figure->countShown);
}

// A unit that has left the battle's world is dropped from the caller's
// list before any act runs; a unit in both lists is acted on twice.
TEST_F(SkillActExecuteTest, TargetsArePrunedAndMerged)
{
    vela::VLArray* primary = vela::VLArray::create();
    vela::VLArray* secondary = vela::VLArray::create();
    blueUnit->addToWorld();
    smallBlue->addToWorld();
    smallBlue->removedFromWorld();
    primary->addObject(blueUnit);
    primary->addObject(smallBlue);
    secondary->addObject(blueUnit);
    std::unique_ptr<SkillAct> act = parseAct("decrease_soldier 5");
    CSkillActExecute::execute(act.get(), source, primary, secondary, 0);
    EXPECT_EQ(primary->count(), 1u);
    EXPECT_DOUBLE_EQ(blueUnit->getCurSoldiers(), 20);
    EXPECT_DOUBLE_EQ(smallBlue->getCurSoldiers(), 20);
}
