#pragma once

#include "cocoa/VLObject.h"

#include <memory>

namespace vela {

// The engine's decoded bitmap: 8-bit RGBA pixels, rows top to bottom, with
// the size and two alpha flags textures need.
//
// Filled once, from compressed bytes (PNG, JPEG and TIFF are told apart by
// their content; WebP goes through libwebp), from raw RGBA pixels, or by
// rendering text with the platform's fonts. Decoded images always report
// hasAlpha; those with an alpha channel arrive premultiplied (preMulti true),
// opaque ones and WebP images with preMulti false. Rendered text is
// premultiplied. Sides above 65535 pixels are refused.
//
//     VLImage* image = new VLImage();
//     if (image->initWithImageFile("hero.png")) { texture->initWithImage(image); }
//     image->release();
class VLImage : public VLObject {
public:
    enum EImageFormat { kFmtJpg = 0, kFmtPng, kFmtTiff, kFmtWebp, kFmtRawData, kFmtUnKnown };

    // High nibble vertical (1 top, 2 bottom, 3 centre), low nibble
    // horizontal (1 left, 2 right, 3 centre).
    enum ETextAlign {
        kAlignCenter = 0x33,
        kAlignTop = 0x13,
        kAlignTopRight = 0x12,
        kAlignRight = 0x32,
        kAlignBottomRight = 0x22,
        kAlignBottom = 0x23,
        kAlignBottomLeft = 0x21,
        kAlignLeft = 0x31,
        kAlignTopLeft = 0x11,
    };

    // Largest width or height an image may have.
    static constexpr int kMaxSide = 65535;

    VLImage();
    ~VLImage() override;

    // Resolves the name through VLFileUtils, reads and decodes the file.
    bool initWithImageFile(const char* path, EImageFormat format = kFmtPng);
    // The same for a full path, without name resolution (loader thread).
    bool initWithImageFileThreadSafe(const char* fullPath, EImageFormat format = kFmtPng);
    // kFmtWebp decodes WebP, kFmtRawData copies width x height RGBA pixels
    // (length must cover them); anything else is recognised by its content.
    bool initWithImageData(void* bytes, int length, EImageFormat format = kFmtUnKnown, int width = 0, int height = 0,
                           int bitsPerComponent = 8);
    // The most pixels a file decoded after this may declare (kVLMaxImagePixels
    // by default, which is also the most it may be set to); a larger picture
    // is refused before its pixels are allocated.
    void setMaxPixels(size_t pixels);

    // White text without shadow or stroke.
    bool initWithString(const char* text, int width, int height, ETextAlign align, const char* fontName, int size);
    // Renders text word-wrapped into a box of width x height (0: as large as
    // the text), grown by the stroke and shadow margins. A font size over
    // 1024 pixels is refused before any glyph is loaded, text that would take
    // more than 2048 x 1024 pixels once measured. A text that measures no
    // width (empty, or blanks) in a box of no width gives false with no log
    // line: nothing to draw. Tint and stroke colours are 0..1; shadowOpacity
    // is accepted and has no effect.
    bool initWithStringShadowStroke(const char* text, int width, int height, ETextAlign align, const char* fontName,
                                    int size, float textTintR = 1, float textTintG = 1, float textTintB = 1,
                                    bool shadow = false, float shadowDeltaX = 0, float shadowDeltaY = 0,
                                    float shadowOpacity = 0, float shadowBlur = 0, bool stroke = false,
                                    float strokeR = 1, float strokeG = 1, float strokeB = 1, float strokeSize = 1);

    // PNG when the path contains ".png" (case-sensitive), JPEG otherwise.
    // A PNG keeps alpha unless isToRGB. Written atomically; false when the
    // image is empty or encoding or writing fails.
    bool saveToFile(const char* path, bool isToRGB = true);

    // The pixels to write to: the image's own (a shared bitmap is copied first).
    unsigned char* getData();
    // The pixels to read, shared with the bitmap cache where they came from it.
    const unsigned char* pixels() const { return ownPixels ? ownPixels.get() : sharedPixels.get(); }
    // The number of pixels (width x height), not of bytes.
    int getDataLen() const { return imageWidth * imageHeight; }
    bool hasAlpha() const { return alphaChannel; }
    bool isPremultipliedAlpha() const { return premultiplied; }

    virtual unsigned short getWidth() { return imageWidth; }
    virtual unsigned short getHeight() { return imageHeight; }
    virtual int getBitsPerComponent() { return componentBits; }

protected:
    bool _initWithRawData(void* bytes, int length, int width, int height, int bitsPerComponent, bool preMulti);
    bool _initWithWebpData(void* bytes, int length);
    bool _initWithPlatformData(void* bytes, int length);
    bool initWithFileBytes(unsigned char* bytes, unsigned long length, EImageFormat format);
    void adopt(std::unique_ptr<unsigned char[]> pixels, int width, int height, bool preMulti);
    // Pixels that others read too (VLBitmapCache): written only after getData() copied them.
    void adoptShared(std::shared_ptr<const unsigned char[]> pixels, int width, int height, bool preMulti);

    unsigned short imageWidth = 0;
    unsigned short imageHeight = 0;
    int componentBits = 0;
    // One of the two holds the pixels.
    std::unique_ptr<unsigned char[]> ownPixels;
    std::shared_ptr<const unsigned char[]> sharedPixels;
    bool alphaChannel = false;
    bool premultiplied = false;
    size_t maxPixels;
};

}  // namespace vela
