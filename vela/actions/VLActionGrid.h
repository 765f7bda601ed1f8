#pragma once

#include "actions/VLActionInstant.h"
#include "actions/VLActionInterval.h"
#include "cocoa/VLGeometry.h"
#include "cocoa/VLTypes.h"

namespace vela {

class VLGrid3D;
class VLGridBase;
class VLTiledGrid3D;

// An action that distorts its target's picture through a grid (a mesh the
// node's drawing is captured into). Starting installs the grid the subclass
// makes (getGrid), or keeps the target's grid when it is marked for reuse,
// active, of the same kind and of this action's grid size. The grid stays
// on after the action ends, until VLStopGrid or another grid action. Main
// thread only.
class VLGridAction : public VLActionInterval {
public:
    // Autoreleased, or null when the initialisation fails. A plain grid
    // action makes no grid and must not be run.
    static VLGridAction* create(float duration, const VLSize& gridSize);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    // The effect played backwards.
    VLActionInterval* reverse() override;

    virtual bool initWithDuration(float duration, const VLSize& size);
    // A new autoreleased grid for the target; null in the base.
    virtual VLGridBase* getGrid();

    const VLSize& getGridSize() const { return gridSize; }

protected:
    VLSize gridSize;
};

// A grid action on a mesh of shared vertices (i, j), 0 <= i <= columns,
// 0 <= j <= rows, read and written through the target's current grid.
class VLGrid3DAction : public VLGridAction {
public:
    VLGridBase* getGrid() override;

    vlVertex3F vertex(const VLPoint& pos);
    // The rest position, undistorted.
    vlVertex3F originalVertex(const VLPoint& pos);
    void setVertex(const VLPoint& pos, const vlVertex3F& vertex);

protected:
    // For every vertex (i, j), j inner: change(i, j, v) on its rest vertex
    // v, then writes v.
    template <typename Change>
    void rebuildVertices(Change&& change)
    {
        for (int i = 0; i <= gridSize.width; ++i) {
            for (int j = 0; j <= gridSize.height; ++j) {
                const VLPoint pos(i, j);
                vlVertex3F v = originalVertex(pos);
                change(i, j, v);
                setVertex(pos, v);
            }
        }
    }

private:
    VLGrid3D* targetGrid();
};

// A grid action on separate tiles (i, j), 0 <= i < columns, 0 <= j < rows.
class VLTiledGrid3DAction : public VLGridAction {
public:
    VLGridBase* getGrid() override;

    vlQuad3 tile(const VLPoint& pos);
    // The rest quad, undistorted.
    vlQuad3 originalTile(const VLPoint& pos);
    void setTile(const VLPoint& pos, const vlQuad3& coords);

protected:
    // For every tile (i, j), j inner: change(i, j, q) on its rest quad q,
    // then writes q.
    template <typename Change>
    void rebuildTiles(Change&& change)
    {
        for (int i = 0; i < gridSize.width; ++i) {
            for (int j = 0; j < gridSize.height; ++j) {
                const VLPoint pos(i, j);
                vlQuad3 q = originalTile(pos);
                change(i, j, q);
                setTile(pos, q);
            }
        }
    }

private:
    VLTiledGrid3D* targetGrid();
};

// The amplitude fields of the effects whose strength the amplitude
// wrappers below fade; A = amplitude x amplitudeRate.
template <typename Base>
class VLAmplitudeEffect : public Base {
public:
    float getAmplitude() const { return amplitude; }
    void setAmplitude(float value) { amplitude = value; }
    float getAmplitudeRate() override { return amplitudeRate; }
    void setAmplitudeRate(float rate) override { amplitudeRate = rate; }

protected:
    float scaledAmplitude() const { return amplitude * amplitudeRate; }

    float amplitude = 0;
    float amplitudeRate = 1;
};

// An amplitude effect that takes only a number of waves besides its grid:
// its creation, initialisation and copy, shared by those effects (Self
// adds its update).
template <typename Self, typename Base>
class VLWaveEffect : public VLAmplitudeEffect<Base> {
public:
    static Self* create(float duration, const VLSize& gridSize, unsigned int waves, float amplitude)
    {
        auto* action = new Self();
        return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize, waves, amplitude));
    }

    bool initWithDuration(float duration, const VLSize& gridSize, unsigned int count, float height)
    {
        if (!VLGridAction::initWithDuration(duration, gridSize)) {
            return false;
        }
        waves = count;
        this->amplitude = height;
        this->amplitudeRate = 1;
        return true;
    }

    VLObject* copyWithZone(VLZone* zone) override
    {
        Self* copy = vlCopyAction<Self, VLActionInterval>(static_cast<Self*>(this), zone);
        copy->initWithDuration(this->duration, this->gridSize, waves, this->amplitude);
        return copy;
    }

protected:
    unsigned int waves = 0;

private:
    using VLGridAction::initWithDuration;
};

// Runs an inner action over its own duration and sets the inner action's
// amplitude rate to Self::rateAt(t, rate) before each of its updates.
// Effects without an amplitude ignore the rate.
template <typename Self>
class VLAmplitudeWrapper : public VLActionInterval {
public:
    ~VLAmplitudeWrapper() override;

    // Autoreleased, or null without an action.
    static Self* create(VLActionInterval* action, float duration);
    bool initWithAction(VLActionInterval* action, float duration);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    void startWithTarget(VLNode* node) override;
    // The same wrapper around the inner action's reverse.
    VLActionInterval* reverse() override;

    float getRate() const { return rate; }
    void setRate(float value) { rate = value; }
    VLActionInterval* getInnerAction() const { return innerAction; }

protected:
    float rate = 1;
    VLActionInterval* innerAction = nullptr;
};

// Strength rising from 0 to full: t^rate.
class VLAccelAmplitude : public VLAmplitudeWrapper<VLAccelAmplitude> {
public:
    static float rateAt(float t, float rate);
};

// Strength falling from full to 0: (1 - t)^rate.
class VLDeccelAmplitude : public VLAmplitudeWrapper<VLDeccelAmplitude> {
public:
    static float rateAt(float t, float rate);
};

// Strength rising to full at the middle and back to 0 at the end.
class VLAccelDeccelAmplitude : public VLAmplitudeWrapper<VLAccelDeccelAmplitude> {
public:
    static float rateAt(float t, float rate);
};

// A random whole offset in [-range, range) from the C library's rand(),
// for the shaking effects; 0 (and no draw) when range is 0 or less. Ranges
// past RAND_MAX / 2 shake by RAND_MAX / 2.
int vlShakeOffset(int range);

// Switches the target's active grid off.
class VLStopGrid : public VLActionInstant {
public:
    static VLStopGrid* create();
    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
};

// Marks the target's active grid to be kept by the next grid action(s) of
// its size, their distortion starting from its current shape.
class VLReuseGrid : public VLActionInstant {
public:
    static VLReuseGrid* create(int times);
    bool initWithTimes(int count);
    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;

private:
    int times = 0;
};

}  // namespace vela
