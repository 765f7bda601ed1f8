/*
 * Feeds hand-built TGA files to the reader and checks the pixels and the status that come out.
 * Colour data is stored blue first and must come out red first, with rows running from bottom to
 * top. Most cases go through a small owner that loads from memory and destroys the image at the
 * end of its scope. A file that can be opened but not decoded still gives an image object, which
 * carries an error status and no pixels; a missing file gives null.
 */
#include "support/image_support/VLTgaReader.h"

#include "TempDir.h"
#include "TextureFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {
namespace {

using test::tgaFile;
using test::TgaHeader;

// Owns the image loaded from `bytes` and frees it when it goes out of scope.
struct Loaded {
    explicit Loaded(std::string bytes) : file(std::move(bytes))
    {
        // The loader takes a pointer to mutable bytes, hence the non-const member and &file[0].
        tga = tgaLoadBuffer(reinterpret_cast<unsigned char*>(&file[0]), file.size());
    }
    ~Loaded() { tgaDestroy(tga); }
    std::vector<uint8_t> pixels() const
    {
        // Valid only after a successful load. The cast comes first so that the product is computed
        // as size_t.
        const size_t bytes = static_cast<size_t>(tga->width) * tga->height * (tga->pixelDepth / 8);
        return std::vector<uint8_t>(tga->imageData, tga->imageData + bytes);
    }
    std::string file;
    tImageTGA* tga;
};

TgaHeader header(uint8_t type, int16_t width, int16_t height, uint8_t depth, uint8_t descriptor = 0)
{
    TgaHeader h;
    h.type = type;
    h.width = width;
    h.height = height;
    h.depth = depth;
    h.descriptor = descriptor;
    return h;
}

// `count` run-length packets of 128 grey 24-bit pixels.
std::string runs(size_t count)
{
    std::string packets;
    for (size_t i = 0; i < count; ++i) {
        // 0xFF has the top bit set, which marks a run, and its low seven bits hold the count less
        // one: 127 + 1 = 128 pixels from four bytes.
        packets += "\xFF\x40\x40\x40";
    }
    return packets;
}

TEST(VLTgaReaderTest, TrueColourPixelsComeOutRGBAfterTheIdAndColourMap)
{
    TgaHeader h = header(2, 2, 1, 24);
    h.id = "made by a test";
    // Three entries of 24 bits put 9 bytes of colour map between the id and the pixels. A reader
    // that skipped only one of the two would start in the wrong place.
    h.mapLength = 3;
    h.mapEntryBits = 24;
    Loaded loaded(tgaFile(h, "\x01\x02\x03\x04\x05\x06"));
    ASSERT_NE(loaded.tga, nullptr);
    EXPECT_EQ(loaded.tga->status, TGA_OK);
    EXPECT_EQ(loaded.pixels(), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
}

TEST(VLTgaReaderTest, TopDownRowsAreFlippedToBottomUp)
{
    // Two rows of one 32-bit pixel, top row first in the file.
    Loaded loaded(tgaFile(header(2, 1, 2, 32, 0x20), "\x10\x20\x30\x40\x50\x60\x70\x80"));
    ASSERT_EQ(loaded.tga->status, TGA_OK);
    EXPECT_EQ(loaded.tga->flipped, 0);
    // The second row of the file comes first. Within a pixel, blue and red change places and alpha
    // stays last: 50 60 70 80 becomes 70 60 50 80.
    EXPECT_EQ(loaded.pixels(), (std::vector<uint8_t>{0x70, 0x60, 0x50, 0x80, 0x30, 0x20, 0x10, 0x40}));
}

TEST(VLTgaReaderTest, GreyscaleIsCopiedAsItIs)
{
    Loaded loaded(tgaFile(header(3, 3, 1, 8), "\x01\x02\x03"));
    ASSERT_EQ(loaded.tga->status, TGA_OK);
    EXPECT_EQ(loaded.pixels(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(VLTgaReaderTest, RunLengthPacketsRepeatAndCopyPixels)
{
    // A run of 3 of one pixel, then a raw packet of 2.
    const std::string packets = std::string("\x82\x0A\x0B\x0C", 4) + "\x01\x01\x02\x03\x04\x05\x06";
    // 0x82 is a run of 2 + 1 pixels and 0x01 a raw packet of 1 + 1, which together make up the
    // width of 5.
    Loaded loaded(tgaFile(header(10, 5, 1, 24), packets));
    ASSERT_EQ(loaded.tga->status, TGA_OK);
    EXPECT_EQ(loaded.pixels(), (std::vector<uint8_t>{12, 11, 10, 12, 11, 10, 12, 11, 10, 3, 2, 1, 6, 5, 4}));

    // Cut inside the raw packet: what the data does not reach is zero.
    Loaded cut(tgaFile(header(10, 5, 1, 24), packets.substr(0, 9)));
    ASSERT_EQ(cut.tga->status, TGA_OK);
    // Nine bytes hold the run, the raw packet's header, one full pixel and one byte of the next.
    // That lone byte is not used, so the last pixel is all zero.
    EXPECT_EQ(cut.pixels(), (std::vector<uint8_t>{12, 11, 10, 12, 11, 10, 12, 11, 10, 3, 2, 1, 0, 0, 0}));
}

TEST(VLTgaReaderTest, BadFilesReportTheirStatusWithoutPixels)
{
    // The sizes sit close to the limits: a TGA header has 18 bytes and one case gives 17; 2 x 2
    // pixels of 32 bits need 16 bytes and one case gives 15. The huge sizes come with next to no
    // data and must be reported as a reading error.
    const struct {
        const char* why;
        std::string file;
        int status;
    } cases[] = {
        {"indexed colour", tgaFile(header(1, 1, 1, 8), "\x00"), TGA_ERROR_INDEXED_COLOR},
        {"unknown type", tgaFile(header(9, 1, 1, 8), "\x00"), TGA_ERROR_COMPRESSED_FILE},
        {"short header", tgaFile(header(2, 1, 1, 8), "").substr(0, 17), TGA_ERROR_MEMORY},
        {"zero width", tgaFile(header(2, 0, 1, 8), "\x00"), TGA_ERROR_MEMORY},
        {"negative height", tgaFile(header(10, 1, -2, 8), "\x00"), TGA_ERROR_MEMORY},
        {"odd depth", tgaFile(header(2, 1, 1, 12), "\x00\x00"), TGA_ERROR_MEMORY},
        {"short pixels", tgaFile(header(2, 2, 2, 32), std::string(15, '\x01')), TGA_ERROR_READING_FILE},
        {"huge size, no data", tgaFile(header(2, 32767, 32767, 32), ""), TGA_ERROR_READING_FILE},
        {"huge run-length size, one packet", tgaFile(header(10, 32767, 32767, 32), "\xFF\x01\x02\x03\x04"),
         TGA_ERROR_READING_FILE},
        // 2 MiB of packets of 128 pixels that reach one row past the decoders' pixel cap.
        {"run-length data for too many pixels", tgaFile(header(10, 8192, 8193, 24), runs(8192 * 8193 / 128 + 1)),
         TGA_ERROR_MEMORY},
    };
    for (const auto& c : cases) {
        Loaded loaded(c.file);
        // Even a rejected file gives an object, which the caller has to destroy.
        ASSERT_NE(loaded.tga, nullptr) << c.why;
        EXPECT_EQ(loaded.tga->status, c.status) << c.why;
        EXPECT_EQ(loaded.tga->imageData, nullptr) << c.why;
    }
}

TEST(VLTgaReaderTest, LoadsFilesAndIsNullForAMissingOne)
{
    test::TempDir dir;
    const std::string path = dir.write("map.tga", tgaFile(header(3, 2, 1, 8), "\x07\x09"));
    tImageTGA* tga = tgaLoad(path.c_str());
    ASSERT_NE(tga, nullptr);
    EXPECT_EQ(tga->status, TGA_OK);
    EXPECT_EQ(tga->imageData[1], 9);
    tgaDestroy(tga);
    // A file that cannot be found has no status to carry, so the result itself is null.
    EXPECT_EQ(tgaLoad(dir.file("none.tga").c_str()), nullptr);
    // Destroying null must be harmless; Loaded relies on that when a load gives nothing.
    tgaDestroy(nullptr);
}

}  // namespace
}  // namespace vela
