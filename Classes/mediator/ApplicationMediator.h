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
// between; a name registered twice is refused (the first stays), logged
// and listed (refusedNames), and the start-up stops on it. Notifications
// are delivered synchronously on the main thread; the mediator is main
// thread only.
//
//     ApplicationMediator::start();
//     registerModelRoutes(*ApplicationMediator::getInstance());
//     registerViewRoutes(*ApplicationMediator::getInstance());
class ApplicationMediator : public vela::VLObject, public RouteTable {
public:
    // The touch mask's route.
    static constexpr Route kTouchMask{"TouchMaskLayer"};

    static void start();
    static void stop();
    // Null outside start() ... stop().
    static ApplicationMediator* getInstance();

    using RouteTable::route;
    bool isRouted(const std::string& name) const { return routes.count(name) != 0; }
    // A view already made stays until stop().
    bool keepView(Route view, ViewMaker maker, ZOrder zOrder) override;
    void showKeptView(Route which, bool shown) override;
    // The kept view if it was made, or null.
    vela::VLNode* keptView(const std::string& name) const;
    using RouteTable::addView;
    // Every view a maker is known for, kept or made afresh, by name.
    std::vector<std::string> viewNames() const;
    // A new view of the name by its name alone (autoreleased; kept views
    // too, not kept), or null.
    vela::VLNode* makeView(const std::string& name) const { return makeView(name, nullptr, nullptr); }
    // Views open on the running scene at their own depth.
    using RouteTable::openView;
    // The same from a caller that holds no route table: the running
    // mediator's openView, or a log line when none is running.
    static vela::VLNode* open(Route view);
    // The same by a name that comes as data (a table's, a test's), by its
    // name alone, or null.
    vela::VLNode* openNamedView(const std::string& name);
    // The names whose second registration was refused, in order: empty in a
    // start-up that can run.
    const std::vector<std::string>& refusedNames() const { return refused; }

    ApplicationMediator(const ApplicationMediator&) = delete;
    ApplicationMediator& operator=(const ApplicationMediator&) = delete;

private:
    struct KeptView;
    // "EnableTouchMask": the mask up (true) or down (false).
    void enableTouchMask(bool enable);
    // A view made afresh, and the notice whose payload it is made from (null: none).
    struct PayloadView {
        const char* notice;
        PayloadViewMaker maker;
    };

    ApplicationMediator();
    ~ApplicationMediator() override;

    bool route(const std::string& name, Handler handler) override;
    bool addPayloadView(Route view, const char* notice, PayloadViewMaker maker) override;
    vela::VLNode* openView(Route route, const char* notice, vela::VLObject* slot) override;
    // Null when the notice is not the one the view was added with.
    vela::VLNode* makeView(const std::string& name, const char* notice, vela::VLObject* slot) const;
    // The kept view, made on first use; null when it has no maker or the maker fails.
    vela::VLNode* obtain(KeptView& slot, const std::string& name);
    // False, with the name logged and listed, when a route or view has it already.
    bool takes(const std::string& name, bool taken);

    // Each route observes while its subscription lives: until stop().
    std::map<std::string, vela::VLNotificationSubscription> routes;
    std::map<std::string, std::unique_ptr<KeptView>> kept;
    std::map<std::string, PayloadView> views;
    std::vector<std::string> refused;
};
