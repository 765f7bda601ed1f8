#pragma once

#include "actions/VLActionInterval.h"
#include "cocoa/VLTypes.h"

#include <cstdint>
#include <vector>

namespace vela {

class VLAnimation;
class VLSpriteFrame;

// Interval actions that change how the target looks: visibility (blink),
// opacity (fade), colour (tint) and the displayed sprite frame (animate).
// Fades and tints work on targets that implement VLRGBAProtocol and leave
// any other target alone; opacity and colour channels are computed in float
// and stored as the low 8 bits of the truncated value. Animate needs a
// sprite target.
//
//     sprite->runAction(VLSequence::create(VLFadeOut::create(0.3f), VLTintTo::create(0, 255, 0, 0), nullptr));

// Hides and shows the target `times` times; stop puts back the visibility
// it had at the start. With 0 blinks the visibility is left alone.
class VLBlink : public VLActionInterval {
public:
    static VLBlink* create(float duration, unsigned int blinks);
    bool initWithDuration(float duration, unsigned int blinks);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void stop() override;
    void update(float t) override;
    VLActionInterval* reverse() override;

private:
    unsigned int times = 0;
    bool savedVisible = false;
};

// Opacity from 0 to 255.
class VLFadeIn : public VLActionInterval {
public:
    static VLFadeIn* create(float duration);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

// Opacity from 255 to 0.
class VLFadeOut : public VLActionInterval {
public:
    static VLFadeOut* create(float duration);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

// Opacity from the target's own to a given one.
class VLFadeTo : public VLActionInterval {
public:
    static VLFadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

private:
    uint8_t toOpacity = 0;
    uint8_t fromOpacity = 0;
};

// Colour from the target's own to a given one.
class VLTintTo : public VLActionInterval {
public:
    static VLTintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

private:
    vlColor3B to = {0, 0, 0};
    vlColor3B from = {0, 0, 0};
};

// Colour changed by signed amounts per channel; results outside 0..255 wrap.
class VLTintBy : public VLActionInterval {
public:
    static VLTintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;
    VLActionInterval* reverse() override;

private:
    int16_t deltaR = 0;
    int16_t deltaG = 0;
    int16_t deltaB = 0;
    int16_t fromR = 0;
    int16_t fromG = 0;
    int16_t fromB = 0;
};

// Plays an animation's frames on a sprite target, `loops` times over the
// action. Frame i starts at the share of the delay units taken by the frames
// before it; the last update shows the last frame. When the animation
// restores the original frame, stop puts back what the sprite showed at the
// start (removal without stop does not). An animation whose delay units add
// up to 0 shows all its frames at the start.
class VLAnimate : public VLActionInterval {
public:
    ~VLAnimate() override;

    static VLAnimate* create(VLAnimation* animation);
    bool initWithAnimation(VLAnimation* animation);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void stop() override;
    void update(float t) override;
    // The frames in reverse order, same delays, loops and restore flag.
    VLActionInterval* reverse() override;

    virtual VLAnimation* getAnimation();
    virtual void setAnimation(VLAnimation* animation);

private:
    VLAnimation* animation = nullptr;
    std::vector<float> splitTimes;
    int nextFrame = 0;
    VLSpriteFrame* savedFrame = nullptr;  // retained
    unsigned int executedLoops = 0;
};

}  // namespace vela
