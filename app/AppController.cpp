#include "AppController.h"

#include "AppDelegate.h"
#include "StoreGlue.h"
#include "VLDirector.h"
#include "VelaAudio/VAAudioManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/login/HttpConfigs.h"
#include "model/login/LoginManager.h"
#include "model/login/ZoneManager.h"
#include "platform/VLCommon.h"
#include "platform/linux/VLEGLView.h"
#include "platform/linux/VLFramePacer.h"
#include "scene/EnterGame/EnterGameScene.h"
#include "scene/Logo/LogoScene.h"
#include "support/VLNotificationCenter.h"
#include "support/user_default/VLUserDefault.h"

#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

using namespace vela;

namespace {

constexpr const char* kStoreUserKey = "store_user";
constexpr const char* kStoreTokenKey = "store_token";

volatile std::sig_atomic_t s_stopRequested = 0;

void onStopRequest(int)
{
    s_stopRequested = 1;
}

// The store's account of this installation: kept in the settings until
// the store layer logs the player in (a new one is made on the first run).
std::pair<std::string, std::string> localStoreAccount()
{
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    std::string user = settings->getStringForKey(kStoreUserKey);
    std::string token = settings->getStringForKey(kStoreTokenKey);
    if (user.empty() || token.empty()) {
        std::random_device random;
        char made[40];
        std::snprintf(made, sizeof made, "player%08x", random());
        user = made;
        std::snprintf(made, sizeof made, "%08x%08x%08x%08x", random(), random(), random(), random());
        token = made;
        settings->setStringForKey(kStoreUserKey, user);
        settings->setStringForKey(kStoreTokenKey, token);
        settings->flush();
    }
    return {user, token};
}

// The way in after the logo (and the updates, when they come): the store's
// account, the announcements' and the zone list's first requests, then the
// title screen, which logs into the zone.
VLScene* loginScene()
{
    const auto [user, token] = localStoreAccount();
    LoginManager::getInstance()->setAccount(user, token);
    HttpConfigs::getInstance()->init();
    ZoneManager::getInstance()->init();
    return EnterGameScene::scene();
}

void post(const char* name)
{
    VLNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

}  // namespace

AppController::AppController(const ClientOptions& options, AppDelegate& application)
    : options(options), application(application)
{}

bool AppController::didFinishLaunching()
{
    view = VLEGLView::createWithOptions(VLGLViewOptions());
    VL_RETURN_FALSE_IF(!view, "no GL surface could be made");
    view->setKeepsLastFrame(!options.screenshot.empty());
    application.setDisplayStats(options.stats);
    LogoScene::setNextSceneMaker(loginScene);

    VLFramePacer* pacer = VLFramePacer::sharedFramePacer();
    pacer->setFrameLimit(options.frames);
    pacer->setStepMode(options.fixedStep);
    VLEGLView* shown = view;
    pacer->setEventPump([this, shown] {
        suspendIfAsked();
        return shown->makeCurrent() && shown->pollEvents();
    });
    std::signal(SIGTSTP, onStopRequest);

    LocalStore& store = LocalStore::shared();
    return store.setUp(&SdkHelper::getInstance(), kStoreAppId, kStoreAppKey) && store.start();
}

void AppController::willResignActive()
{
    VLDirector::sharedDirector()->pause();
    post(kVAN_ApplicationWillResignActive);
}

void AppController::didBecomeActive()
{
    VLDirector::sharedDirector()->resume();
    post(kVAN_ApplicationDidBecomeActive);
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
    post(kVAN_ApplicationWillTerminate);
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

bool AppController::finish()
{
    std::signal(SIGTSTP, SIG_DFL);
    VLFramePacer::sharedFramePacer()->setStepMode(false);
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
    willTerminate();
    if (director) {
        director->end();
        director->mainLoop();
    }
    return saved;
}
