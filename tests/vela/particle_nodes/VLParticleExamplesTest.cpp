#include "particle_nodes/VLParticleExamples.h"

#include "ParticleTestSupport.h"

#include "platform/VLEGLViewProtocol.h"
#include "platform/VLViewHost.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vela {

namespace {

constexpr float kWidth = 480;
constexpr float kHeight = 320;

// A window of kWidth x kHeight points as the presets see it: a host whose
// GL view has that design size.
class FixedWindow : public VLViewHost {
public:
    class View : public VLEGLViewProtocol {
    public:
        void end() override {}
        bool isOpenGLReady() override { return true; }
        void swapBuffers() override {}
        void setIMEKeyboardState(bool) override {}
    };

    void mainLoop() override {}
    void end() override {}
    void drawScene() override {}
    void setGLDefaultValues() override {}
    VLEGLViewProtocol* getOpenGLView() const override { return const_cast<View*>(&view); }
    VLPoint convertToGL(const VLPoint& point) override { return point; }
    const VLSize& getWinSize() const override { return size; }
    VLSize getWinSizeInPixels() const override { return size; }
    void setViewport() override {}
    vlDirectorProjection getProjection() const override { return kVLDirectorProjection2D; }
    void setProjection(vlDirectorProjection) override {}

    View view;
    VLSize size{kWidth, kHeight};
};

class VLParticleExamplesTest : public test::ParticleGLTest {
protected:
    void SetUp() override
    {
        test::ParticleGLTest::SetUp();
        previous = VLViewHost::current();
        VLViewHost::setCurrent(&window);
        window.view.setFrameSize(kWidth, kHeight);
        window.view.setDesignResolutionSize(kWidth, kHeight, kResolutionExactFit);
    }

    void TearDown() override
    {
        VLViewHost::setCurrent(previous);
        test::ParticleGLTest::TearDown();
    }

    FixedWindow window;
    VLViewHost* previous = nullptr;
};

struct PresetCase {
    const char* name;
    std::function<VLParticleSystemQuad*()> create;
    unsigned int total;
    float emissionRate;
    VLPoint position;
    bool additive;
};

}  // namespace

TEST_F(VLParticleExamplesTest, EachPresetHasItsTotalRatePlaceAndBlending)
{
    const float w = kWidth;
    const float h = kHeight;
    const PresetCase cases[] = {
        {"fire", [] { return VLParticleFire::create(); }, 250, 250 / 3.0f, {w / 2, 60}, true},
        {"fireworks", [] { return VLParticleFireworks::create(); }, 1500, 1500 / 3.5f, {w / 2, h / 2}, false},
        {"sun", [] { return VLParticleSun::create(); }, 350, 350, {w / 2, h / 2}, true},
        {"galaxy", [] { return VLParticleGalaxy::create(); }, 200, 50, {w / 2, h / 2}, true},
        {"flower", [] { return VLParticleFlower::create(); }, 250, 62.5f, {w / 2, h / 2}, true},
        {"meteor", [] { return VLParticleMeteor::create(); }, 150, 75, {w / 2, h / 2}, true},
        {"spiral", [] { return VLParticleSpiral::create(); }, 500, 500 / 12.0f, {w / 2, h / 2}, false},
        {"explosion", [] { return VLParticleExplosion::create(); }, 700, 7000, {w / 2, h / 2}, false},
        {"smoke", [] { return VLParticleSmoke::create(); }, 200, 50, {w / 2, 0}, false},
        {"snow", [] { return VLParticleSnow::create(); }, 700, 10, {w / 2, h + 10}, false},
        {"rain", [] { return VLParticleRain::create(); }, 1000, 20, {w / 2, h}, false},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        VLParticleSystemQuad* preset = c.create();
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->getTotalParticles(), c.total);
        EXPECT_NEAR(preset->getEmissionRate(), c.emissionRate, 1e-2);
        EXPECT_FLOAT_EQ(preset->getPosition().x, c.position.x);
        EXPECT_FLOAT_EQ(preset->getPosition().y, c.position.y);
        EXPECT_EQ(preset->isBlendAdditive(), c.additive);
        EXPECT_EQ(preset->getTexture(), getDefaultTexture());
        EXPECT_EQ(preset->getEmitterMode(), kVLParticleModeGravity);
        EXPECT_EQ(preset->getEndSize(), kVLParticleStartSizeEqualToEndSize);
        if (!c.additive) {
            // The spot is premultiplied: normal blending keeps {ONE, ONE_MINUS_SRC_ALPHA}.
            EXPECT_EQ(preset->getBlendFunc().src, static_cast<uint32_t>(GL_ONE));
        }
    }
    VLParticleSnow* snow = VLParticleSnow::create();
    EXPECT_FLOAT_EQ(snow->getPosVar().x, w / 2);
    EXPECT_FLOAT_EQ(snow->getLife(), 45);
    EXPECT_FLOAT_EQ(VLParticleFire::create()->getPosVar().y, 20);
}

TEST_F(VLParticleExamplesTest, ExplosionBurstsForATenthOfASecondAndFades)
{
    VLParticleExplosion* explosion = VLParticleExplosion::create();
    for (int i = 0; i < 12; ++i) {
        explosion->update(0.01f);
    }
    EXPECT_FALSE(explosion->isActive());
    EXPECT_GE(explosion->getParticleCount(), 690u);
    EXPECT_LE(explosion->getParticleCount(), 700u);
    // Every particle ends at alpha 0.
    for (unsigned int i = 0; i < explosion->getParticleCount(); ++i) {
        const sVLParticle& p = explosion->getParticles()[i];
        EXPECT_NEAR(p.color.a + p.deltaColor.a * p.timeToLive, 0, 1e-3);
    }
}

TEST_F(VLParticleExamplesTest, SpotTextureIsMadeOnceAndCached)
{
    EXPECT_EQ(VLTextureCache::sharedTextureCache()->textureForKey("__firePngData"), nullptr);
    VLTexture2D* spot = getDefaultTexture();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->getPixelsWide(), 32u);
    EXPECT_EQ(spot->getPixelsHigh(), 32u);
    EXPECT_TRUE(spot->hasPremultipliedAlpha());
    EXPECT_EQ(VLTextureCache::sharedTextureCache()->textureForKey("__firePngData"), spot);
    VLParticleGalaxy::create();
    VLParticleRain::create();
    EXPECT_EQ(getDefaultTexture(), spot);

    // Drawn alone, the spot is brightest in the middle and gone at the border.
    VLParticleSystemQuad* one = VLParticleSystemQuad::create();
    one->setTexture(spot);
    one->setStartSize(32);
    one->setEndSize(kVLParticleStartSizeEqualToEndSize);
    one->setLife(1);
    one->setStartColor({1, 1, 1, 1});
    one->setEndColor({1, 1, 1, 1});
    one->setPosition(VLPoint(16, 16));
    one->addParticle();
    one->update(0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    one->visit();
    EXPECT_NEAR(pixel(16, 16).r, 239, 8);
    EXPECT_LT(pixel(0, 16).r, 8);
    EXPECT_LT(pixel(16, 8).r, pixel(16, 12).r);
}

TEST_F(VLParticleExamplesTest, InitMatchesCreateAndSunBlendsBeforeItsTexture)
{
    auto* sun = new VLParticleSun();
    ASSERT_TRUE(sun->init());
    VLParticleSun* created = VLParticleSun::create();
    EXPECT_EQ(sun->getTotalParticles(), created->getTotalParticles());
    EXPECT_EQ(sun->getBlendFunc().dst, created->getBlendFunc().dst);
    EXPECT_EQ(sun->getOpacityModifyRGB(), created->getOpacityModifyRGB());
    // Blending set first leaves the colours straight; set last, after the
    // premultiplied texture, it leaves them premultiplied.
    EXPECT_FALSE(created->getOpacityModifyRGB());
    EXPECT_TRUE(VLParticleFire::create()->getOpacityModifyRGB());
    sun->unscheduleUpdate();
    sun->release();

    // A smaller total scales the rate.
    auto* small = new VLParticleFire();
    ASSERT_TRUE(small->initWithTotalParticles(30));
    EXPECT_FLOAT_EQ(small->getEmissionRate(), 10);
    small->unscheduleUpdate();
    small->release();
}

}  // namespace vela
