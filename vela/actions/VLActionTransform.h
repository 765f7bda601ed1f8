#pragma once

#include "actions/VLActionInterval.h"
#include "cocoa/VLGeometry.h"

namespace vela {

// Interval actions that change one part of the target's transform over
// their duration: rotation, position (move, jump, Bezier curve), skew and
// scale. Start values are taken at every start, so one action may run again
// from wherever the node then is; *To* actions keep their absolute end
// value apart and aim at it on every start.
//
// Positions stack: before each update a move, jump or curve adds the node's
// own displacement since its previous update (by other actions or by game
// code) to its start, so several of them combine instead of overwriting
// one another.
//
//     node->runAction(VLSpawn::create(VLMoveBy::create(1, vlp(100, 0)), VLRotateTo::create(1, 90), nullptr));

// Turns to an angle the short way round (within one wrap of the start).
class VLRotateTo : public VLActionInterval {
public:
    static VLRotateTo* create(float duration, float angle);
    static VLRotateTo* create(float duration, float angleX, float angleY);
    virtual bool initWithDuration(float duration, float angleX, float angleY);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

private:
    float dstAngleX = 0;
    float dstAngleY = 0;
    float startAngleX = 0;
    float startAngleY = 0;
    float diffAngleX = 0;
    float diffAngleY = 0;
};

class VLRotateBy : public VLActionInterval {
public:
    static VLRotateBy* create(float duration, float angle);
    static VLRotateBy* create(float duration, float angleX, float angleY);
    bool initWithDuration(float duration, float angleX, float angleY);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;
    VLActionInterval* reverse() override;

private:
    float angleX = 0;
    float angleY = 0;
    float startAngleX = 0;
    float startAngleY = 0;
};

class VLMoveBy : public VLActionInterval {
public:
    static VLMoveBy* create(float duration, const VLPoint& delta);
    bool initWithDuration(float duration, const VLPoint& delta);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;
    VLActionInterval* reverse() override;

protected:
    VLPoint positionDelta;
    VLPoint startPosition;
    VLPoint previousPosition;
};

class VLMoveTo : public VLMoveBy {
public:
    static VLMoveTo* create(float duration, const VLPoint& position);
    bool initWithDuration(float duration, const VLPoint& position);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;

private:
    VLPoint endPosition;
};

// Skews to angles; the x skew is reduced modulo 180 at the start, the y
// skew modulo 360.
class VLSkewTo : public VLActionInterval {
public:
    static VLSkewTo* create(float duration, float skewX, float skewY);
    virtual bool initWithDuration(float duration, float skewX, float skewY);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

protected:
    float endSkewX = 0;
    float endSkewY = 0;
    float startSkewX = 0;
    float startSkewY = 0;
    float deltaX = 0;
    float deltaY = 0;
};

class VLSkewBy : public VLSkewTo {
public:
    static VLSkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    bool initWithDuration(float duration, float deltaSkewX, float deltaSkewY) override;

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    VLActionInterval* reverse() override;

private:
    float skewX = 0;
    float skewY = 0;
};

// One parabola of the given height per jump, landing on the straight line
// from the start to start + delta.
class VLJumpBy : public VLActionInterval {
public:
    static VLJumpBy* create(float duration, const VLPoint& delta, float height, unsigned int jumps);
    bool initWithDuration(float duration, const VLPoint& delta, float height, unsigned int jumps);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;
    VLActionInterval* reverse() override;

protected:
    VLPoint startPosition;
    VLPoint delta;
    float height = 0;
    unsigned int jumps = 0;
    VLPoint previousPosition;
};

class VLJumpTo : public VLJumpBy {
public:
    static VLJumpTo* create(float duration, const VLPoint& position, float height, int jumps);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;

private:
    VLPoint endPosition;
};

// A cubic Bezier curve; the start point is implicit, (0, 0) relative to
// where the action starts.
struct vlBezierConfig {
    VLPoint endPosition;
    VLPoint controlPoint_1;
    VLPoint controlPoint_2;
};

class VLBezierBy : public VLActionInterval {
public:
    static VLBezierBy* create(float duration, const vlBezierConfig& config);
    bool initWithDuration(float duration, const vlBezierConfig& config);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;
    VLActionInterval* reverse() override;

protected:
    vlBezierConfig config;  // relative to the start
    VLPoint startPosition;
    VLPoint previousPosition;
};

// Points in the parent's space.
class VLBezierTo : public VLBezierBy {
public:
    static VLBezierTo* create(float duration, const vlBezierConfig& config);
    bool initWithDuration(float duration, const vlBezierConfig& config);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;

private:
    vlBezierConfig toConfig;
};

class VLScaleTo : public VLActionInterval {
public:
    static VLScaleTo* create(float duration, float scale);
    static VLScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

protected:
    float endScaleX = 0;
    float endScaleY = 0;
    float startScaleX = 0;
    float startScaleY = 0;
    float deltaX = 0;
    float deltaY = 0;
};

// The end scales are factors of the start scales.
class VLScaleBy : public VLScaleTo {
public:
    static VLScaleBy* create(float duration, float factor);
    static VLScaleBy* create(float duration, float factorX, float factorY);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    VLActionInterval* reverse() override;
};

}  // namespace vela
