/*
 * Checks that the loaders put in place by registerModelTableLoaders carry rows from JSON files
 * into the shared general and skill tables. The order matters: the files are shipped first, the
 * loaders registered next, and only then does parseAllTemplateData run them.
 */
#include "model/ModelTables.h"

#include "DataFiles.h"
#include "manager/DataManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/SkillData.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelTablesTest, StartUpLoadingFillsTheGeneralAndSkillTables)
{
    vela::test::DataFiles files(false);
    files.ship("dbc/star_level_config.json", R"({"Items": [{"Level": 3, "EffectInc": 140}]})");
    files.ship("dbc/skill.json", R"({"Items": [{"SkillId": 21, "FightingCapacity": 6}]})");

    DataManager manager;
    TemplateLoaderRegistry& loaders = manager.templateLoaders();
    registerModelTableLoaders(loaders);
    EXPECT_TRUE(loaders.hasLoader(TemplateLoaderRegistry::GENERALS));
    EXPECT_TRUE(loaders.hasLoader(TemplateLoaderRegistry::SKILLS));
    EXPECT_TRUE(loaders.hasLoader(TemplateLoaderRegistry::GOODS));
    manager.parseAllTemplateData();

    EXPECT_EQ(GeneralData2::getInstance()->getStarLevelEffectInc(3), 140);
    // Asserted, not expected, because the next check dereferences the result.
    ASSERT_NE(SkillData::getInstance()->getSkill(21), nullptr);
    EXPECT_EQ(SkillData::getInstance()->getSkill(21)->fightingcapacity(), 6);
}

}  // namespace
