/*
 * Turns an action's update into a call back into game code. update() ignores its progress and goes
 * to the virtual execute(), which the derived classes override to pass the node, the node and a
 * pointer, or an object. The base part holds the receiver and the script handle, and a derived
 * class adds its own selector and argument. Copying runs through the base class first, so the
 * handle is settled before the derived fields are set.
 */
#include "actions/VLActionCallFunc.h"

#include "base_nodes/VLNode.h"
#include "cocoa/VLKeepAlive.h"
#include "script_support/VLScriptSupport.h"

#include <utility>

namespace vela {

namespace {

VLScriptEngineProtocol* scriptEngine()
{
    return VLScriptEngineManager::sharedManager()->getScriptEngine();
}

// The script bindings know the whole family as the plain callback.
long callFuncTypeInfo()
{
    // Hashed once, on the first call. VLCallFuncN and VLCallFuncO return this same number, and
    // VLCallFuncND inherits it.
    static const long id = typeInfoHash("N4vela10VLCallFuncE");
    return id;
}

// Calls the selector on the receiver, both taken as values: a callback may
// change the action's fields, and the vptr check of GCC's sanitizer misreads
// a member pointer applied to a member.
template <typename Selector, typename... Argument>
void callOn(VLObject* receiver, Selector selector, Argument... argument)
{
    (receiver->*selector)(argument...);
}

}  // namespace

// ---- plain ----

VLCallFunc::~VLCallFunc()
{
    // A handle of 0 means no script function. The engine is looked up at this moment, since none
    // may be installed by the time the action dies.
    if (scriptHandler) {
        if (VLScriptEngineProtocol* engine = scriptEngine()) {
            engine->removeScriptHandler(scriptHandler);
        }
    }
    vlReleaseNull(selectorTarget);
}

VLCallFunc* VLCallFunc::create(VLObject* target, SEL_CallFunc selector)
{
    VLCallFunc* action = new VLCallFunc();
    if (!vlAutoreleasedIfInit(action, action->initWithTarget(target))) {
        return nullptr;
    }
    // initWithTarget() takes no selector, so it is filled in here, after the early return for a
    // failed initialiser.
    action->callFunc = selector;
    return action;
}

VLCallFunc* VLCallFunc::create(std::function<void()> function)
{
    VLCallFunc* action = new VLCallFunc();
    action->autorelease();
    // Moved to spare a second copy of the captured state. An empty function is accepted: execute()
    // then falls through to a selector and a handle that are both unset, and nothing is called.
    action->function = std::move(function);
    return action;
}

VLCallFunc* VLCallFunc::create(int handler)
{
    VLCallFunc* action = new VLCallFunc();
    action->autorelease();
    action->scriptHandler = handler;
    return action;
}

bool VLCallFunc::initWithTarget(VLObject* target)
{
    vlSetRetained(selectorTarget, target);
    return true;
}

VLObject* VLCallFunc::copyWithZone(VLZone* zone)
{
    VLCallFunc* copy = vlCopyAction<VLCallFunc, VLActionInstant>(this, zone);
    copy->initWithTarget(selectorTarget);
    copy->callFunc = callFunc;
    // Values captured by the function are duplicated with it, while captured pointers still name
    // the same objects.
    copy->function = function;
    if (scriptHandler > 0) {
        // Each action owns its handle and gives it back itself.
        VLScriptEngineProtocol* engine = scriptEngine();
        // Without an engine the copy gets 0 and its callScript() does nothing.
        copy->scriptHandler = engine ? engine->reallocateScriptHandler(scriptHandler) : 0;
    }
    return copy;
}

void VLCallFunc::update(float)
{
    // A virtual call, so this one update() serves the whole family.
    execute();
}

void VLCallFunc::callScript(VLObject* argument)
{
    if (scriptHandler) {
        if (VLScriptEngineProtocol* engine = scriptEngine()) {
            // The engine receives the action itself, whose handle is readable through
            // getScriptHandler(). The argument is null for the plain callback and the target node
            // for VLCallFuncN.
            engine->executeCallFuncActionEvent(this, argument);
        }
    }
}

void VLCallFunc::execute()
{
    // A held function excludes the other two kinds: the selector and the script are not tried
    // after it.
    if (function) {
        // The call may stop this action, or replace what it holds.
        VLKeepAlive alive(this);
        // A local copy is run because the callback may assign to or clear the field, which would
        // destroy the callable while it is still executing.
        const std::function<void()> call = function;
        call();
        return;
    }
    if (callFunc) {
        callOn(selectorTarget, callFunc);
    }
    callScript(nullptr);
}

// ---- with the node ----

VLCallFuncN* VLCallFuncN::create(VLObject* target, SEL_CallFuncN selector)
{
    VLCallFuncN* action = new VLCallFuncN();
    // The result needs no check, as this initialiser has no failing path.
    action->initWithTarget(target, selector);
    action->autorelease();
    return action;
}

VLCallFuncN* VLCallFuncN::create(int handler)
{
    VLCallFuncN* action = new VLCallFuncN();
    action->autorelease();
    action->scriptHandler = handler;
    return action;
}

bool VLCallFuncN::initWithTarget(VLObject* target, SEL_CallFuncN selector)
{
    // The qualified name reaches the base version directly and sets the receiver only; the
    // selector is kept in this class's own field.
    VLCallFunc::initWithTarget(target);
    callFuncN = selector;
    return true;
}

VLObject* VLCallFuncN::copyWithZone(VLZone* zone)
{
    VLCallFuncN* copy = vlCopyAction<VLCallFuncN, VLCallFunc>(this, zone);
    // The base copy has already brought over the receiver and a script handle of its own. This
    // adds the selector and sets the same receiver again.
    copy->initWithTarget(selectorTarget, callFuncN);
    return copy;
}

void VLCallFuncN::execute()
{
    // Two different objects are involved: selectorTarget receives the call, and target, the node
    // the action runs on, is its argument.
    if (callFuncN) {
        callOn(selectorTarget, callFuncN, target);
    }
    callScript(target);
}

long VLCallFuncN::getClassTypeInfo()
{
    return callFuncTypeInfo();
}

// ---- with the node and data ----

VLCallFuncND* VLCallFuncND::create(VLObject* target, SEL_CallFuncND selector, void* data)
{
    VLCallFuncND* action = new VLCallFuncND();
    return vlAutoreleasedIfInit(action, action->initWithTarget(target, selector, data));
}

bool VLCallFuncND::initWithTarget(VLObject* target, SEL_CallFuncND selector, void* pointer)
{
    // Only the address is kept, and copies share it, so the caller must keep the data alive until
    // the last copy has fired.
    data = pointer;
    callFuncND = selector;
    return VLCallFunc::initWithTarget(target);
}

VLObject* VLCallFuncND::copyWithZone(VLZone* zone)
{
    VLCallFuncND* copy = vlCopyAction<VLCallFuncND, VLCallFuncN>(this, zone);
    copy->initWithTarget(selectorTarget, callFuncND, data);
    return copy;
}

void VLCallFuncND::execute()
{
    if (callFuncND) {
        callOn(selectorTarget, callFuncND, target, data);
    }
}

// ---- with an object ----

VLCallFuncO::~VLCallFuncO()
{
    // Only the argument is released here; the base destructor that follows gives back the receiver
    // and the script handle.
    vlReleaseNull(object);
}

VLCallFuncO* VLCallFuncO::create(VLObject* target, SEL_CallFuncO selector, VLObject* argument)
{
    VLCallFuncO* action = new VLCallFuncO();
    return vlAutoreleasedIfInit(action, action->initWithTarget(target, selector, argument));
}

bool VLCallFuncO::initWithTarget(VLObject* target, SEL_CallFuncO selector, VLObject* argument)
{
    VLCallFunc::initWithTarget(target);
    vlSetRetained(object, argument);
    callFuncO = selector;
    return true;
}

VLObject* VLCallFuncO::copyWithZone(VLZone* zone)
{
    VLCallFuncO* copy = vlCopyAction<VLCallFuncO, VLCallFunc>(this, zone);
    // The argument is shared with the copy, not duplicated; each action holds its own retain on
    // it.
    copy->initWithTarget(selectorTarget, callFuncO, object);
    return copy;
}

void VLCallFuncO::execute()
{
    if (callFuncO) {
        callOn(selectorTarget, callFuncO, object);
    }
}

long VLCallFuncO::getClassTypeInfo()
{
    return callFuncTypeInfo();
}

}  // namespace vela
