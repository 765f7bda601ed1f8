#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"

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
class PageRecorder : public VLObject {
public:
    void onTurn(VLObject* sender, PageViewEventType type)
    {
        if (type == PAGEVIEW_EVENT_TURNING) {
            turnedTo.push_back(static_cast<PageView*>(sender)->getCurPageIndex());
        }
    }
    void onTouch(VLObject*, TouchEventType type) { touches.push_back(type); }
    std::vector<int> turnedTo;
    std::vector<int> touches;
};

Layout* page(float width, float height, const char* name = "default")
{
    Layout* layout = Layout::create();
    layout->setSize(VLSize(width, height));
    layout->setName(name);
    return layout;
}

// The page names in order.
std::string pageOrder(PageView* view)
{
    std::string names;
    for (VLObject* object : *view->getPages()) {
        names += static_cast<Widget*>(object)->getName();
    }
    return names;
}

// A view 400 x 200 at the world origin with three pages, fed touches
// through a touch group and stepped by hand.
class UIPageViewTest : public test::UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        view = PageView::create();
        view->setSize(VLSize(400, 200));
        for (const char* name : {"a", "b", "c"}) {
            view->addPage(page(400, 200, name));
        }
        view->addEventListenerPageView(&recorder, pagevieweventselector(PageRecorder::onTurn));
        group = TouchGroup::create();
        group->addWidget(view);
    }

    float xOf(int index) { return view->getPage(index)->getPosition().x; }

    // Each page at (index - current) view widths.
    ::testing::AssertionResult inRowAround(int current)
    {
        for (int i = 0; i < static_cast<int>(view->getPages()->count()); ++i) {
            if (std::fabs(xOf(i) - 400.0f * static_cast<float>(i - current)) > 1e-3f) {
                return ::testing::AssertionFailure() << "page " << i << " at " << xOf(i) << " around " << current;
            }
        }
        return ::testing::AssertionSuccess();
    }

    void drag(float fromX, float fromY, float toX, float toY)
    {
        touch.setTouchInfo(0, fromX, fromY);
        group->vlTouchBegan(&touch, nullptr);
        touch.setTouchInfo(0, toX, toY);
        group->vlTouchMoved(&touch, nullptr);
    }
    void release() { group->vlTouchEnded(&touch, nullptr); }
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            view->update(0.05f);
        }
    }

    PageView* view = nullptr;
    TouchGroup* group = nullptr;
    PageRecorder recorder;
    VLTouch touch;
};
}  // namespace

TEST_F(UIPageViewTest, ADragOfHalfAPageTurnsIn0_2sAndLessSlidesBack)
{
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_TRUE(inRowAround(0));
    struct Case {
        int from;
        float dx;
        float heldAt;  // the current page's x after the drag
        int to;
    };
    // Half a page (200) or more turns; the first page does not move right, nor the last one left.
    const Case cases[] = {
        {0, -250, -250, 1}, {0, -150, -150, 0}, {1, 250, 250, 0}, {1, -200, -200, 2},
        {2, 199, 199, 2},   {0, 250, 0, 0},     {2, -250, 0, 2},
    };
    for (const Case& c : cases) {
        view->scrollToPage(c.from);
        step(5);
        recorder.turnedTo.clear();

        drag(300, 100, 300 + c.dx, 100);
        EXPECT_FLOAT_EQ(xOf(c.from), c.heldAt) << "from " << c.from << " by " << c.dx;
        release();
        EXPECT_EQ(view->getCurPageIndex(), c.to);
        step(3);
        EXPECT_TRUE(recorder.turnedTo.empty() || c.heldAt == 0) << "from " << c.from << " by " << c.dx;
        step(1);
        EXPECT_TRUE(inRowAround(c.to)) << "from " << c.from << " by " << c.dx;
        step(2);
        EXPECT_EQ(recorder.turnedTo, std::vector<int>{c.to}) << "from " << c.from << " by " << c.dx;
    }
}

TEST_F(UIPageViewTest, TheTurnMovesEvenlyAndANewTurnReplacesTheRunningOne)
{
    view->scrollToPage(2);
    const float expected[] = {-200, -400, -600, -800};  // 800 points in 0.2 s
    for (float x : expected) {
        step(1);
        EXPECT_FLOAT_EQ(xOf(0), x);
    }
    view->scrollToPage(1);
    step(2);
    view->scrollToPage(0);
    step(4);
    EXPECT_TRUE(inRowAround(0));
    EXPECT_EQ(recorder.turnedTo, (std::vector<int>{2, 0}));
    view->scrollToPage(3);
    view->scrollToPage(-1);
    step(2);
    EXPECT_EQ(recorder.turnedTo.size(), 2u);
}

TEST_F(UIPageViewTest, AButtonInAPageKeepsTheTouchUntilItMovesMoreThan5PointsSideways)
{
    Widget* button = Widget::create();
    button->ignoreContentAdaptWithSize(false);
    button->setSize(VLSize(40, 40));
    button->setTouchEnabled(true);
    button->setPosition(VLPoint(200, 100));
    button->addTouchEventListener(&recorder, toucheventselector(PageRecorder::onTouch));
    view->addWidgetToPage(button, 0, false);

    drag(200, 100, 204, 140);
    EXPECT_TRUE(inRowAround(0));
    touch.setTouchInfo(0, 194, 100);
    group->vlTouchMoved(&touch, nullptr);
    EXPECT_FLOAT_EQ(xOf(0), -6);  // the whole way from the press
    EXPECT_FALSE(button->isFocused());
    release();
    step(5);
    EXPECT_TRUE(inRowAround(0));
    EXPECT_EQ(recorder.turnedTo, std::vector<int>{0});
    EXPECT_EQ(recorder.touches,
              (std::vector<int>{TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_MOVED, TOUCH_EVENT_CANCELED}));
}

TEST_F(UIPageViewTest, ACancelledDragBegunOnAButtonEndsAsARelease)
{
    Widget* button = Widget::create();
    button->ignoreContentAdaptWithSize(false);
    button->setSize(VLSize(300, 100));
    button->setTouchEnabled(true);
    button->setPosition(VLPoint(200, 100));
    view->addWidgetToPage(button, 0, false);

    drag(300, 100, 50, 100);
    EXPECT_FLOAT_EQ(xOf(0), -250);
    group->vlTouchCancelled(&touch, nullptr);
    EXPECT_EQ(view->getCurPageIndex(), 1);
    step(4);
    EXPECT_TRUE(inRowAround(1));
}

TEST_F(UIPageViewTest, PagesAreAddedAndInsertedInTheRowAtTheViewsSize)
{
    Layout* a = view->getPage(0);
    view->addPage(a);
    view->addPage(nullptr);
    Layout* small = page(10, 10, "d");
    view->insertPage(small, 10);  // past the end: the last page
    EXPECT_EQ(pageOrder(view), "abcd");
    EXPECT_TRUE(small->getSize().equals(VLSize(400, 200)));
    view->insertPage(page(400, 200, "x"), -1);
    view->insertPage(page(50, 50, "e"), 1);
    EXPECT_EQ(pageOrder(view), "aebcd");
    EXPECT_TRUE(view->getPage(1)->getSize().equals(VLSize(400, 200)));
    EXPECT_TRUE(inRowAround(0));
    EXPECT_EQ(view->getChildrenCount(), 5u);

    Widget* w = Widget::create();
    view->addWidgetToPage(w, 1, false);
    EXPECT_EQ(w->getParent(), view->getPage(1));
    view->addWidgetToPage(Widget::create(), 9, false);
    view->addWidgetToPage(Widget::create(), -1, true);
    EXPECT_EQ(view->getPages()->count(), 5u);
    Widget* last = Widget::create();
    view->addWidgetToPage(last, 9, true);
    ASSERT_EQ(view->getPages()->count(), 6u);
    EXPECT_EQ(last->getParent(), view->getPage(5));
    EXPECT_TRUE(view->getPage(5)->getSize().equals(VLSize(400, 200)));

    // A new size reaches every page.
    view->setSize(VLSize(300, 100));
    EXPECT_TRUE(view->getPage(3)->getSize().equals(VLSize(300, 100)));
    EXPECT_FLOAT_EQ(xOf(3), 900);
}

TEST_F(UIPageViewTest, RemovingPagesKeepsTheIndexAndTheEndPagesInLine)
{
    view->scrollToPage(2);
    step(5);
    view->removePageAtIndex(2);  // the current, last page: the one before it takes over
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_EQ(pageOrder(view), "ab");
    EXPECT_TRUE(inRowAround(1));
    view->removePageAtIndex(5);
    view->removePage(nullptr);
    EXPECT_EQ(view->getChildrenCount(), 2u);

    // Taken out as a plain child, the last page is no longer the end that drags stop at.
    view->removeChild(view->getPage(1));
    EXPECT_EQ(view->getCurPageIndex(), 0);
    drag(300, 100, 50, 100);
    EXPECT_FLOAT_EQ(xOf(0), 0);
    release();
    step(4);

    // Removing everything starts the row again from the first page.
    view->addPage(page(400, 200, "b"));
    view->addPage(page(400, 200, "c"));
    view->scrollToPage(2);
    step(5);
    view->removeAllPages();
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_EQ(view->getPage(0), nullptr);
    drag(300, 100, 50, 100);
    release();
    step(2);
    Layout* fresh = page(400, 200, "f");
    view->addPage(fresh);
    EXPECT_FLOAT_EQ(fresh->getPosition().x, 0);
    drag(300, 100, 50, 100);  // the only page: held on both sides
    EXPECT_FLOAT_EQ(fresh->getPosition().x, 0);
    release();
}

TEST_F(UIPageViewTest, OnlyTheCurrentPageShowsThroughTheClipping)
{
    // A view 32 x 32 at 16..48; its second page would reach 48..80 unclipped.
    PageView* small = PageView::create();
    small->setSize(VLSize(32, 32));
    small->setPosition(VLPoint(16, 16));
    for (const vlColor3B& colour : {vlColor3B{255, 0, 0}, vlColor3B{0, 255, 0}}) {
        Layout* coloured = page(32, 32);
        coloured->setBackGroundColorType(LAYOUT_COLOR_SOLID);
        coloured->setBackGroundColor(colour);
        small->addPage(coloured);
    }
    small->visit();
    EXPECT_TRUE(pixelIs(30, 30, 255, 0, 0));
    EXPECT_TRUE(pixelIs(56, 30, 0, 0, 0));

    small->scrollToPage(1);
    for (int i = 0; i < 2; ++i) {
        small->update(0.05f);
    }
    clear();
    small->visit();  // half way: red on the left, green on the right
    EXPECT_TRUE(pixelIs(20, 30, 255, 0, 0));
    EXPECT_TRUE(pixelIs(44, 30, 0, 255, 0));
    EXPECT_TRUE(pixelIs(8, 30, 0, 0, 0));
    EXPECT_TRUE(pixelIs(56, 30, 0, 0, 0));
}

TEST_F(UIPageViewTest, ACloneCopiesThePagesAndTheFactoryMakesOneByName)
{
    view->scrollToPage(1);
    step(5);
    auto* copy = dynamic_cast<PageView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(pageOrder(copy), "abc");
    EXPECT_EQ(copy->getCurPageIndex(), 0);
    EXPECT_FLOAT_EQ(copy->getPage(2)->getPosition().x, 800);
    EXPECT_TRUE(copy->isClippingEnabled());
    copy->setLayoutType(LAYOUT_LINEAR_VERTICAL);
    EXPECT_EQ(copy->getLayoutType(), LAYOUT_ABSOLUTE);

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("PageView");
    ASSERT_NE(dynamic_cast<PageView*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "PageView");
}

}  // namespace vela::ui
