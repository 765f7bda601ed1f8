/*
 * Plays scene changes as grid actions: on entry a transition builds one timed effect, chains the
 * finish callback and the grid stop behind it, and runs the whole. The turn-off and fade effects
 * play on the outgoing scene, which lies on top so that its vanishing tiles uncover the incoming
 * one. The splits run on the transition node itself and swap the scenes halfway. Variants override
 * only the method that makes the action and inherit the entry sequence.
 */
#include "layers_scenes_transitions_nodes/VLTransitionTiles.h"

#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionGrid.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTiledGrid.h"
#include "platform/VLCommon.h"

namespace vela {

namespace {

// 12 tiles high, 12 times the aspect ratio (truncated) wide.
VLSize tileGrid(const VLSize& window)
{
    // The product is formed before the division and the cast drops the fraction: a 960 x 640
    // window gives 18 x 12 tiles, while 1136 x 640 gives 21.3, cut to 21 x 12.
    return VLSize(static_cast<float>(static_cast<int>(12 * window.width / window.height)), 12);
}

// The tiled effect on the window's tile grid; a window of no height has no
// aspect ratio to cut it by, so the transition only waits as long, on no grid.
template <typename Make>
VLActionInterval* tiledEffect(float duration, const VLSize& window, Make make)
{
    // Must come before tileGrid, which divides by the height. The delay takes the effect's place
    // in the sequence, so the finish callback still comes after the full duration.
    VL_RETURN_IF(window.height <= 0, VLDelayTime::create(duration), "no tile grid for a window %.0f points high",
                 window.height);
    return make(tileGrid(window));
}

// The effect, then finish and the grid switched off.
VLActionInterval* finishedEffect(VLCallFunc* finish, VLActionInterval* effect)
{
    // A sequence plays its parts one after another, so finish is called only once the effect has
    // run its full time.
    return VLSequence::create(effect, finish, VLStopGrid::create(), nullptr);
}

}  // namespace

// ---- turn-off tiles ----

VLTransitionTurnOffTiles* VLTransitionTurnOffTiles::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionTurnOffTiles>(duration, scene);
}

void VLTransitionTurnOffTiles::onEnter()
{
    VLTransitionScene::onEnter();
    // tiledEffect calls the lambda before it returns, so the captured this is not kept beyond this
    // call.
    VLActionInterval* effect = tiledEffect(duration, winSize(), [this](const VLSize& grid) {
        return easeActionWithAction(VLTurnOffTiles::create(duration, grid));
    });
    runEffect(outScene, finishedEffect(finishAction(), effect));
}

void VLTransitionTurnOffTiles::sceneOrder()
{
    // With the incoming scene on top, the effect on the outgoing one would play hidden beneath it.
    isInSceneOnTop = false;
}

VLActionInterval* VLTransitionTurnOffTiles::easeActionWithAction(VLActionInterval* effect)
{
    return effect;
}

// ---- splits ----

VLTransitionSplitCols* VLTransitionSplitCols::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionSplitCols>(duration, scene);
}

void VLTransitionSplitCols::onEnter()
{
    VLTransitionScene::onEnter();
    // The grid covers the whole transition, so the incoming scene has to stay hidden until
    // hideOutShowIn swaps the two in the middle.
    inScene->setVisible(false);
    VLActionInterval* split = action();
    // The halves add up to the full duration: at 1 s the columns part for 0.5 s, the scenes swap,
    // and the reversed split closes them in the other 0.5 s.
    VLActionInterval* apartAndBack =
        VLSequence::create(split, VLCallFunc::create(this, VL_CALLFUNC_SELECTOR(VLTransitionScene::hideOutShowIn)),
                           split->reverse(), nullptr);
    // One ease spans both halves; finish and the grid stop stay outside it.
    runAction(finishedEffect(finishAction(), easeActionWithAction(apartAndBack)));
}

VLActionInterval* VLTransitionSplitCols::action()
{
    // An override must also take half the duration, as onEnter plays the result forwards and then
    // reversed.
    return VLSplitCols::create(duration / 2, 3);
}

VLActionInterval* VLTransitionSplitCols::easeActionWithAction(VLActionInterval* split)
{
    return VLEaseInOut::create(split, 3.0f);
}

VLTransitionSplitRows* VLTransitionSplitRows::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionSplitRows>(duration, scene);
}

VLActionInterval* VLTransitionSplitRows::action()
{
    return VLSplitRows::create(duration / 2, 3);
}

// ---- fading tiles ----

VLTransitionFadeTR* VLTransitionFadeTR::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionFadeTR>(duration, scene);
}

void VLTransitionFadeTR::onEnter()
{
    VLTransitionScene::onEnter();
    // The virtual actionWithSize picks the sweep; grid, easing and finish are common to the four
    // fades.
    VLActionInterval* effect = tiledEffect(
        duration, winSize(), [this](const VLSize& grid) { return easeActionWithAction(actionWithSize(grid)); });
    runEffect(outScene, finishedEffect(finishAction(), effect));
}

void VLTransitionFadeTR::sceneOrder()
{
    isInSceneOnTop = false;
}

VLActionInterval* VLTransitionFadeTR::actionWithSize(const VLSize& gridSize)
{
    return VLFadeOutTRTiles::create(duration, gridSize);
}

VLActionInterval* VLTransitionFadeTR::easeActionWithAction(VLActionInterval* effect)
{
    return effect;
}

VLTransitionFadeBL* VLTransitionFadeBL::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionFadeBL>(duration, scene);
}

VLActionInterval* VLTransitionFadeBL::actionWithSize(const VLSize& gridSize)
{
    return VLFadeOutBLTiles::create(duration, gridSize);
}

VLTransitionFadeUp* VLTransitionFadeUp::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionFadeUp>(duration, scene);
}

VLActionInterval* VLTransitionFadeUp::actionWithSize(const VLSize& gridSize)
{
    return VLFadeOutUpTiles::create(duration, gridSize);
}

VLTransitionFadeDown* VLTransitionFadeDown::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionFadeDown>(duration, scene);
}

VLActionInterval* VLTransitionFadeDown::actionWithSize(const VLSize& gridSize)
{
    return VLFadeOutDownTiles::create(duration, gridSize);
}

}  // namespace vela
