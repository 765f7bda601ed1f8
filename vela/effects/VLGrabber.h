#pragma once

#include "cocoa/VLObject.h"
#include "platform/VLGL.h"

namespace vela {

class VLTexture2D;

// A framebuffer object that captures drawing into a texture: grab()
// attaches the texture once; beforeRender() binds the framebuffer and
// clears it to transparent black, afterRender() rebinds the framebuffer
// that was bound before and restores the clear colour.
class VLGrabber : public VLObject {
public:
    VLGrabber();
    ~VLGrabber() override;

    void grab(VLTexture2D* texture);
    void beforeRender(VLTexture2D* texture);
    void afterRender(VLTexture2D* texture);

protected:
    GLuint fbo = 0;
    GLint oldFBO = 0;
    GLfloat oldClearColor[4] = {0, 0, 0, 0};
};

}  // namespace vela
