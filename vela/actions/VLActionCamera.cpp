/*
 * Moves a camera's eye over a sphere by turning progress into spherical coordinates. The
 * initialiser stores the values in degrees and derives the changes in radians. The start values in
 * radians are derived in startWithTarget(), after NaN entries have been replaced by measured ones,
 * so update() depends on a start having come first.
 */
#include "actions/VLActionCamera.h"

#include "VLCamera.h"
#include "actions/VLActionComposite.h"
#include "base_nodes/VLNode.h"

#include <cfloat>
#include <cmath>

namespace vela {

namespace {
constexpr float kRadiansPerDegree = 0.0174532924f;
constexpr float kDegreesPerRadian = 57.2957802f;
constexpr float kPi = 3.14159274f;
}  // namespace

VLActionInterval* VLActionCamera::reverse()
{
    // The wrapper retains this very action, not a copy, so both share one running state.
    return VLReverseTime::create(this);
}

VLOrbitCamera* VLOrbitCamera::create(float duration, float radius, float radiusChange, float zenith, float zenithChange,
                                     float azimuth, float azimuthChange)
{
    VLOrbitCamera* action = new VLOrbitCamera();
    return vlAutoreleasedIfInit(
        action, action->initWithDuration(duration, radius, radiusChange, zenith, zenithChange, azimuth, azimuthChange));
}

bool VLOrbitCamera::initWithDuration(float seconds, float radius, float radiusDelta, float zenith, float zenithDelta,
                                     float azimuth, float azimuthDelta)
{
    if (!VLActionInterval::initWithDuration(seconds)) {
        return false;
    }
    startRadius = radius;
    radiusChange = radiusDelta;
    startZenith = zenith;
    zenithChange = zenithDelta;
    startAzimuth = azimuth;
    azimuthChange = azimuthDelta;
    // Changes can be converted now because they are never measured, unlike the start values: 90
    // degrees becomes about 1.571.
    zenithChangeRad = zenithChange * kRadiansPerDegree;
    azimuthChangeRad = azimuthChange * kRadiansPerDegree;
    return true;
}

VLObject* VLOrbitCamera::copyWithZone(VLZone* zone)
{
    VLOrbitCamera* copy = vlCopyAction<VLOrbitCamera, VLActionInterval>(this, zone);
    // The start values are passed as they stand. Before a start a NaN is still NaN in the copy;
    // after one, the copy carries the measured number.
    copy->initWithDuration(duration, startRadius, radiusChange, startZenith, zenithChange, startAzimuth, azimuthChange);
    return copy;
}

void VLOrbitCamera::sphericalRadius(float* newRadius, float* zenith, float* azimuth)
{
    float ex, ey, ez, cx, cy, cz;
    VLCamera* camera = target->getCamera();
    camera->getEyeXYZ(&ex, &ey, &ez);
    camera->getCenterXYZ(&cx, &cy, &cz);
    float x = ex - cx;
    float y = ey - cy;
    float z = ez - cz;
    // r is the full distance and s its part in the xy plane. An offset of (3, 4, 0) gives r = 5
    // and s = 5, so zenith is pi / 2 and azimuth asin(0.8), about 0.927. With x = -3 the azimuth
    // is pi - 0.927, about 2.214, as asin alone cannot tell the two sides apart.
    float r = std::sqrt(x * x + y * y + z * z);
    float s = std::sqrt(x * x + y * y);
    // An eye on the centre (or on its axis) would divide by zero.
    if (s == 0) {
        s = FLT_EPSILON;
    }
    if (r == 0) {
        r = FLT_EPSILON;
    }
    *zenith = std::acos(z / r);
    *azimuth = x < 0 ? kPi - std::asin(y / s) : std::asin(y / s);
    *newRadius = r / VLCamera::getZEye();
}

void VLOrbitCamera::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    float measuredRadius, zenith, azimuth;
    // Reads the camera through target, so the base start has to come first.
    sphericalRadius(&measuredRadius, &zenith, &azimuth);
    // NaN: continue from where the camera stands.
    if (std::isnan(startRadius)) {
        startRadius = measuredRadius;
    }
    if (std::isnan(startZenith)) {
        startZenith = zenith * kDegreesPerRadian;
    }
    if (std::isnan(startAzimuth)) {
        startAzimuth = azimuth * kDegreesPerRadian;
    }
    // Converted here and not in the initialiser, where a start value may still be NaN.
    startZenithRad = startZenith * kRadiansPerDegree;
    startAzimuthRad = startAzimuth * kRadiansPerDegree;
}

void VLOrbitCamera::update(float t)
{
    // With radius 1, zenith 0 and a zenith change of 90, t = 0.5 gives za = 45 degrees and puts
    // the eye at about (0.707, 0, 0.707) times getZEye().
    float r = (startRadius + radiusChange * t) * VLCamera::getZEye();
    float za = startZenithRad + zenithChangeRad * t;
    float xa = startAzimuthRad + azimuthChangeRad * t;
    target->getCamera()->setEyeXYZ(centerAtStart[0] + r * std::sin(za) * std::cos(xa),
                                   centerAtStart[1] + r * std::sin(za) * std::sin(xa),
                                   centerAtStart[2] + r * std::cos(za));
}

}  // namespace vela
