/*
 * Checks SliderReader's percent, length and bar images from JSON and binary options. The custom
 * size shows whether the length was applied: it replaces the width only for a nine-slice bar. In
 * the table tests sliders start at percent 60, so the 0 expected for a missing "percent" must have
 * been written by the read. The last test draws a slider to confirm that the percent also holds
 * for a progress image loaded after it.
 */
#include "Reader/WidgetReader/SliderReader/SliderReader.h"

#include "Studio/GUI/UIWidgets/UISlider.h"

#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {

class SliderReaderTest : public test::WidgetReaderTest {
protected:
    void SetUp() override
    {
        WidgetReaderTest::SetUp();
        // Bar and progress share one size and differ in colour, so a pixel tells which of them is
        // drawn there.
        addSolidFrame("bar", 100, 12, 80, 80, 80);
        addSolidFrame("progress", 100, 12, 0, 255, 0);
        addSolidFrame("ball", 10, 10, 255, 255, 255);
    }

    SliderReader* reader() { return SliderReader::getInstance(); }
};

}  // namespace

TEST_F(SliderReaderTest, JsonNineSliceLengthAndPercent)
{
    struct Case {
        const char* options;
        VLSize size;
        int percent;
    };
    // Without "length" a JSON nine-slice bar is 290 long. Without "scale9Enable" the "length" of
    // 50 is ignored and the width stays 40.
    const Case cases[] = {
        // A nine-slice bar is as high as the slider.
        {R"({"ignoreSize": false, "height": 8, "scale9Enable": true, "percent": 30,
            "barFileNameData": {"resourceType": 1, "path": "bar"}})",
         {290, 8},
         30},
        // Set also without a bar image, whose bar then has no height.
        {R"({"ignoreSize": false, "height": 8, "scale9Enable": true, "length": 50})", {50, 0}, 0},
        {R"({"ignoreSize": false, "width": 40, "height": 8, "length": 50,
            "barFileNameData": {"resourceType": 1, "path": "bar"}})",
         {40, 8},
         0},
        {R"({"percent": 150})", {0, 0}, 100},  // clamped by the slider
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::Slider* slider = ui::Slider::create();
        slider->setPercent(60);
        reader()->setPropsFromJsonDictionary(slider, json(c.options));
        EXPECT_TRUE(slider->getCustomSize().equals(c.size))
            << slider->getCustomSize().width << " x " << slider->getCustomSize().height;
        EXPECT_EQ(slider->getPercent(), c.percent);
    }
}

TEST_F(SliderReaderTest, JsonEmptyPathKeepsThePreviousTexture)
{
    ui::Slider* slider = ui::Slider::create();
    // The path in the options is empty, so the 100 x 12 bar loaded here has to survive the read.
    slider->loadBarTexture("bar", ui::UI_TEX_TYPE_PLIST);
    reader()->setPropsFromJsonDictionary(slider, json(R"({"barFileNameData": {"resourceType": 0, "path": ""}})"));
    EXPECT_TRUE(slider->getSize().equals(VLSize(100, 12)));
}

TEST_F(SliderReaderTest, BinaryPercentAndLengthComeAfterEverything)
{
    struct Case {
        const char* options;
        VLSize size;
        int percent;
    };
    // The nine-slice length of 70 beats the width of 40, while the height of 8 is kept. Without
    // "length" the binary form uses 0, not JSON's 290.
    const Case cases[] = {
        {R"({"ignoreSize": "0", "width": "40", "height": "8", "scale9Enable": "1", "percent": "30",
            "barFileNameData": {"path": "bar", "plistFile": "", "resourceType": "1"}, "length": "70"})",
         {70, 8},
         30},
        {R"({"scale9Enable": "1", "barFileNameData": {"path": "bar", "plistFile": "", "resourceType": "1"}})",
         {0, 0},
         0},
        {R"({"ignoreSize": "0", "width": "40", "height": "8", "length": "70"})", {40, 8}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::Slider* slider = ui::Slider::create();
        slider->setPercent(60);
        const Binary b = binary(c.options);
        reader()->setPropsFromBinary(slider, b.loader, b.options);
        EXPECT_TRUE(slider->getCustomSize().equals(c.size))
            << slider->getCustomSize().width << " x " << slider->getCustomSize().height;
        EXPECT_EQ(slider->getPercent(), c.percent);
    }
}

TEST_F(SliderReaderTest, BinaryProgressBarIsDrawnToThePercentSetAfterIt)
{
    ui::Slider* slider = ui::Slider::create();
    // "percent" stands before the progress image, so the image must be cut to half although it
    // arrives later. "ab" is too short to name an image.
    const Binary b = binary(R"({"percent": "50", "x": "32", "y": "32",
        "barFileNameData": {"path": "bar", "plistFile": "", "resourceType": "1"},
        "ballPressedData": {"path": "ab", "plistFile": "", "resourceType": "1"},
        "progressBarData": {"path": "progress", "plistFile": "", "resourceType": "1"}})");
    reader()->setPropsFromBinary(slider, b.loader, b.options);
    EXPECT_EQ(slider->getPercent(), 50);
    slider->visit();
    // The 100-wide bar spans x -18..82 around 32: the left half is progress.
    EXPECT_TRUE(pixelIs(2, 32, 0, 255, 0));
    // x 48 is right of the middle at 32, where the grey bar stays uncovered.
    EXPECT_TRUE(pixelIs(48, 32, 80, 80, 80));
}

}  // namespace vela::extension
