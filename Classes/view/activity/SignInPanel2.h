#pragma once

#include "base/BaseItemCell.h"
#include "base/BaseTouchLayer.h"
#include "manager/WealthSeams.h"
#include "model/data/SignInData.h"
#include "view/activity/ActivityRoutes.h"

class AnimationManager;
namespace vela::ui {
class ImageView;
class Label;
class LabelAtlas;
class ScrollView;
}  // namespace vela::ui

// One day of the sign-in calendar: the prize of the month's n-th sign-in,
// masked once it is earned (pos <= the month's count), glowing while it is
// the next one and today's sign-in is still open, with the VIP level from
// which it is doubled as a badge until it is earned. Main thread only.
class SignInPrizeCell : public BaseItemCell {
public:
    static constexpr const char* kGlowFile = "Animation/qinadaobigbang/qinadaobigbang.ExportJson";
    static constexpr const char* kMoneyFile = "Animation/jikatexiao/jikatexiao.ExportJson";

    using BaseItemCell::init;
    bool init(const char* background);
    void setSignInPrizeInfo(const SignInPrizeInfo& row);
    const SignInPrizeInfo& getSignInPrizeInfo() const { return prize; }
    // Applies the stored row again (after the count or the day changed).
    void updateInfo() { setSignInPrizeInfo(prize); }
    bool isPrizeGained() const;
    // The next sign-in earns this cell and today's is still open.
    bool isSignable() const;
    void setVIPLevel(int level);
    int getVIPLevel() const { return doubleVipLevel; }
    AnimationManager* animation() const { return currentAnimation; }

private:
    // Takes the old animation off the cell and keeps the new one (null: none).
    void replaceAnimation(AnimationManager* next);

    SignInPrizeInfo prize;
    vela::ui::ImageView* vipBadge = nullptr;
    vela::ui::ImageView* gainedMask = nullptr;
    AnimationManager* currentAnimation = nullptr;
    int doubleVipLevel = 0;
};

// The daily sign-in calendar: the month shown, this month's sign-in count
// and one cell per day of the month (rows of eight), each the prize of that
// sign-in. Releasing the glowing cell signs in (asking first, below the
// cell's doubling VIP level, whether to raise the VIP level instead); any
// other cell shows its goods' tips. The server's reply refreshes it; a new
// month rebuilds the grid. A touch outside the layout closes it, as does its
// close button. Main thread only.
class SignInPanel2 : public BaseTouchLayer {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr float kRowHeight = 106;

    static SignInPanel2* create() { return vela::vlCreate<SignInPanel2>(); }
    const char* viewName() const override { return ActivityRoutes::kSignInPanel2.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    // Builds the grid of the server's current month.
    void fillPrizeInfo();
    // The month's count and every cell again.
    void updateInfo();
    void onTouchCell(SignInPrizeCell* cell, vela::ui::TouchEventType type);
    void onConfirmGainPrize(ConfirmBoxResultType result);

    int shownMonth() const { return month; }

private:
    vela::ui::LabelAtlas* monthCount = nullptr;
    vela::ui::ScrollView* grid = nullptr;
    vela::ui::Label* totalCount = nullptr;
    int month = 0;
};

// The sign-in's rules: four lines of the language pack; any touch closes it.
class SignInRulePanel : public BaseTouchLayer {
public:
    static SignInRulePanel* create() { return vela::vlCreate<SignInRulePanel>(); }
    const char* viewName() const override { return "SignInRulePanel"; }
    // Over the calendar.
    ViewDepth viewDepth() const override { return ViewDepths::kPopup.above(); }
    using BaseTouchLayer::init;
    bool init() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
};
