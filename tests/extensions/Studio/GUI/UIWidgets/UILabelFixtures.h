#pragma once

// The fixture of the bitmap-font and character-map label tests: the widget
// GL fixture, resources in a temporary folder, PNG images of coloured
// blocks, and the shared font cache emptied after each test.

#include "UIFixtures.h"

#include "BlockImages.h"
#include "ScopedFileUtils.h"

#include "label_nodes/VLBMFontConfiguration.h"

#include <string>
#include <vector>

namespace vela::test {

class UILabelGLTest : public UIGLTest {
protected:
    void TearDown() override
    {
        FNTConfigRemoveCache();
        UIGLTest::TearDown();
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
