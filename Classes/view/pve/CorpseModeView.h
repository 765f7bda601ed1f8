#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "manager/WealthSeams.h"

#include <vector>

namespace pb {
class PveMap;
}
namespace vela::ui {
class Button;
class Label;
class ScrollView;
}  // namespace vela::ui

// One difficulty of the corpse mode: its section of chapter 201 and the
// character level that opens it. The map is looked up by chapter and
// section each time, never kept.
struct Config_pass {
    int index = 0;
    int level = 0;
    int chapter = 0;
    int section = 0;

    const pb::PveMap* map() const;
};

// The corpse mode: five difficulties picked with the arrows (wrapping at
// either end), each with the level that opens it, the goods it can drop and
// the day's battles left; more battles are bought for money within the VIP
// level's purchases a day, and the battle starts at once (no formation
// panel). The server decides every purchase and start; the counts shown are
// the character record's. It takes every touch while it is shown. Main
// thread only.
class CorpseModeView : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kChapter = 201;
    static constexpr int kLevels[] = {10, 20, 30, 40, 50};
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kCellStep = 10;
    static constexpr float kCellY = 52;
    static constexpr float kListCellWidth = 124;
    static constexpr float kListHeight = 100;
    static constexpr float kLevelTextSize = 25;

    static CorpseModeView* create() { return vela::vlCreate<CorpseModeView>(); }
    const char* viewName() const override { return "TranscripCorpseModeView"; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void initConfig();
    // Shows the current difficulty, its index wrapped into the five first.
    void onUpdateInfo();

    int difficulty() const { return current; }
    const std::vector<Config_pass>& difficulties() const { return passes; }
    vela::ui::ScrollView* goodsList() const { return goods; }
    vela::ui::Button* gotoButton() const { return gotoGame; }
    // The level text shown in place of the start button, or null.
    vela::VLNode* levelLimitText() const;

private:
    void onTouchLeftHandler();
    void onTouchRightHandler();
    void onTouchAddCountHandler();
    void onTouchGotoGameHandler();
    void onClose();
    void onGotoVipViewHandler(ConfirmBoxResultType result);
    void onConfirmBuyTimesHandler(ConfirmBoxResultType result);
    void showBox(const std::string& text, void (CorpseModeView::*answer)(ConfirmBoxResultType));
    void showGoods(const Config_pass& pass);
    // The goods cells grow in; only on screen, where their actions end.
    void growGoods();

    int current = 0;
    vela::ui::Widget* right = nullptr;
    vela::ui::Label* difficultyText = nullptr;
    vela::ui::Label* remainCount = nullptr;
    vela::ui::Label* timeLimit = nullptr;
    vela::ui::Button* gotoGame = nullptr;
    vela::ui::ScrollView* goods = nullptr;
    std::vector<Config_pass> passes;
    bool closing = false;
};
