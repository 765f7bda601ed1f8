/*
 * Runs a particle emitter from set-up to the last particle's death. Loading goes from the property
 * list through the emitter values to the texture, in that order, because allocating the particles
 * resets state that the list then overwrites and the texture then adjusts the blend function.
 * After that, update drives everything: it lets emission add records at the end of the live range,
 * steps each live record, and retires dead ones by moving the last live record into their place.
 * The methods share that packed array and its count, so a record's index is not stable from one
 * frame to the next. In a batch, each record also carries the number of the quad it owns, which
 * has to survive those moves.
 */
#include "particle_nodes/VLParticleSystem.h"

#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "particle_nodes/VLParticleBatchNode.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "support/VLBase64.h"
#include "support/VLPointMath.h"
#include "support/VLUtils.h"
#include "support/zip_support/ZipUtils.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vela {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr unsigned int kDefaultTotalParticles = 150;

// Uniform in [-1, 1] from the process-wide rand(): one call per value.
float randomMinus1To1()
{
    // The scale fits a rand() that runs up to 2147483647: 0 gives -1, 1073741824 gives 2 * 0.5 - 1
    // = 0, and the top value gives 1.
    return 2.0f * static_cast<float>(std::rand()) * (1.0f / 2147483648.0f) - 1.0f;
}

// value ± variance, one random draw.
float vary(float value, float variance)
{
    // A variance of 0 still uses up a random draw, so setting one to 0 does not shift the values
    // drawn after it.
    return value + variance * randomMinus1To1();
}

// Each channel value ± variance, clamped to 0..1, drawn r, g, b, a.
vlColor4F varyColor(const vlColor4F& value, const vlColor4F& variance)
{
    // Filled by separate statements to fix the order of the draws, and with it the colours that a
    // given seed produces.
    vlColor4F c;
    c.r = clampf(vary(value.r, variance.r), 0, 1);
    c.g = clampf(vary(value.g, variance.g), 0, 1);
    c.b = clampf(vary(value.b, variance.b), 0, 1);
    c.a = clampf(vary(value.a, variance.a), 0, 1);
    return c;
}

bool sameBlend(const vlBlendFunc& a, const vlBlendFunc& b)
{
    return a.src == b.src && a.dst == b.dst;
}

// For textures whose colour is already multiplied by alpha: the source is added unscaled. The
// straight variant below lets the blend do that multiplication, and the additive one keeps the
// whole destination, so overlapping particles brighten. Code here recognises a mode by comparing
// both factors with these pairs.
constexpr vlBlendFunc kBlendPremultiplied = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr vlBlendFunc kBlendStraight = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
constexpr vlBlendFunc kBlendAdditive = {GL_SRC_ALPHA, GL_ONE};

// Uses the result of valueForKey without a check, so it relies on getting an object for every key,
// present or not.
float floatFor(VLDictionary* dictionary, const char* key)
{
    return dictionary->valueForKey(key)->floatValue();
}

// Appends the channel name to the prefix: "startColor" reads "startColorRed", "startColorGreen",
// "startColorBlue" and "startColorAlpha". The braces evaluate left to right, and each temporary
// string lives until the whole expression is done, so the c_str() pointers stay valid.
vlColor4F colorFor(VLDictionary* dictionary, const std::string& prefix)
{
    return {floatFor(dictionary, (prefix + "Red").c_str()), floatFor(dictionary, (prefix + "Green").c_str()),
            floatFor(dictionary, (prefix + "Blue").c_str()), floatFor(dictionary, (prefix + "Alpha").c_str())};
}

// The texture's name as the plist gives it, relocated to the plist's folder.
std::string textureNameIn(const std::string& name, const std::string& dirname)
{
    // With dirname "fx/", both "spot.png" and "art/spot.png" become "fx/spot.png", while
    // "fx/spot.png" stays as it is. Only the part after the last slash survives a move.
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        return dirname + name;
    }
    if (dirname != name.substr(0, slash + 1)) {
        return dirname + name.substr(slash + 1);
    }
    return name;
}

}  // namespace

// blendFunc has no default in its declaration, so it gets its value here; the other plain fields
// have theirs in the class.
VLParticleSystem::VLParticleSystem() : blendFunc(kBlendPremultiplied) {}

// The array comes from calloc, hence free. The texture reference is the one taken in setTexture;
// the batch node is not retained and so is not released.
VLParticleSystem::~VLParticleSystem()
{
    std::free(particles);
    vlReleaseNull(texture);
}

VLParticleSystem* VLParticleSystem::create(const char* plistFile)
{
    auto* system = new VLParticleSystem();
    return autoreleasedIfInit(system, system->initWithFile(plistFile));
}

bool VLParticleSystem::init()
{
    return initWithTotalParticles(kDefaultTotalParticles);
}

bool VLParticleSystem::initWithFile(const char* plistFile)
{
    VL_RETURN_FALSE_IF(!plistFile, "no file name");
    const std::string fullPath = VLFileUtils::sharedFileUtils()->fullPathForFilename(plistFile);
    VLDictionary* dictionary = VLDictionary::createWithContentsOfFileThreadSafe(fullPath);
    VL_RETURN_FALSE_IF(!dictionary, "cannot read the particle file %s", plistFile);
    // The folder is taken from the name as given, not from the resolved path. The dictionary is
    // released only after loading, since the readers fetch their values from it directly.
    const bool loaded = initWithDictionary(dictionary, vlDirectoryOf(plistFile).c_str());
    dictionary->release();
    return loaded;
}

bool VLParticleSystem::initWithTotalParticles(unsigned int n)
{
    totalParticles = n;
    std::free(particles);
    // At least one record is requested, because calloc may return null for zero items and an empty
    // system would then look like a failed allocation.
    particles = static_cast<sVLParticle*>(std::calloc(std::max(n, 1u), sizeof(sVLParticle)));
    if (!particles) {
        VLLog("initWithTotalParticles: no memory for %u particles", n);
        allocatedParticles = totalParticles = 0;
        return false;
    }
    allocatedParticles = n;
    // The old particles went with the old array; counting them on would run
    // past a smaller new one.
    particleCount = 0;
    if (batchNode) {
        // Quad i belongs to record i at the start; retireParticle later shuffles these numbers but
        // keeps them distinct.
        for (unsigned int i = 0; i < n; ++i) {
            particles[i].atlasIndex = i;
        }
    }
    active = true;
    blendFunc = kBlendPremultiplied;
    positionType = kVLPositionTypeFree;
    emitterMode = kVLParticleModeGravity;
    autoRemoveOnFinish = false;
    scheduleUpdateWithPriority(1);
    return true;
}

// ---- the particle property list ----

bool VLParticleSystem::initWithDictionary(VLDictionary* dictionary, const char* dirname)
{
    VL_RETURN_FALSE_IF(!dictionary, "no dictionary");
    if (!readEmitter(dictionary)) {
        return false;
    }
    // A system that already sits in a batch node loads no texture of its own.
    return batchNode ? true : readTexture(dictionary, dirname ? dirname : "");
}

// Reads values into the fields directly, so a false return can leave the system partly filled and
// already scheduled; autoreleasedIfInit undoes the scheduling.
bool VLParticleSystem::readEmitter(VLDictionary* d)
{
    const int maxParticles = d->valueForKey("maxParticles")->intValue();
    // The sign is tested before the cast: -1 as unsigned would be a huge count.
    VL_RETURN_FALSE_IF(maxParticles < 0 || static_cast<unsigned int>(maxParticles) > kVLParticleMaxTotal,
                       "maxParticles %d is not within 0 to %u", maxParticles, kVLParticleMaxTotal);
    // Has to come before the other reads, because it resets the blend function and the emitter
    // mode, and sets the total that the emission rate is computed from.
    if (!initWithTotalParticles(static_cast<unsigned int>(maxParticles))) {
        return false;
    }
    angle = floatFor(d, "angle");
    angleVar = floatFor(d, "angleVariance");
    duration = floatFor(d, "duration");
    blendFunc.src = static_cast<uint32_t>(d->valueForKey("blendFuncSource")->intValue());
    blendFunc.dst = static_cast<uint32_t>(d->valueForKey("blendFuncDestination")->intValue());
    startColor = colorFor(d, "startColor");
    startColorVar = colorFor(d, "startColorVariance");
    endColor = colorFor(d, "finishColor");
    endColorVar = colorFor(d, "finishColorVariance");
    startSize = floatFor(d, "startParticleSize");
    startSizeVar = floatFor(d, "startParticleSizeVariance");
    endSize = floatFor(d, "finishParticleSize");
    endSizeVar = floatFor(d, "finishParticleSizeVariance");
    setPosition(VLPoint(floatFor(d, "sourcePositionx"), floatFor(d, "sourcePositiony")));
    posVar = VLPoint(floatFor(d, "sourcePositionVariancex"), floatFor(d, "sourcePositionVariancey"));
    startSpin = floatFor(d, "rotationStart");
    startSpinVar = floatFor(d, "rotationStartVariance");
    endSpin = floatFor(d, "rotationEnd");
    endSpinVar = floatFor(d, "rotationEndVariance");
    emitterMode = d->valueForKey("emitterType")->intValue();
    if (emitterMode == kVLParticleModeGravity) {
        gravity = VLPoint(floatFor(d, "gravityx"), floatFor(d, "gravityy"));
        speed = floatFor(d, "speed");
        speedVar = floatFor(d, "speedVariance");
        radialAccel = floatFor(d, "radialAcceleration");
        radialAccelVar = floatFor(d, "radialAccelVariance");
        tangentialAccel = floatFor(d, "tangentialAcceleration");
        tangentialAccelVar = floatFor(d, "tangentialAccelVariance");
        rotationIsDir = d->valueForKey("rotationIsDir")->boolValue();
    } else if (emitterMode == kVLParticleModeRadius) {
        startRadius = floatFor(d, "maxRadius");
        startRadiusVar = floatFor(d, "maxRadiusVariance");
        endRadius = floatFor(d, "minRadius");
        // No variance for the end radius is read from the list, so a value left from earlier use
        // is cleared.
        endRadiusVar = 0;
        rotatePerSecond = floatFor(d, "rotatePerSecond");
        rotatePerSecondVar = floatFor(d, "rotatePerSecondVariance");
    } else {
        VLLog("initWithDictionary: unknown emitterType %d", emitterMode);
        return false;
    }
    life = floatFor(d, "particleLifespan");
    lifeVar = floatFor(d, "particleLifespanVariance");
    // Chosen so that births balance deaths at a full array: 150 particles living 3 seconds give 50
    // births per second.
    emissionRate = static_cast<float>(totalParticles) / life;
    return true;
}

bool VLParticleSystem::readTexture(VLDictionary* dictionary, const char* dirname)
{
    opacityModifyRGB = false;
    const std::string textureName = textureNameIn(dictionary->valueForKey("textureFileName")->getCString(), dirname);
    if (!textureName.empty()) {
        VLFileUtils* files = VLFileUtils::sharedFileUtils();
        const bool notify = files->isPopupNotify();
        // A missing file is not yet an error, since the embedded image may replace it, so the
        // popup is switched off for this one lookup. The earlier setting is put back before any
        // return.
        files->setPopupNotify(false);
        VLTexture2D* fromFile = VLTextureCache::sharedTextureCache()->addImage(textureName.c_str());
        files->setPopupNotify(notify);
        if (fromFile) {
            setTexture(fromFile);
            return true;
        }
    }
    const std::string embedded = dictionary->valueForKey("textureImageData")->getCString();
    // A list with neither a loadable file nor embedded data still succeeds, leaving the texture as
    // it was.
    return embedded.empty() || readEmbeddedImage(embedded, textureName);
}

// Decodes in stages: base64 to compressed bytes, those to an image file, that to pixels, and
// pixels to a texture. Each stage is checked before the next uses its output.
bool VLParticleSystem::readEmbeddedImage(const std::string& base64, const std::string& key)
{
    unsigned char* decoded = nullptr;
    const int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(base64.data()),
                                           static_cast<unsigned int>(base64.size()), &decoded);
    // Takes ownership before the length is checked, so the buffer is freed on the failing path as
    // well; the inflated buffer below is handled the same way.
    const std::unique_ptr<unsigned char[]> compressed(decoded);
    VL_RETURN_FALSE_IF(decodedLength <= 0, "textureImageData is not base64");

    unsigned char* inflated = nullptr;
    unsigned int inflatedLength = 0;
    const int status =
        ZipUtils::vlInflateMemoryWithHint(compressed.get(), static_cast<unsigned int>(decodedLength), &inflated,
                                          &inflatedLength, 64 * 1024, kVLParticleMaxImageBytes);
    const std::unique_ptr<unsigned char[]> imageData(inflated);
    VL_RETURN_FALSE_IF(status != Z_OK || inflatedLength == 0,
                       "textureImageData does not inflate to an image of at most %u bytes", kVLParticleMaxImageBytes);

    auto* image = new VLImage();
    const bool decodedImage =
        image->initWithImageData(imageData.get(), static_cast<int>(inflatedLength), VLImage::kFmtUnKnown, 0, 0, 8);
    // The byte limit on the inflated data does not bound the picture, as a small compressed image
    // file can decode to very many pixels, so the sides are checked separately. 1024 x 1024 still
    // passes.
    const bool sizeOk =
        decodedImage && image->getWidth() <= kVLParticleMaxImageSide && image->getHeight() <= kVLParticleMaxImageSide;
    if (decodedImage && !sizeOk) {
        VLLog("readEmbeddedImage: textureImageData is %u x %u, larger than %u on a side", image->getWidth(),
              image->getHeight(), kVLParticleMaxImageSide);
    }
    // Without a file name there is no key to share: such textures would all
    // meet under the empty one, so each system keeps its own.
    VLTextureCache* cache = VLTextureCache::sharedTextureCache();
    VLTexture2D* made = !sizeOk ? nullptr : cache->addUIImage(image, key.empty() ? nullptr : key.c_str());
    image->release();
    VL_RETURN_FALSE_IF(!made, "textureImageData holds no usable image");
    setTexture(made);
    if (key.empty()) {
        // Must follow setTexture, which holds its own reference; releasing first could destroy the
        // texture before it is stored.
        made->release();
    }
    return true;
}

// ---- emission and life ----

bool VLParticleSystem::addParticle()
{
    if (isFull()) {
        return false;
    }
    // The slot exists because the count is below totalParticles, which setTotalParticles keeps
    // within the allocation. The count is raised only once the record is filled.
    initParticle(&particles[particleCount]);
    ++particleCount;
    return true;
}

// Fills one record from the emitter's current settings, so later changes to them affect only
// particles born afterwards. The order of the draws matters: moving one changes the result of a
// given seed.
void VLParticleSystem::initParticle(sVLParticle* p)
{
    p->timeToLive = std::max(0.0f, vary(life, lifeVar));
    // Drawn into a local first, because C++ does not fix the order in which function arguments are
    // evaluated, and x and y could otherwise swap draws.
    const float x = vary(sourcePosition.x, posVar.x);
    p->pos = VLPoint(x, vary(sourcePosition.y, posVar.y));

    const vlColor4F start = varyColor(startColor, startColorVar);
    const vlColor4F end = varyColor(endColor, endColorVar);
    // May be 0, which makes the rates below infinite or not a number. They are never applied,
    // because stepParticle rejects such a particle before it touches them.
    const float ttl = p->timeToLive;
    p->color = start;
    p->deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                     (end.a - start.a) / ttl};

    p->size = std::max(0.0f, vary(startSize, startSizeVar));
    if (endSize == kVLParticleStartSizeEqualToEndSize) {
        p->deltaSize = 0;
    } else {
        // Change per second over the whole life: from size 10 to 4 in 2 seconds is -3. The end
        // size is clamped like the start size, so the target is never negative.
        p->deltaSize = (std::max(0.0f, vary(endSize, endSizeVar)) - p->size) / ttl;
    }

    const float spinStart = vary(startSpin, startSpinVar);
    const float spinEnd = vary(endSpin, endSpinVar);
    p->rotation = spinStart;
    p->deltaRotation = (spinEnd - spinStart) / ttl;

    // Grouped particles store no start position, and stepParticle does not read it for them.
    if (positionType == kVLPositionTypeFree) {
        p->startPos = convertToWorldSpace(VLPointZero);
    } else if (positionType == kVLPositionTypeRelative) {
        p->startPos = position;
    }

    const float a = vary(angle, angleVar) * kDegreesToRadians;
    if (emitterMode == kVLParticleModeGravity) {
        const float s = vary(speed, speedVar);
        p->dir = VLPoint(std::cos(a), std::sin(a)) * s;
        p->radialAccel = vary(radialAccel, radialAccelVar);
        p->tangentialAccel = vary(tangentialAccel, tangentialAccelVar);
        if (rotationIsDir) {
            // Replaces the start spin drawn above with the heading: a particle flying straight up,
            // at 90 degrees, gets -90. The spin rate still applies from there.
            p->rotation = -(vlpToAngle(p->dir) * kRadiansToDegrees);
        }
    } else {
        const float radiusStart = vary(startRadius, startRadiusVar);
        const float radiusEnd = vary(endRadius, endRadiusVar);
        p->radius = radiusStart;
        p->deltaRadius = endRadius == kVLParticleStartRadiusEqualToEndRadius ? 0 : (radiusEnd - radiusStart) / ttl;
        p->angle = a;
        p->angularSpeed = vary(rotatePerSecond, rotatePerSecondVar) * kDegreesToRadians;
    }
}

void VLParticleSystem::stopSystem()
{
    active = false;
    // The counter is cleared so that a restart does not begin with leftover time and an early
    // birth.
    elapsed = duration;
    emitCounter = 0;
}

void VLParticleSystem::resetSystem()
{
    active = true;
    elapsed = 0;
    // Lives are zeroed rather than the count, so that each particle still passes through
    // retireParticle, which also hides its quad in a batch.
    for (unsigned int i = 0; i < particleCount; ++i) {
        particles[i].timeToLive = 0;
    }
}

void VLParticleSystem::emit(float dt)
{
    // Time is not banked while the system is full, so a long full spell is not followed by a burst
    // of births.
    if (particleCount < totalParticles) {
        const float rate = 1.0f / emissionRate;
        emitCounter += dt;
        // At 50 births per second the interval is 0.02; a frame of 0.05 gives two particles and
        // carries 0.01 over to the next frame.
        while (particleCount < totalParticles && emitCounter > rate) {
            addParticle();
            emitCounter -= rate;
        }
    }
    elapsed += dt;
    if (duration != kVLParticleDurationInfinity && duration < elapsed) {
        stopSystem();
    }
}

void VLParticleSystem::update(float dt)
{
    // A rate of 0 skips emission altogether, which avoids dividing by it; elapsed then stands
    // still too, so the duration does not run out.
    if (active && emissionRate != 0) {
        emit(dt);
    }
    particleIdx = 0;
    VLPoint currentPosition = VLPointZero;
    if (positionType == kVLPositionTypeFree) {
        currentPosition = convertToWorldSpace(VLPointZero);
    } else if (positionType == kVLPositionTypeRelative) {
        currentPosition = position;
    }
    // A hidden system neither ages nor moves its particles, though emission above goes on until it
    // is full.
    if (visible) {
        while (particleIdx < particleCount) {
            sVLParticle* p = &particles[particleIdx];
            // The index advances only past a survivor. After a retirement the same slot holds the
            // former last particle, which has not been stepped yet and would otherwise miss this
            // frame.
            if (stepParticle(p, dt, currentPosition)) {
                ++particleIdx;
            } else if (retireParticle(particleIdx)) {
                return;  // the system has left its parent and may be gone
            }
        }
    }
    // In a batch this call is skipped; the per-particle updates have already been made.
    if (!batchNode) {
        postStep();
    }
}

bool VLParticleSystem::stepParticle(sVLParticle* p, float dt, const VLPoint& currentPosition)
{
    p->timeToLive -= dt;
    // Written as a negation so that a lifetime that is not a number also counts as expired; with
    // "<= 0" it would live on.
    if (!(p->timeToLive > 0)) {
        return false;
    }
    if (emitterMode == kVLParticleModeGravity) {
        VLPoint radial = VLPointZero;
        // A particle exactly on the origin has no outward direction, and normalising it would
        // divide by zero, so both accelerations are left at zero for that step.
        if (p->pos.x != 0 || p->pos.y != 0) {
            radial = vlpNormalize(p->pos);
        }
        // The outward direction turned a quarter circle anticlockwise: (1, 0) becomes (0, 1).
        const VLPoint tangential = VLPoint(-radial.y, radial.x) * p->tangentialAccel;
        radial = radial * p->radialAccel;
        // Velocity is updated first and the position then uses the new velocity; swapping the
        // lines would change every path.
        p->dir = p->dir + (radial + tangential + gravity) * dt;
        p->pos = p->pos + p->dir * dt;
    } else {
        p->angle += p->angularSpeed * dt;
        p->radius += p->deltaRadius * dt;
        // Rebuilt from angle and radius each step, so the position drawn at birth has no effect in
        // radius mode. Angle 0 lies to the left: radius 10 gives (-10, 0).
        p->pos = VLPoint(-std::cos(p->angle) * p->radius, -std::sin(p->angle) * p->radius);
    }
    p->color.r += p->deltaColor.r * dt;
    p->color.g += p->deltaColor.g * dt;
    p->color.b += p->deltaColor.b * dt;
    p->color.a += p->deltaColor.a * dt;
    p->size = std::max(0.0f, p->size + p->deltaSize * dt);
    p->rotation += p->deltaRotation * dt;

    VLPoint newPos = p->pos;
    if (positionType != kVLPositionTypeGrouped) {
        // Takes out the emitter's movement since birth. If it went from x 100 to 130, a particle
        // at x 5 is placed at -25 relative to it, so it appears to stay at 105.
        newPos = p->pos - (currentPosition - p->startPos);
    }
    if (batchNode) {
        // Shifts the result from the emitter's own origin into its parent's coordinates.
        newPos = newPos + position;
    }
    updateQuadWithParticle(p, newPos);
    return true;
}

bool VLParticleSystem::retireParticle(unsigned int index)
{
    // Read before the record is overwritten. For example, with five live particles and index 1
    // dying, record 4 moves to slot 1 with quad 4, and slot 4 receives the dead one's quad 1, so
    // no quad is owned twice or lost.
    const unsigned int quadIndex = particles[index].atlasIndex;
    const unsigned int last = particleCount - 1;
    if (index != last) {
        particles[index] = particles[last];
    }
    if (batchNode) {
        // The moved particle keeps its own quad; the hidden one goes with the
        // freed record to the next particle born.
        batchNode->disableParticle(atlasIndex + quadIndex);
        particles[last].atlasIndex = quadIndex;
    }
    --particleCount;
    if (particleCount == 0 && autoRemoveOnFinish) {
        // Unscheduled before leaving the parent, because removeChild may drop the last reference,
        // after which no member may be touched. The result is true even without a parent, and
        // update then stops at once.
        unscheduleUpdate();
        if (parent) {
            parent->removeChild(this, true);
        }
        return true;
    }
    return false;
}

void VLParticleSystem::setTotalParticles(unsigned int value)
{
    // A total below the live count is accepted: the surplus particles live out their lives, and
    // isFull blocks births until the count has dropped below the total.
    VL_RETURN_IF(value > allocatedParticles, , "%u particles exceed the %u allocated", value, allocatedParticles);
    totalParticles = value;
}

void VLParticleSystem::updateQuadWithParticle(sVLParticle*, const VLPoint&) {}

void VLParticleSystem::postStep() {}

// ---- texture, blending, batch ----

void VLParticleSystem::setTexture(VLTexture2D* value)
{
    if (texture != value) {
        vlSetRetained(texture, value);
        updateBlendFunc();
    }
}

void VLParticleSystem::updateBlendFunc()
{
    if (!texture) {
        return;
    }
    // Only the premultiplied pair is adapted to the texture. Any other choice, such as additive,
    // is kept, and a pair switched to straight is not switched back by a later premultiplied
    // texture.
    opacityModifyRGB = false;
    if (sameBlend(blendFunc, kBlendPremultiplied)) {
        if (texture->hasPremultipliedAlpha()) {
            opacityModifyRGB = true;
        } else {
            blendFunc = kBlendStraight;
        }
    }
}

void VLParticleSystem::setBlendFunc(vlBlendFunc value)
{
    if (!sameBlend(blendFunc, value)) {
        blendFunc = value;
        // Asking for the premultiplied pair with a texture of straight alpha therefore ends up as
        // the straight pair.
        updateBlendFunc();
    }
}

bool VLParticleSystem::isBlendAdditive()
{
    return sameBlend(blendFunc, kBlendAdditive);
}

void VLParticleSystem::setBlendAdditive(bool additive)
{
    if (additive) {
        blendFunc = kBlendAdditive;
    } else if (texture && !texture->hasPremultipliedAlpha()) {
        blendFunc = kBlendStraight;
    } else {
        blendFunc = kBlendPremultiplied;
    }
}

void VLParticleSystem::setBatchNode(VLParticleBatchNode* node)
{
    if (batchNode == node) {
        return;
    }
    batchNode = node;
    if (node) {
        // Retirements may have shuffled the numbers in an earlier batch, so they start again from
        // record i owning quad i. Passing null leaves them as they are.
        for (unsigned int i = 0; i < totalParticles; ++i) {
            particles[i].atlasIndex = i;
        }
    }
}

}  // namespace vela
