#include "actions/VLActionCamera.h"

#include "RecordingAction.h"
#include "VLCamera.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace vela::test {
namespace {

struct Eye {
    float x, y, z;
};

Eye eyeOf(VLNode* node)
{
    Eye eye{};
    node->getCamera()->getEyeXYZ(&eye.x, &eye.y, &eye.z);
    return eye;
}

void expectEye(VLNode* node, Eye expected, float tolerance = 1e-4f)
{
    Eye eye = eyeOf(node);
    EXPECT_NEAR(eye.x, expected.x, tolerance);
    EXPECT_NEAR(eye.y, expected.y, tolerance);
    EXPECT_NEAR(eye.z, expected.z, tolerance);
}

// NaN start values continue from the camera's present eye; the azimuth
// then swings by its change (in both half-planes of x).
TEST(VLActionCameraTest, OrbitContinuesFromTheCamerasEye)
{
    struct Case {
        Eye start;
        float azimuthChange;
        Eye end;
    };
    const std::vector<Case> cases = {
        {{3, 4, 0}, 90, {-4, 3, 0}},
        {{-3, 4, 0}, -90, {4, 3, 0}},
        {{0, 3, 4}, 0, {0, 3, 4}},
    };
    for (const Case& c : cases) {
        ActionRunner runner;
        runner.node->getCamera()->setEyeXYZ(c.start.x, c.start.y, c.start.z);
        runner.run(VLOrbitCamera::create(1, NAN, 0, NAN, 0, NAN, c.azimuthChange));
        runner.frame(0.5f);
        expectEye(runner.node, c.start);
        runner.runOut(1);
        expectEye(runner.node, c.end);
    }
}

TEST(VLActionCameraTest, OrbitMovesOnlyTheEyeAndReversesInTime)
{
    ActionRunner runner;
    VLCamera* camera = runner.node->getCamera();
    camera->setCenterXYZ(1, 2, 3);
    // Radius 1 is the default eye distance; the zenith swings 0 -> 90 degrees.
    VLOrbitCamera* orbit = VLOrbitCamera::create(1, 1, 0, 0, 90, 0, 0);
    runner.run(orbit);
    runner.frame(0.5f);
    expectEye(runner.node, {0, 0, VLCamera::getZEye()}, 1e-12f);
    runner.runOut(0.5f);
    expectEye(runner.node, {VLCamera::getZEye(), 0, 0}, 1e-12f);
    float cx, cy, cz;
    camera->getCenterXYZ(&cx, &cy, &cz);
    EXPECT_EQ(cx + cy + cz, 6);

    VLActionInterval* back = orbit->reverse();
    runner.run(back);
    runner.frame(0.5f);  // the first frame of the reverse is the end of the orbit
    expectEye(runner.node, {VLCamera::getZEye(), 0, 0}, 1e-12f);
    runner.runOut(0.5f);
    expectEye(runner.node, {0, 0, VLCamera::getZEye()}, 1e-12f);

    auto* copy = static_cast<VLOrbitCamera*>(orbit->copy());
    runner.run(copy);
    copy->release();
    runner.runOut(0.5f);
    expectEye(runner.node, {VLCamera::getZEye(), 0, 0}, 1e-12f);
}

// An eye on its centre measures radius 1, zenith 90 and azimuth 0 degrees.
TEST(VLActionCameraTest, EyeOnTheCentreMeasuresWithTheEpsilon)
{
    ActionRunner runner;
    runner.node->getCamera()->setEyeXYZ(0, 0, 0);
    VLOrbitCamera* orbit = VLOrbitCamera::create(1, NAN, 0, NAN, 0, NAN, 0);
    orbit->startWithTarget(runner.node);
    float radius, zenith, azimuth;
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_FLOAT_EQ(radius, 1);
    EXPECT_FLOAT_EQ(zenith, 3.14159274f / 2);
    EXPECT_FLOAT_EQ(azimuth, 0);
    orbit->update(0);
    expectEye(runner.node, {FLT_EPSILON, 0, 0}, 1e-12f);
}

}  // namespace
}  // namespace vela::test
