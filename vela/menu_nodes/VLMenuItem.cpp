/*
 * Holds a button's target and its enabled and selected flags, and runs its callback when it is
 * activated. The setters choose between a selector and a function, and activate() calls the one in
 * force, then passes the event to the script engine.
 */
#include "menu_nodes/VLMenuItem.h"

#include "cocoa/VLKeepAlive.h"
#include "script_support/VLScriptSupport.h"

namespace vela {

VLMenuItem::~VLMenuItem()
{
    // In a destructor this call runs this class's version, even for a subclass that overrides it.
    unregisterScriptTapHandler();
}

VLMenuItem* VLMenuItem::create()
{
    return create(nullptr, nullptr);
}

VLMenuItem* VLMenuItem::create(VLObject* target, SEL_MenuHandler selector)
{
    auto* item = new VLMenuItem();
    return vlAutoreleasedIfInit(item, item->initWithTarget(target, selector));
}

bool VLMenuItem::initWithTarget(VLObject* target, SEL_MenuHandler handler)
{
    if (!VLNodeRGBA::init()) {
        return false;
    }
    setAnchorPoint(vlp(0.5f, 0.5f));
    listener = target;
    selector = handler;
    // Written directly, so a subclass's setEnabled does not run during init.
    enabled = true;
    selectedFlag = false;
    return true;
}

void VLMenuItem::activate()
{
    if (!enabled) {
        return;
    }
    VLKeepAlive alive(this);  // the callback may take the item off its menu
    // The function form goes first; the selector is used only without one.
    if (tapListener) {
        VLKeepAlive owner(listener);
        const TapListener call = tapListener;  // the call may replace it
        call(this);
    } else {
        vlSendKeepingAlive(listener, selector, this);
    }
    if (scriptType != kScriptTypeNone) {
        if (VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->executeMenuItemEvent(this);
        }
    }
}

void VLMenuItem::selected()
{
    selectedFlag = true;
}

void VLMenuItem::unselected()
{
    selectedFlag = false;
}

void VLMenuItem::registerScriptTapHandler(int handler)
{
    // Registering 0 therefore only removes the old handler, as 0 stands for none.
    unregisterScriptTapHandler();
    scriptTapHandler = handler;
}

void VLMenuItem::unregisterScriptTapHandler()
{
    if (!scriptTapHandler) {
        return;
    }
    if (VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(scriptTapHandler);
    }
    scriptTapHandler = 0;
}

bool VLMenuItem::isEnabled() const
{
    return enabled;
}

void VLMenuItem::setEnabled(bool value)
{
    enabled = value;
}

bool VLMenuItem::isSelected() const
{
    return selectedFlag;
}

VLRect VLMenuItem::rect()
{
    // At (200, 100) with size 100 x 40 and a middle anchor, the origin is (150, 80).
    return VLRect(position.x - contentSize.width * anchorPoint.x, position.y - contentSize.height * anchorPoint.y,
                  contentSize.width, contentSize.height);
}

void VLMenuItem::setTarget(VLObject* target, SEL_MenuHandler handler)
{
    listener = target;
    selector = handler;
    // Must be cleared, or activate() would go on preferring the old function.
    tapListener = nullptr;
}

void VLMenuItem::setTapListener(VLObject* owner, TapListener function)
{
    listener = owner;
    selector = nullptr;
    tapListener = std::move(function);
}

}  // namespace vela
