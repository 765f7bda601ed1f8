#pragma once

#include "actions/VLActionEase.h"
#include "actions/VLActionInstant.h"
#include "actions/VLActionInterval.h"

#include <string>

namespace vela {
class VLSpriteFrame;
}

namespace vela::extension {

// Turns the node from its rotation at the start to the destination angle,
// without wrapping to the shorter direction (0 to 720 turns twice).
class VLBRotateTo : public VLActionInterval {
public:
    static VLBRotateTo* create(float duration, float angle);
    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

protected:
    bool initWithDuration(float duration, float angle);
    virtual float angleOf(VLNode* node) const;
    virtual void turn(VLNode* node, float angle) const;

    float startAngle = 0;
    float dstAngle = 0;
    float diffAngle = 0;
};

// The same on the x rotation.
class VLBRotateXTo : public VLBRotateTo {
public:
    static VLBRotateXTo* create(float duration, float angle);
    VLObject* copyWithZone(VLZone* zone) override;

protected:
    float angleOf(VLNode* node) const override;
    void turn(VLNode* node, float angle) const override;
};

// The same on the y rotation.
class VLBRotateYTo : public VLBRotateTo {
public:
    static VLBRotateYTo* create(float duration, float angle);
    VLObject* copyWithZone(VLZone* zone) override;

protected:
    float angleOf(VLNode* node) const override;
    void turn(VLNode* node, float angle) const override;
};

// Shows a sprite frame (retained) on the target sprite.
class VLBSetSpriteFrame : public VLActionInstant {
public:
    static VLBSetSpriteFrame* create(VLSpriteFrame* frame);
    ~VLBSetSpriteFrame() override;
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

private:
    VLSpriteFrame* spriteFrame = nullptr;
};

// Plays a sound file once through the audio facade. Pitch, pan and gain are
// kept and copied but not applied.
class VLBSoundEffect : public VLActionInstant {
public:
    static VLBSoundEffect* actionWithSoundFile(const std::string& file, float pitch, float pan, float gain);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

    const std::string& getSoundFile() const { return soundFile; }
    float getPitch() const { return pitch; }
    float getPan() const { return pan; }
    float getGain() const { return gain; }

private:
    std::string soundFile;
    float pitch = 1;
    float pan = 0;
    float gain = 1;
};

// Shows the inner action's end value from the start of its interval.
class VLBEaseInstant : public VLActionEase {
public:
    static VLBEaseInstant* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
};

}  // namespace vela::extension
