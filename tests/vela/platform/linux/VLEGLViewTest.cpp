/*
 * Runs a headless VLEGLView from creation to deletion and checks its buffer format, refused
 * options, saved frames, design resolution and content scale. The tests take their options from
 * headless() and read results back through GL queries or through a PNG that readBack decodes. One
 * view may exist at a time, so a test has to delete its view, or hand it to the director, before
 * another can be created.
 */
#include "platform/linux/VLEGLView.h"

#include "TempDir.h"
#include "VLDirector.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"

#include <gtest/gtest.h>

#include <string>

namespace vela {
namespace {

VLGLViewOptions headless(int width, int height)
{
    VLGLViewOptions options;
    options.backend = VLGLViewOptions::kBackendHeadless;
    options.width = width;
    options.height = height;
    return options;
}

// Needs a current context, which the created view provides. If the query fails the zero stays, so
// the failure shows wherever a nonzero count is expected.
int bits(GLenum which)
{
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

void clear(float r, float g, float b)
{
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The first pixel of a PNG written by saveFrameToFile, and its size.
struct SavedPixel {
    int width = 0, height = 0;
    unsigned char r = 0, g = 0, b = 0;
};

// Nothing checks x and y, so they must lie inside the image. Pixels take four bytes: (0, 15) in a
// frame 32 wide starts at byte (15 * 32 + 0) * 4 = 1920. If the file can't be loaded the zeros
// stay and the callers' checks fail.
SavedPixel readBack(const std::string& path, int x, int y)
{
    SavedPixel out;
    VLImage* image = new VLImage();
    if (image->initWithImageFileThreadSafe(path.c_str())) {
        out.width = image->getWidth();
        out.height = image->getHeight();
        const unsigned char* p = image->getData() + (y * out.width + x) * 4;
        out.r = p[0];
        out.g = p[1];
        out.b = p[2];
    }
    image->release();
    return out;
}

TEST(VLEGLViewTest, HeadlessSurfaceHasTheRequestedBuffer)
{
    struct Case {
        VLGLViewOptions::PixelFormat format;
        int samples;
        int red, green, alpha;
    } cases[] = {
        {VLGLViewOptions::kPixelFormatRGB565, 0, 5, 6, 0},
        {VLGLViewOptions::kPixelFormatRGBA8, 0, 8, 8, 8},
        {VLGLViewOptions::kPixelFormatRGB565, 4, 5, 6, 0},
    };
    for (const Case& c : cases) {
        VLGLViewOptions options = headless(64, 32);
        options.pixelFormat = c.format;
        options.samples = c.samples;
        VLEGLView* view = VLEGLView::createWithOptions(options);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(VLEGLView::sharedOpenGLView(), view);
        EXPECT_FALSE(view->isWindowed());
        EXPECT_TRUE(view->isOpenGLReady());
        EXPECT_TRUE(view->getFrameSize().equals(VLSize(64, 32)));
        EXPECT_TRUE(view->getDesignResolutionSize().equals(VLSize(64, 32)));
        EXPECT_EQ(bits(GL_RED_BITS), c.red);
        EXPECT_EQ(bits(GL_GREEN_BITS), c.green);
        EXPECT_EQ(bits(GL_ALPHA_BITS), c.alpha);
        EXPECT_EQ(bits(GL_DEPTH_BITS), 24);
        EXPECT_EQ(bits(GL_STENCIL_BITS), 8);
        EXPECT_EQ(bits(GL_SAMPLES), c.samples);

        EXPECT_EQ(VLEGLView::createWithOptions(options), nullptr) << "one view at a time";
        // end() shuts OpenGL down but leaves the object, so the delete is still needed before the
        // next round can create its view.
        view->end();
        EXPECT_FALSE(view->isOpenGLReady());
        delete view;
    }
}

TEST(VLEGLViewTest, ASurfaceWithoutARendererMakesNoView)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(VLEGLView::createWithOptions(headless(0, 32)), nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("OpenGL ES 2.O is required."), std::string::npos) << log;
}

TEST(VLEGLViewTest, FrameIsSavedAsPNGTopRowFirst)
{
    VLEGLView* view = VLEGLView::createWithOptions(headless(32, 16));
    ASSERT_NE(view, nullptr);
    test::TempDir dir;

    // Red bottom half, blue top half.
    clear(0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so these 8 rows are rows 8 to 15 of the PNG.
    glScissor(0, 0, 32, 8);
    clear(1, 0, 0);
    glDisable(GL_SCISSOR_TEST);
    view->swapBuffers();
    const std::string path = dir.file("frame.png");
    ASSERT_TRUE(view->saveFrameToFile(path.c_str()));
    SavedPixel top = readBack(path, 0, 0);
    EXPECT_EQ(top.width, 32);
    EXPECT_EQ(top.height, 16);
    EXPECT_EQ(top.b, 255);
    EXPECT_EQ(readBack(path, 0, 15).r, 255);

    // A kept frame is the one presented, not what is drawn afterwards.
    view->setKeepsLastFrame(true);
    // Keeping is switched on before the swap that presents green. The white drawn after it would
    // give a red of 255, so a red of 0 proves which frame was saved.
    clear(0, 1, 0);
    view->swapBuffers();
    clear(1, 1, 1);
    ASSERT_TRUE(view->saveFrameToFile(path.c_str()));
    SavedPixel kept = readBack(path, 5, 5);
    EXPECT_EQ(kept.g, 255);
    EXPECT_EQ(kept.r, 0);

    EXPECT_FALSE(view->saveFrameToFile(dir.file("missing/folder/frame.png").c_str()));
    EXPECT_FALSE(view->saveFrameToFile(""));
    delete view;
}

TEST(VLEGLViewTest, DirectorsWindowFollowsTheDesignResolution)
{
    VLEGLView* view = VLEGLView::createWithOptions(headless(1136, 640));
    ASSERT_NE(view, nullptr);
    VLDirector* director = VLDirector::sharedDirector();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1280, 720, kResolutionFixedWidth);
    // The width fixes the scale at 1136 / 1280 = 0.8875. The height becomes 640 / 0.8875 = 721.1,
    // rounded up to 722 so that the design area covers the whole window.
    EXPECT_TRUE(director->getWinSize().equals(VLSize(1280, 722)));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1136);
    EXPECT_EQ(viewport[3], 640);
    director->setOpenGLView(nullptr);  // deletes the view
}

TEST(VLEGLViewTest, ContentScaleFactorSetsBothScales)
{
    VLEGLView* view = VLEGLView::createWithOptions(headless(32, 16));
    ASSERT_NE(view, nullptr);
    view->setContentScaleFactor(2);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2);
    EXPECT_FLOAT_EQ(view->getScaleY(), 2);
    delete view;
}

TEST(VLEGLViewDeathTest, ContentScaleFactorAfterADesignResolutionStops)
{
    // The statement runs in a child process, so its view doesn't take the one place in this
    // process. Setting a design resolution moves the policy off kResolutionUnKnown, which the
    // asserted condition forbids.
    EXPECT_DEATH(
        {
            VLEGLView* view = VLEGLView::createWithOptions(headless(32, 16));
            view->setDesignResolutionSize(16, 8, kResolutionShowAll);
            view->setContentScaleFactor(2);
        },
        "m_eResolutionPolicy == kResolutionUnKnown");
}

}  // namespace
}  // namespace vela
