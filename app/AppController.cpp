#include "AppController.h"
#include "GameHeap.h"

#include "AppDelegate.h"
#include "StoreGlue.h"
#include "VLDirector.h"
#include "VelaAudio/SimpleAudioEngine.h"
#include "VelaAudio/VAAudioManager.h"
#include "base/BaseView.h"
#include "base_nodes/VLNode.h"
#include "battle/net/BattleNet.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "network/NetActivity.h"
#include "platform/PlatformManager.h"
#include "platform/SdkWrapper.h"
#include "platform/VLCommon.h"
#include "platform/VLDirectorCaller.h"
#include "platform/VLSurfaceView.h"
#include "platform/linux/VLEGLView.h"
#include "scene/AssetsUpdate/AssetsUpdateScene.h"
#include "scene/EnterGame/EnterGameScene.h"
#include "scene/Hall/HallScene.h"
#include "scene/Login/LoginScene.h"
#include "scene/Logo/LogoScene.h"
#include "seams/Notice.h"
#include "textures/VLTextureCache.h"
#include "view/common/CommonRoutes.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>

using namespace vela;

namespace {

volatile std::sig_atomic_t s_stopRequested = 0;

void onStopRequest(int)
{
    s_stopRequested = 1;
}

// The store's login gives the account of this installation (SdkWrapper
// hands it to the login session).
void storeLogin()
{
    PlatformManager* platform = PlatformManager::getInstance();
    platform->login();
    if (!platform->isLogin()) {
        VLLog("AppController: the store gave no login");
    }
}

// After the update scene (which has sent the announcements' and the zone
// list's first requests): the store's login, then the account login scene
// (a debug version, the publisher's beta channel); or the title screen,
// which starts the store's login itself and logs into the zone.
VLScene* accountLoginScene()
{
    storeLogin();
    return LoginScene::scene();
}

VLScene* titleScene()
{
    return EnterGameScene::scene();
}

// The order of the first scenes: the logo, the resource update, then the
// login's way in (AssetsUpdateScene::nextIsLogin chooses).
void installSceneOrder()
{
    LogoScene::setNextSceneMaker(&AssetsUpdateScene::scene);
    AssetsUpdateScene::setSceneMakers(accountLoginScene, titleScene);
}

// The process's resident memory in bytes, 0 when it cannot be read.
unsigned long long residentBytes()
{
    unsigned long long pages = 0;
    unsigned long long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) {
        return 0;
    }
    const bool read = std::fscanf(statm, "%llu %llu", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) : 0;
}

VLObject* firstLayer(VLScene* scene)
{
    VLArray* children = scene ? scene->getChildren() : nullptr;
    return children && children->count() > 0 ? children->objectAtIndex(0) : nullptr;
}

// Whether a frame of the scene draws the hall: the hall itself, or a
// transition into it once the hall shows (a fade's second half).
bool drawsHall(VLScene* scene)
{
    auto* transition = dynamic_cast<VLTransitionScene*>(scene);
    VLScene* shown = transition ? transition->getInScene() : scene;
    return shown && shown->isVisible() && dynamic_cast<HallScene*>(firstLayer(shown));
}

double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The class of what the scene shows, readable ("a transition" for one).
std::string sceneName(VLScene* scene)
{
    if (dynamic_cast<VLTransitionScene*>(scene)) {
        return "a transition";
    }
    VLObject* layer = firstLayer(scene);
    const char* mangled = layer ? typeid(*layer).name() : typeid(*scene).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

// The view on show while the client waits for the server's answer to a request.
constexpr const char* kServerWaitView = CommonRoutes::kAsynchronousBlockView.name;

// The running scene's own layer (the incoming scene's, in a transition) has
// that view name: its coming is a stage's, not a view's.
bool isScenesLayer(const char* name)
{
    VLDirector* director = VLDirector::existingDirector();
    VLScene* scene = director ? director->getRunningScene() : nullptr;
    if (auto* transition = dynamic_cast<VLTransitionScene*>(scene)) {
        scene = transition->getInScene();
    }
    const auto* view = dynamic_cast<NamedView*>(firstLayer(scene));
    return view && std::strcmp(view->viewName(), name) == 0;
}

// A stage as a frame names it: its name and which coming on (from 1; 0 names none).
std::pair<std::string, unsigned long> stageComing(const ScriptedFrame& when)
{
    const size_t mark = when.stage.find('#');
    return {when.stage.substr(0, mark),
            mark == std::string::npos ? 1 : std::strtoul(when.stage.c_str() + mark + 1, nullptr, 10)};
}

// The application's moments, as the audio engine observes them under its names.
constexpr Notice<> kWillResignActive{kVAN_ApplicationWillResignActive};
constexpr Notice<> kDidBecomeActive{kVAN_ApplicationDidBecomeActive};
constexpr Notice<> kWillTerminate{kVAN_ApplicationWillTerminate};

}  // namespace

AppController::AppController(const ClientOptions& options, AppDelegate& application)
    : options(options),
      application(application),
      shotsTaken(options.shots.size(), false),
      shotFrames(options.shots.size()),
      tapsSettled(options.taps.size(), false),
      dragsSettled(options.drags.size(), false),
      typingsSettled(options.typings.size(), false),
      dragPresses(options.drags.size())
{
    const auto keyed = [](const auto& scripted) { return !scripted.when.stage.empty(); };
    stagesKeyed = std::any_of(options.shots.begin(), options.shots.end(), keyed) ||
                  std::any_of(options.taps.begin(), options.taps.end(), keyed) ||
                  std::any_of(options.drags.begin(), options.drags.end(), keyed) ||
                  std::any_of(options.typings.begin(), options.typings.end(), keyed) || !options.endAt.stage.empty();
}

bool AppController::didFinishLaunching()
{
    GameHeap::markProgramLibraries();
    VLGLViewOptions viewOptions;
    if (options.width > 0) {
        viewOptions.width = options.width;
        viewOptions.height = options.height;
    }
    view = VLEGLView::createWithOptions(viewOptions);
    VL_RETURN_FALSE_IF(!view, "no GL surface could be made");
    GameHeap::markDriverLibraries();
    VLDirector::sharedDirector()->setOpenGLView(view);
    if (options.stats) {
        bareResident = residentBytes();  // the program, its libraries and the GL context, no game yet
        VLLog("stats: GL view up at monotonic %.3f s, resident %llu bytes", monotonicSeconds(), bareResident);
    }
    application.setDisplayStats(options.stats);
    installSceneOrder();
    if (options.stats || stagesKeyed) {
        viewWatch.push_back(ViewNotices::kViewShowed.observe([this](const char* name) { noteViewShowed(name); }));
        viewWatch.push_back(ViewNotices::kViewHid.observe([this](const char* name) { noteViewHid(name); }));
    }

    VLDirectorCaller* pacer = VLDirectorCaller::sharedDirectorCaller();
    pacer->setFrameLimit(options.frames);
    pacer->setStepMode(options.fixedStep);
    VLEGLView* shown = view;
    pacer->setEventPump([this, shown, pacer, frame = 0u]() mutable {
        framesPumped = frame + 1;
        waitOutFrame();
        suspendIfAsked();
        const bool running = shown->makeCurrent() && shown->pollEvents();
        reportStageChange(frame);
        countUnwaitedFrame();
        takeScheduledShots(frame);
        prepareFrame(frame);
        reportHallOnce(frame);
        tapAsScripted(frame++);
        if (endReached()) {
            pacer->stop();  // this frame is the run's last, as the frame limit's is
        }
        return running;
    });
    std::signal(SIGTSTP, onStopRequest);

    SdkWrapper::getInstance()->setOperations(&SdkHelper::getInstance());
    LocalStore& store = LocalStore::shared();
    return store.setUp(&SdkHelper::getInstance(), kStoreAppId, kStoreAppKey) && store.start();
}

void AppController::willResignActive()
{
    VLDirector::sharedDirector()->pause();
    kWillResignActive.post();
}

void AppController::didBecomeActive()
{
    VLDirector::sharedDirector()->resume();
    kDidBecomeActive.post();
}

void AppController::didEnterBackground()
{
    application.applicationDidEnterBackground();
}

void AppController::willEnterForeground()
{
    application.applicationWillEnterForeground();
}

void AppController::willTerminate()
{
    kWillTerminate.post();
}

void AppController::suspendIfAsked()
{
    if (!s_stopRequested) {
        return;
    }
    s_stopRequested = 0;
    willResignActive();
    didEnterBackground();
    VLLog("AppController: in the background");
    std::raise(SIGSTOP);
    VLLog("AppController: back in the foreground");
    willEnterForeground();
    didBecomeActive();
}

namespace {
enum TouchPhase { kTouchBegin, kTouchMove, kTouchEnd };
}  // namespace

void AppController::countUnwaitedFrame()
{
    if (shownViews.count(kServerWaitView) == 0) {
        ++unwaitedFrames;
    }
}

void AppController::tapAsScripted(unsigned int frame)
{
    const auto landsNow = [this, frame](const ScriptedFrame& when, std::vector<bool>::reference settled) {
        const Landing now = settled ? Landing::kNever : landing(when, frame);
        settled = settled || now != Landing::kWait;
        return now == Landing::kNow;
    };
    for (size_t i = 0; i < options.taps.size(); ++i) {
        const ScriptedTap& tap = options.taps[i];
        if (landsNow(tap.when, tapsSettled[i])) {
            touch(kTouchBegin, tap.x, tap.y);
            touch(kTouchEnd, tap.x, tap.y);
        }
    }
    for (size_t i = 0; i < options.drags.size(); ++i) {
        const ScriptedDrag& drag = options.drags[i];
        if (landsNow(drag.when, dragsSettled[i])) {
            dragPresses[i] = frame;
        }
        // Once pressed, a drag moves and is released even if its stage has gone meanwhile.
        if (!dragPresses[i] || frame > *dragPresses[i] + ScriptedDrag::kMoveFrames + 1) {
            continue;
        }
        const unsigned int step = frame - *dragPresses[i];
        const float share = std::min(1.0f, static_cast<float>(step) / ScriptedDrag::kMoveFrames);
        const float x = drag.fromX + (drag.toX - drag.fromX) * share;
        const float y = drag.fromY + (drag.toY - drag.fromY) * share;
        touch(step == 0 ? kTouchBegin : step <= ScriptedDrag::kMoveFrames ? kTouchMove : kTouchEnd, x, y);
    }
    for (size_t i = 0; i < options.typings.size(); ++i) {
        if (landsNow(options.typings[i].when, typingsSettled[i])) {
            typeKeys(options.typings[i].keys);
        }
    }
}

// Through the surface, as the window's pointer: a press while a text field holds the keyboard ends its editing
// as a click does.
void AppController::touch(int phase, float designX, float designY)
{
    const VLRect& viewport = view->getViewPortRect();
    float x = designX * view->getScaleX() + viewport.origin.x;
    float y = view->getFrameSize().height - (designY * view->getScaleY() + viewport.origin.y);
    int id = 0;
    VLSurfaceView* surface = view->getSurfaceView();
    if (phase == kTouchBegin) {
        surface->touchesBegan(1, &id, &x, &y);
    } else if (phase == kTouchMove) {
        surface->touchesMoved(1, &id, &x, &y);
    } else {
        surface->touchesEnded(1, &id, &x, &y);
    }
}

void AppController::typeKeys(const std::string& keys)
{
    VLSurfaceView* surface = view->getSurfaceView();
    for (size_t at = 0; at < keys.size();) {
        if (keys[at] == '\b') {
            surface->onDeleteBackward();
            ++at;
            continue;
        }
        // A key a character: its lead byte and the continuation bytes after it.
        size_t end = at + 1;
        while (end < keys.size() && (static_cast<unsigned char>(keys[end]) & 0xC0) == 0x80) {
            ++end;
        }
        surface->onText(keys.substr(at, end - at));
        at = end;
    }
}

void AppController::reportHallOnce(unsigned int frame)
{
    VLDirector* director = VLDirector::existingDirector();
    if (!options.stats || hallReported || frame == 0 || !director || !drawsHall(director->getRunningScene())) {
        return;
    }
    hallReported = true;
    // The real clock (not the frame clock, which step mode replaces): a benchmark compares it with its own.
    const double now = monotonicSeconds();
    VLLog(
        "stats: hall first frame %u at monotonic %.3f s, textures %llu bytes, resident %llu bytes, bare %llu bytes, "
        "game heap %zu bytes",
        frame - 1, now, VLTextureCache::sharedTextureCache()->decodedBytes(), residentBytes(), bareResident,
        GameHeap::gameBytes());
}

void AppController::reportStageChange(unsigned int frame)
{
    VLDirector* director = VLDirector::existingDirector();
    VLScene* scene = director ? director->getRunningScene() : nullptr;
    if ((!options.stats && !stagesKeyed) || frame == 0 || !scene || scene == shownScene) {
        return;
    }
    shownScene = scene;
    // The director switched to it in the last frame, before drawing.
    const std::string stage = sceneName(scene);
    noteComing(stage, frame - 1);
    shownStage = stage;
    if (options.stats) {
        VLLog("stats: stage %s from frame %u at monotonic %.3f s, resident %llu bytes", stage.c_str(), frame - 1,
              monotonicSeconds(), residentBytes());
    }
}

void AppController::noteViewShowed(const char* name)
{
    if (!name || isScenesLayer(name)) {
        return;
    }
    const unsigned int frame = framesPumped - 1;
    noteComing(name, frame);
    ++shownViews[name];
    if (options.stats) {
        VLLog("stats: view %s from frame %u", name, frame);
    }
}

void AppController::noteViewHid(const char* name)
{
    const auto shown = name ? shownViews.find(name) : shownViews.end();
    if (shown != shownViews.end() && --shown->second == 0) {
        shownViews.erase(shown);
    }
}

void AppController::takeScheduledShots(unsigned int frame)
{
    if (frame == 0) {
        return;
    }
    const unsigned int drawn = frame - 1;  // the frame the view kept
    for (size_t i = 0; i < options.shots.size(); ++i) {
        if (!shotsTaken[i] && dueFrame(i) == drawn) {
            shotsTaken[i] = view->saveFrameToFile(options.shots[i].file.c_str());
        }
    }
}

void AppController::prepareFrame(unsigned int frame)
{
    fixKeyedShots(frame);
    const bool taken = shotTakes(frame);
    view->setKeepsLastFrame(taken);
    if (options.drawOnlyShots) {
        // A frame lasts about one interval: the frame that refreshes the statistics may come a little early.
        // A shot shows the figures of the last refresh, so a refresh draws only when a shot may come before
        // the next one.
        VLDirector* director = VLDirector::sharedDirector();
        VLNode::setDrawsContent(
            taken || (director->statsRefreshWithin(1.5f * static_cast<float>(director->getAnimationInterval())) &&
                      shotSoon(frame)));
    }
}

void AppController::waitOutFrame()
{
    // Images loading in the background are waited for too: frames that do nothing else would otherwise spin
    // by the thousand while a battle loads, as many as the machine is quick.
    const bool network =
        options.pacedNetwork && (networkUnderWay() || VLTextureCache::sharedTextureCache()->pendingAsyncCount() > 0);
    // A battle the server pays from its replay is played in real time: the server refuses a win reported
    // sooner after its start than its frames last.
    const bool replayedBattle = CBattleNet::sharedBattleNet()->isRecordingForReplay();
    if (!options.pacedSteps && !network && !replayedBattle) {
        return;
    }
    // The local server's replies come after as many frames as when each frame took its time on screen.
    std::this_thread::sleep_until(frameEnd);
    const auto interval = std::chrono::duration<double>(VLDirector::sharedDirector()->getAnimationInterval());
    frameEnd =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
}

bool AppController::networkUnderWay()
{
    // A second of frames after the last message: the server's pushes and the next request that follow a reply.
    constexpr unsigned int kLingeringFrames = 30;
    using vela::extension::VLNetActivity;
    const unsigned long long events = VLNetActivity::events();
    framesSinceNetwork = events != networkEvents ? 0 : framesSinceNetwork + 1;
    networkEvents = events;
    return VLNetActivity::awaitingAnswer() || framesSinceNetwork < kLingeringFrames;
}

bool AppController::shotTakes(unsigned int frame) const
{
    // A window may close before the frame limit, and a run end at its stage's frame: its last frame is any.
    if (!options.screenshot.empty() &&
        (options.frames == 0 || frame + 1 == options.frames || view->isWindowed() || !options.endAt.stage.empty())) {
        return true;
    }
    for (size_t i = 0; i < options.shots.size(); ++i) {
        const std::optional<unsigned int> due = dueFrame(i);
        if (!shotsTaken[i] && (due ? *due == frame : options.shots[i].when.frame == 0)) {
            return true;
        }
    }
    return false;
}

bool AppController::shotSoon(unsigned int frame) const
{
    // More than the frames between two refreshes of the statistics (every half second: 15 or 16 fixed steps).
    constexpr unsigned int kRefreshFrames = 20;
    if (!options.screenshot.empty() &&
        (options.frames == 0 || frame + kRefreshFrames >= options.frames || !options.endAt.stage.empty())) {
        return true;
    }
    for (size_t i = 0; i < options.shots.size(); ++i) {
        if (shotsTaken[i]) {
            continue;
        }
        const std::optional<unsigned int> due = dueFrame(i);
        if (due) {
            if (*due >= frame && *due <= frame + kRefreshFrames) {
                return true;
            }
            continue;
        }
        // Counted in frames that do not wait for the server, a keyed shot comes no sooner than its count says;
        // before its stage has come, within its count of the stage's first frame.
        const ScriptedFrame& when = options.shots[i].when;
        const Coming* coming = comingOf(when);
        if (when.frame <= kRefreshFrames + (coming ? unwaitedFrames - coming->unwaited : 0)) {
            return true;
        }
    }
    return false;
}

void AppController::noteComing(const std::string& stage, unsigned int frame)
{
    stageStarts[stage].push_back({frame, unwaitedFrames});
}

const AppController::Coming* AppController::comingOf(const ScriptedFrame& when) const
{
    const auto [stage, coming] = stageComing(when);
    const auto starts = stageStarts.find(stage);
    if (coming == 0 || starts == stageStarts.end() || starts->second.size() < coming) {
        return nullptr;
    }
    return &starts->second[coming - 1];
}

void AppController::fixKeyedShots(unsigned int frame)
{
    for (size_t i = 0; i < options.shots.size(); ++i) {
        const ScriptedFrame& when = options.shots[i].when;
        if (when.stage.empty() || when.frame == 0 || shotFrames[i]) {
            continue;
        }
        const Coming* coming = comingOf(when);
        if (coming && unwaitedFrames - coming->unwaited >= when.frame) {
            shotFrames[i] = frame;
        }
    }
}

std::optional<unsigned int> AppController::dueFrame(size_t shot) const
{
    const ScriptedFrame& when = options.shots[shot].when;
    if (when.stage.empty()) {
        return when.frame;
    }
    if (when.frame > 0) {
        return shotFrames[shot];
    }
    const Coming* coming = comingOf(when);
    return coming ? std::optional<unsigned int>(coming->frame) : std::nullopt;
}

bool AppController::endReached() const
{
    const Coming* coming = options.endAt.stage.empty() ? nullptr : comingOf(options.endAt);
    return coming && unwaitedFrames - coming->unwaited >= options.endAt.frame;
}

bool AppController::onShow(const ScriptedFrame& when) const
{
    const auto [stage, coming] = stageComing(when);
    const auto starts = stageStarts.find(stage);
    return starts != stageStarts.end() && starts->second.size() == coming &&
           (stage == shownStage || shownViews.count(stage) > 0);
}

AppController::Landing AppController::landing(const ScriptedFrame& when, unsigned int frame) const
{
    if (when.stage.empty()) {
        return frame < when.frame ? Landing::kWait : frame == when.frame ? Landing::kNow : Landing::kNever;
    }
    const Coming* coming = comingOf(when);
    if (!coming || unwaitedFrames - coming->unwaited < when.frame) {
        return Landing::kWait;
    }
    if (!onShow(when)) {
        return Landing::kNever;
    }
    return shownViews.count(kServerWaitView) > 0 ? Landing::kWait : Landing::kNow;
}

bool AppController::finish()
{
    std::signal(SIGTSTP, SIG_DFL);
    VLDirectorCaller::sharedDirectorCaller()->setStepMode(false);
    VLNode::setDrawsContent(true);
    if (!application.hasLaunched()) {
        delete view;  // never handed to the director
        view = nullptr;
        return false;
    }
    bool saved = true;
    VLDirector* director = VLDirector::existingDirector();
    if (!options.screenshot.empty()) {
        saved = director && view->saveFrameToFile(options.screenshot.c_str());
        if (!saved) {
            VLLog("screenshot not written to %s", options.screenshot.c_str());
        }
    }
    if (director && framesPumped > 0) {
        takeScheduledShots(framesPumped);  // those due on the last frame
    }
    for (size_t i = 0; i < options.shots.size(); ++i) {
        if (!shotsTaken[i]) {
            VLLog("screenshot not written to %s (its frame never came, or the file could not be written)",
                  options.shots[i].file.c_str());
            saved = false;
        }
    }
    willTerminate();
    if (director) {
        director->end();
        director->mainLoop();
    }
    // The sound device closes before the process exits: the sound library's
    // own clean-up at exit aborts over a device left open.
    VelaAudio::SimpleAudioEngine::end();
    return saved;
}
