#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "manager/WealthSeams.h"

class PrizeItemCell;
namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui

// The live seal instance mode: one of three difficulties (the character's
// level picks it each time the panel enters), the two award goods and the
// level the difficulty needs, the entries left today, buying more (as many
// a day as the VIP level allows, at a price rising through the day) and the
// way into the battle (chapter 301, the difficulty's section, battle mode 7)
// through the pre-battle formation panel. It slides down from the top and
// back up. Main thread only.
class SatanSealPanel : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kChapter = 301;
    static constexpr int kBattleMode = 7;
    static constexpr int kTopDifficulty = 3;
    static constexpr int kLastVipLevel = 15;
    static constexpr const char* kShownName = "TranscripLiveModeView";

    static SatanSealPanel* create() { return vela::vlCreate<SatanSealPanel>(); }
    const char* viewName() const override { return "SatanSealPanel"; }
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    // The level a difficulty needs (0: none), the difficulty a level opens on (0 above level 60: kept).
    static int levelNeeded(int difficulty);
    static int difficultyOfLevel(int level);
    // The two award goods of a difficulty (0: none).
    static int awardOf(int difficulty, int index);

    void onUpdateInfo();
    void onTouchLeftHandler();
    void onTouchRightHandler();
    void onTouchGotoGameHandler();
    void onTouchAddCountHandler();
    void onClose();
    int getBuyEnterCount() const;
    int getBuyCountNeedMoney() const;

    int difficulty() const { return chosen; }
    vela::ui::Button* enterButton() const { return gotoGame; }
    PrizeItemCell* awardCell(int index) const;

private:
    static void onConfirmEnterCountHandler(ConfirmBoxResultType result);
    static void onGotoVipViewHandler(ConfirmBoxResultType result);
    void clearStaleDayPurchases() const;

    int chosen = 0;
    vela::ui::Widget* right = nullptr;
    vela::ui::Button* gotoGame = nullptr;
    vela::ui::Label* remainCount = nullptr;
    vela::ui::Button* addCount = nullptr;
    vela::ui::Label* timeLimit = nullptr;
    vela::ui::Label* difficultyLabel = nullptr;
    vela::ui::Label* levelLabel = nullptr;
};
