/*
 * Runs a real window on a virtual X server and checks what the view makes of synthetic input and
 * of a frame with a message box. One server serves the whole suite, while each test creates its
 * own view and looks up the X window id by title. xdotool injects clicks and keys into that
 * window, and they reach the touch recorder or the text field as the test pumps the view's events,
 * so input is followed by a wait on its effect. Tests skip without the tools and fail if the
 * server does not start.
 */
#include "platform/linux/VLEGLView.h"

#include "FramePump.h"
#include "RecordingTouchDelegate.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "platform/VLCommon.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "platform/VLSurfaceView.h"
#include "text_input_node/VLIMEDelegate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vela {
namespace {

// Null both when the tools are absent and when the server failed to start. SetUp tells the two
// apart by asking installed() again.
XvfbServer* s_xvfb = nullptr;

// A text field that agrees to every attach and detach. Deletions are counted and not applied to
// the text, so a test can check typed text and backspaces separately.
class RecordingField : public VLIMEDelegate {
public:
    std::string text;
    int deletes = 0;

protected:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* bytes, int length) override { text.append(bytes, length); }
    void deleteBackward() override { ++deletes; }
};

constexpr const char* kTitle = "VelaWindowTest";

// A 640x360 window showing a 320x180 design (scale 2).
class VLGLViewWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!XvfbServer::installed()) {
            return;
        }
        s_xvfb = new XvfbServer();
        if (!s_xvfb->start()) {
            delete s_xvfb;
            s_xvfb = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        if (s_xvfb != nullptr) {
            s_xvfb->stop();
            delete s_xvfb;
            s_xvfb = nullptr;
        }
    }

    void SetUp() override
    {
        // The order matters: absent tools skip the test, so a null server after this check can
        // only mean a failed start, which is an error.
        if (!XvfbServer::installed()) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        if (s_xvfb == nullptr) {
            FAIL() << "Xvfb is installed but did not start";
        }
        VLGLViewOptions options;
        options.backend = VLGLViewOptions::kBackendWindow;
        options.width = 640;
        options.height = 360;
        options.title = kTitle;
        view = VLEGLView::createWithOptions(options);
        ASSERT_NE(view, nullptr);
        // Both axes scale by 2 (640/320 and 360/180), so show-all leaves no border and a window
        // position is halved to get design units.
        view->setDesignResolutionSize(320, 180, kResolutionShowAll);
        view->setTouchDelegate(&touches);
        // With --sync xdotool waits until a matching window is visible, so the lookup that follows
        // has something to find.
        ASSERT_TRUE(xdotool(std::string("search --sync --onlyvisible --name ") + kTitle));
        windowId = findWindow();
        ASSERT_FALSE(windowId.empty());
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp, when there may be no view. The
        // typing test leaves the keyboard taken, so it is given back before the view ends.
        if (view != nullptr) {
            view->setIMEKeyboardState(false);
            view->end();
            delete view;
        }
    }

    // Reads the first id that xdotool prints, without its newline: "4194307\n" gives "4194307".
    // The result is empty if the command cannot run or prints nothing, which SetUp checks for.
    static std::string findWindow()
    {
        FILE* out = popen((std::string("/usr/bin/xdotool search --name ") + kTitle + " 2>/dev/null").c_str(), "r");
        char line[64] = {};
        std::string id;
        if (out != nullptr && std::fgets(line, sizeof(line), out) != nullptr) {
            id = std::string(line, std::strcspn(line, "\n"));
        }
        if (out != nullptr) {
            pclose(out);
        }
        return id;
    }

    // Pumps the window's events until done() or the time is up (generous:
    // a loaded machine delivers synthetic input late).
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = test::kPatience)
    {
        return test::repeatUntil([this] { view->pollEvents(); }, done, timeout);
    }

    // Takes window pixels, not design units, counted from the window's top left corner.
    void clickAt(int x, int y)
    {
        ASSERT_TRUE(
            xdotool("mousemove --window " + windowId + " " + std::to_string(x) + " " + std::to_string(y) + " click 1"));
    }

    VLEGLView* view = nullptr;
    std::string windowId;
    test::RecordingTouchDelegate touches;
};

TEST_F(VLGLViewWindowTest, WindowHasAGLES2ContextWithEightStencilBits)
{
    EXPECT_TRUE(view->isWindowed());
    EXPECT_FLOAT_EQ(view->getFrameSize().width, 640);
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))).rfind("OpenGL ES", 0), 0u);
    GLint stencil = 0, depth = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_EQ(stencil, 8);
    EXPECT_GE(depth, 24);
}

TEST_F(VLGLViewWindowTest, ClickArrivesAsTouchZeroInDesignUnits)
{
    clickAt(100, 50);
    // One click makes two calls, began and ended, so the wait is for both. Window point (100, 50)
    // halves to (50, 25); y is still counted from the top, as a flipped one would be 155.
    ASSERT_TRUE(pumpUntil([&] { return touches.calls.size() >= 2; }));
    EXPECT_EQ(touches.calls[0].phase, "began");
    EXPECT_EQ(touches.calls[0].ids(), std::vector<int>{0});
    EXPECT_NEAR(touches.calls[0].touches[0].x, 50, 1);
    EXPECT_NEAR(touches.calls[0].touches[0].y, 25, 1);
    EXPECT_EQ(touches.calls.back().phase, "ended");
}

TEST_F(VLGLViewWindowTest, TypedKeysReachTheFieldWhileTheEngineHoldsTheKeyboard)
{
    RecordingField field;
    // The field is attached from the start, but the view has not taken the keyboard yet, so the
    // first key must not arrive.
    ASSERT_TRUE(field.attachWithIME());
    ASSERT_TRUE(xdotool("mousemove --window " + windowId + " 10 10"));
    ASSERT_TRUE(xdotool("type --window " + windowId + " q"));
    // The server delivers events in order: once the click that follows has
    // arrived, so has the key, however loaded the machine is.
    clickAt(10, 10);
    ASSERT_TRUE(pumpUntil([&] { return touches.calls.size() >= 2; }));
    EXPECT_EQ(field.text, "") << "typing before the keyboard is taken reaches no field";

    view->setIMEKeyboardState(true);
    ASSERT_TRUE(xdotool("type --window " + windowId + " ab"));
    ASSERT_TRUE(xdotool("key --window " + windowId + " BackSpace Return"));
    // Return arrives as the inserted text "\n" and BackSpace as one deleteBackward. The field
    // keeps its text on a delete, hence "ab\n" and not a shorter string.
    EXPECT_TRUE(pumpUntil([&] { return field.deletes == 1 && field.text == "ab\n"; }))
        << "text \"" << field.text << "\", deletes " << field.deletes;
    field.detachWithIME();
}

TEST_F(VLGLViewWindowTest, MessageBoxIsDrawnOverTheFrameAndAClickDismissesIt)
{
    test::TempDir dir;
    // The frame is saved only after swapBuffers, so the view is told beforehand to keep it.
    view->setKeepsLastFrame(true);
    VLMessageBox("The connection to the server was lost.", "Network");
    // The test draws nothing but this blue clear, so any pixel in the saved picture that is not
    // blue comes from the box.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    view->swapBuffers();
    const std::string shot = dir.file("box.png");
    ASSERT_TRUE(view->saveFrameToFile(shot.c_str()));

    VLImage* image = new VLImage();
    ASSERT_TRUE(image->initWithImageFileThreadSafe(shot.c_str()));
    // Pixels are four bytes each in rows of the image's width, and byte 2 is blue. The corner must
    // still be 255, while (70, 180), halfway down the 360 rows, must have lost most of its blue.
    auto pixel = [&](int x, int y) { return image->getData() + (y * image->getWidth() + x) * 4; };
    EXPECT_EQ(pixel(2, 2)[2], 255) << "the corner keeps the frame";
    EXPECT_LT(pixel(70, 180)[2], 128) << "the box covers the middle";
    image->release();

    // The dismissing click reaches no touch handler; the next one does.
    clickAt(20, 20);
    ASSERT_TRUE(pumpUntil([&] { return !view->getSurfaceView()->isShowingMessageBox(); }));
    // The condition is never true, so this pumps for the full 300 ms. A touch that leaked from the
    // dismissing click gets time to show up before the list is checked for being empty.
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(touches.calls.empty());
    clickAt(20, 20);
    EXPECT_TRUE(pumpUntil([&] { return touches.calls.size() >= 2; }));
}

}  // namespace
}  // namespace vela
