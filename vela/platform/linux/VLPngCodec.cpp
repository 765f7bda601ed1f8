#include "platform/linux/VLImageFormats.h"

#include "platform/VLCommon.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace vela::codec {

namespace {

struct MemoryReader {
    const unsigned char* bytes;
    size_t length;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->length - reader->offset) {
        png_error(png, "data ends early");
    }
    std::memcpy(out, reader->bytes + reader->offset, count);
    reader->offset += count;
}

void writeToString(png_structp png, png_bytep data, png_size_t count)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

void flushNothing(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    VLLog("PNG: %s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Only tRNS of the ancillary chunks changes the pixels; the others (texts,
// palettes, profiles) are skipped unread. libpng would otherwise allocate and
// clear whatever length a text chunk declares, a gigabyte for 57 bytes of file,
// before finding the data missing.
void skipUnusedChunks(png_structp png)
{
    static const png_byte kKept[] = "tRNS";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kKept, 1);
}

// Asks libpng for 8-bit RGBA whatever the file holds: palettes, grey and
// low bit depths expand, a tRNS chunk becomes alpha, 16 bits scale down and
// opaque images get an alpha of 255.
bool setRgbaTransforms(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (transparentColour) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_scale_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    if (!hasAlpha) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return hasAlpha;
}

// The setjmp regions sit in functions of their own, so that everything they
// change lives in the caller's frame and keeps its value after a longjmp.
bool readImage(png_structp png, png_infop info, MemoryReader& reader, VLDecodedImage& decoded,
               std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    // The pixels' zlib checksum is checked as well as each chunk's CRC: a
    // file whose chunks were rewritten around damaged pixels is refused.
    skipUnusedChunks(png);
    png_read_info(png, info);
    decoded.hasAlpha = setRgbaTransforms(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4 || !allocatePixels(decoded, width, height)) {
        return false;
    }
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = decoded.pixels.get() + size_t(y) * width * 4;
    }
    png_read_image(png, rows.data());
    return true;
}

bool writeImage(png_structp png, png_infop info, std::string& encoded, int width, int height, int channels,
                std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, &encoded, writeToString, flushNothing);
    png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool decodePng(const unsigned char* bytes, size_t length, VLDecodedImage& image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    VL_RETURN_FALSE_IF(png == nullptr, "cannot create a PNG reader");
    png_infop info = png_create_info_struct(png);
    MemoryReader reader = {bytes, length, 0};
    VLDecodedImage decoded;
    decoded.maxPixels = image.maxPixels;
    std::vector<png_bytep> rows;
    const bool ok = info != nullptr && readImage(png, info, reader, decoded, rows);
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    if (!ok) {
        return false;
    }
    if (decoded.hasAlpha) {
        premultiply(decoded.pixels.get(), size_t(decoded.width) * decoded.height);
    }
    image = std::move(decoded);
    return true;
}

bool encodePng(const unsigned char* pixels, int width, int height, int channels, std::string& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    VL_RETURN_FALSE_IF(png == nullptr, "cannot create a PNG writer");
    png_infop info = png_create_info_struct(png);
    std::string encoded;
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(pixels) + size_t(y) * width * channels;
    }
    const bool ok = info != nullptr && writeImage(png, info, encoded, width, height, channels, rows);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (ok) {
        out = std::move(encoded);
    }
    return ok;
}

}  // namespace vela::codec
