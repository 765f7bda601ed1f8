#pragma once

#include "../sprite_nodes/SpriteTestSupport.h"

#include "label_nodes/VLBMFontConfiguration.h"

#include "BlockImages.h"
#include "ScopedFileUtils.h"

#include <string>
#include <vector>

namespace vela::test {

// The sprite fixture's GL buffer and cache clean-up, resources in a
// temporary folder, and the shared font cache emptied after each test.
class LabelGLTest : public SpriteGLTest {
protected:
    void TearDown() override
    {
        FNTConfigRemoveCache();
        SpriteGLTest::TearDown();
    }

    using Block = test::Block;
    static std::string blocksPng(int width, int height, const std::vector<Block>& blocks)
    {
        return blockImagePng(width, height, blocks);
    }
    bool hasInk(int x, int y, int width, int height) const { return hasInkIn(gl, x, y, width, height); }

    ScopedFileUtils files;
};

}  // namespace vela::test
