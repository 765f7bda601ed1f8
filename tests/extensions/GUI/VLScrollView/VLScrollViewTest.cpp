#include "GUI/VLScrollView/VLScrollView.h"

#include "VLScheduler.h"
#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "platform/VLEGLViewProtocol.h"

#include "ControlFixtures.h"
#include "WindowDrawTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::extension {

namespace {
class RecordingScrollDelegate : public VLScrollViewDelegate {
public:
    void scrollViewDidScroll(VLScrollView*) override { calls.push_back("scroll"); }
    void scrollViewDidZoom(VLScrollView*) override { calls.push_back("zoom"); }
    std::vector<std::string> calls;
};

// A vertical 100 x 300 view at the origin over 100 x 1000 of content.
class VLScrollViewTest : public test::ControlTouchTest {
protected:
    VLScrollView* stagedView(float contentHeight = 1000)
    {
        VLScrollView* view = VLScrollView::create(VLSize(100, 300));
        view->setDirection(kVLScrollViewDirectionVertical);
        view->setContentSize(VLSize(100, contentHeight));
        view->setDelegate(&delegate);
        stage->addChild(view);
        return view;
    }

    static void tick(float dt) { VLDirector::sharedDirector()->getScheduler()->update(dt); }

    RecordingScrollDelegate delegate;
};
}  // namespace

TEST_F(VLScrollViewTest, LimitsInsetsAndRelocation)
{
    VLScrollView* view = stagedView();
    EXPECT_TRUE(view->minContainerOffset().equals(VLPoint(0, -700)));
    EXPECT_TRUE(view->getContentSize().equals(VLSize(100, 1000)));
    view->setContentOffset(VLPoint(0, -900));  // bounceable: not clamped
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -900);
    view->relocateContainer(false);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -700);

    // Content shorter than the view rests with its top at the view's top.
    view->setContentSize(VLSize(40, 100));
    view->setDirection(kVLScrollViewDirectionBoth);
    view->setContentOffset(VLPoint(30, 0));
    view->relocateContainer(false);
    EXPECT_TRUE(view->getContentOffset().equals(VLPoint(0, 200)));
    view->setBounceable(false);
    view->setContentOffset(VLPoint(0, 0));
    EXPECT_TRUE(view->getContentOffset().equals(VLPoint(60, 200)));  // x clamps to the right edge
    EXPECT_EQ(delegate.calls.size(), 5u);

    view->setContainer(nullptr);
    EXPECT_NE(view->getContainer(), nullptr);
    EXPECT_EQ(view->getScriptHandler(kScrollViewScroll), 0);
    view->registerScriptHandler(5, kScrollViewScroll);
    EXPECT_EQ(view->getScriptHandler(kScrollViewScroll), 5);
}

TEST_F(VLScrollViewTest, DragsStartPastTheThresholdAndGlideBackInside)
{
    VLScrollView* view = stagedView();
    view->setContentOffset(VLPoint(0, -700));
    begin(50, 500);  // outside the view: not claimed
    EXPECT_FALSE(view->isDragging());
    begin(50, 100);
    EXPECT_TRUE(view->isDragging());
    move(50, 105);  // 5 points on a 163 DPI screen: under 7/160 inch
    EXPECT_FALSE(view->isTouchMoved());
    move(50, 110);  // past it: starts the drag without moving
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -700);
    move(50, 150);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -660);
    move(55, 190);  // only y moves in a vertical view
    EXPECT_TRUE(view->getContentOffset().equals(VLPoint(0, -620)));

    delegate.calls.clear();
    end(55, 190);
    EXPECT_FALSE(view->isDragging());
    tick(0);  // starts the glide timer's clock
    tick(0.016f);
    EXPECT_NEAR(view->getContentOffset().y, -580, 1e-3);  // one glide step of the last move
    for (int i = 0; i < 200; ++i) {
        tick(0.016f);
    }
    // The glide ends by itself and springs back within the limits.
    EXPECT_GE(view->getContentOffset().y, -700);
    EXPECT_LE(view->getContentOffset().y, 0);
    EXPECT_GT(delegate.calls.size(), 3u);
}

TEST_F(VLScrollViewTest, TheGlideStopsAtOnceAtABoundAndAPinchWithoutLengthIsIgnored)
{
    VLScrollView* view = stagedView();
    view->setBounceable(false);
    // The container starts at the upper limit (0, 0); pushing up stays clamped there.
    begin(50, 100);
    move(50, 110);
    move(50, 140);
    end(50, 140);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    delegate.calls.clear();
    tick(0);
    tick(0.016f);  // at the bound: one glide frame, then it stops
    tick(0.016f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    EXPECT_EQ(delegate.calls.size(), 1u);
    EXPECT_FALSE(view->isDragging());

    // A pinch whose fingers start on one spot has no length: moves neither zoom nor fail.
    begin(50, 100);
    beginSecond(50, 100);
    moveSecond(80, 140);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
    endSecond(80, 140);
    end(50, 100);

    delegate.calls.clear();
    view->setZoomScale(2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);  // the bounds stay 1
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"zoom", "scroll"}));
}

TEST_F(VLScrollViewTest, AnAnimatedOffsetReportsEveryFrameAndAtTheEnd)
{
    VLScrollView* view = stagedView();
    view->setContentOffset(VLPoint(0, -300), true);
    tick(0);
    for (int i = 0; i < 10; ++i) {
        tick(0.05f);
    }
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -300);
    EXPECT_GE(delegate.calls.size(), 3u);  // frames while it moves, and the end
    const size_t reports = delegate.calls.size();
    tick(0.05f);
    EXPECT_EQ(delegate.calls.size(), reports);  // unscheduled at the end
}

namespace {
// A 16 x 16 view at (8, 8) over a red colour layer that covers the whole window.
class VLScrollViewClipTest : public test::WindowDrawTest {
protected:
    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        WindowDrawTest::TearDown();
    }

    VLScrollView* clippedView()
    {
        VLScrollView* view = VLScrollView::create(VLSize(16, 16));
        view->setPosition(VLPoint(8, 8));
        VLLayerColor* content = VLLayerColor::create(vlc4(255, 0, 0, 255), 40, 40);
        view->addChild(content);
        content->setPosition(VLPoint(-8, -8));
        return view;
    }

    bool red(int x, int y) const { return pixel(x, y).r > 200; }
};
}  // namespace

TEST_F(VLScrollViewClipTest, DrawingIsClippedToTheWindowAndAParentScissorIsKept)
{
    VLScrollView* view = clippedView();
    view->visit();
    EXPECT_TRUE(red(12, 12));
    EXPECT_TRUE(red(23, 23));
    EXPECT_FALSE(red(6, 12));
    EXPECT_FALSE(red(25, 12));
    EXPECT_FALSE(red(12, 26));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    // A parent scissor that misses the window stays in force.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    director->getOpenGLView()->setScissorInPoints(0, 0, 4, 4);
    view->visit();
    EXPECT_TRUE(red(2, 2));
    EXPECT_FALSE(red(12, 12));
    EXPECT_TRUE(director->getOpenGLView()->getScissorRect().equals(VLRect(0, 0, 4, 4)));
    glDisable(GL_SCISSOR_TEST);

    // A parent scissor that meets it: the intersection.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    director->getOpenGLView()->setScissorInPoints(0, 0, 12, 12);
    view->visit();
    EXPECT_TRUE(red(10, 10));
    EXPECT_FALSE(red(14, 10));
    EXPECT_FALSE(red(4, 4));
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace vela::extension
