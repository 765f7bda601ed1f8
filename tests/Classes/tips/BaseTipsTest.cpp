/*
 * Builds small stacks of tips rows and checks their size, their layout and where the tips manager
 * puts them on the screen. The stacked cases share one two-row stack, which is sized by updateSize
 * before anything is laid out or shown. Laying out then places the block, and showing it through
 * the manager moves the whole stack, so both are checked by exact positions.
 */
#include "tips/BaseTips.h"

#include "ViewStage.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "tips/TipsManager.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class BaseTipsTest : public ::testing::Test {
protected:
    // A stack of a 264 x 32 spacer and a 264 x 32 block offset by (42, 4).
    BaseTips* twoRows()
    {
        BaseTips* tips = BaseTips::create();
        BaseTipsPlaceholder* band = BaseTipsPlaceholder::create();
        band->setSize(VLSize(264, 32));
        tips->addChild(band);
        block = BaseTipsBlock::create(vlWHITE, 28, VLSize(264, 32), VLPoint(42, 4), kVLTextAlignmentCenter,
                                      kVLVerticalTextAlignmentCenter);
        tips->addChild(block);
        tips->updateSize();
        return tips;
    }

    ViewStage stage;
    // Points at the block of the latest twoRows call; null until the first one.
    BaseTipsBlock* block = nullptr;
};

TEST_F(BaseTipsTest, AnEmptyStackIsFullWidthAndNoHeight)
{
    BaseTips* tips = BaseTips::create();
    tips->updateSize();
    EXPECT_EQ(tips->getSize().width, BaseTips::kTipsWidth);
    EXPECT_EQ(tips->getSize().height, 0);
}

TEST_F(BaseTipsTest, RowsStackTopDownAndEachOffsetIsAppliedOncePerFreshLayout)
{
    BaseTips* tips = twoRows();
    // Two rows of 32 make 64; the block's own offset of 4 adds nothing to the height.
    EXPECT_EQ(tips->getTotalHeight(), 64);
    tips->doLayout();
    // Centre anchored: the layout puts it at (132, 16), the offset moves it by (42, 4).
    EXPECT_TRUE(block->getPosition().equals(VLPoint(174, 20)));
    tips->doLayout();
    EXPECT_TRUE(block->getPosition().equals(VLPoint(174, 20))) << "a clean layout moves nothing again";

    // With the height at 100 the second row's centre is 100 - 32 - 16 = 52, and the offset makes
    // it 56; x stays at 132 + 42 = 174.
    tips->setSize(VLSize(BaseTips::kTipsWidth, 100));
    tips->doLayout();
    EXPECT_TRUE(block->getPosition().equals(VLPoint(174, 56))) << "recomputed from the new top, then offset once";
}

TEST_F(BaseTipsTest, TheTipsManagerKeepsTipsInsideTheTopAndRightEdgesOnly)
{
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    // Too far right or too high is pulled back by the stack's own size, so y becomes the visible
    // height less 64; negative positions stay as asked.
    struct Case {
        VLPoint asked;
        VLPoint shown;
    } cases[] = {
        {VLPoint(100, 100), VLPoint(100, 100)},
        {VLPoint(visible.width - 10, 100), VLPoint(visible.width - BaseTips::kTipsWidth, 100)},
        {VLPoint(100, visible.height - 10), VLPoint(100, visible.height - 64)},
        {VLPoint(-50, -80), VLPoint(-50, -80)},
    };
    for (const Case& c : cases) {
        BaseTips* tips = twoRows();
        TipsManager::showTips(tips, c.asked, true);
        EXPECT_TRUE(tips->getPosition().equals(c.shown)) << c.asked.x << "," << c.asked.y;
        EXPECT_EQ(tips->getParent(), stage.scene());
    }
}

}  // namespace
}  // namespace vela::test
