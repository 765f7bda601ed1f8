#pragma once

#include "VAAudioInterruptProtocol.h"

#include "cocoa/VLObject.h"

namespace vela {

class VASoundEngine;

// Transport controls of something that plays.
class VAAudioTransportProtocol {
public:
    virtual ~VAAudioTransportProtocol() = default;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool rewind() = 0;
};

// A voice of the sound engine reserved for direct control: play requests
// never take it while this object lives. Made by
// VASoundEngine::soundSourceForSound. Every OpenAL call stores the error it
// left in lastError(). Main thread only.
class VASoundSource : public VLObject, public VAAudioTransportProtocol, public VAAudioInterruptProtocol {
public:
    ~VASoundSource() override;
    bool init(unsigned int sourceId, int sourceIndex, VASoundEngine* soundEngine);

    float pitch();
    void setPitch(float pitch);
    // While muted these read and write the gain set aside for unmuting.
    float gain();
    void setGain(float gain);
    // The x coordinate of the voice's position.
    float pan();
    void setPan(float pan);
    bool looping();
    void setLooping(bool looping);
    bool isPlaying();

    bool play() override;
    bool pause() override;
    bool stop() override;
    bool rewind() override;

    int soundId() const { return _soundId; }
    // Attaches another sound through the engine.
    void setSoundId(int soundId);
    float durationInSeconds();

    bool mute() override { return muted; }
    void setMute(bool mute) override;
    bool enabled() override { return on; }
    void setEnabled(bool enabled) override;

    int lastError() const { return errorCode; }
    unsigned int sourceId() const { return _sourceId; }
    int sourceIndex() const { return _sourceIndex; }

    // For the engine.
    void _storeSoundId(int soundId) { _soundId = soundId; }
    void _engineGone() { _engine = nullptr; }

private:
    int record();

    int errorCode = 0;
    unsigned int _sourceId = 0;
    int _sourceIndex = 0;
    VASoundEngine* _engine = nullptr;  // not owned
    int _soundId = -1;
    float _preMuteGain = 1.0f;
    bool on = true;
    bool muted = false;
};

}  // namespace vela
