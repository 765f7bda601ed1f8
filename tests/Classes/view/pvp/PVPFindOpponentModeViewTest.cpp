// The find-opponent view on the view stage: its look through a search, a
// match and the loading, the waiting panel of an outgoing invitation, and
// the cancel that every way out of the view sends.
#include "manager/LanguageManager.h"
#include "view/pvp/PVPFindOpponentModeView.h"

#include "FramePump.h"
#include "GamePeer.h"
#include "LayoutCheck.h"
#include "PostRecorder.h"
#include "RecordedBoxes.h"
#include "SeamStandIn.h"
#include "ServerReplies.h"
#include "ViewStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "battle/net/BattleLoadingNotices.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/WealthSeams.h"
#include "mediator/ApplicationMediator.h"
#include "model/PvpNotices.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ModelReactions.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/formation/FormationNotices.h"
#include "view/pvp/MatchPlayerSelfIngView.h"
#include "view/pvp/PVPFirstGuide.h"
#include "view/pvp/PvpViewNotices.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

// Shared by the tests below: a fresh stage with the view already open and past its first frames.
// open() ends in a cast that can give null, and the constructor cannot stop a test, so a test that
// uses the view first asserts that it is not null. The pointer owns nothing, so a test that takes
// the view off the scene and still reads it afterwards has to retain it first.
class PVPFindOpponentModeViewTest : public ::testing::Test {
protected:
    PVPFindOpponentModeView* open()
    {
        // The name is set before the view opens so that the view can put it in self_name, where
        // the first test reads it back.
        PlayerInfoData::getInstance()->mutableCharDef()->set_charname("Wren");
        auto* view = dynamic_cast<PVPFindOpponentModeView*>(stage.open("PVPFindOpponentModeView"));
        stage.step(2);
        return view;
    }
    ui::Widget* widget(const char* name) const { return ViewStage::widget(view, name); }
    // Asks for touch as well as visibility. After a match the close button stays visible but takes
    // no touch, so this is false for it while visible() is true.
    bool shown(const char* name) const { return widget(name)->isVisible() && widget(name)->isTouchEnabled(); }
    bool visible(const char* name) const { return widget(name)->isVisible(); }
    // Builds a match result: players(1) holds one rival with id "rival-0" and name "Rival0", and
    // players(0) is empty. The notice takes the list by address, so callers keep it in a variable
    // across the post.
    static std::vector<pb::MatchPlayerDef> players(int count)
    {
        std::vector<pb::MatchPlayerDef> list(count);
        for (int at = 0; at < count; ++at) {
            pb::BattlePlayerDef* player = list[at].mutable_player();
            player->set_charid("rival-" + std::to_string(at));
            player->set_charname("Rival" + std::to_string(at));
            player->set_sex(pb::GIRL);
            list[at].set_fightingpower(1000);
        }
        return list;
    }
    // The notice carries the percentage as an object, so the number is wrapped before it is
    // posted.
    static void progress(int percent)
    {
        BattleLoadingNotices::kUpdateFightingLoadingProgress.post(VLInteger::create(percent));
    }

    // Declared before the view because members are initialised in order of declaration, and open()
    // below already uses the stage.
    ViewStage stage;
    PVPFindOpponentModeView* view = open();
};

TEST_F(PVPFindOpponentModeViewTest, ASearchThenAMatchShowTheOpponentAndOnlyThen)
{
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(PVPFindOpponentModeView::isAtCurView_);
    EXPECT_TRUE(shown("button_search"));
    EXPECT_FALSE(visible("button_stop"));
    EXPECT_FALSE(visible("loading_bar"));
    EXPECT_STREQ(static_cast<ui::Label*>(widget("self_name"))->getStringValue(), "Wren");
    stage.stepSeconds(0.5f);
    stage.expectGolden("goldens/pvp/find_opponent_idle.png");

    // Posts what the formation panel posts when its start button is tapped. The look is checked
    // with no frame between, so the view has to change during the post itself.
    FormationNotices::kStartMatchBattle.post();
    EXPECT_FALSE(visible("button_search"));
    EXPECT_TRUE(shown("button_stop"));
    EXPECT_FALSE(visible("avatar_opponent"));
    EXPECT_NE(view->searchingAnimation(), nullptr);

    // No opponent in a list of two or none: only the search look ends.
    for (int count : {0, 2}) {
        // Both lists arrive after the same start, so the list of two meets a search look that the
        // empty one has already ended. It must neither bring the buttons back nor show an
        // opponent.
        const std::vector<pb::MatchPlayerDef> list = players(count);
        PvpNotices::kPostMatchPlayerInfo.post(&list);
        EXPECT_EQ(view->searchingAnimation(), nullptr);
        EXPECT_FALSE(visible("button_search") || visible("button_stop")) << count;
        EXPECT_FALSE(visible("opponent_name_base")) << count;
        EXPECT_FALSE(visible("loading_bar")) << count;
    }
    // The two results before this one must not have closed the view to a real match.
    const std::vector<pb::MatchPlayerDef> one = players(1);
    PvpNotices::kPostMatchPlayerInfo.post(&one);
    EXPECT_TRUE(visible("opponent_name_base"));
    EXPECT_STREQ(static_cast<ui::Label*>(widget("opponent_name"))->getStringValue(), "Rival0");
    EXPECT_TRUE(visible("avatar_opponent")) << "the rival's frame, as the player's own";
    EXPECT_EQ(layoutFaults(stage, view, "PVPFindOpponentModeView"), std::vector<std::string>{});
    EXPECT_TRUE(visible("loading_bar"));
    EXPECT_TRUE(visible("button_close"));
    // Checked apart from visibility because a match takes the button's touch but leaves it in
    // sight.
    EXPECT_FALSE(widget("button_close")->isTouchEnabled());
    stage.stepSeconds(0.5f);
    stage.expectGolden("goldens/pvp/find_opponent_matched.png");
}

// The search button's panel is the matching one: its start searches (a
// story panel's would look for a section and start nothing).
TEST_F(PVPFindOpponentModeViewTest, TheSearchButtonsFormationPanelStartsTheSearch)
{
    ASSERT_NE(view, nullptr);
    stage.stepSeconds(0.5f);
    stage.tap(widget("button_search"));
    BattleFormationPanel* panel = nullptr;
    VLArray* children = stage.scene()->getChildren();
    // The panel is a direct child of the scene, not of the view. The loop stops at the first one
    // found.
    for (unsigned int at = 0; children && at < children->count() && !panel; ++at) {
        panel = dynamic_cast<BattleFormationPanel*>(children->objectAtIndex(at));
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBattleMode(), pb::MATCH_SPORTS);
    stage.stepSeconds(0.5f);
    // The start is tapped on the panel, yet the checks that follow are on the view behind it: the
    // panel's notice is what links the two.
    stage.tap(ViewStage::widget(panel, "start_war_btn"));
    EXPECT_NE(view->searchingAnimation(), nullptr);
    EXPECT_TRUE(shown("button_stop"));
}

TEST_F(PVPFindOpponentModeViewTest, AViewGoneBeforeItsFirstTickLeavesNoTouchMaskUp)
{
    // The fixture's view has already had its two frames, so a second one is needed that has had
    // none. No step may come between adding and removing it, or it would no longer be a view gone
    // before its first tick.
    PVPFindOpponentModeView* another = PVPFindOpponentModeView::create();
    ASSERT_NE(another, nullptr);
    stage.scene()->addChild(another);
    VLNode* mask = stage.mediator().keptView(ApplicationMediator::kTouchMask.name);
    ASSERT_TRUE(mask && mask->getParent()) << "raised after the entry";
    another->removeFromParent();
    EXPECT_EQ(mask->getParent(), nullptr);
}

// Counts the newcomer guide's refreshes.
struct GuideRefreshes : ModelReactions {
    void refreshGuide() override { ++count; }
    int count = 0;
};

TEST_F(PVPFindOpponentModeViewTest, LeavingTheViewCancelsTheSearchEvenWhenNoneRunsAndRefreshesTheGuide)
{
    // The peer has no replies set and serves to record what the client sends.
    GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started() && connectTo(peer));
    ASSERT_NE(view, nullptr);
    GuideRefreshes guide;
    // Declared after the counter it points to, so it is destroyed first and the counter outlives
    // its use.
    SeamStandIn<ModelReactions> standIn(guide);
    view->removeFromParent();  // idle: no search was started
    EXPECT_EQ(guide.count, 1);
    const std::string cancel = "envelope " + std::to_string(pb::CANCEL_MATCH_PLAYER);
    EXPECT_TRUE(pumpUntil([&peer, &cancel] {
        const std::vector<std::string> lines = peer.lines("envelope");
        // One line and no more: leaving must send the cancel and nothing else up to then. The id
        // is compared as a prefix because a recorded line goes on after it.
        return lines.size() == 1 && lines[0].rfind(cancel, 0) == 0;
    })) << "the cancel goes out";
    // The connection is a singleton that outlives this test, while the peer ends with it.
    NetConnection::getInstance()->close();
}

TEST_F(PVPFindOpponentModeViewTest, TheLoadingFillsTheBarAndItsAnimationGoesAtAHundred)
{
    ASSERT_NE(view, nullptr);
    BattleLoadingNotices::kStartLoadBattle.post();
    ui::TouchGroup* layer = view->loadingLayer();
    ASSERT_NE(layer, nullptr);
    BattleLoadingNotices::kStartLoadBattle.post();
    EXPECT_EQ(view->loadingLayer(), layer) << "one loading animation";

    progress(0);
    EXPECT_FALSE(visible("loading_bar")) << "0 neither shows nor fills the bar";
    // The bar is still hidden here, so this first real progress brings up the bar with its frame
    // and takes the three buttons away.
    progress(40);
    EXPECT_TRUE(visible("loading_bar") && visible("loading_bar_base"));
    EXPECT_FALSE(visible("button_search") || visible("button_stop") || visible("button_close"));
    EXPECT_EQ(static_cast<ui::LoadingBar*>(widget("loading_bar"))->getPercent(), 40);
    progress(100);
    EXPECT_EQ(view->loadingLayer(), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(PVPFindOpponentModeViewTest, AHundredRemovesTheAnimationEvenWhenTheBarWasNeverShownAfterAMatch)
{
    ASSERT_NE(view, nullptr);
    // A match shows the bar before any progress arrives. Progress then finds it up and skips the
    // step that would show the frame and hide the close button, as happens at 40 in the test
    // above.
    const std::vector<pb::MatchPlayerDef> one = players(1);
    PvpNotices::kPostMatchPlayerInfo.post(&one);
    BattleLoadingNotices::kStartLoadBattle.post();
    progress(60);
    EXPECT_FALSE(visible("loading_bar_base")) << "the bar was up already: its frame stays hidden";
    EXPECT_TRUE(visible("button_close")) << "and the close button stays";
    // Removing the animation must depend on the percentage alone, not on whether progress was what
    // showed the bar.
    progress(100);
    EXPECT_EQ(view->loadingLayer(), nullptr);
}

TEST_F(PVPFindOpponentModeViewTest, TheWaitingPanelCountsDownOnceAndResetsTheView)
{
    ASSERT_NE(view, nullptr);
    // Without a running search the search button would be on show anyway, and the reset checked at
    // the end would prove nothing.
    FormationNotices::kStartMatchBattle.post();
    PostRecorder posts{"pvp_onMatchFailed", "removeMatchPlayerView"};
    PvpNotices::kSelfShowInvitationView.post();
    MatchPlayerSelfIngView* panel = view->waitingPanel();
    ASSERT_NE(panel, nullptr);
    // The panel takes itself off the scene when its time is up, and is still read after that.
    panel->retain();
    EXPECT_EQ(panel->countdownText(), "10");
    // Three whole seconds have gone from ten, leaving 7. The extra half second keeps the check
    // clear of the moment the number changes.
    stage.stepSeconds(3.5f);
    EXPECT_EQ(panel->countdownText(), "7");
    stage.stepSeconds(7.0f);
    // At 10.5 seconds the countdown has run out. The order counts too: the failure is posted
    // before the panel's removal.
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"pvp_onMatchFailed", "removeMatchPlayerView"}));
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(view->waitingPanel(), nullptr);
    EXPECT_TRUE(shown("button_search")) << "reset by the failure";
    // Time enough for a countdown still running to post again.
    stage.stepSeconds(2.0f);
    EXPECT_EQ(posts.posts.size(), 2u) << "once";
    panel->release();
}

TEST_F(PVPFindOpponentModeViewTest, AnAcceptedInvitationStopsTheCountdownAndNamesWhoAccepted)
{
    ASSERT_NE(view, nullptr);
    PvpNotices::kSelfShowInvitationView.post();
    MatchPlayerSelfIngView* panel = view->waitingPanel();
    ASSERT_NE(panel, nullptr);
    stage.stepSeconds(2.0f);
    const std::vector<pb::MatchPlayerDef> one = players(1);
    PvpNotices::kPostMatchPlayerInfo.post(&one);
    EXPECT_EQ(panel->firstText(), LanguageManager::translate("PVP_FIGHT_INVATED_SUCCESS"));
    EXPECT_EQ(panel->countdownText(), "");
    PostRecorder posts{"pvp_onMatchFailed"};
    // Two of the ten seconds were used before the acceptance, so a countdown left running would
    // end within these ten and post the failure.
    stage.stepSeconds(10.0f);
    EXPECT_TRUE(posts.posts.empty());
    EXPECT_EQ(view->waitingPanel(), panel);
}

TEST_F(PVPFindOpponentModeViewTest, AStoppedSearchBringsNoGuideAndTheViewGoesWithItsCloseButton)
{
    ASSERT_NE(view, nullptr);
    stage.stepSeconds(0.5f);
    FormationNotices::kStartMatchBattle.post();
    stage.step();
    stage.tap(widget("button_stop"));
    EXPECT_TRUE(shown("button_search"));
    EXPECT_EQ(view->searchingAnimation(), nullptr);
    // Counted from the stop, so the time at which the search would have brought the guide has
    // surely passed.
    stage.stepSeconds(PVPFindOpponentModeView::kGuideDelaySeconds + 1);
    EXPECT_EQ(CPVPFirstGuide::running(), nullptr) << "the guide waits for an unanswered search";

    // Closing removes the view from the scene, and its parent is read afterwards.
    view->retain();
    stage.tap(widget("button_close"));
    stage.stepSeconds(0.5f);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_FALSE(PVPFindOpponentModeView::isAtCurView_);
    view->release();
}

// A failed search is answered by the reset ("pvp_onMatchFailed") or by the
// nobody-found box, after "match_failed" alone: no guide comes over either.
TEST_F(PVPFindOpponentModeViewTest, AFailedSearchBringsNoGuideOverTheViewOrItsBox)
{
    ASSERT_NE(view, nullptr);
    // The order matters. The first failure resets the view, so the second search starts from the
    // idle look, and the check after the loop reads what the second failure leaves behind.
    for (const Notice<>* failure : {&PvpNotices::kOnMatchFailed, &PvpNotices::kMatchFailed}) {
        SCOPED_TRACE(failure->name);
        FormationNotices::kStartMatchBattle.post();
        stage.step();
        failure->post();
        stage.stepSeconds(PVPFindOpponentModeView::kGuideDelaySeconds + 1);
        EXPECT_EQ(CPVPFirstGuide::running(), nullptr);
    }
    EXPECT_FALSE(shown("button_search")) << "the box's failure keeps the search look for its answer";
}

// A search the server never answers ends after the bound, cancelled on the
// server, with a box; one answered in time brings no box at the bound.
TEST_F(PVPFindOpponentModeViewTest, ASearchLeftUnansweredGivesUpWithABox)
{
    ASSERT_NE(view, nullptr);
    // Records the guide's section as played once, so that this long wait is about giving up and
    // not about a new player's first match.
    pb::PvePassRecord played;
    played.set_mapid(1);
    played.set_chapter(PVPFindOpponentModeView::kGuideChapter);
    played.set_section(PVPFindOpponentModeView::kGuideSection);
    played.set_times(1);
    PVEData::getInstance()->setPVEPassRecord(played);
    RecordedBoxes boxes;
    SeamStandIn<ConfirmBoxPresenter> presenter{boxes};
    // The answered search goes first because the recorder is shared by both passes: it must hold
    // no box after the first and one after the second. The other way round, the first pass's box
    // would still be counted in the second.
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered);
        FormationNotices::kStartMatchBattle.post();
        stage.step();
        if (answered) {
            PvpNotices::kOnMatchFailed.post();
        }
        // One second short of the bound an unanswered search still offers its stop button, while
        // the answered one was reset long before. The two seconds that follow carry both past the
        // bound.
        stage.stepSeconds(PVPFindOpponentModeView::kGiveUpSeconds - 1);
        EXPECT_EQ(shown("button_stop"), !answered);
        stage.stepSeconds(2);
        EXPECT_TRUE(shown("button_search"));
        EXPECT_EQ(view->searchingAnimation(), nullptr);
        EXPECT_EQ(boxes.texts.size(), answered ? 0u : 1u);
    }
}

// A result of none or of two ends the search as much as one does.
TEST_F(PVPFindOpponentModeViewTest, AMatchResultOfAnyCountBringsNoGuideOverTheEndedSearch)
{
    ASSERT_NE(view, nullptr);
    for (int count : {0, 2}) {
        SCOPED_TRACE(count);
        // A new search for each count, so that either result has a running search to end.
        FormationNotices::kStartMatchBattle.post();
        stage.step();
        const std::vector<pb::MatchPlayerDef> list = players(count);
        PvpNotices::kPostMatchPlayerInfo.post(&list);
        stage.stepSeconds(PVPFindOpponentModeView::kGuideDelaySeconds + 1);
        EXPECT_EQ(CPVPFirstGuide::running(), nullptr);
    }
}

TEST_F(PVPFindOpponentModeViewTest, AMatchResultAfterTheGuidedMatchBeganIsIgnored)
{
    ASSERT_NE(view, nullptr);
    FormationNotices::kStartMatchBattle.post();
    stage.step();
    // Puts the guide in the opponent's place, as closing the greeting does.
    PvpViewNotices::kFindCompletedGo.post();
    const std::vector<pb::MatchPlayerDef> one = players(1);
    PvpNotices::kPostMatchPlayerInfo.post(&one);
    EXPECT_STREQ(static_cast<ui::Label*>(widget("opponent_name"))->getStringValue(),
                 LanguageManager::translate("PVP_FIND_GUIDER_NAME").c_str());
    // An accepted result would have taken this button's touch, so the result was dropped as a
    // whole and not just its name.
    EXPECT_TRUE(widget("button_close")->isTouchEnabled()) << "the late result changes nothing";
}

TEST_F(PVPFindOpponentModeViewTest, TheGuidedMatchCancelsTheSearchOnTheServer)
{
    GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started() && connectTo(peer));
    ASSERT_NE(view, nullptr);
    PvpViewNotices::kFindCompletedGo.post();
    // The view is still on the scene, so the cancel looked for next cannot be the one sent on
    // leaving.
    EXPECT_NE(view->getParent(), nullptr);
    const std::string cancel = "envelope " + std::to_string(pb::CANCEL_MATCH_PLAYER);
    EXPECT_TRUE(pumpUntil([&peer, &cancel] {
        const std::vector<std::string> lines = peer.lines("envelope");
        // Looks at the first line and sets no limit on the count, so that messages after the
        // cancel do not matter here.
        return !lines.empty() && lines[0].rfind(cancel, 0) == 0;
    })) << "the cancel goes out while the view is up";
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
