/*
 * Checks buildBattlePlayerInfo, which writes the leader, the generals of a formation, their
 * abilities and the summed properties into one battle message. Its input is spread over several
 * singletons: templates and generals, abilities, formations and hires, plus a soldier table
 * installed through ModelLookups. SetUp clears them, fills the tables and refreshes the leader's
 * power, after which a test adds generals, then a formation, then builds. The expected numbers
 * rest on the attacks set there: leader 50, template 1001 100, template 1002 200.
 */
#include "model/data/PlayerInfoData.h"

#include "PlayerFixture.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/ModelLookups.h"
#include "model/data/SkillData.h"
#include "model/data/TimeData.h"
#include "model/proxy/CharacterProxy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using vela::test::formation;
using vela::test::hire;
using vela::test::playerGeneral;

// Hire times are given relative to this moment: a hire 86399 seconds old is in force, one of 86400
// is over.
constexpr int32_t kLineUpNow = 1700000000;

std::vector<int> lineUpIdsOf(const google::protobuf::RepeatedField<int32_t>& ids)
{
    return {ids.begin(), ids.end()};
}

// The soldier templates of the test, by id (no kinds to field).
struct SoldierTemplates : ModelLookups {
    // Checks for the id first because at() would throw on an unknown one; callers get null
    // instead. The map's nodes do not move, so the pointer survives later insertions.
    const pb::SoldierTemplateDef* soldierTemplate(int id) const override
    {
        return soldiers.count(id) ? &soldiers.at(id) : nullptr;
    }
    std::map<int, pb::SoldierTemplateDef> soldiers;
};

// A player with a leader of attack 50 and defence 10, generals whose
// templates list innate abilities 1-5, and abilities 1-5 and 11-15 in the table.
class LineUpTest : public testing::Test {
protected:
    void SetUp() override
    {
        // These singletons outlive a single test, so leftover generals, hires or formations would
        // enter the next line-up.
        TimeData::getInstance()->clearPlayerState();
        TimeData::setClock([] { return kLineUpNow; });
        playerData.clearPlayerState();
        AbilityData::getInstance()->clearPlayerState();
        GeneralData2::getInstance()->clearPlayerState();
        CharacterProxy::getInstance()->clearPlayerState();
        auto& abilities = SkillData::getInstance()->innateAbilities;
        abilities.clear();
        // An id outside this list counts as unknown: the hire of ability 99 below is left out of
        // the result.
        for (int id : {1, 2, 3, 4, 5, 11, 12, 13}) {
            abilities[id].set_innateabilityid(id);
            abilities[id].set_starlevel(9);  // no power from them
        }
        auto& templates = GeneralData2::getInstance()->generalTemplateMap;
        templates.clear();
        // Template 1 gives the leader his properties, attack 50 and defence 10.
        templates[1].set_attack(50);
        templates[1].set_defence(10);
        pb::GeneralTemplateDef2& general = templates[1001];
        general.set_templateid(1001);
        general.set_name("Wen");
        general.set_resource("wen.png");
        general.set_attack(100);
        general.set_innateability1id(1);
        general.set_innateability2id(2);
        general.set_innateability3id(3);
        general.set_innateability4id(4);
        general.set_innateability5id(5);
        // Starts as a copy of 1001 and differs in id, attack and the empty third ability. Neither
        // template sets a defence, so generals add none.
        templates[1002] = general;
        templates[1002].set_templateid(1002);
        templates[1002].set_innateability3id(0);
        templates[1002].set_attack(200);
        ModelLookups::install(&templateTable);

        pb::CharDef& character = *playerData.mutableCharDef();
        character.set_charid("c1");
        character.set_charname("Lan");
        character.set_gender(pb::GIRL);
        character.set_level(12);
        character.set_currentuseskillid(77);
        playerData.mutableFightingPower()->set_fightingpower(4321);
        playerData.mutableAvatarInfo()->set_hat("straw");
        // Runs after the tables, the soldier lookup and the character are filled, so it works from
        // the data of this test.
        AbilityData::getInstance()->refreshCharacterPowerDef(false, FIGHTING_REFRESH_ALL);
    }
    void TearDown() override
    {
        TimeData::setClock(nullptr);
        GeneralData2::getInstance()->generalTemplateMap.clear();
        SkillData::getInstance()->innateAbilities.clear();
    }

    // A failed ASSERT leaves only this helper; the test that called it goes on.
    void addGeneral(const pb::CharacterGeneralDef2& general)
    {
        ASSERT_TRUE(GeneralData2::getInstance()->addCharacterGeneral(general));
    }
    void storeFormation(const pb::BattleFormationConfigDef& config)
    {
        CharacterProxy::getInstance()->storeBattleFormationConfig(config);
    }

    PlayerInfoData& playerData = *PlayerInfoData::getInstance();
    SoldierTemplates templateTable;  // withdrawn when destroyed
    std::map<int, pb::SoldierTemplateDef>& soldierRows = templateTable.soldiers;
};

TEST_F(LineUpTest, TheLeaderAndTheFormationsGeneralsWithTheirAbilities)
{
    pb::CharDef& character = *playerData.mutableCharDef();
    // Three stars take the first three of the five star abilities; 14 and 15 are set to show that
    // they stay out.
    character.set_starlevel(3);
    character.set_star1innateabilityid(11);
    character.set_star2innateabilityid(12);
    character.set_star3innateabilityid(13);
    character.set_star4innateabilityid(14);
    character.set_star5innateabilityid(15);
    // One hire is a second short of a day, one exactly a day old, one unknown to the table, and
    // one repeats a star ability.
    const pb::HireInnateAbilityInfo hires[] = {hire("", 4, kLineUpNow - 86399), hire("", 5, kLineUpNow - 86400),
                                               hire("", 99, kLineUpNow), hire("", 11, kLineUpNow)};
    for (const pb::HireInnateAbilityInfo& info : hires) {
        CharacterProxy::getInstance()->setHireInnateAbility(&info);
    }
    pb::CharacterGeneralDef2 general = playerGeneral("g1", 1001, 20, 2);
    general.set_skillid(301);
    // The general has two stars, so abilities 3 and 4 could come only from these talent hires; the
    // fourth is exactly a day old and has lapsed.
    general.set_talent3hiretime(kLineUpNow - 100);
    general.set_talent4hiretime(kLineUpNow - 86400);
    addGeneral(general);
    const pb::HireInnateAbilityInfo generalHire = hire("g1", 12, kLineUpNow - 5);
    CharacterProxy::getInstance()->setHireInnateAbility(&generalHire);
    // The empty slot and the unknown id leave no entry, so g1 from the second slot becomes the
    // first general of the message.
    storeFormation(formation(1, 0, {"", "g1", "ghost"}));

    pb::BattlePlayerDef battle;
    ASSERT_TRUE(playerData.buildBattlePlayerInfo(&battle, 3, 0, 1.0f, nullptr));  // formation 3 missing: formation 1
    EXPECT_EQ(battle.charid(), "c1");
    EXPECT_EQ(battle.charname(), "Lan");
    EXPECT_EQ(battle.sex(), pb::GIRL);
    EXPECT_EQ(battle.level(), 12);
    EXPECT_EQ(battle.fightingpower(), 4321);
    EXPECT_EQ(battle.skillid(), 77);
    EXPECT_EQ(battle.avatarinfo().hat(), "straw");
    // Stars 1-3, then the hires in force; 99 is not in the table, 11 comes twice.
    EXPECT_EQ(lineUpIdsOf(battle.innateabilityids()), (std::vector<int>{11, 12, 13, 4, 11}));

    ASSERT_EQ(battle.wargenerals_size(), 1);
    const pb::BattlePlayerGeneralDef& entry = battle.wargenerals(0);
    EXPECT_EQ(entry.generalid(), "g1");
    EXPECT_EQ(entry.templateid(), 1001);
    EXPECT_EQ(entry.generalname(), "Wen");
    EXPECT_EQ(entry.resource(), "wen.png");
    EXPECT_EQ(entry.skillid(), 301);
    EXPECT_EQ(entry.level(), 20);
    EXPECT_EQ(entry.starlevel(), 2);
    EXPECT_FALSE(entry.has_suitlevel());
    // Stars 1-2 always, 3 hired by talent, 4 expired, then the general's hire record.
    EXPECT_EQ(lineUpIdsOf(entry.innateabilityids()), (std::vector<int>{1, 2, 3, 12}));
    EXPECT_EQ(battle.warsoldiertemplateid(), 0);
    EXPECT_FALSE(battle.has_vip());
    EXPECT_FALSE(battle.has_team());
}

TEST_F(LineUpTest, PropertiesSumTheLineUpAndTakeTheSoldiersBonus)
{
    addGeneral(playerGeneral("a", 1001));
    addGeneral(playerGeneral("b", 1002));
    pb::SoldierTemplateDef soldier;
    soldier.set_templateid(10001);
    // The soldier's values are ten-thousandths of the sum: 1500 adds 15 percent, and -5000 halves,
    // turning defence 10 into 5. Fractions are cut off.
    soldier.set_attack(1500);
    soldier.set_defence(-5000);
    soldierRows[10001] = soldier;
    storeFormation(formation(1, 10001, {"a", "b"}));

    pb::BattlePlayerDef battle;
    ASSERT_TRUE(playerData.buildBattlePlayerInfo(&battle, 1, 0, 1.0f, nullptr));
    EXPECT_EQ(battle.warsoldiertemplateid(), 10001);
    EXPECT_EQ(battle.property().attack(), 402);  // (50 + 100 + 200) x 1.15 = 402.5
    EXPECT_EQ(battle.property().defence(), 5);
    EXPECT_EQ(battle.property().hit(), 0);

    // Given generals: the first four, an unknown or empty one counted nowhere
    // but passed on; a soldier override without a template keeps its id.
    const std::vector<std::string> given = {"b", "", "b", "x", "a", "a"};
    pb::BattlePlayerDef robot;
    ASSERT_TRUE(playerData.buildBattlePlayerInfo(&robot, 1, 10009, 1.0f, &given));
    // Of the first four only the two b entries are written; the two a entries come too late.
    EXPECT_EQ(robot.wargenerals_size(), 2);
    EXPECT_EQ(robot.warsoldiertemplateid(), 10009);
    // Each b brings 200, the leader 50 and the empty id another 50, together 500. No bonus
    // applies, because 10009 has no template.
    EXPECT_EQ(robot.property().attack(), 200 + 50 + 200 + 50);
    EXPECT_EQ(robot.property().defence(), 10 + 10);  // the empty id is the leader once more
}

TEST_F(LineUpTest, TheRatioScalesEveryProperty)
{
    addGeneral(playerGeneral("a", 1001));
    addGeneral(playerGeneral("b", 1002));
    storeFormation(formation(1, 0, {"a", "b"}));
    // The scaled value is cut, not rounded: 350 x 0.85 is 297.5 and gives 297, 10 x 0.85 gives 8.
    // A negative ratio yields 0, not negative properties.
    struct Case {
        float ratio;
        int attack;
        int defence;
    } cases[] = {{1.0f, 350, 10}, {0.85f, 297, 8}, {0.5f, 175, 5}, {0.0f, 0, 0}, {-0.25f, 0, 0}};
    for (const Case& c : cases) {
        pb::BattlePlayerDef battle;
        ASSERT_TRUE(playerData.buildBattlePlayerInfo(&battle, 1, 0, c.ratio, nullptr));
        EXPECT_EQ(battle.property().attack(), c.attack) << c.ratio;
        EXPECT_EQ(battle.property().defence(), c.defence) << c.ratio;
    }
}

TEST_F(LineUpTest, PropertiesBeyondTheInt32RangeSaturate)
{
    auto& templates = GeneralData2::getInstance()->generalTemplateMap;
    // The plain sums, 2000000050 and -1999999990, still fit an int32. Only the doubling by the
    // soldier leaves the range, so the limit must be applied after the bonus and before the
    // narrowing.
    templates[1001].set_attack(2000000000);
    templates[1001].set_defence(-2000000000);
    addGeneral(playerGeneral("a", 1001));
    pb::SoldierTemplateDef soldier;
    soldier.set_templateid(10001);
    soldier.set_attack(10000);  // doubles the sum
    soldier.set_defence(10000);
    soldierRows[10001] = soldier;
    storeFormation(formation(1, 10001, {"a"}));

    pb::BattlePlayerDef battle;
    ASSERT_TRUE(playerData.buildBattlePlayerInfo(&battle, 1, 0, 1.0f, nullptr));
    EXPECT_EQ(battle.property().attack(), INT32_MAX);
    EXPECT_EQ(battle.property().defence(), INT32_MIN);
}

TEST_F(LineUpTest, WithoutFormationsOnlyTheLeaderIsWritten)
{
    pb::BattlePlayerDef battle;
    // The result is false, yet the leader's fields are already written, so a caller must go by the
    // return value and not by a filled message. Properties and generals are left unset.
    EXPECT_FALSE(playerData.buildBattlePlayerInfo(&battle, 1, 0, -3.0f, nullptr));
    EXPECT_EQ(battle.charid(), "c1");
    EXPECT_EQ(battle.skillid(), 77);
    EXPECT_TRUE(battle.innateabilityids().empty());  // star 0, no hires
    EXPECT_FALSE(battle.has_property());
    EXPECT_EQ(battle.wargenerals_size(), 0);
    // A null target is refused with false.
    EXPECT_FALSE(playerData.buildBattlePlayerInfo(nullptr, 1, 0, 1.0f, nullptr));
}

}  // namespace
