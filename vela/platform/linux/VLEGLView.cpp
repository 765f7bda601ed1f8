/*
 * Ties the engine's single GL view to a surface view, through which it reaches the back-end
 * renderer. createWithOptions builds the surface, takes the frame size from it and registers the
 * view in a file-level pointer; end undoes this, and the methods cope with a missing surface from
 * then on. Viewport and scissor boxes given in design units are turned into pixels and shifted by
 * the surface's offset. A swap draws the message box, copies the frame if asked, then presents it.
 */
#include "platform/linux/VLEGLView.h"

#include "platform/VLAssert.h"
#include "platform/VLCommon.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "platform/VLSurfaceView.h"
#include "platform/VLViewHost.h"
#include "textures/VLQuadBatch.h"

#include <cstring>

namespace vela {

namespace {

VLEGLView* s_sharedView = nullptr;

// VLMessageBox's window presenter: the box goes over the shared view's frames.
void presentMessageBox(const char* message, const char* title)
{
    if (s_sharedView != nullptr) {
        s_sharedView->showMessageBox(message, title);
    }
}

}  // namespace

VLEGLView* VLEGLView::sharedOpenGLView()
{
    if (s_sharedView == nullptr) {
        // A failed creation leaves the pointer null, so the next call tries again.
        createWithOptions(VLGLViewOptions());
    }
    return s_sharedView;
}

VLEGLView* VLEGLView::createWithOptions(const VLGLViewOptions& options)
{
    VL_RETURN_NULL_IF(s_sharedView != nullptr, "a GL view already exists");
    VLEGLView* view = new VLEGLView();
    view->surface = VLSurfaceView::create(options, view);
    if (view->surface == nullptr) {
        // s_sharedView is still null here, so the destructor's end leaves the message box
        // presenter alone.
        delete view;
        return nullptr;
    }
    const auto width = static_cast<float>(view->surface->getWidth());
    const auto height = static_cast<float>(view->surface->getHeight());
    view->setFrameSize(width, height);
    VLLog("surface size: %dx%d (%s)", view->surface->getWidth(), view->surface->getHeight(),
          view->isWindowed() ? "window" : "headless");
    s_sharedView = view;
    if (view->isWindowed()) {
        VLSetMessageBoxPresenter(presentMessageBox);
    }
    return view;
}

VLEGLView::VLEGLView() = default;

VLEGLView::~VLEGLView()
{
    end();
}

void VLEGLView::end()
{
    // Only the registered view clears the pointer and the presenter. A second call, as from the
    // destructor after an explicit end, finds nothing left to do.
    if (s_sharedView == this) {
        s_sharedView = nullptr;
        VLSetMessageBoxPresenter(nullptr);
    }
    surface.reset();
}

bool VLEGLView::isOpenGLReady()
{
    return surface != nullptr;
}

void VLEGLView::swapBuffers()
{
    if (surface == nullptr) {
        return;
    }
    // The box is drawn before the copy so that a kept frame shows it, and the copy is taken before
    // the swap, after which the back buffer may no longer hold the frame.
    surface->drawMessageBox();
    if (keepsLastFrame) {
        readFrame(lastFrame);
    }
    surface->swapBuffers();
}

void VLEGLView::setIMEKeyboardState(bool open)
{
    if (surface == nullptr) {
        return;
    }
    if (open) {
        surface->becomeFirstResponder();
    } else {
        surface->resignFirstResponder();
    }
}

int VLEGLView::viewOffset() const
{
    return surface != nullptr ? static_cast<int>(surface->getViewOffset()) : 0;
}

void VLEGLView::setViewPortInPoints(float x, float y, float w, float h)
{
    // Quads batched so far belong to the old viewport and must be drawn before it changes.
    vlGLFlushQuadBatch();
    const PixelBox box = toPixels(x, y, w, h);
    VL_CHECK_GL(glViewport(box.x, box.y + viewOffset(), box.width, box.height));
}

void VLEGLView::setScissorInPoints(float x, float y, float w, float h)
{
    vlGLFlushQuadBatch();
    const PixelBox box = toPixels(x, y, w, h);
    VL_CHECK_GL(glScissor(box.x, box.y + viewOffset(), box.width, box.height));
}

VLRect VLEGLView::getScissorRect()
{
    VLRect rect = VLEGLViewProtocol::getScissorRect();
    // Takes back the shift added by setScissorInPoints, converted from pixels to design units: an
    // offset of 100 at scaleY 2 lowers y by 50.
    rect.origin.y -= static_cast<float>(viewOffset()) / scaleY;
    return rect;
}

void VLEGLView::setContentScaleFactor(float factor)
{
    VL_ASSERT(resolutionPolicy == kResolutionUnKnown, "m_eResolutionPolicy == kResolutionUnKnown");
    scaleX = scaleY = factor;
    // A new scale lays the surface out again: draw at once so no stale
    // frame shows.
    VLViewHost* host = VLViewHost::current();
    if (host != nullptr && host->getOpenGLView() == this) {
        host->drawScene();
    }
}

bool VLEGLView::pollEvents()
{
    // After end this is false, the same answer as for a window that asked to close.
    return surface != nullptr && surface->getRenderer()->pollEvents();
}

bool VLEGLView::makeCurrent()
{
    return surface != nullptr && surface->getRenderer()->makeCurrent();
}

bool VLEGLView::isWindowed() const
{
    return surface != nullptr && surface->getRenderer()->isWindowed();
}

void VLEGLView::setKeepsLastFrame(bool keep)
{
    keepsLastFrame = keep;
    if (!keep) {
        lastFrame.clear();
    }
}

bool VLEGLView::readFrame(std::vector<uint8_t>& rgba) const
{
    vlGLFlushQuadBatch();
    VL_RETURN_FALSE_IF(surface == nullptr, "the view has ended");
    while (glGetError() != GL_NO_ERROR) {
        // Errors of earlier calls are not the read's.
    }
    const int width = surface->getWidth();
    const int height = surface->getHeight();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height);
    // Rows must follow each other without padding, as rowBytes assumes; an alignment of 8 would
    // pad a 3-pixel row from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    VL_RETURN_FALSE_IF(glGetError() != GL_NO_ERROR, "cannot read the %dx%d frame back", width, height);
    // GL's rows run bottom up, an image's top down.
    rgba.resize(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        // With height 3, row 0 takes source row 2, and row 2 takes source row 0.
        std::memcpy(&rgba[row * rowBytes], &bottomUp[(height - 1 - row) * rowBytes], rowBytes);
    }
    return true;
}

bool VLEGLView::saveFrameToFile(const char* path)
{
    VL_RETURN_FALSE_IF(path == nullptr || path[0] == '\0', "no file name for the frame");
    std::vector<uint8_t> current;
    // A kept frame is preferred because the surface may already have been swapped; without one the
    // current contents are read.
    if (lastFrame.empty() && !readFrame(current)) {
        return false;
    }
    std::vector<uint8_t>& frame = lastFrame.empty() ? current : lastFrame;
    VLImage* image = new VLImage();
    bool saved = image->initWithImageData(frame.data(), static_cast<int>(frame.size()), VLImage::kFmtRawData,
                                          static_cast<int>(frameSize.width), static_cast<int>(frameSize.height)) &&
                 image->saveToFile(path, true);
    // Drops the reference held since new, whether or not the save worked.
    image->release();
    VL_RETURN_FALSE_IF(!saved, "cannot write the frame to %s", path);
    return true;
}

void VLEGLView::showMessageBox(const char* message, const char* title)
{
    if (surface != nullptr) {
        surface->showMessageBox(message, title);
    }
}

}  // namespace vela
