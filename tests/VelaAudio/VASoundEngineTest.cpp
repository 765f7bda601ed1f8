/*
 * Tests the sound engine on a null OpenAL output: how voices are handed out, reserved and grouped,
 * how sound ids map to buffers, and what is refused. Most tests share a fixture with two sounds
 * loaded and look at voices through their OpenAL ids. Later tests add the loaders on top of the
 * engine, which work in the background and need pumped frames to finish. The last two start
 * engines of their own, because the mixer rate and the output must be set before start-up.
 */
#include "VelaAudio/VAAudioFile.h"
#include "VelaAudio/VABufferManager.h"
#include "VelaAudio/VASoundEngine.h"
#include "VelaAudio/VASoundSource.h"

#include "AudioFixtures.h"
#include "FramePump.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <set>
#include <vector>

using namespace vela;
using vela::test::TempDir;

namespace {

// An engine on OpenAL's null output, with a long tone (so voices keep
// playing through a test) and a short one loaded.
class SoundEngineTest : public ::testing::Test {
protected:
    // The engine is made with new and init(), not create(), so the fixture owns one reference and
    // decides when the engine goes. The null output must be chosen before init().
    void SetUp() override
    {
        vela::test::useNullAudioOutput();
        engine = new VASoundEngine();
        engine->init();
        ASSERT_TRUE(engine->functioning());
        longTone = vela::test::writeWav(dir.file("long.wav"), 1, 22050, 5.0);
        shortTone = vela::test::writeWav(dir.file("short.wav"), 1, 22050, 0.05);
        ASSERT_TRUE(engine->loadBuffer(0, longTone));
        ASSERT_TRUE(engine->loadBuffer(1, shortTone));
    }
    // Draining the pool first frees autoreleased sources while the engine still exists; the
    // fixture then drops its own reference.
    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        engine->release();
    }
    unsigned int play(int soundId = 0, int group = 0) { return engine->playSound(soundId, group, 1, 0, 1, false); }
    // Binds a temporary source object to the id and asks it for its state. This works for OpenAL
    // sources the engine does not own as well.
    bool playing(unsigned int voice)
    {
        VASoundSource probe;
        probe.init(voice, 0, nullptr);
        return probe.isPlaying();
    }

    TempDir dir;
    VASoundEngine* engine = nullptr;
    std::string longTone;
    std::string shortTone;
};

TEST_F(SoundEngineTest, StartsWithAllVoicesInOneGroup)
{
    EXPECT_EQ(engine->sourceTotal(), kVAMaxVoices);
    EXPECT_EQ(engine->sourceGroupTotal(), 1u);
    EXPECT_EQ(engine->bufferTotalCount(), kVAInitialBufferCount);
    EXPECT_TRUE(engine->enabled());
    EXPECT_TRUE(engine->getGainWorks());
}

TEST_F(SoundEngineTest, ThirtyThirdPlayTakesTheFirstVoice)
{
    std::vector<unsigned int> voices;
    for (int i = 0; i < kVAMaxVoices; ++i) {
        voices.push_back(play());
    }
    EXPECT_EQ(std::set<unsigned int>(voices.begin(), voices.end()).size(), 32u);
    EXPECT_TRUE(playing(voices[0]));
    // All 32 voices are still busy with the 5 s tone, so this play has to take one over, and the
    // turn has come round to the first.
    const unsigned int again = play(1);
    EXPECT_EQ(again, voices[0]);
    // The id kept from the first play now stops the newer sound.
    engine->stopSound(voices[0]);
    EXPECT_FALSE(playing(again));
    EXPECT_TRUE(playing(voices[1]));
}

TEST_F(SoundEngineTest, ReservedVoicesAreNeverTakenByPlays)
{
    std::vector<VASoundSource*> reserved;
    for (int i = 0; i < kVAMaxVoices; ++i) {
        VASoundSource* source = engine->soundSourceForSound(0, 0);
        ASSERT_NE(source, nullptr);
        // The engine returns an autoreleased source, and the voice stays reserved for as long as
        // that object lives. The extra reference keeps it alive when the pool is drained below, so
        // that the single release() of the last source is what frees a voice.
        source->retain();
        reserved.push_back(source);
    }
    EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
    EXPECT_EQ(play(), kVAResultNoVoice);
    // Drain the frame's pool: the test's own references are the last ones.
    VLPoolManager::sharedPoolManager()->pop();
    // Read before the release, which destroys the object. The next play must get exactly this
    // voice, since the other 31 are still reserved.
    const unsigned int freed = reserved.back()->sourceId();
    reserved.back()->release();
    reserved.pop_back();
    EXPECT_EQ(play(), freed);
    for (VASoundSource* source : reserved) {
        source->release();
    }
}

TEST_F(SoundEngineTest, SoundSourceControlsItsVoice)
{
    VASoundSource* source = engine->soundSourceForSound(1, 0);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->soundId(), 1);
    EXPECT_FLOAT_EQ(source->gain(), 1.0f);
    source->setPan(-0.5f);
    source->setPitch(1.5f);
    EXPECT_FLOAT_EQ(source->pan(), -0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    source->setSoundId(0);
    EXPECT_EQ(source->soundId(), 0);
    EXPECT_TRUE(source->play());
    EXPECT_TRUE(source->isPlaying());
    // Muted it plays on silently; the gain set meanwhile comes back on unmute.
    source->setMute(true);
    source->setGain(0.25f);
    EXPECT_TRUE(source->isPlaying());
    source->setMute(false);
    EXPECT_FLOAT_EQ(source->gain(), 0.25f);
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->play());
    EXPECT_EQ(source->lastError(), 0);
}

TEST_F(SoundEngineTest, NonInterruptibleGroupWaitsForASilentVoice)
{
    const int groups[] = {2, 30};
    engine->defineSourceGroups(groups, 2);
    // Group 0 has two voices. Once both are playing, a third play is refused instead of cutting
    // one off, and it succeeds again as soon as one of them is stopped.
    engine->setSourceGroupNonInterruptible(0, true);
    const unsigned int first = play(0, 0);
    const unsigned int second = play(0, 0);
    EXPECT_NE(first, kVAResultNoVoice);
    EXPECT_NE(second, kVAResultNoVoice);
    EXPECT_EQ(play(0, 0), kVAResultNoVoice);
    engine->stopSound(second);
    EXPECT_EQ(play(1, 0), second);
    // Undefined groups give no voice; group 1 still plays.
    EXPECT_EQ(play(0, 2), kVAResultNoVoice);
    EXPECT_EQ(play(0, -1), kVAResultNoVoice);
    EXPECT_NE(play(0, 1), kVAResultNoVoice);
}

TEST_F(SoundEngineTest, GroupDefinitionsNeverReachMissingVoices)
{
    // Shared out from 32 voices: the first group takes 30, the string counts as 0, and the last
    // asks for 10 but gets the 2 that remain. Its third play therefore comes back to the voice of
    // its first.
    VLArray* counts = VLArray::create(VLInteger::create(30), VLString::create("x"), VLInteger::create(10), nullptr);
    engine->defineSourceGroups(counts);
    ASSERT_EQ(engine->sourceGroupTotal(), 3u);
    EXPECT_EQ(play(0, 1), kVAResultNoVoice);  // a string counts as no voices
    // Group 2 asked for 10 but only 2 voices are left.
    const unsigned int a = play(0, 2);
    const unsigned int b = play(0, 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(play(0, 2), a);
}

TEST_F(SoundEngineTest, PauseAndResumeTouchOnlyWhatPlayed)
{
    const unsigned int voice = play();
    const unsigned int stopped = play();
    engine->stopSound(stopped);
    // Resuming applies to paused voices only: a stopped one must not start again, either here or
    // through resumeAllSounds() below.
    engine->resumeSound(stopped);
    EXPECT_FALSE(playing(stopped));
    engine->pauseAllSounds();
    EXPECT_FALSE(playing(voice));
    engine->resumeAllSounds();
    EXPECT_TRUE(playing(voice));
    EXPECT_FALSE(playing(stopped));
    engine->pauseSound(voice);
    engine->resumeSound(voice);
    EXPECT_TRUE(playing(voice));
}

TEST_F(SoundEngineTest, SoundControlsLeaveSourcesOfOtherPlayersAlone)
{
    // A source of another player (as a music channel's), playing a looped buffer.
    ALuint buffer = 0;
    ALuint foreign = 0;
    alGenBuffers(1, &buffer);
    alGenSources(1, &foreign);
    // At 22050 Hz, 2205 samples last 0.1 s, so the source has to loop to be still playing when the
    // engine's calls are checked. The engine is expected to ignore ids that are not among its own
    // voices.
    const std::vector<short> silence(2205, 0);
    alBufferData(buffer, AL_FORMAT_MONO16, silence.data(), ALsizei(silence.size() * sizeof(short)), 22050);
    alSourcei(foreign, AL_BUFFER, ALint(buffer));
    alSourcei(foreign, AL_LOOPING, AL_TRUE);
    alSourcePlay(foreign);
    ASSERT_TRUE(playing(foreign));

    engine->pauseSound(foreign);
    EXPECT_TRUE(playing(foreign));
    engine->stopSound(foreign);
    EXPECT_TRUE(playing(foreign));
    alSourcePause(foreign);
    engine->resumeSound(foreign);
    ALint state = 0;
    alGetSourcei(foreign, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PAUSED);

    // The source goes first, because OpenAL refuses to delete a buffer that is still attached to a
    // source.
    alDeleteSources(1, &foreign);
    alDeleteBuffers(1, &buffer);
}

TEST_F(SoundEngineTest, BufferTableGrowsInStepsOfSixteen)
{
    int size = 0, format = 0, rate = 0;
    void* data = VAGetOpenALAudioData(shortTone, &size, &format, &rate);
    ASSERT_NE(data, nullptr);
    // Id 64 is the first beyond the initial table, which grows by 16 to 80 and so covers ids up to
    // 79. Id 80 is again one too far and brings the table to 96.
    EXPECT_TRUE(engine->loadBufferFromData(64, data, format, size, rate));
    EXPECT_EQ(engine->bufferTotalCount(), 80);
    EXPECT_TRUE(engine->loadBufferFromData(80, data, format, size, rate));
    EXPECT_EQ(engine->bufferTotalCount(), 96);
    EXPECT_TRUE(engine->validateBufferId(80));
    EXPECT_FALSE(engine->loadBufferFromData(-1, data, format, size, rate));
    EXPECT_FALSE(engine->loadBufferFromData(3, nullptr, format, size, rate));
    EXPECT_FALSE(engine->validateBufferId(3));
    // The caller owns the decoded data. It can be freed only here because the loads above all read
    // from the same block.
    std::free(data);
}

TEST_F(SoundEngineTest, ReloadingAnIdStopsTheVoicesOfItsOldSound)
{
    const unsigned int voice = play(0);
    ASSERT_TRUE(playing(voice));
    // OpenAL does not let a buffer be replaced while a source uses it, so the voice playing the
    // old sound has to be stopped first.
    EXPECT_TRUE(engine->loadBuffer(0, shortTone));
    EXPECT_FALSE(playing(voice));
    EXPECT_NEAR(engine->bufferDurationInSeconds(0), 0.05f, 0.001f);
    EXPECT_TRUE(engine->unloadBuffer(0));
    EXPECT_FALSE(engine->validateBufferId(0));
    EXPECT_EQ(play(0), kVAResultSilent);
    EXPECT_FALSE(engine->unloadBuffer(500));
}

TEST_F(SoundEngineTest, ARefusedFileLeavesTheIdFailedButReusable)
{
    const std::string broken = dir.write("broken.wav", "RIFF nonsense");
    EXPECT_FALSE(engine->loadBuffer(5, broken));
    EXPECT_FALSE(engine->validateBufferId(5));
    EXPECT_EQ(play(5), kVAResultSilent);
    EXPECT_TRUE(engine->loadBuffer(5, shortTone));
    EXPECT_NE(play(5), kVAResultSilent);
}

TEST_F(SoundEngineTest, BufferFactsOfOneSecondOfStereo)
{
    const std::string second = vela::test::writeWav(dir.file("second.wav"), 2, 44100, 1.0);
    ASSERT_TRUE(engine->loadBuffer(7, second));
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(7), 1.0f);
    // 44100 frames of two channels at 2 bytes each make 176400 bytes.
    EXPECT_EQ(engine->bufferSizeInBytes(7), 44100 * 4);
    EXPECT_EQ(engine->bufferFrequencyInHertz(7), 44100);
    // Id 8 lies inside the table but was never loaded, while -1 and 1000 lie outside it; all three
    // answer -1.
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(8), -1.0f);
    EXPECT_EQ(engine->bufferSizeInBytes(-1), -1);
    EXPECT_EQ(engine->bufferFrequencyInHertz(1000), -1);
}

TEST_F(SoundEngineTest, MuteKeepsTheGainSetMeanwhile)
{
    engine->setMasterGain(0.8f);
    engine->setMute(true);
    engine->setMasterGain(0.3f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.3f);
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.3f);
    // A second round without a new gain shows that muting never stores its own zero as the gain to
    // come back to.
    engine->setMute(true);
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.3f);
}

TEST_F(SoundEngineTest, DisablingAndSilencingRefusePlays)
{
    const unsigned int voice = play();
    engine->setEnabled(false);
    EXPECT_FALSE(playing(voice));
    EXPECT_EQ(play(), kVAResultSilent);
    engine->setEnabled(true);
    EXPECT_NE(play(), kVAResultSilent);

    const unsigned int again = play();
    engine->setSourceGroupEnabled(0, true);
    EXPECT_TRUE(engine->sourceGroupEnabled(0));
    EXPECT_FALSE(playing(again));
    EXPECT_EQ(play(), kVAResultSilent);
    engine->setSourceGroupEnabled(0, false);
    EXPECT_NE(play(), kVAResultSilent);
}

TEST_F(SoundEngineTest, BackgroundLoadRunsInOrderAndReportsOnTheMainThread)
{
    struct Observer : VLObject {
        void done(VLObject*) { ++calls; }
        int calls = 0;
    } observer;
    VLNotificationCenter::sharedNotificationCenter()->addObserver(
        &observer, static_cast<SEL_CallFuncO>(&Observer::done), kVAN_AsynchLoadComplete, nullptr);
    // The middle request fails, yet the one after it is still loaded, and its id 70 makes the
    // table grow on the way. There is one notification for the whole list, and progress reaches
    // 1.0 because it counts requests dealt with, not successes.
    VLArray* requests = VLArray::create(VABufferLoadRequest::create(10, shortTone),
                                        VABufferLoadRequest::create(11, dir.file("missing.wav")),
                                        VABufferLoadRequest::create(70, longTone), nullptr);
    engine->loadBuffersAsynchronously(requests);
    ASSERT_TRUE(vela::test::pumpUntil([&] { return observer.calls == 1; }));
    EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
    EXPECT_TRUE(engine->validateBufferId(10));
    EXPECT_FALSE(engine->validateBufferId(11));
    EXPECT_TRUE(engine->validateBufferId(70));
    VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(&observer);
}

TEST_F(SoundEngineTest, BufferManagerLoadsEachPathOnceAndRecyclesIds)
{
    VABufferManager* buffers = VABufferManager::createWithEngine(engine);
    EXPECT_EQ(buffers->bufferForFile(shortTone, false), -1);
    const int a = buffers->bufferForFile(shortTone, true);
    EXPECT_EQ(buffers->bufferForFile(shortTone, true), a);
    // A failure gives its id to the next new path.
    EXPECT_EQ(buffers->bufferForFile(dir.file("missing.wav"), true), -1);
    // The missing file was given a + 1 and handed it back when loading failed, so this path gets
    // that same id.
    const int b = buffers->bufferForFile(longTone, true);
    EXPECT_EQ(b, a + 1);
    buffers->releaseBufferForFile(dir.file("never.wav"));
    buffers->releaseBufferForFile(shortTone);
    EXPECT_FALSE(engine->validateBufferId(a));
    EXPECT_EQ(buffers->bufferForFile(shortTone, false), -1);
    // This path does not exist either. It borrows the id freed by releasing the short tone and
    // returns it, so the next line gets the original id back.
    EXPECT_EQ(buffers->bufferForFile(longTone + "x", true), -1);
    EXPECT_EQ(buffers->bufferForFile(shortTone, true), a);
}

TEST_F(SoundEngineTest, PreloadDecodesOffTheFrameAndUploadsAtAFrameStart)
{
    VABufferManager* buffers = VABufferManager::createWithEngine(engine);
    buffers->preloadFile(longTone);
    buffers->preloadFile(longTone);
    EXPECT_TRUE(buffers->isPending(longTone));
    ASSERT_TRUE(vela::test::pumpUntil([&] { return !buffers->isPending(longTone); }));
    // Passing false only looks the path up and loads nothing, so a valid id here proves that the
    // preload did the work.
    const int id = buffers->bufferForFile(longTone, false);
    ASSERT_GE(id, 0);
    EXPECT_NEAR(engine->bufferDurationInSeconds(id), 5.0f, 0.01f);
    // A missing file simply stays unloaded; a release cancels a pending load.
    buffers->preloadFile(dir.file("missing.wav"));
    buffers->preloadFile(shortTone);
    buffers->releaseBufferForFile(shortTone);
    ASSERT_TRUE(vela::test::pumpUntil([&] { return !buffers->isPending(dir.file("missing.wav")); }));
    // The missing file was queued before the short tone, so its end says nothing about the later
    // one. The extra frames give a load that was not cancelled the chance to show up.
    for (int i = 0; i < 5; ++i) {
        vela::test::pumpFrame();
    }
    EXPECT_EQ(buffers->bufferForFile(dir.file("missing.wav"), false), -1);
    EXPECT_EQ(buffers->bufferForFile(shortTone, false), -1);
}

TEST(SoundEngineMixer, AsksTheOutputForTheRateSetBeforeStartUp)
{
    vela::test::useNullAudioOutput();
    // The rate is set on the class before any engine is created here, and the device itself is
    // then asked what it runs at.
    VASoundEngine::setMixerSampleRate(22050.0f);
    VASoundEngine* engine = VASoundEngine::create();
    ASSERT_TRUE(engine->functioning());
    ALCint rate = 0;
    alcGetIntegerv(alcGetContextsDevice(engine->openALContext()), ALC_FREQUENCY, 1, &rate);
    EXPECT_EQ(rate, 22050);
    VLPoolManager::sharedPoolManager()->pop();
}

TEST(SoundEngineWithoutOutput, RefusesEverythingQuietly)
{
    // OpenAL Soft takes its list of outputs from this variable. A name it does not know leaves
    // nothing to open, so the engine starts without a context, and the final 1 overwrites a value
    // set earlier. Loads and plays must then be refused and the stop calls do nothing.
    setenv("ALSOFT_DRIVERS", "no-such-output", 1);
    VASoundEngine* engine = VASoundEngine::create();
    EXPECT_FALSE(engine->functioning());
    EXPECT_FALSE(engine->enabled());
    EXPECT_EQ(engine->sourceTotal(), 0);
    EXPECT_FALSE(engine->loadBufferFromData(0, "ab", 0x1101, 2, 22050));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kVAResultSilent);
    EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
    engine->stopSound(1);
    engine->stopAllSounds();
    VLPoolManager::sharedPoolManager()->pop();
}

}  // namespace
