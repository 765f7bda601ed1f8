#include "view/arena/NewRankPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/LanguageManager.h"
#include "model/ArenaNotices.h"
#include "model/proxy/RankProxy.h"
#include "view/arena/RankListView.h"

using namespace vela;

namespace {

constexpr const char* kTabNames[] = {"level_btn", "fighting_btn", "sport_btn", "elite_btn"};
constexpr int kTabTypes[] = {pb::LEVEL, pb::FIGHT_POWER, pb::ARENA, pb::ELITE};

}  // namespace

bool NewRankPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addChild(VLLayerColor::create(vlc4(0, 0, 0, 136)));
    ui::Widget* listBg = nullptr;
    if (!loadLayout("ui/rank_panel.json", viewDepth().widgetPriority()) || !bind(listBg, "rank_list_bg") ||
        !bind(ownRank, "char_rank_text") || !onTap("close_btn", [this] { close(); })) {
        return false;
    }
    for (int at = 0; at < 4; ++at) {
        const int tabType = kTabTypes[at];
        if (!bind(tabs[at], kTabNames[at]) || !onTap(kTabNames[at], [this, tabType] { changeRankType(tabType); })) {
            return false;
        }
        tabs[at]->setFocused(at == 0);
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    const VLSize screen = getContentSize();
    root->setPosition(VLPoint((screen.width - size.width) / 2, (screen.height - size.height) / 2));
    list = RankListView::create();
    if (!list) {
        return false;
    }
    list->setPosition(VLPoint(list->getSize().width / 2, list->getSize().height / 2));
    listBg->addChild(list, 5);
    ownRank->setText(LanguageManager::translate("NON_RANK"));
    return true;
}

void NewRankPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ArenaNotices::kRankUpdate, [this] {
        list->updateRankInfos(type);
        updateSelfRank();
    });
    RankProxy::getInstance()->sendGetRankPlayerListMsg();
}

void NewRankPanel::changeRankType(int shown)
{
    for (int at = 0; at < 4; ++at) {
        tabs[at]->setFocused(kTabTypes[at] == shown);
    }
    if (shown == type) {
        return;
    }
    type = shown;
    list->updateRankInfos(type);
    updateSelfRank();
}

void NewRankPanel::updateSelfRank()
{
    const RankProxy* proxy = RankProxy::getInstance();
    int rank = 0;
    switch (type) {
    case pb::LEVEL:
        rank = proxy->getSelfLevelRank();
        break;
    case pb::FIGHT_POWER:
        rank = proxy->getSelfFightingPowerRank();
        break;
    case pb::ARENA:
        rank = proxy->getSelfSportsRank();
        break;
    case pb::ELITE:
        rank = proxy->getSelfEliteRank();
        break;
    default:
        break;
    }
    ownRank->setText(rank < 1 ? LanguageManager::translate("NON_RANK") : LanguageManager::translate("MY_RANK", rank));
}
