// The activity list against the local server, opened as a player reaches
// it (ActivityListServerTest). A level-12 character sees its two reached
// level activities and the first recharge first, claims one by a tap (the
// row shrinks out and the list is rebuilt from the proxy) and goes on from
// a level activity not reached. A claimed first recharge is no longer
// offered by the mall. Its frame keeps taps that begin inside it. A level
// reached during the session offers its activity at once.
#include "ActivityListFixture.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "base/BaseUIScrollView.h"
#include "model/data/RookieGuideData.h"
#include "pb/battle.pb.h"
#include "pb/goods.pb.h"
#include "view/activity/ActivityNotices.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/RoleListPanel.h"
#include "view/hall/HallNotices.h"
#include "view/workshop/EquipUpgradeView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vela::test {
namespace {

class CActivityPanelTest : public ActivityListServerTest {
protected:
    static constexpr int kFightingPower = 106;

    CActivityPanelTest() : ActivityListServerTest({"--new-character-level", "12"}) {}

    bool enterHall() { return ActivityListServerTest::enterHall("list-player", "Lister"); }

    static std::vector<int> ids(const CActivityPanel* panel)
    {
        std::vector<int> all;
        for (CActivityItemPanel* row : panel->rows()) {
            all.push_back(row->templateId());
        }
        return all;
    }
};

TEST_F(CActivityPanelTest, TheReachedActivitiesComeFirstAClaimTakesItsRowAndAGoToCloses)
{
    ASSERT_TRUE(enterHall());
    ASSERT_TRUE(rechargeInTheMall());
    CActivityPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(ids(panel), (std::vector<int>{101, 102, kFirstRecharge, 103, 104, kFightingPower}));
    const std::vector<CActivityItemPanel*> rows = panel->rows();
    for (int claimable = 0; claimable < 3; ++claimable) {
        EXPECT_TRUE(rows[claimable]->isClaimable()) << claimable;
    }
    EXPECT_FALSE(rows[3]->isClaimable());
    EXPECT_GT(rows[0]->getPositionY(), rows[3]->getPositionY()) << "the first at the top";
    EXPECT_EQ(rows[1]->cellCount(), 2) << "gold and money";
    EXPECT_EQ(rows[2]->cellCount(), 3) << "the shipped row's gold, money and manuals";
    EXPECT_FALSE(ViewStage::widget(rows[1], "time_txt")->isVisible()) << "a claimable row counts nothing down";
    EXPECT_TRUE(ViewStage::widget(rows[3], "time_txt")->isVisible());
    EXPECT_FALSE(ViewStage::widget(rows[3], "gain_btn")->isVisible());
    stage.expectGolden("goldens/activity/activity_list.png");

    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    stage.tap(ViewStage::widget(rows[1], "gain_btn"));
    ASSERT_TRUE(stage.stepUntil([&] { return ids(panel).size() == 5 && ids(panel)[1] == kFirstRecharge; }));
    EXPECT_EQ(ids(panel), (std::vector<int>{101, kFirstRecharge, 103, 104, kFightingPower}));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), gold + 5000);

    bool toCampaign = false;
    auto campaign = HallNotices::kActivityPanelShowPveView.observe([&] { toCampaign = true; });
    stage.step(10);
    stage.tap(ViewStage::widget(panel->rows()[2], "goto_btn"));
    EXPECT_TRUE(toCampaign);
    EXPECT_EQ(panel->getParent(), nullptr);
}

class FirstRechargeClaimTest : public ActivityListServerTest {};

TEST_F(FirstRechargeClaimTest, ThePrizeCollectedFromTheMallsOfferIsNotOfferedAgain)
{
    ASSERT_TRUE(enterHall("first-claimer", "Claimer"));
    ASSERT_TRUE(rechargeInTheMall());
    CActivityPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    CActivityItemPanel* row = rowOf(panel, kFirstRecharge);
    ASSERT_NE(row, nullptr);
    const int money = PlayerInfoData::getInstance()->getCharDef().money();
    stage.tap(ViewStage::widget(row, "gain_btn"));
    ASSERT_TRUE(stage.stepUntil([&] { return rowOf(panel, kFirstRecharge) == nullptr; })) << "claimed: out of the list";
    ASSERT_TRUE(fetchRecord());
    EXPECT_GT(PlayerInfoData::getInstance()->getCharDef().money(), money);
    stage.tap(ViewStage::widget(panel, "close_btn"));
    EXPECT_EQ(panel->getParent(), nullptr);

    auto* mall = dynamic_cast<MallPanel*>(stage.mediator().keptView(MallRoutes::kMallPanel.name));
    ASSERT_NE(mall, nullptr);
    // Left on the exchange tab, where entering offers the first recharge.
    tapTab(mall, MALL_TAB_EXCHANGE);
    ASSERT_TRUE(leaveMall(mall));
    ASSERT_EQ(tapMall(), mall);
    EXPECT_EQ(top<FirstRechargePrizePanel>(), nullptr) << "the collected prize is offered no more";
    EXPECT_TRUE(CActivityProxy::getInstance()->isGainFirstRechargeActivityPrize());
}

// A level reached during the session brings its activity: the server sends the records again after the
// sweep that raised the level, and the list then offers the prize without a new login.
class LevelReachedActivityTest : public ActivityListServerTest {
protected:
    LevelReachedActivityTest()
        : ActivityListServerTest({"--new-character-level", "4", "--new-character-exp", "399", "--new-character-passes",
                                  "1", "--debug-requests"})
    {}
};

TEST_F(LevelReachedActivityTest, ASweepThatReachesLevel5OffersItsActivity)
{
    constexpr int kLevel5 = 101;
    ASSERT_TRUE(enterHall("level-climber", "Climber"));
    ASSERT_TRUE(rechargeInTheMall());
    ASSERT_EQ(CActivityProxy::getInstance()->getActivity(kLevel5), nullptr) << "level 4";
    pb::msg_debugCreateGoods voucher;
    voucher.set_templateid(426001);
    voucher.set_count(1);
    ASSERT_TRUE(ask(pb::DEBUG_CREATE_GOODS, &voucher, pb::DEBUG_CREATE_GOODS));
    pb::msg_StartBattlefieldRaidsReq sweep;
    sweep.set_chapter(1);
    sweep.set_section(1);
    sweep.set_totalcount(1);
    ASSERT_TRUE(ask(pb::START_BATTLEFIELD_RAIDS, &sweep, pb::START_BATTLEFIELD_RAIDS));
    ASSERT_TRUE(stage.stepUntil([&] { return CActivityProxy::getInstance()->getActivity(kLevel5) != nullptr; }));

    CActivityPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    CActivityItemPanel* row = rowOf(panel, kLevel5);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isClaimable());
}

TEST_F(CActivityPanelTest, ATapClosesTheListOnlyWhenItBeginsAndEndsOutsideTheFrame)
{
    ASSERT_TRUE(enterHall());
    ASSERT_TRUE(rechargeInTheMall());
    CActivityPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    stage.press(VLPoint(600, 360));
    stage.release(VLPoint(60, 360));
    EXPECT_EQ(panel->getParent(), stage.scene());
    stage.tap(VLPoint(60, 360));
    EXPECT_EQ(panel->getParent(), nullptr);
}

// The fighting power's go-to sends the player to a place that raises it whose module is open (here the
// soldiers, the one the tutorial opened): the leader's soldier management opens, and the list closes.
TEST_F(CActivityPanelTest, TheFightingPowersGoToOpensTheLeadersSoldiersWhenOnlyTheyAreOpen)
{
    ASSERT_TRUE(ActivityListServerTest::enterHall("power-player", "Strong", {"SoldierPanel"}));
    ASSERT_TRUE(rechargeInTheMall());
    CActivityPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    CActivityItemPanel* row = rowOf(panel, kFightingPower);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isClaimable());
    // The last row: the list dragged up to its end.
    const VLPoint from = ViewStage::centreOf(panel->scrollView());
    stage.press(from);
    for (int step = 1; step <= 10; ++step) {
        stage.drag(from + VLPoint(0, 50.0f * static_cast<float>(step)));
    }
    stage.release(from + VLPoint(0, 500));
    stage.step(60);
    stage.tap(ViewStage::widget(row, "goto_btn"));
    EXPECT_EQ(panel->getParent(), nullptr);
    stage.step(10);
    auto* role = onScene<RoleAttributePanel>();
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(role->getSelectGeneralId().empty());
    EXPECT_EQ(role->optPanel()->getCurrentTab(), RoleAttributeOptPanel::kSoldierTab);
    EXPECT_NE(role->optPanel()->soldierManagement(), nullptr);
}

// From the first pick on to the next place whose module is open; the last pick tries the workshop first.
TEST(CActivityItemPanelTest, TheFightingPowersPlaceFollowsThePickAndTheOpenModules)
{
    using Item = CActivityItemPanel;
    const struct {
        const char* open;
        Item::Place byPick[3];
    } kCases[] = {
        {"SoldierPanel|GeneralPanel|ManufacturePanel", {Item::kSoldiers, Item::kGenerals, Item::kWorkshop}},
        {"GeneralPanel|ManufacturePanel", {Item::kGenerals, Item::kGenerals, Item::kWorkshop}},
        {"SoldierPanel|ManufacturePanel", {Item::kSoldiers, Item::kWorkshop, Item::kWorkshop}},
        {"SoldierPanel|GeneralPanel", {Item::kSoldiers, Item::kGenerals, Item::kGenerals}},
        {"SoldierPanel", {Item::kSoldiers, Item::kSoldiers, Item::kSoldiers}},
        {"", {Item::kNoPlace, Item::kNoPlace, Item::kNoPlace}},
    };
    for (const auto& c : kCases) {
        const std::string open = c.open;
        const auto isOpen = [&open](const char* module) { return open.find(module) != std::string::npos; };
        for (int pick = 0; pick < 3; ++pick) {
            EXPECT_EQ(Item::fightingPowerPlace(pick, isOpen), c.byPick[pick]) << c.open << " pick " << pick;
        }
    }
}

TEST(CActivityPanelEmptyTest, NoTemplatesGiveNoRowsAndTheListsOwnContainer)
{
    ViewStage stage;
    CActivityProxy::destroyInstance();
    auto* panel = CActivityPanel::create();
    ASSERT_NE(panel, nullptr);
    stage.scene()->addChild(panel);
    stage.step();
    EXPECT_TRUE(panel->rows().empty());
    EXPECT_EQ(panel->scrollView()->getInnerContainerSize().height, panel->scrollView()->getSize().height)
        << "an empty list's container is the list's own";
}

TEST(CActivityItemPanelTest, TheTimeLeftAndTheIconsTakenFromTheServer)
{
    ViewStage stage;  // the shipped language pack
    const std::pair<int64_t, const char*> kTimes[] = {{0, ""},
                                                      {59, "00min"},
                                                      {3600, "01h 00min"},
                                                      {90061, "01d 01h 01min"},
                                                      {31536000, "365d 00h 00min"},
                                                      {31536001, "Forever"}};
    for (const auto& [seconds, text] : kTimes) {
        EXPECT_EQ(CActivityItemPanel::timeText(seconds), text) << seconds;
    }
    EXPECT_TRUE(CActivityItemPanel::isSafeIcon("ui/activity_list/level.png"));
    for (const char* icon : {"", "/etc/level.png", "ui/../../level.png"}) {
        EXPECT_FALSE(CActivityItemPanel::isSafeIcon(icon)) << icon;
    }
}

}  // namespace
}  // namespace vela::test
