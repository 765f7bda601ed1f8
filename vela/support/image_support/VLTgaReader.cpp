/*
 * Decodes raw or run-length TGA data into a pixel array held by a heap-allocated record.
 * tgaLoadBuffer checks the header, type, size and data length before it allocates pixels, then
 * decodes them and reverses the rows if the header's flag asks for it. Once the record exists,
 * failures are reported in its status with the record still returned, so callers must check both
 * null and status, and free the record with tgaDestroy in either case.
 */
#include "support/image_support/VLTgaReader.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLImageCodec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vela {

namespace {

constexpr unsigned long kHeaderSize = 18;

uint16_t readU16(const unsigned char* bytes)
{
    // Low byte first: 0x40 0x01 reads as 0x0140, which is 320.
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// Where the pixels start: after the header, the image ID and the colour map.
uint64_t dataOffset(const unsigned char* header)
{
    const uint64_t idLength = header[0];
    const bool hasColourMap = header[1] != 0;
    // Entry count times bits per entry, rounded up to whole bytes: 256 entries of 24 bits take
    // 768.
    const uint64_t mapBytes = hasColourMap ? (static_cast<uint64_t>(readU16(header + 5)) * header[7] + 7) / 8 : 0;
    return kHeaderSize + idLength + mapBytes;
}

bool validSize(const tImageTGA* info)
{
    const unsigned depth = info->pixelDepth;
    // The header's 16-bit sizes were cast to short, so a stored 40000 arrives as -25536 and is
    // refused here. pixelCount relies on this, as it casts to unsigned.
    VL_RETURN_FALSE_IF(info->width <= 0 || info->height <= 0, "size %d x %d is not positive", info->width,
                       info->height);
    // Only whole-byte depths pass, so pixelDepth / 8 is exact and never zero as a divisor or loop
    // step.
    VL_RETURN_FALSE_IF(depth != 8 && depth != 16 && depth != 24 && depth != 32, "unsupported depth %u", depth);
    return true;
}

uint64_t pixelCount(const tImageTGA* info)
{
    return static_cast<uint64_t>(info->width) * static_cast<uint64_t>(info->height);
}

// Whether the bytes after the header can cover the pixels at all: in full
// for raw data, at 128 pixels per packet for run-length data. Checked
// before the pixel array is allocated.
bool dataCanCover(const unsigned char* buffer, unsigned long size, const tImageTGA* info)
{
    const uint64_t bytesPerPixel = info->pixelDepth / 8;
    const uint64_t offset = dataOffset(buffer);
    const uint64_t available = size > offset ? size - offset : 0;
    // An upper bound, not an exact size: a packet takes at least one byte plus one pixel, and the
    // + 1 covers a remainder. Ten bytes at 4 bytes per pixel allow (10 / 5 + 1) * 128 * 4 = 1536.
    const uint64_t reachable =
        info->type == 10 ? (available / (1 + bytesPerPixel) + 1) * 128 * bytesPerPixel : available;
    const uint64_t needed = pixelCount(info) * bytesPerPixel;
    VL_RETURN_FALSE_IF(reachable < needed, "%lu bytes hold no %llu bytes of pixels", size,
                       static_cast<unsigned long long>(needed));
    return true;
}

// 24- and 32-bit pixels are stored B, G, R(, A).
void swapRedAndBlue(unsigned char* pixel, unsigned bytesPerPixel)
{
    if (bytesPerPixel >= 3) {
        const unsigned char blue = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = blue;
    }
}

// Decodes run-length packets; pixels a truncated file does not reach stay
// zero (imageData is allocated zeroed).
void loadRLE(const unsigned char* buffer, unsigned long size, tImageTGA* info)
{
    const unsigned bytesPerPixel = info->pixelDepth / 8;
    const uint64_t total = pixelCount(info);
    uint64_t position = dataOffset(buffer);
    uint64_t written = 0;
    unsigned char* out = info->imageData;
    while (written < total && position < size) {
        const unsigned char packet = buffer[position++];
        const bool run = (packet & 0x80) != 0;
        // The low seven bits hold the count less one: 0x83 is a run of 4 pixels, 0x03 is 4
        // separate pixels.
        uint64_t count = (packet & 0x7F) + 1u;
        // A packet may claim more pixels than the image has left; the cut keeps out inside
        // imageData.
        if (count > total - written) {
            count = total - written;
        }
        for (uint64_t i = 0; i < count; ++i) {
            if (i == 0 || !run) {
                // position never passes size inside the loop, so this subtraction cannot wrap.
                if (size - position < bytesPerPixel) {
                    position = size;  // a cut pixel ends the data
                    break;
                }
                std::memcpy(out, buffer + position, bytesPerPixel);
                swapRedAndBlue(out, bytesPerPixel);
                position += bytesPerPixel;
            } else {
                // Repeats the pixel just written, whose red and blue are already swapped.
                std::memcpy(out, out - bytesPerPixel, bytesPerPixel);
            }
            out += bytesPerPixel;
            ++written;
        }
    }
    if (written < total) {
        VLLog("tgaLoad: run-length data ends after %llu of %llu pixels", static_cast<unsigned long long>(written),
              static_cast<unsigned long long>(total));
    }
}

}  // namespace

bool tgaLoadHeader(unsigned char* buffer, unsigned long size, tImageTGA* info)
{
    if (size < kHeaderSize) {
        return false;
    }
    info->type = buffer[2];
    info->width = static_cast<short>(readU16(buffer + 12));
    info->height = static_cast<short>(readU16(buffer + 14));
    info->pixelDepth = buffer[16];
    info->flipped = (buffer[17] & 0x20) != 0 ? 1 : 0;
    return true;
}

// info must carry the header's values and an imageData large enough for all pixels.
bool tgaLoadImageData(unsigned char* buffer, unsigned long size, tImageTGA* info)
{
    if (size < kHeaderSize || !validSize(info)) {
        return false;
    }
    const unsigned bytesPerPixel = info->pixelDepth / 8;
    const uint64_t offset = dataOffset(buffer);
    const uint64_t bytes = pixelCount(info) * bytesPerPixel;
    // Comparing size with offset first keeps the subtraction from wrapping.
    VL_RETURN_FALSE_IF(size < offset || size - offset < bytes, "%lu bytes hold no %llu bytes of pixels", size,
                       static_cast<unsigned long long>(bytes));
    std::memcpy(info->imageData, buffer + offset, bytes);
    for (uint64_t i = 0; i < bytes; i += bytesPerPixel) {
        swapRedAndBlue(info->imageData + i, bytesPerPixel);
    }
    return true;
}

void tgaFlipImage(tImageTGA* info)
{
    const size_t rowBytes = static_cast<size_t>(info->width) * (info->pixelDepth / 8);
    std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[rowBytes]);
    if (!row) {
        // flipped stays set here, which is how tgaLoadBuffer learns that the rows were not
        // reversed.
        return;
    }
    // The middle row of an odd height stays put: 5 rows swap 0 with 4 and 1 with 3.
    for (int top = 0, bottom = info->height - 1; top < bottom; ++top, --bottom) {
        unsigned char* upper = info->imageData + top * rowBytes;
        unsigned char* lower = info->imageData + bottom * rowBytes;
        std::memcpy(row.get(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.get(), rowBytes);
    }
    info->flipped = 0;
}

tImageTGA* tgaLoadBuffer(unsigned char* buffer, unsigned long size)
{
    // Zeroed, so imageData is null on the early returns and tgaDestroy can take the record at any
    // stage.
    auto* info = static_cast<tImageTGA*>(std::calloc(1, sizeof(tImageTGA)));
    if (info == nullptr) {
        return nullptr;
    }
    if (!tgaLoadHeader(buffer, size, info)) {
        VLLog("tgaLoad: %lu bytes hold no header", size);
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    if (info->type == 1) {
        info->status = TGA_ERROR_INDEXED_COLOR;
        return info;
    }
    if (info->type != 2 && info->type != 3 && info->type != 10) {
        info->status = TGA_ERROR_COMPRESSED_FILE;
        return info;
    }
    if (!validSize(info)) {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    if (!dataCanCover(buffer, size, info)) {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    if (!vlImageSizeAllowed(info->width, info->height)) {
        VLLog("tgaLoad: %d x %d pixels are more than an image may hold", info->width, info->height);
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    info->imageData = static_cast<unsigned char*>(std::calloc(pixelCount(info), info->pixelDepth / 8));
    if (info->imageData == nullptr) {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    if (info->type == 10) {
        // Run-length data that ends early still counts as TGA_OK, with the rest left zero; raw
        // data that is too short is an error.
        loadRLE(buffer, size, info);
    } else if (!tgaLoadImageData(buffer, size, info)) {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    info->status = TGA_OK;
    if (info->flipped) {
        tgaFlipImage(info);
        if (info->flipped) {
            info->status = TGA_ERROR_MEMORY;
        }
    }
    return info;
}

tImageTGA* tgaLoad(const char* filename)
{
    unsigned long size = 0;
    unsigned char* buffer = VLFileUtils::sharedFileUtils()->getFileData(filename, "rb", &size);
    if (buffer == nullptr) {
        return nullptr;
    }
    tImageTGA* info = tgaLoadBuffer(buffer, size);
    // The pixels were copied into the record, so nothing in it points into the file's bytes.
    delete[] buffer;
    return info;
}

void tgaDestroy(tImageTGA* info)
{
    if (info != nullptr) {
        // free accepts null, so a record without pixels needs no special case.
        std::free(info->imageData);
        std::free(info);
    }
}

}  // namespace vela
