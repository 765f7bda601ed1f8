#include "sprite_nodes/VLSprite.h"

#include "misc_nodes/VLProgressTimer.h"
#include "sprite_nodes/VLAnimation.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "textures/VLQuadBatch.h"

#include "SpriteTestSupport.h"

#include <functional>
#include <vector>

namespace vela {
namespace {

using test::SpriteGLTest;

class VLSpriteTest : public SpriteGLTest {
protected:
    // The scene `build` makes, drawn with its sprites one call each and in the quad batch: both draw the same
    // picture, in ownDraws and batchedDraws calls.
    void expectBatchDrawsAsAlone(const std::function<void(VLNode*, bool)>& build, unsigned int batchedDraws,
                                 unsigned int ownDraws)
    {
        std::vector<uint8_t> pictures[2];
        for (const bool batched : {false, true}) {
            SCOPED_TRACE(batched ? "batched" : "one call each");
            clear();
            VLNode* root = VLNode::create();
            build(root, batched);
            const unsigned int draws = g_uNumberOfDraws;
            root->visit();
            vlGLFlushQuadBatch();
            EXPECT_EQ(g_uNumberOfDraws - draws, batched ? batchedDraws : ownDraws);
            pictures[batched] = gl.readPixels();
        }
        EXPECT_EQ(pictures[0], pictures[1]);
    }
};

// A sprite of the texture at the point and scale, in the quad batch or drawn alone.
void addSprite(VLNode* root, VLTexture2D* texture, VLPoint at, float scale, bool batched)
{
    VLSprite* sprite = VLSprite::createWithTexture(texture);
    sprite->setPosition(at);
    sprite->setScale(scale);
    sprite->setDrawsInQuadBatch(batched);
    root->addChild(sprite);
}

struct CoordsCase {
    const char* name;
    VLRect rect;
    bool rotated, flipX, flipY;
    float scaleFactor;
    vlTex2F tl, bl, tr, br;
};

void expectTex(const vlTex2F& actual, const vlTex2F& expected, const char* corner)
{
    EXPECT_FLOAT_EQ(actual.u, expected.u) << corner;
    EXPECT_FLOAT_EQ(actual.v, expected.v) << corner;
}

TEST_F(VLSpriteTest, TextureCoordinatesFollowRectRotationFlipsAndScale)
{
    VLTexture2D* texture = textureOf(gridPixels(8, 8), 8, 8);
    const CoordsCase cases[] = {
        {"rect", {2, 4, 4, 2}, false, false, false, 1, {.25f, .5f}, {.25f, .75f}, {.75f, .5f}, {.75f, .75f}},
        {"flipX", {2, 4, 4, 2}, false, true, false, 1, {.75f, .5f}, {.75f, .75f}, {.25f, .5f}, {.25f, .75f}},
        {"flipY", {2, 4, 4, 2}, false, false, true, 1, {.25f, .75f}, {.25f, .5f}, {.75f, .75f}, {.75f, .5f}},
        // Stored turned clockwise: the 4 x 2 picture covers 2 x 4 texels.
        {"rotated", {2, 4, 4, 2}, true, false, false, 1, {.5f, .5f}, {.25f, .5f}, {.5f, 1}, {.25f, 1}},
        // Flipping a rotated picture horizontally swaps top and bottom.
        {"rotated flipX", {2, 4, 4, 2}, true, true, false, 1, {.5f, 1}, {.25f, 1}, {.5f, .5f}, {.25f, .5f}},
        {"rotated flipY", {2, 4, 4, 2}, true, false, true, 1, {.25f, .5f}, {.5f, .5f}, {.25f, 1}, {.5f, 1}},
        // Points become pixels: (1, 1, 2, 2) is (2, 2, 4, 4) at factor 2.
        {"scale 2", {1, 1, 2, 2}, false, false, false, 2, {.25f, .25f}, {.25f, .75f}, {.75f, .25f}, {.75f, .75f}},
    };
    for (const CoordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        VLDirector::sharedDirector()->setContentScaleFactor(c.scaleFactor);
        VLSprite* sprite = VLSprite::createWithTexture(texture, c.rect);
        ASSERT_NE(sprite, nullptr);
        sprite->setTextureRect(c.rect, c.rotated, c.rect.size);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        const vlV3F_C4B_T2F_Quad quad = sprite->getQuad();
        expectTex(quad.tl.texCoords, c.tl, "top left");
        expectTex(quad.bl.texCoords, c.bl, "bottom left");
        expectTex(quad.tr.texCoords, c.tr, "top right");
        expectTex(quad.br.texCoords, c.br, "bottom right");
    }
}

struct OrientationCase {
    const char* name;
    bool rotated, flipX, flipY;
    // The texel (x, y from the top) shown in screen cell (cx, cy from the top).
    int (*texelX)(int cx, int cy);
    int (*texelY)(int cx, int cy);
};

// A 4 x 4 texture drawn eight times enlarged: each cell on screen must show
// the texel that the frame's rotation and flips put there.
TEST_F(VLSpriteTest, DrawsEachTexelWhereRotationAndFlipsPutIt)
{
    VLTexture2D* texture = textureOf(gridPixels(4, 4), 4, 4);
    const OrientationCase cases[] = {
        {"upright", false, false, false, [](int cx, int) { return cx; }, [](int, int cy) { return cy; }},
        {"flipX", false, true, false, [](int cx, int) { return 3 - cx; }, [](int, int cy) { return cy; }},
        {"flipY", false, false, true, [](int cx, int) { return cx; }, [](int, int cy) { return 3 - cy; }},
        // The picture's top-left texel is stored at the top right.
        {"rotated", true, false, false, [](int, int cy) { return 3 - cy; }, [](int cx, int) { return cx; }},
        {"rotated flipX", true, true, false, [](int, int cy) { return 3 - cy; }, [](int cx, int) { return 3 - cx; }},
        {"rotated flipY", true, false, true, [](int, int cy) { return cy; }, [](int cx, int) { return cx; }},
    };
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        VLSprite* sprite = VLSprite::createWithTexture(texture, VLRect(0, 0, 4, 4));
        sprite->setTextureRect(VLRect(0, 0, 4, 4), c.rotated, VLSize(4, 4));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        sprite->setScale(8);
        sprite->setPosition(VLPoint(32, 32));
        const unsigned int draws = g_uNumberOfDraws;
        sprite->visit();
        EXPECT_EQ(g_uNumberOfDraws, draws + 1);
        for (int cy = 0; cy < 4; ++cy) {
            for (int cx = 0; cx < 4; ++cx) {
                EXPECT_TRUE(pixelIs(16 + 8 * cx + 4, 48 - 8 * cy - 4, c.texelX(cx, cy) * 64, c.texelY(cx, cy) * 64, 0));
            }
        }
    }
}

// Sprites that draw in the frame's quad batch: a sprite joins the run of
// its texture unless it overlaps a sprite of another texture drawn after
// that run, so the last grid shares the first grid's call when it lies
// apart from the small sprite and starts a run of its own over it; the
// picture is the one the sprites drew one call each.
TEST_F(VLSpriteTest, SpritesInTheQuadBatchShareACallPerTextureUnlessTheyOverlapOthers)
{
    VLTexture2D* grid = textureOf(gridPixels(4, 4), 4, 4);
    VLTexture2D* small = textureOf(gridPixels(2, 2), 2, 2);
    const struct {
        const char* name;
        VLPoint lastAt;
        unsigned int batchedDraws;
    } kCases[] = {{"apart", {54, 14}, 2}, {"over the small one", {34, 46}, 3}};
    for (const auto& [name, lastAt, batchedDraws] : kCases) {
        SCOPED_TRACE(name);
        const VLPoint last = lastAt;
        expectBatchDrawsAsAlone(
            [&](VLNode* root, bool batched) {
                root->setPosition(VLPoint(3, 5));
                addSprite(root, grid, {12, 12}, 4, batched);
                addSprite(root, grid, {36, 20}, 3, batched);
                addSprite(root, small, {30, 44}, 8, batched);
                addSprite(root, grid, last, 2, batched);
            },
            batchedDraws, 4);
    }
}

// What draws nothing keeps no run of the batch apart: a sprite scaled to
// nothing under the grid drawn after it, or a bar timer at 0 %, leaves
// the grids in one call; and a row of a dozen textures, each a call, still
// waits whole when the first texture comes back after it (a screen's
// labels, each of a texture of its own, beside its pictures). The picture
// is the one the sprites drew one call each.
TEST_F(VLSpriteTest, WhatDrawsNothingLeavesTheBatchsRunsWhole)
{
    VLTexture2D* grid = textureOf(gridPixels(4, 4), 4, 4);
    VLTexture2D* small = textureOf(gridPixels(2, 2), 2, 2);
    std::vector<VLTexture2D*> dozen;
    for (int i = 0; i < 12; ++i) {
        dozen.push_back(textureOf(gridPixels(2, 2), 2, 2));
    }
    const struct {
        const char* name;
        std::function<void(VLNode*, bool)> build;
        unsigned int batchedDraws;
        unsigned int ownDraws;
    } kCases[] = {
        {"a sprite scaled to nothing",
         [&](VLNode* root, bool batched) {
             addSprite(root, grid, {12, 12}, 4, batched);
             addSprite(root, small, {36, 20}, 0, batched);
             addSprite(root, grid, {36, 20}, 3, batched);
         },
         1, 3},
        {"a bar at 0 %",
         [&](VLNode* root, bool batched) {
             addSprite(root, grid, {12, 12}, 4, batched);
             VLProgressTimer* bar = VLProgressTimer::create(VLSprite::createWithTexture(small));
             bar->setType(kVLProgressTimerTypeBar);
             bar->setPercentage(0);
             bar->setPosition(36, 20);
             root->addChild(bar);
             addSprite(root, grid, {36, 20}, 3, batched);
         },
         1, 2},
        {"a dozen textures, then the first again",
         [&](VLNode* root, bool batched) {
             for (size_t i = 0; i < dozen.size(); ++i) {
                 addSprite(root, dozen[i], {4.0f + 5 * static_cast<float>(i), 8}, 2, batched);
             }
             addSprite(root, dozen[0], {4, 40}, 2, batched);
         },
         12, 13},
    };
    for (const auto& [name, build, batchedDraws, ownDraws] : kCases) {
        SCOPED_TRACE(name);
        expectBatchDrawsAsAlone(build, batchedDraws, ownDraws);
    }
}

TEST_F(VLSpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedBox)
{
    VLTexture2D* texture = textureOf(gridPixels(16, 16), 16, 16);
    VLSpriteFrame* frame =
        VLSpriteFrame::createWithTexture(texture, VLRect(0, 0, 10, 10), false, VLPoint(3, -2), VLSize(20, 20));
    VLSprite* sprite = VLSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 20);
    EXPECT_FLOAT_EQ(sprite->getOffsetPosition().x, 8);
    EXPECT_FLOAT_EQ(sprite->getOffsetPosition().y, 3);
    const vlV3F_C4B_T2F_Quad quad = sprite->getQuad();
    EXPECT_FLOAT_EQ(quad.bl.vertices.x, 8);
    EXPECT_FLOAT_EQ(quad.bl.vertices.y, 3);
    EXPECT_FLOAT_EQ(quad.tr.vertices.x, 18);
    EXPECT_FLOAT_EQ(quad.tr.vertices.y, 13);

    // Mirrored, the trimmed picture moves to the other side of the centre.
    sprite->setFlipX(true);
    EXPECT_FLOAT_EQ(sprite->getOffsetPosition().x, 2);
    EXPECT_FLOAT_EQ(sprite->getOffsetPosition().y, 3);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, 2);
}

TEST_F(VLSpriteTest, VertexColourCarriesOpacityTruncated)
{
    struct {
        vlColor3B color;
        uint8_t opacity;
        bool modify;
        vlColor4B expected;
    } cases[] = {
        {{255, 255, 255}, 128, true, {128, 128, 128, 128}},
        {{255, 255, 255}, 128, false, {255, 255, 255, 128}},
        {{200, 0, 10}, 100, true, {78, 0, 3, 100}},
    };
    for (const auto& c : cases) {
        VLSprite* sprite = VLSprite::create();
        sprite->setOpacityModifyRGB(c.modify);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        const vlV3F_C4B_T2F_Quad quad = sprite->getQuad();
        for (const vlV3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            EXPECT_EQ(v->colors.r, c.expected.r);
            EXPECT_EQ(v->colors.g, c.expected.g);
            EXPECT_EQ(v->colors.b, c.expected.b);
            EXPECT_EQ(v->colors.a, c.expected.a);
        }
    }
}

TEST_F(VLSpriteTest, WithoutTextureShowsTheSharedWhiteTexture)
{
    VLSprite* first = VLSprite::create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture(), VLTextureCache::sharedTextureCache()->textureForKey(kVLWhiteTextureKey));
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 2u);
    EXPECT_TRUE(first->getTextureRect().equals(VLRectZero));
    EXPECT_TRUE(first->getContentSize().equals(VLSizeZero));
    EXPECT_TRUE(first->getAnchorPoint().equals(VLPoint(0.5f, 0.5f)));
    EXPECT_EQ(VLSprite::create()->getTexture(), first->getTexture());

    // A standalone sprite never loses its texture.
    VLSprite* textured = VLSprite::createWithTexture(textureOf(gridPixels(2, 2), 2, 2));
    textured->setTexture(nullptr);
    EXPECT_EQ(textured->getTexture(), first->getTexture());
}

TEST_F(VLSpriteTest, MissingInputGivesNullInsteadOfABrokenSprite)
{
    EXPECT_EQ(VLSprite::create("/no/such/image.png"), nullptr);
    EXPECT_EQ(VLSprite::create("/no/such/image.png", VLRect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(VLSprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(VLSprite::createWithTexture(nullptr, VLRect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(VLSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(VLSprite::createWithSpriteFrameName("unknown.png"), nullptr);
    // A frame that names an image nobody can load.
    EXPECT_EQ(VLSprite::createWithSpriteFrame(VLSpriteFrame::create("/no/such/sheet.png", VLRect(0, 0, 4, 4))),
              nullptr);

    VLSprite* sprite = VLSprite::createWithTexture(textureOf(gridPixels(4, 4), 4, 4));
    const VLRect before = sprite->getTextureRect();
    sprite->setDisplayFrame(nullptr);
    sprite->setDisplayFrameWithAnimationName("no animation", 0);
    EXPECT_TRUE(sprite->getTextureRect().equals(before));
}

TEST_F(VLSpriteTest, DisplaysFramesOfItsOwnAndOfNamedAnimations)
{
    VLTexture2D* sheet = textureOf(gridPixels(16, 16), 16, 16);
    VLSpriteFrame* a = VLSpriteFrame::createWithTexture(sheet, VLRect(0, 0, 8, 8));
    VLSpriteFrame* b = VLSpriteFrame::createWithTexture(sheet, VLRect(8, 0, 8, 4), true, VLPoint(1, 1), VLSize(10, 10));
    VLSprite* sprite = VLSprite::createWithSpriteFrame(a);
    EXPECT_TRUE(sprite->isFrameDisplayed(a));
    EXPECT_FALSE(sprite->isFrameDisplayed(b));

    sprite->setDisplayFrame(b);
    EXPECT_TRUE(sprite->isFrameDisplayed(b));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    VLSpriteFrame* shown = sprite->displayFrame();
    EXPECT_TRUE(shown->getRect().equals(b->getRect()));
    EXPECT_TRUE(shown->isRotated());
    EXPECT_TRUE(shown->getOffset().equals(VLPoint(1, 1)));
    EXPECT_TRUE(shown->getOriginalSize().equals(VLSize(10, 10)));

    VLAnimation* walk = VLAnimation::create();
    walk->addSpriteFrame(a);
    walk->addSpriteFrame(b);
    VLAnimationCache::sharedAnimationCache()->addAnimation(walk, "walk");
    sprite->setDisplayFrameWithAnimationName("walk", 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(a));
    // An index past the end changes nothing.
    sprite->setDisplayFrameWithAnimationName("walk", 2);
    EXPECT_TRUE(sprite->isFrameDisplayed(a));
}

}  // namespace
}  // namespace vela
