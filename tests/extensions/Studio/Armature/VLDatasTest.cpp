#include "Armature/datas/VLDatas.h"

#include <gtest/gtest.h>

using namespace vela::extension;

TEST(VLDatasTest, SubtractLimitsSkewsThenAddsWholeTurnsAndTakesColourWhenAnySideHasIt)
{
    VLBaseData from, to, diff;
    from.skewX = 3.0f;
    to.skewX = -3.0f;
    diff.subtract(&from, &to, true);
    EXPECT_FLOAT_EQ(0.2831855f, diff.skewX);
    diff.subtract(&from, &to, false);
    EXPECT_FLOAT_EQ(-6.0f, diff.skewX);
    EXPECT_FALSE(diff.useColor);
    EXPECT_EQ(0, diff.alpha);

    to.tweenRotation = 1;
    diff.subtract(&from, &to, true);
    EXPECT_FLOAT_EQ(static_cast<float>(0.2831855f + 2 * 3.141592653589793), diff.skewX);
    EXPECT_FLOAT_EQ(static_cast<float>(-2 * 3.141592653589793), diff.skewY);

    VLBaseData coloured;
    coloured.useColor = true;
    from.alpha = 100;
    coloured.subtract(&from, &to, false);
    EXPECT_TRUE(coloured.useColor);
    EXPECT_EQ(155, coloured.alpha);
    EXPECT_EQ(0, coloured.red);
}

TEST(VLDatasTest, FrameCopyCarriesEasingOnlyByItsCountAndKeepsIndexAndNames)
{
    VLFrameData source;
    source.setEasingParams({1, 2, 3});
    source.duration = 4;
    source.displayIndex = 2;
    source.blendFunc = {770, 1};
    source.frameIndex = 9;
    source.event = "hit";
    VLFrameData copy;
    copy.event = "own";
    copy.copy(&source);
    ASSERT_EQ(3u, copy.easingParams.size());
    EXPECT_FLOAT_EQ(3, copy.easingParams[2]);
    EXPECT_EQ(4, copy.duration);
    EXPECT_EQ(2, copy.displayIndex);
    EXPECT_EQ(770u, copy.blendFunc.src);
    EXPECT_EQ(0, copy.frameIndex);
    EXPECT_EQ("own", copy.event);

    source.setEasingParams({});
    copy.copy(&source);
    EXPECT_TRUE(copy.easingParams.empty());
}

TEST(VLDatasTest, FrameCopyConstructionAndAssignmentOwnTheirEasing)
{
    VLFrameData source;
    source.setEasingParams({1, 2});
    source.frameIndex = 5;
    VLFrameData constructed(source);
    VLFrameData assigned;
    assigned.setEasingParams({7});
    assigned = source;
    source.setEasingParams({9, 9, 9});
    for (const VLFrameData* frame : {&constructed, &assigned}) {
        ASSERT_EQ(2u, frame->easingParams.size());
        EXPECT_FLOAT_EQ(2, frame->easingParams[1]);
        EXPECT_EQ(5, frame->frameIndex);
    }
}

TEST(VLDatasTest, RecordsStartAtTheirDefaultsAndLookUpsByName)
{
    VLFrameData frame;
    EXPECT_EQ(1, frame.duration);
    EXPECT_TRUE(frame.tweenFrame);
    EXPECT_EQ(255, frame.alpha);
    EXPECT_EQ(DISPLAY_NONE, VLDisplayData::create()->displayType);
    EXPECT_FLOAT_EQ(0.1f, VLArmatureData().dataVersion);
    EXPECT_FLOAT_EQ(0.5f, VLTextureData().pivotX);

    VLSpriteDisplayData sprite;
    sprite.skinData.x = 7;
    VLArmatureDisplayData nested;
    nested.displayName = "weapon";
    sprite.copy(&nested);
    EXPECT_EQ(DISPLAY_ARMATURE, sprite.displayType);
    EXPECT_EQ("weapon", sprite.displayName);
    EXPECT_FLOAT_EQ(7, sprite.skinData.x);

    VLAnimationData animation;
    for (int i = 0; i < 2; ++i) {
        auto* movement = new VLMovementData();
        movement->name = "walk";
        animation.addMovement(movement);
        movement->release();
    }
    EXPECT_EQ(1, animation.getMovementCount());
    EXPECT_EQ(2u, animation.movementNames.size());
    EXPECT_EQ(nullptr, animation.getMovement("run"));
    EXPECT_EQ(nullptr, VLArmatureData().getBoneData("none"));
    EXPECT_EQ(nullptr, VLMovementData().getMovementBoneData("none"));
}
