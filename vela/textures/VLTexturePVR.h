#pragma once

#include "cocoa/VLObject.h"
#include "platform/VLGL.h"
#include "textures/VLTexture2D.h"

// Reader of PVR texture files (container versions 2 and 3, optionally
// wrapped in VLZ or gzip): finds each mipmap level in the file's bytes and
// uploads all of them into a new GL texture, which VLTexture2D then takes
// over. Uncompressed formats always load; PVRTC ones only on a GPU that has
// the extension, and BGRA8888 only with one of the BGRA texture-format
// extensions.
//
//     VLTexturePVR* pvr = new VLTexturePVR();
//     if (pvr->initWithContentsOfFile(fullPath)) {   // on failure pvr is gone
//         pvr->setRetainName(true);
//         use(pvr->getName());
//         pvr->release();
//     }
//
// Main (GL) thread only.

namespace vela {

// How one PVR pixel format goes to GL.
struct VLPVRTexturePixelFormatInfo {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    uint32_t bpp;
    bool compressed;
    bool alpha;
    VLTexture2DPixelFormat pixelFormat;
};

struct VLPVRMipmap {
    const unsigned char* address;
    unsigned int len;
};

class VLTexturePVR : public VLObject {
public:
    static constexpr unsigned int kMaxMipmaps = 16;

    VLTexturePVR();
    // Deletes the GL texture unless the name was handed over.
    ~VLTexturePVR() override;

    // Reads (".vlz" and ".gz" names are inflated first), parses and uploads.
    // On failure the object releases itself: the caller must not touch it again.
    bool initWithContentsOfFile(const char* path);

    // Parse a header and record the levels in `data` (not copied: valid while
    // the caller keeps the bytes). False, with a log line, for anything else
    // than a complete file of a format this GPU can take.
    bool unpackPVRv2Data(unsigned char* data, unsigned int length);
    bool unpackPVRv3Data(unsigned char* data, unsigned int length);
    // Uploads the recorded levels into a new GL texture.
    bool createGLTexture();

    GLuint getName() const { return name; }
    unsigned int getWidth() const { return width; }
    unsigned int getHeight() const { return height; }
    unsigned int getNumberOfMipmaps() const { return numberOfMipmaps; }
    // Bytes of one recorded level (its address is valid during loading only).
    unsigned int getMipmapLength(unsigned int level) const { return mipmaps[level].len; }
    bool hasAlpha() const { return pixelFormatInfo != nullptr && pixelFormatInfo->alpha; }
    VLTexture2DPixelFormat getFormat() const { return format; }
    bool isRetainName() const { return retainName; }
    // When set the GL texture belongs to someone else.
    void setRetainName(bool value) { retainName = value; }

private:
    void reset();
    // Records the levels of a chain that starts at `offset` in `data`;
    // `levels` 0 means as many as the bytes up to `end` hold (version 2).
    bool recordLevels(const unsigned char* data, uint64_t offset, uint64_t end, unsigned int levels);
    // Size checks shared by both versions.
    bool acceptSize(unsigned int levelWidth, unsigned int levelHeight);
    bool loadBytes(unsigned char* data, unsigned int length);

    VLPVRMipmap mipmaps[kMaxMipmaps] = {};
    unsigned int numberOfMipmaps = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    GLuint name = 0;
    bool retainName = false;
    VLTexture2DPixelFormat format = kVLTexture2DPixelFormat_Default;
    const VLPVRTexturePixelFormatInfo* pixelFormatInfo = nullptr;
};

}  // namespace vela
