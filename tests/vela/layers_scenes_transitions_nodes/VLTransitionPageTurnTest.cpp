/*
 * Checks which scene a page turn bends and how its grid is chosen. A forward turn puts the grid on
 * the outgoing scene, a backward one on the incoming scene, and the tests read it from those nodes
 * while the transition runs. The window shape decides the grid size, so the first test repeats the
 * turn with a new view for each shape.
 */
#include "layers_scenes_transitions_nodes/VLTransitionPageTurn.h"

#include "FakeView.h"
#include "TransitionDrawTest.h"

#include "effects/VLGrid.h"

namespace vela::test {
namespace {

// Makes the flag readable from a test; behaviour is unchanged.
class ProbedPageTurn : public VLTransitionPageTurn {
public:
    using VLTransitionPageTurn::isInSceneOnTop;
};

class VLTransitionPageTurnTest : public TransitionDrawTest {};

TEST_F(VLTransitionPageTurnTest, TheOutgoingPageCurlsOnAGridOfTheWindowsShapeThatStopsAtTheEnd)
{
    const struct {
        float width, height;
        // Only a window wider than tall gets 16 by 12; the square 32 x 32 case pins the tie to 12
        // by 16.
        VLSize grid;
    } cases[] = {{48, 32, VLSize(16, 12)}, {32, 32, VLSize(12, 16)}, {32, 48, VLSize(12, 16)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        director->setOpenGLView(new FakeView(c.width, c.height));
        // Made after the view is set, because a scene takes its size from the window at creation.
        director->replaceScene(outgoingScene());
        frames.frame(kQuarter);
        VLScene* out = director->getRunningScene();
        VLScene* in = incomingScene();
        playQuarters(VLTransitionPageTurn::create(1, in, false), 1);
        ASSERT_NE(out->getGrid(), nullptr);
        EXPECT_TRUE(out->getGrid()->isActive());
        EXPECT_EQ(out->getGrid()->getGridSize().width, c.grid.width);
        EXPECT_EQ(out->getGrid()->getGridSize().height, c.grid.height);
        EXPECT_EQ(in->getGrid(), nullptr);
        // Keeps the outgoing scene, and with it the grid, readable after the switch.
        out->retain();
        for (int i = 0; i < 8 && director->getRunningScene() != in; ++i) {
            frames.frame(kQuarter);
        }
        EXPECT_EQ(director->getRunningScene(), in);
        EXPECT_FALSE(out->getGrid()->isActive());
        out->release();
    }
}

TEST_F(VLTransitionPageTurnTest, TurningBackLaysTheIncomingSceneDownOnTop)
{
    runOutgoing();
    VLScene* in = incomingScene();
    VLTransitionPageTurn* turn = VLTransitionPageTurn::create(1, in, true);
    director->replaceScene(turn);
    frames.frame(kQuarter);
    // Hidden until its sequence starts with a show.
    EXPECT_FALSE(in->isVisible());
    frames.frame(kQuarter);
    EXPECT_TRUE(in->isVisible());
    ASSERT_NE(in->getGrid(), nullptr);
    EXPECT_TRUE(in->getGrid()->isActive());

    auto* probe = new ProbedPageTurn();
    probe->initWithDuration(1, in, true);
    EXPECT_TRUE(probe->isInSceneOnTop);
    // Initialising the same object again with false shows that the flag follows the argument and
    // does not stay true.
    probe->initWithDuration(1, in, false);
    EXPECT_FALSE(probe->isInSceneOnTop);
    probe->release();
}

}  // namespace
}  // namespace vela::test
