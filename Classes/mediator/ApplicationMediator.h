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
// the application-level flow routed under that name. It owns the touch
// mask ("TouchMaskLayer", shown while "EnableTouchMask" is on); every other
// route and view is a feature's, registered from its own folder through the
// RouteTable this implements (the model's resets: model/ModelRoutes, the
// blocking views: view/common/CommonRoutes).
//
// One mediator lives from start() to stop(), both called by the game's
// start-up (GameStartup), which registers every feature's routes in
// between. Notifications are delivered synchronously on the main thread;
// the mediator is main thread only.
//
//     ApplicationMediator::start();
//     registerModelRoutes(*ApplicationMediator::getInstance());
//     registerViewRoutes(*ApplicationMediator::getInstance());
class ApplicationMediator : public vela::VLObject, public RouteTable {
public:
    // The touch mask's view name.
    static constexpr const char* kTouchMask = "TouchMaskLayer";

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
    bool keepView(const std::string& name, ViewMaker maker, ZOrder zOrder) override;
    void showKeptView(const std::string& name, bool shown) override;
    // The kept view if it was made, or null.
    vela::VLNode* keptView(const std::string& name) const;
    using RouteTable::addView;
    bool addPayloadView(const std::string& name, PayloadViewMaker maker) override;
    // Every view a maker is known for, kept or made afresh, by name.
    std::vector<std::string> viewNames() const;
    // A new view of the name (autoreleased; kept views too, not kept), or null.
    vela::VLNode* makeView(const std::string& name, vela::VLObject* slot = nullptr) const;
    // A new view of the name on the running scene at the pop-ups' depth, or null.
    vela::VLNode* openView(const std::string& name, vela::VLObject* slot = nullptr) override;

    ApplicationMediator(const ApplicationMediator&) = delete;
    ApplicationMediator& operator=(const ApplicationMediator&) = delete;

private:
    struct KeptView;

    ApplicationMediator();
    ~ApplicationMediator() override;

    // The kept view, made on first use; null when it has no maker or the maker fails.
    vela::VLNode* obtain(KeptView& slot, const std::string& name);

    // Each route observes while its subscription lives: until stop().
    std::map<std::string, vela::VLNotificationSubscription> routes;
    std::map<std::string, std::unique_ptr<KeptView>> kept;
    std::map<std::string, PayloadViewMaker> views;
};
