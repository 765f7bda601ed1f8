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
    // Through the fade.
    bool routeSceneSwitch(const std::string& name, SceneMaker maker) override;
    bool isRouted(const std::string& name) const { return routes.count(name) != 0; }
    // A view already made stays until stop().
    bool keepView(const std::string& name, ViewMaker maker, ZOrder zOrder) override;
    void showKeptView(const std::string& name, bool shown) override;
    // The kept view if it was made, or null.
    vela::VLNode* keptView(const std::string& name) const;
    using RouteTable::addView;
    // Every view a maker is known for, kept or made afresh, by name.
    std::vector<std::string> viewNames() const;
    // A new view of the name by its name alone (autoreleased; kept views
    // too, not kept), or null.
    vela::VLNode* makeView(const std::string& name) const { return makeView(name, nullptr, nullptr); }
    // Views open on the running scene at the pop-ups' depth.
    using RouteTable::openView;

    ApplicationMediator(const ApplicationMediator&) = delete;
    ApplicationMediator& operator=(const ApplicationMediator&) = delete;

private:
    struct KeptView;
    // A view made afresh, and the notice whose payload it is made from (null: none).
    struct PayloadView {
        const char* notice;
        PayloadViewMaker maker;
    };

    ApplicationMediator();
    ~ApplicationMediator() override;

    bool route(const std::string& name, Handler handler) override;
    bool addPayloadView(const std::string& name, const char* notice, PayloadViewMaker maker) override;
    vela::VLNode* openView(const std::string& name, const char* notice, vela::VLObject* slot) override;
    // Null when the notice is not the one the view was added with.
    vela::VLNode* makeView(const std::string& name, const char* notice, vela::VLObject* slot) const;
    // The kept view, made on first use; null when it has no maker or the maker fails.
    vela::VLNode* obtain(KeptView& slot, const std::string& name);

    // Each route observes while its subscription lives: until stop().
    std::map<std::string, vela::VLNotificationSubscription> routes;
    std::map<std::string, std::unique_ptr<KeptView>> kept;
    std::map<std::string, PayloadView> views;
};
