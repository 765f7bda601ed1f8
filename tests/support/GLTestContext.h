#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace vela::test {

// A GLES 2 context on an EGL pbuffer of Mesa's surfaceless platform: RGB565
// colour, 24-bit depth and 8-bit stencil, the buffer the client asks of its
// GL view. Made current on construction; tests draw and read pixels back.
class GLTestContext {
public:
    GLTestContext(int width, int height);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    bool isValid() const { return _context != nullptr; }
    // Makes the context current again, after another one was; false when it cannot be.
    bool makeCurrent() const;
    // Puts the GL state back to that of a new context (switches, blending,
    // masks, bindings, pixel storage, vertex attributes, viewport), so that
    // one context can serve case after case: a new one costs the driver
    // far more than this.
    void resetState() const;
    int width() const { return _width; }
    int height() const { return _height; }

    struct Pixel {
        uint8_t r, g, b, a;
    };
    // Reads one pixel; (0, 0) is the bottom-left corner, as in GL.
    Pixel readPixel(int x, int y) const;
    // Reads the whole buffer as RGBA rows, bottom row first.
    std::vector<uint8_t> readPixels() const;
    // The number of bits of a channel of the bound buffer (GL_RED_BITS, GL_STENCIL_BITS...).
    static int bits(GLenum which);

private:
    int _width;
    int _height;
    void* _display = nullptr;
    void* _surface = nullptr;
    void* _context = nullptr;
};

}  // namespace vela::test
