#pragma once

#include "platform/VLCommon.h"
#include "seams/Notice.h"
#include "seams/Route.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace vela {
class VLNode;
class VLObject;
}  // namespace vela

// Where a feature says what the notifications it answers do: run a
// handler, open a view, or show and hide a view kept
// under its route (Route, the view's viewName). Each feature declares its
// routes in its own folder (<Feature>Routes.h) and registers them there
// (<Feature>Routes.cpp), called by the start-up with the application
// mediator, which implements this; code that wants a feature's view or flow
// only posts the notice or opens the route. A name registered twice is
// refused with a log line, and the start-up stops on it. Main thread only.
//
//     void registerModelRoutes(RouteTable& routes)
//     {
//         routes.route(ManagerNotices::kHourReset, [](const vela::VLInteger* hour) { ... });
//     }
//     void registerCommonRoutes(RouteTable& routes)
//     {
//         routes.toggleView(ManagerNotices::kShowAsynchronousBlockView, CommonRoutes::kAsynchronousBlockView,
//                           &AsynchronousBlockView::create, ViewDepths::kBlockers.zOrder);
//         routes.addView(CommonRoutes::kLevelUpView, &LevelUpView::create);
//         routes.openOn(HallNotices::kShowLevelUp, CommonRoutes::kLevelUpView);
//         routes.addView(MallRoutes::kMallPanel, ManagerNotices::kShowMallPanel,
//                        [](int tab) { return MallPanel::create(tab); });
//         routes.openOn(ManagerNotices::kShowMallPanel, MallRoutes::kMallPanel);
//     }
class RouteTable {
public:
    // What a route receives: the notification's object slot, untouched.
    using Handler = std::function<void(vela::VLObject* object)>;
    // Makes an autoreleased view or scene, or null when it cannot.
    using ViewMaker = std::function<vela::VLNode*()>;
    // Makes a view from the object slot of the notice it was added with
    // (null when the view is opened by its name alone).
    using PayloadViewMaker = std::function<vela::VLNode*(vela::VLObject* slot)>;
    // The z-order a kept view takes on the running scene: a depth's
    // (ViewDepths), or one the running scene decides when it is shown.
    struct ZOrder {
        ZOrder(int fixed) : at([fixed] { return fixed; }) {}
        template <typename F, typename = std::enable_if_t<std::is_invocable_r_v<int, F>>>
        ZOrder(F decide) : at(std::move(decide))
        {}
        std::function<int()> at;
    };

    // Observes the notice and hands its payload to the handler. A name
    // already routed keeps its first handler (and the call logs and returns
    // false).
    template <typename Payload, typename PayloadHandler>
    bool route(const Notice<Payload>& notice, PayloadHandler handler)
    {
        return route(notice.name, notice.decoding(std::move(handler)));
    }
    // The view kept under the route, made on its first showing, put at the
    // z-order (its depth's, ViewDepths) and kept for reuse; a route taken
    // keeps its first maker (and the call logs and returns false).
    virtual bool keepView(Route route, ViewMaker maker, ZOrder zOrder) = 0;
    // Puts the kept view on the running scene (once: a second show keeps
    // it) or takes it off; nothing for a route that is not kept.
    virtual void showKeptView(Route route, bool shown) = 0;
    // A view made afresh each time its route is opened (an alert box, a
    // panel), as the tests open every view; a route taken keeps its first
    // maker (and the call logs and returns false).
    bool addView(Route route, ViewMaker maker)
    {
        return maker && addPayloadView(route, nullptr, [maker = std::move(maker)](vela::VLObject*) { return maker(); });
    }
    // The same for a view made from the payload of the notice that opens it
    // (openOn, or openView with the notice): `maker` takes the payload, as
    // the notice decodes it (a null, zero or false payload when the view is
    // opened by its route alone). A view opened with another notice's
    // payload is not made (the call logs and gives null), so that no payload
    // is read as another notice's type.
    template <typename Payload, typename Maker>
    bool addView(Route route, const Notice<Payload>& notice, Maker maker)
    {
        return addPayloadView(route, notice.name, [maker = std::move(maker)](vela::VLObject* slot) {
            return maker(Notice<Payload>::Slot::decode(slot));
        });
    }
    // A new view of the route on the running scene at its own depth
    // (NamedView::viewDepth), or null: by its route alone, or made from the
    // payload of the notice it was added with.
    vela::VLNode* openView(Route route) { return openView(route, nullptr, nullptr); }
    template <typename Payload>
    vela::VLNode* openView(Route route, const Notice<Payload>& notice, Payload payload)
    {
        return openView(route, notice.name, Notice<Payload>::Slot::encode(payload));
    }

    // The kept view of the route, shown while the notice's flag is on.
    bool toggleView(const Notice<bool>& flag, Route view, ViewMaker maker, ZOrder zOrder)
    {
        return keepView(view, std::move(maker), std::move(zOrder)) &&
               route(flag, [this, view](bool shown) { showKeptView(view, shown); });
    }
    // The kept view of the route, shown by one notice and hidden by the other.
    bool toggleView(const Notice<>& show, const Notice<>& hide, Route view, ViewMaker maker, ZOrder zOrder)
    {
        return keepView(view, std::move(maker), std::move(zOrder)) &&
               route(show, [this, view] { showKeptView(view, true); }) &&
               route(hide, [this, view] { showKeptView(view, false); });
    }
    // Opens the view of the route (addView) whenever the notice is posted,
    // made from its payload when its maker takes one.
    template <typename Payload>
    bool openOn(const Notice<Payload>& notice, Route view)
    {
        return route(notice.name,
                     [this, view, from = notice.name](vela::VLObject* slot) { openView(view, from, slot); });
    }

    // Answers the notices of screens no feature has built yet (the one list
    // of them, view/NotBuilt.h): each posting logs "<name>: not built" and
    // opens nothing, so that a tap on a button of one says why nothing
    // comes. A feature that builds one takes it off that list and routes it.
    template <typename Names>
    bool notBuilt(const Names& names)
    {
        bool routed = true;
        for (const char* name : names) {
            routed = route(name, [name](vela::VLObject*) { vela::VLLog("%s: not built", name); }) && routed;
        }
        return routed;
    }

protected:
    ~RouteTable() = default;

    // What the typed members above come to, by name and object slot: a
    // table implements them, and only the typed members call them, each
    // slot encoded and decoded by one notice.
    // Observes the name and hands its object to the handler.
    virtual bool route(const std::string& name, Handler handler) = 0;
    // The view of the route, made from the slot of the notice named (null
    // for a view that takes no payload).
    virtual bool addPayloadView(Route route, const char* notice, PayloadViewMaker maker) = 0;
    // Made from the slot of the notice named, or by its route alone when the
    // notice is null.
    virtual vela::VLNode* openView(Route route, const char* notice, vela::VLObject* slot) = 0;
};
