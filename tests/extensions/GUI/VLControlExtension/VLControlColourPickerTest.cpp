/*
 * Checks the colour arithmetic of VLControlUtils on its own, then drives a whole picker through
 * its setter and through injected touches. The picker tests share a fixture that fills the sprite
 * frame cache first, and two of them empty it again. A colour is followed both ways: from
 * setColor() down to the hue ring and the inner disc, and from a touch on either of them up to the
 * HSV the picker reports and the event its listener hears.
 */
#include "GUI/VLControlExtension/VLControlColourPicker.h"

#include "GUI/VLControlExtension/VLControlHuePicker.h"
#include "GUI/VLControlExtension/VLControlSaturationBrightnessPicker.h"
#include "GUI/VLControlExtension/VLControlUtils.h"
#include "sprite_nodes/VLSprite.h"

#include "ControlFixtures.h"
#include "ScopedFileUtils.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vela::extension {

TEST(VLControlUtilsTest, ColourConversionsKeepTheirCornerCases)
{
    struct Case {
        RGBA rgb;
        HSV hsv;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},
        {{0, 0, 1, 1}, {240, 1, 1}},
        {{1, 0, 1, 1}, {300, 1, 1}},  // -60 + 360
        {{0, 0, 0, 1}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        const HSV hsv = VLControlUtils::HSVfromRGB(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-9) << c.rgb.r << c.rgb.g << c.rgb.b;
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-9);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-9);
        // The way back starts from the computed HSV, not the table's, so black passes through with
        // its hue of -1 and must come out as 0, 0, 0.
        const RGBA back = VLControlUtils::RGBfromHSV(hsv);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-9);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-9);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-9);
    }
    const RGBA red = VLControlUtils::RGBfromHSV({360, 1, 1});
    EXPECT_EQ(red.r, 1);
    EXPECT_EQ(red.g, 0);
    // With zero saturation the kind of hue decides the result: a numeric hue gives red 0 here,
    // while the NaN hue that HSVfromRGB() returns for a grey gives the brightness back. Code that
    // stores a grey has to keep the NaN.
    const RGBA numericGrey = VLControlUtils::RGBfromHSV({120, 0, 0.5});
    EXPECT_EQ(numericGrey.r, 0);  // black, not grey
    // Black's hue of -1, or any hue off the circle, still gives a colour.
    for (double hue : {-1.0, -360.5, 720.0, 1e300, std::nan(""), HUGE_VAL}) {
        const RGBA colour = VLControlUtils::RGBfromHSV({hue, 1, 1});
        for (double channel : {colour.r, colour.g, colour.b}) {
            // Written as a range test because a NaN channel fails both comparisons and so fails
            // the check too.
            EXPECT_TRUE(channel >= 0 && channel <= 1) << hue << " gives " << channel;
        }
    }
    EXPECT_NEAR(VLControlUtils::RGBfromHSV({-1, 1, 1}).b, VLControlUtils::RGBfromHSV({359, 1, 1}).b, 1e-12);
    const HSV grey = VLControlUtils::HSVfromRGB({0.5, 0.5, 0.5, 1});
    EXPECT_TRUE(std::isnan(grey.h));
    EXPECT_EQ(VLControlUtils::RGBfromHSV(grey).g, 0.5);  // a grey survives both ways

    // x spans 0..15 and y spans -5..10, hence an origin of (0, -5) and a size of 15 x 15.
    EXPECT_TRUE(VLControlUtils::VLRectUnion(VLRect(0, 0, 10, 10), VLRect(5, -5, 10, 10)).equals(VLRect(0, -5, 15, 15)));
}

namespace {
class VLControlColourPickerTest : public test::ControlTouchTest {
protected:
    void SetUp() override
    {
        ControlTouchTest::SetUp();
        addColourPickerFrames();
    }

    test::ControlEventLog log;
};
}  // namespace

TEST_F(VLControlColourPickerTest, WithoutTheSheetThereIsNoPicker)
{
    VLSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    EXPECT_EQ(VLControlColourPicker::create(), nullptr);
}

TEST_F(VLControlColourPickerTest, SettingTheColourMovesBothPickersSilently)
{
    VLControlColourPicker* picker = VLControlColourPicker::create();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->getContentSize().equals(VLSize(100, 100)));
    picker->addTargetWithActionForControlEvents(&log, vlcontrol_selector(test::ControlEventLog::onEvent),
                                                VLControlEventValueChanged);
    picker->setColor(vlc3(0, 0, 255));
    EXPECT_TRUE(log.events.empty());
    VLControlHuePicker* hue = picker->getHuePicker();
    EXPECT_NEAR(hue->getHue(), 240, 1e-3);
    // 240 of 360 degrees is 2/3. The dragger's angle is the hue less 180, which gives the 60
    // degrees used below.
    EXPECT_NEAR(hue->getHuePercentage(), 2.0 / 3, 1e-6);
    // The ring (start (-42, -42), 80 wide) has its centre at (-2, -2); the dragger sits 25 away at 60 degrees.
    const VLPoint dragger = hue->getSlider()->getPosition();
    EXPECT_NEAR(dragger.x, -2 + 12.5, 1e-3);
    EXPECT_NEAR(dragger.y, -2 + 25 * std::sin(M_PI / 3), 1e-3);
    const vlColor3B tint = picker->getcolourPicker()->getBackground()->getColor();
    EXPECT_EQ((std::vector<int>{tint.r, tint.g, tint.b}), (std::vector<int>{0, 0, 255}));
}

// The shipped sheet alone (no test frames) builds the whole picker, and its ring is where the ring's touch
// band is: a tap 70 from (-10, 0) picks a hue.
TEST_F(VLControlColourPickerTest, TheShippedSheetMakesAPickerWhoseRingTakesATap)
{
    // SetUp() has already cached the test frames; they have to go so that the picker can only be
    // built from the sheet under res.
    VLSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    test::ScopedFileUtils files;
    files.utils->setResourceRoot(test::sourceDir() + "/res");
    VLControlColourPicker* picker = VLControlColourPicker::create();
    ASSERT_NE(picker, nullptr);
    stage->addChild(picker);
    const VLSize ring = picker->getHuePicker()->getBackground()->getContentSize();
    const VLSize disc = picker->getcolourPicker()->getBackground()->getContentSize();
    EXPECT_GT(picker->getContentSize().width, ring.width);
    EXPECT_GT(ring.width, disc.width);
    EXPECT_GE(disc.width / 2, 35 + 1);  // the saturation and brightness box lies inside the disc
    picker->addTargetWithActionForControlEvents(&log, vlcontrol_selector(test::ControlEventLog::onEvent),
                                                VLControlEventValueChanged);
    begin(-10, 70);
    end(-10, 70);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(VLControlColourPickerTest, TheRingTakesTouchesInItsBandAndThePickerReportsTheColour)
{
    VLControlColourPicker* picker = VLControlColourPicker::create();
    ASSERT_NE(picker, nullptr);
    stage->addChild(picker);
    picker->setColor(vlc3(255, 0, 0));
    picker->addTargetWithActionForControlEvents(&log, vlcontrol_selector(test::ControlEventLog::onEvent),
                                                VLControlEventValueChanged);
    // The band is 59..80 from (-10, 0) in the ring's space.
    for (float x : {40.0f, 80.0f}) {
        // On the row y = 0, x 40 lies 50 from the band's centre and x 80 lies 90 from it: one
        // falls short of the band, the other beyond it.
        begin(x, 0);
        end(x, 0);
    }
    EXPECT_TRUE(log.events.empty());
    begin(-10, 70);
    EXPECT_EQ(log.events.size(), 1u);
    // The band is measured from (-10, 0) but the hue from the ring's centre (-2, -2), so the touch
    // becomes (-8, 72). Its angle is about 96.3 degrees, and adding 180 gives a hue of about
    // 276.3.
    const double expected = std::atan2(72.0, -8.0) * 180 / M_PI + 180;
    EXPECT_NEAR(picker->getHSV().h, expected, 1e-3);
    EXPECT_NEAR(picker->getHuePicker()->getHue(), expected, 1e-3);
    end(-10, 70);

    // The disc (start (-22, -22), 40 wide): a touch at its centre sets saturation and brightness.
    log.events.clear();
    // This point is only about 8 from (-10, 0), far short of the band's inner edge at 59, so the
    // ring leaves the touch to the disc and a single event arrives.
    begin(-2, -2);
    EXPECT_EQ(log.events.size(), 1u);
    VLControlSaturationBrightnessPicker* disc = picker->getcolourPicker();
    // The box runs from -22 + 35 = 13: the centre clamps to its lower-left corner.
    EXPECT_FLOAT_EQ(disc->getSaturation(), 1.0f);
    EXPECT_FLOAT_EQ(disc->getBrightness(), 0.0f);
    EXPECT_EQ(picker->getHSV().v, 0.0);
    end(-2, -2);
}

}  // namespace vela::extension
