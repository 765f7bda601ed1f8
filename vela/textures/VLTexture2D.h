#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "platform/VLGL.h"

// One GL texture and what the engine needs to know about it: pixel size,
// the part that holds the image (content size, maxS/maxT), pixel format,
// premultiplied alpha, mipmaps, and the program it draws itself with.
//
// Textures are made from a decoded VLImage (converted to the process-wide
// default pixel format), from raw pixels, from rendered text or from a PVR
// file, normally through VLTextureCache, and shared by reference count.
//
//     VLTexture2D* texture = new VLTexture2D();
//     if (texture->initWithImage(image)) { texture->drawAtPoint(VLPointZero); }
//     texture->release();
//
// Main (GL) thread only.

namespace vela {

class VLConfiguration;
class VLGLProgram;
class VLImage;
struct _vlFontDefinition;

enum VLTexture2DPixelFormat {
    kVLTexture2DPixelFormat_RGBA8888 = 0,
    kVLTexture2DPixelFormat_RGB888 = 1,
    kVLTexture2DPixelFormat_RGB565 = 2,
    kVLTexture2DPixelFormat_A8 = 3,
    kVLTexture2DPixelFormat_I8 = 4,
    kVLTexture2DPixelFormat_AI88 = 5,
    kVLTexture2DPixelFormat_RGBA4444 = 6,
    kVLTexture2DPixelFormat_RGB5A1 = 7,
    kVLTexture2DPixelFormat_PVRTC4 = 8,
    kVLTexture2DPixelFormat_PVRTC2 = 9,
    kVLTexture2DPixelFormat_Default = kVLTexture2DPixelFormat_RGBA8888,

    // The names the script bindings publish.
    kTexture2DPixelFormat_RGBA8888 = kVLTexture2DPixelFormat_RGBA8888,
    kTexture2DPixelFormat_RGB888 = kVLTexture2DPixelFormat_RGB888,
    kTexture2DPixelFormat_RGB565 = kVLTexture2DPixelFormat_RGB565,
    kTexture2DPixelFormat_A8 = kVLTexture2DPixelFormat_A8,
    kTexture2DPixelFormat_RGBA4444 = kVLTexture2DPixelFormat_RGBA4444,
    kTexture2DPixelFormat_RGB5A1 = kVLTexture2DPixelFormat_RGB5A1,
    kTexture2DPixelFormat_Default = kVLTexture2DPixelFormat_Default,
};

typedef struct _vlTexParams {
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
} vlTexParams;

class VLTexture2D : public VLObject {
public:
    VLTexture2D();
    // Releases the program and deletes the GL texture.
    ~VLTexture2D() override;

    // "<VLTexture2D | Name = ... | Dimensions = w x h | Coordinates = (s, t)>",
    // valid until the autorelease pool drains.
    const char* description();

    // Frees a buffer of the C allocator.
    void releaseData(void* data);
    // Returns data unchanged.
    void* keepData(void* data, unsigned int length);

    // Uploads pixels of `format` (RGBA8888 to RGB5A1; other formats upload
    // nothing) into a new GL texture with linear filtering and edge clamping.
    bool initWithData(const void* data, VLTexture2DPixelFormat format, unsigned int pixelsWide, unsigned int pixelsHigh,
                      const VLSize& contentSize);
    // Converts the image to the default alpha pixel format and uploads it at
    // its own size. False for null or for an image larger than the GPU allows.
    bool initWithImage(VLImage* image);
    // Renders text with the platform's fonts; false when it cannot be rendered
    // or the vertical alignment is unknown.
    bool initWithString(const char* text, _vlFontDefinition* definition);
    // Takes over the GL texture of a PVR file (see VLTexturePVR).
    bool initWithPVRFile(const char* file);
    // ETC files are not supported here: always false.
    bool initWithETCFile(const char* file);

    // Draw with the texture's program from client memory; the caller has
    // set the blend function.
    void drawAtPoint(const VLPoint& point);
    void drawInRect(const VLRect& rect);

    // Sets the four parameters in order; repeat wrapping and mipmap filters
    // are for power-of-two textures only.
    void setTexParameters(vlTexParams* params);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    // Power-of-two textures only.
    void generateMipmap();

    // Bits per pixel of the texture's format, and the name of the format
    // (null for an unknown one).
    unsigned int bitsPerPixelForFormat();
    // -1 for an unknown format.
    static int bitsPerPixelForFormat(VLTexture2DPixelFormat format);
    const char* stringForFormat();

    // The format images are converted to (initially RGBA8888); affects
    // textures initialised afterwards.
    static void setDefaultAlphaPixelFormat(VLTexture2DPixelFormat format);
    static VLTexture2DPixelFormat defaultAlphaPixelFormat();
    // Whether textures from PVR files report premultiplied alpha (initially false).
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

    bool hasPremultipliedAlpha() const { return premultipliedAlpha; }
    bool hasMipmaps() const { return mipmaps; }
    // Every texel's alpha is full: a format without alpha, or RGBA8888 data
    // whose alpha bytes all read 255. Blending such texels "over" the
    // framebuffer at full opacity only replaces it.
    bool isOpaque() const { return opaque; }
    // The image size in pixels.
    const VLSize& getContentSizeInPixels() const { return contentSize; }

    virtual VLTexture2DPixelFormat getPixelFormat() { return pixelFormat; }
    virtual unsigned int getPixelsWide() { return pixelsWide; }
    virtual unsigned int getPixelsHigh() { return pixelsHigh; }
    virtual GLuint getName() { return name; }
    virtual GLfloat getMaxS() { return maxS; }
    virtual void setMaxS(GLfloat value) { maxS = value; }
    virtual GLfloat getMaxT() { return maxT; }
    virtual void setMaxT(GLfloat value) { maxT = value; }
    // The image size in points (pixels divided by the content scale factor).
    virtual VLSize getContentSize();
    virtual VLGLProgram* getShaderProgram() { return shaderProgram; }
    // Retains the new program, releases the old.
    virtual void setShaderProgram(VLGLProgram* program);

    // Used by initWithImage: converts and uploads width x height pixels.
    bool initPremultipliedATextureWithImage(VLImage* image, unsigned int width, unsigned int height);

private:
    void drawQuad(const GLfloat vertices[8]);

    VLTexture2DPixelFormat pixelFormat = kVLTexture2DPixelFormat_Default;
    unsigned int pixelsWide = 0;
    unsigned int pixelsHigh = 0;
    GLuint name = 0;
    GLfloat maxS = 0;
    GLfloat maxT = 0;
    VLSize contentSize;
    bool premultipliedAlpha = false;
    bool mipmaps = false;
    bool opaque = false;
    VLGLProgram* shaderProgram = nullptr;
};

// The GPU configuration textures consult, with the current context's
// limits gathered on first need when no director has gathered them yet.
VLConfiguration* vlTextureGPUConfiguration();

}  // namespace vela
