#pragma once

#include "actions/VLActionGrid.h"

namespace vela {

// The vertex effects. Each update rebuilds the mesh from its rest vertices
// (the lens only when moved); t is the action's progress and A the
// amplitude times the amplitude rate the amplitude wrappers set.
//
//     sprite->runAction(VLWaves3D::create(2, VLSize(16, 12), 4, 20));

// Waves running diagonally through z.
class VLWaves3D : public VLWaveEffect<VLWaves3D, VLGrid3DAction> {
public:
    void update(float t) override;
};

// Turns the picture over around its vertical middle line: mirrored at the end.
class VLFlipX3D : public VLGrid3DAction {
public:
    static VLFlipX3D* create(float duration);
    // A 1 x 1 grid.
    virtual bool initWithDuration(float duration);
    // False unless the size is 1 x 1.
    virtual bool initWithSize(const VLSize& size, float duration);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

protected:
    using VLGridAction::initWithDuration;
    // Moves the low side to `low`, the high side to -`low` from the rest
    // place, and lifts them by dz and -dz; `coordinate` picks x or y.
    void flip(float t, float vlVertex3F::*coordinate, const VLPoint (&normalLow)[2], const VLPoint (&normalHigh)[2]);
};

// Turns the picture over around its horizontal middle line.
class VLFlipY3D : public VLFlipX3D {
public:
    static VLFlipY3D* create(float duration);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
};

// A lens bulging the picture's z around a point; computed once per position.
class VLLens3D : public VLGrid3DAction {
public:
    static VLLens3D* create(float duration, const VLSize& gridSize, const VLPoint& position, float radius);
    bool initWithDuration(float duration, const VLSize& gridSize, const VLPoint& position, float radius);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

    float getLensEffect() const { return lensEffect; }
    void setLensEffect(float value) { lensEffect = value; }
    const VLPoint& getPosition() const { return position; }
    // Marks the lens for recomputing only when the point moves.
    void setPosition(const VLPoint& pos);

private:
    using VLGridAction::initWithDuration;
    VLPoint position;
    float radius = 0;
    float lensEffect = 0.7f;
    bool concave = false;
    bool dirty = true;
};

// Circular waves through z around a point, fading towards the radius.
class VLRipple3D : public VLAmplitudeEffect<VLGrid3DAction> {
public:
    static VLRipple3D* create(float duration, const VLSize& gridSize, const VLPoint& position, float radius,
                              unsigned int waves, float amplitude);
    bool initWithDuration(float duration, const VLSize& gridSize, const VLPoint& position, float radius,
                          unsigned int waves, float amplitude);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

    const VLPoint& getPosition() const { return position; }
    void setPosition(const VLPoint& pos) { position = pos; }

private:
    using VLGridAction::initWithDuration;
    VLPoint position;
    float radius = 0;
    unsigned int waves = 0;
};

// Every vertex jitters by a random whole offset in [-range, range); a
// range of 0 leaves the mesh still. Uses the C library's rand().
class VLShaky3D : public VLGrid3DAction {
public:
    static VLShaky3D* create(float duration, const VLSize& gridSize, int range, bool shakeZ);
    bool initWithDuration(float duration, const VLSize& gridSize, int range, bool shakeZ);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

private:
    using VLGridAction::initWithDuration;
    int range = 0;
    bool shakeZ = false;
};

// The inner vertices sway in x and y; the outline stays.
class VLLiquid : public VLWaveEffect<VLLiquid, VLGrid3DAction> {
public:
    void update(float t) override;
};

// Waves in the picture's plane: vertical ones move x, horizontal ones y.
class VLWaves : public VLAmplitudeEffect<VLGrid3DAction> {
public:
    static VLWaves* create(float duration, const VLSize& gridSize, unsigned int waves, float amplitude, bool horizontal,
                           bool vertical);
    bool initWithDuration(float duration, const VLSize& gridSize, unsigned int waves, float amplitude, bool horizontal,
                          bool vertical);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

private:
    using VLGridAction::initWithDuration;
    unsigned int waves = 0;
    bool vertical = false;
    bool horizontal = false;
};

// Twists the picture around a point, more the farther from the grid's middle.
class VLTwirl : public VLAmplitudeEffect<VLGrid3DAction> {
public:
    static VLTwirl* create(float duration, const VLSize& gridSize, VLPoint position, unsigned int twirls,
                           float amplitude);
    bool initWithDuration(float duration, const VLSize& gridSize, VLPoint position, unsigned int twirls,
                          float amplitude);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

    const VLPoint& getPosition() const { return position; }
    void setPosition(const VLPoint& pos) { position = pos; }

private:
    using VLGridAction::initWithDuration;
    VLPoint position;
    unsigned int twirls = 0;
};

}  // namespace vela
