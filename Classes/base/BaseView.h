#pragma once

#include "base/ViewLayout.h"
#include "base/ViewNotices.h"
#include "support/VLNotificationSubscription.h"

#include <utility>
#include <vector>

// What every view adds to the node it is made of (a layer, a colour layer,
// a touch group): its layout file and its widgets by name, the notices
// "ViewShowed" on entering the scene and "ViewHid" on leaving it (with the
// view's name), and observations that last while it is on screen. A view
// names itself and builds its content in its own init; init fails when the
// layout or a widget it needs is missing (ViewLayout logs which). Main
// thread only.
//
//     class AlertBox : public BaseView<vela::VLLayerColor> {
//         const char* viewName() const override { return "AlertBox"; }
//         bool init() override
//         {
//             return VLLayerColor::init() && loadLayout("ui/alert_box.json") &&
//                    bind(textArea, "TextArea") && bind(closeButton, "button_close");
//         }
//         void onEnter() override
//         {
//             BaseView::onEnter();
//             observe(ManagerNotices::kCloseAlertBox, [this] { removeFromParent(); });
//         }
//     };
template <typename Node>
class BaseView : public Node {
public:
    // The name "ViewShowed" and "ViewHid" carry.
    virtual const char* viewName() const = 0;

    void onEnter() override
    {
        Node::onEnter();
        ViewNotices::kViewShowed.post(viewName());
    }
    // Drops every observation first: nothing reaches a view off screen.
    void onExit() override
    {
        observations.clear();
        ViewNotices::kViewHid.post(viewName());
        Node::onExit();
    }

protected:
    // Reads the layout; false when it cannot be read.
    bool loadLayout(const char* file)
    {
        layout = ViewLayout(viewName(), file);
        return layout.root() != nullptr;
    }
    vela::ui::Widget* layoutRoot() const { return layout.root(); }
    // Finds the widget of the name in the layout; false when it is missing.
    template <typename W>
    bool bind(W*& widget, const char* name)
    {
        widget = layout.find<W>(name);
        return widget != nullptr;
    }
    // Observes until the view leaves the scene (or observe again after re-entering).
    template <typename NoticeType, typename Handler>
    void observe(const NoticeType& notice, Handler handler)
    {
        observations.push_back(notice.observe(std::move(handler)));
    }

private:
    ViewLayout layout;
    std::vector<vela::VLNotificationSubscription> observations;
};
