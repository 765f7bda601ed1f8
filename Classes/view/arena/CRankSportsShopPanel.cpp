/*
 * Runs the arena shop's two tabs over one layout: the rank shop, filled from the goods table, and
 * the sports shop, filled from the offers RankSportsProxy holds. Each tab is a scroll list that
 * gets its rows from a callback, and a counter per list tells a new row which goods it starts at.
 * Opening slides the layout in from above, and the return button slides it out before closing.
 * Notices bring the score and the sports offers up to date, and another tells the arena view to
 * hide its own items meanwhile.
 */
#include "view/arena/CRankSportsShopPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ArenaNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ProxyReplies.h"
#include "model/proxy/RankProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "pb/rank_sports.pb.h"
#include "view/arena/ArenaViewNotices.h"
#include "view/arena/CRankSportsShopGoodsItem.h"

#include <cstdio>

using namespace vela;

namespace {

const VLSize kRankListSize(1240, 455);
const VLPoint kRankListAt(-619, -228);
const VLSize kSportsListSize(950, 455);
const VLPoint kSportsListAt(-463, -228);
constexpr int kShopFirstRows = 4;
constexpr int kShopMoreRows = 8;
constexpr float kShopSpacing = 8;
const VLPoint kScoreTipsOffset(-190, 20);

VLSize shopVisibleSize()
{
    return VLDirector::sharedDirector()->getVisibleSize();
}

int rowsFor(size_t goods, int perRow)
{
    // Rounds up so that a part-filled last row counts: with 4 to a row, 9 goods give (9 + 3) / 4 =
    // 3 rows, and no goods give 0. perRow must not be 0.
    return static_cast<int>((goods + static_cast<size_t>(perRow) - 1) / static_cast<size_t>(perRow));
}

int arenaScore()
{
    return PlayerInfoData::getInstance()->getCharDef().ranksportsexp();
}

}  // namespace

bool CRankSportsShopPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    postViewNotices(false, false);
    addDimLayer(-1);
    // The order matters: makeLists puts its lists into the areas bindLayout finds, and bindLayout
    // needs the loaded layout. The first failure ends the chain.
    if (!tipsLayout.load("CRankSportsShopPanel", "ui/rank_battle_tips.json") ||
        !(tips = tipsLayout.find<ui::Widget>("tips")) ||
        !loadLayout("ui/rank_sports_shop_panel.json", viewDepth().widgetPriority()) || !bindLayout() || !makeLists()) {
        return false;
    }
    if (auto* text = tipsLayout.find<ui::Label>("tips_text")) {
        text->setText(LanguageManager::translate("RANK_SPORTS_EXP_TIPS"));
    }
    // Opens on the sports tab. The call uses both tabs and the rank list, so it can run only after
    // the chain above has succeeded.
    onSelectSportsShop();
    ui::Widget* root = layoutRoot();
    const VLSize screen = shopVisibleSize();
    // Parked one screen height up, from where onEnter slides it to the centre.
    root->setPosition(VLPoint(0, screen.height));
    return true;
}

bool CRankSportsShopPanel::bindLayout()
{
    ui::Widget* area = nullptr;
    ui::Label* rank = nullptr;
    ui::Widget* scoreView = nullptr;
    ui::Widget* back = nullptr;
    ui::Widget* showTips = nullptr;
    if (!bind(area, "bg") || !bindIn(sportsArea, area, "sports_shop_bg") || !bindIn(rankArea, area, "rank_shop_bg") ||
        !bindIn(sportsTab, area, "sports_shop_btn") || !bindIn(rankTab, area, "rank_shop_btn") ||
        !bindIn(rank, area, "rank_txt") || !bind(countdown, "time_txt") || !bind(scoreView, "komoney_view_0") ||
        !bindIn(scores[0], scoreView, "Label_komoney1") || !bindIn(scores[1], scoreView, "Label_komoney2") ||
        !bindIn(showTips, scoreView, "Button_showtips") || !bind(back, "return_btn") ||
        !onTap("sports_shop_btn", [this] { onSelectSportsShop(); }) ||
        !onTap("rank_shop_btn", [this] { onSelectRankShop(); }) || !onTap("return_btn", [this] { onReturn(); })) {
        return false;
    }
    // The paid refresh is optional, so nothing missing from it makes the panel fail.
    bindRefresh();
    rank->setText(LanguageManager::translate("MY_RANK_INFO", RankProxy::getInstance()->getSelfSportsRank()));
    // The score and the return button stay at the bottom of a screen taller than the layout.
    const float drop = (shopVisibleSize().height - layoutRoot()->getSize().height) / 2;
    // With the layout centred, half the extra height lies below it: on a screen 768 high, a layout
    // 640 high lowers these by (768 - 640) / 2 = 64.
    for (ui::Widget* lowered : {scoreView, back}) {
        lowered->setPosition(lowered->getPosition() - VLPoint(0, drop));
    }
    onUpdateKOjifen();
    TouchRelay::listen(showTips, this, [this, showTips](VLObject*, ui::TouchEventType type) {
        // Acts as the finger lands; the tips are placed from the point where the touch began.
        if (type == ui::TOUCH_EVENT_BEGAN) {
            onClickShowKOmoneyTips(showTips->getTouchStartPos());
        }
    });
    return true;
}

void CRankSportsShopPanel::bindRefresh()
{
    ui::Widget* button = nullptr;
    ui::Label* price = nullptr;
    if (!bind(button, "refurbish_btn") || !bindIn(price, button, "refurbish_score_txt")) {
        return;  // a layout without the paid refresh
    }
    ui::Label* cooldown = nullptr;
    if (bind(cooldown, "refurbish_txt")) {
        cooldown->setText(LanguageManager::translate("REFURBISH_COOLDOWN_TXT"));
    }
    onTap("refurbish_btn", [this] { onRefurbishGoods(); });
    price->setText(std::to_string(ConfigManager::getInstance()->rankSportsRefurbishScore));
}

bool CRankSportsShopPanel::makeLists()
{
    rankShop = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_VERTICAL, this, [this] { return onCreateRankShopRow(); }, kShopFirstRows, kShopMoreRows, 1,
        VLSize(0, 0), kShopSpacing, nullptr);
    sportsShop = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_VERTICAL, this, [this] { return onCreateSportsShopRow(); }, kShopFirstRows, kShopMoreRows, 1,
        VLSize(0, 0), kShopSpacing, nullptr);
    if (!rankShop || !sportsShop) {
        return false;
    }
    rankShop->setSize(kRankListSize);
    rankShop->setPosition(kRankListAt);
    rankArea->addChild(rankShop);
    rankShop->updateNodeTotalCount(rowsFor(GoodsData::getInstance()->rankShopConfigs.size(), kRankCardsPerRow));
    sportsShop->setSize(kSportsListSize);
    sportsShop->setPosition(kSportsListAt);
    sportsArea->addChild(sportsShop);
    sportsShop->updateNodeTotalCount(
        rowsFor(RankSportsProxy::getInstance()->getSportsShopItems().size(), kSportsCardsPerRow));
    return true;
}

void CRankSportsShopPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    ui::Widget* root = layoutRoot();
    const VLSize screen = shopVisibleSize();
    const VLSize size = root->getSize();
    // The move starts from where the layout stands, which on the first entry is where init parked
    // it.
    root->runAction(VLMoveTo::create(kSlideSeconds, centredIn(screen, size)));
    observe(ManagerNotices::kUpdatePlayerInfo, [this] { onUpdateKOjifen(); });
    observe(ArenaNotices::kShopItemUpdate, [this] { onUpdateSportsShopItem(); });
    // The arena view hides its score and shop button until onExit posts false, so the two posts
    // must stay paired.
    ArenaViewNotices::kHideRankSportsPanelItem.post(true);
}

void CRankSportsShopPanel::onExit()
{
    BaseTouchLayer::onExit();
    ArenaViewNotices::kHideRankSportsPanelItem.post(false);
}

CRankSportsShopRowItem* CRankSportsShopPanel::onCreateRankShopRow()
{
    const auto& goods = GoodsData::getInstance()->rankShopConfigs;
    // Rows are handed out in order, so the counter gives the first goods: with 4 to a row, the
    // third row is made with the counter at 2 and starts at index 8. The size check in the loop
    // cuts the last row short.
    const size_t first = static_cast<size_t>(kRankCardsPerRow * rankRowsMade);
    CRankSportsShopRowItem* row = CRankSportsShopRowItem::create();
    for (size_t at = first; row && at < first + kRankCardsPerRow && at < goods.size(); ++at) {
        const RankSportsShopConfig& item = *goods[at];
        // A count of 0 leaves the bundle size off the name, and false means these goods never
        // carry the sold mark.
        row->addGoodsItem(item.shopItemId, item.templateId, 0, item.needScore, item.needRank, false);
    }
    ++rankRowsMade;
    return row;
}

CRankSportsShopRowItem* CRankSportsShopPanel::onCreateSportsShopRow()
{
    const auto& goods = RankSportsProxy::getInstance()->getSportsShopItems();
    const size_t first = static_cast<size_t>(kSportsCardsPerRow * sportsRowsMade);
    CRankSportsShopRowItem* row = CRankSportsShopRowItem::create();
    for (size_t at = first; row && at < first + kSportsCardsPerRow && at < goods.size(); ++at) {
        const pb::SportsShopItemDef& item = goods[at];
        // A needed place of 0 means no lock, so whether these cards can be bought depends on the
        // sold flag alone.
        row->addGoodsItem(item.itemid(), item.templateid(), item.count(), item.needscore(), 0, item.issell());
    }
    ++sportsRowsMade;
    return row;
}

void CRankSportsShopPanel::onSelectSportsShop()
{
    sportsTab->setTouchEnabled(false);
    sportsTab->setBright(false);
    rankTab->setTouchEnabled(true);
    rankTab->setBright(true);
    rankArea->setVisible(false);
    sportsArea->setVisible(true);
    // The rows are switched along with the list, and each passes it on to its cards, so that
    // hidden rank goods do not answer a press.
    VLArray* rows = rankShop->getChildren();
    for (unsigned int at = 0; rows && at < rows->count(); ++at) {
        static_cast<ui::Widget*>(rows->objectAtIndex(at))->setTouchEnabled(false);
    }
    rankShop->setTouchEnabled(false);
    onTimer();
}

void CRankSportsShopPanel::onSelectRankShop()
{
    sportsTab->setTouchEnabled(true);
    sportsTab->setBright(true);
    rankTab->setTouchEnabled(false);
    rankTab->setBright(false);
    rankArea->setVisible(true);
    sportsArea->setVisible(false);
    VLArray* rows = rankShop->getChildren();
    for (unsigned int at = 0; rows && at < rows->count(); ++at) {
        static_cast<ui::Widget*>(rows->objectAtIndex(at))->setTouchEnabled(true);
    }
    rankShop->setTouchEnabled(true);
}

std::string CRankSportsShopPanel::countdownText(const std::tm& now)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", 59 - now.tm_min, now.tm_sec == 0 ? 0 : 59 - now.tm_sec);
    return text;
}

void CRankSportsShopPanel::onTimer()
{
    if (const std::tm* now = TimeData::getInstance()->getNowTime()) {
        countdown->setText(countdownText(*now));
    }
}

void CRankSportsShopPanel::onRefurbishGoods()
{
    // A score equal to the cost is enough: with a cost of 50, a score of 50 sends the request and
    // 49 shows the alert. The list is left alone here and is rebuilt when kShopItemUpdate arrives.
    if (static_cast<unsigned int>(arenaScore()) >=
        static_cast<unsigned int>(ConfigManager::getInstance()->rankSportsRefurbishScore)) {
        RankSportsProxy::getInstance()->sendReloadShopItemUseScore();
    } else {
        ProxyReplies::showAlertOf("LACK_RANK_SPORTS_SCORE");
    }
}

void CRankSportsShopPanel::onUpdateSportsShopItem()
{
    // Must be reset before the new count is set: the first row made again starts at the first
    // offer only with the counter at 0. Otherwise it would start past the goods already dealt out.
    sportsRowsMade = 0;
    sportsShop->updateNodeTotalCount(0);
    sportsShop->updateNodeTotalCount(
        rowsFor(RankSportsProxy::getInstance()->getSportsShopItems().size(), kSportsCardsPerRow));
}

void CRankSportsShopPanel::onUpdateKOjifen()
{
    const std::string score = std::to_string(arenaScore());
    scores[0]->setText(score);
    scores[1]->setText(score);
}

void CRankSportsShopPanel::toggleScoreTips(VLNode* view, ui::Widget* tips, ui::Widget* home, const VLPoint& at)
{
    VLKeepAlive held(tips);  // between its two parents
    // Read before the removal, which clears the parent.
    const bool shown = tips->getParent() == view;
    // Leaving a parent drops that parent's reference, so without held the tips could be freed
    // here, before they are added again.
    tips->removeFromParentAndCleanup(false);
    if (shown) {
        // The tips layout's root takes them back, so they still have an owner while hidden.
        home->addChild(tips);
        return;
    }
    // A touch at (700, 100) puts the tips at (510, 120).
    tips->setPosition(at + kScoreTipsOffset);
    view->addChild(tips, 1);
}

void CRankSportsShopPanel::onClickShowKOmoneyTips(const VLPoint& at)
{
    toggleScoreTips(this, tips, tipsLayout.root(), at);
}

void CRankSportsShopPanel::onReturn()
{
    // The sequence runs close only after the slide has ended, at the same point above the screen
    // where init parked the layout.
    layoutRoot()->runAction(
        VLSequence::createWithTwoActions(VLMoveTo::create(kSlideSeconds, VLPoint(0, shopVisibleSize().height)),
                                         VLCallFunc::create([this] { close(); })));
}
