#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "manager/WealthSeams.h"

#include <vector>

namespace pb {
class StreetRushBuildingInfo;
}
namespace vela {
class VLArray;
namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
}  // namespace vela
class StreetOverlordItem;

// The street-overlord street: up to ten buildings along a scrolling street
// (item i is the building at position i), the treasure chest of each taken
// building, and the buttons of closing, the reset, the reset's gold and the
// rules. It lays the street out from StreetRushProxy on each list the
// server sends, redraws one building on a garrison or an opened chest,
// asks for a garrison (once at a time) when a taken building lacks one.
// Records whose position lies outside the ten slots are refused. Main
// thread only.
class StreetOverlordModeView : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kSlots = 10;
    static constexpr int kChestTagBase = 100;
    // Keeps the x a chest has.
    static constexpr int kKeepChestX = -100;
    // The garrison selection and the chest view above everything of the street.
    static constexpr int kTopZOrder = 2147483647;
    static constexpr int kGarrisonViewTag = 1001;

    static StreetOverlordModeView* create() { return vela::vlCreate<StreetOverlordModeView>(); }
    ~StreetOverlordModeView() override;
    const char* viewName() const override { return "StreetOverlordView"; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void updateInfo();
    void updateBuildingInfo(int position);
    void onGainStreetRushPrizeSuccess(int position);
    void updateTreasureChestsImage(int pos, const pb::StreetRushBuildingInfo* record, int x);
    void showSelectGarrisonGeneralView();
    static int byTypeGetWidth(int type);

    static void onTouchButtonRuleHandler();
    void onTouchButtonIncomeHandler();
    void onTouchButtonResetHandler();
    void onTouchItemHandler(StreetOverlordItem* item);
    void onTouchTreasureChestsHandler(vela::ui::ImageView* chest);
    void onConfirmGotoVip(ConfirmBoxResultType result);
    void onConfirmReset(ConfirmBoxResultType result);

    StreetOverlordItem* item(int pos) const;
    vela::ui::ImageView* chest(int pos) const;

private:
    void buildStreet();
    void onItemTouched(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onChestTouched(vela::VLObject* sender, vela::ui::TouchEventType type);
    // A two-button box answered by the member.
    void showResetBox(const std::string& text, void (StreetOverlordModeView::*answer)(ConfirmBoxResultType));

    vela::VLArray* items = nullptr;  // retained; index = position
    std::vector<vela::ui::ImageView*> chests;
    vela::ui::ScrollView* scroll = nullptr;
    vela::ui::Label* countdown = nullptr;
};
