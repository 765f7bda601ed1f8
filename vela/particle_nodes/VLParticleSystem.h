#pragma once

#include "base_nodes/VLNode.h"
#include "base_nodes/VLTextureProtocol.h"
#include "cocoa/VLTypes.h"

#include <string>

namespace vela {

class VLDictionary;
class VLParticleBatchNode;
class VLTexture2D;

enum {
    // duration: emit forever.
    kVLParticleDurationInfinity = -1,
    // endSize: keep the start size.
    kVLParticleStartSizeEqualToEndSize = -1,
    // endRadius: keep the start radius.
    kVLParticleStartRadiusEqualToEndRadius = -1,
};

enum {
    // Speed, gravity, radial and tangential acceleration.
    kVLParticleModeGravity = 0,
    // Particles circle the source with a changing radius.
    kVLParticleModeRadius = 1,
};

enum tVLPositionType {
    // Particles keep their world position when the emitter moves.
    kVLPositionTypeFree = 0,
    // Particles keep their position relative to the emitter's parent.
    kVLPositionTypeRelative = 1,
    // Particles move with the emitter.
    kVLPositionTypeGrouped = 2,
};

// The most particles one system holds: each is one quad, and quads are drawn
// through 16-bit indices. Particle files asking for more are refused.
constexpr unsigned int kVLParticleMaxTotal = 16384;
// The largest image a particle file may embed ("textureImageData"): at most
// this many bytes once inflated, and at most kVLParticleMaxImageSide pixels
// on a side.
constexpr unsigned int kVLParticleMaxImageBytes = 4u * 1024u * 1024u;
constexpr unsigned int kVLParticleMaxImageSide = 1024;

// One particle; the live ones are packed at the front of the system's array.
struct sVLParticle {
    VLPoint pos;       // relative to the emission origin
    VLPoint startPos;  // the emitter's reference position at birth (free, relative)
    vlColor4F color;
    vlColor4F deltaColor;  // per second
    float size;
    float deltaSize;
    float rotation;  // degrees
    float deltaRotation;
    float timeToLive;  // seconds
    // The particle's quad in the batch node's atlas, relative to the system's atlasIndex.
    unsigned int atlasIndex;
    // Gravity mode.
    VLPoint dir;  // points per second
    float radialAccel;
    float tangentialAccel;
    // Radius mode.
    float angle;         // radians
    float angularSpeed;  // radians per second
    float radius;
    float deltaRadius;
};

// A particle emitter: a fixed-capacity array of particles, born at an
// emission rate from randomised start values, moved every frame in gravity
// or radius mode, their colour, size and spin interpolated towards
// randomised end values, retired when their life runs out.
//
// It draws nothing itself: after moving each live particle it hands it and
// its on-screen position to updateQuadWithParticle, and calls postStep once
// per frame; VLParticleSystemQuad draws. Emitters are set up in code or
// from a particle property list (initWithFile).
//
// Random values come from the C library's rand(), the process-wide state
// that srand() seeds, so a seed fixes the whole run.
//
//     VLParticleSystemQuad* fire = VLParticleSystemQuad::create("fx/fire.plist");
//     fire->setAutoRemoveOnFinish(true);
//     layer->addChild(fire);
//
// Main thread only.
class VLParticleSystem : public VLNode, public VLTextureProtocol {
public:
    VLParticleSystem();
    ~VLParticleSystem() override;

    // Autoreleased, or null when the file cannot be loaded.
    static VLParticleSystem* create(const char* plistFile);

    // The end of a create function. A system that failed to initialise may
    // already have scheduled its update: it is unscheduled and released
    // rather than deleted, since a scheduler pass in progress keeps its
    // reference until the pass ends.
    template <typename T>
    static T* autoreleasedIfInit(T* system, bool initialised)
    {
        if (initialised) {
            system->autorelease();
            return system;
        }
        system->unscheduleUpdate();
        system->release();
        return nullptr;
    }

    // 150 particles.
    bool init() override;
    // Resolves the name, reads the property list and initWithDictionary.
    bool initWithFile(const char* plistFile);
    // dirname (ending in "/", or empty) prefixes the texture file name.
    bool initWithDictionary(VLDictionary* dictionary, const char* dirname);
    // Allocates n zeroed particles, resets the emitter's state and schedules
    // the update (priority 1).
    virtual bool initWithTotalParticles(unsigned int n);

    // False when full.
    bool addParticle();
    void initParticle(sVLParticle* particle);
    // At or past the total (a shrunk system may briefly hold more).
    bool isFull() const { return particleCount >= totalParticles; }
    // Emission ends; the live particles finish their lives.
    void stopSystem();
    // Emission restarts; the live particles are retired at the next update.
    void resetSystem();

    void update(float dt) override;
    virtual void updateWithNoTime() { update(0); }
    // Called for each live particle in update, and once after all of them.
    virtual void updateQuadWithParticle(sVLParticle* particle, const VLPoint& newPosition);
    virtual void postStep();
    // Matches the blend function to the texture's alpha (premultiplied or not).
    virtual void updateBlendFunc();

    virtual VLParticleBatchNode* getBatchNode() { return batchNode; }
    // Not retained; renumbers the particles' atlas indices.
    virtual void setBatchNode(VLParticleBatchNode* node);
    virtual unsigned int getAtlasIndex() { return atlasIndex; }
    virtual void setAtlasIndex(unsigned int index) { atlasIndex = index; }
    virtual unsigned int getParticleCount() { return particleCount; }
    virtual bool isActive() { return active; }

    virtual float getDuration() { return duration; }
    virtual void setDuration(float value) { duration = value; }
    virtual const VLPoint& getSourcePosition() { return sourcePosition; }
    virtual void setSourcePosition(const VLPoint& value) { sourcePosition = value; }
    virtual const VLPoint& getPosVar() { return posVar; }
    virtual void setPosVar(const VLPoint& value) { posVar = value; }
    virtual float getLife() { return life; }
    virtual void setLife(float value) { life = value; }
    virtual float getLifeVar() { return lifeVar; }
    virtual void setLifeVar(float value) { lifeVar = value; }
    virtual float getAngle() { return angle; }
    virtual void setAngle(float value) { angle = value; }
    virtual float getAngleVar() { return angleVar; }
    virtual void setAngleVar(float value) { angleVar = value; }

    // Gravity mode; the mode is not checked.
    virtual const VLPoint& getGravity() { return gravity; }
    virtual void setGravity(const VLPoint& value) { gravity = value; }
    virtual float getSpeed() { return speed; }
    virtual void setSpeed(float value) { speed = value; }
    virtual float getSpeedVar() { return speedVar; }
    virtual void setSpeedVar(float value) { speedVar = value; }
    virtual float getTangentialAccel() { return tangentialAccel; }
    virtual void setTangentialAccel(float value) { tangentialAccel = value; }
    virtual float getTangentialAccelVar() { return tangentialAccelVar; }
    virtual void setTangentialAccelVar(float value) { tangentialAccelVar = value; }
    virtual float getRadialAccel() { return radialAccel; }
    virtual void setRadialAccel(float value) { radialAccel = value; }
    virtual float getRadialAccelVar() { return radialAccelVar; }
    virtual void setRadialAccelVar(float value) { radialAccelVar = value; }
    virtual bool getRotationIsDir() { return rotationIsDir; }
    virtual void setRotationIsDir(bool value) { rotationIsDir = value; }

    // Radius mode; the mode is not checked.
    virtual float getStartRadius() { return startRadius; }
    virtual void setStartRadius(float value) { startRadius = value; }
    virtual float getStartRadiusVar() { return startRadiusVar; }
    virtual void setStartRadiusVar(float value) { startRadiusVar = value; }
    virtual float getEndRadius() { return endRadius; }
    virtual void setEndRadius(float value) { endRadius = value; }
    virtual float getEndRadiusVar() { return endRadiusVar; }
    virtual void setEndRadiusVar(float value) { endRadiusVar = value; }
    virtual float getRotatePerSecond() { return rotatePerSecond; }
    virtual void setRotatePerSecond(float value) { rotatePerSecond = value; }
    virtual float getRotatePerSecondVar() { return rotatePerSecondVar; }
    virtual void setRotatePerSecondVar(float value) { rotatePerSecondVar = value; }

    // {GL_SRC_ALPHA, GL_ONE}.
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool additive);

    virtual float getStartSize() { return startSize; }
    virtual void setStartSize(float value) { startSize = value; }
    virtual float getStartSizeVar() { return startSizeVar; }
    virtual void setStartSizeVar(float value) { startSizeVar = value; }
    virtual float getEndSize() { return endSize; }
    virtual void setEndSize(float value) { endSize = value; }
    virtual float getEndSizeVar() { return endSizeVar; }
    virtual void setEndSizeVar(float value) { endSizeVar = value; }
    virtual const vlColor4F& getStartColor() { return startColor; }
    virtual void setStartColor(const vlColor4F& value) { startColor = value; }
    virtual const vlColor4F& getStartColorVar() { return startColorVar; }
    virtual void setStartColorVar(const vlColor4F& value) { startColorVar = value; }
    virtual const vlColor4F& getEndColor() { return endColor; }
    virtual void setEndColor(const vlColor4F& value) { endColor = value; }
    virtual const vlColor4F& getEndColorVar() { return endColorVar; }
    virtual void setEndColorVar(const vlColor4F& value) { endColorVar = value; }
    virtual float getStartSpin() { return startSpin; }
    virtual void setStartSpin(float value) { startSpin = value; }
    virtual float getStartSpinVar() { return startSpinVar; }
    virtual void setStartSpinVar(float value) { startSpinVar = value; }
    virtual float getEndSpin() { return endSpin; }
    virtual void setEndSpin(float value) { endSpin = value; }
    virtual float getEndSpinVar() { return endSpinVar; }
    virtual void setEndSpinVar(float value) { endSpinVar = value; }
    virtual float getEmissionRate() { return emissionRate; }
    virtual void setEmissionRate(float value) { emissionRate = value; }
    virtual unsigned int getTotalParticles() { return totalParticles; }
    // Here within the allocated particles only (more is refused with a log
    // line); the quad renderer reallocates.
    virtual void setTotalParticles(unsigned int value);

    // VLTextureProtocol. setTexture retains the texture and matches the blend
    // function to it; setBlendFunc does the same for a changed function.
    VLTexture2D* getTexture() override { return texture; }
    void setTexture(VLTexture2D* value) override;
    vlBlendFunc getBlendFunc() override { return blendFunc; }
    void setBlendFunc(vlBlendFunc value) override;

    virtual bool getOpacityModifyRGB() { return opacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool value) { opacityModifyRGB = value; }
    virtual tVLPositionType getPositionType() { return positionType; }
    virtual void setPositionType(tVLPositionType value) { positionType = value; }
    virtual bool isAutoRemoveOnFinish() { return autoRemoveOnFinish; }
    virtual void setAutoRemoveOnFinish(bool value) { autoRemoveOnFinish = value; }
    virtual int getEmitterMode() { return emitterMode; }
    virtual void setEmitterMode(int value) { emitterMode = value; }

    // The particle array (the live ones first) and the index of the one
    // being updated, for the renderer.
    sVLParticle* getParticles() { return particles; }
    unsigned int getParticleIdx() const { return particleIdx; }

protected:
    // The property list's emitter values (everything but the texture);
    // false for a bad particle count or emitter type.
    bool readEmitter(VLDictionary* dictionary);
    // The property list's texture: the file, else the embedded image.
    bool readTexture(VLDictionary* dictionary, const char* dirname);
    // The embedded "textureImageData": base64 of a gzip or zlib stream of an
    // image file, within kVLParticleMaxImageBytes and kVLParticleMaxImageSide.
    bool readEmbeddedImage(const std::string& base64, const std::string& key);
    // Moves one live particle; false when it died (the array was re-packed).
    bool stepParticle(sVLParticle* particle, float dt, const VLPoint& currentPosition);
    // Replaces the particle at index by the last live one; true when that
    // emptied an auto-removing system, which has then left its parent.
    bool retireParticle(unsigned int index);
    void emit(float dt);

    float elapsed = 0;
    VLPoint gravity;
    float speed = 0;
    float speedVar = 0;
    float tangentialAccel = 0;
    float tangentialAccelVar = 0;
    float radialAccel = 0;
    float radialAccelVar = 0;
    bool rotationIsDir = false;
    float startRadius = 0;
    float startRadiusVar = 0;
    float endRadius = 0;
    float endRadiusVar = 0;
    float rotatePerSecond = 0;
    float rotatePerSecondVar = 0;
    sVLParticle* particles = nullptr;
    float emitCounter = 0;
    unsigned int particleIdx = 0;
    VLParticleBatchNode* batchNode = nullptr;
    unsigned int atlasIndex = 0;
    unsigned int allocatedParticles = 0;
    bool active = true;
    unsigned int particleCount = 0;
    float duration = 0;
    VLPoint sourcePosition;
    VLPoint posVar;
    float life = 0;
    float lifeVar = 0;
    float angle = 0;
    float angleVar = 0;
    float startSize = 0;
    float startSizeVar = 0;
    float endSize = 0;
    float endSizeVar = 0;
    vlColor4F startColor = {0, 0, 0, 0};
    vlColor4F startColorVar = {0, 0, 0, 0};
    vlColor4F endColor = {0, 0, 0, 0};
    vlColor4F endColorVar = {0, 0, 0, 0};
    float startSpin = 0;
    float startSpinVar = 0;
    float endSpin = 0;
    float endSpinVar = 0;
    float emissionRate = 0;
    unsigned int totalParticles = 0;
    VLTexture2D* texture = nullptr;
    vlBlendFunc blendFunc;
    bool opacityModifyRGB = false;
    tVLPositionType positionType = kVLPositionTypeFree;
    bool autoRemoveOnFinish = false;
    int emitterMode = kVLParticleModeGravity;
};

}  // namespace vela
