#pragma once

#include "cocoa/VLTypes.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

namespace vela {

class VLAction;
class VLActionInterval;
class VLCallFunc;
class VLRenderTexture;

// Which side an oriented transition comes from. Left and up share 0, right
// and down share 1.
enum tOrientation {
    kVLTransitionOrientationLeftOver = 0,
    kVLTransitionOrientationRightOver = 1,
    kVLTransitionOrientationUpOver = 0,
    kVLTransitionOrientationDownOver = 1,
};

// The tag of the colour layer of the fade and cross-fade transitions.
constexpr int kTransitionFadeLayerTag = static_cast<int>(0xFADEFADEu);

// A scene the director runs in place of the next one while the outgoing
// scene (the running scene when the transition is made) and the incoming
// scene are animated against each other. The two scenes are not children:
// the transition draws them itself, in the order sceneOrder() chose, and
// sends them their enter and exit events (the director leaves both sides to
// it). When the effect's actions end they call finish(), which resets both
// scenes; one scheduler tick later the director replaces the transition by
// the incoming scene. Touch dispatch is off from onEnter to onExit. Main
// thread only.
//
//     director->replaceScene(VLTransitionFade::create(0.5f, next));
class VLTransitionScene : public VLScene {
public:
    // Autoreleased; null without a director. Starts no action: whoever runs
    // a bare transition calls finish().
    static VLTransitionScene* create(float duration, VLScene* scene);
    ~VLTransitionScene() override;

    void onEnter() override;
    void onExit() override;
    // Also cleans up the outgoing scene when the transition had replaced it.
    void cleanup() override;
    void draw() override;

    // False without a director. Without a running scene an empty scene
    // stands in as the outgoing one; without an incoming scene (logged),
    // as the incoming one.
    virtual bool initWithDuration(float duration, VLScene* scene);
    // Puts the incoming scene on top.
    virtual void sceneOrder();

    // Resets both scenes (the outgoing one hidden) and switches to the
    // incoming scene at the next scheduler tick.
    void finish();
    // Replaces this transition by the incoming scene; does nothing unless
    // this transition is the director's running scene.
    void setNewScene(float dt);
    // True once setNewScene has replaced this transition by the incoming scene.
    bool hasSwitched() const { return switched; }
    VLScene* getInScene() const { return inScene; }
    void hideOutShowIn();
    // Runs one of the effect's actions on one of the scenes. A transition
    // cleaned up before its switch (replaced or ended half-way) stops them,
    // so that the calls of finish among them let go of it.
    void runEffect(VLScene* scene, VLAction* action);

protected:
    // The director's window size in points, read when it is asked for.
    static VLSize winSize();
    // A render texture of the window's size for a snapshot, it and its
    // sprite anchored in their middle, placed at the window's centre;
    // null when it cannot be made.
    static VLRenderTexture* snapshotTexture();
    // Stops the actions under the fade layer when the transition leaves
    // before its switch: the call of finish among them would hold it.
    void stopLayerBeforeSwitch();
    // The call of finish() that ends an effect's actions.
    VLCallFunc* finishAction();

    VLScene* inScene = nullptr;   // retained
    VLScene* outScene = nullptr;  // retained
    float duration = 0;
    bool isInSceneOnTop = false;
    // The director's send-cleanup flag as it stood when this transition entered.
    bool isSendCleanupToScene = false;
    bool switched = false;  // setNewScene has run
};

// The create of a transition that takes nothing but the scene: initialised
// and autoreleased, or null.
template <typename T>
T* vlCreateTransition(float duration, VLScene* scene)
{
    T* transition = new T();
    return vlAutoreleasedIfInit(transition, transition->initWithDuration(duration, scene));
}

// Transitions that wrap their moves in an ease implement this.
class VLTransitionEaseScene {
public:
    virtual VLActionInterval* easeActionWithAction(VLActionInterval* action) = 0;

protected:
    ~VLTransitionEaseScene() = default;
};

// A transition that remembers the side it comes from.
class VLTransitionSceneOriented : public VLTransitionScene {
public:
    // Autoreleased in any case; the orientation is stored when the base
    // initialisation succeeds.
    static VLTransitionSceneOriented* create(float duration, VLScene* scene, tOrientation orientation);

    using VLTransitionScene::initWithDuration;
    virtual bool initWithDuration(float duration, VLScene* scene, tOrientation orientation);

protected:
    tOrientation orientation = kVLTransitionOrientationLeftOver;
};

// The outgoing scene shrinks away spinning, then the incoming one spins in.
class VLTransitionRotoZoom : public VLTransitionScene {
public:
    static VLTransitionRotoZoom* create(float duration, VLScene* scene);
    void onEnter() override;
};

// The outgoing scene shrinks and jumps off to the left, the incoming one
// jumps in from the right and grows.
class VLTransitionJumpZoom : public VLTransitionScene {
public:
    static VLTransitionJumpZoom* create(float duration, VLScene* scene);
    void onEnter() override;
};

// The incoming scene moves in from the left (a full window width) over the
// outgoing one; the subclasses come from the other sides.
class VLTransitionMoveInL : public VLTransitionScene, public VLTransitionEaseScene {
public:
    static VLTransitionMoveInL* create(float duration, VLScene* scene);
    void onEnter() override;

    // Places the incoming scene at its start.
    virtual void initScenes();
    // The move of the incoming scene to (0, 0).
    virtual VLActionInterval* action();
    // Eases out with rate 2.
    VLActionInterval* easeActionWithAction(VLActionInterval* action) override;
};

class VLTransitionMoveInR : public VLTransitionMoveInL {
public:
    static VLTransitionMoveInR* create(float duration, VLScene* scene);
    void initScenes() override;
};

class VLTransitionMoveInT : public VLTransitionMoveInL {
public:
    static VLTransitionMoveInT* create(float duration, VLScene* scene);
    void initScenes() override;
};

class VLTransitionMoveInB : public VLTransitionMoveInL {
public:
    static VLTransitionMoveInB* create(float duration, VLScene* scene);
    void initScenes() override;
};

// Both scenes slide together, the incoming one from the left pushing the
// outgoing one out. The slide is half a point short of the window size, so
// the two scenes overlap by that much; the subclasses slide from the other
// sides.
class VLTransitionSlideInL : public VLTransitionScene, public VLTransitionEaseScene {
public:
    static VLTransitionSlideInL* create(float duration, VLScene* scene);
    void onEnter() override;
    // The outgoing scene on top.
    void sceneOrder() override;

    virtual void initScenes();
    // A new move by the slide, made once for each scene.
    virtual VLActionInterval* action();
    // Eases out with rate 2.
    VLActionInterval* easeActionWithAction(VLActionInterval* action) override;
};

class VLTransitionSlideInR : public VLTransitionSlideInL {
public:
    static VLTransitionSlideInR* create(float duration, VLScene* scene);
    void sceneOrder() override;
    void initScenes() override;
    VLActionInterval* action() override;
};

class VLTransitionSlideInT : public VLTransitionSlideInL {
public:
    static VLTransitionSlideInT* create(float duration, VLScene* scene);
    void sceneOrder() override;
    void initScenes() override;
    VLActionInterval* action() override;
};

class VLTransitionSlideInB : public VLTransitionSlideInL {
public:
    static VLTransitionSlideInB* create(float duration, VLScene* scene);
    void sceneOrder() override;
    void initScenes() override;
    VLActionInterval* action() override;
};

// The outgoing scene shrinks towards its left third while the incoming one
// grows from its right third.
class VLTransitionShrinkGrow : public VLTransitionScene, public VLTransitionEaseScene {
public:
    static VLTransitionShrinkGrow* create(float duration, VLScene* scene);
    void onEnter() override;
    // Eases out with rate 2.
    VLActionInterval* easeActionWithAction(VLActionInterval* action) override;
};

// A colour layer over both scenes fades in for half the time, the scenes
// swap behind it, and it fades out again.
class VLTransitionFade : public VLTransitionScene {
public:
    // Through black.
    static VLTransitionFade* create(float duration, VLScene* scene);
    // Autoreleased in any case; the colour is stored when the base
    // initialisation succeeds.
    static VLTransitionFade* create(float duration, VLScene* scene, const vlColor3B& color);

    // Through black.
    bool initWithDuration(float duration, VLScene* scene) override;
    virtual bool initWithDuration(float duration, VLScene* scene, const vlColor3B& color);
    void onEnter() override;
    void onExit() override;

protected:
    vlColor4B color = {0, 0, 0, 0};  // alpha stays 0
};

}  // namespace vela
