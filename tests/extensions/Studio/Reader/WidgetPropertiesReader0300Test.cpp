/*
 * Hands small JSON snippets straight to the per-class setters and checks the state in which they
 * leave a widget. A snippet goes through options(), which parses it into the fixture's one
 * document, and the setter reads from that document at once, because the next parse replaces its
 * values. Tests that load images first write them under ui/ and point filePath at that folder, as
 * no layout file is read that could set it. The last two tests run the same setters on the current
 * and the old format's reader.
 */
#include "Reader/WidgetPropertiesReader0300.h"

#include "Reader/WidgetPropertiesReader0250.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/Layouts/UILayoutParameter.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLBMFontConfiguration.h"

#include "ImageEncoders.h"
#include "UIReaderFixtures.h"

#include <png.h>

#include <gtest/gtest.h>

#include <string>

namespace vela::extension {
namespace {

using WPR = WidgetPropertiesReader;

// The built-in setters called directly, with the reader's directory set.
class Reader0300 : public WidgetPropertiesReader0300 {
public:
    using WidgetPropertiesReader0300::filePath;
};

// The using declaration makes filePath public, so a test can name the folder for images without
// reading a layout from it.
class Reader0250 : public WidgetPropertiesReader0250 {
public:
    using WidgetPropertiesReader0250::filePath;
};

// googletest builds a new fixture object for each test, so a filePath set on the reader in one
// test does not reach the next.
class Setters0300Test : public test::UIReaderTest {
protected:
    // The reference points into the member document and holds this snippet only until the next
    // call. Pass it straight to a setter and never keep two of them at once.
    const rapidjson::Value& options(const char* json)
    {
        document.Parse(json);
        // An EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_FALSE(document.HasParseError()) << json;
        return document;
    }

    rapidjson::Document document;
    Reader0300 reader;
};

TEST_F(Setters0300Test, CommonSettersAndTheirDefaults)
{
    ui::Button* button = ui::Button::create();
    // Set before the setters run, so that the 100 found afterwards shows that a missing "opacity"
    // key leaves the widget's own value alone.
    button->setOpacity(100);
    // Several keys are left out on purpose. Without "positionPercentY" the second part is 0,
    // without "name" the widget is called "default", and a layout parameter of type 0 creates no
    // parameter at all, even with a margin given.
    reader.setPropsForWidgetFromJsonDictionary(button, options(R"({"sizeType": 1, "positionType": 1,
        "sizePercentX": 0.5, "sizePercentY": 0.25, "positionPercentX": 0.1, "layoutParameter": {"type": 0,
        "marginLeft": 3}})"));
    // Colour channels work differently from opacity: the missing green and blue become 255 instead
    // of keeping what the widget had.
    reader.setColorPropsForWidgetFromJsonDictionary(button, options(R"({"colorR": 10})"));
    EXPECT_EQ(ui::SIZE_PERCENT, button->getSizeType());
    EXPECT_EQ(ui::POSITION_PERCENT, button->getPositionType());
    EXPECT_TRUE(button->getSizePercent().equals(VLPoint(0.5f, 0.25f)));
    EXPECT_TRUE(button->getPositionPercent().equals(VLPoint(0.1f, 0)));
    EXPECT_STREQ("default", button->getName());
    EXPECT_EQ(nullptr, button->getLayoutParameter(ui::LAYOUT_PARAMETER_LINEAR));
    EXPECT_EQ(nullptr, button->getLayoutParameter(ui::LAYOUT_PARAMETER_RELATIVE));
    EXPECT_EQ(100, button->getOpacity());
    EXPECT_EQ(10, button->getColor().r);
    EXPECT_EQ(255, button->getColor().g);
    EXPECT_EQ(255, button->getColor().b);
    // No snippet names an anchor, so this is the default, and it depends on the class: the centre
    // for a button here, the corner (0, 0) for the layout below.
    EXPECT_TRUE(button->getAnchorPoint().equals(VLPoint(0.5f, 0.5f)));

    ui::Layout* layout = ui::Layout::create();
    // Type 1 creates a linear parameter. The file's "marginDown" lands in the margin's bottom
    // field, which is why 4 is expected there.
    reader.setPropsForWidgetFromJsonDictionary(layout, options(R"({"name": "box", "layoutParameter": {"type": 1,
        "gravity": 5, "marginLeft": 1, "marginTop": 2, "marginRight": 3, "marginDown": 4}})"));
    reader.setColorPropsForWidgetFromJsonDictionary(layout, options("{}"));
    EXPECT_TRUE(layout->getAnchorPoint().equals(VLPoint(0, 0)));
    ui::LinearLayoutParameter* linear = layout->getLinearLayoutParameter();
    ASSERT_NE(nullptr, linear);
    EXPECT_EQ(ui::LINEAR_GRAVITY_CENTER_VERTICAL, linear->getGravity());
    EXPECT_FLOAT_EQ(2, linear->getMargin().top);
    EXPECT_FLOAT_EQ(4, linear->getMargin().bottom);

    // Type 2 creates a relative parameter on the same layout. The "align" of 99 comes out as
    // RELATIVE_ALIGN_NONE, and the two names are still taken over.
    reader.setPropsForWidgetFromJsonDictionary(layout, options(R"({"layoutParameter": {"type": 2,
        "relativeName": "me", "relativeToName": "other", "align": 99}})"));
    ui::RelativeLayoutParameter* relative = layout->getRelativeLayoutParameter();
    ASSERT_NE(nullptr, relative);
    EXPECT_STREQ("me", relative->getRelativeName());
    EXPECT_STREQ("other", relative->getRelativeToWidgetName());
    EXPECT_EQ(ui::RELATIVE_ALIGN_NONE, relative->getAlign());
}

TEST_F(Setters0300Test, ImageObjectsAreFramesFilesOrNothing)
{
    test::PngFixture png;
    png.width = 6;
    png.height = 4;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    // Width times height times 4 bytes per RGBA pixel, 96 bytes in all, each 255: an opaque white
    // image.
    png.rows.assign(6 * 4 * 4, 255);
    files.resource("ui/file.png", test::encodePng(png));
    // The sprite frame shares its name with the file but measures 10 x 10 instead of 6 x 4, so the
    // size of the loaded image tells which of the two was used.
    addSolidFrame("file.png", 10, 10, 255, 0, 0);
    reader.filePath = files.root() + "ui/";

    // Resource type 0 loads the file and type 1 the sprite frame. Type 2, a missing path and a
    // null object load nothing and leave the size at 0 x 0, without failing.
    const struct {
        const char* data;
        VLSize size;
    } cases[] = {
        {R"({"fileNameData": {"resourceType": 0, "path": "file.png"}})", VLSize(6, 4)},
        {R"({"fileNameData": {"resourceType": 1, "path": "file.png"}})", VLSize(10, 10)},
        {R"({"fileNameData": {"resourceType": 2, "path": "file.png"}})", VLSize(0, 0)},
        {R"({"fileNameData": {"resourceType": 0}})", VLSize(0, 0)},
        {R"({"fileNameData": null})", VLSize(0, 0)},
    };
    for (const auto& c : cases) {
        // A new image view for each row keeps a size loaded by one row from passing for the result
        // of the next.
        ui::ImageView* image = ui::ImageView::create();
        reader.setPropsForImageViewFromJsonDictionary(image, options(c.data));
        EXPECT_TRUE(image->getContentSize().equals(c.size)) << c.data;
    }

    // The atlas takes only a file, and only with all its old keys.
    ui::LabelAtlas* atlas = ui::LabelAtlas::create();
    reader.setPropsForLabelAtlasFromJsonDictionary(atlas, options(R"({"stringValue": "1", "charMapFile": "",
        "itemWidth": 3, "itemHeight": 4, "startCharMap": "0", "charMapFileData": {"resourceType": 1,
        "path": "file.png"}})"));
    EXPECT_STREQ("", atlas->getStringValue());
    // The same atlas serves both calls. Its string was still empty after the one with resource
    // type 1, so the "1" must come from this one, which differs in the type alone.
    reader.setPropsForLabelAtlasFromJsonDictionary(atlas, options(R"({"stringValue": "1", "charMapFile": "",
        "itemWidth": 3, "itemHeight": 4, "startCharMap": "0", "charMapFileData": {"resourceType": 0,
        "path": "file.png"}})"));
    EXPECT_STREQ("1", atlas->getStringValue());
}

TEST_F(Setters0300Test, ContainerSetters)
{
    ui::Layout* layout = ui::Layout::create();
    // "adaptScreen" wins over the explicit 5 x 5: the layout ends up as large as the window.
    reader.setPropsForLayoutFromJsonDictionary(layout, options(R"({"adaptScreen": true, "width": 5, "height": 5,
        "layoutType": 2, "colorType": 2})"));
    EXPECT_TRUE(layout->getSize().equals(VLDirector::sharedDirector()->getWinSize()));
    EXPECT_EQ(ui::LAYOUT_LINEAR_HORIZONTAL, layout->getLayoutType());
    EXPECT_EQ(ui::LAYOUT_COLOR_GRADIENT, layout->getBackGroundColorType());

    ui::ListView* list = ui::ListView::create();
    // A direction with a fraction is accepted, and 1.7 gives the vertical direction.
    // "bounceEnable" is true in the snippet, yet bouncing stays off: this setter does not turn it
    // on for a list view.
    reader.setPropsForListViewFromJsonDictionary(list, options(R"({"width": 50, "height": 40, "innerWidth": 50,
        "innerHeight": 90, "direction": 1.7, "gravity": 2, "itemMargin": 6, "bounceEnable": true})"));
    EXPECT_TRUE(list->getSize().equals(VLSize(50, 40)));
    EXPECT_EQ(ui::SCROLLVIEW_DIR_VERTICAL, list->getDirection());
    EXPECT_FLOAT_EQ(6, list->getItemsMargin());
    EXPECT_FALSE(list->isBounceEnabled());

    ui::LoadingBar* bar = ui::LoadingBar::create();
    // Width and height reach the bar here together with "scale9Enable"; direction 1 makes it fill
    // from the right.
    reader.setPropsForLoadingBarFromJsonDictionary(bar, options(R"({"scale9Enable": true, "width": 30,
        "height": 7, "direction": 1, "percent": 40})"));
    EXPECT_TRUE(bar->getSize().equals(VLSize(30, 7)));
    EXPECT_EQ(ui::LoadingBarTypeRight, bar->getDirection());
    EXPECT_EQ(40, bar->getPercent());

    // A setter given a widget of another class leaves it alone.
    ui::Button* button = ui::Button::create();
    reader.setPropsForListViewFromJsonDictionary(button, options(R"({"name": "x"})"));
    // Even the name, which any widget can take, is not applied, so the class check comes before
    // the properties shared by all widgets.
    EXPECT_STRNE("x", button->getName());
}

// The content size of the one renderer under node that shows an image of
// size; zero when none or several do (each row loads one image).
VLSize onlyRendererOf(VLNode* node, const VLSize& size)
{
    int found = 0;
    // A lambda cannot refer to itself by name, so it receives itself as the second argument. The
    // written return type is needed because the body calls itself before a type could be deduced.
    const auto walk = [&](VLNode* parent, const auto& self) -> void {
        VLArray* children = parent->VLNode::getChildren();  // the renderers, not the widget children
        // A node may have no child array at all, hence the null test in the loop condition.
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* child = static_cast<VLNode*>(children->objectAtIndex(i));
            // Nodes at any depth below the start count, but not the starting node itself. A widget
            // with two 6 x 4 images gives 2 and so fails a row that should have loaded one.
            found += child->getContentSize().equals(size) ? 1 : 0;
            self(child, self);
        }
    };
    walk(node, walk);
    return found == 1 ? size : VLSize();
}

// One 6 x 4 image and a one-letter font drawn from it ("A", 6 x 4), beside the layout.
class ImageKeysTest : public Setters0300Test {
protected:
    void SetUp() override
    {
        Setters0300Test::SetUp();
        test::PngFixture png;
        png.width = 6;
        png.height = 4;
        png.colorType = PNG_COLOR_TYPE_RGBA;
        png.rows.assign(6 * 4 * 4, 255);
        files.resource("ui/img.png", test::encodePng(png));
        // The letter's cell is the whole image, and its advance of 6 and the line height of 4 give
        // the text "A" the size 6 x 4. The font row can then expect the same size as the image
        // rows. The page names "img.png", which lies beside the font file.
        files.resource("ui/font.fnt",
                       "common lineHeight=4 base=4 scaleW=6 scaleH=4 pages=1 packed=0\n"
                       "page id=0 file=\"img.png\"\n"
                       "chars count=1\n"
                       "char id=65 x=0 y=0 width=6 height=4 xoffset=0 yoffset=0 xadvance=6 page=0\n");
        reader.filePath = files.root() + "ui/";
        oldReader.filePath = reader.filePath;
    }

    void TearDown() override
    {
        // Parsed fonts are cached beyond a single test. Emptying the cache makes a later test that
        // uses the same font path parse its own file.
        FNTConfigRemoveCache();
        Setters0300Test::TearDown();
    }

    Reader0250 oldReader;
};

// Every image and file key of the built-in setters, in both formats (the
// setters of the image view and loading bar are each format's own): each row
// alone loads the file, which the getter finds at 6 x 4.
TEST_F(ImageKeysTest, EachFormatLoadsEveryImageKey)
{
    using Setter = void (WidgetPropertiesReader::*)(ui::Widget*, const rapidjson::Value&);
    using Make = ui::Widget* (*)();
    using Loaded = VLSize (*)(ui::Widget*);
    // The cast gives the lambda the return type ui::Widget*. Without it the lambda would return
    // the concrete class and could not convert to the function pointer type Make.
    const Make button = [] { return static_cast<ui::Widget*>(ui::Button::create()); };
    const Make checkBox = [] { return static_cast<ui::Widget*>(ui::CheckBox::create()); };
    const Make slider = [] { return static_cast<ui::Widget*>(ui::Slider::create()); };
    const Loaded contentSize = [](ui::Widget* w) { return w->getContentSize(); };
    // For images that do not decide the widget's content size: the image is searched for among the
    // nodes below the widget.
    const Loaded renderer = [](ui::Widget* w) { return onlyRendererOf(w, VLSize(6, 4)); };
    const Loaded background = [](ui::Widget* w) {
        return static_cast<ui::Layout*>(w)->getBackGroundImageTextureSize();
    };
    // The setters are pointers to members of the base class, so one pointer can be called on
    // either reader and runs that reader's override. Both keys are spelled out because one cannot
    // be derived from the other: "progressBarData" goes with "progressBarFileName", not
    // "progressBar". The file defaults to the image, and the font row alone replaces it.
    const struct {
        Setter setter;
        Make make;
        const char* current;
        const char* old;
        Loaded loaded;
        const char* file = "img.png";
    } rows[] = {
        {&WPR::setPropsForButtonFromJsonDictionary, button, "normalData", "normal", contentSize},
        {&WPR::setPropsForButtonFromJsonDictionary, button, "pressedData", "pressed",
         [](ui::Widget* w) {
             // getVirtualRenderer gives the renderer of the current state, so the button must be
             // put into the pressed state before its size is read.
             w->setBrightStyle(ui::BRIGHT_HIGHLIGHT);
             return w->getVirtualRenderer()->getContentSize();
         }},
        {&WPR::setPropsForButtonFromJsonDictionary, button, "disabledData", "disabled",
         [](ui::Widget* w) {
             // Turning bright off selects the disabled renderer in the same way.
             w->setBright(false);
             return w->getVirtualRenderer()->getContentSize();
         }},
        {&WPR::setPropsForCheckBoxFromJsonDictionary, checkBox, "backGroundBoxData", "backGroundBox", contentSize},
        {&WPR::setPropsForCheckBoxFromJsonDictionary, checkBox, "backGroundBoxSelectedData", "backGroundBoxSelected",
         renderer},
        {&WPR::setPropsForCheckBoxFromJsonDictionary, checkBox, "frontCrossData", "frontCross", renderer},
        {&WPR::setPropsForCheckBoxFromJsonDictionary, checkBox, "backGroundBoxDisabledData", "backGroundBoxDisabled",
         renderer},
        {&WPR::setPropsForCheckBoxFromJsonDictionary, checkBox, "frontCrossDisabledData", "frontCrossDisabled",
         renderer},
        {&WPR::setPropsForSliderFromJsonDictionary, slider, "barFileNameData", "barFileName",
         [](ui::Widget* w) { return w->getVirtualRenderer()->getContentSize(); }},
        {&WPR::setPropsForSliderFromJsonDictionary, slider, "ballNormalData", "ballNormal", renderer},
        {&WPR::setPropsForSliderFromJsonDictionary, slider, "ballPressedData", "ballPressed", renderer},
        {&WPR::setPropsForSliderFromJsonDictionary, slider, "ballDisabledData", "ballDisabled", renderer},
        {&WPR::setPropsForSliderFromJsonDictionary, slider, "progressBarData", "progressBarFileName", renderer},
        {&WPR::setPropsForImageViewFromJsonDictionary, [] { return static_cast<ui::Widget*>(ui::ImageView::create()); },
         "fileNameData", "fileName", contentSize},
        {&WPR::setPropsForLoadingBarFromJsonDictionary,
         [] { return static_cast<ui::Widget*>(ui::LoadingBar::create()); }, "textureData", "texture", contentSize},
        {&WPR::setPropsForLabelBMFontFromJsonDictionary,
         [] { return static_cast<ui::Widget*>(ui::LabelBMFont::create()); }, "fileNameData", "fileName", contentSize,
         "font.fnt"},
        {&WPR::setPropsForLayoutFromJsonDictionary, [] { return static_cast<ui::Widget*>(ui::Layout::create()); },
         "backGroundImageData", "backGroundImage", background},
        {&WPR::setPropsForScrollViewFromJsonDictionary,
         [] { return static_cast<ui::Widget*>(ui::ScrollView::create()); }, "backGroundImageData", "backGroundImage",
         background},
    };
    for (const auto& row : rows) {
        // The font draws "A"; a slider at 100 shows its whole progress bar. The
        // current format loads the bar only beside the old key, as the old one does.
        const std::string common = R"({"text": "A", "percent": 100, )";
        // For the first row this gives {"text": "A", "percent": 100, "barFileName": "",
        // "normalData": {"resourceType": 0, "path": "img.png"}}.
        const std::string current = common + R"("barFileName": "", ")" + row.current +
                                    R"(": {"resourceType": 0, "path": ")" + row.file + R"("}})";
        // The old format names the file directly under its key: the first row gives "normal":
        // "img.png" after the shared part.
        const std::string old = common + R"(")" + row.old + R"(": ")" + row.file + R"("})";
        ui::Widget* widget = row.make();
        (reader.*row.setter)(widget, options(current.c_str()));
        EXPECT_TRUE(row.loaded(widget).equals(VLSize(6, 4))) << row.current;
        // A second widget, so that an image loaded by the current reader cannot satisfy the check
        // of the old one.
        widget = row.make();
        (oldReader.*row.setter)(widget, options(old.c_str()));
        EXPECT_TRUE(row.loaded(widget).equals(VLSize(6, 4))) << row.old;
    }
}

// The skipped atlas label names the reader that skipped it.
TEST_F(ImageKeysTest, ZeroCellAtlasLogNamesTheFormat)
{
    // Carries the file both as a plain name and as an object, so one snippet gives either format
    // an image to load and the item width of 0 is what stops it.
    const std::string zeroCell = R"({"stringValue": "1", "charMapFile": "img.png", "itemWidth": 0, "itemHeight": 4,
        "startCharMap": "0", "charMapFileData": {"resourceType": 0, "path": "img.png"}})";
    const struct {
        WidgetPropertiesReader* reader;
        const char* line;
    } cases[] = {
        {&reader, "WidgetPropertiesReader0300: atlas label with an item size of 0 skipped"},
        {&oldReader, "WidgetPropertiesReader0250: atlas label with an item size of 0 skipped"},
    };
    for (const auto& c : cases) {
        ui::LabelAtlas* atlas = ui::LabelAtlas::create();
        const std::string printed =
            printedBy([&] { c.reader->setPropsForLabelAtlasFromJsonDictionary(atlas, options(zeroCell.c_str())); });
        // Searches for the line instead of comparing the whole output, so other messages may be
        // printed around it.
        EXPECT_NE(std::string::npos, printed.find(c.line)) << printed;
        EXPECT_STREQ("", atlas->getStringValue());
    }
}

}  // namespace
}  // namespace vela::extension
