#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"

namespace vela::ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class LoadingBar;
class TextField;
}  // namespace vela::ui
class BaseTweenNumericIndicatorDelegate;
class LevelOpenView;

// The hall's player header in the upper left corner: head picture by
// gender, name, level, fighting power, gold and money, action power with its
// bar (below 6 points, the time to the next point in its place), VIP level, the elite rank badge, the buttons to buy
// action power and to open the VIP view and the mall's recharge tab, and under it the next feature a higher level
// opens. It starts just above the screen and slides down on entering; it redraws from the player record on the model's
// notices. Main thread only.
class CharacterInfoView : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kTopLevel = 60;
    static constexpr int kCountdownBelow = 6;

    static CharacterInfoView* create() { return vela::vlCreate<CharacterInfoView>(); }
    ~CharacterInfoView() override;
    const char* viewName() const override { return "CharacterInfoView"; }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onUpdatePlayerInfo(vela::VLObject* object);
    void onUpdatePlayerFortuneInfo(vela::VLObject* object);
    // Below kCountdownBelow points the action-power label shows the time to
    // the next point ("%02d:%02d"); from it on the label is left alone.
    void onUpdateActionPowerCountdown(vela::VLObject* object);
    void onTweenFightPower(int number);
    void onBuySinew();

    // The action-power bar's percent for a level: 100 x min(1, power / (level + 100)), cut to a whole
    // number; 0 when that limit is 0 or less.
    static int actionPowerPercent(int actionPower, int level);

private:
    void showVip(int vipLevel);
    void showExperience(int current, int next);

    vela::ui::Widget* root = nullptr;
    vela::ui::ImageView* headPicture = nullptr;
    vela::ui::ImageView* vipFlag = nullptr;
    vela::ui::ImageView* noVipBadge = nullptr;
    vela::ui::LabelAtlas* level = nullptr;
    vela::ui::LabelAtlas* fightPower = nullptr;
    vela::ui::LabelAtlas* vipLevel = nullptr;
    vela::ui::Label* name = nullptr;
    vela::ui::TextField* gold = nullptr;
    vela::ui::TextField* money = nullptr;
    vela::ui::Label* experience = nullptr;
    vela::ui::Label* actionPower = nullptr;
    vela::ui::Label* actionPowerCountdown = nullptr;
    vela::ui::LoadingBar* experienceBar = nullptr;
    vela::ui::LoadingBar* actionPowerBar = nullptr;
    vela::ui::ImageView* rankBadge = nullptr;
    vela::ui::Button* vipButton = nullptr;
    LevelOpenView* levelOpen = nullptr;
    BaseTweenNumericIndicatorDelegate* fightPowerTween = nullptr;  // owned
};
