/*
 * Checks the particle simulation without drawing, through a subclass that records the positions
 * handed on by each update. Most tests build a system with no variance, add particles by hand or
 * by emission rate, step it with chosen times and compare the particle array with hand-worked
 * values. Settings are read when a particle is born, so tests change them between births to get
 * different particles in one system. Retired particles leave the count only at the next update,
 * which is why an update of 0 seconds follows a reset. The second fixture writes property lists to
 * files and checks how they load, including the texture and rejected input.
 */
#include "particle_nodes/VLParticleSystem.h"

#include "ParticleTestSupport.h"
#include "ScopedFileUtils.h"

#include "cocoa/VLDictionary.h"
#include "platform/VLImage.h"
#include "support/VLPointMath.h"
#include "textures/VLTexture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace vela {

namespace {

using test::RecordingParticleSystem;

// A system of `total` particles whose values draw nothing at random
// (every variance 0), living `life` seconds.
RecordingParticleSystem* plainSystem(unsigned int total, float life = 10)
{
    RecordingParticleSystem* system = RecordingParticleSystem::create(total);
    system->setLife(life);
    system->setEndSize(kVLParticleStartSizeEqualToEndSize);
    // Without an end to the emission, a test only has to think about the lives of the particles.
    system->setDuration(kVLParticleDurationInfinity);
    return system;
}

// Mirrors how the system maps a rand() value to the range -1 to 1: 0 gives -1 and 2^30 gives 0.
// The largest value, 2^31 - 1, rounds up to 2^31 as a float and gives exactly 1.
float r(int value)
{
    return 2.0f * static_cast<float>(value) * (1.0f / 2147483648.0f) - 1.0f;
}

class VLParticleSystemTest : public test::ParticleGLTest {};

}  // namespace

TEST_F(VLParticleSystemTest, EmitsAtItsRateAndCarriesTheRemainder)
{
    RecordingParticleSystem* system = plainSystem(100);
    system->setEmissionRate(10);
    // At 10 a second one particle is due every 0.1 s, so 0.25 s yields two and leaves 0.05 s.
    system->update(0.25f);
    EXPECT_EQ(system->getParticleCount(), 2u);
    // 0.05 left over plus 0.1 passes the next threshold.
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 3u);

    // A full system stops at its total however long the frame.
    RecordingParticleSystem* full = plainSystem(4);
    full->setEmissionRate(1000);
    // One second at this rate asks for 1000 particles; only the 4 slots bound it.
    full->update(1);
    EXPECT_EQ(full->getParticleCount(), 4u);
    EXPECT_TRUE(full->isFull());
    EXPECT_FALSE(full->addParticle());
    // The emitter alone cannot grow past its array.
    full->setTotalParticles(10);
    EXPECT_EQ(full->getTotalParticles(), 4u);
    // Shrinking is accepted, since the smaller total still fits the array.
    full->setTotalParticles(2);
    EXPECT_EQ(full->getTotalParticles(), 2u);
    // A new array starts empty, whatever lived in the old one.
    ASSERT_TRUE(full->initWithTotalParticles(1));
    EXPECT_EQ(full->getParticleCount(), 0u);
    full->update(0.01f);
    // At 1000 a second this step could ask for 10 births, while the new array has room for one.
    EXPECT_LE(full->getParticleCount(), 1u);
}

TEST_F(VLParticleSystemTest, DurationStopsEmissionAndLivesRunOut)
{
    RecordingParticleSystem* system = plainSystem(100, 1);
    system->setEmissionRate(10);
    system->setDuration(2);
    system->update(1.5f);
    EXPECT_TRUE(system->isActive());
    // 1.5 + 0.55 = 2.05 s, just past the duration of 2.
    system->update(0.55f);
    EXPECT_FALSE(system->isActive());
    const unsigned int born = system->getParticleCount();
    // Nothing more is born; those alive die when their second is up.
    system->update(0.5f);
    EXPECT_LE(system->getParticleCount(), born);
    // 0.5 + 0.6 = 1.1 s have passed since the emission ended, longer than the life of 1 s, so even
    // the last one born is gone.
    system->update(0.6f);
    EXPECT_EQ(system->getParticleCount(), 0u);

    // A life drawn at or below 0 is 0: the particle dies at the next update.
    RecordingParticleSystem* brief = plainSystem(5, -1);
    brief->addParticle();
    EXPECT_EQ(brief->getParticles()[0].timeToLive, 0);
    // A step of 0 is enough, because a particle stays only while its remaining time is above 0.
    // Resetting a system depends on the same rule.
    brief->update(0);
    EXPECT_EQ(brief->getParticleCount(), 0u);
}

// Pins the order in which a birth consumes random numbers. Adding, dropping or swapping a draw
// shifts the later values, and would change any effect that relies on a fixed seed.
TEST_F(VLParticleSystemTest, RandomValuesAreDrawnInTheDocumentedOrder)
{
    RecordingParticleSystem* system = RecordingParticleSystem::create(1);
    system->setLife(2);
    // Every variance in this test is non-zero: with 0 the property would come out right whichever
    // number was drawn for it.
    system->setLifeVar(1);
    system->setSourcePosition(VLPoint(5, 6));
    system->setPosVar(VLPoint(3, 4));
    system->setStartColor({0.5f, 0.5f, 0.5f, 0.5f});
    system->setStartColorVar({0.25f, 0.25f, 0.25f, 0.25f});
    system->setEndColor({0.5f, 0.5f, 0.5f, 0.5f});
    system->setEndColorVar({0.5f, 0.5f, 0.5f, 0.5f});
    system->setStartSize(10);
    system->setStartSizeVar(2);
    system->setEndSize(20);
    system->setEndSizeVar(4);
    system->setStartSpin(30);
    system->setStartSpinVar(10);
    system->setEndSpin(60);
    system->setEndSpinVar(20);
    system->setAngle(45);
    system->setAngleVar(15);
    system->setSpeed(100);
    system->setSpeedVar(50);
    system->setRadialAccel(7);
    system->setRadialAccelVar(3);
    system->setTangentialAccel(-7);
    system->setTangentialAccelVar(2);

    // The same seed is used twice, first to collect the expected draws and then to let addParticle
    // consume them.
    std::srand(1234);
    std::vector<float> draws;
    // 19 draws: life 1, position 2, start colour 4, end colour 4, sizes 2, spins 2, then angle,
    // speed, radial and tangential acceleration with 1 each.
    for (int i = 0; i < 19; ++i) {
        draws.push_back(r(std::rand()));
    }
    std::srand(1234);
    ASSERT_TRUE(system->addParticle());
    const sVLParticle& p = system->getParticles()[0];
    // Lies between 1 and 3, so the divisions by it below are well defined.
    const float ttl = 2 + draws[0];
    EXPECT_FLOAT_EQ(p.timeToLive, ttl);
    EXPECT_FLOAT_EQ(p.pos.x, 5 + 3 * draws[1]);
    EXPECT_FLOAT_EQ(p.pos.y, 6 + 4 * draws[2]);
    // The four start channels take draws 3 to 6 and the four end channels 7 to 10, so red is at 3
    // and 7 and the start alpha at 6.
    const float startR = clampf(0.5f + 0.25f * draws[3], 0, 1);
    const float endR = clampf(0.5f + 0.5f * draws[7], 0, 1);
    EXPECT_FLOAT_EQ(p.color.r, startR);
    EXPECT_FLOAT_EQ(p.color.a, clampf(0.5f + 0.25f * draws[6], 0, 1));
    // Deltas are per second: the way from start to end value, spread over this particle's own
    // life.
    EXPECT_FLOAT_EQ(p.deltaColor.r, (endR - startR) / ttl);
    const float size = 10 + 2 * draws[11];
    EXPECT_FLOAT_EQ(p.size, size);
    EXPECT_FLOAT_EQ(p.deltaSize, (20 + 4 * draws[12] - size) / ttl);
    const float spin = 30 + 10 * draws[13];
    EXPECT_FLOAT_EQ(p.rotation, spin);
    EXPECT_FLOAT_EQ(p.deltaRotation, (60 + 20 * draws[14] - spin) / ttl);
    // The factor is pi / 180; the angle is set in degrees but used in radians.
    const float a = (45 + 15 * draws[15]) * 0.017453292f;
    const float s = 100 + 50 * draws[16];
    // One speed scales both components, so direction costs two draws, angle and speed, not one per
    // axis.
    EXPECT_FLOAT_EQ(p.dir.x, std::cos(a) * s);
    EXPECT_FLOAT_EQ(p.dir.y, std::sin(a) * s);
    EXPECT_FLOAT_EQ(p.radialAccel, 7 + 3 * draws[17]);
    EXPECT_FLOAT_EQ(p.tangentialAccel, -7 + 2 * draws[18]);
}

TEST_F(VLParticleSystemTest, GravityModeMovesByVelocityAndAcceleration)
{
    RecordingParticleSystem* system = plainSystem(1);
    system->setSpeed(10);
    system->setGravity(VLPoint(0, -10));
    system->addParticle();
    system->update(0.5f);
    ASSERT_EQ(system->positions.size(), 1u);
    EXPECT_FLOAT_EQ(system->positions[0].x, 5);
    // Velocity changes before position: -10 * 0.5 = -5, then -5 * 0.5 = -2.5. Moving first would
    // leave y at 0 after this step.
    EXPECT_FLOAT_EQ(system->positions[0].y, -2.5f);
    EXPECT_EQ(system->steps, 1);

    // Radial acceleration pushes away from the origin, tangential turns left of it.
    RecordingParticleSystem* radial = plainSystem(1);
    // The offset (2, 0) counts only as a direction, (1, 0). Radial 4 and tangential 8 thus give a
    // velocity of (4, 8) after one second, and x becomes 2 + 4 = 6.
    radial->setSourcePosition(VLPoint(2, 0));
    radial->setRadialAccel(4);
    radial->setTangentialAccel(8);
    radial->addParticle();
    radial->update(1);
    const sVLParticle& p = radial->getParticles()[0];
    EXPECT_FLOAT_EQ(p.dir.x, 4);
    EXPECT_FLOAT_EQ(p.dir.y, 8);
    EXPECT_FLOAT_EQ(p.pos.x, 6);

    // Emitted straight up with its rotation following the direction.
    RecordingParticleSystem* up = plainSystem(1);
    up->setAngle(90);
    up->setSpeed(1);
    up->setRotationIsDir(true);
    up->addParticle();
    // Directions count anticlockwise from the x axis while rotation counts clockwise, hence the
    // changed sign.
    EXPECT_NEAR(up->getParticles()[0].rotation, -90, 1e-3);
}

TEST_F(VLParticleSystemTest, RadiusModeCirclesTheSource)
{
    RecordingParticleSystem* system = plainSystem(2, 1);
    system->setEmitterMode(kVLParticleModeRadius);
    system->setAngle(90);
    system->setStartRadius(10);
    // This special value keeps the radius constant over the life of the particle.
    system->setEndRadius(kVLParticleStartRadiusEqualToEndRadius);
    system->setRotatePerSecond(90);
    system->addParticle();
    // Affects only the second particle; the first took its radius change at birth.
    system->setEndRadius(5);
    system->addParticle();
    system->update(0.5f);
    const sVLParticle* p = system->getParticles();
    EXPECT_FLOAT_EQ(p[0].radius, 10);
    // 90 degrees plus half a second at 90 a second is 135 degrees, or 3/4 pi.
    EXPECT_NEAR(p[0].angle, 3 * 3.14159265f / 4, 1e-5);
    // The position is the negated cosine and sine times the radius, here about (7.07, -7.07).
    EXPECT_NEAR(p[0].pos.x, -std::cos(p[0].angle) * 10, 1e-4);
    EXPECT_NEAR(p[0].pos.y, -std::sin(p[0].angle) * 10, 1e-4);
    // From 10 to 5 within a life of 1 s is -5 a second, so half a second later the radius is 7.5.
    EXPECT_FLOAT_EQ(p[1].deltaRadius, -5);
    EXPECT_FLOAT_EQ(p[1].radius, 7.5f);
}

// The recorded positions are relative to the emitter, so a particle that stays behind shows up as
// a shift opposite to the emitter's move.
TEST_F(VLParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter)
{
    struct Case {
        tVLPositionType type;
        float expectedX;
    };
    // Born at the emitter at x 0, the emitter then moves to x 100 while the
    // particle stands still: free and relative ones stay behind.
    for (const Case& c :
         {Case{kVLPositionTypeFree, -100}, Case{kVLPositionTypeRelative, -100}, Case{kVLPositionTypeGrouped, 0}}) {
        SCOPED_TRACE(c.type);
        RecordingParticleSystem* system = plainSystem(1);
        system->setPositionType(c.type);
        system->addParticle();
        // The move has to come after the birth, because the particle remembers where the emitter
        // was when it was born.
        system->setPosition(VLPoint(100, 0));
        system->update(0.1f);
        ASSERT_EQ(system->positions.size(), 1u);
        EXPECT_FLOAT_EQ(system->positions[0].x, c.expectedX);
    }

    // Moving the parent carries relative particles but not free ones.
    for (const Case& c : {Case{kVLPositionTypeFree, -50}, Case{kVLPositionTypeRelative, 0}}) {
        VLNode* parent = VLNode::create();
        RecordingParticleSystem* system = plainSystem(1);
        system->setPositionType(c.type);
        parent->addChild(system);
        system->addParticle();
        // Only the parent moves; the emitter's own position stays 0. The relative type looks at
        // the latter and sees no change, the free type works with the place in the world.
        parent->setPosition(VLPoint(50, 0));
        system->update(0.1f);
        EXPECT_FLOAT_EQ(system->positions.at(0).x, c.expectedX);
    }
}

TEST_F(VLParticleSystemTest, SizeColourAndSpinFollowTheirDeltas)
{
    RecordingParticleSystem* system = plainSystem(1, 2);
    system->setStartSize(8);
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 1, 0});
    system->setStartSpin(0);
    system->setEndSpin(90);
    system->addParticle();
    // Half of the 2 s life, so each value is midway: red 1 to 0.5, blue 0 to 0.5, rotation 0 to
    // 45.
    system->update(1);
    const sVLParticle& p = system->getParticles()[0];
    EXPECT_FLOAT_EQ(p.size, 8);
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.b, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.rotation, 45);

    // A shrinking size stops at 0.
    system->setEndSize(0);
    // The only slot is still taken. The reset retires its particle and the update of 0 frees the
    // slot for addParticle.
    system->resetSystem();
    system->update(0);
    system->addParticle();
    // From 8 to 0 in 2 s is -4 a second, so 8 - 4 * 1.5 = 2 remains.
    system->update(1.5f);
    EXPECT_FLOAT_EQ(system->getParticles()[0].size, 2);
}

TEST_F(VLParticleSystemTest, DeadParticlesArePackedAndResetRetiresTheLiving)
{
    RecordingParticleSystem* system = plainSystem(60);
    for (int i = 0; i < 50; ++i) {
        // Even indices get the short life and odd ones the long life; each particle keeps the life
        // set at its birth.
        system->setLife(i % 2 == 0 ? 0.5f : 5);
        system->addParticle();
        // The size serves as a name tag: it has no delta here, so it still tells the original
        // index after packing.
        system->getParticles()[i].size = static_cast<float>(i);
    }
    system->update(1);
    // The 25 short-lived ones are gone; the long-lived remain, all updated.
    ASSERT_EQ(system->getParticleCount(), 25u);
    EXPECT_EQ(system->getParticleIdx(), 25u);
    for (unsigned int i = 0; i < 25; ++i) {
        // Only odd tags may remain. The order is not checked, so packing is free to move particles
        // around.
        EXPECT_EQ(static_cast<int>(system->getParticles()[i].size) % 2, 1);
    }

    system->setEmissionRate(1);
    // Stopped first, so that the reset has to switch the emission on again.
    system->stopSystem();
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    system->update(0);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // One birth is due after 1 s; the second would need 2 s.
    system->update(1.5f);
    EXPECT_EQ(system->getParticleCount(), 1u);
}

TEST_F(VLParticleSystemTest, InvisibleSystemEmitsButNeitherAgesNorMoves)
{
    RecordingParticleSystem* system = plainSystem(10, 1);
    system->setEmissionRate(5);
    system->setVisible(false);
    // At 5 a second a birth is due every 0.2 s, so 1.9 s gives 9 and leaves 0.1 s. The step is
    // longer than the life of 1 s, yet none of them dies while the system is invisible.
    system->update(1.9f);
    EXPECT_EQ(system->getParticleCount(), 9u);
    EXPECT_TRUE(system->positions.empty());
    system->setVisible(true);
    // The remaining 0.1 s plus 0.15 s passes 0.2 s and brings the tenth. All ten have aged by no
    // more than 0.15 s.
    system->update(0.15f);
    EXPECT_EQ(system->getParticleCount(), 10u);
}

TEST_F(VLParticleSystemTest, FinishedAutoRemovingSystemLeavesItsParent)
{
    VLNode* parent = VLNode::create();
    RecordingParticleSystem* system = plainSystem(3, 0.5f);
    parent->addChild(system);
    system->setAutoRemoveOnFinish(true);
    system->addParticle();
    // Stopping ends the births but leaves the living particle, and the system stays with its
    // parent until that one has died.
    system->stopSystem();
    system->update(0.25f);
    EXPECT_EQ(system->getParent(), parent);
    // Leaving the parent drops the parent's reference; this one keeps the system valid for the
    // checks after the update.
    system->retain();
    // 0.25 + 0.5 s exceeds the life of 0.5 s, so the last particle dies here and the removal
    // follows.
    system->update(0.5f);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(system->steps, 1);  // the update ended at once
    system->release();
}

TEST_F(VLParticleSystemTest, BlendFunctionFollowsAdditiveModeAndTexture)
{
    const vlBlendFunc premultiplied = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    const vlBlendFunc straight = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    auto same = [](vlBlendFunc a, vlBlendFunc b) { return a.src == b.src && a.dst == b.dst; };

    RecordingParticleSystem* system = plainSystem(1);
    // The default without a texture is the premultiplied pair.
    EXPECT_TRUE(same(system->getBlendFunc(), premultiplied));
    system->setBlendAdditive(true);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE));
    system->setBlendAdditive(false);
    EXPECT_TRUE(same(system->getBlendFunc(), premultiplied));

    // Straight alpha (raw pixels) turns the default into source-alpha blending.
    unsigned char pixels[16] = {};
    auto* image = new VLImage();
    // 2 x 2 pixels of 4 bytes make up the 16 bytes.
    ASSERT_TRUE(image->initWithImageData(pixels, 16, VLImage::kFmtRawData, 2, 2, 8));
    auto* rawTexture = new VLTexture2D();
    rawTexture->initWithImage(image);
    image->release();
    // The checks below only mean something if the raw pixels really count as straight alpha.
    ASSERT_FALSE(rawTexture->hasPremultipliedAlpha());
    system->setTexture(rawTexture);
    EXPECT_TRUE(same(system->getBlendFunc(), straight));
    EXPECT_FALSE(system->getOpacityModifyRGB());
    // Setting the premultiplied default by hand does not stick while the texture has straight
    // alpha: it is turned into the source-alpha pair again. Leaving additive mode ends at the same
    // pair.
    system->setBlendFunc(premultiplied);
    EXPECT_TRUE(same(system->getBlendFunc(), straight));
    system->setBlendAdditive(false);
    EXPECT_TRUE(same(system->getBlendFunc(), straight));

    // A premultiplied texture keeps it and premultiplies the colours instead.
    RecordingParticleSystem* other = plainSystem(1);
    auto* png = new VLImage();
    const std::string bytes = test::solidPng(2, 2, 128);
    ASSERT_TRUE(png->initWithImageData(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size())));
    auto* pngTexture = new VLTexture2D();
    pngTexture->initWithImage(png);
    png->release();
    ASSERT_TRUE(pngTexture->hasPremultipliedAlpha());
    other->setTexture(pngTexture);
    EXPECT_TRUE(same(other->getBlendFunc(), premultiplied));
    EXPECT_TRUE(other->getOpacityModifyRGB());
    // One reference belongs to this test and one to the system.
    EXPECT_EQ(pngTexture->retainCount(), 2u);
    rawTexture->release();
    pngTexture->release();
}

// ---- the property list ----

class VLParticlePlistTest : public VLParticleSystemTest {
protected:
    // Loads the plist text as `name` under the resource root.
    VLParticleSystem* load(const std::string& name, const std::map<std::string, std::string>& values)
    {
        // The file is written anew before each load, so a test may reuse a name with other values.
        files.resource(name, test::particlePlist(values));
        return VLParticleSystem::create(name.c_str());
    }

    // The base that the tests extend. With 20 particles and a life of 2 s it loads as a system
    // that emits 10 a second.
    static std::map<std::string, std::string> minimal()
    {
        return {{"maxParticles", "20"}, {"particleLifespan", "2"}, {"emitterType", "0"}};
    }

    // GoogleTest builds a new fixture object for each test, so each starts with its own instance.
    test::ScopedFileUtils files;
};

TEST_F(VLParticlePlistTest, ReadsBothEmitterModes)
{
    auto gravity = minimal();
    gravity.insert({{"angle", "90"},
                    {"angleVariance", "10"},
                    {"duration", "-1"},
                    {"gravityx", "1"},
                    {"gravityy", "-2"},
                    {"speed", "30"},
                    {"speedVariance", "5"},
                    {"radialAcceleration", "3"},
                    {"tangentialAcceleration", "4"},
                    {"rotationIsDir", "true"},
                    {"startColorRed", "0.25"},
                    {"finishColorVarianceAlpha", "0.5"},
                    {"startParticleSize", "12"},
                    {"finishParticleSize", "-1"},
                    {"sourcePositionx", "40"},
                    {"sourcePositiony", "50"},
                    {"sourcePositionVariancex", "6"},
                    {"rotationEnd", "45"},
                    {"blendFuncSource", "770"},
                    {"blendFuncDestination", "1"},
                    {"maxRadius", "99"}});
    VLParticleSystem* system = load("gravity.plist", gravity);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 20u);
    // Not a key of the file but worked out from it: 20 particles / 2 s of life.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10);
    EXPECT_FLOAT_EQ(system->getAngleVar(), 10);
    EXPECT_FLOAT_EQ(system->getDuration(), -1);
    EXPECT_FLOAT_EQ(system->getGravity().y, -2);
    EXPECT_FLOAT_EQ(system->getSpeedVar(), 5);
    EXPECT_FLOAT_EQ(system->getTangentialAccel(), 4);
    EXPECT_TRUE(system->getRotationIsDir());
    EXPECT_FLOAT_EQ(system->getStartColor().r, 0.25f);
    EXPECT_FLOAT_EQ(system->getEndColorVar().a, 0.5f);
    EXPECT_FLOAT_EQ(system->getEndSize(), -1);
    // The source position of the file moves the node itself, and the emitter's own source position
    // stays at 0. Only its variance goes to the emitter.
    EXPECT_FLOAT_EQ(system->getPosition().x, 40);
    EXPECT_FLOAT_EQ(system->getSourcePosition().x, 0);
    EXPECT_FLOAT_EQ(system->getPosVar().x, 6);
    EXPECT_FLOAT_EQ(system->getEndSpin(), 45);
    // In OpenGL 770 is GL_SRC_ALPHA and 1 is GL_ONE, the additive pair.
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_FLOAT_EQ(system->getStartRadius(), 0);  // a radius-mode key in gravity mode

    auto radius = minimal();
    radius.insert({{"maxRadius", "80"},
                   {"maxRadiusVariance", "8"},
                   {"minRadius", "5"},
                   {"rotatePerSecond", "30"},
                   {"rotatePerSecondVariance", "3"},
                   {"speed", "77"}});
    // Assigned with [] because insert leaves a key that is already in the map untouched.
    radius["emitterType"] = "1";
    system = load("radius.plist", radius);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), kVLParticleModeRadius);
    // The maximum radius is where particles start and the minimum where they end, so this one runs
    // inwards from 80 to 5.
    EXPECT_FLOAT_EQ(system->getStartRadius(), 80);
    EXPECT_FLOAT_EQ(system->getStartRadiusVar(), 8);
    EXPECT_FLOAT_EQ(system->getEndRadius(), 5);
    EXPECT_FLOAT_EQ(system->getRotatePerSecondVar(), 3);
    // The reverse of the check above: a gravity-mode key has no effect in radius mode.
    EXPECT_FLOAT_EQ(system->getSpeed(), 0);
}

TEST_F(VLParticlePlistTest, BadFilesFailToLoad)
{
    const std::string png = test::solidPng(4, 4);
    // Just one pixel over the limit, and only 2 high, so that the width alone is the reason to
    // refuse it.
    const std::string tooLarge = test::solidPng(kVLParticleMaxImageSide + 1, 2);
    // Compresses to almost nothing, inflates past the cap.
    const std::string bomb = std::string(kVLParticleMaxImageBytes + 1, 'x');
    struct Case {
        const char* name;
        const char* key;
        std::string value;
    };
    // Each case changes one key of a list that otherwise loads, so the failure can be put down to
    // that key. The embedded data fails at successive stages: base64, decompression, image
    // decoding and the size limits. No texture file is named, so the embedded data is the only
    // source.
    const Case cases[] = {
        {"unknown emitter type", "emitterType", "2"},
        {"too many particles", "maxParticles", std::to_string(kVLParticleMaxTotal + 1)},
        {"negative particle count", "maxParticles", "-5"},
        {"embedded data not base64", "textureImageData", "!!!!"},
        {"embedded data not compressed", "textureImageData", test::base64Encode(png)},
        {"embedded data not an image", "textureImageData", test::base64Encode(test::gzipWrap("not an image at all"))},
        {"embedded data inflating past the cap", "textureImageData", test::base64Encode(test::gzipWrap(bomb))},
        {"embedded image too wide", "textureImageData", test::base64Encode(test::gzipWrap(tooLarge))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the minimal list, so that no bad value carries over into the next
        // case.
        auto values = minimal();
        values[c.key] = c.value;
        EXPECT_EQ(load("bad.plist", values), nullptr);
    }
    EXPECT_EQ(VLParticleSystem::create("missing.plist"), nullptr);
}

TEST_F(VLParticlePlistTest, EmbeddedImageBecomesTheTexture)
{
    auto values = minimal();
    values["textureFileName"] = "spark.png";  // not on disk: the embedded data serves
    values["textureImageData"] = test::base64Encode(test::gzipWrap(test::solidPng(8, 4)));
    VLParticleSystem* system = load("fx/embedded.plist", values);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    // Width and height differ, so swapping them would be noticed.
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8u);
    EXPECT_EQ(system->getTexture()->getPixelsHigh(), 4u);
    // The cache key is the folder of the plist plus the texture name, even though the pixels came
    // from the embedded data.
    EXPECT_EQ(VLTextureCache::sharedTextureCache()->textureForKey("fx/spark.png"), system->getTexture());

    // Without a file name each system keeps its own image instead of one
    // shared under an empty key.
    values.erase("textureFileName");
    VLParticleSystem* first = load("a.plist", values);
    // Another size and another wrapping: the data before was in gzip form, this is zlib, and both
    // have to be accepted.
    values["textureImageData"] = test::base64Encode(test::deflateBytes(test::solidPng(2, 2), false));  // zlib
    VLParticleSystem* second = load("b.plist", values);
    ASSERT_TRUE(first && second && first->getTexture() && second->getTexture());
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 8u);
    // Had the two systems shared one cached image, both widths would be the same.
    EXPECT_EQ(second->getTexture()->getPixelsWide(), 2u);
}

TEST_F(VLParticlePlistTest, TextureFileIsLookedForBesideThePlist)
{
    // Two files with the same name but different widths, so the width tells which one was picked.
    files.resource("fx/fire.png", test::solidPng(4, 4));
    files.resource("fire.png", test::solidPng(2, 2));
    auto values = minimal();
    // No folder of this name is created. The lookup drops it and joins the bare file name to the
    // plist's folder, giving fx/fire.png first and fire.png for the plist at the root.
    values["textureFileName"] = "dir/fire.png";
    VLParticleSystem* inFolder = load("fx/sun.plist", values);
    ASSERT_TRUE(inFolder && inFolder->getTexture());
    EXPECT_EQ(inFolder->getTexture()->getPixelsWide(), 4u);
    VLParticleSystem* atRoot = load("sun.plist", values);
    ASSERT_TRUE(atRoot && atRoot->getTexture());
    EXPECT_EQ(atRoot->getTexture()->getPixelsWide(), 2u);
    // A file that cannot be found and no embedded image: loaded, no texture.
    values["textureFileName"] = "absent.png";
    VLParticleSystem* bare = load("bare.plist", values);
    // A missing texture file is tolerated, unlike embedded data that cannot be decoded, which
    // makes the whole load fail.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);
}

}  // namespace vela
