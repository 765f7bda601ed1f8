#pragma once

#include "base_nodes/VLNode.h"
#include "platform/VLGL.h"
#include "textures/VLTexture2D.h"

namespace vela {

class VLImage;
class VLSprite;

// The image formats of the named save; the name's extension decides.
enum eImageFormat {
    kVLImageFormatJPEG = 0,
    kVLImageFormatPNG = 1,
};

// An off-screen render target: a framebuffer object whose colour
// attachment is a texture, shown through a sprite the render texture owns
// (its only child that is drawn). Between begin() and end() everything
// drawn lands in the texture, at the place it would take in the window.
// begin and end must pair and do not nest. Main thread only.
//
//     VLRenderTexture* target = VLRenderTexture::create(64, 64);
//     target->beginWithClear(0, 0, 0, 0);
//     node->visit();
//     target->end();
class VLRenderTexture : public VLNode {
public:
    // Sizes in points; null when the target cannot be made.
    static VLRenderTexture* create(int w, int h);
    static VLRenderTexture* create(int w, int h, VLTexture2DPixelFormat format);
    // depthStencilFormat: a renderbuffer format such as GL_DEPTH24_STENCIL8_OES, or 0.
    static VLRenderTexture* create(int w, int h, VLTexture2DPixelFormat format, GLuint depthStencilFormat);
    VLRenderTexture() = default;
    ~VLRenderTexture() override;

    // False for a size below one pixel, when the pixels cannot be allocated
    // or when the GPU cannot render into the framebuffer.
    bool initWithWidthAndHeight(int w, int h, VLTexture2DPixelFormat format, GLuint depthStencilFormat);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    void end();
    // end() under the name scripts use.
    void endToLua() { end(); }
    // Clears the texture's colour (begin, clear, end).
    void clear(float r, float g, float b, float a);
    void clearDepth(float depthValue);
    // Clears the stencil of whichever framebuffer is bound.
    void clearStencil(int stencilValue);

    // The texture's pixels, a new image the caller releases; rows top
    // first when flipped, as read (bottom first) otherwise. Null without a
    // texture.
    VLImage* newVLImage(bool flipImage = true);
    // Writes the image with alpha to the path as given; the type follows the
    // name.
    bool saveToFile(const char* path);
    // Writes the image without alpha into the writable folder. The name must
    // be relative with no ".." part; the format takes no part, the name's
    // extension decides.
    bool saveToFile(const char* name, eImageFormat format);

    void visit() override;
    // Nothing: the sprite shows the content.
    void draw() override;

    virtual VLSprite* getSprite() { return sprite; }
    // Does not change the children.
    virtual void setSprite(VLSprite* value);

protected:
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue, GLbitfield flags);

    VLSprite* sprite = nullptr;
    GLuint fbo = 0;
    GLuint depthRenderBuffer = 0;
    GLint oldFBO = 0;
    VLTexture2D* texture = nullptr;  // retained, as by the sprite
    VLTexture2D* textureCopy = nullptr;
    VLTexture2DPixelFormat pixelFormat = kVLTexture2DPixelFormat_RGBA8888;
};

}  // namespace vela
