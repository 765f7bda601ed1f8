// The boss rush's screen and map over the mode's state as the proxy holds it.
#include "view/battlemode/BossRushModeView.h"

#include "BattleModeFixtures.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "manager/LanguageManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy.h"
#include "pb/battle_mode.pb.h"
#include "pb/messageId.pb.h"
#include "view/activity/CPrizeContentPanel.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/battlemode/BossRushMapView.h"
#include "view/battlemode/BossRushModeRulePanel.h"
#include "view/battlemode/BossRushReadyPanel.h"
#include "view/battlemode/BossRushShopView.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

// Feeds the screen with replies handed straight to the proxy, so no server runs here. Each test
// first puts the run at a map with runAt and then calls open, because the view draws what the
// proxy holds when it is built. Later replies and notices then act on a view already on the stage.
class BossRushModeViewTest : public ::testing::Test {
protected:
    void SetUp() override { CBattleModeProxy::getInstance()->init(); }

    // The run at map m, with the box of the map beaten last waiting or not.
    static void runAt(int m, bool boxWaits)
    {
        pb::msg_GetBossRushModeStatusRes status;
        status.set_curwarsoldierid("");
        status.set_curwarmap(m);
        status.set_curwarmapbosssoldiers(0);
        // One award entry is enough to make a box wait. Its 5 tickets matter later: a player
        // holding 3 has 8 once the box is opened.
        if (boxWaits) {
            status.add_awardlist()->set_bossrushticket(5);
        }
        deliverReply(pb::GET_BOSS_RUSH_MODE_STATUS, status);
    }
    // Gives null when the stage opened some other type of node. The eight steps run before the
    // caller gets the view, so taps come after its entry.
    CBossRushModeView* open()
    {
        auto* view = dynamic_cast<CBossRushModeView*>(stage.open("TranscripBossRushModeView"));
        stage.step(8);
        return view;
    }

    // Googletest builds a new fixture for each test, so this stage is fresh for each one and
    // exists before SetUp runs.
    ViewStage stage;
};

TEST_F(BossRushModeViewTest, TheMapShowsEachStageOfTheRun)
{
    struct Case {
        int m;
        bool boxWaits;
        // The box the arrow points at (0: none) and whether it is the green one.
        int arrowBox;
        bool green;
        // Expected scroll position as a share of the distance the map can travel: 0 is its left
        // end, 100 its right end.
        float scrollPercent;
    };
    // With the run at map 4 and its box waiting, cities 1 to 4 show but only 4 takes touches.
    // Boxes 1 and 2 are open, 3 and 4 have the unlocked picture, later ones are locked, and the
    // green arrow stands over box 3. At map 11 there is no arrow at all.
    const Case cases[] = {{1, false, 1, false, 0}, {4, true, 3, true, 0}, {11, false, 0, false, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        runAt(c.m, c.boxWaits);
        CBossRushModeView* view = open();
        ASSERT_NE(view, nullptr);
        CBossRushMapView* map = view->mapView();
        for (int n = 1; n <= CBossRushMapView::kCities; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(map->city(n)->isVisible(), n <= c.m);
            EXPECT_EQ(map->city(n)->isTouchEnabled(), n == c.m);
            const bool waiting = n == c.m - 1 && c.boxWaits;
            // The waiting test has to come before n < c.m: box 3 of a run at map 4 meets both, and
            // must look unlocked, not opened.
            const char* picture = n == c.m || waiting ? CBossRushMapView::kBoxUnlock
                                  : n < c.m           ? CBossRushMapView::kBoxOpen
                                                      : CBossRushMapView::kBoxLock;
            EXPECT_TRUE(showsPicture(map->box(n), picture));
            // Boxes ahead of the run still take touches, so a tap on one can be answered with a
            // tip. Just the boxes already opened ignore them.
            EXPECT_EQ(map->box(n)->isTouchEnabled(), n >= c.m || waiting);
        }
        extension::VLArmature* shown = c.green ? map->greenArrow() : map->redArrow();
        extension::VLArmature* other = c.green ? map->redArrow() : map->greenArrow();
        // At most one arrow exists at a time. When no box is pointed at, this check and the one on
        // the shown arrow together prove that both are absent.
        EXPECT_EQ(other, nullptr);
        if (c.arrowBox == 0) {
            EXPECT_EQ(shown, nullptr);
        } else {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getParent(), map);
            EXPECT_FLOAT_EQ(shown->getPositionX(), map->box(c.arrowBox)->getPositionX());
            EXPECT_FLOAT_EQ(shown->getPositionY(), map->box(c.arrowBox)->getPositionY() + 30);
        }
        ui::ScrollView* scroll = dynamic_cast<ui::ScrollView*>(ViewStage::widget(view, "map_scroll"));
        const float range = scroll->getInnerContainerSize().width - scroll->getSize().width;
        // The inner container moves left as the map scrolls, so its x is negated before the
        // comparison. One unit of rounding is allowed.
        EXPECT_NEAR(-scroll->getInnerContainer()->getPositionX(), range * c.scrollPercent / 100, 1);
        if (c.m == 4) {
            stage.expectGolden("goldens/battlemode/boss_rush_map.png");
        }
        // The next case needs a view built from its own status, so this one is taken off first.
        view->removeFromParent();
    }
}

// With the box of map 3 unopened, neither box 4 nor city 4 leads on to a fight: both taps end in
// the same tip.
TEST_F(BossRushModeViewTest, AWaitingBoxComesBeforeTheNextFight)
{
    runAt(4, true);
    CBossRushModeView* view = open();
    CBossRushMapView* map = view->mapView();
    for (ui::Button* next : {map->box(4), map->city(4)}) {
        stage.tap(next);
        EXPECT_EQ(lastTipText(stage.scene()), LanguageManager::translate("BOSSRUSH_PLEASE_GAIN_BOX_AWARD"));
    }
    int panels = 0;
    for (unsigned int i = 0; i < view->getChildrenCount(); ++i) {
        // Each child that is a ready panel adds one. The whole list is searched because the view
        // has other children, and a panel need not be the last of them.
        panels += dynamic_cast<CBossRushReadyPanel*>(view->getChildren()->objectAtIndex(i)) != nullptr;
    }
    EXPECT_EQ(panels, 0);
}

TEST_F(BossRushModeViewTest, TheReadyPanelOpensOnTheNextCityAndTheMapIgnoresTouchesMeanwhile)
{
    runAt(1, false);
    CBossRushModeView* view = open();
    CBossRushMapView* map = view->mapView();
    stage.tap(map->city(1));
    auto* panel = dynamic_cast<CBossRushReadyPanel*>(view->getChildren()->lastObject());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(map->isBusy());
    // A second panel is not stacked on the first, whatever reaches the map.
    const unsigned int children = view->getChildrenCount();
    // Three things reach the map while the panel is up: a new status with a waiting box, the
    // notice that asks for the panel, and a tap on a box. None may change the number of the view's
    // children.
    runAt(1, true);
    BattleModeViewNotices::kShowBossRushReadyPanel.post(true);
    stage.tap(map->box(1));
    EXPECT_EQ(view->getChildrenCount(), children);
    panel->close();
    stage.step();
    // Closing the panel must release the map again, or the run could not go on from this screen.
    // The flag is read one step after the close.
    EXPECT_FALSE(map->isBusy());
}

// The answer depends on VIP level and resets used. Level 0 with none used gets the question, level
// 6 with both used is told that higher levels reset more, and level 7 with two used gets just the
// limit.
TEST_F(BossRushModeViewTest, TheResetAsksFirstOrNamesTheLimit)
{
    struct Case {
        int vip;
        int resetsToday;
        const char* text;
    };
    // Level 6 and above have a second reset.
    const Case cases[] = {{0, 0, "Start the boss rush again from the first boss?"},
                          {6, 2, "No resets left today. Up to VIP 6, higher VIP levels reset more."},
                          {7, 2, "No resets left today"}};
    runAt(1, false);
    CBossRushModeView* view = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The shared player record is edited in place while the view stays open, so the button has
        // to read it at the tap and not when the view was built.
        pb::CharDef* player = PlayerInfoData::getInstance()->mutableCharDef();
        player->set_viplevel(c.vip);
        player->set_dailybossrushresettimes(c.resetsToday);
        stage.tap(stage.widget(view, "reset_btn"));
        auto* box = dynamic_cast<AlertBox*>(stage.scene()->getChildren()->lastObject());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(lastTipText(stage.scene()), c.text);
        // The box is found as the scene's last child, so each one is removed before the next tap
        // opens another.
        box->removeFromParent();
    }
}

TEST_F(BossRushModeViewTest, TheShopHidesTheStripWhileOpenAndIsTheSameShopNextTime)
{
    runAt(1, false);
    CBossRushModeView* view = open();
    const char* strip[] = {"actionpower_bg", "ticket_bg", "shop_btn"};
    stage.tap(stage.widget(view, "shop_btn"));
    CBossRushShopView* shop = view->shopView();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), view);
    for (const char* name : strip) {
        // The search starts at the layout root because the shop is a child of the view itself, and
        // its own widgets should not be found instead.
        EXPECT_FALSE(ViewStage::widget(view->layoutRoot(), name)->isVisible()) << name;
    }
    stage.step(8);
    stage.tap(ViewStage::widget(shop, "return_btn"));
    stage.step(10);
    // The shop leaves the stage but the view keeps it alive. That is why the pointer can still be
    // used here and the next opening gives the same object.
    EXPECT_EQ(shop->getParent(), nullptr);
    for (const char* name : strip) {
        EXPECT_TRUE(ViewStage::widget(view->layoutRoot(), name)->isVisible()) << name;
    }
    view->onShowShopHandler();
    EXPECT_EQ(view->shopView(), shop);
    EXPECT_EQ(shop->getParent(), view);
}

TEST_F(BossRushModeViewTest, TheRulesPopUpFromNothingEachTimeAndSwallowTouches)
{
    runAt(1, false);
    CBossRushModeView* view = open();
    // The recorder listens one priority step behind the popups, so it sees only the touches the
    // panel lets through.
    const TouchEventLog& below = stage.recordTouchesBelow(ViewDepths::kPopup.touchPriority + 1);
    view->onShowRuleHandler();
    CBossRushModeRulePanel* rules = view->rulePanel();
    ASSERT_NE(rules, nullptr);
    EXPECT_FLOAT_EQ(rules->getScale(), 0);
    stage.step(12);
    EXPECT_FLOAT_EQ(rules->getScale(), 1);
    stage.expectGolden("goldens/battlemode/boss_rush_rule_panel.png");
    // A tap near the corner must neither reach the screen below nor close the panel. Its close
    // button does that.
    stage.tap(VLPoint(10, 10));
    EXPECT_TRUE(below.events.empty());
    EXPECT_EQ(rules->getParent(), view);
    stage.tap(ViewStage::widget(rules, "close_btn"));
    EXPECT_EQ(rules->getParent(), nullptr);
    view->onShowRuleHandler();
    EXPECT_EQ(view->rulePanel(), rules);
    // The panel is reused at full scale from last time, so showing it has to set the scale back to
    // 0 for the animation to play again.
    EXPECT_FLOAT_EQ(rules->getScale(), 0);
}

TEST_F(BossRushModeViewTest, AnOpenedBoxBurstsThenShowsOpenTheArrowMovesOnAndThePrizeShows)
{
    runAt(4, true);
    PlayerInfoData::getInstance()->mutableCharDef()->set_bossrushticket(3);
    CBossRushModeView* view = open();
    CBossRushMapView* map = view->mapView();
    PostRecorder posts({BattleModeViewNotices::kShowBossRushPrizePreview.name});
    // The reply says only that it succeeded. The tickets come from the award the proxy already
    // holds, so the label goes from 3 to 3 + 5 = 8.
    pb::msg_GainBossRushBoxAwardRes gained;
    gained.set_result(pb::msg_GainBossRushBoxAwardRes::SUCCEED);
    deliverReply(pb::GAIN_BOSS_RUSH_BOX_AWARD, gained);
    // The box is hidden while its burst plays in its place.
    EXPECT_FALSE(map->box(3)->isVisible());
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(view, "ticket_txt1"))->getStringValue()), "8");
    stage.stepSeconds(1.1f);
    EXPECT_EQ(posts.posts.size(), 1u);
    EXPECT_NE(dynamic_cast<CPrizeContentPreviewPanel*>(stage.scene()->getChildren()->lastObject()), nullptr)
        << "the boxes' preview opens over the map";
    // The preview is up after 1.1 seconds, and the box is checked again at 2.1 seconds, when it
    // must be back with its open picture.
    stage.stepSeconds(1);
    EXPECT_TRUE(map->box(3)->isVisible());
    EXPECT_TRUE(showsPicture(map->box(3), CBossRushMapView::kBoxOpen));
    EXPECT_FALSE(map->box(3)->isTouchEnabled());
    // With no box waiting any more, the arrow turns from green to red and moves from box 3 to box
    // 4, the box of the current map.
    ASSERT_NE(map->redArrow(), nullptr);
    EXPECT_FLOAT_EQ(map->redArrow()->getPositionX(), map->box(4)->getPositionX());
    EXPECT_EQ(map->greenArrow(), nullptr);
}

TEST_F(BossRushModeViewTest, ASuccessfulResetRedrawsTheMapFromItsStart)
{
    runAt(8, false);
    CBossRushModeView* view = open();
    pb::msg_ResetBossRushModeRes reset;
    reset.set_result(pb::msg_ResetBossRushModeRes::SUCCEED);
    // The reply carries no map number, so going from map 8 back to map 1 follows from its success
    // alone.
    deliverReply(pb::RESET_BOSS_RUSH_MODE, reset);
    CBossRushMapView* map = view->mapView();
    EXPECT_TRUE(map->city(1)->isTouchEnabled());
    EXPECT_FALSE(map->city(2)->isVisible());
    ui::ScrollView* scroll = dynamic_cast<ui::ScrollView*>(ViewStage::widget(view, "map_scroll"));
    EXPECT_FLOAT_EQ(scroll->getInnerContainer()->getPositionX(), 0);
    // This notice makes the view remove itself at once, without a step in between.
    ViewNotices::kRookieGuideAutoRemoveView.post();
    EXPECT_EQ(view->getParent(), nullptr);
}

}  // namespace
}  // namespace vela::test
