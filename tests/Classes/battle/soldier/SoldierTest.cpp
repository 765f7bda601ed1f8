/*
 * Checks single units against exact numbers: how far they reach and see, how they pick path points
 * and walk, and how they copy, die, trace and change state. Geometry tests place standalone units
 * from unit() by hand and call the helpers directly, while the others get units from send(), which
 * go through a real army and move only when steps() runs the battle. A unit just sent has not
 * entered a state yet, so tests that need it active run a few steps first. Pointers to units are
 * borrowed, and a test that looks at a unit after its removal has to retain it.
 */
#include "../city/CityFixture.h"

#include "MarkTemplates.h"
#include "battle/base/FiniteStateMachine.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/player/Skill.h"
#include "battle/player/SkillState.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "battle/soldier/SoldierUtils.h"
#include "pb/skill.pb.h"

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

class SoldierTest : public CityFixture {
protected:
    // An unreleased unit of red's at (x, y).
    CSoldier* unit(double x, double y, double radius = 10)
    {
        auto* soldier = new CSoldier(99, nullptr, map);
        // Hands the reference made by new to the pool, so callers get a borrowed pointer and must
        // not release it.
        soldier->autorelease();
        soldier->setOwner(red);
        EXPECT_TRUE(soldier->init(5, radius, 60, "", false));
        soldier->setPosition(CVector2D(x, y));
        return soldier;
    }
    // The units of an army of red's sent from city 1 to city 2.
    std::vector<CSoldier*> send(unsigned int count, CArmy** made = nullptr)
    {
        CArmy* army = CArmyManager::sharedArmyManager()->createArmy(red);
        EXPECT_TRUE(army->sendtroops(city(1), city(2), count, false));
        if (made != nullptr) {
            *made = army;
        }
        std::vector<CSoldier*> units;
        // The iterator starts before the first unit, so nextIter() has to succeed once before
        // getContent() may be read.
        CLinkedListIterator* it = army->getSoldierList()->beginIter();
        while (it->nextIter()) {
            units.push_back(static_cast<CSoldier*>(it->getContent()));
        }
        return units;
    }
};

TEST_F(SoldierTest, ReachAndArrivalAreStrict)
{
    // Both radii are 10 and the reach ends at a centre distance of 25, which is 5 beyond their
    // sum: 24.9 is inside, exactly 25 is already outside.
    CSoldier* a = unit(100, 100);
    CSoldier* b = unit(124.9, 100);
    EXPECT_TRUE(CSoldierUtils::isSoldierAttackScope(a, b));
    b->setXPos(125);
    EXPECT_FALSE(CSoldierUtils::isSoldierAttackScope(a, b));
    // City 1 (radius 120) stands at (209, 265).
    const struct {
        double x;
        bool arrived;
        bool ring;
    } cases[] = {
        {209 + 129.9, true, true}, {209 + 130, false, true}, {209 + 249.9, false, true}, {209 + 250, false, false}};
    for (const auto& c : cases) {
        // The unit shares the city's height, so the offset in x is the whole distance. Arrival
        // ends at 120 + 10 = 130 and the wider ring at 250, both exclusive.
        a->setPosition(CVector2D(c.x, 265));
        EXPECT_EQ(CSoldierUtils::isArriveCity(a, city(1)), c.arrived) << c.x;
        EXPECT_EQ(CSoldierUtils::isCityAttackScope(a, city(1)), c.arrived) << c.x;
        EXPECT_EQ(CSoldierUtils::isArriveCity2(a, city(1)), c.ring) << c.x;
    }
}

TEST_F(SoldierTest, UnitsSeeAlongTheirHeadingAndClonesAllRound)
{
    // A unit that has not walked yet looks along +x. At (10, 9.9) the other is just under 45
    // degrees off that heading and seen, at (10, 10) it is on the limit and not. Straight ahead,
    // 69 is within sight and 70.1 is not, in line with 60 from init plus a radius of 10.
    CSoldier* viewer = unit(100, 100);
    const struct {
        double dx;
        double dy;
        bool seen;
    } cases[] = {{10, 9.9, true}, {10, 10, false}, {-10, 0, false}, {69, 0, true}, {70.1, 0, false}};
    for (const auto& c : cases) {
        CSoldier* other = unit(100 + c.dx, 100 + c.dy);
        EXPECT_EQ(CSoldierUtils::inSight(viewer, other), c.seen) << c.dx << "," << c.dy;
    }
    CSoldier* behind = unit(90, 100);
    // The unit behind is 10 away, the same place that went unseen in the table above, so only the
    // clone flag can change the answer.
    viewer->setIsCloneSoldier();
    EXPECT_TRUE(CSoldierUtils::inSight(viewer, behind));
    EXPECT_FALSE(CSoldierUtils::inSight(city(1), behind));
}

class DetourSoldierTest : public SoldierTest {
protected:
    // Runs in place of the fixture's own SetUp and starts the battle on the detour map, whose path
    // has the middle points the test below needs.
    void SetUp() override { start(2, kDetour); }
};

TEST_F(DetourSoldierTest, PathPointsAreChosenAheadPastTheMiddle)
{
    city(1)->playerEnter(red, 0);
    CArmy* army = nullptr;
    CSoldier* walker = send(10, &army).front();
    const unsigned int last = army->getWalkPathSize() - 1;
    // With three points or more, index 1 is not the last one, so stepping on from the start and
    // standing at the end are separate cases.
    ASSERT_GE(last, 2u);
    EXPECT_EQ(CSoldierUtils::switchPath(walker).x, army->getWalkPathByIdx(1).x);
    EXPECT_EQ(walker->getWalkPathIdx(), 1u);
    walker->setWalkPathIdx(last);
    // Past the last point there is nothing to go on to: both helpers answer with x 0 and leave the
    // index where it was.
    EXPECT_EQ(CSoldierUtils::switchPath(walker).x, 0.0);
    EXPECT_EQ(CSoldierUtils::findPathArrayPoint(walker).x, 0.0);
    EXPECT_EQ(walker->getWalkPathIdx(), last);
    // In the first half any point may be taken: the nearest, even behind.
    walker->setWalkPathIdx(0);
    // Index 0 with the position of the last point makes that point the nearest, so the index jumps
    // straight to it over all those between.
    walker->setPosition(army->getWalkPathByIdx(last));
    EXPECT_EQ(CSoldierUtils::findPathArrayPoint(walker).x, army->getWalkPathByIdx(last).x);
    EXPECT_EQ(walker->getWalkPathIdx(), last);
}

TEST_F(SoldierTest, AUnitWalksOneStepTowardsItsPointUnlessItWouldOvershoot)
{
    CSoldier* walker = unit(100, 100);
    const double step = walker->getWalkSpeedByFrame();
    ASSERT_GT(step, 0);
    walker->walk(100, 200);
    // The target is straight above, and the sideways part of the step may differ from zero by
    // rounding, hence the tolerance.
    EXPECT_NEAR(walker->getXPos(), 100, 1e-12);
    EXPECT_DOUBLE_EQ(walker->getYPos(), 100 + step);
    walker->walk(0, walker->getYPos());
    EXPECT_LT(walker->getVelocity().x, 0);
    const double x = walker->getXPos();
    // The target is half a step away. A full step would pass it, so the unit stays put and counts
    // as arrived; a unit may therefore stop up to a step short of its point.
    walker->walk(x - step / 2, walker->getYPos());
    EXPECT_EQ(walker->getXPos(), x);
    EXPECT_TRUE(CSoldierUtils::isArriveTarget(walker, x - step / 2, walker->getYPos()));
    EXPECT_FALSE(walker->init(0.5, 23, 69, "", false));
}

// A timed copy with 1000 ms dies in its 24th step: 1000 - 24 x 41.
TEST_F(SoldierTest, TimedCopiesDieWhenTheirLifetimeRunsOutAndClonesCopyTheirSource)
{
    city(1)->playerEnter(red, 0);
    city(2)->playerEnter(blue, 0);
    CArmy* army = nullptr;
    CSoldier* source = send(10, &army).front();
    // Index and position are set to values a fresh unit would not have, so finding them on the
    // copies proves they were taken from the source.
    source->setWalkPathIdx(2);
    source->setPosition(CVector2D(300, 300));
    CSoldier* copy = army->createCloneSoldier(nullptr, source, 4);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isCloneSoldier());
    EXPECT_EQ(copy->getWalkPathIdx(), 2u);
    copy->setDurationTime(1000);
    copy->addToWorld();
    // After 23 steps 1000 - 23 x 41 = 57 ms are left. The 24th leaves 16, less than another step
    // takes, and the copy dies.
    steps(23);
    EXPECT_EQ(copy->getCurSoldiers(), 4);
    steps(1);
    EXPECT_TRUE(copy->isDeath());
    // A lifetime that has run out reads -1, which keeps it apart from 0, the value of a unit
    // without a lifetime.
    EXPECT_EQ(copy->getDurationTime(), -1);

    CArmy* theirs = CArmyManager::sharedArmyManager()->createArmy(blue);
    // Unlike createCloneSoldier, which is given the count 4, this takes over the source's full 10
    // and puts the unit under another player. The blue army was never sent out, so its path has to
    // come with the clone.
    CSoldier* clone = theirs->cloneSoldier(blue, source);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getOwner(), blue);
    EXPECT_EQ(clone->getCurSoldiers(), 10);
    EXPECT_EQ(clone->getWalkPathIdx(), 2u);
    EXPECT_EQ(clone->getXPos(), 300);
    EXPECT_EQ(theirs->getWalkPathSize(), army->getWalkPathSize());
    EXPECT_EQ(theirs->cloneSoldier(nullptr, source), nullptr);
}

// Counts the death-before points it hears.
class DeathWatch : public CSkill {
public:
    // The counter stays the test's own and must live as long as the skill can be triggered.
    explicit DeathWatch(int* heard) : heard(heard) {}
    void onSkillTrigger(SkillPoint event, CSkillOwner*) override
    {
        if (event == SkillPoint::kDeathBefore) {
            ++*heard;
        }
    }

private:
    int* heard;
};

// A unit killed in a fight and a timed copy whose lifetime runs out both
// pass through the death state, which raises the death-before point once
// and drops every skill.
TEST_F(SoldierTest, EveryDeathRaisesTheDeathBeforePointOnceAndDropsTheSkills)
{
    city(1)->playerEnter(red, 0);
    city(2)->playerEnter(blue, 0);
    CArmy* army = nullptr;
    std::vector<CSoldier*> units = send(20, &army);
    ASSERT_GE(units.size(), 2u);
    steps(5);
    ASSERT_TRUE(units[0]->isSoldierActive());
    int killedHeard = 0;
    units[0]->addSkill(new DeathWatch(&killedHeard));
    // Emptying the unit by hand takes the place of a fight: the next step finds it at 0 and sends
    // it through the death state.
    units[0]->setCurSoldier(0);
    steps(1);
    EXPECT_EQ(killedHeard, 1);
    EXPECT_EQ(units[0]->getSkills()->size(), 0u);

    CSoldier* copy = army->createCloneSoldier(nullptr, units[1], 4);
    ASSERT_NE(copy, nullptr);
    int expiredHeard = 0;
    copy->addSkill(new DeathWatch(&expiredHeard));
    copy->setDurationTime(1000);
    copy->soldierAction();
    // The lifetime ends in the 24th step, so six more follow in which a second trigger would raise
    // the count to 2. Dying takes 25 steps, so the copy is still there to be asked.
    steps(30);
    EXPECT_TRUE(copy->isDeath());
    EXPECT_EQ(expiredHeard, 1);
    EXPECT_EQ(copy->getSkills()->size(), 0u);
}

// A timed copy joins the army of the unit it copies with that unit's
// critical multiplier, and takes no skill or state once its lifetime runs;
// an untimed unit still does.
TEST_F(SoldierTest, TimedCopiesTakeTheTargetsCritMultiplierAndNoNewSkills)
{
    MarkTemplates marks;
    BattleTemplates::install(&marks);
    city(1)->playerEnter(red, 0);
    city(2)->playerEnter(blue, 0);
    CSoldier* target = send(10).front();
    auto* sharp = new CSkillState();
    sharp->setAttach_Crit_Multiples(0.5);
    target->addSkill(sharp);
    // Guards the comparison below, which two multipliers of 0 would pass without anything having
    // been copied.
    ASSERT_GT(target->getCritMultiples(), 0);
    CArmy* copies = CArmyManager::sharedArmyManager()->createArmy(red);
    CSoldier* copy = copies->createCloneSoldier(nullptr, target, 4);
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copies->getCritMultiples(), target->getCritMultiples());

    copy->setDurationTime(1000);
    auto* refused = new CSkillState();
    copy->addSkill(refused);
    EXPECT_FALSE(copy->getSkills()->has(refused));
    // The copy did not take the skill, so the reference from new is still the test's to give back.
    refused->release();
    copy->addSkillState(55, 0.0, nullptr);
    EXPECT_FALSE(copy->isHasSkillState(55));
    // The same call with the same id now succeeds, which shows that the running lifetime was the
    // reason for the refusal.
    copy->setDurationTime(0);
    copy->addSkillState(55, 0.0, nullptr);
    EXPECT_TRUE(copy->isHasSkillState(55));
    // The templates live on this test's stack, so the installed pointer has to go before they do.
    BattleTemplates::install(nullptr);
}

// The sink is a plain function that gets nothing but the line, so it shares this static list with
// the test. The list outlives a test and has to be cleared before use.
std::vector<std::string>& traced()
{
    static std::vector<std::string> lines;
    return lines;
}

void keepTrace(const char* line)
{
    traced().push_back(line);
}

// With the move and battle switches on, a released unit traces its entry,
// each step, each walk and its step speed, every line spelled as every
// client spells it (heights from the map's top); with them off it traces
// nothing.
TEST_F(SoldierTest, AUnitTracesItsStepsUnderTheirSwitches)
{
    // Demands exactly ten decimals: 1.5000000000 matches, 1.5 does not. The same goes for two
    // decimals below.
    const std::string f10 = R"(-?\d+\.\d{10})";
    const std::string f2 = R"(-?\d+\.\d{2})";
    const struct {
        const char* tag;
        std::string rest;
    } formats[] = {
        {"soldier-action", R"(frame : \d+)"},
        {"addToWorld3", "x:" + f10 + " y:" + f10 + " sx:" + f10 + " sy:" + f10},
        {"soldier-update", R"(soldier\(\d+\) frame\(\d+\) pos\()" + f2 + "," + f2 + R"(\) count\()" + f2 + R"(\))"},
        {"getWalkSpeedByFrame => 1",
         R"(walkspeed\()" + f2 + R"(\) tempWalkSpeed\()" + f2 + R"(\) tempVelocity\()" + f2 + R"(\))"},
        {"getWalkSpeedByFrame => 2",
         R"(walkspeed\()" + f2 + R"(\) tempVelocity\()" + f2 + R"(\) skill\()" + f2 + R"(\))"},
        {"walk1", R"(soldier : \d+ velocity : )" + f10 + " typos : " + f10 + " txpos : " + f10 + " ypos : " + f10 +
                      " xpos : " + f10},
        {"walk2", R"(soldier : \d+ velocity : )" + f10 + " rotation : " + f10},
        {"walk3", R"(soldier : \d+ fcity : 1 fxpos : )" + f10 + " fypos : " + f10 + " tcity : 2 txpos : " + f10 +
                      " typos : " + f10},
        {"walk-end", R"(soldier : \d+ frame : \d+, walkspeed : )" + f10 + ", velocity : " + f10 + "__" + f10 +
                         ", dist : " + f10 + ", xpos : " + f10 + ", ypos : " + f10},
    };
    // The unit's own lines among everything traced.
    auto linesOf = [](const std::string& tag) {
        std::vector<std::string> lines;
        for (const std::string& line : traced()) {
            // Finding the prefix at position 0 means the line starts with it; the closing colon
            // keeps a tag from matching a longer one.
            if (line.rfind("String - " + tag + " : ", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    };
    city(1)->playerEnter(red, 0);
    battle::BattleDebugFlag* flags = battle::BattleDebugFlag::getInstance();
    flags->m_syncLogSink = keepTrace;
    traced().clear();
    send(10);
    steps(40);
    for (const auto& format : formats) {
        EXPECT_TRUE(linesOf(format.tag).empty()) << format.tag << " traced with its switch off";
    }

    flags->m_bLogMove = true;
    flags->m_bLogBattle = true;
    CArmy* army = nullptr;
    send(10, &army);
    steps(3);
    for (const auto& format : formats) {
        const std::vector<std::string> lines = linesOf(format.tag);
        // Needed because the loop below checks nothing when no line was traced.
        EXPECT_FALSE(lines.empty()) << format.tag;
        const std::regex spelled("String - " + std::string(format.tag) + " : " + format.rest);
        for (const std::string& line : lines) {
            EXPECT_TRUE(std::regex_match(line, spelled)) << line;
        }
    }
    const CVector2D start = army->getWalkPathByIdx(0);
    char entry[160];
    // The unit enters 1 to the right of and 1 below the path's first point. Heights are written as
    // 720 minus y, so a start at y 265 gives sy 455 and y 456.
    std::snprintf(entry, sizeof entry, "String - addToWorld3 : x:%.10f y:%.10f sx:%.10f sy:%.10f", start.x + 1,
                  720 - (start.y - 1), start.x, 720 - start.y);
    // The first army entered while the switches were off; the last entry belongs to the army sent
    // after they went on.
    EXPECT_EQ(linesOf("addToWorld3").back(), entry);
    EXPECT_EQ(linesOf("getWalkSpeedByFrame => 1").size(), 1u) << "the speed is worked out once";
    flags->m_syncLogSink = nullptr;
}

// The unit's eight states are there from its init, none entered; released
// units enter the march state and dying ones the death state, which a
// second death does not restart; removal lets the machine go.
TEST_F(SoldierTest, TheStateMachineDrivesTheUnit)
{
    city(1)->playerEnter(red, 0);
    CSoldier* walker = send(10).front();
    CFiniteStateMachine* machine = walker->getStateMachine();
    ASSERT_NE(machine, nullptr);
    for (const char* name : {"CMarchState", "CArriveCityState", "CDeathState", "CBattleState", "CFindPropState",
                             "CReturnCityState", "CNotFindPropState", "CStandState"}) {
        ASSERT_NE(machine->getState(name), nullptr) << name;
        EXPECT_STREQ(machine->getState(name)->getName(), name);
    }
    EXPECT_EQ(machine->getCurState(), nullptr);
    steps(3);
    EXPECT_TRUE(walker->isSoldierActive());
    EXPECT_STREQ(machine->getCurState()->getName(), CSoldier::MarchStateName);
    walker->death();
    EXPECT_STREQ(machine->getCurState()->getName(), CSoldier::DeathStateName);
    walker->death();
    // Entering the death state again would have made the death state itself the previous one.
    EXPECT_EQ(machine->getPreStateName(), CSoldier::MarchStateName) << "the death state was entered again";
    // Removal drops the references held on the unit, so the test keeps its own for the checks that
    // follow. The machine pointer must not be used after the removal.
    walker->retain();
    walker->removedFromWorld();
    EXPECT_EQ(walker->getStateMachine(), nullptr);
    EXPECT_EQ(walker->getArmy(), nullptr);
    EXPECT_EQ(soldiersOnMap(), 0u);
    walker->release();
}

}  // namespace
