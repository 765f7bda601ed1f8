// The chapter map and the section detail against the local game server: the won sections' stars,
// the star boxes' vouchers (claimed once, by a tap), sweeps of one and of ten, and the challenge.
#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "PveFixtures.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "battle/layer/ui/PVEStarPanel.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "model/PveNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "pb/goods.pb.h"
#include "pb/im.pb.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"
#include "sprite_nodes/VLSprite.h"
#include "support/user_default/VLUserDefault.h"
#include "tips/AlertBox.h"
#include "tips/ItemDropEffect.h"
#include "view/common/CUrlImage.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/pve/BattlefieldRaidsPanel.h"
#include "view/pve/BattlefieldRaidsPrizeItem.h"
#include "view/pve/BattlefieldRaidsPrizePanel.h"
#include "view/pve/ClimbingTowerPanel.h"
#include "view/pve/ClimbingTowerPanelItem.h"
#include "view/pve/PVEFriendAvatarImage.h"
#include "view/pve/PVEMysteryAwardBattleIco.h"
#include "view/pve/PVESectionInfoView.h"
#include "view/pve/PVESectionItem.h"
#include "view/pve/PVEStarShopUpgradeIco.h"
#include "view/pve/PVEView.h"
#include "view/pve/PveReward.h"
#include "view/pve/PveSectionItemPlan.h"
#include "view/pve/PveSectionItemPrize.h"
#include "view/pve/PveSectionPlan.h"
#include "view/pve/SectionTab.h"
#include "view/pve/StarShopBuyPanel.h"
#include "view/pve/StarShopIco.h"
#include "view/pve/StarShopOpenPanel.h"
#include "view/pve/StarShopPanel.h"
#include "view/pve/TranscripModeChoseView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

namespace vela::test {
namespace {

constexpr int kVoucher = PVESectionInfoView::kSweepVoucher;

class PveServerTest : public ::testing::Test {
protected:
    explicit PveServerTest(std::vector<std::string> more = {}, bool pastGuides = true)
        : server(withOptions(std::move(more), pastGuides))
    {}
    // Level 25 may sweep several runs at once; a recharge brings money at once. The players are past the
    // tutorial, as one who fights these sections is: the guide's answer takes them to the hall, not to the
    // first battle, and no guide holds the chapter map's one-time tips.
    static std::vector<std::string> withOptions(std::vector<std::string> more, bool pastGuides)
    {
        more.insert(more.begin(), {"--new-character-level", "25", "--confirm-recharges", "0"});
        if (pastGuides) {
            more.push_back("--new-character-past-guides");
        }
        return more;
    }
    void SetUp() override
    {
        PVEData::getInstance()->parseJsonData("dbc/");
        GoodsData::getInstance()->parseJsonData("dbc/");
        PVEData::getInstance()->clearPlayerState();
        PVEData::getInstance()->setCurrentSection(0, 0);
    }
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        TimeData::setClock(nullptr);
    }
    bool logIn(const std::string& account, const std::string& name)
    {
        return settled([&](int port) { return logInNewPlayer(port, account, name); });
    }
    bool logInAgain(const std::string& account)
    {
        return settled([&](int port) { return logInPlayer(port, account); });
    }
    // The login manager (made here if no case made it yet) takes the login's reply a frame after it came,
    // and the guide's answer to the request it then sends switches to the hall: waited for, its fade played
    // out, so that the switch cannot replace what the case shows later.
    template <typename LogInAt>
    bool settled(const LogInAt& logInAt)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        LoginManager::getInstance();
        const int answers = RookieGuideProxy::getInstance()->progressReplies();
        if (port == 0 || !logInAt(port) ||
            !pumpUntil([&] { return RookieGuideProxy::getInstance()->progressReplies() > answers; })) {
            return false;
        }
        stage.stepSeconds(SceneManager::kFadeSeconds + 0.1f);
        return true;
    }
    bool win(int chapter, int section, int stars) const
    {
        pb::msg_StartBattleReq start = startOf(pb::STORY);
        start.set_chapter(chapter);
        start.set_section(section);
        return fightAlone(start, pb::WIN, 1, stars, server.timePasses());
    }
    // The player's record into the model, as the login stores it.
    static bool fetchRecord()
    {
        pb::msg_playerInfo info;
        if (!askFor(pb::GET_PLAYER_INFO, nullptr, info)) {
            return false;
        }
        PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
        return true;
    }
    static int vouchers() { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kVoucher, true); }
    static std::string text(VLNode* view, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(view, name))->getStringValue();
    }
    template <typename View>
    static View* last(VLNode* parent)
    {
        auto* view = dynamic_cast<View*>(static_cast<VLNode*>(parent->getChildren()->lastObject()));
        return view && view->getParent() ? view : nullptr;
    }
    static VLScene* running() { return VLDirector::sharedDirector()->getRunningScene(); }
    // The chapter map as its scene opens, past its fade.
    PVEView* enterMap()
    {
        VLScene* scene = PVEView::scene();
        VLDirector::sharedDirector()->replaceScene(scene);
        stage.stepSeconds(0.6f);
        return dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
    }
    // The newest child of the type on the node, or null.
    template <typename View>
    static View* childOf(VLNode* parent)
    {
        VLArray* children = parent->getChildren();
        for (unsigned int i = children ? children->count() : 0; i > 0; --i) {
            if (auto* view = dynamic_cast<View*>(children->objectAtIndex(i - 1))) {
                return view;
            }
        }
        return nullptr;
    }
    // Sweeps by the named button and plays the prize panel's runs back; the panel, or null.
    CBattlefieldRaidsPrizePanel* sweepBy(PVESectionInfoView* detail, const char* button, int runs)
    {
        stage.tap(ViewStage::widget(detail, button));
        if (!pumpUntil([&] { return last<CBattlefieldRaidsPrizePanel>(detail) != nullptr; })) {
            return nullptr;
        }
        auto* panel = last<CBattlefieldRaidsPrizePanel>(detail);
        stage.stepSeconds(runs * CBattlefieldRaidsPrizePanel::kRunSeconds + 0.5f);
        return panel;
    }

    // Wins section 1-1, opens its first box for ten vouchers (buying a day's action power back when asked) and taps
    // the chapter plan's sweep button on the hardest difficulty; the sweep panel, or null.
    CBattlefieldRaidsPanel* openPlansSweepPanel(bool buyActionPower)
    {
        pb::msg_gainPveStarPrizeReq box;
        box.set_prizeid(11);
        pb::msg_gainPveStarPrizeRes gained;
        if (!win(1, 1, 3) || !fetchRecord() || !askFor(pb::GAIN_PVE_STAR_PRIZE, &box, gained)) {
            return nullptr;
        }
        if (buyActionPower && !(ask(pb::EXCHANGE_ACTION_POWER, nullptr, pb::EXCHANGE_ACTION_POWER) && fetchRecord())) {
            return nullptr;
        }
        GoodsProxy::getInstance()->sendBatchRequest();
        PVEProxy::getInstance()->init();
        if (!pumpUntil([&] { return PVEData::getInstance()->getPVEPassRecord(1, 1) != nullptr && vouchers() == 10; })) {
            return nullptr;
        }
        stage.stepSeconds(1.0f);
        addHardestDifficulty(1);
        PVEData::getInstance()->setTargetSection(1, 1);
        VLScene* scene = PVEView::scene();
        VLDirector::sharedDirector()->replaceScene(scene);
        stage.stepSeconds(1.2f);
        auto* map = dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
        if (!map || !map->sectionPlan()) {
            return nullptr;
        }
        const VLRect sweep = map->sectionPlan()->panel(1)->getBattlefieldRaidsButtonRect();
        stage.tap(VLPoint(sweep.getMidX(), sweep.getMidY()));
        return last<CBattlefieldRaidsPanel>(map->sectionPlan());
    }

    ViewStage stage;
    LocalGameServer server;
};

TEST_F(PveServerTest, WonSectionsShowTheirStarsAtTheNextLoginTheirBoxesGiveVouchersOnceAndTheDetailSweepsOneAndTen)
{
    ASSERT_TRUE(logIn("pve-map-player", "Quill"));
    // Each section won within its five minutes keeps its three stars: all three boxes are reached.
    ASSERT_TRUE(win(1, 1, 3) && win(1, 2, 3) && win(1, 3, 3));
    // What the server stored of the wins is what the next login shows.
    NetConnection::getInstance()->close();
    PVEData::getInstance()->clearPlayerState();
    ASSERT_TRUE(logInAgain("pve-map-player") && fetchRecord());
    GoodsProxy::getInstance()->sendBatchRequest();
    PVEProxy* proxy = PVEProxy::getInstance();
    proxy->init();
    PVEData* pve = PVEData::getInstance();
    ASSERT_TRUE(pumpUntil([&] { return pve->getPVEPassRecord(1, 2) != nullptr; }));

    stage.stepSeconds(1.0f);  // the fade the battles' ends started is over
    VLScene* scene = PVEView::scene();
    VLDirector::sharedDirector()->replaceScene(scene);
    stage.stepSeconds(0.6f);
    auto* map = dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->sectionItems().size(), 3u);
    for (PVESectionItem* item : map->sectionItems()) {
        EXPECT_TRUE(item->star(3)->isVisible());
    }
    EXPECT_FALSE(map->sectionItems()[2]->isLocked()) << "the boss section opens after the second";

    // The chapter's three star boxes are reached: each tap opens its pop-up, whose button claims it from the
    // server (ten and five vouchers, then 300 gold); a claimed box turns empty and takes no more taps; a second
    // claim is refused.
    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    // The goods fall over the map (seen while the replies come: the fall lasts a second of frames).
    bool fell = false;
    const auto seeFall = [&] {
        const ItemDropEffect* drop = childOf<ItemDropEffect>(running());
        fell = fell || (drop != nullptr && drop->goodsIconCount() > 0);
        return true;
    };
    for (int box : {0, 1, 2}) {
        SCOPED_TRACE(box);
        EXPECT_FALSE(map->starTip(box)->isVisible()) << "its stars are reached";
        ASSERT_TRUE(map->starBox(box)->isTouchEnabled());
        EXPECT_TRUE(map->isBoxRemindShown(box));
        stage.tap(map->starBox(box));
        auto* reward = last<PveReward>(map);
        ASSERT_NE(reward, nullptr);
        EXPECT_FALSE(reward->isPreviewOnly());
        stage.tap(reward->button());
        ASSERT_TRUE(pumpUntil([&] { return seeFall() && !map->starBox(box)->isTouchEnabled(); }));
        EXPECT_FALSE(map->isBoxRemindShown(box));
    }
    ASSERT_TRUE(pumpUntil([&] { return seeFall() && vouchers() == 15; }));
    EXPECT_TRUE(fell) << "the boxes' goods fall over the map";
    ASSERT_TRUE(pumpUntil([&] { return fetchRecord() && PlayerInfoData::getInstance()->getCharDef().gold() > gold; }));
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), gold + 100 + 200 + 300);
    stage.tap(map->starBox(0));
    EXPECT_EQ(last<PveReward>(map), nullptr);
    for (int prize : {11, 13}) {
        pb::msg_gainPveStarPrizeRes again;
        pb::msg_gainPveStarPrizeReq claim;
        claim.set_prizeid(prize);
        ASSERT_TRUE(askFor(pb::GAIN_PVE_STAR_PRIZE, &claim, again));
        EXPECT_EQ(again.result(), pb::msg_gainPveStarPrizeRes::FAILED) << prize;
    }

    // The second section's detail sweeps it.
    stage.tap(ViewStage::centreOf(map->sectionItems()[1]));
    auto* detail = last<PVESectionInfoView>(running());
    ASSERT_NE(detail, nullptr);
    stage.step(10);
    EXPECT_EQ(text(detail, "label_section_name"), "Pass 1-2");
    EXPECT_EQ(text(detail, "remain_sweep_voucher"), "15");

    // Its star button opens the section's star conditions, one panel at a time; the panel's close lets it open
    // again.
    const pb::PveMap* second = PVEData::getInstance()->getPveMap(1, 2);
    stage.tap(ViewStage::widget(detail, "star_button"));
    stage.step(2);
    auto* stars = last<PVEStarPanel>(detail);
    ASSERT_NE(stars, nullptr);
    ConditionsData conditions;
    conditions.star1Cond = second->star1cond();
    conditions.star1CondParams.assign(second->star1condparams().begin(), second->star1condparams().end());
    EXPECT_EQ(ViewStage::labelText(stars, "conditions_1"), PVEStarPanel::getConditonsContent(conditions, 1));
    EXPECT_FALSE(ViewStage::labelText(stars, "conditions_1").empty());
    stage.tap(ViewStage::widget(detail, "star_button"));
    stage.step(2);
    EXPECT_EQ(last<PVEStarPanel>(detail), stars) << "one at a time";
    stage.tap(ViewStage::widget(stars, "button_close"));
    stage.step(2);
    EXPECT_EQ(last<PVEStarPanel>(detail), nullptr);
    stage.tap(ViewStage::widget(detail, "star_button"));
    stage.step(2);
    ASSERT_NE(last<PVEStarPanel>(detail), nullptr) << "open again after its close";
    stage.tap(ViewStage::widget(last<PVEStarPanel>(detail), "button_close"));
    stage.step(2);

    // One sweep: one row, a voucher used, the section's goods in the bag. The device's clock stands still from here.
    const int32_t swept = TimeData::getLocalTimeStamp(nullptr);
    TimeData::setClock([swept] { return swept; });
    const int manuals = GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(200101, true);
    CBattlefieldRaidsPrizePanel* panel = sweepBy(detail, "button_sweep", 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shownRows(), 1);
    ASSERT_TRUE(pumpUntil([&] { return vouchers() == 14; }));
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(200101, true), manuals + 1);
    stage.stepSeconds(1.5f);  // the goods' fall is over
    // The detail's challenge button beats under the panel: the shot is taken between beats.
    ui::Widget* next = ViewStage::widget(detail, "button_next");
    ASSERT_TRUE(stage.stepUntil([next] { return next->getScale() == 1.0f; }));
    stage.expectGolden("goldens/pve/battlefield_raids_prize_panel.png");
    EXPECT_EQ(text(panel, "progress_txt"), "Sweep complete.");
    EXPECT_TRUE(ViewStage::widget(panel, "continue_battle")->isTouchEnabled()) << "battles of the section are left";
    stage.tap(ViewStage::widget(panel, "gain_btn"));
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(text(detail, "remain_sweep_voucher"), "14");

    // Ten at once need level 25 (the player's) and 60 action power, bought from the server.
    ASSERT_TRUE(ask(pb::EXCHANGE_ACTION_POWER, nullptr, pb::EXCHANGE_ACTION_POWER) && fetchRecord());
    ASSERT_GE(PlayerInfoData::getInstance()->getCharDef().actionpower(), 60);
    // A sweep request only once more than a second of the device's clock has passed since the last one.
    TimeData::setClock([swept] { return swept + 1; });
    stage.tap(ViewStage::widget(detail, "button_sweep_10"));
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(last<CBattlefieldRaidsPrizePanel>(detail), nullptr) << "a touch within the second is dropped";
    EXPECT_EQ(vouchers(), 14);
    TimeData::setClock([swept] { return swept + 2; });
    panel = sweepBy(detail, "button_sweep_10", 10);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shownRows(), 10);
    EXPECT_EQ(text(panel->row(9), "title"), "Run 10");
    ASSERT_TRUE(pumpUntil([&] { return vouchers() == 4; }));
    stage.tap(ViewStage::widget(panel, "gain_btn"));

    // The challenge goes through the formation panel.
    stage.tap(ViewStage::widget(detail, "button_next"));
    EXPECT_EQ(detail->getParent(), nullptr);
    EXPECT_NE(last<BattleFormationPanel>(running()), nullptr);
}

// An elite section's three battles of the day fought: the detail's add button asks first, and the server's reset,
// charged its price, gives the three back.
TEST_F(PveServerTest, TheDetailBuysBackAnEliteSectionsBattlesOfTheDayAtTheServersPrice)
{
    ASSERT_TRUE(logIn("pve-reset-player", "Mender"));
    pb::msg_rechargeReq recharge;
    recharge.set_productid("2");
    ASSERT_TRUE(ask(pb::RECHARGE, &recharge, pb::RECHARGE));
    ASSERT_TRUE(win(1, 1, 3) && win(1, 2, 3) && win(1, 3, 3));
    for (int battle = 0; battle < 3; ++battle) {
        ASSERT_TRUE(win(1, 101, 3)) << battle;
    }
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    ASSERT_TRUE(pumpUntil([&] { return fetchRecord() && player.money() >= 300; })) << "the recharge's money";
    const int money = player.money();
    PVEProxy::getInstance()->init();
    ASSERT_TRUE(pumpUntil([] { return PVEData::getInstance()->getPVEBattleRecord(1, 101) != nullptr; }));

    stage.stepSeconds(1.0f);
    VLScene* scene = PVEView::scene();
    VLDirector::sharedDirector()->replaceScene(scene);
    stage.stepSeconds(0.6f);
    auto* map = dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(map, nullptr);
    stage.tap(ViewStage::centreOf(map->sectionItems()[0]));
    auto* detail = last<PVESectionInfoView>(running());
    ASSERT_NE(detail, nullptr);
    stage.step(10);
    stage.tap(ViewStage::centreOf(detail->tab(2)));
    ASSERT_EQ(detail->currentMap()->section(), 101);
    EXPECT_EQ(text(detail, "remain_times"), "0");

    stage.tap(ViewStage::widget(detail, "add_battle_times"));
    auto* box = last<AlertBox>(running());
    ASSERT_NE(box, nullptr) << "the reset asks first";
    ASSERT_TRUE(stage.stepUntil([box] { return box->hasPoppedUp(); }));
    // The day's first reset, at the price the server charges for it; below VIP 5 it is the only one of the day.
    ASSERT_LT(player.viplevel(), 5);
    EXPECT_EQ(text(box, "TextArea"), "Buy back today's battles for 20 money? 1 resets left.");
    stage.tap(box->confirmButton());
    ASSERT_TRUE(stage.stepUntil([&] { return text(detail, "remain_times") == "3"; })) << "the server's reset";
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(player.money(), money - 20);
}

// An elite section's one battle fought and its star box's ten vouchers claimed, the player holds the money
// given (the server's debug request sets it); the detail sweeps the two battles left. With the day's three used,
// the prize panel's repeat asks nothing of the server but offers the day's reset and stays.
class PveRepeatServerTest : public PveServerTest {
protected:
    PveRepeatServerTest() : PveServerTest({"--debug-requests"}) {}

    // The detail of the swept section and its prize panel, or nulls.
    std::pair<PVESectionInfoView*, CBattlefieldRaidsPrizePanel*> sweptOut(int money)
    {
        pb::msg_gainPveStarPrizeReq box;
        box.set_prizeid(11);
        pb::msg_gainPveStarPrizeRes gained;
        pb::msg_debugChangeFortune fortune;
        fortune.set_money(money);
        if (!logIn("pve-repeat-player", "Echo") || !win(1, 1, 3) || !win(1, 2, 3) || !win(1, 3, 3) || !win(1, 101, 3) ||
            !askFor(pb::GAIN_PVE_STAR_PRIZE, &box, gained) ||
            !ask(pb::EXCHANGE_ACTION_POWER, nullptr, pb::EXCHANGE_ACTION_POWER) ||
            !ask(pb::DEBUG_CHANGE_FORTUNE, &fortune, pb::DEBUG_CHANGE_FORTUNE) || !fetchRecord()) {
            return {};
        }
        GoodsProxy::getInstance()->sendBatchRequest();
        PVEProxy::getInstance()->init();
        if (!pumpUntil(
                [] { return PVEData::getInstance()->getPVEBattleRecord(1, 101) != nullptr && vouchers() == 10; })) {
            return {};
        }
        swept = TimeData::getLocalTimeStamp(nullptr);
        TimeData::setClock([at = swept] { return at; });
        stage.stepSeconds(1.0f);
        PVEView* map = enterMap();
        if (!map) {
            return {};
        }
        stage.tap(ViewStage::centreOf(map->sectionItems()[0]));
        auto* detail = last<PVESectionInfoView>(running());
        if (!detail) {
            return {};
        }
        stage.step(10);
        stage.tap(ViewStage::centreOf(detail->tab(2)));
        EXPECT_EQ(text(detail, "remain_times"), "2");
        CBattlefieldRaidsPrizePanel* panel = sweepBy(detail, "button_sweep_10", 2);
        EXPECT_TRUE(panel && panel->shownRows() == 2);
        EXPECT_TRUE(pumpUntil([&] { return vouchers() == 8 && text(detail, "remain_times") == "0"; }));
        return {detail, panel};
    }
    // The box the tap shows, popped up; null when none came.
    AlertBox* boxShown(ui::Widget* tapped)
    {
        stage.tap(tapped);
        auto* box = last<AlertBox>(running());
        return box && stage.stepUntil([box] { return box->hasPoppedUp(); }) ? box : nullptr;
    }

    int32_t swept = 0;
};

// The reset bought closes the panel. A single sweep then repeats as a single sweep, though two battles are left.
TEST_F(PveRepeatServerTest, ThePrizePanelsRepeatOffersTheResetOnceTheDaysBattlesAreUsedAndRepeatsASingleSweepOnce)
{
    const auto sweep = sweptOut(300);
    PVESectionInfoView* detail = sweep.first;
    CBattlefieldRaidsPrizePanel* panel = sweep.second;
    ASSERT_TRUE(detail && panel);
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    ASSERT_LT(player.viplevel(), 5) << "one reset a day";
    ui::Widget* repeat = ViewStage::widget(panel, "continue_battle");
    EXPECT_TRUE(repeat->isTouchEnabled()) << "a reset is left";
    AlertBox* offer = boxShown(repeat);
    ASSERT_NE(offer, nullptr) << "the reset's offer";
    EXPECT_EQ(text(offer, "TextArea"), "Buy back today's battles for 20 money? 1 resets left.");
    EXPECT_EQ(panel->getParent(), detail) << "no sweep asked: the panel stays";
    stage.tap(offer->confirmButton());
    ASSERT_TRUE(stage.stepUntil([&] { return text(detail, "remain_times") == "3"; })) << "the server's reset";
    EXPECT_EQ(last<CBattlefieldRaidsPrizePanel>(detail), nullptr) << "the reset closes the panel";
    EXPECT_EQ(vouchers(), 8) << "no sweep";
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(player.money(), 300 - 20);

    TimeData::setClock([at = swept] { return at + 2; });
    panel = sweepBy(detail, "button_sweep", 1);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return vouchers() == 7; }));
    TimeData::setClock([at = swept] { return at + 4; });
    stage.tap(ViewStage::widget(panel, "continue_battle"));
    EXPECT_EQ(last<CBattlefieldRaidsPrizePanel>(detail), nullptr) << "the repeat sent closes the panel";
    ASSERT_TRUE(pumpUntil([&] { return last<CBattlefieldRaidsPrizePanel>(detail) != nullptr; }));
    panel = last<CBattlefieldRaidsPrizePanel>(detail);
    stage.stepSeconds(2 * CBattlefieldRaidsPrizePanel::kRunSeconds + 0.5f);
    EXPECT_EQ(panel->shownRows(), 1) << "a single sweep repeats as one";
    ASSERT_TRUE(pumpUntil([&] { return vouchers() == 6 && text(detail, "remain_times") == "1"; }));
}

// Short of the reset's price, the offer leads to the mall's money tab.
TEST_F(PveRepeatServerTest, ThePrizePanelsResetOfferShortOfMoneyLeadsToTheMallsMoneyTab)
{
    const auto sweep = sweptOut(10);
    PVESectionInfoView* detail = sweep.first;
    CBattlefieldRaidsPrizePanel* panel = sweep.second;
    ASSERT_TRUE(detail && panel);
    AlertBox* offer = boxShown(ViewStage::widget(panel, "continue_battle"));
    ASSERT_NE(offer, nullptr) << "the reset's offer";
    AlertBox* shortOf = boxShown(offer->confirmButton());
    ASSERT_NE(shortOf, nullptr);
    EXPECT_EQ(text(shortOf, "TextArea"), "Not enough money. Buy some?");
    int mallTab = 0;
    const auto mall = ManagerNotices::kShowMallPanel.observe([&](int tab) { mallTab = tab; });
    stage.tap(shortOf->confirmButton());
    EXPECT_EQ(mallTab, 4) << "the mall's money tab";
    EXPECT_EQ(text(detail, "remain_times"), "0") << "no reset asked";
}

TEST_F(PveServerTest, ThePlansSweepPanelSweepsTheWonDifficultyWithTheServersTickets)
{
    ASSERT_TRUE(logIn("pve-plan-player", "Rook"));
    auto* raids = openPlansSweepPanel(false);
    ASSERT_NE(raids, nullptr);
    EXPECT_EQ(std::string(raids->ticketCount()->getStringValue()), "10");
    stage.tap(ViewStage::widget(raids, "count1_btn"));
    ASSERT_TRUE(pumpUntil([&] { return last<CBattlefieldRaidsPrizePanel>(raids) != nullptr; }));
    auto* prizes = last<CBattlefieldRaidsPrizePanel>(raids);
    stage.stepSeconds(CBattlefieldRaidsPrizePanel::kRunSeconds + 0.5f);
    EXPECT_EQ(prizes->shownRows(), 1);
    ASSERT_TRUE(pumpUntil([&] { return vouchers() == 9; }));
    stage.tap(ViewStage::widget(prizes, "gain_btn"));
    EXPECT_EQ(std::string(raids->ticketCount()->getStringValue()), "9");
}

// Ten runs from the plan's sweep panel play back row by row: each run's row, numbered, joins the bottom of the list,
// which scrolls down to it, and its goods' cell pops in; the end shows the vouchers the server left.
TEST_F(PveServerTest, TheSweepPanelsTenRunsPlayBackRowByRowEachWithItsGoodsCell)
{
    ASSERT_TRUE(logIn("pve-ten-player", "Wren"));
    auto* raids = openPlansSweepPanel(true);
    ASSERT_NE(raids, nullptr);
    stage.tap(ViewStage::widget(raids, "count10_btn"));
    ASSERT_TRUE(pumpUntil([&] { return last<CBattlefieldRaidsPrizePanel>(raids) != nullptr; }));
    auto* prizes = last<CBattlefieldRaidsPrizePanel>(raids);
    auto* list = dynamic_cast<ui::ScrollView*>(ViewStage::widget(prizes, "award_layer"));
    ASSERT_NE(list, nullptr);
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(stage.stepUntil([&] { return prizes->shownRows() == run; }));
        stage.step(1);
        CBattlefieldRaidsPrizeItem* row = prizes->row(run - 1);
        EXPECT_EQ(text(row, "title"), "Run " + std::to_string(run));
        ASSERT_EQ(row->prizeCells().size(), 1u);
        EXPECT_TRUE(row->prizeCells()[0]->isVisible()) << "the cell pops in on the row's first frame";
        EXPECT_FLOAT_EQ(row->prizeCells()[0]->getPositionX(), -35) << "one cell stands in the middle";
    }
    ASSERT_TRUE(stage.stepUntil([&] { return !prizes->isPlaying(); }));
    stage.stepSeconds(CBattlefieldRaidsPrizePanel::kScrollSeconds + 0.2f);
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), 0) << "scrolled down to the last run";
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 10 * CBattlefieldRaidsPrizeItem::kHeight);
    ASSERT_TRUE(pumpUntil([&] { return vouchers() == 0; }));
    EXPECT_EQ(text(prizes, "raids_num"), "0");
    EXPECT_FLOAT_EQ(ViewStage::widget(prizes, "gain_btn")->getPositionX(), CBattlefieldRaidsPrizePanel::kGainBesideX);
    stage.tap(ViewStage::widget(prizes, "gain_btn"));
    EXPECT_EQ(std::string(raids->ticketCount()->getStringValue()), "0");
}

// A server whose sweeps drop goods in their first run only: every run still shows its own experience and gold,
// in the sweep panel's prizes as in the section detail's.
class PveSweepDropsServerTest : public PveServerTest {
protected:
    PveSweepDropsServerTest() : PveServerTest({"--sweep-goods-runs", "1", "--debug-requests"}) {}

    // Each shown row's experience, gold and goods cells, as text.
    static std::vector<std::string> rowsOf(CBattlefieldRaidsPrizePanel* prizes)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < prizes->shownRows(); ++i) {
            CBattlefieldRaidsPrizeItem* row = prizes->row(i);
            rows.push_back(text(ViewStage::widget(row, "exp"), "count") + " " +
                           text(ViewStage::widget(row, "gold"), "count") + " " +
                           std::to_string(row->prizeCells().size()));
        }
        return rows;
    }
};

TEST_F(PveSweepDropsServerTest, RunsWithoutGoodsShowTheirOwnExperienceAndGoldInBothSweepPanels)
{
    ASSERT_TRUE(logIn("pve-drops-player", "Sparrow"));
    auto* raids = openPlansSweepPanel(true);
    ASSERT_NE(raids, nullptr);
    stage.tap(ViewStage::widget(raids, "count10_btn"));
    ASSERT_TRUE(pumpUntil([&] { return last<CBattlefieldRaidsPrizePanel>(raids) != nullptr; }));
    auto* prizes = last<CBattlefieldRaidsPrizePanel>(raids);
    ASSERT_TRUE(stage.stepUntil([&] { return !prizes->isPlaying() && prizes->shownRows() == 10; }));
    std::vector<std::string> expected(10, "10 100 0");
    expected[0] = "10 100 1";
    EXPECT_EQ(rowsOf(prizes), expected);
    stage.tap(ViewStage::widget(prizes, "gain_btn"));
    stage.tap(ViewStage::widget(raids, "close_btn"));

    // Three more vouchers and the day's action power again: the detail's multi-sweep takes three runs.
    pb::msg_debugCreateGoods create;
    create.set_templateid(kVoucher);
    create.set_count(3);
    ASSERT_TRUE(ask(pb::DEBUG_CREATE_GOODS, &create, pb::DEBUG_CREATE_GOODS));
    ASSERT_TRUE(ask(pb::EXCHANGE_ACTION_POWER, nullptr, pb::EXCHANGE_ACTION_POWER) && fetchRecord());
    ASSERT_TRUE(pumpUntil([] { return vouchers() == 3; }));
    PVEView* map = enterMap();
    ASSERT_NE(map, nullptr);
    stage.tap(ViewStage::centreOf(map->sectionItems()[0]));
    auto* detail = last<PVESectionInfoView>(running());
    ASSERT_NE(detail, nullptr);
    stage.step(10);
    CBattlefieldRaidsPrizePanel* swept = sweepBy(detail, "button_sweep_10", 3);
    ASSERT_NE(swept, nullptr);
    EXPECT_EQ(rowsOf(swept), (std::vector<std::string>{"10 100 1", "10 100 0", "10 100 0"}));
}

TEST_F(PveServerTest, TheTowerClimbedTwoFloorsIsResetAndMoppedUpFromTheChoosersCardAndTheServerKeepsIt)
{
    ASSERT_TRUE(logIn("pve-tower-player", "Spire"));
    ASSERT_TRUE(win(501, 1, 3) && win(501, 2, 3) && fetchRecord());
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    ASSERT_EQ(player.towermodecurpasssection(), 2);
    ASSERT_EQ(player.towermodemaxpasssection(), 2);
    ASSERT_EQ(player.towermoderemianresettimes(), 1);
    const unsigned gold = player.gold();
    PVEProxy::getInstance()->init();

    stage.stepSeconds(1.0f);
    VLScene* scene = TranscripModeChoseView::scene();
    VLDirector::sharedDirector()->replaceScene(scene);
    stage.stepSeconds(0.6f);
    auto* chooser = dynamic_cast<TranscripModeChoseView*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(chooser, nullptr);
    stage.tap(ViewStage::centreOf(chooser->card(kClimbingTowerMode)));
    auto* tower = last<ClimbingTowerPanel>(scene);
    ASSERT_NE(tower, nullptr);
    stage.stepSeconds(0.3f);
    EXPECT_EQ(tower->item(1)->section(), 3);

    // The reset: the floors shown at once, and the server's record after it.
    const auto confirm = [&] {
        auto* box = last<AlertBox>(scene);
        ASSERT_NE(box, nullptr);
        stage.step(10);
        stage.tap(box->confirmButton());
        stage.stepSeconds(0.5f);
    };
    stage.tap(tower->resetButton());
    confirm();
    EXPECT_EQ(tower->item(1)->section(), 1);
    ASSERT_TRUE(pumpUntil([&] {
        return fetchRecord() && player.towermodecurpasssection() == 0 && player.towermoderemianresettimes() == 0;
    }));
    tower->updateSectionInfos();
    tower->updateResetCount();

    // The mop-up of floors 1 and 2: two rows played back, the climb back at 2, the gold the server's.
    stage.tap(tower->mopUpButton());
    confirm();
    ASSERT_TRUE(pumpUntil([&] { return last<CBattlefieldRaidsPrizePanel>(tower) != nullptr; }));
    auto* prizes = last<CBattlefieldRaidsPrizePanel>(tower);
    EXPECT_EQ(tower->item(1)->section(), 3) << "the floors follow the reply at once";
    stage.stepSeconds(2 * CBattlefieldRaidsPrizePanel::kRunSeconds + 0.5f);
    EXPECT_EQ(prizes->shownRows(), 2);
    EXPECT_EQ(text(prizes->row(0), "title"), "Floor 1");
    EXPECT_EQ(text(prizes->row(1), "title"), "Floor 2");
    EXPECT_EQ(text(prizes, "progress_txt"), "Sweep complete.");
    EXPECT_FALSE(ViewStage::widget(prizes, "continue_battle")->isEnabled()) << "the tower sweeps only once";
    stage.tap(ViewStage::widget(prizes, "gain_btn"));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(player.towermodecurpasssection(), 2);
    EXPECT_EQ(player.gold(), gold - 2 * ClimbingTowerPanel::kMopUpGoldPerFloor + 220 + 240);

    // The next floor's challenge goes through the formation panel.
    tower->updateSectionInfos();
    stage.tap(tower->challengeButton());
    EXPECT_NE(last<BattleFormationPanel>(running()), nullptr);
}

TEST_F(PveServerTest, TheMapsStarShopIconOpensTheServersGoodsAndABuyMarksTheGoodSoldOnce)
{
    ASSERT_TRUE(logIn("pve-shop-player", "Tally") && fetchRecord());
    GoodsProxy::getInstance()->sendBatchRequest();
    PVEProxy* proxy = PVEProxy::getInstance();
    proxy->init();
    ASSERT_TRUE(pumpUntil([&] { return proxy->getShopConfigs().size() == 3 && proxy->getShopItems().size() == 1; }));
    const int manuals = GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(200101, true);
    const unsigned gold = PlayerInfoData::getInstance()->getCharDef().gold();

    VLScene* scene = PVEView::scene();
    VLDirector::sharedDirector()->replaceScene(scene);
    stage.stepSeconds(0.6f);
    auto* map = dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_TRUE(map && map->starShopIcon());
    stage.tap(ViewStage::centreOf(map->starShopIcon()->layoutRoot()));
    auto* shop = dynamic_cast<CStarShopPanel*>(map->getChildByTag(CStarShopIco::kShopTag));
    ASSERT_NE(shop, nullptr);
    stage.stepSeconds(0.3f);
    EXPECT_FALSE(map->returnButton()->isVisible());
    ASSERT_NE(shop->gridGood(0), nullptr);
    EXPECT_EQ(shop->gridGood(0)->templateid(), 200101);
    EXPECT_EQ(std::string(text(shop->grid(0), "goods_price_txt")), "50");
    EXPECT_FALSE(shop->grid(1)->isVisible()) << "the first level offers one good";
    // The countdown to the next full hour, read at a quarter past on the device's clock stood still.
    const struct tm* now = TimeData::getInstance()->getNowTime();
    const int32_t quarterPast = TimeData::getLocalTimeStamp(nullptr) - now->tm_min * 60 - now->tm_sec + 15 * 60;
    TimeData::setClock([quarterPast] { return quarterPast; });
    stage.stepSeconds(1.1f);
    EXPECT_EQ(text(shop, "time_txt"), "44:00");
    stage.expectGolden("goldens/pve/star_shop_panel.png");

    // The level list: levels above the shop's are locked, empty slots hidden.
    stage.tap(ViewStage::widget(shop, "goods_preview_btn"));
    auto* levels = last<CStarShopOpenPanel>(shop);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->list()->getChildren()->count(), 3u);
    auto* second = dynamic_cast<CStarShopOpenItem*>(levels->list()->getChildren()->objectAtIndex(1));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(ViewStage::widget(second, "award_grid2")->isVisible());
    EXPECT_FALSE(ViewStage::widget(second, "award_grid3")->isVisible());
    stage.tap(ViewStage::widget(levels, "close_btn"));
    EXPECT_EQ(levels->getParent(), nullptr);

    // The buy: confirmed, the server marks the good sold, which then takes no touch; the bag and gold follow.
    stage.tap(shop->grid(0));
    auto* buy = last<CStarShopBuyPanel>(shop);
    ASSERT_NE(buy, nullptr);
    stage.tap(ViewStage::widget(buy, "confirm_btn"));
    EXPECT_EQ(buy->getParent(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return shop->gridGood(0) && shop->gridGood(0)->issell(); }));
    EXPECT_NE(shop->grid(0)->getChildByName("sell_ico"), nullptr);
    ASSERT_TRUE(pumpUntil(
        [&] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(200101, true) == manuals + 1; }));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), gold - 50);
    stage.tap(shop->grid(0));
    EXPECT_EQ(last<CStarShopBuyPanel>(shop), nullptr);
    pb::msg_buyPveShopItemsReq again;
    again.set_templateid(200101);
    again.set_count(1);
    again.set_goldprice(50);
    pb::msg_buyPveShopItemsRes refused;
    ASSERT_TRUE(askFor(pb::BUY_PVE_SHOP_ITEMS, &again, refused));
    EXPECT_EQ(refused.res(), pb::msg_buyPveShopItemsRes::FAILED);

    // The refresh for money asks first; confirmed, the server's new offer comes unsold, for its price.
    const unsigned money = PlayerInfoData::getInstance()->getCharDef().money();
    EXPECT_EQ(text(shop, "refurbish_gold_txt"), "20");
    stage.tap(ViewStage::widget(shop, "refurbish_btn"));
    auto* box = last<AlertBox>(running());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(stage.stepUntil([box] { return box->hasPoppedUp(); }));
    EXPECT_TRUE(shop->gridGood(0)->issell()) << "nothing is sent before the confirm";
    stage.tap(box->confirmButton());
    ASSERT_TRUE(pumpUntil([&] { return shop->gridGood(0) && !shop->gridGood(0)->issell(); }));
    EXPECT_EQ(shop->grid(0)->getChildByName("sell_ico"), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return text(shop, "money_txt") == std::to_string(money - 20); }));

    stage.tap(ViewStage::widget(shop, "return_btn"));
    stage.stepSeconds(0.4f);
    EXPECT_EQ(map->getChildByTag(CStarShopIco::kShopTag), nullptr);
    EXPECT_TRUE(map->returnButton()->isVisible());
}

// Stars past the next tier's need raise the shop's level: the next chapter map shows the upgrade tip once, whose
// button sends it off to the shop's icon.
TEST_F(PveServerTest, StarsPastTheNextTiersNeedShowTheShopsUpgradeTipOnceOnTheNextMap)
{
    ASSERT_TRUE(logIn("pve-shop-riser", "Riser") && fetchRecord());
    PVEProxy* proxy = PVEProxy::getInstance();
    proxy->init();
    ASSERT_TRUE(pumpUntil([&] { return proxy->getShopConfigs().size() == 3; }));
    PVEView* map = enterMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(childOf<PVEStarShopUpgradeIco>(map), nullptr) << "no rise yet";

    // Ten sections won with three stars each, as the battles' results leave them: 30 stars open the second tier.
    for (const auto& [chapter, section] :
         {std::pair{1, 1}, {1, 2}, {1, 3}, {1, 101}, {1, 102}, {1, 103}, {2, 1}, {2, 2}, {2, 3}, {2, 101}}) {
        pb::PvePassRecord record;
        record.set_mapid(PVEData::getInstance()->getPveMap(chapter, section)->mapid());
        record.set_chapter(chapter);
        record.set_section(section);
        record.set_times(1);
        record.set_starcount(3);
        PVEData::getInstance()->setPVEPassRecord(record);
    }
    map = enterMap();
    ASSERT_NE(map, nullptr);
    auto* tip = childOf<PVEStarShopUpgradeIco>(map);
    ASSERT_NE(tip, nullptr) << "the shop rose to level " << proxy->getStarShopLevel() << "; guide running "
                            << ModelReactions::current().isGuideRunning();
    EXPECT_FALSE(proxy->isShopLevelChanged());
    const VLKeepAlive keep(tip);
    stage.tap(ViewStage::centreOf(tip->goButton()));
    EXPECT_FALSE(tip->haloImage()->isVisible());
    stage.stepSeconds(PveFlyingTip::kFlightSeconds + 0.1f);
    EXPECT_EQ(tip->getParent(), nullptr) << "it flew to the shop's icon";
    EXPECT_FLOAT_EQ(tip->tipImage()->getScale(), 0.5f);

    map = enterMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(childOf<PVEStarShopUpgradeIco>(map), nullptr) << "shown once";
}

TEST_F(PveServerTest, AFriendWhoPassedTwoSectionsStandsBesideTheSecondAndAChapterNoneReachedIsAskedOnce)
{
    pb::msg_playerInfo ann;
    ASSERT_TRUE(logIn("pve-friend-ann", "Ann") && askFor(pb::GET_PLAYER_INFO, nullptr, ann));
    NetConnection::getInstance()->close();
    // Bob wins two sections and asks Ann to be his friend; she agrees.
    ASSERT_TRUE(logIn("pve-friend-bob", "Bob") && win(1, 1, 3) && win(1, 2, 2));
    pb::msg_addFriendReq add;
    add.set_charid(ann.char_().charid());
    ASSERT_TRUE(ask(pb::ADD_FRIEND, &add, pb::ADD_FRIEND));
    NetConnection::getInstance()->close();
    ASSERT_TRUE(logInAgain("pve-friend-ann"));
    pb::msg_processAddFriendRequestsReq agree;
    agree.set_opsingleorall(false);
    agree.set_agree(true);
    ASSERT_TRUE(ask(pb::PROCESS_ADD_FRIEND_REQUESTS, &agree, pb::PROCESS_ADD_FRIEND_REQUESTS));
    PVEProxy::getInstance()->init();

    int answers = 0;
    const VLNotificationSubscription watch = PveNotices::kUpdateFriendChapterInfo.observe([&] { ++answers; });
    stage.stepSeconds(1.0f);
    VLScene* scene = PVEView::scene();
    const VLKeepAlive keepScene(scene);
    VLDirector::sharedDirector()->replaceScene(scene);
    stage.stepSeconds(0.6f);
    ASSERT_EQ(VLDirector::sharedDirector()->getRunningScene(), scene) << "the chapter map stays on screen";
    auto* map = dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !map->friendAvatars().empty(); }));
    ASSERT_EQ(map->friendAvatars().size(), 1u);
    const float x = map->friendAvatars()[0]->getPositionX() - map->sectionItems()[1]->getPositionX();
    EXPECT_GE(x, PVEView::kAvatarAfter);
    EXPECT_LT(x, PVEView::kAvatarAfter + 100);
    // The server names no picture for him: the fetch fails and the frame keeps the gender's default head.
    PVEFriendAvatarImage* bob = map->friendAvatars()[0];
    ASSERT_TRUE(pumpUntil([&] { return childOf<CUrlImage>(bob->headFrame()) == nullptr; }));
    ASSERT_NE(bob->defaultHead(), nullptr);
    EXPECT_EQ(bob->defaultHead()->getParent(), bob->headFrame());
    EXPECT_TRUE(bob->defaultHead()->isVisible());

    // Chapter 2: no friend reached it; the empty answer asks no more.
    answers = 0;
    PVEData::getInstance()->setCurrentSection(2, 0);
    scene = PVEView::scene();
    VLDirector::sharedDirector()->replaceScene(scene);
    stage.stepSeconds(0.6f);
    ASSERT_TRUE(pumpUntil([&] { return answers >= 1; }));
    stage.stepSeconds(1.0f);
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(answers, 1);
    map = dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->chapter(), 2);
    EXPECT_TRUE(map->friendAvatars().empty());
}

// No rule says when the server opens the mystery award battle: its knob opens it after the next story win.
// The win's push reaches the chapter map, which shows its one-time tip and the icon with the hour's
// count-down; a tap on the icon opens the mystery section's plan.
class PveMysteryServerTest : public PveServerTest {
protected:
    PveMysteryServerTest() : PveServerTest({"--mystery-battle-after-win"}) {}
};

TEST_F(PveMysteryServerTest, AStoryWinOpensTheMysteryBattleWhoseIconOnTheMapOpensItsSection)
{
    ASSERT_TRUE(logIn("pve-mystery-player", "Enigma") && fetchRecord());
    PVEProxy* proxy = PVEProxy::getInstance();
    proxy->init();
    EXPECT_FALSE(proxy->isActivationMysteryAwardBattle());
    ASSERT_TRUE(win(1, 1, 3));
    ASSERT_TRUE(pumpUntil([&] { return proxy->isActivationMysteryAwardBattle(); }));
    EXPECT_GT(proxy->mysteryAwardBattleLeftSecond(), 3500);

    stage.stepSeconds(1.0f);  // the fade the battle's end started is over
    VLScene* scene = PVEView::scene();
    VLDirector::sharedDirector()->replaceScene(scene);
    stage.stepSeconds(0.6f);
    auto* map = dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_TRUE(map && map->mysteryAwardIcon());
    EXPECT_FALSE(proxy->isMysteryBattleActivated()) << "the one-time tip was shown";
    // A minute and a half on, the clock held, the battle is within its last hour: the icon counts it down.
    const int32_t now = TimeData::getLocalTimeStamp(nullptr);
    TimeData::setClock([now] { return now + 90; });
    stage.stepSeconds(1.1f);
    ui::Label* countDown = map->mysteryAwardIcon()->countDown();
    EXPECT_TRUE(countDown->isVisible());
    const int left = proxy->mysteryAwardBattleLeftSecond();
    EXPECT_LT(left, 3600 - 89);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.2d:%.2d", left / 60, left % 60);
    EXPECT_EQ(std::string(countDown->getStringValue()), shown);
    stage.tap(ViewStage::centreOf(map->mysteryAwardIcon()));
    stage.stepSeconds(0.6f);
    ASSERT_NE(map->sectionPlan(), nullptr);
    EXPECT_EQ(map->sectionPlan()->panel(1)->getPveMap()->chapter(),
              PVEData::getInstance()->getMysterySection()->chapter());
}

// A player who has won section 1-1 alone (not even the guided match) logs in: the login's list of one pass counts
// as a new pass, and the first opening of the chapter map plays section 1-2's unlock; the next login's list,
// which holds the pass again, does not: the section shows open and takes a tap at once.
class PveOnePassServerTest : public PveServerTest {
protected:
    PveOnePassServerTest() : PveServerTest({"--new-character-passes", "1"}, false) {}
};

TEST_F(PveOnePassServerTest, TheSecondSectionsUnlockPlaysOnceAcrossLogins)
{
    ASSERT_TRUE(logIn("pve-one-pass", "Una") && fetchRecord());
    ASSERT_TRUE(pumpUntil([] { return PVEData::getInstance()->isPassSection(1, 1); }));
    ASSERT_EQ(PVEData::getInstance()->newPassSection(), 1) << "the login's one pass";
    PVEView* map = enterMap();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->sectionItems().size(), 2u);
    EXPECT_TRUE(map->sectionItems()[1]->isPlayUnlockAnim()) << "the first opening shows it";
    stage.stepSeconds(4);
    EXPECT_FALSE(map->sectionItems()[1]->isPlayUnlockAnim());

    NetConnection::getInstance()->close();
    PVEData::getInstance()->clearPlayerState();
    ASSERT_TRUE(logInAgain("pve-one-pass") && fetchRecord());
    ASSERT_TRUE(pumpUntil([] { return PVEData::getInstance()->isPassSection(1, 1); }));
    map = enterMap();
    ASSERT_NE(map, nullptr);
    PVESectionItem* second = map->sectionItems()[1];
    EXPECT_FALSE(second->isPlayUnlockAnim()) << "shown once";
    EXPECT_FALSE(second->isLocked());
    stage.tap(ViewStage::centreOf(second));
    EXPECT_NE(last<PVESectionInfoView>(running()), nullptr) << "the section takes the tap at once";
    // The next case's character may have the same id.
    const std::string shown =
        std::string(PVEView::kUnlockShownKey) + PlayerInfoData::getInstance()->getCharDef().charid();
    VLUserDefault::sharedUserDefault()->setIntegerForKey(shown.c_str(), 0);
}

}  // namespace
}  // namespace vela::test
