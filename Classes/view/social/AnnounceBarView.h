#pragma once

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "base/BaseView.h"
#include "view/social/SocialRoutes.h"

#include <deque>
#include <string>

namespace vela::ui {
class Label;
class Layout;
}  // namespace vela::ui

// The strip at the top left in which system announcements scroll in from
// the right, one after another: each comes in over 3 seconds, stays 3
// seconds and goes; after the last the bar fades out over a second and
// leaves the scene. One for the program's run (the mediator keeps it and
// puts it on the scene when a text arrives). At most kMaxQueued texts are
// held: one beyond that pushes out the oldest one still waiting. Main thread only.
class AnnounceBarView : public BaseView<vela::ui::ImageView> {
public:
    static constexpr float kScrollSeconds = 3;
    static constexpr float kStaySeconds = 3;
    static constexpr float kFadeSeconds = 1;
    static constexpr size_t kMaxQueued = 16;
    static constexpr int kFontSize = 22;

    static AnnounceBarView* create() { return vela::vlCreate<AnnounceBarView>(); }
    ~AnnounceBarView() override;
    const char* viewName() const override { return SocialRoutes::kAnnounceBarView.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kTips; }
    bool init() override;
    void onEnter() override;

    // Queues the text; on screen, a bar with nothing scrolling starts it at once.
    void pushAnnounceInfo(const std::string& text);
    bool hasAnnounceInfo() const { return !queue.empty(); }
    // The label scrolling now, or null.
    vela::ui::Label* scrolling() const { return queue.empty() ? nullptr : queue.front(); }

private:
    static vela::ui::Label* createLabel(const std::string& text);
    void startScroll();
    void onPreviousInfoCompleted();

    std::deque<vela::ui::Label*> queue;  // retained; the first one scrolls
    vela::ui::Layout* scrollArea = nullptr;
    bool running = false;
    bool fading = false;
};
