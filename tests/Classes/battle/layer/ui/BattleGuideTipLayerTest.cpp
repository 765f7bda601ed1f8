/*
 * Checks when a guide tip lets the battle start: the fixture writes small pictures to a temporary
 * folder, and the tests read the root's record of tip completions before and after OK is pressed.
 */
#include "battle/layer/ui/BattleGuideTipLayer.h"

#include "../HudStage.h"
#include "ImageEncoders.h"
#include "TempDir.h"

#include "platform/VLFileUtils.h"

#include <png.h>

#include <gtest/gtest.h>

namespace {

class BattleGuideTipLayerTest : public HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        vela::test::PngFixture image;
        image.width = 4;
        image.height = 4;
        image.colorType = PNG_COLOR_TYPE_RGB;
        // 4 x 4 pixels of 3 RGB bytes make 48 bytes.
        image.rows.assign(4 * 4 * 3, 200);
        for (const char* name :
             {"battle/guide/map1.png", "battle/guide/ok_normal.png", "battle/guide/ok_selected.png"}) {
            folder.write(name, vela::test::encodePng(image));
        }
        // The names written above are resolved relative to this folder.
        vela::VLFileUtils::sharedFileUtils()->addSearchPath(folder.path().c_str());
    }

    vela::test::TempDir folder;
};

// No picture, no tip: the battle starts at once.
TEST_F(BattleGuideTipLayerTest, AMissingPictureMakesNoTip)
{
    EXPECT_EQ(CBattleGuideTipLayer::create("nothing.png", root), nullptr);
    EXPECT_TRUE(root->tipsCompleteWhilePaused.empty());
}

// The battle starts only once OK is pressed and the tip has shrunk away.
TEST_F(BattleGuideTipLayerTest, TheBattleStartsAfterOkAndTheClosingAction)
{
    CBattleGuideTipLayer* tip = CBattleGuideTipLayer::create("map1.png", root);
    ASSERT_NE(tip, nullptr);
    root->addChild(tip, 10);
    stage.step();
    // The point is (869, 80), right of and below the centre at (640, 360), as y grows upwards.
    stage.tap(vela::VLPoint(640 + 229, 360 - 280));
    EXPECT_TRUE(root->tipsCompleteWhilePaused.empty());
    EXPECT_EQ(tip->getParent(), root) << "still shrinking";
    stage.stepSeconds(0.3f);
    // A single false means one completion, recorded when the battle was no longer paused.
    EXPECT_EQ(root->tipsCompleteWhilePaused, std::vector<bool>{false}) << "resumed first";
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

}  // namespace
