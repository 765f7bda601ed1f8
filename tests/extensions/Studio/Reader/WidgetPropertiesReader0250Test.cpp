/*
 * Checks the reader for old-format layout files by reading small layouts and looking at the
 * widgets they give: defaults, old class names, images, labels and drawn pixels. The fixture wraps
 * the children of a test in a root panel, stores the layout as a resource and reads it back.
 * Images are stored in the same folder, because layouts name them relative to their own place. One
 * test derives from the reader to count calls that go through its virtual setters.
 */
#include "Reader/WidgetPropertiesReader0250.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"
#include "Studio/GUI/UIWidgets/UITextField.h"

#include "ImageEncoders.h"
#include "UIReaderFixtures.h"

#include <png.h>

#include <gtest/gtest.h>

#include <string>

namespace vela::extension {
namespace {

// Old-format files: no "version", a root panel 64 x 64 with the children given.
class OldFormatTest : public test::UIReaderTest {
protected:
    // The children are the inside of a JSON array and the root options the inside of an object,
    // both without their brackets. Each call writes the same file name anew.
    ui::Widget* read(const std::string& children, const std::string& rootOptions = R"("width": 64, "height": 64)")
    {
        layout("ui/old.json", R"({"designWidth": 64, "designHeight": 64, "widgetTree": {"classname": "Panel",
            "options": {)" + rootOptions +
                                  R"(}, "children": [)" + children + "]}}");
        return readJson("ui/old.json");
    }

    // An opaque image file of one colour beside the layout.
    void writeImage(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b) const
    {
        test::PngFixture png;
        png.width = width;
        png.height = height;
        png.colorType = PNG_COLOR_TYPE_RGBA;
        // Each pixel adds four bytes, so a row is width * 4 bytes long with no padding between
        // rows.
        for (int i = 0; i < width * height; ++i) {
            png.rows.insert(png.rows.end(), {r, g, b, 255});
        }
        files.resource("ui/" + name, test::encodePng(png));
    }

    // Gives null for a null root, an unknown name or a widget of another class, so one null check
    // in a test covers all three.
    template <typename T>
    static T* child(ui::Widget* root, const char* name)
    {
        return root ? dynamic_cast<T*>(root->getChildByName(name)) : nullptr;
    }
};

TEST_F(OldFormatTest, CommonAndColourDefaults)
{
    ui::Widget* root = read(R"({"classname": "ImageView", "options": {"name": "plain"}},
        {"classname": "ImageView", "options": {"name": "set", "opacity": 300, "colorR": 10, "anchorPointX": 0.25,
            "scaleX": null, "scaleY": 2, "rotation": 30, "visible": false, "tag": 7, "actiontag": 9, "ZOrder": 3,
            "x": 5, "y": 6, "touchAble": true, "flipX": true}},
        {"classname": "ImageView"},
        {"classname": "DragPanel", "options": {"name": "drag"}})");
    ASSERT_NE(nullptr, root);
    // The root is a panel, whose anchor defaults to its corner. An image without an anchor is
    // centred, as checked below.
    EXPECT_TRUE(root->getAnchorPoint().equals(VLPoint(0, 0)));

    auto* plain = child<ui::ImageView>(root, "plain");
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(255, plain->getOpacity());
    const vlColor3B white = plain->getColor();
    // A channel is at most 255, so the sum reaches 765 only if all three are full.
    EXPECT_EQ(255 * 3, white.r + white.g + white.b);
    EXPECT_TRUE(plain->getAnchorPoint().equals(VLPoint(0.5f, 0.5f)));
    EXPECT_FLOAT_EQ(1.0f, plain->getScaleX());
    EXPECT_TRUE(plain->isVisible());

    auto* set = child<ui::ImageView>(root, "set");
    ASSERT_NE(nullptr, set);
    // The value is cut to one byte and not limited to 255: 300 gives 44.
    EXPECT_EQ(300 & 0xff, set->getOpacity());
    EXPECT_EQ(10, set->getColor().r);
    EXPECT_EQ(255, set->getColor().g);
    // The two coordinates default separately. Only X is in the file, so Y stays at 0.5.
    EXPECT_TRUE(set->getAnchorPoint().equals(VLPoint(0.25f, 0.5f)));
    EXPECT_FLOAT_EQ(0.0f, set->getScaleX());  // present but null: the default 0
    EXPECT_FLOAT_EQ(2.0f, set->getScaleY());
    EXPECT_FLOAT_EQ(30.0f, set->getRotation());
    EXPECT_FALSE(set->isVisible());
    EXPECT_EQ(7, set->getTag());
    EXPECT_EQ(9, set->getActionTag());
    EXPECT_EQ(3, set->getZOrder());
    EXPECT_TRUE(set->getPosition().equals(VLPoint(5, 6)));
    EXPECT_TRUE(set->isTouchEnabled());
    EXPECT_TRUE(set->isFlipX());

    // The third image has no options at all and is still created, under the name "default".
    EXPECT_NE(nullptr, child<ui::ImageView>(root, "default"));
    auto* drag = child<ui::ScrollView>(root, "drag");
    ASSERT_NE(nullptr, drag);
    // A drag panel becomes a scroll view, with the corner anchor of a panel and not the centre.
    EXPECT_TRUE(drag->getAnchorPoint().equals(VLPoint(0, 0)));
}

TEST_F(OldFormatTest, OldClassNamesAndTheirKeys)
{
    ui::Widget* root = read(R"({"classname": "TextArea", "options": {"name": "area", "text": "hello",
            "fontSize": 12, "hAlignment": 2, "vAlignment": 9}},
        {"classname": "Label", "options": {"name": "no text"}},
        {"classname": "TextButton", "options": {"name": "button", "text": "go", "textColorG": 0}},
        {"classname": "TextField", "options": {"name": "field", "text": "secret", "maxLengthEnable": true,
            "maxLength": 3, "passwordEnable": true, "passwordStyleText": "#", "placeHolder": null}},
        {"classname": "DragPanel", "options": {"name": "drag", "clipAble": false, "innerWidth": 200,
            "innerHeight": 100, "direction": 2.9, "bounceEnable": true}},
        {"classname": "Panel", "options": {"name": "panel", "clipAble": true, "colorType": 1, "bgColorR": 200,
            "bgColorOpacity": 511}},
        {"classname": "ListView"},
        {"classname": "label"})");
    ASSERT_NE(nullptr, root);
    // Eight children are listed. "ListView" and the lower-case "label" are not known to this
    // reader and are left out without stopping the rest.
    EXPECT_EQ(6u, root->getChildrenCount());

    auto* area = child<ui::Label>(root, "area");
    ASSERT_NE(nullptr, area);
    EXPECT_STREQ("hello", area->getStringValue());
    EXPECT_EQ(kVLTextAlignmentRight, area->getTextHorizontalAlignment());
    EXPECT_EQ(kVLVerticalTextAlignmentTop, area->getTextVerticalAlignment());  // out of range: the first
    ASSERT_NE(nullptr, child<ui::Label>(root, "no text"));
    EXPECT_STREQ("", child<ui::Label>(root, "no text")->getStringValue());

    auto* button = child<ui::Button>(root, "button");
    ASSERT_NE(nullptr, button);
    EXPECT_STREQ("go", button->getTitleText());
    // The missing red defaults to 255, while the 0 given for green is kept and not taken for a
    // missing value.
    EXPECT_EQ(255, button->getTitleColor().r);
    EXPECT_EQ(0, button->getTitleColor().g);

    auto* field = child<ui::TextField>(root, "field");
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(3, field->getMaxLength());
    EXPECT_TRUE(field->isPasswordEnabled());
    // The length limit cuts "secret" to three letters. The string comes back as typed and not as
    // "#" signs, although password mode is on.
    EXPECT_STREQ("sec", field->getStringValue());

    auto* drag = child<ui::ScrollView>(root, "drag");
    ASSERT_NE(nullptr, drag);
    // The expected value is taken from a new scroll view, so the check says that "clipAble"
    // changes nothing without fixing what the default is.
    EXPECT_EQ(ui::ScrollView::create()->isClippingEnabled(), drag->isClippingEnabled());
    // The fraction is dropped, so 2.9 counts as 2 and is not rounded to 3.
    EXPECT_EQ(ui::SCROLLVIEW_DIR_HORIZONTAL, drag->getDirection());
    EXPECT_TRUE(drag->isBounceEnabled());
    EXPECT_TRUE(drag->getInnerContainerSize().equals(VLSize(200, 100)));

    auto* panel = child<ui::Layout>(root, "panel");
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(ui::LAYOUT_COLOR_SOLID, panel->getBackGroundColorType());
    EXPECT_EQ(200, panel->getBackGroundColor().r);
    // A background channel that is missing is 0, unlike the colour of a widget or a button title,
    // where it is 255.
    EXPECT_EQ(0, panel->getBackGroundColor().g);
    // 511 cut to one byte is 255.
    EXPECT_EQ(255, panel->getBackGroundColorOpacity());
}

TEST_F(OldFormatTest, ImagesAreFramesOrFilesBesideTheLayout)
{
    // The file and the frame share a name but differ in size, so the size of a widget tells which
    // of them it shows. "useMergedTexture" makes the reader take the frame.
    writeImage("file.png", 6, 4, 0, 255, 0);
    addSolidFrame("file.png", 10, 10, 255, 0, 0);
    ui::Widget* root = read(R"({"classname": "ImageView", "options": {"name": "file", "fileName": "file.png"}},
        {"classname": "ImageView", "options": {"name": "frame", "fileName": "file.png", "useMergedTexture": true}},
        {"classname": "ImageView", "options": {"name": "none", "fileName": ""}},
        {"classname": "Button", "options": {"name": "nine", "normal": "file.png", "scale9Enable": true,
            "width": 30, "height": 20, "scale9Width": 40}})");
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(child<ui::ImageView>(root, "file")->getContentSize().equals(VLSize(6, 4)));
    EXPECT_TRUE(child<ui::ImageView>(root, "frame")->getContentSize().equals(VLSize(10, 10)));
    EXPECT_TRUE(child<ui::ImageView>(root, "none")->getContentSize().equals(VLSize(0, 0)));
    // Without both nine-slice sizes the common size stays.
    EXPECT_TRUE(child<ui::Button>(root, "nine")->getSize().equals(VLSize(30, 20)));
}

TEST_F(OldFormatTest, AtlasLabelNeedsAllItsKeysAndACellSize)
{
    // 40 x 8 pixels hold ten cells of 4 x 8, one for each digit from the start character "0".
    writeImage("digits.png", 40, 8, 255, 255, 255);
    ui::Widget* root = nullptr;
    // The layout is read inside the lambda so that the messages of this read are captured. The
    // root is assigned through the reference for the checks that follow.
    const std::string printed = printedBy([&] {
        root = read(R"({"classname": "LabelAtlas", "options": {"name": "ok", "stringValue": "12",
            "charMapFile": "digits.png", "itemWidth": 4, "itemHeight": 8, "startCharMap": "0"}},
        {"classname": "LabelAtlas", "options": {"name": "no start", "stringValue": "12",
            "charMapFile": "digits.png", "itemWidth": 4, "itemHeight": 8}},
        {"classname": "LabelAtlas", "options": {"name": "zero cell", "stringValue": "12",
            "charMapFile": "digits.png", "itemWidth": 0, "itemHeight": 8, "startCharMap": "0"}})");
    });
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("12", child<ui::LabelAtlas>(root, "ok")->getStringValue());
    // Two characters of 4 x 8 make a label of 8 x 8.
    EXPECT_TRUE(child<ui::LabelAtlas>(root, "ok")->getContentSize().equals(VLSize(8, 8)));
    // A label whose keys are incomplete still exists, with no text set. The same holds for the
    // zero cell, which is reported as well because no character can be cut out with it.
    EXPECT_STREQ("", child<ui::LabelAtlas>(root, "no start")->getStringValue());
    EXPECT_STREQ("", child<ui::LabelAtlas>(root, "zero cell")->getStringValue());
    EXPECT_NE(std::string::npos, printed.find("WidgetPropertiesReader0250: atlas label with an item size of 0 skipped"))
        << printed;
}

// An empty font name loads nothing; a named font that is missing is tried and logged.
TEST_F(OldFormatTest, EmptyFontNameTriesNoLoad)
{
    const struct {
        const char* name;
        bool tried;
    } cases[] = {{"", false}, {"missing.fnt", true}};
    for (const auto& c : cases) {
        ui::Widget* root = nullptr;
        const std::string printed = printedBy([&] {
            root = read(std::string(R"({"classname": "LabelBMFont", "options": {"name": "font", "fileName": ")") +
                        c.name + R"("}})");
        });
        ASSERT_NE(nullptr, child<ui::LabelBMFont>(root, "font")) << c.name;
        // The label exists in both cases, so the message is what tells whether a load was tried.
        EXPECT_EQ(c.tried, printed.find("does not load") != std::string::npos) << c.name << ": " << printed;
    }
}

TEST_F(OldFormatTest, RootWithoutSizeTakesTheDesignSizeAsRead)
{
    layout("ui/old.json", R"({"designWidth": 0, "designHeight": 640, "widgetTree": {"classname": "Panel"}})");
    ui::Widget* root = readJson("ui/old.json");
    ASSERT_NE(nullptr, root);
    // A design width of 0 is taken over as it is and not replaced by some other size.
    EXPECT_TRUE(root->getContentSize().equals(VLSize(0, 640)));
    // A root that is not a panel is accepted too.
    layout("ui/old.json", R"({"designWidth": 9, "designHeight": 8, "widgetTree": {"classname": "Slider"}})");
    EXPECT_NE(nullptr, readJson("ui/old.json"));
}

// The per-class setters reach the common ones through the virtual table.
class CountingReader : public WidgetPropertiesReader0250 {
public:
    void setColorPropsForWidgetFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override
    {
        // Counts the call and passes it on, so the widgets still get their colours.
        ++colourPasses;
        WidgetPropertiesReader0250::setColorPropsForWidgetFromJsonDictionary(widget, options);
    }
    int colourPasses = 0;
};

TEST_F(OldFormatTest, SettersCallTheReadersOwnCommonSetters)
{
    rapidjson::Document document;
    // The child of the unknown class gets no widget, so it adds nothing to the count.
    document.Parse(R"({"designWidth": 9, "designHeight": 8, "widgetTree": {"classname": "ScrollView",
        "children": [{"classname": "Button"}, {"classname": "Nothing"}]}})");
    CountingReader reader;
    ui::Widget* root = reader.createWidget(document, "", "counted.json");
    ASSERT_NE(nullptr, root);
    // The scroll view's layout pass and its own, then the button's.
    EXPECT_EQ(3, reader.colourPasses);
    EXPECT_EQ(nullptr, reader.createWidgetFromBinary(nullptr, nullptr, "x"));
}

// The layout drawn as read from its file: the panel's solid background and
// an image file beside the layout.
TEST_F(OldFormatTest, LayoutReadFromFileDraws)
{
    // An image is anchored at its centre, so these 8 x 8 pixels placed at (40, 20) cover x from 36
    // to 44 and y from 16 to 24. That is outside the panel, which is 32 wide and does not clip its
    // children.
    writeImage("green.png", 8, 8, 0, 255, 0);
    ui::Widget* root = read(R"({"classname": "ImageView", "options": {"fileName": "green.png", "x": 40, "y": 20}})",
                            R"("width": 32, "height": 64, "colorType": 1, "bgColorR": 255, "bgColorOpacity": 255)");
    ASSERT_NE(nullptr, root);
    // The root is not part of a running scene, so the test itself enters it before the visit and
    // leaves it afterwards.
    root->onEnter();
    root->visit();
    root->onExit();
    EXPECT_TRUE(pixelIs(4, 4, 255, 0, 0));
    // Close to the far corner of the 32 x 64 panel, so the background fills its whole size.
    EXPECT_TRUE(pixelIs(28, 60, 255, 0, 0));
    EXPECT_TRUE(pixelIs(40, 20, 0, 255, 0));
    // Right of the panel and above the image, where nothing was drawn.
    EXPECT_TRUE(pixelIs(36, 50, 0, 0, 0));
}

}  // namespace
}  // namespace vela::extension
