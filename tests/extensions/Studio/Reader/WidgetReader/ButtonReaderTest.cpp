/*
 * Reads JSON and binary option sets into a ui::Button through ButtonReader and checks what the
 * button holds afterwards. Each test presets whatever it expects to survive, runs
 * setPropsFromJsonDictionary or setPropsFromBinary, then compares the button's getters with the
 * expected values. Images are checked by size: the fixture registers one frame per state, and
 * imageOf switches the button into a state to measure what it shows. The two forms differ in their
 * defaults, so a value missing from JSON and the same value missing from binary can give different
 * results.
 */
#include "Reader/WidgetReader/ButtonReader/ButtonReader.h"

#include "Studio/GUI/UIWidgets/UIButton.h"

#include "TempDir.h"
#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::extension {

namespace {

// The three state images differ in size, so the renderer of a state tells which image it shows.
class ButtonReaderTest : public test::WidgetReaderTest {
protected:
    void SetUp() override
    {
        WidgetReaderTest::SetUp();
        addSolidFrame("normal", 10, 10, 255, 0, 0);
        addSolidFrame("pressed", 20, 20, 0, 255, 0);
        addSolidFrame("disabled", 30, 30, 0, 0, 255);
    }

    // Puts the button into the wanted state, measures it, then returns it to bright and normal, so
    // calls can follow in any order. With bright false the style is ignored and the disabled image
    // is measured.
    static VLSize imageOf(ui::Button* button, ui::BrightStyle style, bool bright = true)
    {
        button->setBright(bright);
        if (bright) {
            button->setBrightStyle(style);
        }
        // Taken before the reset below, because the renderer returned depends on the button's
        // state at the time of the call.
        const VLSize size = button->getVirtualRenderer()->getContentSize();
        button->setBright(true);
        button->setBrightStyle(ui::BRIGHT_NORMAL);
        return size;
    }

    static bool colorIs(const vlColor3B& color, int r, int g, int b)
    {
        return color.r == r && color.g == g && color.b == b;
    }

    ButtonReader* reader() { return ButtonReader::getInstance(); }
};

}  // namespace

TEST_F(ButtonReaderTest, JsonTitleDefaultsAndKeysReadOnlyWhenPresent)
{
    ui::Button* button = ui::Button::create();
    button->setTitleText("kept");
    reader()->setPropsFromJsonDictionary(button, json("{}"));
    EXPECT_STREQ(button->getTitleText(), "kept");
    EXPECT_STREQ(button->getTitleFontName(), "微软雅黑");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 14);
    EXPECT_TRUE(colorIs(button->getTitleColor(), 255, 255, 255));
    EXPECT_FALSE(button->isScale9Enabled());

    // A green of 258 ends up as 2 (258 - 256) in its 8-bit channel, and the absent blue reads as
    // 255. An empty text is still a present key, so it replaces "kept".
    reader()->setPropsFromJsonDictionary(
        button, json(R"({"text": "", "textColorR": 1, "textColorG": 258, "fontSize": 20, "fontName": "Arial"})"));
    EXPECT_STREQ(button->getTitleText(), "");
    EXPECT_TRUE(colorIs(button->getTitleColor(), 1, 2, 255));
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 20);
    EXPECT_STREQ(button->getTitleFontName(), "Arial");
}

TEST_F(ButtonReaderTest, JsonNineSliceSizeNeedsBothKeys)
{
    struct Case {
        const char* options;
        VLSize size;
        VLRect capInsets;
    };
    // With nine-slice on and both sizes given, 40 by 50 wins over the common 5 by 6. Without
    // scale9Height the size stays 5 by 6, yet the insets are still overwritten, absent parts as 0.
    // Without scale9Enable the inset of 3 is ignored too.
    const Case cases[] = {
        {R"({"ignoreSize": false, "width": 5, "height": 6, "scale9Enable": true, "scale9Width": 40,
            "scale9Height": 50, "capInsetsX": 1, "capInsetsHeight": 2})",
         {40, 50},
         {1, 0, 0, 2}},
        {R"({"ignoreSize": false, "width": 5, "height": 6, "scale9Enable": true, "scale9Width": 40})",
         {5, 6},
         {0, 0, 0, 0}},
        {R"({"ignoreSize": false, "width": 5, "height": 6, "scale9Width": 40, "scale9Height": 50,
            "capInsetsX": 3})",
         {5, 6},
         {7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::Button* button = ui::Button::create();
        // No case names a 7, so insets left alone can be told from insets set to zero.
        button->setCapInsets(VLRect(7, 7, 7, 7));
        reader()->setPropsFromJsonDictionary(button, json(c.options));
        EXPECT_TRUE(button->getCustomSize().equals(c.size));
        EXPECT_TRUE(button->getCapInsetNormalRenderer().equals(c.capInsets));
        EXPECT_TRUE(button->getCapInsetDisabledRenderer().equals(c.capInsets));
    }
}

TEST_F(ButtonReaderTest, StateImagesFromBothForms)
{
    test::TempDir dir;
    // No registered frame is 12 by 12, so a normal image of that size must come from this file.
    dir.write("n.png", solidPng(12, 12, 255, 255, 255));
    setPrefix(dir.path() + "/");
    ui::Button* fromJson = ui::Button::create();
    reader()->setPropsFromJsonDictionary(fromJson, json(R"({"normalData": {"resourceType": 0, "path": "n.png"},
            "pressedData": {"resourceType": 1, "path": "pressed"},
            "disabledData": {"resourceType": 2, "path": "disabled"}})"));
    EXPECT_TRUE(imageOf(fromJson, ui::BRIGHT_NORMAL).equals(VLSize(12, 12)));
    EXPECT_TRUE(imageOf(fromJson, ui::BRIGHT_HIGHLIGHT).equals(VLSize(20, 20)));
    // Type 2 loads nothing, although a frame named "disabled" exists.
    EXPECT_TRUE(imageOf(fromJson, ui::BRIGHT_NORMAL, false).equals(VLSize(0, 0)));

    ui::Button* fromBinary = ui::Button::create();
    const Binary b = binary(R"({"disabledData": {"path": "disabled", "plistFile": "", "resourceType": "1"},
        "normalData": {"path": "n.png", "plistFile": "", "resourceType": "0"},
        "pressedData": {"path": "pr", "plistFile": "", "resourceType": "1"}})");
    reader()->setPropsFromBinary(fromBinary, b.loader, b.options);
    EXPECT_TRUE(imageOf(fromBinary, ui::BRIGHT_NORMAL).equals(VLSize(12, 12)));
    EXPECT_TRUE(imageOf(fromBinary, ui::BRIGHT_HIGHLIGHT).equals(VLSize(0, 0)));  // a path under 3 characters
    EXPECT_TRUE(imageOf(fromBinary, ui::BRIGHT_NORMAL, false).equals(VLSize(30, 30)));
}

TEST_F(ButtonReaderTest, BinaryNineSliceSizeAndTitleColourComeAfterTheEndStep)
{
    struct Case {
        const char* options;
        VLSize size;
        VLRect capInsets;
        vlColor3B title;
    };
    // Absent binary sizes count as 0, so nine-slice alone turns the common 5 by 6 into 0 by 0,
    // where JSON would keep it. The title colour is written in each case, with absent channels as
    // 255, so the preset 1, 2, 3 does not survive.
    const Case cases[] = {
        {R"({"ignoreSize": "0", "scale9Enable": "1", "scale9Width": "40", "scale9Height": "50", "width": "5",
            "height": "6", "capInsetsY": "3", "textColorG": "0"})",
         {40, 50},
         {0, 3, 0, 0},
         {255, 0, 255}},
        {R"({"ignoreSize": "0", "scale9Enable": "1", "width": "5", "height": "6"})",
         {0, 0},
         {0, 0, 0, 0},
         {255, 255, 255}},
        {R"({"ignoreSize": "0", "width": "5", "height": "6", "capInsetsY": "3"})",
         {5, 6},
         {7, 7, 7, 7},
         {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::Button* button = ui::Button::create();
        button->setCapInsets(VLRect(7, 7, 7, 7));
        button->setTitleColor(vlColor3B{1, 2, 3});
        button->setTitleFontName("Kept");
        button->setTitleFontSize(9);
        const Binary b = binary(c.options);
        reader()->setPropsFromBinary(button, b.loader, b.options);
        EXPECT_TRUE(button->getCustomSize().equals(c.size));
        EXPECT_TRUE(button->getCapInsetPressedRenderer().equals(c.capInsets));
        EXPECT_TRUE(colorIs(button->getTitleColor(), c.title.r, c.title.g, c.title.b));
        EXPECT_STREQ(button->getTitleFontName(), "Kept");  // no binary defaults
        EXPECT_FLOAT_EQ(button->getTitleFontSize(), 9);
    }
}

}  // namespace vela::extension
