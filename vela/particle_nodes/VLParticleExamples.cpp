/*
 * Turns tables of emitter settings into ready-made particle effects. Small builder functions fill
 * one settings record for each effect when the program starts, and each preset class hands its
 * record by reference to VLParticlePreset. Initialisation then sets up the base emitter, copies
 * the record into its fields with positions scaled to the window, and attaches the shared spot
 * texture from the texture cache. The records are namespace-scope objects, so a preset initialised
 * from another file's static initialiser may read one that is not filled yet.
 */
#include "particle_nodes/VLParticleExamples.h"

#include "particle_nodes/VLParticleSpotImage.h"
#include "platform/VLCommon.h"
#include "platform/VLImage.h"
#include "platform/VLViewHost.h"
#include "textures/VLTextureCache.h"

namespace vela {

// What a preset sets; everything else keeps its construction value. The
// position and its variance are fractions of the window plus points.
struct VLParticlePresetSettings {
    unsigned int total = 0;
    float duration = kVLParticleDurationInfinity;
    VLPoint gravity;
    float speed = 0;
    float speedVar = 0;
    float radialAccel = 0;
    float radialAccelVar = 0;
    float tangentialAccel = 0;
    float tangentialAccelVar = 0;
    // In degrees, with 90 pointing up and -90 down, as fire and rain use them.
    float angle = 0;
    float angleVar = 0;
    VLPoint positionOfWindow;
    VLPoint positionOffset;
    VLPoint posVarOfWindow;
    VLPoint posVarOffset;
    float life = 0;
    float lifeVar = 0;
    float startSize = 0;
    float startSizeVar = 0;
    // Particles per second when set; otherwise the total over emissionPeriod.
    float fixedEmissionRate = 0;
    float emissionPeriod = 1;
    vlColor4F startColor = {0, 0, 0, 0};
    vlColor4F startColorVar = {0, 0, 0, 0};
    // Opaque black adds nothing under additive blending, so presets such as fire fade out without
    // naming an end colour.
    vlColor4F endColor = {0, 0, 0, 1};
    vlColor4F endColorVar = {0, 0, 0, 0};
    bool additive = false;
    // Blending is set before the texture, so opacity is not premultiplied.
    bool additiveFirst = false;
};

namespace {

const char* const kDefaultTextureKey = "__firePngData";

// Leaves the variances of both accelerations alone, so the values fromTop sets survive a later
// call.
void setMotion(VLParticlePresetSettings& s, float speed, float speedVar, float radial, float tangential)
{
    s.speed = speed;
    s.speedVar = speedVar;
    s.radialAccel = radial;
    s.tangentialAccel = tangential;
}

void setLook(VLParticlePresetSettings& s, float life, float lifeVar, float size, float sizeVar)
{
    s.life = life;
    s.lifeVar = lifeVar;
    s.startSize = size;
    s.startSizeVar = sizeVar;
    // Emitting the total over one lifetime makes births balance deaths near the full count: fire's
    // 250 particles over 3 seconds give about 83 a second. A preset that wants another period must
    // set it after this call.
    s.emissionPeriod = life;
}

// At the window's centre, emitting all round.
VLParticlePresetSettings centred(unsigned int total)
{
    VLParticlePresetSettings s;
    s.total = total;
    // A variance of 360 either side covers every direction; presets with a narrower spread lower
    // it afterwards.
    s.angle = 90;
    s.angleVar = 360;
    s.positionOfWindow = VLPoint(0.5f, 0.5f);
    return s;
}

VLParticlePresetSettings fire()
{
    VLParticlePresetSettings s;
    s.total = 250;
    setMotion(s, 60, 20, 0, 0);
    s.angle = 90;
    s.angleVar = 10;
    // In a window of 480 by 320 the emitter sits at (240, 60), and the variance of 40 by 20 points
    // does not scale with the window.
    s.positionOfWindow = VLPoint(0.5f, 0);
    s.positionOffset = VLPoint(0, 60);
    s.posVarOffset = VLPoint(40, 20);
    setLook(s, 3, 0.25f, 54, 10);
    s.startColor = {0.76f, 0.25f, 0.12f, 1};
    s.additive = true;
    return s;
}

VLParticlePresetSettings fireworks()
{
    VLParticlePresetSettings s = centred(1500);
    s.gravity = VLPoint(0, -90);
    setMotion(s, 180, 50, 0, 0);
    // Replaces the full circle from centred with a cone between 70 and 110 degrees, so the
    // particles go up before gravity turns them.
    s.angleVar = 20;
    setLook(s, 3.5f, 1, 8, 2);
    s.startColor = {0.5f, 0.5f, 0.5f, 1};
    s.startColorVar = {0.5f, 0.5f, 0.5f, 0.1f};
    s.endColor = {0.1f, 0.1f, 0.1f, 0.2f};
    s.endColorVar = {0.1f, 0.1f, 0.1f, 0.2f};
    return s;
}

VLParticlePresetSettings sun()
{
    VLParticlePresetSettings s = centred(350);
    setMotion(s, 20, 5, 0, 0);
    setLook(s, 1, 0.5f, 30, 10);
    s.startColor = {0.76f, 0.25f, 0.12f, 1};
    s.additive = true;
    // Sun is the one preset that sets its blending before the texture.
    s.additiveFirst = true;
    return s;
}

VLParticlePresetSettings galaxy()
{
    VLParticlePresetSettings s = centred(200);
    // The negative radial acceleration pulls towards the emitter while the tangential one pushes
    // sideways, which together bend the paths into a swirl.
    setMotion(s, 60, 10, -80, 80);
    setLook(s, 4, 1, 37, 10);
    s.startColor = {0.12f, 0.25f, 0.76f, 1};
    s.additive = true;
    return s;
}

VLParticlePresetSettings flower()
{
    VLParticlePresetSettings s = centred(250);
    setMotion(s, 80, 10, -60, 15);
    setLook(s, 4, 1, 30, 10);
    s.startColor = {0.5f, 0.5f, 0.5f, 1};
    // A mean of 0.5 with a variance of 0.5 lets each colour channel start anywhere from 0 to 1.
    s.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    s.additive = true;
    return s;
}

VLParticlePresetSettings meteor()
{
    VLParticlePresetSettings s = centred(150);
    s.gravity = VLPoint(-200, 200);
    setMotion(s, 15, 5, 0, 0);
    setLook(s, 2, 1, 60, 10);
    s.startColor = {0.2f, 0.4f, 0.7f, 1};
    s.startColorVar = {0, 0, 0.2f, 0.1f};
    s.additive = true;
    return s;
}

VLParticlePresetSettings spiral()
{
    VLParticlePresetSettings s = centred(500);
    setMotion(s, 150, 0, -380, 45);
    // With no spread in angle, speed, life or size, the particles follow one another along the
    // same path, and that makes the arm of the spiral visible.
    s.angleVar = 0;
    setLook(s, 12, 0, 20, 0);
    s.startColor = {0.5f, 0.5f, 0.5f, 1};
    s.startColorVar = {0.5f, 0.5f, 0.5f, 0};
    s.endColor = {0.5f, 0.5f, 0.5f, 1};
    s.endColorVar = {0.5f, 0.5f, 0.5f, 0};
    return s;
}

VLParticlePresetSettings explosion()
{
    VLParticlePresetSettings s = centred(700);
    s.duration = 0.1f;
    setMotion(s, 70, 40, 0, 0);
    setLook(s, 5, 2, 15, 10);
    // Must follow setLook, which has just set the period to the 5 second life. Over 0.1 seconds
    // the rate becomes 7000 a second, so all 700 particles leave while the emitter is still
    // active.
    s.emissionPeriod = s.duration;
    s.startColor = {0.7f, 0.1f, 0.2f, 1};
    s.startColorVar = {0.5f, 0.5f, 0.5f, 0};
    s.endColor = {0.5f, 0.5f, 0.5f, 0};
    s.endColorVar = {0.5f, 0.5f, 0.5f, 0};
    return s;
}

VLParticlePresetSettings smoke()
{
    VLParticlePresetSettings s;
    s.total = 200;
    setMotion(s, 25, 10, 0, 0);
    s.angle = 90;
    s.angleVar = 5;
    s.positionOfWindow = VLPoint(0.5f, 0);
    s.posVarOffset = VLPoint(20, 0);
    setLook(s, 4, 1, 60, 10);
    s.startColor = {0.8f, 0.8f, 0.8f, 1};
    s.startColorVar = {0.02f, 0.02f, 0.02f, 0};
    return s;
}

// Falling from the top edge, spread over the whole width.
VLParticlePresetSettings fromTop(unsigned int total, float above)
{
    VLParticlePresetSettings s;
    s.total = total;
    s.radialAccelVar = 1;
    s.tangentialAccelVar = 1;
    s.angle = -90;
    s.angleVar = 5;
    s.positionOfWindow = VLPoint(0.5f, 1);
    s.positionOffset = VLPoint(0, above);
    // Half the width either side of the middle: 240 plus or minus 240 in a window 480 wide, so
    // from edge to edge.
    s.posVarOfWindow = VLPoint(0.5f, 0);
    return s;
}

VLParticlePresetSettings snow()
{
    VLParticlePresetSettings s = fromTop(700, 10);
    s.gravity = VLPoint(0, -1);
    setMotion(s, 5, 1, 0, 0);
    setLook(s, 45, 15, 10, 5);
    // Ten flakes a second living 45 seconds on average keep about 450 in the air, below the total
    // of 700.
    s.fixedEmissionRate = 10;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 1, 1, 0};
    return s;
}

VLParticlePresetSettings rain()
{
    VLParticlePresetSettings s = fromTop(1000, 0);
    s.gravity = VLPoint(10, -10);
    setMotion(s, 130, 30, 0, 0);
    setLook(s, 4.5f, 0, 4, 2);
    // Twenty drops a second living 4.5 seconds keep about 90 alive at once.
    s.fixedEmissionRate = 20;
    s.startColor = {0.7f, 0.8f, 1, 1};
    s.endColor = {0.7f, 0.8f, 1, 0.5f};
    return s;
}

const VLParticlePresetSettings kFire = fire();
const VLParticlePresetSettings kFireworks = fireworks();
const VLParticlePresetSettings kSun = sun();
const VLParticlePresetSettings kGalaxy = galaxy();
const VLParticlePresetSettings kFlower = flower();
const VLParticlePresetSettings kMeteor = meteor();
const VLParticlePresetSettings kSpiral = spiral();
const VLParticlePresetSettings kExplosion = explosion();
const VLParticlePresetSettings kSmoke = smoke();
const VLParticlePresetSettings kSnow = snow();
const VLParticlePresetSettings kRain = rain();

// The director's window: the GL view's design size, or zero without one.
VLSize windowSize()
{
    VLViewHost* host = VLViewHost::current();
    // With a zero size the fractions drop out and the point offsets alone remain, so fire would
    // sit at (0, 60).
    return host ? host->getWinSize() : VLSize(0, 0);
}

VLPoint ofWindow(const VLPoint& fraction, const VLPoint& offset, const VLSize& window)
{
    return VLPoint(fraction.x * window.width + offset.x, fraction.y * window.height + offset.y);
}

}  // namespace

VLTexture2D* getDefaultTexture()
{
    VLTextureCache* cache = VLTextureCache::sharedTextureCache();
    if (VLTexture2D* cached = cache->textureForKey(kDefaultTextureKey)) {
        return cached;
    }
    // Reached when the cache has no entry under the key. A failed decode stores nothing, so the
    // next call tries again.
    auto* image = new VLImage();
    const bool decoded =
        image->initWithImageData(const_cast<unsigned char*>(kVLParticleSpotPng),
                                 static_cast<int>(kVLParticleSpotPngLength), VLImage::kFmtPng, 0, 0, 8);
    VLTexture2D* texture = decoded ? cache->addUIImage(image, kDefaultTextureKey) : nullptr;
    // The local reference is dropped whether or not decoding worked. The texture is returned
    // without a retain for the caller.
    image->release();
    return texture;
}

bool VLParticlePreset::init()
{
    return initWithTotalParticles(settings.total);
}

bool VLParticlePreset::initWithTotalParticles(unsigned int n)
{
    // The base class goes first, so that the preset's values are written over its defaults and not
    // the other way round.
    if (!VLParticleSystemQuad::initWithTotalParticles(n)) {
        return false;
    }
    // One of the two blending calls runs, before or after setTexture, and the order matters
    // because it decides how opacity is treated.
    if (settings.additiveFirst) {
        setBlendAdditive(settings.additive);
    }
    applySettings(n);
    // Without the spot texture the preset still initialises and reports success; it just has no
    // texture set here.
    if (VLTexture2D* spot = getDefaultTexture()) {
        setTexture(spot);
    }
    if (!settings.additiveFirst) {
        setBlendAdditive(settings.additive);
    }
    return true;
}

void VLParticlePreset::applySettings(unsigned int n)
{
    const VLParticlePresetSettings& s = settings;
    const VLSize window = windowSize();
    duration = s.duration;
    emitterMode = kVLParticleModeGravity;
    gravity = s.gravity;
    speed = s.speed;
    speedVar = s.speedVar;
    radialAccel = s.radialAccel;
    radialAccelVar = s.radialAccelVar;
    tangentialAccel = s.tangentialAccel;
    tangentialAccelVar = s.tangentialAccelVar;
    angle = s.angle;
    angleVar = s.angleVar;
    // The window is read at this moment only, so a later change of its size does not move the
    // emitter.
    setPosition(ofWindow(s.positionOfWindow, s.positionOffset, window));
    posVar = ofWindow(s.posVarOfWindow, s.posVarOffset, window);
    life = s.life;
    lifeVar = s.lifeVar;
    startSize = s.startSize;
    startSizeVar = s.startSizeVar;
    // A marker value, not a size: particles keep the size they start with.
    endSize = kVLParticleStartSizeEqualToEndSize;
    // The rate uses the total passed in, not the preset's own: fire made with 90 particles emits
    // 30 a second. Snow and rain have a fixed rate, which a different total leaves unchanged. A
    // record without a fixed rate needs a period other than zero.
    emissionRate = s.fixedEmissionRate != 0 ? s.fixedEmissionRate : static_cast<float>(n) / s.emissionPeriod;
    startColor = s.startColor;
    startColorVar = s.startColorVar;
    endColor = s.endColor;
    endColorVar = s.endColorVar;
}

// Each constructor only binds its record. The base keeps a reference, so the record must outlive
// the preset, as these namespace-scope constants do; a temporary would leave it dangling before
// init reads it.
VLParticleFire::VLParticleFire() : VLParticlePreset(kFire) {}
VLParticleFireworks::VLParticleFireworks() : VLParticlePreset(kFireworks) {}
VLParticleSun::VLParticleSun() : VLParticlePreset(kSun) {}
VLParticleGalaxy::VLParticleGalaxy() : VLParticlePreset(kGalaxy) {}
VLParticleFlower::VLParticleFlower() : VLParticlePreset(kFlower) {}
VLParticleMeteor::VLParticleMeteor() : VLParticlePreset(kMeteor) {}
VLParticleSpiral::VLParticleSpiral() : VLParticlePreset(kSpiral) {}
VLParticleExplosion::VLParticleExplosion() : VLParticlePreset(kExplosion) {}
VLParticleSmoke::VLParticleSmoke() : VLParticlePreset(kSmoke) {}
VLParticleSnow::VLParticleSnow() : VLParticlePreset(kSnow) {}
VLParticleRain::VLParticleRain() : VLParticlePreset(kRain) {}

}  // namespace vela
