/*
 * Compares the two forms that TextFieldReader accepts, starting from a field whose values are
 * known. JSON resets missing text, placeholder, font and flags to defaults, and reads the maximum
 * length and the password character only when their flags are on. Binary applies a value whether
 * or not its flag is set and leaves properties without a key as they were.
 */
#include "Reader/WidgetReader/TextFieldReader/TextFieldReader.h"

#include "Studio/GUI/UIWidgets/UITextField.h"

#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {

class TextFieldReaderTest : public test::WidgetReaderTest {
protected:
    // A field whose every property differs from the readers' defaults, its
    // length limit and password mode off.
    static ui::TextField* ownField()
    {
        ui::TextField* field = ui::TextField::create();
        field->setPlaceHolder("own");
        field->setText("mine");
        field->setFontSize(9);
        field->setFontName("Own");
        field->setTouchSize(VLSize(5, 6));
        field->setMaxLength(20);
        field->setPasswordStyleText("#");
        return field;
    }

    TextFieldReader* reader() { return TextFieldReader::getInstance(); }
};

}  // namespace

TEST_F(TextFieldReaderTest, JsonDefaultsAndKeysReadOnlyWithTheirFlag)
{
    ui::TextField* field = ownField();
    // Turned on first, so that the read has to switch both off when their keys are missing.
    field->setMaxLengthEnabled(true);
    field->setPasswordEnabled(true);
    // "maxLength" 3 and "passwordStyleText" "+" come without their flags and are ignored, which
    // leaves 20 and "#".
    reader()->setPropsFromJsonDictionary(field, json(R"({"touchSizeWidth": 40, "maxLength": 3,
        "passwordStyleText": "+", "fontName": null})"));
    EXPECT_STREQ(field->getPlaceHolder(), "inputs words here");
    EXPECT_STREQ(field->getStringValue(), "Text Field");
    EXPECT_EQ(field->getFontSize(), 20);
    EXPECT_STREQ(field->getFontName(), "微软雅黑");
    EXPECT_TRUE(field->getTouchSize().equals(VLSize(5, 6)));  // one of the two keys only
    EXPECT_FALSE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 20);
    EXPECT_FALSE(field->isPasswordEnabled());
    EXPECT_STREQ(field->getPasswordStyleText(), "#");

    // The flags are on but come without values: the limit falls back to 10, which cuts the 16
    // letters to "abcdefghij", and the password character to "*".
    reader()->setPropsFromJsonDictionary(field, json(R"({"touchSizeWidth": 40, "touchSizeHeight": 30,
        "maxLengthEnable": true, "passwordEnable": true, "fontName": "fonts/a.ttf", "text": "abcdefghijklmnop"})"));
    EXPECT_TRUE(field->getTouchSize().equals(VLSize(40, 30)));
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 10);
    EXPECT_STREQ(field->getStringValue(), "abcdefghij");
    EXPECT_TRUE(field->isPasswordEnabled());
    EXPECT_STREQ(field->getPasswordStyleText(), "*");
    EXPECT_STREQ(field->getFontName(), "fonts/a.ttf");  // never prefixed
}

TEST_F(TextFieldReaderTest, BinaryKeysApplyWhateverTheirFlagAndKeepTheRest)
{
    ui::TextField* field = ownField();
    // "touchSizeHeight" alone joins the field's own width of 5, where JSON wants both keys.
    const Binary b = binary(R"({"maxLength": "3", "passwordStyleText": "+", "touchSizeHeight": "30",
        "hAlignment": "2", "fontName": "fonts/a.ttf"})");
    reader()->setPropsFromBinary(field, b.loader, b.options);
    EXPECT_EQ(field->getMaxLength(), 3);
    EXPECT_FALSE(field->isMaxLengthEnabled());
    EXPECT_STREQ(field->getPasswordStyleText(), "+");
    EXPECT_FALSE(field->isPasswordEnabled());
    EXPECT_TRUE(field->getTouchSize().equals(VLSize(5, 30)));
    // Left without the prefix, as in JSON; LabelReader's binary form does add one.
    EXPECT_STREQ(field->getFontName(), "fonts/a.ttf");
    EXPECT_STREQ(field->getPlaceHolder(), "own");
    EXPECT_STREQ(field->getStringValue(), "mine");
    EXPECT_EQ(field->getFontSize(), 9);

    // The limit of 3 set by the first read is now enabled, and "t" fits it. "true" does not count
    // as on, while the "1" of "maxLengthEnable" does.
    const Binary more = binary(R"({"placeHolder": "p", "text": "t", "fontSize": "11", "maxLengthEnable": "1",
        "passwordEnable": "true", "touchSizeWidth": "7"})");
    reader()->setPropsFromBinary(field, more.loader, more.options);
    EXPECT_STREQ(field->getPlaceHolder(), "p");
    EXPECT_STREQ(field->getStringValue(), "t");
    EXPECT_EQ(field->getFontSize(), 11);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_FALSE(field->isPasswordEnabled());
    EXPECT_TRUE(field->getTouchSize().equals(VLSize(7, 30)));
}

}  // namespace vela::extension
