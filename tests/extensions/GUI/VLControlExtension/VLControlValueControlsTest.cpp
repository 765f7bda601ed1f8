// The slider, stepper, switch and potentiometer driven by injected touches.

#include "GUI/VLControlExtension/VLControlPotentiometer.h"
#include "GUI/VLControlExtension/VLControlSlider.h"
#include "GUI/VLControlExtension/VLControlStepper.h"
#include "GUI/VLControlExtension/VLControlSwitch.h"

#include "VLScheduler.h"
#include "actions/VLActionInterval.h"
#include "label_nodes/VLLabelTTF.h"
#include "misc_nodes/VLProgressTimer.h"
#include "sprite_nodes/VLSprite.h"

#include "ControlFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {
// Shared by the tests of all four controls. A test builds one from solid coloured sprites, calls
// listen(), then injects touches and moves the clock by hand, so that repeats and slides can be
// checked without real time passing.
class VLValueControlTest : public test::ControlTouchTest {
protected:
    static VLSprite* solid(const char* name, int w, int h, uint8_t r, uint8_t g, uint8_t b)
    {
        addSolidFrame(name, w, h, r, g, b);
        return VLSprite::createWithSpriteFrameName(name);
    }

    // Call it once the control is set up: the log is cleared here, so only events from the touches
    // and setters that follow are counted.
    void listen(VLControl* control)
    {
        control->addTargetWithActionForControlEvents(&log, vlcontrol_selector(test::ControlEventLog::onEvent),
                                                     VLControlEventValueChanged);
        log.events.clear();
    }

    // One scheduler pass of dt seconds on the director's clock.
    static void tick(float dt) { VLDirector::sharedDirector()->getScheduler()->update(dt); }

    test::ControlEventLog log;
};
}  // namespace

// ---- slider: 40 x 10, centred at (32, 32), so it spans x 12..52 ----

TEST_F(VLValueControlTest, SliderCutsItsProgressAtTheThumb)
{
    VLControlSlider* slider = VLControlSlider::create(
        solid("track", 40, 10, 0, 255, 0), solid("progress", 40, 10, 255, 0, 0), solid("thumb", 2, 10, 255, 255, 255));
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->getContentSize().equals(VLSize(40, 10)));
    slider->setPosition(VLPoint(32, 32));
    for (float value : {0.5f, 0.25f}) {
        slider->setValue(value);
        clear();
        slider->visit();
        // Value 0.5 puts the edge at 12 + 20 = 32 and 0.25 puts it at 22. The samples keep 3 away
        // from it because the thumb covers 1 on each side. In the second round x 25 has to turn
        // from progress back to track.
        const int edge = 12 + static_cast<int>(40 * value);
        EXPECT_TRUE(pixelIs(edge - 3, 32, 255, 0, 0)) << value;
        EXPECT_TRUE(pixelIs(edge + 3, 32, 0, 255, 0)) << value;
        EXPECT_TRUE(pixelIs(50, 32, 0, 255, 0)) << value;
    }
    EXPECT_EQ(VLControlSlider::create(nullptr, VLSprite::create(), VLSprite::create()), nullptr);
}

TEST_F(VLValueControlTest, SliderTakesItsValueFromTouchesWithinTheAllowedRange)
{
    VLControlSlider* slider = VLControlSlider::create(
        solid("track", 40, 10, 0, 255, 0), solid("progress", 40, 10, 255, 0, 0), solid("thumb", 6, 10, 255, 255, 255));
    slider->setPosition(VLPoint(32, 32));
    stage->addChild(slider);
    listen(slider);

    begin(54, 32);  // past the right end, inside the box widened by the thumb
    EXPECT_TRUE(slider->isSelected());
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
    move(22, 40);  // y is not limited once held
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    end(22, 40);
    EXPECT_FALSE(slider->isSelected());
    // One event each for touch down, move and release, although the release leaves the value as it
    // was.
    EXPECT_EQ(log.events.size(), 3u);

    slider->setMinimumAllowedValue(0.2f);
    // The left end would give 0, but the allowed minimum raises a touch to 0.2. It does not bind
    // setValue(), which goes down to 0 below.
    begin(12, 32);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.2f);
    end(12, 32);
    slider->setValue(0);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);

    // 5 is above the old maximum of 1, so the maximum is pushed to 5 + 1 and the value is lifted
    // to the new minimum.
    slider->setMinimumValue(5);
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 6.0f);
    EXPECT_FLOAT_EQ(slider->getValue(), 5.0f);

    log.events.clear();
    slider->setEnabled(false);
    begin(32, 32);
    EXPECT_TRUE(log.events.empty());
}

// ---- stepper: minus and plus 20 x 20, centred at (32, 32): minus is x 12..32 ----

TEST_F(VLValueControlTest, StepperRepeatsWhileHeldOnTheSchedulersClock)
{
    VLControlStepper* stepper =
        VLControlStepper::create(solid("minus", 20, 20, 90, 90, 90), solid("plus", 20, 20, 90, 90, 90));
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->getMinusLabel()->getColor().r, 147);  // at the minimum
    EXPECT_EQ(stepper->getPlusLabel()->getColor().r, 55);
    stepper->setPosition(VLPoint(32, 32));
    stage->addChild(stepper);
    listen(stepper);

    begin(40, 32);
    EXPECT_EQ(stepper->getValue(), 0);  // nothing at touch-down
    EXPECT_EQ(stepper->getPlusSprite()->getColor().r, 166);
    tick(0);  // starts the timer's clock
    std::vector<double> values;
    tick(0.45f);  // the first call after the delay
    values.push_back(stepper->getValue());
    for (int call = 2; call <= 14; ++call) {
        tick(0.15f);
        values.push_back(stepper->getValue());
    }
    // Steps on calls 1, 4, 7, 10, then on every call from 13 on.
    EXPECT_EQ(values, (std::vector<double>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 6}));
    // A release inside the button is a step of its own, 6 to 7, which makes seven events in all:
    // six from the repeat and one from here.
    end(40, 32);
    EXPECT_EQ(stepper->getValue(), 7);
    EXPECT_EQ(log.events.size(), 7u);
    tick(0.15f);
    EXPECT_EQ(stepper->getValue(), 7);  // the repeat stopped with the release

    // Dragging out stops the repeat, dragging back in starts it again.
    begin(20, 32);
    move(60, 60);
    tick(0);
    // Longer than the 0.45 delay, so a repeat left running would have taken the value down to 6.
    tick(0.5f);
    EXPECT_EQ(stepper->getValue(), 7);
    EXPECT_EQ(stepper->getTouchedPart(), kVLControlStepperPartNone);
    end(60, 60);
    EXPECT_EQ(stepper->getValue(), 7);  // released outside: no step
}

TEST_F(VLValueControlTest, StepperClampsOrWrapsAtItsEnds)
{
    VLControlStepper* stepper =
        VLControlStepper::create(solid("minus", 20, 20, 90, 90, 90), solid("plus", 20, 20, 90, 90, 90));
    stepper->setPosition(VLPoint(32, 32));
    stage->addChild(stepper);
    stepper->setValue(100);
    listen(stepper);
    begin(40, 32);
    // At the maximum the plus half is not taken as touched and the held touch sends nothing. The
    // release still sends one event, with the value kept at 100.
    EXPECT_EQ(stepper->getTouchedPart(), kVLControlStepperPartNone);
    tick(0);
    tick(0.45f);
    end(40, 32);
    EXPECT_EQ(stepper->getValue(), 100);
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_EQ(stepper->getPlusLabel()->getColor().r, 147);

    stepper->setWraps(true);
    begin(40, 32);
    end(40, 32);
    EXPECT_EQ(stepper->getValue(), 0);
    begin(20, 32);
    end(20, 32);
    EXPECT_EQ(stepper->getValue(), 100);
    EXPECT_EQ(VLControlStepper::create(nullptr, VLSprite::create()), nullptr);
}

// ---- switch: mask 40 x 20 (left 5 columns transparent), centred at (32, 32): x 12..52 ----

namespace {
class VLSwitchTest : public VLValueControlTest {
protected:
    VLControlSwitch* stagedSwitch()
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                rgba.insert(rgba.end(), {255, 255, 255, static_cast<uint8_t>(x < 5 ? 0 : 255)});
            }
        }
        VLSprite* mask = VLSprite::createWithTexture(textureOf(rgba, 40, 20));
        VLControlSwitch* control =
            VLControlSwitch::create(mask, solid("on", 40, 20, 0, 255, 0), solid("off", 40, 20, 255, 0, 0),
                                    solid("knob", 20, 20, 255, 255, 255));
        EXPECT_NE(control, nullptr);
        control->setPosition(VLPoint(32, 32));
        stage->addChild(control);
        listen(control);
        return control;
    }

    // Runs the strip's slide to its end.
    static void finishSlide(VLControlSwitch* control)
    {
        VLSprite* strip = control->getSwitchSprite();
        // A zero tick starts the slide, and 0.3 seconds is then enough to complete it. Without
        // this the strip's position could be read part way.
        tick(0);
        tick(0.3f);
        EXPECT_EQ(strip->numberOfRunningActions(), 0u);
    }
};
}  // namespace

TEST_F(VLSwitchTest, TapsToggleAndDragsDecideByTheReleasePoint)
{
    VLControlSwitch* control = stagedSwitch();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isOn());
    // Released at x 20 in the switch, which a drag would read as on; with no move in between it is
    // a tap and flips the value to off.
    begin(32, 32);
    end(32, 32);
    EXPECT_FALSE(control->isOn());
    finishSlide(control);
    // Off shifts the strip left by the on part's 40 less half the knob's 20, hence -30.
    EXPECT_FLOAT_EQ(control->getSwitchSprite()->getSliderXPosition(), -30);

    // Wherever the strip was dragged, the release point decides.
    begin(32, 32);
    move(14, 32);
    end(33, 32);  // x 21 in the switch: at or right of the middle
    EXPECT_TRUE(control->isOn());
    begin(32, 32);
    move(50, 32);
    // 31 - 12 = 19 is left of the middle at 20, so the switch goes off although the drag went far
    // right. Moves send nothing: three gestures make three events.
    end(31, 32);
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(log.events.size(), 3u);

    control->setEnabled(false);
    EXPECT_EQ(control->getState(), VLControlStateNormal);  // the switch keeps its state
    begin(32, 32);
    end(32, 32);
    EXPECT_EQ(log.events.size(), 3u);
}

// ---- potentiometer: 40 x 40 at the origin, centre (20, 20) ----

TEST_F(VLValueControlTest, PotentiometerFollowsTheSweptAngle)
{
    VLProgressTimer* timer = VLProgressTimer::create(solid("ring", 40, 40, 0, 0, 255));
    timer->setPosition(VLPoint(20, 20));
    auto* knob = new VLControlPotentiometer();
    ASSERT_TRUE(knob->initWithTrackSprite_ProgressTimer_ThumbSprite(solid("dial", 40, 40, 50, 50, 50), timer,
                                                                    solid("pointer", 4, 16, 255, 255, 255)));
    knob->autorelease();
    stage->addChild(knob);
    listen(knob);

    // (18, 18) from the centre is about 25.5 away, past the radius of 20, though the point is
    // inside the 40 x 40 square.
    begin(38, 38);  // outside the round area
    EXPECT_FALSE(knob->isSelected());
    begin(20, 35);
    EXPECT_TRUE(knob->isSelected());
    // The touch goes from straight above the centre to its right, 90 of 360 degrees, so the value
    // rises by 0.25 and the pointer turns by 90.
    move(35, 20);  // a quarter turn clockwise
    EXPECT_NEAR(knob->getValue(), 0.25f, 1e-5);
    EXPECT_NEAR(knob->getThumbSprite()->getRotation(), 90, 1e-3);
    move(20, 5);
    // The value follows the sweep from one touch point to the next. From straight below to the
    // left is a third quarter, giving 270 degrees, a value of 0.75 and 75 percent on the timer.
    move(5, 20);  // across the 180 degree line: no jump
    EXPECT_NEAR(knob->getValue(), 0.75f, 1e-5);
    EXPECT_NEAR(timer->getPercentage(), 75, 1e-3);
    end(5, 20);
    EXPECT_FALSE(knob->isSelected());
    // The three moves account for all the events; touch down and release send none.
    EXPECT_EQ(log.events.size(), 3u);

    knob->setMinimumValue(0.5f);
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    // 0.2 is below the current minimum of 0.5, so the minimum is pushed to 0.2 - 1 and the value
    // goes down to it.
    knob->setMaximumValue(0.2f);
    EXPECT_FLOAT_EQ(knob->getMinimumValue(), -0.8f);
    EXPECT_FLOAT_EQ(knob->getValue(), -0.8f);
}

}  // namespace vela::extension
