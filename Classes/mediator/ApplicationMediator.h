#pragma once

#include "cocoa/VLObject.h"
#include "manager/RouteTable.h"
#include "support/VLNotificationSubscription.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vela {
class VLNode;
class VLScene;
}  // namespace vela

// Views and models do not open each other's screens: they post a named
// notification, and the mediator opens the view, switches the scene or runs
// the application-level flow routed under that name. It owns the
// application overlays: the touch mask, the asynchronous wait view and the
// server-reconnect view, each kept for reuse under the name of the
// notification that toggles it by its flag (ManagerNotices). Every
// other route is a feature's, registered from its own folder through the
// RouteTable this implements (the model's resets: model/ModelRoutes).
//
// One mediator lives from start() to stop(), both called by the game's
// start-up (GameStartup), which registers every feature's routes in
// between. Notifications are delivered synchronously on the main thread;
// the mediator is main thread only.
//
//     ApplicationMediator::start();
//     registerModelRoutes(*ApplicationMediator::getInstance());
//     ApplicationMediator::getInstance()->setViewMaker(ManagerNotices::kShowAsynchronousBlockView.name,
//                                                      &AsynchronousBlockView::create);
class ApplicationMediator : public vela::VLObject, public RouteTable {
public:
    // Overlays lie above every view.
    static constexpr int kOverlayZOrder = 2147483647;
    // Scene switches fade through black for this long.
    static constexpr float kSceneFadeSeconds = 0.5f;

    static void start();
    static void stop();
    // Null outside start() ... stop().
    static ApplicationMediator* getInstance();

    using RouteTable::route;
    bool route(const std::string& name, Handler handler) override;
    // Through the fade.
    bool routeSceneSwitch(const std::string& name, SceneMaker maker) override;
    bool isRouted(const std::string& name) const { return routes.count(name) != 0; }
    // A view already made stays until stop().
    void setViewMaker(const std::string& name, ViewMaker maker) override;
    // The kept view if it was made, or null.
    vela::VLNode* keptView(const std::string& name) const;
    bool addView(const std::string& name, ViewMaker maker) override;
    // Every view a maker is known for, kept or made afresh, by name.
    std::vector<std::string> viewNames() const;
    // A new view of the name (autoreleased; kept views too, not kept), or null.
    vela::VLNode* makeView(const std::string& name) const;
    // A new view of the name on the running scene above every view, or null.
    vela::VLNode* openView(const std::string& name) const;

    ApplicationMediator(const ApplicationMediator&) = delete;
    ApplicationMediator& operator=(const ApplicationMediator&) = delete;

private:
    struct KeptView;

    ApplicationMediator();
    ~ApplicationMediator() override;

    KeptView& keptSlot(const std::string& name);
    void routeOverlays();
    // The kept view, made on first use; null when it has no maker or the maker fails.
    vela::VLNode* obtain(const std::string& name);
    // Shows (once: a second show keeps it) or hides a kept view.
    void toggle(const std::string& name, bool shown, const std::function<void(vela::VLNode*)>& place);

    // Each route observes while its subscription lives: until stop().
    std::map<std::string, vela::VLNotificationSubscription> routes;
    std::map<std::string, std::unique_ptr<KeptView>> kept;
    std::map<std::string, ViewMaker> views;
};
