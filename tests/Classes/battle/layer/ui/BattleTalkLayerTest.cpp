#include "battle/layer/ui/BattleTalkLayer.h"

#include "../HudStage.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "battle/layer/ui/LiterallyLabel.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vela::test::xy;

using Calls = std::vector<std::string>;

class BattleTalkLayerTest : public HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        talk = CBattleTalkLayer::create();
        ASSERT_NE(talk, nullptr);
        root->addChild(talk, 3);
        steps(1);  // the logic clock is under way: a line's start is above 0
    }

    // The line's portrait entrance and its text, until the continue marker shows.
    void waitForMarker()
    {
        for (int i = 0; i < 30 && talk->getContinueMarker() == nullptr; ++i) {
            stage.step();
        }
        ASSERT_NE(talk->getContinueMarker(), nullptr);
    }

    // Half a second of logic time: a line may be passed.
    void waitOutTheLine() { steps(12); }

    std::string shownText() const { return talk->getTextLabel() ? talk->getTextLabel()->getText() : ""; }

    CBattleTalkLayer* talk = nullptr;
};

// Two lines, left then right: a touch does nothing until the marker shows
// and half a second has passed; passing the last line raises TalkComplete
// with the talk's id and leaves the strip up.
TEST_F(BattleTalkLayerTest, LinesShowOneAfterAnotherAndTheLastEndsTheTalk)
{
    talk->setTalkId(7);
    talk->addTalk("Common/boy_avatar.png", "Scout", "They come from the north.", true, nullptr);
    talk->addTalk("Common/girl_avatar.png", "Captain", "Hold the bridge.", false, "sound/talk/none.mp3");
    talk->startStoryTalk();
    stage.step(2);
    ASSERT_TRUE(talk->isShown());
    EXPECT_EQ(talk->getBackground()->getPositionY(), 96);  // its bottom edge on the screen's
    EXPECT_EQ(xy(talk->getPortrait()->getPosition()), xy(vela::VLPoint(150, 180)));
    EXPECT_EQ(xy(talk->getNameLabel()->getPosition()), xy(vela::VLPoint(300, 180)));
    talk->talk(0);  // the portrait is still coming in
    EXPECT_EQ(talk->queuedLines(), 1u);
    waitForMarker();
    EXPECT_EQ(shownText(), "They come from the north.");
    stage.expectGolden("goldens/battle/talk_left.png");
    talk->talk(0);  // not half a second of logic time yet
    EXPECT_EQ(talk->queuedLines(), 1u);

    waitOutTheLine();
    CLiterallyLabel* name = talk->getNameLabel();
    talk->talk(0);
    EXPECT_EQ(talk->getContinueMarker(), nullptr);
    EXPECT_EQ(talk->getNameLabel(), name);  // the labels are made once
    EXPECT_EQ(xy(talk->getNameLabel()->getPosition()), xy(vela::VLPoint(900, 180)));
    EXPECT_EQ(xy(talk->getTextLabel()->getPosition()), xy(vela::VLPoint(100, 134)));
    EXPECT_EQ(xy(talk->getPortrait()->getPosition()), xy(vela::VLPoint(1130, 180)));
    waitForMarker();
    stage.expectGolden("goldens/battle/talk_right.png");
    EXPECT_TRUE(hooks.calls.empty());

    waitOutTheLine();
    talk->talk(0);
    EXPECT_EQ(hooks.calls, Calls{"TalkComplete 7"});
    EXPECT_EQ(talk->getTalkId(), 0u);
    EXPECT_EQ(talk->getCompletedTalkId(), 7u);
    EXPECT_TRUE(talk->isShown());
    talk->talk(0);
    EXPECT_EQ(hooks.calls.size(), 1u);
    talk->hideTalkView();
    EXPECT_FALSE(talk->isShown());
    EXPECT_FALSE(talk->getBackground()->isVisible());
}

TEST_F(BattleTalkLayerTest, ATalkWithoutIdShowsNothingAndOneWithoutLinesEndsAtOnce)
{
    talk->addTalk("Common/boy_avatar.png", "Scout", "Unheard.", true, nullptr);
    talk->startStoryTalk();
    stage.step(3);
    EXPECT_FALSE(talk->isShown());
    EXPECT_TRUE(hooks.calls.empty());

    CBattleTalkLayer* empty = CBattleTalkLayer::create();
    root->addChild(empty, 3);
    empty->setTalkId(3);
    empty->startStoryTalk();
    stage.step(2);
    EXPECT_EQ(hooks.calls, Calls{"TalkComplete 3"});
    EXPECT_FALSE(empty->isShown());
}

// Hiding the strip while a talk runs leaves it up; a line without a portrait
// still reaches its marker, and one without text keeps the text before it.
TEST_F(BattleTalkLayerTest, TheStripStaysForARunningTalkWhateverItsLinesLack)
{
    talk->setTalkId(5);
    talk->addTalk("no/such/portrait.png", "Scout", "No face.", true, nullptr);
    talk->addTalk("Common/boy_avatar.png", "Scout", "", true, nullptr);
    talk->startStoryTalk();
    stage.step(2);
    talk->hideTalkView();
    EXPECT_TRUE(talk->isShown());
    EXPECT_TRUE(talk->getBackground()->isVisible());
    EXPECT_EQ(talk->getPortrait(), nullptr);
    waitForMarker();
    waitOutTheLine();
    talk->talk(0);
    waitForMarker();
    EXPECT_EQ(shownText(), "No face.");
}

}  // namespace
