#include "Studio/GUI/UIWidgets/UISlider.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "cocoa/VLArray.h"
#include "touch_dispatcher/VLTouch.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vela::ui {

namespace {
// Records touch events and the percent at each percent-changed event.
class SliderRecorder : public VLObject {
public:
    void onTouch(VLObject*, TouchEventType type) { events.push_back("touch:" + std::to_string(type)); }
    void onPercent(VLObject* sender, SliderEventType)
    {
        events.push_back("percent:" + std::to_string(static_cast<Slider*>(sender)->getPercent()));
    }
    std::vector<std::string> events;
};

// A parent that records the touch steps its children hand up.
class ParentSpy : public Widget {
public:
    static ParentSpy* create()
    {
        auto* spy = new ParentSpy();
        return vlAutoreleasedIfInit(spy, spy->init());
    }
    void checkChildInfo(int handleState, Widget*, const VLPoint&) override { steps.push_back(handleState); }
    std::vector<int> steps;
};

// A 40 x 10 blue bar centred at (32, 32), spanning x 12..52 and y 27..37,
// a progress image green on its left half and yellow on its right, and a
// ball 2 wide and 16 high (y 24..40) that is red, white when pressed and
// magenta when disabled.
class UISliderTest : public test::UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        addSolidFrame("bar", 40, 10, 0, 0, 255);
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 40; ++x) {
                rgba.insert(rgba.end(), {uint8_t(x < 20 ? 0 : 255), 255, 0, 255});
            }
        }
        addFrame("progress", textureOf(rgba, 40, 10));
        addSolidFrame("ball", 2, 16, 255, 0, 0);
        addSolidFrame("ball-pressed", 2, 16, 255, 255, 255);
        addSolidFrame("ball-disabled", 2, 16, 255, 0, 255);
    }

    static Slider* sliderOf(bool scale9)
    {
        Slider* slider = Slider::create();
        slider->setScale9Enabled(scale9);
        slider->setCapInsets(VLRect(2, 2, 36, 6));
        slider->loadBarTexture("bar", UI_TEX_TYPE_PLIST);
        slider->loadProgressBarTexture("progress", UI_TEX_TYPE_PLIST);
        slider->loadSlidBallTextures("ball", "ball-pressed", "ball-disabled", UI_TEX_TYPE_PLIST);
        slider->setSize(VLSize(40, 10));  // taken only where the size is not ignored
        slider->setPosition(VLPoint(32, 32));
        return slider;
    }

    // The renderer at the z-order among the slider's plain children.
    static VLNode* rendererAt(Slider* slider, int zOrder)
    {
        for (VLObject* child : *slider->VLNode::getChildren()) {
            if (static_cast<VLNode*>(child)->getZOrder() == zOrder) {
                return static_cast<VLNode*>(child);
            }
        }
        return nullptr;
    }

    void touchAt(float x) { touch.setTouchInfo(0, x, 32); }

    SliderRecorder recorder;
    VLTouch touch;
};

enum SliderColour { kBlue, kGreen, kYellow };
struct SliderDrawCase {
    bool scale9;
    int percent;
    SliderColour at16, at28, at36, at48;  // along the row y = 30
    int ballX;
};
}  // namespace

TEST_F(UISliderTest, EachTouchStepSetsThePercentFromItsXAndSendsAnEvent)
{
    TouchGroup* group = TouchGroup::create();
    ParentSpy* parent = ParentSpy::create();
    group->addWidget(parent);
    Slider* slider = sliderOf(false);
    parent->addChild(slider);
    slider->addTouchEventListener(&recorder, toucheventselector(SliderRecorder::onTouch));
    slider->addEventListenerSlider(&recorder, sliderpercentchangedselector(SliderRecorder::onPercent));

    touchAt(32);
    group->vlTouchBegan(&touch, nullptr);
    // 51.9 is 99.75 % along: truncated to 99; past either end the percent stops at 100 or 0,
    // and an unchanged percent is sent all the same.
    for (float x : {51.9f, 60.0f, 11.9f, 0.0f}) {
        touchAt(x);
        group->vlTouchMoved(&touch, nullptr);
    }
    group->vlTouchEnded(&touch, nullptr);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"touch:0", "percent:50", "percent:99", "percent:100",
                                                         "percent:0", "percent:0", "touch:2"}));
    // The parent hears of the press and the release, not of the moves.
    EXPECT_EQ(parent->steps, (std::vector<int>{0, 2}));

    // From code: clamped, and no event.
    recorder.events.clear();
    slider->setPercent(150);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-5);
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_TRUE(recorder.events.empty());

    // A disabled slider takes no touch.
    slider->setEnabled(false);
    touchAt(32);
    EXPECT_FALSE(group->vlTouchBegan(&touch, nullptr));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(slider->getPercent(), 0);
}

TEST_F(UISliderTest, TheBallShowsThePressAndTheBright)
{
    TouchGroup* group = TouchGroup::create();
    Slider* slider = sliderOf(false);
    group->addWidget(slider);
    slider->setPercent(50);
    const struct {
        const char* step;
        int r, g, b;
    } looks[] = {{"normal", 255, 0, 0}, {"pressed", 255, 255, 255}, {"released", 255, 0, 0}, {"disabled", 255, 0, 255}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.step);
        const std::string step = look.step;
        if (step == "pressed") {
            touchAt(32);
            group->vlTouchBegan(&touch, nullptr);
        } else if (step == "released") {
            group->vlTouchEnded(&touch, nullptr);
        } else if (step == "disabled") {
            slider->setBright(false);
        }
        clear();
        slider->visit();
        EXPECT_TRUE(pixelIs(32, 39, look.r, look.g, look.b));
        EXPECT_TRUE(pixelIs(32, 25, look.r, look.g, look.b));
    }
}

TEST_F(UISliderTest, DrawsTheProgressCroppedOrStretchedAndTheBallAtThePercent)
{
    const SliderDrawCase cases[] = {
        {false, 0, kBlue, kBlue, kBlue, kBlue, 12},
        {false, 50, kGreen, kGreen, kBlue, kBlue, 32},
        {false, 100, kGreen, kGreen, kYellow, kYellow, 51},
        // Nine-slice squeezes the whole image, caps kept, into the share.
        {true, 50, kGreen, kYellow, kBlue, kBlue, 32},
        {true, 100, kGreen, kGreen, kYellow, kYellow, 51},
    };
    const int rgb[][3] = {{0, 0, 255}, {0, 255, 0}, {255, 255, 0}};
    for (const SliderDrawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "nine-slice " << c.scale9 << " at " << c.percent << "%");
        Slider* slider = sliderOf(c.scale9);
        slider->setPercent(c.percent);
        clear();
        slider->visit();
        const SliderColour expected[] = {c.at16, c.at28, c.at36, c.at48};
        const int xs[] = {16, 28, 36, 48};
        for (int i = 0; i < 4; ++i) {
            const int* e = rgb[expected[i]];
            EXPECT_TRUE(pixelIs(xs[i], 30, e[0], e[1], e[2]));
        }
        EXPECT_TRUE(pixelIs(c.ballX, 39, 255, 0, 0));
    }
}

TEST_F(UISliderTest, ABarWithoutLengthOrAProgressWithoutImageStaysFinite)
{
    // No bar image: no length, so a touch on the slider's point gives 0.
    TouchGroup* group = TouchGroup::create();
    Slider* empty = Slider::create();
    empty->setPosition(VLPoint(32, 32));
    group->addWidget(empty);
    touchAt(32);
    ASSERT_TRUE(group->vlTouchBegan(&touch, nullptr));
    group->vlTouchEnded(&touch, nullptr);
    EXPECT_EQ(empty->getPercent(), 0);
    EXPECT_FLOAT_EQ(empty->getPercentWithBallPos(5), 0);

    // A bar without a progress image: the progress keeps scale 1.
    Slider* slider = Slider::create();
    slider->loadBarTexture("bar", UI_TEX_TYPE_PLIST);
    slider->setPercent(40);
    VLNode* progress = rendererAt(slider, -2);
    ASSERT_NE(progress, nullptr);
    EXPECT_FLOAT_EQ(progress->getScaleX(), 1);
    EXPECT_FLOAT_EQ(progress->getScaleY(), 1);
    EXPECT_TRUE(rendererAt(slider, -1)->getPosition().equals(VLPoint(-4, 0)));

    // A sprite frame that is not cached keeps the bar.
    slider->loadBarTexture("missing", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(slider->getContentSize().equals(VLSize(40, 10)));
}

TEST_F(UISliderTest, NineSliceHoldsTheSizeAndACloneKeepsAllButTheInsets)
{
    Slider* slider = sliderOf(true);
    EXPECT_FALSE(slider->isIgnoreContentAdaptWithSize());
    slider->ignoreContentAdaptWithSize(true);  // refused
    EXPECT_FALSE(slider->isIgnoreContentAdaptWithSize());
    ASSERT_NE(dynamic_cast<extension::VLScale9Sprite*>(slider->getVirtualRenderer()), nullptr);
    slider->setSize(VLSize(60, 10));
    slider->setPercent(25);
    EXPECT_TRUE(rendererAt(slider, -1)->getPosition().equals(VLPoint(-15, 0)));
    EXPECT_TRUE(rendererAt(slider, -2)->getPosition().equals(VLPoint(-30, 0)));

    auto* copy = dynamic_cast<Slider*>(slider->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_EQ(copy->getPercent(), 25);
    EXPECT_TRUE(copy->getSize().equals(VLSize(60, 10)));
    EXPECT_TRUE(copy->getCapInsetBarRenderer().equals(VLRectZero));
    EXPECT_TRUE(copy->getCapInsetProgressBarRebderer().equals(VLRectZero));

    // Off again: the size follows the bar image as before nine-slice.
    copy->setScale9Enabled(false);
    EXPECT_TRUE(copy->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(copy->getSize().equals(VLSize(40, 10)));
    EXPECT_EQ(copy->getPercent(), 25);

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("Slider");
    ASSERT_NE(dynamic_cast<Slider*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "Slider");
    EXPECT_TRUE(made->isTouchEnabled());
}

}  // namespace vela::ui
