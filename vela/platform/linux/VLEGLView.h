#pragma once

#include "platform/VLEGLViewProtocol.h"
#include "platform/VLES2Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The GL view of this platform: the design-resolution and touch logic of
// VLEGLViewProtocol over a surface view with its back-end (a window, or a
// headless pbuffer). One view exists at a time, reached through
// sharedOpenGLView. The director owns it: end() closes the surface (window
// and context), then the owner deletes the view.
//
//     VLGLViewOptions options;            // 1136x640 RGB565, depth 24, stencil 8
//     VLEGLView* view = VLEGLView::createWithOptions(options);
//     director->setOpenGLView(view);
//     view->setDesignResolutionSize(1280, 720, kResolutionFixedWidth);
//     pacer->setEventPump([view] { return view->pollEvents(); });
//
// Main thread only.

namespace vela {

class VLMessageBoxOverlay;
class VLSurfaceView;

class VLEGLView : public VLEGLViewProtocol {
public:
    // The view, created with default options (backend chosen by DISPLAY) on
    // first call; null when no GL surface can be made.
    static VLEGLView* sharedOpenGLView();
    // The view with these options, its context current; null (with a log
    // line) when the surface cannot be made or a view already exists.
    static VLEGLView* createWithOptions(const VLGLViewOptions& options);

    ~VLEGLView() override;

    // Closes the surface; the view stays until deleted but draws nothing.
    void end() override;
    bool isOpenGLReady() override;
    // Presents the frame (after keeping a copy when asked, and drawing any
    // message box over it).
    void swapBuffers() override;
    // true: the engine takes the keyboard (keyboard notices follow).
    void setIMEKeyboardState(bool open) override;
    // In design units as the protocol's, raised by the surface's move out of
    // the keyboard's way.
    void setViewPortInPoints(float x, float y, float w, float h) override;
    void setScissorInPoints(float x, float y, float w, float h) override;
    VLRect getScissorRect() override;
    // Pixels per design unit on both axes; only before any design
    // resolution is set (a later call stops the process).
    virtual void setContentScaleFactor(float factor);

    // Delivers the platform's events; false once the window asked to close.
    bool pollEvents();
    bool makeCurrent();
    bool isWindowed() const;
    VLSurfaceView* getSurfaceView() { return surface.get(); }

    // Keeps a copy of every frame as it is presented, so the last one can be
    // saved after the window's buffers have been swapped.
    void setKeepsLastFrame(bool keep);
    // Writes the last kept frame, or else what the surface shows now, as PNG
    // (JPEG unless the path contains ".png"). False when nothing is drawn or
    // the file cannot be written.
    bool saveFrameToFile(const char* path);

    // A box with the title and message drawn over the frames until the next
    // click (which the engine does not get); several wait their turn. Never
    // blocks; headless views draw nothing. A windowed view is VLMessageBox's
    // presenter while it lives.
    void showMessageBox(const char* message, const char* title);

private:
    VLEGLView();

    bool readFrame(std::vector<uint8_t>& rgba) const;
    // Pixels the surface has moved the picture up.
    int viewOffset() const;

    std::unique_ptr<VLSurfaceView> surface;
    std::unique_ptr<VLMessageBoxOverlay> messageBoxes;
    bool keepsLastFrame = false;
    std::vector<uint8_t> lastFrame;
};

}  // namespace vela
