/*
 * Checks how a view maps a design resolution onto its frame, how that mapping turns points into GL
 * viewport and scissor boxes, and how platform touches become numbered engine touches. The scale
 * and viewport set by the resolution policy are used by the other two: touch positions lose the
 * viewport offset before they reach the delegate. Touch slots are static state shared by all
 * views, whereas the mapping belongs to one view.
 */
#include "platform/VLEGLViewProtocol.h"

#include "FakeView.h"
#include "GLTestContext.h"
#include "RecordingTouchDelegate.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela {
namespace {

// The platform half does nothing here: these tests cover the mapping and
// the touch slots, which need no surface.
using test::FakeView;

// A frame, a design size and a policy, followed by the mapping they must produce. The policy is
// kept as an int and cast at the call.
struct DesignCase {
    const char* name;
    VLSize frame;
    VLSize design;
    int policy;
    VLSize resultingDesign;
    float scaleX, scaleY;
    VLRect viewPort;
    VLSize visibleSize;
    VLPoint visibleOrigin;
};

TEST(VLEGLViewProtocolTest, DesignResolutionPolicies)
{
    // No border takes the larger scale: 1136 / 960 = 1.18333. The height becomes 640 * 1.18333 =
    // 757.333, which starts at (640 - 757.333) / 2 = -58.6667, and 640 / 1.18333 = 540.845 design
    // units stay visible. Fixed width on 1136x640 scales by 1136 / 1280 = 0.8875; 640 / 0.8875 =
    // 721.13 is rounded up to 722, so the viewport is 722 * 0.8875 = 640.775 high and overhangs
    // slightly.
    const DesignCase cases[] = {
        {"show all, exact double",
         {960, 640},
         {480, 320},
         kResolutionShowAll,
         {480, 320},
         2,
         2,
         {0, 0, 960, 640},
         {480, 320},
         {0, 0}},
        {"show all, side borders",
         {1136, 640},
         {960, 640},
         kResolutionShowAll,
         {960, 640},
         1,
         1,
         {88, 0, 960, 640},
         {960, 640},
         {0, 0}},
        {"no border crops",
         {1136, 640},
         {960, 640},
         kResolutionNoBorder,
         {960, 640},
         1.183333f,
         1.183333f,
         {0, -58.6667f, 1136, 757.333f},
         {960, 540.845f},
         {0, 49.5775f}},
        {"fixed height",
         {1136, 640},
         {960, 640},
         kResolutionFixedHeight,
         {1136, 640},
         1,
         1,
         {0, 0, 1136, 640},
         {1136, 640},
         {0, 0}},
        {"fixed width 1280 on 1136x640",
         {1136, 640},
         {1280, 720},
         kResolutionFixedWidth,
         {1280, 722},
         0.8875f,
         0.8875f,
         {0, -0.3875f, 1136, 640.775f},
         {1280, 722},
         {0, 0}},
        {"fixed width 1280 on 2048x1536",
         {2048, 1536},
         {1280, 720},
         kResolutionFixedWidth,
         {1280, 960},
         1.6f,
         1.6f,
         {0, 0, 2048, 1536},
         {1280, 960},
         {0, 0}},
        {"exact fit stretches",
         {1136, 640},
         {960, 640},
         kResolutionExactFit,
         {960, 640},
         1.183333f,
         1,
         {0, 0, 1136, 640},
         {960, 640},
         {0, 0}},
        {"unknown policy stretches",
         {1136, 640},
         {960, 640},
         kResolutionUnKnown,
         {960, 640},
         1.183333f,
         1,
         {0, 0, 1136, 640},
         {960, 640},
         {0, 0}},
    };
    for (const DesignCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView view(c.frame.width, c.frame.height);
        view.setDesignResolutionSize(c.design.width, c.design.height, static_cast<ResolutionPolicy>(c.policy));
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, c.resultingDesign.width);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, c.resultingDesign.height);
        // The table holds rounded decimals, so scales are compared within 1e-5 and lengths within
        // 1e-3.
        EXPECT_NEAR(view.getScaleX(), c.scaleX, 1e-5);
        EXPECT_NEAR(view.getScaleY(), c.scaleY, 1e-5);
        const VLRect& vp = view.getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.viewPort.origin.x, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.viewPort.origin.y, 1e-3);
        EXPECT_NEAR(vp.size.width, c.viewPort.size.width, 1e-3);
        EXPECT_NEAR(vp.size.height, c.viewPort.size.height, 1e-3);
        EXPECT_NEAR(view.getVisibleSize().width, c.visibleSize.width, 1e-3);
        EXPECT_NEAR(view.getVisibleSize().height, c.visibleSize.height, 1e-3);
        EXPECT_NEAR(view.getVisibleOrigin().x, c.visibleOrigin.x, 1e-3);
        EXPECT_NEAR(view.getVisibleOrigin().y, c.visibleOrigin.y, 1e-3);
    }
}

TEST(VLEGLViewProtocolTest, ZeroDesignSizeChangesNothing)
{
    FakeView view(1136, 640);
    view.setDesignResolutionSize(960, 640, kResolutionShowAll);
    // One zero side is enough for the whole call to be ignored, policy included; each side is
    // tried in turn.
    view.setDesignResolutionSize(0, 720, kResolutionFixedWidth);
    view.setDesignResolutionSize(1280, 0, kResolutionFixedWidth);
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionShowAll);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, 960);
    // Still the offset of the first call: (1136 - 960) / 2 = 88.
    EXPECT_FLOAT_EQ(view.getViewPortRect().origin.x, 88);
}

TEST(VLEGLViewProtocolTest, ViewportAndScissorInDesignUnits)
{
    // The calls below read and write GL state, so a current context has to exist first.
    test::GLTestContext gl(16, 16);
    ASSERT_TRUE(gl.isValid());
    // Scale 2 with the design area 88 pixels in: the letterboxed phone case.
    FakeView view(1136, 640);
    view.setDesignResolutionSize(480, 320, kResolutionShowAll);
    ASSERT_FLOAT_EQ(view.getScaleX(), 2);
    ASSERT_FLOAT_EQ(view.getViewPortRect().origin.x, 88);

    // Points are scaled by 2, shifted by the 88 pixel border and cut to whole pixels: 10.7 * 2 +
    // 88 = 109.4 gives 109, and 50.3 * 2 = 100.6 gives 100.
    view.setViewPortInPoints(10.7f, 5, 100, 50.3f);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{109, 10, 200, 100}));

    glEnable(GL_SCISSOR_TEST);
    EXPECT_TRUE(view.isScissorEnabled());
    view.setScissorInPoints(20, 30, 40, 50);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{128, 60, 80, 100}));
    // Reading back undoes the mapping: (128 - 88) / 2 = 20 and 80 / 2 = 40.
    VLRect rect = view.getScissorRect();
    EXPECT_TRUE(rect.equals(VLRect(20, 30, 40, 50)));
    glDisable(GL_SCISSOR_TEST);
    EXPECT_FALSE(view.isScissorEnabled());
}

TEST(VLEGLViewProtocolTest, ViewNameKeepsFiftyCharacters)
{
    FakeView view(10, 10);
    view.setViewName("main");
    // Empty and null names are ignored, so the earlier name stays.
    view.setViewName("");
    view.setViewName(nullptr);
    EXPECT_STREQ(view.getViewName(), "main");
    view.setViewName(std::string(80, 'x').c_str());
    EXPECT_EQ(std::string(view.getViewName()), std::string(50, 'x'));
}

// The slots are process-wide: every test ends the touches it began.
class VLEGLViewTouchTest : public ::testing::Test {
protected:
    VLEGLViewTouchTest()
    {
        // Design 960x640 shown on 1136x640: x is measured from 88 pixels in.
        view.setDesignResolutionSize(960, 640, kResolutionShowAll);
        view.setTouchDelegate(&delegate);
    }
    // Covers the ids the tests use. Ending one that is not held is harmless here: it just sends
    // the delegate an empty call, and the delegate still exists while this body runs.
    ~VLEGLViewTouchTest() override
    {
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
            end(id, 0, 0);
        }
    }

    // Puts all the ids down at the same point in one call. ids is taken by value because the
    // handler wants a pointer to non-const data.
    void begin(std::vector<int> ids, float x = 100, float y = 50)
    {
        std::vector<float> xs(ids.size(), x), ys(ids.size(), y);
        view.handleTouchesBegin(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    void move(int id, float x, float y) { view.handleTouchesMove(1, &id, &x, &y); }
    void end(int id, float x, float y) { view.handleTouchesEnd(1, &id, &x, &y); }

    FakeView view{1136, 640};
    test::RecordingTouchDelegate delegate;
};

TEST_F(VLEGLViewTouchTest, TouchesTakeTheLowestFreeSlotAndConvertToDesignUnits)
{
    begin({1, 2, 3, 4, 5});
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls[0].phase, "began");
    // The delegate sees slot numbers, not platform ids: ids 1 to 5 take slots 0 to 4.
    EXPECT_EQ(delegate.calls[0].ids(), (std::vector<int>{0, 1, 2, 3, 4}));
    // 100 - 88 = 12 at scale 1; there is no vertical border, so y stays 50.
    EXPECT_FLOAT_EQ(delegate.calls[0].touches[0].x, 12);
    EXPECT_FLOAT_EQ(delegate.calls[0].touches[0].y, 50);

    // A sixth touch while five are held makes nothing and reaches no one.
    begin({6});
    EXPECT_EQ(delegate.calls.size(), 1u);
    EXPECT_FALSE(VLEGLViewProtocol::isTouchActive(6));

    // Id 3 holds slot 2, and 288 - 88 = 200.
    end(3, 288, 60);
    ASSERT_EQ(delegate.calls.size(), 2u);
    EXPECT_EQ(delegate.calls[1].phase, "ended");
    EXPECT_EQ(delegate.calls[1].ids(), std::vector<int>{2});
    EXPECT_FLOAT_EQ(delegate.calls[1].touches[0].x, 200);

    // The freed slot goes to the next new touch.
    begin({7});
    ASSERT_EQ(delegate.calls.size(), 3u);
    EXPECT_EQ(delegate.calls[2].ids(), std::vector<int>{2});
}

TEST_F(VLEGLViewTouchTest, RepeatedBeginMakesOneTouchAndMovesUpdateIt)
{
    begin({4, 4});
    // An id already held starts nothing, whether it repeats within one call or in a later one, so
    // a single call is recorded.
    begin({4});
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls[0].ids(), std::vector<int>{0});

    move(4, 188, 70);
    move(9, 1, 1);  // never began: skipped, nothing dispatched
    ASSERT_EQ(delegate.calls.size(), 2u);
    EXPECT_EQ(delegate.calls[1].phase, "moved");
    EXPECT_FLOAT_EQ(delegate.calls[1].touches[0].x, 100);
    // The previous position is the one from the begin, 100 - 88 = 12, and the move brings it to
    // 188 - 88 = 100.
    EXPECT_FLOAT_EQ(delegate.calls[1].touches[0].prevX, 12);
}

TEST_F(VLEGLViewTouchTest, EndAndCancelAlwaysReachTheDelegate)
{
    // Unlike a move, an end for an id that never began is still dispatched, with an empty touch
    // list.
    end(8, 0, 0);
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls[0].phase, "ended");
    EXPECT_TRUE(delegate.calls[0].touches.empty());

    begin({1});
    int id = 1;
    float x = 0, y = 0;
    view.handleTouchesCancel(1, &id, &x, &y);
    // The three calls are the empty end, the begin and the cancel.
    ASSERT_EQ(delegate.calls.size(), 3u);
    EXPECT_EQ(delegate.calls[2].phase, "cancelled");
    EXPECT_EQ(delegate.calls[2].ids(), std::vector<int>{0});
    EXPECT_FALSE(VLEGLViewProtocol::isTouchActive(1));
}

TEST_F(VLEGLViewTouchTest, ReleasingAllTouchesFreesEverySlotAndTellsNoOne)
{
    begin({1, 2});
    VLEGLViewProtocol::releaseAllTouches();
    EXPECT_FALSE(VLEGLViewProtocol::isTouchActive(1));
    EXPECT_FALSE(VLEGLViewProtocol::isTouchActive(2));
    // Still just the begin: the release itself sends neither an end nor a cancel.
    EXPECT_EQ(delegate.calls.size(), 1u);

    // Id 2 held slot 1 before the release; now that slot 0 is free as well, it takes that one.
    begin({2});
    ASSERT_EQ(delegate.calls.size(), 2u);
    EXPECT_EQ(delegate.calls[1].ids(), std::vector<int>{0}) << "the id begins again, in the lowest slot";
}

}  // namespace
}  // namespace vela
