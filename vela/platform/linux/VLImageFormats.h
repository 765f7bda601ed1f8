#pragma once

#include "platform/VLImageCodec.h"

#include <string>

namespace vela::codec {

// The per-format halves of VLImageCodec on Linux. Decoders fill `image` only
// on success; pixels with alpha come back premultiplied.

// Checks the size and allocates width x height RGBA pixels into `image`.
bool allocatePixels(VLDecodedImage& image, long width, long height);
// Multiplies the colour of every RGBA pixel by its alpha.
void premultiply(unsigned char* pixels, size_t pixelCount);

bool decodePng(const unsigned char* bytes, size_t length, VLDecodedImage& image);
bool decodeJpeg(const unsigned char* bytes, size_t length, VLDecodedImage& image);
bool decodeTiff(const unsigned char* bytes, size_t length, VLDecodedImage& image);

// `channels` is 3 (RGB) or 4 (straight RGBA).
bool encodePng(const unsigned char* pixels, int width, int height, int channels, std::string& out);
bool encodeJpeg(const unsigned char* rgb, int width, int height, std::string& out);

}  // namespace vela::codec
