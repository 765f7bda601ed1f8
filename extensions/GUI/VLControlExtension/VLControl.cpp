#include "GUI/VLControlExtension/VLControl.h"

#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"
#include "script_support/VLScriptSupport.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <utility>
#include <vector>

namespace vela::extension {

VLControl::~VLControl()
{
    vlReleaseNull(dispatchTable);
}

VLControl* VLControl::create()
{
    auto* control = new VLControl();
    return vlAutoreleasedIfInit(control, control->init());
}

bool VLControl::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    state = VLControlStateNormal;
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    setTouchPriority(1);
    vlReleaseNull(dispatchTable);
    dispatchTable = new VLDictionary();
    mapHandleOfControlEvent.clear();
    return true;
}

void VLControl::onEnter()
{
    VLLayer::onEnter();
}

void VLControl::onExit()
{
    VLLayer::onExit();
}

void VLControl::registerWithTouchDispatcher()
{
    VLDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void VLControl::setOpacityModifyRGB(bool value)
{
    opacityModifiesRGB = value;
    if (!children) {
        return;
    }
    for (VLObject* child : *children) {
        if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(child)) {
            rgba->setOpacityModifyRGB(value);
        }
    }
}

void VLControl::setEnabled(bool newEnabled)
{
    enabled = newEnabled;
    state = newEnabled ? VLControlStateNormal : VLControlStateDisabled;
    needsLayout();
}

void VLControl::setSelected(bool value)
{
    selected = value;
    needsLayout();
}

void VLControl::setHighlighted(bool value)
{
    highlighted = value;
    needsLayout();
}

void VLControl::sendActionsForControlEvents(VLControlEvent controlEvents)
{
    // A handler may drop the last reference to the control, or add or remove
    // handlers: a removed one is not called any more.
    VLKeepAlive alive(this);
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        const VLControlEvent bit = 1u << i;
        if (!(controlEvents & bit)) {
            continue;
        }
        vlForEachStillListed(dispatchListforControlEvent(bit),
                             [this](VLObject* invocation) { static_cast<VLInvocation*>(invocation)->invoke(this); });
        sendToScript(bit);
    }
}

void VLControl::sendToScript(VLControlEvent bit)
{
    VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine();
    if (!hasScriptEvents() || !engine) {
        return;
    }
    // Each handler registered for a set of events holding the bit hears it,
    // unless an earlier one took it away meanwhile.
    std::vector<std::pair<int, int>> registered;
    for (const auto& [events, handler] : mapHandleOfControlEvent) {
        if (static_cast<VLControlEvent>(events) & bit) {
            registered.emplace_back(events, handler);
        }
    }
    for (const auto& [events, handler] : registered) {
        if (getHandleOfControlEvent(static_cast<VLControlEvent>(events)) != handler) {
            continue;
        }
        VLArray* args = VLArray::createWithCapacity(3);
        args->addObject(VLString::create(""));
        args->addObject(this);
        args->addObject(VLInteger::create(static_cast<int>(bit)));
        engine->executeEventWithArgs(handler, args);
    }
}

void VLControl::addTargetWithActionForControlEvents(VLObject* target, SEL_VLControlHandler action,
                                                    VLControlEvent controlEvents)
{
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        if (controlEvents & (1u << i)) {
            addTargetWithActionForControlEvent(target, action, 1u << i);
        }
    }
}

void VLControl::addTargetWithActionForControlEvent(VLObject* target, SEL_VLControlHandler action,
                                                   VLControlEvent controlEvent)
{
    dispatchListforControlEvent(controlEvent)->addObject(VLInvocation::create(target, action, controlEvent));
}

void VLControl::removeTargetWithActionForControlEvents(VLObject* target, SEL_VLControlHandler action,
                                                       VLControlEvent controlEvents)
{
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        if (controlEvents & (1u << i)) {
            removeTargetWithActionForControlEvent(target, action, 1u << i);
        }
    }
}

void VLControl::removeTargetWithActionForControlEvent(VLObject* target, SEL_VLControlHandler action,
                                                      VLControlEvent controlEvent)
{
    VLArray* list = dispatchListforControlEvent(controlEvent);
    if (!target && !action) {
        list->removeAllObjects();
        return;
    }
    for (unsigned int i = list->count(); i-- > 0;) {
        auto* invocation = static_cast<VLInvocation*>(list->objectAtIndex(i));
        const bool targetMatches = !target || target == invocation->getTarget();
        const bool actionMatches = !action || action == invocation->getAction();
        if (targetMatches && actionMatches) {
            list->removeObjectAtIndex(i);
        }
    }
}

VLArray* VLControl::dispatchListforControlEvent(VLControlEvent controlEvent)
{
    auto* list = static_cast<VLArray*>(dispatchTable->objectForKey(static_cast<intptr_t>(controlEvent)));
    if (!list) {
        list = VLArray::createWithCapacity(1);
        dispatchTable->setObject(list, static_cast<intptr_t>(controlEvent));
    }
    return list;
}

VLPoint VLControl::getTouchLocation(VLTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

bool VLControl::isTouchInside(VLTouch* touch)
{
    // A handler may have taken the control off its parent during the touch.
    if (!getParent()) {
        return false;
    }
    const VLPoint location = getParent()->convertToNodeSpace(touch->getLocation());
    return boundingBox().containsPoint(location);
}

bool VLControl::hasVisibleParents()
{
    for (VLNode* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

void VLControl::addHandleOfControlEvent(int handler, VLControlEvent controlEvent)
{
    mapHandleOfControlEvent[static_cast<int>(controlEvent)] = handler;
}

void VLControl::removeHandleOfControlEvent(VLControlEvent controlEvent)
{
    mapHandleOfControlEvent.erase(static_cast<int>(controlEvent));
}

int VLControl::getHandleOfControlEvent(VLControlEvent controlEvent)
{
    auto found = mapHandleOfControlEvent.find(static_cast<int>(controlEvent));
    return found == mapHandleOfControlEvent.end() ? -1 : found->second;
}

}  // namespace vela::extension
