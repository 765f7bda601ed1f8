#pragma once

#include "VAAudioInterruptProtocol.h"

#include "cocoa/VLObject.h"
#include "support/VLInbox.h"
#include "support/VLWorker.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct ALCcontext_struct;
struct ALCdevice_struct;

namespace vela {

class VAAsynchBufferLoader;
class VABufferLoadRequest;
class VASoundSource;
class VLArray;

constexpr int kVAMaxVoices = 32;
constexpr int kVAInitialBufferCount = 64;
constexpr int kVABufferGrowth = 16;
constexpr float kVADefaultMixerRate = 44100.0f;
// Play results that name no voice: nothing played (sound disabled, no
// output, buffer not loaded, group silenced) / no voice to be had.
constexpr unsigned int kVAResultSilent = 0x0FEEDBAB;
constexpr unsigned int kVAResultNoVoice = 0x0FEEDFAC;
// Buffer states.
constexpr int kVABufferUnused = 0;
constexpr int kVABufferReady = 1;
constexpr int kVABufferError = 2;

// One entry of the buffer table: an OpenAL buffer under a sound id.
struct VABufferEntry {
    unsigned int alBuffer = 0;
    int state = kVABufferUnused;
    int format = 0;
    int size = 0;
    int frequency = 0;
};

// One voice: an OpenAL source the engine generated.
struct VAVoiceEntry {
    bool generated = false;
    unsigned int alSource = 0;
    unsigned int boundBuffer = 0;  // buffer last attached by the engine, 0 for none
};

// A run of voices that play requests of one group rotate through. A slot is
// (voice index << 1) | lock bit; locked voices belong to a VASoundSource.
struct VAVoiceGroup {
    int nextStart = 0;
    int cursor = 0;
    int voiceCount = 0;
    bool enabledFlag = false;  // set: the group is silenced
    bool nonInterruptible = false;
    std::vector<int> voiceSlots;
};

// The sound-effect engine: short sounds fully decoded into OpenAL buffers
// (sound ids index the buffer table) and played on at most 32 voices,
// partitioned into source groups. A play takes the group's next unlocked
// voice round-robin, cutting off what it played, and returns the voice's
// OpenAL name: the effect id that stop, pause and resume take.
//
// Threads: everything runs on the main thread except the background loader
// (loadBuffersAsynchronously), which decodes and uploads on the engine's own
// worker. Every access to the buffer table holds the load lock, so uploads
// from the worker never race the main thread's plays, unloads or growth. The
// completion notification is delivered to the main thread.
class VASoundEngine : public VLObject, public VAAudioInterruptProtocol {
public:
    // The rate the next engine asks of the mixer (default 44100 Hz).
    static void setMixerSampleRate(float rate);

    // Opens the default output; the engine is returned working or not
    // (functioning() tells), never null.
    static VASoundEngine* create();
    VASoundEngine();
    ~VASoundEngine() override;
    bool init();

    unsigned int playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    // These three act only on the engine's own voices: a stale id (from
    // before a rebuild) may name another player's source by now.
    void stopSound(unsigned int sourceId);
    void pauseSound(unsigned int sourceId);
    // Plays the source again only when it is paused.
    void resumeSound(unsigned int sourceId);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();

    void stopSourceGroup(int sourceGroupId);
    // Group i gets definitions[i] voices, taken in order from the voice
    // table; counts beyond the generated voices are cut.
    void defineSourceGroups(const int* definitions, unsigned int total);
    // The same from boxed integers; anything else counts as 0 voices.
    void defineSourceGroups(VLArray* definitions);
    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    // true silences the group (and stops its voices); false lets it play.
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    bool sourceGroupEnabled(int sourceGroupId);

    bool loadBuffer(int soundId, const std::string& filePath);
    // Uploads caller-owned PCM, growing the table in steps of 16.
    bool loadBufferFromData(int soundId, const void* soundData, int format, int size, int freq);
    // Returns at once; a worker loads the requests in order, then the
    // completion notification reaches the main thread.
    void loadBuffersAsynchronously(VLArray* loadRequests);
    bool unloadBuffer(int soundId);
    bool validateBufferId(int soundId);
    float bufferDurationInSeconds(int soundId);
    int bufferSizeInBytes(int soundId);
    int bufferFrequencyInHertz(int soundId);
    int bufferTotalCount();

    // Reserves a voice of the group with the sound attached; null when no
    // voice is free. Autoreleased.
    VASoundSource* soundSourceForSound(int soundId, int sourceGroupId);

    // The listener gain; while muted the value set aside for unmuting.
    float masterGain();
    void setMasterGain(float gain);

    bool mute() override { return muted; }
    void setMute(bool mute) override;
    bool enabled() override { return on; }
    void setEnabled(bool enabled) override;

    ALCcontext_struct* openALContext() const { return context; }
    int lastErrorCode() const { return errorCode; }
    bool functioning() const { return working; }
    float asynchLoadProgress() const { return loadProgress; }
    void setAsynchLoadProgress(float progress) { loadProgress = progress; }
    bool getGainWorks() const { return gainReadable; }
    int sourceTotal() const { return sourceCount; }
    unsigned int sourceGroupTotal() const { return _sourceGroupTotal; }

    // For VASoundSource.
    bool _soundSourceAttachToBuffer(VASoundSource* source, int soundId);
    void _soundSourcePreRelease(VASoundSource* source);

private:
    bool _initOpenAL();
    void _generateSources();
    void _generateBuffers(int startIndex, int endIndex);
    bool _resizeBuffers(int increment);
    bool _setUpSourceGroups(const int* definitions, unsigned int total);
    bool _redefineSourceGroups(const int* definitions, unsigned int total);
    void _freeSourceGroups();
    int _getSourceIndexForSourceGroup(int sourceGroupId);
    void _lockSource(int sourceIndex, bool lock);
    void _testGetGain();
    bool validGroup(int sourceGroupId) const;
    bool ownsSource(unsigned int sourceId) const;
    bool loadedEntry(int soundId) const;
    bool unloadBufferLocked(int soundId);
    // Runs on the main thread: the background load has finished.
    void asynchLoadFinished();

    std::vector<VABufferEntry> _buffers;
    std::vector<VAVoiceEntry> _sources;
    std::vector<VAVoiceGroup> _sourceGroups;
    ALCcontext_struct* context = nullptr;
    ALCdevice_struct* device = nullptr;
    unsigned int _sourceGroupTotal = 0;
    float _preMuteGain = 0.0f;
    std::recursive_mutex _mutexBufferLoad;
    bool muted = false;
    bool on = false;
    int errorCode = 0;
    bool working = false;
    std::atomic<float> loadProgress{0.0f};
    bool gainReadable = false;
    int sourceCount = 0;
    int bufferTotal = 0;
    // Live reserved voices, detached when the engine goes first.
    std::set<VASoundSource*> reservedSources;
    std::unique_ptr<VLWorker> loadWorker;
    std::unique_ptr<VLInbox> loadInbox;

    static float _mixerSampleRate;
    static bool _mixerRateSet;
};

// One file to load in the background under a sound id.
class VABufferLoadRequest : public VLObject {
public:
    static VABufferLoadRequest* create(int soundId, const std::string& filePath);
    bool init(int soundId, const std::string& filePath);
    const std::string& filePath() const { return path; }
    int soundId() const { return id; }

private:
    std::string path;
    int id = 0;
};

// The background load: the requests' values, copied on the main thread, and
// the engine, which owns the worker the loader runs on and so outlives it.
class VAAsynchBufferLoader {
public:
    VAAsynchBufferLoader(VLArray* loadRequests, VASoundEngine* soundEngine);
    // The worker thread: loads every request in order, advancing the progress.
    void main();

private:
    std::vector<std::pair<int, std::string>> _loadRequests;
    VASoundEngine* _soundEngine;
};

}  // namespace vela
