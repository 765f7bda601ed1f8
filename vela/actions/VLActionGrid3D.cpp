/*
 * Distorts a node's picture by moving the vertices of the mesh it is captured into, with offsets
 * worked out from the rest positions, so one frame's distortion is not added to the next. An
 * action is created and initialised first; startWithTarget then gives the target its grid, and
 * only after that can update read or write vertices. Full-mesh effects pass a small lambda to
 * rebuildVertices, while the flips and the liquid effect write chosen vertices themselves. Effects
 * with an amplitude read it through scaledAmplitude in each update, which is how a wrapper's
 * changing rate reaches them.
 */
#include "actions/VLActionGrid3D.h"

#include "base_nodes/VLNode.h"
#include "platform/VLCommon.h"
#include "support/VLPointMath.h"

#include <cmath>

namespace vela {

namespace {
constexpr float kPi = 3.14159274f;
constexpr float kHalfPi = 1.57079637f;

// The phase of a wave effect at progress t.
float phase(float t, unsigned int waves)
{
    // One run makes as many full sine turns as there are waves: with waves = 4, t = 0.25 gives 2
    // pi, one turn, and t = 1 gives 8 pi. The count is whole, so the last frame has the shape of
    // the first while the amplitude holds.
    return kPi * t * waves * 2;
}
}  // namespace

void VLWaves3D::update(float t)
{
    const float a = scaledAmplitude();
    // Vertices with the same x + y get the same offset, and 0.01 radians per unit puts the crests
    // about 628 units of x + y apart. This part does not depend on t, so the mesh is already wavy
    // at t = 0.
    rebuildVertices([&](int, int, vlVertex3F& v) { v.z += sinf(phase(t, waves) + (v.x + v.y) * 0.01f) * a; });
}

VLFlipX3D* VLFlipX3D::create(float duration)
{
    auto* action = new VLFlipX3D();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration));
}

bool VLFlipX3D::initWithDuration(float duration)
{
    // A 1 x 1 grid has just the four vertices (0, 0) to (1, 1), the ones flip writes.
    return VLGridAction::initWithDuration(duration, VLSize(1, 1));
}

bool VLFlipX3D::initWithSize(const VLSize& size, float duration)
{
    // On a finer grid flip would move the corners of a single tile and leave the rest of the
    // picture in place.
    VL_RETURN_FALSE_IF(size.width != 1 || size.height != 1, "flip: the grid must be 1 x 1, not %g x %g", size.width,
                       size.height);
    return VLGridAction::initWithDuration(duration, size);
}

VLObject* VLFlipX3D::copyWithZone(VLZone* zone)
{
    VLFlipX3D* copy = vlCopyAction<VLFlipX3D, VLActionInterval>(this, zone);
    copy->initWithSize(gridSize, duration);
    return copy;
}

void VLFlipX3D::update(float t)
{
    // Column 0 against column 1, as the sides lie when x grows with the column; flip swaps the
    // pairs when it does not.
    static const VLPoint low[2] = {VLPoint(0, 0), VLPoint(0, 1)};
    static const VLPoint high[2] = {VLPoint(1, 0), VLPoint(1, 1)};
    flip(t, &vlVertex3F::x, low, high);
}

void VLFlipX3D::flip(float t, float vlVertex3F::*coordinate, const VLPoint (&normalLow)[2],
                     const VLPoint (&normalHigh)[2])
{
    // With s = 100 and t = 0.5, mx is 0.707 and diff 29.3: the low side stands at 29.3, the high
    // side at 70.7, and dz is 25. The sides meet at 50 when t = 2/3, and at t = 1 mx is about 0,
    // so they have changed places. Halving the angle is what lets mx fall once from 1 to 0 while
    // mz rises and falls.
    const float angle = kPi * t;
    const float mz = sinf(angle);
    const float mx = cosf(angle / 2);
    // The side with the smaller rest coordinate is the low one, whichever
    // way round the picture lies.
    const float far = originalVertex(VLPoint(1, 1)).*coordinate;
    const float near = originalVertex(VLPoint(0, 0)).*coordinate;
    const bool normal = far > near;
    const VLPoint(&low)[2] = normal ? normalLow : normalHigh;
    const VLPoint(&high)[2] = normal ? normalHigh : normalLow;
    const float s = normal ? far : near;
    const float diff = s - s * mx;
    const float dz = fabsf(floorf(s * mz * 0.25f));
    for (const VLPoint& pos : low) {
        vlVertex3F v = originalVertex(pos);
        // Written outright, not shifted, so the low side's rest coordinate is taken to be 0; the
        // high side below moves relative to its rest place.
        v.*coordinate = diff;
        v.z += dz;
        setVertex(pos, v);
    }
    for (const VLPoint& pos : high) {
        vlVertex3F v = originalVertex(pos);
        v.*coordinate -= diff;
        v.z -= dz;
        setVertex(pos, v);
    }
}

VLFlipY3D* VLFlipY3D::create(float duration)
{
    auto* action = new VLFlipY3D();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration));
}

VLObject* VLFlipY3D::copyWithZone(VLZone* zone)
{
    VLFlipY3D* copy = vlCopyAction<VLFlipY3D, VLActionInterval>(this, zone);
    copy->initWithSize(gridSize, duration);
    return copy;
}

void VLFlipY3D::update(float t)
{
    // Rows take the place of columns here; the turning itself is the same as for x.
    static const VLPoint low[2] = {VLPoint(0, 0), VLPoint(1, 0)};
    static const VLPoint high[2] = {VLPoint(0, 1), VLPoint(1, 1)};
    flip(t, &vlVertex3F::y, low, high);
}

VLLens3D* VLLens3D::create(float duration, const VLSize& gridSize, const VLPoint& position, float radius)
{
    auto* action = new VLLens3D();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize, position, radius));
}

bool VLLens3D::initWithDuration(float duration, const VLSize& size, const VLPoint& pos, float r)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    position = VLPoint(-1, -1);
    setPosition(pos);
    radius = r;
    lensEffect = 0.7f;
    // Set outright, because setPosition leaves the flag alone when the point equals the (-1, -1)
    // stored just above.
    dirty = true;
    return true;
}

VLObject* VLLens3D::copyWithZone(VLZone* zone)
{
    VLLens3D* copy = vlCopyAction<VLLens3D, VLActionInterval>(this, zone);
    // Going through the initialiser leaves the copy dirty, so it computes the lens in its own
    // first update.
    copy->initWithDuration(duration, gridSize, position, radius);
    return copy;
}

void VLLens3D::setPosition(const VLPoint& pos)
{
    if (!pos.equals(position)) {
        position = pos;
        dirty = true;
    }
}

void VLLens3D::update(float)
{
    // A clean lens writes nothing, and the grid keeps the vertices written earlier.
    if (!dirty) {
        return;
    }
    rebuildVertices([&](int, int, vlVertex3F& v) {
        const float d = vlpDistance(position, VLPoint(v.x, v.y));
        // These bounds keep q between 0 and 1, so the logarithm is finite, and they rule out a
        // division by a zero radius.
        if (d < radius && d > 0) {
            const float q = (radius - d) / radius;
            // This is q to the power lensEffect, times the radius. With radius 100, d = 50 and
            // lensEffect 0.7, q is 0.5, newR about 61.6 and the z offset about 43.
            const float newR = expf(lensEffect * logf(q)) * radius;
            v.z += (concave ? -1 : 1) * newR * lensEffect;
        }
    });
    dirty = false;
}

VLRipple3D* VLRipple3D::create(float duration, const VLSize& gridSize, const VLPoint& position, float radius,
                               unsigned int waves, float amplitude)
{
    auto* action = new VLRipple3D();
    return vlAutoreleasedIfInit(action,
                                action->initWithDuration(duration, gridSize, position, radius, waves, amplitude));
}

bool VLRipple3D::initWithDuration(float duration, const VLSize& size, const VLPoint& pos, float r, unsigned int count,
                                  float height)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    position = pos;
    radius = r;
    waves = count;
    amplitude = height;
    amplitudeRate = 1;
    return true;
}

VLObject* VLRipple3D::copyWithZone(VLZone* zone)
{
    VLRipple3D* copy = vlCopyAction<VLRipple3D, VLActionInterval>(this, zone);
    // The initialiser sets amplitudeRate to 1, so a rate set by a wrapper is not carried into the
    // copy.
    copy->initWithDuration(duration, gridSize, position, radius, waves, amplitude);
    return copy;
}

void VLRipple3D::update(float t)
{
    const float a = scaledAmplitude();
    rebuildVertices([&](int, int, vlVertex3F& v) {
        const float d = vlpDistance(position, VLPoint(v.x, v.y));
        // A distance is never negative, so passing this test also means the radius is above 0 and
        // can be divided by.
        if (d < radius) {
            const float r = radius - d;
            // Squared fading: 1 at the centre, 0.25 halfway out, near 0 at the rim, so the ripple
            // joins the still part without a step. As r shrinks outwards, the rings travel away
            // from the centre as t grows.
            const float weight = (r / radius) * (r / radius);
            v.z += sinf(phase(t, waves) + r * 0.1f) * a * weight;
        }
    });
}

VLShaky3D* VLShaky3D::create(float duration, const VLSize& gridSize, int range, bool shakeZ)
{
    auto* action = new VLShaky3D();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize, range, shakeZ));
}

bool VLShaky3D::initWithDuration(float duration, const VLSize& size, int shake, bool z)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    range = shake;
    shakeZ = z;
    return true;
}

VLObject* VLShaky3D::copyWithZone(VLZone* zone)
{
    VLShaky3D* copy = vlCopyAction<VLShaky3D, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize, range, shakeZ);
    return copy;
}

void VLShaky3D::update(float)
{
    // Progress plays no part: each update draws new offsets from the rest mesh, so the jitter
    // never drifts. Each vertex takes its own draws, with one more when z shakes too.
    rebuildVertices([&](int, int, vlVertex3F& v) {
        v.x += vlShakeOffset(range);
        v.y += vlShakeOffset(range);
        if (shakeZ) {
            v.z += vlShakeOffset(range);
        }
    });
}

void VLLiquid::update(float t)
{
    const float a = scaledAmplitude();
    // The border is never written, so the outline stays in place.
    for (int i = 1; i < gridSize.width; ++i) {
        // A grid of one column or one row has no inner vertices, so nothing is written.
        for (int j = 1; j < gridSize.height; ++j) {
            const VLPoint pos(i, j);
            vlVertex3F v = originalVertex(pos);
            // Each coordinate drives its own sine, so the picture stretches and squeezes along
            // each axis. The y line still sees the rest y, as only x has changed.
            v.x += sinf(phase(t, waves) + v.x * 0.01f) * a;
            v.y += sinf(phase(t, waves) + v.y * 0.01f) * a;
            setVertex(pos, v);
        }
    }
}

VLWaves* VLWaves::create(float duration, const VLSize& gridSize, unsigned int waves, float amplitude, bool horizontal,
                         bool vertical)
{
    auto* action = new VLWaves();
    return vlAutoreleasedIfInit(action,
                                action->initWithDuration(duration, gridSize, waves, amplitude, horizontal, vertical));
}

// The horizontal flag comes before the vertical one, the reverse of the order of the fields;
// swapped arguments would compile without complaint.
bool VLWaves::initWithDuration(float duration, const VLSize& size, unsigned int count, float height, bool h, bool v)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    waves = count;
    amplitude = height;
    amplitudeRate = 1;
    horizontal = h;
    vertical = v;
    return true;
}

VLObject* VLWaves::copyWithZone(VLZone* zone)
{
    VLWaves* copy = vlCopyAction<VLWaves, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize, waves, amplitude, horizontal, vertical);
    return copy;
}

void VLWaves::update(float t)
{
    const float a = scaledAmplitude();
    rebuildVertices([&](int, int, vlVertex3F& v) {
        if (vertical) {
            v.x += sinf(phase(t, waves) + v.y * 0.01f) * a;
        }
        // From the x the vertical wave has already moved.
        if (horizontal) {
            v.y += sinf(phase(t, waves) + v.x * 0.01f) * a;
        }
    });
}

VLTwirl* VLTwirl::create(float duration, const VLSize& gridSize, VLPoint position, unsigned int twirls, float amplitude)
{
    auto* action = new VLTwirl();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize, position, twirls, amplitude));
}

bool VLTwirl::initWithDuration(float duration, const VLSize& size, VLPoint pos, unsigned int count, float height)
{
    if (!VLGridAction::initWithDuration(duration, size)) {
        return false;
    }
    position = pos;
    twirls = count;
    amplitude = height;
    amplitudeRate = 1;
    return true;
}

VLObject* VLTwirl::copyWithZone(VLZone* zone)
{
    VLTwirl* copy = vlCopyAction<VLTwirl, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize, position, twirls, amplitude);
    return copy;
}

void VLTwirl::update(float t)
{
    const float a = scaledAmplitude();
    const float halfW = gridSize.width / 2;
    const float halfH = gridSize.height / 2;
    const VLPoint c = position;
    rebuildVertices([&](int i, int j, vlVertex3F& v) {
        // The angle grows with the distance from the grid's middle, in grid units.
        const float di = i - halfW;
        const float dj = j - halfH;
        // The cosine starts a quarter turn in, so the twist is about 0 at both ends of the run.
        // With twirls = 1, t = 0.25 and a = 2, a vertex 5 grid units from the middle turns by 5 x
        // -1 x 0.2 = -1 radian.
        const float angle = sqrtf(di * di + dj * dj) * cosf(kHalfPi + phase(t, twirls)) * (a * 0.1f);
        const float dx = v.x - c.x;
        const float dy = v.y - c.y;
        // Rotates around the position, which need not be the grid's middle that sets the angle.
        // Both differences are taken beforehand because v.x is overwritten before v.y is computed.
        v.x = c.x + cosf(angle) * dx + sinf(angle) * dy;
        v.y = c.y + cosf(angle) * dy - sinf(angle) * dx;
    });
}

}  // namespace vela
