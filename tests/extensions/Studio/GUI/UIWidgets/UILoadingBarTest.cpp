/*
 * Checks how LoadingBar turns a percent into a drawn share, both as a cropped sprite and as a
 * nine-slice image. SetUp registers two sprite frames, and barOf() makes a bar from one of them,
 * which gives it the length a percent needs. Some tests read the crop, scale, anchor and position
 * of the renderer, and one samples drawn pixels in each direction. Switching nine-slice replaces
 * the renderer, so it has to be fetched again afterwards.
 */
#include "Studio/GUI/UIWidgets/UILoadingBar.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "sprite_nodes/VLSprite.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

namespace vela::ui {

namespace {
class UILoadingBarTest : public test::UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        addSolidFrame("long.png", 150, 10, 255, 255, 255);
        // 40 x 10: the left half red, the right half green.
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 40; ++x) {
                rgba.insert(rgba.end(), {uint8_t(x < 20 ? 255 : 0), uint8_t(x < 20 ? 0 : 255), 0, 255});
            }
        }
        addFrame("halves.png", textureOf(rgba, 40, 10));
    }

    // The frame name is looked up among the cached sprite frames, so it must be one that SetUp
    // added.
    static LoadingBar* barOf(const char* frame)
    {
        LoadingBar* bar = LoadingBar::create();
        bar->loadTexture(frame, UI_TEX_TYPE_PLIST);
        return bar;
    }

    // Gives null while the bar is nine-slice, so it is called only with nine-slice off.
    static VLSprite* spriteOf(LoadingBar* bar) { return dynamic_cast<VLSprite*>(bar->getVirtualRenderer()); }
};

// The values index the rgb table in the drawing test, so both must keep the same order.
enum Colour { BLACK, RED, GREEN };
// One bar setting and the colours expected at x 14, 30, 34 and 50. The first two lie in the left
// half and the last two in the right half, split at x 32.
struct DrawCase {
    LoadingBarType direction;
    bool scale9;
    int percent;
    Colour at14, at30, at34, at50;  // along the bar's middle row; the bar spans x 12..52
};
}  // namespace

TEST_F(UILoadingBarTest, PercentIsTakenOnlyInRangeAndOnceTheBarHasALength)
{
    LoadingBar* bar = LoadingBar::create();
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_FALSE(bar->isTouchEnabled());
    bar->setPercent(40);  // no length yet
    EXPECT_EQ(bar->getPercent(), 100);
    bar->loadTexture("long.png", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(bar->getSize().equals(VLSize(150, 10)));
    bar->setPercent(40);
    EXPECT_EQ(bar->getPercent(), 40);
    // A value out of range is dropped, not clamped: after 101 the percent is still 40, not 100.
    for (int ignored : {101, -1}) {
        bar->setPercent(ignored);
        EXPECT_EQ(bar->getPercent(), 40);
    }
    // Both ends of the range are accepted.
    bar->setPercent(0);
    EXPECT_EQ(bar->getPercent(), 0);
    bar->setPercent(100);
    EXPECT_EQ(bar->getPercent(), 100);
}

TEST_F(UILoadingBarTest, APlainBarIsCroppedAndANineSliceBarStretched)
{
    LoadingBar* bar = barOf("long.png");
    bar->ignoreContentAdaptWithSize(false);
    bar->setSize(VLSize(300, 20));
    bar->setPercent(50);
    // The crop is counted in image pixels: half of 150 is 75. The scale of 300 / 150 = 2 then
    // makes it 150 wide on the bar.
    EXPECT_FLOAT_EQ(spriteOf(bar)->getTextureRect().size.width, 75);
    EXPECT_FLOAT_EQ(spriteOf(bar)->getScaleX(), 2);
    // A left bar is fixed at the left end, half the width from the centre: -300 / 2 = -150.
    EXPECT_TRUE(spriteOf(bar)->getPosition().equals(VLPoint(-150, 0)));
    EXPECT_TRUE(bar->getContentSize().equals(VLSize(150, 10)));

    // A new image shows the stored percent too.
    bar->loadTexture("long.png", UI_TEX_TYPE_PLIST);
    EXPECT_FLOAT_EQ(spriteOf(bar)->getTextureRect().size.width, 75);

    bar->setDirection(LoadingBarTypeRight);
    bar->setScale9Enabled(true);
    auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(bar->getVirtualRenderer());
    ASSERT_NE(scale9, nullptr);
    // Nine-slice resizes instead of cropping: half of 300 wide and the full 20 high. With the
    // right direction the image hangs by its right middle at x 300 / 2 = 150.
    EXPECT_TRUE(scale9->getPreferredSize().equals(VLSize(150, 20)));
    EXPECT_TRUE(scale9->getAnchorPoint().equals(VLPoint(1, 0.5f)));
    EXPECT_TRUE(scale9->getPosition().equals(VLPoint(150, 0)));
    EXPECT_FALSE(bar->isIgnoreContentAdaptWithSize());
    bar->ignoreContentAdaptWithSize(true);  // refused
    EXPECT_FALSE(bar->isIgnoreContentAdaptWithSize());

    bar->setScale9Enabled(false);
    EXPECT_EQ(bar->getPercent(), 50);
    EXPECT_EQ(bar->getDirection(), LoadingBarTypeRight);
    EXPECT_FALSE(bar->isIgnoreContentAdaptWithSize());  // as before nine-slice
    // The direction set earlier has to reach the new sprite too, which shows it by being mirrored.
    EXPECT_TRUE(spriteOf(bar)->isFlipX());
    EXPECT_FLOAT_EQ(spriteOf(bar)->getTextureRect().size.width, 75);
}

TEST_F(UILoadingBarTest, DrawsTheShareFromTheFixedEnd)
{
    const DrawCase cases[] = {
        {LoadingBarTypeLeft, false, 100, RED, RED, GREEN, GREEN},
        {LoadingBarTypeLeft, false, 50, RED, RED, BLACK, BLACK},
        {LoadingBarTypeLeft, false, 0, BLACK, BLACK, BLACK, BLACK},
        // The right bar shows the first part of the image mirrored, ending at the right end.
        {LoadingBarTypeRight, false, 100, GREEN, GREEN, RED, RED},
        {LoadingBarTypeRight, false, 50, BLACK, BLACK, RED, RED},
        {LoadingBarTypeRight, false, 0, BLACK, BLACK, BLACK, BLACK},
        // A nine-slice bar squeezes the whole image into the share.
        {LoadingBarTypeLeft, true, 100, RED, RED, GREEN, GREEN},
        {LoadingBarTypeLeft, true, 50, RED, GREEN, BLACK, BLACK},
        {LoadingBarTypeRight, true, 50, BLACK, BLACK, RED, GREEN},
    };
    // Rows in the order of Colour: black is the cleared background, then red and green.
    const int rgb[][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}};
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " nine-slice " << c.scale9 << " at "
                                        << c.percent << "%");
        clear();
        LoadingBar* bar = barOf("halves.png");
        bar->setScale9Enabled(c.scale9);
        // This is the image's own size, so a plain bar is drawn unscaled and one image pixel
        // covers one screen pixel.
        bar->setSize(VLSize(40, 10));
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        bar->setPosition(VLPoint(32, 32));
        bar->visit();
        const Colour expected[] = {c.at14, c.at30, c.at34, c.at50};
        // Each sample keeps 2 pixels from the nearest edge at 12, 32 or 52. At 50% a left
        // nine-slice bar squeezes red into 12..22 and green into 22..32, so x 14 is red and x 30
        // green.
        const int xs[] = {14, 30, 34, 50};
        for (int i = 0; i < 4; ++i) {
            const int* e = rgb[expected[i]];
            EXPECT_TRUE(pixelIs(xs[i], 32, e[0], e[1], e[2]));
        }
    }
}

TEST_F(UILoadingBarTest, ACloneKeepsTheBarAndTheFactoryMakesOneByName)
{
    LoadingBar* bar = barOf("halves.png");
    bar->setDirection(LoadingBarTypeRight);
    bar->setPercent(30);
    auto* copy = dynamic_cast<LoadingBar*>(bar->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPercent(), 30);
    EXPECT_EQ(copy->getDirection(), LoadingBarTypeRight);
    // 30% of the 40 pixel image is 12, so the copy's sprite is cropped as well, not just its
    // stored percent.
    EXPECT_FLOAT_EQ(spriteOf(copy)->getTextureRect().size.width, 12);

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("LoadingBar");
    ASSERT_NE(dynamic_cast<LoadingBar*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "LoadingBar");
}

}  // namespace vela::ui
