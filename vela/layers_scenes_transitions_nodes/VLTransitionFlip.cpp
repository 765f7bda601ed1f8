/*
 * Flips one scene into another by running two orbit-camera turns of half the duration each, one
 * after the other. Each onEnter picks its angles from the orientation through flipAngles and
 * leaves the rest to runFlip, which builds one action sequence per scene and starts both through
 * runEffect. The kinds differ just in azimuths, in which orientation reverses the turn, and in the
 * zoom flag.
 */
#include "layers_scenes_transitions_nodes/VLTransitionFlip.h"

#include "actions/VLActionCallFunc.h"
#include "actions/VLActionCamera.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInstant.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"

namespace vela {

namespace {

// The orbit cameras' angles, in degrees: zenith ("Z") and azimuth ("X").
struct FlipAngles {
    float inZenith;
    // Added to the start angle over one half: with -90 the incoming scene goes from 90 to 0 and
    // the outgoing one from 0 to -90.
    float zenithChange;  // both scenes; the outgoing one starts at 0
    float inAzimuth;
    float outAzimuth;
};

// The incoming scene comes from 270 degrees when the flip turns the other
// way, else from 90.
FlipAngles flipAngles(bool otherWay, float inAzimuth, float outAzimuth)
{
    // Either way the incoming scene ends face on, as 270 + 90 = 360 and 90 - 90 = 0. The outgoing
    // one ends edge on, at 90 or -90, so the swap happens when neither scene shows its face.
    return otherWay ? FlipAngles{270, 90, inAzimuth, outAzimuth} : FlipAngles{90, -90, inAzimuth, outAzimuth};
}

// The result of the initialisation is not tested, so callers get a transition even when it fails;
// the orientation then keeps its left-over default.
template <typename T>
T* createFlip(float duration, VLScene* scene, tOrientation orientation)
{
    auto* transition = new T();
    transition->initWithDuration(duration, scene, orientation);
    transition->autorelease();
    return transition;
}

// Both halves of a flip: the outgoing scene turns away and hides, then the
// incoming one shows and turns in. The zoom flip scales them on the way.
void runFlip(VLTransitionScene* transition, VLScene* in, VLScene* out, VLCallFunc* finish, float duration,
             const FlipAngles& angles, bool zoom)
{
    // With a duration of 0.6 the outgoing scene turns for the first 0.3 seconds, while the
    // incoming one waits 0.3 and then turns for 0.3.
    const float half = duration / 2;
    VLActionInterval* inTurn =
        VLOrbitCamera::create(half, 1, 0, angles.inZenith, angles.zenithChange, angles.inAzimuth, 0);
    VLActionInterval* outTurn = VLOrbitCamera::create(half, 1, 0, 0, angles.zenithChange, angles.outAzimuth, 0);
    // Hidden right away, because the VLShow in its sequence comes only after the delay; without
    // this it would be visible through the first half.
    in->setVisible(false);
    if (zoom) {
        // The start value for the VLScaleTo below, which grows the scene from here to 1 during its
        // turn.
        in->setScale(0.5f);
        // Turn, growth and show start together after the delay, and the finish call waits for the
        // whole spawn. Only the incoming scene's sequence carries that call, so an effect that
        // runs to its end finishes once.
        transition->runEffect(
            in, VLSequence::create(VLDelayTime::create(half),
                                   VLSpawn::create(inTurn, VLScaleTo::create(half, 1), VLShow::create(), nullptr),
                                   finish, nullptr));
        transition->runEffect(out, VLSequence::create(VLSpawn::create(outTurn, VLScaleTo::create(half, 0.5f), nullptr),
                                                      VLHide::create(), VLDelayTime::create(half), nullptr));
    } else {
        transition->runEffect(in,
                              VLSequence::create(VLDelayTime::create(half), VLShow::create(), inTurn, finish, nullptr));
        // The closing delay stretches this sequence to the full duration, so that it lasts as long
        // as the incoming scene's.
        transition->runEffect(out, VLSequence::create(outTurn, VLHide::create(), VLDelayTime::create(half), nullptr));
    }
}

}  // namespace

VLTransitionFlipX* VLTransitionFlipX::create(float duration, VLScene* scene, tOrientation orientation)
{
    return createFlip<VLTransitionFlipX>(duration, scene, orientation);
}

void VLTransitionFlipX::onEnter()
{
    VLTransitionSceneOriented::onEnter();
    // Azimuth 0 for both scenes; right-over (1) starts the incoming scene at 270, left-over (0) at
    // 90.
    runFlip(this, inScene, outScene, finishAction(), duration,
            flipAngles(orientation == kVLTransitionOrientationRightOver, 0, 0), false);
}

VLTransitionFlipY* VLTransitionFlipY::create(float duration, VLScene* scene, tOrientation orientation)
{
    return createFlip<VLTransitionFlipY>(duration, scene, orientation);
}

void VLTransitionFlipY::onEnter()
{
    VLTransitionSceneOriented::onEnter();
    // Here the value 0 reverses the turn, the opposite of the X flip. Left-over is also 0, so it
    // acts as up-over in this class.
    runFlip(this, inScene, outScene, finishAction(), duration,
            flipAngles(orientation == kVLTransitionOrientationUpOver, 90, 90), false);
}

VLTransitionFlipAngular* VLTransitionFlipAngular::create(float duration, VLScene* scene, tOrientation orientation)
{
    return createFlip<VLTransitionFlipAngular>(duration, scene, orientation);
}

void VLTransitionFlipAngular::onEnter()
{
    VLTransitionSceneOriented::onEnter();
    // The azimuths have opposite signs, -45 for the incoming scene and 45 for the outgoing one,
    // whichever way the flip turns.
    runFlip(this, inScene, outScene, finishAction(), duration,
            flipAngles(orientation == kVLTransitionOrientationRightOver, -45, 45), false);
}

VLTransitionZoomFlipX* VLTransitionZoomFlipX::create(float duration, VLScene* scene, tOrientation orientation)
{
    return createFlip<VLTransitionZoomFlipX>(duration, scene, orientation);
}

void VLTransitionZoomFlipX::onEnter()
{
    VLTransitionSceneOriented::onEnter();
    runFlip(this, inScene, outScene, finishAction(), duration,
            flipAngles(orientation == kVLTransitionOrientationRightOver, 0, 0), true);
}

VLTransitionZoomFlipY* VLTransitionZoomFlipY::create(float duration, VLScene* scene, tOrientation orientation)
{
    return createFlip<VLTransitionZoomFlipY>(duration, scene, orientation);
}

void VLTransitionZoomFlipY::onEnter()
{
    VLTransitionSceneOriented::onEnter();
    runFlip(this, inScene, outScene, finishAction(), duration,
            flipAngles(orientation == kVLTransitionOrientationUpOver, 90, 90), true);
}

VLTransitionZoomFlipAngular* VLTransitionZoomFlipAngular::create(float duration, VLScene* scene,
                                                                 tOrientation orientation)
{
    return createFlip<VLTransitionZoomFlipAngular>(duration, scene, orientation);
}

void VLTransitionZoomFlipAngular::onEnter()
{
    VLTransitionSceneOriented::onEnter();
    // Same angles as the plain angular flip; the last argument adds the scaling between 1 and 0.5.
    runFlip(this, inScene, outScene, finishAction(), duration,
            flipAngles(orientation == kVLTransitionOrientationRightOver, -45, 45), true);
}

}  // namespace vela
