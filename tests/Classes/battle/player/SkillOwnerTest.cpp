// What a skill owner does with the skills it carries: refusing a second of
// one id, the lost-city rule, trigger walks that add states, the speed of a
// unit whose walk-speed state leaves, silence; and which cool-down and
// point a skill takes from its battle and record.
#include "SkillFixture.h"
#include "SkillSpy.h"
#include "battle/formula/HarmNumeral.h"
#include "cocoa/VLArray.h"
#include "pb/battle_mode.pb.h"

namespace {

class SkillOwnerTest : public SkillFixture {
protected:
    // A plain skill that counts its owner's onAdded calls in `added`.
    struct CountedSkill : CSkill {
        explicit CountedSkill(int* count) : added(count) {}
        void onAdded(CSkillOwner* owner) override
        {
            ++*added;
            CSkill::onAdded(owner);
        }
        int* added;
    };

    static int statesOf(CSkillOwner* holder)
    {
        int count = 0;
        forEachContent<CSkill>(holder->getSkills(),
                               [&count](CSkill* skill) { count += dynamic_cast<CSkillState*>(skill) != nullptr; });
        return count;
    }

    SkillSpy spy;
};

}  // namespace

// A second skill of an id already carried is refused before its onAdded:
// the list stays as it was and the caller keeps its reference.
TEST_F(SkillOwnerTest, ASecondSkillOfACarriedIdIsRefusedWithoutOnAdded)
{
    tables.skill(7, "", "");
    int added = 0;
    auto* first = new CountedSkill(&added);
    first->init(tables.getSkill(7));
    city(1)->addSkill(first);
    auto* second = new CountedSkill(&added);
    second->init(tables.getSkill(7));
    city(1)->addSkill(second);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(city(1)->getSkills()->size(), 1u);
    EXPECT_EQ(second->retainCount(), 1u);
    second->release();
}

// A lost city keeps its states (those that do not end with a change of
// side) and loses its plain skills; a silenced owner reaches no skill yet
// clears the context of the trigger all the same.
TEST_F(SkillOwnerTest, ALostCityKeepsItsStatesAndASilencedOwnerStillClearsItsContext)
{
    tables.skill(8, "", "");
    tables.state(80, -1).set_ischangeownerremove(false);
    skillOn(city(1), 8);
    city(1)->addSkillState(80, 0, nullptr);
    city(1)->onSkillLostCity(nullptr);
    EXPECT_FALSE(city(1)->isHasSkill(8));
    EXPECT_TRUE(city(1)->isHasSkillState(80));

    struct Case {
        bool silenced;
        double soldiers;  // after the click of a skill that adds one
    } cases[] = {{false, 51}, {true, 50}};
    tables.skill(9, "1", "increase_soldier 1");
    skillOn(city(2), 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.silenced);
        city(2)->setMaxSoldiers(100);
        city(2)->setCurSoldiers(50, false);
        city(2)->setSilence(c.silenced);
        HarmNumeral harm;
        city(2)->setTempHarmNumeral(&harm);
        city(2)->addTempArmySoldier(unit(red, 5));
        city(2)->onSkillClick();
        EXPECT_DOUBLE_EQ(city(2)->getCurSoldiers(), c.soldiers);
        EXPECT_EQ(city(2)->getTempHarmNumeral(), nullptr);
        EXPECT_EQ(city(2)->getTempArmy()->count(), 0u);
    }
}

// A state that an act adds while a trigger walks the list is reached by the
// same walk: its own skill on that point fires in that pass.
TEST_F(SkillOwnerTest, AStateAddedDuringATriggerWalkGetsTheSameTrigger)
{
    city(1)->setMaxSoldiers(100);
    city(1)->setCurSoldiers(50, false);
    // Fires before its first update, as the point of a dying unit does.
    tables.state(81, -1, "soldier_death", "1", "increase_soldier 10");
    tables.state(82, -1, "soldier_death", "1", "astate 81 0");
    city(1)->addSkillState(82, 0, nullptr);
    city(1)->onSkillDeathBefore();
    EXPECT_TRUE(city(1)->isHasSkillState(81));
    EXPECT_DOUBLE_EQ(city(1)->getCurSoldiers(), 60);
}

// A unit whose flat walk-speed state leaves steps at its own speed again at
// once; a city, which does not walk, just loses the state.
TEST_F(SkillOwnerTest, RemovingAWalkSpeedStateUpdatesAUnitsSpeedNotACitys)
{
    tables.state(83, -1);
    CSoldier* walker = unit(red, 10, 300, 300);
    const double ownStep = walker->getWalkSpeedByFrame();
    walker->addSkillState(83, 0, nullptr);
    city(1)->addSkillState(83, 0, nullptr);
    for (CSkillStateOwner* holder : {static_cast<CSkillStateOwner*>(walker), static_cast<CSkillStateOwner*>(city(1))}) {
        forEachContent<CSkill>(holder->getSkills(), [](CSkill* skill) {
            if (auto* state = dynamic_cast<CSkillState*>(skill)) {
                state->setAttach_WalkspeedValue(120);
            }
        });
    }
    walker->walk(1100, 300);
    const double boosted = walker->getXPos() - 300;
    EXPECT_GT(boosted, ownStep);
    walker->removeSkill(83);
    city(1)->removeSkill(83);
    EXPECT_EQ(statesOf(city(1)), 0);
    const double before = walker->getXPos();
    walker->walk(1100, 300);
    EXPECT_NEAR(walker->getXPos() - before, ownStep, 1e-9);
}

// A computer side's skills cool down for 50000 ms in a story battle, by the
// record elsewhere; a boss skill (second type 10000) fires on its cast
// point, every other skill on the click only.
TEST_F(SkillOwnerTest, StoryCooldownsOfComputerSidesAndBossSkillPoints)
{
    struct Case {
        int mode;
        bool npc;
        double cooldown;
    } cases[] = {{pb::STORY, true, 50000}, {pb::STORY, false, 3000}, {pb::MATCH_SPORTS, true, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.npc);
        finish();
        start(c.mode, kOpen);
        tables.skill(10, "", "").set_cooldown(3000);
        pb::BattlePlayerDef info;
        info.set_charid("npc");
        info.set_isnpc(c.npc);
        CBattlePlayer* holder = registry()->addBattlePlayer(info);
        CSkill* skill = skillOn(city(1), 10);
        skill->onAdded(holder);
        EXPECT_EQ(skill->getCooldown(), c.cooldown);
    }

    pb::SkillDef& boss = tables.skill(11, "1", "increase_soldier 1");
    boss.set_secondtype(10000);
    boss.set_castpoint("to_attack");
    tables.skill(12, "1", "increase_soldier 1").set_castpoint("to_attack");
    city(2)->setMaxSoldiers(100);
    city(2)->setCurSoldiers(50, false);
    skillOn(city(2), 11);
    skillOn(city(2), 12);
    city(2)->onSkillToAttack(nullptr);
    EXPECT_DOUBLE_EQ(city(2)->getCurSoldiers(), 51);
    city(2)->onSkillClick();
    EXPECT_DOUBLE_EQ(city(2)->getCurSoldiers(), 53);
}

namespace {

CSkillState* stateOf(CSkillOwner* holder, unsigned int id)
{
    CSkillState* found = nullptr;
    forEachContent<CSkill>(holder->getSkills(), [&](CSkill* skill) {
        auto* state = dynamic_cast<CSkillState*>(skill);
        if (found == nullptr && state != nullptr && state->getSkillId() == id) {
            found = state;
        }
    });
    return found;
}

}  // namespace

// The add check resists with the chance the levels give: 20 levels above
// the skill resist every draw but exactly 0, a skill above the side's level
// is never resisted. A neutral city takes nothing and shows nothing, with
// no draw; a state already there still costs its draw (call id 14).
TEST_F(SkillOwnerTest, AddChecksResistByLevelAndDrawBeforeTheDuplicateTest)
{
    tables.state(90, 3000).set_isaddcheck(true);
    struct Case {
        int sideLevel;
        int skillLevel;
        bool added;
    } cases[] = {{30, 10, false}, {30, 35, true}, {5, 5, true}};
    int id = 100;
    CSoldier* holder = nullptr;
    CSkill* source = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sideLevel << " against " << c.skillLevel);
        pb::BattlePlayerDef info;
        info.set_charid("level" + std::to_string(++id));
        info.set_level(c.sideLevel);
        holder = unit(registry()->addBattlePlayer(info), 10);
        tables.skill(id, "", "").set_level(c.skillLevel);
        source = skillOn(city(1), id);
        holder->addSkillState(90, 0, source);
        EXPECT_EQ(holder->isHasSkillState(90), c.added);
    }
    EXPECT_EQ(spy.resists, 1);

    registry()->setRandomSeed(5, 6);
    city(3)->addSkillState(90, 0, source);
    holder->addSkillState(90, 0, source);
    const double next = registry()->randomNumber(14);
    registry()->setRandomSeed(5, 6);
    registry()->randomNumber(14);
    EXPECT_EQ(registry()->randomNumber(14), next);
    EXPECT_FALSE(city(3)->isHasSkillState(90));
    EXPECT_EQ(spy.resists, 1);
}

// Adding a present state restarts it only when it may overlap. Removal by
// type counts only what it removes; stealing takes at least one state even
// for a count of 0; copying with a count of 0 looks at the first entry only.
TEST_F(SkillOwnerTest, StatesRestartAndAreRemovedStolenAndCopiedByTypeAndCount)
{
    tables.state(91, 3000).set_iscanoverlap(true);
    tables.state(92, 3000);
    for (int id : {93, 94, 95}) {
        tables.state(id, 3000).set_statetype(1);
    }
    tables.states[94].set_iscanremove(false);
    city(1)->addSkillState(91, 0, nullptr);
    city(1)->addSkillState(92, 0, nullptr);
    for (int i = 0; i < 5; ++i) {
        city(1)->syncSkillUpdate(clock()->getLogicElapsed());
    }
    const double elapsed = stateOf(city(1), 92)->getElapsed();
    EXPECT_GT(elapsed, 0);
    city(1)->addSkillState(91, 0, nullptr);
    city(1)->addSkillState(92, 0, nullptr);
    EXPECT_EQ(stateOf(city(1), 91)->getElapsed(), 0);
    EXPECT_EQ(stateOf(city(1), 92)->getElapsed(), elapsed);
    EXPECT_EQ(statesOf(city(1)), 2);

    for (unsigned int id : {93, 94, 95}) {
        city(2)->addSkillState(id, 0, nullptr);
    }
    city(2)->removeSkillStateByType(1, 2);
    EXPECT_EQ(statesOf(city(2)), 1);
    EXPECT_TRUE(city(2)->isHasSkillState(94));

    city(3)->addSkillState(93, 0, nullptr);
    city(3)->addSkillState(95, 0, nullptr);
    vela::VLArray* stolen = city(3)->stealSkillStatesByType(1, 0);
    ASSERT_EQ(stolen->count(), 1u);
    EXPECT_EQ(static_cast<CSkillState*>(stolen->objectAtIndex(0))->getSkillId(), 93u);
    EXPECT_FALSE(city(3)->isHasSkillState(93));
    EXPECT_EQ(city(3)->copySkillStateIdsByType(1, 0)->count(), 1u);
    city(1)->addSkillState(93, 0, nullptr);
    EXPECT_EQ(city(1)->copySkillStateIdsByType(1, 0)->count(), 0u);
    EXPECT_EQ(city(1)->copySkillStateIdsByType(1, 5)->count(), 1u);
}
