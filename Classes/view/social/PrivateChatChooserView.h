#pragma once

#include "base/BaseTouchLayer.h"
#include "view/social/PrivateChatItem.h"
#include "view/social/SocialRoutes.h"
#include "view/social/SocialViewNotices.h"

#include <functional>
#include <vector>

namespace vela::ui {
class Layout;
class ScrollView;
}  // namespace vela::ui

// The chat panel's choice of a private partner (layout
// "ui/private_chat_chooser.json"): "button_recent" lists the partners of the
// recent private chats, "button_online_friend" the friends online, in one
// list beside them (made on the first press) that a friend coming online
// refills with the friends online. A tapped name (its PrivateChatItem) is
// reported and closes the chooser; a touch no widget takes reports none and
// closes it. The listener is called once, before the chooser leaves, so the
// entry it gets is alive during the call. Main thread only.
class PrivateChatChooserView : public BaseTouchLayer {
public:
    using Listener = std::function<void(const PrivateChatItem* chosen)>;
    static constexpr float kItemGap = 2;

    static PrivateChatChooserView* create() { return vela::vlCreate<PrivateChatChooserView>(); }
    const char* viewName() const override { return SocialRoutes::kPrivateChatChooserView.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    // Replaces any earlier listener.
    void addChoosePrivateChatObjectEventListener(Listener chosen) { listener = std::move(chosen); }

    // Null before either button was pressed.
    vela::ui::ScrollView* nameList() const { return names; }
    vela::ui::Widget* listBackground() const { return listLayout; }

private:
    void showRecentPartners();
    void showOnlineFriends();
    void fill(const std::vector<PrivateChatTarget>& partners);
    void finish(const PrivateChatItem* chosen);

    Listener listener;
    vela::ui::Layout* listLayout = nullptr;
    vela::ui::ScrollView* names = nullptr;
};
