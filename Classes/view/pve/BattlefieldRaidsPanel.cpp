/*
 * Lets the player sweep one map section once or ten times and shows the prizes. init takes the
 * chapter and section from the map and ties both buttons to sweep, which sends the request through
 * PVEProxy. The reply comes back as a notice observed from onEnter; it opens the prize panel as a
 * child and refreshes the ticket count, which is read from GoodsData each time and not kept here.
 */
#include "view/pve/BattlefieldRaidsPanel.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/PveNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/TimeData.h"
#include "model/proxy/PVEProxy.h"
#include "pb/pve.pb.h"
#include "view/pve/PveViewNotices.h"

#include <string>

using namespace vela;

namespace {

// The action power a run costs.
constexpr int kBossPower = 5;
constexpr int kSectionPower = 1;

}  // namespace

// Null when init fails, as it does for a null map; the half-built panel is deleted. A finished
// panel is autoreleased, so the caller must add or retain it.
CBattlefieldRaidsPanel* CBattlefieldRaidsPanel::create(const pb::PveMap* map)
{
    auto* panel = new CBattlefieldRaidsPanel();
    if (panel->init(map)) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool CBattlefieldRaidsPanel::init(const pb::PveMap* shownMap)
{
    if (!shownMap || !BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    map = shownMap;
    chapter = map->chapter();
    section = map->section();
    addDimLayer(-1);
    ui::Label* cost = nullptr;
    ui::Label* tip = nullptr;
    ui::Label* ticketName = nullptr;
    ui::Widget* ticketBox = nullptr;
    // The order matters: ticketBox has to be bound before the two labels are looked up inside it.
    if (!loadLayout("ui/battlefield_raids_view.json", viewDepth().widgetPriority()) || !bind(cost, "consume_tip_txt") ||
        !bind(tip, "tip_txt") || !bind(ticketBox, "bg1") || !bindIn(ticketText, ticketBox, "ticket_count_txt") ||
        !bindIn(ticketName, ticketBox, "ticket_name_txt") || !onTap("close_btn", [this] { close(); }) ||
        !onTap("count1_btn", [this] { sweep(1); }) || !onTap("count10_btn", [this] { sweep(10); })) {
        return false;
    }
    centreLayoutRoot();
    // The power of a single run, whichever button is pressed later; the figure is for display and
    // is not sent.
    cost->setText(
        LanguageManager::translate("BATTLEFIELD_RAIDS_TIP1", map->isbosslevel() ? kBossPower : kSectionPower).c_str());
    tip->setText(LanguageManager::translate("BATTLEFIELD_RAIDS_TIP2").c_str());
    ticketName->setText(LanguageManager::translate("BATTLEFIELD_RAIDS_TICKET_NAME").c_str());
    showTickets();
    return true;
}

int CBattlefieldRaidsPanel::tickets() const
{
    return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kSweepTicket, true);
}

void CBattlefieldRaidsPanel::showTickets()
{
    ticketText->setText(std::to_string(tickets()).c_str());
}

void CBattlefieldRaidsPanel::sweep(int count)
{
    sweepCount = count;
    const int32_t now = TimeData::getLocalTimeStamp(nullptr);
    // A second press within the same second or the next sends nothing: the first is on its way.
    if (lastSend == 0 || now - lastSend > 1) {
        PVEProxy::getInstance()->sendStartBattlefieldRaids(chapter, section, sweepCount);
        lastSend = now;
    }
    // Posted for a press that sent nothing as well.
    ModelNotices::kCheckNoParameterGuideCondition.post();
}

void CBattlefieldRaidsPanel::onStartBattlefieldRaidsSucceed(const pb::msg_StartBattlefieldRaidsRes& reply)
{
    // The prize panel's repeat asks a count of its own.
    sweepCount = PVEProxy::getInstance()->askedRaidsCount();
    // Without a prize panel the ticket count is still refreshed below.
    if (CBattlefieldRaidsPrizePanel* prizes =
            CBattlefieldRaidsPrizePanel::createSweep(reply, chapter, section, sweepCount)) {
        addChild(prizes);
        prizes->showAwardBox();
    }
    showTickets();
}

void CBattlefieldRaidsPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    // Zero stands for nothing sent yet, so the first press after entering goes out at once.
    lastSend = 0;
    observe(PveNotices::kStartBattlefieldRaidsSucceed, [this](const pb::msg_StartBattlefieldRaidsRes* reply) {
        if (reply) {
            onStartBattlefieldRaidsSucceed(*reply);
        }
    });
    // Tickets may have changed by then, so the label is read afresh.
    observe(PveViewNotices::kGainBattlefieldRaidsSucceed, [this] { showTickets(); });
}
