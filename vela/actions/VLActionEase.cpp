#include "actions/VLActionEase.h"

#include "base_nodes/VLNode.h"

#include <cmath>

namespace vela {

namespace {

constexpr float kPi = 3.14159265358979f;  // 3.14159274 as a float
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;

template <typename T, typename... Parameter>
T* createEase(VLActionInterval* action, Parameter... parameter)
{
    T* ease = new T();
    return vlAutoreleasedIfInit(ease, ease->initWithAction(action, parameter...));
}

// The derived eases copy their inner action and parameter but, unlike the
// base ease, not the tag.
template <typename T, typename... Parameter>
VLObject* copyEase(VLZone* zone, VLActionInterval* inner, Parameter... parameter)
{
    T* copy = vlCopyObjectOrNew<T>(zone);
    copy->initWithAction(vlAutoreleasedCopy(inner), parameter...);
    return copy;
}

// The In curve of the springing eases for u = t - 1 (u <= 0).
float elasticIn(float u, float period)
{
    float s = period / 4;
    return -std::exp2(10 * u) * std::sin((u - s) * kTwoPi / period);
}

// The Out curve of the springing eases for t >= 0, less its final + 1.
float elasticOut(float t, float period)
{
    float s = period / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / period);
}

}  // namespace

// ---- base ----

VLActionEase::~VLActionEase()
{
    vlReleaseNull(innerAction);
}

VLActionEase* VLActionEase::create(VLActionInterval* action)
{
    return createEase<VLActionEase>(action);
}

bool VLActionEase::initWithAction(VLActionInterval* action)
{
    initWithDuration(action->getDuration());
    vlSetRetained(innerAction, action);
    return true;
}

VLObject* VLActionEase::copyWithZone(VLZone* zone)
{
    VLActionEase* copy = vlCopyAction<VLActionEase, VLActionInterval>(this, zone);
    copy->initWithAction(vlAutoreleasedCopy(innerAction));
    return copy;
}

void VLActionEase::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    innerAction->startWithTarget(node);
}

void VLActionEase::stop()
{
    innerAction->stop();
    VLActionInterval::stop();
}

void VLActionEase::update(float t)
{
    innerAction->update(t);
}

VLActionInterval* VLActionEase::reverse()
{
    return create(innerAction->reverse());
}

VLActionInterval* VLActionEase::getInnerAction()
{
    return innerAction;
}

// ---- rate ----

VLEaseRateAction* VLEaseRateAction::create(VLActionInterval* action, float rate)
{
    return createEase<VLEaseRateAction>(action, rate);
}

bool VLEaseRateAction::initWithAction(VLActionInterval* action, float value)
{
    VLActionEase::initWithAction(action);
    rate = value;
    return true;
}

VLObject* VLEaseRateAction::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseRateAction>(zone, innerAction, rate);
}

VLActionInterval* VLEaseRateAction::reverse()
{
    return create(innerAction->reverse(), 1 / rate);
}

VLEaseIn* VLEaseIn::create(VLActionInterval* action, float rate)
{
    return createEase<VLEaseIn>(action, rate);
}

VLObject* VLEaseIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseIn>(zone, innerAction, rate);
}

void VLEaseIn::update(float t)
{
    innerAction->update(std::pow(t, rate));
}

VLActionInterval* VLEaseIn::reverse()
{
    return create(innerAction->reverse(), 1 / rate);
}

VLEaseOut* VLEaseOut::create(VLActionInterval* action, float rate)
{
    return createEase<VLEaseOut>(action, rate);
}

VLObject* VLEaseOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseOut>(zone, innerAction, rate);
}

void VLEaseOut::update(float t)
{
    innerAction->update(rate == 0 ? t : std::pow(t, 1 / rate));
}

VLActionInterval* VLEaseOut::reverse()
{
    return create(innerAction->reverse(), 1 / rate);
}

VLEaseInOut* VLEaseInOut::create(VLActionInterval* action, float rate)
{
    return createEase<VLEaseInOut>(action, rate);
}

VLObject* VLEaseInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseInOut>(zone, innerAction, rate);
}

void VLEaseInOut::update(float t)
{
    float u = t * 2;
    innerAction->update(u < 1 ? 0.5f * std::pow(u, rate) : 1.0f - 0.5f * std::pow(2 - u, rate));
}

VLActionInterval* VLEaseInOut::reverse()
{
    return create(innerAction->reverse(), rate);
}

// ---- exponential ----

VLEaseExponentialIn* VLEaseExponentialIn::create(VLActionInterval* action)
{
    return createEase<VLEaseExponentialIn>(action);
}

VLObject* VLEaseExponentialIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseExponentialIn>(zone, innerAction);
}

void VLEaseExponentialIn::update(float t)
{
    innerAction->update(t == 0 ? 0 : std::exp2(10 * (t - 1)) - 0.001f);
}

VLActionInterval* VLEaseExponentialIn::reverse()
{
    return VLEaseExponentialOut::create(innerAction->reverse());
}

VLEaseExponentialOut* VLEaseExponentialOut::create(VLActionInterval* action)
{
    return createEase<VLEaseExponentialOut>(action);
}

VLObject* VLEaseExponentialOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseExponentialOut>(zone, innerAction);
}

void VLEaseExponentialOut::update(float t)
{
    innerAction->update(t == 1 ? 1 : 1 - std::exp2(-10 * t));
}

VLActionInterval* VLEaseExponentialOut::reverse()
{
    return VLEaseExponentialIn::create(innerAction->reverse());
}

VLEaseExponentialInOut* VLEaseExponentialInOut::create(VLActionInterval* action)
{
    return createEase<VLEaseExponentialInOut>(action);
}

VLObject* VLEaseExponentialInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseExponentialInOut>(zone, innerAction);
}

void VLEaseExponentialInOut::update(float t)
{
    float u = t * 2;
    innerAction->update(u < 1 ? 0.5f * std::exp2(10 * (u - 1)) : 0.5f * (2 - std::exp2(-10 * (u - 1))));
}

VLActionInterval* VLEaseExponentialInOut::reverse()
{
    return create(innerAction->reverse());
}

// ---- sine ----

VLEaseSineIn* VLEaseSineIn::create(VLActionInterval* action)
{
    return createEase<VLEaseSineIn>(action);
}

VLObject* VLEaseSineIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseSineIn>(zone, innerAction);
}

void VLEaseSineIn::update(float t)
{
    innerAction->update(1 - std::cos(t * kHalfPi));
}

VLActionInterval* VLEaseSineIn::reverse()
{
    return VLEaseSineOut::create(innerAction->reverse());
}

VLEaseSineOut* VLEaseSineOut::create(VLActionInterval* action)
{
    return createEase<VLEaseSineOut>(action);
}

VLObject* VLEaseSineOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseSineOut>(zone, innerAction);
}

void VLEaseSineOut::update(float t)
{
    innerAction->update(std::sin(t * kHalfPi));
}

VLActionInterval* VLEaseSineOut::reverse()
{
    return VLEaseSineIn::create(innerAction->reverse());
}

VLEaseSineInOut* VLEaseSineInOut::create(VLActionInterval* action)
{
    return createEase<VLEaseSineInOut>(action);
}

VLObject* VLEaseSineInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseSineInOut>(zone, innerAction);
}

void VLEaseSineInOut::update(float t)
{
    innerAction->update(-0.5f * (std::cos(kPi * t) - 1));
}

VLActionInterval* VLEaseSineInOut::reverse()
{
    return create(innerAction->reverse());
}

// ---- elastic ----

VLEaseElastic* VLEaseElastic::create(VLActionInterval* action, float period)
{
    return createEase<VLEaseElastic>(action, period);
}

bool VLEaseElastic::initWithAction(VLActionInterval* action, float value)
{
    VLActionEase::initWithAction(action);
    period = value;
    return true;
}

VLObject* VLEaseElastic::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseElastic>(zone, innerAction, period);
}

VLActionInterval* VLEaseElastic::reverse()
{
    return nullptr;
}

VLEaseElasticIn* VLEaseElasticIn::create(VLActionInterval* action, float period)
{
    return createEase<VLEaseElasticIn>(action, period);
}

VLObject* VLEaseElasticIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseElasticIn>(zone, innerAction, period);
}

void VLEaseElasticIn::update(float t)
{
    // The curve divides by the period: 0 leaves t as it is.
    innerAction->update(t == 0 || t == 1 || period == 0 ? t : elasticIn(t - 1, period));
}

VLActionInterval* VLEaseElasticIn::reverse()
{
    return VLEaseElasticOut::create(innerAction->reverse(), period);
}

VLEaseElasticOut* VLEaseElasticOut::create(VLActionInterval* action, float period)
{
    return createEase<VLEaseElasticOut>(action, period);
}

VLObject* VLEaseElasticOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseElasticOut>(zone, innerAction, period);
}

void VLEaseElasticOut::update(float t)
{
    innerAction->update(t == 0 || t == 1 || period == 0 ? t : elasticOut(t, period) + 1);
}

VLActionInterval* VLEaseElasticOut::reverse()
{
    return VLEaseElasticIn::create(innerAction->reverse(), period);
}

VLEaseElasticInOut* VLEaseElasticInOut::create(VLActionInterval* action, float period)
{
    return createEase<VLEaseElasticInOut>(action, period);
}

VLObject* VLEaseElasticInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseElasticInOut>(zone, innerAction, period);
}

void VLEaseElasticInOut::update(float t)
{
    if (t == 0 || t == 1) {
        innerAction->update(t);
        return;
    }
    if (period == 0) {
        period = 0.3f * 1.5f;
    }
    float u = t * 2 - 1;
    innerAction->update(u < 0 ? 0.5f * elasticIn(u, period) : elasticOut(u, period) * 0.5f + 1);
}

VLActionInterval* VLEaseElasticInOut::reverse()
{
    return create(innerAction->reverse(), period);
}

// ---- bounce ----

VLEaseBounce* VLEaseBounce::create(VLActionInterval* action)
{
    return createEase<VLEaseBounce>(action);
}

VLObject* VLEaseBounce::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBounce>(zone, innerAction);
}

VLActionInterval* VLEaseBounce::reverse()
{
    return create(innerAction->reverse());
}

float VLEaseBounce::bounceTime(float t)
{
    // The thresholds compare in double, the rest is float.
    if (t < 1 / 2.75) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

VLEaseBounceIn* VLEaseBounceIn::create(VLActionInterval* action)
{
    return createEase<VLEaseBounceIn>(action);
}

VLObject* VLEaseBounceIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBounceIn>(zone, innerAction);
}

void VLEaseBounceIn::update(float t)
{
    innerAction->update(1 - bounceTime(1 - t));
}

VLActionInterval* VLEaseBounceIn::reverse()
{
    return VLEaseBounceOut::create(innerAction->reverse());
}

VLEaseBounceOut* VLEaseBounceOut::create(VLActionInterval* action)
{
    return createEase<VLEaseBounceOut>(action);
}

VLObject* VLEaseBounceOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBounceOut>(zone, innerAction);
}

void VLEaseBounceOut::update(float t)
{
    innerAction->update(bounceTime(t));
}

VLActionInterval* VLEaseBounceOut::reverse()
{
    return VLEaseBounceIn::create(innerAction->reverse());
}

VLEaseBounceInOut* VLEaseBounceInOut::create(VLActionInterval* action)
{
    return createEase<VLEaseBounceInOut>(action);
}

VLObject* VLEaseBounceInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBounceInOut>(zone, innerAction);
}

void VLEaseBounceInOut::update(float t)
{
    innerAction->update(t < 0.5f ? (1 - bounceTime(1 - t * 2)) * 0.5f : bounceTime(t * 2 - 1) * 0.5f + 0.5f);
}

VLActionInterval* VLEaseBounceInOut::reverse()
{
    return create(innerAction->reverse());
}

// ---- back ----

VLEaseBackIn* VLEaseBackIn::create(VLActionInterval* action)
{
    return createEase<VLEaseBackIn>(action);
}

VLObject* VLEaseBackIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBackIn>(zone, innerAction);
}

void VLEaseBackIn::update(float t)
{
    innerAction->update(t * t * ((kBackOvershoot + 1) * t - kBackOvershoot));
}

VLActionInterval* VLEaseBackIn::reverse()
{
    return VLEaseBackOut::create(innerAction->reverse());
}

VLEaseBackOut* VLEaseBackOut::create(VLActionInterval* action)
{
    return createEase<VLEaseBackOut>(action);
}

VLObject* VLEaseBackOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBackOut>(zone, innerAction);
}

void VLEaseBackOut::update(float t)
{
    float u = t - 1;
    innerAction->update(u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1);
}

VLActionInterval* VLEaseBackOut::reverse()
{
    return VLEaseBackIn::create(innerAction->reverse());
}

VLEaseBackInOut* VLEaseBackInOut::create(VLActionInterval* action)
{
    return createEase<VLEaseBackInOut>(action);
}

VLObject* VLEaseBackInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBackInOut>(zone, innerAction);
}

void VLEaseBackInOut::update(float t)
{
    constexpr float s = kBackInOutOvershoot;
    float u = t * 2;
    if (u < 1) {
        innerAction->update(u * u * ((s + 1) * u - s) * 0.5f);
    } else {
        u -= 2;
        innerAction->update(u * u * ((s + 1) * u + s) * 0.5f + 1);
    }
}

VLActionInterval* VLEaseBackInOut::reverse()
{
    return create(innerAction->reverse());
}

}  // namespace vela
