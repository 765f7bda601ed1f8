/*
 * Runs both forms of the ranking panel from one table per form, which gives the layout file, the
 * own-place label and the four tabs. A tab press lands in changeRankType, which rebuilds the list
 * from what the proxy holds and rewrites the own place; a reply from the server does the same
 * through onGetRankList. Two fields carry the state: type is the focused tab, listType the list on
 * screen, and they differ while the renown tab is focused.
 */
#include "view/arena/NewRankPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/ViewNotices.h"
#include "manager/LanguageManager.h"
#include "model/ArenaNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/RankProxy.h"
#include "view/arena/CRankScrollViewItem.h"
#include "view/arena/RankItem.h"
#include "view/arena/RankListView.h"

using namespace vela;

namespace {

// What tells the two forms apart: their layout, its own-place label and their tabs with the types they show.
struct RankPanelLayout {
    const char* file;
    const char* ownPlace;
    // Names and types are paired by index: the button at one index opens the type at the same
    // index, so both arrays must be reordered together.
    const char* tabNames[4];
    int tabTypes[4];
};

constexpr RankPanelLayout kToolbarForm{"ui/rank_panel.json",
                                       "char_rank_text",
                                       {"level_btn", "fighting_btn", "sport_btn", "elite_btn"},
                                       {pb::LEVEL, pb::FIGHT_POWER, pb::ARENA, pb::ELITE}};
constexpr RankPanelLayout kRankingForm{
    "ui/rank_plan.json",
    "my_rank_txt",
    {"level_btn", "fighting_power_btn", "renown_btn", "button_rank_sports"},
    {NewRankPanel::rankTypeOf(NewRankPanel::LIST_TYPE_LEVEL), NewRankPanel::rankTypeOf(NewRankPanel::LIST_TYPE_POWER),
     NewRankPanel::rankTypeOf(NewRankPanel::LIST_TYPE_RENQI),
     NewRankPanel::rankTypeOf(NewRankPanel::LIST_TYPE_RANK_SPORTS)}};

const RankPanelLayout& layoutOf(NewRankPanel::Form form)
{
    return form == NewRankPanel::Form::kRanking ? kRankingForm : kToolbarForm;
}

// Gives the list the maker of its rows, so the list itself need not know the form; the flag asks
// for the layout of the top places.
RankListView::RowFactory rowsOf(NewRankPanel::Form form)
{
    if (form == NewRankPanel::Form::kRanking) {
        return [](bool top) -> RankRow* { return CRankScrollViewItem::create(top); };
    }
    return [](bool top) -> RankRow* { return RankItem::create(top); };
}

}  // namespace

const char* NewRankPanel::viewName() const
{
    return panelForm == Form::kRanking ? ArenaRoutes::kCRankPanelView.name : ArenaRoutes::kNewRankPanel.name;
}

bool NewRankPanel::init(Form shown)
{
    // Set before anything else because viewName, the tab handler and the own-place line choose by
    // it.
    panelForm = shown;
    const RankPanelLayout& form = layoutOf(shown);
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    if (shown == Form::kRanking) {
        postViewNotices(false, false);
    }
    addDimLayer();
    ui::Widget* listBg = nullptr;
    if (!loadLayout(form.file, viewDepth().widgetPriority()) || !bind(listBg, "rank_list_bg") ||
        !bind(ownRankLabel, form.ownPlace) || !onTap("close_btn", [this] { close(); })) {
        return false;
    }
    for (int at = 0; at < 4; ++at) {
        // Copied into the handler by value, since the loop's index and the table reference are
        // gone by the time a tab is pressed.
        const int tabType = form.tabTypes[at];
        if (!bind(tabs[at], form.tabNames[at]) ||
            !onTap(form.tabNames[at], [this, tabType] { changeRankType(tabType); })) {
            return false;
        }
        // The first tab starts focused without a call to changeRankType; this fits because both
        // tables begin with the level type, which is also the initial value of type and listType.
        tabs[at]->setFocused(at == 0);
    }
    centreLayoutRoot();
    list = RankListView::create(rowsOf(shown));
    if (!list) {
        return false;
    }
    list->setPosition(VLPoint(list->getSize().width / 2, list->getSize().height / 2));
    listBg->addChild(list, 5);
    // The ranking form writes the own place at once from the proxy's stored places, while the
    // toolbar form reads as not ranked until a reply or a tab switch updates the line.
    if (shown == Form::kRanking) {
        list->setAsksDetails(true);
        updateSelfRank();
    } else {
        ownRankLabel->setText(LanguageManager::translate("NON_RANK"));
    }
    return true;
}

void NewRankPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    // Observed before the request goes out, so the reply finds its listener in place.
    observe(ArenaNotices::kRankUpdate, [this] { onGetRankList(); });
    if (panelForm == Form::kRanking) {
        // The tutorial closes the views open over the hall when it starts a step.
        observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    }
    RankProxy::getInstance()->sendGetRankPlayerListMsg();
}

void NewRankPanel::onGetRankList()
{
    // Uses listType, not type: with the renown tab focused there is no list of that type, and the
    // one left on screen is refreshed instead.
    list->updateRankInfos(listType);
    updateSelfRank();
}

void NewRankPanel::changeRankType(int shown)
{
    const RankPanelLayout& form = layoutOf(panelForm);
    // Focus is set before the early return below, so pressing the tab already shown still leaves
    // exactly that tab focused.
    for (int at = 0; at < 4; ++at) {
        tabs[at]->setFocused(form.tabTypes[at] == shown);
    }
    if (shown == type) {
        return;
    }
    type = shown;
    // Going from level to renown moves type but leaves listType at level. Pressing level again
    // then counts as a change and rebuilds the same list.
    if (type != kRenown) {
        listType = type;
        list->updateRankInfos(listType);
    }
    updateSelfRank();
}

// Renown falls to the default and gives 0, which both callers read as having no stored place.
int NewRankPanel::ownRank(int tabType) const
{
    const RankProxy* proxy = RankProxy::getInstance();
    switch (tabType) {
    case pb::LEVEL:
        return proxy->getSelfLevelRank();
    case pb::FIGHT_POWER:
        return proxy->getSelfFightingPowerRank();
    case pb::ARENA:
        return proxy->getSelfSportsRank();
    case pb::ELITE:
        return proxy->getSelfEliteRank();
    default:
        return 0;
    }
}

std::string NewRankPanel::rankingPlaceText() const
{
    const int rank = ownRank(type);
    // The arena's place is written even at 0; for the other types 0 goes on to the search by name.
    if (rank > 0 || type == pb::ARENA) {
        return LanguageManager::translate("RANK_SELF_TEXTSHOW", rank);
    }
    const std::string& self = PlayerInfoData::getInstance()->getCharDef().charname();
    // Searches the list on screen, so on the renown tab a match gives the place from the list
    // shown before. With a stored place of 0 and an entry of the player's name at rank 12, the
    // line reads 12.
    for (const pb::RankPlayerDef& entry : RankListView::rankList(listType)) {
        if (entry.charname() == self) {
            return LanguageManager::translate("RANK_SELF_TEXTSHOW", entry.rank());
        }
    }
    return LanguageManager::translate("RANK_SELF_TEXTSHOW_OUTLIMIT");
}

void NewRankPanel::updateSelfRank()
{
    if (panelForm == Form::kRanking) {
        ownRankLabel->setText(rankingPlaceText());
        return;
    }
    // Any place below 1 counts as not ranked here, the arena's 0 included, unlike in the ranking
    // form.
    const int rank = ownRank(type);
    ownRankLabel->setText(rank < 1 ? LanguageManager::translate("NON_RANK")
                                   : LanguageManager::translate("MY_RANK", rank));
}
