#pragma once

#include "platform/VLImage.h"
#include "textures/VLTexture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vela {

// In the engine's namespace, so that tests in any of its namespaces find it.
// An autoreleased texture of RGBA pixels (top row first), sampled without
// filtering so that read-back colours are exact texels. Needs a GL context.
inline VLTexture2D* textureOf(std::vector<uint8_t> rgba, int width, int height)
{
    auto* image = new VLImage();
    EXPECT_TRUE(
        image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, width, height, 8));
    auto* texture = new VLTexture2D();
    EXPECT_TRUE(texture->initWithImage(image));
    image->release();
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

}  // namespace vela
