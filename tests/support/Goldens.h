#pragma once

#include "TestPaths.h"

#include "platform/VLImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vela::test {

// Compares read-back pixels (RGBA rows, bottom row first, as GL reads them)
// with a reviewed picture, tests/<golden> (a PNG, top row first), allowing
// `tolerance` per colour channel. With VELA_UPDATE_GOLDEN set the picture is
// written instead, to be looked at before it is committed.
inline void expectGoldenPicture(const std::vector<uint8_t>& read, int width, int height, const std::string& golden,
                                int tolerance = 2)
{
    // Top row first, as images store it.
    std::vector<uint8_t> picture(read.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(&read[(height - 1 - y) * row], row, &picture[y * row]);
    }
    const std::string path = sourceDir() + "/tests/" + golden;
    if (std::getenv("VELA_UPDATE_GOLDEN")) {
        VLImage image;
        ASSERT_TRUE(image.initWithImageData(picture.data(), static_cast<int>(picture.size()), VLImage::kFmtRawData,
                                            width, height));
        ASSERT_TRUE(image.saveToFile(path.c_str(), true));
        return;
    }
    VLImage expected;
    ASSERT_TRUE(expected.initWithImageFileThreadSafe(path.c_str())) << path;
    ASSERT_EQ(expected.getWidth(), width);
    ASSERT_EQ(expected.getHeight(), height);
    const uint8_t* want = expected.getData();
    int differing = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (i % 4 != 3 && std::abs(int(picture[i]) - int(want[i])) > tolerance) {
            if (++differing <= 5) {
                ADD_FAILURE() << golden << ": pixel (" << (i / 4) % width << ", " << (i / 4) / width
                              << " from the top) channel " << i % 4 << " is " << int(picture[i]) << ", not "
                              << int(want[i]);
            }
        }
    }
    EXPECT_EQ(differing, 0) << golden;
}

}  // namespace vela::test
