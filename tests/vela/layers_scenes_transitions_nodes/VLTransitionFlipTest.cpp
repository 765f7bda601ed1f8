/*
 * Plays the flip transitions frame by frame and checks that the scenes change places at half time.
 * One test compares a drawn frame with a golden image; the other reads visibility, scale and
 * camera as time advances. There each flip starts from the scene that the one before it brought
 * in, so a case must reach its end before the next can begin.
 */
#include "layers_scenes_transitions_nodes/VLTransitionFlip.h"

#include "TransitionDrawTest.h"

#include "VLCamera.h"

#include <functional>

namespace vela::test {
namespace {

class VLTransitionFlipTest : public TransitionDrawTest {};

TEST_F(VLTransitionFlipTest, FlipXAtThreeQuarters)
{
    runOutgoing();
    // At half time both scenes stand edge-on and nothing shows; a quarter
    // later the incoming scene is half-way through its turn.
    playQuarters(VLTransitionFlipX::create(1, incomingScene(), kVLTransitionOrientationRightOver), 3);
    expectGolden("vela/layers_scenes_transitions_nodes/golden/flip_x.png");
}

TEST_F(VLTransitionFlipTest, TheOutgoingSceneTurnsAwayThenTheIncomingOneTurnsIn)
{
    using Factory = std::function<VLTransitionScene*(float, VLScene*, tOrientation)>;
    const struct {
        const char* name;
        Factory create;
        float inScale;  // at the start
    } cases[] = {
        {"flip X", VLTransitionFlipX::create, 1},
        {"flip Y", VLTransitionFlipY::create, 1},
        {"flip angular", VLTransitionFlipAngular::create, 1},
        {"zoom flip X", VLTransitionZoomFlipX::create, 0.5f},
        {"zoom flip Y", VLTransitionZoomFlipY::create, 0.5f},
        {"zoom flip angular", VLTransitionZoomFlipAngular::create, 0.5f},
    };
    runOutgoing();
    for (const auto& c : cases) {
        for (tOrientation side : {kVLTransitionOrientationLeftOver, kVLTransitionOrientationRightOver}) {
            SCOPED_TRACE(std::string(c.name) + (side ? " right/down" : " left/up"));
            VLScene* out = director->getRunningScene();
            // Held past the switch, which lets go of the outgoing scene, because its camera is
            // read afterwards.
            out->retain();
            VLScene* in = incomingScene();
            // Zero quarters leaves the turn unadvanced, so the starting scale can be read: 1 for a
            // plain flip, 0.5 for a zoom flip.
            playQuarters(c.create(1, in, side), 0);
            EXPECT_FALSE(in->isVisible());
            EXPECT_EQ(in->getScale(), c.inScale);
            frames.frame(kQuarter);
            EXPECT_FALSE(in->isVisible());
            EXPECT_TRUE(out->isVisible());
            frames.frame(kQuarter);
            EXPECT_TRUE(in->isVisible());
            EXPECT_FALSE(out->isVisible());
            // The count bounds the wait: a transition that never hands over fails the assertion
            // below instead of looping forever.
            for (int i = 0; i < 6 && director->getRunningScene() != in; ++i) {
                frames.frame(kQuarter);
            }
            ASSERT_EQ(director->getRunningScene(), in);
            float x, y, z;
            in->getCamera()->getEyeXYZ(&x, &y, &z);
            // Neither scene may keep the camera position of its turn.
            EXPECT_EQ(z, VLCamera::getZEye());
            out->getCamera()->getEyeXYZ(&x, &y, &z);
            EXPECT_EQ(z, VLCamera::getZEye());
            out->release();
        }
    }
}

}  // namespace
}  // namespace vela::test
