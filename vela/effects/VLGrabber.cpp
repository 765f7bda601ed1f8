/*
 * Redirects drawing into a texture by swapping the bound framebuffer. grab() has to attach a
 * texture before the first beforeRender(). Each beforeRender() needs its afterRender() before the
 * next one, since the earlier binding and clear colour are saved in a single place.
 */
#include "effects/VLGrabber.h"

#include "platform/VLCommon.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"

namespace vela {

VLGrabber::VLGrabber()
{
    VL_CHECK_GL(glGenFramebuffers(1, &fbo));
}

VLGrabber::~VLGrabber()
{
    VL_CHECK_GL(glDeleteFramebuffers(1, &fbo));
}

void VLGrabber::grab(VLTexture2D* texture)
{
    vlGLFlushQuadBatch();
    VL_CHECK_GL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO));
    VL_CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
    VL_CHECK_GL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0));
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // An incomplete framebuffer is only logged; the earlier binding is restored either way.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        VLLog("VLGrabber: the capture framebuffer is incomplete (0x%x)", status);
    }
    VL_CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, oldFBO));
}

void VLGrabber::beforeRender(VLTexture2D*)
{
    vlGLFlushQuadBatch();
    VL_CHECK_GL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO));
    VL_CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
    VL_CHECK_GL(glGetFloatv(GL_COLOR_CLEAR_VALUE, oldClearColor));
    VL_CHECK_GL(glClearColor(0, 0, 0, 0));
    VL_CHECK_GL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
}

void VLGrabber::afterRender(VLTexture2D*)
{
    // Quads still batched belong to the capture, so they must be drawn before the framebuffer
    // changes.
    vlGLFlushQuadBatch();
    VL_CHECK_GL(glBindFramebuffer(GL_FRAMEBUFFER, oldFBO));
    VL_CHECK_GL(glClearColor(oldClearColor[0], oldClearColor[1], oldClearColor[2], oldClearColor[3]));
}

}  // namespace vela
