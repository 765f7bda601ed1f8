/*
 * Checks AbilityData's arithmetic with hand-filled records, where the expected values follow from
 * a few weights and percentages. The static functions read their rates from shared places, namely
 * the star rows, the skill table and the installed lookups, so the cases set these first. The
 * pop-up cases go another way: popAttributeChange compares a record with its earlier values and
 * publishes the rises, and a subscription gathers them as (code, amount) lines, unless a battle is
 * running.
 */
#include "model/data/AbilityData.h"

#include "model/PopupNotices.h"
#include "model/data/BattleStatus.h"
#include "model/data/GeneralData2.h"
#include "model/data/ModelLookups.h"
#include "model/data/SkillData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Quality 2 raises the strengthen increments by 20 %.
struct QualityTable : ModelLookups {
    int equipQualityInc(int quality) const override { return quality == 2 ? 120 : 100; }
};

class AbilityDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Only star level 2 has a row; level 1 in the cases below takes the path without one.
        GeneralData2::getInstance()->starLevelConfigMap = {{2, {2, 150}}};
        SkillData::getInstance()->skills.clear();
        ModelLookups::install(&qualities);
        abilityData.clearPlayerState();
    }

    QualityTable qualities;  // withdrawn when destroyed
    AbilityData& abilityData = *AbilityData::getInstance();
};

TEST_F(AbilityDataTest, TheTotalWeighsEachAttribute)
{
    FightingPowerDef record;
    record.attack = 100;         // / 1
    record.defence = 50;         // / 5      -> 10
    record.walkSpeed = 33.333f;  // / 3.3333 -> 10
    record.conscribe = 25;       // / 1.25   -> 20
    record.crit = 16.667f;       // / 1.6667 -> 10
    record.antiCrit = 25;        // / 5      -> 5
    record.hit = 12;             // / 1
    record.evade = 25;           // / 5      -> 5
    record.skillPower = 10;
    record.innatePower = 10;
    // 100 + 10 + 10 + 20 + 10 + 5 + 12 + 5, then skill and innate power in full, 10 each.
    EXPECT_FLOAT_EQ(AbilityData::computeTotal(record), 192.0f);
    EXPECT_FLOAT_EQ(AbilityData::computeTotal(FightingPowerDef()), 0.0f);

    // The character's record is there even after a clear. getCharPower reads the stored total
    // without working it out anew and cuts the fraction off.
    abilityData.getCharacterFightingPowerDef()->total = 1234.9f;
    EXPECT_EQ(abilityData.getCharPower(), 1234);
}

TEST_F(AbilityDataTest, AttributeAndEquipmentValues)
{
    EXPECT_FLOAT_EQ(AbilityData::getAttributeValue(10, 2.5f, 4, 1), 20.0f);  // no star row: 100 %
    // The star percentage applies to the growth alone: 10 + 2.5 x 4 x 1.5 is 25, while scaling the
    // base too would give 30.
    EXPECT_FLOAT_EQ(AbilityData::getAttributeValue(10, 2.5f, 4, 2), 25.0f);  // 150 %

    // The base counts quality + 1 times: 5 x 3 = 15 at quality 2 and 3 x 6 = 18 at quality 5.
    // Strengthening past 60 makes the whole value 0, base included, instead of stopping at the top
    // level.
    struct Case {
        int base;
        float inc;
        int strengthen;
        int quality;
        float value;
    } cases[] = {
        {5, 2, 10, 2, 15 + 2 * 10 * 1.2f},
        {5, 2, 60, 2, 15 + 2 * 60 * 1.2f},  // the top level still counts
        {5, 2, 61, 2, 0},
        {7, 0.5f, 4, 0, 7 + 2},  // quality 0 takes the base once
        {3, 1, 0, 5, 18},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AbilityData::getEquipValue(c.base, c.inc, c.strengthen, c.quality), c.value)
            << c.strengthen << " " << c.quality;
    }
    ModelLookups::install(nullptr);  // without the table: 100 %
    EXPECT_FLOAT_EQ(AbilityData::getEquipValue(5, 2, 10, 2), 35.0f);
}

TEST_F(AbilityDataTest, SkillPowerComesFromTheSkillTable)
{
    pb::SkillDef skill;
    skill.set_skillid(8);
    skill.set_fightingcapacity(75);
    SkillData::getInstance()->skills[8] = skill;
    EXPECT_EQ(AbilityData::getSkillPower(8), 75);
    EXPECT_EQ(AbilityData::getSkillPower(9), 0);
}

TEST_F(AbilityDataTest, BasePartAddsEverySuitBonusUpToTheSuitLevel)
{
    pb::GeneralTemplateDef2 general;
    general.set_attack(10);
    general.set_strengthenattackinc(1.5f);
    general.set_evade(4);
    general.set_strengthenevadeinc(0.5f);
    for (auto [level, attack] : {std::pair{1, 1}, {3, 2}, {5, 4}}) {
        pb::GeneralTemplateDef2::SuitProperty* suit = general.add_suitlevels();
        suit->set_level(level);
        suit->set_attack(attack);
        // The hit repeats the level, so the sum 1 + 3 tells which rows counted at suit level 4:
        // the row of level 5 is left out.
        suit->set_hit(level);
    }
    FightingPowerDef record;
    record.attack = 99;
    // Creates the part when the record has none. The 2 multiplies the increments, 1 is the star
    // level and 4 the suit level, so the attack is 10 + 3 + 1 + 2 = 16.
    AbilityData::refreshAttributeBasePowerDef(&record, &general, 2, 1, 4);
    ASSERT_NE(record.attributeBasePowerDef, nullptr);
    const BaseFightingPowerDef& part = *record.attributeBasePowerDef;
    EXPECT_FLOAT_EQ(part.attack, 10 + 1.5f * 2 + 1 + 2);
    EXPECT_FLOAT_EQ(part.evade, 4 + 0.5f * 2);
    EXPECT_FLOAT_EQ(part.hit, 1 + 3);
    EXPECT_FLOAT_EQ(part.total, 0);
    EXPECT_FLOAT_EQ(record.attack, 99);  // only the part is replaced

    AbilityData::addPower(&record, &part);
    EXPECT_FLOAT_EQ(record.attack, 99 + 16);
    // Null on either side leaves the record as it was.
    AbilityData::addPower(&record, nullptr);
    AbilityData::addPower(nullptr, &part);
    EXPECT_FLOAT_EQ(record.attack, 99 + 16);

    AbilityData::refreshAttributeBasePowerDef(&record, nullptr, 2, 1, 4);  // logged, kept
    EXPECT_FLOAT_EQ(record.attributeBasePowerDef->attack, 16);
}

TEST_F(AbilityDataTest, SoldierPowerOverCombinedAttributes)
{
    // Rates are in ten-thousandths, and each product is then divided by the attribute's weight:
    // defence 500 x 1 / 5 = 100. Attack gives 500 and six others 100 each.
    pb::SoldierTemplateDef soldier;
    soldier.set_attack(5000);
    soldier.set_defence(10000);
    soldier.set_walkspeed(10000);
    soldier.set_conscribe(10000);
    soldier.set_crit(10000);
    soldier.set_anticrit(10000);
    soldier.set_hit(2500);
    soldier.set_evade(0);
    BaseFightingPowerDef generals;
    generals.attack = 1000;        // half of it:   500
    generals.defence = 500;        //               100
    generals.walkSpeed = 333.33f;  //             100
    generals.conscribe = 125;      //               100
    generals.crit = 166.67f;       //               100
    generals.antiCrit = 500;       //               100
    generals.hit = 400;            // a quarter:    100
    generals.evade = 500;          // rate 0:         0
    EXPECT_NEAR(AbilityData::computeSoldierPower(soldier, generals), 1100.0f, 0.001f);
}

TEST_F(AbilityDataTest, ClearingForgetsThePlayersRecords)
{
    abilityData.getCharacterFightingPowerDef()->total = 50;
    abilityData.m_commonPowerList.push_back("g1");
    // The map owns its records, so the clear destroys them, and a pointer fetched before it must
    // not be used afterwards.
    abilityData.m_generalPowerMap["g1"] = std::make_unique<FightingPowerDef>();
    abilityData.clearPlayerState();
    EXPECT_EQ(abilityData.getCharPower(), 0);
    EXPECT_TRUE(abilityData.m_commonPowerList.empty());
    EXPECT_TRUE(abilityData.m_generalPowerMap.empty());
}

using Lines = std::vector<std::pair<int, int>>;

// Records the pop-up's (code, amount) lines.
struct AbilityPopUpViews {
    Lines lines;
    int popUps = 0;
    vela::VLNotificationSubscription shown =
        PopupNotices::kShowPopAttributeText.observe([this](const PopupNotices::AttributeChanges* changes) {
            // Leaves the callback on a mismatch, before the loop could index past the shorter
            // vector.
            ASSERT_EQ(changes->codes.size(), changes->amounts.size());
            ++popUps;
            for (size_t i = 0; i < changes->codes.size(); ++i) {
                lines.emplace_back(changes->codes[i], changes->amounts[i]);
            }
        });
};

// A battle runs while `running`.
struct Battle : BattleStatus {
    bool isBattleRunning() const override { return running; }
    bool running = false;
};

// The views and the battle are withdrawn after each case, as they are destroyed.
class AttributeChangePopUpTest : public testing::Test {
protected:
    void SetUp() override { BattleStatus::install(&battle); }

    Lines pop(const FightingPowerDef& record, const BaseFightingPowerDef& before)
    {
        // Clears the lines but not popUps, which therefore counts over the whole case.
        views.lines.clear();
        AbilityData::popAttributeChange(&record, &before);
        return views.lines;
    }

    AbilityPopUpViews views;
    Battle battle;
};

TEST_F(AttributeChangePopUpTest, RisesShowInThePopUpsOrder)
{
    BaseFightingPowerDef before;
    before.attack = 100;
    before.defence = 40;
    before.total = 500;
    FightingPowerDef record;
    record.attack = 112.7f;
    record.defence = 43.2f;
    record.total = 509.9f;
    // The rises 12.7, 3.2 and 9.9 lose their fractions. Code -1 is the total and comes last.
    EXPECT_EQ(pop(record, before), (Lines{{1, 12}, {2, 3}, {-1, 9}}));

    // Every value up by less than one: walk speed before conscribe, hit before evade, all shown as 0.
    FightingPowerDef small;
    small.attack = small.defence = small.walkSpeed = small.conscribe = 0.5f;
    small.crit = small.antiCrit = small.hit = small.evade = small.total = 0.5f;
    EXPECT_EQ(pop(small, BaseFightingPowerDef()),
              (Lines{{1, 0}, {2, 0}, {4, 0}, {3, 0}, {5, 0}, {6, 0}, {8, 0}, {7, 0}, {-1, 0}}));
    EXPECT_EQ(views.popUps, 2);
}

TEST_F(AttributeChangePopUpTest, NothingForFallsForABattleOrWithoutBoth)
{
    BaseFightingPowerDef before;
    before.attack = 10;
    before.hit = 10;
    before.total = 10;
    FightingPowerDef lower;
    lower.attack = 9;
    lower.hit = 10;  // unchanged
    lower.total = 2;
    // Neither a fall nor an equal value gets a line, and with no line left there is no pop-up at
    // all, as the count of 0 below confirms.
    EXPECT_TRUE(pop(lower, before).empty());

    FightingPowerDef higher;
    higher.attack = 20;
    AbilityData::popAttributeChange(nullptr, &before);
    AbilityData::popAttributeChange(&higher, nullptr);
    battle.running = true;
    EXPECT_TRUE(pop(higher, before).empty());
    EXPECT_EQ(views.popUps, 0);
    battle.running = false;
    // The rise held back during the battle was not queued, so this call shows one line. Hit and
    // total fell from 10 to 0 and stay out.
    EXPECT_EQ(pop(higher, before), (Lines{{1, 10}}));
}

}  // namespace
