/*
 * Chooses between a window and a headless renderer, from the requested back-end and, in automatic
 * mode, from whether DISPLAY is set. An explicit request gets only that back-end's result; the
 * automatic choice tries the window first and falls back to headless.
 */
#include "platform/VLES2Renderer.h"

#include "platform/VLCommon.h"
#include "platform/linux/VLGLViewHeadless.h"
#include "platform/linux/VLGLViewWindow.h"

#include <cstdlib>

namespace vela {

namespace {

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

}  // namespace

// The one place that picks a back-end.
std::unique_ptr<VLES2Renderer> VLES2Renderer::create(const VLGLViewOptions& options, VLSurfaceEvents* events)
{
    VL_RETURN_NULL_IF(options.width <= 0 || options.height <= 0, "surface size %dx%d", options.width, options.height);
    switch (options.backend) {
    case VLGLViewOptions::kBackendHeadless:
        return VLGLViewHeadless::create(options);
    case VLGLViewOptions::kBackendWindow:
        return VLGLViewWindow::create(options, events);
    case VLGLViewOptions::kBackendAuto:
        break;
    }
    if (hasDisplay()) {
        // A set DISPLAY does not prove that a window can be made, so a null result here goes on to
        // the headless renderer.
        if (std::unique_ptr<VLES2Renderer> window = VLGLViewWindow::create(options, events)) {
            return window;
        }
        VLLog("VLES2Renderer: no window on this display, rendering headless");
    }
    return VLGLViewHeadless::create(options);
}

}  // namespace vela
