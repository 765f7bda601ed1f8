/*
 * Checks the equipment tables and the rules built on them: loading from JSON, needs per quality
 * step, gem cells, and the items worn by the character and by generals. EquipData is a singleton
 * that also reads the bag, the player's avatar and the general templates, so the fixture empties
 * the state it shares before each test. Some answers pass through the installed ModelLookups,
 * which the tests here replace with their own.
 */
#include "model/data/EquipData.h"

#include "../templates/TableFixture.h"
#include "DataFiles.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The quality increments of the tables under test, and the player's general
// "g" of template 1001 and every other general but "none" of 1002 once
// `generals` is on.
struct Lookups : ModelLookups {
    // Forwards to the table under test, so a model that asks the lookups for an increment sees the
    // rows a test has loaded.
    int equipQualityInc(int quality) const override { return EquipData::getInstance()->getEquipQualityInc(quality); }
    bool generalTemplateOf(const std::string& id, int& templateId) const override
    {
        if (!generals) {
            return ModelLookups::generalTemplateOf(id, templateId);
        }
        // The id is written even for "none"; the returned false is what tells the caller that
        // there is no such general.
        templateId = id == "g" ? 1001 : 1002;
        return id != "none";
    }
    bool generals = false;
};

class EquipDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Installed before each test, because both the fighting-power check and the generals'
        // slots depend on these lookups.
        ModelLookups::install(&lookups);
        equip.equipTemplates.clear();
        equip.strengthenNeedGold.clear();
        equip.inlayPosOpenLevel.clear();
        equip.qualityConfigs.clear();
        GoodsData::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
    }

    // Builds a worn piece of quality 0. The gems keep the order of the list, and positions may
    // repeat or have gaps, which the cell tests rely on.
    static pb::CharacterEquipDef piece(int strengthenLevel, std::initializer_list<std::pair<int, const char*>> gems)
    {
        pb::CharacterEquipDef def;
        def.set_strengthenlevel(strengthenLevel);
        def.set_quality(0);
        for (auto [pos, itemId] : gems) {
            pb::CharacterEquipDef::InlayGem* gem = def.add_inlaygemlist();
            gem->set_pos(pos);
            gem->set_itemid(itemId);
        }
        return def;
    }
    // Puts one item in the bag under the given id. A gem on a piece is only an item id, so it can
    // be found only while the bag holds that item.
    static void bagItem(const std::string& id)
    {
        pb::CharacterGoodsItemDef item;
        item.set_itemid(id);
        item.set_templateid(1);
        item.set_count(1);
        item.set_isbind(0);
        GoodsData::getInstance()->setCharacterGoods(item);
    }

    EquipData& equip = *EquipData::getInstance();
    Lookups lookups;  // withdrawn when destroyed
};

TEST_F(EquipDataTest, TablesLoadFromTheirFiles)
{
    vela::test::DataFiles files(false);
    // Id 7 appears twice and the later row wins. In the needed goods, the bare 9 and the object
    // are skipped, so two pairs remain for quality 1. Id 8 has no other columns and must still
    // load.
    files.ship("dbc/equip_template.json", R"({"Items": [
        {"EquipId": 7, "Name": "old"},
        {"EquipId": 7, "Name": "cap", "Resource": "cap", "BaseAttack": 4, "StrengthenAttackInc": 1.5,
         "InlayGemList": [1, 3], "Pos": 2,
         "Quality1NeedGoodsList": [[501, 2], 9, {"a": 1}, [502, 1]], "Quality16NeedGoodsList": [[509, 8]]},
        {"EquipId": 8}]})");
    files.ship("dbc/equip_quality_config.json", R"({"Items": [{"Quality": 2, "NeedStrengthenLevel": 5, "Inc": 120}]})");
    files.ship("dbc/equip_strengthen_level_config.json",
               R"({"Items": [{"StrengthenLevel": 1, "NeedGold": 30}, {"StrengthenLevel": 2, "NeedGold": 45}]})");
    files.ship("dbc/equip_inlay_gem_config.json", R"({"Items": [{"Pos": 2, "OpenNeedStrengthenLevel": 10}]})");
    equip.parseJsonData("dbc/");

    const pb::EquipTemplateDef* cap = equip.getEquipTemplate(7);
    ASSERT_NE(cap, nullptr);
    // Numeric columns absent from the row are expected as explicit zeros, not as unset fields.
    EXPECT_TRUE(vela::test::sameRecord(vela::test::recordFromText<pb::EquipTemplateDef>(R"(
        equipId: 7 resource: "cap" name: "cap"
        baseAttack: 4 baseDefence: 0 baseWalkSpeed: 0 baseConscribe: 0 baseCrit: 0 baseAntiCrit: 0 baseHit: 0
        baseEvade: 0 strengthenAttackInc: 1.5 strengthenDefenceInc: 0 strengthenWalkSpeedInc: 0
        strengthenConscribeInc: 0 strengthenCritInc: 0 strengthenAntiCritInc: 0 strengthenHitInc: 0
        strengthenEvadeInc: 0 needInlayGemList: [1, 3]
        quality1NeedGoodsList { templateId: 501 count: 2 } quality1NeedGoodsList { templateId: 502 count: 1 }
        quality16NeedGoodsList { templateId: 509 count: 8 } pos: 2)"),
                                       *cap));
    EXPECT_EQ(equip.getEquipTemplate(8)->needinlaygemlist_size(), 0);
    EXPECT_EQ(equip.getEquipTemplate(9), nullptr);

    // A quality without a row counts as 100, meaning no change, while a missing strengthen level
    // or gem position gives 0. The 120 of quality 2 is the factor 1.2 in the last check: 15 + 2 *
    // 10 * 1.2 = 39.
    EXPECT_EQ(equip.getEquipQualityInc(2), 120);
    EXPECT_EQ(equip.getEquipQualityInc(3), 100);
    EXPECT_EQ(equip.getEquipStrengthNeedGold(2), 45);
    EXPECT_EQ(equip.getEquipStrengthNeedGold(3), 0);
    EXPECT_EQ(equip.getEquipInlayPosOpenStrengthenLevel(2), 10);
    EXPECT_EQ(equip.getEquipInlayPosOpenStrengthenLevel(1), 0);
    // The fighting-power model counts the table's increments.
    EXPECT_FLOAT_EQ(AbilityData::getEquipValue(5, 2, 10, 2), 15 + 2 * 10 * 1.2f);
}

TEST_F(EquipDataTest, NeedGoodsOfOneQualityStep)
{
    rapidjson::Document row = vela::test::parseTable(R"({"Q": [[1, 2], [3]], "Bad": 5})");
    pb::EquipTemplateDef def;
    // Only [1, 2] is a full pair; [3] has no count and is skipped. The calls for step 17, which
    // has no list, and for a missing column add nothing.
    EquipData::parseAddEquipQualityNeedGoods(row, "Q", &def, 3);
    EquipData::parseAddEquipQualityNeedGoods(row, "Q", &def, 17);
    EquipData::parseAddEquipQualityNeedGoods(row, "Missing", &def, 4);
    ASSERT_EQ(def.quality3needgoodslist_size(), 1);
    EXPECT_EQ(def.quality3needgoodslist(0).count(), 2);
    EXPECT_EQ(def.quality4needgoodslist_size(), 0);
}

TEST_F(EquipDataTest, StrengthenLevelNeededBeforeAQualityRise)
{
    // The needed level climbs in steps of 5 up to 40 at quality 15. Qualities below 1 and above 15
    // need nothing and give 0.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0},   {1, 5},   {2, 5},   {3, 10}, {8, 20},
                                         {9, 25}, {13, 35}, {14, 35}, {15, 40}, {16, 0}, {17, 0}};
    for (auto [quality, level] : cases) {
        EXPECT_EQ(EquipData::getNeedStrengthenLevel(quality), level) << quality;
    }
}

TEST_F(EquipDataTest, GemCellsOpenByStrengthenLevelAndHoldBagGems)
{
    equip.inlayPosOpenLevel = {{2, 10}};
    bagItem("g1");
    bagItem("g6");
    // Cells count from 0 and gem positions from 1, so cell 1 is position 2. That position is
    // listed twice: "missing" is not in the bag, so the search must go on to g1.
    const pb::CharacterEquipDef low = piece(9, {{2, "missing"}, {2, "g1"}, {6, "g6"}, {1, ""}});
    EXPECT_TRUE(equip.isEquipGemCellOpened(&low, 0));  // no row: open at level 0
    // Level 9 is one short of the 10 that position 2 needs; the piece at exactly 10 opens it.
    EXPECT_FALSE(equip.isEquipGemCellOpened(&low, 1));
    const pb::CharacterEquipDef high = piece(10, {});
    EXPECT_TRUE(equip.isEquipGemCellOpened(&high, 1));

    // The result is the bag's own record, compared by address. It is found although the cell is
    // still closed at level 9, so finding a gem does not depend on the cell being open.
    EXPECT_EQ(equip.getEquipGemByPosition(&low, 1), GoodsData::getInstance()->getCharacterGoods("g1"));
    EXPECT_EQ(equip.getEquipGemByPosition(&low, 0), nullptr);  // an empty cell
    EXPECT_EQ(equip.getEquipGemByPosition(&high, 1), nullptr);
    const pb::CharacterEquipDef eight = piece(0, {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, "g6"}});
    EXPECT_EQ(equip.getEquipGemByPosition(&eight, 5), nullptr);  // the sixth cell is not searched

    // The lower strengthen level sorts first, 9 before 10.
    EXPECT_TRUE(EquipData::sortStrengthenLevel(&low, &high));
    EXPECT_FALSE(EquipData::sortStrengthenLevel(&high, &low));
}

TEST_F(EquipDataTest, TheCharactersSlotsAreTheSixWornFashionPieces)
{
    pb::AvatarInfo& avatar = *PlayerInfoData::getInstance()->mutableAvatarInfo();
    avatar.set_clothes("c");
    avatar.set_hat("h");
    avatar.set_background("bg");
    avatar.set_foreground("fg");
    avatar.set_facebase("fb");
    avatar.set_suit("s");
    // The hat comes before the clothes whatever order they were set in, and slots left empty are
    // not listed.
    EXPECT_EQ(equip.getCharEquipItemIds(), (std::vector<std::string>{"h", "c"}));
    EXPECT_TRUE(equip.isFashionEquipped("c"));
    // These avatar parts are set but are not among the slots counted as worn fashion. The empty id
    // must not match an empty slot either.
    for (const char* other : {"bg", "fg", "fb", "s", ""}) {
        EXPECT_FALSE(equip.isFashionEquipped(other)) << other;
    }
}

TEST_F(EquipDataTest, AGeneralsSlotsComeFromItsTemplate)
{
    // Ids of 0 and below mean no piece, so the back and hair slots drop out and 11, 13 and 15
    // remain.
    pb::GeneralTemplateDef2 general;
    general.set_templateid(1001);
    general.set_clothesequipid(11);
    general.set_backdecoratorequipid(0);
    general.set_facedecoratorequipid(13);
    general.set_headequipid(15);
    general.set_hairequipid(-1);
    GeneralData2::getInstance()->generalTemplateMap[1001] = general;

    // With the flag off, the lookup falls back to the base class, which knows no generals, so the
    // template row alone is not enough.
    EXPECT_TRUE(equip.getGeneralEquipIds("g").empty());  // no generals model
    lookups.generals = true;
    EXPECT_EQ(equip.getGeneralEquipIds("g"), (std::vector<int>{11, 13, 15}));
    EXPECT_TRUE(equip.getGeneralEquipIds("none").empty());
    // This id resolves to template 1002, which has no row, whereas "none" already fails to
    // resolve.
    EXPECT_TRUE(equip.getGeneralEquipIds("no template").empty());
}

}  // namespace
