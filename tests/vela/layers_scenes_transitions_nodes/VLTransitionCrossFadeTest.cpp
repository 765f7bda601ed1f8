#include "layers_scenes_transitions_nodes/VLTransitionCrossFade.h"

#include "SteppedDirector.h"
#include "TransitionDrawTest.h"

#include "touch_dispatcher/VLTouchDispatcher.h"

#include <cstdlib>

namespace vela::test {
namespace {

class VLTransitionCrossFadeTest : public TransitionDrawTest {};

TEST_F(VLTransitionCrossFadeTest, OnlyTheSnapshotsShowBlendedHalfway)
{
    runOutgoing();
    VLScene* in = incomingScene();
    playQuarters(VLTransitionCrossFade::create(1, in), 2);
    // A change of the live scene after the snapshot does not show.
    in->addChild(VLLayerColor::create(vlc4(255, 255, 255, 255)));
    frames.frame(0);

    const struct {
        int x, y;
        GLTestContext::Pixel expected;
    } points[] = {{4, 4, {128, 128, 0, 0}}, {4, 28, {0, 128, 128, 0}}};
    for (const auto& p : points) {
        const GLTestContext::Pixel got = pixel(p.x, p.y);
        EXPECT_LE(std::abs(got.r - p.expected.r), 2) << p.y;
        EXPECT_LE(std::abs(got.g - p.expected.g), 2) << p.y;
        EXPECT_LE(std::abs(got.b - p.expected.b), 2) << p.y;
    }
}

// A director whose window is not set: no render texture can be made for
// it (the colour layer made first needs a GL context all the same).
class VLTransitionCrossFadeWithoutTextureTest : public ::testing::Test {
protected:
    ~VLTransitionCrossFadeWithoutTextureTest() override
    {
        director->end();
        director->mainLoop();
    }

    GLTestContext gl{32, 32};
    SteppedDirector frames;
    VLDirector* director = VLDirector::sharedDirector();
};

TEST_F(VLTransitionCrossFadeWithoutTextureTest, FinishesAtOnceAndTouchesComeBack)
{
    director->runWithScene(VLScene::create());
    frames.frame();
    VLScene* in = VLScene::create();
    director->replaceScene(VLTransitionCrossFade::create(10, in));
    frames.frame();
    EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());
    // The switch's timer starts at the next tick and fires at the one after.
    frames.frame();
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), in);
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
}

}  // namespace
}  // namespace vela::test
