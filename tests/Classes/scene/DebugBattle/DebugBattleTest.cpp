// The debug battle's scene on the shipped resources: its button starts the
// battle of "battle/debug.xml" through the controller and stops it again,
// and a battle released after its result leaves the scene ready for the next.
#include "ScopedFileUtils.h"
#include "SeamStandIn.h"
#include "ViewStage.h"
#include "battle/BattleDataManager.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/net/BattleNet.h"
#include "battle/net/BattleRoots.h"
#include "battle/net/BattleWar.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "menu_nodes/VLMenuItemSprite.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "scene/DebugBattle/DebugBattle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// Keeps what the controller hands the battle it makes.
class RecordedWar : public BattleWar {
public:
    static RecordedWar* create()
    {
        auto* war = new RecordedWar();
        war->autorelease();
        return war;
    }
    bool initWar(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map) override
    {
        setups().push_back(setup);
        maps().push_back(map);
        return true;
    }
    void playerEnter(const pb::BattlePlayerDef&) override {}
    void startWar() override {}
    bool getIsStart() const override { return true; }
    int getBattleMode() const override { return pb::STORY; }
    bool getClientMode() const override { return false; }
    // As a war's tear-down does: the players the controller added go.
    void finishWar() override
    {
        CBattleDataManager::sharedBattleDataManager()->clearBattlePlayer();
        ++finished();
    }

    static std::vector<pb::msg_BattleLoadingStartBro>& setups()
    {
        static std::vector<pb::msg_BattleLoadingStartBro> made;
        return made;
    }
    static std::vector<pb::MapDef>& maps()
    {
        static std::vector<pb::MapDef> made;
        return made;
    }
    static int& finished()
    {
        static int count = 0;
        return count;
    }
};

class DebugBattleTest : public testing::Test {
protected:
    void SetUp() override
    {
        RecordedWar::setups().clear();
        RecordedWar::maps().clear();
        RecordedWar::finished() = 0;
        battle::BattleDebugFlag::getInstance()->m_bDebugBattle = true;
    }
    void TearDown() override { CBattleNet::purgeSharedBattleNet(); }

    static CBattleNet* net() { return CBattleNet::sharedBattleNet(); }
    void pressButton(DebugBattle* scene) { stage.tap(ViewStage::centreOf(scene->getButton())); }

    ViewStage stage;
    RootsOf<RecordedWar> roots;
    SeamStandIn<BattleRoots> standIn{roots};
};

TEST_F(DebugBattleTest, TheButtonStartsTheDebugSettingsBattleAndStopsIt)
{
    DebugBattle* scene = DebugBattle::create();
    ASSERT_NE(scene, nullptr);
    stage.scene()->addChild(scene);
    stage.step();

    pressButton(scene);
    ASSERT_TRUE(scene->isBattleRunning());
    ASSERT_EQ(RecordedWar::setups().size(), 1u);
    const pb::msg_BattleLoadingStartBro& setup = RecordedWar::setups()[0];
    EXPECT_EQ(setup.battlemode(), pb::STORY);
    ASSERT_EQ(setup.players_size(), 2);
    EXPECT_EQ(setup.players(0).charid(), "debug-self");
    EXPECT_EQ(setup.players(0).initcitys(0).cityid(), 1);
    EXPECT_EQ(setup.players(1).charid(), "3001");
    EXPECT_EQ(setup.players(1).team(), 2);
    EXPECT_EQ(RecordedWar::maps()[0].citys_size(), 4);
    const pb::PveMap* section = net()->getCurPveMap();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->star1conddesc(), "battle/map/debug.xml");
    EXPECT_EQ(section->mapid(), 9001);  // the map file just read, in the first battle too
    EXPECT_EQ(setup.mapid(), 9001);
    EXPECT_EQ(section->star2cond(), 13);
    EXPECT_EQ(std::vector<int>(section->star3condparams().begin(), section->star3condparams().end()),
              (std::vector<int>{41, 1}));

    pressButton(scene);
    EXPECT_FALSE(scene->isBattleRunning());
    EXPECT_EQ(RecordedWar::finished(), 1);
    EXPECT_EQ(net()->getCurPveMap(), nullptr);

    pressButton(scene);
    EXPECT_TRUE(scene->isBattleRunning());
    EXPECT_EQ(RecordedWar::setups().size(), 2u);
}

// In debug mode the result is not sent and the battle is released at once:
// the scene does not keep the gone battle and starts the next one.
TEST_F(DebugBattleTest, ABattleReleasedByItsResultLeavesTheSceneReady)
{
    DebugBattle* scene = DebugBattle::create();
    stage.scene()->addChild(scene);
    stage.step();
    ASSERT_TRUE(scene->createBattle());
    net()->sendBattleResult(pb::msg_PlayerReportBattleResultReq());
    EXPECT_EQ(net()->getBattleRoot(), nullptr);
    EXPECT_FALSE(scene->isBattleRunning());
    scene->closeBattle();  // nothing to release
    EXPECT_EQ(RecordedWar::finished(), 1);
    pressButton(scene);
    EXPECT_TRUE(scene->isBattleRunning());
}

TEST(DebugBattleSceneTest, WithoutTheExtendedLanguagePackageThereIsNoScene)
{
    static std::string shown;
    VLSetMessageBoxPresenter([](const char* message, const char*) { shown = message; });
    ScopedFileUtils empty;
    EXPECT_EQ(DebugBattle::scene(), nullptr);
    EXPECT_EQ(shown, "Language package parse failed!");
    VLSetMessageBoxPresenter(nullptr);
}

}  // namespace
}  // namespace vela::test
