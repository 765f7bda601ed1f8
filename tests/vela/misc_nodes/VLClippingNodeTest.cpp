#include "misc_nodes/VLClippingNode.h"

#include "WindowDrawTest.h"

#include "draw_nodes/VLDrawNode.h"
#include "misc_nodes/VLRenderTexture.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSprite.h"

#include <cmath>
#include <string>

namespace vela::test {
namespace {

constexpr vlColor4F kRed = {1, 0, 0, 1};
constexpr vlColor4F kNone = {0, 0, 0, 0};

VLDrawNode* rectangle(float x0, float y0, float x1, float y1, const vlColor4F& color = kRed)
{
    VLDrawNode* node = VLDrawNode::create();
    VLPoint corners[] = {VLPoint(x0, y0), VLPoint(x0, y1), VLPoint(x1, y1), VLPoint(x1, y0)};
    node->drawPolygon(corners, 4, color, 0, kNone);
    return node;
}

// A clipping node whose content fills the window in red.
VLClippingNode* clipping(VLNode* stencil, bool inverted = false)
{
    VLClippingNode* clip = VLClippingNode::create();
    clip->setStencil(stencil);
    clip->setInverted(inverted);
    clip->addChild(rectangle(0, 0, 32, 32));
    return clip;
}

class VLClippingNodeTest : public WindowDrawTest {
protected:
    // Rows top first, '#' for a red pixel, sampled every 4 pixels.
    std::string red() const
    {
        std::string out;
        for (int y = kSize - 2; y > 0; y -= 4) {
            for (int x = 2; x < kSize; x += 4) {
                out += pixel(x, y).r > 128 ? '#' : '.';
            }
            out += '\n';
        }
        return out;
    }

    std::string drawn(VLNode* node)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        node->visit();
        return red();
    }
};

TEST_F(VLClippingNodeTest, ShowsContentInsideOrOutsideTheStencil)
{
    const std::string none = [] {
        std::string s;
        for (int i = 0; i < 8; ++i) {
            s += "........\n";
        }
        return s;
    }();
    const std::string inside =
        "........\n"
        "........\n"
        "..####..\n"
        "..####..\n"
        "..####..\n"
        "..####..\n"
        "........\n"
        "........\n";
    const std::string outside =
        "########\n"
        "########\n"
        "##....##\n"
        "##....##\n"
        "##....##\n"
        "##....##\n"
        "########\n"
        "########\n";
    VLDrawNode* hidden = rectangle(8, 8, 24, 24);
    hidden->setVisible(false);
    std::string full;
    for (int i = 0; i < 8; ++i) {
        full += "########\n";
    }
    const struct {
        const char* name;
        VLNode* stencil;
        bool inverted;
        const std::string& expected;
    } cases[] = {
        {"no stencil", nullptr, false, none},
        {"no stencil, inverted", nullptr, true, full},
        {"invisible stencil", hidden, false, none},
        {"invisible stencil, inverted", hidden, true, full},
        {"square", rectangle(8, 8, 24, 24), false, inside},
        {"square, inverted", rectangle(8, 8, 24, 24), true, outside},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawn(clipping(c.stencil, c.inverted)), c.expected) << c.name;
    }
}

TEST_F(VLClippingNodeTest, NestedNodesIntersectAndRestoreTheStencilState)
{
    // An inverted square inside an octagon: a frame. (Stencils count every
    // fragment they draw, so a draw node's dot would clip as its square.)
    VLDrawNode* octagon = VLDrawNode::create();
    VLPoint corners[8];
    for (int i = 0; i < 8; ++i) {
        const float angle = -3.14159265f * (2 * i + 1) / 8;
        corners[i] = VLPoint(16 + 15 * std::cos(angle), 16 + 15 * std::sin(angle));
    }
    octagon->drawPolygon(corners, 8, kRed, 0, kNone);
    VLClippingNode* outer = VLClippingNode::create();
    outer->setStencil(octagon);
    VLClippingNode* inner = clipping(rectangle(10, 10, 22, 22), true);
    outer->addChild(inner);

    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_LEQUAL, 0x40, 0x70);
    glStencilOp(GL_INCR, GL_DECR, GL_INVERT);
    glStencilMask(0x0f);
    glDepthMask(GL_FALSE);
    drawn(outer);
    glDisable(GL_STENCIL_TEST);  // the picture is checked without it
    expectGolden("vela/misc_nodes/golden/clipping_frame.png");
    glEnable(GL_STENCIL_TEST);

    GLint value = 0;
    const struct {
        GLenum name;
        GLint expected;
    } state[] = {
        {GL_STENCIL_FUNC, GL_LEQUAL},          {GL_STENCIL_REF, 0x40},
        {GL_STENCIL_VALUE_MASK, 0x70},         {GL_STENCIL_FAIL, GL_INCR},
        {GL_STENCIL_PASS_DEPTH_FAIL, GL_DECR}, {GL_STENCIL_PASS_DEPTH_PASS, GL_INVERT},
        {GL_STENCIL_WRITEMASK, 0x0f},
    };
    for (const auto& s : state) {
        glGetIntegerv(s.name, &value);
        EXPECT_EQ(value, s.expected) << std::hex << s.name;
    }
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_FALSE);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);

    // Drawn with the stencil test off, it is switched off again.
    drawn(outer);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
}

TEST_F(VLClippingNodeTest, EightLevelsClipAndTheNinthDrawsUnclipped)
{
    // Eight levels each keep x < 24; the ninth's stencil is one small dot.
    VLNode* root = VLNode::create();
    VLNode* parent = root;
    for (int level = 0; level < 8; ++level) {
        VLClippingNode* clip = VLClippingNode::create();
        clip->setStencil(rectangle(0, 0, 24, 32));
        parent->addChild(clip);
        parent = clip;
    }
    VLDrawNode* dot = VLDrawNode::create();
    dot->drawDot(VLPoint(4, 4), 2, kRed);
    parent->addChild(clipping(dot));
    EXPECT_EQ(drawn(root),
              "######..\n"
              "######..\n"
              "######..\n"
              "######..\n"
              "######..\n"
              "######..\n"
              "######..\n"
              "######..\n");
}

// A clipping node that stands away from the window's corner after another
// one that clipped the lower-left quarter: the second clips to its own
// stencil alone, below and left of its origin too.
TEST_F(VLClippingNodeTest, ANodeAwayFromTheCornerClearsTheStencilLeftBelowIt)
{
    VLNode* root = VLNode::create();
    VLClippingNode* first = VLClippingNode::create();
    first->setStencil(rectangle(0, 0, 16, 16));
    root->addChild(first);
    VLNode* moved = VLNode::create();
    moved->setPosition(16, 16);
    VLClippingNode* second = VLClippingNode::create();
    second->setStencil(rectangle(0, 0, 8, 8));
    second->addChild(rectangle(-16, -16, 16, 16));
    moved->addChild(second);
    root->addChild(moved);
    EXPECT_EQ(drawn(root),
              "........\n"
              "........\n"
              "....##..\n"
              "....##..\n"
              "........\n"
              "........\n"
              "........\n"
              "........\n");
}

TEST_F(VLClippingNodeTest, AnAlphaThresholdClipsByTheStencilsTexels)
{
    // A 32 x 32 sprite stencil whose left half has alpha 0.4 and right half 0.6.
    std::vector<uint8_t> data(kSize * kSize * 4, 255);
    for (int i = 0; i < kSize * kSize; ++i) {
        data[i * 4 + 3] = (i % kSize) < kSize / 2 ? 102 : 153;
    }
    auto* texture = new VLTexture2D();
    texture->initWithData(data.data(), kVLTexture2DPixelFormat_RGBA8888, kSize, kSize, VLSize(kSize, kSize));
    texture->autorelease();
    VLSprite* sprite = VLSprite::createWithTexture(texture);
    sprite->setPosition(16, 16);
    VLNode* shape = VLNode::create();
    shape->addChild(sprite);

    VLClippingNode* clip = clipping(shape);
    EXPECT_EQ(drawn(clip).substr(0, 9), "########\n");  // every fragment counts
    clip->setAlphaThreshold(0.5f);
    EXPECT_EQ(drawn(clip).substr(0, 9), "....####\n");
    VLGLProgram* alphaTest = VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColorAlphaTest);
    EXPECT_EQ(shape->getShaderProgram(), alphaTest);
    EXPECT_EQ(sprite->getShaderProgram(), alphaTest);
}

// Drawn into a render texture (a transition's snapshot), a clipping node
// clips by that framebuffer's stencil; one without a stencil gets the
// content unclipped, and nothing of the stencil or its reset shows.
TEST_F(VLClippingNodeTest, RenderTexturesClipByTheirOwnStencil)
{
    const struct {
        const char* name;
        GLuint depthStencil;
        bool squareShown;  // the content inside the inverted stencil's square
    } cases[] = {
        {"without a stencil", 0, true},
        {"with a stencil", GL_DEPTH24_STENCIL8_OES, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VLRenderTexture* target =
            VLRenderTexture::create(kSize, kSize, kVLTexture2DPixelFormat_RGBA8888, c.depthStencil);
        ASSERT_NE(target, nullptr);
        VLClippingNode* clip = VLClippingNode::create();
        clip->setStencil(rectangle(8, 8, 24, 24));
        clip->setInverted(true);
        clip->addChild(rectangle(0, 0, 16, 32));  // the left half
        target->beginWithClear(0, 0, 0, 1);
        clip->visit();
        uint8_t inSquare[4] = {};
        uint8_t right[4] = {};
        glReadPixels(12, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inSquare);
        glReadPixels(28, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
        target->end();
        EXPECT_EQ(inSquare[0], c.squareShown ? 255 : 0);
        EXPECT_EQ(inSquare[1], 0);
        EXPECT_EQ(right[0], 0);  // outside the content: the clear colour
        EXPECT_EQ(right[1], 0);
    }
}

}  // namespace
}  // namespace vela::test
