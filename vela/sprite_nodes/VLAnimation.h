#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "cocoa/VLTypes.h"

namespace vela {

class VLArray;
class VLDictionary;
class VLSpriteFrame;
class VLTexture2D;

// One step of an animation: a sprite frame shown for a number of delay
// units, with optional data for whoever listens to the animation.
class VLAnimationFrame : public VLObject {
public:
    ~VLAnimationFrame() override;

    // Retains the frame and the user info (which may be null); true.
    virtual bool initWithSpriteFrame(VLSpriteFrame* frame, float delayUnits, VLDictionary* userInfo);

    virtual VLSpriteFrame* getSpriteFrame() { return spriteFrame; }
    virtual void setSpriteFrame(VLSpriteFrame* frame);
    virtual float getDelayUnits() { return delayUnits; }
    virtual void setDelayUnits(float units) { delayUnits = units; }
    virtual VLDictionary* getUserInfo() { return userInfo; }
    virtual void setUserInfo(VLDictionary* info);

    // A new frame owned by the caller with copies of the sprite frame and
    // of the user info.
    VLObject* copyWithZone(VLZone* zone) override;

private:
    VLSpriteFrame* spriteFrame = nullptr;
    float delayUnits = 0;
    VLDictionary* userInfo = nullptr;
};

// A sequence of animation frames played by the animate action: each frame
// lasts its delay units times the delay per unit (seconds); the sequence
// plays `loops` times, and the sprite's own frame may be restored at the end.
//
//     VLAnimation* walk = VLAnimation::create();
//     walk->addSpriteFrame(cache->spriteFrameByName("walk1.png"));
//     walk->addSpriteFrame(cache->spriteFrameByName("walk2.png"));
//     walk->setDelayPerUnit(0.1f);
class VLAnimation : public VLObject {
public:
    ~VLAnimation() override;

    // Autoreleased. create(): no frames, one loop, no delay.
    static VLAnimation* create();
    // One animation frame of one unit per sprite frame (none for null).
    static VLAnimation* createWithSpriteFrames(VLArray* spriteFrames, float delayPerUnit = 0);
    // The animation frames themselves are shared, not copied.
    static VLAnimation* create(VLArray* animationFrames, float delayPerUnit, unsigned int loops);

    bool init();
    bool initWithSpriteFrames(VLArray* spriteFrames, float delayPerUnit);
    bool initWithAnimationFrames(VLArray* animationFrames, float delayPerUnit, unsigned int loops);

    // Each appends a frame of one delay unit; a null frame or an image
    // that cannot be loaded adds nothing.
    void addSpriteFrame(VLSpriteFrame* frame);
    void addSpriteFrameWithFileName(const char* file);
    void addSpriteFrameWithTexture(VLTexture2D* texture, const VLRect& rect);

    virtual float getTotalDelayUnits() { return totalDelayUnits; }
    virtual float getDelayPerUnit() { return delayPerUnit; }
    virtual void setDelayPerUnit(float seconds) { delayPerUnit = seconds; }
    // Seconds: total delay units times the delay per unit.
    virtual float getDuration() { return totalDelayUnits * delayPerUnit; }
    virtual VLArray* getFrames() { return frames; }
    virtual void setFrames(VLArray* animationFrames);
    virtual bool getRestoreOriginalFrame() { return restoreOriginalFrame; }
    virtual void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame = restore; }
    virtual unsigned int getLoops() { return loops; }
    virtual void setLoops(unsigned int count) { loops = count; }

    // A new animation owned by the caller, sharing the animation frames.
    VLObject* copyWithZone(VLZone* zone) override;

private:
    float totalDelayUnits = 0;
    float delayPerUnit = 0;
    VLArray* frames = nullptr;
    bool restoreOriginalFrame = false;
    unsigned int loops = 0;
};

// Texture coordinates, delay and size of one frame, for scripts.
struct vlAnimationFrameData {
    vlT2F_Quad texCoords;
    float delay;
    VLSize size;
};

}  // namespace vela
