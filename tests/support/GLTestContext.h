#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace vela::test {

// A GLES 2 context on an EGL pbuffer of Mesa's surfaceless platform: RGB565
// colour, 24-bit depth and 8-bit stencil, the buffer the client asks of its
// GL view. Made current on construction; tests draw and read pixels back.
// The driver's contexts are kept for the process's life: a new one costs
// the driver tens of milliseconds, so a test context of a size made before
// takes one that no living test context holds, its state put back to a new
// context's (switches, blending, masks, bindings, pixel storage, vertex
// attributes, viewport, no pending error). What a case left in it (a
// texture it never deleted) stays there, unbound.
class GLTestContext {
public:
    GLTestContext(int width, int height);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    bool isValid() const { return _context != nullptr; }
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
    // A kept context of this size that none holds, made current and reset; false when none.
    bool take();
    // A new context, made current and kept; false when the driver cannot make one.
    bool make();
    void resetState() const;

    int _width;
    int _height;
    void* _display = nullptr;
    void* _surface = nullptr;
    void* _context = nullptr;
};

}  // namespace vela::test
