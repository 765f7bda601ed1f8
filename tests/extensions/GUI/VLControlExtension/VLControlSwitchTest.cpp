#include "GUI/VLControlExtension/VLControlSwitch.h"

#include "VLConfiguration.h"
#include "cocoa/VLAutoreleasePool.h"
#include "platform/VLImage.h"
#include "textures/VLTexture2D.h"

#include "WindowDrawTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace vela::extension {

namespace {
// The switch drawn in a window, where its strip can be rendered into a texture.
class VLControlSwitchDrawTest : public test::WindowDrawTest {
protected:
    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        // The configuration keeps the GL extension text of this test's context.
        VLConfiguration::purgeConfiguration();
        WindowDrawTest::TearDown();
    }

    // A sprite of one colour; alpha 0 in the first `clearColumns` columns.
    static VLSprite* solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, int clearColumns = 0)
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                rgba.insert(rgba.end(), {r, g, b, static_cast<uint8_t>(x < clearColumns ? 0 : 255)});
            }
        }
        auto* image = new VLImage();
        EXPECT_TRUE(
            image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, w, h, 8));
        auto* texture = new VLTexture2D();
        EXPECT_TRUE(texture->initWithImage(image));
        image->release();
        texture->setAliasTexParameters();
        VLSprite* sprite = VLSprite::createWithTexture(texture);
        texture->release();
        return sprite;
    }

    ::testing::AssertionResult pixelIs(int x, int y, int r, int g, int b)
    {
        const test::GLTestContext::Pixel p = pixel(x, y);
        if (std::abs(p.r - r) <= 4 && std::abs(p.g - g) <= 4 && std::abs(p.b - b) <= 4) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }

    void draw(VLNode* node)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        node->visit();
    }
};
}  // namespace

// Mask 24 x 12 with its first 4 columns clear; the switch is centred at (16, 16), so it spans x 4..28.
TEST_F(VLControlSwitchDrawTest, TheStripShowsThroughTheMaskAndSlidesWithTheValue)
{
    VLControlSwitch* control = VLControlSwitch::create(solid(24, 12, 255, 255, 255, 4), solid(24, 12, 0, 255, 0),
                                                       solid(24, 12, 255, 0, 0), solid(8, 12, 255, 255, 255));
    ASSERT_NE(control, nullptr);
    EXPECT_FLOAT_EQ(control->getSwitchSprite()->getOffPosition(), -20);
    control->setPosition(VLPoint(16, 16));
    draw(control);
    EXPECT_TRUE(pixelIs(5, 16, 0, 0, 0));  // masked out
    EXPECT_TRUE(pixelIs(14, 16, 0, 255, 0));
    EXPECT_TRUE(pixelIs(26, 16, 255, 255, 255));  // the thumb at the strip's join

    control->setOn(false, false);
    draw(control);
    EXPECT_TRUE(pixelIs(18, 16, 255, 0, 0));
    EXPECT_TRUE(pixelIs(8, 16, 255, 255, 255));
    EXPECT_TRUE(pixelIs(16, 25, 0, 0, 0));  // nothing above the mask
}

}  // namespace vela::extension
