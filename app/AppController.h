#pragma once

#include "support/VLNotificationSubscription.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

class AppDelegate;

namespace vela {
class VLEGLView;
}

// A frame of the run: the frame of that number (from 0) or, with a stage, the
// frame that many after the one that first drew the stage (the class of the
// scene's layer on show, as the "stats: stage" lines name it, or a view shown
// over it, as "stats: view" lines name it; "STAGE#K": its Kth coming on). A
// tap or a drag keyed to a stage counts only the frames in which the client
// did not wait for the server (its wait view on show), so that an answer
// that comes later moves it by as much; it lands only while that coming of
// the stage is on show (it is dropped once it has gone).
struct ScriptedFrame {
    std::string stage;  // empty: `frame` counts from the run's start
    unsigned int frame = 0;
};

// A touch pressed and released at a point of the design area (y up) before a frame.
struct ScriptedTap {
    ScriptedFrame when;
    float x = 0;
    float y = 0;
};

// A press at one point of the design area before a frame, moves towards the
// other before each of the next kMoveFrames frames, and the release there
// before the frame after them: what sending troops from a city takes.
struct ScriptedDrag {
    static constexpr unsigned int kMoveFrames = 4;
    ScriptedFrame when;
    float fromX = 0;
    float fromY = 0;
    float toX = 0;
    float toY = 0;
};

// Keys typed before a frame, as the platform's keyboard delivers them to the
// text field that holds it: each character in turn, "\b" the delete key and
// "\n" the enter key.
struct ScriptedTyping {
    ScriptedFrame when;
    std::string keys;
};

// A frame written as PNG during the run.
struct ScheduledShot {
    ScriptedFrame when;
    std::string file;
};

// What the command line asks of a run.
struct ClientOptions {
    std::string resourceRoot = "res";
    std::string serverHost;  // with serverPort, the HTTP server in place of the configuration's
    int serverPort = 0;
    unsigned int frames = 0;  // 0: until the window closes
    ScriptedFrame endAt;      // with a stage: the run's last frame, unless `frames` ends it first
    int width = 0;            // with height, the GL view's size in pixels; 0: the view's default
    int height = 0;
    std::string screenshot;      // the last frame as PNG, when set
    bool fixedStep = false;      // every frame lasts exactly one interval, nothing sleeps
    bool stats = false;          // the frame statistics in the corner, and the hall's first frame logged
    bool debugBattle = false;    // the debug battle's scene first (the battle debug switch)
    bool drawOnlyShots = false;  // frames no shot takes visit their scenes but draw nothing
    bool pacedSteps = false;     // with fixedStep, a frame also lasts at least its interval of real time
    bool pacedNetwork = false;   // as pacedSteps, but only while the network or background loading is under way
    std::vector<ScriptedTap> taps;
    std::vector<ScriptedDrag> drags;
    std::vector<ScriptedTyping> typings;
    std::vector<ScheduledShot> shots;
};

// The platform's side of the application: opens the GL view (a window
// when DISPLAY is set, else headless: RGB565, 24-bit depth, 8-bit stencil,
// no multisampling) and starts the store, whose library-loaded callback
// runs the engine. It relays the platform's life-cycle events to the
// director, the game's application and, as notifications, the audio
// engine.
//
// Job control stands in for a phone's background: a stop request (Ctrl-Z,
// SIGTSTP) takes the game into the background before the process stops,
// and continuing it (SIGCONT) brings the game back. The signal handler only
// sets a flag; the frame loop acts on it between frames, on the main thread,
// which owns everything here.
//
//     AppController controller(options, application);
//     controller.didFinishLaunching();   // returns once the frames stop
//     bool ok = controller.finish();
class AppController {
public:
    AppController(const ClientOptions& options, AppDelegate& application);

    // Opens the view, sets up and starts the store; false when no GL view can be made.
    bool didFinishLaunching();

    // Pause the director and tell the audio engine; resume both.
    void willResignActive();
    void didBecomeActive();
    void didEnterBackground();
    void willEnterForeground();
    // Tells the audio engine the program ends.
    void willTerminate();
    // Between frames: after a stop request, resigns, goes to the background,
    // stops the process, and on its continuation comes back.
    void suspendIfAsked();
    // Before a frame, once its stage line is noted: counts it on the touches' and shots' clock unless the
    // client waits for the server.
    void countUnwaitedFrame();
    // Before the frame of that number (from 0): the taps, the drags' steps and the typing the command line
    // scripted for it.
    void tapAsScripted(unsigned int frame);
    // A touch of the design area's point as the platform delivers it: the window's pixels, y down.
    void touch(int phase, float x, float y);
    // The keys as the platform's keyboard delivers them.
    void typeKeys(const std::string& keys);
    // With --stats, once: when the frame before this one was the first to draw the hall
    // (the hall on show or, in a transition into it, once the hall shows), logs "stats: hall first frame" with that
    // frame, the monotonic time in seconds, the cached textures' decoded bytes, the resident memory's bytes, the bare
    // process's (read once the GL context is up, before the game starts) and the game's own heap (GameHeap).
    void reportHallOnce(unsigned int frame);
    // With --stats, between frames, when the running scene has changed: logs "stats: stage" with
    // the layer on show (or "a transition"), the frame that first drew it, the monotonic time and
    // the resident bytes, so that a start's time and memory can be told apart by screen.
    void reportStageChange(unsigned int frame);
    // A view other than a scene's own layer entered (or left) the running
    // scene in the frame being made: with --stats, logs "stats: view" with its
    // name and that frame.
    void noteViewShowed(const char* name);
    void noteViewHid(const char* name);
    // Before the frame of that number: writes the scheduled shots of the frame before it.
    void takeScheduledShots(unsigned int frame);
    // Before the frame of that number: only a frame a shot takes is read back
    // after it is drawn, and with --draw-only-shots only such a frame draws.
    void prepareFrame(unsigned int frame);
    // With --paced-steps, before a frame: waits until the one before has lasted its interval of real time;
    // with --paced-network, only while a request waits for its answer, the network was used lately or
    // images load in the background.
    void waitOutFrame();
    // Once a frame: a request or a socket message waits for its answer, or the network was used lately.
    bool networkUnderWay();
    // A shot (or the last frame's screenshot) takes the frame of that number,
    // or may: a shot at a stage's first frame takes every frame until the stage came.
    bool shotTakes(unsigned int frame) const;
    // A shot (or the last frame's screenshot) may take a frame before the statistics refresh again.
    bool shotSoon(unsigned int frame) const;
    // Before the frame of that number: a shot at STAGE+N (N > 0) takes the frame in which N frames not
    // waiting for the server have begun since its stage came, as a tap at STAGE+N lands before it.
    void fixKeyedShots(unsigned int frame);
    // The frame number the shot takes; none while its stage has not come, or its count is not reached.
    std::optional<unsigned int> dueFrame(size_t shot) const;
    // Whether a touch at `when` lands before this frame, waits, or never will.
    enum class Landing { kWait, kNow, kNever };
    Landing landing(const ScriptedFrame& when, unsigned int frame) const;
    // The frame about to be made is the run's last: its --end-at frame.
    bool endReached() const;
    // The coming of the stage `when` counts from is on show.
    bool onShow(const ScriptedFrame& when) const;

    // After the frames stop: writes the screenshot and the shots due on the
    // last frame, ends the program and tears the engine down. False when the
    // start failed, or a screenshot could not be written or its frame never came.
    bool finish();

private:
    const ClientOptions& options;
    AppDelegate& application;
    vela::VLEGLView* view = nullptr;  // the director's once the game launched
    bool hallReported = false;
    bool stagesKeyed = false;             // a shot, tap or drag counts from a stage
    const void* shownScene = nullptr;     // the running scene at the last stage line, only compared
    std::string shownStage;               // its stage
    unsigned long long bareResident = 0;  // with --stats: the resident bytes before the game started
    // A stage's coming on: the frame that first drew it, and the frames not waiting for the server by then.
    struct Coming {
        unsigned int frame = 0;
        unsigned int unwaited = 0;
    };
    // The stage's Kth coming on, as `when` names it; null before it came.
    const Coming* comingOf(const ScriptedFrame& when) const;
    void noteComing(const std::string& stage, unsigned int frame);

    std::map<std::string, std::vector<Coming>> stageStarts;  // each stage's comings on, in order
    unsigned int unwaitedFrames = 0;        // the touches' and shots' clock: frames begun with no server wait
    std::map<std::string, int> shownViews;  // views on show (not scenes' layers), by name
    std::vector<vela::VLNotificationSubscription> viewWatch;  // the views' showed and hid notices
    unsigned int framesPumped = 0;                            // the frame being made is the one before
    std::vector<bool> shotsTaken;                             // beside options.shots: written
    std::vector<std::optional<unsigned int>> shotFrames;      // beside options.shots: a keyed shot's frame, once fixed
    std::vector<bool> tapsSettled;                            // beside options.taps: landed or dropped
    std::vector<bool> dragsSettled;                           // beside options.drags: pressed or dropped
    std::vector<bool> typingsSettled;                         // beside options.typings: typed or dropped
    std::vector<std::optional<unsigned int>> dragPresses;     // beside options.drags: the frame it was pressed before
    std::chrono::steady_clock::time_point frameEnd;           // with --paced-steps: when the frame made may end
    unsigned long long networkEvents = 0;                     // with --paced-network: the count last seen
    unsigned int framesSinceNetwork = 0;                      // frames since that count changed
};
