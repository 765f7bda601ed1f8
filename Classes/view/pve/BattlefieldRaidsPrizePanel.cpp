/*
 * Turns a sweep reply into runs and plays them back one at a time. createSweep splits the reply
 * and queues the shares; playback waits for showAwardBox, which moves the first share into current
 * and starts the bar. update drives updateRaidsProgress until the bar is full, then
 * dropAwardGoodsComplete adds the row and calls showAwardBox again, until the queue is empty and
 * the buttons appear. The number of rows doubles as the run counter, so a run's row has to be
 * added before the next run starts. From there onContinue sends a repeat or leads to a reset.
 */
#include "view/pve/BattlefieldRaidsPrizePanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "base/ViewNotices.h"
#include "manager/DataManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/PveNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/GuideEngine.h"
#include "model/proxy/PVEProxy.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"
#include "tips/TipsManager.h"
#include "view/pve/BattlefieldRaidsPrizeItem.h"
#include "view/pve/PVESectionInfoView.h"
#include "view/pve/PveViewNotices.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

using namespace vela;

namespace {

// Sections above this number are the harder difficulties, whose runs cost more action power.
constexpr int kHarderSections = 100;

// The day's next reset's price, as the server charges it.
int resetPrice(int resetsToday)
{
    constexpr int tiers = static_cast<int>(std::size(PVESectionInfoView::kResetPrices));
    // The count of resets already used is the index of the next price: none used gives the first
    // price, and counts past the table keep paying the last.
    return PVESectionInfoView::kResetPrices[std::clamp(resetsToday, 0, tiers - 1)];
}

int resetsToday(int chapter, int section)
{
    const pb::PveBattleRecord* record = PVEData::getInstance()->getPVEBattleRecord(chapter, section);
    // A section without a battle record counts as never reset today.
    return record ? record->todayresettimes() : 0;
}

}  // namespace

void BattlefieldRaidsAwardInfo::add(const pb::PD_GameAwardInfo& entry)
{
    // Negative amounts count as zero, so a bad entry can't lower what earlier entries added. This
    // comes before the goods check because an entry without goods may still carry experience or
    // gold.
    experience += std::max(0, entry.experience());
    gold += std::max(0, entry.gold());
    if (entry.goodstemplateid() <= 0 || entry.goodscount() <= 0) {
        return;
    }
    // A linear search keeps the goods in the order they first appear, which is the order of the
    // row's cells.
    auto same = std::find_if(goods.begin(), goods.end(), [&](const BattlefieldRaidsAwardGoods& kind) {
        return kind.templateId == entry.goodstemplateid();
    });
    if (same != goods.end()) {
        same->count += entry.goodscount();
    } else {
        goods.push_back({entry.goodstemplateid(), entry.goodscount()});
    }
}

int BattlefieldRaidsAwardInfo::runsOf(const pb::msg_StartBattlefieldRaidsRes& reply, int asked)
{
    // Both limits apply: 12 asked gives a bound of 10, and 1 asked with a reply of 10 gives 1. A
    // negative count in the reply passes through here and is raised to zero by split.
    const int bound = std::clamp(asked, 0, kMaxRuns);
    if (reply.totalcount() > bound) {
        VLLog("BattlefieldRaidsAwardInfo: a sweep reply of %d runs for %d asked; %d shown", reply.totalcount(), asked,
              bound);
        return bound;
    }
    return reply.totalcount();
}

std::vector<BattlefieldRaidsAwardInfo> BattlefieldRaidsAwardInfo::split(const pb::msg_StartBattlefieldRaidsRes& reply,
                                                                        int asked)
{
    std::vector<BattlefieldRaidsAwardInfo> shares;
    const size_t runs = static_cast<size_t>(std::max(0, runsOf(reply, asked)));
    if (runs == 0) {
        // Leaving here guarantees room for at least one share, so the first entry opens one and
        // shares.back() below is valid.
        return shares;
    }
    // Whether the last share still takes a run's entry of the kind it lacks (its experience, or its gold, sent
    // apart): until it takes goods, or an entry of neither.
    bool open = false;
    bool surplus = false;
    for (const pb::PD_GameAwardInfo& entry : reply.awardlist()) {
        const bool experience = entry.experience() > 0;
        const bool gold = entry.gold() > 0;
        const bool goods = entry.goodstemplateid() > 0 && entry.goodscount() > 0;
        const bool award = experience || gold;
        // A run's entry of experience and gold heads its share and its goods follow it; an entry of neither
        // and no goods is a run that won nothing.
        const bool starts =
            shares.empty() || (!award && !goods) ||
            (award && (!open || (experience && shares.back().experience > 0) || (gold && shares.back().gold > 0)));
        // With two runs, the entries experience 50, gold 20, one goods, then experience 50 with
        // gold 20 give two shares. The gold joins the open first share, the goods close it, and
        // the last entry finds it closed and starts the second. Had the second entry been
        // experience again, it would have started a share itself, since the first already had
        // some.
        if (starts && shares.size() < runs) {
            shares.emplace_back();
        } else if (starts) {
            surplus = true;  // shown with the last run: nothing granted goes unshown
        }
        shares.back().add(entry);
        // An entry with both an award and goods closes its share at once, as does an entry of
        // neither, so the next award starts a new run.
        open = award && !goods;
    }
    if (surplus) {
        VLLog(
            "BattlefieldRaidsAwardInfo: a sweep reply of more runs' awards than its %zu runs; the rest shown with "
            "the last",
            runs);
    }
    // Runs past the list won nothing the reply names.
    shares.resize(runs);
    return shares;
}

CBattlefieldRaidsPrizePanel* CBattlefieldRaidsPrizePanel::create(int mode)
{
    auto* panel = new CBattlefieldRaidsPrizePanel();
    if (panel->init(mode)) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

CBattlefieldRaidsPrizePanel* CBattlefieldRaidsPrizePanel::createSweep(const pb::msg_StartBattlefieldRaidsRes& reply,
                                                                      int chapter, int section, int asked)
{
    const std::vector<BattlefieldRaidsAwardInfo> runs = BattlefieldRaidsAwardInfo::split(reply, asked);
    // The empty check comes first, so that no panel is built for a reply without runs.
    CBattlefieldRaidsPrizePanel* panel = runs.empty() ? nullptr : create(kPve);
    if (panel) {
        // The runs asked, not the runs replied, are kept: repeatCount uses them to tell a single
        // sweep from a larger one.
        panel->setSweep(chapter, section, asked);
        for (const BattlefieldRaidsAwardInfo& run : runs) {
            panel->addAward(run);
        }
    }
    return panel;
}

bool CBattlefieldRaidsPrizePanel::init(int shownMode)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    // Set before the guide check below, which depends on it; a tower sweep is played back even
    // while the guide runs.
    mode = shownMode;
    // A section's sweep during the guide goes on without its playback.
    if (mode == kPve && GuideEngine::current().isActived()) {
        return false;
    }
    addDimLayer(-1);
    if (!loadLayout("ui/battlefield_raids_prize_view.json", viewDepth().widgetPriority()) ||
        !bind(progress, "progress_bar") || !bind(progressText, "progress_txt") || !bind(list, "award_layer") ||
        !bind(gain, "gain_btn") || !bind(again, "continue_battle") || !bind(ticketText, "text") ||
        !bindIn(ticketCount, ticketText, "raids_num") || !onTap("gain_btn", [this] { onGain(); }) ||
        !onTap("continue_battle", [this] { onContinue(); })) {
        return false;
    }
    centreLayoutRoot();
    // Nothing can be collected or repeated while runs are playing; dropAwardGoodsComplete turns
    // these widgets on, the last three for a section's sweep alone.
    gain->setVisible(false);
    gain->setTouchEnabled(false);
    ticketCount->setEnabled(false);
    ticketText->setEnabled(false);
    again->setEnabled(false);
    return true;
}

void CBattlefieldRaidsPrizePanel::setSweep(int sweptChapter, int sweptSection, int count)
{
    chapter = sweptChapter;
    section = sweptSection;
    sweepCount = count;
}

void CBattlefieldRaidsPrizePanel::showAwardBox()
{
    if (queue.empty()) {
        return;
    }
    // Copied out before the erase, which destroys the queued element. showAward reads the copy
    // when the bar is full.
    current = queue.front();
    queue.erase(queue.begin());
    startRaids();
}

void CBattlefieldRaidsPrizePanel::startRaids()
{
    running = true;
    elapsed = 0;
    progress->setPercent(0);
    // The finished run's row is already in rows by now, so runLabel gives the number of the run
    // that is starting.
    setRaidsCount(runLabel());
    scheduleUpdate();
}

void CBattlefieldRaidsPrizePanel::setRaidsCount(int label)
{
    progressText->setText(
        LanguageManager::translate(
            mode == kTower ? "BATTLEFIELD_RAIDS_PROGRESS_TXT_1" : "BATTLEFIELD_RAIDS_PROGRESS_TXT", label)
            .c_str());
}

int CBattlefieldRaidsPrizePanel::runLabel() const
{
    // Rows finished so far, which is also the zero-based place of the current run. With floors 12
    // and 13 and one row shown, the tower's label is 13; a run past the floors given is labelled
    // 0.
    const size_t shown = rows.size();
    if (mode == kTower) {
        return shown < sections.size() ? sections[shown] : 0;
    }
    return static_cast<int>(shown) + 1;
}

int CBattlefieldRaidsPrizePanel::battlesLeft() const
{
    PVEData* pve = PVEData::getInstance();
    const pb::PveMap* map = pve->getPveMap(chapter, section);
    if (!map) {
        return 0;
    }
    // A section without a daily limit always has a full sweep's runs left.
    if (map->dailymaxjoingcount() <= 0) {
        return BattlefieldRaidsAwardInfo::kMaxRuns;
    }
    // Battles fought can exceed the limit: 7 fought of 5 gives 0, not -2.
    return std::max(0, map->dailymaxjoingcount() - pve->getPveTodayBattleCount(chapter, section));
}

// No battle of the section left today and no reset left to buy one back: nothing to sweep again.
bool CBattlefieldRaidsPrizePanel::canSweepAgain() const
{
    return battlesLeft() > 0 || DataManager::sharedDataManager()->validatePveReset({chapter, section}, true) != 2;
}

void CBattlefieldRaidsPrizePanel::update(float dt)
{
    if (running) {
        updateRaidsProgress(dt);
    }
}

void CBattlefieldRaidsPrizePanel::updateRaidsProgress(float dt)
{
    elapsed += dt;
    // At 0.45 s this is 50 and the bar shows 51. The run ends once it reaches 99, just under 0.9
    // s. A long frame that overshoots still gives 100.
    const int percent = elapsed >= kRunSeconds ? 100 : static_cast<int>(elapsed / kRunSeconds * 100);
    // One point ahead: the bar is full on the frame it reads 99. Counted here, not read back from the bar,
    // which keeps its value when it has no picture.
    const int shown = std::min(percent + 1, 100);
    progress->setPercent(shown);
    if (shown < 100) {
        return;
    }
    // Both steps must come before dropAwardGoodsComplete, which may start the next run and
    // schedule the update again; done afterwards, they would stop that run on its first frame.
    running = false;
    unscheduleUpdate();
    dropAwardGoodsComplete();
}

void CBattlefieldRaidsPrizePanel::dropAwardGoodsComplete()
{
    // Comes before the queue is looked at, because the new row moves runLabel on to the next run.
    showAward(current);
    if (!queue.empty()) {
        showAwardBox();
        return;
    }
    progressText->setText(LanguageManager::translate("BATTLEFIELD_RAIDS_COMPLETED_TXT").c_str());
    gain->setVisible(true);
    gain->setTouchEnabled(true);
    // The place for a tower sweep, where the button stands alone; the branch below moves it aside
    // for the repeat button.
    gain->setPositionX(kGainAloneX);
    if (mode == kPve) {
        again->setEnabled(true);
        // Enabled first, then greyed or lit by whether a battle or a reset is left. Vouchers play
        // no part in this, so the button can be lit with none owned; repeatCount then gives 0.
        EffectManager::enableComponent(again, canSweepAgain(), false, true);
        gain->setPositionX(kGainBesideX);
        ticketCount->setEnabled(true);
        ticketCount->setText(std::to_string(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(
                                                PVESectionInfoView::kSweepVoucher, true))
                                 .c_str());
        ticketText->setEnabled(true);
    }
}

void CBattlefieldRaidsPrizePanel::showAward(const BattlefieldRaidsAwardInfo& run)
{
    // runLabel is read before the row is pushed, so the row carries the same number as the
    // progress text did.
    CBattlefieldRaidsPrizeItem* shown =
        CBattlefieldRaidsPrizeItem::create(runLabel(), run.experience, run.gold, run.goods, mode);
    if (!shown) {
        return;
    }
    rows.push_back(shown);
    list->pushBackCustomItem(shown);
    const VLSize size = shown->getSize();
    // Uses the row count after the push, so the new row has room before the list scrolls to it:
    // three rows of 190 make 570.
    list->setInnerContainerSize(VLSize(size.width, size.height * rows.size()));
    list->scrollToBottom(kScrollSeconds, true);
}

void CBattlefieldRaidsPrizePanel::onGain()
{
    close();
}

void CBattlefieldRaidsPrizePanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    observe(PveNotices::kResetBattleTimesSucceed, [this](const pb::PveMap*) { close(); });
}

void CBattlefieldRaidsPrizePanel::onExit()
{
    // The notice goes out from here rather than from the buttons, so closing by a guide or reset
    // notice posts it too.
    BaseTouchLayer::onExit();
    // The openers refresh their voucher counts.
    PveViewNotices::kGainBattlefieldRaidsSucceed.post();
}

int CBattlefieldRaidsPrizePanel::repeatCount() const
{
    const int vouchers =
        GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(PVESectionInfoView::kSweepVoucher, true);
    const int count = std::min(battlesLeft(), vouchers);
    // After a sweep of ten with 3 battles and 8 vouchers left this gives 3; after a single sweep
    // the same stock gives 1. Zero stays zero in both cases, which onContinue relies on to offer a
    // reset.
    return sweepCount == 1 && count != 0 ? 1 : count;
}

void CBattlefieldRaidsPrizePanel::onContinue()
{
    // A chapter of 0 means setSweep was not called, so there is no section to repeat.
    if (mode != kPve || chapter <= 0) {
        return;
    }
    const int count = repeatCount();
    // Section 100 still pays the normal cost; 101 is the first to pay the elite one.
    const int cost = section > kHarderSections ? PVESectionInfoView::kEliteCost : PVESectionInfoView::kNormalCost;
    if (!DataManager::sharedDataManager()->validateActionPower(count * cost)) {
        return;
    }
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    // Either the VIP level or the player level is enough for a sweep of several runs; the alert
    // comes when both are too low. A single run needs neither.
    if (count > 1 && player.viplevel() < PVESectionInfoView::kMultiSweepVip &&
        player.level() < PVESectionInfoView::kMultiSweepLevel) {
        TipsManager::showAlert(LanguageManager::translate("SWEEP10_NEED_VIP_LEVEL"));
        return;
    }
    if (count == 0) {
        // Battles are bought back only once none is left: with battles left, no voucher sweeps them.
        if (battlesLeft() == 0 && DataManager::sharedDataManager()->validatePveReset({chapter, section}, true) == 0) {
            offerReset();
        }
        return;
    }
    // One request a second: a second press before the reply sends nothing.
    const long now = TimeData::getLocalTimeStamp(nullptr);
    if (lastSendTime == 0 || now - lastSendTime > 1) {
        lastSendTime = now;
        PVEProxy::getInstance()->sendStartBattlefieldRaids(chapter, section, count);
    }
    close();
}

void CBattlefieldRaidsPrizePanel::offerReset()
{
    const int today = resetsToday(chapter, section);
    // Resets the VIP level allows, less those used today; the box shows this next to the price.
    const int left = PVESectionInfoView::resetsAllowed(PlayerInfoData::getInstance()->getCharDef().viplevel()) - today;
    TipsManager::showAlertBox(
        LanguageManager::translate("MONEY_RELOAD_PVE", resetPrice(today), left), this,
        [this](ConfirmBoxResultType result) { onConfirmReset(result); }, TipsManager::kConfirmCaption, true,
        TipsManager::kCancelCaption, nullptr);
}

void CBattlefieldRaidsPrizePanel::onConfirmReset(ConfirmBoxResultType result)
{
    // Looked up when the box is answered, as the request needs the map's id; without a map nothing
    // is sent.
    const pb::PveMap* map = PVEData::getInstance()->getPveMap(chapter, section);
    if (result != CONFIRM_BOX_CONFIRM || !map) {
        return;
    }
    // Short of money: the box that offers the mall's money tab.
    if (DataManager::sharedDataManager()->validateWealthInfoByMoney(resetPrice(resetsToday(chapter, section)), false)) {
        PVEProxy::getInstance()->sendResetBattleTimes(map->mapid());
    }
}
