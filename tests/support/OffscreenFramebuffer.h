/*
 * Builds a colour texture and a renderbuffer, attaches both to a new framebuffer and leaves it
 * bound, so that later drawing lands there until the destructor binds framebuffer 0. The
 * constructor only records whether the framebuffer is complete, for isComplete() to tell. Reading
 * back goes through the current binding.
 */
#pragma once

#include "platform/VLGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vela::test {

// An RGBA8888 framebuffer object with a 24-bit depth and 8-bit stencil
// buffer, bound while it lives (the context's own RGB565 buffer is too
// coarse to check values); cleared to opaque black. Needs a current context.
class OffscreenFramebuffer {
public:
    OffscreenFramebuffer(int width, int height) : width(width), height(height)
    {
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // The packed storage holds depth and stencil together, so the same renderbuffer goes to
        // both attachment points.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glClearColor(0, 0, 0, 1);
        // Clears colour only; depth and stencil stay undefined until the user of the buffer clears
        // them.
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~OffscreenFramebuffer()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depthStencil);
        glDeleteTextures(1, &colour);
    }
    OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
    OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

    bool isComplete() const { return complete; }
    GLuint id() const { return framebuffer; }

    // RGBA rows, bottom row first.
    std::vector<uint8_t> pixels() const
    {
        std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
        // Reads whichever framebuffer is bound now, so this one must still be bound. Four bytes a
        // pixel keep rows on the default pack alignment, without padding: 3 x 2 pixels fill 24
        // bytes.
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

    const int width;
    const int height;

private:
    GLuint colour = 0;
    GLuint framebuffer = 0;
    GLuint depthStencil = 0;
    bool complete = false;
};

}  // namespace vela::test
