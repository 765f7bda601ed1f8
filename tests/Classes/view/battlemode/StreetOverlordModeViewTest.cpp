// The street-overlord street over the buildings StreetRushProxy holds, its chests, garrison choice and resets.
#include "view/battlemode/StreetOverlordModeView.h"

#include "BattleModeFixtures.h"
#include "GoodsFixtures.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"
#include "tips/TipsNotices.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/battlemode/SelectGarrisonGeneralView.h"
#include "view/battlemode/StreetOverlordItem.h"
#include "view/battlemode/StreetOverlordRulePanel.h"
#include "view/battlemode/StreetRushTreaseChestsView.h"
#include "view/pve/TranscripModeChoseView.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// One building as a test writes it. All but the position and type have defaults, so {2, 5} is a
// building not yet taken, with its chest closed and no generals.
struct Building {
    int pos;
    int type;
    bool passed = false;
    bool gained = false;
    std::vector<std::string> warGenerals = {};
    std::vector<std::string> garrison = {};
};

// Turns a test's building into the server's record. The player's name is built from the position,
// so position 3 belongs to npc3.
pb::StreetRushBuildingInfo record(const Building& b)
{
    pb::StreetRushBuildingInfo info;
    info.set_pos(b.pos);
    info.set_buildingtype(b.type);
    info.set_ispass(b.passed);
    info.set_isprizegained(b.gained);
    fillPlayer(info.mutable_player(), "npc" + std::to_string(b.pos));
    for (const std::string& id : b.warGenerals) {
        info.add_wargenerals(id);
    }
    for (const std::string& id : b.garrison) {
        info.add_garrisongenerals(id);
    }
    return info;
}

class StreetOverlordModeViewTest : public ::testing::Test {
protected:
    // Asks for the proxy before any reply is delivered, also for those tests that never name it
    // themselves.
    void SetUp() override { StreetRushProxy::getInstance(); }

    // Sends the given buildings as one complete reply. Nothing is merged with an earlier one: a
    // position left out of the list is gone from the street.
    static void street(std::initializer_list<Building> buildings)
    {
        pb::msg_getStreetRushInfoRes reply;
        for (const Building& b : buildings) {
            *reply.add_buildinglist() = record(b);
        }
        deliverReply(pb::GET_STREET_RUSH_INFO, reply);
    }
    // Four buildings, the first `passed` of them taken with their chests opened but the last one's.
    static void taken(int passed, bool lastChestOpened)
    {
        pb::msg_getStreetRushInfoRes reply;
        for (int pos = 0; pos < 4; ++pos) {
            // A chest counts as opened for each taken building before the last, and for the last
            // one just when lastChestOpened says so. With taken(3, false), positions 0 and 1 are
            // taken and opened, 2 is taken with its chest still closed, and 3 is not taken.
            Building b{pos, pos + 1, pos < passed, pos < passed - 1 || (pos == passed - 1 && lastChestOpened)};
            // A taken building without a garrison makes the view ask for one, and that choice
            // would lie over the street the test wants to tap. One general each keeps it away.
            b.garrison = {"g"};
            *reply.add_buildinglist() = record(b);
        }
        deliverReply(pb::GET_STREET_RUSH_INFO, reply);
    }
    // Gives null when the stage opens some other class. The eight frames let the view settle
    // before a test taps it or compares its picture.
    StreetOverlordModeView* open()
    {
        auto* view = dynamic_cast<StreetOverlordModeView*>(stage.open("StreetOverlordView"));
        stage.step(8);
        return view;
    }
    // The newest child is the last in the list, which is how a test finds a panel the view has
    // just opened. The parent must have children; a top child of another class gives null.
    template <typename T>
    static T* topChild(VLNode* parent)
    {
        return dynamic_cast<T*>(parent->getChildren()->lastObject());
    }

    ViewStage stage;
};

TEST_F(StreetOverlordModeViewTest, BeforeTheFirstReplyTenDisabledPlaceholdersStand)
{
    StreetOverlordModeView* view = open();
    ASSERT_NE(view, nullptr);
    // The slots exist before any record does, so item() gives a widget for each position while
    // getInfo() is still null. Code that reads the record has to allow for that.
    for (int pos = 0; pos < StreetOverlordModeView::kSlots; ++pos) {
        StreetOverlordItem* item = view->item(pos);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << pos;
        EXPECT_EQ(item->getInfo(), nullptr);
        EXPECT_FALSE(view->chest(pos)->isVisible());
    }
}

TEST_F(StreetOverlordModeViewTest, TheStreetIsLaidOutByTheBuildingsSizesAndStates)
{
    StreetOverlordModeView* view = open();
    // Type 5 takes no width; position 12 names no slot of the street and is refused.
    street({{0, 4, true, true, {"a"}, {"a"}}, {1, 1, true, false, {"b"}, {"b"}}, {2, 5}, {3, 2}, {12, 1}});
    struct Expected {
        int x;
        SectionStatus status;
        bool chestShown;
        bool chestTouchable;
    };
    // The street starts at 80 and each building begins where the one before it ends. Type 4 is 197
    // wide and type 1 is 164, so position 2 stands at 441; its type 5 adds nothing, and position 3
    // stands at 441 too. The first building not taken is the next one, and those after it are
    // locked. A chest shows once its building is taken and takes touches until its prize is
    // gained.
    const Expected expected[] = {{80, SECTION_STATUS_PASSED, true, false},
                                 {80 + 197, SECTION_STATUS_PASSED, true, true},
                                 {80 + 197 + 164, SECTION_STATUS_NEXT, false, false},
                                 {80 + 197 + 164, SECTION_STATUS_LOCKED, false, false}};
    for (int pos = 0; pos < 4; ++pos) {
        SCOPED_TRACE(pos);
        StreetOverlordItem* item = view->item(pos);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_FLOAT_EQ(item->getPositionX(), expected[pos].x);
        EXPECT_EQ(item->status(), expected[pos].status);
        EXPECT_EQ(view->chest(pos)->isVisible(), expected[pos].chestShown);
        EXPECT_EQ(view->chest(pos)->isTouchEnabled(), expected[pos].chestTouchable);
    }
    // The chest stands over the middle of its building: 277 plus half of 164 gives 359.
    EXPECT_FLOAT_EQ(view->chest(1)->getPositionX(), 80 + 197 + 164 / 2);
    EXPECT_EQ(std::string(view->item(0)->nameLabel()->getStringValue()),
              LanguageManager::translate("STREET_OVERLORD_MODE_STORE_HUGE"));
    // The neon sign comes with the huge store of type 4; the type 1 building beside it has none,
    // though both are taken.
    EXPECT_NE(view->item(0)->neonArmature(), nullptr);
    EXPECT_EQ(view->item(1)->neonArmature(), nullptr);
    EXPECT_EQ(std::string(view->item(2)->nameLabel()->getStringValue()), "");
    EXPECT_EQ(view->item(2)->getSize().width, 0) << "no picture, not the placeholder's of a random size";
    EXPECT_TRUE(view->item(0)->garrisonFrame()->isVisible());
    EXPECT_EQ(view->item(2)->garrisonFrame(), nullptr);
    // Four positions were accepted, so slot 4 has no record and stays the disabled placeholder it
    // was before the reply.
    EXPECT_FALSE(view->item(4)->isEnabled());

    // Nothing taken yet: the first building shows where to start.
    street({{0, 1}, {1, 1, false}});
    EXPECT_NE(view->item(0)->startHintArmature(), nullptr);
    EXPECT_EQ(view->item(0)->status(), SECTION_STATUS_NEXT);
}

TEST_F(StreetOverlordModeViewTest, AFarStreetOpensAtItsEndAndOneWithNothingTakenAtItsStart)
{
    // Here the reply comes before the view opens, so the view has to find its buildings in the
    // proxy and scroll by itself. Seven of eight are taken, each with its chest opened and a
    // garrison, so nothing else opens over the street.
    pb::msg_getStreetRushInfoRes reply;
    for (int pos = 0; pos < 8; ++pos) {
        *reply.add_buildinglist() = record({pos, 1, pos < 7, pos < 7, {}, {"g"}});
    }
    deliverReply(pb::GET_STREET_RUSH_INFO, reply);
    StreetOverlordModeView* view = open();
    auto* scroll = dynamic_cast<ui::ScrollView*>(ViewStage::widget(view, "scroll_view"));
    // How far the street can scroll: the width of its content less the width of the window. The
    // container moves left to show the end, which puts its x at minus this range.
    const float range = scroll->getInnerContainerSize().width - scroll->getSize().width;
    EXPECT_NEAR(scroll->getInnerContainer()->getPositionX(), -range, 1);
    // The same reply goes out again with no building taken while the view is open, so an update
    // also moves the scroll position, here back to 0.
    for (pb::StreetRushBuildingInfo& building : *reply.mutable_buildinglist()) {
        building.set_ispass(false);
    }
    deliverReply(pb::GET_STREET_RUSH_INFO, reply);
    EXPECT_NEAR(scroll->getInnerContainer()->getPositionX(), 0, 1);
}

TEST_F(StreetOverlordModeViewTest, OnlyTheNextBuildingOpensAndOnlyOnceEveryChestIsOpened)
{
    StreetOverlordModeView* view = open();
    PostRecorder posts({BattleModeViewNotices::kShowStreetOverlordSectionInfo.name});
    taken(3, false);
    stage.expectGolden("goldens/battlemode/street_overlord_mode_view.png");
    // Position 3 is the next building, but the chest of position 2 is still closed. The tap brings
    // the tip and must not post the notice that opens the section.
    stage.tap(view->item(3));
    EXPECT_EQ(lastTipText(stage.scene()), LanguageManager::translate("PLEASE_OPEN_PRE_TREASURE_CHESTS"));
    EXPECT_TRUE(posts.posts.empty());

    // Now both chests are open and position 2 is next. The handler is called directly, so the
    // refusals of the locked position 3 and the taken position 1 are its own and do not rest on a
    // widget that ignores touches.
    taken(2, true);
    view->onTouchItemHandler(view->item(3));
    EXPECT_TRUE(posts.posts.empty());
    view->onTouchItemHandler(view->item(1));
    EXPECT_TRUE(posts.posts.empty());
    view->onTouchItemHandler(view->item(2));
    ASSERT_EQ(posts.posts.size(), 1u);
    EXPECT_EQ(notice_slot::Slot<int>::decode(posts.posts[0].object), 2);
}

TEST_F(StreetOverlordModeViewTest, TheResetChecksWhatIsLeftTheChestsAndTheFreeOneBeforeThePrice)
{
    StreetOverlordModeView* view = open();
    pb::CharDef* player = PlayerInfoData::getInstance()->mutableCharDef();
    // There is money enough in each case, yet none of the three texts speaks of a price: it must
    // not come up before the checks in front of it.
    player->set_money(1000);
    struct Case {
        int free;
        int usedToday;
        bool chestClosed;
        const char* text;
    };
    // The cases follow the order of the checks. With no reset left the chests do not matter; with
    // a free one left a closed chest stops the reset; with the chests open the free reset is
    // offered.
    const Case cases[] = {{0, 0, false, "No resets left today. Become a VIP for more?"},
                          {1, 0, true, "Open every chest you have won before you reset"},
                          {1, 0, false, "Reset the street for free?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        player->set_freeresetstreetrushtimes(c.free);
        player->set_dailyresetstreetrushmodecount(c.usedToday);
        // One building is taken, and its chest is the single one that can hold the reset back.
        taken(1, !c.chestClosed);
        stage.tap(stage.widget(view, "button_reset"));
        EXPECT_EQ(lastTipText(stage.scene()), c.text);
        // The message has to go before the next case, or it would lie over the reset button and
        // the next text could be read from the wrong box.
        static_cast<VLNode*>(stage.scene()->getChildren()->lastObject())->removeFromParent();
    }
    PostRecorder posts({ManagerNotices::kShowVipView.name});
    // Stands in for the confirm button of the box that offers the VIP screen; confirming posts
    // exactly one notice.
    view->onConfirmGotoVip(CONFIRM_BOX_CONFIRM);
    EXPECT_EQ(posts.posts.size(), 1u);
}

TEST_F(StreetOverlordModeViewTest, TheRulesOpenOverTheSceneAndCloseByTheirButton)
{
    StreetOverlordModeView* view = open();
    street({{0, 1}});
    stage.tap(stage.widget(view, "button_rule"));
    auto* rules = topChild<StreetOverlordRulePanel>(stage.scene());
    ASSERT_NE(rules, nullptr);
    stage.step(2);
    stage.expectGolden("goldens/battlemode/street_overlord_rule_panel.png");
    // A tap outside the panel's button must leave it open, so the rules go away by button_close
    // and not by a stray touch.
    stage.tap(VLPoint(10, 10));
    EXPECT_EQ(rules->getParent(), stage.scene());
    stage.tap(ViewStage::widget(rules, "button_close"));
    EXPECT_EQ(rules->getParent(), nullptr);
}

TEST_F(StreetOverlordModeViewTest, ATakenBuildingWithoutGarrisonAsksForOneOnceAtATime)
{
    StreetOverlordModeView* view = open();
    // Position 0 is taken with two war generals and no garrison, which is what makes the view ask.
    // The first of them is chosen from the start.
    street({{0, 1, true, false, {"g1", "g2"}}, {1, 2}});
    auto* garrison =
        dynamic_cast<SelectGarrisonGeneralView*>(view->getChildByTag(StreetOverlordModeView::kGarrisonViewTag));
    ASSERT_NE(garrison, nullptr);
    EXPECT_EQ(garrison->selectedGeneralId(), "g1");
    stage.expectGolden("goldens/battlemode/select_garrison_general_view.png");
    // The second reply still has no garrison for position 0. An equal child count shows that the
    // open choice is kept and no second one is laid over it.
    const unsigned int children = view->getChildrenCount();
    street({{0, 1, true, false, {"g1", "g2"}}});
    EXPECT_EQ(view->getChildrenCount(), children);
}

TEST_F(StreetOverlordModeViewTest, AnOpenedChestShowsItsPrizesSummedByTemplate)
{
    addGoodsTemplate(200101, 2001);
    addGoodsTemplate(101001, 1001);
    StreetOverlordModeView* view = open();
    pb::msg_getStreetRushInfoRes reply;
    pb::StreetRushBuildingInfo info = record({0, 2, true, false, {}, {"g"}});
    // Template 200101 comes twice and adds up to 2 + 3 = 5, while the 300300 with a count of 0
    // leaves no entry. The map is ordered by template id, which also sets the order of the rows
    // further down.
    for (auto [templateId, count] : {std::pair{200101, 2}, {101001, 4}, {200101, 3}, {300300, 0}}) {
        pb::StreetRushPrize* prize = info.add_prize();
        prize->set_templateid(templateId);
        prize->set_count(count);
    }
    *reply.add_buildinglist() = info;
    deliverReply(pb::GET_STREET_RUSH_INFO, reply);
    EXPECT_EQ(StreetRushTreaseChestsView::sumPrizes(&info), (std::map<int, int>{{101001, 4}, {200101, 5}}));
    // Counts from the server that would overflow the sum are left out.
    pb::StreetRushBuildingInfo huge = record({1, 1, true});
    // INT_MAX is kept, the 1 after it would pass the range of an int, and the -5 is not
    // subtracted, so the sum stays at INT_MAX.
    for (int count : {INT_MAX, 1, -5}) {
        pb::StreetRushPrize* prize = huge.add_prize();
        prize->set_templateid(200101);
        prize->set_count(count);
    }
    EXPECT_EQ(StreetRushTreaseChestsView::sumPrizes(&huge), (std::map<int, int>{{200101, INT_MAX}}));

    // The reply below sets nothing but its result. The position is named in this request alone, so
    // the request has to go out before the reply is delivered.
    StreetRushProxy::getInstance()->sendGainStreetRushReward(0);
    pb::msg_gainStreetRushPrizeRes gained;
    gained.set_res(pb::msg_gainStreetRushPrizeRes::OK);
    deliverReply(pb::GAIN_STREET_RUSH_PRIZE, gained);
    auto* prizes = topChild<StreetRushTreaseChestsView>(view);
    ASSERT_NE(prizes, nullptr);
    ASSERT_EQ(prizes->prizeList()->getItems()->count(), 2u);
    // Reads a label by its widget name within row i. The row must exist, hence the check of the
    // count before it.
    auto line = [&](unsigned int i, const char* name) {
        return std::string(
            dynamic_cast<ui::Label*>(
                ViewStage::widget(static_cast<VLNode*>(prizes->prizeList()->getItems()->objectAtIndex(i)), name))
                ->getStringValue());
    };
    // Row 0 is 101001, the smaller id, though 200101 came first in the record; row 1 holds the 5
    // summed from two prizes.
    EXPECT_EQ(line(0, "nam_txt"), fixtureGoodsName(101001));
    EXPECT_EQ(line(1, "count_txt"), "5");
    // Once emptied, the chest stays on the street but takes no more touches, so the same prize
    // cannot be asked for again by tapping it.
    EXPECT_FALSE(view->chest(0)->isTouchEnabled());
    EXPECT_TRUE(view->chest(0)->isVisible());
    stage.expectGolden("goldens/battlemode/street_rush_chests_view.png");
    stage.tap(ViewStage::widget(prizes, "pickup_btn"));
    EXPECT_EQ(prizes->getParent(), nullptr);
}

TEST_F(StreetOverlordModeViewTest, ItemsFollowTheirPositionAcrossListsTheProxyReplaces)
{
    StreetOverlordModeView* view = open();
    street({{0, 1}, {1, 2}, {2, 3}});
    // The item is held across the next reply on purpose. The view keeps its widgets, so this
    // pointer stays good while the record behind it is replaced.
    StreetOverlordItem* item = view->item(1);
    // Each reply rebuilds the proxy's list: the records the item saw are gone.
    street({{0, 1, true, false, {}, {"g"}}, {1, 4}});
    ASSERT_NE(item->getInfo(), nullptr);
    EXPECT_EQ(item->getInfo()->buildingtype(), 4);
    // Position 1 was locked behind position 0; with that one taken in the second reply, it becomes
    // the next.
    EXPECT_EQ(item->status(), SECTION_STATUS_NEXT);
}

TEST_F(StreetOverlordModeViewTest, TheGarrisonChoiceOffersUpToFourAndSendsTheOneChosen)
{
    struct Case {
        std::vector<std::string> ids;
        int shown;
    };
    // No ids, fewer than the four items, and more than four: the surplus g5 and g6 get no item.
    const Case cases[] = {{{}, 0}, {{"g1", "g2"}, 2}, {{"g1", "g2", "g3", "g4", "g5", "g6"}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto* view = dynamic_cast<SelectGarrisonGeneralView*>(stage.open("SelectGarrisonGeneralView"));
        ASSERT_NE(view, nullptr);
        google::protobuf::RepeatedPtrField<std::string> ids(c.ids.begin(), c.ids.end());
        view->setGeneralInfos(ids);
        for (int i = 0; i < SelectGarrisonGeneralView::kItems; ++i) {
            EXPECT_EQ(view->item(i)->isVisible(), i < c.shown) << i;
        }
        // Item 0 is selected even when there are no ids and it is hidden, so the chosen id has to
        // come out as an empty string in that case.
        EXPECT_TRUE(view->item(0)->isSelected());
        EXPECT_EQ(view->selectedGeneralId(), c.ids.empty() ? "" : "g1");
        if (c.shown == 4) {
            stage.step(4);
            // Two taps in a row show that one choice replaces the other: g2 is let go when g3 is
            // taken.
            stage.tap(view->item(1));
            stage.tap(view->item(2));
            EXPECT_FALSE(view->item(1)->isSelected());
            EXPECT_TRUE(view->item(2)->isSelected());
            // No general of the player's has these ids: the items stay blank, yet selectable.
            EXPECT_EQ(view->selectedGeneralId(), "g3");
        }
        stage.tap(ViewStage::widget(view, "close_btn"));
        EXPECT_EQ(view->getParent(), nullptr);
    }
}

// The acquisition view's instance sources open the panel they name over the instance-mode chooser, in a scene
// of their own; a name of no such panel opens nothing.
TEST_F(StreetOverlordModeViewTest, AnInstanceModeSwitchOpensTheNamedPanelOverTheChooser)
{
    // The null name is a case of its own, as the notice carries a plain C string that may be
    // missing. Like the unknown name, it must leave the running scene in place.
    const struct {
        const char* panel;
        bool opened;
    } cases[] = {{"StreetOverlordModeView", true}, {"NoSuchModePanel", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel ? c.panel : "none");
        // Taken afresh in each round, because the first case leaves a new scene running and the
        // later ones have to be compared with that.
        VLScene* before = VLDirector::sharedDirector()->getRunningScene();
        TipsNotices::kSwitchToInstanceMode.post(c.panel);
        stage.stepSeconds(0.6f);
        VLScene* running = VLDirector::sharedDirector()->getRunningScene();
        EXPECT_EQ(running != before, c.opened);
        if (c.opened) {
            VLArray* children = running->getChildren();
            // The order of the two children is the drawing order: the chooser lies below and the
            // named panel on top.
            ASSERT_TRUE(children && children->count() == 2);
            EXPECT_NE(dynamic_cast<TranscripModeChoseView*>(children->objectAtIndex(0)), nullptr);
            EXPECT_NE(dynamic_cast<StreetOverlordModeView*>(children->objectAtIndex(1)), nullptr);
        }
    }
}

}  // namespace
}  // namespace vela::test
