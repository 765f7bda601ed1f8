#include "layers_scenes_transitions_nodes/VLLayer.h"

#include "VLDirector.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLSet.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "platform/linux/VLAccelerometer.h"
#include "script_support/VLScriptSupport.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

namespace vela {

namespace {
VLScriptEngineProtocol* scriptEngine()
{
    return VLScriptEngineManager::sharedManager()->getScriptEngine();
}

// The dispatchers are reached only while a director exists: a layer that
// leaves the tree after the director has gone must not build a new one.
VLTouchDispatcher* touchDispatcher()
{
    VLDirector* director = VLDirector::existingDirector();
    return director ? director->getTouchDispatcher() : nullptr;
}

VLKeypadDispatcher* keypadDispatcher()
{
    VLDirector* director = VLDirector::existingDirector();
    return director ? director->getKeypadDispatcher() : nullptr;
}

VLAccelerometer* accelerometer()
{
    VLDirector* director = VLDirector::existingDirector();
    return director ? director->getAccelerometer() : nullptr;
}
}  // namespace

VLLayer::VLLayer()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(vlp(0.5f, 0.5f));
}

VLLayer::~VLLayer()
{
    unregisterScriptTouchHandler();
    unregisterScriptKeypadHandler();
    unregisterScriptAccelerateHandler();
}

VLLayer* VLLayer::create()
{
    VLLayer* layer = new VLLayer();
    return vlAutoreleasedIfInit(layer, layer->init());
}

bool VLLayer::init()
{
    VLDirector* director = VLDirector::existingDirector();
    if (!director) {
        return false;
    }
    setContentSize(director->getWinSize());
    touchEnabled = false;
    accelerometerEnabled = false;
    return true;
}

// ---- touches ----

void VLLayer::registerWithTouchDispatcher()
{
    VLTouchDispatcher* dispatcher = touchDispatcher();
    if (!dispatcher) {
        return;
    }
    if (scriptTouchHandlerEntry) {
        if (scriptTouchHandlerEntry->isMultiTouches()) {
            dispatcher->addStandardDelegate(this, 0);
        } else {
            dispatcher->addTargetedDelegate(this, scriptTouchHandlerEntry->getPriority(),
                                            scriptTouchHandlerEntry->getSwallowsTouches());
        }
        return;
    }
    if (touchMode == kVLTouchesOneByOne) {
        dispatcher->addTargetedDelegate(this, touchPriority, true);
    } else {
        dispatcher->addStandardDelegate(this, 0);
    }
}

void VLLayer::registerScriptTouchHandler(int handler, bool isMultiTouches, int priority, bool swallowsTouches)
{
    unregisterScriptTouchHandler();
    vlSetRetained(scriptTouchHandlerEntry,
                  VLTouchScriptHandlerEntry::create(handler, isMultiTouches, priority, swallowsTouches));
}

void VLLayer::unregisterScriptTouchHandler()
{
    vlReleaseNull(scriptTouchHandlerEntry);
}

bool VLLayer::isTouchEnabled() const
{
    return touchEnabled;
}

void VLLayer::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled) {
        return;
    }
    touchEnabled = enabled;
    if (!running) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        if (auto* service = touchDispatcher()) {
            service->removeDelegate(this);
        }
    }
}

void VLLayer::reregisterTouches()
{
    // The dispatcher may hold the last reference to the layer.
    VLKeepAlive alive(this);
    if (touchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void VLLayer::setTouchMode(vlTouchesMode mode)
{
    if (mode == touchMode) {
        return;
    }
    touchMode = mode;
    reregisterTouches();
}

vlTouchesMode VLLayer::getTouchMode() const
{
    return touchMode;
}

void VLLayer::setTouchPriority(int priority)
{
    if (priority == touchPriority) {
        return;
    }
    touchPriority = priority;
    reregisterTouches();
}

int VLLayer::getTouchPriority() const
{
    return touchPriority;
}

// The script's handler may drop the last reference to the layer or the
// touch: both are held for the call.
int VLLayer::sendTouchToScript(int phase, VLTouch* touch)
{
    VLKeepAlive alive(this, touch);
    VLScriptEngineProtocol* engine = scriptEngine();
    return engine ? engine->executeLayerTouchEvent(this, phase, touch) : 0;
}

void VLLayer::sendTouchesToScript(int phase, VLSet* touches)
{
    VLKeepAlive alive(this, touches);
    if (VLScriptEngineProtocol* engine = scriptEngine()) {
        engine->executeLayerTouchesEvent(this, phase, touches);
    }
}

bool VLLayer::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    // Without scripting the layer claims every touch it is offered.
    return hasScriptEvents() ? sendTouchToScript(kVLTouchEventBegan, touch) != 0 : true;
}

void VLLayer::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    if (hasScriptEvents()) {
        sendTouchToScript(kVLTouchEventMoved, touch);
    }
}

void VLLayer::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    if (hasScriptEvents()) {
        sendTouchToScript(kVLTouchEventEnded, touch);
    }
}

void VLLayer::vlTouchCancelled(VLTouch* touch, VLEvent*)
{
    if (hasScriptEvents()) {
        sendTouchToScript(kVLTouchEventCancelled, touch);
    }
}

void VLLayer::vlTouchesBegan(VLSet* touches, VLEvent*)
{
    if (hasScriptEvents()) {
        sendTouchesToScript(kVLTouchEventBegan, touches);
    }
}

void VLLayer::vlTouchesMoved(VLSet* touches, VLEvent*)
{
    if (hasScriptEvents()) {
        sendTouchesToScript(kVLTouchEventMoved, touches);
    }
}

void VLLayer::vlTouchesEnded(VLSet* touches, VLEvent*)
{
    if (hasScriptEvents()) {
        sendTouchesToScript(kVLTouchEventEnded, touches);
    }
}

void VLLayer::vlTouchesCancelled(VLSet* touches, VLEvent*)
{
    if (hasScriptEvents()) {
        sendTouchesToScript(kVLTouchEventCancelled, touches);
    }
}

// ---- accelerometer ----

bool VLLayer::isAccelerometerEnabled() const
{
    return accelerometerEnabled;
}

void VLLayer::setAccelerometerEnabled(bool enabled)
{
    if (enabled == accelerometerEnabled) {
        return;
    }
    accelerometerEnabled = enabled;
    if (running) {
        if (auto* service = accelerometer()) {
            service->setDelegate(enabled ? this : nullptr);
        }
    }
}

void VLLayer::setAccelerometerInterval(double seconds)
{
    if (accelerometerEnabled && running) {
        if (auto* service = accelerometer()) {
            service->setAccelerometerInterval(static_cast<float>(seconds));
        }
    }
}

void VLLayer::didAccelerate(VLAcceleration* acceleration)
{
    if (!hasScriptEvents()) {
        return;
    }
    if (VLScriptEngineProtocol* engine = scriptEngine()) {
        engine->executeAccelerometerEvent(this, acceleration);
    }
}

void VLLayer::registerScriptAccelerateHandler(int handler)
{
    vlSetRetained(scriptAccelerateHandlerEntry, VLScriptHandlerEntry::create(handler));
}

void VLLayer::unregisterScriptAccelerateHandler()
{
    vlReleaseNull(scriptAccelerateHandlerEntry);
}

// ---- keypad ----

bool VLLayer::isKeypadEnabled() const
{
    return keypadEnabled;
}

void VLLayer::setKeypadEnabled(bool enabled)
{
    if (enabled == keypadEnabled) {
        return;
    }
    keypadEnabled = enabled;
    if (!running) {
        return;
    }
    if (enabled) {
        if (auto* service = keypadDispatcher()) {
            service->addDelegate(this);
        }
    } else {
        if (auto* service = keypadDispatcher()) {
            service->removeDelegate(this);
        }
    }
}

void VLLayer::registerScriptKeypadHandler(int handler)
{
    vlSetRetained(scriptKeypadHandlerEntry, VLScriptHandlerEntry::create(handler));
}

void VLLayer::unregisterScriptKeypadHandler()
{
    vlReleaseNull(scriptKeypadHandlerEntry);
}

void VLLayer::keyBackClicked()
{
    if (!scriptKeypadHandlerEntry && scriptType != kScriptTypeTracksAllObjects) {
        return;
    }
    if (VLScriptEngineProtocol* engine = scriptEngine()) {
        engine->executeLayerKeypadEvent(this, kTypeBackClicked);
    }
}

void VLLayer::keyMenuClicked()
{
    if (!scriptKeypadHandlerEntry) {
        return;
    }
    if (VLScriptEngineProtocol* engine = scriptEngine()) {
        engine->executeLayerKeypadEvent(this, kTypeMenuClicked);
    }
}

// ---- stage ----

void VLLayer::onEnter()
{
    // Before the children: among equal priorities they are then served first.
    if (touchEnabled) {
        registerWithTouchDispatcher();
    }
    VLNode::onEnter();
    if (accelerometerEnabled) {
        if (auto* service = accelerometer()) {
            service->setDelegate(this);
        }
    }
    if (keypadEnabled) {
        if (auto* service = keypadDispatcher()) {
            service->addDelegate(this);
        }
    }
}

void VLLayer::onExit()
{
    if (touchEnabled) {
        if (auto* service = touchDispatcher()) {
            service->removeDelegate(this);
        }
    }
    if (accelerometerEnabled) {
        if (auto* service = accelerometer()) {
            service->setDelegate(nullptr);
        }
    }
    if (keypadEnabled) {
        if (auto* service = keypadDispatcher()) {
            service->removeDelegate(this);
        }
    }
    // Pauses the layer's selectors and actions; cleanup is what stops them.
    VLNode::onExit();
}

void VLLayer::onEnterTransitionDidFinish()
{
    if (accelerometerEnabled) {
        if (auto* service = accelerometer()) {
            service->setDelegate(this);
        }
    }
    VLNode::onEnterTransitionDidFinish();
}

// ---- VLLayerRGBA ----

VLLayerRGBA* VLLayerRGBA::create()
{
    VLLayerRGBA* layer = new VLLayerRGBA();
    return vlAutoreleasedIfInit(layer, layer->init());
}

bool VLLayerRGBA::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    resetRGBA();
    return true;
}

}  // namespace vela
