#include "model/ModelSeams.h"

#include "ScopedFileUtils.h"
#include "SeamFakes.h"
#include "TestPaths.h"
#include "manager/DataManager.h"
#include "manager/ReminderManager.h"
#include "model/ModelTables.h"
#include "model/PlayerState.h"
#include "model/PvpViews.h"
#include "model/data/AbilityData.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/TimeData.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/RookieGuideProxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The shipped sample tables, loaded as at start-up, with the seams installed.
class ModelSeamsTest : public testing::Test {
protected:
    void SetUp() override
    {
        dataFiles.utils->setResourceRoot(vela::test::sourceDir() + "/res");
        registerModelTableLoaders(manager.templateLoaders());
        installModelSeams();
        manager.parseAllTemplateData();
        clearModelPlayerState();
    }
    void TearDown() override
    {
        clearModelPlayerState();
        withdrawModelSeams();
    }

    vela::test::ScopedFileUtils dataFiles;
    DataManager manager;
};

// General 1001 wears the iron helm (10001) at strengthen level 10, quality 1:
// each attribute is base x 2 plus inc x 10 x 110 %, so attack 20 + 16.5,
// defence 10 + 8.8, conscribe 4 + 2.2, and crit, anti-crit, hit and evade
// 2 + 1.1 each; over the weights that is 36.5 + 3.76 + 4.96 + 1.86 + 0.62 +
// 0.62 + 3.1 = 51.42 more fighting power.
TEST_F(ModelSeamsTest, AGeneralsPowerCountsItsEquipmentFromTheEquipmentTables)
{
    GeneralData2& generals = *GeneralData2::getInstance();
    generals.generalTemplateMap.at(1001).set_headequipid(10001);
    pb::CharacterGeneralDef2 general;
    general.set_generalid("g1");
    general.set_templateid(1001);
    general.set_level(10);
    general.set_curexp(0);
    general.set_skillid(0);
    general.set_starlevel(0);
    ASSERT_TRUE(generals.addCharacterGeneral(general));

    AbilityData& ability = *AbilityData::getInstance();
    const float bare = ability.setGeneralFightPowerDef("g1", FIGHTING_REFRESH_ALL)->total;

    pb::CharacterEquipDef helm;
    helm.set_id("e1");
    helm.set_generalid("g1");
    helm.set_equipid(10001);
    helm.set_strengthenlevel(10);
    helm.set_quality(1);
    EquipProxy::getInstance()->setCharacterEquip(&helm);  // its power reaction rebuilds the record
    const FightingPowerDef* worn = ability.getGeneralPowerDef("g1");
    ASSERT_NE(worn->equipPowerDef, nullptr);
    EXPECT_FLOAT_EQ(worn->equipPowerDef->attack, 36.5f);
    EXPECT_FLOAT_EQ(worn->equipPowerDef->defence, 18.8f);
    EXPECT_NEAR(worn->total - bare, 51.42f, 0.01f);

    // The equipment tables see the player's generals; the power model sees the soldier table.
    int templateId = 0;
    std::string generalId;
    const ModelLookups& lookups = ModelLookups::current();
    EXPECT_TRUE(lookups.generalTemplateOf("g1", templateId));
    EXPECT_EQ(templateId, 1001);
    EXPECT_TRUE(lookups.generalIdOf(1001, generalId));
    EXPECT_EQ(generalId, "g1");
    EXPECT_FALSE(lookups.generalTemplateOf("nobody", templateId));
    ASSERT_EQ(lookups.soldierKinds().size(), 3u);
    EXPECT_NE(lookups.soldierTemplate(lookups.soldierKinds().front()->templateid()), nullptr);
}

// The managers' checks read the player's record through the model: the
// wealth checks its currencies and allowances, the reminders its draws,
// stones, worn fashion and sign-in.
TEST_F(ModelSeamsTest, TheManagersChecksReadThePlayersRecord)
{
    DataManager checks;
    pb::CharDef& character = *PlayerInfoData::getInstance()->mutableCharDef();
    character.set_gold(100);
    character.set_money(7);
    character.set_actionpower(12);
    EXPECT_TRUE(checks.validateWealthInfoByGold(100, false));
    EXPECT_FALSE(checks.validateWealthInfoByGold(101, false));
    EXPECT_TRUE(checks.validateWealthInfoByMoney(7, false));
    EXPECT_TRUE(checks.validateActionPower(12));
    EXPECT_EQ(checks.validatePveReset({1, 1}, true), 3) << "no PVE records yet";
    // The server's battle records of the sections, as the PVE proxy keeps them: a section reset
    // once today wants VIP level 5 for another, one not reset may be.
    pb::PveBattleRecord record;
    record.set_mapid(1001);
    record.set_chapter(1);
    record.set_section(1);
    record.set_todaybattletimes(3);
    record.set_lastbattletime(0);
    record.set_todayresettimes(1);
    record.set_lastresettime(0);
    PVEData::getInstance()->setPVEBattleRecord(record);
    record.set_section(2);
    record.set_todayresettimes(0);
    PVEData::getInstance()->setPVEBattleRecord(record);
    EXPECT_EQ(checks.validatePveReset({1, 1}, true), 1);
    EXPECT_EQ(checks.validatePveReset({1, 2}, true), 0);
    EXPECT_EQ(checks.validatePveReset({1, 3}, true), 3);
    character.set_exchangeactionpowertimes(4);
    EXPECT_EQ(PlayerWealth::current().exchangeActionPowerTimes(), 4);
    PlayerInfoData::getInstance()->setBuyActionPowerTimesLimit(6);
    EXPECT_EQ(PlayerWealth::current().buyActionPowerTimesPerDay(), 6);

    ReminderManager& reminders = *ReminderManager::instance();
    pb::DrawCardRecord draws;
    draws.set_todayfreetimesnormalmode(ReminderManager::kMaxFreeNormalDraws);
    draws.set_lastfreetimenormalmode(-1);
    PlayerInfoData::getInstance()->setDrawCardRecord(draws);
    EXPECT_FALSE(reminders.isNormalDrawCardFree());
    draws.set_todayfreetimesnormalmode(0);
    PlayerInfoData::getInstance()->setDrawCardRecord(draws);
    EXPECT_TRUE(reminders.isNormalDrawCardFree());
    EXPECT_FALSE(reminders.isTodayChecked());
    character.set_lastsignintime(TimeData::getInstance()->getNowTimeStamp());
    EXPECT_TRUE(reminders.isTodayChecked());
    EXPECT_FALSE(reminders.hasEquippedFashionCanStrengthen()) << "no stones in the bag";
    EXPECT_FALSE(reminders.hasNewRegard());
    ReminderManager::destroyInstance();
}

// A passed section's guide module is asked of the server (and held at once)
// only while the guide data lacks it; the PVP guide question reads the same data.
TEST_F(ModelSeamsTest, GuideModulesComeFromTheGuideData)
{
    std::vector<std::string> events;
    vela::test::RecordedViews views(events);
    RookieGuideData* guide = RookieGuideData::getInstance();
    guide->setCurrentActivedModule("BagPanel|MallPanel");
    ModelReactions::current().activateGuideModule("MallPanel");
    EXPECT_TRUE(events.empty());
    ModelReactions::current().activateGuideModule("CardShopPanel");
    EXPECT_EQ(events, std::vector<std::string>{"block"});
    EXPECT_EQ(guide->getCurrentActivedModule(), "BagPanel|MallPanel|CardShopPanel");

    EXPECT_TRUE(PvpViews::current().isGuideModuleActive("CardShopPanel"));
    EXPECT_FALSE(PvpViews::current().isGuideModuleActive("PVPFindOpponentMode"));
    RookieGuideProxy::destroyInstance();
    RookieGuideData::destroyInstance();
}

}  // namespace
