/*
 * Turns image bytes into pixels and pixels into image files, leaving each format to its own codec
 * functions. vlDecodeImage picks the decoder by the leading bytes, so a file's name plays no part.
 * The two codec helpers work on buffers of four bytes per pixel: one checks the size and
 * allocates, the other scales colour by alpha.
 */
#include "platform/VLImageCodec.h"

#include "platform/VLAtomicFile.h"
#include "platform/VLCommon.h"
#include "platform/linux/VLImageFormats.h"

#include <cstring>
#include <new>
#include <string>

namespace vela {

namespace codec {

bool allocatePixels(VLDecodedImage& image, long width, long height)
{
    // The size is checked before the byte count is worked out. A pixel count equal to maxPixels
    // passes; 100 x 50 then takes 20000 bytes.
    VL_RETURN_FALSE_IF(!vlImageSizeAllowed(width, height) || size_t(width) * size_t(height) > image.maxPixels,
                       "image size %ld x %ld refused", width, height);
    const size_t bytes = size_t(width) * size_t(height) * 4;
    // The bytes are not cleared, so a decoder has to fill them all.
    image.pixels.reset(new (std::nothrow) unsigned char[bytes]);
    VL_RETURN_FALSE_IF(image.pixels == nullptr, "cannot allocate %zu bytes", bytes);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    return true;
}

void premultiply(unsigned char* pixels, size_t pixelCount)
{
    for (unsigned char* p = pixels; p != pixels + pixelCount * 4; p += 4) {
        const unsigned alpha = p[3];
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: 201 at alpha 128 gives (25728 + 127) / 255 =
            // 101, where plain division would give 100.
            p[c] = static_cast<unsigned char>((p[c] * alpha + 127) / 255);
        }
    }
}

}  // namespace codec

namespace {

bool startsWith(const unsigned char* bytes, size_t length, const char* signature, size_t signatureLength)
{
    // The length is passed along because the TIFF signatures contain a zero byte, which would end
    // a string comparison early.
    return length >= signatureLength && std::memcmp(bytes, signature, signatureLength) == 0;
}

}  // namespace

bool vlDecodeImage(const unsigned char* bytes, size_t length, VLDecodedImage& image)
{
    VL_RETURN_FALSE_IF(bytes == nullptr || length == 0, "no image data");
    if (startsWith(bytes, length, "\x89PNG\r\n\x1a\n", 8)) {
        return codec::decodePng(bytes, length, image);
    }
    if (startsWith(bytes, length, "\xff\xd8\xff", 3)) {
        return codec::decodeJpeg(bytes, length, image);
    }
    if (startsWith(bytes, length, "II*\0", 4) || startsWith(bytes, length, "MM\0*", 4)) {
        return codec::decodeTiff(bytes, length, image);
    }
    VLLog("vlDecodeImage: not a PNG, JPEG or TIFF image");
    return false;
}

bool vlWriteImageFile(const char* path, const unsigned char* pixels, int width, int height, int channels,
                      VLImageFileType type)
{
    std::string encoded;
    // Only the PNG encoder is given channels.
    const bool encodedOk = type == VLImageFileType::kPng ? codec::encodePng(pixels, width, height, channels, encoded)
                                                         : codec::encodeJpeg(pixels, width, height, encoded);
    // Encoding finishes in memory before the path is touched, so a failure here leaves an existing
    // file as it was.
    VL_RETURN_FALSE_IF(!encodedOk, "cannot encode %d x %d pixels for %s", width, height, path);
    return writeFileAtomically(path, encoded, 0644);
}

}  // namespace vela
