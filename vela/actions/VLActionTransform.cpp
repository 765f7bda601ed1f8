/*
 * Each action maps the progress t to a value for its target, measured from a start read off the
 * node. Init keeps the duration and the wished end or change; startWithTarget reads the node and
 * settles the start, so it has to run before update. Rotation, skew and scale write absolute
 * values and overwrite whatever else set them, while move, jump and curve go through placeStacked
 * and so can share a node. Where a subclass aims differently, its startWithTarget runs the base's
 * first and then replaces the change.
 */
#include "actions/VLActionTransform.h"

#include "base_nodes/VLNode.h"

#include <cmath>

namespace vela {

namespace {

// Reduces the start value modulo `turn` (keeping its sign) and returns the
// change to `end`, wrapped once each way so it takes the short way round.
float shortestChange(float& start, float end, float turn)
{
    // Reducing the start first lets one wrap do for a node that has spun many times: with turn 360
    // a start of 725 becomes 5, and an end of 90 gives 85 instead of -635. The caller has to use
    // the reduced start together with the returned change.
    start = std::fmod(start, turn);
    float change = end - start;
    // From 350 to 10 the change is -340, which the second test makes 20, so the angle runs from
    // 350 to 370. Exactly 180 or -180 stays as it is. At most one wrap is made: an end of 800 from
    // 0 still turns 440.
    if (change > 180) {
        change -= 360;
    }
    if (change < -180) {
        change += 360;
    }
    return change;
}

// Adds the node's own movement since `previous` to `start`, then places the
// node at start + offset.
void placeStacked(VLNode* node, VLPoint& start, VLPoint& previous, const VLPoint& offset)
{
    // Needs previous to hold the position set last, or the node's own at the start. With start (0,
    // 0), previous (10, 0) and a node pushed to (10, 5) by something else, start becomes (0, 5),
    // so an offset of (20, 0) lands on (20, 5) and the push survives.
    start = start + (node->getPosition() - previous);
    previous = start + offset;
    node->setPosition(previous);
}

// One axis of a cubic Bezier curve: 0 at t = 0 and end at t = 1. Halfway, c1 and c2 each weigh
// 0.375 and end 0.125.
float bezierAt(float c1, float c2, float end, float t)
{
    // The curve starts at (0, 0), so the first weight drops out.
    return 3 * t * (1 - t) * (1 - t) * c1 + 3 * t * t * (1 - t) * c2 + std::pow(t, 3.0f) * end;
}

}  // namespace

// ---- rotate ----

VLRotateTo* VLRotateTo::create(float duration, float angle)
{
    return create(duration, angle, angle);
}

VLRotateTo* VLRotateTo::create(float duration, float x, float y)
{
    VLRotateTo* action = new VLRotateTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, x, y));
}

bool VLRotateTo::initWithDuration(float duration, float x, float y)
{
    VLActionInterval::initWithDuration(duration);
    dstAngleX = x;
    dstAngleY = y;
    return true;
}

VLObject* VLRotateTo::copyWithZone(VLZone* zone)
{
    VLRotateTo* copy = vlCopyAction<VLRotateTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, dstAngleX, dstAngleY);
    return copy;
}

void VLRotateTo::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    startAngleX = node->getRotationX();
    // Has to follow the read of the start, which it reduces in place; update adds this change to
    // the reduced value.
    diffAngleX = shortestChange(startAngleX, dstAngleX, 360);
    startAngleY = node->getRotationY();
    diffAngleY = shortestChange(startAngleY, dstAngleY, 360);
}

void VLRotateTo::update(float t)
{
    if (target) {
        target->setRotationX(startAngleX + diffAngleX * t);
        target->setRotationY(startAngleY + diffAngleY * t);
    }
}

VLRotateBy* VLRotateBy::create(float duration, float angle)
{
    return create(duration, angle, angle);
}

VLRotateBy* VLRotateBy::create(float duration, float x, float y)
{
    VLRotateBy* action = new VLRotateBy();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, x, y));
}

bool VLRotateBy::initWithDuration(float duration, float x, float y)
{
    VLActionInterval::initWithDuration(duration);
    angleX = x;
    angleY = y;
    return true;
}

VLObject* VLRotateBy::copyWithZone(VLZone* zone)
{
    VLRotateBy* copy = vlCopyAction<VLRotateBy, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, angleX, angleY);
    return copy;
}

// Takes the start angles as they are, with no reduction and no short way: by 720 the node makes
// two full turns.
void VLRotateBy::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    startAngleX = node->getRotationX();
    startAngleY = node->getRotationY();
}

void VLRotateBy::update(float t)
{
    if (target) {
        target->setRotationX(startAngleX + angleX * t);
        target->setRotationY(startAngleY + angleY * t);
    }
}

VLActionInterval* VLRotateBy::reverse()
{
    return create(duration, -angleX, -angleY);
}

// ---- move ----

VLMoveBy* VLMoveBy::create(float duration, const VLPoint& delta)
{
    VLMoveBy* action = new VLMoveBy();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, delta));
}

bool VLMoveBy::initWithDuration(float duration, const VLPoint& delta)
{
    VLActionInterval::initWithDuration(duration);
    positionDelta = delta;
    return true;
}

VLObject* VLMoveBy::copyWithZone(VLZone* zone)
{
    VLMoveBy* copy = vlCopyAction<VLMoveBy, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, positionDelta);
    return copy;
}

void VLMoveBy::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    // Both begin at the node's position, so the first update finds no outside movement unless
    // something moved the node in between.
    previousPosition = startPosition = node->getPosition();
}

void VLMoveBy::update(float t)
{
    if (target) {
        // Passes the whole offset since the start, not a step, so uneven update intervals still
        // add up to the same end.
        placeStacked(target, startPosition, previousPosition, positionDelta * t);
    }
}

VLActionInterval* VLMoveBy::reverse()
{
    return create(duration, -positionDelta);
}

VLMoveTo* VLMoveTo::create(float duration, const VLPoint& position)
{
    VLMoveTo* action = new VLMoveTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, position));
}

bool VLMoveTo::initWithDuration(float duration, const VLPoint& position)
{
    VLActionInterval::initWithDuration(duration);
    endPosition = position;
    return true;
}

VLObject* VLMoveTo::copyWithZone(VLZone* zone)
{
    VLMoveTo* copy = vlCopyAction<VLMoveTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, endPosition);
    return copy;
}

void VLMoveTo::startWithTarget(VLNode* node)
{
    VLMoveBy::startWithTarget(node);
    // The node still stands at its start here: from (30, 0) to (100, 0) the delta is (70, 0),
    // which the inherited update covers. Movement by others during the run comes on top, so the
    // node can end elsewhere.
    positionDelta = endPosition - node->getPosition();
}

// ---- skew ----

VLSkewTo* VLSkewTo::create(float duration, float x, float y)
{
    VLSkewTo* action = new VLSkewTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, x, y));
}

bool VLSkewTo::initWithDuration(float duration, float x, float y)
{
    VLActionInterval::initWithDuration(duration);
    endSkewX = x;
    endSkewY = y;
    return true;
}

VLObject* VLSkewTo::copyWithZone(VLZone* zone)
{
    VLSkewTo* copy = vlCopyAction<VLSkewTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, endSkewX, endSkewY);
    return copy;
}

void VLSkewTo::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    // The x skew turns modulo 180, unlike the y skew and both rotations.
    startSkewX = node->getSkewX();
    deltaX = shortestChange(startSkewX, endSkewX, 180);
    startSkewY = node->getSkewY();
    deltaY = shortestChange(startSkewY, endSkewY, 360);
}

void VLSkewTo::update(float t)
{
    target->setSkewX(startSkewX + deltaX * t);
    target->setSkewY(startSkewY + deltaY * t);
}

VLSkewBy* VLSkewBy::create(float duration, float x, float y)
{
    VLSkewBy* action = new VLSkewBy();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, x, y));
}

bool VLSkewBy::initWithDuration(float duration, float x, float y)
{
    VLSkewTo::initWithDuration(duration, x, y);
    skewX = x;
    skewY = y;
    return true;
}

VLObject* VLSkewBy::copyWithZone(VLZone* zone)
{
    VLSkewBy* copy = vlCopyAction<VLSkewBy, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, skewX, skewY);
    return copy;
}

void VLSkewBy::startWithTarget(VLNode* node)
{
    VLSkewTo::startWithTarget(node);
    // The base has aimed the short way at the end skews. The full amounts replace that change, so
    // a y skew by 270 from 0 isn't turned into -90; the reduced start stays.
    deltaX = skewX;
    deltaY = skewY;
    endSkewX = startSkewX + skewX;
    endSkewY = startSkewY + skewY;
}

VLActionInterval* VLSkewBy::reverse()
{
    return create(duration, -skewX, -skewY);
}

// ---- jump ----

VLJumpBy* VLJumpBy::create(float duration, const VLPoint& delta, float height, unsigned int jumps)
{
    VLJumpBy* action = new VLJumpBy();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, delta, height, jumps));
}

bool VLJumpBy::initWithDuration(float duration, const VLPoint& by, float jumpHeight, unsigned int count)
{
    VLActionInterval::initWithDuration(duration);
    delta = by;
    height = jumpHeight;
    jumps = count;
    return true;
}

VLObject* VLJumpBy::copyWithZone(VLZone* zone)
{
    VLJumpBy* copy = vlCopyAction<VLJumpBy, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, delta, height, jumps);
    return copy;
}

void VLJumpBy::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    previousPosition = startPosition = node->getPosition();
}

void VLJumpBy::update(float t)
{
    if (!target) {
        return;
    }
    // The progress within the current jump. With 2 jumps, t = 0.25 gives 0.5, the top of the
    // first; at t = 1 the product is whole and the fraction 0.
    float frac = std::fmod(static_cast<float>(jumps) * t, 1.0f);
    // 4 * frac * (1 - frac) peaks at 1 halfway, so height is measured from the sloping line, and
    // at t = 1 only delta.y is left. With 0 jumps the node just follows the line.
    float y = height * 4 * frac * (1 - frac) + delta.y * t;
    placeStacked(target, startPosition, previousPosition, VLPoint(delta.x * t, y));
}

VLActionInterval* VLJumpBy::reverse()
{
    // The height keeps its sign, so the way back arcs to the same side.
    return create(duration, -delta, height, jumps);
}

VLJumpTo* VLJumpTo::create(float duration, const VLPoint& position, float height, int jumps)
{
    VLJumpTo* action = new VLJumpTo();
    // Until the first start the delta holds the destination too.
    action->endPosition = position;
    return vlAutoreleasedIfInit(action,
                                action->initWithDuration(duration, position, height, static_cast<unsigned int>(jumps)));
}

VLObject* VLJumpTo::copyWithZone(VLZone* zone)
{
    VLJumpTo* copy = vlCopyAction<VLJumpTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, endPosition, height, jumps);
    // The inherited init writes only delta, so without this line the copy's start would not know
    // the destination.
    copy->endPosition = endPosition;
    return copy;
}

void VLJumpTo::startWithTarget(VLNode* node)
{
    VLJumpBy::startWithTarget(node);
    // Uses the startPosition the base call has just set, so the order matters. The way to go
    // replaces the absolute point or an earlier run's way; endPosition stays for later starts.
    delta = endPosition - startPosition;
}

// ---- Bezier ----

VLBezierBy* VLBezierBy::create(float duration, const vlBezierConfig& curve)
{
    VLBezierBy* action = new VLBezierBy();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, curve));
}

bool VLBezierBy::initWithDuration(float duration, const vlBezierConfig& curve)
{
    VLActionInterval::initWithDuration(duration);
    config = curve;
    return true;
}

VLObject* VLBezierBy::copyWithZone(VLZone* zone)
{
    VLBezierBy* copy = vlCopyAction<VLBezierBy, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, config);
    return copy;
}

void VLBezierBy::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    previousPosition = startPosition = node->getPosition();
}

void VLBezierBy::update(float t)
{
    if (!target) {
        return;
    }
    VLPoint offset(bezierAt(config.controlPoint_1.x, config.controlPoint_2.x, config.endPosition.x, t),
                   bezierAt(config.controlPoint_1.y, config.controlPoint_2.y, config.endPosition.y, t));
    placeStacked(target, startPosition, previousPosition, offset);
}

VLActionInterval* VLBezierBy::reverse()
{
    // The same curve seen from its far end: the control points swap and all points shift by the
    // old end. End (100, 0) with controls (20, 50) and (70, 30) becomes end (-100, 0) with
    // controls (-30, 30) and (-80, 50).
    vlBezierConfig back;
    back.endPosition = -config.endPosition;
    back.controlPoint_1 = config.controlPoint_2 - config.endPosition;
    back.controlPoint_2 = config.controlPoint_1 - config.endPosition;
    return create(duration, back);
}

VLBezierTo* VLBezierTo::create(float duration, const vlBezierConfig& curve)
{
    VLBezierTo* action = new VLBezierTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, curve));
}

bool VLBezierTo::initWithDuration(float duration, const vlBezierConfig& curve)
{
    VLActionInterval::initWithDuration(duration);
    toConfig = curve;
    return true;
}

VLObject* VLBezierTo::copyWithZone(VLZone* zone)
{
    VLBezierTo* copy = vlCopyAction<VLBezierTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, toConfig);
    return copy;
}

void VLBezierTo::startWithTarget(VLNode* node)
{
    VLBezierBy::startWithTarget(node);
    // Turns the absolute points into offsets from the start: from (50, 0), an end of (150, 0)
    // becomes (100, 0). toConfig is left untouched, so a rerun from elsewhere reaches the same end
    // point.
    config.controlPoint_1 = toConfig.controlPoint_1 - startPosition;
    config.controlPoint_2 = toConfig.controlPoint_2 - startPosition;
    config.endPosition = toConfig.endPosition - startPosition;
}

// ---- scale ----

VLScaleTo* VLScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

VLScaleTo* VLScaleTo::create(float duration, float x, float y)
{
    VLScaleTo* action = new VLScaleTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, x, y));
}

bool VLScaleTo::initWithDuration(float duration, float x, float y)
{
    VLActionInterval::initWithDuration(duration);
    endScaleX = x;
    endScaleY = y;
    return true;
}

VLObject* VLScaleTo::copyWithZone(VLZone* zone)
{
    VLScaleTo* copy = vlCopyAction<VLScaleTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, endScaleX, endScaleY);
    return copy;
}

void VLScaleTo::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    startScaleX = node->getScaleX();
    startScaleY = node->getScaleY();
    deltaX = endScaleX - startScaleX;
    deltaY = endScaleY - startScaleY;
}

void VLScaleTo::update(float t)
{
    if (target) {
        target->setScaleX(startScaleX + deltaX * t);
        target->setScaleY(startScaleY + deltaY * t);
    }
}

VLScaleBy* VLScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

VLScaleBy* VLScaleBy::create(float duration, float x, float y)
{
    VLScaleBy* action = new VLScaleBy();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, x, y));
}

VLObject* VLScaleBy::copyWithZone(VLZone* zone)
{
    VLScaleBy* copy = vlCopyAction<VLScaleBy, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, endScaleX, endScaleY);
    return copy;
}

void VLScaleBy::startWithTarget(VLNode* node)
{
    VLScaleTo::startWithTarget(node);
    // The base took the factors for absolute scales, so its changes are replaced. A start of 2 and
    // a factor of 3 give a change of 4, ending at 6.
    deltaX = startScaleX * endScaleX - startScaleX;
    deltaY = startScaleY * endScaleY - startScaleY;
}

VLActionInterval* VLScaleBy::reverse()
{
    // The inverse factor undoes this one: a scale of 2 grown by 4 to 8 comes back to 2 by 0.25.
    return create(duration, 1 / endScaleX, 1 / endScaleY);
}

}  // namespace vela
