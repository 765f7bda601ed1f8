/*
 * Checks how ImageViewReader sets a ui::ImageView's image, size, nine-slice switch and cap insets
 * from JSON and from binary options. Most tests run a table of cases, with a new view for each,
 * and compare the view's getters with the expected values. Whether an image was loaded is judged
 * by the size of the view's renderer, which stays zero without one. The last test draws a view and
 * reads pixels, which covers position, anchor and colour together.
 */
#include "Reader/WidgetReader/ImageViewReader/ImageViewReader.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"

#include "TempDir.h"
#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {

class ImageViewReaderTest : public test::WidgetReaderTest {
protected:
    void SetUp() override
    {
        WidgetReaderTest::SetUp();
        // A sprite frame and not a file, despite its suffix: resource type 1 finds it by this
        // name.
        addSolidFrame("square.png", 50, 50, 0, 255, 0);
    }

    ImageViewReader* reader() { return ImageViewReader::getInstance(); }
};

}  // namespace

TEST_F(ImageViewReaderTest, JsonNineSliceDecidesSizeAndCapInsets)
{
    struct Case {
        const char* options;
        bool scale9;
        VLSize size;
        VLRect capInsets;
    };
    // Without scale9Enable the nine-slice width and insets are ignored and 10 by 20 stands. With
    // it, the nine-slice size replaces the common one even when absent, as 80 by 80, with insets
    // of {0, 0, 1, 1}. A null height counts as absent, which gives 30 by 80.
    const Case cases[] = {
        {R"({"width": 10, "height": 20, "scale9Width": 30, "capInsetsX": 4})", false, {10, 20}, {0, 0, 0, 0}},
        {R"({"width": 10, "height": 20, "scale9Enable": true})", true, {80, 80}, {0, 0, 1, 1}},
        {R"({"scale9Enable": true, "scale9Width": 30, "scale9Height": null, "capInsetsX": 2, "capInsetsY": 3,
            "capInsetsWidth": 4, "capInsetsHeight": 5})",
         true,
         {30, 80},
         {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::ImageView* view = ui::ImageView::create();
        view->ignoreContentAdaptWithSize(false);
        view->setScale9Enabled(!c.scale9);  // switched explicitly either way
        reader()->setPropsFromJsonDictionary(view, json(c.options));
        EXPECT_EQ(view->isScale9Enabled(), c.scale9);
        EXPECT_TRUE(view->getCustomSize().equals(c.size));
        EXPECT_TRUE(view->getCapInsets().equals(c.capInsets));
    }
}

TEST_F(ImageViewReaderTest, JsonImageByResourceType)
{
    test::TempDir dir;
    // Width and height differ, so a swapped size would fail the comparison.
    dir.write("img/red.png", solidPng(8, 4, 255, 0, 0));
    setPrefix(dir.path() + "/");
    struct Case {
        const char* options;
        VLSize imageSize;  // of the renderer: zero without an image
    };
    // A missing type counts as 0, a file under the prefix. An empty or absent path, type 2 and a
    // null entry each leave the view without an image, and none of them stops the read.
    const Case cases[] = {
        {R"({"fileNameData": {"resourceType": 0, "path": "img/red.png"}})", {8, 4}},
        {R"({"fileNameData": {"resourceType": 1, "path": "square.png"}})", {50, 50}},
        {R"({"fileNameData": {"path": "img/red.png"}})", {8, 4}},
        {R"({"fileNameData": {"resourceType": 0, "path": ""}})", {0, 0}},
        {R"({"fileNameData": {"resourceType": 1}})", {0, 0}},
        {R"({"fileNameData": {"resourceType": 2, "path": "square.png"}})", {0, 0}},
        {R"({"fileNameData": null})", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::ImageView* view = ui::ImageView::create();
        reader()->setPropsFromJsonDictionary(view, json(c.options));
        EXPECT_TRUE(view->getVirtualRenderer()->getContentSize().equals(c.imageSize));
    }
}

TEST_F(ImageViewReaderTest, BinaryCapInsetsOnlyWithNineSliceAndTheCommonSizeLast)
{
    struct Case {
        const char* options;
        bool scale9;
        VLSize size;
        VLRect capInsets;
    };
    // The common size has the last word here, so a nine-slice width of 30 gives way to 10 by 20.
    // With no size given, the preset 7 by 7 stays. Insets are replaced as a whole once nine-slice
    // is on, absent parts becoming 0, and are left at the preset 9s when it is off.
    const Case cases[] = {
        {R"({"ignoreSize": "0", "width": "10", "height": "20", "scale9Enable": "1", "scale9Width": "30"})",
         true,
         {10, 20},
         {0, 0, 0, 0}},
        {R"({"ignoreSize": "0", "capInsetsX": "2", "capInsetsHeight": "5", "scale9Enable": "1"})",
         true,
         {7, 7},
         {2, 0, 0, 5}},
        {R"({"ignoreSize": "0", "scale9Enable": "0", "capInsetsX": "2"})", false, {7, 7}, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::ImageView* view = ui::ImageView::create();
        view->ignoreContentAdaptWithSize(false);
        // These presets appear in no options, so a 7 or a 9 found afterwards means the reader left
        // that value alone.
        view->setSize(VLSize(7, 7));
        view->setCapInsets(VLRect(9, 9, 9, 9));
        const Binary b = binary(c.options);
        reader()->setPropsFromBinary(view, b.loader, b.options);
        EXPECT_EQ(view->isScale9Enabled(), c.scale9);
        EXPECT_TRUE(view->getCustomSize().equals(c.size));
        EXPECT_TRUE(view->getCapInsets().equals(c.capInsets));
    }
}

TEST_F(ImageViewReaderTest, BinaryImageNeedsAPathAndATypeChild)
{
    // Only the complete entry loads the 50 by 50 frame. An entry with no children, or a plain
    // string where children are expected, must be passed over without an image.
    const std::pair<const char*, VLSize> cases[] = {
        {R"({"fileNameData": {"path": "square.png", "plistFile": "", "resourceType": "1"}})", {50, 50}},
        {R"({"fileNameData": {"path": "sq", "plistFile": "", "resourceType": "1"}})", {0, 0}},
        {R"({"fileNameData": {"path": "square.png", "plistFile": ""}})", {0, 0}},
        {R"({"fileNameData": {}})", {0, 0}},
        {R"({"fileNameData": "square.png"})", {0, 0}},
    };
    for (const auto& [options, imageSize] : cases) {
        SCOPED_TRACE(options);
        ui::ImageView* view = ui::ImageView::create();
        const Binary b = binary(options);
        reader()->setPropsFromBinary(view, b.loader, b.options);
        EXPECT_TRUE(view->getVirtualRenderer()->getContentSize().equals(imageSize));
    }
}

TEST_F(ImageViewReaderTest, AnImageReadFromJsonIsDrawnAtItsPositionInItsColour)
{
    test::TempDir dir;
    // White, so that multiplying by the widget's colour gives exactly that colour, 255, 0, 255.
    dir.write("white.png", solidPng(10, 6, 255, 255, 255));
    setPrefix(dir.path() + "/");
    ui::ImageView* view = ui::ImageView::create();
    reader()->setPropsFromJsonDictionary(
        view, json(R"({"x": 20, "y": 30, "anchorPointX": 0, "anchorPointY": 0, "colorR": 255, "colorG": 0,
            "colorB": 255, "fileNameData": {"resourceType": 0, "path": "white.png"}})"));
    view->visit();
    // With the anchor at 0, 0 the 10 by 6 image starts at (20, 30) and its last pixel is (29, 35),
    // from 20 + 10 - 1 and 30 + 6 - 1. The two black checks sit one pixel beyond its right and
    // upper edges, so an image drawn too large or shifted fails.
    EXPECT_TRUE(pixelIs(20, 30, 255, 0, 255));
    EXPECT_TRUE(pixelIs(29, 35, 255, 0, 255));
    EXPECT_TRUE(pixelIs(30, 30, 0, 0, 0));
    EXPECT_TRUE(pixelIs(20, 36, 0, 0, 0));
}

}  // namespace vela::extension
