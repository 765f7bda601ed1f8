/*
 * Covers LoadingBarReader in both forms, for the properties and for the pixels drawn. The property
 * tests start from a bar at percent 40, which reveals whether a read wrote the percent, replaced
 * it by a default or refused it. A missing percent means 100 in JSON and 0 in binary. The drawing
 * test uses a real image file and fills one bar from the left and one from the right.
 */
#include "Reader/WidgetReader/LoadingBarReader/LoadingBarReader.h"

#include "Studio/GUI/UIWidgets/UILoadingBar.h"

#include "TempDir.h"
#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {

class LoadingBarReaderTest : public test::WidgetReaderTest {
protected:
    void SetUp() override
    {
        WidgetReaderTest::SetUp();
        addSolidFrame("bar.png", 40, 10, 255, 0, 0);
    }

    // A bar with a texture, a fixed size and a percent that no read leaves alone by accident.
    static ui::LoadingBar* barAt(int percent)
    {
        ui::LoadingBar* bar = ui::LoadingBar::create();
        // Loads the frame registered in SetUp, so bars can be made only after it ran.
        bar->loadTexture("bar.png", ui::UI_TEX_TYPE_PLIST);
        bar->setPercent(percent);
        return bar;
    }

    LoadingBarReader* reader() { return LoadingBarReader::getInstance(); }
};

}  // namespace

TEST_F(LoadingBarReaderTest, JsonKeysPresentMissingAndNull)
{
    struct Case {
        const char* options;
        bool scale9;
        VLRect capInsets;
        ui::LoadingBarType direction;
        int percent;
    };
    // Cap insets count only with nine-slice: a lone "capInsetsX" 5 leaves zeros, while
    // "scale9Enable" without inset keys gives 0, 0, 1, 1. Null keys act like missing ones.
    const Case cases[] = {
        {"{}", false, {0, 0, 0, 0}, ui::LoadingBarTypeLeft, 100},
        {R"({"scale9Enable": null, "direction": null, "percent": null})",
         false,
         {0, 0, 0, 0},
         ui::LoadingBarTypeLeft,
         100},
        // A nine-slice bar takes a percent only with a length.
        {R"({"ignoreSize": false, "width": 40, "height": 10, "scale9Enable": true, "direction": 1, "percent": 30})",
         true,
         {0, 0, 1, 1},
         ui::LoadingBarTypeRight,
         30},
        {R"({"ignoreSize": false, "width": 40, "height": 10, "scale9Enable": true, "capInsetsX": 1, "capInsetsY": 2,
            "capInsetsWidth": 3, "capInsetsHeight": 4})",
         true,
         {1, 2, 3, 4},
         ui::LoadingBarTypeLeft,
         100},
        {R"({"percent": 150})", false, {0, 0, 0, 0}, ui::LoadingBarTypeLeft, 40},  // out of range: kept
        {R"({"capInsetsX": 5})", false, {0, 0, 0, 0}, ui::LoadingBarTypeLeft, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::LoadingBar* bar = barAt(40);
        reader()->setPropsFromJsonDictionary(bar, json(c.options));
        EXPECT_EQ(bar->isScale9Enabled(), c.scale9);
        EXPECT_TRUE(bar->getCapInsets().equals(c.capInsets));
        EXPECT_EQ(bar->getDirection(), c.direction);
        EXPECT_EQ(bar->getPercent(), c.percent);
    }
}

TEST_F(LoadingBarReaderTest, JsonNineSliceBarTakesTheCommonSizeAgain)
{
    ui::LoadingBar* bar = barAt(40);
    reader()->setPropsFromJsonDictionary(
        bar, json(R"({"ignoreSize": false, "width": 60, "height": 8, "scale9Enable": true})"));
    EXPECT_TRUE(bar->getSize().equals(VLSize(60, 8)));
    // Without "width" and "height" the common size is 0 x 0, and the nine-slice bar must take it
    // instead of keeping the 40 x 10 of its texture.
    bar = barAt(40);
    reader()->setPropsFromJsonDictionary(bar, json(R"({"ignoreSize": false, "scale9Enable": true})"));
    EXPECT_TRUE(bar->getSize().equals(VLSize(0, 0)));
}

TEST_F(LoadingBarReaderTest, BinaryPercentAndCapInsetsComeAfterTheWalk)
{
    struct Case {
        const char* options;
        int percent;
        VLRect capInsets;
    };
    // Insets are written only with nine-slice, and then missing parts are 0, not the 9 set before:
    // "capInsetsX" 2 gives 2, 0, 0, 0. Percent -5 is out of range and leaves 40. In the second row
    // "percent" precedes the texture and still has to hold afterwards.
    const Case cases[] = {
        {"{}", 0, {9, 9, 9, 9}},
        {R"({"percent": "30", "textureData": {"path": "bar.png", "plistFile": "", "resourceType": "1"}})",
         30,
         {9, 9, 9, 9}},
        {R"({"capInsetsX": "2", "scale9Enable": "1", "percent": "-5"})", 40, {2, 0, 0, 0}},
        {R"({"ignoreSize": "0", "width": "40", "height": "10", "scale9Enable": "1"})", 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::LoadingBar* bar = barAt(40);
        bar->setCapInsets(VLRect(9, 9, 9, 9));
        const Binary b = binary(c.options);
        reader()->setPropsFromBinary(bar, b.loader, b.options);
        EXPECT_EQ(bar->getPercent(), c.percent);
        EXPECT_TRUE(bar->getCapInsets().equals(c.capInsets));
    }
}

TEST_F(LoadingBarReaderTest, BarsReadFromBothFormsAreDrawnToTheirPercent)
{
    test::TempDir dir;
    dir.write("ui/green.png", solidPng(40, 10, 0, 255, 0));
    // Resource type 0 resolves against this prefix, so "green.png" is found in the temporary
    // directory.
    setPrefix(dir.path() + "/ui/");
    ui::LoadingBar* fromJson = ui::LoadingBar::create();
    reader()->setPropsFromJsonDictionary(fromJson,
                                         json(R"({"x": 32, "y": 20, "percent": 50, "textureData": {"resourceType": 0,
            "path": "green.png"}})"));
    ui::LoadingBar* fromBinary = ui::LoadingBar::create();
    // Same image at another height: the rows 15..25 and 39..49 do not overlap, so one bar cannot
    // hide the other.
    const Binary b = binary(R"({"x": "32", "y": "44", "direction": "1", "percent": "50",
        "textureData": {"path": "green.png", "plistFile": "", "resourceType": "0"}})",
                            true);
    reader()->setPropsFromBinary(fromBinary, b.loader, b.options);
    fromJson->visit();
    fromBinary->visit();
    // Both 40 wide, centred on x 32: the left half (12..32) filled from the
    // left, the right half (32..52) filled from the right.
    EXPECT_TRUE(pixelIs(14, 20, 0, 255, 0));
    // Half of 40 is 20 pixels, so x 34 lies just past the fill that ends at 32.
    EXPECT_TRUE(pixelIs(34, 20, 0, 0, 0));
    EXPECT_TRUE(pixelIs(14, 44, 0, 0, 0));
    EXPECT_TRUE(pixelIs(50, 44, 0, 255, 0));
}

}  // namespace vela::extension
