/*
 * Rebuilds the whole list of fights from the proxy's log, on entering and again at each new-log
 * notice. The notice's own record is not used: updateInfo reads the log afresh, sorts a copy and
 * makes one item per record. Each item turns its record into texts once and keeps no link to it.
 */
#include "view/arena/RankSportsBattleReportPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/ArenaNotices.h"
#include "model/proxy/RankSportsProxy.h"
#include "pb/rank_sports.pb.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace vela;

bool RankSportsBattleReportPanel::init()
{
    return initPopup("ui/rank_sports_battle_report_panel.json") && bind(scrollView, "scroll_view");
}

void RankSportsBattleReportPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ArenaNotices::kNewLog, [this](const pb::msg_rankSportsLog*) { updateInfo(); });
    updateInfo();
}

bool RankSportsBattleReportPanel::sortLogs(const pb::RankSportsLogRecord& first, const pb::RankSportsLogRecord& second)
{
    return first.time() < second.time();
}

void RankSportsBattleReportPanel::updateInfo()
{
    scrollView->removeAllChildren();
    // A copy, so sorting leaves the proxy's log in its own order.
    std::vector<pb::RankSportsLogRecord> records = *RankSportsProxy::getInstance()->getLogRecords();
    // Stable, so fights of the same second keep the order they have in the log.
    std::stable_sort(records.begin(), records.end(), sortLogs);
    const auto count = static_cast<float>(records.size());
    for (size_t at = 0; at < records.size(); ++at) {
        RankSportsBattleReportItem* line = RankSportsBattleReportItem::create();
        if (!line) {
            // The lines made so far stay on show.
            return;
        }
        line->setPosition(VLPoint(0, (count - static_cast<float>(at)) * line->getSize().height));
        line->setReportInfo(records[at]);
        scrollView->addChild(line);
    }
}

bool RankSportsBattleReportItem::init()
{
    if (!Widget::init() ||
        !layout.loadInto(this, "RankSportsBattleReportItem", "ui/rank_sports_battle_report_item.json")) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    ui::Widget* root = layout.root();
    // A missing widget and one of another type both give null, which fails init below.
    auto label = [root](const char* name) { return dynamic_cast<ui::Label*>(root->getChildByName(name)); };
    time = label("time");
    names[0] = label("name_1");
    names[1] = label("name_2");
    change = label("text_2");
    rank = label("rank");
    return time && names[0] && names[1] && change && rank;
}

void RankSportsBattleReportItem::setReportInfo(const pb::RankSportsLogRecord& record)
{
    const std::time_t when = static_cast<std::time_t>(record.time());
    std::tm local{};
    char clock[16] = "";
    // The device's time zone applies; if the time cannot be converted, clock stays empty.
    if (localtime_r(&when, &local)) {
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    }
    time->setText(clock);
    const std::string you = LanguageManager::translate("TEXT_YOU");
    // The other player's name shows as it is, mark-up and all.
    names[0]->setText(record.iswin() ? you : record.charname());
    names[1]->setText(record.iswin() ? record.charname() : you);
    change->setText(LanguageManager::translate(record.iswin() ? "RANK_PREMOTE_TEXT" : "RANK_REDUCE_TEXT"));
    rank->setText(std::to_string(record.order()));
}
