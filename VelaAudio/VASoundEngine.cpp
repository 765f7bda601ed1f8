/*
 * Plays short sounds through OpenAL from a table of buffers, indexed by sound id, and a pool of
 * voices created once in init() and shared out among source groups. playSound() picks a voice from
 * a group, binds the buffer and returns the voice's OpenAL name, which the stop, pause and resume
 * calls take. soundSourceForSound() instead locks a voice out of the rotation for one holder.
 * Loads may run on a worker, so a mutex guards the buffer table. If OpenAL cannot start, the
 * engine exists but plays nothing.
 */
#include "VASoundEngine.h"

#include "VAAudioFile.h"
#include "VASoundSource.h"

#include "VLScheduler.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "platform/VLCommon.h"
#include "support/VLNotificationCenter.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>

namespace vela {

float VASoundEngine::_mixerSampleRate = kVADefaultMixerRate;
bool VASoundEngine::_mixerRateSet = false;

// Must be called before the engine is created: the rate is read once, when the context is made.
void VASoundEngine::setMixerSampleRate(float rate)
{
    _mixerSampleRate = rate;
    _mixerRateSet = true;
}

// The result of init() is not passed on, so a caller gets an engine even when no device opened;
// its plays then return kVAResultSilent.
VASoundEngine* VASoundEngine::create()
{
    auto* engine = new VASoundEngine();
    engine->init();
    engine->autorelease();
    return engine;
}

VASoundEngine::VASoundEngine() = default;

bool VASoundEngine::init()
{
    loadProgress = 0.0f;
    bufferTotal = kVAInitialBufferCount;
    // Filled before OpenAL starts, because _generateBuffers() writes its names into existing
    // entries.
    _buffers.assign(bufferTotal, VABufferEntry());
    if (!_initOpenAL()) {
        working = false;
        return false;
    }
    // Starts with one group, id 0, that holds every generated voice.
    const int all = sourceCount;
    _setUpSourceGroups(&all, 1);
    working = true;
    _preMuteGain = masterGain();
    muted = false;
    on = true;
    _testGetGain();
    return true;
}

bool VASoundEngine::_initOpenAL()
{
    context = nullptr;
    device = alcOpenDevice(nullptr);
    VL_RETURN_FALSE_IF(!device, "no audio output device could be opened");
    // The mixer's output rate is a context attribute of this OpenAL.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 static_cast<ALCint>(_mixerRateSet ? _mixerSampleRate : kVADefaultMixerRate), 0};
    context = alcCreateContext(device, attributes);
    if (!context) {
        // Without a context there is nothing to play on; the engine does not work.
        alcCloseDevice(device);
        device = nullptr;
        VL_RETURN_FALSE_IF(true, "no OpenAL context could be created");
    }
    alcMakeContextCurrent(context);
    _generateBuffers(0, bufferTotal - 1);
    _generateSources();
    alGetError();
    return true;
}

// Gives each entry in the inclusive range its own buffer name. kVABufferUnused means a name
// without data; an entry whose name could not be made is marked kVABufferError. alGetError()
// returns and clears the pending error, so the call before the loop keeps an older one from being
// blamed on the first entry.
void VASoundEngine::_generateBuffers(int startIndex, int endIndex)
{
    alGetError();
    for (int i = startIndex; i <= endIndex; ++i) {
        alGenBuffers(1, &_buffers[i].alBuffer);
        _buffers[i].state = alGetError() == AL_NO_ERROR ? kVABufferUnused : kVABufferError;
    }
}

// Takes voices until OpenAL refuses one or kVAMaxVoices is reached. _sources keeps its full size
// either way, so loops over usable voices must stop at sourceCount.
void VASoundEngine::_generateSources()
{
    _sources.assign(kVAMaxVoices, VAVoiceEntry());
    sourceCount = 0;
    alGetError();
    while (sourceCount < kVAMaxVoices) {
        VAVoiceEntry& voice = _sources[sourceCount];
        alGenSources(1, &voice.alSource);
        if (alGetError() != AL_NO_ERROR) {
            break;
        }
        alSourcei(voice.alSource, AL_BUFFER, 0);
        if (alGetError() != AL_NO_ERROR) {
            // This voice is not marked generated, so the destructor will not delete it; it has to
            // go here.
            alDeleteSources(1, &voice.alSource);
            break;
        }
        voice.generated = true;
        ++sourceCount;
    }
}

// Finds out whether a source's gain can be read back. Writing 0 first ensures that a 0.7 read
// afterwards comes from the second write. The exact comparison works because both sides are the
// same float constant. Voice 0 keeps the gain of 0.7, which does no harm, as playSound() and
// soundSourceForSound() set the gain anew.
void VASoundEngine::_testGetGain()
{
    if (sourceCount == 0) {
        return;
    }
    const ALuint source = _sources[0].alSource;
    alSourcef(source, AL_GAIN, 0.0f);
    alSourcef(source, AL_GAIN, 0.7f);
    ALfloat gain = 0.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    gainReadable = gain == 0.7f;
}

VASoundEngine::~VASoundEngine()
{
    // The worker first: its job uses the table and posts to the inbox.
    loadWorker.reset();
    loadInbox.reset();
    // Reserved sources can outlive the engine, so each is told before the voices vanish.
    for (VASoundSource* source : reservedSources) {
        source->_engineGone();
    }
    // After a failed start there is no device or context to give back: _initOpenAL() has already
    // closed what it opened.
    if (!working) {
        return;
    }
    stopAllSounds();
    _freeSourceGroups();
    // Voices go before buffers, since OpenAL refuses to delete a buffer that is still attached to
    // a source.
    for (VAVoiceEntry& voice : _sources) {
        if (voice.generated) {
            alSourcei(voice.alSource, AL_BUFFER, 0);
            alDeleteSources(1, &voice.alSource);
            errorCode = alGetError();
        }
    }
    for (VABufferEntry& entry : _buffers) {
        alDeleteBuffers(1, &entry.alBuffer);
    }
    // A context must not be current when it is destroyed.
    if (alcGetCurrentContext() == context) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context);
    alcCloseDevice(device);
}

// Source groups

bool VASoundEngine::_setUpSourceGroups(const int* definitions, unsigned int total)
{
    _sourceGroups.assign(total, VAVoiceGroup());
    _sourceGroupTotal = total;
    int running = 0;
    for (unsigned int i = 0; i < total; ++i) {
        // A definition never reaches voices that were not generated.
        const int count = std::max(0, std::min(definitions[i], sourceCount - running));
        VAVoiceGroup& group = _sourceGroups[i];
        group.voiceCount = count;
        group.voiceSlots.resize(count);
        for (int j = 0; j < count; ++j) {
            // A slot holds the voice index shifted left by one, with bit 0 as the lock: voice 5 is
            // 10 when free and 11 when reserved.
            group.voiceSlots[j] = (running + j) << 1;
        }
        running += count;
    }
    return true;
}

// Groups are replaced as a whole, so settings made on the old ones, such as non-interruptible,
// must be made again.
bool VASoundEngine::_redefineSourceGroups(const int* definitions, unsigned int total)
{
    if (!_sourceGroups.empty()) {
        stopAllSounds();
        _freeSourceGroups();
    }
    return _setUpSourceGroups(definitions, total);
}

void VASoundEngine::_freeSourceGroups()
{
    _sourceGroups.clear();
    _sourceGroupTotal = 0;
}

void VASoundEngine::defineSourceGroups(const int* definitions, unsigned int total)
{
    VL_RETURN_IF(!definitions && total > 0, , "no definitions for %u groups", total);
    _redefineSourceGroups(definitions, total);
}

void VASoundEngine::defineSourceGroups(VLArray* definitions)
{
    VL_RETURN_IF(!definitions, , "no definitions");
    std::vector<int> counts;
    for (unsigned int i = 0; i < definitions->count(); ++i) {
        auto* number = dynamic_cast<VLInteger*>(definitions->objectAtIndex(i));
        // An element that is not an integer counts as 0 voices rather than being skipped, so group
        // ids still match array positions.
        counts.push_back(number ? number->getValue() : 0);
    }
    _redefineSourceGroups(counts.data(), static_cast<unsigned int>(counts.size()));
}

bool VASoundEngine::validGroup(int sourceGroupId) const
{
    return sourceGroupId >= 0 && static_cast<unsigned int>(sourceGroupId) < _sourceGroupTotal;
}

void VASoundEngine::stopSourceGroup(int sourceGroupId)
{
    if (!working || !validGroup(sourceGroupId)) {
        return;
    }
    for (int slot : _sourceGroups[sourceGroupId].voiceSlots) {
        // The shift drops the lock bit, so reserved voices in the group are stopped as well.
        alSourceStop(_sources[slot >> 1].alSource);
    }
    alGetError();
}

void VASoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible)
{
    if (validGroup(sourceGroupId)) {
        _sourceGroups[sourceGroupId].nonInterruptible = isNonInterruptible;
    }
}

void VASoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled)
{
    if (!validGroup(sourceGroupId)) {
        return;
    }
    _sourceGroups[sourceGroupId].enabledFlag = enabled;
    if (enabled) {
        stopSourceGroup(sourceGroupId);
    }
}

bool VASoundEngine::sourceGroupEnabled(int sourceGroupId)
{
    return validGroup(sourceGroupId) && _sourceGroups[sourceGroupId].enabledFlag;
}

// Round robin from nextStart, skipping locked slots. An interruptible group gives the first
// unlocked voice even if it is playing; a non-interruptible one gives the first unlocked voice
// that is not playing, and a paused voice counts as such. With 3 voices, nextStart 1 and slot 1
// locked, slot 2 is chosen and nextStart becomes 3, which wraps to 0. Callers must compare the
// result with kVAResultNoVoice cast to int.
int VASoundEngine::_getSourceIndexForSourceGroup(int sourceGroupId)
{
    if (!validGroup(sourceGroupId)) {
        return static_cast<int>(kVAResultNoVoice);
    }
    VAVoiceGroup& group = _sourceGroups[sourceGroupId];
    if (group.voiceCount == 0) {
        return static_cast<int>(kVAResultNoVoice);
    }
    int found = -1;
    group.cursor = group.nextStart;
    for (;;) {
        const int slot = group.voiceSlots[group.cursor];
        if ((slot & 1) == 0) {
            found = slot >> 1;
            if (!group.nonInterruptible) {
                group.nextStart = group.cursor + 1;
                break;
            }
            ALint state = 0;
            alGetSourcei(_sources[found].alSource, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                group.nextStart = group.cursor + 1;
                break;
            }
            // Forget the busy voice, or a full circle without a free one would return it.
            found = -1;
        }
        group.cursor = (group.cursor + 1) % group.voiceCount;
        // Back at the start: every slot was locked or busy.
        if (group.cursor == group.nextStart) {
            break;
        }
    }
    if (group.nextStart >= group.voiceCount) {
        group.nextStart = 0;
    }
    return found >= 0 ? found : static_cast<int>(kVAResultNoVoice);
}

// Changes only the lock bit. Each voice is in at most one group, so the search ends at the first
// match; a voice in no group is left alone.
void VASoundEngine::_lockSource(int sourceIndex, bool lock)
{
    for (VAVoiceGroup& group : _sourceGroups) {
        for (int& slot : group.voiceSlots) {
            if ((slot >> 1) == sourceIndex) {
                slot = lock ? (slot | 1) : (slot & ~1);
                return;
            }
        }
    }
}

// Playing

bool VASoundEngine::loadedEntry(int soundId) const
{
    return soundId >= 0 && soundId < bufferTotal && _buffers[soundId].state == kVABufferReady;
}

unsigned int VASoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop)
{
    // Held to the end, so the worker cannot replace or unload the buffer between the check and the
    // play.
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!on || !working || !loadedEntry(soundId) ||
        (validGroup(sourceGroupId) && _sourceGroups[sourceGroupId].enabledFlag)) {
        return kVAResultSilent;
    }
    const int index = _getSourceIndexForSourceGroup(sourceGroupId);
    if (index == static_cast<int>(kVAResultNoVoice)) {
        return kVAResultNoVoice;
    }
    VAVoiceEntry& voice = _sources[index];
    alGetError();
    ALint state = 0;
    alGetSourcei(voice.alSource, AL_SOURCE_STATE, &state);
    // OpenAL does not change the buffer of a playing source, so an interrupted voice is stopped
    // first.
    if (state == AL_PLAYING) {
        alSourceStop(voice.alSource);
    }
    const ALuint buffer = _buffers[soundId].alBuffer;
    alSourcei(voice.alSource, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.alSource, AL_PITCH, pitch);
    alSourcei(voice.alSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice.alSource, AL_GAIN, gain);
    // Pan is the x coordinate of the source. OpenAL positions only mono buffers, so it has no
    // effect on stereo sounds.
    alSource3f(voice.alSource, AL_POSITION, pan, 0.0f, 0.0f);
    // Clears errors from the settings above; errorCode then tells only whether the play itself
    // failed.
    alGetError();
    alSourcePlay(voice.alSource);
    errorCode = alGetError();
    if (errorCode != AL_NO_ERROR) {
        if (!alcGetCurrentContext()) {
            VLNotificationCenter::sharedNotificationCenter()->postNotification(kVAN_BadAlContext);
        }
        return kVAResultNoVoice;
    }
    // Remembered so that unloadBufferLocked() can find the voices that hold a buffer.
    voice.boundBuffer = buffer;
    return voice.alSource;
}

// Guards the public calls against names that are not ours, including the result codes of a play
// that failed.
bool VASoundEngine::ownsSource(unsigned int sourceId) const
{
    for (int i = 0; i < sourceCount; ++i) {
        if (_sources[i].alSource == sourceId) {
            return true;
        }
    }
    return false;
}

void VASoundEngine::stopSound(unsigned int sourceId)
{
    if (working && ownsSource(sourceId)) {
        alSourceStop(sourceId);
        alGetError();
    }
}

void VASoundEngine::pauseSound(unsigned int sourceId)
{
    if (working && ownsSource(sourceId)) {
        alSourcePause(sourceId);
        alGetError();
    }
}

void VASoundEngine::resumeSound(unsigned int sourceId)
{
    if (!working || !ownsSource(sourceId)) {
        return;
    }
    ALint state = 0;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    // Only a paused voice is started: alSourcePlay() on a playing one would restart it from the
    // beginning, and on a stopped one would replay a finished sound.
    if (state == AL_PAUSED) {
        alSourcePlay(sourceId);
    }
    alGetError();
}

void VASoundEngine::stopAllSounds()
{
    for (int i = 0; i < sourceCount; ++i) {
        alSourceStop(_sources[i].alSource);
    }
    alGetError();
}

void VASoundEngine::pauseAllSounds()
{
    for (int i = 0; i < sourceCount; ++i) {
        alSourcePause(_sources[i].alSource);
    }
    alGetError();
}

// Goes through resumeSound(), so stopped voices stay silent.
void VASoundEngine::resumeAllSounds()
{
    for (int i = 0; i < sourceCount; ++i) {
        resumeSound(_sources[i].alSource);
    }
    alGetError();
}

// Reserved voices

VASoundSource* VASoundEngine::soundSourceForSound(int soundId, int sourceGroupId)
{
    if (!working) {
        return nullptr;
    }
    const int index = _getSourceIndexForSourceGroup(sourceGroupId);
    if (index == static_cast<int>(kVAResultNoVoice)) {
        return nullptr;
    }
    auto* source = new VASoundSource();
    source->init(_sources[index].alSource, index, this);
    // Registration and lock are both undone by _soundSourcePreRelease().
    reservedSources.insert(source);
    _lockSource(index, true);
    if (!_soundSourceAttachToBuffer(source, soundId)) {
        source->release();
        return nullptr;
    }
    // The voice still carries the settings of its last play, so they are reset.
    source->setPitch(1.0f);
    source->setPan(0.0f);
    source->setGain(1.0f);
    source->setLooping(false);
    source->autorelease();
    return source;
}

bool VASoundEngine::_soundSourceAttachToBuffer(VASoundSource* source, int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (soundId < 0 || soundId >= bufferTotal) {
        return false;
    }
    VAVoiceEntry& voice = _sources[source->sourceIndex()];
    ALint state = 0;
    alGetSourcei(voice.alSource, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
        alSourceStop(voice.alSource);
    }
    alGetError();
    alSourcei(voice.alSource, AL_BUFFER, static_cast<ALint>(_buffers[soundId].alBuffer));
    errorCode = alGetError();
    if (errorCode != AL_NO_ERROR) {
        return false;
    }
    voice.boundBuffer = _buffers[soundId].alBuffer;
    // Stored only once the attach has succeeded, so a failed one leaves the source's earlier id in
    // place.
    source->_storeSoundId(soundId);
    return true;
}

// Puts the voice back into its group's rotation and drops the source from the set that the
// destructor walks.
void VASoundEngine::_soundSourcePreRelease(VASoundSource* source)
{
    reservedSources.erase(source);
    _lockSource(source->sourceIndex(), false);
}

// Buffers

bool VASoundEngine::loadBuffer(int soundId, const std::string& filePath)
{
    const std::string fullPath = VAUtilities::fullPathFromRelativePath(filePath);
    VL_RETURN_FALSE_IF(fullPath.empty(), "no path for '%s'", filePath.c_str());
    int size = 0;
    int format = 0;
    int rate = 0;
    // Reading and decoding run before the lock is taken, so a long load on the worker does not
    // hold up playSound(). Null data is passed on and marks the entry as kVABufferError.
    void* data = VAGetOpenALAudioData(fullPath, &size, &format, &rate);
    const bool loaded = loadBufferFromData(soundId, data, format, size, rate);
    std::free(data);
    return loaded;
}

bool VASoundEngine::loadBufferFromData(int soundId, const void* soundData, int format, int size, int freq)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!working || soundId < 0) {
        return false;
    }
    if (soundId >= bufferTotal) {
        // Grows by whole blocks until the id fits: an id equal to bufferTotal adds one block, an
        // id kVABufferGrowth higher adds two.
        const int increment = ((soundId - bufferTotal) / kVABufferGrowth + 1) * kVABufferGrowth;
        if (!_resizeBuffers(increment)) {
            return false;
        }
    }
    // Taken only after the resize, which may move the entries and would leave an earlier reference
    // dangling.
    VABufferEntry& entry = _buffers[soundId];
    if (!soundData) {
        entry.state = kVABufferError;
        return false;
    }
    // An entry that holds data or failed before is emptied first, which stops the voices using it
    // and gives it a fresh buffer name.
    if (entry.state != kVABufferUnused && !unloadBufferLocked(soundId)) {
        return false;
    }
    alGetError();
    alBufferData(entry.alBuffer, format, soundData, size, freq);
    errorCode = alGetError();
    if (errorCode != AL_NO_ERROR) {
        entry.state = kVABufferError;
        return false;
    }
    entry.format = format;
    entry.size = size;
    entry.frequency = freq;
    entry.state = kVABufferReady;
    return true;
}

bool VASoundEngine::_resizeBuffers(int increment)
{
    const int oldTotal = bufferTotal;
    _buffers.resize(oldTotal + increment);
    bufferTotal = oldTotal + increment;
    _generateBuffers(oldTotal, bufferTotal - 1);
    return true;
}

bool VASoundEngine::unloadBuffer(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return unloadBufferLocked(soundId);
}

// The caller must hold _mutexBufferLoad. Voices bound to the buffer are stopped and detached
// first, because OpenAL will not delete an attached buffer. The entry then gets a new name, so the
// same sound id can be loaded again.
bool VASoundEngine::unloadBufferLocked(int soundId)
{
    if (soundId < 0 || soundId >= bufferTotal) {
        return false;
    }
    VABufferEntry& entry = _buffers[soundId];
    for (int i = 0; i < sourceCount; ++i) {
        VAVoiceEntry& voice = _sources[i];
        if (voice.boundBuffer == entry.alBuffer) {
            alSourceStop(voice.alSource);
            alSourcei(voice.alSource, AL_BUFFER, 0);
            errorCode = alGetError();
            if (errorCode == AL_NO_ERROR) {
                voice.boundBuffer = 0;
            }
        }
    }
    alDeleteBuffers(1, &entry.alBuffer);
    errorCode = alGetError();
    if (errorCode != AL_NO_ERROR) {
        entry.state = kVABufferError;
        return false;
    }
    alGenBuffers(1, &entry.alBuffer);
    errorCode = alGetError();
    entry.state = errorCode == AL_NO_ERROR ? kVABufferUnused : kVABufferError;
    return entry.state == kVABufferUnused;
}

bool VASoundEngine::validateBufferId(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return loadedEntry(soundId);
}

// Bytes divided by rate, times the share of a frame that one byte makes up. For 176400 bytes of
// 16-bit stereo at 44100 Hz that is 176400 / 44100 * 0.25 = 1 second. Gives -1 for a sound that is
// not loaded and 0 for a format not listed.
float VASoundEngine::bufferDurationInSeconds(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!loadedEntry(soundId)) {
        return -1.0f;
    }
    const VABufferEntry& entry = _buffers[soundId];
    double factor = 0.0;
    switch (entry.format) {
    case kVAFormatMono8:
        factor = 1.0;
        break;
    case kVAFormatMono16:
    case kVAFormatStereo8:
        factor = 0.5;
        break;
    case kVAFormatStereo16:
        factor = 0.25;
        break;
    default:
        break;
    }
    return static_cast<float>(static_cast<double>(entry.size) / entry.frequency * factor);
}

int VASoundEngine::bufferSizeInBytes(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return loadedEntry(soundId) ? _buffers[soundId].size : -1;
}

int VASoundEngine::bufferFrequencyInHertz(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return loadedEntry(soundId) ? _buffers[soundId].frequency : -1;
}

int VASoundEngine::bufferTotalCount()
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return bufferTotal;
}

// Background loading

void VASoundEngine::loadBuffersAsynchronously(VLArray* loadRequests)
{
    VL_RETURN_IF(!loadRequests, , "no requests");
    // Reset before the job is queued, so a caller that polls does not see the 1.0 of an earlier
    // load.
    loadProgress = 0.0f;
    if (!loadWorker) {
        loadInbox = std::make_unique<VLInbox>(VLScheduler::getMainScheduler(), VLInbox::kWhileExpected);
        loadWorker = std::make_unique<VLWorker>();
    }
    auto loader = std::make_shared<VAAsynchBufferLoader>(loadRequests, this);
    if (loadWorker->post([this, loader] {
            loader->main();
            loadInbox->post([this] { asynchLoadFinished(); });
        })) {
        // Only a job that was accepted will post a result to wait for.
        loadInbox->expect();
    }
}

void VASoundEngine::asynchLoadFinished()
{
    VLNotificationCenter::sharedNotificationCenter()->postNotification(kVAN_AsynchLoadComplete);
}

VABufferLoadRequest* VABufferLoadRequest::create(int soundId, const std::string& filePath)
{
    auto* request = new VABufferLoadRequest();
    request->init(soundId, filePath);
    request->autorelease();
    return request;
}

bool VABufferLoadRequest::init(int soundId, const std::string& filePath)
{
    id = soundId;
    path = filePath;
    return true;
}

// Copies ids and paths out of the array at once, so the worker never touches the array or its
// objects. Elements that are not load requests are skipped.
VAAsynchBufferLoader::VAAsynchBufferLoader(VLArray* loadRequests, VASoundEngine* soundEngine)
    : _soundEngine(soundEngine)
{
    for (unsigned int i = 0; i < loadRequests->count(); ++i) {
        if (auto* request = dynamic_cast<VABufferLoadRequest*>(loadRequests->objectAtIndex(i))) {
            _loadRequests.emplace_back(request->soundId(), request->filePath());
        }
    }
}

// Runs on the worker. Each request adds an equal step, whether or not its load succeeds: with 4
// requests progress goes 0.25, 0.5, 0.75, 1.
void VAAsynchBufferLoader::main()
{
    float progress = 0.0f;
    _soundEngine->setAsynchLoadProgress(progress);
    const float step = _loadRequests.empty() ? 0.0f : 1.0f / static_cast<float>(_loadRequests.size());
    for (const auto& [soundId, filePath] : _loadRequests) {
        _soundEngine->loadBuffer(soundId, filePath);
        progress += step;
        _soundEngine->setAsynchLoadProgress(progress);
    }
    // Set outright because the summed steps may miss 1 by rounding, and an empty list adds none.
    _soundEngine->setAsynchLoadProgress(1.0f);
}

// Gain, mute, enable

float VASoundEngine::masterGain()
{
    if (muted) {
        return _preMuteGain;
    }
    ALfloat gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void VASoundEngine::setMasterGain(float gain)
{
    if (muted) {
        _preMuteGain = gain;
        return;
    }
    alListenerf(AL_GAIN, gain);
}

void VASoundEngine::setMute(bool mute)
{
    if (mute == muted) {
        return;
    }
    if (mute) {
        // Read before muted is set; afterwards masterGain() would only return the old
        // _preMuteGain.
        _preMuteGain = masterGain();
        alListenerf(AL_GAIN, 0.0f);
        muted = true;
    } else {
        // Cleared first, or setMasterGain() would just store the gain and leave the listener
        // silent.
        muted = false;
        setMasterGain(_preMuteGain);
    }
}

void VASoundEngine::setEnabled(bool enabled)
{
    if (enabled == on) {
        return;
    }
    on = enabled;
    // Disabling stops every voice, and playSound() refuses new sounds until enabled again.
    // Enabling does not bring the stopped ones back.
    if (!enabled) {
        stopAllSounds();
    }
}

}  // namespace vela
