#include "model/data/GeneralData2.h"

#include "DataFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A template row with every needed column: the given id, name and
// activating goods, zeros elsewhere, and `extra` columns appended.
std::string templateRow(int id, const std::string& name, int goodsId, const std::string& extra = "")
{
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
        row += std::string(", \"") + key + "\": 0";
    }
    return row + extra + "}";
}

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
    void SetUp() override { clearTables(*data_); }

    // Ships the table `name` with the given rows and loads every table.
    void load(const std::vector<std::pair<const char*, std::string>>& tables)
    {
        for (const auto& [name, rows] : tables) {
            files_.ship(std::string("dbc/") + name, "{\"Items\": [" + rows + "]}");
        }
        data_->parseJsonData("dbc/");
    }

    vela::test::DataFiles files_{false};
    GeneralData2* data_ = GeneralData2::getInstance();
};

TEST_F(GeneralData2Test, TemplatesListFromIdThousandAndAreFoundByTheirGoods)
{
    load({{"general_template.json",
           templateRow(1, "leader", 0) + "," + templateRow(999, "low", 7001) + "," + templateRow(1003, "c", 7002) +
               "," + templateRow(1000, "a", 7002) + "," + templateRow(1001, "b", 7003) + "," +
               templateRow(1001, "b2", 7003, ", \"StarLevel2NeedGoods\": [[3001, 5], 7, [3002, 1]]")}});

    ASSERT_NE(data_->getGeneralTemplate(999), nullptr);
    EXPECT_EQ(data_->getGeneralTemplate(1)->name(), "leader");
    EXPECT_EQ(data_->getGeneralTemplate(5), nullptr);
    std::vector<int> listed;
    for (const pb::GeneralTemplateDef2* general : data_->getGeneralTemplateList()) {
        listed.push_back(general->templateid());
    }
    EXPECT_EQ(listed, (std::vector<int>{1000, 1001, 1003}));
    EXPECT_EQ(data_->getGeneralTemplateByCardTemplateId(7001), nullptr);  // 999 is no general
    EXPECT_EQ(data_->getGeneralTemplateByCardTemplateId(7002)->templateid(), 1000);

    const pb::GeneralTemplateDef2* later = data_->getGeneralTemplate(1001);
    EXPECT_EQ(later->name(), "b2");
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
    EXPECT_EQ(data_->getGeneralLevelNeedExp(2), 150);
    EXPECT_EQ(data_->getGeneralLevelNeedExp(61), 0);
    EXPECT_EQ(data_->levelNeedExpMap.count(61), 0u);
    EXPECT_EQ(data_->getStarLevelEffectInc(1), 110);
    EXPECT_EQ(data_->getStarLevelEffectInc(2), 0);
    EXPECT_EQ(data_->getStarLevelEffectInc(4), 100);
    EXPECT_EQ(data_->getStarLevelConfig(4), nullptr);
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
    EXPECT_EQ(data_->getGeneralIdByFate(1002), (std::vector<int>{1001, 1003}));
    const auto owned = data_->getGeneralFateVecByGeneralId(1001);
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0]->name, "oath");
    EXPECT_EQ(owned[0]->propertyValue, 10);
    EXPECT_EQ(owned[1]->needGeneralIds, (std::vector<int32_t>{1004, 1005}));
    EXPECT_TRUE(data_->fateConfigMap.at(5).needGeneralIds.empty());
}

TEST_F(GeneralData2Test, AidePositions)
{
    load({{"adjutant_general_config.json",
           R"({"GeneralId": 1001, "Adjutant1RecommendId": 1005, "Adjutant1RecommendIncRate": 20,
               "Adjutant1IncPropertyType": 2, "Adjutant1DefaultIncRate": 10, "Adjutant5RecommendId": 1007})"}});
    const GeneralAidePosConfig first = data_->getGeneralAideConfig2(1001, 1);
    EXPECT_EQ(first.generalId, 1001);
    EXPECT_EQ(first.recommendId, 1005);
    EXPECT_EQ(first.recommendIncRate, 20);
    EXPECT_EQ(first.incPropertyType, 2);
    EXPECT_EQ(first.defaultIncRate, 10);
    EXPECT_TRUE(data_->isExistAide(1001, 5));
    EXPECT_FALSE(data_->isExistAide(1001, 2));

    const GeneralAidePosConfig outside = data_->getGeneralAideConfig2(1001, 6);
    EXPECT_EQ(outside.generalId, 1001);
    EXPECT_EQ(outside.recommendId + outside.recommendIncRate + outside.incPropertyType + outside.defaultIncRate, 0);
    EXPECT_FALSE(data_->isExistAide(1001, 6));
    EXPECT_EQ(data_->getGeneralAideConfig2(1002, 1).generalId, 0);
    EXPECT_EQ(data_->getGeneralAideVecByGeneralId(1002), nullptr);
}

TEST_F(GeneralData2Test, AMissingTableIsLoggedAndTheOthersStillLoad)
{
    testing::internal::CaptureStdout();
    load({{"star_level_config.json", R"({"Level": 3, "EffectInc": 130})"}});
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("read json file[general_template.json] error!"), std::string::npos);
    EXPECT_NE(logged.find("read json file[adjutant_general_config.json] error!"), std::string::npos);
    EXPECT_EQ(data_->getStarLevelEffectInc(3), 130);
    EXPECT_TRUE(data_->generalTemplateMap.empty());
}

}  // namespace
