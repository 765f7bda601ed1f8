/*
 * Checks which images CheckBoxReader gives a ui::CheckBox by drawing the box and reading pixels,
 * not by asking the widget. Each test loads one set of options and then passes the same box to
 * shows() several times, once for each look. Since the box carries its state from call to call,
 * shows() first resets brightness and selection and clears the canvas.
 */
#include "Reader/WidgetReader/CheckBoxReader/CheckBoxReader.h"

#include "Studio/GUI/UIWidgets/UICheckBox.h"

#include "WidgetReaderFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {

// Each image a colour of its own, read back at the box's centre (the 4 x 4
// cross over the background) and near its edge.
class CheckBoxReaderTest : public test::WidgetReaderTest {
protected:
    void SetUp() override
    {
        WidgetReaderTest::SetUp();
        addSolidFrame("box", 20, 20, 255, 0, 0);
        addSolidFrame("box-selected", 20, 20, 255, 255, 0);
        addSolidFrame("cross", 4, 4, 0, 255, 0);
        addSolidFrame("box-disabled", 20, 20, 0, 0, 255);
        addSolidFrame("cross-disabled", 4, 4, 255, 255, 255);
    }

    // The look of a fresh state: selected or not, pressed (highlighted) or dimmed.
    ::testing::AssertionResult shows(ui::CheckBox* box, bool selected, ui::BrightStyle style, const int centre[3],
                                     const int edge[3])
    {
        box->setBright(true);
        // Passing through the opposite state makes the next call a real change, whatever an
        // earlier check left behind.
        box->setSelectedState(!selected);
        box->setSelectedState(selected);
        // BRIGHT_NONE stands for the dimmed look here, which is reached through setBright and not
        // through a style.
        if (style == ui::BRIGHT_NONE) {
            box->setBright(false);
        } else {
            box->setBrightStyle(style);
        }
        // Without this, pixels from an earlier look would remain where the present one draws
        // nothing.
        clear();
        // Centred here, the 20 by 20 box spans 20 to 40 and the 4 by 4 cross 28 to 32, so (22, 22)
        // meets the box alone.
        box->setPosition(VLPoint(30, 30));
        box->visit();
        ::testing::AssertionResult inner = pixelIs(30, 30, centre[0], centre[1], centre[2]);
        return inner ? pixelIs(22, 22, edge[0], edge[1], edge[2]) : inner;
    }

    static constexpr int kRed[3] = {255, 0, 0};
    static constexpr int kYellow[3] = {255, 255, 0};
    static constexpr int kGreen[3] = {0, 255, 0};
    static constexpr int kBlue[3] = {0, 0, 255};
    static constexpr int kWhite[3] = {255, 255, 255};
    // The cleared background, expected where no image was loaded.
    static constexpr int kBlack[3] = {0, 0, 0};
};

}  // namespace

TEST_F(CheckBoxReaderTest, JsonLoadsTheImagesItNames)
{
    ui::CheckBox* box = ui::CheckBox::create();
    CheckBoxReader::getInstance()->setPropsFromJsonDictionary(
        box, json(R"({"backGroundBoxData": {"resourceType": 1, "path": "box"},
            "backGroundBoxSelectedData": {"resourceType": 1, "path": "box-selected"},
            "frontCrossData": {"resourceType": 1, "path": "cross"},
            "backGroundBoxDisabledData": {"resourceType": 1, "path": "box-disabled"}})"));
    EXPECT_TRUE(shows(box, false, ui::BRIGHT_NORMAL, kRed, kRed));
    EXPECT_TRUE(shows(box, true, ui::BRIGHT_NORMAL, kGreen, kRed));
    // The selected-box image is the pressed look of the box; a ticked box keeps the red one under
    // its cross.
    EXPECT_TRUE(shows(box, false, ui::BRIGHT_HIGHLIGHT, kYellow, kYellow));
    EXPECT_TRUE(shows(box, true, ui::BRIGHT_NONE, kBlue, kBlue));  // no disabled cross
}

// The crosses come before their boxes in these options, and both still end up drawn on top.
TEST_F(CheckBoxReaderTest, BinaryLoadsInFileOrderAndSkipsOtherTypes)
{
    ui::CheckBox* box = ui::CheckBox::create();
    const Binary b = binary(R"({"frontCrossDisabledData": {"path": "cross-disabled", "plistFile": "",
        "resourceType": "1"}, "frontCrossData": {"path": "cross", "plistFile": "", "resourceType": "1"},
        "backGroundBoxData": {"path": "box", "plistFile": "", "resourceType": "1"},
        "backGroundBoxDisabledData": {"path": "box-disabled", "plistFile": "", "resourceType": "1"},
        "backGroundBoxSelectedData": {"path": "box-selected", "plistFile": "", "resourceType": "2"}})");
    CheckBoxReader::getInstance()->setPropsFromBinary(box, b.loader, b.options);
    EXPECT_TRUE(shows(box, true, ui::BRIGHT_NORMAL, kGreen, kRed));
    EXPECT_TRUE(shows(box, true, ui::BRIGHT_NONE, kWhite, kBlue));
    // The normal box image does not stand in for the pressed one that was skipped.
    EXPECT_TRUE(shows(box, false, ui::BRIGHT_HIGHLIGHT, kBlack, kBlack));  // type 2: not loaded
}

}  // namespace vela::extension
