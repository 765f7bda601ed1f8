#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"

// Plays a small animation where a tap ends; drags of kDragDistance points
// or more show nothing. It claims every touch without swallowing it, so
// every other handler still gets it. The ripple is the armature kRippleName
// of kRippleFile, playing its first movement on a layer of its own at the
// top of the running scene until that movement completes; without the
// armature a tap shows nothing. The delegate outlives its ripples (it stays
// registered for the life of the process). Main thread only.
class GameTouchedShowDelegate : public vela::VLObject, public vela::VLTouchDelegate {
public:
    // Registers one with the director's touch dispatcher, ahead of every
    // other handler and swallowing nothing; the dispatcher keeps it.
    static void install();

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
