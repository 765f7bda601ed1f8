// The skills of soldier units in the small skill battle: the state a city
// puts on the units it sends, and the trigger points raised around the hits
// of an exchange, on a city and on a unit that a hit kills.
#include "../player/SkillFixture.h"
#include "battle/BattleAchievement.h"
#include "battle/formula/HarmNumeral.h"
#include "cocoa/VLArray.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Notes the points its owner raises, as "<owner name> <point>"; fires on
// nothing itself. Its point text is what isHasSamePointSkill sees.
class SkillPointLog : public CSkill {
public:
    SkillPointLog(std::vector<std::string>& log, std::string who, unsigned int id, const char* point = "")
        : log(log), who(std::move(who))
    {
        setSkillId(id);
        setPoint(point);
    }
    void onSkillTrigger(SkillPoint event, CSkillOwner*) override
    {
        switch (event) {
        case SkillPoint::kToAttack:
            log.push_back(who + " to_attack");
            break;
        case SkillPoint::kBeforeBeAttack:
            log.push_back(who + " be_attack");
            break;
        case SkillPoint::kAfterBeAttack:
            log.push_back(who + " be_attack_later");
            break;
        case SkillPoint::kSoldiersCountSlow:
            log.push_back(who + " soldier_life_low");
            break;
        case SkillPoint::kKillSoldier:
            log.push_back(who + " kill_soldier");
            break;
        default:
            break;
        }
    }

private:
    std::vector<std::string>& log;
    std::string who;
};

// The invalid sendings the achievements are told of.
struct Achievements : BattleAchievementModel {
    static constexpr int kInvalidSendtrop = 23;
    void checkAchievementByID(int type, int value) override { invalid += type == kInvalidSendtrop ? value : 0; }
    int invalid = 0;
};

class SoldierSkillsTest : public SkillFixture {
protected:
    static constexpr unsigned int kLogId = 900;

    void listen(CSkillOwner* unit, const char* who, const char* point = "")
    {
        unit->addSkill(new SkillPointLog(log, who, kLogId, point));
    }
    // A state that makes every hit of the unit miss, or every hit on it.
    void missing(CSkillOwner* unit, bool itsHits)
    {
        auto* state = new CSkillState();
        state->initBySkillState(&tables.state(91, 0), 0);
        if (itsHits) {
            state->setAttach_Hit_Rate(-2);
        } else {
            state->setAttach_Evade_Rate(2);
        }
        unit->addSkill(state);
    }
    static std::vector<CSoldier*> unitsOf(CArmy* army)
    {
        std::vector<CSoldier*> units;
        forEachContent<CSoldier>(army->getSoldierList(), [&](CSoldier* unit) { units.push_back(unit); });
        return units;
    }

    std::vector<std::string> log;
};

// Every unit a city sends carries the state its template names (none for
// id 0), the story's single unit too; a clone carries its from city's state
// and every state of its source.
TEST_F(SoldierSkillsTest, SentUnitsCarryTheirCitysAttachedState)
{
    tables.state(60, 0);
    tables.state(61, 0);
    city(1)->playerEnter(red, 0);
    pb::CityDef* cityTemplate = registry()->getCityDefInfo(kCityTemplate);
    for (const int attached : {0, 60}) {
        SCOPED_TRACE(attached);
        cityTemplate->set_soldierattachstateid(attached);
        CArmy* army = CArmyManager::sharedArmyManager()->createArmy(red);
        ASSERT_TRUE(army->sendtroops(city(1), city(2), 25, false));
        CArmy* story = CArmyManager::sharedArmyManager()->createArmy(red);
        ASSERT_TRUE(story->storySendtroops(city(1), city(2), 7));
        std::vector<CSoldier*> units = unitsOf(army);
        ASSERT_EQ(units.size(), 3u);
        units.push_back(unitsOf(story).front());
        for (CSoldier* unit : units) {
            EXPECT_EQ(unit->getSkillStateIds()->count(), attached != 0 ? 1u : 0u);
            EXPECT_EQ(unit->isHasSkillState(60), attached != 0);
        }
    }
    CSoldier* source = unitsOf(CArmyManager::sharedArmyManager()->getArmy(0)).front();
    source->addSkillState(61, 0, nullptr);
    CArmy* theirs = CArmyManager::sharedArmyManager()->createArmy(blue);
    CSoldier* clone = theirs->cloneSoldier(blue, source);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isHasSkillState(60));
    EXPECT_TRUE(clone->isHasSkillState(61));
}

// A unit's states age with its steps: one of 200 ms, which starts counting
// at its first step, runs out in its sixth (five steps are 208 ms).
TEST_F(SoldierSkillsTest, AUnitsTimedStateRunsOutWithItsSteps)
{
    tables.state(62, 200);
    city(1)->playerEnter(red, 0);
    CArmy* army = CArmyManager::sharedArmyManager()->createArmy(red);
    ASSERT_TRUE(army->sendtroops(city(1), city(2), 10, false));
    CSoldier* unit = unitsOf(army).front();
    steps(3);
    ASSERT_TRUE(unit->isSoldierActive());
    unit->addSkillState(62, 0, nullptr);
    steps(5);
    EXPECT_TRUE(unit->isHasSkillState(62));
    steps(1);
    EXPECT_FALSE(unit->isHasSkillState(62));
}

// The to-attack point of a side is raised only when its hit lands, and then
// before the hit: the counter-hit raises the enemy's; each landed hit raises
// the two be-attack points of the unit it lands on.
TEST_F(SoldierSkillsTest, AnExchangeRaisesTheToAttackPointOfEachHitThatLands)
{
    const struct {
        bool redMisses;
        bool blueMisses;
        std::vector<std::string> points;
    } cases[] = {
        {false,
         false,
         {"red to_attack", "blue be_attack", "blue be_attack_later", "blue to_attack", "red be_attack",
          "red be_attack_later"}},
        {true, false, {"blue to_attack", "red be_attack", "red be_attack_later"}},
        {false, true, {"red to_attack", "blue be_attack", "blue be_attack_later"}},
        {true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.redMisses << c.blueMisses);
        CSoldier* attacker = unit(red, 10);
        CSoldier* enemy = unit(blue, 10, 510);
        listen(attacker, "red");
        listen(enemy, "blue");
        if (c.redMisses) {
            missing(attacker, true);
        }
        if (c.blueMisses) {
            missing(enemy, true);
        }
        log.clear();
        attacker->attackSoldier(enemy);
        EXPECT_EQ(log, c.points);
    }
}

// A unit at a city's walls raises its to-attack point when its hit lands;
// a neutral city takes every hit, a roll's miss or not.
TEST_F(SoldierSkillsTest, AUnitsHitOnACityRaisesItsToAttackPointWhenItLands)
{
    city(2)->playerEnter(blue, 50);
    const struct {
        unsigned int city;
        bool misses;
        bool raised;
    } cases[] = {{2, false, true}, {2, true, false}, {3, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.city << c.misses);
        CSoldier* attacker = unit(red, 10);
        listen(attacker, "red");
        if (c.misses) {
            missing(attacker, true);
        }
        log.clear();
        attacker->attackCity(city(c.city));
        // Before the city's counter-hit lands on the unit.
        EXPECT_EQ(std::count(log.begin(), log.end(), "red to_attack"), c.raised ? 1 : 0);
        EXPECT_EQ(!log.empty() && log.front() == "red to_attack", c.raised);
    }
}

// A hit above the count kills: the striker's kill point, the loss and, for
// a local attacking army, one invalid sending. A hit of exactly the count
// leaves 0 without any of them. A unit with a skill for a low count raises
// that point instead and keeps its soldiers: the skill decides.
TEST_F(SoldierSkillsTest, OnlyAHitAboveTheCountKillsAndALowCountSkillTakesItOver)
{
    Achievements achievements;
    BattleAchievementModel::install(&achievements);
    const struct {
        double harm;
        bool lowCountSkill;
        std::vector<std::string> points;
        double left;
        int losses;
        int invalid;
    } cases[] = {
        {4, false, {}, 6, 0, 0},
        {10, false, {}, 0, 0, 0},
        {12, false, {"blue kill_soldier"}, 0, 1, 1},
        {12, true, {"red soldier_life_low"}, 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.harm << c.lowCountSkill);
        CSoldier* hit = unit(red, 10);
        hit->getArmy()->seteType(kTropsAttack);
        CSoldier* striker = unit(blue, 10, 510);
        listen(hit, "red", c.lowCountSkill ? "soldier_life_low" : "");
        listen(striker, "blue");
        HarmNumeral* harm = HarmNumeral::create();
        harm->setCommonHarm(c.harm);
        const int losses = red->getOutSideSoldierDeath();
        log.clear();
        achievements.invalid = 0;
        hit->onBeAttack(striker, harm);
        log.erase(std::remove_if(log.begin(), log.end(),
                                 [](const std::string& line) { return line.find("be_attack") != std::string::npos; }),
                  log.end());
        EXPECT_EQ(log, c.points);
        EXPECT_EQ(hit->getCurSoldiers(), c.left);
        EXPECT_EQ(red->getOutSideSoldierDeath() - losses, c.losses);
        EXPECT_EQ(achievements.invalid, c.invalid);
    }
    BattleAchievementModel::install(nullptr);
}

// A unit's combat values add its states' attachments to its owner's: the
// values, the attack interval, the critical multiplier on its army's, and
// the flat walk bonus on every step.
TEST_F(SoldierSkillsTest, AUnitsStatesAddToItsCombatValues)
{
    CSoldier* walker = unit(red, 10);
    const double step = walker->getWalkSpeedByFrame();
    const double multiples = walker->getCritMultiples();
    auto* state = new CSkillState();
    state->initBySkillState(&tables.state(92, 0), 0);
    state->setAttachAttack(5);
    state->setAttach_Hit(3);
    state->setAttachAttackInterval(0.5);
    state->setAttach_Crit_Multiples(20);
    state->setAttach_WalkspeedValue(24);
    walker->addSkill(state);
    EXPECT_EQ(walker->getAttack(), red->getAttack() + 5);
    EXPECT_EQ(walker->getHit(), red->getHit() + 3);
    EXPECT_EQ(walker->getAttackInterval(), 1.5);
    EXPECT_EQ(walker->getCritMultiples(), multiples + 20);
    EXPECT_DOUBLE_EQ(walker->getWalkSpeedByFrame(), step + 24 * clock()->getLogicElapsed());
}

}  // namespace
