/*
 * Decodes a TIFF held in memory into four bytes per pixel, top row first. decodeTiff wraps the
 * buffer in a MemoryFile on its stack, and the callbacks receive that struct as their handle.
 * readRgba has libtiff expand the image into the pixel buffer, then rewrites each word in place.
 * The caller's image is replaced only after decoding has succeeded.
 */
#include "platform/linux/VLImageFormats.h"

#include "platform/VLCommon.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace vela::codec {

namespace {

// libtiff reads through these callbacks from a buffer in memory.
struct MemoryFile {
    const unsigned char* bytes;
    toff_t length;
    toff_t offset;
};

tmsize_t readMemory(thandle_t handle, void* out, tmsize_t count)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (count <= 0 || file->offset >= file->length) {
        return 0;
    }
    // The check above keeps this subtraction from wrapping, as toff_t is unsigned. With length 100
    // and offset 90, a request for 20 bytes copies 10 and leaves the offset at 100, so the next
    // read returns 0.
    const toff_t n = std::min<toff_t>(static_cast<toff_t>(count), file->length - file->offset);
    std::memcpy(out, file->bytes + file->offset, n);
    file->offset += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t writeNothing(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const toff_t base = whence == SEEK_CUR ? file->offset : whence == SEEK_END ? file->length : 0;
    // Offsets past the end are kept; reads there return nothing.
    file->offset = base + offset;
    return file->offset;
}

int closeNothing(thandle_t)
{
    return 0;
}

toff_t memorySize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->length;
}

int mapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

// libtiff reports to stderr by default; our guards log one line instead.
void silenceLibrary()
{
    // The handlers are global to libtiff, so one change per process is enough; the static's
    // initialiser runs a single time even when threads meet here.
    static const bool silenced = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
}

bool hasAlphaSample(TIFF* tiff)
{
    uint16_t count = 0;
    uint16_t* types = nullptr;
    // Plain RGB defaults to a count of 0 and gives false; one extra sample gives true, whatever
    // type it declares.
    return TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &count, &types) == 1 && count > 0;
}

// libtiff's RGBA reader converts every photometric kind and bit depth and
// premultiplies unassociated alpha; its packed words become R, G, B, A bytes.
bool readRgba(TIFF* tiff, VLDecodedImage& decoded)
{
    uint32_t width = 0;
    uint32_t height = 0;
    char message[1024] = "";
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    VL_RETURN_FALSE_IF(!TIFFRGBAImageOK(tiff, message), "TIFF not readable: %s", message);
    if (!allocatePixels(decoded, width, height)) {
        return false;
    }
    auto* words = reinterpret_cast<uint32_t*>(decoded.pixels.get());
    VL_RETURN_FALSE_IF(!TIFFReadRGBAImageOriented(tiff, width, height, words, ORIENTATION_TOPLEFT, 0),
                       "TIFF data is corrupt");
    unsigned char* out = decoded.pixels.get();
    for (size_t i = 0; i < size_t(width) * height; ++i, out += 4) {
        // The word is copied out first because the bytes are written back over the same four
        // positions. 0x80402010 becomes 10, 20, 40, 80 in hex on either byte order.
        uint32_t word;
        std::memcpy(&word, out, 4);
        const unsigned char rgba[4] = {
            static_cast<unsigned char>(TIFFGetR(word)), static_cast<unsigned char>(TIFFGetG(word)),
            static_cast<unsigned char>(TIFFGetB(word)), static_cast<unsigned char>(TIFFGetA(word))};
        std::memcpy(out, rgba, 4);
    }
    decoded.hasAlpha = hasAlphaSample(tiff);
    return true;
}

}  // namespace

bool decodeTiff(const unsigned char* bytes, size_t length, VLDecodedImage& image)
{
    silenceLibrary();
    MemoryFile file = {bytes, length, 0};
    TIFF* tiff = TIFFClientOpen("memory", "rm", &file, readMemory, writeNothing, seekMemory, closeNothing, memorySize,
                                mapNothing, unmapNothing);
    VL_RETURN_FALSE_IF(tiff == nullptr, "not a readable TIFF");
    VLDecodedImage decoded;
    decoded.maxPixels = image.maxPixels;
    // readRgba has several early returns; keeping them in a separate call lets TIFFClose run on
    // each outcome, while file is still alive.
    const bool ok = readRgba(tiff, decoded);
    TIFFClose(tiff);
    if (ok) {
        image = std::move(decoded);
    }
    return ok;
}

}  // namespace vela::codec
