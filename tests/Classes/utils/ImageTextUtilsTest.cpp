/*
 * Checks that a named sprite frame is placed at the centre of a node or widget, shifted by the
 * given offsets. The fixture writes a small image and its frame list as resources, and each test
 * loads that list before adding images. Plain nodes receive the sprite as a child, while widgets
 * receive it in their separate node list. Teardown empties the shared caches so that frames and
 * textures from one test do not reach the next.
 */
#include "utils/ImageTextUtils.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureCache.h"

#include "GLTestContext.h"
#include "ImageEncoders.h"
#include "ScopedFileUtils.h"

#include <png.h>

#include <gtest/gtest.h>

using vela::VLNode;

namespace {

// Builds one frame's key and dictionary for the plist. The frame offset is fixed at zero, so the
// positions checked later come from the target's centre and the caller's offsets alone.
std::string frameEntry(const char* name, const char* rect, const char* size)
{
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>" + size + "</string></dict>";
}

class ImageTextUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so nothing is drawn from a
        // context that could not be made.
        ASSERT_TRUE(gl.isValid());
        vela::test::PngFixture png;
        png.width = png.height = 16;
        png.colorType = PNG_COLOR_TYPE_RGBA;
        // Four bytes per RGBA pixel, 1024 in all, each 255: an opaque white image.
        png.rows.assign(16 * 16 * 4, 255);
        files.resource("ImageText.png", vela::test::encodePng(png));
        files.resource("ImageText.plist",
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                           frameEntry("tab_prop.png", "{{0,0},{8,4}}", "{8,4}") +
                           frameEntry("return.png", "{{0,8},{6,6}}", "{6,6}") +
                           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
                           "</dict></plist>");
    }
    void TearDown() override
    {
        // Autoreleased nodes go first, then the frames, textures and shader programs they may use.
        // The cached GL state is reset last, since it may still name objects just deleted.
        vela::VLPoolManager::sharedPoolManager()->pop();
        vela::VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        vela::VLTextureCache::purgeSharedTextureCache();
        vela::VLShaderCache::purgeSharedShaderCache();
        vela::vlGLInvalidateStateCache();
    }
    // TearDown runs before members are destroyed, so the caches are purged while this context
    // still exists.
    vela::test::GLTestContext gl{8, 8};
    vela::test::ScopedFileUtils files;
};

TEST_F(ImageTextUtilsTest, AddsTheNamedFrameAtTheCentreMovedByTheOffsets)
{
    ImageTextUtils::loadImageTextConfig();
    ImageTextUtils::loadImageTextConfig();  // views load it again: harmless
    VLNode* button = VLNode::create();
    button->setContentSize(vela::VLSize(40, 20));

    // The centre of 40 by 20 is (20, 10); offsets 3 and -2 move the sprite to (23, 8).
    ImageTextUtils::addImageText(button, "tab_prop.png", 3, -2);
    ImageTextUtils::addImageText(button, "missing.png", 0, 0);
    // The cast selects the node form, as a bare nullptr names no pointer type. Neither this call
    // nor the missing frame may add a child, hence the count of 1.
    ImageTextUtils::addImageText(static_cast<VLNode*>(nullptr), "return.png", 0, 0);
    ASSERT_EQ(button->getChildrenCount(), 1u);
    auto* sprite = static_cast<vela::VLSprite*>(button->getChildren()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 23);
    EXPECT_FLOAT_EQ(sprite->getPosition().y, 8);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 8);
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, 4);
}

TEST_F(ImageTextUtilsTest, WidgetsTakeTheImageAsAPlainNodeAtTheirSize)
{
    ImageTextUtils::loadImageTextConfig();
    vela::ui::Widget* widget = vela::ui::Widget::create();
    // Lets the widget keep the size set next instead of taking one from its content. The expected
    // position (20 - 4, 10 + 1) depends on it.
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(vela::VLSize(40, 20));

    ImageTextUtils::addImageText(widget, "return.png", -4, 1);
    ImageTextUtils::addImageText(static_cast<vela::ui::Widget*>(nullptr), "return.png", 0, 0);
    EXPECT_EQ(widget->getChildrenCount(), 0u) << "not a widget child";
    ASSERT_EQ(widget->getNodes()->count(), 1u);
    auto* sprite = static_cast<vela::VLSprite*>(widget->getNodes()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 16);
    EXPECT_FLOAT_EQ(sprite->getPosition().y, 11);
}

}  // namespace
