/*
 * Loads the sample tables under res/ through the same loaders the model registers, then
 * spot-checks the result in the data singletons. The load has to leave no table path in the
 * captured output, and row counts and single values show that the rows arrived. The singletons
 * outlive a test, so those whose rows pile up are destroyed before the load. Counts are exact:
 * adding or removing sample rows means changing the numbers here.
 */
#include "model/ModelTables.h"

#include "ScopedFileUtils.h"
#include "TestPaths.h"
#include "manager/DataManager.h"
#include "model/data/ActivityData.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/SignInData.h"
#include "model/data/SkillData.h"
#include "model/data/SoldierData.h"
#include "model/data/TaskData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The sample tables of res/dbc/ load whole: every row is read, none is
// logged as bad.
TEST(ShippedTablesTest, TheSampleTablesLoadWithoutABadRow)
{
    vela::test::ScopedFileUtils files;
    // Has to come before parsing, since the tables are found relative to this root.
    files.utils->setResourceRoot(vela::test::sourceDir() + "/res");
    DataManager manager;
    SignInData::destroyInstance();  // its rows add up from load to load
    registerModelTableLoaders(manager.templateLoaders());
    // The PVE lists append what a load reads: start from none.
    PVEData::destroyInstance();
    // Captures just the load, so output from the setup above cannot fail the checks below.
    testing::internal::CaptureStdout();
    manager.parseAllTemplateData();
    const std::string logged = testing::internal::GetCapturedStdout();
    // These two checks recognise a bad row by a table path or file name in the log, so a message
    // naming neither would pass unnoticed. The whole log is printed on failure.
    EXPECT_EQ(logged.find("dbc/"), std::string::npos) << logged;
    EXPECT_EQ(logged.find(".json"), std::string::npos) << logged;

    const GeneralData2& generals = *GeneralData2::getInstance();
    // With the tutorial's first general and the login days' two.
    EXPECT_EQ(generals.getGeneralTemplateList().size(), 6u);
    EXPECT_NE(generals.getGeneralTemplate(1), nullptr);
    EXPECT_EQ(generals.levelNeedExpMap.size(), 5u);
    // The lookup runs from a fate's partner to the general who has the fate: asking for 1002 gives
    // 1001.
    EXPECT_EQ(generals.getGeneralIdByFate(1002), (std::vector<int>{1001}));
    EXPECT_TRUE(generals.isExistAide(1001, 2));
    const SkillData& skills = *SkillData::getInstance();
    EXPECT_EQ(skills.getNextLevelSkill(1)->skillid(), 2);
    EXPECT_NE(skills.getSkillState(1), nullptr);
    EXPECT_NE(skills.getInnateAbility(102), nullptr);
    EXPECT_NE(skills.getAngerSkill(3001), nullptr);
    GoodsData& goods = *GoodsData::getInstance();
    EXPECT_EQ(goods.goodsFirstTypes.size(), 5u);
    EXPECT_EQ(goods.getGoodsTemplatesBySecondType(pb::FASHION_GEM).size(), 3u);
    EXPECT_EQ(goods.getGoodsTemplate(101001)->moneydiscountedprice(), 160);
    EXPECT_EQ(goods.getGoodsTemplatePropertyValue("AddExp", goods.getGoodsTemplate(200101)), 100);
    EXPECT_EQ(goods.rankShopConfigs.size(), 2u);
    EquipData& equip = *EquipData::getInstance();
    EXPECT_EQ(equip.getEquipTemplate(10002)->needinlaygemlist_size(), 5);
    EXPECT_EQ(equip.getEquipTemplate(10001)->quality2needgoodslist(0).count(), 2);
    EXPECT_EQ(equip.getEquipQualityInc(3), 130);
    EXPECT_EQ(equip.getEquipStrengthNeedGold(10), 200);
    EXPECT_EQ(equip.getEquipInlayPosOpenStrengthenLevel(5), 40);
    SoldierData& soldiers = *SoldierData::getInstance();
    EXPECT_EQ(soldiers.soldierTemplates.size(), 5u);
    // Fewer than the 5 templates above: this list leaves out two of the loaded soldier kinds.
    EXPECT_EQ(soldiers.getSoldiersTemplate().size(), 3u);
    EXPECT_EQ(TaskData::getInstance()->getTaskItem(1001)->prizegoodsitems_size(), 1);
    // A prize for every day of every month.
    for (int month = 1; month <= 12; ++month) {
        // Short months have 31 rows as well, so February is checked for 31 like January.
        EXPECT_EQ(SignInData::getInstance()->getSignInPrizesByMonth(month)->size(), 31u) << month;
    }
    EXPECT_EQ(ActivityData::getInstance()->getPrizeListByType(1).size(), 7u);
    EXPECT_EQ(ActivityData::getInstance()->getActivityTypeList().size(), 18u);
    PVEData& pve = *PVEData::getInstance();
    EXPECT_EQ(pve.getMaxChapter(), 2);
    EXPECT_EQ(pve.getPveMaxSectionByChapterStar2(2), 103);
    EXPECT_EQ(pve.getPveNpcInfo(pve.getPveMap(2, 1))->npcLevel, 10);
    EXPECT_NE(pve.getMysterySection(), nullptr);
    EXPECT_EQ(pve.getPveStarPrizeConfigsByChapter(1).size(), 3u);
    EXPECT_EQ(pve.byQualityPosGetPrizeId(3, 1), 3);
    EXPECT_NE(pve.getPveFirstAwardConfig(1, 3), nullptr);
    EXPECT_EQ(pve.getMysteryAward(2)->goodsCount, 2);
}

}  // namespace
