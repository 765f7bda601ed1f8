#pragma once

#include "actions/VLActionInterval.h"

namespace vela {

// The base of the actions that move the target node's camera. Its start
// triples are never filled in (they stay 0), so the orbit camera places its
// eye around the origin of the camera's space. Its reverse plays the action
// backwards in time.
class VLActionCamera : public VLActionInterval {
public:
    VLActionInterval* reverse() override;

protected:
    // x, y, z each.
    float centerAtStart[3] = {0, 0, 0};
    float eyeAtStart[3] = {0, 0, 0};
    float upAtStart[3] = {0, 0, 0};
};

// Swings the eye of the target's camera over a sphere: radius (in units of
// VLCamera::getZEye()), zenith and azimuth (degrees) move linearly from
// their start values by their changes. A NaN start value is taken from the
// camera as it stands when the action starts. Only the eye moves; it stays
// where the action left it until something restores the camera.
//
//     card->runAction(VLOrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0));
class VLOrbitCamera : public VLActionCamera {
public:
    // Autoreleased: duration, radius, radius change, zenith, zenith change,
    // azimuth, azimuth change.
    static VLOrbitCamera* create(float duration, float radius, float radiusChange, float zenith, float zenithChange,
                                 float azimuth, float azimuthChange);
    bool initWithDuration(float duration, float radius, float radiusChange, float zenith, float zenithChange,
                          float azimuth, float azimuthChange);

    // The eye's spherical coordinates around the centre: radius in units of
    // getZEye(), angles in radians. An eye on the centre measures radius 1,
    // zenith pi / 2 and azimuth 0.
    void sphericalRadius(float* newRadius, float* zenith, float* azimuth);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

private:
    float startRadius = 0;
    float radiusChange = 0;
    float startZenith = 0;  // degrees
    float zenithChange = 0;
    float startAzimuth = 0;  // degrees
    float azimuthChange = 0;
    float startZenithRad = 0;  // set at start
    float zenithChangeRad = 0;
    float startAzimuthRad = 0;  // set at start
    float azimuthChangeRad = 0;
};

}  // namespace vela
