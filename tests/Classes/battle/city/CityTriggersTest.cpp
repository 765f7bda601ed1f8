#include "../player/SkillFixture.h"

#include "battle/city/ReinforceNumerla.h"
#include "battle/formula/HarmNumeral.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The points' names, in the order of SkillPoint.
constexpr const char* kPointNames[] = {"to_attack",      "be_attack",        "be_attack_later", "send_attack",
                                       "send_reinforce", "to_reinforce",     "be_reinforce",    "enter_city",
                                       "arrive_city",    "general_enter",    "general_leave",   "lost_city",
                                       "soldier_death",  "soldier_life_low", "kill_soldier",    "click"};

// A state that writes down every trigger point its holder raises and every
// change of the holder's owner, as "<who> <point> <record> <city owner>":
// the record is what the test's `recordOf` makes of the holder's harm or
// reinforcement record at that moment.
class PointLog : public CSkillState {
public:
    using Describe = std::function<std::string(CSkillOwner&)>;
    PointLog(std::vector<std::string>& lines, std::string who, Describe describe)
        : lines(lines), who(std::move(who)), describe(std::move(describe))
    {}
    void onSkillTrigger(SkillPoint event, CSkillOwner*) override
    {
        lines.push_back(who + " " + kPointNames[static_cast<int>(event)] + " " + describe(*getOwner()));
    }
    void onOwnerPlayerChange() override { lines.push_back(who + " owner_change " + describe(*getOwner())); }

private:
    std::vector<std::string>& lines;
    std::string who;
    Describe describe;
};

class CityTriggersTest : public SkillFixture {
protected:
    static constexpr int kOwnSkill = 900;
    static constexpr int kOwnState = 901;
    static constexpr int kBossTemplate = 310;
    static constexpr int kLogState = 902;

    // Puts a log on `holder`: "city" or "unit"; it never runs out, however
    // long its holder steps.
    void listen(CSkillOwner* holder, const char* who)
    {
        auto* state = new PointLog(log, who, [this](CSkillOwner& owner) { return describe(owner); });
        state->initBySkillState(&tables.state(kLogState, -1), 0);
        holder->addSkill(state);
    }

    std::string describe(CSkillOwner& owner) const
    {
        const HarmNumeral* harm = owner.getTempHarmNumeral();
        std::string record = harm == nullptr ? "-" : harm == onCity ? "C" : harm == onUnit ? "U" : "?";
        if (owner.getTempReinforceNumerla() != nullptr) {
            record = "R";
        }
        const CBattlePlayer* holder = watched->getOwner();
        return record + " " + (holder != nullptr ? holder->getCharId() : "none");
    }

    // A fresh pair of records: `cityHarm` on the city, 2 on the unit.
    void records(double cityHarm, bool cityMiss, bool unitMiss)
    {
        onCity = HarmNumeral::create();
        onCity->setCommonHarm(cityHarm);
        onCity->isMiss = cityMiss;
        onUnit = HarmNumeral::create();
        onUnit->setCommonHarm(2);
        onUnit->isMiss = unitMiss;
    }

    CCity* boss()
    {
        pb::CityDef row;
        row.set_cityid(kBossTemplate);
        row.set_citytype(pb::CityDef::boss);
        row.set_maxsoldiers(50);
        row.set_defsoldiers(5);
        row.set_cityattachskillid(kOwnSkill);
        row.set_cityattachstateid(kOwnState);
        registry()->addCityDefInfo(row);
        CCity* made = CCity::create(map, 9, kBossTemplate);
        made->init(600, 500);
        map->addCity(made);
        made->addToWorld();
        return made;
    }

    std::vector<std::string> log;
    CCity* watched = nullptr;
    HarmNumeral* onCity = nullptr;
    HarmNumeral* onUnit = nullptr;
};

// One hit of a blue unit on red's city: each side's triggers fire only for
// the hit that lands, the city's be-attack triggers carry its record and
// its to-attack trigger the unit's, and a garrison that the hit empties
// falls after the city's skills heard the hit and before its counter-hit.
TEST_F(CityTriggersTest, AHitOnACityRaisesTheTriggersOfTheHitsThatLand)
{
    const struct {
        const char* name;
        double garrison;
        bool cityMiss;
        bool unitMiss;
        std::vector<std::string> expected;
    } cases[] = {
        {"both land",
         20,
         false,
         false,
         {"unit to_attack C red", "city be_attack C red", "city be_attack_later C red", "city to_attack U red",
          "unit be_attack U red", "unit be_attack_later U red"}},
        {"the unit misses",
         20,
         true,
         false,
         {"city to_attack U red", "unit be_attack U red", "unit be_attack_later U red"}},
        {"the city misses",
         20,
         false,
         true,
         {"unit to_attack C red", "city be_attack C red", "city be_attack_later C red"}},
        {"both miss", 20, true, true, {}},
        {"the city falls",
         3,
         false,
         false,
         {"unit to_attack C red", "city be_attack C red", "city be_attack_later C red", "city lost_city - red",
          "city owner_change - red", "city owner_change - none", "city to_attack U none", "unit be_attack U none",
          "unit be_attack_later U none"}},
    };
    for (const auto& row : cases) {
        watched = city(1);
        city(1)->playerEnter(red, 0);
        city(1)->setCurSoldiers(row.garrison, false);
        listen(city(1), "city");
        CSoldier* attacker = unit(blue, 10);
        listen(attacker, "unit");
        records(4, row.cityMiss, row.unitMiss);
        log.clear();
        city(1)->onBeSoldierAttack(attacker, onCity, onUnit);
        EXPECT_EQ(log, row.expected) << row.name;
        EXPECT_EQ(city(1)->getCurSoldiers(), row.cityMiss ? row.garrison : std::max(0.0, row.garrison - 4)) << row.name;
        EXPECT_EQ(attacker->getCurSoldiers(), row.unitMiss ? 10 : 8) << row.name;
        city(1)->removeAllSkill();
    }
    EXPECT_EQ(red->getShanbiCount(), 2u);
    EXPECT_EQ(blue->getShanbiCount(), 2u);
}

// A unit that enters: its enter-city trigger first; a reinforcement then
// runs the unit's to-reinforce and the city's be-reinforce triggers, with
// the reinforcement record, and skills may add to it; a capture changes the
// owner. A unit with an owner hands over the award waiting in the city,
// once.
TEST_F(CityTriggersTest, AnEnteringUnitRaisesItsTriggersAndTakesTheAward)
{
    tables.state(41, -1, "be_reinforce", "1", "extra_reinforce_soldier 5 0").set_isnotargetexec(true);
    const struct {
        const char* name;
        CBattlePlayer* cityOwner;
        std::vector<std::string> expected;
        double gain;
    } cases[] = {
        {"reinforcement", red, {"unit enter_city - red", "unit to_reinforce R red", "city be_reinforce R red"}, 10 + 5},
        {"capture", nullptr, {"unit enter_city - none", "city owner_change - red"}, 10},
        {"capture from blue", blue, {"unit enter_city - blue", "city owner_change - red"}, 10},
    };
    unsigned int id = 1;
    for (const auto& row : cases) {
        CCity* target = city(id++);
        watched = target;
        if (row.cityOwner != nullptr) {
            target->playerEnter(row.cityOwner, 0);
        }
        if (row.cityOwner == blue) {
            target->setCurSoldiers(0, false);
        }
        target->addSkillState(41, 0, nullptr);
        target->syncSkillUpdate(0);  // starts the state
        listen(target, "city");
        target->addMysteryAward(70 + static_cast<int>(target->getMapCityId()), 1, 2, 3, 4);
        CSoldier* entering = unit(red, 10);
        listen(entering, "unit");
        log.clear();
        const double before = target->getCurSoldiers();
        target->soldierEnter(entering);
        EXPECT_EQ(log, row.expected) << row.name;
        EXPECT_EQ(target->getOwner(), red) << row.name;
        EXPECT_EQ(target->getCurSoldiers(), before + row.gain) << row.name;
        EXPECT_EQ(entering->getCurSoldiers(), 0) << row.name;
        EXPECT_EQ(target->getMysteryAwardId(), 0) << row.name;
        // The award has gone: a second unit takes nothing.
        target->soldierEnter(unit(red, 1));
    }
    EXPECT_EQ(red->getMysteryAwards(), (std::vector<int>{71, 72, 73}));
    EXPECT_TRUE(blue->getMysteryAwards().empty());
}

// A unit of red's marching into red's other city raises its arrival trigger
// as it reaches the city, before it enters.
TEST_F(CityTriggersTest, ArrivingUnitsRaiseTheirArrivalTriggerBeforeEntering)
{
    watched = city(2);
    city(1)->playerEnter(red, 0);
    city(2)->playerEnter(red, 0);
    order("red", 1, 2);
    bool listening = false;
    for (int step = 0; step < 400 && log.size() < 3; ++step) {
        steps(1);
        forEachContent<CSoldier>(map->getSoldiers(), [&](CSoldier* marching) {
            if (!listening) {
                listen(marching, "unit");
                listening = true;
            }
        });
    }
    EXPECT_EQ(log,
              (std::vector<std::string>{"unit arrive_city - red", "unit enter_city - red", "unit to_reinforce R red"}));
}

// A boss city carries its type's skill and state while held; falling, it is
// destroyed and loses both; taken again, it has both back.
TEST_F(CityTriggersTest, ABossCityLosesItsOwnSkillWhenItFallsAndRegainsItWhenTaken)
{
    tables.skill(kOwnSkill, "1", "add_soldier 1");
    tables.state(kOwnState, -1);
    CCity* lair = boss();
    watched = lair;
    EXPECT_TRUE(lair->isHasSkill(kOwnSkill));
    EXPECT_TRUE(lair->isHasSkillState(kOwnState));
    lair->playerEnter(blue, 3);
    records(5, false, true);
    lair->onBeSoldierAttack(unit(red, 10), onCity, onUnit);
    EXPECT_EQ(lair->getOwner(), nullptr);
    EXPECT_TRUE(lair->luaIsDestroyed());
    EXPECT_FALSE(lair->isHasSkill(kOwnSkill));
    EXPECT_FALSE(lair->isHasSkillState(kOwnState));
    lair->soldierEnter(unit(red, 10));
    EXPECT_EQ(lair->getOwner(), red);
    EXPECT_FALSE(lair->luaIsDestroyed());
    EXPECT_TRUE(lair->isHasSkill(kOwnSkill));
    EXPECT_TRUE(lair->isHasSkillState(kOwnState));
}

// The owner's innate abilities sit on its home city (never on a boss city)
// and go whichever way the city stops being one; an owner change is heard
// by the city's skills, a change to the same owner is no change.
class CityCharacterSkillsTest : public CityTriggersTest {
protected:
    void SetUp() override
    {
        pb::InnateAbilityDef& ability = tables.innates[5];
        ability.set_innateabilityid(5);
        ability.set_skillstateid(601);
        tables.innates[6].set_innateabilityid(6);  // no state: nothing on the city
        tables.state(601, -1);
        CityTriggersTest::SetUp();
    }
    void editPlayer(pb::BattlePlayerDef& info) const override
    {
        info.add_innateabilityids(5);
        info.add_innateabilityids(6);
        info.set_isnpc(info.charid() == "blue");
    }
};

// Each way a home city ends takes the states off, clears the owner's home,
// and tells the city's skills once that an NPC's character left.
TEST_F(CityCharacterSkillsTest, TheHomeCityCarriesTheOwnersInnateStatesUntilItStopsBeingOne)
{
    const struct {
        const char* name;
        std::function<void(CCity*)> end;
    } endings[] = {
        {"the owner leaves", [](CCity* home) { home->playerExit(home->getOwner()); }},
        {"the city falls",
         [this](CCity* home) {
             records(100, false, true);
             home->onBeSoldierAttack(unit(red, 10), onCity, onUnit);
         }},
        {"a script gives it away", [this](CCity* home) { home->luaSetOwner(red); }},
        {"a script gives it to its owner again", [](CCity* home) { home->luaSetOwner(home->getOwner()); }},
        {"the side dies", [](CCity* home) { home->getOwner()->death(); }},  // last: blue stays dead
    };
    for (const auto& ending : endings) {
        CCity* home = city(2);
        watched = home;
        home->playerEnter(blue, 0);
        home->setMasterCity(true);
        EXPECT_TRUE(home->isHasSkillState(601)) << ending.name;
        EXPECT_EQ(blue->getEnterCity(), home) << ending.name;
        listen(home, "city");
        log.clear();
        ending.end(home);
        EXPECT_FALSE(home->isHasSkillState(601)) << ending.name;
        EXPECT_FALSE(home->isMasterCity()) << ending.name;
        EXPECT_EQ(blue->getEnterCity(), nullptr) << ending.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "city general_leave - blue"), 1) << ending.name;
        home->removeAllSkill();
        home->setCurCityOwner(nullptr);
    }
}

TEST_F(CityCharacterSkillsTest, ABossHomeCityTakesNoInnateStatesAndOwnerChangesAreHeard)
{
    CCity* lair = boss();
    lair->playerEnter(red, 10);
    lair->setMasterCity(true);
    EXPECT_TRUE(lair->isMasterCity());
    EXPECT_FALSE(lair->isHasSkillState(601));

    watched = city(1);
    listen(city(1), "city");
    city(1)->setCurCityOwner(red);
    city(1)->setCurCityOwner(red);
    city(1)->setCurCityOwner(blue);
    city(1)->setCurCityOwner(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"city owner_change - red", "city owner_change - blue",
                                             "city owner_change - none"}));
}

}  // namespace
