/*
 * Wipes between two scenes by running a progress timer over a snapshot of one of them. The base
 * onEnter fixes the order: setupTransition chooses the scene and the percentages, the scene is
 * drawn into a texture, and the virtual progressTimerNodeWithRenderTexture wraps that in a timer
 * whose sequence ends in finish(). The kinds supply the timer's shape, and the in-out kind also
 * swaps the scene and the direction. Where the texture or the timer is null, finish() is called
 * directly.
 */
#include "layers_scenes_transitions_nodes/VLTransitionProgress.h"

#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionProgressTimer.h"
#include "misc_nodes/VLProgressTimer.h"
#include "misc_nodes/VLRenderTexture.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <functional>

namespace vela {

namespace {

// A timer over the snapshot's sprite, where the snapshot stands (the middle
// of the window), with the kind's settings and start percentage. Render
// textures hold their image upside down, so the sprite is flipped.
VLProgressTimer* snapshotTimer(VLRenderTexture* texture, VLProgressTimerType type,
                               const std::function<void(VLProgressTimer*)>& settings, float percentage)
{
    // The timer takes over just the sprite; the texture node itself is not added to the
    // transition.
    VLProgressTimer* node = VLProgressTimer::create(texture->getSprite());
    node->getSprite()->setFlipY(true);
    node->setType(type);
    settings(node);
    node->setPercentage(percentage);
    node->setPosition(texture->getPosition());
    node->setAnchorPoint(vlp(0.5f, 0.5f));
    return node;
}

// A bar from the midpoint, growing along the axes of the rate.
VLProgressTimer* barTimer(VLRenderTexture* texture, VLPoint midpoint, VLPoint rate, float percentage)
{
    return snapshotTimer(
        texture, kVLProgressTimerTypeBar,
        [&](VLProgressTimer* node) {
            // Capturing by reference is sound here, since snapshotTimer calls the function before
            // it returns and does not keep it.
            node->setMidpoint(midpoint);
            node->setBarChangeRate(rate);
        },
        percentage);
}

VLProgressTimer* radialTimer(VLRenderTexture* texture, bool reverse)
{
    // The direction flag is all that separates the two radial kinds; both start full, to match the
    // base's from of 100.
    return snapshotTimer(
        texture, kVLProgressTimerTypeRadial, [&](VLProgressTimer* node) { node->setReverseDirection(reverse); }, 100);
}

}  // namespace

// ---- the base ----

VLTransitionProgress* VLTransitionProgress::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionProgress>(duration, scene);
}

void VLTransitionProgress::onEnter()
{
    VLTransitionScene::onEnter();
    // Has to run before the snapshot and the wipe, which read the scene and the percentages it
    // sets.
    setupTransition();

    VLRenderTexture* texture = snapshotTexture();
    if (!texture) {
        VLLog("VLTransitionProgress: no render texture for the snapshot, the transition ends at once");
        finish();
        return;
    }
    // Filled with opaque black first, so that parts the scene leaves undrawn are wiped as black
    // instead of letting the scene below show through.
    texture->clear(0, 0, 0, 1);
    texture->begin();
    sceneToBeModified->visit();
    texture->end();

    // From here on the outgoing scene is only seen through the snapshot.
    if (sceneToBeModified == outScene) {
        // Comes after the visit above, as the scene must still be showing when its snapshot is
        // drawn. When the incoming scene is the one wiped, the outgoing one stays visible below
        // the snapshot.
        hideOutShowIn();
    }
    VLProgressTimer* node = progressTimerNodeWithRenderTexture(texture);
    if (!node) {
        VLLog("VLTransitionProgress: no progress node to wipe with, the transition ends at once");
        finish();
        return;
    }
    // From 100 to 0 over 2 seconds, for example, half of the snapshot is left after 1 second. The
    // finish call sits in the same sequence, so the switch waits for the wipe to end.
    node->runAction(VLSequence::create(VLProgressFromTo::create(duration, from, to), finishAction(), nullptr));
    addChild(node, 2, kTransitionProgressNodeTag);
}

void VLTransitionProgress::onExit()
{
    // Removing with cleanup also stops the wipe's sequence, and with it the finish call that
    // refers to this transition.
    removeChildByTag(kTransitionProgressNodeTag, true);
    VLTransitionScene::onExit();
}

void VLTransitionProgress::sceneOrder()
{
    // The live outgoing scene is drawn over the live incoming one. The in-out kind relies on this:
    // its incoming scene should appear only through the growing snapshot.
    isInSceneOnTop = false;
}

// The base has no shape of its own, so run by itself it ends at once through the null branch of
// onEnter; a kind must override this.
VLProgressTimer* VLTransitionProgress::progressTimerNodeWithRenderTexture(VLRenderTexture*)
{
    return nullptr;
}

void VLTransitionProgress::setupTransition()
{
    // The default wipes the outgoing scene away, from full to nothing. A kind that keeps it must
    // build its timer at 100, so that the first frame agrees with from.
    sceneToBeModified = outScene;
    to = 0;
    from = 100;
}

// ---- the kinds ----

VLTransitionProgressRadialCCW* VLTransitionProgressRadialCCW::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionProgressRadialCCW>(duration, scene);
}

VLProgressTimer* VLTransitionProgressRadialCCW::progressTimerNodeWithRenderTexture(VLRenderTexture* texture)
{
    return radialTimer(texture, false);
}

VLTransitionProgressRadialCW* VLTransitionProgressRadialCW::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionProgressRadialCW>(duration, scene);
}

VLProgressTimer* VLTransitionProgressRadialCW::progressTimerNodeWithRenderTexture(VLRenderTexture* texture)
{
    return radialTimer(texture, true);
}

VLTransitionProgressHorizontal* VLTransitionProgressHorizontal::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionProgressHorizontal>(duration, scene);
}

VLProgressTimer* VLTransitionProgressHorizontal::progressTimerNodeWithRenderTexture(VLRenderTexture* texture)
{
    // The rate lets only the width change, and the midpoint's x of 1 makes the bar shrink towards
    // the right edge.
    return barTimer(texture, vlp(1, 0), vlp(1, 0), 100);
}

VLTransitionProgressVertical* VLTransitionProgressVertical::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionProgressVertical>(duration, scene);
}

VLProgressTimer* VLTransitionProgressVertical::progressTimerNodeWithRenderTexture(VLRenderTexture* texture)
{
    // Only the height changes, towards the midpoint's y of 0.
    return barTimer(texture, vlp(0, 0), vlp(0, 1), 100);
}

VLTransitionProgressInOut* VLTransitionProgressInOut::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionProgressInOut>(duration, scene);
}

VLProgressTimer* VLTransitionProgressInOut::progressTimerNodeWithRenderTexture(VLRenderTexture* texture)
{
    // Starts empty and grows from the centre along both axes, matching the from of 0 set below.
    return barTimer(texture, vlp(0.5f, 0.5f), vlp(1, 1), 0);
}

void VLTransitionProgressInOut::setupTransition()
{
    // All three values are replaced together: the incoming scene's snapshot grows from 0 to 100,
    // and onEnter therefore skips hiding the outgoing scene.
    sceneToBeModified = inScene;
    to = 100;
    from = 0;
}

VLTransitionProgressOutIn* VLTransitionProgressOutIn::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionProgressOutIn>(duration, scene);
}

VLProgressTimer* VLTransitionProgressOutIn::progressTimerNodeWithRenderTexture(VLRenderTexture* texture)
{
    // The same centred shape as the in-out kind, but it starts full and, with the base's
    // percentages, shrinks the outgoing snapshot into the centre.
    return barTimer(texture, vlp(0.5f, 0.5f), vlp(1, 1), 100);
}

}  // namespace vela
