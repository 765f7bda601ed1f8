#pragma once

#include "cocoa/VLObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vela {
class VLNode;
class VLScene;
}  // namespace vela

// Views and models do not open each other's screens: they post a named
// notification, and the mediator opens the view, switches the scene or runs
// the application-level flow routed under that name. It owns the
// application overlays: the touch mask, the asynchronous wait view and the
// server-reconnect view, each kept for reuse and toggled by a flag in the
// notification's object slot (null hides, anything else shows), and turns
// the timer's "DailyReset" and "HourReset" into the models' resets.
//
// One mediator lives from start() (called from main, after the engine's
// application object exists) to stop(). Later parts of the game add their
// routes, scene switches and view makers to it. Notifications are delivered
// synchronously on the main thread; the mediator is main thread only.
//
//     ApplicationMediator::start();
//     ApplicationMediator::getInstance()->routeSceneSwitch("SwitchToHall", &HallScene::scene);
//     ApplicationMediator::getInstance()->setViewMaker(ApplicationMediator::kWaitView, &AsynchronousBlockView::create);
class ApplicationMediator : public vela::VLObject {
public:
    // What a route receives: the notification's object slot, untouched.
    using Handler = std::function<void(vela::VLObject* object)>;
    // Makes an autoreleased view or scene, or null when it cannot.
    using ViewMaker = std::function<vela::VLNode*()>;
    using SceneMaker = std::function<vela::VLScene*()>;

    // The kept views, by the name of the notification that toggles them.
    static constexpr const char* kTouchMask = "EnableTouchMask";
    static constexpr const char* kWaitView = "ShowAsynchronousBlockView";
    static constexpr const char* kReconnectView = "ShowServerReconnectBlockView";
    // Overlays lie above every view.
    static constexpr int kOverlayZOrder = 2147483647;
    static constexpr const char* kDailyReset = "DailyReset";
    static constexpr const char* kHourReset = "HourReset";
    // Scene switches fade through black for this long.
    static constexpr float kSceneFadeSeconds = 0.5f;

    static void start();
    static void stop();
    // Null outside start() ... stop().
    static ApplicationMediator* getInstance();

    // Observes the name and hands its object to the handler. A name already
    // routed keeps its first handler (and the call logs).
    bool route(const std::string& name, Handler handler);
    // The name replaces the running scene by the maker's, through the fade;
    // a maker that gives null switches nothing.
    bool routeSceneSwitch(const std::string& name, SceneMaker maker);
    // The maker of a kept view; a view already made stays until stop().
    void setViewMaker(const std::string& name, ViewMaker maker);
    // The kept view if it was made, or null.
    vela::VLNode* keptView(const std::string& name) const;

    ApplicationMediator(const ApplicationMediator&) = delete;
    ApplicationMediator& operator=(const ApplicationMediator&) = delete;

private:
    class Route;
    struct KeptView;

    ApplicationMediator();
    ~ApplicationMediator() override;

    KeptView& keptSlot(const std::string& name);
    void routeOverlays();
    void routeResets();
    // The day change at the server's midnight, and the full hour (of the
    // VLInteger object, if any), for the models that have them.
    static void dailyReset();
    static void hourReset(vela::VLObject* hour);
    // The kept view, made on first use; null when it has no maker or the maker fails.
    vela::VLNode* obtain(const std::string& name);
    // Shows (once: a second show keeps it) or hides a kept view.
    void toggle(const std::string& name, vela::VLObject* flag, const std::function<void(vela::VLNode*)>& place);

    std::map<std::string, Route*> routes;  // retained; the notification centre retains them too
    std::map<std::string, std::unique_ptr<KeptView>> kept;
};
