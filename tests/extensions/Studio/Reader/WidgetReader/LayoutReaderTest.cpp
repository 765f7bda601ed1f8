/*
 * Exercises LayoutReader and the readers for scroll, list and page views. The JSON tests run the
 * four readers over an empty object to compare their defaults, then check sizes and the background
 * image. The binary tests show other fallbacks: a missing background colour becomes black with
 * type none, where JSON gives a solid class colour. The last tests cover keys that the scrolling
 * views add and the refusal of a widget of the wrong class. The fixture registers an 8 x 8 frame
 * "bg.png" that the image checks load by resource type 1.
 */
#include "Reader/WidgetReader/LayoutReader/LayoutReader.h"

#include "Reader/WidgetReader/ListViewReader/ListViewReader.h"
#include "Reader/WidgetReader/PageViewReader/PageViewReader.h"
#include "Reader/WidgetReader/ScrollViewReader/ScrollViewReader.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"

#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {

class LayoutReaderTest : public test::WidgetReaderTest {
protected:
    void SetUp() override
    {
        WidgetReaderTest::SetUp();
        addSolidFrame("bg.png", 8, 8, 255, 255, 255);
    }

    // Compares the channels as integers and, on a mismatch, prints the actual colour; the casts
    // keep byte-sized channels from being streamed as characters.
    static ::testing::AssertionResult colorIs(const vlColor3B& color, int r, int g, int b)
    {
        if (color.r == r && color.g == g && color.b == b) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << int(color.r) << "," << int(color.g) << "," << int(color.b);
    }
};

}  // namespace

TEST_F(LayoutReaderTest, JsonBackgroundDefaultsDependOnTheClass)
{
    // The views are held as ui::Layout because the getters checked below belong to it, and the
    // reader as the protocol so that one call serves the four classes.
    struct Case {
        ui::Layout* layout;
        WidgetReaderProtocol* reader;
        vlColor3B color;
        vlColor3B end;
    };
    // The end colour equals the fill colour except for the page view, whose red differs: 150
    // against 255.
    const Case cases[] = {
        {ui::Layout::create(), LayoutReader::getInstance(), {150, 200, 255}, {150, 200, 255}},
        {ui::ScrollView::create(), ScrollViewReader::getInstance(), {255, 150, 100}, {255, 150, 100}},
        {ui::ListView::create(), ListViewReader::getInstance(), {150, 150, 255}, {150, 150, 255}},
        {ui::PageView::create(), PageViewReader::getInstance(), {150, 150, 100}, {255, 150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout->getDescription());
        // Turned on first, so that the false expected below proves that JSON writes clipping even
        // without its key.
        c.layout->setClippingEnabled(true);
        c.reader->setPropsFromJsonDictionary(c.layout, json("{}"));
        EXPECT_TRUE(colorIs(c.layout->getBackGroundColor(), c.color.r, c.color.g, c.color.b));
        EXPECT_TRUE(colorIs(c.layout->getBackGroundStartColor(), 255, 255, 255));
        EXPECT_TRUE(colorIs(c.layout->getBackGroundEndColor(), c.end.r, c.end.g, c.end.b));
        EXPECT_EQ(c.layout->getBackGroundColorType(), ui::LAYOUT_COLOR_SOLID);
        EXPECT_EQ(c.layout->getBackGroundColorOpacity(), 100);
        EXPECT_TRUE(c.layout->getBackGroundColorVector().equals(VLPoint(0, -0.5f)));
        EXPECT_FALSE(c.layout->isClippingEnabled());
        EXPECT_FALSE(c.layout->isBackGroundImageScale9Enabled());
        EXPECT_EQ(c.layout->getBackGroundImageOpacity(), 255);
        EXPECT_TRUE(c.layout->getAnchorPoint().equals(VLPoint(0, 0)));
    }
}

TEST_F(LayoutReaderTest, JsonSizeImageAndCapInsets)
{
    // "adaptScreen" outranks the "width" and "height" of 10: the layout takes the window's size.
    const VLSize screen = useWindow();
    ui::Layout* layout = ui::Layout::create();
    // These insets must survive the read, since without "backGroundScale9Enable" not even their
    // defaults are applied.
    layout->setBackGroundImageCapInsets(VLRect(9, 9, 9, 9));
    LayoutReader::getInstance()->setPropsFromJsonDictionary(
        layout, json(R"({"adaptScreen": true, "width": 10, "height": 10, "layoutType": 2, "opacity": 128,
            "colorR": 1, "colorG": 2, "colorB": 3, "backGroundImageData": {"resourceType": 1, "path": "bg.png"}})"));
    EXPECT_TRUE(layout->getSize().equals(screen));
    EXPECT_EQ(layout->getLayoutType(), ui::LAYOUT_LINEAR_HORIZONTAL);
    // "opacity" and the colour keys reach two targets, the background image and the layout itself.
    EXPECT_EQ(layout->getBackGroundImageOpacity(), 128);
    EXPECT_EQ(layout->getOpacity(), 128);
    EXPECT_TRUE(colorIs(layout->getBackGroundImageColor(), 1, 2, 3));
    EXPECT_TRUE(colorIs(layout->getColor(), 1, 2, 3));
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(VLSize(8, 8)));
    EXPECT_TRUE(layout->getBackGroundImageCapInsets().equals(VLRect(9, 9, 9, 9)));  // not nine-slice

    // With nine-slice on and no inset keys the insets become 0, 0, 1, 1. The empty path loads no
    // image, hence the texture size of 0 x 0.
    ui::Layout* scale9 = ui::Layout::create();
    LayoutReader::getInstance()->setPropsFromJsonDictionary(
        scale9, json(R"({"width": 10, "height": 20, "backGroundScale9Enable": true,
            "backGroundImageData": {"resourceType": 0, "path": ""}})"));
    EXPECT_TRUE(scale9->getSize().equals(VLSize(10, 20)));
    EXPECT_TRUE(scale9->getBackGroundImageCapInsets().equals(VLRect(0, 0, 1, 1)));
    EXPECT_TRUE(scale9->getBackGroundImageTextureSize().equals(VLSize(0, 0)));
}

TEST_F(LayoutReaderTest, BinaryBackgroundWithoutKeysIsBlackAndNone)
{
    ui::Layout* layout = ui::Layout::create();
    layout->setClippingEnabled(true);
    // "opacity" is missing from the options, so the layout's own 90 is what the image should
    // receive below.
    layout->setOpacity(90);
    const Binary b = binary("{}");
    LayoutReader::getInstance()->setPropsFromBinary(layout, b.loader, b.options);
    // Where JSON falls back to a solid colour at opacity 100, a binary read without keys writes
    // zeros.
    EXPECT_TRUE(colorIs(layout->getBackGroundColor(), 0, 0, 0));
    EXPECT_TRUE(colorIs(layout->getBackGroundEndColor(), 0, 0, 0));
    EXPECT_EQ(layout->getBackGroundColorType(), ui::LAYOUT_COLOR_NONE);
    EXPECT_EQ(layout->getBackGroundColorOpacity(), 0);
    EXPECT_TRUE(layout->getBackGroundColorVector().equals(VLPoint(0, 0)));
    EXPECT_TRUE(layout->isClippingEnabled());  // left as it was
    EXPECT_TRUE(colorIs(layout->getBackGroundImageColor(), 255, 255, 255));
    EXPECT_EQ(layout->getBackGroundImageOpacity(), 90);
}

TEST_F(LayoutReaderTest, BinaryKeysAppliedAtTheEndWhateverTheirOrder)
{
    ui::Layout* layout = ui::Layout::create();
    // Parts of one value come alone and scattered: insets X and width give 1, 0, 3, 0, and
    // "vectorY" gives 0, 1. "bgEndColorR" 300 does not fit a byte and wraps to 300 - 256 = 44.
    const Binary b = binary(R"({"capInsetsX": "1", "capInsetsWidth": "3", "layoutType": "2", "bgColorG": "7",
        "bgEndColorR": "300", "vectorY": "1", "colorType": "2", "bgColorOpacity": "50", "opacity": "60",
        "colorB": "5", "backGroundScale9Enable": "1", "clipAble": "1", "width": "30", "height": "40"})");
    LayoutReader::getInstance()->setPropsFromBinary(layout, b.loader, b.options);
    EXPECT_TRUE(layout->getBackGroundImageCapInsets().equals(VLRect(1, 0, 3, 0)));
    EXPECT_EQ(layout->getLayoutType(), ui::LAYOUT_LINEAR_HORIZONTAL);
    EXPECT_TRUE(colorIs(layout->getBackGroundColor(), 0, 7, 0));
    EXPECT_TRUE(colorIs(layout->getBackGroundEndColor(), 44, 0, 0));
    EXPECT_TRUE(layout->getBackGroundColorVector().equals(VLPoint(0, 1)));
    EXPECT_EQ(layout->getBackGroundColorType(), ui::LAYOUT_COLOR_GRADIENT);
    EXPECT_EQ(layout->getBackGroundColorOpacity(), 50);
    EXPECT_EQ(layout->getBackGroundImageOpacity(), 60);
    // Only "colorB" was given; the missing red and green are 255, not 0 as for the background
    // colour.
    EXPECT_TRUE(colorIs(layout->getBackGroundImageColor(), 255, 255, 5));
    EXPECT_TRUE(layout->isClippingEnabled());
    EXPECT_TRUE(layout->getSize().equals(VLSize(30, 40)));

    ui::Layout* plain = ui::Layout::create();
    const Binary image = binary(R"({"backGroundImageData": {"path": "bg.png", "plistFile": "", "resourceType": "1"}})");
    LayoutReader::getInstance()->setPropsFromBinary(plain, image.loader, image.options);
    EXPECT_TRUE(plain->getBackGroundImageTextureSize().equals(VLSize(8, 8)));
}

TEST_F(LayoutReaderTest, ScrollAndListViewsAddTheirOwnKeys)
{
    // "direction" 1.9 is cut to 1, vertical. No inner size is given, and the inner container is
    // then 200 x 200, larger than the 100 x 100 view.
    ui::ScrollView* scroll = ui::ScrollView::create();
    ScrollViewReader::getInstance()->setPropsFromJsonDictionary(
        scroll, json(R"({"width": 100, "height": 100, "direction": 1.9, "bounceEnable": true})"));
    EXPECT_EQ(scroll->getDirection(), ui::SCROLLVIEW_DIR_VERTICAL);
    EXPECT_TRUE(scroll->isBounceEnabled());
    EXPECT_TRUE(scroll->getInnerContainerSize().equals(VLSize(200, 200)));

    ui::ListView* list = ui::ListView::create();
    ListViewReader::getInstance()->setPropsFromJsonDictionary(list, json(R"({"itemMargin": 4})"));
    EXPECT_EQ(list->getDirection(), ui::SCROLLVIEW_DIR_HORIZONTAL);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 4);

    ui::ScrollView* fromBinary = ui::ScrollView::create();
    // "innerWidth" is missing here too, yet the inner width ends at the view's own 100 instead of
    // JSON's 200.
    Binary b = binary(R"({"width": "100", "height": "100", "innerHeight": "500", "direction": "2",
        "bounceEnable": "1"})");
    ScrollViewReader::getInstance()->setPropsFromBinary(fromBinary, b.loader, b.options);
    EXPECT_TRUE(fromBinary->getInnerContainerSize().equals(VLSize(100, 500)));
    EXPECT_EQ(fromBinary->getDirection(), ui::SCROLLVIEW_DIR_HORIZONTAL);
    EXPECT_TRUE(fromBinary->isBounceEnabled());

    ui::ListView* listFromBinary = ui::ListView::create();
    // A margin set beforehand shows that a missing "itemMargin" leaves it alone in binary.
    listFromBinary->setItemsMargin(3);
    b = binary(R"({"direction": "1"})");
    ListViewReader::getInstance()->setPropsFromBinary(listFromBinary, b.loader, b.options);
    EXPECT_EQ(listFromBinary->getDirection(), ui::SCROLLVIEW_DIR_VERTICAL);
    EXPECT_FLOAT_EQ(listFromBinary->getItemsMargin(), 3);
}

TEST_F(LayoutReaderTest, AReaderRefusesAWidgetOfAnotherClass)
{
    ui::Layout* layout = ui::Layout::create();
    // The tag is a common key that a plain widget could take, so an unchanged 5 shows that the
    // refusal covers the common keys too.
    layout->setTag(5);
    ScrollViewReader::getInstance()->setPropsFromJsonDictionary(layout, json(R"({"tag": 1})"));
    const Binary b = binary(R"({"tag": "1"})");
    ListViewReader::getInstance()->setPropsFromBinary(layout, b.loader, b.options);
    EXPECT_EQ(layout->getTag(), 5);
}

}  // namespace vela::extension
