/*
 * Plays simulated gestures against a button on a ViewStage and compares three records: the phases
 * its listener heard, the texture it shows and the touches that reached the layer below. A press
 * and its drags and release form one gesture, so their order in each test matters. The listener
 * and the layer below record phases as plain numbers, where 0 is began, 1 moved, 2 ended and 3
 * cancelled. The last test needs no stage and checks the shared double-touch clock alone.
 */
#include "base/BaseButton.h"

#include "TouchEventLog.h"
#include "ViewStage.h"

#include "base/BaseTouchLayer.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

constexpr const char* kNormal = "ui/common/button/green_normal_btn.png";
constexpr const char* kPressed = "ui/common/button/green_down_btn.png";

class Phases : public VLObject {
public:
    void onTouch(VLObject*, VLTouchEventType type) { events.push_back(type); }
    std::vector<int> events;
};

// A button at the centre of the design area over a touch layer that hears
// what the button does not claim.
class BaseButtonTest : public ::testing::Test {
protected:
    BaseButton* place(BaseButton* button)
    {
        button->setPosition(kCentre);
        stage.scene()->addChild(button);
        return button;
    }
    BaseButton* button(const char* pressed = kPressed)
    {
        return place(BaseButton::create(
            kNormal, pressed, &phases,
            [this](VLObject* sender, VLTouchEventType type) { phases.onTouch(sender, type); }, -1));
    }
    static bool shows(BaseButton* button, const char* file)
    {
        // Compares texture pointers, which works because the cache returns the same texture object
        // for a file it has already loaded.
        return button->getTexture() == VLTextureCache::sharedTextureCache()->addImage(file);
    }

    static constexpr VLPoint kCentre{640, 360};
    static constexpr VLPoint kOutside{100, 100};
    ViewStage stage;
    Phases phases;
    // Must stay below stage, since members are initialised in the order they are declared and this
    // one calls into it.
    const TouchEventLog& under = stage.recordTouchesBelow(0);
};

TEST_F(BaseButtonTest, AMissHearsABeganAndPassesTheTouchOn)
{
    BaseButton* ok = button();
    stage.tap(kOutside);
    // The listener hears the began even for a touch that lands outside, but no end follows because
    // the button did not claim it. The layer below gets the whole tap instead.
    EXPECT_EQ(phases.events, std::vector<int>{VL_TOUCH_EVENT_BEGAN});
    EXPECT_EQ(under.events, (std::vector<int>{0, 2}));
    EXPECT_TRUE(shows(ok, kNormal));
}

TEST_F(BaseButtonTest, SlidingOutAndBackInSwitchesTheLookAndAReleaseOutsideCancels)
{
    BaseButton* ok = button();
    stage.press(kCentre);
    EXPECT_TRUE(shows(ok, kPressed));
    stage.drag(kOutside);
    EXPECT_TRUE(shows(ok, kNormal));
    stage.drag(kCentre);
    EXPECT_TRUE(shows(ok, kPressed));
    stage.step();
    stage.expectGolden("goldens/base/base_button_pressed.png");
    stage.release(kCentre);
    EXPECT_TRUE(shows(ok, kNormal));
    EXPECT_EQ(phases.events, (std::vector<int>{0, 1, 1, 2}));

    // Only the listener's record is emptied here. The layer's record keeps running, so the check
    // at the end covers both gestures.
    phases.events.clear();
    stage.press(kCentre);
    stage.drag(kOutside);
    stage.release(kOutside);
    EXPECT_EQ(phases.events, (std::vector<int>{0, 1, 3}));
    EXPECT_TRUE(under.events.empty()) << "a claimed touch is swallowed";
}

TEST_F(BaseButtonTest, AGestureCancelledOutsideLeavesTheNextTapAnEnd)
{
    button();
    stage.press(kCentre);
    stage.drag(kOutside);
    stage.cancel();
    // Drops the cancelled gesture so that the next tap is judged alone. That tap must end in 2,
    // not in the 3 that a release outside gives, so having slid out must not carry over.
    phases.events.clear();
    stage.tap(kCentre);
    EXPECT_EQ(phases.events, (std::vector<int>{0, 2}));
}

TEST_F(BaseButtonTest, AToggledButtonIgnoresTouchesUntilUntoggled)
{
    BaseButton* ok = button();
    ok->setToggled(true);
    EXPECT_TRUE(shows(ok, kPressed));
    stage.tap(kCentre);
    // Unlike a miss, a toggled button does not even report the began.
    EXPECT_TRUE(phases.events.empty());
    EXPECT_EQ(under.events, (std::vector<int>{0, 2}));
    ok->setToggled(false);
    EXPECT_TRUE(shows(ok, kNormal));
    stage.tap(kCentre);
    EXPECT_EQ(phases.events, (std::vector<int>{0, 2}));
}

TEST_F(BaseButtonTest, WithoutAPressedImageItGrowsWhilePressed)
{
    BaseButton* ok = button(nullptr);
    stage.press(kCentre);
    EXPECT_FLOAT_EQ(ok->getScale(), BaseButton::kPressedScale);
    stage.release(kCentre);
    EXPECT_FLOAT_EQ(ok->getScale(), 1.0f);
}

TEST_F(BaseButtonTest, GreyAndDisabledAreDrawnGreyAndEnablingClearsTheGreyThatTheFlagStillReports)
{
    BaseButton* ok = button();
    ok->setText("OK", 20, 0, 0);
    VLGLProgram* grey = VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureGray);
    ok->setGray(true);
    ok->setEnabled(false);
    EXPECT_EQ(ok->getShaderProgram(), grey);
    EXPECT_EQ(ok->label()->getShaderProgram(), grey);
    EXPECT_TRUE(ok->isDisabled());
    stage.tap(kCentre);
    EXPECT_TRUE(phases.events.empty()) << "a disabled button takes no touch";
    ok->setEnabled(true);
    EXPECT_NE(ok->getShaderProgram(), grey);
    // The flag outlives the grey drawing, so isGray() does not tell how the button currently
    // looks.
    EXPECT_TRUE(ok->isGray());
    EXPECT_FALSE(ok->isDisabled());
}

TEST_F(BaseButtonTest, TheImageNamesAreCopied)
{
    std::string normal = kNormal;
    std::string pressed = kPressed;
    BaseButton* ok = place(BaseButton::create(normal.c_str(), pressed.c_str(), nullptr, nullptr, -1));
    // Same length, so the text is overwritten in place. A button that had kept the two pointers
    // would now look for a file named with x's on its next change of look.
    normal.assign(normal.size(), 'x');
    pressed.assign(pressed.size(), 'x');
    stage.press(kCentre);
    EXPECT_TRUE(shows(ok, kPressed));
    stage.release(kCentre);
    EXPECT_TRUE(shows(ok, kNormal));
}

TEST(BaseTouchSpriteTest, TwoTouchesInQuickSuccessionMakeADoubleAndAThirdStartsAfresh)
{
    // The clock is shared: a case before may have left a touch just now.
    if (isDoubleTouch()) {
        EXPECT_FALSE(isDoubleTouch());
    }
    // Whichever way the first check went, the latest call answered false and counts as a first
    // touch. This one completes the pair, and the next begins a new one.
    EXPECT_TRUE(isDoubleTouch());
    EXPECT_FALSE(isDoubleTouch());
}

}  // namespace
}  // namespace vela::test
