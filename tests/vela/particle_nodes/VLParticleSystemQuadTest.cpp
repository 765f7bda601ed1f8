/*
 * Drives the quad-based particle system through a real GL context and checks what it leaves in its
 * quad array and on the frame buffer. The first tests read the quads directly: texture coordinates
 * follow the texture rectangle, while vertices and colours are rewritten by each update. The
 * drawing tests run update, clear and visit in that order and then read the pixels back, because
 * visit draws what the last update prepared. The last test compares a seeded animation with a
 * stored image, which it can also regenerate.
 */
#include "particle_nodes/VLParticleSystemQuad.h"

#include "GoldenUpdate.h"
#include "ParticleTestSupport.h"
#include "TestPaths.h"

#include "particle_nodes/VLParticleExamples.h"
#include "platform/VLImage.h"
#include "shaders/VLGLStateCache.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "textures/VLTexture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace vela {

namespace {

// A quad system of `total` particles that live `life` seconds, with the
// texture of a w x h PNG; nothing is drawn at random.
VLParticleSystemQuad* quadSystem(unsigned int total, int w = 64, int h = 64, float life = 10)
{
    // EXPECT is used here because the fatal ASSERT forms only compile in functions that return
    // void.
    VLParticleSystemQuad* system = VLParticleSystemQuad::create();
    EXPECT_NE(system, nullptr);
    system->setTotalParticles(total);
    system->setLife(life);
    system->setEndSize(kVLParticleStartSizeEqualToEndSize);
    system->setDuration(kVLParticleDurationInfinity);
    const std::string png = test::solidPng(w, h);
    auto* image = new VLImage();
    EXPECT_TRUE(image->initWithImageData(const_cast<char*>(png.data()), static_cast<int>(png.size())));
    auto* texture = new VLTexture2D();
    texture->initWithImage(image);
    image->release();
    system->setTexture(texture);
    // The system keeps its own reference to the texture, so the one from new is given up here.
    texture->release();
    return system;
}

void expectTex(const vlV3F_C4B_T2F& corner, float u, float v)
{
    EXPECT_FLOAT_EQ(corner.texCoords.u, u);
    EXPECT_FLOAT_EQ(corner.texCoords.v, v);
}

class VLParticleSystemQuadTest : public test::ParticleGLTest {
protected:
    void clearOpaque()
    {
        // Black with full alpha: red starts at 0 everywhere, which is what litPixels relies on.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Counts pixels whose red byte is above 128, so it suits white or strongly red particles on a
    // black background. Four bytes per pixel also satisfy GL's default row alignment of 4,
    // whatever kSize is.
    int litPixels() const
    {
        std::vector<uint8_t> rgba(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int lit = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            lit += rgba[i] > 128 ? 1 : 0;
        }
        return lit;
    }
};

}  // namespace

TEST_F(VLParticleSystemQuadTest, TextureCoordinatesCoverTheRectangleTopDown)
{
    VLParticleSystemQuad* system = quadSystem(3);
    // No particle has been added yet: the coordinates must already be there for the whole array,
    // since v runs downwards and only depends on the texture rectangle.
    for (unsigned int i = 0; i < 3; ++i) {
        const vlV3F_C4B_T2F_Quad& q = system->getQuads()[i];
        expectTex(q.bl, 0, 1);
        expectTex(q.br, 1, 1);
        expectTex(q.tl, 0, 0);
        expectTex(q.tr, 1, 0);
    }
    // A part of the texture: (16, 8) 32 x 16 of 64 x 64 pixels.
    system->setTextureWithRect(system->getTexture(), VLRect(16, 8, 32, 16));
    // Left 16/64 = 0.25, right (16 + 32)/64 = 0.75, top 8/64 = 0.125, bottom (8 + 16)/64 = 0.375.
    // Looking at the last quad shows that the change reaches the end of the array.
    const vlV3F_C4B_T2F_Quad& q = system->getQuads()[2];
    expectTex(q.bl, 0.25f, 0.375f);
    expectTex(q.tr, 0.75f, 0.125f);

    // A frame of another texture brings that texture, whole.
    VLTexture2D* spot = getDefaultTexture();
    system->setDisplayFrame(VLSpriteFrame::createWithTexture(spot, VLRect(0, 0, 16, 16)));
    EXPECT_EQ(system->getTexture(), spot);
    expectTex(system->getQuads()[0].tr, 1, 0);
}

TEST_F(VLParticleSystemQuadTest, QuadsTakeSizeRotationAndColourOfTheirParticle)
{
    VLParticleSystemQuad* system = quadSystem(4);
    system->setStartSize(10);
    system->setStartSpin(90);
    system->setEndSpin(90);
    system->setStartColor({1, 1, 1, 0.5f});
    system->setEndColor({1, 1, 1, 0.5f});
    system->addParticle();
    // A step of 0 seconds writes the quads without ageing or moving the particle.
    system->update(0);
    ASSERT_TRUE(system->getOpacityModifyRGB());  // the PNG is premultiplied
    // With size 10 the corners lie 5 from the centre, so bottom-left (-5, -5) turns to (-5, 5) and
    // top-right (5, 5) to (5, -5).
    const vlV3F_C4B_T2F_Quad& q = system->getQuads()[0];
    // Turned clockwise by 90 degrees: the bottom-left corner is at the top left.
    EXPECT_NEAR(q.bl.vertices.x, -5, 1e-4);
    EXPECT_NEAR(q.bl.vertices.y, 5, 1e-4);
    EXPECT_NEAR(q.tr.vertices.x, 5, 1e-4);
    EXPECT_NEAR(q.tr.vertices.y, -5, 1e-4);
    // Red is multiplied by alpha first: 1 * 0.5 * 255 = 127.5, cut down to 127. Alpha itself gives
    // the same number.
    EXPECT_EQ(q.tl.colors.r, 127);
    EXPECT_EQ(q.br.colors.a, 127);

    // Unrotated, straight colours; colours that ran past 1 keep their low
    // byte, and no number at all gives 0 instead of undefined behaviour.
    system->setOpacityModifyRGB(false);
    system->setStartSpin(0);
    system->setEndSpin(0);
    // The reset retires the old particle and the empty update removes it, so that the next one
    // added lands at index 0.
    system->resetSystem();
    system->update(0);
    system->addParticle();
    sVLParticle& p = system->getParticles()[0];
    p.pos = VLPoint(3, 4);
    p.color = {1.02f, NAN, 0.5f, 1};
    // Zero deltas keep the hand-written colour unchanged through the update below.
    p.deltaColor = {0, 0, 0, 0};
    system->update(0);
    const vlV3F_C4B_T2F_Quad& plain = system->getQuads()[0];
    // Centre (3, 4) minus and plus half the size of 10 gives (-2, -1) and (8, 9).
    EXPECT_FLOAT_EQ(plain.bl.vertices.x, -2);
    EXPECT_FLOAT_EQ(plain.bl.vertices.y, -1);
    EXPECT_FLOAT_EQ(plain.tr.vertices.x, 8);
    EXPECT_FLOAT_EQ(plain.tr.vertices.y, 9);
    EXPECT_EQ(plain.tr.colors.r, 4);  // 260 & 0xff
    EXPECT_EQ(plain.tr.colors.g, 0);
    EXPECT_EQ(plain.tr.colors.b, 127);
    EXPECT_EQ(plain.tr.colors.a, 255);
}

TEST_F(VLParticleSystemQuadTest, DrawsOnlyTheParticlesAliveInTheLastUpdate)
{
    // 100 particles one pixel wide on a grid; after the update 70 are dead
    // but their old quads are still in the buffer.
    VLParticleSystemQuad* system = quadSystem(100, 2, 2);
    system->setStartSize(1);
    system->setStartColor({1, 1, 1, 1});
    system->setEndColor({1, 1, 1, 1});
    system->setBlendAdditive(true);
    for (int i = 0; i < 100; ++i) {
        system->addParticle();
        sVLParticle& p = system->getParticles()[i];
        // Centres on .5 make a particle of size 1 cover exactly one pixel, and the spacing of 3
        // keeps neighbours apart. Particle 99 sits at (28.5, 28.5).
        p.pos = VLPoint(1.5f + static_cast<float>(i % 10) * 3, 1.5f + static_cast<float>(i / 10) * 3);
        // The first 30 outlast the later step of 0.1 s; the other 70 survive only the step of 0.
        p.timeToLive = i < 30 ? 10.0f : 0.01f;
    }
    system->update(0);
    clearOpaque();
    system->visit();
    EXPECT_EQ(litPixels(), 100);

    // Taken after the first visit, so the difference below is what the second visit adds: a single
    // draw call for all particles.
    const unsigned int draws = g_uNumberOfDraws;
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 30u);
    // Six indices, two triangles, for each of the 30 living quads.
    EXPECT_EQ(system->getParticleIdx() * 6, 180u);
    clearOpaque();
    system->visit();
    EXPECT_EQ(litPixels(), 30);
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);

    // Without a texture nothing is drawn.
    system->setTexture(nullptr);
    // The 30 particles are still alive, so a black result can only come from the missing texture.
    clearOpaque();
    system->visit();
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(VLParticleSystemQuadTest, SetTotalParticlesRestartsAndGrowthKeepsTextureCoordinates)
{
    VLParticleSystemQuad* system = quadSystem(50);
    system->setTextureWithRect(system->getTexture(), VLRect(0, 0, 32, 32));
    for (int i = 0; i < 20; ++i) {
        system->addParticle();
    }
    const vlV3F_C4B_T2F_Quad* before = system->getQuads();
    system->setTotalParticles(10);
    EXPECT_EQ(system->getTotalParticles(), 10u);
    // Shrinking keeps the same buffer, and with it the room for the old 50.
    EXPECT_EQ(system->getQuads(), before);
    EXPECT_FALSE(system->addParticle());  // 20 still counted: full, not room for more
    // The restart has retired the 20 old particles; this update is what takes them out of the
    // count.
    system->update(0);
    EXPECT_EQ(system->getParticleCount(), 0u);

    system->setTotalParticles(500);
    // Fatal on failure, because the loop below reads index 499.
    ASSERT_EQ(system->getTotalParticles(), 500u);
    // First quad, last quad of the old array and last of the new one; 32 of 64 pixels gives 0.5 on
    // each.
    for (unsigned int i : {0u, 49u, 499u}) {
        expectTex(system->getQuads()[i].tr, 0.5f, 0);
        expectTex(system->getQuads()[i].bl, 0, 0.5f);
    }
    // Past what 16-bit indices reach the old size stays.
    system->setTotalParticles(kVLParticleMaxTotal + 1);
    EXPECT_EQ(system->getTotalParticles(), 500u);
    EXPECT_EQ(VLParticleSystemQuad::create("no-such.plist"), nullptr);
}

TEST_F(VLParticleSystemQuadTest, SeededFrameMatchesTheGoldenImage)
{
    VLParticleSystemQuad* system = VLParticleSystemQuad::create();
    ASSERT_NE(system, nullptr);
    system->setTexture(getDefaultTexture());
    system->setDuration(kVLParticleDurationInfinity);
    system->setPosition(VLPoint(16, 3));
    system->setPosVar(VLPoint(3, 0));
    system->setAngle(90);
    system->setAngleVar(25);
    system->setSpeed(18);
    system->setSpeedVar(6);
    system->setGravity(VLPoint(2, -6));
    system->setLife(1.4f);
    system->setLifeVar(0.4f);
    system->setStartSize(9);
    system->setStartSizeVar(3);
    system->setEndSize(3);
    system->setStartColor({1, 0.55f, 0.2f, 1});
    system->setStartColorVar({0, 0.25f, 0.2f, 0});
    system->setEndColor({0.2f, 0.3f, 1, 0});
    system->setEmissionRate(40);
    system->setBlendAdditive(true);
    // Seeded directly before the first update, so no earlier random draw shifts the sequence. The
    // sequence of std::rand differs between C libraries, so the golden image is tied to the one it
    // was made with.
    std::srand(20261216);
    // 45 steps of 1/30 s make 1.5 s. Lives range from 1.0 to 1.8 s, so the frame holds fresh,
    // fading and already replaced particles.
    for (int frame = 0; frame < 45; ++frame) {
        system->update(1.0f / 30);
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    system->visit();

    std::vector<uint8_t> frame(kSize * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    // The golden file is top row first, as images are.
    std::vector<uint8_t> topDown(frame.size());
    for (int y = 0; y < kSize; ++y) {
        // glReadPixels delivers the bottom row first, so row 0 is copied to row kSize - 1 and so
        // on.
        std::copy_n(&frame[y * kSize * 4], kSize * 4, &topDown[(kSize - 1 - y) * kSize * 4]);
    }
    const std::string golden = test::sourceDir() + "/tests/vela/particle_nodes/golden/seeded_fountain.png";
    // When updating, the new file is written and then still loaded and compared below, which also
    // checks that saving and loading keep the pixels.
    if (test::updatesGolden(golden)) {
        auto* out = new VLImage();
        ASSERT_TRUE(out->initWithImageData(topDown.data(), static_cast<int>(topDown.size()), VLImage::kFmtRawData,
                                           kSize, kSize, 8));
        EXPECT_TRUE(out->saveToFile(golden.c_str(), false));
        out->release();
    }
    auto* expected = new VLImage();
    ASSERT_TRUE(expected->initWithImageFile(golden.c_str())) << golden;
    // Both sizes must match before the loop, which uses one byte offset for both buffers.
    ASSERT_EQ(expected->getWidth(), kSize);
    ASSERT_EQ(expected->getHeight(), kSize);
    int lit = 0;
    for (size_t i = 0; i < topDown.size(); ++i) {
        // Each channel may be off by 2 of 255, leaving room for rounding in the rasterizer. The
        // message turns the byte offset into column and row, counted from the top.
        ASSERT_NEAR(topDown[i], expected->getData()[i], 2) << "pixel " << i / 4 % kSize << ", " << i / 4 / kSize;
        lit += i % 4 == 0 && topDown[i] > 32 ? 1 : 0;
    }
    expected->release();
    // The frame shows a plume, not an empty or a flooded buffer.
    EXPECT_GT(lit, 60);
    // These limits also guard an update run, where the comparison is with the image just written
    // and could not notice a blank frame.
    EXPECT_LT(lit, 700);
}

}  // namespace vela
