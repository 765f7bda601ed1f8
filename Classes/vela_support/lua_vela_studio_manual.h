#pragma once

#include "Studio/ActionTimeline/Frame.h"
#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "cocoa/VLObject.h"

extern "C" {
#include <lua.h>
}

namespace vela {

// Turns a widget's event callback into a call of a script handler on the
// installed Lua engine's stack: (sender as "VLObject", event type). A handler
// of 0, or no Lua engine installed, ignores calls. The widget keeps the listener in its script-object
// dictionary; registering again replaces (and releases) the old listener.
// Main thread only.
class LuaStudioEventListener : public VLObject {
public:
    // Autoreleased.
    static LuaStudioEventListener* create();

    void setHandler(int value) { handler = value; }
    int getHandler() const { return handler; }
    virtual void eventCallbackFunc(VLObject* sender, int eventType);

protected:
    LuaStudioEventListener() = default;

private:
    int handler = 0;
};

// Turns an armature animation's movement and frame events, and the progress
// of an asynchronous armature load, into calls of one script handler on the
// installed Lua engine's stack. A handler of 0, or no Lua engine installed,
// ignores calls. The animation keeps
// its wrappers in its script-object dictionary ("moveEvent", "frameEvent");
// an asynchronous load's wrapper is held by the loader until it reports.
// Main thread only.
class LuaArmatureWrapper : public VLObject {
public:
    // Autoreleased.
    static LuaArmatureWrapper* create();

    void setHandler(int value) { handler = value; }
    int getHandler() const { return handler; }
    // (armature as "VLArmature", event type, movement id)
    virtual void movementEventCallback(extension::VLArmature* armature, extension::MovementEventType type,
                                       const char* movementID);
    // (bone as "VLBone", event name, origin frame, current frame)
    virtual void frameEventCallback(extension::VLBone* bone, const char* eventName, int originFrameIndex,
                                    int currentFrameIndex);
    // (progress)
    virtual void addArmatureFileInfoAsyncCallback(float progress);

protected:
    LuaArmatureWrapper() = default;

private:
    int handler = 0;
};

// Turns a timeline's frame events into calls of a script handler on the
// installed Lua engine's stack: (frame), an event frame as "EventFrame" so
// that the script can read its event, any other as "Frame". A handler of 0,
// or no Lua engine installed, ignores calls. The timeline keeps the wrapper
// in its script-object dictionary ("frameEvent"). Main thread only.
class LuaActionTimelineWrapper : public VLObject {
public:
    // Autoreleased.
    static LuaActionTimelineWrapper* create();

    void setHandler(int value) { handler = value; }
    int getHandler() const { return handler; }
    virtual void frameEventCallback(studio::timeline::Frame* frame);

protected:
    LuaActionTimelineWrapper() = default;

private:
    int handler = 0;
};

}  // namespace vela

// Hand-written additions to the UI and armature script classes, each taking a
// script function where the engine wants a callback object:
// Widget:addTouchEventListener, CheckBox:addEventListenerCheckBox,
// Slider:addEventListenerSlider, TextField:addEventListenerTextField,
// PageView:addEventListenerPageView, ScrollView:addEventListenerScrollView,
// ListView:addEventListenerListView (all (object, function)),
// VLArmatureAnimation:setMovementEventCallFunc / setFrameEventCallFunc
// (animation, function), VLArmatureDataManager:addArmatureFileInfoAsync
// (manager, config, function) or (manager, image, plist, config, function),
// ActionTimeline:setFrameEventCallFunc (timeline, function) and
// ActionTimeline:clearFrameEventCallFunc (timeline); and LayoutParameter:setMargin / getMargin with a {left, top,
// right, bottom} table (a missing field counts 0).
int register_all_vela_studio_manual(lua_State* L);
