// The arena shop against the local game server: three players stored there,
// the last one (Cid) winning three challenges for 30 arena points, then
// opening the shop by the arena view's shop button. A sports-shop card
// bought through the purchase dialog takes the points on the server and
// shows as sold; the rank shop lists the shipped table's goods. The cards'
// lock and the offer's countdown follow the player's place and the clock.
#include "view/arena/CRankSportsShopPanel.h"

#include "ArenaServerStage.h"
#include "TempDir.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "base/BaseAutoExtendScrollView.h"
#include "model/data/GoodsData.h"
#include "pb/battle.pb.h"
#include "pb/general.pb.h"
#include "pb/rank_sports.pb.h"
#include "pb/replay.pb.h"
#include "tips/CommonAlert.h"
#include "view/arena/CRankSportsShopGoodsItem.h"
#include "view/arena/RankSportsView.h"
#include "view/mall/PaymentPanel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>

namespace vela::test {
namespace {

// One challenge of the logged-in player, reported won, against the player ranked just above, once the
// server's clock ran past the battle's length (`played`).
bool winArenaChallenge(const std::function<void()>& played)
{
    pb::msg_playerInfo info;
    pb::msg_rankSportsVSPlayers above;
    pb::msg_StartBattleReq start;
    start.set_battlemode(pb::RANK_SPORTS);
    pb::msg_StartBattleRes started;
    if (!askFor(pb::GET_PLAYER_INFO, nullptr, info) || !askFor(pb::GET_RANK_SPORTS_VS_PLAYERS, nullptr, above) ||
        above.players_size() == 0) {
        return false;
    }
    pb::msg_BattleOpponent named;
    named.set_charid(above.players(0).charid());
    NetConnection::getInstance()->sendMessage(pb::OWN_BATTLE_OPPONENT, named);
    if (!askFor(pb::START_BATTLE, &start, started) || started.result() != pb::msg_StartBattleRes::SUCCEED) {
        return false;
    }
    pb::msg_PlayerReportBattleResultReq report;
    report.set_battleid(started.battleid());
    report.set_battlemode(pb::RANK_SPORTS);
    report.set_battletime(60);
    const pb::RankPlayerDef& opponent = above.players(0);
    for (auto [id, name, result, team] : {std::tuple{info.char_().charid(), info.char_().charname(), pb::WIN, 1},
                                          std::tuple{opponent.charid(), opponent.charname(), pb::LOST, 2}}) {
        pb::PlayerBattleResult* side = report.add_playerresults();
        side->set_charid(id);
        side->set_charname(name);
        side->set_result(result);
        side->set_level(1);
        side->set_team(team);
        side->set_sex(1);
        pb::PlayerBattleReport* counts = side->mutable_report();
        counts->set_reinforcesoldiercount(0);
        counts->set_killsoldiercount(0);
        counts->set_defensedeathsoldiercount(0);
        counts->set_sendtroopscount(0);
    }
    // What the server replays the battle from: no order (both sides' automatic play sends the troops) and the
    // line-up the client builds, whose figures the replay takes from the server's own replies.
    pb::msg_BattleRecord record;
    record.set_battleid(started.battleid());
    pb::BattlePlayerDef* own = record.mutable_ownplayer();
    own->set_charid(info.char_().charid());
    own->set_charname(info.char_().charname());
    own->set_level(info.char_().level());
    own->set_sex(info.char_().gender());
    own->set_vip(0);
    own->set_team(1);
    own->set_warsoldiertemplateid(0);
    played();
    NetConnection::getInstance()->sendMessage(pb::OWN_BATTLE_RECORD, record);
    return ask(pb::PLAYER_REPORT_BATTLE_RESULT, &report, pb::BATTLE_RESULT_BRO);
}

std::vector<CRankSportsShopGoodsItem*> cardsOf(BaseAutoExtendScrollView* list)
{
    std::vector<CRankSportsShopGoodsItem*> cards;
    VLArray* rows = list->getChildren();
    for (unsigned int row = 0; rows && row < rows->count(); ++row) {
        VLArray* items = static_cast<VLNode*>(rows->objectAtIndex(row))->getChildren();
        for (unsigned int at = 0; items && at < items->count(); ++at) {
            if (auto* card = dynamic_cast<CRankSportsShopGoodsItem*>(items->objectAtIndex(at))) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

class CRankSportsShopPanelServerTest : public ArenaServerStage {};

TEST_F(CRankSportsShopPanelServerTest, ABundleBoughtThroughThePurchaseDialogIsPaidOnTheServerAndShowsSold)
{
    // The score comes from challenges won in the server's replay of them: which of the equal line-ups wins each
    // is the seed's, and with this one Cid wins all three.
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--draw-seed", "3"}));
    for (const char* name : {"Ann", "Bob", "Dan"}) {
        ASSERT_TRUE(storePlayer(name));
    }
    ASSERT_TRUE(logInViewer("Cid"));
    GoodsData::getInstance()->parseJsonData("dbc/");
    pb::msg_charGenerals generals;  // the starting set, the one the others hold
    ASSERT_TRUE(askFor(pb::CHARACTER_GENERALS, nullptr, generals));
    for (int win = 0; win < 3; ++win) {
        ASSERT_TRUE(winArenaChallenge([this] { advanceServerClock(700); })) << win;
    }
    ASSERT_TRUE(fetchRecord());
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().ranksportsexp(), 30);

    // The offer's countdown reads the clock: a local 12:34:56 shows 25:03.
    std::tm when{};
    when.tm_year = 2027 - 1900;
    when.tm_mday = 1;
    when.tm_hour = 12;
    when.tm_min = 34;
    when.tm_sec = 56;
    when.tm_isdst = -1;
    const auto at = static_cast<int32_t>(std::mktime(&when));
    TimeData::setClock([at] { return at; });
    TimeData::getInstance()->setOffset(0);
    auto* view = openArenaFromThePvpHub();
    ASSERT_NE(view, nullptr);
    stage->stepSeconds(0.5f);
    stage->tap(ViewStage::widget(view, "Button_goshop"));
    stage->step(1);
    CRankSportsShopPanel* shop = view->openShop();
    ASSERT_NE(shop, nullptr) << "the arena view's shop button opens the shop";
    EXPECT_FALSE(ViewStage::widget(view, "komoney_view")->isVisible()) << "the view's score hides meanwhile";
    stage->tap(ViewStage::widget(view, "Button_goshop"));
    EXPECT_EQ(view->openShop(), shop) << "a second press while the shop is open changes nothing";
    stage->stepSeconds(0.5f);
    EXPECT_EQ(ViewStage::labelText(shop->layoutRoot(), "Label_komoney1"), "30");
    EXPECT_EQ(ViewStage::labelText(shop->layoutRoot(), "rank_txt"), "Your arena place: 1");
    EXPECT_EQ(ViewStage::labelText(shop->layoutRoot(), "time_txt"), "25:03");
    // Its score's tips show on a press and go on the next, press after press.
    for (int press = 0; press < 4; ++press) {
        stage->tap(ViewStage::widget(shop, "Button_showtips"));
        EXPECT_EQ(shop->scoreTips()->getParent() == shop, press % 2 == 0) << "press " << press;
    }

    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return cardsOf(shop->sportsList()).size() == 2; }))
        << "the server's offer: one row of two";
    CRankSportsShopGoodsItem* manual = cardsOf(shop->sportsList())[0];
    EXPECT_FALSE(manual->sold() || manual->locked());
    stage->tap(manual);
    stage->step(2);
    auto* dialog = onScene<PaymentPanel>();
    ASSERT_NE(dialog, nullptr) << "the card opens the purchase dialog";
    EXPECT_EQ(dialog->mode(), PAYMENT_MODE_RANK_SPORTS_BUNDLE);
    stage->stepSeconds(0.5f);
    stage->tap(ViewStage::widget(dialog, "button_confirm"));
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] {
        std::vector<CRankSportsShopGoodsItem*> cards = cardsOf(shop->sportsList());
        return !cards.empty() && cards[0]->sold();
    })) << "bought: the new offer marks it sold";
    pb::msg_playerInfo record;
    ASSERT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, record));
    EXPECT_EQ(record.char_().ranksportsexp(), 0) << "the server took its 30 points";

    stage->tap(ViewStage::widget(shop, "rank_shop_btn"));
    stage->step(1);
    EXPECT_TRUE(ViewStage::widget(shop, "rank_shop_bg")->isVisible());
    EXPECT_FALSE(ViewStage::widget(shop, "sports_shop_bg")->isVisible());
    std::vector<CRankSportsShopGoodsItem*> rankCards = cardsOf(shop->rankList());
    ASSERT_EQ(rankCards.size(), 2u) << "the shipped table's two goods";
    EXPECT_FALSE(rankCards[1]->locked()) << "place 1 is above the 100th needed";
    stage->stepSeconds(0.5f);
    ASSERT_TRUE(announcementOver());
    // The purchase's short notice fades out on its own time: the picture is taken once it has gone.
    ASSERT_TRUE(stage->stepUntil([] { return topView<CommonAlert>() == nullptr; }));
    stage->expectGolden("goldens/arena/rank_sports_shop_panel.png");

    stage->tap(ViewStage::widget(shop, "return_btn"));
    stage->stepSeconds(0.5f);
    EXPECT_EQ(onScene<CRankSportsShopPanel>(), nullptr) << "slid out and gone";
    EXPECT_EQ(view->openShop(), nullptr);
    EXPECT_TRUE(ViewStage::widget(view, "komoney_view")->isVisible());
    NetConnection::getInstance()->close();
}

TEST(CRankSportsShopGoodsItemTest, APlaceTooLowLocksTheGoodsItNeeds)
{
    struct Case {
        int needed, own;
        bool locked;
    };
    for (const Case& shown : {Case{0, 0, false}, Case{100, 0, true}, Case{0, 50, false}, Case{10, 10, false},
                              Case{10, 11, true}, Case{10, 3, false}}) {
        EXPECT_EQ(CRankSportsShopGoodsItem::isLocked(shown.needed, shown.own), shown.locked)
            << shown.needed << " needed at place " << shown.own;
    }
}

// A layout without the paid refresh's button, or without its price, builds the shop all the same.
TEST(CRankSportsShopPanelTest, ALayoutWithoutThePaidRefreshStillBuildsTheShop)
{
    ViewStage stage;
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    const std::vector<std::string> shipped = files->getSearchPaths();
    const char* layout = "ui/rank_sports_shop_panel.json";
    const std::string text = readFile(files->fullPathForFilename(layout));
    for (const char* missing : {"\"refurbish_btn\"", "\"refurbish_score_txt\""}) {
        SCOPED_TRACE(missing);
        std::string altered = text;
        const size_t at = altered.find(missing);
        ASSERT_NE(at, std::string::npos);
        altered.replace(at, std::strlen(missing), "\"renamed\"");
        TempDir overlay;
        overlay.write(layout, altered);
        std::vector<std::string> paths = shipped;
        paths.insert(paths.begin(), overlay.path() + "/");
        files->setSearchPaths(paths);
        CRankSportsShopPanel* panel = CRankSportsShopPanel::create();
        files->setSearchPaths(shipped);
        EXPECT_NE(panel, nullptr);
    }
}

TEST(CRankSportsShopPanelTest, TheCountdownReadsToTheNextHour)
{
    std::tm noon{};
    noon.tm_hour = 12;
    EXPECT_EQ(CRankSportsShopPanel::countdownText(noon), "59:00");
    std::tm later = noon;
    later.tm_min = 34;
    later.tm_sec = 56;
    EXPECT_EQ(CRankSportsShopPanel::countdownText(later), "25:03");
}

}  // namespace
}  // namespace vela::test
