#pragma once

#include "platform/VLCommon.h"
#include "seams/Notice.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

namespace vela {
class VLNode;
class VLObject;
class VLScene;
}  // namespace vela

// Where a feature says what the notifications it answers do: run a
// handler, switch the scene, open a view, or show and hide a view kept
// under its name. Views are known by their own names (viewName). Each
// feature registers its routes from its own folder (<Feature>Routes.cpp),
// called by the start-up with the application mediator, which implements
// this; code that wants a feature's view or flow only posts the name.
// Main thread only.
//
//     void registerModelRoutes(RouteTable& routes)
//     {
//         routes.route(ManagerNotices::kHourReset, [](const vela::VLInteger* hour) { ... });
//     }
//     void registerCommonRoutes(RouteTable& routes)
//     {
//         routes.toggleView(ManagerNotices::kShowAsynchronousBlockView, "AsynchronousBlockView",
//                           &AsynchronousBlockView::create, ViewDepths::kBlockers.zOrder);
//         routes.addView("LevelUpView", &LevelUpView::create);
//         routes.openOn(HallNotices::kShowLevelUp, "LevelUpView");
//         routes.addView("MallPanel", ManagerNotices::kShowMallPanel, [](int tab) { return MallPanel::create(tab); });
//         routes.openOn(ManagerNotices::kShowMallPanel, "MallPanel");
//         routes.notBuilt({HallNotices::kShowTaskPanel.name});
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
    using SceneMaker = std::function<vela::VLScene*()>;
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
    // The name replaces the running scene by the maker's; a maker that gives
    // null switches nothing.
    virtual bool routeSceneSwitch(const std::string& name, SceneMaker maker) = 0;
    // The view kept under the name, made on its first showing, put at the
    // z-order (its depth's, ViewDepths) and kept for reuse; a name taken keeps its first maker (and the call
    // logs and returns false).
    virtual bool keepView(const std::string& name, ViewMaker maker, ZOrder zOrder) = 0;
    // Puts the kept view on the running scene (once: a second show keeps
    // it) or takes it off; nothing for a name that is not kept.
    virtual void showKeptView(const std::string& name, bool shown) = 0;
    // A view made afresh each time it is opened by the name (an alert box,
    // a panel), as the tests open every view; a name taken keeps its first
    // maker (and the call logs and returns false).
    bool addView(const std::string& name, ViewMaker maker)
    {
        return maker && addPayloadView(name, nullptr, [maker = std::move(maker)](vela::VLObject*) { return maker(); });
    }
    // The same for a view made from the payload of the notice that opens it
    // (openOn, or openView with the notice): `maker` takes the payload, as
    // the notice decodes it (a null, zero or false payload when the view is
    // opened by its name alone). A view opened with another notice's payload
    // is not made (the call logs and gives null), so that no payload is read
    // as another notice's type.
    template <typename Payload, typename Maker>
    bool addView(const std::string& name, const Notice<Payload>& notice, Maker maker)
    {
        return addPayloadView(name, notice.name, [maker = std::move(maker)](vela::VLObject* slot) {
            return maker(Notice<Payload>::Slot::decode(slot));
        });
    }
    // A new view of the name on the running scene, or null: by its name
    // alone, or made from the payload of the notice it was added with.
    vela::VLNode* openView(const std::string& name) { return openView(name, nullptr, nullptr); }
    template <typename Payload>
    vela::VLNode* openView(const std::string& name, const Notice<Payload>& notice, Payload payload)
    {
        return openView(name, notice.name, Notice<Payload>::Slot::encode(payload));
    }

    // The kept view of the name, shown while the notice's flag is on.
    bool toggleView(const Notice<bool>& flag, const std::string& name, ViewMaker maker, ZOrder zOrder)
    {
        return keepView(name, std::move(maker), std::move(zOrder)) &&
               route(flag, [this, name](bool shown) { showKeptView(name, shown); });
    }
    // The kept view of the name, shown by one notice and hidden by the other.
    bool toggleView(const Notice<>& show, const Notice<>& hide, const std::string& name, ViewMaker maker, ZOrder zOrder)
    {
        return keepView(name, std::move(maker), std::move(zOrder)) &&
               route(show, [this, name] { showKeptView(name, true); }) &&
               route(hide, [this, name] { showKeptView(name, false); });
    }
    // Opens the view of the name (addView) whenever the notice is posted,
    // made from its payload when its maker takes one.
    template <typename Payload>
    bool openOn(const Notice<Payload>& notice, const std::string& name)
    {
        return route(notice.name,
                     [this, name, from = notice.name](vela::VLObject* slot) { openView(name, from, slot); });
    }

    // Answers the names of screens no feature has built yet: each posting
    // logs "<name>: not built" and opens nothing, so that a tap on a button
    // of one says why nothing comes. A feature that builds one routes it
    // instead (the name, routed twice, would keep this answer).
    bool notBuilt(std::initializer_list<const char*> names)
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
    // The view of the name, made from the slot of the notice named (null
    // for a view that takes no payload).
    virtual bool addPayloadView(const std::string& name, const char* notice, PayloadViewMaker maker) = 0;
    // Made from the slot of the notice named, or by its name alone when the
    // notice is null.
    virtual vela::VLNode* openView(const std::string& name, const char* notice, vela::VLObject* slot) = 0;
};
