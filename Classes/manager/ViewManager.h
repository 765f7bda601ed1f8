#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "keypad_dispatcher/VLKeypadDelegate.h"
#include "manager/WealthSeams.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"

namespace vela {
class VLNode;
}

// Layout helpers for views (centre a child, fit a node into a box), the
// pop-up appearance action, the request for the asynchronous wait view, and
// the two delegates start-up installs once: the back key's exit
// confirmation and the tap ripple. Main thread only.
//
//     ViewManager::autoFit(icon, VLSize(100, 100));
//     ViewManager::runPopupViewAction(panel, nullptr);
class ViewManager {
public:
    static ViewManager* instance();
    // Deletes the instance; the next call makes a fresh one.
    static void destroyInstance();

    // Places the child so that, with its anchor at (0, 0), it is centred in the parent.
    void centerChild(vela::VLNode* parent, vela::VLNode* child);
    // Scales the node uniformly against the box: a node too large in either
    // direction is shrunk to fit inside it; a smaller one is grown until it
    // fills the box in one direction (it may then pass it in the other); a
    // node of the box's size keeps its scale. A null node, or a zero or
    // negative size of node or box, changes nothing.
    static void autoFit(vela::VLNode* node, vela::VLSize box);
    // Posts ManagerNotices::kShowAsynchronousBlockView.
    static void showAsynchronousBlockView(bool show);
    // Scale 0, then to 1.2 in 0.2 s and to 1.0 in 0.1 s, then the callback
    // (if any) on the node itself.
    static void runPopupViewAction(vela::VLNode* node, vela::SEL_CallFunc callback);

    // Registers one exit confirmation with the director's keypad dispatcher.
    void addClickBackEvent();
    // Registers one tap ripple with the director's touch dispatcher, ahead of
    // every other handler and swallowing nothing.
    void addTouchEvent();

    // Shows the exit confirmation; until one is installed the back key only logs.
    // The presenter outlives every box it shows.
    static void setConfirmBoxPresenter(ConfirmBoxPresenter* presenter) { confirmBoxPresenter = presenter; }
    static ConfirmBoxPresenter* getConfirmBoxPresenter() { return confirmBoxPresenter; }

    // False while the exit confirmation is open.
    static bool isEnableKeyBack;

private:
    ViewManager() = default;

    static ConfirmBoxPresenter* confirmBoxPresenter;
};

// The back key asks "DO_YOU_WANT_EXIT_GAME" once at a time: it works again
// once the box has left the scene, however it closed; confirming ends the
// director (the program then leaves its main loop and exits). VLObject
// comes first, so that the box's handlers, VLObject members, are called on
// the object at its own address.
class ExitGameKeypadDelegate : public vela::VLObject, public vela::VLKeypadDelegate {
public:
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // The box's answer: confirming ends the director.
    void onContinueFleeGame(vela::VLObject* userObject, ConfirmBoxResultType result);
    // The box left the scene: the back key works again.
    void onLayerExitCall(vela::VLObject* userObject, ConfirmBoxResultType result);
};

// Plays a small animation where a tap ends; drags of kDragDistance points
// or more show nothing. It claims every touch without swallowing it, so
// every other handler still gets it. The ripple is the armature kRippleName
// of kRippleFile, playing its first movement on a layer of its own at the
// top of the running scene until that movement completes; without the
// armature a tap shows nothing. The delegate outlives its ripples (it stays
// registered for the life of the process).
class GameTouchedShowDelegate : public vela::VLObject, public vela::VLTouchDelegate {
public:
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

    // A completed movement (looping or not) removes the ripple's layer.
    void overAnimCallback(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                          const char* movementID);

    static constexpr float kDragDistance = 100;
    static constexpr const char* kRippleFile = "Animation/shouzhichubeng/shouzhichubeng.ExportJson";
    static constexpr const char* kRippleName = "shouzhichubeng";

protected:
    // The ripple at the tap's end, in GL coordinates.
    virtual void showRipple(const vela::VLPoint& location);

private:
    vela::VLPoint began;  // in view coordinates
};
