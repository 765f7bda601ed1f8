/*
 * Owns the installed script engine and gives script function handles back to it when their entries
 * die. Entries look the engine up through the shared manager at release time instead of keeping a
 * pointer, so an entry may outlive the engine. Replacing an engine destroys the earlier one before
 * the new one becomes visible.
 */
#include "script_support/VLScriptSupport.h"

namespace vela {

VLScriptEngineManager* VLScriptEngineManager::sharedManager()
{
    // Held by pointer, so no destructor runs at exit and entries destroyed late can still reach
    // the manager.
    static VLScriptEngineManager* manager = new VLScriptEngineManager();
    return manager;
}

void VLScriptEngineManager::setScriptEngine(VLScriptEngineProtocol* engine)
{
    // Without this test, installing the current engine again would delete it and then store the
    // dangling pointer.
    if (engine == scriptEngine) {
        return;
    }
    removeScriptEngine();
    scriptEngine = engine;
}

void VLScriptEngineManager::removeScriptEngine()
{
    // Cleared first: objects destroyed with the engine must not call into it.
    VLScriptEngineProtocol* engine = scriptEngine;
    scriptEngine = nullptr;
    delete engine;
}

namespace {
int s_lastEntryId = 0;
}

VLScriptHandlerEntry::VLScriptHandlerEntry(int handler) : handler(handler), entryId(++s_lastEntryId) {}

VLScriptHandlerEntry* VLScriptHandlerEntry::create(int handler)
{
    VLScriptHandlerEntry* entry = new VLScriptHandlerEntry(handler);
    entry->autorelease();
    return entry;
}

VLScriptHandlerEntry::~VLScriptHandlerEntry()
{
    releaseHandler();
}

void VLScriptHandlerEntry::releaseHandler()
{
    if (handler == 0) {
        return;
    }
    // With no engine installed there is nobody left to hold the handle.
    if (VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(handler);
    }
    handler = 0;
}

VLTouchScriptHandlerEntry::VLTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority,
                                                     bool swallowsTouches)
    : VLScriptHandlerEntry(handler), multiTouches(isMultiTouches), priority(priority), swallowsTouches(swallowsTouches)
{}

VLTouchScriptHandlerEntry* VLTouchScriptHandlerEntry::create(int handler, bool isMultiTouches, int priority,
                                                             bool swallowsTouches)
{
    VLTouchScriptHandlerEntry* entry =
        new VLTouchScriptHandlerEntry(handler, isMultiTouches, priority, swallowsTouches);
    entry->autorelease();
    return entry;
}

VLTouchScriptHandlerEntry::~VLTouchScriptHandlerEntry()
{
    // The base destructor calls this again; by then the handle is 0, so the engine is told once.
    releaseHandler();
}

}  // namespace vela
