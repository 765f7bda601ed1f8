#include "platform/VLSurfaceView.h"

#include "RecordingTouchDelegate.h"
#include "platform/linux/VLEGLView.h"
#include "text_input_node/VLIMEDelegate.h"
#include "text_input_node/VLIMEDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {
namespace {

// An input-method delegate that takes the keyboard and writes down what it
// gets: "text:<bytes>", "delete", and the keyboard notices with the end
// rectangle's y and height in design units.
class RecordingIMEDelegate : public VLIMEDelegate {
public:
    std::vector<std::string> log;

protected:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, int length) override { log.push_back("text:" + std::string(text, length)); }
    void deleteBackward() override { log.push_back("delete"); }
    void keyboardWillShow(VLIMEKeyboardNotificationInfo& info) override { notice("willShow", info); }
    void keyboardDidShow(VLIMEKeyboardNotificationInfo& info) override { notice("didShow", info); }
    void keyboardWillHide(VLIMEKeyboardNotificationInfo& info) override { notice("willHide", info); }
    void keyboardDidHide(VLIMEKeyboardNotificationInfo& info) override { notice("didHide", info); }

private:
    void notice(const char* name, const VLIMEKeyboardNotificationInfo& info)
    {
        log.push_back(std::string(name) + " " + std::to_string(static_cast<int>(info.end.origin.y)) + " " +
                      std::to_string(static_cast<int>(info.end.size.height)));
    }
};

// A headless view of 1136x640 pixels showing a 568x320 design (scale 2),
// its surface and a recording touch delegate.
class VLSurfaceViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VLGLViewOptions options;
        options.backend = VLGLViewOptions::kBackendHeadless;
        view = VLEGLView::createWithOptions(options);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(568, 320, kResolutionShowAll);
        view->setTouchDelegate(&touches);
        surface = view->getSurfaceView();
    }
    void TearDown() override
    {
        if (view == nullptr) {
            return;
        }
        view->setIMEKeyboardState(false);
        std::vector<int> ids = {0, 11, 12, 13, 14, 15, 16};
        std::vector<float> zeros(ids.size(), 0);
        view->handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), zeros.data(), zeros.data());
        delete view;
    }

    void tap(const char* phase, std::vector<int> ids)
    {
        std::vector<float> xs(ids.size(), 40), ys(ids.size(), 60);
        const int n = static_cast<int>(ids.size());
        const std::string p = phase;
        if (p == "began") {
            surface->touchesBegan(n, ids.data(), xs.data(), ys.data());
        } else if (p == "moved") {
            surface->touchesMoved(n, ids.data(), xs.data(), ys.data());
        } else if (p == "ended") {
            surface->touchesEnded(n, ids.data(), xs.data(), ys.data());
        } else {
            surface->touchesCancelled(n, ids.data(), xs.data(), ys.data());
        }
    }

    VLEGLView* view = nullptr;
    VLSurfaceView* surface = nullptr;
    test::RecordingTouchDelegate touches;
};

TEST_F(VLSurfaceViewTest, TouchesThatBeganBeforeTheKeyboardStillEnd)
{
    // Five fingers down, then the keyboard comes up and all five lift.
    tap("began", {11, 12, 13, 14, 15});
    view->setIMEKeyboardState(true);
    ASSERT_TRUE(surface->isKeyboardShown());
    tap("moved", {11});
    tap("ended", {11, 12, 13, 14, 15, 16});
    ASSERT_EQ(touches.calls.size(), 2u);
    EXPECT_EQ(touches.calls[1].phase, "ended");
    EXPECT_EQ(touches.calls[1].ids(), (std::vector<int>{0, 1, 2, 3, 4}));

    // A tap on the keyboard (here a strip over the whole surface) reaches nothing, not even as an empty end.
    view->setIMEKeyboardState(false);
    surface->setKeyboardStrip(640, 0);
    view->setIMEKeyboardState(true);
    tap("began", {16});
    tap("ended", {16});
    EXPECT_EQ(touches.calls.size(), 2u);

    // No stale slot is left: after the keyboard goes, a touch gets slot 0.
    view->setIMEKeyboardState(false);
    tap("began", {16});
    ASSERT_EQ(touches.calls.size(), 3u);
    EXPECT_EQ(touches.calls[2].ids(), std::vector<int>{0});
}

TEST_F(VLSurfaceViewTest, PointerIsTouchZeroAndALostReleaseDoesNotLockIt)
{
    surface->onPointerDown(100, 40);
    surface->onPointerMove(120, 40);
    surface->onPointerUp(120, 40);
    ASSERT_EQ(touches.calls.size(), 3u);
    EXPECT_EQ(touches.calls[0].ids(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(touches.calls[0].touches[0].x, 50);
    EXPECT_FLOAT_EQ(touches.calls[2].touches[0].x, 60);

    // A press whose release never came: the next press cancels it first.
    surface->onPointerDown(10, 10);
    surface->onPointerDown(20, 20);
    ASSERT_EQ(touches.calls.size(), 6u);
    EXPECT_EQ(touches.calls[4].phase, "cancelled");
    EXPECT_EQ(touches.calls[5].phase, "began");
    EXPECT_FLOAT_EQ(touches.calls[5].touches[0].x, 10);
}

TEST_F(VLSurfaceViewTest, TextReachesTheAttachedDelegateOnlyWhileTheEngineHoldsTheKeyboard)
{
    RecordingIMEDelegate field;
    ASSERT_TRUE(field.attachWithIME());
    surface->onText("x");
    surface->onDeleteBackward();
    EXPECT_TRUE(field.log.empty()) << "keyboard not taken yet";

    view->setIMEKeyboardState(true);
    surface->onText("\xC3\xA9");  // e with acute, two bytes
    surface->onDeleteBackward();
    surface->onText("\n");
    // Composed text waits for its commit.
    surface->setMarkedText("ni");
    EXPECT_EQ(field.log.back(), "text:\n");
    surface->unmarkText();
    view->setIMEKeyboardState(false);
    surface->onText("y");

    // The keyboard frame is a zero-height strip along the bottom edge.
    const std::vector<std::string> expected = {
        "willShow 0 0", "didShow 0 0", "text:\xC3\xA9", "delete", "text:\n", "text:ni", "willHide 0 0", "didHide 0 0",
    };
    EXPECT_EQ(field.log, expected);
    field.detachWithIME();
}

// After typing into an engine text field, the first press off the keyboard
// ends its editing and reaches the engine as a whole touch: a button under
// it is pressed at once. A press on the keyboard's strip is the keyboard's.
TEST_F(VLSurfaceViewTest, TheFirstPressAfterTypingEndsTheEditingAndReachesTheEngine)
{
    RecordingIMEDelegate field;
    surface->setKeyboardStrip(100, 0);
    ASSERT_TRUE(field.attachWithIME());
    view->setIMEKeyboardState(true);
    surface->onText("ab");
    int id = 0;
    float x = 40, onStrip = 600;
    surface->touchesBegan(1, &id, &x, &onStrip);
    surface->touchesEnded(1, &id, &x, &onStrip);
    EXPECT_TRUE(touches.calls.empty()) << "a press on the keyboard is the keyboard's";
    EXPECT_EQ(VLIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), &field) << "and the field keeps it";

    tap("began", {7});
    EXPECT_EQ(VLIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr) << "the press ends the editing";
    tap("ended", {7});
    ASSERT_EQ(touches.calls.size(), 2u);
    EXPECT_EQ(touches.calls[0].phase, "began");
    EXPECT_FLOAT_EQ(touches.calls[0].touches[0].x, 20);
    EXPECT_EQ(touches.calls[1].phase, "ended");
    surface->onText("c");
    EXPECT_EQ(field.log.back(), "text:ab") << "typing after the press reaches no field";
}

TEST_F(VLSurfaceViewTest, AKeyboardStripIsReportedAndItsShowNoticeCanBePostedAgain)
{
    RecordingIMEDelegate field;
    surface->doAnimationWhenAnotherEditBeClicked();  // nothing shown yet: nothing to post
    surface->setKeyboardStrip(100, 0.25f);
    view->setIMEKeyboardState(true);
    // The caret line is a small font's height above the strip.
    EXPECT_TRUE(surface->getCaretRect().equals(VLRect(0, 528, 1136, 0)));
    surface->doAnimationWhenAnotherEditBeClicked();
    view->setIMEKeyboardState(false);
    EXPECT_TRUE(surface->getCaretRect().equals(VLRect()));
    // Shown, the strip is the bottom 50 design units; hidden, just below.
    const std::vector<std::string> expected = {"willShow 0 50", "didShow 0 50", "willShow 0 50", "willHide -50 50",
                                               "didHide -50 50"};
    EXPECT_EQ(field.log, expected);
}

TEST_F(VLSurfaceViewTest, TheViewsMoveCarriesThePointerAndGoesBackForNoDistance)
{
    surface->doAnimationWhenKeyboardMove(0, 30);  // design units: 60 pixels up
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 60);
    surface->onPointerDown(40, 60);
    surface->onPointerUp(40, 60);
    ASSERT_EQ(touches.calls.size(), 2u);
    EXPECT_FLOAT_EQ(touches.calls[0].touches[0].y, 60);  // window y 60 is view y 120
    surface->doAnimationWhenKeyboardMove(0, -5);
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 0);
}

TEST_F(VLSurfaceViewTest, KeyboardRectangleInDesignUnits)
{
    // 300 pixels tall from the top-left y 340 of the 640-pixel surface: the
    // bottom half-ish, which is y 0..150 in design units at scale 2.
    VLRect rect = surface->keyboardRectInDesignUnits(VLRect(0, 340, 1136, 300));
    EXPECT_TRUE(rect.equals(VLRect(0, 0, 568, 150)));
}

}  // namespace
}  // namespace vela
