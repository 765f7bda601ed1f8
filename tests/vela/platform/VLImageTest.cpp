/*
 * Checks how VLImage turns encoded or raw bytes into 8-bit RGBA pixels, what it refuses, and what
 * it writes back to disk. Inputs are encoded in memory, some then damaged at chosen bytes, and
 * most go through decode() into an image held by ImageRef. The results are read with pixelsOf()
 * and compared by expectNear(), with a tolerance where rounding or lossy coding may shift a value,
 * while refused input has to pass expectEmpty(). Whether colours are premultiplied by alpha
 * depends on the source format, so the tests check that flag together with the pixels.
 */
#include "platform/VLImage.h"

#include "ImageEncoders.h"
#include "ScopedFileUtils.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace vela {

namespace {

using Pixels = std::vector<uint8_t>;

// An image is a VLObject: created with one reference, released at the end.
struct ImageRef {
    VLImage* image = new VLImage();
    // Gives back the one reference taken above. Do not copy an ImageRef: both copies would release
    // the same reference. The helpers below therefore take the plain pointer.
    ~ImageRef() { image->release(); }
    VLImage* operator->() const { return image; }
};

bool decode(VLImage* image, const std::string& bytes, VLImage::EImageFormat format = VLImage::kFmtUnKnown)
{
    // The cast is needed because initWithImageData() takes a non-const pointer. The length comes
    // from the string's size, so zero bytes in the data count like others.
    return image->initWithImageData(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()), format);
}

Pixels pixelsOf(VLImage* image)
{
    // getDataLen() counts pixels, not bytes: a 2 x 2 image reports 4 and yields 16 bytes here.
    // Call this only after a successful decode, as an empty image has a null data pointer.
    return Pixels(image->getData(), image->getData() + image->getDataLen() * 4);
}

void expectNear(const Pixels& actual, const Pixels& expected, int tolerance)
{
    // Stops this helper before the loop could index past the shorter vector; the calling test
    // still goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "byte " << i << " (pixel " << i / 4 << ")";
    }
}

// The state expected after a refused decode: no size, no pixel pointer and no alpha, so nothing of
// a half-read picture remains visible.
void expectEmpty(VLImage* image)
{
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_EQ(image->getHeight(), 0);
    EXPECT_EQ(image->getData(), nullptr);
    EXPECT_FALSE(image->hasAlpha());
}

// The rows are packed as PNG stores samples, without filter bytes: at 4 bits two pixels share a
// byte, the high half first, and at 16 bits the high byte of a sample comes first.
test::PngFixture png(int width, int height, int colorType, int bitDepth, Pixels rows)
{
    test::PngFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.colorType = colorType;
    fixture.bitDepth = bitDepth;
    fixture.rows = std::move(rows);
    return fixture;
}

std::string rgbaPng()
{
    // The four alphas are 255, 128, 0 and 64, so one small picture covers opaque, half, clear and
    // quarter coverage. Other tests cut and patch this file at fixed offsets.
    return test::encodePng(png(2, 2, PNG_COLOR_TYPE_RGBA, 8,
                               {255, 0, 0, 255, 0, 255, 0, 128,  //
                                0, 0, 255, 0, 200, 100, 50, 64}));
}

struct PngCase {
    const char* name;
    test::PngFixture fixture;
    // True for the sources that carry alpha, be it a channel or a palette's tRNS entries; false
    // where the decoder fills in 255 itself.
    bool premultiplied;
    Pixels expected;  // RGBA as the image holds it
};

std::vector<PngCase> pngCases()
{
    test::PngFixture palette = png(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2});
    palette.palette = {255, 0, 0, 0, 0, 255, 10, 20, 30};
    palette.paletteAlpha = {128, 255};  // the third entry has no alpha: opaque
    // 0x10 holds index 1, then index 0, so the second palette entry must come out first; reading
    // the halves in the wrong order would swap the two pixels.
    test::PngFixture opaquePalette = png(2, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x10});
    opaquePalette.palette = {1, 2, 3, 4, 5, 6};
    // Premultiplied values are colour * alpha / 255, rounded: 200, 100, 50 at alpha 64 become 50,
    // 25, 13, and a clear pixel loses its colour altogether. Four-bit grey is scaled by 17, so
    // 0xf5 gives 255 and 85. Sixteen-bit samples shrink to eight, as 0x8080 to 128.
    return {
        {"RGBA premultiplied",
         png(2, 2, PNG_COLOR_TYPE_RGBA, 8, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 200, 100, 50, 64}),
         true,
         {255, 0, 0, 255, 0, 128, 0, 128, 0, 0, 0, 0, 50, 25, 13, 64}},
        {"RGB opaque",
         png(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}),
         false,
         {10, 20, 30, 255, 40, 50, 60, 255}},
        {"grey 8-bit",
         png(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255}),
         false,
         {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
        {"grey 4-bit", png(2, 1, PNG_COLOR_TYPE_GRAY, 4, {0xf5}), false, {255, 255, 255, 255, 85, 85, 85, 255}},
        {"grey and alpha", png(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 128}), true, {100, 100, 100, 128}},
        {"palette with tRNS", palette, true, {128, 0, 0, 128, 0, 0, 255, 255, 10, 20, 30, 255}},
        {"palette opaque 4-bit", opaquePalette, false, {4, 5, 6, 255, 1, 2, 3, 255}},
        {"RGBA 16-bit",
         png(2, 1, PNG_COLOR_TYPE_RGBA, 16,
             {0xff, 0xff, 0x80, 0x80, 0, 0, 0xff, 0xff,  //
              0xff, 0xff, 0, 0, 0, 0, 0x80, 0x00}),
         true,
         {255, 128, 0, 255, 128, 0, 0, 128}},
        {"grey 16-bit",
         png(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x40, 0x40, 0xff, 0xff}),
         false,
         {64, 64, 64, 255, 255, 255, 255, 255}},
    };
}

}  // namespace

TEST(VLImageTest, PngVariantsDecodeToRgbaWithAlphaPremultiplied)
{
    for (const PngCase& c : pngCases()) {
        SCOPED_TRACE(c.name);
        ImageRef image;
        // The format passed does not matter: the content decides.
        ASSERT_TRUE(decode(image.image, test::encodePng(c.fixture), VLImage::kFmtJpg));
        EXPECT_EQ(image->getWidth(), c.fixture.width);
        EXPECT_EQ(image->getHeight(), c.fixture.height);
        EXPECT_EQ(image->getBitsPerComponent(), 8);
        // True even for RGB and grey sources, because the decoded pixels have an alpha byte in any
        // case; the premultiplied flag is what tells the sources apart.
        EXPECT_TRUE(image->hasAlpha());
        EXPECT_EQ(image->isPremultipliedAlpha(), c.premultiplied);
        expectNear(pixelsOf(image.image), c.expected, 1);
    }
}

TEST(VLImageTest, JpegTiffAndWebpLayouts)
{
    // 16 x 32: the top block one colour, the bottom block another, so that
    // chroma subsampling does not mix them.
    Pixels rgb;
    for (int i = 0; i < 16 * 32; ++i) {
        // 16 rows of 16 pixels make the top block, so the colour changes at pixel 256.
        const bool top = i < 16 * 16;
        rgb.insert(rgb.end(), {uint8_t(top ? 200 : 20), uint8_t(top ? 100 : 40), uint8_t(top ? 50 : 60)});
    }
    ImageRef jpeg;
    ASSERT_TRUE(decode(jpeg.image, test::encodeJpeg(16, 32, 3, rgb, 100)));
    EXPECT_TRUE(jpeg->hasAlpha());
    EXPECT_FALSE(jpeg->isPremultipliedAlpha());
    const Pixels jpegPixels = pixelsOf(jpeg.image);
    // Only the first and the last pixel are compared: they lie farthest from the edge between the
    // blocks, and the tolerance of 3 covers the lossy coding.
    expectNear(Pixels(jpegPixels.begin(), jpegPixels.begin() + 4), {200, 100, 50, 255}, 3);
    expectNear(Pixels(jpegPixels.end() - 4, jpegPixels.end()), {20, 40, 60, 255}, 3);

    ImageRef grey;
    ASSERT_TRUE(decode(grey.image, test::encodeJpeg(1, 1, 1, {90}, 100)));
    expectNear(pixelsOf(grey.image), {90, 90, 90, 255}, 2);

    // Unassociated TIFF alpha comes back premultiplied, rows top down.
    ImageRef tiff;
    ASSERT_TRUE(decode(tiff.image, test::encodeTiff(1, 2, 4, {255, 100, 0, 128, 0, 0, 200, 255})));
    // At alpha 128 the red 255 becomes 128 and the green 100 becomes 50. The picture is one pixel
    // wide and two high, so rows in the wrong order would show as swapped pixels.
    EXPECT_TRUE(tiff->isPremultipliedAlpha());
    expectNear(pixelsOf(tiff.image), {128, 50, 0, 128, 0, 0, 200, 255}, 1);
    ImageRef opaqueTiff;
    ASSERT_TRUE(decode(opaqueTiff.image, test::encodeTiff(2, 1, 3, {1, 2, 3, 4, 5, 6})));
    EXPECT_FALSE(opaqueTiff->isPremultipliedAlpha());
    expectNear(pixelsOf(opaqueTiff.image), {1, 2, 3, 255, 4, 5, 6, 255}, 0);

    // WebP keeps straight alpha and is only decoded when asked for.
    const std::string webp = test::encodeWebpLossless(2, 1, {255, 0, 0, 128, 0, 255, 0, 255});
    ImageRef webpImage;
    ASSERT_TRUE(decode(webpImage.image, webp, VLImage::kFmtWebp));
    EXPECT_TRUE(webpImage->hasAlpha());
    EXPECT_FALSE(webpImage->isPremultipliedAlpha());
    // The half-transparent red stays 255; premultiplied it would be 128. The coding is lossless,
    // hence no tolerance.
    expectNear(pixelsOf(webpImage.image), {255, 0, 0, 128, 0, 255, 0, 255}, 0);
    ImageRef webpAsUnknown;
    EXPECT_FALSE(decode(webpAsUnknown.image, webp, VLImage::kFmtUnKnown));
}

// The PNG with one byte of its pixels' zlib checksum (the last four bytes of
// its one IDAT chunk's data) changed, and the chunk's CRC made good again.
std::string withBadZlibCheck(std::string png)
{
    // Points at the chunk's type. The four bytes before it are the data length, high byte first,
    // and the data starts four bytes after it.
    const size_t type = png.find("IDAT");
    uint32_t length = 0;
    for (size_t at = type - 4; at < type; ++at) {
        length = length << 8 | static_cast<uint8_t>(png[at]);
    }
    // Flipping a bit guarantees a changed byte, whatever its value was.
    png[type + 4 + length - 1] ^= 0x01;
    // A PNG chunk checksum covers type and data but not the length field, hence 4 + length bytes
    // from the type on. Left stale, it would make this the same case as a plain bad chunk
    // checksum, and the zlib check would go untested.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + type), uInt(4 + length));
    for (int k = 0; k < 4; ++k) {
        png[type + 4 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
    }
    return png;
}

TEST(VLImageTest, BadDataFailsAndLeavesTheImageEmpty)
{
    const std::string goodPng = rgbaPng();
    Pixels noise(32 * 32 * 4);
    for (size_t i = 0; i < noise.size(); ++i) {
        // Uneven values that give the lossless coder something to store, so half of the WebP file
        // ends inside its pixel data.
        noise[i] = static_cast<uint8_t>(i * 7919 % 251);
    }
    const std::string webp = test::encodeWebpLossless(32, 32, noise);
    const std::string tiff = test::encodeTiff(4, 4, 3, Pixels(48, 9));
    std::string badCrc = goodPng;
    // The signature takes 8 bytes, then come 4 of length, 4 of type and 13 of data, so the
    // checksum occupies bytes 29 to 32.
    badCrc[29] ^= 0x01;  // inside the IHDR checksum
    // A well-formed file with one byte per pixel, so that its width is the only reason to refuse
    // it.
    const std::string tooWide = test::encodePng(png(70000, 1, PNG_COLOR_TYPE_GRAY, 8, Pixels(70000, 1)));
    struct Case {
        const char* name;
        std::string bytes;
        VLImage::EImageFormat format;
    };
    // The closing IEND chunk takes 12 bytes, so dropping 20 from the end also cuts into the chunk
    // before it.
    const std::vector<Case> cases = {
        {"random bytes", std::string(100, '\x42'), VLImage::kFmtPng},
        {"PNG signature only", goodPng.substr(0, 8), VLImage::kFmtPng},
        {"PNG cut in its data", goodPng.substr(0, goodPng.size() - 20), VLImage::kFmtPng},
        {"PNG with a bad checksum", badCrc, VLImage::kFmtPng},
        {"PNG with a bad zlib checksum under good chunk checksums", withBadZlibCheck(goodPng), VLImage::kFmtPng},
        {"PNG wider than 65535", tooWide, VLImage::kFmtPng},
        {"JPEG marker only", "\xff\xd8\xff", VLImage::kFmtJpg},
        {"TIFF cut after its header", tiff.substr(0, 16), VLImage::kFmtTiff},
        {"WebP cut in its data", webp.substr(0, webp.size() / 2), VLImage::kFmtWebp},
        {"PNG passed as WebP", goodPng, VLImage::kFmtWebp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageRef image;
        EXPECT_FALSE(decode(image.image, c.bytes, c.format));
        expectEmpty(image.image);
    }
    ImageRef image;
    // Each call breaks one condition: a null pointer with a positive length, then a good pointer
    // with length 0.
    EXPECT_FALSE(image->initWithImageData(nullptr, 10, VLImage::kFmtPng));
    EXPECT_FALSE(image->initWithImageData(const_cast<char*>(goodPng.data()), 0, VLImage::kFmtPng));
}

// A PNG chunk of the given type and declared length: data, then its checksum
// only when the data is all there.
std::string pngChunk(const char* type, uint32_t declaredLength, const std::string& data)
{
    std::string chunk;
    // The length is written high byte first. The counter has to be signed, since the loop ends
    // when it drops to -4.
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk += static_cast<char>(declaredLength >> shift);
    }
    chunk += type;
    chunk += data;
    // A chunk that declares more than it holds ends with its data, like a file cut short. With 16
    // bytes of data that makes 4 + 4 + 16 = 24 bytes.
    if (data.size() == declaredLength) {
        // Skips the four length bytes, which the checksum does not cover.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), uInt(chunk.size() - 4));
        for (int shift = 24; shift >= 0; shift -= 8) {
            chunk += static_cast<char>(crc >> shift);
        }
    }
    return chunk;
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This is the highest value the process has reached so far, and it never falls. A difference
    // of two readings therefore shows growth beyond the earlier peak, not the memory in use. Linux
    // reports it in KiB.
    return usage.ru_maxrss;
}

TEST(VLImageTest, AnAncillaryChunkDeclaringAGigabyteIsRefusedAtOnce)
{
    const std::string goodPng = rgbaPng();
    const std::string header = goodPng.substr(0, 33);  // signature and IHDR
    // The lower-case first letter marks a chunk as ancillary, one that a decoder may skip. The
    // last type is not a standard one, so it covers unknown chunks too.
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL", "iCCP", "abCd"}) {
        SCOPED_TRACE(type);
        const std::string bytes = header + pngChunk(type, 1u << 30, std::string(16, 'a'));
        // 33 bytes of signature and IHDR plus the 24 of the unfinished chunk.
        ASSERT_EQ(bytes.size(), 57u);
        const long peakBefore = peakResidentKiB();
        const auto start = std::chrono::steady_clock::now();
        ImageRef image;
        EXPECT_FALSE(decode(image.image, bytes, VLImage::kFmtPng));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
        // 64 MiB leaves room for ordinary growth yet lies far below the declared 1 GiB, so
        // reserving and touching the declared size would fail here.
        EXPECT_LT(peakResidentKiB() - peakBefore, 64 * 1024);
        expectEmpty(image.image);
    }
    // Whole text chunks of a real file are skipped and its pixels kept.
    const std::string withText = header + pngChunk("tEXt", 9, std::string("Title\0abc", 9)) + goodPng.substr(33);
    // The text chunk was inserted right after IHDR, with its true length of 9: "Title", a zero
    // byte and "abc".
    ImageRef image;
    ASSERT_TRUE(decode(image.image, withText, VLImage::kFmtPng));
    ImageRef plain;
    ASSERT_TRUE(decode(plain.image, goodPng, VLImage::kFmtPng));
    EXPECT_EQ(pixelsOf(image.image), pixelsOf(plain.image));
}

TEST(VLImageTest, RawDataNeedsEnoughBytesAndAllowedSides)
{
    struct Case {
        int width, height, length;
        bool accepted;
    };
    // 40000 bytes, as many as the longest length claimed below, so no case announces more than the
    // buffer holds.
    const Pixels bytes(100 * 100 * 4, 7);
    // A picture needs width * height * 4 bytes: 2 x 2 passes with 16 and fails with 15. The sides
    // -2 x -2 also multiply to 16 bytes, so the signs have to be checked apart from the length.
    for (const Case& c : std::vector<Case>{{10, 10, 400, true},
                                           {2, 2, 16, true},
                                           {2, 2, 15, false},
                                           {0, 2, 16, false},
                                           {2, 0, 16, false},
                                           {-2, -2, 16, false},
                                           {65536, 1, 40000, false},
                                           {1, 70000, 40000, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + std::to_string(c.length));
        ImageRef image;
        const bool accepted = image->initWithImageData(const_cast<uint8_t*>(bytes.data()), c.length,
                                                       VLImage::kFmtRawData, c.width, c.height, 8);
        EXPECT_EQ(accepted, c.accepted);
        if (accepted) {
            EXPECT_EQ(image->getDataLen(), c.width * c.height);
            EXPECT_TRUE(image->hasAlpha());
            EXPECT_FALSE(image->isPremultipliedAlpha());
            // Raw bytes are taken as they are: colours of 7 at alpha 7 stay 7, which fits the flag
            // checked above.
            EXPECT_EQ(pixelsOf(image.image), Pixels(bytes.begin(), bytes.begin() + c.width * c.height * 4));
        } else {
            expectEmpty(image.image);
        }
    }
}

TEST(VLImageTest, SaveToFileChoosesTheFormatByNameAndWritesAtomically)
{
    test::TempDir dir;
    ImageRef source;
    ASSERT_TRUE(decode(source.image, rgbaPng()));
    const Pixels premultiplied = pixelsOf(source.image);

    // A PNG with alpha round-trips (stored straight, premultiplied again).
    ASSERT_TRUE(source->saveToFile(dir.file("alpha.png").c_str(), false));
    ImageRef alpha;
    ASSERT_TRUE(alpha->initWithImageFileThreadSafe(dir.file("alpha.png").c_str()));
    EXPECT_TRUE(alpha->isPremultipliedAlpha());
    // Saving divides by alpha and loading multiplies again, so values are rounded twice. For
    // example 50 at alpha 64 is stored as 199 and comes back as 50.
    expectNear(pixelsOf(alpha.image), premultiplied, 2);

    // To RGB: alpha dropped, the premultiplied colours kept.
    ASSERT_TRUE(source->saveToFile(dir.file("rgb.png").c_str(), true));
    ImageRef rgb;
    ASSERT_TRUE(rgb->initWithImageFileThreadSafe(dir.file("rgb.png").c_str()));
    EXPECT_FALSE(rgb->isPremultipliedAlpha());
    // Alpha is replaced by 255 without undoing the multiplication: the last pixel keeps 50, 25,
    // 13, and the clear one turns to opaque black.
    expectNear(pixelsOf(rgb.image), {255, 0, 0, 255, 0, 128, 0, 255, 0, 0, 0, 255, 50, 25, 13, 255}, 0);

    // Anything without ".png" (case-sensitive) is JPEG; an old file is replaced.
    dir.write("upper.PNG", "old contents");
    for (const char* name : {"photo.jpg", "upper.PNG", "no-extension"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(source->saveToFile(dir.file(name).c_str(), false));
        // These three bytes open a JPEG file, so the check goes by content; for "upper.PNG" it
        // also proves that the old text is gone.
        EXPECT_EQ(test::readFile(dir.file(name)).substr(0, 3), "\xff\xd8\xff");
    }
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++entries;
    }
    // alpha.png, rgb.png and the three JPEG files. The replaced file counts once.
    EXPECT_EQ(entries, 5u) << "no temporary files left behind";

    // Saving does not create folders: it fails, and the next check makes sure that not even the
    // first folder appeared.
    EXPECT_FALSE(source->saveToFile(dir.file("missing/folder/out.png").c_str(), false));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    // An image that was never loaded has nothing to save, and the failure must not leave an empty
    // file.
    ImageRef empty;
    EXPECT_FALSE(empty->saveToFile(dir.file("empty.png").c_str(), false));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
}

TEST(VLImageTest, SaveToFileWritesStraightAlphaUnchanged)
{
    test::TempDir dir;
    ImageRef source;
    ASSERT_TRUE(
        decode(source.image, test::encodeWebpLossless(2, 1, {100, 50, 0, 128, 0, 255, 0, 255}), VLImage::kFmtWebp));
    // Guards the premise of the test: WebP is the source here because its colours stay straight.
    ASSERT_FALSE(source->isPremultipliedAlpha());

    // Read back, the PNG's straight colours come premultiplied once.
    ASSERT_TRUE(source->saveToFile(dir.file("straight.png").c_str(), false));
    ImageRef saved;
    ASSERT_TRUE(saved->initWithImageFileThreadSafe(dir.file("straight.png").c_str()));
    // 100 and 50 at alpha 128 become 50 and 25. Had saving multiplied them as well, they would
    // come back as about 25 and 13.
    expectNear(pixelsOf(saved.image), {50, 25, 0, 128, 0, 255, 0, 255}, 1);
}

TEST(VLImageTest, ImageFilesResolveThroughFileUtils)
{
    test::ScopedFileUtils files;
    files.resource("images/spot.png", rgbaPng());
    files.resource("images/empty.png", "");
    ImageRef image;
    ASSERT_TRUE(image->initWithImageFile("images/spot.png"));
    EXPECT_EQ(image->getWidth(), 2);
    // A sparse 3 GiB file is refused by its size, before anything is read.
    ASSERT_EQ(truncate(files.resource("images/huge.png", "").c_str(), off_t(3) << 30), 0);
    // A missing, an empty and an oversized file must all end the same way, with a false result and
    // an empty image.
    for (const char* name : {"images/missing.png", "images/empty.png", "images/huge.png"}) {
        SCOPED_TRACE(name);
        ImageRef failed;
        EXPECT_FALSE(failed->initWithImageFile(name));
        expectEmpty(failed.image);
    }
}

}  // namespace vela
