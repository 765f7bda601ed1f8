/*
 * Reads bitmap-font labels from JSON and from the binary form and judges the outcome mainly by the
 * label's size. The fixture puts a two-letter font and its page image in place before a test and
 * empties the font cache after it. With the font loaded, "AB" measures 16 x 8; a new label whose
 * font was not loaded stays at 0 x 0, whatever its text.
 */
#include "Reader/WidgetReader/LabelBMFontReader/LabelBMFontReader.h"

#include "Studio/GUI/UIWidgets/UILabelBMFont.h"
#include "label_nodes/VLBMFontConfiguration.h"

#include "BlockImages.h"
#include "ScopedFileUtils.h"
#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {

// A and B, each 8 x 8 and advancing by 8, in ui/fonts/blocks.fnt under the resource root.
const char* const kBlocksFont =
    "info face=\"Blocks\" size=8 padding=0,0,0,0 spacing=0,0\n"
    "common lineHeight=8 base=8 scaleW=16 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"blocks.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=0\n"
    "char id=66 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=0\n";

class LabelBMFontReaderTest : public test::WidgetReaderTest {
protected:
    void SetUp() override
    {
        WidgetReaderTest::SetUp();
        // The page matches scaleW and scaleH of the font: A lies at x 0..8, B at x 8..16.
        files.resource("ui/fonts/blocks.png", test::blockImagePng(16, 8, {{0, 0, 16, 8, 255, 255, 255}}));
        files.resource("ui/fonts/blocks.fnt", kBlocksFont);
    }

    void TearDown() override
    {
        // A configuration parsed in one test must not serve the next one, so the cache is emptied
        // before the base class tears down.
        FNTConfigRemoveCache();
        WidgetReaderTest::TearDown();
    }

    LabelBMFontReader* reader() { return LabelBMFontReader::getInstance(); }

    test::ScopedFileUtils files;
};

}  // namespace

TEST_F(LabelBMFontReaderTest, JsonFontFileBesideTheLayoutAndTheDefaultText)
{
    ui::LabelBMFont* label = ui::LabelBMFont::create();
    reader()->setPropsFromJsonDictionary(label, json(R"({"fileNameData": {"resourceType": 0,
        "path": "fonts/blocks.fnt"}, "text": "AB"})"));
    EXPECT_TRUE(label->getSize().equals(VLSize(16, 8)));  // the font draws the text

    // Resource type 1 loads no font here although the path is the same, and the missing "text"
    // falls back to "Text Label".
    ui::LabelBMFont* noFont = ui::LabelBMFont::create();
    reader()->setPropsFromJsonDictionary(noFont, json(R"({"fileNameData": {"resourceType": 1,
        "path": "fonts/blocks.fnt"}})"));
    EXPECT_STREQ(noFont->getStringValue(), "Text Label");
    EXPECT_TRUE(noFont->getSize().equals(VLSize(0, 0)));
    reader()->setPropsFromJsonDictionary(noFont, json(R"({"fileNameData": {"resourceType": 0}, "text": "A"})"));
    EXPECT_TRUE(noFont->getSize().equals(VLSize(0, 0)));  // no path, no font
}

// An empty path names no file: the prefix alone (here a font file) is not loaded.
TEST_F(LabelBMFontReaderTest, JsonEmptyFontPathLoadsNothing)
{
    // The prefix is the full path of a real font, so prefix plus "" would load it and give 16 x 8.
    setPrefix("ui/fonts/blocks.fnt");
    ui::LabelBMFont* label = ui::LabelBMFont::create();
    reader()->setPropsFromJsonDictionary(label, json(R"({"fileNameData": {"resourceType": 0, "path": ""},
        "text": "AB"})"));
    EXPECT_TRUE(label->getSize().equals(VLSize(0, 0)));
}

TEST_F(LabelBMFontReaderTest, BinaryTextAndFontInEitherOrder)
{
    ui::LabelBMFont* label = ui::LabelBMFont::create();
    // "text" comes before the font, so it must still be laid out once the font arrives: 2 letters,
    // each 8 wide.
    Binary b = binary(R"({"text": "AB", "fileNameData": {"path": "fonts/blocks.fnt", "plistFile": "",
        "resourceType": "0"}})");
    reader()->setPropsFromBinary(label, b.loader, b.options);
    EXPECT_TRUE(label->getSize().equals(VLSize(16, 8)));

    // A short path names no font, and without "text" the label keeps its own.
    b = binary(R"({"fileNameData": {"path": "ab", "plistFile": "", "resourceType": "0"}})");
    reader()->setPropsFromBinary(label, b.loader, b.options);
    EXPECT_STREQ(label->getStringValue(), "AB");
    EXPECT_TRUE(label->getSize().equals(VLSize(16, 8)));
}

}  // namespace vela::extension
