/*
 * Feeds layouts written on the spot, as JSON text or as binary exports, to the shared GUI reader
 * and checks the widgets, design sizes and messages that come out. The version text is weighed
 * into one number, which decides how the widget tree is read. The reader keeps state between
 * reads, such as design sizes by file name, so several tests read one name repeatedly with changed
 * contents. Input that cannot be read must give null and leave nothing of an earlier read behind.
 */
#include "Reader/GUIReader.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "VLDirector.h"

#include "UIReaderFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace vela::extension {
namespace {

using test::UIReaderTest;

TEST(GUIReaderVersion, FourNumbersWeighedByPlace)
{
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"1.2.0.0", 1200},
        {"0.2.5.0", 250},
        {"0.2.4.9", 249},
        {"1.10.0.0", 2000},
        {"1.2.3.4.5", 1234},
        {"0.2.5", 0},
        {"", 0},
        {"abcdefg", 0},
        // A part without a dot takes the rest less its last character.
        {"1234567", 1234567 * 1000 + 123456 * 100 + 12345 * 10 + 1234},
        {"7......", 7000},
        {"abcdef.", 0},
        // Wide numbers clamp instead of overflowing.
        {"9999999999999.0.0.0", 2147483647},
        {"-9999999999.0.0.0", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.number, GUIReader::shareReader()->getVersionInteger(c.text)) << c.text;
    }
    // Drops the shared reader this test has used, so that later tests start with a new one.
    GUIReader::purge();
}

// "DragPanel" makes a scroll view only in the old format; the current
// format's factory does not know it.
std::string dragPanelLayout(const char* versionMember)
{
    // The member is pasted in as it stands, so it must be empty or end with its own comma.
    return std::string("{") + versionMember +
           R"("designWidth": 100, "designHeight": 80, "widgetTree": {"classname": "DragPanel", "options": {}}})";
}

TEST_F(UIReaderTest, VersionPicksTheTreeReader)
{
    const struct {
        const char* member;
        bool old;
    } cases[] = {
        {"", true},
        {R"("version": null,)", true},
        {R"("version": "0.2.4.0",)", true},
        {R"("version": "0.2.4.9",)", true},
        {R"("version": "0.2.5",)", true},
        {R"("version": "0.2.5.0",)", false},
        {R"("version": "1.10.0.0",)", false},
    };
    for (const auto& c : cases) {
        // Each row overwrites the same file, so the reader must also notice that the contents have
        // changed.
        layout("ui/v.json", dragPanelLayout(c.member));
        ui::Widget* root = readJson("ui/v.json");
        // For the current format this only demands that no scroll view comes out; a null root
        // passes too.
        EXPECT_EQ(c.old, dynamic_cast<ui::ScrollView*>(root) != nullptr) << c.member;
    }
}

TEST_F(UIReaderTest, BinaryExportsOfTheOldFormatGiveNoWidget)
{
    // Holds the end of the root object with its closing brace; the opening brace and the version
    // are put before it below.
    const char* tree = R"("widgetTree": {"classname": "Panel", "options": {}}})";
    binaryLayout("ui/old.csb", std::string(R"({"version": "0.2.4.9", )") + tree, false);
    binaryLayout("ui/none.csb", std::string("{") + tree, false);
    binaryLayout("ui/new.csb", std::string(R"({"version": "0.2.5.0", )") + tree, false);
    // The same version in a JSON layout is still read by the old tree reader; a binary export has
    // no such way back.
    EXPECT_EQ(nullptr, readBinary("ui/old.csb"));
    EXPECT_EQ(nullptr, readBinary("ui/none.csb"));
    EXPECT_NE(nullptr, dynamic_cast<ui::Layout*>(readBinary("ui/new.csb")));
}

TEST_F(UIReaderTest, DesignSizesAreKeptByTheNameAsPassed)
{
    const char* tree = R"("widgetTree": {"classname": "Panel", "options": {}}})";
    layout("ui/a.json", std::string(R"({"version": "1.2.0.0", "designWidth": 960, "designHeight": 640, )") + tree);
    layout("ui/b.json", std::string(R"({"version": "1.2.0.0", "designWidth": 0, "designHeight": 640, )") + tree);
    GUIReader* reader = GUIReader::shareReader();

    ASSERT_NE(nullptr, readJson("ui/a.json"));
    // The path kept is the full directory of the file last read, with its closing slash.
    EXPECT_EQ(files.root() + "ui/", reader->getFilePath());
    EXPECT_TRUE(reader->getFileDesignSize("ui/a.json").equals(VLSize(960, 640)));
    // The lookup compares names as text: the full path leads to the same file but was never passed
    // to a read, so it gives zero.
    EXPECT_TRUE(reader->getFileDesignSize((files.root() + "ui/a.json").c_str()).equals(VLSize(0, 0)));

    // A width of 0 is refused although the height is good, and the window size then stands for
    // both sides.
    const std::string printed = printedBy([] { readJson("ui/b.json"); });
    EXPECT_NE(std::string::npos, printed.find("Read design size error!\n")) << printed;
    EXPECT_TRUE(reader->getFileDesignSize("ui/b.json").equals(VLDirector::sharedDirector()->getWinSize()));
    // The failed size of b.json must not disturb the entry of a.json.
    EXPECT_TRUE(reader->getFileDesignSize("ui/a.json").equals(VLSize(960, 640)));

    // Read again, the file's entry is replaced.
    layout("ui/a.json", std::string(R"({"version": "1.2.0.0", "designWidth": 480, "designHeight": 320, )") + tree);
    readJson("ui/a.json");
    EXPECT_TRUE(reader->getFileDesignSize("ui/a.json").equals(VLSize(480, 320)));

    GUIReader::purge();
    // The reader fetched after a purge starts without sizes or registered maps.
    EXPECT_TRUE(GUIReader::shareReader()->getFileDesignSize("ui/a.json").equals(VLSize(0, 0)));
    EXPECT_TRUE(GUIReader::shareReader()->getParseObjectMap().empty());
    EXPECT_TRUE(GUIReader::shareReader()->getParseCallBackMap().empty());
}

TEST_F(UIReaderTest, DesignSizesThatAreNoFiniteNumberStandForTheWindow)
{
    const char* tree = R"("widgetTree": {"classname": "Panel", "options": {}}})";
    const VLSize window = VLDirector::sharedDirector()->getWinSize();
    // The binary form is given its numbers as text, so it can carry "nan" and "inf", which JSON
    // has no literal for.
    binaryLayout("ui/nan.csb",
                 std::string(R"({"version": "1.2.0.0", "designWidth": "nan", "designHeight": "9", )") + tree, false);
    binaryLayout("ui/inf.csb",
                 std::string(R"({"version": "1.2.0.0", "designWidth": "9", "designHeight": "-inf", )") + tree, false);
    binaryLayout("ui/big.csb",
                 std::string(R"({"version": "1.2.0.0", "designWidth": "inf", "designHeight": "1e99", )") + tree, false);
    layout("ui/big.json", std::string(R"({"version": "1.2.0.0", "designWidth": 1e300, "designHeight": 9, )") + tree);
    GUIReader* reader = GUIReader::shareReader();
    ASSERT_NE(nullptr, readBinary("ui/nan.csb"));
    // One bad side is enough: the height of 9 is a proper number, yet the window replaces both.
    EXPECT_TRUE(reader->getFileDesignSize("ui/nan.csb").equals(window));
    ASSERT_NE(nullptr, readBinary("ui/inf.csb"));
    EXPECT_TRUE(reader->getFileDesignSize("ui/inf.csb").equals(window));
    // Beyond the float range a text clamps to the largest float.
    ASSERT_NE(nullptr, readBinary("ui/big.csb"));
    EXPECT_TRUE(reader->getFileDesignSize("ui/big.csb").equals(VLSize(FLT_MAX, FLT_MAX)));
    ASSERT_NE(nullptr, readJson("ui/big.json"));
    // 1e300 is a valid double but too large for a float. Here the window takes its place, whereas
    // the text "1e99" above was clamped.
    EXPECT_TRUE(reader->getFileDesignSize("ui/big.json").equals(window));
}

TEST_F(UIReaderTest, UnreadableJsonGivesNullAndOneLine)
{
    // Nested 100000 levels deep, enough to exhaust the stack of a parser that recurses without a
    // limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Rows with write set to false leave the file out. The row with the zero byte passes its
    // length, 19, because a string built from the bare literal would end at that byte.
    const struct {
        const char* what;
        std::string text;
        bool write;
    } cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"zero first byte", std::string("\0{\"widgetTree\": {}}", 19), true},
        {"cut short", R"({"version": "1.2.0.0", "widgetTree": {"classname": "Pan)", true},
        {"not an object", "[1, 2]", true},
        {"deeply nested", deep, true},
        {"text after the object", R"({"version": "1.2.0.0"} x)", true},
    };
    for (const auto& c : cases) {
        // Written and then removed, so that the file is surely absent for the "missing" row,
        // whatever the rows before it left.
        files.dir.write("res/ui/x.json", "");
        std::remove(files.dir.file("res/ui/x.json").c_str());
        if (c.write) {
            layout("ui/x.json", c.text);
        }
        // Starts as a non-null marker that is never dereferenced, so a null afterwards must have
        // come from readJson.
        ui::Widget* root = reinterpret_cast<ui::Widget*>(1);
        const std::string printed = printedBy([&] { root = readJson("ui/x.json"); });
        EXPECT_EQ(nullptr, root) << c.what;
        EXPECT_NE(std::string::npos, printed.find("read json file[ui/x.json] error!\n")) << c.what << ": " << printed;
        // A failed read records no design size, not even the window's.
        EXPECT_TRUE(GUIReader::shareReader()->getFileDesignSize("ui/x.json").equals(VLSize(0, 0))) << c.what;
    }
}

// The parsed form kept for a file serves only while the file's bytes are the same.
TEST_F(UIReaderTest, AFileReadAgainGivesTheTreeItsBytesNowHold)
{
    const auto tree = [](const char* name) {
        return std::string(R"({"version": "1.2.0.0", "widgetTree": {"classname": "Panel", "options": {"name": ")") +
               name + R"("}}})";
    };
    layout("ui/a.json", tree("first"));
    ui::Widget* once = readJson("ui/a.json");
    ui::Widget* again = readJson("ui/a.json");
    ASSERT_NE(nullptr, once);
    ASSERT_NE(nullptr, again);
    // Equal bytes may share the parsed form, but each read builds widgets of its own.
    EXPECT_NE(once, again);
    EXPECT_STREQ("first", once->getName());
    EXPECT_STREQ("first", again->getName());

    layout("ui/a.json", tree("second"));
    ui::Widget* changed = readJson("ui/a.json");
    ASSERT_NE(nullptr, changed);
    EXPECT_STREQ("second", changed->getName());

    // Broken contents must fail as such, and not fall back on the form kept from the last good
    // read.
    layout("ui/a.json", R"({"version": "1.2.0.0", "widgetTree": {"classname": "Pan)");
    const std::string printed = printedBy([] { EXPECT_EQ(nullptr, readJson("ui/a.json")); });
    EXPECT_NE(std::string::npos, printed.find("read json file[ui/a.json] error!\n")) << printed;

    // The same holds for a file that is gone. Afterwards the first contents must load again, so a
    // failure leaves no lasting mark on the name.
    std::remove(files.dir.file("res/ui/a.json").c_str());
    EXPECT_EQ(nullptr, readJson("ui/a.json"));
    layout("ui/a.json", tree("first"));
    ui::Widget* back = readJson("ui/a.json");
    ASSERT_NE(nullptr, back);
    EXPECT_STREQ("first", back->getName());
}

TEST_F(UIReaderTest, UnreadableBinaryGivesNull)
{
    rapidjson::Document document;
    document.Parse(R"({"version": "1.2.0.0", "widgetTree": {"classname": "Panel", "options": {}}})");
    // A complete export to cut from, so that the missing bytes are the only thing wrong with the
    // two shortened cases.
    const std::string whole = test::StudioBinaryWriter().write(document, true);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"shorter than the header", whole.substr(0, 40)},
        {"body cut short", whole.substr(0, whole.size() - 8)},
    };
    for (const auto& c : cases) {
        layout("ui/x.csb", c.bytes);
        EXPECT_EQ(nullptr, readBinary("ui/x.csb")) << c.what;
    }
    EXPECT_EQ(nullptr, readBinary("ui/missing.csb"));
    // A null name is answered with null by both readers and must not reach the file lookup as a
    // string.
    EXPECT_EQ(nullptr, readBinary(nullptr));
    EXPECT_EQ(nullptr, readJson(nullptr));
}

}  // namespace
}  // namespace vela::extension
