#include "model/ModelSeams.h"

#include "ScopedFileUtils.h"
#include "TestPaths.h"
#include "manager/DataManager.h"
#include "model/ModelTables.h"
#include "model/PlayerState.h"
#include "model/data/AbilityData.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/proxy/EquipProxy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shipped sample tables, loaded as at start-up, with the seams installed.
class ModelSeamsTest : public testing::Test {
protected:
    void SetUp() override
    {
        files_.utils->setResourceRoot(vela::test::sourceDir() + "/res");
        registerModelTableLoaders(manager_.templateLoaders());
        installModelSeams();
        manager_.parseAllTemplateData();
        clearModelPlayerState();
    }
    void TearDown() override
    {
        clearModelPlayerState();
        withdrawModelSeams();
    }

    vela::test::ScopedFileUtils files_;
    DataManager manager_;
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

}  // namespace
