#pragma once

#include "seams/Notice.h"

#include <functional>
#include <string>

namespace vela {
class VLNode;
class VLObject;
class VLScene;
}  // namespace vela

// Where a feature says what the notifications it answers do: run a
// handler, switch the scene, or make the view kept under the name. Each
// feature registers its routes from its own folder (<Feature>Routes.cpp),
// called by the start-up with the application mediator, which implements
// this; code that wants a feature's view or flow only posts the name.
// Main thread only.
//
//     void registerModelRoutes(RouteTable& routes)
//     {
//         routes.route(ManagerNotices::kHourReset, [](const vela::VLInteger* hour) { ... });
//     }
class RouteTable {
public:
    // What a route receives: the notification's object slot, untouched.
    using Handler = std::function<void(vela::VLObject* object)>;
    // Makes an autoreleased view or scene, or null when it cannot.
    using ViewMaker = std::function<vela::VLNode*()>;
    using SceneMaker = std::function<vela::VLScene*()>;

    // Observes the name and hands its object to the handler. A name already
    // routed keeps its first handler (and the call logs and returns false).
    virtual bool route(const std::string& name, Handler handler) = 0;
    // The same for a declared notification; `handler` takes its payload.
    template <typename Payload, typename PayloadHandler>
    bool route(const Notice<Payload>& notice, PayloadHandler handler)
    {
        return route(notice.name, notice.decoding(std::move(handler)));
    }
    // The name replaces the running scene by the maker's; a maker that gives
    // null switches nothing.
    virtual bool routeSceneSwitch(const std::string& name, SceneMaker maker) = 0;
    // The maker of the view kept under the name.
    virtual void setViewMaker(const std::string& name, ViewMaker maker) = 0;
    // A view made afresh each time it is opened by the name (an alert box,
    // a panel), as the tests open every view; a name taken keeps its first
    // maker (and the call logs and returns false).
    virtual bool addView(const std::string& name, ViewMaker maker) = 0;

protected:
    ~RouteTable() = default;
};
