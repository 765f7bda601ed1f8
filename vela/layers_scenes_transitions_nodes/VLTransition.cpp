/*
 * Runs the change from one scene to the next as a scene of its own. The base retains both scenes
 * but does not make them children, so it visits them in draw and passes enter, exit and cleanup on
 * to them by hand. An effect's onEnter calls the base first, then sets up the scenes and runs
 * timed actions, one sequence of which ends in finishAction. That leads through finish to
 * setNewScene, which hands the window to the incoming scene; the switched flag tells onExit and
 * cleanup whether this happened.
 */
#include "layers_scenes_transitions_nodes/VLTransition.h"

#include "VLCamera.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "misc_nodes/VLRenderTexture.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

namespace vela {

namespace {

// Slides stop half a point short of the window, so that the scenes overlap
// by that much and no seam shows between them.
constexpr float kSlideShortfall = 0.5f;

// The tag of the effect's actions on the scenes (each scene runs at most one).
constexpr int kEffectActionTag = 0x7A5E;

// A scene with nothing in it, for a side of a transition that has none.
VLScene* emptyScene()
{
    VLScene* scene = VLScene::create();
    scene->init();
    return scene;
}

void setTouchDispatch(bool on)
{
    if (VLDirector* director = VLDirector::existingDirector()) {
        director->getTouchDispatcher()->setDispatchEvents(on);
    }
}

// What every effect leaves its scenes with: in place, unscaled, unturned,
// default camera.
void resetScene(VLScene* scene, bool visible)
{
    scene->setVisible(visible);
    scene->setPosition(VLPointZero);
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->getCamera()->restore();
}

}  // namespace

// ---- the base ----

VLSize VLTransitionScene::winSize()
{
    return VLDirector::existingDirector()->getWinSize();
}

VLRenderTexture* VLTransitionScene::snapshotTexture()
{
    const VLSize size = winSize();
    VLRenderTexture* texture = VLRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (texture) {
        texture->getSprite()->setAnchorPoint(vlp(0.5f, 0.5f));
        texture->setPosition(size.width / 2, size.height / 2);
        texture->setAnchorPoint(vlp(0.5f, 0.5f));
    }
    return texture;
}

VLCallFunc* VLTransitionScene::finishAction()
{
    return VLCallFunc::create(this, VL_CALLFUNC_SELECTOR(VLTransitionScene::finish));
}

VLTransitionScene* VLTransitionScene::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionScene>(duration, scene);
}

VLTransitionScene::~VLTransitionScene()
{
    vlReleaseNull(inScene);
    vlReleaseNull(outScene);
}

// False, with no scenes set, when there is no director. Once VLScene::init has succeeded there is
// one, so the later calls on it need no check.
bool VLTransitionScene::initWithDuration(float seconds, VLScene* scene)
{
    if (!VLScene::init()) {
        return false;
    }
    duration = seconds;
    if (!scene) {
        VLLog("VLTransitionScene: no incoming scene; an empty one comes in");
    }
    vlSetRetained(inScene, scene ? scene : emptyScene());
    VLScene* running = VLDirector::existingDirector()->getRunningScene();
    vlSetRetained(outScene, running ? running : emptyScene());
    // A virtual call, made last and after construction, so an effect's own order is the one that
    // counts.
    sceneOrder();
    return true;
}

void VLTransitionScene::sceneOrder()
{
    isInSceneOnTop = true;
}

void VLTransitionScene::draw()
{
    VLScene::draw();
    if (isInSceneOnTop) {
        outScene->visit();
        inScene->visit();
    } else {
        inScene->visit();
        outScene->visit();
    }
}

void VLTransitionScene::onEnter()
{
    VLScene::onEnter();
    // Read while the call that installed this transition still sets it: a transition replaced before its
    // switch must still end the outgoing scene's actions and timers, which hold its nodes.
    isSendCleanupToScene = VLDirector::existingDirector()->isSendCleanupToScene();
    setTouchDispatch(false);
    // The incoming scene enters already here, so it runs during the effect; the outgoing one is
    // only told that its exit begins.
    outScene->onExitTransitionDidStart();
    inScene->onEnter();
}

void VLTransitionScene::onExit()
{
    VLScene::onExit();
    setTouchDispatch(true);
    // The director may have exited a transition that this one replaced.
    if (outScene->isRunning()) {
        outScene->onExit();
    }
    // Torn down before its switch, the transition hands over to no one.
    if (switched) {
        // After the switch the incoming scene stays entered and is only told that the transition
        // is over.
        inScene->onEnterTransitionDidFinish();
    } else {
        inScene->onExit();
    }
}

void VLTransitionScene::cleanup()
{
    VLScene::cleanup();
    if (!switched) {
        // The incoming scene never took over, so nothing else ends what its
        // nodes run (their actions and timers, which hold them).
        inScene->cleanup();
        // Just the effect's action goes, found by its tag: an outgoing scene that gets no cleanup
        // below keeps its own actions.
        outScene->stopActionByTag(kEffectActionTag);
    }
    if (isSendCleanupToScene) {
        outScene->cleanup();
    }
}

void VLTransitionScene::stopLayerBeforeSwitch()
{
    VLNode* layer = getChildByTag(kTransitionFadeLayerTag);
    // Once switched, the layer's sequence has run to its end, as finish is its last step. Before
    // that it still holds calls into this transition, so it is stopped.
    if (layer && !switched) {
        layer->cleanup();
    }
}

void VLTransitionScene::runEffect(VLScene* scene, VLAction* action)
{
    // Effects start their scene actions here and not with a bare runAction, because cleanup finds
    // them by this tag.
    action->setTag(kEffectActionTag);
    scene->runAction(action);
}

void VLTransitionScene::finish()
{
    resetScene(inScene, true);
    // Hidden because the reset puts the outgoing scene back at full size, where it could cover the
    // incoming one until the switch.
    resetScene(outScene, false);
    // Not inside the action step that called this: the switch releases the
    // scenes whose actions are stepping.
    schedule(VL_SCHEDULE_SELECTOR(VLTransitionScene::setNewScene), 0);
}

void VLTransitionScene::setNewScene(float)
{
    // An interval of 0 would call this every frame, so it is taken off first, ahead of the early
    // return as well.
    unschedule(VL_SCHEDULE_SELECTOR(VLTransitionScene::setNewScene));
    VLDirector* director = VLDirector::existingDirector();
    // A transition no longer running (replaced before its switch) must not
    // take the window back.
    if (director->getRunningScene() != this) {
        return;
    }
    // Set before replaceScene, so that the onExit and cleanup that follow from it see a completed
    // switch.
    switched = true;
    director->replaceScene(inScene);
    // Undoes the hiding done by finish, in case the scene is shown again later.
    outScene->setVisible(true);
}

void VLTransitionScene::hideOutShowIn()
{
    inScene->setVisible(true);
    outScene->setVisible(false);
}

// ---- oriented ----

VLTransitionSceneOriented* VLTransitionSceneOriented::create(float duration, VLScene* scene, tOrientation orientation)
{
    auto* transition = new VLTransitionSceneOriented();
    transition->initWithDuration(duration, scene, orientation);
    transition->autorelease();
    return transition;
}

bool VLTransitionSceneOriented::initWithDuration(float seconds, VLScene* scene, tOrientation side)
{
    if (VLTransitionScene::initWithDuration(seconds, scene)) {
        orientation = side;
    }
    return true;
}

// ---- rotate-zoom and jump-zoom ----

VLTransitionRotoZoom* VLTransitionRotoZoom::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionRotoZoom>(duration, scene);
}

void VLTransitionRotoZoom::onEnter()
{
    VLTransitionScene::onEnter();
    // The reverse of a scale by 0.001 is a scale by 1000, so this start value ends at 1.
    inScene->setScale(0.001f);
    outScene->setScale(1.0f);
    inScene->setAnchorPoint(vlp(0.5f, 0.5f));
    outScene->setAnchorPoint(vlp(0.5f, 0.5f));

    // For a duration of 2 the outgoing scene shrinks and turns twice in the first second and waits
    // in the next. Reversed, the wait comes first, so the incoming scene grows only once the other
    // has shrunk, and the finish call comes at 2.
    VLActionInterval* rotoZoom = VLSequence::create(
        VLSpawn::create(VLScaleBy::create(duration / 2, 0.001f), VLRotateBy::create(duration / 2, 360 * 2), nullptr),
        VLDelayTime::create(duration / 2), nullptr);
    runEffect(outScene, rotoZoom);
    runEffect(inScene, VLSequence::create(rotoZoom->reverse(), finishAction(), nullptr));
}

VLTransitionJumpZoom* VLTransitionJumpZoom::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionJumpZoom>(duration, scene);
}

void VLTransitionJumpZoom::onEnter()
{
    VLTransitionScene::onEnter();
    const VLSize size = winSize();
    inScene->setScale(0.5f);
    // Starts one window to the right; the jump by -width brings it to 0.
    inScene->setPosition(size.width, 0);
    inScene->setAnchorPoint(vlp(0.5f, 0.5f));
    outScene->setAnchorPoint(vlp(0.5f, 0.5f));

    // The same jump for both scenes; each runs its own copy, as an action
    // keeps the state of the one target it runs on.
    VLActionInterval* jump = VLJumpBy::create(duration / 4, vlp(-size.width, 0), size.width / 4, 2);
    VLActionInterval* scaleIn = VLScaleTo::create(duration / 4, 1.0f);
    VLActionInterval* scaleOut = VLScaleTo::create(duration / 4, 0.5f);
    // For a duration of 4, the outgoing scene shrinks until 1 and jumps off to the left until 2.
    // The incoming one waits until 2, jumps in until 3, grows until 4 and then finishes.
    runEffect(outScene, VLSequence::create(scaleOut, jump, nullptr));
    runEffect(inScene, VLSequence::create(VLDelayTime::create(duration / 2),
                                          VLSequence::create(vlAutoreleasedCopy(jump), scaleIn, nullptr),
                                          finishAction(), nullptr));
}

// ---- move-in ----

VLTransitionMoveInL* VLTransitionMoveInL::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionMoveInL>(duration, scene);
}

void VLTransitionMoveInL::onEnter()
{
    VLTransitionScene::onEnter();
    // The start position must be set before the action runs, as the move begins from where the
    // scene then is.
    initScenes();
    runEffect(inScene, VLSequence::create(easeActionWithAction(action()), finishAction(), nullptr));
}

void VLTransitionMoveInL::initScenes()
{
    inScene->setPosition(-winSize().width, 0);
}

VLActionInterval* VLTransitionMoveInL::action()
{
    // The target is absolute, so the same move brings a scene in from any side.
    return VLMoveTo::create(duration, VLPointZero);
}

VLActionInterval* VLTransitionMoveInL::easeActionWithAction(VLActionInterval* move)
{
    return VLEaseOut::create(move, 2.0f);
}

VLTransitionMoveInR* VLTransitionMoveInR::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionMoveInR>(duration, scene);
}

void VLTransitionMoveInR::initScenes()
{
    inScene->setPosition(winSize().width, 0);
}

VLTransitionMoveInT* VLTransitionMoveInT::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionMoveInT>(duration, scene);
}

void VLTransitionMoveInT::initScenes()
{
    inScene->setPosition(0, winSize().height);
}

VLTransitionMoveInB* VLTransitionMoveInB::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionMoveInB>(duration, scene);
}

void VLTransitionMoveInB::initScenes()
{
    inScene->setPosition(0, -winSize().height);
}

// ---- slide-in ----

VLTransitionSlideInL* VLTransitionSlideInL::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionSlideInL>(duration, scene);
}

void VLTransitionSlideInL::onEnter()
{
    VLTransitionScene::onEnter();
    initScenes();
    // Each scene gets its own action from a separate call, as an action keeps the state of one
    // target. Equal distance and easing keep the two edges together.
    runEffect(inScene, easeActionWithAction(action()));
    runEffect(outScene, VLSequence::create(easeActionWithAction(action()), finishAction(), nullptr));
}

void VLTransitionSlideInL::sceneOrder()
{
    // The incoming scene is drawn first here, so the outgoing one covers the shared half point.
    isInSceneOnTop = false;
}

void VLTransitionSlideInL::initScenes()
{
    // With a width of 1280 the scene starts at -1279.5, and the move by 1279.5 ends it at 0. The
    // outgoing scene goes from 0 to 1279.5.
    inScene->setPosition(-(winSize().width - kSlideShortfall), 0);
}

VLActionInterval* VLTransitionSlideInL::action()
{
    // A relative move, so one kind of action fits both scenes. Its distance must match the offset
    // in initScenes, or the incoming scene would miss its place until finish resets it.
    return VLMoveBy::create(duration, vlp(winSize().width - kSlideShortfall, 0));
}

VLActionInterval* VLTransitionSlideInL::easeActionWithAction(VLActionInterval* move)
{
    return VLEaseOut::create(move, 2.0f);
}

VLTransitionSlideInR* VLTransitionSlideInR::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionSlideInR>(duration, scene);
}

void VLTransitionSlideInR::sceneOrder()
{
    isInSceneOnTop = true;
}

void VLTransitionSlideInR::initScenes()
{
    inScene->setPosition(winSize().width - kSlideShortfall, 0);
}

VLActionInterval* VLTransitionSlideInR::action()
{
    return VLMoveBy::create(duration, vlp(-(winSize().width - kSlideShortfall), 0));
}

VLTransitionSlideInT* VLTransitionSlideInT::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionSlideInT>(duration, scene);
}

void VLTransitionSlideInT::sceneOrder()
{
    isInSceneOnTop = false;
}

void VLTransitionSlideInT::initScenes()
{
    inScene->setPosition(0, winSize().height - kSlideShortfall);
}

VLActionInterval* VLTransitionSlideInT::action()
{
    // Downwards: with a height of 720 the incoming scene goes from 719.5 to 0, the outgoing one
    // from 0 to -719.5.
    return VLMoveBy::create(duration, vlp(0, -(winSize().height - kSlideShortfall)));
}

VLTransitionSlideInB* VLTransitionSlideInB::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionSlideInB>(duration, scene);
}

void VLTransitionSlideInB::sceneOrder()
{
    isInSceneOnTop = true;
}

void VLTransitionSlideInB::initScenes()
{
    inScene->setPosition(0, -(winSize().height - kSlideShortfall));
}

VLActionInterval* VLTransitionSlideInB::action()
{
    return VLMoveBy::create(duration, vlp(0, winSize().height - kSlideShortfall));
}

// ---- shrink-grow ----

VLTransitionShrinkGrow* VLTransitionShrinkGrow::create(float duration, VLScene* scene)
{
    return vlCreateTransition<VLTransitionShrinkGrow>(duration, scene);
}

void VLTransitionShrinkGrow::onEnter()
{
    VLTransitionScene::onEnter();
    inScene->setScale(0.001f);
    outScene->setScale(1.0f);
    // Scenes are placed by their corner, so the anchor only sets the point they scale about. In a
    // window 1200 wide the incoming scene grows from x = 800 and the outgoing one shrinks towards
    // x = 400.
    inScene->setAnchorPoint(vlp(2 / 3.0f, 0.5f));
    outScene->setAnchorPoint(vlp(1 / 3.0f, 0.5f));

    runEffect(inScene, easeActionWithAction(VLScaleTo::create(duration, 1.0f)));
    runEffect(outScene,
              VLSequence::create(easeActionWithAction(VLScaleTo::create(duration, 0.01f)), finishAction(), nullptr));
}

VLActionInterval* VLTransitionShrinkGrow::easeActionWithAction(VLActionInterval* scale)
{
    return VLEaseOut::create(scale, 2.0f);
}

// ---- fade ----

VLTransitionFade* VLTransitionFade::create(float duration, VLScene* scene)
{
    return create(duration, scene, vlBLACK);
}

VLTransitionFade* VLTransitionFade::create(float duration, VLScene* scene, const vlColor3B& colour)
{
    auto* transition = new VLTransitionFade();
    transition->initWithDuration(duration, scene, colour);
    transition->autorelease();
    return transition;
}

bool VLTransitionFade::initWithDuration(float seconds, VLScene* scene)
{
    return initWithDuration(seconds, scene, vlBLACK);
}

bool VLTransitionFade::initWithDuration(float seconds, VLScene* scene, const vlColor3B& colour)
{
    if (VLTransitionScene::initWithDuration(seconds, scene)) {
        // Alpha 0, so that the layer made from it in onEnter starts out invisible.
        color = {colour.r, colour.g, colour.b, 0};
    }
    return true;
}

void VLTransitionFade::onEnter()
{
    VLTransitionScene::onEnter();
    VLLayerColor* layer = VLLayerColor::create(color);
    // The incoming scene is visited last and would otherwise cover the outgoing one from the
    // start.
    inScene->setVisible(false);
    // The layer is a child while the scenes are not: its positive z order puts it after draw, and
    // so over both.
    addChild(layer, 2, kTransitionFadeLayerTag);
    // For a duration of 2 the colour is full at 1, when the scenes change places unseen behind it,
    // and gone at 2. The sequence runs on the layer and has no effect tag, so onExit has to stop
    // it.
    getChildByTag(kTransitionFadeLayerTag)
        ->runAction(VLSequence::create(VLFadeIn::create(duration / 2),
                                       VLCallFunc::create(this, VL_CALLFUNC_SELECTOR(VLTransitionScene::hideOutShowIn)),
                                       VLFadeOut::create(duration / 2), finishAction(), nullptr));
}

void VLTransitionFade::onExit()
{
    VLTransitionScene::onExit();
    // The layer must be stopped while it is still a child, as it is looked up by tag; the removal
    // itself does no cleanup.
    stopLayerBeforeSwitch();
    removeChildByTag(kTransitionFadeLayerTag, false);
}

}  // namespace vela
