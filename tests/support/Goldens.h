#pragma once

#include "GoldenUpdate.h"
#include "TestPaths.h"

#include "platform/VLImage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vela::test {

// How far a read-back picture may stray from its golden: by `channel` per
// colour channel in any pixel, and beyond that in up to `pixels` pixels (the
// edges that rasterisers place a pixel apart).
struct GoldenTolerance {
    int channel = 2;
    int pixels = 0;
};

namespace golden_detail {

// Writes RGBA rows (top row first) as a PNG; false when it cannot.
inline bool savePicture(const std::vector<uint8_t>& picture, int width, int height, const std::string& path)
{
    VLImage image;
    return image.initWithImageData(const_cast<uint8_t*>(picture.data()), static_cast<int>(picture.size()),
                                   VLImage::kFmtRawData, width, height) &&
           image.saveToFile(path.c_str(), true);
}

// The picture and its difference from the golden (red where a pixel
// strays, the golden dimmed elsewhere) into <build>/golden-failures/, to be
// looked at.
inline void saveFailure(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& differs, int width, int height,
                        const std::string& golden)
{
    const std::string folder = binaryDir() + "/golden-failures";
    ::mkdir(folder.c_str(), 0755);
    std::string name = golden.substr(golden.find_last_of('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
        name.resize(name.size() - 4);
    }
    const std::string base = folder + "/" + name;
    EXPECT_TRUE(savePicture(picture, width, height, base + ".png")) << base;
    EXPECT_TRUE(savePicture(differs, width, height, base + "-diff.png")) << base;
    ADD_FAILURE() << golden << ": the picture is " << base << ".png, its differences " << base << "-diff.png";
}

// A picture the client wrote (RGB or RGBA), as opaque RGBA rows, top row first.
inline std::vector<uint8_t> opaqueRgba(VLImage& shot)
{
    const int channels = shot.hasAlpha() ? 4 : 3;
    std::vector<uint8_t> whole(static_cast<size_t>(shot.getWidth()) * shot.getHeight() * 4, 255);
    for (size_t pixel = 0; pixel < whole.size() / 4; ++pixel) {
        std::copy_n(shot.pixels() + pixel * channels, 3, &whole[pixel * 4]);
    }
    return whole;
}

// Where `make gallery` collects its pictures: VELA_GALLERY_DIR, or "" when it is not set.
inline std::string galleryFolder()
{
    const char* folder = std::getenv("VELA_GALLERY_DIR");
    return folder ? folder : "";
}

// Writes a picture (RGBA rows, top row first) under the gallery's folder at the golden's path, making its
// folders; a picture that cannot be written fails the test.
inline void saveGalleryPicture(const std::vector<uint8_t>& picture, int width, int height, const std::string& golden)
{
    const std::string path = galleryFolder() + "/" + golden;
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0755);
    }
    EXPECT_TRUE(savePicture(picture, width, height, path)) << path;
}

}  // namespace golden_detail

// Compares a picture (RGBA rows, top row first) with a reviewed one, the
// PNG `file` of the checkout, named `golden` (in the messages and in
// updatesGolden's patterns), within the tolerance. A failure writes the
// picture and a picture of the differences under the build tree
// (golden-failures/). When the case updates its goldens (updatesGolden) the
// reviewed picture is written instead, to be looked at before it is committed.
inline void expectReviewedPicture(const std::vector<uint8_t>& picture, int width, int height, const std::string& golden,
                                  const std::string& file, GoldenTolerance tolerance = {})
{
    const std::string path = sourceDir() + "/" + file;
    if (updatesGolden(golden)) {
        ASSERT_TRUE(golden_detail::savePicture(picture, width, height, path)) << path;
        return;
    }
    VLImage expected;
    ASSERT_TRUE(expected.initWithImageFileThreadSafe(path.c_str())) << path;
    ASSERT_EQ(expected.getWidth(), width);
    ASSERT_EQ(expected.getHeight(), height);
    const uint8_t* want = expected.pixels();
    std::vector<uint8_t> differs(picture.size());
    std::vector<std::string> firstStrays;
    int differing = 0;
    for (size_t pixel = 0; pixel < picture.size(); pixel += 4) {
        bool strays = false;
        for (size_t c = pixel; c < pixel + 3; ++c) {
            strays = strays || std::abs(int(picture[c]) - int(want[c])) > tolerance.channel;
            differs[c] = static_cast<uint8_t>(want[c] / 4);
        }
        differs[pixel + 3] = 255;
        if (strays) {
            differs[pixel] = 255;
            if (++differing <= 5) {
                firstStrays.push_back("pixel (" + std::to_string((pixel / 4) % width) + ", " +
                                      std::to_string((pixel / 4) / width) + " from the top) is " +
                                      std::to_string(picture[pixel]) + "," + std::to_string(picture[pixel + 1]) + "," +
                                      std::to_string(picture[pixel + 2]) + ", not " + std::to_string(want[pixel]) +
                                      "," + std::to_string(want[pixel + 1]) + "," + std::to_string(want[pixel + 2]));
            }
        }
    }
    if (differing > tolerance.pixels) {
        for (const std::string& stray : firstStrays) {
            ADD_FAILURE() << golden << ": " << stray;
        }
        ADD_FAILURE() << golden << ": " << differing << " pixels beyond the tolerance, " << tolerance.pixels
                      << " allowed";
        golden_detail::saveFailure(picture, differs, width, height, golden);
    }
}

// Compares read-back pixels (RGBA rows, bottom row first, as GL reads them)
// with tests/<golden>, as expectReviewedPicture does.
inline void expectGoldenPicture(const std::vector<uint8_t>& read, int width, int height, const std::string& golden,
                                GoldenTolerance tolerance = {})
{
    // Top row first, as images store it.
    std::vector<uint8_t> picture(read.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(&read[(height - 1 - y) * row], row, &picture[y * row]);
    }
    expectReviewedPicture(picture, width, height, golden, "tests/" + golden, tolerance);
}

// With VELA_GALLERY_DIR set (`make gallery`), writes a picture the client
// wrote there under the golden's path, at its own size, and answers true: the
// caller compares nothing then, as the view stage does.
inline bool keptForTheGallery(VLImage& shot, const std::string& golden)
{
    if (golden_detail::galleryFolder().empty()) {
        return false;
    }
    golden_detail::saveGalleryPicture(golden_detail::opaqueRgba(shot), shot.getWidth(), shot.getHeight(), golden);
    return true;
}

// A picture the client wrote (a PNG, top row first, RGB or RGBA) shrunk to
// the goldens' 160 x 90, each pixel the average of those it covers, and
// compared as expectGoldenPicture does.
inline void expectGoldenScreenshot(VLImage& shot, const std::string& golden, GoldenTolerance tolerance = {})
{
    constexpr int kWidth = 160, kHeight = 90;
    const int width = shot.getWidth(), height = shot.getHeight();
    ASSERT_GE(width, kWidth);
    ASSERT_GE(height, kHeight);
    const int channels = shot.hasAlpha() ? 4 : 3;
    const uint8_t* data = shot.pixels();
    std::vector<uint8_t> read(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        const int top = y * height / kHeight, bottom = (y + 1) * height / kHeight;
        for (int x = 0; x < kWidth; ++x) {
            const int left = x * width / kWidth, right = (x + 1) * width / kWidth;
            int sums[3] = {};
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    const uint8_t* p = data + (static_cast<size_t>(sy) * width + sx) * channels;
                    for (int c = 0; c < 3; ++c) {
                        sums[c] += p[c];
                    }
                }
            }
            const int count = (bottom - top) * (right - left);
            // Bottom row first, as GL reads them.
            uint8_t* out = &read[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
            for (int c = 0; c < 3; ++c) {
                out[c] = static_cast<uint8_t>((sums[c] + count / 2) / count);
            }
            out[3] = 255;
        }
    }
    expectGoldenPicture(read, kWidth, kHeight, golden, tolerance);
}

}  // namespace vela::test
