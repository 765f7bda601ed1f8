#pragma once

#include "base/BaseTouchLayer.h"
#include "base/BaseTouchSprite.h"
#include "pb/battle.pb.h"

#include <vector>

class BaseButton;
class BaseTweenNumericIndicatorDelegate;
class HeadCell;
namespace vela::ui {
class Label;
class TouchGroup;
}  // namespace vela::ui

// The modal layer that closes a battle with a result from the server: a
// victory or defeat animation, then the character and the generals with
// their levels and experience, the gold earned and the mode's panel (the
// awards, the opponents of a matched battle, the elite glory, or the defeat
// hint), and the return button, which ends the battle for the mode's own
// scene. A battle without a won or lost result of our own (a draw, a loss of
// connection, a flight, a give-up, or no result of ours at all) shows the
// same sequence without an animation, with the defeat hint, so that the
// return button always comes. Main thread only.
class BattleSettlementView2 : public BaseTouchLayer {
public:
    static constexpr int kTopLevel = 60;
    static constexpr float kDesignWidth = 1280;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kSettleDelay = 1.2f;

    // The battle's mode (a pb::BattleMode value) and the result (copied; null: none of ours).
    static BattleSettlementView2* create(int mode, const pb::msg_BattleResultBro* result);
    ~BattleSettlementView2() override;
    const char* viewName() const override { return "BattleSettlementView"; }
    using BaseTouchLayer::init;
    virtual bool init(int mode, const pb::msg_BattleResultBro& result);
    void onEnter() override;
    void onExit() override;

    void setIsEliteTraining(bool training) { eliteTraining = training; }

    void onMainAnimationCompleted();
    void onSettlement(float dt);
    void onDelayShowButton(float dt);
    void showReturnButton();
    void onShowStarAni();
    void createInfoBase();
    void onTweenGold(int gold);
    void onTouchButtonReturnHandler(vela::VLObject* sender, VLTouchEventType event);

    // Our own result, or null.
    const pb::PlayerBattleResult* ownResult() const;
    bool isWon() const { return won; }
    const std::vector<HeadCell*>& getHeadCells() const { return headCells; }
    BaseButton* getReturnButton() const { return returnButton; }
    vela::ui::TouchGroup* getSettlementGroup() const { return settlementGroup; }
    // The awards with equal goods merged, as the strip shows them.
    static std::vector<pb::PD_GameAwardInfo> mergedAwards(const pb::PlayerBattleResult& own);

private:
    void playMainAnimation(const pb::PlayerBattleResult& own);
    void showCharacterCell(const pb::PlayerBattleResult& own);
    void showGeneralCell(HeadCell* cell, const pb::PlayerBattleResult_PlayerGeneralResult& general);
    // The arena's prize money on a prize panel over the settlement.
    void showArenaPrize(int money);
    void addReadyCell(int count, const char* icon);
    void showOpponents();
    void showEliteLabels(vela::ui::Widget* base, const std::vector<pb::PD_GameAwardInfo>& awards);

    int mode = 0;
    pb::msg_BattleResultBro result;
    BaseTweenNumericIndicatorDelegate* goldTween = nullptr;  // owned
    vela::ui::Label* goldLabel = nullptr;
    vela::ui::Widget* headCellBase = nullptr;
    bool won = false;
    std::vector<HeadCell*> headCells;  // in the head-cell panel
    std::vector<vela::ui::Widget*> readyCells;
    std::vector<const pb::PlayerBattleResult*> opponents;
    vela::ui::TouchGroup* settlementGroup = nullptr;
    BaseButton* returnButton = nullptr;
    int starsShown = 0;
    bool eliteTraining = false;
    // The sequence starts when the view first enters the scene.
    bool started = false;
};
