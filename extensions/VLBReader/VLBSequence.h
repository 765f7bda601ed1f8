#pragma once

#include "cocoa/VLObject.h"

#include <string>

namespace vela {
class VLArray;
}

namespace vela::extension {

// One keyframe of one property or channel. The value (retained) is of the
// class the property type gives; the easing applies to the interval that
// starts here. A new keyframe is instant (easing 0) at time 0, with no value.
class VLBKeyframe : public VLObject {
public:
    VLBKeyframe() = default;
    ~VLBKeyframe() override;
    VLBKeyframe(const VLBKeyframe&) = delete;
    VLBKeyframe& operator=(const VLBKeyframe&) = delete;

    VLObject* getValue() const { return value; }
    void setValue(VLObject* object) { vlSetRetained(value, object); }
    float getTime() const { return time; }
    void setTime(float seconds) { time = seconds; }
    int getEasingType() const { return easingType; }
    void setEasingType(int type) { easingType = type; }
    float getEasingOpt() const { return easingOpt; }
    void setEasingOpt(float option) { easingOpt = option; }

private:
    VLObject* value = nullptr;
    float time = 0;
    int easingType = 0;
    float easingOpt = 0;
};

// The keyframes (ascending time) of one animated property of one node in
// one sequence, or of a sequence's callback or sound channel (no name, type 0).
class VLBSequenceProperty : public VLObject {
public:
    VLBSequenceProperty();
    ~VLBSequenceProperty() override;
    VLBSequenceProperty(const VLBSequenceProperty&) = delete;
    VLBSequenceProperty& operator=(const VLBSequenceProperty&) = delete;

    // Makes the empty keyframe array; the constructor calls it.
    virtual bool init();

    const char* getName() const { return name.c_str(); }
    void setName(const char* text) { name = text ? text : ""; }
    int getType() const { return type; }
    void setType(int code) { type = code; }
    VLArray* getKeyframes() const { return keyframes; }

private:
    std::string name;
    int type = 0;
    VLArray* keyframes = nullptr;
};

// One named timeline of a document. The chained id names the sequence that
// starts when this one completes (-1 for none, as read from the file; a new
// sequence holds 0). The channels are retained, null when empty.
class VLBSequence : public VLObject {
public:
    VLBSequence() = default;
    ~VLBSequence() override;
    VLBSequence(const VLBSequence&) = delete;
    VLBSequence& operator=(const VLBSequence&) = delete;

    float getDuration() const { return duration; }
    void setDuration(float seconds) { duration = seconds; }
    const char* getName() const { return name.c_str(); }
    void setName(const char* text) { name = text ? text : ""; }
    int getSequenceId() const { return sequenceId; }
    void setSequenceId(int id) { sequenceId = id; }
    int getChainedSequenceId() const { return chainedSequenceId; }
    void setChainedSequenceId(int id) { chainedSequenceId = id; }
    VLBSequenceProperty* getCallbackChannel() const { return callbackChannel; }
    void setCallbackChannel(VLBSequenceProperty* channel) { vlSetRetained(callbackChannel, channel); }
    VLBSequenceProperty* getSoundChannel() const { return soundChannel; }
    void setSoundChannel(VLBSequenceProperty* channel) { vlSetRetained(soundChannel, channel); }

private:
    float duration = 0;
    std::string name;
    int sequenceId = 0;
    int chainedSequenceId = 0;
    VLBSequenceProperty* callbackChannel = nullptr;
    VLBSequenceProperty* soundChannel = nullptr;
};

}  // namespace vela::extension
