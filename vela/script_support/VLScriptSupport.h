#pragma once

#include "cocoa/VLObject.h"

#include <string>

namespace vela {

struct VLAcceleration;
class VLArray;
class VLCallFunc;
class VLLayer;
class VLMenuItem;
class VLNode;
class VLSet;
class VLTimer;
class VLTouch;

// What getScriptType() answers.
enum VLScriptType {
    kScriptTypeNone = 0,
    kScriptTypeLua = 1,
    // An engine that binds every object: it hears of every destroyed object,
    // not only of those that carry a script id.
    kScriptTypeTracksAllObjects = 2,
};

// Node events passed to executeNodeEvent.
enum {
    kVLNodeOnEnter = 0,
    kVLNodeOnExit = 1,
    kVLNodeOnEnterTransitionDidFinish = 2,
    kVLNodeOnExitTransitionDidStart = 3,
    kVLNodeOnCleanup = 4,
};

// Touch events passed to executeLayerTouchEvent(s).
enum {
    kVLTouchEventBegan = 0,
    kVLTouchEventMoved = 1,
    kVLTouchEventEnded = 2,
    kVLTouchEventCancelled = 3,
};

// Key events passed to executeLayerKeypadEvent.
enum {
    kTypeBackClicked = 1,
    kTypeMenuClicked = 2,
};

// The boundary between the engine and an embedded script language. The
// engine calls these at fixed points (node life cycle, menu taps,
// notifications, scheduled callbacks, layer input, callback actions); a
// script function handle is a positive int issued by the engine, 0 meaning
// none. The return values belong to the script engine.
class VLScriptEngineProtocol {
public:
    enum ConfigType {
        kConfigNone = 0,
        // Trigger sections of scene files.
        kConfigStudio = 1,
    };

    virtual ~VLScriptEngineProtocol() = default;

    virtual VLScriptType getScriptType() { return kScriptTypeNone; }
    virtual void removeScriptObjectByVLObject(VLObject* object) = 0;
    virtual void removeScriptHandler(int) {}
    virtual int reallocateScriptHandler(int) { return -1; }

    virtual int executeString(const char* codes) = 0;
    virtual int executeScriptFile(const char* filename) = 0;
    virtual int executeGlobalFunction(const char* functionName) = 0;

    virtual int executeNodeEvent(VLNode* node, int event) = 0;
    virtual int executeMenuItemEvent(VLMenuItem* menuItem) = 0;
    // Calls a script observer's handler with the notification's name.
    virtual int executeNotificationEvent(int handler, const char* name) = 0;
    virtual int executeCallFuncActionEvent(VLCallFunc* action, VLObject* target = nullptr) = 0;
    virtual int executeSchedule(int handler, float dt, VLNode* node = nullptr) = 0;
    virtual int executeLayerTouchesEvent(VLLayer* layer, int eventType, VLSet* touches) = 0;
    virtual int executeLayerTouchEvent(VLLayer* layer, int eventType, VLTouch* touch) = 0;
    virtual int executeLayerKeypadEvent(VLLayer* layer, int eventType) = 0;
    virtual int executeAccelerometerEvent(VLLayer* layer, VLAcceleration* acceleration) = 0;
    virtual int executeEvent(int handler, const char* eventName, VLObject* object = nullptr,
                             const char* typeName = nullptr) = 0;
    virtual int executeEventWithArgs(int, VLArray*) { return 0; }

    virtual bool handleAssert(const char* message) = 0;
    virtual bool parseConfig(ConfigType type, const std::string& text) = 0;
};

// Holds the one installed script engine (owned).
class VLScriptEngineManager {
public:
    static VLScriptEngineManager* sharedManager();

    VLScriptEngineProtocol* getScriptEngine() const { return scriptEngine; }
    // Destroys the engine installed before, then installs this one.
    void setScriptEngine(VLScriptEngineProtocol* engine);
    void removeScriptEngine();

private:
    VLScriptEngineManager() = default;
    VLScriptEngineManager(const VLScriptEngineManager&) = delete;
    VLScriptEngineManager& operator=(const VLScriptEngineManager&) = delete;

    VLScriptEngineProtocol* scriptEngine = nullptr;
};

// Ties a script function handle to the engine object that holds the entry and
// gives the handle back to the script engine when the entry dies. Entry ids
// come from one counter shared by every kind of entry: 1, 2, ...
class VLScriptHandlerEntry : public VLObject {
public:
    // Autoreleased.
    static VLScriptHandlerEntry* create(int handler);
    ~VLScriptHandlerEntry() override;

    int getHandler() const { return handler; }
    int getEntryId() const { return entryId; }

protected:
    explicit VLScriptHandlerEntry(int handler);
    // Tells the installed engine once and clears the handle.
    void releaseHandler();

    int handler;
    int entryId;
};

// A script function the scheduler calls through its own script timer. The
// scheduler reads the fields directly and marks entries for deletion.
// create(), init() and the destructor (which releases the timer before the
// handle) are defined beside VLTimer, in the scheduler's source.
class VLSchedulerScriptHandlerEntry : public VLScriptHandlerEntry {
public:
    // Autoreleased, or null when init fails.
    static VLSchedulerScriptHandlerEntry* create(int handler, float interval, bool paused);
    ~VLSchedulerScriptHandlerEntry() override;

    VLTimer* getTimer() const { return timer; }
    bool isPaused() const { return paused; }
    void markedForDeletion() { deletionMarked = true; }
    bool isMarkedForDeletion() const { return deletionMarked; }

private:
    explicit VLSchedulerScriptHandlerEntry(int handler) : VLScriptHandlerEntry(handler) {}
    bool init(float interval, bool paused);

    VLTimer* timer = nullptr;
    bool paused = false;
    bool deletionMarked = false;
};

// The touch script handler of a layer with its registration settings.
class VLTouchScriptHandlerEntry : public VLScriptHandlerEntry {
public:
    // Autoreleased.
    static VLTouchScriptHandlerEntry* create(int handler, bool isMultiTouches, int priority, bool swallowsTouches);
    ~VLTouchScriptHandlerEntry() override;

    bool isMultiTouches() const { return multiTouches; }
    int getPriority() const { return priority; }
    bool getSwallowsTouches() const { return swallowsTouches; }

private:
    VLTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority, bool swallowsTouches);

    bool multiTouches;
    int priority;
    bool swallowsTouches;
};

}  // namespace vela
