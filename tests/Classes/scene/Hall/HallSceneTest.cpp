// The hall on the view stage: its first frame and what it asks for on
// entry, the guide hand, the blocker until the guide's information arrives,
// the PVE text's pulse, the mode buttons (the PVE one opens the chapter map) and the automatic sign-in view.
#include "scene/Hall/HallScene.h"

#include "../../model/SeamFakes.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/SocialNotices.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/ModelReactions.h"
#include "scene/Hall/HallSceneNotices.h"
#include "scene/PVP/PVPModeChooseView.h"
#include "view/activity/ActivityNotices.h"
#include "view/common/AsynchronousBlockView.h"
#include "view/guide/GuideNotices.h"
#include "view/pve/PVEView.h"
#include "view/pve/TranscripModeChoseView.h"

#include "base/ViewNotices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vela::test {
namespace {

// The guide's state as the test sets it.
class GuideReactions : public ModelReactions {
public:
    // Read from the plain flag at the moment of the call, so a test can change the guide's state
    // between two entries without installing anything again.
    bool isGuideRunning() const override { return running; }
    bool running = false;
};

// The tests share process-wide state (the player's record, the PVE data, the guide's module, the
// hall's static flag), so what a test relies on it sets itself before the hall enters.
class HallSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModelReactions::install(nullptr);
        ModelReactions::install(&guide);
        RookieGuideData::getInstance()->setCurrentActivedModule("");  // every module locked
    }
    void TearDown() override
    {
        // The installed pointer is to a member of this fixture, which is destroyed right after
        // TearDown, so it must be taken out here or it would dangle.
        ModelReactions::install(nullptr);
        // A static outlives the test: the sign-in test ends with it false, and the next hall in
        // the same process would start from that.
        HallScene::isShowFirstSevenDayView = true;
    }
    // Gives null when the hall could not be created, hence the ASSERT_NE after most calls. The
    // hall hangs in the stage's scene until the test removes it, and the two frames have already
    // run, so a test about the time before the first tick can't use this.
    HallScene* enter()
    {
        HallScene* hall = HallScene::create();
        if (hall) {
            stage.scene()->addChild(hall);
            stage.step(2);  // the first tick after the entry
        }
        return hall;
    }
    // Changes the record and posts nothing, so it is called before enter() for the hall to find
    // the level on entry.
    static void setLevel(int level) { PlayerInfoData::getInstance()->mutableCharDef()->set_level(level); }

    GuideReactions guide;
    ViewStage stage;
};

TEST_F(HallSceneTest, TheFirstFrameAsksForTheHeadsUpViewsAndTheBlockerWaitsForTheGuide)
{
    // Both recorders stand before enter(), since the posts they are to catch are made during the
    // entry.
    PostRecorder posts{"HallSceneEntered", "ShowShortcutBar", "ShowToolBar", "ShowCharacterInfoView", "ViewShowed"};
    PostRecorder shownOrHid{"ViewShowed", "ViewHid"};
    // The notice's object carries the view's name as a C string. It is tested for null first
    // because a std::string can't be built from a null pointer. The recorder is captured by
    // reference, so a later call also counts the posts made since.
    const auto hallScenePosts = [&shownOrHid] {
        return std::count_if(shownOrHid.posts.begin(), shownOrHid.posts.end(), [](const PostRecorder::Post& post) {
            const char* name = reinterpret_cast<const char*>(post.object);
            return name && std::string(name) == "HallScene";
        });
    };
    HallScene* hall = enter();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hallScenePosts(), 0) << "the hall says it is up as \"HallView\" only";
    std::vector<std::string> asked = posts.names();
    // Drops the "ViewShowed" posts of the other views and keeps the last one, which has to be the
    // hall's. Entered, ViewShowed, ShowToolBar, ViewShowed is compacted to Entered, ShowToolBar
    // and two spare slots; erasing up to end() - 1 leaves the final slot, still "ViewShowed". This
    // relies on "ViewShowed" being the last post recorded.
    asked.erase(std::remove(asked.begin(), asked.end(), "ViewShowed"), asked.end() - 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"HallSceneEntered", "ShowShortcutBar", "ShowToolBar",
                                               "ShowCharacterInfoView", "ViewShowed"}));
    EXPECT_STREQ(reinterpret_cast<const char*>(posts.posts.back().object), "HallView");
    // A mask that was never kept and one that is kept but detached both count as off.
    VLNode* mask = stage.mediator().keptView(ApplicationMediator::kTouchMask.name);
    EXPECT_TRUE(!mask || !mask->getParent()) << "the touch mask is off after the first tick";
    EXPECT_NE(stage.mediator().keptView("CharacterInfoView"), nullptr);

    // The blocker stays through its own time-out, and goes once when the information arrives.
    ASSERT_NE(hall->blockingView(), nullptr);
    // Half a second beyond the time-out: the blocker has detached itself by then, yet the hall
    // still holds its pointer, which is why the parent can be asked for.
    stage.stepSeconds(AsynchronousBlockView::kTimeoutSeconds + 0.5f);
    EXPECT_EQ(hall->blockingView()->getParent(), nullptr);
    // Posted twice to show that a repeat is harmless. With the blocker already detached neither
    // post clears the hall's pointer, unlike in the next test, where it is still attached and
    // becomes null.
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
    EXPECT_NE(hall->blockingView(), nullptr) << "kept: it had left by itself";
    stage.expectGolden("goldens/hall/hall_scene.png");
    hall->removeFromParent();
    EXPECT_EQ(hallScenePosts(), 0) << "nor \"ViewHid\" on leaving";
}

TEST_F(HallSceneTest, TheBlockerGoesOnceWhenTheGuidesInformationArrives)
{
    HallScene* hall = enter();
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(hall->blockingView(), nullptr);
    EXPECT_EQ(hall->blockingView()->getParent(), hall);
    SocialNotices::kShowHallAsynchronousBlockView.post(true);
    EXPECT_EQ(hall->blockingView()->getParent(), hall) << "a set flag leaves the blocker";
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
    EXPECT_EQ(hall->blockingView(), nullptr);
    // The pointer is null by now: a second post must find nothing to remove, and the frame after
    // it must run as usual.
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
    stage.step();
}

TEST_F(HallSceneTest, TheGuideHandShowsBelowLevelSevenWhileTheGuideIsOff)
{
    struct Case {
        int level;
        bool guideRunning;
        bool shown;
    };
    // Level 7 is the boundary, the first level without the hand. The cases at 7 and 9 stay hidden
    // on entry and after the switch, whatever the guide does.
    for (const Case& c : {Case{1, false, true}, Case{1, true, false}, Case{7, false, false}, Case{9, true, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " guide " << c.guideRunning);
        setLevel(c.level);
        guide.running = c.guideRunning;
        HallScene* hall = enter();
        ASSERT_NE(hall, nullptr);
        ASSERT_NE(hall->guideHandArmature(), nullptr);
        EXPECT_EQ(hall->guideHandArmature()->isVisible(), c.shown) << "on entry";
        // The notice carries the opposite state while guide.running keeps the old one, so the hand
        // has to follow the notice's flag. At level 1 with the guide running the hand is hidden on
        // entry, and posting false shows it; with the guide off, posting true hides it.
        GuideNotices::kRookieGuideActivated.post(!c.guideRunning);
        EXPECT_EQ(hall->guideHandArmature()->isVisible(), c.level < 7 && c.guideRunning) << "the guide switched";
        hall->removeFromParent();
    }
}

TEST_F(HallSceneTest, EachPlayerInfoUpdateKeepsOnePulseOnThePveText)
{
    PVEData* pve = PVEData::getInstance();
    pve->parseJsonData("dbc/");
    pb::PvePassRecord passed;
    passed.set_mapid(1001);
    passed.set_chapter(1);
    passed.set_section(1);
    passed.set_times(1);
    pve->setPVEPassRecord(passed);
    setLevel(1);
    HallScene* hall = enter();
    ASSERT_NE(hall, nullptr);
    ui::Widget* text = ViewStage::widget(hall, "button_pve")->getChildByName("image_text");
    ASSERT_NE(text, nullptr);

    // Five is one short of what the pulse needs and six is enough. Setting the value alone does
    // nothing to the hall; the notice after it makes the hall look again.
    PlayerInfoData::getInstance()->mutableCharDef()->set_actionpower(5);
    ManagerNotices::kUpdatePlayerInfo.post();
    EXPECT_EQ(text->numberOfRunningActions(), 0u) << "too little action power";
    PlayerInfoData::getInstance()->mutableCharDef()->set_actionpower(6);
    for (int update = 0; update < 3; ++update) {
        ManagerNotices::kUpdatePlayerInfo.post();
    }
    // The timer is called by hand, with no frames stepped, as a fourth chance to start a pulse.
    // Three updates and this call must still leave one running action, not a stack of them.
    hall->onScaleTextTimer(0);
    EXPECT_EQ(text->numberOfRunningActions(), 1u);
}

TEST_F(HallSceneTest, LockedModeButtonsAlertAndOpenOnesAsk)
{
    std::vector<std::string> events;
    ModelViews::install(nullptr);
    // The recorder writes into events, which is declared before it and so outlives it.
    BoxRecordedViews views(events);  // in place of the game's views
    PostRecorder posts{"ShowMallPanel", "ShowActivityCenter", "ShowTranscriptModePanel"};
    HallScene* hall = enter();
    ASSERT_NE(hall, nullptr);
    stage.stepSeconds(0.5f);  // past the entry's touch block
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
    // Empties both records before the tap, so that an expectation sees what this one button caused
    // and nothing from the tap before.
    auto tap = [&](const char* button) {
        events.clear();
        posts.posts.clear();
        stage.tap(ViewStage::widget(hall, button));
    };
    // The module is still the empty one from SetUp, so both buttons are locked: button_pvp gives
    // "alert Opens at level 7." and button_wharf the same with 10.
    for (const auto& [locked, level] : {std::pair{"button_pvp", 7}, std::pair{"button_wharf", 10}}) {
        tap(locked);
        EXPECT_EQ(events, (std::vector<std::string>{"alert Opens at level " + std::to_string(level) + "."})) << locked;
    }
    tap("button_card_shop");
    EXPECT_EQ(events, (std::vector<std::string>{"alert Opens once section 2 of chapter 1 is reached."}))
        << "what opens it: the first section's win";
    tap("button_mall");
    ASSERT_EQ(posts.names(), (std::vector<std::string>{"ShowMallPanel"}));
    // The object here is a small integer cast to a pointer, to be compared as a value and never
    // dereferenced.
    EXPECT_EQ(posts.posts[0].object, reinterpret_cast<VLObject*>(2)) << "the mall's tab";
    ViewNotices::kHideFullScreenPanel.post();  // the mall opened over the hall
    tap("button_activity_center");
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"ShowActivityCenter"}));
    // The activity centre is modal: it goes, so that the next button takes its tap.
    ActivityNotices::kRemoveActivityCenter.post();

    // The hall is not entered again: the button that alerted above now posts its request, so the
    // lock is looked up at the tap and not fixed on entry.
    RookieGuideData::getInstance()->setCurrentActivedModule("TranscripCorpseMode");
    tap("button_wharf");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"ShowTranscriptModePanel"}));
    ModelViews::install(nullptr);
}

TEST_F(HallSceneTest, TheCardShopButtonOpensTheShop)
{
    RookieGuideData::getInstance()->setCurrentActivedModule("CardShopPanel");
    HallScene* hall = enter();
    ASSERT_NE(hall, nullptr);
    stage.stepSeconds(0.5f);
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
    // Made after the entry, so that the list holds the tap's post and nothing from the hall's
    // start.
    PostRecorder posts{"ActivityPanelShowDrawCardView"};
    stage.tap(ViewStage::widget(hall, "button_card_shop"));
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"ActivityPanelShowDrawCardView"}));
    // The hall keeps its place in the scene: the shop's button asks for a view and does not
    // replace the hall.
    EXPECT_EQ(hall->getParent(), stage.scene());
}

TEST_F(HallSceneTest, ThePveButtonOpensTheChapterMapOfThePlayersChapter)
{
    PVEData* pve = PVEData::getInstance();
    pve->parseJsonData("dbc/");
    // Clears the section an earlier test may have left; the map is still expected to open at
    // chapter 1.
    pve->setCurrentSection(0, 0);
    VLScene* hallScene = HallScene::scene();
    // The hall runs here in a scene of its own under the director, because the button's effect is
    // read from the director's running scene after the fade. The hall is that scene's first child.
    VLDirector::sharedDirector()->replaceScene(hallScene);
    stage.stepSeconds(0.6f);
    auto* hall = dynamic_cast<HallScene*>(hallScene->getChildren()->objectAtIndex(0));
    ASSERT_NE(hall, nullptr);
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
    stage.tap(ViewStage::widget(hall, "button_pve"));
    stage.stepSeconds(1.0f);  // the fade
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    ASSERT_TRUE(running && running->getChildrenCount() > 0);
    auto* map = dynamic_cast<PVEView*>(running->getChildren()->objectAtIndex(0));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->chapter(), 1);
    EXPECT_EQ(map->sectionItems().size(), 3u);
}

TEST_F(HallSceneTest, TheInstanceModeButtonOpensTheModeChooser)
{
    // Set before the entry to unlock the button. The test of the locked buttons stops at the
    // posted notice; this one follows the tap through to the view that ends up on screen.
    RookieGuideData::getInstance()->setCurrentActivedModule("TranscripCorpseMode");
    VLScene* hallScene = HallScene::scene();
    VLDirector::sharedDirector()->replaceScene(hallScene);
    stage.stepSeconds(0.6f);
    auto* hall = dynamic_cast<HallScene*>(hallScene->getChildren()->objectAtIndex(0));
    ASSERT_NE(hall, nullptr);
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
    stage.tap(ViewStage::widget(hall, "button_wharf"));
    stage.stepSeconds(1.0f);  // the fade
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    ASSERT_TRUE(running && running->getChildrenCount() > 0);
    EXPECT_NE(dynamic_cast<TranscripModeChoseView*>(running->getChildren()->objectAtIndex(0)), nullptr);
}

TEST_F(HallSceneTest, AHallGoneBeforeItsFirstTickLeavesNoTouchMaskUp)
{
    HallScene* hall = HallScene::create();
    ASSERT_NE(hall, nullptr);
    // Added without enter(), whose two frames would take the mask down. The entry alone raises it,
    // and no step runs before the hall is removed, so leaving must lower it.
    stage.scene()->addChild(hall);
    VLNode* mask = stage.mediator().keptView(ApplicationMediator::kTouchMask.name);
    ASSERT_TRUE(mask && mask->getParent()) << "raised after the entry";
    hall->removeFromParent();
    EXPECT_EQ(mask->getParent(), nullptr);
}

TEST_F(HallSceneTest, ThePveButtonsRedDotShowsWhileAStarBoxCanBeOpened)
{
    PVEData* pve = PVEData::getInstance();
    pve->parseJsonData("dbc/");  // the shipped tables: chapter 1's first box needs 3 stars
    pb::PvePassRecord record;
    record.set_mapid(pve->getPveMap(1, 1)->mapid());
    record.set_chapter(1);
    record.set_section(1);
    record.set_times(1);
    // Exactly the three stars the first box needs. The record is in place before the entry, since
    // the dot is expected without any notice.
    record.set_starcount(3);
    pve->setPVEPassRecord(record);
    HallScene* hall = enter();
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->pveRemindFlag()->isRemindFlagVisible());
    // Marks the prize as taken. The dot goes when the notice makes the hall count again, not when
    // the record changes.
    PlayerInfoData::getInstance()->mutableCharDef()->add_gainedpvestarprizeids(11);
    ManagerNotices::kUpdateRemindFlagState.post();
    EXPECT_FALSE(hall->pveRemindFlag()->isRemindFlagVisible()) << "the box is opened";
}

TEST_F(HallSceneTest, ThePvpButtonOpensTheModeChoiceOnceTheArenaIsOpen)
{
    RookieGuideData::getInstance()->setCurrentActivedModule("RankSports");
    VLScene* hallScene = HallScene::scene();
    VLDirector::sharedDirector()->replaceScene(hallScene);
    stage.stepSeconds(0.6f);  // entered, past the entry's touch block
    auto* hall = dynamic_cast<HallScene*>(hallScene->getChildren()->objectAtIndex(0));
    ASSERT_NE(hall, nullptr);
    SocialNotices::kShowHallAsynchronousBlockView.post(false);
    stage.tap(ViewStage::widget(hall, "button_pvp"));
    stage.stepSeconds(1.0f);  // the fade
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_GT(running->getChildrenCount(), 0u);
    EXPECT_NE(dynamic_cast<PVPModeChooseView*>(running->getChildren()->objectAtIndex(0)), nullptr);
}

TEST_F(HallSceneTest, TheSignInViewOpensByItselfOnlyForPlayersWhoSignedInOrPlayedOn)
{
    struct Case {
        bool signedInBefore;
        bool guideRunning;
        int signInViews;  // on this entry and the next
    };
    // Never signed in: no view on either entry, and the flag stays true. Signed in with the guide
    // off: one view per entry, two in all. Signed in with the guide running at the first entry:
    // one view in all, and the flag ends false.
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 2}, Case{true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << "signed in " << c.signedInBefore << " guide " << c.guideRunning);
        // Reset for each case, as one with the guide running leaves it false.
        HallScene::isShowFirstSevenDayView = true;
        // A last sign-in time of zero stands for a player who has never signed in.
        PlayerInfoData::getInstance()->mutableCharDef()->set_lastsignintime(c.signedInBefore ? 1700000000 : 0);
        PostRecorder posts{"ActivityPanelShowSignInView"};
        guide.running = c.guideRunning;
        enter()->removeFromParent();
        guide.running = false;  // a guide at the first entry closes the view for the process
        enter()->removeFromParent();
        EXPECT_EQ(static_cast<int>(posts.posts.size()), c.signInViews);
        EXPECT_EQ(HallScene::isShowFirstSevenDayView, !c.guideRunning);
    }
}

}  // namespace
}  // namespace vela::test
