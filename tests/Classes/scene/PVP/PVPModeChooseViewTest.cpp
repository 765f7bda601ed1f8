// The PVP hub on the view stage: its first frame, the modes' level rule,
// the elite rank's emblem once after a change, and the way back to the hall.
#include "scene/PVP/PVPModeChooseView.h"

#include "../../model/SeamFakes.h"
#include "PostRecorder.h"
#include "TouchEventLog.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "VLDirector.h"
#include "base/BaseTouchLayer.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/TimeData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "scene/Hall/HallScene.h"
#include "view/elite/AshvaneEliteView.h"
#include "view/elite/AshvaneModeView.h"
#include "view/pvp/PVPFindOpponentModeView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ctime>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

class PVPModeChooseViewTest : public ::testing::Test {
protected:
    // The guide data is one shared object that outlives each test, so its current module is set
    // afresh here instead of carrying over from the test before.
    void SetUp() override { RookieGuideData::getInstance()->setCurrentActivedModule(""); }
    // A new hub on the stage's scene in place of the last one.
    PVPModeChooseView* enter()
    {
        // The scene owns the hub and this fixture keeps only a raw pointer. A test that removes
        // the hub itself must therefore set the pointer to null, or the next call here would reach
        // through a dangling one.
        if (hub) {
            hub->removeFromParent();
        }
        hub = PVPModeChooseView::create();
        if (hub) {
            stage.scene()->addChild(hub);
            stage.step(3);  // entered, and the first tick after it
        }
        return hub;
    }
    // Counts direct children only, without descending, and counts classes derived from Node as
    // well. A node without children may have no array at all, hence the null check in the loop's
    // condition.
    template <typename Node>
    static int countOf(VLNode* parent)
    {
        int found = 0;
        for (unsigned int at = 0; parent->getChildren() && at < parent->getChildren()->count(); ++at) {
            found += dynamic_cast<Node*>(parent->getChildren()->objectAtIndex(at)) != nullptr;
        }
        return found;
    }
    static void setLevel(int level) { PlayerInfoData::getInstance()->mutableCharDef()->set_level(level); }
    // The highest score of rank type 2, then one point up into type 3: the pending change.
    static int riseIntoRankThree()
    {
        // The loop asks about top + 1, so it stops on the last score before the type first passes
        // 2. If 100 were the first score of type 3, top would end at 99 and the single point
        // awarded below would make 100. The score is written straight into the record, but the
        // last point goes through the proxy, which is what leaves a rank change for the hub to
        // find.
        int top = 0;
        while (CBattleModeProxy2::byScoreGetEliteRankType(top + 1) <= 2) {
            ++top;
        }
        PlayerInfoData::getInstance()->mutableCharDef()->set_elitematchscore(top);
        return CBattleModeProxy2::getInstance()->awardEliteScore(1);
    }

    ViewStage stage;
    PVPModeChooseView* hub = nullptr;
};

TEST_F(PVPModeChooseViewTest, TheFirstFrameShowsTheModesAndSaysItIsUp)
{
    // The recorder has to exist before the hub enters, or the post of its first tick would be
    // missed.
    PostRecorder posts{"ViewShowed", "ViewHid"};
    // The notice's object slot carries the view's class name as a C string, not an object, so it
    // is cast back before comparing. The notice's name is tested first.
    const auto hubPosts = [&posts](const char* name) {
        return std::count_if(posts.posts.begin(), posts.posts.end(), [name](const PostRecorder::Post& post) {
            return post.name == name && std::string(reinterpret_cast<const char*>(post.object)) == "PVPModeChooseView";
        });
    };
    enter();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hubPosts("ViewShowed"), 1) << "once its first tick is through";
    EXPECT_EQ(hub->eliteEffectLayer(), nullptr) << "no rank change, no emblem";
    stage.stepSeconds(0.5f);
    stage.expectGolden("goldens/scene/pvp_mode_choose.png");
    // Removed by hand while the recorder still listens, since leaving the scene is what posts the
    // second notice.
    hub->removeFromParent();
    hub = nullptr;
    EXPECT_EQ(hubPosts("ViewHid"), 1);
}

TEST_F(PVPModeChooseViewTest, EachModeOpensFromItsLevelWhateverItsGreyAndTheAlertNamesTheLevel)
{
    // Declared before the recording views, so that the list outlives the object that writes into
    // it.
    Strings events;
    ModelViews::install(nullptr);
    RecordedViews views(events);
    struct Case {
        int level;
        int findOpponentViews;
        Strings alerts;
    };
    // The alert names the level the mode opens at.
    const Case cases[] = {
        {8, 0, {"alert Opens at level 9."}},
        {9, 1, {}},
    };
    // One below the arena's level 7, so the tap must end in the alert. The log is cleared just
    // before each tap, which leaves out whatever the entry itself recorded.
    setLevel(6);
    enter();
    stage.stepSeconds(0.5f);
    events.clear();
    stage.tap(ViewStage::widget(hub, "button_rank_sports_mode"));
    EXPECT_EQ(events, Strings{"alert Opens at level 7."}) << "the arena from level 7";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        // A new hub for each level: it enters with the level already set, and views opened under
        // the last hub cannot add to the count.
        enter();
        ASSERT_NE(hub, nullptr);
        stage.stepSeconds(0.5f);  // past the entry's touch block
        events.clear();
        stage.tap(ViewStage::widget(hub, "button_find_opponent_mode"));
        EXPECT_EQ(events, c.alerts);
        EXPECT_EQ(countOf<PVPFindOpponentModeView>(hub), c.findOpponentViews) << "grey, and still opened";
    }
    ModelViews::install(nullptr);
}

TEST_F(PVPModeChooseViewTest, ARankChangePlaysItsEmblemOnceAndBlocksTouchesUntilItEnds)
{
    // The change must be pending before the hub enters, because the entry is what plays the
    // emblem.
    ASSERT_EQ(riseIntoRankThree(), 1);
    CBattleModeProxy2* elite = CBattleModeProxy2::getInstance();
    // Stands in for whatever lies under the emblem: it stays empty while the layer takes the
    // touches and fills once the layer has gone.
    const TouchEventLog& below = stage.recordTouchesBelow(INT_MIN + 1);
    enter();
    ASSERT_NE(hub, nullptr);
    BaseTouchLayer* layer = hub->eliteEffectLayer();
    ASSERT_NE(layer, nullptr);
    layer->retain();  // looked at after it has gone
    auto* emblem = dynamic_cast<extension::VLArmature*>(layer->getChildren()->objectAtIndex(0));
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(std::string(emblem->getName()), "paiweisaihuangjin");
    EXPECT_EQ(emblem->getAnimation()->getCurrentMovementID(), "sheng");
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    EXPECT_FLOAT_EQ(emblem->getPositionX(), visible.width / 2);
    EXPECT_FLOAT_EQ(emblem->getPositionY(), visible.height / 2);
    EXPECT_EQ(elite->getEliteRankChange(), 0) << "consumed";

    // A change found while the emblem plays is consumed without a second one.
    elite->awardEliteScore(-1);
    // The award of -1 took the score from top + 1 back to top, so a change is pending again. This
    // call must clear it and still keep the same layer with its single child.
    hub->playEliteRankEffect();
    EXPECT_EQ(elite->getEliteRankChange(), 0);
    EXPECT_EQ(hub->eliteEffectLayer(), layer);
    EXPECT_EQ(layer->getChildrenCount(), 1u);

    stage.stepSeconds(0.5f);
    stage.tap(VLPoint(100, 600));
    EXPECT_TRUE(below.events.empty()) << "the emblem swallows every touch";
    stage.stepSeconds(2.0f);  // the stand-in's movement lasts 45 frames
    EXPECT_EQ(hub->eliteEffectLayer(), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    // The same point as before, so only the layer's absence can explain the touch getting through.
    stage.tap(VLPoint(100, 600));
    EXPECT_FALSE(below.events.empty());
    layer->release();
}

// The emblem calls the hub back at its end: a hub that leaves first takes it along.
TEST_F(PVPModeChooseViewTest, AHubThatLeavesWhileItsEmblemPlaysTakesTheEmblemAlong)
{
    ASSERT_EQ(riseIntoRankThree(), 1);
    enter();
    ASSERT_NE(hub, nullptr);
    BaseTouchLayer* layer = hub->eliteEffectLayer();
    ASSERT_NE(layer, nullptr);
    layer->retain();
    hub->removeFromParent();
    hub = nullptr;
    EXPECT_EQ(layer->getParent(), nullptr);
    // No expectation follows: the run itself is the check, as an end callback still alive would
    // reach the removed hub during these steps. The retain keeps the layer from being destroyed
    // before that.
    stage.stepSeconds(2.0f);  // past the movement's end
    layer->release();
}

TEST_F(PVPModeChooseViewTest, TheArenaButtonOpensTheArena)
{
    setLevel(30);
    enter();
    ASSERT_NE(hub, nullptr);
    stage.stepSeconds(0.5f);
    stage.tap(ViewStage::widget(hub, "button_rank_sports_mode"));
    stage.step();
    // The arena is recognised by one of its widgets, searched from the scene. The hub must still
    // be the scene's child, as the arena opens without replacing it.
    EXPECT_NE(ViewStage::widget(stage.scene(), "role_bg_0"), nullptr) << "the arena view is up";
    EXPECT_EQ(hub->getParent(), stage.scene());
}

// The elite button opens the elite season's mode view in its open hours and its information view at any other
// hour.
TEST_F(PVPModeChooseViewTest, TheEliteButtonOpensTheSeasonsViewOfTheHour)
{
    setLevel(30);
    enter();
    ASSERT_NE(hub, nullptr);
    stage.stepSeconds(0.5f);
    const struct {
        int hour;
        bool modeView;
    } hours[] = {{19, true}, {12, false}};
    for (const auto& at : hours) {
        SCOPED_TRACE(at.hour);
        // Built as local wall-clock time: tm_year counts from 1900, tm_mon from 0, and a tm_isdst
        // of -1 lets mktime work out daylight saving, so the hour stays the one asked for.
        struct tm day {};
        day.tm_year = 127;
        day.tm_mon = 2;
        day.tm_mday = 3;
        day.tm_hour = at.hour;
        day.tm_min = 30;
        day.tm_isdst = -1;
        const auto stamp = static_cast<int32_t>(std::mktime(&day));
        // The stamp is captured by value because the clock is called after this statement,
        // whenever the views ask for the time.
        TimeData::setClock([stamp] { return stamp; });
        stage.tap(ViewStage::widget(hub, "button_ashvane_btn"));
        stage.step();
        EXPECT_EQ(countOf<AshvaneModeView>(stage.scene()), at.modeView ? 1 : 0);
        EXPECT_EQ(countOf<AshvaneEliteView>(stage.scene()), at.modeView ? 0 : 1);
        VLArray* children = stage.scene()->getChildren();
        // Walks from the end because a removal shifts the later entries down; three children are
        // visited as 2, 1, 0. Testing before decrementing keeps the unsigned index from wrapping.
        // The opened view has to go so that the next hour counts from zero.
        for (unsigned int i = children->count(); i-- > 0;) {
            auto* child = static_cast<VLNode*>(children->objectAtIndex(i));
            if (dynamic_cast<AshvaneModeView*>(child) || dynamic_cast<AshvaneEliteView*>(child)) {
                child->removeFromParent();
            }
        }
    }
    // The clock is static, so a stamp left in place would reach the tests that run later.
    TimeData::setClock(nullptr);
}

TEST_F(PVPModeChooseViewTest, TheReturnButtonGoesBackToTheHall)
{
    enter();
    ASSERT_NE(hub, nullptr);
    stage.stepSeconds(0.5f);
    stage.tap(VLPoint(1200, 80));
    stage.stepSeconds(1.0f);  // the fade
    // Read only after the fade, when the director has changed scenes. The hall is a child node of
    // the running scene, not the scene itself.
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(countOf<HallScene>(running), 1);
}

}  // namespace
}  // namespace vela::test
