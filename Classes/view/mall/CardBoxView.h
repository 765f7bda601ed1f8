#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui
class CardBoxCoverView;

// One draw counter of the card shop ("ui/draw_card_box.json"): under its
// sliding cover (the title, description, picture and remaining-times text),
// the one-draw and ten-draw buttons with their prices and units, a free-draw countdown ticking each second ("HH:MM:SS",
// days counted in hours) while above 0, after which the one-draw's free tip
// replaces its price, a remaining-times text and tips. It knows no rule:
// its owner sets every text and time and hears the two buttons. After a
// draw touch (or on "DELAY_ENABLE_BUTTON") both draw buttons of the shop stop
// taking touches for 3 s, or until the draw result is collected
// ("TOUCH_GAIN_DRAW_CARD_PRIZE_BUTTON").
// Main thread only.
class CardBoxView : public vela::ui::TouchGroup {
public:
    using Listener = std::function<void(CardBoxView* box)>;
    static constexpr float kButtonPause = 3.0f;

    static CardBoxView* create() { return vela::vlCreate<CardBoxView>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void addTouchEventListener(Listener one, Listener ten);
    void setImages(const char* title, const char* description, const char* picture);
    void setRemainTimesInfo(const std::string& text);
    void setTipsOneText(const std::string& text);
    void setTipsTenText(const std::string& text);
    void setTipsOneAdvanceText(const std::string& text);
    void setTipsOneAdvanceRemainTimes(int left);
    void setPrice(int one, int ten);
    void setPriceUnitText(const std::string& one, const std::string& ten);
    // Seconds until the free one-draw; 0 or less shows the free tip.
    void setCountdownTime(int64_t seconds);
    // Stopped: no tick, the tip and the price both shown, no countdown.
    void stopCountdown(bool stop);
    void delayEnableButton();
    void enableButtons(bool enabled);
    void activateCardBox(bool active);
    void showFreeReminder(bool shown);
    void openCover(bool open);
    void setTag(int tag) override;
    void setTouchPriority(int priority) override;
    CardBoxCoverView* cover() const { return boxCover; }

    int64_t countdownSeconds() const { return countdown; }
    void updateCountdown();

private:
    void showCountdown();

    ViewLayout layout;
    Listener onOne;
    Listener onTen;
    vela::ui::Button* buttonOne = nullptr;
    vela::ui::Button* buttonTen = nullptr;
    vela::ui::Widget* countdownBase = nullptr;
    vela::ui::Widget* priceOne = nullptr;
    vela::ui::Widget* remainTimesBase = nullptr;
    CardBoxCoverView* boxCover = nullptr;
    vela::ui::Label* tipsOne = nullptr;
    vela::ui::Label* tipsAdvance = nullptr;
    vela::ui::Label* tipsTen = nullptr;
    vela::ui::Label* countdownLabel = nullptr;
    int64_t countdown = 0;
    bool stopped = false;
    std::vector<vela::VLNotificationSubscription> observations;
};
