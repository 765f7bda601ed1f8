/*
 * Checks the separate contributions to fighting power: worn equipment and gems, innate abilities,
 * their attribute increments, fates, and aides. Each test writes a few table rows and player
 * records, calls one refresh or getter of AbilityData, and compares the result with numbers worked
 * out by hand. Generals, skills and the character live in shared singletons that SetUp empties,
 * while equipment, bag and fashions come from the fixture's own maps through the installed
 * ModelLookups. The fixed clock makes the age of a hire exact to the second.
 */
#include "model/data/AbilityData.h"

#include "PlayerFixture.h"
#include "model/data/GeneralData2.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/data/TimeData.h"
#include "model/proxy/CharacterProxy.h"
#include "pb/common.pb.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using vela::test::playerGeneral;

constexpr int32_t kNow = 1700000000;

// The star level is the one from which the ability is unlocked; the power is what it adds once it
// counts.
pb::InnateAbilityDef ability(int id, int starLevel, int power)
{
    pb::InnateAbilityDef def;
    def.set_innateabilityid(id);
    def.set_starlevel(starLevel);
    def.set_fightingpower(power);
    return def;
}

// The attack increment applies per strengthening level: an increment of 2 at level 5 adds 10.
pb::EquipTemplateDef equipTemplate(int id, int baseAttack, float attackInc, int baseHit)
{
    pb::EquipTemplateDef def;
    def.set_equipid(id);
    def.set_baseattack(baseAttack);
    def.set_strengthenattackinc(attackInc);
    def.set_basehit(baseHit);
    return def;
}

// Gems take positions from 1 in list order, so the first entry goes to position 1.
pb::CharacterEquipDef piece(int equipId, int strengthenLevel, int quality, const std::vector<std::string>& gems = {})
{
    pb::CharacterEquipDef def;
    def.set_equipid(equipId);
    def.set_strengthenlevel(strengthenLevel);
    def.set_quality(quality);
    for (size_t i = 0; i < gems.size(); ++i) {
        pb::CharacterEquipDef::InlayGem* gem = def.add_inlaygemlist();
        gem->set_pos(static_cast<int>(i) + 1);
        gem->set_itemid(gems[i]);
    }
    return def;
}

// Small tables and a player authored per test; the equipment, bag and
// fashions are maps behind the installed lookups.
class AbilityContributionsTest : public testing::Test {
protected:
    // The singletons keep their contents between tests, so both player state and table rows are
    // emptied here. Without this, an ability or fate from another test could join the sums.
    void SetUp() override
    {
        TimeData::getInstance()->clearPlayerState();
        TimeData::setClock([] { return kNow; });
        abilityData.clearPlayerState();
        generals.clearPlayerState();
        generals.generalTemplateMap.clear();
        generals.fateConfigMap.clear();
        generals.aideConfigMap.clear();
        generals.starLevelConfigMap.clear();
        CharacterProxy::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        SkillData::getInstance()->innateAbilities.clear();
        ModelLookups::install(&lookups);
    }
    void TearDown() override { TimeData::setClock(nullptr); }

    // Returns a pointer into the fixture's map, or null for a missing key. The pointer lasts only
    // as long as the entry, so a test must not keep one across a reassignment of the map.
    template <typename Map, typename Key>
    static const typename Map::mapped_type* find(const Map& map, const Key& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }

    // The fixture's maps; every quality counts 100 %.
    struct Lookups : ModelLookups {
        // Keeps a reference to the fixture and not copies of its maps, so a test can fill them
        // after the lookups are installed.
        explicit Lookups(const AbilityContributionsTest& test) : test(test) {}
        const pb::CharacterEquipDef* generalEquip(const std::string& generalId, int equipId) const override
        {
            // Keys join general and piece, as in "g/501", so two generals can wear the same
            // equipment id.
            return find(test.generalPieces, generalId + "/" + std::to_string(equipId));
        }
        const pb::CharacterEquipDef* itemEquip(const std::string& itemId) const override
        {
            return find(test.itemPieces, itemId);
        }
        const pb::EquipTemplateDef* equipTemplate(int equipId) const override
        {
            return find(test.equipTemplates, equipId);
        }
        const pb::GoodsTemplateDef* bagGoodsTemplate(const std::string& itemId) const override
        {
            return find(test.bagGems, itemId);
        }
        std::vector<std::string> equippedFashions() const override { return test.fashions; }
        int equipQualityInc(int) const override { return 100; }
        const AbilityContributionsTest& test;
    };

    // Sets all five ability slots and fills the missing ones with 0: {11, 12} becomes 11, 12, 0,
    // 0, 0. The returned reference is the table's own row, so a caller can go on to set its
    // equipment ids.
    pb::GeneralTemplateDef2& addTemplate(int id, const std::vector<int>& innateIds = {})
    {
        pb::GeneralTemplateDef2& general = generals.generalTemplateMap[id];
        general.set_templateid(id);
        const auto setters = {
            &pb::GeneralTemplateDef2::set_innateability1id, &pb::GeneralTemplateDef2::set_innateability2id,
            &pb::GeneralTemplateDef2::set_innateability3id, &pb::GeneralTemplateDef2::set_innateability4id,
            &pb::GeneralTemplateDef2::set_innateability5id};
        size_t k = 0;
        for (auto setter : setters) {
            (general.*setter)(k < innateIds.size() ? innateIds[k] : 0);
            ++k;
        }
        return general;
    }
    pb::GoodsTemplateDef gem(int attack, int evade)
    {
        pb::GoodsTemplateDef goods;
        goods.set_attack(attack);
        goods.set_evaderate(evade);
        return goods;
    }
    // A stored record of the general with the given total.
    void storeRecord(const std::string& id, float total)
    {
        auto record = std::make_unique<FightingPowerDef>();
        record->generalId = id;
        record->total = total;
        record->attack = 100;
        // The map owns the record, and storing the same id again replaces the earlier one.
        abilityData.m_generalPowerMap[id] = std::move(record);
    }

    AbilityData& abilityData = *AbilityData::getInstance();
    GeneralData2& generals = *GeneralData2::getInstance();
    // Bound before SetUp clears PlayerInfoData, so the tests depend on that clear emptying the
    // same object and not replacing it.
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    std::map<std::string, pb::CharacterEquipDef> generalPieces;
    std::map<std::string, pb::CharacterEquipDef> itemPieces;
    std::map<int, pb::EquipTemplateDef> equipTemplates;
    std::map<std::string, pb::GoodsTemplateDef> bagGems;
    std::vector<std::string> fashions;
    // Declared last, so it is destroyed before the maps it reads.
    Lookups lookups{*this};  // withdrawn when destroyed
};

TEST_F(AbilityContributionsTest, PiecesAddTheirValuesAndTheirGemsStillInTheBag)
{
    // Quality raises the base value only, by 100 % a step in these lookups. Piece 501 at level 5
    // and quality 1 has 10 * 2 = 20 base attack plus 5 * 2 = 10 from strengthening, and 3 * 2 = 6
    // hit.
    equipTemplates = {{501, equipTemplate(501, 10, 2, 3)}, {502, equipTemplate(502, 1, 0, 0)}};
    bagGems = {{"ruby", gem(7, 2)}};
    const pb::CharacterEquipDef pieces[] = {
        piece(501, 5, 1, {"ruby", "", "sold"}),  // 20 + 10 attack, 6 hit; only the ruby counts
        piece(501, 61, 0, {"ruby"}),             // past the top level: its gems alone
        piece(777, 5, 0, {"ruby"}),              // no template: nothing, gems neither
    };
    // The null entry at the end must be skipped.
    const std::unique_ptr<BaseFightingPowerDef> part =
        AbilityData::getFashionsPowerDef({&pieces[0], &pieces[1], &pieces[2], nullptr});
    // Two rubies count, not three, because the piece without a template takes its gem down with
    // it.
    EXPECT_FLOAT_EQ(part->attack, 30 + 7 + 7);
    EXPECT_FLOAT_EQ(part->hit, 6);
    EXPECT_FLOAT_EQ(part->evade, 2 + 2);
    // The total stays 0: this call fills in the attributes but does not weigh them into a power.
    EXPECT_FLOAT_EQ(part->total, 0);

    // The plain value of a worn item: the unweighted sum.
    itemPieces = {{"coat", pieces[0]}};
    EXPECT_EQ(AbilityData::getCharEquipFigthPower("coat"), 30 + 6 + 7 + 2);
    EXPECT_EQ(AbilityData::getCharEquipFigthPower("none"), 0);
}

TEST_F(AbilityContributionsTest, EquipmentPartsComeFromTheSlotsAndTheWornFashions)
{
    equipTemplates = {{501, equipTemplate(501, 10, 0, 0)}, {502, equipTemplate(502, 1, 0, 0)}};
    pb::GeneralTemplateDef2& general = addTemplate(1001);
    general.set_headequipid(501);
    general.set_hairequipid(502);
    general.set_clothesequipid(503);  // not worn
    generalPieces = {{"g/501", piece(501, 0, 0)}, {"g/502", piece(502, 0, 2)}, {"other/501", piece(501, 0, 4)}};
    // Three ids are asked for and two pieces come back, since "g" has no 503.
    EXPECT_EQ(AbilityData::getCharEquipInfoList({501, 503, 502}, "g").size(), 2u);
    FightingPowerDef record;
    abilityData.refreshGeneralEquipPowerDef(&record, &general, "g");
    // Quality 0 leaves 501 at 10, and quality 2 triples the 1 of 502. The other general's 501, at
    // quality 4, would show up as a much larger sum.
    EXPECT_FLOAT_EQ(record.equipPowerDef->attack, 10 + 3);

    itemPieces = {{"hat", piece(501, 0, 1)}};
    fashions = {"hat", "lost"};
    abilityData.refreshCharEquipPowerDef();
    // The hat at quality 1 gives 10 * 2; "lost" is worn but has no piece behind it and adds
    // nothing.
    EXPECT_FLOAT_EQ(abilityData.getCharacterFightingPowerDef()->equipPowerDef->attack, 20);

    ModelLookups::install(nullptr);  // no equipment data: logged, nothing worn
    abilityData.refreshCharEquipPowerDef();
    EXPECT_FLOAT_EQ(abilityData.getCharacterFightingPowerDef()->equipPowerDef->attack, 0);
}

TEST_F(AbilityContributionsTest, AbilitiesCountUnlockedOrHiredLessThanADayAgo)
{
    auto& abilities = SkillData::getInstance()->innateAbilities;
    abilities = {{11, ability(11, 1, 10)}, {12, ability(12, 3, 100)}, {13, ability(13, 4, 1000)}};
    addTemplate(1001, {11, 12, 13, 0, 99});  // 99 is not in the table
    addTemplate(1002, {11, 12});
    pb::CharacterGeneralDef2 general = playerGeneral("g", 1001, 1, 2);
    // One second under a day still counts, while exactly 86400 seconds has already expired.
    general.set_talent2hiretime(kNow - 86399);
    general.set_talent3hiretime(kNow - 86400);
    ASSERT_TRUE(generals.addCharacterGeneral(general));

    const std::vector<int> ids = {11, 12, 13, 0, 99};
    EXPECT_FLOAT_EQ(AbilityData::getInnateAbilityPower(1001, ids, 2), 10 + 100);  // 12 hired, 13 expired
    // Star level 3 unlocks ability 12 by itself, and being hired as well does not count it twice.
    EXPECT_FLOAT_EQ(AbilityData::getInnateAbilityPower(1001, ids, 3), 10 + 100);
    EXPECT_FLOAT_EQ(AbilityData::getInnateAbilityPower(1002, {11, 12}, 2), 10);  // not owned: locked ones never count
    // Ability 12 is the second slot of template 1001, so its time is read from talent2hiretime.
    EXPECT_EQ(AbilityData::getInnateHireTime("g", 12), kNow - 86399);
    EXPECT_EQ(AbilityData::getInnateHireTime("g", 99), 0);  // talent 5 not set
    EXPECT_EQ(AbilityData::getInnateHireTime("nobody", 12), 0);

    // The character: template 1, its star abilities and its hire records.
    const pb::HireInnateAbilityInfo leaderHire = vela::test::hire("", 13, kNow - 100);
    CharacterProxy::getInstance()->setHireInnateAbility(&leaderHire);
    charDef.set_starlevel(1);
    charDef.set_star1innateabilityid(11);
    charDef.set_star2innateabilityid(12);
    charDef.set_star3innateabilityid(13);
    // Star level 1 unlocks 11, and the hire made 100 seconds ago brings in 13. Ability 12 needs
    // star level 3 and has no hire, so the sum is 1010 and not 1110.
    abilityData.refreshCharInnatePower();
    EXPECT_FLOAT_EQ(abilityData.getCharacterFightingPowerDef()->innatePower, 10 + 1000);

    FightingPowerDef record;
    // Star level 4 unlocks all three abilities, 10 + 100 + 1000; the ids 0 and 99 have no row and
    // add nothing.
    AbilityData::refreshGeneralInnatePower(&record, generals.getGeneralTemplate(1001), 4);
    EXPECT_FLOAT_EQ(record.innatePower, 1110);
}

TEST_F(AbilityContributionsTest, AttributeIncrementsOfTheAbilitiesInForce)
{
    pb::InnateAbilityDef flat = ability(11, 0, 0);
    flat.set_attackinc(5);
    flat.set_hitinc(2);
    pb::InnateAbilityDef rate = ability(12, 0, 0);
    rate.set_attackincrate(1500);  // 15 %
    // The large increment would stand out in the sum if an ability needing star level 5 were
    // counted.
    pb::InnateAbilityDef locked = ability(13, 5, 0);
    locked.set_attackinc(1000);
    SkillData::getInstance()->innateAbilities = {{11, flat}, {12, rate}, {13, locked}};
    addTemplate(1001, {11, 12, 13});
    ASSERT_TRUE(generals.addCharacterGeneral(playerGeneral("g", 1001)));
    storeRecord("g", 0);  // attack 100

    // The flat 5 is added to the rate's share of the stored attack: 1500 of 10000 is 15 %, and 15
    // % of 100 is 15.
    const std::unique_ptr<BaseFightingPowerDef> increments = abilityData.getGeneralAttributeDef(1001);
    EXPECT_FLOAT_EQ(increments->attack, 5 + 15);
    EXPECT_FLOAT_EQ(increments->hit, 2);
    EXPECT_FLOAT_EQ(increments->total, 0);
    EXPECT_FLOAT_EQ(abilityData.getGeneralAttributeDef(1999)->attack, 0);  // not owned

    charDef.set_starlevel(0);
    charDef.set_star1innateabilityid(12);
    abilityData.getCharacterFightingPowerDef()->attack = 40;
    // Id 0 asks for the character, whose star ability 12 gives 15 % of an attack of 40.
    EXPECT_FLOAT_EQ(abilityData.getGeneralAttributeDef(0)->attack, 6);
}

TEST_F(AbilityContributionsTest, FatesCompoundOnTheirAttribute)
{
    // Each row ends with the attribute and the percentage it adds; the list before them names the
    // generals who must be owned for the fate to apply.
    generals.fateConfigMap[1] = {1, "", "", 1001, {}, pb::ATTACK, 10};
    generals.fateConfigMap[2] = {2, "", "", 1001, {}, pb::ATTACK, 10};
    generals.fateConfigMap[3] = {3, "", "", 1001, {}, pb::EVADE, 50};
    generals.fateConfigMap[4] = {4, "", "", 1001, {}, 9, 50};            // no such attribute
    generals.fateConfigMap[5] = {5, "", "", 1001, {1005}, pb::HIT, 50};  // 1005 not owned
    FightingPowerDef record;
    record.generalId = "g";
    record.attack = 100;
    record.evade = 10;
    record.hit = 10;
    AbilityData::refreshGeneralYuanFenPower(&record, 1001);
    // The second fate works on the result of the first: 100 becomes 110, then 121. Adding the
    // percentages first would give 120.
    EXPECT_FLOAT_EQ(record.attack, 121);
    EXPECT_FLOAT_EQ(record.evade, 15);
    EXPECT_FLOAT_EQ(record.hit, 10);

    FightingPowerDef character;  // the character has no fates
    character.attack = 100;
    AbilityData::refreshGeneralYuanFenPower(&character, 1001);
    EXPECT_FLOAT_EQ(character.attack, 100);
}

TEST_F(AbilityContributionsTest, AnAideAddsItsWholePowerTimesThePositionsRate)
{
    GeneralAideConfig host;
    // A slot holds the rate for the recommended aide, the attribute it raises, the recommended
    // template and the rate for any other aide. Slots count from 0 here but positions from 1 in
    // the calls, so slots[4] is position 5.
    host.generalId = 1001;
    host.slots[0] = {20, pb::ATTACK, 1002, 5};   // recommends 1002
    host.slots[1] = {20, pb::DEFENCE, 1009, 5};  // recommends someone else
    host.slots[2] = {20, pb::HIT, 0, 5};         // no configuration
    generals.aideConfigMap[1001] = host;
    GeneralAideConfig leader;
    leader.generalId = 1;
    leader.slots[4] = {10, pb::EVADE, 1003, 1};
    generals.aideConfigMap[1] = leader;
    addTemplate(1001);
    addTemplate(1002);
    addTemplate(1003);
    // The host's first three positions hold "a", "b" and "a" again, so the unconfigured third slot
    // is tested with a real aide in it.
    ASSERT_TRUE(generals.addCharacterGeneral(playerGeneral("h", 1001, 1, 0, {"a", "b", "a"})));
    ASSERT_TRUE(generals.addCharacterGeneral(playerGeneral("a", 1002)));
    ASSERT_TRUE(generals.addCharacterGeneral(playerGeneral("b", 1003)));
    storeRecord("a", 2000);
    storeRecord("b", 1000);
    charDef.set_adjutant5ids("b");

    FightingPowerDef record;
    record.generalId = "h";
    abilityData.refreshGeneralAideFighting(&record);
    EXPECT_FLOAT_EQ(record.attack, 2000 * 0.20f);   // the recommended aide
    EXPECT_FLOAT_EQ(record.defence, 1000 * 0.05f);  // any other aide: the default rate
    EXPECT_FLOAT_EQ(record.hit, 0);

    FightingPowerDef character;
    abilityData.refreshGeneralAideFighting(&character);
    // Character position 5 recommends 1003, the template of "b", so the full 10 % applies.
    EXPECT_FLOAT_EQ(character.evade, 1000 * 0.10f);

    EXPECT_EQ(abilityData.getGeneralAideAttribute(1001, 1, 1002), 400);
    // The same position with an aide it does not recommend falls back to 5 %: 1000 gives 50.
    EXPECT_EQ(abilityData.getGeneralAideAttribute(1001, 1, 1003), 50);
    EXPECT_EQ(abilityData.getGeneralAideAttribute(1001, 3, 1002), 0);
    EXPECT_EQ(abilityData.getGeneralAideAttribute(1001, 1, 0), 0);
    EXPECT_EQ(abilityData.getGeneralAideAttribute(1001, 1, 1004), 0);
    // 75 at 84 percent is 63 whole, not one below it.
    host.slots[3] = {84, pb::CRIT_RATE, 1005, 5};
    // The table holds a copy of host, so the changed slot has to be stored again before it takes
    // effect.
    generals.aideConfigMap[1001] = host;
    addTemplate(1005);
    ASSERT_TRUE(generals.addCharacterGeneral(playerGeneral("c", 1005)));
    storeRecord("c", 75);
    EXPECT_EQ(abilityData.getGeneralAideAttribute(1001, 4, 1005), 63);

    const pb::CharacterGeneralDef2* owner = generals.getCharacterGeneral(std::string("h"));
    EXPECT_EQ(AbilityData::byPosGetGeneralWarAideGeneralId(owner, 2), "b");
    // Positions run from 1 to 5; values just outside and negative ones give an empty id.
    for (int position : {0, 6, -1}) {
        EXPECT_EQ(AbilityData::byPosGetGeneralWarAideGeneralId(owner, position), "") << position;
        EXPECT_EQ(AbilityData::byPosGetCharWarAideGeneralId(position), "") << position;
    }
    EXPECT_EQ(AbilityData::byPosGetCharWarAideGeneralId(5), "b");
}

}  // namespace
