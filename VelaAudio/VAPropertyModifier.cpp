/*
 * Drives a numeric property of a target, such as gain, pan or pitch, along a curve from a start to
 * an end value. The caller passes the progress t to modify(), which asks the interpolator for a
 * value and hands it to the subclass hook that sets it. At t of 1 or more the end value is set
 * exactly and the target may be stopped.
 */
#include "VAPropertyModifier.h"

#include "VALongAudioSource.h"
#include "VASoundEngine.h"
#include "VASoundSource.h"

#include <cmath>

namespace vela {

VAFloatInterpolator* VAFloatInterpolator::create(int type, float startVal, float endVal)
{
    auto* interpolator = new VAFloatInterpolator();
    interpolator->init(type, startVal, endVal);
    interpolator->autorelease();
    return interpolator;
}

bool VAFloatInterpolator::init(int type, float startVal, float endVal)
{
    curve = type;
    startPoint = startVal;
    endPoint = endVal;
    return true;
}

float VAFloatInterpolator::interpolate(float t) const
{
    // Written as a negation so that NaN also gives endPoint. Values below 0 are not clamped; the
    // linear curve then runs out beyond the start.
    if (!(t < 1.0f)) {
        return endPoint;
    }
    const float range = endPoint - startPoint;
    switch (curve) {
    case kVACurveLinear:
        return startPoint + range * t;
    case kVACurveSmoothStep: {
        const float square = t * t;
        // For t = 0.25 this is 0.0625 * 2.5 = 0.15625, so going from 0 to 2 gives 0.3125.
        const auto factor = static_cast<float>(square * (3.0 - 2.0 * t));
        return startPoint + range * factor;
    }
    case kVACurveExponential: {
        float factor = 0.0f;
        if (endPoint > startPoint) {
            // Rising starts slowly: t = 0.5 gives 2^-5 - 0.001 = 0.03025. At t = 0 the formula
            // would give about -0.00002, just below the start, hence the special case.
            factor = t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
        } else {
            // Falling starts fast: t = 0.5 gives 1 - 2^-5 = 0.96875, so a fade from 1 to 0 is
            // already at 0.03125. Equal ends also come here, where the range of 0 yields the start
            // value.
            factor = 1.0f - std::pow(2.0f, -10.0f * t);
        }
        return startPoint + range * factor;
    }
    default:
        return 0.0f;
    }
}

VAPropertyModifier::~VAPropertyModifier()
{
    vlReleaseNull(subject);
    vlReleaseNull(interpolator);
}

bool VAPropertyModifier::init(VLObject* target, int interpolationType, float startVal, float endVal)
{
    vlSetRetained(subject, target);
    fromValue = startVal;
    toValue = endVal;
    // create() returns an autoreleased object, so the modifier takes its own reference, dropped in
    // the destructor. The setters below use the interpolator without a check and need init()
    // first.
    vlSetRetained(interpolator, VAFloatInterpolator::create(interpolationType, startVal, endVal));
    stopsTarget = false;
    return true;
}

void VAPropertyModifier::modify(float t)
{
    if (static_cast<double>(t) < 1.0) {
        _setTargetProperty(interpolator->interpolate(t));
        return;
    }
    // The end value goes in before the stop, so a fade from 1 to 0 has reached 0 when its target
    // stops.
    _setTargetProperty(toValue);
    if (stopsTarget) {
        _stopTarget();
    }
}

void VAPropertyModifier::setStartValue(float value)
{
    fromValue = value;
    interpolator->setStart(value);
}

void VAPropertyModifier::setEndValue(float value)
{
    // Both copies must change together: the interpolator's is used while t is below 1, toValue
    // from 1 on.
    toValue = value;
    interpolator->setEnd(value);
}

int VAPropertyModifier::interpolationType() const
{
    return interpolator->interpolationType();
}

void VAPropertyModifier::setInterpolationType(int type)
{
    interpolator->setInterpolationType(type);
}

// The subclasses; init never checks the target's class, so each casts with
// a check and leaves a target of another class alone.

namespace {

template <typename Target>
Target* as(VLObject* target)
{
    // Null for a null target as well as for another class; the setters and stops then do nothing
    // and the getters return 0.
    return dynamic_cast<Target*>(target);
}

}  // namespace

VASoundSourceFader* VASoundSourceFader::create(VASoundSource* target, int type, float startVal, float endVal)
{
    return make<VASoundSourceFader>(target, type, startVal, endVal);
}

void VASoundSourceFader::_setTargetProperty(float value)
{
    if (auto* source = as<VASoundSource>(target())) {
        source->setGain(value);
    }
}

float VASoundSourceFader::_getTargetProperty()
{
    auto* source = as<VASoundSource>(target());
    return source ? source->gain() : 0.0f;
}

void VASoundSourceFader::_stopTarget()
{
    if (auto* source = as<VASoundSource>(target())) {
        source->stop();
    }
}

const std::type_info& VASoundSourceFader::_allowableType() const
{
    return typeid(VASoundSource);
}

VASoundSourcePanner* VASoundSourcePanner::create(VASoundSource* target, int type, float startVal, float endVal)
{
    return make<VASoundSourcePanner>(target, type, startVal, endVal);
}

void VASoundSourcePanner::_setTargetProperty(float value)
{
    if (auto* source = as<VASoundSource>(target())) {
        source->setPan(value);
    }
}

float VASoundSourcePanner::_getTargetProperty()
{
    auto* source = as<VASoundSource>(target());
    return source ? source->pan() : 0.0f;
}

VASoundSourcePitchBender* VASoundSourcePitchBender::create(VASoundSource* target, int type, float startVal,
                                                           float endVal)
{
    return make<VASoundSourcePitchBender>(target, type, startVal, endVal);
}

void VASoundSourcePitchBender::_setTargetProperty(float value)
{
    if (auto* source = as<VASoundSource>(target())) {
        source->setPitch(value);
    }
}

float VASoundSourcePitchBender::_getTargetProperty()
{
    auto* source = as<VASoundSource>(target());
    return source ? source->pitch() : 0.0f;
}

VASoundEngineFader* VASoundEngineFader::create(VASoundEngine* target, int type, float startVal, float endVal)
{
    return make<VASoundEngineFader>(target, type, startVal, endVal);
}

void VASoundEngineFader::_setTargetProperty(float value)
{
    if (auto* engine = as<VASoundEngine>(target())) {
        engine->setMasterGain(value);
    }
}

float VASoundEngineFader::_getTargetProperty()
{
    auto* engine = as<VASoundEngine>(target());
    return engine ? engine->masterGain() : 0.0f;
}

void VASoundEngineFader::_stopTarget()
{
    if (auto* engine = as<VASoundEngine>(target())) {
        engine->stopAllSounds();
    }
}

const std::type_info& VASoundEngineFader::_allowableType() const
{
    return typeid(VASoundEngine);
}

VALongAudioSourceFader* VALongAudioSourceFader::create(VALongAudioSource* target, int type, float startVal,
                                                       float endVal)
{
    return make<VALongAudioSourceFader>(target, type, startVal, endVal);
}

void VALongAudioSourceFader::_setTargetProperty(float value)
{
    if (auto* source = as<VALongAudioSource>(target())) {
        // While the source is muted the value is stored without being heard, and unmuting lands on
        // the fade's current volume.
        source->setVolume(value);
    }
}

float VALongAudioSourceFader::_getTargetProperty()
{
    auto* source = as<VALongAudioSource>(target());
    return source ? source->volume() : 0.0f;
}

void VALongAudioSourceFader::_stopTarget()
{
    if (auto* source = as<VALongAudioSource>(target())) {
        // Pausing keeps the track open to resumeBackgroundMusic(). The faded volume stays stored,
        // so after a fade to 0 it must be raised before a resumed track can be heard.
        source->pause();
    }
}

const std::type_info& VALongAudioSourceFader::_allowableType() const
{
    return typeid(VALongAudioSource);
}

}  // namespace vela
