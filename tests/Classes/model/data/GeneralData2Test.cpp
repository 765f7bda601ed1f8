/*
 * Checks the generals' tables and the rules over the generals a player owns. The first fixture
 * ships small JSON tables and loads them through parseJsonData; the second writes rows straight
 * into the maps and adds generals by hand. Both work on the GeneralData2 singleton, so they empty
 * its maps around the tests. The player's side also reads the formations in CharacterProxy and the
 * character record in PlayerInfoData.
 */
#include "model/data/GeneralData2.h"

#include "DataFiles.h"
#include "PlayerFixture.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/CharacterProxy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A template row with every needed column: the given id, name and
// activating goods, zeros elsewhere, and `extra` columns appended.
std::string templateRow(int id, const std::string& name, int goodsId, const std::string& extra = "")
{
    // The row is left open here so that the zero columns and `extra` can follow. Name is inserted
    // without escaping, so it must not contain quotes or backslashes.
    std::string row =
        "{\"TemplateId\": " + std::to_string(id) + ", \"Name\": \"" + name +
        "\", \"Description\": \"\", \"Resource\": \"r\", \"ActivateGoodsTemplateId\": " + std::to_string(goodsId);
    for (const char* key : {"Type",
                            "Quality",
                            "SkillId",
                            "CityId",
                            "ActivateGoodsTemplateCount",
                            "Attack",
                            "Defence",
                            "WalkSpeed",
                            "Conscribe",
                            "Crit",
                            "AntiCrit",
                            "Hit",
                            "Evade",
                            "StrengthenAttackInc",
                            "StrengthenDefenceInc",
                            "StrengthenWalkSpeedInc",
                            "StrengthenConscribeInc",
                            "StrengthenCritInc",
                            "StrengthenAntiCritInc",
                            "StrengthenHitInc",
                            "StrengthenEvadeInc",
                            "InnateAbility1Id",
                            "InnateAbility2Id",
                            "InnateAbility3Id",
                            "InnateAbility4Id",
                            "InnateAbility5Id",
                            "HeadEquipId",
                            "FaceDecoratorEquipId",
                            "ClothesEquipId",
                            "BackDecoratorEquipId",
                            "HairEquipId",
                            "FaceExpressionEquipId"}) {
        // Each key brings its own leading comma, since the row already has columns.
        row += std::string(", \"") + key + "\": 0";
    }
    // `extra` must begin with a comma for the same reason, as in ", \"StarLevel2NeedGoods\": ...".
    return row + extra + "}";
}

// Empties the loaded tables only. The player's generals and activation records are cleared
// separately by clearPlayerState.
void clearTables(GeneralData2& data)
{
    data.generalTemplateMap.clear();
    data.levelNeedExpMap.clear();
    data.starLevelConfigMap.clear();
    data.fateConfigMap.clear();
    data.aideConfigMap.clear();
}

class GeneralData2Test : public testing::Test {
protected:
    // The singleton outlives the fixture, so rows left by an earlier test could otherwise answer a
    // lookup that should find nothing.
    void SetUp() override { clearTables(*generalData); }

    // Ships the table `name` with the given rows and loads every table.
    void load(const std::vector<std::pair<const char*, std::string>>& tables)
    {
        // Rows are joined by the caller, with commas between them, and wrapped here in the Items
        // array the loader expects. A table that is not named is not shipped, so parseJsonData
        // finds no file for it.
        for (const auto& [name, rows] : tables) {
            dataFiles.ship(std::string("dbc/") + name, "{\"Items\": [" + rows + "]}");
        }
        generalData->parseJsonData("dbc/");
    }

    vela::test::DataFiles dataFiles{false};
    GeneralData2* generalData = GeneralData2::getInstance();
};

TEST_F(GeneralData2Test, TemplatesListFromIdThousandAndAreFoundByTheirGoods)
{
    // The rows are out of order on purpose. Goods 7002 belong to 1003 and 1000, and id 1001
    // appears twice, so the checks can tell id order from file order and show that the later row
    // replaces the earlier one.
    load({{"general_template.json",
           templateRow(1, "leader", 0) + "," + templateRow(999, "low", 7001) + "," + templateRow(1003, "c", 7002) +
               "," + templateRow(1000, "a", 7002) + "," + templateRow(1001, "b", 7003) + "," +
               templateRow(1001, "b2", 7003, ", \"StarLevel2NeedGoods\": [[3001, 5], 7, [3002, 1]]")}});

    // Ids below 1000 are loaded and can be fetched directly; they are only left out of the list
    // and of the search by goods.
    ASSERT_NE(generalData->getGeneralTemplate(999), nullptr);
    EXPECT_EQ(generalData->getGeneralTemplate(1)->name(), "leader");
    EXPECT_EQ(generalData->getGeneralTemplate(5), nullptr);
    std::vector<int> listed;
    for (const pb::GeneralTemplateDef2* general : generalData->getGeneralTemplateList()) {
        listed.push_back(general->templateid());
    }
    EXPECT_EQ(listed, (std::vector<int>{1000, 1001, 1003}));
    EXPECT_EQ(generalData->getGeneralTemplateByCardTemplateId(7001), nullptr);  // 999 is no general
    // 1003 comes first in the file, but the search goes by ascending id and finds 1000.
    EXPECT_EQ(generalData->getGeneralTemplateByCardTemplateId(7002)->templateid(), 1000);

    const pb::GeneralTemplateDef2* later = generalData->getGeneralTemplate(1001);
    EXPECT_EQ(later->name(), "b2");
    // The bare 7 between the pairs is skipped, so 3002 becomes the second entry.
    ASSERT_EQ(later->starlevel2needgoods_size(), 2);
    EXPECT_EQ(later->starlevel2needgoods(0).templateid(), 3001);
    EXPECT_EQ(later->starlevel2needgoods(0).count(), 5);
    EXPECT_EQ(later->starlevel2needgoods(1).templateid(), 3002);
}

TEST_F(GeneralData2Test, LevelsAndStarLevelsWithTheirDefaults)
{
    load({{"general_level.json",
           R"({"Level": 1, "NeedExp": 0}, {"Level": 2, "NeedExp": 120}, {"Level": 2, "NeedExp": 150})"},
          {"star_level_config.json", R"({"Level": 1, "EffectInc": 110}, {"Level": 2})"}});
    // Level 2 has two rows and the later 150 replaces 120.
    EXPECT_EQ(generalData->getGeneralLevelNeedExp(2), 150);
    EXPECT_EQ(generalData->getGeneralLevelNeedExp(61), 0);
    // Asking for a missing level must not create an entry, as operator[] on the map would.
    EXPECT_EQ(generalData->levelNeedExpMap.count(61), 0u);
    EXPECT_EQ(generalData->getStarLevelEffectInc(1), 110);
    // A row without EffectInc gives 0, while a level with no row at all gives 100.
    EXPECT_EQ(generalData->getStarLevelEffectInc(2), 0);
    EXPECT_EQ(generalData->getStarLevelEffectInc(4), 100);
    EXPECT_EQ(generalData->getStarLevelConfig(4), nullptr);
}

TEST_F(GeneralData2Test, FatesByOwnerAndByNeededGeneral)
{
    load(
        {{"yuanfen_config.json",
          R"({"Id": 1, "Name": "oath", "Desc": "d", "GeneralId": 1001, "NeedGeneralIds": [1002], "PropertyType": 1, "PropertyValue": 10},
              {"Id": 2, "Name": "n", "Desc": "d", "GeneralId": 1003, "NeedGeneralIds": [1002, 1002]},
              {"Id": 3, "Name": "n", "Desc": "d", "GeneralId": 1002, "NeedGeneralIds": [1002]},
              {"Id": 4, "Name": "n", "Desc": "d", "GeneralId": 1001, "NeedGeneralIds": [1004, "x", 1005]},
              {"Id": 5, "Name": "n", "Desc": "d", "GeneralId": 1006})"}});
    // Owners of fates that need 1002. Fate 2 names 1002 twice but gives its owner 1003 once, and
    // fate 3 is left out because its owner is 1002 itself.
    EXPECT_EQ(generalData->getGeneralIdByFate(1002), (std::vector<int>{1001, 1003}));
    // Fates 1 and 4 belong to 1001 and come in id order. In fate 4 the text "x" is skipped,
    // leaving 1004 and 1005, and fate 5 without the column needs nobody.
    const auto owned = generalData->getGeneralFateVecByGeneralId(1001);
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0]->name, "oath");
    EXPECT_EQ(owned[0]->propertyValue, 10);
    EXPECT_EQ(owned[1]->needGeneralIds, (std::vector<int32_t>{1004, 1005}));
    EXPECT_TRUE(generalData->fateConfigMap.at(5).needGeneralIds.empty());
}

TEST_F(GeneralData2Test, AidePositions)
{
    // One row holds all positions of a general in numbered columns. Position 1 is complete,
    // position 5 has only its recommended general, and the ones between are absent.
    load({{"adjutant_general_config.json",
           R"({"GeneralId": 1001, "Adjutant1RecommendId": 1005, "Adjutant1RecommendIncRate": 20,
               "Adjutant1IncPropertyType": 2, "Adjutant1DefaultIncRate": 10, "Adjutant5RecommendId": 1007})"}});
    const GeneralAidePosConfig first = generalData->getGeneralAideConfig2(1001, 1);
    EXPECT_EQ(first.generalId, 1001);
    EXPECT_EQ(first.recommendId, 1005);
    EXPECT_EQ(first.recommendIncRate, 20);
    EXPECT_EQ(first.incPropertyType, 2);
    EXPECT_EQ(first.defaultIncRate, 10);
    // A recommended general is enough for position 5 to exist, even with its other values missing.
    EXPECT_TRUE(generalData->isExistAide(1001, 5));
    EXPECT_FALSE(generalData->isExistAide(1001, 2));

    // A position out of range still carries the general's id with zeros for the rest. A general
    // without a row gives id 0 instead, so the id tells the two cases apart.
    const GeneralAidePosConfig outside = generalData->getGeneralAideConfig2(1001, 6);
    EXPECT_EQ(outside.generalId, 1001);
    EXPECT_EQ(outside.recommendId + outside.recommendIncRate + outside.incPropertyType + outside.defaultIncRate, 0);
    EXPECT_FALSE(generalData->isExistAide(1001, 6));
    EXPECT_EQ(generalData->getGeneralAideConfig2(1002, 1).generalId, 0);
    EXPECT_EQ(generalData->getGeneralAideVecByGeneralId(1002), nullptr);
}

TEST_F(GeneralData2Test, AMissingTableIsLoggedAndTheOthersStillLoad)
{
    // The loader reports a missing file on standard output. The capture has to start before the
    // load and be read before the checks, which then look for the message by its text.
    testing::internal::CaptureStdout();
    load({{"star_level_config.json", R"({"Level": 3, "EffectInc": 130})"}});
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("read json file[general_template.json] error!"), std::string::npos);
    EXPECT_NE(logged.find("read json file[adjutant_general_config.json] error!"), std::string::npos);
    EXPECT_EQ(generalData->getStarLevelEffectInc(3), 130);
    EXPECT_TRUE(generalData->generalTemplateMap.empty());
}

}  // namespace

namespace {

using vela::test::formation;
using vela::test::playerGeneral;

// The player's generals over small tables authored here.
class PlayerGeneralsTest : public testing::Test {
protected:
    // Player state lives in three singletons: the generals, the formations and the character
    // record. All are cleared so that no owned general or formation carries over.
    void SetUp() override
    {
        clearTables(*generalData);
        generalData->clearPlayerState();
        CharacterProxy::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
    }
    void TearDown() override { clearTables(*generalData); }

    // ASSERT_TRUE returns from this helper only; a failed add marks the test as failed, but its
    // remaining lines still run.
    void add(const pb::CharacterGeneralDef2& general) { ASSERT_TRUE(generalData->addCharacterGeneral(general)); }
    // Replaces the whole table, so levels from an earlier call in the same test are gone.
    void needs(const std::map<int, int>& needs) { generalData->levelNeedExpMap = needs; }

    GeneralData2* generalData = GeneralData2::getInstance();
    // Bound before SetUp runs, so it relies on clearPlayerState resetting the message in place
    // rather than replacing it.
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
};

TEST_F(PlayerGeneralsTest, GeneralsAreHeldOncePerIdAndFoundByTemplateInIdOrder)
{
    // Added out of order, with two generals sharing template 1001.
    add(playerGeneral("b", 1001, 5));
    add(playerGeneral("a", 1001, 7));
    add(playerGeneral("c", 1002));
    // A second general with a held id is refused and the first one stays, so b keeps level 5 and
    // template 1003 is never found.
    EXPECT_FALSE(generalData->addCharacterGeneral(playerGeneral("b", 1003, 9)));
    EXPECT_EQ(generalData->getCharacterGeneral(std::string("b"))->level(), 5);
    // With two candidates for the template, the lowest id wins, so a is found although b was added
    // first.
    EXPECT_EQ(generalData->getCharacterGeneral(1001)->generalid(), "a");
    EXPECT_EQ(generalData->getCharacterGeneral(1003), nullptr);
    EXPECT_EQ(generalData->getCharacterGeneral(std::string("z")), nullptr);
    std::vector<std::string> ids;
    for (const pb::CharacterGeneralDef2* general : generalData->getCharacterGeneralList()) {
        ids.push_back(general->generalid());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));

    // Set only so that the clear below has something to undo: the received flag and the activation
    // record must go along with the generals.
    generalData->setGeneralsReceived(true);
    generalData->setGeneralActivatioinInfo(1001, true);
    generalData->clearPlayerState();
    EXPECT_TRUE(generalData->getCharacterGeneralList().empty());
    EXPECT_FALSE(generalData->isGeneralsReceived());
    EXPECT_FALSE(generalData->isGeneralFirstTimeActivation(1001));
}

TEST_F(PlayerGeneralsTest, LevelByExperienceTotal)
{
    needs({{2, 100}, {3, 300}, {4, 600}});
    // The thresholds are totals here: 300 reaches level 3 exactly, and 450 stays there because
    // level 4 needs 600. Below the first threshold the level is 1, except that a total of 0 gives
    // 0.
    const std::pair<int, int> cases[] = {{0, 0}, {50, 1}, {100, 2}, {150, 2}, {300, 3}, {450, 3}};
    for (auto [exp, level] : cases) {
        EXPECT_EQ(generalData->getGeneralLevelByExp(exp), level) << exp;
    }
    // Past every threshold: the top level.
    needs({});
    // Thresholds run from 20 to 600, so a total of 5000 lies beyond all of them.
    for (int level = 2; level <= 60; ++level) {
        generalData->levelNeedExpMap[level] = level * 10;
    }
    EXPECT_EQ(generalData->getGeneralLevelByExp(5000), 60);
}

TEST_F(PlayerGeneralsTest, LevelAndProgressAfterAddingExperience)
{
    // Here each entry is what that one level takes, not a running total. From level 10 with 50,
    // adding 250 gives 300: 100 for level 11 and 200 for level 12. Adding 300 leaves 50 towards
    // level 13.
    needs({{11, 100}, {12, 200}, {13, 300}});
    struct Case {
        int level, curExp, addExp;
        int reached;
    } levels[] = {
        {10, 20, 50, 10},  {10, 50, 50, 11},   {10, 50, 250, 12},
        {10, 50, 300, 12}, {60, 0, 99999, 60}, {10, 0, 601, 60},  // more than the levels up to 60 take: the top level
    };
    for (const Case& c : levels) {
        EXPECT_EQ(generalData->getGeneralMaxLevelByExp(c.level, c.curExp, c.addExp), c.reached) << c.addExp;
    }
    // Progress is measured within the level reached. 20 + 30 is half of the 100 for level 11; 50 +
    // 100 pays that 100 and leaves 50 of the 200 for level 12. At the top level the bar is full.
    EXPECT_FLOAT_EQ(generalData->getGeneralLevelProgressByAddExp(10, 20, 30), 0.5f);
    EXPECT_FLOAT_EQ(generalData->getGeneralLevelProgressByAddExp(10, 50, 100), 0.25f);
    EXPECT_FLOAT_EQ(generalData->getGeneralLevelProgressByAddExp(60, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(generalData->getGeneralLevelProgressByAddExp(10, 0, 601), 1.0f);

    // Now the table takes more than is added: 601 pays 100 + 200 + 300 up to level 33 and leaves 1
    // of the 400 for level 34.
    needs({{31, 100}, {32, 200}, {33, 300}, {34, 400}});
    EXPECT_EQ(generalData->getGeneralMaxLevelByExp(30, 0, 601), 33);
    EXPECT_FLOAT_EQ(generalData->getGeneralLevelProgressByAddExp(30, 0, 601), 1.0f / 400);
}

TEST_F(PlayerGeneralsTest, PropsToFillALevelAndTheCharacterCap)
{
    needs({{11, 100}});
    EXPECT_EQ(generalData->getGeneralLevelNeedPropCount(11, 30, 20), 3);  // ceil(80 / 30)
    // 80 divides evenly by 40, so rounding up must not add a prop. A prop worth 0 gives 0 instead
    // of a division by zero.
    EXPECT_EQ(generalData->getGeneralLevelNeedPropCount(11, 40, 20), 2);
    EXPECT_EQ(generalData->getGeneralLevelNeedPropCount(11, 0, 20), 0);  // logged

    charDef.set_level(10);
    // A general at the character's level is capped once it is one point short of the next: 99 of
    // the 100 for level 11. At 98 there is still room, and at level 9 it may still rise.
    EXPECT_TRUE(generalData->isGeneralArriveLevelLimitByCharacterLevel(99, 10));
    EXPECT_FALSE(generalData->isGeneralArriveLevelLimitByCharacterLevel(98, 10));
    EXPECT_FALSE(generalData->isGeneralArriveLevelLimitByCharacterLevel(99, 9));
}

TEST_F(PlayerGeneralsTest, TheOldestActivationRecordOfATemplateCounts)
{
    // The first record for 3001 says false, and the later true does not override it. After the
    // clear, a template without a record also answers false.
    generalData->setGeneralActivatioinInfo(3001, false);
    generalData->setGeneralActivatioinInfo(3001, true);
    generalData->setGeneralActivatioinInfo(3002, true);
    EXPECT_FALSE(generalData->isGeneralFirstTimeActivation(3001));
    EXPECT_TRUE(generalData->isGeneralFirstTimeActivation(3002));
    generalData->clearGeneralActivationInfo();
    EXPECT_FALSE(generalData->isGeneralFirstTimeActivation(3002));
}

TEST_F(PlayerGeneralsTest, JoiningBattleMeansStandingInFormationOne)
{
    add(playerGeneral("a", 1001));
    add(playerGeneral("b", 1002));
    EXPECT_FALSE(generalData->isGeneralJoinBattle(std::string("a")));  // no formation 1
    CharacterProxy::getInstance()->storeBattleFormationConfig(formation(2, 0, {"b"}));
    // An empty cell and the id of a general the player does not own both stand in the formation
    // and must be passed over.
    CharacterProxy::getInstance()->storeBattleFormationConfig(formation(1, 0, {"", "a", "ghost"}));
    EXPECT_TRUE(generalData->isGeneralJoinBattle(std::string("a")));
    EXPECT_FALSE(generalData->isGeneralJoinBattle(std::string("b")));
    // By template, the answer is that of the owned general: a stands in formation 1, while b
    // stands only in formation 2.
    EXPECT_TRUE(generalData->isGeneralJoinBattle(1001));
    EXPECT_FALSE(generalData->isGeneralJoinBattle(1002));
}

TEST_F(PlayerGeneralsTest, AFateIsActiveWhenEveryNeededGeneralIsOwned)
{
    // Only 1002 is owned. Fate 1 is met, fate 2 lacks 1003, fate 3 needs nobody and so is met at
    // once, and fate 4 belongs to 1004. The owner 1001 is not held by the player, and that does
    // not matter.
    generalData->fateConfigMap[1] = {1, "", "", 1001, {1002}, 1, 10};
    generalData->fateConfigMap[2] = {2, "", "", 1001, {1002, 1003}, 1, 10};
    generalData->fateConfigMap[3] = {3, "", "", 1001, {}, 2, 5};
    generalData->fateConfigMap[4] = {4, "", "", 1004, {1002}, 1, 10};
    add(playerGeneral("x", 1002));
    std::vector<int> active;
    for (const GeneralFateConfig* fate : generalData->getActivatedGeneralFateVecByGeneralId(1001)) {
        active.push_back(fate->id);
    }
    EXPECT_EQ(active, (std::vector<int>{1, 3}));
}

TEST_F(PlayerGeneralsTest, WhoIsWhoseAide)
{
    // The list holds aides by position, so the leading empty id puts a1 in position 2 of h.
    add(playerGeneral("h", 1001, 1, 0, {"", "a1"}));
    add(playerGeneral("a1", 1002));
    add(playerGeneral("a2", 1003));
    add(playerGeneral("free", 1004));
    // The character has aide positions of its own. The unused ones are filled with "x" so that
    // none of them is empty, which leaves the match for an empty id at the end to the generals.
    charDef.set_adjutant1ids("x");
    charDef.set_adjutant2ids("x");
    charDef.set_adjutant3ids("a2");
    charDef.set_adjutant4ids("x");
    charDef.set_adjutant5ids("x");

    EXPECT_TRUE(generalData->isAide("a1"));
    EXPECT_TRUE(generalData->isAide("a2"));
    EXPECT_FALSE(generalData->isAide("free"));
    EXPECT_EQ(generalData->getAidePos("h", "a1"), 2);
    // An empty holder id means the character, whose third position holds a2. An aide that belongs
    // to someone else gives position 0.
    EXPECT_EQ(generalData->getAidePos("", "a2"), 3);
    EXPECT_EQ(generalData->getAidePos("h", "a2"), 0);
    EXPECT_EQ(generalData->getAidePos("nobody", "a1"), 0);
    // Gives the template of whoever the aide serves: 1001 for a1 through h, 1 for a2 through the
    // character, and 0 for a general who serves nobody.
    EXPECT_EQ(generalData->getGeneralTempId(1002), 1001);
    EXPECT_EQ(generalData->getGeneralTempId(1003), 1);
    EXPECT_EQ(generalData->getGeneralTempId(1004), 0);
    EXPECT_EQ(generalData->getGeneralTempId(1999), 0);  // not owned
    // An empty id matches an empty position of another general.
    EXPECT_TRUE(generalData->isAide(""));
}

}  // namespace
