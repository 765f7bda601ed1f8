// The chapter map over the shipped tables: its sections' looks, the avatar, scrolling, taps and modes.
#include "../battlemode/BattleModeFixtures.h"
#include "DesignBoxes.h"
#include "FunnelRecorder.h"
#include "SeamStandIn.h"
#include "ServerReplies.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/PopupNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/IMData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/ModelReactions.h"
#include "pb/goods.pb.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"
#include "tips/AlertBox.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/guide/RookieGuide.h"
#include "view/pve/ChapterItemWidget.h"
#include "view/pve/PVEChapterChooseView.h"
#include "view/pve/PVESectionInfoView.h"
#include "view/pve/PVESectionItem.h"
#include "view/pve/PVEView.h"
#include "view/pve/PveReward.h"
#include "view/pve/PveViewNotices.h"
#include "view/pve/SectionTab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace vela::test {
namespace {

// The map reads its state from process-wide singletons, so each test first writes records, then
// calls enter(), which builds a view from them, and then taps through the stage and looks at the
// widgets. Only PVEData is reset here. A test that changes the player, friend, alert or goods data
// has to reckon with the tests after it.
class PVEViewTest : public ::testing::Test {
protected:
    // Clearing before a test rather than after it means that records left behind by a test that
    // stopped at a failed ASSERT do not reach the next one.
    void SetUp() override
    {
        // The section tables are parsed first because pass() and fightToday() look up their map
        // ids there.
        PVEData* pve = PVEData::getInstance();
        pve->parseJsonData("dbc/");
        pve->clearPlayerState();
        // No section is chosen, so the map picks the chapter itself; with nothing passed, or only
        // part of chapter 1, that is chapter 1. Tests that need a certain chapter set it after
        // this.
        pve->setCurrentSection(0, 0);
        pve->setNormalMode(true);
    }
    // Stores a pass as an old one. The chapter and section must name a row of the tables, since
    // the map found for them is used without a null check.
    static void pass(int chapter, int section, int stars)
    {
        PVEData* pve = PVEData::getInstance();
        pb::PvePassRecord record;
        record.set_mapid(pve->getPveMap(chapter, section)->mapid());
        record.set_chapter(chapter);
        record.set_section(section);
        record.set_times(1);
        record.set_starcount(stars);
        pve->setPVEPassRecord(record);
        // Storing a first pass also marks it as new, and entering the map then plays the unlock
        // animation of the section behind it. Dropping the mark gives a map at rest; the
        // animation's own test stores its record directly to keep the mark.
        pve->clearNewPass();
    }
    // Today's battles of a section, fought just now.
    static void fightToday(int chapter, int section, int fought)
    {
        pb::PveBattleRecord record;
        record.set_mapid(PVEData::getInstance()->getPveMap(chapter, section)->mapid());
        record.set_chapter(chapter);
        record.set_section(section);
        record.set_todaybattletimes(fought);
        record.set_lastbattletime(TimeData::getInstance()->getNowTimeStamp());
        PVEData::getInstance()->setPVEBattleRecord(record);
    }
    // The server's bag reply: the player holds that many sweep vouchers.
    static void holdVouchers(int count)
    {
        // The bag goes in as a server message rather than straight into GoodsData, so the path
        // from the reply to an open detail is exercised too. GoodsProxy must have been created
        // before this is called.
        pb::msg_characterGoodsItems bag;
        pb::CharacterGoodsItemDef* vouchers = bag.add_items();
        vouchers->set_itemid("vouchers");
        vouchers->set_templateid(PVESectionInfoView::kSweepVoucher);
        vouchers->set_count(count);
        vouchers->set_isbind(0);
        deliverReply(pb::CHARACTER_GOODS_ITEMS, bag);
    }
    // The chapter map as the hall's button opens it: a scene of its own, past its entry.
    PVEView* enter()
    {
        // The scene owns the view, so a pointer from an earlier call is not to be used once
        // another scene has replaced it, unless the test keeps the view alive. The result is null
        // if the scene's first child is not the map, which is why callers assert on it.
        VLScene* scene = PVEView::scene();
        VLDirector::sharedDirector()->replaceScene(scene);
        // The 0.6 s outlast the 0.4 s in which a newly arrived map ignores taps; with a shorter
        // wait the first tap of most tests would do nothing.
        stage.stepSeconds(0.6f);
        return dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
    }
    static VLScene* running() { return VLDirector::sharedDirector()->getRunningScene(); }
    // Looks at the scene's last child alone and gives null if that is of another type, so it finds
    // a detail or an alert only while nothing has been added after it. That also makes it the
    // check that nothing opened.
    template <typename View>
    static View* last(VLScene* scene)
    {
        return dynamic_cast<View*>(static_cast<VLNode*>(scene->getChildren()->lastObject()));
    }

    // The star box pop-up open on the map, or null.
    static PveReward* reward(PVEView* view)
    {
        // This pop-up hangs on the map view itself, whereas the section detail and the alert box
        // are children of the scene and are found with last().
        auto* shown = dynamic_cast<PveReward*>(static_cast<VLNode*>(view->getChildren()->lastObject()));
        return shown && shown->getParent() ? shown : nullptr;
    }

    // Supplies the clock, the touches and the golden pictures. Googletest builds a new fixture for
    // each test, so no test inherits another's stage.
    ViewStage stage;
};

TEST_F(PVEViewTest, AFirstVisitShowsChapterOneLockedButItsFirstSectionWithTheAvatarBeforeIt)
{
    // The recorder has to exist before the map is entered, because the chapter is reported on the
    // way in. Comparing the whole list also catches a second report.
    FunnelRecorder funnel;
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->chapter(), 1);
    EXPECT_EQ(funnel.chapters, std::vector<int>{1}) << "the client reports' point of entering chapter 1";
    const std::vector<PVESectionItem*>& items = view->sectionItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(view->mapWidth(), 3 * PVEView::kSectionWidth + PVEView::kMapMargin);
    EXPECT_FALSE(items[0]->isLocked());
    EXPECT_FALSE(items[0]->lockFrame()->isVisible());
    EXPECT_TRUE(items[1]->isLocked() && items[1]->lockFrame()->isVisible());
    EXPECT_TRUE(items[2]->isLocked() && items[2]->lockFrame()->isVisible());
    // There is no chapter before the first, and chapter 2 stays shut until chapter 1 is passed, so
    // neither way is open.
    EXPECT_FALSE(view->previousButton()->isEnabled());
    EXPECT_FALSE(view->nextButton()->isEnabled());
    // With nothing passed the avatar is placed from the first section with kAvatarBefore; after a
    // pass it is placed from the newest passed section with kAvatarAfter.
    EXPECT_FLOAT_EQ(view->playerAvatar()->getPositionX(), items[0]->getPositionX() + PVEView::kAvatarBefore);
    EXPECT_FLOAT_EQ(view->scrollX(), 0);
    stage.expectGolden("goldens/pve/pve_view_first_visit.png");
}

TEST_F(PVEViewTest, PassedSectionsShowTheirStarsTheBossSectionOpensAndTheAvatarStandsAfterTheNewest)
{
    // Two of the three sections are passed, so the third is the next to play: open, but without
    // stars. The differing star counts tell a section's own stars from a value shared by all.
    pass(1, 1, 3);
    pass(1, 2, 2);
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    const std::vector<PVESectionItem*>& items = view->sectionItems();
    ASSERT_EQ(items.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(items[0]->star(k)->isVisible()) << k;
        EXPECT_EQ(items[1]->star(k)->isVisible(), k <= 2) << k;
        EXPECT_FALSE(items[2]->star(k)->isVisible()) << k;
    }
    EXPECT_FALSE(items[2]->isLocked());
    EXPECT_TRUE(items[2]->thumbnail()->isVisible());
    EXPECT_FLOAT_EQ(view->playerAvatar()->getPositionX(), items[1]->getPositionX() + PVEView::kAvatarAfter);
    stage.expectGolden("goldens/pve/pve_view.png");
}

TEST_F(PVEViewTest, StarBoxesSitByTheirStarsAndOnlyAReachedOneIsClaimedTheOthersShowTheirPrizes)
{
    pass(1, 1, 3);
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->starBar(), nullptr);
    // Three sections of three stars each make the 9; the one pass with three stars makes the 3.
    EXPECT_EQ(dynamic_cast<ui::Label*>(ViewStage::widget(view->starBar(), "star_count"))->getStringValue(),
              std::string("3/9"));
    // Chapter 1: nine stars, boxes needing 3, 6 and 9; only the first is reached.
    struct Case {
        float x;
        bool tip, remind, glow;
    };
    // The bar is 620 long and ends at x 1020, with nine stars spread over it. A box needing n
    // stars sits (9 - n) star widths before the end: for 3 stars that is 1020 - 68.89 * 6 =
    // 606.67, for 6 it is 813.33, and for 9 the end itself.
    const Case cases[] = {{1020 - 620 / 9.0f * 6, false, true, true},
                          {1020 - 620 / 9.0f * 3, true, false, false},
                          {1020, true, false, false}};
    for (int i = 0; i < PVEView::kStarBoxes; ++i) {
        SCOPED_TRACE(i);
        ui::ImageView* box = view->starBox(i);
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->getPositionX(), cases[i].x, 0.01);
        EXPECT_TRUE(box->isTouchEnabled());
        EXPECT_EQ(view->starTip(i)->isVisible(), cases[i].tip);
        EXPECT_EQ(view->isBoxRemindShown(i), cases[i].remind);
        // A glow that is not wanted is off the node tree rather than hidden, so its parent is
        // checked and not its visibility.
        EXPECT_EQ(view->boxGlow(i)->getParent() != nullptr, cases[i].glow);
    }
    EXPECT_NE(view->boxGlow(0)->getChildByTag(PVEView::kFingerTag), nullptr) << "the finger points at it";
    stage.expectGolden("goldens/pve/pve_star_boxes.png");

    // A box still ahead opens in preview: its gold and two goods in three cells, drawn in from the ends.
    stage.tap(view->starBox(1));
    auto* preview = reward(view);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isPreviewOnly());
    ASSERT_EQ(preview->shownCells(), 3);
    // The row spans -210 to 210 and its end cells move in by 40, which puts the three cells at
    // -170, 0 and 170.
    const float xs[] = {-210 + 40, 0, 210 - 40};
    for (int i = 0; i < PveReward::kCells; ++i) {
        EXPECT_EQ(preview->cell(i)->isVisible(), i < 3) << i;
        if (i < 3) {
            EXPECT_FLOAT_EQ(preview->cell(i)->getPositionX(), xs[i]) << i;
        }
    }
    // A goods cell carries its goods' template id as its tag. Cell 0 is the gold, so the goods
    // begin at cell 1.
    EXPECT_EQ(preview->cell(1)->getTag(), 200101);
    EXPECT_EQ(preview->cell(2)->getTag(), 426001);
    stage.expectGolden("goldens/pve/pve_reward_preview.png");
    stage.tap(preview->button());
    EXPECT_EQ(preview->getParent(), nullptr);

    stage.tap(view->starBox(0));
    PveReward* claim = reward(view);
    ASSERT_NE(claim, nullptr);
    EXPECT_FALSE(claim->isPreviewOnly());
    claim->close();
}

TEST_F(PVEViewTest, TheChapterButtonOpensTheChooserWhoseOpenCardsMoveTheMapAndLockedOrUntitledOnesDoNot)
{
    ConfigManager::getInstance()->parseGameConfigInfo();
    // The card checks below rest on this count: cards 1 and 2 are real chapters and the other four
    // of the page are placeholders. A configuration with more titles should stop here, not at a
    // puzzling card.
    ASSERT_EQ(ConfigManager::getInstance()->chapterCount, 2) << "the shipped configuration titles two chapters";
    pass(1, 1, 3);
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    // Searches all of the map's children, since other nodes may come after the chooser. The cast
    // on the null gives both returns the same type, which the lambda's deduced return type
    // requires.
    auto chooser = [&] {
        for (VLObject* child : *view->getChildren()) {
            if (auto* shown = dynamic_cast<PVEChapterChooseView*>(child)) {
                return shown;
            }
        }
        return static_cast<PVEChapterChooseView*>(nullptr);
    };
    stage.tap(ViewStage::centreOf(view->chapterChooserButton()));
    PVEChapterChooseView* shown = chooser();
    ASSERT_NE(shown, nullptr);
    // One page of six: the shown chapter enlarged, chapter 2 locked behind chapter 1, the rest coming soon.
    const std::vector<ChapterItemWidget*>& cards = shown->cards();
    ASSERT_EQ(cards.size(), 6u);
    ASSERT_EQ(shown->pageDots().size(), 1u);
    EXPECT_FLOAT_EQ(cards[0]->wholeBackground()->getScale(), ChapterItemWidget::kShownScale);
    EXPECT_EQ(std::string(cards[0]->starLabel()->getStringValue()), "3/9");
    EXPECT_FALSE(cards[0]->isLockShown());
    EXPECT_FALSE(cards[0]->isRemindShown()) << "no red dot on the shown chapter";
    EXPECT_TRUE(cards[1]->isLockShown());
    EXPECT_FALSE(cards[1]->starLabel()->isVisible());
    for (size_t i = 2; i < cards.size(); ++i) {
        EXPECT_TRUE(cards[i]->isPlaceholder()) << i;
    }
    stage.step(2);
    stage.expectGolden("goldens/pve/pve_chapter_choose_view.png");

    int posted = 0;
    // Counts the notices that ask for another chapter. The count must stay 0 through the three
    // taps that lead nowhere and reach 1 with the tap on the opened chapter 2.
    const VLNotificationSubscription watch = PveViewNotices::kUpdateChapterView.observe([&](int) { ++posted; });
    stage.tap(ViewStage::centreOf(cards[1]));
    EXPECT_EQ(lastTipText(running()), LanguageManager::translate("CHAPTER_IS_LOCK_TIPS"));
    stage.tap(ViewStage::centreOf(cards[0]));
    EXPECT_FLOAT_EQ(cards[0]->wholeBackground()->getScale(), ChapterItemWidget::kShownScale);
    stage.tap(ViewStage::centreOf(cards[3]));
    EXPECT_EQ(posted, 0) << "the shown chapter, a locked and an untitled card move nothing";
    EXPECT_EQ(chooser(), shown);
    stage.tap(ViewStage::centreOf(shown->returnButton()));
    EXPECT_EQ(chooser(), nullptr);

    // Once chapter 1 is passed its neighbour's card moves the map there and closes the chooser.
    pass(1, 2, 3);
    pass(1, 3, 3);
    stage.tap(ViewStage::centreOf(view->chapterChooserButton()));
    shown = chooser();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->cards()[0]->isAllStarsShown());
    stage.tap(ViewStage::centreOf(shown->cards()[1]));
    EXPECT_EQ(posted, 1);
    // Moving to another chapter brings a new scene, so the map is taken again from the running
    // scene and the old view pointer is left alone.
    stage.stepSeconds(0.6f);
    auto* moved = dynamic_cast<PVEView*>(running()->getChildren()->objectAtIndex(0));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->chapter(), 2);
}

// A new player's next section of chapter 1 carries a finger, unless the player is of level 7 or the guide runs.
TEST_F(PVEViewTest, TheNextSectionsFingerLeadsOnlyANewPlayerWithoutTheGuide)
{
    // Overrides the one answer the map asks for here; the other reactions keep the behaviour of
    // ModelReactions.
    struct RunningGuide : ModelReactions {
        bool isGuideRunning() const override { return true; }
    } guide;
    struct Case {
        int level;
        bool guided, finger;
    };
    // The player's level lives in a singleton that SetUp leaves as it is, so it is put back at the
    // end for the tests that follow.
    const int held = PlayerInfoData::getInstance()->getCharDef().level();
    pass(1, 1, 3);
    for (const Case& c : {Case{1, false, true}, Case{7, false, false}, Case{1, true, false}}) {
        PlayerInfoData::getInstance()->mutableCharDef()->set_level(c.level);
        std::optional<SeamStandIn<ModelReactions>> running;
        if (c.guided) {
            running.emplace(guide);
        }
        PVEView* view = enter();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->sectionItems()[1]->getNodeByTag(PVESectionItem::kFingerTag) != nullptr, c.finger)
            << "level " << c.level << (c.guided ? " guided" : "");
        // Only the next section may carry the finger; the one after it is still locked.
        EXPECT_EQ(view->sectionItems()[2]->getNodeByTag(PVESectionItem::kFingerTag), nullptr);
    }
    PlayerInfoData::getInstance()->mutableCharDef()->set_level(held);
}

TEST_F(PVEViewTest, StarStylesFollowTheSectionNumber)
{
    struct Case {
        int chapter, section, style;
    };
    // Both numbers matter: section 3 has style 1 in chapter 1 but style 2 in chapter 2. An
    // advanced section, numbered 100 higher, looks like its normal one, so 2-103 matches 2-3.
    for (const Case& c :
         {Case{1, 3, 1}, Case{2, 3, 2}, Case{2, 103, 2}, Case{1, 7, 3}, Case{3, 17, 3}, Case{2, 1, 1}}) {
        EXPECT_EQ(PVESectionItem::starStyle(c.chapter, c.section), c.style) << c.chapter << "-" << c.section;
    }
}

TEST_F(PVEViewTest, ScrollingStaysWithinTheChaptersEnds)
{
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    // The screen is 1280 wide. The scroll is 0 at the chapter's start and falls to this value when
    // the map's right edge meets the screen's.
    const float leftmost = -(view->mapWidth() - 1280);
    struct Case {
        float delta, x;
    };
    // The moves add up, so the order of the cases matters: from -50 the next -500 would reach -550
    // and is held at the leftmost value, 30 comes back from there, and 900 overshoots the start
    // and is held at 0. The vertical 77 has no effect on the scroll.
    for (const Case& c : {Case{-50, -50}, Case{-500, leftmost}, Case{30, leftmost + 30}, Case{900, 0}}) {
        view->updateParallaxNodeMoveDelta(VLPoint(c.delta, 77));
        EXPECT_FLOAT_EQ(view->scrollX(), c.x) << c.delta;
    }
    // A drag on the sky scrolls by the finger's move.
    stage.press(VLPoint(900, 680));
    stage.drag(VLPoint(840, 690));
    // The move is 60 points, short of the 100 a flick needs, so the map does not run on after the
    // release.
    stage.release(VLPoint(840, 690));
    EXPECT_FLOAT_EQ(view->scrollX(), -60);
}

// The chapter buttons stand at the road's two ends: scrolled to either end, that end's button (and the arrow its
// picture carries) lies whole on the screen.
TEST_F(PVEViewTest, EachChapterButtonLiesWholeOnTheScreenAtItsEndOfTheMap)
{
    pass(1, 1, 3);
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    struct Case {
        float delta;
        BaseButton* button;
    };
    // A move of 5000 either way is far more than this map can scroll, so it ends at the limit
    // whatever the exact width is.
    for (const Case& c : {Case{-5000, view->nextButton()}, Case{5000, view->previousButton()}}) {
        view->updateParallaxNodeMoveDelta(VLPoint(c.delta, 0));
        const VLSize size = c.button->getContentSize();
        const VLRect box = worldBox(c.button, VLRect(0, 0, size.width, size.height));  // a sprite's own space
        EXPECT_GE(box.origin.x, 0) << c.delta;
        EXPECT_LE(right(box), 1280) << c.delta;
    }
}

TEST_F(PVEViewTest, AFlicksSpeedFollowsItsLength)
{
    struct Case {
        float distance, speed;
    };
    // The length is divided by a number that shrinks as the flick grows: 150 / 20 = 7.5, 400 / 18,
    // 550 / 14, 650 / 12 and 701 / 10 = 70.1. A long flick is therefore faster by more than its
    // length alone.
    for (const Case& c :
         {Case{650, 650 / 12.0f}, Case{701, 70.1f}, Case{550, 550 / 14.0f}, Case{400, 400 / 18.0f}, Case{150, 7.5f}}) {
        EXPECT_FLOAT_EQ(PVEView::flickSpeed(c.distance), c.speed) << c.distance;
    }
}

// The toolbar's red points wait for section 1-7; then each shows its module's news until the player opens the
// module. The chapter button's shows a box of another chapter to open; chapter 1 with its boxes all opened and
// chapter 2 not begun points a finger at the next chapter.
TEST_F(PVEViewTest, RedPointsFollowTheModulesNewsAndTheOtherChaptersBoxes)
{
    AlertProxy* alert = AlertProxy::getInstance();
    // A point needs two things at once: its reminder switched on and something to report. Friends
    // have both, through the waiting request; tasks have the switch alone, so their point stays
    // dark to the end.
    alert->setFriendRemindOn(true);
    alert->setTaskRemindOn(true);
    pb::ImPlayerInfo asking;
    asking.set_charid("c-7");
    IMData::getInstance()->setFriendRequestInfo(asking);
    pass(1, 1, 3);
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isToolbarFlagShown(1)) << "before section 1-7";
    EXPECT_FALSE(view->isChapterFlagShown()) << "the chapter's own box is on its bar";
    EXPECT_EQ(view->nextChapterFinger(), nullptr);

    // Filled in by hand with its map id, because pass() would first look the section up in the
    // tables.
    pb::PvePassRecord seventh;
    seventh.set_mapid(107);
    seventh.set_chapter(1);
    seventh.set_section(7);
    seventh.set_times(1);
    PVEData::getInstance()->setPVEPassRecord(seventh);
    // An open map looks at its points again when this notice arrives, so a change of data has to
    // be followed by it before the points are checked.
    ManagerNotices::kUpdateRemindFlagState.post();
    EXPECT_TRUE(view->isToolbarFlagShown(1));
    EXPECT_FALSE(view->isToolbarFlagShown(2)) << "no task prize";
    // Opening the module switches the reminder off. The request itself is still waiting, so the
    // point disappears because of the switch and not for lack of news.
    stage.tap(ViewStage::centreOf(view->toolbarButton(1)));
    EXPECT_FALSE(alert->isFriendRemindOn());
    ManagerNotices::kUpdateRemindFlagState.post();
    EXPECT_FALSE(view->isToolbarFlagShown(1)) << "looked at";

    pass(1, 2, 3);
    pass(1, 3, 3);
    // The prize ids of chapter 1's three boxes. With nine stars and all three gained, nothing is
    // left to claim there.
    for (int prize : {11, 12, 13}) {
        PlayerInfoData::getInstance()->mutableCharDef()->add_gainedpvestarprizeids(prize);
    }
    // Chapter 1 is named outright because its last section is now passed, and the finger and the
    // flag are to be seen from chapter 1.
    PVEData::getInstance()->setCurrentSection(1, 0);
    view = enter();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->nextChapterFinger(), nullptr);
    EXPECT_EQ(view->nextChapterFinger()->getParent(), view->nextButton());
    EXPECT_FALSE(view->isChapterFlagShown()) << "chapter 1's boxes are opened";
    // Three stars in 2-1 reach that chapter's first box. The map still shows chapter 1, so this is
    // news from another chapter and lights the flag; the same record counts as having begun
    // chapter 2, which removes the finger.
    pass(2, 1, 3);
    view = enter();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isChapterFlagShown()) << "chapter 2's first box";
    EXPECT_EQ(view->nextChapterFinger(), nullptr) << "chapter 2 begun";
    // SetUp does not touch the player's prizes, the friend requests or the reminders, so they are
    // put back here.
    PlayerInfoData::getInstance()->mutableCharDef()->clear_gainedpvestarprizeids();
    IMData::getInstance()->removeFriendRequest(true, "");
    alert->setFriendRemindOn(true);
}

// A flick is a finger held 200 to 500 ms over more than 100 points; the map then runs on, a point a frame slower
// each frame, and stands still once a section plan opens over it.
TEST_F(PVEViewTest, OnlyAFlickOfItsTimeAndLengthRunsTheMapOnAndAPlanStopsIt)
{
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    const float start = 1200;
    // No drag is sent between press and release, so whatever the map scrolls afterwards is the
    // run-on alone. The finger moves left, which makes the scroll negative.
    auto flick = [&](int millis, float distance) {
        stage.press(VLPoint(start, 560));
        stage.stepMicros(millis * 1000);
        stage.release(VLPoint(start - distance, 560));
    };
    struct Case {
        int millis;
        float distance;
    };
    // One case for each way to miss: held too briefly, held too long, and moved too short a way.
    for (const Case& c : {Case{150, 650}, Case{600, 650}, Case{400, 90}}) {
        flick(c.millis, c.distance);
        stage.step(2);
        EXPECT_FLOAT_EQ(view->scrollX(), 0) << c.millis << " ms over " << c.distance;
    }
    flick(400, 650);
    stage.step();
    // The first frame moves by the full speed, 650 / 12 = 54.17. The second moves one point less,
    // 53.17, and brings the map to -107.33.
    EXPECT_FLOAT_EQ(view->scrollX(), -650 / 12.0f);
    stage.step();
    EXPECT_FLOAT_EQ(view->scrollX(), -(650 / 12.0f) * 2 + 1);

    // Brings the map back to its start, so that the last check can compare with 0.
    view->updateParallaxNodeMoveDelta(VLPoint(1000, 0));
    // Held for exactly the shortest time that counts. The plan opens before another frame runs, so
    // a map that was not stopped would be some 54 points away after the first step.
    flick(200, 650);
    RookieGuide::getInstance()->executeAction("ShowPVESectionGradeView", "2,1");
    ASSERT_NE(view->sectionPlan(), nullptr);
    stage.step(3);
    EXPECT_FLOAT_EQ(view->scrollX(), 0);
}

TEST_F(PVEViewTest, ATapOpensAnOpenSectionsDetailALockedOneSaysSoAndADragOpensNothing)
{
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    PVESectionItem* first = view->sectionItems()[0];
    const VLPoint at = ViewStage::centreOf(first);
    // A move of 3 points is still a tap.
    stage.press(at);
    stage.drag(at + VLPoint(-3, 0));
    stage.release(at + VLPoint(-3, 0));
    auto* detail = last<PVESectionInfoView>(running());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->currentMap()->section(), 1);
    // The detail lies over the map, so it is closed and a frame is run before the map is touched
    // again.
    detail->close();
    stage.step();
    // One of 4 scrolls the map and opens nothing.
    stage.press(at);
    stage.drag(at + VLPoint(-4, 0));
    stage.release(at + VLPoint(-4, 0));
    EXPECT_EQ(last<PVESectionInfoView>(running()), nullptr);
    // Exactly -4, which also shows that the 3 points of the tap before did not scroll the map.
    EXPECT_FLOAT_EQ(view->scrollX(), -4);

    // The centre is worked out afresh because the map has scrolled since the first one was taken.
    stage.tap(ViewStage::centreOf(view->sectionItems()[1]));
    EXPECT_EQ(lastTipText(running()), LanguageManager::translate("PVE_SECTION_LOCKED"));
}

// A tap in the 0.4 s after the map arrives, meant for the screen before, opens nothing; one after it does.
TEST_F(PVEViewTest, TapsReachTheMapOnlyAMomentAfterItArrives)
{
    // enter() would step past the very moment under test, so the scene is set by hand and given a
    // single frame. Both taps then hit the same point, which leaves the time as the only
    // difference.
    VLScene* scene = PVEView::scene();
    VLDirector::sharedDirector()->replaceScene(scene);
    stage.step();
    auto* view = dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(view, nullptr);
    const VLPoint first = ViewStage::centreOf(view->sectionItems()[0]);
    stage.tap(first);
    EXPECT_EQ(last<PVESectionInfoView>(running()), nullptr);
    stage.stepSeconds(0.5f);
    stage.tap(first);
    EXPECT_NE(last<PVESectionInfoView>(running()), nullptr);
}

TEST_F(PVEViewTest, TheModeButtonWaitsForChapterOneAndThenOpensTheAdvancedChapter)
{
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    const VLKeepAlive keepView(view);  // held, so that the advanced chapter's view cannot reuse its address
    stage.tap(ViewStage::centreOf(view->modeButton()));
    EXPECT_EQ(lastTipText(running()), LanguageManager::translate("PLEASE_PASS_CHPATER_COMMON_SECTION"));
    EXPECT_TRUE(PVEData::getInstance()->isNormalMode());

    // The same view stays open while chapter 1 is passed: the mode button judges the records at
    // the tap and not when the map was built.
    for (int section = 1; section <= 3; ++section) {
        pass(1, section, 3);
    }
    stage.tap(ViewStage::centreOf(view->modeButton()));
    EXPECT_FALSE(PVEData::getInstance()->isNormalMode());
    stage.stepSeconds(1.0f);  // the fade to the new scene
    auto* advanced = dynamic_cast<PVEView*>(running()->getChildren()->objectAtIndex(0));
    ASSERT_NE(advanced, nullptr);
    EXPECT_NE(advanced, view);
    EXPECT_EQ(advanced->chapter(), 1);
    EXPECT_FALSE(advanced->sectionItems()[0]->starBase(1)->isEnabled());
    // The advanced sections of a chapter are numbered from 101, so the first item now stands for
    // 101 instead of 1.
    EXPECT_EQ(advanced->sectionItems()[0]->getSectionInfo()->section(), 101);
}

// The announcement bar scrolls in its strip at the screen's top left, over the map: the mode and chapter
// buttons stand below it, whole, and a tap at the mode button's centre reaches it.
TEST_F(PVEViewTest, AnAnnouncementScrollsAboveTheModeAndChapterButtonsAndTheModeButtonTakesItsTap)
{
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    PopupNotices::kShowAnnouncement.post("The arena season opens tonight at eight");
    stage.stepSeconds(1.0f);  // the text scrolling in
    VLNode* bar = stage.mediator().keptView("AnnounceBarView");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->getParent(), running());
    // Takes a node's box in its parent's space and moves the corner to the world. The size is kept
    // as it is, which holds as long as no ancestor is scaled or turned. It hides the helper of the
    // same name that takes a rectangle.
    const auto worldBox = [](VLNode* node) {
        const VLRect box = node->boundingBox();
        const VLPoint origin = node->getParent()->convertToWorldSpace(box.origin);
        return VLRect(origin.x, origin.y, box.size.width, box.size.height);
    };
    for (BaseButton* button : {view->modeButton(), view->chapterChooserButton()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(worldBox(bar).intersectsRect(worldBox(button))) << button->getPositionX();
    }
    stage.tap(ViewStage::centreOf(view->modeButton()));
    // Chapter 1 is not passed, so the refusal tip is the proof that the button and not the bar
    // received the tap.
    EXPECT_EQ(lastTipText(running()), LanguageManager::translate("PLEASE_PASS_CHPATER_COMMON_SECTION"));
}

TEST_F(PVEViewTest, PassingAChaptersLastSectionUnlocksTheNextChaptersFirstByItsAnimation)
{
    for (int section = 1; section <= 3; ++section) {
        pass(1, section, 3);
    }
    // The battle's new pass: chapter 1's last section.
    PVEData* pve = PVEData::getInstance();
    // Copied by value, since clearing the player state on the next line drops the stored record.
    pb::PvePassRecord again = *pve->getPVEPassRecord(1, 3);
    pve->clearPlayerState();
    for (int section = 1; section <= 2; ++section) {
        pass(1, section, 3);
    }
    // Stored directly and not through pass(), which would wipe the new pass that the animation
    // depends on.
    pve->setPVEPassRecord(again);
    ASSERT_EQ(pve->newPassSection(), 3);
    pve->setCurrentSection(2, 0);
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->chapter(), 2);
    PVESectionItem* first = view->sectionItems()[0];
    EXPECT_TRUE(first->isPlayUnlockAnim());
    EXPECT_FALSE(first->lockFrame()->isVisible());
    // Entering the map uses the mark up, so a second visit does not unlock the section again.
    EXPECT_EQ(pve->newPassChapter(), 0) << "the pass is played once";
    // Only the 0.6 s of enter() have gone by, so the animation of 1.5 s is still running at this
    // tap.
    stage.tap(ViewStage::centreOf(first));
    EXPECT_EQ(last<PVESectionInfoView>(running()), nullptr) << "no detail while it unlocks";
    stage.stepSeconds(2.0f);  // the animation's 1.5 s
    EXPECT_FALSE(first->isPlayUnlockAnim());
    EXPECT_TRUE(view->previousButton()->isEnabled());
}

TEST_F(PVEViewTest, TheDetailShowsTheSectionsFiguresAndItsEliteTabOpensOnceTheChapterIsPassed)
{
    // Two stars, so that the second star must show and the third must not.
    pass(1, 1, 2);
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    stage.tap(ViewStage::centreOf(view->sectionItems()[0]));
    auto* detail = last<PVESectionInfoView>(running());
    ASSERT_NE(detail, nullptr);
    stage.step(10);
    // Captures the detail by reference, so after the variable is set to the second detail the same
    // lambda reads that one's labels.
    auto text = [&detail](const char* name) {
        return std::string(dynamic_cast<ui::Label*>(ViewStage::widget(detail, name))->getStringValue());
    };
    EXPECT_EQ(text("label_section_name"), "Pass 1-1");
    EXPECT_EQ(text("consume_sinew"), "6");
    EXPECT_EQ(text("exp"), "10");
    EXPECT_EQ(text("remain_sweep_voucher"), "0");
    EXPECT_TRUE(ViewStage::widget(detail, "star2")->isVisible());
    EXPECT_FALSE(ViewStage::widget(detail, "star3")->isVisible());
    EXPECT_FALSE(ViewStage::widget(detail, "button_sweep")->isTouchEnabled()) << "no voucher";
    EXPECT_TRUE(detail->tab(1)->isSectionPassed());
    EXPECT_TRUE(detail->tab(2)->isGray()) << "the chapter's last section is not passed";
    stage.expectGolden("goldens/pve/pve_section_info_view.png");
    stage.tap(ViewStage::centreOf(detail->tab(2)));
    EXPECT_EQ(lastTipText(running()), LanguageManager::translate("PVE_NORMAL_SECTION_ALL_PASS_LIMIT"));
    // A refused tab must leave the normal section in place, not just show the tip.
    EXPECT_EQ(detail->currentMap()->section(), 1);
    detail->close();
    stage.step();

    pass(1, 2, 3);
    pass(1, 3, 3);
    stage.tap(ViewStage::centreOf(view->sectionItems()[0]));
    detail = last<PVESectionInfoView>(running());
    ASSERT_NE(detail, nullptr);
    stage.step(10);
    ASSERT_FALSE(detail->tab(2)->isGray());
    stage.tap(ViewStage::centreOf(detail->tab(2)));
    EXPECT_EQ(detail->currentMap()->section(), 101);
    EXPECT_EQ(text("consume_sinew"), "12");
    EXPECT_EQ(text("remain_times"), "3") << "an elite section's three battles a day";
}

// A star box's vouchers may come after the detail opened (the box opened just before): the bag's reply lights
// the sweep button and the count.
TEST_F(PVEViewTest, VouchersThatComeAfterTheDetailOpenedLightItsSweep)
{
    // The goods tables are loaded and the bag emptied first, so the sweep button is sure to start
    // dark.
    GoodsData* goods = GoodsData::getInstance();
    goods->parseJsonData("dbc/");
    goods->clearPlayerState();
    // The result is dropped: the call is there so that the proxy exists before the bag reply is
    // delivered.
    GoodsProxy::getInstance();
    pass(1, 1, 3);
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    stage.tap(ViewStage::centreOf(view->sectionItems()[0]));
    auto* detail = last<PVESectionInfoView>(running());
    ASSERT_NE(detail, nullptr);
    stage.step(10);
    // The same widget is checked before and after the reply, so the open detail has to update
    // itself in place.
    ui::Widget* sweep = ViewStage::widget(detail, "button_sweep");
    ASSERT_FALSE(sweep->isTouchEnabled());
    holdVouchers(10);
    EXPECT_TRUE(sweep->isTouchEnabled());
    EXPECT_EQ(
        std::string(dynamic_cast<ui::Label*>(ViewStage::widget(detail, "remain_sweep_voucher"))->getStringValue()),
        "10");
    // The bag is shared between tests, and the detail's test expects a voucher count of 0.
    goods->clearPlayerState();
}

// The guide's section grade action opens the plan of the section it names; a name of no section opens none.
TEST_F(PVEViewTest, TheGuidesSectionGradeActionOpensTheNamedSectionsPlan)
{
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    // A single number, a part that is no number, and a number beyond the tables.
    for (const char* none : {"1", "x,1", "99,1"}) {
        RookieGuide::getInstance()->executeAction("ShowPVESectionGradeView", none);
        EXPECT_EQ(view->sectionPlan(), nullptr) << none;
    }
    // A good name comes last to show that the action is connected at all; without it the nulls
    // above would prove little.
    RookieGuide::getInstance()->executeAction("ShowPVESectionGradeView", "2,1");
    EXPECT_NE(view->sectionPlan(), nullptr);
}

// Battles of the day at or past the elite section's three leave none, never fewer than none.
TEST_F(PVEViewTest, TheDetailsBattlesLeftAreClampedAtNone)
{
    for (int section : {1, 2, 3}) {
        pass(1, section, 3);
    }
    // Pairs of battles fought and battles left out of three: 3 - 2 leaves 1, while 3 - 7 would be
    // -4 and must read 0.
    for (const auto& [fought, left] : {std::pair{0, "3"}, std::pair{2, "1"}, std::pair{3, "0"}, std::pair{7, "0"}}) {
        SCOPED_TRACE(fought);
        fightToday(1, 101, fought);
        PVEView* view = enter();
        ASSERT_NE(view, nullptr);
        stage.tap(ViewStage::centreOf(view->sectionItems()[0]));
        auto* detail = last<PVESectionInfoView>(running());
        ASSERT_NE(detail, nullptr);
        stage.step(10);
        stage.tap(ViewStage::centreOf(detail->tab(2)));
        ASSERT_EQ(detail->currentMap()->section(), 101);
        EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(detail, "remain_times"))->getStringValue()),
                  left);
        // More battles can be bought only once none is left, so the button is dark for 0 and 2 and
        // live for 3 and 7.
        EXPECT_EQ(ViewStage::widget(detail, "add_battle_times")->isTouchEnabled(), fought >= 3);
        detail->close();
        stage.step();
    }
}

// No battle of the elite section left today, vouchers held and no action power: the several sweeps cost the
// action power of none, so they offer the day's reset (the one VIP 0 has) where the single sweep asks for power.
TEST_F(PVEViewTest, WithNoBattleLeftTheSeveralSweepsOfferTheResetAndTheSingleOneActionPower)
{
    GoodsData* goods = GoodsData::getInstance();
    goods->parseJsonData("dbc/");
    goods->clearPlayerState();
    GoodsProxy::getInstance();
    // Sections 1, 2 and 3 open the elite tab, and 101 gets a pass of its own.
    for (int section : {1, 2, 3, 101}) {
        pass(1, section, 3);
    }
    fightToday(1, 101, 3);
    pb::CharDef* player = PlayerInfoData::getInstance()->mutableCharDef();
    player->set_viplevel(0);
    // With no power at all the two buttons part ways: no battle left times any price is 0, which 0
    // can pay, while a single sweep has the section's full price to meet.
    player->set_actionpower(0);
    holdVouchers(10);
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    stage.tap(ViewStage::centreOf(view->sectionItems()[0]));
    auto* detail = last<PVESectionInfoView>(running());
    ASSERT_NE(detail, nullptr);
    stage.step(10);
    stage.tap(ViewStage::centreOf(detail->tab(2)));
    ASSERT_EQ(detail->currentMap()->section(), 101);

    ASSERT_TRUE(ViewStage::widget(detail, "button_sweep_10")->isTouchEnabled());
    stage.tap(ViewStage::widget(detail, "button_sweep_10"));
    const std::string reset = LanguageManager::translate("MONEY_RELOAD_PVE", PVESectionInfoView::kResetPrices[0], 1);
    // Gives an empty text when no alert is on top, so a missing box can be told from a box with
    // the wrong words.
    auto boxText = [] {
        auto* box = last<AlertBox>(running());
        return box ? std::string(dynamic_cast<ui::Label*>(ViewStage::widget(box, "TextArea"))->getStringValue()) : "";
    };
    EXPECT_EQ(boxText(), reset);
    // The first box has to go, or it would stay above the detail and be read again after the
    // second tap.
    last<AlertBox>(running())->removeFromParent();
    stage.tap(ViewStage::widget(detail, "button_sweep"));
    // Checked first because an empty text also differs from the reset offer; without this a tap
    // that opened nothing would pass.
    EXPECT_NE(boxText(), "");
    EXPECT_NE(boxText(), reset) << "the single sweep stops at the action power";
    goods->clearPlayerState();
}

// The challenge button beats: up to 1.2 and back in two tenths of a second, then still for the rest of 0.9.
TEST_F(PVEViewTest, TheDetailsChallengeButtonBeatsWithAPauseBetween)
{
    PVEView* view = enter();
    ASSERT_NE(view, nullptr);
    stage.tap(ViewStage::centreOf(view->sectionItems()[0]));
    auto* detail = last<PVESectionInfoView>(running());
    ASSERT_NE(detail, nullptr);
    ui::Widget* next = ViewStage::widget(detail, "button_next");
    float highest = 0;
    int frames = 0, still = 0;
    // Two beats, a frame at a time.
    for (; frames * ViewStage::kFrameMicros < 1800000; ++frames) {
        stage.step();
        highest = std::max(highest, next->getScale());
        // An exact comparison works because the button rests at its plain scale, and a beating
        // frame falls on 1 only at the ends of its move.
        still += next->getScale() == 1.0f ? 1 : 0;
    }
    // The peak can fall between two frames, hence the tolerance.
    EXPECT_NEAR(highest, 1.2f, 0.02f);
    // At 60 frames a second that is about 84 of 108 frames. The 3 allow for the frames at the
    // edges of the two beats.
    EXPECT_NEAR(still, frames * 7 / 9, 3) << "still for 0.7 of every 0.9 s";
}
}  // namespace
}  // namespace vela::test
