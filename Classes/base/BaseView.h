#pragma once

#include "base/ViewDepths.h"
#include "base/ViewLayout.h"
#include "base/ViewNotices.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "support/VLNotificationSubscription.h"
#include "utils/Centring.h"

#include <cstdint>

#include <functional>
#include <utility>
#include <vector>

namespace vela::ui {
class TouchGroup;
}

// The black layer, the window's size, that dims what lies under a modal view
// (autoreleased; a view adds it with addDimLayer, a panel that dims the whole
// running scene adds it there).
inline constexpr uint8_t kDimOpacity = 136;
inline vela::VLLayerColor* makeDimLayer(uint8_t opacity = kDimOpacity)
{
    return vela::VLLayerColor::create(vela::vlc4(0, 0, 0, opacity));
}

// What anyone may ask a view, whatever node it is made of: its name (that of
// its route, "ViewShowed" and "ViewHid"), its layout's root, if it has one,
// and its depth, at whose z-order the mediator opens it (a pop-up's unless
// it says otherwise; its touch priorities come from the same depth).
class NamedView {
public:
    virtual const char* viewName() const = 0;
    virtual vela::ui::Widget* layoutRoot() const = 0;
    virtual ViewDepth viewDepth() const { return ViewDepths::kPopup; }

protected:
    ~NamedView() = default;
};

// What every view adds to the node it is made of (a layer, a colour layer,
// a touch group): its layout file, put into its tree, with its widgets and
// taps by name; the notices "ViewShowed" on entering the scene and "ViewHid"
// on leaving it (with the view's name); observations that last while it is
// on screen; and close(). A view names itself and builds its content in its
// own init; init fails when the layout or a widget it needs is missing
// (ViewLayout logs which). Main thread only.
//
//     class LevelUpView : public BaseView<vela::VLLayer> {
//     public:
//         static LevelUpView* create() { return vlCreate<LevelUpView>(); }
//         const char* viewName() const override { return "LevelUpView"; }
//         bool init() override
//         {
//             return VLLayer::init() && loadLayout("ui/level_up.json", ViewDepths::kPopup.widgetPriority()) &&
//                    bind(level, "Label_level") && onTap("button_close", [this] { close(); });
//         }
//         void onEnter() override
//         {
//             BaseView::onEnter();
//             observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
//         }
//     };
template <typename Node>
class BaseView : public Node, public NamedView {
public:
    vela::ui::Widget* layoutRoot() const override { return layout.root(); }

    void onEnter() override
    {
        Node::onEnter();
        if (postsShowed) {
            ViewNotices::kViewShowed.post(viewName());
        }
    }
    // Drops every observation first: nothing reaches a view off screen.
    void onExit() override
    {
        observations.clear();
        if (postsHid) {
            ViewNotices::kViewHid.post(viewName());
        }
        Node::onExit();
    }

    // Leaves the scene; nothing when it is not in a tree. The view lives on
    // to the end of the frame, so a handler of its own may call this and go
    // on; then it is freed unless something else holds it (a pointer to it
    // kept across the next frame dangles).
    void close()
    {
        if (!this->getParent()) {
            return;
        }
        this->retain();
        this->removeFromParent();
        this->autorelease();
    }

protected:
    // For a view that says it is up itself (later, or under another name):
    // which of "ViewShowed" on entering and "ViewHid" on leaving the base posts.
    void postViewNotices(bool showed, bool hid)
    {
        postsShowed = showed;
        postsHid = hid;
    }
    // Reads the layout and puts its root into the view's tree (into a touch
    // group of its own at the priority, unless the view is a touch group);
    // false when it cannot be read.
    bool loadLayout(const char* file, int touchPriority = 0)
    {
        if (!layout.load(viewName(), file)) {
            return false;
        }
        group = layout.attachTo(this, touchPriority);
        return group != nullptr;
    }
    // Puts the layout's root in the middle of the view (of the screen, for a view the screen's size).
    void centreLayoutRoot()
    {
        vela::ui::Widget* root = layoutRoot();
        root->setPosition(centredIn(this->getContentSize(), root->getSize()));
    }
    // Adds the dimming layer at the z-order given: under the view's own
    // content when it comes first or the order is below it.
    vela::VLLayerColor* addDimLayer(int zOrder = 0, uint8_t opacity = kDimOpacity)
    {
        vela::VLLayerColor* dim = makeDimLayer(opacity);
        this->addChild(dim, zOrder);
        return dim;
    }
    // The touch group that holds the layout's root (the view itself when it is one).
    vela::ui::TouchGroup* layoutGroup() const { return group; }
    // Finds the widget of the name in the layout; false when it is missing.
    template <typename W>
    bool bind(W*& widget, const char* name)
    {
        widget = layout.find<W>(name);
        return widget != nullptr;
    }
    // The same, under one widget of the layout.
    template <typename W>
    bool bindIn(W*& widget, vela::ui::Widget* within, const char* name)
    {
        widget = layout.findIn<W>(within, name);
        return widget != nullptr;
    }
    // Runs the action when the named widget is tapped; false when it is missing.
    bool onTap(const char* name, std::function<void()> action) { return layout.onTap(name, std::move(action)); }
    // Observes until the view leaves the scene (or observe again after re-entering).
    template <typename NoticeType, typename Handler>
    void observe(const NoticeType& notice, Handler handler)
    {
        observations.push_back(notice.observe(std::move(handler)));
    }

private:
    ViewLayout layout;
    vela::ui::TouchGroup* group = nullptr;
    std::vector<vela::VLNotificationSubscription> observations;
    bool postsShowed = true;
    bool postsHid = true;
};
