/*
 * Checks what LabelReader writes to a ui::Label from JSON and from binary options, and where the
 * two differ. JSON gives a missing text, font size, font name or touch scale flag its default,
 * while binary leaves text and font size alone. JSON prefixes only font names ending in ".ttf",
 * binary also a plain "Arial". Values set on the label beforehand show which properties a read
 * overwrote.
 */
#include "Reader/WidgetReader/LabelReader/LabelReader.h"

#include "Studio/GUI/UIWidgets/UILabel.h"

#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {

class LabelReaderTest : public test::WidgetReaderTest {
protected:
    LabelReader* reader() { return LabelReader::getInstance(); }
};

}  // namespace

TEST_F(LabelReaderTest, JsonDefaultsAndKeysReadOnlyWhenPresent)
{
    ui::Label* label = ui::Label::create();
    label->setTextAreaSize(VLSize(5, 6));
    label->setTextHorizontalAlignment(kVLTextAlignmentRight);
    label->setTextVerticalAlignment(kVLVerticalTextAlignmentBottom);
    label->setTouchScaleChangeEnabled(true);
    // "text" is present but null, which counts as missing: the default text is expected.
    reader()->setPropsFromJsonDictionary(label, json(R"({"areaWidth": 200, "text": null})"));
    EXPECT_STREQ(label->getStringValue(), "Text Label");
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_STREQ(label->getFontName(), "微软雅黑");
    // Unlike the alignments, this flag is written without its key, so the true set above is lost.
    EXPECT_FALSE(label->isTouchScaleChangeEnabled());
    EXPECT_TRUE(label->getTextAreaSize().equals(VLSize(5, 6)));  // one of the two keys only
    EXPECT_EQ(label->getTextHorizontalAlignment(), kVLTextAlignmentRight);
    EXPECT_EQ(label->getTextVerticalAlignment(), kVLVerticalTextAlignmentBottom);

    // The label is read a second time, so "vAlignment" 0 must replace the bottom alignment kept so
    // far.
    reader()->setPropsFromJsonDictionary(
        label, json(R"({"text": "hi", "fontSize": 12, "areaWidth": 200, "areaHeight": 40, "hAlignment": 1,
            "vAlignment": 0, "touchScaleEnable": true})"));
    EXPECT_STREQ(label->getStringValue(), "hi");
    EXPECT_EQ(label->getFontSize(), 12);
    EXPECT_TRUE(label->getTextAreaSize().equals(VLSize(200, 40)));
    EXPECT_EQ(label->getTextHorizontalAlignment(), kVLTextAlignmentCenter);
    EXPECT_EQ(label->getTextVerticalAlignment(), kVLVerticalTextAlignmentTop);
    EXPECT_TRUE(label->isTouchScaleChangeEnabled());
}

TEST_F(LabelReaderTest, JsonFontFilesEndingInTtfLieBesideTheLayout)
{
    // The ending is compared without regard to case and only at the very end: "A.TtF" gets the
    // prefix, "c.ttf.bak" does not, and a bare ".ttf" still does.
    const std::pair<const char*, const char*> cases[] = {
        {"fonts/title.ttf", "ui/fonts/title.ttf"},
        {"A.TtF", "ui/A.TtF"},
        {"b.otf", "b.otf"},
        {"c.ttf.bak", "c.ttf.bak"},
        {"Arial", "Arial"},
        {".ttf", "ui/.ttf"},
    };
    for (const auto& [name, expected] : cases) {
        ui::Label* label = ui::Label::create();
        const std::string options = std::string(R"({"fontName": ")") + name + "\"}";
        reader()->setPropsFromJsonDictionary(label, json(options.c_str()));
        EXPECT_STREQ(label->getFontName(), expected) << name;
    }
}

TEST_F(LabelReaderTest, BinaryHasNoDefaultsAndPrefixesEveryFontName)
{
    ui::Label* label = ui::Label::create();
    label->setText("own");
    label->setFontSize(9);
    label->setTouchScaleChangeEnabled(true);
    // "areaHeight" alone is applied here and joins the label's own width of 0; "true" is not "1"
    // and so reads as false.
    const Binary b = binary(R"({"fontName": "Arial", "areaHeight": "40", "touchScaleEnable": "true",
        "hAlignment": "2"})");
    reader()->setPropsFromBinary(label, b.loader, b.options);
    EXPECT_STREQ(label->getStringValue(), "own");
    EXPECT_EQ(label->getFontSize(), 9);
    EXPECT_STREQ(label->getFontName(), "ui/Arial");
    EXPECT_TRUE(label->getTextAreaSize().equals(VLSize(0, 40)));
    EXPECT_FALSE(label->isTouchScaleChangeEnabled());
    EXPECT_EQ(label->getTextHorizontalAlignment(), kVLTextAlignmentRight);

    // "areaWidth" joins the height left by the first read: 30 x 40.
    const Binary more = binary(R"({"text": "hi", "fontSize": "14", "areaWidth": "30"})");
    reader()->setPropsFromBinary(label, more.loader, more.options);
    EXPECT_STREQ(label->getStringValue(), "hi");
    EXPECT_EQ(label->getFontSize(), 14);
    EXPECT_TRUE(label->getTextAreaSize().equals(VLSize(30, 40)));
}

}  // namespace vela::extension
