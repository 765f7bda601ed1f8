#pragma once

#include "base/BaseTouchLayer.h"
#include "view/pve/BattlefieldRaidsPrizePanel.h"

#include <cstdint>
#include <vector>

namespace pb {
class PveMap;
class msg_StartBattlefieldRaidsRes;
}  // namespace pb
namespace vela::ui {
class Label;
}

// The sweep pop-up of one won difficulty of a section, opened from its plan:
// the sweep tickets owned, what a run costs, and buttons that sweep once or
// ten times. The server decides whether the sweep is allowed; its reply is
// cut into runs of equal shares of the award list, which the sweep prize
// panel plays back over this one. Presses within a second of the last
// request send nothing. Main thread only.
//
//     plan->addChild(CBattlefieldRaidsPanel::create(map));
class CBattlefieldRaidsPanel : public BaseTouchLayer {
public:
    static constexpr int kSweepTicket = 426001;

    static CBattlefieldRaidsPanel* create(const pb::PveMap* map);
    const char* viewName() const override { return "BattlefieldRaidsPanel"; }
    using BaseTouchLayer::init;
    bool init(const pb::PveMap* map);
    void onEnter() override;

    void onStartBattlefieldRaidsSucceed(const pb::msg_StartBattlefieldRaidsRes& reply);

    int tickets() const;
    vela::ui::Label* ticketCount() const { return ticketText; }

private:
    void sweep(int count);
    void showTickets();

    int sweepCount = 1;
    int chapter = 0;
    int section = 0;
    int32_t lastSend = 0;
    const pb::PveMap* map = nullptr;
    vela::ui::Label* ticketText = nullptr;
};
