#include "Reader/WidgetReader/LabelAtlasReader/LabelAtlasReader.h"

#include "Studio/GUI/UIWidgets/UILabelAtlas.h"

#include "BlockImages.h"
#include "ScopedFileUtils.h"
#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {

// A character map of ten 24 x 32 cells under the resource root's ui/labels/.
class LabelAtlasReaderTest : public test::WidgetReaderTest {
protected:
    void SetUp() override
    {
        WidgetReaderTest::SetUp();
        files.resource("ui/labels/num.png", test::blockImagePng(240, 32, {{0, 0, 240, 32, 255, 255, 255}}));
    }

    // The text shown and the size of the renderer, which only a set atlas gives.
    static std::string shown(ui::LabelAtlas* atlas) { return atlas->getStringValue(); }
    static VLSize rendered(ui::LabelAtlas* atlas) { return atlas->getVirtualRenderer()->getContentSize(); }

    LabelAtlasReader* reader() { return LabelAtlasReader::getInstance(); }

    test::ScopedFileUtils files;
};

}  // namespace

TEST_F(LabelAtlasReaderTest, JsonSetsTheAtlasOnlyForAnImageFile)
{
    struct Case {
        const char* options;
        std::string text;
        VLSize size;
    };
    const Case cases[] = {
        {R"({"charMapFileData": {"resourceType": 0, "path": "labels/num.png"}, "startCharMap": "0"})",
         "0123456789",
         {240, 32}},
        {R"({"charMapFileData": {"path": "labels/num.png"}, "stringValue": "12", "itemWidth": 12,
            "itemHeight": 16, "startCharMap": "0"})",
         "12",
         {24, 16}},
        {R"({"charMapFileData": {"resourceType": 1, "path": "labels/num.png"}, "stringValue": "12"})", "", {0, 0}},
        // Nothing to cut the characters from: no path, or cells of no size.
        {R"({"charMapFileData": {"resourceType": 0}, "stringValue": "12"})", "", {0, 0}},
        {R"({"charMapFileData": {"path": "labels/num.png"}, "stringValue": "12", "itemWidth": 0})", "", {0, 0}},
        {R"({"charMapFileData": {"path": "labels/num.png"}, "stringValue": "12", "itemHeight": -4})", "", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::LabelAtlas* atlas = ui::LabelAtlas::create();
        reader()->setPropsFromJsonDictionary(atlas, json(c.options));
        EXPECT_EQ(shown(atlas), c.text);
        EXPECT_TRUE(rendered(atlas).equals(c.size));
    }
}

// An empty path names no file: the prefix alone (here the map image) is not loaded.
TEST_F(LabelAtlasReaderTest, JsonEmptyMapPathLoadsNothing)
{
    setPrefix("ui/labels/num.png");
    ui::LabelAtlas* atlas = ui::LabelAtlas::create();
    reader()->setPropsFromJsonDictionary(
        atlas, json(R"({"charMapFileData": {"resourceType": 0, "path": ""}, "stringValue": "12"})"));
    EXPECT_EQ(shown(atlas), "");
    EXPECT_TRUE(rendered(atlas).equals(VLSize(0, 0)));
}

TEST_F(LabelAtlasReaderTest, BinarySetsTheAtlasAfterTheWalkWithoutDefaults)
{
    struct Case {
        const char* options;
        std::string text;
        VLSize size;
    };
    const Case cases[] = {
        {R"({"charMapFileData": {"path": "labels/num.png", "plistFile": "", "resourceType": "0"},
            "itemWidth": "24.9", "itemHeight": "32", "startCharMap": "0", "stringValue": "123"})",
         "123",
         {72, 32}},
        {R"({"stringValue": "9", "itemWidth": "8", "itemHeight": "8", "startCharMap": "0",
            "charMapFileData": {"path": "labels/num.png", "plistFile": "", "resourceType": "0"}})",
         "9",
         {8, 8}},
        {R"({"charMapFileData": {"path": "labels/num.png", "plistFile": "", "resourceType": "1"},
            "itemWidth": "24", "itemHeight": "32", "stringValue": "1"})",
         "",
         {0, 0}},
        // Without a char map the atlas is set with no file, and shows nothing.
        {R"({"itemWidth": "24", "itemHeight": "32", "stringValue": "1"})", "", {0, 0}},
        {R"({"charMapFileData": {"path": "labels/num.png"}, "itemWidth": "24", "itemHeight": "32",
            "stringValue": "1"})",
         "",
         {0, 0}},
        // No cell size: the binary form has no 24 by 32 default.
        {R"({"charMapFileData": {"path": "labels/num.png", "plistFile": "", "resourceType": "0"},
            "stringValue": "1"})",
         "",
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::LabelAtlas* atlas = ui::LabelAtlas::create();
        const Binary b = binary(c.options);
        reader()->setPropsFromBinary(atlas, b.loader, b.options);
        EXPECT_EQ(shown(atlas), c.text);
        EXPECT_TRUE(rendered(atlas).equals(c.size));
    }
}

}  // namespace vela::extension
