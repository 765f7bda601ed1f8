/*
 * Checks a counter that walks a shown number towards a target frame by frame while a sprite blinks
 * in colour. The fixture puts the sprite on the scene, makes the counter with a callback that
 * records the numbers shown, and steps the stage to let time pass. The counter keeps two values,
 * the target last set and the number now shown, and the tests compare them with the record.
 */
#include "base/BaseTweenNumericIndicatorDelegate.h"

#include "ViewStage.h"

#include "layers_scenes_transitions_nodes/VLScene.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace vela::test {
namespace {

class Shown : public VLObject {
public:
    void onNumber(int number) { numbers.push_back(number); }
    std::vector<int> numbers;
};

// Within a step of the tint: a sequence's pieces end a rounding short of 1.
bool sameColour(const vlColor3B& a, const vlColor3B& b)
{
    // A channel at 253 passes for 255, one at 252 does not.
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

class BaseTweenNumericIndicatorDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        blink = VLSprite::create("Common/icon_label_base.png");
        ASSERT_NE(blink, nullptr);
        stage.scene()->addChild(blink);
    }
    // The counter comes from new, so the fixture owns a reference to it. Its callback captures the
    // fixture, hence the listener goes before the release. A null tween means there is nothing
    // left to give back.
    void TearDown() override
    {
        if (tween) {
            tween->removeEventListener();
            tween->release();
        }
    }
    BaseTweenNumericIndicatorDelegate* make(int seconds)
    {
        tween = new BaseTweenNumericIndicatorDelegate(
            &shown, [this](int number) { shown.onNumber(number); }, seconds, blink);
        return tween;
    }
    // Frames until the tween stops, at most a limit.
    int runOut(int limit = 400)
    {
        int frames = 0;
        // The limit ends the loop for a counter that never stops; the longest case takes 241
        // frames.
        while (tween->isTweening() && frames < limit) {
            stage.step();
            ++frames;
        }
        return frames;
    }

    ViewStage stage;
    Shown shown;
    VLSprite* blink = nullptr;
    BaseTweenNumericIndicatorDelegate* tween = nullptr;
};

TEST_F(BaseTweenNumericIndicatorDelegateTest, TheFirstNumberJumpsAndTheLargestIntIsIgnored)
{
    make(1)->setNumber(500);
    stage.step(3);
    // Nothing was shown before 500, so there is nothing to count or blink from, and three frames
    // add no repeat.
    EXPECT_EQ(shown.numbers, std::vector<int>{500});
    EXPECT_EQ(blink->numberOfRunningActions(), 0u);
    tween->setNumber(INT_MAX);
    stage.step(3);
    EXPECT_EQ(tween->getCurrentNumber(), 500);
    EXPECT_EQ(shown.numbers, std::vector<int>{500});
}

// Each change from a shown number, by its duration: the first number shown,
// and the frames until it stops. A step that lands on the target shows it
// once more on the frame that finds it there.
TEST_F(BaseTweenNumericIndicatorDelegateTest, CountsByAWholeStepToExactlyTheTarget)
{
    struct Case {
        int from, to, seconds;
        int firstShown, frames;
    };
    // The step is the distance divided by 30 frames a second, rounded down but at least 1. From
    // 5000000 to 123456789 is 118456789 over 240 frames: 493569 a frame leaves 229 units, which
    // take frame 241. The last row spans 4294967293, so a step of 143165576 leaves 13 for frame
    // 31.
    const Case cases[] = {
        {0, 100, 1, 3, 34},                                          // 3 a frame: 3, 6, ... 99, then 100
        {100, 40, 1, 98, 31},                                        // 2 a frame down: 98 ... 40, 40
        {0, 10, 1, 1, 11},                                           // fewer units than frames: 1 a frame
        {5000000, 123456789, 8, 5000000 + 493569, 241},              // millions arrive exactly
        {INT_MIN + 1, INT_MAX - 1, 1, INT_MIN + 1 + 143165576, 31},  // a distance no int holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // A fresh counter jumps to its first number, which sets the start; clearing the record
        // then leaves only the count in it.
        make(c.seconds)->setNumber(c.from);
        shown.numbers.clear();
        tween->setNumber(c.to);
        EXPECT_TRUE(shown.numbers.empty()) << "nothing moves before the next frame";
        EXPECT_EQ(runOut(), c.frames);
        ASSERT_FALSE(shown.numbers.empty());
        EXPECT_EQ(shown.numbers.front(), c.firstShown);
        EXPECT_EQ(shown.numbers.back(), c.to);
        EXPECT_EQ(tween->getShownNumber(), c.to);
        stage.step(2);
        EXPECT_EQ(shown.numbers.size(), static_cast<size_t>(c.frames)) << "idle once there";
        tween->removeEventListener();
        tween->release();
        // Keeps TearDown from releasing this counter a second time.
        tween = nullptr;
    }
}

TEST_F(BaseTweenNumericIndicatorDelegateTest, AFallBlinksRedThreeTimesARiseGreenAndNoChangeNothing)
{
    // An action's first frame runs no time: 0.2 s are over on the seventh.
    make(1)->setNumber(100);
    tween->setNumber(40);
    stage.step(7);
    EXPECT_TRUE(sameColour(blink->getColor(), vlc3(255, 0, 0)));
    stage.step(6);
    EXPECT_TRUE(sameColour(blink->getColor(), vlWHITE));
    // 7 + 6 + 26 = 39 frames, past the 37 that 1.2 s of blinking takes at 30 a second with its
    // idle first frame.
    stage.step(26);
    EXPECT_TRUE(sameColour(blink->getColor(), vlWHITE));
    EXPECT_EQ(blink->numberOfRunningActions(), 0u) << "three blinks of 0.4 s";

    tween->setNumber(90);
    stage.step(7);
    EXPECT_TRUE(sameColour(blink->getColor(), vlc3(0, 255, 0)));
    // Both the count and the green blink have to be over, or actions left from the rise would show
    // up in the check for none below.
    runOut();
    stage.step(40);

    shown.numbers.clear();
    tween->setNumber(90);
    EXPECT_EQ(blink->numberOfRunningActions(), 0u);
    stage.step(3);
    EXPECT_EQ(shown.numbers, std::vector<int>{90}) << "the same number is shown once more";
}

TEST_F(BaseTweenNumericIndicatorDelegateTest, ASkippedTweenJumpsOnceAndARestartCountsFromTheShownNumber)
{
    make(1)->setNumber(0);
    tween->skipTween(true);
    // No frame has to pass: 300 is shown inside the call. The skip is spent on it, as the next
    // change counts again at 10 a frame, 300 - 10 * 10 = 200.
    tween->setNumber(300);
    EXPECT_EQ(shown.numbers.back(), 300);
    EXPECT_EQ(blink->numberOfRunningActions(), 0u);
    tween->setNumber(0);
    stage.step(10);
    const int halfway = tween->getShownNumber();
    EXPECT_EQ(halfway, 200);
    tween->setNumber(400);
    stage.step();
    EXPECT_EQ(tween->getShownNumber(), halfway + 6) << "(400 - 200) / 30 a frame from where it stood";
}

TEST_F(BaseTweenNumericIndicatorDelegateTest, NothingMovesWithoutItsListenerUntilItIsAddedAgain)
{
    make(1)->setNumber(10);
    tween->removeEventListener();
    tween->setNumber(70);
    stage.step(40);
    // The target is taken even with no listener; only the shown number stands still.
    EXPECT_EQ(tween->getCurrentNumber(), 70);
    EXPECT_EQ(tween->getShownNumber(), 10);
    EXPECT_EQ(shown.numbers, std::vector<int>{10});
    tween->addEventListener(
        &shown, [this](int number) { shown.onNumber(number); }, 1, blink);
    runOut();
    EXPECT_EQ(shown.numbers.back(), 70);
}

}  // namespace
}  // namespace vela::test
