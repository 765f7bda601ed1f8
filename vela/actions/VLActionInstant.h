#pragma once

#include "actions/VLAction.h"
#include "cocoa/VLGeometry.h"

namespace vela {

// An action that does its whole work at once: it acts in the first frame
// after it is run and is stopped and removed in that frame. Its duration is
// 0 exactly, so sequences give it no share of time and repeats know it.
// Inside a sequence it is driven by update; it may be run any number of
// times and acts once per run. None of these tests its target.
//
//     node->runAction(VLSequence::create(VLMoveTo::create(1, home), VLHide::create(), nullptr));
class VLActionInstant : public VLFiniteTimeAction {
public:
    VLObject* copyWithZone(VLZone* zone) override;
    bool isDone() override;
    // update(1).
    void step(float dt) override;
    void update(float t) override;
    // A copy of this action.
    VLActionInstant* reverse() override;
};

class VLShow : public VLActionInstant {
public:
    static VLShow* create();
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInstant* reverse() override;
};

class VLHide : public VLActionInstant {
public:
    static VLHide* create();
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInstant* reverse() override;
};

class VLToggleVisibility : public VLActionInstant {
public:
    static VLToggleVisibility* create();
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
};

// Flips a sprite target horizontally (or back, with false).
class VLFlipX : public VLActionInstant {
public:
    static VLFlipX* create(bool x);
    bool initWithFlipX(bool x);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInstant* reverse() override;

private:
    bool flipX = false;
};

// Flips a sprite target vertically (or back, with false).
class VLFlipY : public VLActionInstant {
public:
    static VLFlipY* create(bool y);
    bool initWithFlipY(bool y);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInstant* reverse() override;

private:
    bool flipY = false;
};

// Puts the target at a position.
class VLPlace : public VLActionInstant {
public:
    static VLPlace* create(const VLPoint& position);
    bool initWithPosition(const VLPoint& position);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

private:
    VLPoint position;
};

}  // namespace vela
