#pragma once

#include "view/activity/ActivityCenterPages.h"

namespace vela::ui {
class Button;
class LabelAtlas;
}  // namespace vela::ui

// One free action power prize (noon 7001 or night 7002): 60 action power,
// claimable inside its window of the server's clock, once a day.
class GiffGaffPowerViewItem : public vela::ui::Widget {
public:
    static constexpr int kPower = 60;

    static GiffGaffPowerViewItem* create() { return vela::vlCreate<GiffGaffPowerViewItem>(); }
    bool init() override;
    void setInfo(int prizeId, int activityType);
    vela::ui::Button* gainButton() const { return gain; }
    int prizeId() const { return prize; }

private:
    void onTouchCell(vela::ui::TouchEventType type);

    ViewLayout layout;
    vela::ui::Label* title = nullptr;
    vela::ui::ImageView* gainedImage = nullptr;
    vela::ui::ImageView* lightBg = nullptr;
    vela::ui::ImageView* greyBg = nullptr;
    vela::ui::Button* gain = nullptr;
    vela::ui::ImageView* cell = nullptr;
    vela::ui::LabelAtlas* amount = nullptr;
    int type = 0;
    int prize = 0;
};

// The free action power page (type 7): the noon and the night row, and a
// prompt naming the next window a claim is open in.
class GiffGaffPowerView : public BaseActivityCenterType1Page {
public:
    static constexpr int kType = 7;
    static constexpr int kNoon = 7001;
    static constexpr int kNight = 7002;

    static GiffGaffPowerView* create(const std::string& layoutFile)
    {
        return vela::vlCreate<GiffGaffPowerView>(layoutFile, kType);
    }
    void refreshView() override;
    void showView() override;
    GiffGaffPowerViewItem* noonRow() const { return noon; }
    GiffGaffPowerViewItem* nightRow() const { return night; }

private:
    GiffGaffPowerViewItem* noon = nullptr;
    GiffGaffPowerViewItem* night = nullptr;
};
