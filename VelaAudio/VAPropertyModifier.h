#pragma once

#include "cocoa/VLObject.h"

#include <typeinfo>

namespace vela {

class VALongAudioSource;
class VASoundEngine;
class VASoundSource;

constexpr int kVACurveLinear = 0;
constexpr int kVACurveSmoothStep = 1;
constexpr int kVACurveExponential = 2;

// A curve from a start to an end value over a progress t of 0..1.
class VAFloatInterpolator : public VLObject {
public:
    static VAFloatInterpolator* create(int type, float startVal, float endVal);
    bool init(int type, float startVal, float endVal);
    // t ≥ 1 (and a NaN t) gives the end value; an unknown type gives 0.
    float interpolate(float t) const;

    float start() const { return startPoint; }
    void setStart(float value) { startPoint = value; }
    float end() const { return endPoint; }
    void setEnd(float value) { endPoint = value; }
    int interpolationType() const { return curve; }
    void setInterpolationType(int type) { curve = type; }

private:
    float startPoint = 0.0f;
    float endPoint = 0.0f;
    int curve = kVACurveLinear;
};

// Moves one float property of a target along a curve: the caller drives it
// with modify(t), t from 0 to 1 (a timed action each frame, say); at t ≥ 1
// the end value is set and, when asked, the target stopped. The modifier
// keeps no time of its own and never reads the target's value, so it can be
// run backwards or repeated. The target is retained. Main thread only.
//
//     VASoundEngineFader* fade = VASoundEngineFader::create(engine, kVACurveSmoothStep, 1.0f, 0.0f);
//     fade->setStopTargetWhenComplete(true);
//     fade->modify(elapsed / duration);
class VAPropertyModifier : public VLObject {
public:
    ~VAPropertyModifier() override;
    bool init(VLObject* target, int interpolationType, float startVal, float endVal);

    void modify(float t);

    float startValue() const { return fromValue; }
    void setStartValue(float value);
    float endValue() const { return toValue; }
    void setEndValue(float value);
    int interpolationType() const;
    void setInterpolationType(int type);
    bool stopTargetWhenComplete() const { return stopsTarget; }
    void setStopTargetWhenComplete(bool value) { stopsTarget = value; }
    VLObject* target() const { return subject; }

protected:
    virtual void _setTargetProperty(float) {}
    virtual float _getTargetProperty() { return 0.0f; }
    virtual void _stopTarget() {}
    virtual const std::type_info& _allowableType() const { return typeid(VLObject); }

    template <typename Modifier>
    static Modifier* make(VLObject* target, int type, float startVal, float endVal)
    {
        auto* modifier = new Modifier();
        modifier->init(target, type, startVal, endVal);
        modifier->autorelease();
        return modifier;
    }

private:
    VAFloatInterpolator* interpolator = nullptr;  // retained
    float fromValue = 0.0f;
    float toValue = 0.0f;
    VLObject* subject = nullptr;  // retained
    bool stopsTarget = false;
};

// A reserved voice's gain; stopping stops the voice.
class VASoundSourceFader : public VAPropertyModifier {
public:
    static VASoundSourceFader* create(VASoundSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    const std::type_info& _allowableType() const override;
};

// A reserved voice's pan.
class VASoundSourcePanner : public VASoundSourceFader {
public:
    static VASoundSourcePanner* create(VASoundSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
};

// A reserved voice's pitch.
class VASoundSourcePitchBender : public VASoundSourceFader {
public:
    static VASoundSourcePitchBender* create(VASoundSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
};

// The engine's master gain; stopping stops every voice.
class VASoundEngineFader : public VAPropertyModifier {
public:
    static VASoundEngineFader* create(VASoundEngine* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    const std::type_info& _allowableType() const override;
};

// A music channel's volume; stopping pauses the channel.
class VALongAudioSourceFader : public VAPropertyModifier {
public:
    static VALongAudioSourceFader* create(VALongAudioSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    const std::type_info& _allowableType() const override;
};

}  // namespace vela
