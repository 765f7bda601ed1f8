#include "effects/VLGrid.h"

#include "WindowDrawTest.h"

#include "math/VLGLMatrix.h"
#include "particle_nodes/VLParticleBatchNode.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteBatchNode.h"

#include <cstring>
#include <functional>

namespace vela::test {
namespace {

class VLGridTest : public WindowDrawTest {
protected:
    enum class Kind { node, batchNode, particleBatchNode };

    // A 16 x 16 quadrant picture centred in the window: a sprite alone, a
    // sprite in a batch, or one still particle of that size in a particle batch.
    VLNode* picture(Kind kind)
    {
        VLTexture2D* texture = quadrantTexture(16);
        if (kind == Kind::particleBatchNode) {
            VLParticleSystemQuad* system = VLParticleSystemQuad::create();
            system->setTotalParticles(1);
            system->setTexture(texture);
            system->setLife(10);
            system->setStartSize(16);
            system->setEndSize(kVLParticleStartSizeEqualToEndSize);
            system->setStartColor({1, 1, 1, 1});
            system->setEndColor({1, 1, 1, 1});
            system->setPosition(16, 16);
            VLParticleBatchNode* batch = VLParticleBatchNode::createWithTexture(texture, 1);
            batch->addChild(system);
            system->addParticle();
            system->update(0);
            system->unscheduleUpdate();
            return batch;
        }
        VLSprite* sprite = VLSprite::createWithTexture(texture);
        sprite->setPosition(16, 16);
        if (kind == Kind::node) {
            return sprite;
        }
        VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(texture, 4);
        batch->addChild(sprite);
        return batch;
    }

    std::vector<uint8_t> drawn(VLNode* node)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        node->visit();
        return pixels();
    }
};

TEST_F(VLGridTest, AFlatGridDrawsTheGrabbedNodeUnchanged)
{
    const std::function<VLGridBase*()> grids[] = {
        [] { return VLGrid3D::create(VLSize(4, 4)); },
        [] { return VLTiledGrid3D::create(VLSize(3, 5)); },
    };
    for (Kind kind : {Kind::node, Kind::batchNode, Kind::particleBatchNode}) {
        for (const auto& makeGrid : grids) {
            SCOPED_TRACE(static_cast<int>(kind));
            VLNode* node = picture(kind);
            const std::vector<uint8_t> plain = drawn(node);
            EXPECT_EQ(pixel(10, 10).r, 255);  // the red quadrant
            EXPECT_EQ(pixel(20, 20).g, 255);  // the white one

            VLGridBase* grid = makeGrid();
            ASSERT_NE(grid, nullptr);
            node->setGrid(grid);
            grid->setActive(true);
            const unsigned int draws = g_uNumberOfDraws;
            EXPECT_EQ(drawn(node), plain);
            EXPECT_EQ(g_uNumberOfDraws, draws + 2);  // the node into the capture, then the mesh

            // Back on the screen framebuffer with the director's projection.
            GLint bound = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            EXPECT_EQ(static_cast<GLuint>(bound), framebuffer);
            kmMat4 projection;
            kmGLGetMatrix(kmGLProjectionMode, &projection);
            EXPECT_FLOAT_EQ(projection.mat[0], 2.0f / kSize);
            EXPECT_FLOAT_EQ(projection.mat[10], -1.0f / 1024);

            grid->setActive(false);
            EXPECT_EQ(drawn(node), plain);
        }
    }
}

TEST_F(VLGridTest, MovedVerticesDistortThePicture)
{
    VLNode* node = picture(Kind::node);
    VLGrid3D* grid = VLGrid3D::create(VLSize(2, 2));
    node->setGrid(grid);
    grid->setActive(true);
    // Pull the centre point down to the bottom edge: the top half stretches
    // down over where the red quadrant was.
    vlVertex3F centre = grid->vertex(VLPoint(1, 1));
    EXPECT_FLOAT_EQ(centre.x, 16);
    EXPECT_FLOAT_EQ(centre.y, 16);
    centre.y = 0;
    grid->setVertex(VLPoint(1, 1), centre);
    drawn(node);
    EXPECT_EQ(pixel(15, 9).b, 255);  // blue, top left of the picture, now low down
    EXPECT_EQ(grid->originalVertex(VLPoint(1, 1)).y, 16);

    // reuse keeps the moved points as the originals only while asked to.
    grid->reuse();
    EXPECT_EQ(grid->originalVertex(VLPoint(1, 1)).y, 16);
    grid->setReuseGrid(1);
    grid->reuse();
    EXPECT_EQ(grid->originalVertex(VLPoint(1, 1)).y, 0);
    EXPECT_EQ(grid->getReuseGrid(), 0);
}

TEST_F(VLGridTest, MeshesAreLaidOutColumnByColumn)
{
    // A 20 x 12 window captures into 32 x 16.
    director->getOpenGLView()->setDesignResolutionSize(20, 12, kResolutionExactFit);
    VLGrid3D* grid = VLGrid3D::create(VLSize(5, 4));
    ASSERT_NE(grid, nullptr);
    // The grid keeps its shader program for as long as it lives, whatever the shader cache does.
    VLGLProgram* program = VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTexture);
    const unsigned int programRetains = program->retainCount();
    auto* second = new VLGrid3D();
    ASSERT_TRUE(second->initWithSize(VLSize(2, 2), grid->getTexture(), false));
    EXPECT_EQ(program->retainCount(), programRetains + 1);
    second->release();
    EXPECT_EQ(program->retainCount(), programRetains);
    EXPECT_EQ(grid->getTexture()->getPixelsWide(), 32u);
    EXPECT_EQ(grid->getTexture()->getPixelsHigh(), 16u);
    EXPECT_FLOAT_EQ(grid->getStep().x, 4);
    EXPECT_FLOAT_EQ(grid->getStep().y, 3);
    const vlVertex3F corner = grid->vertex(VLPoint(5, 4));
    EXPECT_FLOAT_EQ(corner.x, 20);
    EXPECT_FLOAT_EQ(corner.y, 12);
    const vlVertex3F inner = grid->vertex(VLPoint(2, 3));
    EXPECT_FLOAT_EQ(inner.x, 8);
    EXPECT_FLOAT_EQ(inner.y, 9);
    // Outside the grid: logged, (0, 0, 0), nothing written.
    grid->setVertex(VLPoint(6, 0), vlVertex3F{1, 1, 1});
    EXPECT_FLOAT_EQ(grid->vertex(VLPoint(6, 0)).x, 0);

    VLTiledGrid3D* tiles = VLTiledGrid3D::create(VLSize(5, 4));
    ASSERT_NE(tiles, nullptr);
    vlQuad3 tile = tiles->tile(VLPoint(2, 3));
    EXPECT_FLOAT_EQ(tile.bl.x, 8);
    EXPECT_FLOAT_EQ(tile.bl.y, 9);
    EXPECT_FLOAT_EQ(tile.tr.x, 12);
    EXPECT_FLOAT_EQ(tile.tr.y, 12);
    tile.tr.z = 5;
    tiles->setTile(VLPoint(2, 3), tile);
    EXPECT_FLOAT_EQ(tiles->tile(VLPoint(2, 3)).tr.z, 5);
    EXPECT_FLOAT_EQ(tiles->originalTile(VLPoint(2, 3)).tr.z, 0);
    EXPECT_FLOAT_EQ(tiles->tile(VLPoint(4, 4)).bl.x, 0);  // no such tile

    // Fractional positions address the whole point or tile they fall in.
    const struct {
        VLPoint pos, whole;
    } fractions[] = {{{2.5f, 3.7f}, {2, 3}}, {{0.9f, 0.9f}, {0, 0}}, {{4.99f, 3.99f}, {4, 3}}};
    for (const auto& f : fractions) {
        EXPECT_FLOAT_EQ(grid->vertex(f.pos).x, grid->vertex(f.whole).x) << f.pos.x << ", " << f.pos.y;
        EXPECT_FLOAT_EQ(grid->vertex(f.pos).y, grid->vertex(f.whole).y) << f.pos.x << ", " << f.pos.y;
        EXPECT_FLOAT_EQ(tiles->tile(f.pos).tr.x, tiles->tile(f.whole).tr.x) << f.pos.x << ", " << f.pos.y;
        EXPECT_FLOAT_EQ(tiles->tile(f.pos).tr.y, tiles->tile(f.whole).tr.y) << f.pos.x << ", " << f.pos.y;
    }
    VLTiledGrid3D* single = VLTiledGrid3D::create(VLSize(1, 1));
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->tile(VLPoint(0.9f, 0.9f)).tr.x, single->tile(VLPoint(0, 0)).tr.x);

    // Switching off re-applies the director's projection, even when already off.
    kmGLMatrixMode(kmGLProjectionMode);
    kmGLLoadIdentity();
    kmGLMatrixMode(kmGLModelViewMode);
    grid->setActive(false);
    kmMat4 projection;
    kmGLGetMatrix(kmGLProjectionMode, &projection);
    EXPECT_FLOAT_EQ(projection.mat[0], 2.0f / 20);

    // Grids that 16-bit indices cannot reach, without tiles, or of part
    // tiles (whose last column of points has no storage) are refused.
    for (const VLSize& size : {VLSize(0, 3), VLSize(200, 100), VLSize(2.5f, 3), VLSize(3, 1.25f)}) {
        EXPECT_EQ(VLGrid3D::create(size), nullptr) << size.width << " x " << size.height;
        EXPECT_EQ(VLTiledGrid3D::create(size), nullptr) << size.width << " x " << size.height;
    }
    EXPECT_NE(VLTiledGrid3D::create(VLSize(128, 128)), nullptr);
}

TEST_F(VLGridTest, FlippedTexturesMirrorTheTextureRows)
{
    // The texture's first row (the image's top: blue, white) meets the
    // grid's bottom unless flipped.
    VLTexture2D* texture = quadrantTexture(16);
    for (bool flipped : {false, true}) {
        auto* grid = new VLGrid3D();
        ASSERT_TRUE(grid->initWithSize(VLSize(2, 2), texture, flipped));
        glClear(GL_COLOR_BUFFER_BIT);
        vlGLBindTexture2D(texture->getName());
        grid->blit();
        EXPECT_EQ(pixel(4, 4).b, flipped ? 0 : 255);
        EXPECT_EQ(pixel(4, 4).r, flipped ? 255 : 0);
        EXPECT_EQ(pixel(12, 12).b, flipped ? 255 : 0);  // white above, green below
        grid->release();
    }
}

}  // namespace
}  // namespace vela::test
