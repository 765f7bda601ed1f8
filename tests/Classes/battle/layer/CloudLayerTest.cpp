#include "battle/layer/CloudLayer.h"

#include "ViewStage.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "sprite_nodes/VLSpriteBatchNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class CloudLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fog = CloudLayer::create();
        ASSERT_NE(fog, nullptr);
        stage.scene()->addChild(fog);
    }

    // The tiles of every cell, row by row.
    std::vector<unsigned int> tiles() const
    {
        std::vector<unsigned int> all;
        for (int row = 0; row < CloudLayer::kRows; ++row) {
            for (int col = 0; col < CloudLayer::kCols; ++col) {
                all.push_back(fog->itemAt(row, col)->getImageIndex());
            }
        }
        return all;
    }

    unsigned int tile(int row, int col) const { return fog->itemAt(row, col)->getImageIndex(); }

    vela::test::ViewStage stage;
    CloudLayer* fog = nullptr;
};

TEST_F(CloudLayerTest, AFreshFogIsDarkEverywhereInOneBatch)
{
    EXPECT_EQ(fog->getBatch()->getChildrenCount(), 616u);
    EXPECT_EQ(tiles(), std::vector<unsigned int>(616, 0));
    EXPECT_EQ(fog->itemAt(0, 0)->getPositionX(), -25);
    EXPECT_EQ(fog->itemAt(21, 27)->getPositionY(), 1025);
    EXPECT_EQ(fog->itemAt(22, 0), nullptr);
    EXPECT_FALSE(fog->isShowCircle(300, 300, 10));
    EXPECT_FALSE(fog->isShowCircle(300, 300, 200));
}

// A torch clears the cells around it and draws the edge in part-lit tiles;
// a corner lit twice stays lit until both torches go.
TEST_F(CloudLayerTest, TorchesCountTheCornersTheyLight)
{
    const int first = fog->addTorch(260, 300, 60);  // fog point (300, 300): the vertex of row 6, column 6
    EXPECT_EQ(first, 2);
    EXPECT_EQ(tile(6, 6), 15u);
    EXPECT_EQ(tile(0, 0), 0u);
    const std::vector<unsigned int> lit = tiles();
    EXPECT_NE(std::find_if(lit.begin(), lit.end(), [](unsigned int t) { return t != 0 && t != 15; }), lit.end());
    EXPECT_EQ(fog->getTorch(first)->corners.size() % 4, 0u);
    vela::VLSprite* shared = fog->itemAt(6, 6)->getImage();
    const int second = fog->addTorch(262, 300, 60);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(fog->itemAt(6, 6)->getImage(), shared);  // its tile did not change, nor its sprite
    fog->delTorch(first);
    EXPECT_EQ(tile(6, 6), 15u);
    fog->delTorch(second);
    EXPECT_EQ(tiles(), std::vector<unsigned int>(616, 0));
    EXPECT_EQ(fog->getBatch()->getChildrenCount(), 616u);
    EXPECT_EQ(fog->addTorch(260, 300, 60), 4);  // the freed record is reused under a new id
    EXPECT_EQ(tiles(), lit);
}

TEST_F(CloudLayerTest, AMovedTorchHasANewIdAndTheOldOneIsUnknown)
{
    const int torch = fog->addTorch(260, 300, 60);
    const int moved = fog->moveTorch(torch, 261, 300);
    EXPECT_NE(moved, torch);
    EXPECT_EQ(fog->getTorch(torch), nullptr);
    const std::vector<unsigned int> lit = tiles();
    EXPECT_EQ(fog->moveTorch(torch, 500, 500), torch);
    EXPECT_EQ(fog->moveTorch(0, 500, 500), 0);
    fog->delTorch(torch);
    EXPECT_EQ(tiles(), lit);  // the old id changes nothing
    fog->delTorch(moved);
    EXPECT_EQ(tiles(), std::vector<unsigned int>(616, 0));
}

TEST_F(CloudLayerTest, ATorchAtTheEdgeLightsOnlyCellsInsideTheGrid)
{
    const int torch = fog->addTorch(1360, 1090, 120);
    EXPECT_GT(tile(21, 27), 0u);
    fog->delTorch(torch);
    EXPECT_EQ(tiles(), std::vector<unsigned int>(616, 0));
    fog->changeItemNum(3, 3, 1, true);  // nothing to take away: logged, nothing changes
    fog->changeItemNum(3, 3, 16, false);
    fog->changeItemNum(30, 3, 1, false);
    EXPECT_EQ(tiles(), std::vector<unsigned int>(616, 0));
}

// A circle at fog point (125, 125) of radius 60 looks at cells of rows and
// columns 2 to 4: it is hidden once 6 of the 9 are dark.
TEST_F(CloudLayerTest, ACircleIsHiddenWhenTwoThirdsOfItsCellsAreDark)
{
    const int lit[][2] = {{2, 2}, {2, 3}, {2, 4}, {3, 2}};
    for (int i = 0; i < 3; ++i) {
        fog->changeItemNum(lit[i][0], lit[i][1], 1, false);
    }
    EXPECT_FALSE(fog->isShowCircle(85, 125, 60));  // 6 dark
    fog->changeItemNum(lit[3][0], lit[3][1], 1, false);
    EXPECT_TRUE(fog->isShowCircle(85, 125, 60));  // 5 dark
}

// Over a green map.
TEST_F(CloudLayerTest, TheFogClearsAroundTheTorches)
{
    stage.scene()->addChild(vela::VLLayerColor::create(vela::vlc4(60, 140, 60, 255)), -1);
    fog->addTorch(260, 300, 110);
    fog->addTorch(400, 360, 110);
    fog->addTorch(900, 150, 60);
    stage.step();
    stage.expectGolden("goldens/battle/dense_fog.png");
}

}  // namespace
