// The guide's actions on the view stage, from a guide file of the test's:
// a dialog group that shows the next from its completion, the actions
// after a short shake and an arrow's timed actions on the one-second clock,
// and the player's name put into a line as it is.
#include "DataFiles.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "VLDirector.h"
#include "base/BaseDelayAutoRemoveTouchLayer.h"
#include "battle/layer/ui/LiterallyLabel.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/TimerManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "platform/VLEGLViewProtocol.h"
#include "view/guide/ArrowMaskView.h"
#include "view/guide/DialogView.h"
#include "view/guide/GuideNotices.h"
#include "view/guide/RookieGuide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// Step 1 starts in the hall with the first group; its end shows the second, whose line shakes the
// screen for 0.3 s and whose end shows an arrow that takes itself away after two ticks.
constexpr const char* kGuide = R"({"modules": [{"step": 1, "description": "the actions",
    "condition": [{"group": [{"IS_IN_HALL": ""}]}],
    "action": [{"ShowDialogGroup": "first"}],
    "dialog_group": [
        {"name": "first", "onComplete": [{"ShowDialogGroup": "second"}],
         "dialog": [{"name": "#name", "content": "GUIDE_WELCOME_1"}]},
        {"name": "second", "onComplete": [{"ShowArrowView": "timed"}],
         "dialog": [{"name": "GUIDE_ADVISER", "content": "GUIDE_SKILLS_1",
                     "CustomShakeScreen": {"duration": 0.3, "strengthen": 4,
                                           "onComplete": [{"PostNotification": "GuideTestShakeOver"}]}}]}],
    "arrow": [
        {"name": "timed", "text": "", "timerAction": {"timer": 2, "action": [{"HideArrowView": ""}]}},
        {"name": "untimed", "text": "", "timerAction": {"timer": 0, "action": [{"PostNotification": "GuideTestNever"}]}}]
}]})";

// Characters a pattern rewrite would take for its own, and a four-byte one.
constexpr const char* kPlayerName = "$1 \\0 #name .* \xF0\x9F\x98\x80";

// The stage is built inside SetUp, not as a plain member, because the guide file has to be read
// before the stage exists. A failed assertion in SetUp keeps the test body from running, so the
// tests can use stage and guide without checking them.
class RookieGuideActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // This scope ends the shipped file's DataFiles before the stage is made; what was read
            // from it stays loaded in the guide.
            DataFiles data{false};
            data.ship(RookieGuide::kMainLineFile, kGuide);
            ASSERT_TRUE(RookieGuide::getInstance()->loadMainLineGuideConfig());
        }
        stage = std::make_unique<ViewStage>();
        // The name is set before the hall event because the first group's speaker is "#name",
        // which is filled in when that line is shown.
        PlayerInfoData::getInstance()->mutableCharDef()->set_charname(kPlayerName);
        TimerManager::sharedTimerManager()->startTimer();
        guide = RookieGuide::getInstance();
        // The hall event comes before any progress is known, so it waits in the guide. Handing
        // over progress 0 makes step 1 current and the waiting event then starts it, with no
        // refreshGuide call.
        GuideNotices::kHallSceneEntered.post();
        RookieGuideData::getInstance()->setMainLineGuideProgress(0);
        guide->setPassedMainLineGuideInfo(0);  // a new player: step 1 is current
        stage->step(2);
    }

    // Both checks are needed: the guide can still hold a dialog view that has already left the
    // screen, and such a view has no parent.
    bool dialogShown() const { return guide->getDialogView() && guide->getDialogView()->getParent(); }
    // Each group in kGuide has a single line, so one tap ends a whole group and sets off its
    // onComplete actions.
    void tapDialog()
    {
        stage->tap(VLPoint(640, 100));
        stage->step(2);
    }

    std::unique_ptr<ViewStage> stage;
    RookieGuide* guide = nullptr;
};

// The text of the second group is read through the pointer taken during the first, so this also
// requires that the guide keeps one dialog view across both groups instead of replacing it.
TEST_F(RookieGuideActionsTest, AGroupShownFromTheLastOnesEndStaysAndItsShortShakeRunsWhatFollowsAfterATick)
{
    ASSERT_TRUE(dialogShown());
    DialogView* talk = guide->getDialogView();
    // The player's name itself contains "#name" and "$1", so it comes out unchanged only if the
    // inserted text is not searched or expanded again.
    EXPECT_EQ(talk->getNameLabel()->getText(), kPlayerName) << "the player's name as it is";
    EXPECT_EQ(talk->getContentLabel()->getText(), LanguageManager::translate("GUIDE_WELCOME_1"));

    // The recorder has to exist before the tap, since the tap brings up the line that starts the
    // shake.
    PostRecorder shakeOver({"GuideTestShakeOver"});
    tapDialog();
    ASSERT_TRUE(dialogShown()) << "the second group, shown as the first ended, is on the screen";
    EXPECT_EQ(talk->getContentLabel()->getText(), LanguageManager::translate("GUIDE_SKILLS_1"));
    // Two empty strings would also pass the comparison above, so the text is checked to be there
    // at all.
    EXPECT_FALSE(talk->getContentLabel()->getText().empty());
    EXPECT_TRUE(shakeOver.posts.empty());
    // The clock ticks once a second, so 1.5 s is sure to contain a tick wherever in the second the
    // shake began. The 2 s after it bring further ticks, which must not run the actions again.
    stage->stepSeconds(1.5f);
    EXPECT_EQ(shakeOver.posts.size(), 1u) << "a shake under half a second runs its actions at the next tick";
    stage->stepSeconds(2);
    EXPECT_EQ(shakeOver.posts.size(), 1u) << "once";
}

TEST_F(RookieGuideActionsTest, AnArrowsTimedActionsRunWhenItsCountdownEndsAndACountdownOfNoTicksNever)
{
    tapDialog();
    stage->stepSeconds(BaseDelayAutoRemoveTouchLayer::kSeconds);  // the taps that closed the first group are held
    // Ending the second group runs its ShowArrowView action, which puts up the "timed" arrow and
    // starts its countdown of two.
    tapDialog();
    ASSERT_FALSE(dialogShown());
    ArrowMaskView* arrow = guide->getArrowMaskView();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getArrowData()->name, "timed");
    // A span of 0.9 s can hold at most one tick, so the countdown of two cannot be over yet. With
    // the next 1.5 s the total is 2.4 s, which holds at least two ticks, and HideArrowView has
    // run.
    stage->stepSeconds(0.9f);
    EXPECT_EQ(guide->getArrowMaskView(), arrow) << "one tick of two";
    stage->stepSeconds(1.5f);
    EXPECT_EQ(guide->getArrowMaskView(), nullptr) << "its timed action took it away";

    PostRecorder never({"GuideTestNever"});
    guide->executeAction("ShowArrowView", "untimed");
    // Three seconds bring several ticks. A timer of 0 must neither run its action on one of them
    // nor take the arrow away, which is why the arrow is looked up again afterwards.
    stage->stepSeconds(3);
    EXPECT_TRUE(never.posts.empty());
    ASSERT_NE(guide->getArrowMaskView(), nullptr);
    EXPECT_EQ(guide->getArrowMaskView()->getArrowData()->name, "untimed");
}

TEST_F(RookieGuideActionsTest, AFileLoadedAgainWhileAStepRunsLeavesTheRunningStepWhole)
{
    // The file loaded below has the same text as the first, so comparing contents would prove
    // nothing. The address is what tells the running record from a freshly read one.
    MainLineGuideData* running = guide->getCurrentMainLineGuide();
    ASSERT_NE(running, nullptr);
    {
        DataFiles data{false};
        data.ship(RookieGuide::kMainLineFile, kGuide);
        ASSERT_TRUE(guide->loadMainLineGuideConfig());
    }
    EXPECT_EQ(guide->getCurrentMainLineGuide(), running);
    // The first group's onComplete looks up "second" by name while the tap is handled, so the
    // running step's groups must have outlived the reload.
    tapDialog();
    EXPECT_TRUE(dialogShown()) << "the running step's second group, read from its kept record";
    EXPECT_EQ(guide->getDialogView()->getContentLabel()->getText(), LanguageManager::translate("GUIDE_SKILLS_1"));
}

// One step whose own actions, run as the hall is entered, are the case's; its arrow, dialog group and two check
// points are what they act on. Check point 1 answers the hall's event, which only a refresh offers again.
std::string stepWithActions(const std::string& actions)
{
    // The actions are pasted in as they are, so they must be JSON objects separated by commas,
    // without the outer brackets. For example {"PauseGuide": ""}, {"RefreshGuide": ""} becomes a
    // list of two, run in that order.
    return R"({"modules": [{"step": 1, "description": "one action",
        "condition": [{"group": [{"IS_IN_HALL": ""}]}],
        "action": [)" +
           actions + R"(],
        "dialog_group": [{"name": "talk", "dialog": [{"name": "GUIDE_ADVISER", "content": "GUIDE_WELCOME_1"}]}],
        "arrow": [{"name": "point", "text": ""}],
        "check_point": [
            {"id": 1, "condition": [{"group": [{"IS_IN_HALL": ""}]}], "action": [{"PostNotification": "GuideTestHall"}]},
            {"id": 2, "condition": [{"group": [{"IS_VIEW_SHOWING": "NoSuchView"}]}], "action": []}]
    }]})";
}

// Counts the scene's direct children of type T, classes derived from it included; deeper nodes are
// not searched. A scene without a child array gives 0.
template <typename T>
int onScene(VLScene* scene)
{
    int count = 0;
    VLArray* children = scene->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        count += dynamic_cast<T*>(children->objectAtIndex(i)) != nullptr;
    }
    return count;
}

// The check returns void because the ASSERT macros need that. A failed ASSERT inside it leaves the
// check alone, not the test that called it.
struct ActionKeyCase {
    const char* actions;
    std::function<void(RookieGuide&, ViewStage&, const PostRecorder&)> check;
};

// One recorder listens for several names at once, so the posts are filtered by name before they
// are counted.
int postsOf(const PostRecorder& recorder, const char* name)
{
    int count = 0;
    for (const auto& post : recorder.posts) {
        count += post.name == name;
    }
    return count;
}

// The guide dropping its pointer does not prove that the view left the screen, so the scene is
// searched as well.
void noArrow(RookieGuide& guide, ViewStage& stage, const PostRecorder&)
{
    EXPECT_EQ(guide.getArrowMaskView(), nullptr);
    EXPECT_EQ(onScene<ArrowMaskView>(stage.scene()), 0);
}

// Where a case has two actions, the first sets up what the second acts on, and the check sees the
// state after both.
const ActionKeyCase kActionKeyCases[] = {
    {R"({"ShowArrowView": "point"}, {"ExitArrowGroup": ""})", noArrow},
    {R"({"ShowArrowView": "point"}, {"HideArrowView": ""})", noArrow},
    {R"({"ShowDialogGroup": "talk"}, {"HideDialogView": ""})",
     [](RookieGuide& guide, ViewStage& stage, const PostRecorder&) {
         EXPECT_EQ(guide.getDialogView(), nullptr) << "the next dialog makes a new view";
         EXPECT_EQ(onScene<DialogView>(stage.scene()), 0);
     }},
    {R"({"AutoCloseView": ""})",
     [](RookieGuide&, ViewStage&, const PostRecorder& r) { EXPECT_EQ(postsOf(r, "RookieGuideAutoRemoveView"), 1); }},
    {R"({"ShakeScreen": ""})",
     [](RookieGuide&, ViewStage& stage, const PostRecorder&) {
         VLScene* scene = stage.scene();
         EXPECT_EQ(scene->numberOfRunningActions(), 1u);
         // One second outlasts the 0.8 s shake, so the scene must have no action left and stand at
         // its starting position.
         stage.stepSeconds(1);
         EXPECT_EQ(scene->numberOfRunningActions(), 0u) << "0.8 s";
         EXPECT_TRUE(scene->getPosition().equals(VLPoint(0, 0))) << "put back where it was";
     }},
    {R"({"BlockCheckPoint": "1"}, {"RestoreCheckPoint": ""})",
     [](RookieGuide& guide, ViewStage&, const PostRecorder&) {
         MainLineGuideData* step = guide.getCurrentMainLineGuide();
         // Blocking moves check point 1 out of the list and leaves [2]; restoring appends it,
         // giving [2, 1] and an empty blocked list. The size is asserted first because the next
         // lines index both entries.
         ASSERT_EQ(step->checkPoints.size(), 2u);
         EXPECT_EQ(step->checkPoints[0]->id, 2) << "the blocked one comes back at the end";
         EXPECT_EQ(step->checkPoints[1]->id, 1);
         EXPECT_TRUE(step->blockedCheckPoints.empty());
     }},
    {R"({"UnfoldToolbar": ""})",
     [](RookieGuide&, ViewStage&, const PostRecorder& r) { EXPECT_EQ(postsOf(r, "UnfoldToolBar"), 1); }},
    {R"({"RefreshGuide": ""})",
     [](RookieGuide&, ViewStage&, const PostRecorder& r) { EXPECT_EQ(postsOf(r, "GuideTestHall"), 1); }},
    {R"({"PauseGuide": ""}, {"RefreshGuide": ""})",
     [](RookieGuide& guide, ViewStage&, const PostRecorder& r) {
         EXPECT_TRUE(guide.isPaused());
         EXPECT_EQ(postsOf(r, "GuideTestHall"), 1) << "nothing consults the flag";
     }},
    // Without a refresh the hall's event started the step and reached no check point.
    {R"({"PostNotification": "GuideTestNothing"})",
     [](RookieGuide&, ViewStage&, const PostRecorder& r) { EXPECT_EQ(postsOf(r, "GuideTestHall"), 0); }},
};

class RookieGuideActionKeysTest : public ::testing::TestWithParam<ActionKeyCase> {};

TEST_P(RookieGuideActionKeysTest, TheKeyFromAGuideFileDoesWhatItNames)
{
    const ActionKeyCase& c = GetParam();
    // The generated cases are told apart by number, so a failure prints the actions it ran.
    SCOPED_TRACE(c.actions);
    {
        DataFiles data{false};
        data.ship(RookieGuide::kMainLineFile, stepWithActions(c.actions).c_str());
        ASSERT_TRUE(RookieGuide::getInstance()->loadMainLineGuideConfig());
    }
    ViewStage stage;
    TimerManager::sharedTimerManager()->startTimer();
    RookieGuide* guide = RookieGuide::getInstance();
    // The step's actions run as soon as the hall is entered, so the recorder must be listening
    // before that event is posted.
    PostRecorder recorder({"RookieGuideAutoRemoveView", "UnfoldToolBar", "GuideTestHall"});
    // Here the progress comes first, so the hall event finds step 1 already current and starts it
    // directly.
    RookieGuideData::getInstance()->setMainLineGuideProgress(0);
    guide->setPassedMainLineGuideInfo(0);
    GuideNotices::kHallSceneEntered.post();
    stage.step(2);
    ASSERT_NE(guide->getCurrentMainLineGuide(), nullptr);
    c.check(*guide, stage, recorder);
}

INSTANTIATE_TEST_SUITE_P(Keys, RookieGuideActionKeysTest, ::testing::ValuesIn(kActionKeyCases));

// Touches that began on the layer below.
int beganBelow(const TouchEventLog& log)
{
    // Counting the begin code alone makes a tap count once, whatever moves and ends are logged
    // after it.
    return static_cast<int>(std::count(log.events.begin(), log.events.end(), 0));
}

// An arrow of the guide file shown as the hall is entered: its spot blocks, or it has none, or it is laid out
// from the top of a screen taller than the design's.
class ArrowMaskKindsTest : public ::testing::Test {
protected:
    // The guide file read first: the stage's resources come after the file's folder.
    ArrowMaskView* show(const std::string& arrow)
    {
        {
            DataFiles data{false};
            data.ship(RookieGuide::kMainLineFile, (R"({"modules": [{"step": 1, "description": "an arrow",
                "condition": [{"group": [{"IS_IN_HALL": ""}]}], "action": [{"ShowArrowView": "spot"}],
                "arrow": [)" + arrow + "]}]}")
                                                      .c_str());
            // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
            // arrow passed in must be named "spot", the name the step's action asks for.
            EXPECT_TRUE(RookieGuide::getInstance()->loadMainLineGuideConfig());
        }
        stage = std::make_unique<ViewStage>();
        below = &stage->recordTouchesBelow(INT_MIN + 64);
        // The screen is resized before the hall event, so the arrow is laid out against the new
        // height.
        if (tallScreen) {
            VLDirector::sharedDirector()->getOpenGLView()->setDesignResolutionSize(1280, 960, kResolutionExactFit);
        }
        RookieGuideData::getInstance()->setMainLineGuideProgress(0);
        RookieGuide::getInstance()->setPassedMainLineGuideInfo(0);
        GuideNotices::kHallSceneEntered.post();
        stage->step(2);
        return RookieGuide::getInstance()->getArrowMaskView();
    }
    // Needs show() to have run, since the log pointer is null until then.
    int reachedBelow() const { return beganBelow(*below); }

    // Must be set before show(), which reads it once.
    bool tallScreen = false;
    std::unique_ptr<ViewStage> stage;
    const TouchEventLog* below = nullptr;
};

TEST_F(ArrowMaskKindsTest, ABlockingSpotSwallowsTapsOnItToo)
{
    ArrowMaskView* arrow =
        show(R"({"name": "spot", "text": "", "rectangle": {"x": 100, "y": 100, "width": 100, "height": 100,
                 "block": true}})");
    ASSERT_NE(arrow, nullptr);
    // The spot covers 100 to 200 both ways, so this tap hits its centre and the next one falls
    // well outside. With "block" set, neither gets through.
    stage->tap(VLPoint(150, 150));
    stage->tap(VLPoint(900, 500));
    stage->step(2);
    EXPECT_EQ(reachedBelow(), 0);
    EXPECT_EQ(RookieGuide::getInstance()->getArrowMaskView(), arrow) << "only the guide takes it away";
}

TEST_F(ArrowMaskKindsTest, AnArrowWithoutASpotLetsEveryTouchThrough)
{
    ArrowMaskView* arrow = show(R"({"name": "spot", "text": ""})");
    ASSERT_NE(arrow, nullptr);
    // Each touch that passes is also announced by a TouchScreen post, so two taps give two posts
    // while the arrow stays up.
    PostRecorder touched({"TouchScreen"});
    stage->tap(VLPoint(150, 150));
    stage->tap(VLPoint(900, 500));
    stage->step(2);
    EXPECT_EQ(reachedBelow(), 2);
    EXPECT_EQ(touched.posts.size(), 2u);
    EXPECT_EQ(RookieGuide::getInstance()->getArrowMaskView(), arrow);
}

// On a screen 960 high the spot laid out from the top stands 240 higher than its numbers.
TEST_F(ArrowMaskKindsTest, ASpotLaidOutFromTheTopRisesWithATallerScreen)
{
    tallScreen = true;
    ArrowMaskView* arrow = show(R"({"name": "spot", "text": "", "layout": "top",
                 "rectangle": {"x": 100, "y": 100, "width": 100, "height": 100}})");
    ASSERT_NE(arrow, nullptr);
    // The raised spot covers y from 340 to 440, so a tap at 150 is outside it: it is swallowed and
    // answered with a pulse.
    stage->tap(VLPoint(150, 150));
    stage->step(2);
    EXPECT_EQ(reachedBelow(), 0) << "the spot's numbers: no longer the spot";
    EXPECT_EQ(arrow->pulseCount(), 1u);
    // The next tap takes the arrow off the scene, and its parent is read afterwards, so the view
    // is kept alive until the test ends.
    VLKeepAlive kept(arrow);
    // The old centre at 150 plus the rise of 240 gives 390, the centre of the raised spot.
    stage->tap(VLPoint(150, 390));
    stage->step(2);
    EXPECT_EQ(reachedBelow(), 1) << "the raised spot";
    EXPECT_EQ(arrow->getParent(), nullptr);
}

}  // namespace
}  // namespace vela::test
