#include "battle/view/BattleFigures.h"

#include "FigureBattle.h"
#include "ViewStage.h"
#include "base_nodes/VLNode.h"
#include "battle/base/LinkedList.h"
#include "battle/city/City.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Soldier.h"
#include "battle/soldier/SoldierView.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace {

using vela::VLNode;

// The small battle drawn on the view stage, its map layer where the battle's
// root layer puts it (40 points in, so the 1200-point map is centred).
class BattleFiguresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mapLayer->setPositionX(40);
        stage.scene()->addChild(mapLayer);
    }

    // Logic and display frames together.
    void play(FigureBattle& battle, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            battle.run(1);
            stage.step(1);
        }
    }

    vela::test::ViewStage stage;
    VLNode* mapLayer = VLNode::create();
};

TEST_F(BattleFiguresTest, TheLogicRunsTheSameWithTheFiguresAsWithout)
{
    std::vector<uint64_t> bare;
    {
        FigureBattle battle(nullptr);
        bare = battle.run(240);
        const CityView& plain = battle.city(1)->getView();
        EXPECT_EQ(typeid(plain), typeid(CityView));
    }
    FigureBattle drawn(mapLayer);
    const CityView& drawnView = drawn.city(1)->getView();
    EXPECT_NE(typeid(drawnView), typeid(CityView));
    std::vector<uint64_t> hashes;
    unsigned int mostShown = 0;
    for (int i = 0; i < 240; ++i) {
        hashes.push_back(drawn.run(1).front());
        stage.step(1);
        mostShown = std::max(mostShown, mapLayer->getChildrenCount());
    }
    EXPECT_GT(mostShown, 16u);  // more than the cities with their parts and the range: units
    EXPECT_EQ(hashes, bare);
}

// Cities and units whose pictures are not there are made all the same: they
// show nothing and play the battle the pictures would have shown.
TEST_F(BattleFiguresTest, CitiesAndUnitsWhosePicturesFailStillPlay)
{
    std::vector<uint64_t> bare;
    {
        FigureBattle battle(nullptr);
        bare = battle.run(120);
    }
    FigureBattle missing(mapLayer, true);
    std::vector<uint64_t> hashes;
    unsigned int units = 0;
    for (int i = 0; i < 120; ++i) {
        hashes.push_back(missing.run(1).front());
        stage.step(1);
        forEachContent<CSoldier>(missing.map()->getSoldiers(), [&units](CSoldier* unit) {
            ++units;
            const SoldierView& view = *unit->getView();
            EXPECT_EQ(typeid(view), typeid(SoldierView));
        });
    }
    for (unsigned int id = 1; id <= 5; ++id) {
        const CityView& view = missing.city(id)->getView();
        EXPECT_EQ(typeid(view), typeid(CityView)) << id;
    }
    EXPECT_GT(units, 0u);
    EXPECT_EQ(mapLayer->getChildrenCount(), 0u);
    EXPECT_EQ(hashes, bare);
}

// Cities of four holders and three sizes, the armies marching out in their
// groups of three, and the neutral city taken by the local player's army.
TEST_F(BattleFiguresTest, CitiesSoldiersAndACaptureAtFixedFrames)
{
    FigureBattle battle(mapLayer);
    play(battle, 1);
    stage.expectGolden("goldens/battle/figures_cities.png");
    play(battle, 59);
    stage.expectGolden("goldens/battle/figures_march.png");
    CCity* neutral = battle.city(FigureBattle::kNeutralCity);
    int frames = 0;
    while (neutral->getOwner() == nullptr && frames < 600) {
        play(battle, 1);
        ++frames;
    }
    ASSERT_NE(neutral->getOwner(), nullptr) << "the neutral city was not taken";
    EXPECT_TRUE(neutral->getOwner()->isSelf());
    play(battle, 6);
    stage.expectGolden("goldens/battle/figures_capture.png", {2, 12});
}

}  // namespace
