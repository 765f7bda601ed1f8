/*
 * Puts a deformable grid on a node when an effect starts, and gives effects access to its vertices
 * or tiles. VLGridAction asks the virtual getGrid for a new grid and either installs it or keeps
 * the node's current one; the accessors of the 3D and tiled variants then look the grid up through
 * the target. The amplitude wrappers drive another action and set its strength before each update.
 * VLStopGrid and VLReuseGrid are instant actions that work on the grid already on the node, so
 * their place in a sequence decides what they affect.
 */
#include "actions/VLActionGrid.h"

#include "actions/VLActionComposite.h"
#include "base_nodes/VLNode.h"
#include "effects/VLGrid.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace vela {

VLGridAction* VLGridAction::create(float duration, const VLSize& gridSize)
{
    VLGridAction* action = new VLGridAction();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, gridSize));
}

bool VLGridAction::initWithDuration(float duration, const VLSize& size)
{
    // Written as a negated condition so that a NaN size is refused as well. 0 x 0 passes, 2.5 x 4
    // and -1 x 3 do not.
    VL_RETURN_FALSE_IF(!(size.width >= 0 && size.height >= 0 && size.width == floorf(size.width) &&
                         size.height == floorf(size.height)),
                       "grid action: the grid size must be whole tiles, not %g x %g", size.width, size.height);
    if (!VLActionInterval::initWithDuration(duration)) {
        return false;
    }
    gridSize = size;
    return true;
}

VLObject* VLGridAction::copyWithZone(VLZone* zone)
{
    VLGridAction* copy = vlCopyAction<VLGridAction, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, gridSize);
    return copy;
}

// Subclasses return a new grid here. With the base's null, starting the action leaves the node
// without a grid.
VLGridBase* VLGridAction::getGrid()
{
    return nullptr;
}

void VLGridAction::startWithTarget(VLNode* node)
{
    // Comes first because it records the target, through which the vertex and tile accessors find
    // the grid.
    VLActionInterval::startWithTarget(node);
    VLGridBase* fresh = getGrid();
    VLGridBase* current = node->getGrid();
    // A grid marked for reuse is kept only when this action's vertex loops
    // fit it; any other grid is replaced, so nothing is written outside it.
    if (current && current->getReuseGrid() > 0 && current->isActive() && fresh && typeid(*current) == typeid(*fresh) &&
        current->getGridSize().width == gridSize.width && current->getGridSize().height == gridSize.height) {
        current->reuse();
        return;
    }
    // Switched off while the node still holds it; the borrowed pointer is not used after setGrid.
    if (current && current->isActive()) {
        current->setActive(false);
    }
    node->setGrid(fresh);
    if (fresh) {
        fresh->setActive(true);
    }
}

// Wraps this very object, not a copy, so an action and its reverse must not run at the same time.
// At t = 0.25 the action gets update(0.75).
VLActionInterval* VLGridAction::reverse()
{
    return VLReverseTime::create(this);
}

VLGridBase* VLGrid3DAction::getGrid()
{
    return VLGrid3D::create(gridSize);
}

// Looked up on each call, since another action may have replaced the node's grid in the meantime.
// Null without a target, without a grid or with a grid of another kind; reads then give zeros and
// writes are dropped.
VLGrid3D* VLGrid3DAction::targetGrid()
{
    return target ? dynamic_cast<VLGrid3D*>(target->getGrid()) : nullptr;
}

vlVertex3F VLGrid3DAction::vertex(const VLPoint& pos)
{
    VLGrid3D* grid = targetGrid();
    return grid ? grid->vertex(pos) : vlVertex3F{0, 0, 0};
}

vlVertex3F VLGrid3DAction::originalVertex(const VLPoint& pos)
{
    VLGrid3D* grid = targetGrid();
    return grid ? grid->originalVertex(pos) : vlVertex3F{0, 0, 0};
}

void VLGrid3DAction::setVertex(const VLPoint& pos, const vlVertex3F& value)
{
    if (VLGrid3D* grid = targetGrid()) {
        grid->setVertex(pos, value);
    }
}

VLGridBase* VLTiledGrid3DAction::getGrid()
{
    return VLTiledGrid3D::create(gridSize);
}

// Same lookup for tiled grids: a plain VLGrid3D on the node counts as no grid.
VLTiledGrid3D* VLTiledGrid3DAction::targetGrid()
{
    return target ? dynamic_cast<VLTiledGrid3D*>(target->getGrid()) : nullptr;
}

vlQuad3 VLTiledGrid3DAction::tile(const VLPoint& pos)
{
    VLTiledGrid3D* grid = targetGrid();
    return grid ? grid->tile(pos) : vlQuad3{};
}

vlQuad3 VLTiledGrid3DAction::originalTile(const VLPoint& pos)
{
    VLTiledGrid3D* grid = targetGrid();
    return grid ? grid->originalTile(pos) : vlQuad3{};
}

void VLTiledGrid3DAction::setTile(const VLPoint& pos, const vlQuad3& coords)
{
    if (VLTiledGrid3D* grid = targetGrid()) {
        grid->setTile(pos, coords);
    }
}

template <typename Self>
VLAmplitudeWrapper<Self>::~VLAmplitudeWrapper()
{
    vlReleaseNull(innerAction);
}

template <typename Self>
Self* VLAmplitudeWrapper<Self>::create(VLActionInterval* action, float duration)
{
    Self* wrapper = new Self();
    return vlAutoreleasedIfInit(wrapper, wrapper->initWithAction(action, duration));
}

// The wrapper has its own duration, independent of the inner action's: a 2 second action in a 5
// second wrapper gets update(0.5) after 2.5 seconds.
template <typename Self>
bool VLAmplitudeWrapper<Self>::initWithAction(VLActionInterval* action, float duration)
{
    VL_RETURN_FALSE_IF(!action, "amplitude action: no action to wrap");
    if (!VLActionInterval::initWithDuration(duration)) {
        return false;
    }
    rate = 1;
    vlSetRetained(innerAction, action);
    return true;
}

template <typename Self>
VLObject* VLAmplitudeWrapper<Self>::copyWithZone(VLZone* zone)
{
    Self* copy = vlCopyAction<Self, VLActionInterval>(static_cast<Self*>(this), zone);
    // copy() hands over a reference; initWithAction takes its own, so this one is released
    // afterwards. The copy starts with rate 1, which initWithAction sets.
    auto* inner = static_cast<VLActionInterval*>(innerAction->copy());
    copy->initWithAction(inner, duration);
    inner->release();
    return copy;
}

template <typename Self>
void VLAmplitudeWrapper<Self>::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    innerAction->startWithTarget(node);
}

template <typename Self>
void VLAmplitudeWrapper<Self>::update(float t)
{
    // Has to precede the update, which works with the amplitude rate set at that moment.
    // Self::rateAt is bound at compile time, so a wrapper type only supplies that static function.
    innerAction->setAmplitudeRate(Self::rateAt(t, rate));
    innerAction->update(t);
}

template <typename Self>
VLActionInterval* VLAmplitudeWrapper<Self>::reverse()
{
    return create(innerAction->reverse(), duration);
}

// Grows from 0 to 1: with rate 2, t = 0.5 gives 0.25.
float VLAccelAmplitude::rateAt(float t, float rate)
{
    return powf(t, rate);
}

// Falls from 1 to 0: with rate 2, t = 0.5 gives 0.25 and t = 0.25 gives 0.5625.
float VLDeccelAmplitude::rateAt(float t, float rate)
{
    return powf(1 - t, rate);
}

float VLAccelDeccelAmplitude::rateAt(float t, float rate)
{
    // Rises to 1 at the middle and falls back: t = 0.25 and t = 0.75 both give 0.5.
    const float f = t <= 0.5f ? 2 * t : 2 - 2 * t;
    return powf(f, rate);
}

// The member templates are defined in this source file, so a new wrapper type needs its own line
// here to link elsewhere.
template class VLAmplitudeWrapper<VLAccelAmplitude>;
template class VLAmplitudeWrapper<VLDeccelAmplitude>;
template class VLAmplitudeWrapper<VLAccelDeccelAmplitude>;

// A random whole offset from -range up to range - 1: a range of 3 gives -3 to 2. The early return
// also keeps the modulo from dividing by zero.
int vlShakeOffset(int range)
{
    if (range <= 0) {
        return 0;
    }
    // Capped so that the doubled range neither overflows nor passes what rand() reaches.
    range = std::min(range, RAND_MAX / 2);
    return (rand() % (range * 2)) - range;
}

VLStopGrid* VLStopGrid::create()
{
    auto* action = new VLStopGrid();
    action->autorelease();
    return action;
}

VLObject* VLStopGrid::copyWithZone(VLZone* zone)
{
    return vlCopyAction<VLStopGrid, VLActionInstant>(this, zone);
}

// The grid is only switched off and stays on the node. A later VLGridAction will not reuse it, as
// reuse needs an active grid.
void VLStopGrid::startWithTarget(VLNode* node)
{
    VLActionInstant::startWithTarget(node);
    VLGridBase* grid = node->getGrid();
    if (grid && grid->isActive()) {
        grid->setActive(false);
    }
}

VLReuseGrid* VLReuseGrid::create(int times)
{
    auto* action = new VLReuseGrid();
    return vlAutoreleasedIfInit(action, action->initWithTimes(times));
}

bool VLReuseGrid::initWithTimes(int count)
{
    times = count;
    return true;
}

VLObject* VLReuseGrid::copyWithZone(VLZone* zone)
{
    VLReuseGrid* copy = vlCopyAction<VLReuseGrid, VLActionInstant>(this, zone);
    copy->initWithTimes(times);
    return copy;
}

// Adds to the count, so reuses of 1 and 2 in a row leave 3. It must run while the grid is active,
// before the grid action that is to reuse it.
void VLReuseGrid::startWithTarget(VLNode* node)
{
    VLActionInstant::startWithTarget(node);
    VLGridBase* grid = node->getGrid();
    if (grid && grid->isActive()) {
        grid->setReuseGrid(grid->getReuseGrid() + times);
    }
}

}  // namespace vela
