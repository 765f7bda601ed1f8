#pragma once

#include <cstddef>
#include <memory>

namespace vela {

// What the platform's image codecs do for VLImage; each platform folder
// provides one implementation (on Linux: libpng, libjpeg-turbo, libtiff).

// Whether a decoded bitmap of this size may be allocated: both sides 1 to
// 65535 and at most kVLMaxImagePixels pixels.
constexpr size_t kVLMaxImagePixels = size_t(1) << 26;
bool vlImageSizeAllowed(long width, long height);

// Pixels decoded from a file: RGBA rows top to bottom.
struct VLDecodedImage {
    int width = 0;
    int height = 0;
    // The file has an alpha channel (or a transparent colour); the colours
    // are then premultiplied by it.
    bool hasAlpha = false;
    std::unique_ptr<unsigned char[]> pixels;
    // Set before decoding: a file declaring more pixels is refused once its
    // header is read, before any pixel is allocated.
    size_t maxPixels = kVLMaxImagePixels;
};

// Decodes PNG, JPEG or TIFF bytes, recognised by their content. False (with a
// log line) for anything else, corrupt data or a refused size.
bool vlDecodeImage(const unsigned char* bytes, size_t length, VLDecodedImage& image);

enum class VLImageFileType { kPng, kJpeg };

// Encodes width x height pixels of `channels` bytes (3: RGB, 4: straight RGBA;
// JPEG takes 3 only) and replaces the file at `path` atomically.
bool vlWriteImageFile(const char* path, const unsigned char* pixels, int width, int height, int channels,
                      VLImageFileType type);

}  // namespace vela
