/*
 * Converts between JPEG bytes in memory and pixel rows through libjpeg: decoding gives RGBA,
 * encoding takes packed RGB. decodeJpeg and encodeJpeg own the libjpeg object and its error
 * manager, and a helper does the work. A fatal error inside a helper jumps back to its setjmp and
 * becomes a false result, after which the caller still destroys the object. Results reach the
 * caller's image or string only on success.
 */
#include "platform/linux/VLImageFormats.h"

#include "platform/VLCommon.h"

#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>

namespace vela::codec {

namespace {

constexpr int kJpegQuality = 100;

// base must stay the first member: libjpeg keeps only a pointer to it, and onError casts that
// pointer back to reach jump.
struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
};

// libjpeg requires that error_exit does not return; its default handler would end the process.
[[noreturn]] void onError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    VLLog("JPEG: %s", message);
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Damaged data is decoded as far as it goes, as the platform decoders do.
void ignoreMessage(j_common_ptr, int) {}

// Runs before the create call, which already reports through info.err. jpeg_std_error fills in the
// whole table, so the two overrides must follow it.
jpeg_error_mgr* prepareErrors(ErrorManager& errors)
{
    jpeg_error_mgr* base = jpeg_std_error(&errors.base);
    base->error_exit = onError;
    base->emit_message = ignoreMessage;
    return base;
}

// The setjmp regions sit in functions of their own, so that everything they
// change lives in the caller's frame and keeps its value after a longjmp.
bool readImage(jpeg_decompress_struct& info, ErrorManager& errors, const unsigned char* bytes, size_t length,
               VLDecodedImage& decoded)
{
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    if (!allocatePixels(decoded, info.image_width, info.image_height)) {
        return false;
    }
    // jpeg_read_header picks a default output format, so this comes after it. Each pixel takes
    // four bytes, with alpha 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The buffer was sized from the header; rows of another size would overrun it.
    if (static_cast<int>(info.output_width) != decoded.width ||
        static_cast<int>(info.output_height) != decoded.height) {
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decoded.pixels.get() + size_t(info.output_scanline) * decoded.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool writeImage(jpeg_compress_struct& info, ErrorManager& errors, const unsigned char* rgb, int width, int height,
                unsigned char** buffer, unsigned long* size)
{
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and reset the quality, hence this order.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kJpegQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb) + size_t(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

bool decodeJpeg(const unsigned char* bytes, size_t length, VLDecodedImage& image)
{
    jpeg_decompress_struct info = {};
    ErrorManager errors;
    info.err = prepareErrors(errors);
    jpeg_create_decompress(&info);
    VLDecodedImage decoded;
    decoded.maxPixels = image.maxPixels;
    const bool ok = readImage(info, errors, bytes, length, decoded);
    jpeg_destroy_decompress(&info);
    if (ok) {
        image = std::move(decoded);
    }
    return ok;
}

bool encodeJpeg(const unsigned char* rgb, int width, int height, std::string& out)
{
    jpeg_compress_struct info = {};
    ErrorManager errors;
    info.err = prepareErrors(errors);
    jpeg_create_compress(&info);
    // A null buffer makes libjpeg allocate one with malloc. Destroying the compressor does not
    // release it, so it is freed separately.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = writeImage(info, errors, rgb, width, height, &buffer, &size);
    jpeg_destroy_compress(&info);
    if (ok) {
        out.assign(reinterpret_cast<const char*>(buffer), size);
    }
    std::free(buffer);
    return ok;
}

}  // namespace vela::codec
