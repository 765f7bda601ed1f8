/*
 * Checks how ImageView sizes, scales and draws its image, both as a plain sprite and as a
 * nine-slice. Frames are registered by name in SetUp and loaded through viewOf; one test goes
 * through a real PNG file instead. Sizes and scales are read from the view and its renderer, and
 * drawing is confirmed by reading pixels just inside and outside the expected edges. Turning
 * nine-slice on or off changes the kind of renderer, so the tests ask for it again after a switch.
 */
#include "Studio/GUI/UIWidgets/UIImageView.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "sprite_nodes/VLSprite.h"

#include "ImageEncoders.h"
#include "TempDir.h"
#include "UIFixtures.h"

#include <gtest/gtest.h>

namespace vela::ui {

namespace {
class UIImageViewTest : public test::UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        addSolidFrame("square.png", 50, 50, 0, 255, 0);
        addSolidFrame("wide.png", 40, 20, 0, 0, 255);
        // 6 x 6: a red frame 2 pixels wide around a green 2 x 2 centre.
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The border covers indices 0, 1, 4 and 5 on either axis, which leaves 2 and 3 for
                // the green centre.
                const bool border = x < 2 || x >= 4 || y < 2 || y >= 4;
                rgba.insert(rgba.end(), {uint8_t(border ? 255 : 0), uint8_t(border ? 0 : 255), 0, 255});
            }
        }
        addFrame("framed.png", textureOf(rgba, 6, 6));
    }

    static ImageView* viewOf(const char* frame)
    {
        ImageView* view = ImageView::create();
        view->loadTexture(frame, UI_TEX_TYPE_PLIST);
        return view;
    }
};
}  // namespace

TEST_F(UIImageViewTest, IgnoringTheSizeTakesTheImageSizeOnEveryLoad)
{
    ImageView* view = viewOf("square.png");
    EXPECT_TRUE(view->getSize().equals(VLSize(50, 50)));
    EXPECT_TRUE(view->getContentSize().equals(VLSize(50, 50)));
    view->setSize(VLSize(10, 10));  // only the custom size changes
    EXPECT_TRUE(view->getSize().equals(VLSize(50, 50)));
    // The custom size is remembered, but it does not count while the view follows its image; the
    // next load gives 40 x 20.
    EXPECT_TRUE(view->getCustomSize().equals(VLSize(10, 10)));
    view->loadTexture("wide.png", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(view->getSize().equals(VLSize(40, 20)));
    EXPECT_FLOAT_EQ(view->getVirtualRenderer()->getScaleX(), 1);

    // Neither an empty name nor a frame that is not cached changes the image.
    view->loadTexture("", UI_TEX_TYPE_PLIST);
    view->loadTexture(nullptr, UI_TEX_TYPE_LOCAL);
    view->loadTexture("missing.png", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(view->getSize().equals(VLSize(40, 20)));
    EXPECT_TRUE(view->getVirtualRenderer()->getContentSize().equals(VLSize(40, 20)));
}

TEST_F(UIImageViewTest, LoadsAnImageFileAndKeepsItWhenTheNextFileFails)
{
    test::TempDir dir;
    test::PngFixture png;
    png.width = 8;
    png.height = 4;
    png.colorType = 6;  // RGBA
    // One RGBA pixel of opaque blue per turn, 32 for the 8 x 4 image.
    for (int i = 0; i < 8 * 4; ++i) {
        png.rows.insert(png.rows.end(), {0, 0, 255, 255});
    }
    const std::string file = dir.write("blue.png", test::encodePng(png));
    ImageView* view = ImageView::create();
    view->loadTexture(file.c_str(), UI_TEX_TYPE_LOCAL);
    EXPECT_TRUE(view->getSize().equals(VLSize(8, 4)));
    view->loadTexture(dir.file("absent.png").c_str(), UI_TEX_TYPE_LOCAL);
    EXPECT_TRUE(view->getSize().equals(VLSize(8, 4)));
    view->setPosition(VLPoint(20, 20));
    view->visit();
    EXPECT_TRUE(pixelIs(20, 20, 0, 0, 255));
    // The 8 x 4 image centred at (20, 20) spans y 18..22, so y 23 is already background.
    EXPECT_TRUE(pixelIs(20, 23, 0, 0, 0));
}

TEST_F(UIImageViewTest, AFixedSizeScalesThePlainSprite)
{
    ImageView* view = ImageView::create();
    view->ignoreContentAdaptWithSize(false);
    view->setSize(VLSize(100, 50));
    VLNode* renderer = view->getVirtualRenderer();
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 1);  // no image yet: nothing to divide by
    view->loadTexture("square.png", UI_TEX_TYPE_PLIST);
    // The size set before the load is applied once there is an image: 100 / 50 is 2 and 50 / 50 is
    // 1. The renderer fetched earlier is still in use, as loading changes its image and not the
    // node.
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 2);
    EXPECT_FLOAT_EQ(renderer->getScaleY(), 1);
    view->setSize(VLSize(25, 100));
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(renderer->getScaleY(), 2);

    view->setAnchorPoint(VLPoint(0, 1));
    EXPECT_TRUE(renderer->getAnchorPoint().equals(VLPoint(0, 1)));
    view->setTextureRect(VLRect(0, 0, 10, 10));
    EXPECT_TRUE(static_cast<VLSprite*>(renderer)->getTextureRect().equals(VLRect(0, 0, 10, 10)));
}

TEST_F(UIImageViewTest, NineSliceForcesAFixedSizeAndGivesItBack)
{
    ImageView* view = viewOf("square.png");
    view->setScale9Enabled(true);
    auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(view->getVirtualRenderer());
    ASSERT_NE(scale9, nullptr);
    EXPECT_FALSE(view->isIgnoreContentAdaptWithSize());
    view->ignoreContentAdaptWithSize(true);  // refused
    EXPECT_FALSE(view->isIgnoreContentAdaptWithSize());
    view->setSize(VLSize(80, 30));
    // A nine-slice takes the size as its preferred size, where the plain sprite is scaled to reach
    // it.
    EXPECT_TRUE(scale9->getPreferredSize().equals(VLSize(80, 30)));

    view->setTextureRect(VLRect(0, 0, 5, 5));  // nothing with nine-slice
    EXPECT_TRUE(scale9->getPreferredSize().equals(VLSize(80, 30)));
    view->setFlipX(true);
    // Under nine-slice a flip is done with a negative scale, and clearing the flip has to bring
    // the scale back to 1.
    EXPECT_FLOAT_EQ(scale9->getScaleX(), -1);
    view->setFlipX(false);
    EXPECT_FLOAT_EQ(scale9->getScaleX(), 1);
    view->setFlipY(true);
    EXPECT_FLOAT_EQ(scale9->getScaleY(), -1);

    view->setScale9Enabled(false);
    EXPECT_NE(dynamic_cast<VLSprite*>(view->getVirtualRenderer()), nullptr);
    EXPECT_TRUE(view->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(view->getSize().equals(VLSize(50, 50)));
    // The vertical flip was set while nine-slice was on and has to carry over to the plain sprite,
    // which holds it as a flag.
    EXPECT_TRUE(static_cast<VLSprite*>(view->getVirtualRenderer())->isFlipY());
}

TEST_F(UIImageViewTest, DrawsThePlainImageScaledAndTheNineSliceStretched)
{
    ImageView* view = viewOf("framed.png");
    view->ignoreContentAdaptWithSize(false);
    // The 6 x 6 image is scaled by 30 / 6 = 5 across, so its 2 pixel border covers x 5..15 and x
    // 12 is still red.
    view->setSize(VLSize(30, 20));
    view->setPosition(VLPoint(20, 20));  // the box spans x 5..35, y 10..30
    view->visit();
    EXPECT_TRUE(pixelIs(7, 20, 255, 0, 0));
    EXPECT_TRUE(pixelIs(12, 20, 255, 0, 0));  // the border scaled 5 times
    EXPECT_TRUE(pixelIs(20, 20, 0, 255, 0));
    EXPECT_TRUE(pixelIs(3, 20, 0, 0, 0));
    EXPECT_TRUE(pixelIs(20, 32, 0, 0, 0));

    clear();
    view->setCapInsets(VLRect(2, 2, 2, 2));
    view->setScale9Enabled(true);
    view->visit();
    // Unscaled, the left border covers x 5..7, and the top right corner x 33..35 and y 28..30. So
    // (6, 20) and (34, 29) are red, while (32, 27) is just inside the green centre.
    EXPECT_TRUE(pixelIs(6, 20, 255, 0, 0));
    EXPECT_TRUE(pixelIs(12, 20, 0, 255, 0));  // the border keeps its 2 pixels
    EXPECT_TRUE(pixelIs(32, 27, 0, 255, 0));
    EXPECT_TRUE(pixelIs(34, 29, 255, 0, 0));
    EXPECT_TRUE(pixelIs(37, 20, 0, 0, 0));

    clear();
    // The tint multiplies the image colour, so the green 255 at the centre comes out as 128.
    view->setColor(vlColor3B{0, 128, 0});
    view->visit();
    EXPECT_TRUE(pixelIs(20, 20, 0, 128, 0));
}

TEST_F(UIImageViewTest, ACloneKeepsTheImageAndTheFactoryMakesOneByName)
{
    ImageView* view = viewOf("wide.png");
    view->setCapInsets(VLRect(1, 1, 2, 2));
    view->setScale9Enabled(true);
    auto* copy = dynamic_cast<ImageView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_TRUE(copy->getCapInsets().equals(VLRect(1, 1, 2, 2)));
    // The content size is that of the image, so 40 x 20 shows that the copy loaded the frame and
    // did not just take over the settings.
    EXPECT_TRUE(copy->getContentSize().equals(VLSize(40, 20)));

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("ImageView");
    ASSERT_NE(dynamic_cast<ImageView*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "ImageView");
}

}  // namespace vela::ui
