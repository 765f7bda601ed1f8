// The shipped skill and skill-state tables as the battle reads them: every
// act they name is one the battle knows, every state an act puts on is a
// shipped one, their times are milliseconds, and the skills do what they
// say when a side's city casts them.
#include "BattleStage.h"

#include "battle/BattleOrders.h"
#include "battle/base/LinkedList.h"
#include "battle/player/Skill.h"
#include "battle/player/SkillActTable.h"
#include "battle/player/SkillRecords.h"
#include "battle/soldier/Soldier.h"
#include "model/templates/SkillTemplateReader.h"
#include "model/templates/TableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The shipped skills and skill states, read from the built resource folder
// as the start-up reads them, in place of the stage's own; the stage's
// tables for the rest.
struct ShippedSkillTables : StageTables {
    ShippedSkillTables()
    {
        SkillTemplateReader::readSkillFile("dbc/", skills);
        readTableFile("dbc/", "skill_state.json",
                      [this](const rapidjson::Value& table) { SkillTemplateReader::readSkillStates(table, states); });
    }
    const pb::SkillDef* getSkill(int id) const override
    {
        const pb::SkillDef* shipped = skills.find(id);
        return shipped != nullptr ? shipped : StageTables::getSkill(id);
    }
    const pb::SkillStateDef* getSkillState(int id) const override
    {
        const auto found = states.find(id);
        return found != states.end() ? &found->second : nullptr;
    }

    TemplateTable<pb::SkillDef> skills;
    std::map<int32_t, pb::SkillStateDef> states;
};

// What is wrong with one row's target and act texts: an act the battle does
// not know, a state no shipped row holds, a target group that selects
// nothing.
std::vector<std::string> faultsOf(const std::string& row, const std::string& target, const std::string& acts,
                                  bool noTargetExec, const ShippedSkillTables& tables)
{
    std::vector<std::string> faults;
    std::vector<SkillActs> groups;
    parseActInfoList(acts, groups);
    for (const SkillActs& group : groups) {
        for (const auto& act : group) {
            if (act->code < 0) {
                faults.push_back(row + ": no act \"" + act->name + "\"");
            } else if (act->code == kActAddState && tables.getSkillState(act->intParam(0)) == nullptr) {
                faults.push_back(row + ": no state " + std::to_string(act->intParam(0)));
            }
        }
    }
    std::vector<std::unique_ptr<SkillTarget>> targets;
    parseTargetInfoList(target, targets);
    const bool selects = std::any_of(targets.begin(), targets.end(), [](const std::unique_ptr<SkillTarget>& group) {
        return group->firstTargetMask != 0 || group->targetType != 0;
    });
    // A row's acts run group by group of its targets: with no group they never run.
    if (!groups.empty() && (targets.empty() || (!selects && !noTargetExec))) {
        faults.push_back(row + ": its target \"" + target + "\" selects nothing");
    }
    return faults;
}

// A time of the tables in milliseconds: none, or a second and more (a table
// written in seconds reads as a few milliseconds).
bool inMilliseconds(int64_t time)
{
    return time <= 0 || time >= 1000;
}

// Logic steps past the battle's count-down, before which no cast completes.
constexpr unsigned int kCountDown = 80;

class ShippedSkillsTest : public BattleStage {
protected:
    void SetUp() override
    {
        BattleStage::SetUp();
        drawWhole();
        BattleTemplates::install(nullptr);
        BattleTemplates::install(&shipped);
    }
    void TearDown() override
    {
        BattleTemplates::install(nullptr);
        BattleTemplates::install(&tables);
        BattleStage::TearDown();
    }

    // The shipped skill cast from the city, as a side's skill button casts it.
    void cast(int skillId, CCity* from)
    {
        auto* skill = new CSkill();
        ASSERT_TRUE(skill->init(shipped.getSkill(skillId)));
        from->addSkill(skill);
        from->onSkillClick();
    }

    ShippedSkillTables shipped;
};

TEST_F(ShippedSkillsTest, EveryShippedSkillAndStateNamesActsTheBattleKnows)
{
    ASSERT_GT(shipped.skills.size(), 0u);
    ASSERT_GT(shipped.states.size(), 0u);
    std::vector<std::string> faults;
    for (const auto& [id, row] : shipped.skills) {
        const pb::SkillDef& skill = *row;
        const std::string name = "skill " + std::to_string(id);
        const bool triggered = !skill.triggerpoint().empty();
        const auto found = faultsOf(name, skill.target(), triggered ? skill.triggeract() : skill.castact(),
                                    skill.isnotargetexec(), shipped);
        faults.insert(faults.end(), found.begin(), found.end());
        if (!inMilliseconds(skill.cooldown()) || !inMilliseconds(skill.casttime())) {
            faults.push_back(name + ": cooldown " + std::to_string(skill.cooldown()) + ", cast time " +
                             std::to_string(skill.casttime()));
        }
    }
    for (const auto& [id, state] : shipped.states) {
        const std::string name = "state " + std::to_string(id);
        const bool triggered = !state.triggerpoint().empty();
        const auto found = faultsOf(name, state.target(), triggered ? state.triggeract() : state.castact(),
                                    state.isnotargetexec(), shipped);
        faults.insert(faults.end(), found.begin(), found.end());
        if (!inMilliseconds(state.duration()) || !inMilliseconds(state.casttime())) {
            faults.push_back(name + ": duration " + std::to_string(state.duration()));
        }
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// Volley (2001) takes 6 soldiers from every enemy city a second after its
// cast, and none from a neutral one; Rally (1) gives the caster's city 10.
TEST_F(ShippedSkillsTest, VolleyThinsTheEnemyCitiesAndRallyFillsTheCaster)
{
    ASSERT_TRUE(start(pb::GENERAL));
    logicSteps(kCountDown);
    const double neutral = city(2)->getCurSoldiers();
    cast(2001, city(1));
    cast(1, city(1));
    double enemyDrop = 0;
    double ownRise = 0;
    for (int step = 0; step < 30; ++step) {
        const double enemy = city(3)->getCurSoldiers();
        const double own = city(1)->getCurSoldiers();
        logicSteps(1);
        enemyDrop = std::max(enemyDrop, enemy - city(3)->getCurSoldiers());
        ownRise = std::max(ownRise, city(1)->getCurSoldiers() - own);
    }
    EXPECT_NEAR(enemyDrop, 6, 0.5);
    EXPECT_NEAR(ownRise, 10, 0.5);
    EXPECT_EQ(city(2)->getCurSoldiers(), neutral);
}

// Guard (2002) puts its state on the caster's own cities for 8 s; Charge
// (2003) puts its state on the caster's soldiers, which then march at twice
// their pace.
TEST_F(ShippedSkillsTest, GuardAndChargePutTheirStatesOnTheCastersOwnForTheirTime)
{
    ASSERT_TRUE(start(pb::GENERAL));
    logicSteps(kCountDown);
    pb::SoldierOpt order;
    order.set_charid("red");
    order.add_frommapcityids(1);
    order.set_tomapcityid(2);
    BattleOrders::current().sendSoldierOpt(order);
    CSoldier* marching = nullptr;
    for (int step = 0; step < 200 && marching == nullptr; ++step) {
        logicSteps(1);
        forEachContent<CSoldier>(battle->getMapLayer()->getSoldiers(), [&marching](CSoldier* soldier) {
            marching = marching != nullptr ? marching : soldier;
        });
    }
    ASSERT_NE(marching, nullptr);
    marching->retain();  // it may reach the city and leave the map meanwhile
    const double pace = marching->getWalkSpeed();

    cast(2002, city(1));
    cast(2003, city(1));
    logicSteps(26);
    EXPECT_TRUE(city(1)->isHasSkillState(11));
    EXPECT_FALSE(city(3)->isHasSkillState(11));
    EXPECT_TRUE(marching->isHasSkillState(12));
    EXPECT_NEAR(marching->getWalkSpeed(), 2 * pace, 1e-6);
    marching->release();
    logicSteps(8 * 24 + 2);
    EXPECT_FALSE(city(1)->isHasSkillState(11)) << "Guard lasts 8 s";
}

}  // namespace
