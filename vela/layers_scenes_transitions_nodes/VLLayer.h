#pragma once

#include "base_nodes/VLNode.h"
#include "base_nodes/VLRGBANode.h"
#include "keypad_dispatcher/VLKeypadDelegate.h"
#include "platform/VLAccelerometerDelegate.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"

namespace vela {

class VLScriptHandlerEntry;
class VLTouchScriptHandlerEntry;

enum vlTouchesMode {
    // One standard registration, priority 0: every phase as a set.
    kVLTouchesAllAtOnce = 0,
    // One targeted, swallowing registration at the layer's touch priority.
    kVLTouchesOneByOne = 1,
};

// The node that takes input while it is on the stage: touches, accelerometer
// readings and the back and menu keys, each switched on separately. A layer
// registers for the kinds it has enabled in onEnter, before its children
// enter, and unregisters in onExit, which (as for every node) also pauses its
// selectors and actions; cleanup stops them. Without overrides a touch-enabled
// layer claims every touch offered; when a script engine is installed, every
// input event goes to it. The lower-left corner sits at the position and the
// size is the window's.
//
//     layer->setTouchMode(kVLTouchesOneByOne);
//     layer->setTouchPriority(-128);
//     layer->setTouchEnabled(true);
class VLLayer : public VLNode, public VLTouchDelegate, public VLAccelerometerDelegate, public VLKeypadDelegate {
public:
    VLLayer();
    ~VLLayer() override;

    // Autoreleased, or null when init fails.
    static VLLayer* create();
    // False when there is no director.
    bool init() override;

    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;
    void vlTouchCancelled(VLTouch* touch, VLEvent* event) override;
    void vlTouchesBegan(VLSet* touches, VLEvent* event) override;
    void vlTouchesMoved(VLSet* touches, VLEvent* event) override;
    void vlTouchesEnded(VLSet* touches, VLEvent* event) override;
    void vlTouchesCancelled(VLSet* touches, VLEvent* event) override;
    void didAccelerate(VLAcceleration* acceleration) override;

    // Registers with the director's touch dispatcher as the mode (or the
    // script touch handler) says.
    virtual void registerWithTouchDispatcher();
    // Takes effect at the next registration.
    virtual void registerScriptTouchHandler(int handler, bool isMultiTouches = false, int priority = 0,
                                            bool swallowsTouches = false);
    virtual void unregisterScriptTouchHandler();

    // The setters act only on a change and (un)register at once while running.
    virtual bool isTouchEnabled() const;
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchMode(vlTouchesMode mode);
    virtual vlTouchesMode getTouchMode() const;
    // Used in one-by-one mode; all-at-once always registers at priority 0.
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const;
    virtual bool isAccelerometerEnabled() const;
    virtual void setAccelerometerEnabled(bool enabled);
    // Only while enabled and running.
    virtual void setAccelerometerInterval(double seconds);
    virtual bool isKeypadEnabled() const;
    virtual void setKeypadEnabled(bool enabled);

    void keyBackClicked() override;
    void keyMenuClicked() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void registerScriptKeypadHandler(int handler);
    void unregisterScriptKeypadHandler();
    void registerScriptAccelerateHandler(int handler);
    void unregisterScriptAccelerateHandler();
    VLTouchScriptHandlerEntry* getScriptTouchHandlerEntry() const { return scriptTouchHandlerEntry; }
    VLScriptHandlerEntry* getScriptKeypadHandlerEntry() const { return scriptKeypadHandlerEntry; }
    VLScriptHandlerEntry* getScriptAccelerateHandlerEntry() const { return scriptAccelerateHandlerEntry; }

protected:
    bool touchEnabled = false;
    bool accelerometerEnabled = false;
    bool keypadEnabled = false;

private:
    int sendTouchToScript(int phase, VLTouch* touch);
    void sendTouchesToScript(int phase, VLSet* touches);
    void reregisterTouches();

    VLTouchScriptHandlerEntry* scriptTouchHandlerEntry = nullptr;
    VLScriptHandlerEntry* scriptKeypadHandlerEntry = nullptr;
    VLScriptHandlerEntry* scriptAccelerateHandlerEntry = nullptr;
    int touchPriority = 0;
    vlTouchesMode touchMode = kVLTouchesAllAtOnce;
};

// A layer with own and displayed colour and opacity (see VLRGBANode).
class VLLayerRGBA : public VLRGBANode<VLLayer> {
public:
    // Autoreleased, or null when init fails.
    static VLLayerRGBA* create();
    // The layer's init, then opaque white with cascading off.
    bool init() override;
};

}  // namespace vela
