#include "misc_nodes/VLRenderTexture.h"

#include "platform/VLViewHost.h"

#include "ScopedFileUtils.h"
#include "WindowDrawTest.h"

#include "VLConfiguration.h"
#include "draw_nodes/VLDrawNode.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLContentScale.h"

#include <sys/stat.h>

namespace vela::test {
namespace {

constexpr vlColor4F kCornerRed = {1, 0, 0, 1};

// A red square over the window's bottom-left 8 x 8 pixels.
VLDrawNode* redCorner()
{
    VLDrawNode* node = VLDrawNode::create();
    VLPoint corners[] = {VLPoint(0.5f, 0.5f), VLPoint(0.5f, 7.5f), VLPoint(7.5f, 7.5f), VLPoint(7.5f, 0.5f)};
    node->drawPolygon(corners, 4, kCornerRed, 0, vlColor4F{0, 0, 0, 0});
    return node;
}

class VLRenderTextureTest : public WindowDrawTest {
protected:
    VLRenderTexture* withRedCorner()
    {
        VLRenderTexture* target = VLRenderTexture::create(kSize, kSize);
        EXPECT_NE(target, nullptr);
        target->beginWithClear(0, 0, 1, 1);
        redCorner()->visit();
        target->end();
        return target;
    }

    static bool isRed(const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 0; }
    static bool fileExists(const std::string& path)
    {
        struct stat info;
        return stat(path.c_str(), &info) == 0;
    }
};

TEST_F(VLRenderTextureTest, SizesInPixelsFromPoints)
{
    vlSetContentScaleFactor(2);
    VLRenderTexture* target = VLRenderTexture::create(10, 6);
    vlSetContentScaleFactor(1);
    ASSERT_NE(target, nullptr);
    VLTexture2D* texture = target->getSprite()->getTexture();
    EXPECT_EQ(texture->getContentSizeInPixels().width, 20);
    EXPECT_EQ(texture->getContentSizeInPixels().height, 12);
    // This GPU takes any size, so the texture is not raised to powers of two.
    ASSERT_TRUE(VLConfiguration::sharedConfiguration()->supportsNPOT());
    EXPECT_EQ(texture->getPixelsWide(), 20u);
    EXPECT_EQ(texture->getPixelsHigh(), 12u);
    EXPECT_EQ(target->getSprite()->getParent(), target);
    EXPECT_EQ(target->getSprite()->getScaleY(), -1);

    // No pixels, or a format the framebuffer cannot take: no render texture.
    EXPECT_EQ(VLRenderTexture::create(0, 8), nullptr);
    EXPECT_EQ(VLRenderTexture::create(8, 8, kVLTexture2DPixelFormat_PVRTC4), nullptr);
}

TEST_F(VLRenderTextureTest, ReadsBackBottomUpOrFlippedAndShowsUpright)
{
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    VLRenderTexture* target = withRedCorner();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), framebuffer);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kSize);
    GLfloat clearColour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_FLOAT_EQ(clearColour[1], 0.5f);  // put back after the clear
    glClearColor(0, 0, 0, 1);

    const size_t lastRow = (kSize - 1) * kSize * 4;
    VLImage* asRead = target->newVLImage(false);
    ASSERT_NE(asRead, nullptr);
    EXPECT_EQ(asRead->getWidth(), kSize);
    EXPECT_TRUE(isRed(asRead->getData()));             // bottom row first
    EXPECT_FALSE(isRed(asRead->getData() + lastRow));  // the top row is blue
    asRead->release();
    VLImage* flipped = target->newVLImage(true);
    EXPECT_FALSE(isRed(flipped->getData()));
    EXPECT_TRUE(isRed(flipped->getData() + lastRow));
    flipped->release();

    // Shown through its sprite at the window's centre, the corner is where it was drawn.
    target->setPosition(16, 16);
    glClear(GL_COLOR_BUFFER_BIT);
    target->visit();
    EXPECT_EQ(pixel(2, 2).r, 255);
    EXPECT_EQ(pixel(2, 2).b, 0);
    EXPECT_EQ(pixel(2, 29).b, 255);

    // The texture outlives the sprite that showed it.
    target->setSprite(nullptr);
    target->removeAllChildren();
    target->visit();
    VLImage* kept = target->newVLImage(false);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(isRed(kept->getData()));
    kept->release();

    // Without a window nothing is read.
    VLViewHost* host = VLViewHost::current();
    VLViewHost::setCurrent(nullptr);
    EXPECT_EQ(target->newVLImage(false), nullptr);
    VLViewHost::setCurrent(host);
}

TEST_F(VLRenderTextureTest, SavesNamesOnlyInsideTheWritableFolder)
{
    ScopedFileUtils files;
    VLRenderTexture* target = withRedCorner();
    const std::string writable = VLFileUtils::sharedFileUtils()->getWritablePath();
    ASSERT_TRUE(target->saveToFile("shot.png", kVLImageFormatJPEG));  // the name decides: PNG
    VLImage saved;
    ASSERT_TRUE(saved.initWithImageFileThreadSafe((writable + "shot.png").c_str()));
    EXPECT_EQ(saved.getWidth(), kSize);
    EXPECT_TRUE(isRed(saved.getData() + (kSize - 1) * kSize * 4));  // the bottom-left corner, last row

    for (const char* name : {"../escape.png", "/tmp/absolute.png", "a/../../b.png", ""}) {
        EXPECT_FALSE(target->saveToFile(name, kVLImageFormatPNG)) << name;
    }
    EXPECT_FALSE(fileExists(files.dir.file("escape.png")));

    // The path form takes the path as given, with alpha.
    const std::string path = files.dir.file("given.png");
    ASSERT_TRUE(target->saveToFile(path.c_str()));
    EXPECT_TRUE(fileExists(path));
}

TEST_F(VLRenderTextureTest, ADepthStencilBufferIsOneRenderbufferForBoth)
{
    VLRenderTexture* target = VLRenderTexture::create(8, 8, kVLTexture2DPixelFormat_RGBA8888, GL_DEPTH24_STENCIL8_OES);
    ASSERT_NE(target, nullptr);
    glClearStencil(3);
    glClear(GL_STENCIL_BUFFER_BIT);
    target->begin();
    GLint depth = 0;
    GLint stencil = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &stencil);
    EXPECT_NE(depth, 0);
    EXPECT_EQ(stencil, depth);

    // clearStencil clears the bound framebuffer: here the render texture's.
    target->clearStencil(7);
    GLint cleared = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &cleared);
    EXPECT_EQ(cleared, 3);  // the clear value is put back
    target->end();

    // The window's stencil still holds 3.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 3, 0xff);
    redCorner()->visit();
    glDisable(GL_STENCIL_TEST);
    EXPECT_EQ(pixel(2, 2).r, 255);
    glClearStencil(0);
}

}  // namespace
}  // namespace vela::test
