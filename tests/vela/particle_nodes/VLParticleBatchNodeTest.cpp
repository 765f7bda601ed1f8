#include "particle_nodes/VLParticleBatchNode.h"

#include "ParticleTestSupport.h"

#include "cocoa/VLArray.h"
#include "particle_nodes/VLParticleExamples.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "shaders/VLGLStateCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela {

namespace {

class VLParticleBatchNodeTest : public test::ParticleGLTest {
protected:
    void SetUp() override
    {
        test::ParticleGLTest::SetUp();
        texture = getDefaultTexture();
        ASSERT_NE(texture, nullptr);
        batch = VLParticleBatchNode::createWithTexture(texture, 16);
        ASSERT_NE(batch, nullptr);
    }

    // A system of `total` long-lived particles of size 2, placed at `where`.
    VLParticleSystemQuad* system(unsigned int total, const VLPoint& where = VLPointZero)
    {
        VLParticleSystemQuad* s = VLParticleSystemQuad::create();
        s->setTotalParticles(total);
        s->setTexture(texture);
        s->setLife(10);
        s->setStartSize(2);
        s->setEndSize(kVLParticleStartSizeEqualToEndSize);
        s->setStartColor({1, 1, 1, 1});
        s->setEndColor({1, 1, 1, 1});
        s->setDuration(kVLParticleDurationInfinity);
        s->setPosition(where);
        return s;
    }

    // Fills the system and writes its quads.
    static void fill(VLParticleSystem* s)
    {
        while (s->addParticle()) {
        }
        s->update(0);
    }

    vlV3F_C4B_T2F_Quad& quad(unsigned int index) { return batch->getTextureAtlas()->getQuads()[index]; }

    // Whether atlas quads [first, first + count) are particles drawn around `where`.
    ::testing::AssertionResult runAt(unsigned int first, unsigned int count, const VLPoint& where)
    {
        for (unsigned int i = first; i < first + count; ++i) {
            const vlV3F_C4B_T2F_Quad& q = quad(i);
            if (q.bl.vertices.x != where.x - 1 || q.tr.vertices.y != where.y + 1) {
                return ::testing::AssertionFailure()
                       << "quad " << i << " is at " << q.bl.vertices.x << ", " << q.bl.vertices.y;
            }
        }
        return ::testing::AssertionSuccess();
    }

    VLTexture2D* texture = nullptr;
    VLParticleBatchNode* batch = nullptr;
};

}  // namespace

TEST_F(VLParticleBatchNodeTest, ChildrenTakeRunsInZOrder)
{
    VLParticleSystemQuad* ten = system(10);
    VLParticleSystemQuad* twenty = system(20);
    batch->addChild(ten, 0);
    batch->addChild(twenty, -1);
    EXPECT_EQ(twenty->getAtlasIndex(), 0u);
    EXPECT_EQ(ten->getAtlasIndex(), 20u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30u);
    EXPECT_GE(batch->getTextureAtlas()->getCapacity(), 30u);
    EXPECT_EQ(ten->getBatchNode(), batch);
    EXPECT_EQ(ten->getQuads(), nullptr);  // the quads live in the atlas now

    // A batched system writes its particles in the batch node's space.
    ten->setPosition(VLPoint(7, 9));
    fill(ten);
    EXPECT_TRUE(runAt(20, 10, VLPoint(7, 9)));

    // Removing the first run moves the second to the front, intact.
    batch->removeChild(twenty, true);
    EXPECT_EQ(ten->getAtlasIndex(), 0u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 10u);
    EXPECT_TRUE(runAt(0, 10, VLPoint(7, 9)));
    EXPECT_EQ(twenty->getBatchNode(), nullptr);
    ASSERT_NE(twenty->getQuads(), nullptr);
    EXPECT_EQ(twenty->getTexture(), texture);
    // Drawing itself again, it may grow back within its allocation (150).
    twenty->setTotalParticles(100);
    fill(twenty);
    EXPECT_EQ(twenty->getParticleIdx(), 100u);
    EXPECT_FLOAT_EQ(twenty->getQuads()[99].tr.texCoords.u, 1);

    // Reordering moves the runs and the atlas indices together.
    VLParticleSystemQuad* five = system(5, VLPoint(20, 20));
    batch->addChild(five, 3);
    fill(five);
    batch->reorderChild(five, -5);
    EXPECT_EQ(five->getAtlasIndex(), 0u);
    EXPECT_EQ(ten->getAtlasIndex(), 5u);
    EXPECT_TRUE(runAt(0, 5, VLPoint(20, 20)));
    EXPECT_TRUE(runAt(5, 10, VLPoint(7, 9)));
}

TEST_F(VLParticleBatchNodeTest, GrowingASystemLeavesItsNeighboursAlone)
{
    VLParticleSystemQuad* first = system(10, VLPoint(5, 5));
    VLParticleSystemQuad* second = system(10, VLPoint(25, 25));
    batch->addChild(first);
    batch->addChild(second);
    fill(first);
    fill(second);
    ASSERT_TRUE(runAt(10, 10, VLPoint(25, 25)));

    first->setTotalParticles(30);
    ASSERT_EQ(first->getTotalParticles(), 30u);
    EXPECT_EQ(second->getAtlasIndex(), 30u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 40u);
    EXPECT_TRUE(runAt(30, 10, VLPoint(25, 25)));
    // The grown run shows the texture as before.
    for (unsigned int i : {0u, 10u, 29u}) {
        EXPECT_FLOAT_EQ(quad(i).tr.texCoords.u, 1);
        EXPECT_FLOAT_EQ(quad(i).bl.texCoords.v, 1);
    }

    // Thirty particles of the first system fill exactly its own run.
    first->update(0);
    fill(first);
    EXPECT_TRUE(runAt(0, 30, VLPoint(5, 5)));
    EXPECT_TRUE(runAt(30, 10, VLPoint(25, 25)));

    // Shrinking gives the quads back; the neighbour follows.
    first->setTotalParticles(4);
    EXPECT_EQ(second->getAtlasIndex(), 4u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 14u);
    EXPECT_TRUE(runAt(4, 10, VLPoint(25, 25)));
    first->update(0);
    fill(first);
    EXPECT_TRUE(runAt(0, 4, VLPoint(5, 5)));
    EXPECT_TRUE(runAt(4, 10, VLPoint(25, 25)));

    // More than the atlas's 16-bit indices can reach is refused.
    first->setTotalParticles(VLTextureAtlas::kMaxQuads);
    EXPECT_EQ(first->getTotalParticles(), 4u);

    // Initialising a batched system again resizes its run and allocates no quads of its own.
    ASSERT_TRUE(first->initWithTotalParticles(30));
    EXPECT_EQ(first->getQuads(), nullptr);
    EXPECT_EQ(second->getAtlasIndex(), 30u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 40u);
    EXPECT_TRUE(runAt(30, 10, VLPoint(25, 25)));
    fill(first);
    EXPECT_EQ(first->getParticleCount(), 30u);
    EXPECT_TRUE(runAt(30, 10, VLPoint(25, 25)));
    EXPECT_FALSE(first->initWithTotalParticles(VLTextureAtlas::kMaxQuads));
}

TEST_F(VLParticleBatchNodeTest, DeadParticlesAreHiddenInPlace)
{
    VLParticleSystemQuad* s = system(3, VLPoint(10, 10));
    batch->addChild(s);
    s->setLife(0.5f);
    fill(s);
    s->getParticles()[1].timeToLive = 5;
    s->update(1);
    ASSERT_EQ(s->getParticleCount(), 1u);
    // The survivor still writes its own quad; the other two are zeroed.
    EXPECT_TRUE(runAt(1, 1, VLPoint(10, 10)));
    for (unsigned int i : {0u, 2u}) {
        EXPECT_EQ(quad(i).bl.vertices.x, 0);
        EXPECT_EQ(quad(i).tr.vertices.y, 0);
        EXPECT_FLOAT_EQ(quad(i).tr.texCoords.u, 1);
    }
    // A newborn takes a free quad, never the survivor's.
    s->setLife(10);
    s->addParticle();
    s->update(0);
    const sVLParticle* p = s->getParticles();
    EXPECT_NE(p[0].atlasIndex, p[1].atlasIndex);
}

TEST_F(VLParticleBatchNodeTest, DrawsEveryChildWithOneCall)
{
    VLParticleSystemQuad* left = system(4, VLPoint(8, 16));
    VLParticleSystemQuad* right = system(4, VLPoint(24, 16));
    left->setStartSize(6);
    right->setStartSize(6);
    batch->addChild(left);
    batch->addChild(right);
    fill(left);
    fill(right);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const unsigned int draws = g_uNumberOfDraws;
    batch->setOrderOfArrival(5);
    batch->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    EXPECT_EQ(batch->getOrderOfArrival(), 0u) << "a visit restarts the arrival order";
    EXPECT_GT(pixel(8, 16).r, 100);
    EXPECT_GT(pixel(24, 16).r, 100);
    EXPECT_EQ(pixel(16, 16).r, 0);
    EXPECT_EQ(pixel(8, 28).r, 0);
}

TEST_F(VLParticleBatchNodeTest, RefusesWhatItCannotDraw)
{
    batch->addChild(VLNode::create());
    auto* other = new VLTexture2D();
    unsigned char pixels[4] = {255, 255, 255, 255};
    other->initWithData(pixels, kVLTexture2DPixelFormat_RGBA8888, 1, 1, VLSize(1, 1));
    VLParticleSystemQuad* foreign = system(2);
    foreign->setTexture(other);
    other->release();
    batch->addChild(foreign);
    VLParticleSystemQuad* huge = system(kVLParticleMaxTotal);
    VLParticleSystemQuad* more = system(2);
    batch->addChild(huge);
    batch->addChild(more);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(huge->getParent(), batch);
    EXPECT_EQ(more->getParent(), nullptr);
    EXPECT_EQ(foreign->getParent(), nullptr);

    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(huge->getBatchNode(), nullptr);
    EXPECT_NE(huge->getQuads(), nullptr);
}

}  // namespace vela
