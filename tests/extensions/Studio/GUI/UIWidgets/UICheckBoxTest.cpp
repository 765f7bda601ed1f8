/*
 * Checks CheckBox by colour and by event order. The fixture loads a differently coloured image for
 * each part of the box, and shows reads one pixel at the centre, where the cross lies, and one
 * near the edge, where the background is seen. Both listeners write to one recorder, so a test can
 * compare how touch events and state changes interleave. Touches reach the box after a test has
 * added it to a TouchGroup; the tests that set the state from code do without one.
 */
#include "Studio/GUI/UIWidgets/UICheckBox.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "touch_dispatcher/VLTouch.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::ui {

namespace {
// Records touch and check box events in one sequence.
class CheckBoxRecorder : public VLObject {
public:
    // Touch types are stored by number, as in "touch:0" for a begin, "touch:1" for a move and
    // "touch:2" for a release on the box.
    void onTouch(VLObject*, TouchEventType type) { events.push_back("touch:" + std::to_string(type)); }
    void onCheck(VLObject*, CheckBoxEventType type)
    {
        // Any type other than SELECTED is written down as "unselected".
        events.push_back(type == CHECKBOX_STATE_EVENT_SELECTED ? "selected" : "unselected");
    }
    std::vector<std::string> events;
};

// Each image a colour of its own: which shows is read back at the box's
// centre (the cross, 4 x 4, over the backgrounds) and near its edge.
class UICheckBoxTest : public test::UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        addSolidFrame("bg", 20, 20, 255, 0, 0);
        addSolidFrame("bg-selected", 20, 20, 255, 255, 0);
        addSolidFrame("cross", 4, 4, 0, 255, 0);
        addSolidFrame("bg-disabled", 20, 20, 0, 0, 255);
        addSolidFrame("cross-disabled", 4, 4, 255, 255, 255);
        // Larger than the 20 x 20 background, so a size wrongly taken from the cross would show.
        addSolidFrame("big", 60, 60, 0, 0, 0);
        box = CheckBox::create();
        box->loadTextures("bg", "bg-selected", "cross", "bg-disabled", "cross-disabled", UI_TEX_TYPE_PLIST);
        box->setPosition(VLPoint(30, 30));  // the box spans 20..40
        box->addTouchEventListener(&recorder, toucheventselector(CheckBoxRecorder::onTouch));
        box->addEventListenerCheckBox(&recorder, checkboxselectedeventselector(CheckBoxRecorder::onCheck));
    }

    // The colours at the centre and near the edge.
    ::testing::AssertionResult shows(const int centre[3], const int edge[3])
    {
        clear();
        box->visit();
        ::testing::AssertionResult inner = pixelIs(30, 30, centre[0], centre[1], centre[2]);
        // The edge is read only when the centre matched; otherwise the centre's own failure is
        // returned, so the message names the pixel that was wrong. (22, 22) lies in the box but
        // outside the cross, which spans 28..32.
        return inner ? pixelIs(22, 22, edge[0], edge[1], edge[2]) : inner;
    }

    // Sends a move to the release point before the release, so a tap records "touch:1" even when
    // it stays on the box.
    void tap(TouchGroup* group, float x, float y, float releaseX, float releaseY)
    {
        touch.setTouchInfo(0, x, y);
        group->vlTouchBegan(&touch, nullptr);
        touch.setTouchInfo(0, releaseX, releaseY);
        group->vlTouchMoved(&touch, nullptr);
        group->vlTouchEnded(&touch, nullptr);
    }

    static constexpr int kRed[3] = {255, 0, 0};
    static constexpr int kYellow[3] = {255, 255, 0};
    static constexpr int kGreen[3] = {0, 255, 0};
    static constexpr int kBlue[3] = {0, 0, 255};
    static constexpr int kWhite[3] = {255, 255, 255};

    CheckBox* box = nullptr;
    CheckBoxRecorder recorder;
    VLTouch touch;
};
}  // namespace

TEST_F(UICheckBoxTest, StartsUnselectedAndCodeSetsTheStateWithoutEvents)
{
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_TRUE(box->isTouchEnabled());
    EXPECT_TRUE(shows(kRed, kRed));
    box->setSelectedState(false);
    box->setSelectedState(true);
    EXPECT_TRUE(box->getSelectedState());
    // Selecting from code adds the green cross and leaves the red background as it was.
    EXPECT_TRUE(shows(kGreen, kRed));
    box->setSelectedState(true);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(UICheckBoxTest, TapsToggleAndAReleaseOffTheBoxChangesNothing)
{
    TouchGroup* group = TouchGroup::create();
    group->addWidget(box);

    tap(group, 30, 30, 31, 31);
    EXPECT_TRUE(box->getSelectedState());
    tap(group, 30, 30, 32, 28);
    EXPECT_FALSE(box->getSelectedState());
    // Both release points are within 20..40, so each tap toggles. The state event comes after the
    // touch release that caused it.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"touch:0", "touch:1", "touch:2", "selected", "touch:0",
                                                         "touch:1", "touch:2", "unselected"}));

    // Dragged off and released outside: no release, no cancel, no toggle.
    recorder.events.clear();
    tap(group, 30, 30, 60, 60);
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"touch:0", "touch:1"}));
    // Leaving the box also ends the pressed look, so the normal background is back although no
    // release was reported.
    EXPECT_FALSE(box->isFocused());
    EXPECT_TRUE(shows(kRed, kRed));
}

TEST_F(UICheckBoxTest, PressedAndDisabledLooks)
{
    TouchGroup* group = TouchGroup::create();
    group->addWidget(box);
    touch.setTouchInfo(0, 30, 30);
    group->vlTouchBegan(&touch, nullptr);
    EXPECT_TRUE(shows(kYellow, kYellow));  // the cross of an unselected box stays hidden
    // The touch has not moved, so this release lands on the box and selects it, which brings up
    // the cross.
    group->vlTouchEnded(&touch, nullptr);
    EXPECT_TRUE(shows(kGreen, kRed));

    box->setBright(false);
    // The box is selected, so the disabled cross shows over the disabled background. Unselected,
    // as at the end of this test, the background shows at the centre too.
    EXPECT_TRUE(shows(kWhite, kBlue));
    // Bright again: the normal background, but the cross waits for the next state change.
    box->setBright(true);
    EXPECT_TRUE(shows(kRed, kRed));
    // The box still counts as selected, so it goes through false first to make setting true a real
    // change.
    box->setSelectedState(false);
    box->setSelectedState(true);
    EXPECT_TRUE(shows(kGreen, kRed));

    box->setSelectedState(false);
    box->setBright(false);
    EXPECT_TRUE(shows(kBlue, kBlue));
}

TEST_F(UICheckBoxTest, TheBackgroundSetsTheSizeAndTheOtherImagesFollowIt)
{
    EXPECT_TRUE(box->getSize().equals(VLSize(20, 20)));
    box->loadTextureFrontCross("big", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(box->getSize().equals(VLSize(20, 20)));
    // Neither an empty name nor a frame that is not cached replaces the background, so the image
    // size stays 20 x 20.
    box->loadTextureBackGround("", UI_TEX_TYPE_PLIST);
    box->loadTextureBackGround("missing", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(box->getContentSize().equals(VLSize(20, 20)));

    box->ignoreContentAdaptWithSize(false);
    box->setSize(VLSize(40, 10));
    // The background is stretched on each axis by itself: 40 / 20 is 2 and 10 / 20 is 0.5.
    EXPECT_FLOAT_EQ(box->getVirtualRenderer()->getScaleX(), 2);
    EXPECT_FLOAT_EQ(box->getVirtualRenderer()->getScaleY(), 0.5f);
    box->setAnchorPoint(VLPoint(0, 0));
    EXPECT_TRUE(box->getVirtualRenderer()->getAnchorPoint().equals(VLPointZero));
}

TEST_F(UICheckBoxTest, ACloneKeepsImagesAndStateAndTheFactoryMakesOneByName)
{
    box->setSelectedState(true);
    auto* copy = dynamic_cast<CheckBox*>(box->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getSelectedState());
    EXPECT_TRUE(copy->getSize().equals(VLSize(20, 20)));
    copy->setPosition(VLPoint(30, 30));
    clear();
    copy->visit();
    // Green at the centre needs both the cross image and the selected state to have reached the
    // copy.
    EXPECT_TRUE(pixelIs(30, 30, 0, 255, 0));

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("CheckBox");
    ASSERT_NE(dynamic_cast<CheckBox*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "CheckBox");
}

}  // namespace vela::ui
