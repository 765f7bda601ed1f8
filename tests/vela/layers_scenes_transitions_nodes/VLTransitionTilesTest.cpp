/*
 * Plays tile-grid transitions between two scenes and checks which node carries the grid, how many
 * tiles it has and that it is switched off at the end. start() sets the window, puts up the
 * outgoing scene and plays into the transition; finish() plays on until the incoming scene runs.
 * All cases share one director, so a loop pass finishes its transition and releases what it
 * retained before the next one sets a new window.
 */
#include "layers_scenes_transitions_nodes/VLTransitionTiles.h"

#include "FakeView.h"
#include "TransitionDrawTest.h"

#include "effects/VLGrid.h"

#include <functional>

namespace vela::test {
namespace {

class VLTransitionTilesTest : public TransitionDrawTest {
protected:
    // Starts the transition on a window of that size and plays a quarter
    // of it; `out` is retained.
    void start(float width, float height, VLTransitionScene* (*create)(float, VLScene*))
    {
        director->setOpenGLView(new FakeView(width, height));
        director->replaceScene(outgoingScene());
        frames.frame(kQuarter);
        out = director->getRunningScene();
        // The tests read this scene's grid after the transition has replaced it, so they hold a
        // reference of their own and release it at the end of the pass.
        out->retain();
        in = incomingScene();
        playQuarters(create(1, in), 1);
    }

    void finish()
    {
        // The bound of eight quarters makes a transition that never ends fail the assertion below
        // instead of looping forever. That assertion returns from this helper only; the calling
        // test goes on.
        for (int i = 0; i < 8 && director->getRunningScene() != in; ++i) {
            frames.frame(kQuarter);
        }
        ASSERT_EQ(director->getRunningScene(), in);
    }

    VLScene* in = nullptr;
    VLScene* out = nullptr;
};

VLTransitionScene* turnOff(float d, VLScene* s)
{
    return VLTransitionTurnOffTiles::create(d, s);
}

TEST_F(VLTransitionTilesTest, TheTileGridIsTwelveHighAndAsWideAsTheWindowsShape)
{
    // Columns are 12 × width / height with the fraction dropped: 1136 × 640 gives 21.3, so 21, and
    // the upright 320 × 480 gives 8.
    const struct {
        float width, height, columns;
    } cases[] = {{480, 320, 18}, {1024, 768, 16}, {1136, 640, 21}, {320, 480, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        start(c.width, c.height, turnOff);
        ASSERT_NE(out->getGrid(), nullptr);
        EXPECT_EQ(out->getGrid()->getGridSize().width, c.columns);
        EXPECT_EQ(out->getGrid()->getGridSize().height, 12);
        finish();
        EXPECT_FALSE(out->getGrid()->isActive());
        out->release();
    }
}

TEST_F(VLTransitionTilesTest, AWindowOfNoHeightGetsNoGridButTheTransitionEnds)
{
    // The two ways onto the tile grid: turning off, and the fading tiles.
    VLTransitionScene* (*const creates[])(float, VLScene*) = {
        turnOff, [](float d, VLScene* s) -> VLTransitionScene* { return VLTransitionFadeTR::create(d, s); }};
    for (auto create : creates) {
        start(480, 0, create);
        EXPECT_EQ(out->getGrid(), nullptr);
        finish();
        out->release();
    }
}

TEST_F(VLTransitionTilesTest, EachEffectRunsOnItsNodeAndSwitchesTheGridOffAtTheEnd)
{
    const struct {
        const char* name;
        VLTransitionScene* (*create)(float, VLScene*);
        bool onTransition;  // the splits run on the transition itself
    } cases[] = {
        {"turn off", turnOff, false},
        {"split columns", [](float d, VLScene* s) -> VLTransitionScene* { return VLTransitionSplitCols::create(d, s); },
         true},
        {"split rows", [](float d, VLScene* s) -> VLTransitionScene* { return VLTransitionSplitRows::create(d, s); },
         true},
        {"fade TR", [](float d, VLScene* s) -> VLTransitionScene* { return VLTransitionFadeTR::create(d, s); }, false},
        {"fade BL", [](float d, VLScene* s) -> VLTransitionScene* { return VLTransitionFadeBL::create(d, s); }, false},
        {"fade up", [](float d, VLScene* s) -> VLTransitionScene* { return VLTransitionFadeUp::create(d, s); }, false},
        {"fade down", [](float d, VLScene* s) -> VLTransitionScene* { return VLTransitionFadeDown::create(d, s); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(kSize, kSize, c.create);
        auto* transition = static_cast<VLTransitionScene*>(director->getRunningScene());
        // finish() leaves the incoming scene running, and the split cases read the transition's
        // grid after that, so it has to outlive its turn as the running scene.
        transition->retain();
        VLNode* gridded = c.onTransition ? static_cast<VLNode*>(transition) : out;
        ASSERT_NE(gridded->getGrid(), nullptr);
        EXPECT_TRUE(gridded->getGrid()->isActive());
        // The splits hide the incoming scene for their first half.
        EXPECT_EQ(in->isVisible(), !c.onTransition);
        finish();
        EXPECT_FALSE(gridded->getGrid()->isActive());
        transition->release();
        out->release();
    }
}

}  // namespace
}  // namespace vela::test
