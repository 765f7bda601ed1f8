#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "touch_dispatcher/VLTouch.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vela::ui {

namespace {
// Scroll view and touch events in one sequence, by short names.
class ScrollRecorder : public VLObject {
public:
    void onScroll(VLObject*, ScrollviewEventType type)
    {
        static const char* const names[] = {"toTop",     "toBottom",     "toLeft",     "toRight",    "scrolling",
                                            "bounceTop", "bounceBottom", "bounceLeft", "bounceRight"};
        events.push_back(names[type]);
    }
    void onTouch(VLObject*, TouchEventType type) { events.push_back("touch:" + std::to_string(type)); }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

::testing::AssertionResult near(const VLPoint& p, float x, float y)
{
    if (std::fabs(p.x - x) < 1e-3f && std::fabs(p.y - y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "at " << p.x << "," << p.y << ", expected " << x << "," << y;
}

// A view 90 x 90 at the world origin over content 90 x 300, fed touches
// through a touch group and stepped by hand.
class UIScrollViewTest : public test::UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        group = TouchGroup::create();
        view = ScrollView::create();
        view->setSize(VLSize(90, 90));
        view->setInnerContainerSize(VLSize(90, 300));
        view->addEventListenerScrollView(&recorder, scrollvieweventselector(ScrollRecorder::onScroll));
        group->addWidget(view);
        recorder.take();
    }

    VLPoint content() { return view->getInnerContainer()->getPosition(); }

    void press(float x, float y)
    {
        touch.setTouchInfo(0, x, y);
        group->vlTouchBegan(&touch, nullptr);
    }
    void move(float x, float y)
    {
        touch.setTouchInfo(0, x, y);
        group->vlTouchMoved(&touch, nullptr);
    }
    void release() { group->vlTouchEnded(&touch, nullptr); }
    void step(int frames, float dt)
    {
        for (int i = 0; i < frames; ++i) {
            view->update(dt);
        }
    }

    TouchGroup* group = nullptr;
    ScrollView* view = nullptr;
    ScrollRecorder recorder;
    VLTouch touch;
};
}  // namespace

TEST_F(UIScrollViewTest, StartsWithTheContentTopAtTheViewTop)
{
    EXPECT_EQ(view->getDirection(), SCROLLVIEW_DIR_VERTICAL);
    EXPECT_FALSE(view->isBounceEnabled());
    EXPECT_TRUE(view->isInertiaScrollEnabled());
    EXPECT_TRUE(view->isClippingEnabled());
    EXPECT_TRUE(near(content(), 0, -210));

    // Smaller than the view gives the view's size; a taller one keeps the top edge in place.
    view->setInnerContainerSize(VLSize(10, 10));
    EXPECT_TRUE(view->getInnerContainerSize().equals(VLSize(90, 90)));
    EXPECT_TRUE(near(content(), 0, 0));
    view->setInnerContainerSize(VLSize(90, 400));
    EXPECT_TRUE(near(content(), 0, -310));
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getTopInParent(), 90);
}

TEST_F(UIScrollViewTest, DragsStopOnTheEdgesWithoutBounce)
{
    struct Drag {
        float toY;
        float contentY;
        Events events;
    };
    // The finger starts at y 40; each row is the next move.
    const Drag drags[] = {
        {30, -210, {"scrolling", "toTop"}},  // down at the top: held on the edge
        {20, -210, {"scrolling", "toTop"}},  {170, -60, {"scrolling"}},
        {260, 0, {"scrolling", "toBottom"}},  // up past the bottom: stops on it
        {270, 0, {"scrolling", "toBottom"}},
    };
    press(45, 40);
    for (const Drag& d : drags) {
        move(45, d.toY);
        EXPECT_TRUE(near(content(), 0, d.contentY)) << "to " << d.toY;
        EXPECT_EQ(recorder.take(), d.events) << "to " << d.toY;
    }
    release();

    // Content exactly the view's size never moves; each move up still reports the bottom edge.
    view->setInnerContainerSize(VLSize(90, 90));
    recorder.take();
    press(45, 40);
    move(45, 50);
    EXPECT_TRUE(near(content(), 0, 0));
    EXPECT_EQ(recorder.take(), (Events{"scrolling", "toBottom"}));
}

TEST_F(UIScrollViewTest, SidewaysDragsStopOnTheLeftAndRightEdges)
{
    view->setDirection(SCROLLVIEW_DIR_BOTH);
    view->setInnerContainerSize(VLSize(290, 300));
    recorder.take();
    struct Drag {
        float toX, toY;
        float x, y;
        Events events;
    };
    // The finger starts at (45, 45); each row is the next move. Each sign of a step checks its own edge.
    const Drag drags[] = {
        {35, 45, -10, -210, {"scrolling"}},
        {45, 35, 0, -210, {"scrolling", "toLeft", "toTop"}},
        {-255, 300, -200, 0, {"scrolling", "toRight", "toBottom"}},
        {-245, 290, -190, -10, {"scrolling"}},
    };
    press(45, 45);
    for (const Drag& d : drags) {
        move(d.toX, d.toY);
        EXPECT_TRUE(near(content(), d.x, d.y)) << "to " << d.toX << "," << d.toY;
        EXPECT_EQ(recorder.take(), d.events) << "to " << d.toX << "," << d.toY;
    }
    // Sideways only: the vertical part of a move is dropped.
    view->setDirection(SCROLLVIEW_DIR_HORIZONTAL);
    move(-235, 390);
    EXPECT_TRUE(near(content(), -180, -10));
    move(-35, 390);
    EXPECT_TRUE(near(content(), 0, -10));
    EXPECT_EQ(recorder.take(), (Events{"scrolling", "scrolling", "toLeft"}));
    release();
}

TEST_F(UIScrollViewTest, WithoutADirectionDragsMoveNothingAndSendNothing)
{
    view->setDirection(SCROLLVIEW_DIR_NONE);
    press(45, 40);
    move(45, 80);
    move(80, 10);
    release();
    EXPECT_TRUE(near(content(), 0, -210));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(UIScrollViewTest, BouncePullsAThirdInAndSpringsBackIn0_2s)
{
    view->setBounceEnabled(true);
    // Pulled down by 80: the top edge stops two thirds down the view (at 60).
    press(45, 85);
    move(45, 5);
    EXPECT_TRUE(near(content(), 0, -240));
    EXPECT_EQ(recorder.take(), (Events{"scrolling", "toTop"}));

    release();
    EXPECT_EQ(recorder.take(), Events{"toTop"});
    // 30 points back in 0.2 s: 7.5 a frame of 0.05 s, the last frame lands on the edge.
    const float expected[] = {-232.5f, -225, -217.5f, -210, -210};
    for (float y : expected) {
        step(1, 0.05f);
        EXPECT_TRUE(near(content(), 0, y));
    }
    EXPECT_EQ(recorder.take(), Events{"bounceTop"});

    // Pulled up at the bottom: the bottom edge stops a third up and comes back down.
    view->jumpToBottom();
    press(45, 5);
    move(45, 85);
    EXPECT_TRUE(near(content(), 0, 30));
    group->vlTouchCancelled(&touch, nullptr);  // lets go as a release does
    step(5, 0.05f);
    EXPECT_TRUE(near(content(), 0, 0));
    EXPECT_EQ(recorder.take(), (Events{"scrolling", "toBottom", "toBottom", "bounceBottom"}));
}

TEST_F(UIScrollViewTest, ACornerPulledOutSpringsBackDiagonally)
{
    view->setDirection(SCROLLVIEW_DIR_BOTH);
    view->setInnerContainerSize(VLSize(290, 300));
    view->setBounceEnabled(true);
    recorder.take();
    // Pulled right and down: the top-left corner stops a third inside, at (30, 60).
    press(45, 45);
    move(85, 5);
    EXPECT_TRUE(near(content(), 30, -240));
    EXPECT_EQ(recorder.take(), (Events{"scrolling", "toLeft", "toTop"}));
    release();
    EXPECT_EQ(recorder.take(), (Events{"toTop", "toLeft"}));
    step(2, 0.05f);
    EXPECT_TRUE(near(content(), 15, -225));  // half way in half the time, along the diagonal
    step(4, 0.05f);
    EXPECT_TRUE(near(content(), 0, -210));
}

TEST_F(UIScrollViewTest, AFlickGlidesOnCappedAndDecelerating)
{
    view->setInnerContainerSize(VLSize(90, 3000));
    EXPECT_TRUE(near(content(), 0, -2910));
    // 600 points in 0.3 s is 2000 points/s, capped to 1000, slowing by 1000 points/s².
    press(45, 10);
    step(3, 0.1f);
    move(45, 610);
    release();
    EXPECT_TRUE(near(content(), 0, -2310));
    struct Frame {
        int frames;
        float glided;
    };
    // Steps of 1/8 s, each the exact distance of its frame: 500 points in all, v² / 2a.
    const Frame frames[] = {{1, 117.1875f}, {3, 375}, {3, 492.1875f}, {1, 500}, {4, 500}};
    for (const Frame& f : frames) {
        step(f.frames, 0.125f);
        EXPECT_TRUE(near(content(), 0, -2310 + f.glided));
    }

    // A press of 0.016 s or less starts no glide.
    press(45, 10);
    step(1, 0.016f);
    move(45, 110);
    release();
    const VLPoint after = content();
    step(4, 0.125f);
    EXPECT_TRUE(near(content(), after.x, after.y));

    // Neither does a flick with inertia off.
    view->setInertiaScrollEnabled(false);
    press(45, 10);
    step(3, 0.1f);
    move(45, 110);
    release();
    const VLPoint off = content();
    step(4, 0.125f);
    EXPECT_TRUE(near(content(), off.x, off.y));
}

TEST_F(UIScrollViewTest, TimedScrollsArriveOnTheirDestinationInTheirTime)
{
    // Even speed: 105 points down to the middle in 1 s, the last step cut to land on it.
    view->scrollToPercentVertical(50, 1, false);
    step(4, 0.125f);
    EXPECT_TRUE(near(content(), 0, -157.5f));
    step(4, 0.125f);
    EXPECT_TRUE(near(content(), 0, -105));
    step(2, 0.125f);
    EXPECT_TRUE(near(content(), 0, -105));
    EXPECT_EQ(recorder.take().back(), "scrolling");

    // Attenuated: fast first, at rest on the destination after the time.
    view->scrollToTop(0.5f, true);
    step(2, 0.125f);
    EXPECT_TRUE(near(content(), 0, -183.75f));  // 3/4 of the way in half the time
    step(4, 0.125f);
    EXPECT_NEAR(content().y, -210, 0.01f);

    // No time: an immediate jump that also ends a running scroll.
    view->scrollToBottom(1, false);
    step(1, 0.125f);
    view->scrollToPercentVertical(25, 0, true);
    EXPECT_TRUE(near(content(), 0, -157.5f));
    step(4, 0.125f);
    EXPECT_TRUE(near(content(), 0, -157.5f));
    view->scrollToBottom(-1, false);
    EXPECT_TRUE(near(content(), 0, 0));
}

TEST_F(UIScrollViewTest, BothDirectionScrollsStopOnTheDestinationWhateverTheirWay)
{
    view->setDirection(SCROLLVIEW_DIR_BOTH);
    view->setInnerContainerSize(VLSize(290, 300));
    view->jumpToBottomLeft();
    EXPECT_TRUE(near(content(), 0, 0));
    // Leftward and downward to the middle, then back up and right to a corner.
    view->scrollToPercentBothDirection(VLPoint(50, 50), 1, false);
    step(8, 0.125f);
    EXPECT_TRUE(near(content(), -100, -105));
    step(3, 0.125f);
    EXPECT_TRUE(near(content(), -100, -105));
    view->scrollToBottomLeft(0.5f, false);
    step(5, 0.125f);
    EXPECT_TRUE(near(content(), 0, 0));

    // Only the both-direction view has corners.
    view->setDirection(SCROLLVIEW_DIR_VERTICAL);
    view->scrollToTopRight(0, false);
    view->jumpToTopRight();
    view->jumpToPercentBothDirection(VLPoint(100, 0));
    step(2, 0.125f);
    EXPECT_TRUE(near(content(), 0, 0));
}

TEST_F(UIScrollViewTest, JumpsPlaceTheContentAtOnce)
{
    view->setDirection(SCROLLVIEW_DIR_BOTH);
    view->setInnerContainerSize(VLSize(290, 300));
    recorder.take();
    struct Jump {
        void (*jump)(ScrollView*);
        float x, y;
    };
    const Jump jumps[] = {
        {[](ScrollView* v) { v->jumpToPercentVertical(100); }, 0, 0},
        {[](ScrollView* v) { v->jumpToPercentVertical(0); }, 0, -210},
        {[](ScrollView* v) { v->jumpToRight(); }, -200, -210},
        {[](ScrollView* v) { v->jumpToBottom(); }, -200, 0},
        {[](ScrollView* v) { v->jumpToTopLeft(); }, 0, -210},
        {[](ScrollView* v) { v->jumpToBottomRight(); }, -200, 0},
        {[](ScrollView* v) { v->jumpToPercentHorizontal(25); }, -50, 0},
        {[](ScrollView* v) { v->jumpToPercentBothDirection(VLPoint(50, 100)); }, -100, 0},
        {[](ScrollView* v) { v->jumpToPercentBothDirection(VLPoint(300, -100)); }, -200, -210},  // held inside
        {[](ScrollView* v) { v->jumpToPercentVertical(150); }, -200, 105},  // a positive one is not
    };
    for (const Jump& j : jumps) {
        j.jump(view);
        EXPECT_TRUE(near(content(), j.x, j.y)) << "row " << (&j - jumps);
    }
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(UIScrollViewTest, AChildKeepsItsTapUntilTheFingerMovesMoreThan5Points)
{
    Widget* button = Widget::create();
    button->ignoreContentAdaptWithSize(false);
    button->setSize(VLSize(40, 40));
    button->setTouchEnabled(true);
    button->setPosition(VLPoint(45, 255));  // near the top of the content: 25..65 in the view
    button->addTouchEventListener(&recorder, toucheventselector(ScrollRecorder::onTouch));
    view->addChild(button);
    ASSERT_EQ(button->getParent(), view->getInnerContainer());

    press(45, 45);
    move(48, 41);  // 5 points away
    release();
    EXPECT_TRUE(near(content(), 0, -210));
    EXPECT_EQ(recorder.take(), (Events{"touch:0", "touch:1", "touch:2"}));

    // Beyond 5 points the content takes the whole way at once and the tap is lost.
    press(45, 45);
    move(45, 51);
    EXPECT_FALSE(button->isFocused());
    EXPECT_TRUE(near(content(), 0, -204));
    release();
    EXPECT_EQ(recorder.take(), (Events{"touch:0", "scrolling", "touch:1", "touch:3"}));
}

TEST_F(UIScrollViewTest, ACancelledDragBegunOnAChildLetsTheContentSpringBack)
{
    view->setBounceEnabled(true);
    Widget* cover = Widget::create();
    cover->ignoreContentAdaptWithSize(false);
    cover->setSize(VLSize(90, 90));
    cover->setTouchEnabled(true);
    cover->setPosition(VLPoint(45, 255));  // over the whole view
    cover->addTouchEventListener(&recorder, toucheventselector(ScrollRecorder::onTouch));
    view->addChild(cover);
    press(45, 85);
    move(45, 5);
    EXPECT_TRUE(near(content(), 0, -240));
    recorder.take();
    group->vlTouchCancelled(&touch, nullptr);
    EXPECT_EQ(recorder.take(), (Events{"toTop", "touch:3"}));
    step(5, 0.05f);
    EXPECT_TRUE(near(content(), 0, -210));
    EXPECT_EQ(recorder.take(), Events{"bounceTop"});
    cover->addTouchEventListener(nullptr, nullptr);
}

TEST_F(UIScrollViewTest, ChildrenAndNodesLiveInTheContainerAndMeasureAgainstTheView)
{
    Layout* inner = view->getInnerContainer();
    Widget* half = Widget::create();
    half->ignoreContentAdaptWithSize(false);
    half->setSizeType(SIZE_PERCENT);
    half->setSizePercent(VLPoint(0.5f, 0.5f));
    half->setName("half");
    view->addChild(half, 3, 7);
    half->updateSizeAndPosition();
    EXPECT_TRUE(half->getSize().equals(VLSize(45, 45)));
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(view->getChildren(), inner->getChildren());
    EXPECT_EQ(view->getChildByTag(7), half);
    EXPECT_EQ(view->getChildByName("half"), half);

    VLNode* node = VLNode::create();
    view->addNode(node, 0, 9);
    EXPECT_EQ(node->getParent(), inner);
    EXPECT_EQ(view->getNodeByTag(9), node);
    view->removeAllNodes();
    EXPECT_EQ(inner->getNodes()->count(), 0u);

    view->setLayoutType(LAYOUT_LINEAR_VERTICAL);
    EXPECT_EQ(inner->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
    EXPECT_EQ(view->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
    view->removeChild(half);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(inner->getParent(), view);
}

TEST_F(UIScrollViewTest, PercentChildrenOfARunningViewKeepMeasuringAgainstTheView)
{
    Widget* child = Widget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setPositionType(POSITION_PERCENT);
    child->setPositionPercent(VLPoint(0.5f, 0.5f));
    child->setSizeType(SIZE_PERCENT);
    child->setSizePercent(VLPoint(0.5f, 0.25f));
    view->addChild(child);
    view->onEnter();
    EXPECT_TRUE(near(child->getPosition(), 45, 45));
    EXPECT_TRUE(near(child->getPositionPercent(), 0.5f, 0.5f));
    EXPECT_TRUE(child->getSize().equals(VLSize(45, 22.5f)));

    for (float height : {400.0f, 200.0f}) {
        view->setInnerContainerSize(VLSize(90, height));
        EXPECT_TRUE(near(child->getPosition(), 45, 45)) << height;
        EXPECT_TRUE(near(child->getPositionPercent(), 0.5f, 0.5f)) << height;
    }
    child->setPosition(VLPoint(9, 18));
    EXPECT_TRUE(near(child->getPositionPercent(), 0.1f, 0.2f));
    view->onExit();
}

TEST_F(UIScrollViewTest, AScrolledChildIsClippedToTheView)
{
    // The view at 16..48 over content 32 x 96, green with a red band at 56..72.
    ScrollView* clipped = ScrollView::create();
    clipped->setSize(VLSize(32, 32));
    clipped->setPosition(VLPoint(16, 16));
    clipped->setInnerContainerSize(VLSize(32, 96));
    Layout* green = Layout::create();
    green->setSize(VLSize(32, 96));
    green->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    green->setBackGroundColor(vlColor3B{0, 255, 0});
    Layout* red = Layout::create();
    red->setSize(VLSize(32, 16));
    red->setPosition(VLPoint(0, 56));
    red->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    red->setBackGroundColor(vlColor3B{255, 0, 0});
    green->addChild(red);
    clipped->addChild(green);

    // At the top the view shows the content's 64..96: the band's top at its bottom.
    clipped->visit();
    EXPECT_TRUE(pixelIs(30, 18, 255, 0, 0));
    EXPECT_TRUE(pixelIs(30, 40, 0, 255, 0));
    EXPECT_TRUE(pixelIs(30, 10, 0, 0, 0));  // the rest of the band, below the view
    EXPECT_TRUE(pixelIs(10, 30, 0, 0, 0));

    // At the middle it shows 32..64: the band's bottom at its top.
    clear();
    clipped->jumpToPercentVertical(50);
    clipped->visit();
    EXPECT_TRUE(pixelIs(30, 44, 255, 0, 0));
    EXPECT_TRUE(pixelIs(30, 20, 0, 255, 0));
    EXPECT_TRUE(pixelIs(30, 52, 0, 0, 0));
    EXPECT_TRUE(pixelIs(30, 12, 0, 0, 0));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(UIScrollViewTest, ACloneCopiesTheSettingsAndTheFactoryMakesOneByName)
{
    view->setDirection(SCROLLVIEW_DIR_BOTH);
    view->setBounceEnabled(true);
    view->setInertiaScrollEnabled(false);
    view->setInnerContainerSize(VLSize(200, 300));
    view->setLayoutType(LAYOUT_LINEAR_VERTICAL);
    Widget* child = Widget::create();
    child->setName("child");
    view->addChild(child);

    auto* copy = dynamic_cast<ScrollView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDirection(), SCROLLVIEW_DIR_BOTH);
    EXPECT_TRUE(copy->isBounceEnabled());
    EXPECT_FALSE(copy->isInertiaScrollEnabled());
    EXPECT_TRUE(copy->getInnerContainerSize().equals(VLSize(200, 300)));
    EXPECT_EQ(copy->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_EQ(copy->getChildByName("child")->getParent(), copy->getInnerContainer());

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("ScrollView");
    ASSERT_NE(dynamic_cast<ScrollView*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "ScrollView");
}

}  // namespace vela::ui
