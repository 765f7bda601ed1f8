/*
 * Turns raw sample arrays into PNG, JPEG, TIFF and lossless WebP bytes, returned in a std::string
 * that may hold zero bytes. The encoders share no state and can be called in any order. PNG, JPEG
 * and WebP are built in memory, while TIFF is written to a temporary file and read back.
 */
#include "ImageEncoders.h"

#include "TempDir.h"

#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

namespace vela::test {

namespace {

// libpng hands over its output in pieces; the io pointer is the string that encodePng registered
// with png_set_write_fn.
void appendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

}  // namespace

std::string encodePng(const PngFixture& image)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    // The first pass returns 0; a libpng error in a later call jumps back here with a non-zero
    // value, so this must come before those calls.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG fixture failed");
    }
    png_set_write_fn(png, &out, appendToString, nullptr);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty()) {
        std::vector<png_color> colours;
        // Only whole triples count: 7 palette bytes give 2 colours and the last byte is ignored.
        for (size_t i = 0; i + 2 < image.palette.size(); i += 3) {
            colours.push_back({image.palette[i], image.palette[i + 1], image.palette[i + 2]});
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    if (!image.paletteAlpha.empty()) {
        png_set_tRNS(png, info, image.paletteAlpha.data(), static_cast<int>(image.paletteAlpha.size()), nullptr);
    }
    png_write_info(png, info);
    // The row length comes from the data, so it fits any colour type and depth: 36 bytes over 2
    // rows give 18 a row. The height must not be 0.
    const size_t rowBytes = image.rows.size() / image.height;
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.rows.data() + y * rowBytes);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string encodeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples, int quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults are chosen from the input colour space, so that has to be set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data()) + info.next_scanline * width * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    // jpeg_mem_dest allocated this buffer and leaves it to the caller, so it is freed once copied.
    std::free(buffer);
    return out;
}

std::string encodeTiff(int width, int height, int samplesPerPixel, const std::vector<uint8_t>& samples)
{
    TempDir dir;
    const std::string path = dir.file("fixture.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr) {
        throw std::runtime_error("TIFF fixture failed");
    }
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    // A fourth sample has to be declared, here as alpha not multiplied into the colours.
    if (samplesPerPixel == 4) {
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    for (int y = 0; y < height; ++y) {
        TIFFWriteScanline(tiff, const_cast<uint8_t*>(samples.data()) + y * width * samplesPerPixel, y, 0);
    }
    // Closing writes out what is still buffered and the directory, so the file is read only
    // afterwards.
    TIFFClose(tiff);
    return readFile(path);
}

std::string encodeWebpLossless(int width, int height, const std::vector<uint8_t>& rgba)
{
    uint8_t* output = nullptr;
    // The stride is in bytes: 3 pixels a row make 12.
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
    std::string out(reinterpret_cast<char*>(output), size);
    WebPFree(output);
    return out;
}

}  // namespace vela::test
