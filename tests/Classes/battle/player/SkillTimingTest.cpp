// When skills fire, cool down, cast, last and run, counted in logic steps.
#include "SkillFixture.h"
#include "SkillSpy.h"
#include "battle/BattleStarConditions.h"
#include "battle/player/BattleGeneral.h"

#include <vector>

namespace {

class SkillTimingTest : public SkillFixture {
protected:
    // Steps until `done` holds, at most `limit`; the count, or -1.
    template <typename Done>
    int stepsUntil(Done done, int limit = 200)
    {
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (done()) {
                return i;
            }
        }
        return -1;
    }
    // The number of the target marks shown so far: one per execution on
    // one target.
    SkillSpy spy;
};

}  // namespace

// Cool-downs clear at the update after the one whose addition passed them
// (24 additions of 1000/24 give 999.9999999999997); a cool-down of 0 never
// cools.
TEST_F(SkillTimingTest, CooldownsClearOnTheUpdateAfterTheirLength)
{
    struct Case {
        int cooldown;
        int updates;
    } cases[] = {{1000, 26}, {2000, 49}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        tables.skill(c.cooldown + 1, "1", "increase_soldier 1").set_cooldown(c.cooldown);
        CSkill* skill = skillOn(city(1), c.cooldown + 1);
        skill->onSkillClick();
        EXPECT_EQ(skill->isCooldown(), c.cooldown > 0);
        int updates = 0;
        while (skill->isCooldown() && updates < 100) {
            skill->syncSkillUpdate(clock()->getLogicElapsed());
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
        if (c.cooldown == 0) {
            // No cool-down reads as ready, not as 0 / 0.
            EXPECT_EQ(skill->getCooldownProgress(), 0.0);
        }
    }
}

// A skill on a timer point of 1000 ms fires at every 25th update while its
// executions complete (24 additions of the step stay below a second); a
// tick its cool-down refuses leaves the timer paused for good.
TEST_F(SkillTimingTest, TimerPointsFireWhileTheirExecutionsComplete)
{
    struct Case {
        int cooldown;
        std::vector<int> firings;
    } cases[] = {{0, {25, 50, 75, 100}}, {1500, {25}}};
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        pb::SkillDef& row = tables.skill(++id, "1", "increase_soldier 1");
        row.set_secondtype(10000);
        row.set_castpoint("1000");
        row.set_cooldown(c.cooldown);
        CSkill* skill = skillOn(city(1), id);
        std::vector<int> firings;
        for (int update = 1; update <= 120; ++update) {
            const double before = city(1)->getCurSoldiers();
            skill->syncSkillUpdate(clock()->getLogicElapsed());
            if (city(1)->getCurSoldiers() > before) {
                firings.push_back(update);
            }
        }
        EXPECT_EQ(firings, c.firings);
        skill->remove();
    }
}

// A cast skill executes at the update that finds its cast time reached
// (48 additions give 2000.0000000000014), a cast time of 0 at the first
// update; a trigger while the cast is pending is refused.
TEST_F(SkillTimingTest, CastSkillsExecuteWhenTheirCastTimeIsReached)
{
    struct Case {
        unsigned int castTime;
        int update;
    } cases[] = {{2000, 49}, {0, 1}, {1000, 26}};
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.castTime);
        pb::SkillDef& row = tables.skill(++id, "1", "", "");
        row.clear_triggerpoint();
        row.set_castact("increase_soldier 1");
        row.set_casttime(c.castTime);
        CSkill* skill = skillOn(city(1), id);
        const double before = city(1)->getCurSoldiers();
        skill->onSkillClick();
        EXPECT_TRUE(skill->isCastPending());
        int updates = 0;
        while (city(1)->getCurSoldiers() == before && updates < 100) {
            skill->onSkillClick();
            skill->syncSkillUpdate(clock()->getLogicElapsed());
            ++updates;
        }
        EXPECT_EQ(updates, c.update);
        EXPECT_EQ(city(1)->getCurSoldiers(), before + 1);
    }
}

// A side's cast takes effect 34 logic steps after the step that delivers
// it, a general's 32; the morale is spent at the cast.
TEST_F(SkillTimingTest, SidesAndGeneralsTakeEffect34And32StepsAfterTheCast)
{
    tables.skill(7, "0, ,2 2", "increase_soldier 1").set_targetanims("m");
    tables.generals[70].set_templateid(70);
    pb::BattlePlayerDef info;
    info.set_charid("green");
    info.set_team(3);
    info.set_skillid(7);
    pb::BattlePlayerGeneralDef* general = info.add_wargenerals();
    general->set_generalid("g1");
    general->set_templateid(70);
    general->set_skillid(7);
    CBattlePlayer* green = registry()->addBattlePlayer(info);
    clock()->registerProcessor(green);
    green->luaSetMoraleValue(20);
    registry()->setSelfCharId("green");
    city(2)->playerEnter(green, 40);
    CSkill* sideSkill = green->getSkill();
    CBattleGeneral* hero = green->getWarGenerals()[0];

    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    const int casts = stars->getSkillCasts();
    green->triggerSkill();
    steps(1);
    EXPECT_TRUE(green->isDelaySkillPending());
    EXPECT_EQ(green->getMoraleValue(), 10);
    EXPECT_EQ(spy.banners, 1);
    EXPECT_EQ(stars->getSkillCasts(), casts);
    EXPECT_EQ(stepsUntil([&] { return !green->isDelaySkillPending(); }), 34);
    // A side's cast counts for the stars when it takes effect, a general's
    // when it is cast.
    EXPECT_EQ(stars->getSkillCasts(), casts + 1);

    hero->triggerSkill();
    steps(1);
    EXPECT_TRUE(hero->isDelaySkillPending());
    EXPECT_EQ(stars->getSkillCasts(), casts + 2);
    EXPECT_EQ(stepsUntil([&] { return !hero->isDelaySkillPending(); }), 32);
    EXPECT_NE(sideSkill, hero->getSkill());
    // Both skills acted on the side's city: one target mark each.
    EXPECT_EQ(spy.marks.size(), 2u);
}

// A side's cast whose skill refuses to fire when the wait ends (here it
// fired on its own meanwhile and cools down) takes no effect and is not
// counted for the stars.
TEST_F(SkillTimingTest, ASidesCastThatItsSkillRefusesIsNotCounted)
{
    tables.skill(9, "1", "increase_soldier 1").set_cooldown(5000);
    CBattlePlayer* green = side("green", 3, 9);
    green->luaSetMoraleValue(10);
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    const int casts = stars->getSkillCasts();
    green->triggerSkill();
    steps(1);
    ASSERT_TRUE(green->isDelaySkillPending());
    green->getSkill()->onSkillClick();
    ASSERT_TRUE(green->getSkill()->isCooldown());
    stepsUntil([&] { return !green->isDelaySkillPending(); });
    EXPECT_FALSE(green->isDelaySkillPending());
    EXPECT_EQ(stars->getSkillCasts(), casts);
}

// A morale equal to the cost casts once; a second order of the same frame
// finds the cast pending; a dead side's order does nothing.
TEST_F(SkillTimingTest, CastOrdersAreCheckedAgainAtTheirFrame)
{
    tables.skill(8, "1", "increase_soldier 1");
    CBattlePlayer* green = side("green", 3, 8);
    EXPECT_TRUE(green->isCanTriggerSkill());
    green->triggerSkill();
    green->triggerSkill();
    steps(1);
    EXPECT_EQ(green->getMoraleValue(), 0);
    EXPECT_FALSE(green->isCanTriggerSkill());
    green->luaSetMoraleValue(10);
    stepsUntil([&] { return !green->isDelaySkillPending(); });
    green->luaSetMoraleValue(10);
    green->triggerSkill();
    green->death();
    steps(1);
    EXPECT_FALSE(green->isDelaySkillPending());
    EXPECT_EQ(green->getMoraleValue(), 10);
}

// An anger skill of 3000 ms run and 1000 ms interval executes at the step
// that starts it and 24 and 48 steps later; the run ends 72 steps after
// its start without an execution.
TEST_F(SkillTimingTest, AngerSkillsExecuteAt0_24And48AndEndAt72)
{
    AngerSkillRecord& anger = tables.angers[9];
    anger.skillId = 9;
    anger.duration = 3000;
    anger.execInterval = 1000;
    anger.targetType = 2;
    anger.targetForce = 2;
    anger.coolDown = 5000;
    anger.cityExecAct = "increase_soldier 1";
    anger.cityTargetAnim = "mark";
    CBattlePlayer* green = side("green", 3, 9);
    green->luaSetMoraleValue(10);
    city(3)->playerEnter(green, 40);
    green->triggerSkill();
    steps(1);
    ASSERT_TRUE(green->isDelaySkillPending());
    ASSERT_EQ(stepsUntil([&] { return green->getAngerSkill()->isStart(); }), 34);
    std::vector<int> executions = {0};
    for (int step = 1; green->getAngerSkill()->isStart() && step < 200; ++step) {
        const size_t before = spy.marks.size();
        steps(1);
        if (spy.marks.size() > before) {
            executions.push_back(step);
        }
        if (!green->getAngerSkill()->isStart()) {
            executions.push_back(-step);
        }
    }
    EXPECT_EQ(executions, (std::vector<int>{0, 24, 48, -72}));
    // Still cooling after its run: a new cast is refused.
    green->luaSetMoraleValue(10);
    EXPECT_FALSE(green->isCanTriggerSkill());
}

// A state of 1000 ms goes at the 26th update after it was added: the first
// only starts it. A negative duration never ends by time.
TEST_F(SkillTimingTest, StatesEndAfterTheirDurationCountingFromTheirSecondUpdate)
{
    tables.state(50, 1000);
    tables.state(51, -1);
    city(1)->addSkillState(50, 0, nullptr);
    city(1)->addSkillState(51, 0, nullptr);
    int updates = 0;
    while (city(1)->isHasSkillState(50) && updates < 100) {
        city(1)->syncSkillUpdate(clock()->getLogicElapsed());
        ++updates;
    }
    EXPECT_EQ(updates, 26);
    EXPECT_TRUE(city(1)->isHasSkillState(51));
}

// Morale rises by one on the 26th step from an empty accumulator.
TEST_F(SkillTimingTest, MoraleRecoversOnTheStepAfterTheIntervalIsPassed)
{
    CBattlePlayer* green = side("green", 3);
    EXPECT_EQ(stepsUntil([&] { return green->getMoraleValue() > 10; }), 26);
}

// A firing raised again from inside the skill's own execution (here by
// what shows its target's mark) is refused: the acts run once, and the
// skill, which has no cool-down, fires again once the execution is over.
TEST_F(SkillTimingTest, AFiringRaisedWhileTheSkillExecutesIsRefused)
{
    SkillPresentation::install(nullptr);
    struct Reentrant : SkillSpy {
        void showUnitAnim(CSkillOwner* unit, const std::string& name, bool under) override
        {
            SkillSpy::showUnitAnim(unit, name, under);
            if (CSkill* again = skill) {
                skill = nullptr;
                again->onSkillClick();
            }
        }
        CSkill* skill = nullptr;
    } reentrant;
    tables.skill(5, "1", "increase_soldier 1").set_targetanims("mark");
    city(1)->playerEnter(red, 0);
    CSkill* skill = skillOn(city(1), 5);
    reentrant.skill = skill;
    const double before = city(1)->getCurSoldiers();
    skill->onSkillClick();
    EXPECT_EQ(city(1)->getCurSoldiers(), before + 1);
    EXPECT_EQ(reentrant.marks.size(), 1u);
    skill->onSkillClick();
    EXPECT_EQ(city(1)->getCurSoldiers(), before + 2);
}

// The unit that triggered a skill is held only until that execution ends,
// immediate or cast: a city skill outlives many units.
TEST_F(SkillTimingTest, TheTriggeringUnitIsLetGoWhenTheExecutionEnds)
{
    const struct {
        const char* name;
        unsigned int castTime;
    } cases[] = {{"immediate", 0}, {"cast", 1000}};
    int id = 0;
    for (const auto& c : cases) {
        pb::SkillDef& row = tables.skill(++id, "1", "increase_soldier 1");
        if (c.castTime > 0) {
            row.clear_triggerpoint();
            row.clear_triggeract();
            row.set_castact("increase_soldier 1");
            row.set_casttime(c.castTime);
        }
        CSkill* skill = skillOn(city(1), id);
        CSoldier* trigger = unit(red, 10);
        const unsigned int held = trigger->retainCount();
        const double before = city(1)->getCurSoldiers();
        skill->checkTrigger(trigger);
        for (int i = 0; i < 100 && city(1)->getCurSoldiers() == before; ++i) {
            EXPECT_EQ(trigger->retainCount(), held + 1) << c.name;
            skill->syncSkillUpdate(clock()->getLogicElapsed());
        }
        EXPECT_EQ(city(1)->getCurSoldiers(), before + 1) << c.name;
        EXPECT_EQ(trigger->retainCount(), held) << c.name;
    }
}
