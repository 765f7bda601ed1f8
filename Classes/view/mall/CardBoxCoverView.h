#pragma once

#include "base/ViewLayout.h"
#include "misc_nodes/VLClippingNode.h"

#include <memory>
#include <string>

namespace vela::ui {
class Button;
class ImageView;
class Label;
class TouchGroup;
}  // namespace vela::ui
class BaseRemindFlagDelegate;

// The sliding lid of a card box ("ui/draw_card_cover.json"), clipped to the
// box: a top part with the box's title, description and picture and a view
// button, and a bottom part with the remaining-times text. The button slides
// the two parts apart in 0.2 s to show the draw buttons below, and back.
// While the box is locked the button is grey and hidden behind the lock's
// tips; a red dot on it tells of a free draw. Main thread only.
class CardBoxCoverView : public vela::VLClippingNode {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kTopSlide = 350;
    static constexpr float kBottomSlide = 60;

    static CardBoxCoverView* create() { return vela::vlCreate<CardBoxCoverView>(); }
    CardBoxCoverView();
    ~CardBoxCoverView() override;
    bool init() override;
    // The cover's touches come just before those of its box's (at the priority given).
    void setTouchPriority(int boxPriority);

    void setTitleImage(const char* file);
    void setDescriptionImage(const char* file);
    void setImage(const char* file);
    void setRemainTimesInfo(const std::string& text);
    void showFreeReminder(bool shown);
    void activateButton(bool active);
    // Nothing when the cover already is so.
    void openCover(bool open);

    bool isOpened() const { return opened; }
    bool isReminderShown() const;
    vela::ui::Button* button() const { return coverButton; }
    vela::ui::Widget* topCover() const { return top; }
    vela::ui::Widget* lockTips() const { return activateLimitTips; }

private:
    void onTouchCoverButtonHandler();
    void switchButtonText();

    ViewLayout layout;
    vela::ui::TouchGroup* group = nullptr;
    vela::ui::Widget* top = nullptr;
    vela::ui::Widget* bottom = nullptr;
    vela::ui::Widget* activateLimitTips = nullptr;
    vela::ui::ImageView* title = nullptr;
    vela::ui::ImageView* description = nullptr;
    vela::ui::ImageView* picture = nullptr;
    vela::ui::Button* coverButton = nullptr;
    vela::ui::Label* remainText = nullptr;
    vela::VLNode* buttonText = nullptr;
    std::unique_ptr<BaseRemindFlagDelegate> remind;
    bool opened = false;
};
