#pragma once

#include "base/BaseTouchLayer.h"
#include "base/ViewDepths.h"
#include "manager/WealthSeams.h"

#include <utility>
#include <vector>

namespace pb {
class PD_GameAwardInfo;
class msg_StartBattlefieldRaidsRes;
}  // namespace pb
namespace vela::ui {
class Button;
class Label;
class ListView;
class LoadingBar;
}  // namespace vela::ui
class CBattlefieldRaidsPrizeItem;

// One goods prize of a sweep run.
struct BattlefieldRaidsAwardGoods {
    int templateId = 0;
    int count = 0;
};

// One sweep run's experience, gold and goods.
struct BattlefieldRaidsAwardInfo {
    int experience = 0;
    int gold = 0;
    std::vector<BattlefieldRaidsAwardGoods> goods;

    // Adds an award entry's positive experience and gold, and its goods to those of the same template.
    void add(const pb::PD_GameAwardInfo& entry);

    static constexpr int kMaxRuns = 10;

    // The reply's totalCount, bounded by the runs asked (at most kMaxRuns):
    // a larger count is logged and cut, so a bad reply builds no more rows.
    static int runsOf(const pb::msg_StartBattlefieldRaidsRes& reply, int asked);

    // The reply's award list cut into its runs (runsOf), one share a run:
    // each run's entry of experience and gold begins its share (its
    // experience and its gold may come in two entries, one of each) and the
    // goods entries after it belong to it, so a run that dropped no goods
    // keeps its own experience and gold. Awards of more runs than the reply
    // counts are logged and shown with the last run; runs past the list stay
    // empty. Goods of one template add up. A reply of no runs gives none.
    static std::vector<BattlefieldRaidsAwardInfo> split(const pb::msg_StartBattlefieldRaidsRes& reply, int asked);
};

// The playback of a sweep: a bar fills in 0.9 s for each run, then the
// run's row (its number, or the tower's floor, with experience, gold and
// goods) joins the list, which scrolls down to it; after the last the bar
// says the sweep is done, the collect button shows, and for a section's
// sweep the vouchers left and the button that sweeps again, greyed when no
// battle of the section and no reset is left today. No section's sweep is
// played back while the guide runs (create gives null).
// The repeat sweeps as many runs as battles and vouchers are left (one after
// a single sweep), at most one request a second, and closes the panel; with
// no battle left it offers the day's next reset, and the reset's success
// closes the panel. Leaving the scene, however it leaves, posts
// "GainBattlefieldRaidsSucceed". Main thread only.
class CBattlefieldRaidsPrizePanel : public BaseTouchLayer {
public:
    static constexpr int kPve = 0;
    static constexpr int kTower = 1;
    static constexpr float kRunSeconds = 0.9f;
    static constexpr float kScrollSeconds = 0.5f;
    // The collect button's x alone and beside the repeat button.
    static constexpr float kGainAloneX = 307;
    static constexpr float kGainBesideX = 190;

    static CBattlefieldRaidsPrizePanel* create(int mode);
    // A section's sweep reply played back: the panel of its runs (split),
    // not yet added; null when the reply holds no run or no panel is made.
    static CBattlefieldRaidsPrizePanel* createSweep(const pb::msg_StartBattlefieldRaidsRes& reply, int chapter,
                                                    int section, int asked);
    const char* viewName() const override { return "CBattlefieldRaidsPrizePanel"; }
    ViewDepth viewDepth() const override { return ViewDepths::kTips; }
    using BaseTouchLayer::init;
    bool init(int mode) override;
    void update(float dt) override;

    void setSweep(int chapter, int section, int count);
    // A tower sweep's floors, one a run in run order: its rows and progress are numbered by them.
    void setSections(std::vector<int> floors) { sections = std::move(floors); }
    void addAward(const BattlefieldRaidsAwardInfo& run) { queue.push_back(run); }
    // Plays the first queued run; nothing without one.
    void showAwardBox();

    int shownRows() const { return static_cast<int>(rows.size()); }
    bool isPlaying() const { return running; }
    CBattlefieldRaidsPrizeItem* row(int index) const { return rows[index]; }

private:
    void startRaids();
    // The progress text for the run shown (its number, or the tower's floor).
    void setRaidsCount(int label);
    void updateRaidsProgress(float dt);
    // The run played: its row, then the next run, or the end.
    void dropAwardGoodsComplete();
    // The number the current run shows: its place for a section's sweep, its floor for the tower's.
    int runLabel() const;
    // Battles of the section left today; a section without a daily limit has a full sweep's.
    int battlesLeft() const;
    bool canSweepAgain() const;
    void showAward(const BattlefieldRaidsAwardInfo& run);
    void onGain();
    void onContinue();
    // The runs the repeat asks: the battles left today and the vouchers, the smaller; one after a single sweep.
    int repeatCount() const;
    void offerReset();
    void onConfirmReset(ConfirmBoxResultType result);
    void onEnter() override;
    void onExit() override;

    int mode = kPve;
    int chapter = 0;
    int section = 0;
    int sweepCount = 1;
    long lastSendTime = 0;  // device-clock seconds of the last repeat sent, 0 for none
    vela::ui::LoadingBar* progress = nullptr;
    vela::ui::Label* progressText = nullptr;
    vela::ui::ListView* list = nullptr;
    vela::ui::Button* gain = nullptr;
    vela::ui::Button* again = nullptr;
    vela::ui::Label* ticketCount = nullptr;
    vela::ui::Label* ticketText = nullptr;
    bool running = false;
    float elapsed = 0;
    std::vector<int> sections;
    std::vector<BattlefieldRaidsAwardInfo> queue;
    BattlefieldRaidsAwardInfo current;
    std::vector<CBattlefieldRaidsPrizeItem*> rows;  // held by the list
};
