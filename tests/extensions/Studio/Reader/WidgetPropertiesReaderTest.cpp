/*
 * Writes layouts given as JSON text to files, reads them back through the full reader and checks
 * the widgets and shared state that result. A test stores its text with layout or binaryLayout,
 * reads it with readJson or readBinary, and then looks at the returned root and at what GUIReader,
 * the sprite frame cache or ActionManager now hold. Those three are shared objects that outlive a
 * read, so some checks depend on the file name used or on clearing a cache first. currentLayout
 * wraps a tree in the versioned format, while texts without "version" exercise the old one.
 */
#include "Reader/WidgetPropertiesReader.h"

#include "Action/ActionManager.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/System/UIHelper.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

#include "ArmatureFixtures.h"
#include "ImageEncoders.h"
#include "UIReaderFixtures.h"

#include <png.h>

#include <gtest/gtest.h>

#include <string>

namespace vela::extension {
namespace {

using test::UIReaderTest;
using WPR = WidgetPropertiesReader;

// Widget class and reader name come from two separate mappings. "TextArea" becomes the class
// "Label" but keeps "TextAreaReader", while "LabelArea" has no widget class of its own yet maps to
// "LabelReader".
TEST(WidgetPropertiesReaderNames, ClassNamesGiveWidgetAndReaderNames)
{
    EXPECT_EQ("Layout", WPR::getGUIClassName("Panel"));
    EXPECT_EQ("Label", WPR::getGUIClassName("TextArea"));
    EXPECT_EQ("Button", WPR::getGUIClassName("TextButton"));
    EXPECT_EQ("LabelArea", WPR::getGUIClassName("LabelArea"));
    EXPECT_EQ("LayoutReader", WPR::getWidgetReaderClassName(std::string("Panel")));
    EXPECT_EQ("LabelReader", WPR::getWidgetReaderClassName(std::string("LabelArea")));
    EXPECT_EQ("ButtonReader", WPR::getWidgetReaderClassName(std::string("TextButton")));
    EXPECT_EQ("TextAreaReader", WPR::getWidgetReaderClassName(std::string("TextArea")));
    EXPECT_EQ("SliderReader", WPR::getWidgetReaderClassName(std::string("Slider")));
    // A name that stands for no class gives null instead of some default widget; the tree readers
    // then have to leave that node out.
    EXPECT_EQ(nullptr, WPR::createGUI("LabelArea"));
    EXPECT_EQ(nullptr, WPR::createGUI(""));
}

TEST_F(UIReaderTest, WidgetsGiveTheReaderOfTheirMostDerivedClass)
{
    // Classes overlap, since a scroll view is also a layout, so the lookup has to test the derived
    // class before its base. A plain widget falls through to "WidgetReader", and null gives an
    // empty name.
    const struct {
        ui::Widget* widget;
        const char* reader;
    } cases[] = {
        {ui::Button::create(), "ButtonReader"},
        {ui::CheckBox::create(), "CheckBoxReader"},
        {ui::ImageView::create(), "ImageViewReader"},
        {ui::LabelAtlas::create(), "LabelAtlasReader"},
        {ui::LabelBMFont::create(), "LabelBMFontReader"},
        {ui::Label::create(), "LabelReader"},
        {ui::LoadingBar::create(), "LoadingBarReader"},
        {ui::Slider::create(), "SliderReader"},
        {ui::TextField::create(), "TextFieldReader"},
        {ui::ListView::create(), "ListViewReader"},
        {ui::PageView::create(), "PageViewReader"},
        {ui::ScrollView::create(), "ScrollViewReader"},
        {ui::Layout::create(), "LayoutReader"},
        {ui::Widget::create(), "WidgetReader"},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reader, WPR::getWidgetReaderClassName(c.widget));
    }
}

// A current-format file around one root node.
std::string currentLayout(const std::string& top, const std::string& tree)
{
    return R"({"version": "1.2.0.0", )" + top + R"("widgetTree": )" + tree + "}";
}

TEST_F(UIReaderTest, TopLevelKeysPresentMissingOrNull)
{
    // The design size recorded for a file falls back to this window size when its width or height
    // is 0, missing or null.
    const VLSize window = VLDirector::sharedDirector()->getWinSize();
    const char* panel = R"({"classname": "Panel", "options": {}})";
    // design is the size recorded for the file, rootSize the content size of the root, and message
    // whether the size error is printed. The first two can differ: a width of 0 with a height of
    // 640 records the window size, but the root still gets 0 x 640. Rows without a root leave
    // rootSize empty, as it is not compared.
    const struct {
        const char* what;
        std::string text;
        bool root;
        VLSize design;
        VLSize rootSize;
        bool message;
    } cases[] = {
        {"all present",
         currentLayout(R"("textures": [], "designWidth": 960, "designHeight": 640, "animation": {},)", panel), true,
         VLSize(960, 640), VLSize(960, 640), false},
        {"width 0", currentLayout(R"("designWidth": 0, "designHeight": 640,)", panel), true, window, VLSize(0, 640),
         true},
        {"width missing", currentLayout(R"("designHeight": 640,)", panel), true, window, VLSize(0, 640), true},
        {"height null", currentLayout(R"("designWidth": 960, "designHeight": null,)", panel), true, window,
         VLSize(960, 0), true},
        {"textures and animation null",
         currentLayout(R"("textures": null, "animation": null, "designWidth": 9, "designHeight": 8,)", panel), true,
         VLSize(9, 8), VLSize(9, 8), false},
        {"textures not strings",
         currentLayout(R"("textures": [null, 3, ""], "designWidth": 9, "designHeight": 8,)", panel), true, VLSize(9, 8),
         VLSize(9, 8), false},
        {"tree missing", R"({"version": "1.2.0.0", "designWidth": 9, "designHeight": 8})", false, VLSize(9, 8),
         VLSize(), false},
        {"tree null", currentLayout(R"("designWidth": 9, "designHeight": 8,)", "null"), false, VLSize(9, 8), VLSize(),
         false},
        {"tree not an object", currentLayout(R"("designWidth": 9, "designHeight": 8,)", "[1]"), false, VLSize(9, 8),
         VLSize(), false},
        {"no class name", currentLayout(R"("designWidth": 9, "designHeight": 8,)", R"({"options": {}})"), false,
         VLSize(9, 8), VLSize(), false},
        {"options missing", currentLayout(R"("designWidth": 9, "designHeight": 8,)", R"({"classname": "Panel"})"), true,
         VLSize(9, 8), VLSize(9, 8), false},
        {"children null",
         currentLayout(R"("designWidth": 9, "designHeight": 8,)", R"({"classname": "Panel", "children": null})"), true,
         VLSize(9, 8), VLSize(9, 8), false},
    };
    for (const auto& c : cases) {
        // The rows all reuse one file name, so each read also has to replace the design size
        // recorded by the row before.
        layout("ui/k.json", c.text);
        ui::Widget* root = nullptr;
        // printedBy returns the printed text, so the root is handed out through the captured
        // variable.
        const std::string printed = printedBy([&] { root = readJson("ui/k.json"); });
        EXPECT_EQ(c.root, root != nullptr) << c.what;
        // Checked for rows without a root too: the design size is recorded even when the tree is
        // missing or unusable.
        EXPECT_TRUE(GUIReader::shareReader()->getFileDesignSize("ui/k.json").equals(c.design)) << c.what;
        // Compared in both directions, so a message that appears where none is expected fails as
        // well.
        EXPECT_EQ(c.message, printed.find("Read design size error!") != std::string::npos) << c.what;
        if (root) {
            EXPECT_TRUE(root->getContentSize().equals(c.rootSize))
                << c.what << ": " << root->getContentSize().width << " x " << root->getContentSize().height;
        }
    }
}

TEST_F(UIReaderTest, ChildrenGoWhereTheirContainerWantsThem)
{
    // The root lists five children, and each tests another rule: pages, list items, scrolled
    // content, an unknown class, and a text whose "customProperty" is not valid JSON.
    layout("ui/c.json", currentLayout(R"("designWidth": 9, "designHeight": 8,)", R"({"classname": "Panel",
        "children": [
            {"classname": "PageView", "options": {"name": "pages"}, "children": [
                {"classname": "Panel", "options": {"name": "p1"}},
                {"classname": "Button", "options": {"name": "not a page"}},
                {"classname": "Layout", "options": {"name": "p2"}}]},
            {"classname": "ListView", "options": {"name": "list"}, "children": [
                {"classname": "Button"}, {"classname": "LabelArea"}, {"classname": "ImageView"},
                {"classname": "TextButton"}]},
            {"classname": "ScrollView", "options": {"name": "scroll"}, "children": [
                {"classname": "ImageView", "options": {"name": "inside"}}]},
            {"classname": "Unknown", "children": [{"classname": "Button", "options": {"name": "orphan"}}]},
            {"classname": "TextArea", "options": {"name": "area", "text": "hi", "customProperty": "{not json"}}
        ]})"));
    ui::Widget* root = readJson("ui/c.json");
    ASSERT_NE(nullptr, root);
    // Five are listed, but the one of class "Unknown" creates no widget.
    EXPECT_EQ(4u, root->getChildrenCount());

    auto* pages = dynamic_cast<ui::PageView*>(root->getChildByName("pages"));
    ASSERT_NE(nullptr, pages);
    // A page view takes only layouts as pages. The button between them is left out, and "p2" moves
    // up to index 1.
    ASSERT_EQ(2u, pages->getPages()->count());
    EXPECT_STREQ("p1", static_cast<ui::Widget*>(pages->getPages()->objectAtIndex(0))->getName());
    EXPECT_STREQ("p2", static_cast<ui::Widget*>(pages->getPages()->objectAtIndex(1))->getName());

    auto* list = dynamic_cast<ui::ListView*>(root->getChildByName("list"));
    ASSERT_NE(nullptr, list);
    // Four are listed; "LabelArea" creates no widget and leaves no gap. The items have no
    // "options", which does not keep them from being added.
    EXPECT_EQ(3u, list->getItems()->count());

    auto* scroll = dynamic_cast<ui::ScrollView*>(root->getChildByName("scroll"));
    ASSERT_NE(nullptr, scroll);
    // A scroll view's children belong to its inner container, the part that moves, so that is
    // where to look for them.
    EXPECT_NE(nullptr, scroll->getInnerContainer()->getChildByName("inside"));

    // The children of a node that could not be created are dropped with it and not handed to its
    // parent.
    EXPECT_EQ(nullptr, ui::UIHelper::seekWidgetByName(root, "orphan"));
    // The unparsable "customProperty" does not stop the widget from being created and added.
    EXPECT_NE(nullptr, dynamic_cast<ui::Label*>(root->getChildByName("area")));
}

// Panels nested `levels` deep, each named by its depth.
std::string nested(int levels)
{
    std::string tree;
    for (int i = 0; i < levels; ++i) {
        // Opens one panel per level and leaves its child list open for the next. nested(2) gives
        // panel "0" holding panel "1", whose own list is empty.
        tree += R"({"classname": "Panel", "options": {"name": ")" + std::to_string(i) + R"("}, "children": [)";
    }
    for (int i = 0; i < levels; ++i) {
        tree += "]}";
    }
    return tree;
}

int depthOf(ui::Widget* widget)
{
    // Follows the first child only, which is enough for the single chain that nested builds. The
    // root counts as 1, and a null root gives 0, so a failed read cannot pass for a cut tree.
    int depth = 0;
    for (; widget; ++depth) {
        VLArray* children = widget->getChildren();
        widget = children && children->count() ? static_cast<ui::Widget*>(children->objectAtIndex(0)) : nullptr;
    }
    return depth;
}

// Levels beyond the limit are dropped while the upper part is still returned. The binary file has
// just 100 levels, so a kMaxTreeDepth above 100 would make its check fail and call for a deeper
// tree.
TEST_F(UIReaderTest, DeepTreesAreCutAtTheDepthLimit)
{
    layout("ui/deep.json", currentLayout(R"("designWidth": 9, "designHeight": 8,)", nested(500)));
    binaryLayout("ui/deep.csb", currentLayout(R"("designWidth": 9, "designHeight": 8,)", nested(100)), false);
    EXPECT_EQ(WPR::kMaxTreeDepth, depthOf(readJson("ui/deep.json")));
    EXPECT_EQ(WPR::kMaxTreeDepth, depthOf(readBinary("ui/deep.csb")));
    // Without "version" the file goes through the old format's reader, which has to keep the same
    // limit.
    layout("ui/deep.json", R"({"designWidth": 9, "designHeight": 8, "widgetTree": )" + nested(500) + "}");
    EXPECT_EQ(WPR::kMaxTreeDepth, depthOf(readJson("ui/deep.json")));
}

// The same tree is stored once behind the design size and once in front of it, because a binary
// file's members take effect in the order in which they are stored.
TEST_F(UIReaderTest, BinaryMembersCountInFileOrder)
{
    const VLSize window = VLDirector::sharedDirector()->getWinSize();
    // The string between the two objects is no widget node and is skipped, so two items remain.
    const char* list = R"({"classname": "ListView", "options": {}, "children": [
        {"classname": "Button"}, "text", {"classname": "ImageView"}]})";
    binaryLayout(
        "ui/before.csb",
        R"({"version": "1.2.0.0", "designWidth": 960, "designHeight": 640, "widgetTree": )" + std::string(list) + "}",
        true);
    binaryLayout("ui/after.csb",
                 R"({"version": "1.2.0.0", "widgetTree": )" + std::string(list) +
                     R"(, "designWidth": 960, "designHeight": 640})",
                 false);
    GUIReader* reader = GUIReader::shareReader();

    auto* before = dynamic_cast<ui::ListView*>(readBinary("ui/before.csb"));
    ASSERT_NE(nullptr, before);
    EXPECT_EQ(2u, before->getItems()->count());
    EXPECT_TRUE(reader->getFileDesignSize("ui/before.csb").equals(VLSize(960, 640)));
    // Reading a file also sets the reader's folder, with the trailing slash, so that relative
    // paths can be appended to it.
    EXPECT_EQ(files.root() + "ui/", reader->getFilePath());

    // The size stored behind the tree is not picked up, and the window size is recorded instead.
    // Unlike a missing size in a JSON file, this prints no error.
    const std::string printed = printedBy([&] { EXPECT_NE(nullptr, readBinary("ui/after.csb")); });
    EXPECT_TRUE(reader->getFileDesignSize("ui/after.csb").equals(window));
    EXPECT_EQ(std::string::npos, printed.find("Read design size error!"));
}

// Only a layout root without a size is given the design size, and only the one read before "widgetTree".
TEST_F(UIReaderTest, BinaryRootTakesTheDesignSizeOnlyAsALayoutAfterTheSize)
{
    // The pieces carry no outer commas, so each row below puts its own between them.
    const std::string size = R"("designWidth": 960, "designHeight": 640)";
    const std::string panel = R"({"classname": "Panel", "options": {}})";
    const std::string image = R"({"classname": "ImageView", "options": {}})";
    // The first two rows differ in the order of the members alone, and the first and third in the
    // class of the root alone. A failing row thus points to the condition that broke.
    const struct {
        const char* what;
        std::string text;
        VLSize rootSize;
    } cases[] = {
        {"layout after the size", R"({"version": "1.2.0.0", )" + size + R"(, "widgetTree": )" + panel + "}",
         VLSize(960, 640)},
        {"layout before the size", R"({"version": "1.2.0.0", "widgetTree": )" + panel + ", " + size + "}",
         VLSize(0, 0)},
        {"image after the size", R"({"version": "1.2.0.0", )" + size + R"(, "widgetTree": )" + image + "}",
         VLSize(0, 0)},
    };
    for (const auto& c : cases) {
        binaryLayout("ui/root.csb", c.text, false);
        ui::Widget* root = readBinary("ui/root.csb");
        ASSERT_NE(nullptr, root) << c.what;
        // Looks at the size given to the widget, not at its content size, to show whether the
        // design size was handed on.
        EXPECT_TRUE(root->getCustomSize().equals(c.rootSize))
            << c.what << ": " << root->getCustomSize().width << " x " << root->getCustomSize().height;
    }
}

TEST_F(UIReaderTest, SpriteSheetsComeFromTheLayoutsFolder)
{
    // The sheet is 8 x 4, while the image taken from it below is expected to be 4 x 4, so showing
    // the whole texture by mistake would fail the check.
    test::PngFixture png;
    png.width = 8;
    png.height = 4;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    png.rows.assign(8 * 4 * 4, 255);
    files.resource("ui/sheets/a.png", test::encodePng(png));
    files.resource("ui/sheets/a.plist", test::kRigPlist);
    const std::string image = R"({"classname": "ImageView", "options": {"fileNameData": {"path": "green.png",
        "plistFile": "", "resourceType": 1}}})";
    // The texture paths are relative to ui/, the folder of the layouts. The old format marks a
    // frame name with "useMergedTexture" where the current one uses resource type 1.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"ui/current.json", currentLayout(R"("textures": ["sheets/a.plist"],)", image)},
        {"ui/old.json", R"({"textures": ["sheets/a.plist"], "widgetTree": {"classname": "ImageView",
            "options": {"fileName": "green.png", "useMergedTexture": true}}})"},
        {"ui/binary.csb", currentLayout(R"("textures": ["sheets/a.plist"],)", image)},
    };
    for (const auto& c : cases) {
        // Emptied before each row. Otherwise the frames loaded by the first row would still be
        // there and the later rows would pass without loading anything.
        VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        const bool binary = std::string(c.name).find(".csb") != std::string::npos;
        if (binary) {
            binaryLayout(c.name, c.text, false);
        } else {
            layout(c.name, c.text);
        }
        ui::Widget* root = binary ? readBinary(c.name) : readJson(c.name);
        ASSERT_NE(nullptr, root) << c.name;
        // No widget uses "red.png", so finding it shows that the sheet was loaded as a whole
        // through "textures".
        EXPECT_NE(nullptr, VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("red.png")) << c.name;
        EXPECT_TRUE(root->getContentSize().equals(VLSize(4, 4))) << c.name;
    }
}

// Actions are looked up by the bare file name, "anim.json" for "ui/anim.json", so files of the
// same name in different folders would share one entry.
TEST_F(UIReaderTest, AnimationsAreFiledUnderTheFileOnEveryRead)
{
    const std::string top = R"("designWidth": 9, "designHeight": 8,)";
    const char* tree = R"({"classname": "Panel", "options": {"actiontag": 5}})";
    const std::string animated =
        currentLayout(top + R"("animation": {"actionlist": [{"name": "enter", "actionnodelist": []}]},)", tree);
    // This shared manager keeps its lists from one read to the next, which is why a later read has
    // to replace what an earlier one filed.
    ActionManager* actions = ActionManager::shareManager();

    layout("ui/anim.json", animated);
    ASSERT_NE(nullptr, readJson("ui/anim.json"));
    EXPECT_NE(nullptr, actions->getActionByName("anim.json", "enter"));
    // Read again without "animation", the file's list is replaced by an empty one.
    layout("ui/anim.json", currentLayout(top, tree));
    ASSERT_NE(nullptr, readJson("ui/anim.json"));
    EXPECT_EQ(nullptr, actions->getActionByName("anim.json", "enter"));

    // The binary file has its own extension and so its own entry; the empty list now filed under
    // "anim.json" does not affect it.
    binaryLayout("ui/anim.csb", animated, true);
    ASSERT_NE(nullptr, readBinary("ui/anim.csb"));
    EXPECT_NE(nullptr, actions->getActionByName("anim.csb", "enter"));

    // The old format files its actions too, and an action without "actionnodelist" is still
    // registered under its name.
    layout("ui/old.json", R"({"designWidth": 9, "designHeight": 8, "widgetTree": {"classname": "Panel"},
        "animation": {"actionlist": [{"name": "old"}]}})");
    ASSERT_NE(nullptr, readJson("ui/old.json"));
    EXPECT_NE(nullptr, actions->getActionByName("old.json", "old"));
}

// A current-format layout read from its file and drawn: the image path of
// resource type 0 is relative to the folder the layout was found in.
TEST_F(UIReaderTest, LayoutReadFromFileDraws)
{
    test::PngFixture png;
    png.width = 8;
    png.height = 8;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    // 8 x 8 is 64 pixels, each appended as opaque blue in RGBA order.
    for (int i = 0; i < 64; ++i) {
        png.rows.insert(png.rows.end(), {0, 0, 255, 255});
    }
    files.resource("ui/img/blue.png", test::encodePng(png));
    // This image exists as a sprite frame only. Together with the blue file, the scene draws
    // through both resource types.
    addSolidFrame("red.png", 4, 4, 255, 0, 0);
    layout("ui/draw.json", currentLayout(R"("designWidth": 64, "designHeight": 64,)", R"({"classname": "Panel",
        "options": {"width": 64, "height": 64, "colorType": 0}, "children": [
            {"classname": "ImageView", "options": {"x": 40, "y": 20,
                "fileNameData": {"path": "img/blue.png", "plistFile": "", "resourceType": 0}}},
            {"classname": "ImageView", "options": {"x": 10, "y": 50, "scaleX": 2, "scaleY": 2,
                "fileNameData": {"path": "red.png", "plistFile": "", "resourceType": 1}}}]})"));
    ui::Widget* root = readJson("ui/draw.json");
    ASSERT_NE(nullptr, root);
    // The tree belongs to no running scene, so the test enters and leaves it by hand around the
    // single drawing pass.
    root->onEnter();
    root->visit();
    root->onExit();
    // The blue image is centred on (40, 20) and covers 36 to 44 across and 16 to 24 up. (37, 17)
    // lies just inside a corner and (45, 20) just outside, where it stays black because colour
    // type 0 draws no background.
    EXPECT_TRUE(pixelIs(40, 20, 0, 0, 255));
    EXPECT_TRUE(pixelIs(37, 17, 0, 0, 255));
    EXPECT_TRUE(pixelIs(45, 20, 0, 0, 0));
    // Scaled by 2, the 4 x 4 frame covers 6 to 14 and 46 to 54 around (10, 50). Without the scale
    // it would end at 8 and 12 across, and both red points would miss it.
    EXPECT_TRUE(pixelIs(7, 47, 255, 0, 0));
    EXPECT_TRUE(pixelIs(13, 53, 255, 0, 0));
    EXPECT_TRUE(pixelIs(16, 56, 0, 0, 0));
}

}  // namespace
}  // namespace vela::extension
