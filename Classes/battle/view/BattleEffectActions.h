#pragma once

#include "actions/VLActionInterval.h"
#include "cocoa/VLTypes.h"

// Timed actions of the battle's effects. Their jitter draws from the C
// library's rand(), which only this client sees: they change the picture,
// never the battle. Main thread only.
//
//     city->runAction(VLShake::create(0.5f, 6));      // jitters, then back in place
//     city->runAction(VLCityBlink::create(0.3f));     // red for 0.3 s
//     number->runAction(VLChildFadeOut::create(0.4f));

// A value between a and b from rand(), in single precision.
float fgRangeRand(float a, float b);

// Runs `action` on `node` under `tag` in place of the one of that tag still
// running, which is stopped first: it puts the node back as it found it.
void runInPlaceOf(vela::VLNode* node, vela::VLAction* action, int tag);

// Jitters its target around where it stood at the start, by up to the
// strength times the progress on each axis (still at first, full strength
// at the end); stopping puts the target back where it was.
class VLShake : public vela::VLActionInterval {
public:
    static VLShake* create(float duration, float strength);
    static VLShake* createWithStrength(float duration, float strengthX, float strengthY);
    // Shakes `node` after `delay`, one such shake at a time: a shake started
    // this way before is stopped first, which puts the node back in place.
    static void runAlone(vela::VLNode* node, float delay, float duration, float strength);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void update(float t) override;
    void startWithTarget(vela::VLNode* node) override;
    void stop() override;

private:
    float startX = 0;
    float startY = 0;
    float strengthX = 0;
    float strengthY = 0;
};

// Tints its target red for its duration and gives it back its own colour
// when it stops.
class VLCityBlink : public vela::VLActionInterval {
public:
    static VLCityBlink* create(float duration);

    void update(float) override {}
    void startWithTarget(vela::VLNode* node) override;
    void stop() override;

private:
    vela::vlColor3B colour = {255, 255, 255};
};

// Fades its target and the target's direct children (not theirs) out
// together, whichever of them have an opacity.
class VLChildFadeOut : public vela::VLActionInterval {
public:
    static VLChildFadeOut* create(float duration);

    void update(float t) override;
};
