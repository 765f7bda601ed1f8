#pragma once

#include "Studio/GUI/UIWidgets/UIImageView.h"

#include <deque>

namespace vela::ui {
class Label;
}

// The kinds of the hall's reminders.
enum ModuleViewFlag {
    MODULE_VIEW_FLAG_NONE = 0,
    SOLDIER_UPGRADE_REMINDER = 1,
    FASHION_STRENGTHEN_REMINDER = 2,
    NEW_FASHION_REMINDER = 3,
};

// The hall's reminder bar: a queue of reminder kinds without repeats. It
// slides up by its own height to show the translated message of the first
// kind, a tap shows the next one, and it takes itself off its parent when a
// tap or a removal leaves nothing queued. A tap during the slide-in shows
// nothing further. Main thread only.
class RemindBarView : public vela::ui::ImageView {
public:
    static constexpr const char* kBarImage = "module/RookieGuide/reminder_bar.png";
    static constexpr const char* kShineFile = "Animation/pingmushuaxin/pingmushuaxin.ExportJson";
    static constexpr const char* kShineName = "pingmushuaxin";
    static constexpr float kSlideSeconds = 0.2f;

    static RemindBarView* create();
    // The language key of a kind's message; null for an unknown kind.
    static const char* messageKeyOf(ModuleViewFlag flag);

    bool init() override;
    void onExit() override;

    void pushReminderFlag(ModuleViewFlag flag);
    void removeReminderFlag(ModuleViewFlag flag);
    bool isExistFlag(ModuleViewFlag flag) const;
    // Shows the next kind, when no slide-in runs and one is queued.
    void updateInfo();
    void onActionComplete();
    void onTouchHandler(vela::VLObject* sender, vela::ui::TouchEventType event);

    ModuleViewFlag currentFlag() const { return current; }
    vela::ui::Label* messageLabel() const { return message; }
    vela::VLPoint hiddenPosition() const;

private:
    vela::ui::Label* message = nullptr;
    std::deque<ModuleViewFlag> queue;
    ModuleViewFlag current = MODULE_VIEW_FLAG_NONE;
    bool ready = true;
};
