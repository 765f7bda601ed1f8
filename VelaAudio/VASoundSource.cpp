/*
 * Drives one OpenAL source and keeps the error each direct call leaves through record(). Muting
 * works through the gain: the source is set to 0 while _preMuteGain holds the value to bring back.
 * The engine is needed for attaching sounds, for durations and for handing the voice back in the
 * destructor; after _engineGone() those steps are skipped and the rest still works on the source.
 */
#include "VASoundSource.h"

#include "VASoundEngine.h"

#include "support/VLNotificationCenter.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace vela {

bool VASoundSource::init(unsigned int sourceId, int sourceIndex, VASoundEngine* soundEngine)
{
    _sourceId = sourceId;
    _sourceIndex = sourceIndex;
    _engine = soundEngine;
    on = true;
    muted = false;
    alGetSourcef(_sourceId, AL_GAIN, &_preMuteGain);
    record();
    return true;
}

VASoundSource::~VASoundSource()
{
    if (_engine) {
        _engine->_soundSourcePreRelease(this);
    }
}

// alGetError() also clears the flag, so a result covers the calls since the last read.
int VASoundSource::record()
{
    errorCode = alGetError();
    return errorCode;
}

float VASoundSource::pitch()
{
    ALfloat value = 0.0f;
    alGetSourcef(_sourceId, AL_PITCH, &value);
    record();
    return value;
}

void VASoundSource::setPitch(float pitch)
{
    alSourcef(_sourceId, AL_PITCH, pitch);
    record();
}

float VASoundSource::gain()
{
    if (muted) {
        return _preMuteGain;
    }
    ALfloat value = 0.0f;
    alGetSourcef(_sourceId, AL_GAIN, &value);
    record();
    return value;
}

void VASoundSource::setGain(float gain)
{
    if (muted) {
        _preMuteGain = gain;
        return;
    }
    alSourcef(_sourceId, AL_GAIN, gain);
    record();
}

float VASoundSource::pan()
{
    ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(_sourceId, AL_POSITION, &x, &y, &z);
    record();
    return x;
}

void VASoundSource::setPan(float pan)
{
    alSource3f(_sourceId, AL_POSITION, pan, 0.0f, 0.0f);
    record();
}

bool VASoundSource::looping()
{
    ALint value = 0;
    alGetSourcei(_sourceId, AL_LOOPING, &value);
    record();
    return value == AL_TRUE;
}

void VASoundSource::setLooping(bool looping)
{
    alSourcei(_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    record();
}

bool VASoundSource::isPlaying()
{
    ALint state = 0;
    alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
    record();
    return state == AL_PLAYING;
}

bool VASoundSource::play()
{
    if (!on) {
        return false;
    }
    // Drops an error left by earlier calls, so that record() below judges alSourcePlay() alone.
    alGetError();
    alSourcePlay(_sourceId);
    if (record() == AL_NO_ERROR) {
        return true;
    }
    if (!alcGetCurrentContext()) {
        VLNotificationCenter::sharedNotificationCenter()->postNotification(kVAN_BadAlContext);
    }
    return false;
}

bool VASoundSource::pause()
{
    alSourcePause(_sourceId);
    return record() == AL_NO_ERROR;
}

bool VASoundSource::stop()
{
    alSourceStop(_sourceId);
    return record() == AL_NO_ERROR;
}

bool VASoundSource::rewind()
{
    alSourceRewind(_sourceId);
    return record() == AL_NO_ERROR;
}

void VASoundSource::setSoundId(int soundId)
{
    if (_engine) {
        _engine->_soundSourceAttachToBuffer(this, soundId);
    }
}

float VASoundSource::durationInSeconds()
{
    return _engine ? _engine->bufferDurationInSeconds(_soundId) : -1.0f;
}

void VASoundSource::setMute(bool mute)
{
    if (mute == muted) {
        return;
    }
    if (mute) {
        // Read before muted is set, because gain() returns _preMuteGain once it is.
        _preMuteGain = gain();
        alSourcef(_sourceId, AL_GAIN, 0.0f);
        record();
        muted = true;
    } else {
        // Cleared first, or setGain() would only store the value and leave the source at 0. A
        // source at 0.8 thus goes to 0 on mute and back to 0.8 here.
        muted = false;
        setGain(_preMuteGain);
    }
}

void VASoundSource::setEnabled(bool enabled)
{
    if (enabled == on) {
        return;
    }
    // Disabling stops the source and makes play() fail; enabling again does not restart it.
    on = enabled;
    if (!enabled) {
        stop();
    }
}

}  // namespace vela
