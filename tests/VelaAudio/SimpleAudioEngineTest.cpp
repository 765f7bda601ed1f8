/*
 * Drives the facade VelaAudio::SimpleAudioEngine and looks at the results from below, through
 * vela::VASoundSource probes on voice ids and through the library's own vela::SimpleAudioEngine.
 * The engine is shared by the whole process, so the audio output is picked before sharedEngine()
 * is called, and end() shuts the engine down when a test is done; the fixture does both around
 * each of its tests. Those run on the null output and check states, while the last test renders to
 * a wave file and measures the sound.
 */
#include "VelaAudio/SimpleAudioEngine.h"
#include "VelaAudio/VASimpleAudioEngine.h"
#include "VelaAudio/VASoundEngine.h"
#include "VelaAudio/VASoundSource.h"

#include "AudioFixtures.h"
#include "FramePump.h"
#include "ScopedFileUtils.h"

#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>

using vela::kVAResultSilent;
using vela::VLPoolManager;
using VelaAudio::SimpleAudioEngine;

namespace {

// The id is enough to ask for a voice's state: the probe is set on the voice itself, so the answer
// does not come from the facade under test.
bool voicePlaying(unsigned int voice)
{
    vela::VASoundSource probe;
    probe.init(voice, 0, nullptr);
    return probe.isPlaying();
}

TEST(AudioHash, FoldsCaseOfAsciiOnly)
{
    EXPECT_EQ(VelaAudio::getHashCodeByString("abc"), 0x64A0AC80u);
    EXPECT_EQ(VelaAudio::getHashCodeByString("ABC"), 0x64A0AC80u);
    EXPECT_EQ(VelaAudio::getHashCodeByString(""), 0u);
    EXPECT_EQ(VelaAudio::getHashCodeByString(nullptr), 0u);
    // Bytes above 0x7f go in as they are (0xE9 is no letter to fold).
    EXPECT_EQ(VelaAudio::getHashCodeByString("\xe9"), 0xE9u);
    // 0xE9 and 0xC9 differ by 0x20, as 'a' and 'A' do, so a fold of that bit without a range check
    // would make them equal.
    EXPECT_NE(VelaAudio::getHashCodeByString("\xe9"), VelaAudio::getHashCodeByString("\xc9"));
}

// The facade on the null output, over a resource root with the game's files.
class FacadeTest : public ::testing::Test {
protected:
    // The output has to be chosen before sharedEngine() is called. The click lasts three seconds,
    // so that a voice found silent was stopped by the call under test and did not simply run out.
    void SetUp() override
    {
        vela::test::useNullAudioOutput();
        vela::test::writeTone(files.root() + "sound/click.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 22050,
                              3.0);
        vela::test::writeTone(files.root() + "music/town.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 1.0);
        audio = SimpleAudioEngine::sharedEngine();
    }
    // The engine ends while the resource root still exists, since the fixture's members are
    // destroyed after TearDown; the pool then releases what the test left autoreleased.
    void TearDown() override
    {
        SimpleAudioEngine::end();
        VLPoolManager::sharedPoolManager()->pop();
    }

    vela::test::ScopedFileUtils files;
    SimpleAudioEngine* audio = nullptr;
};

TEST_F(FacadeTest, VolumesAreClamped)
{
    // NaN fails every ordered comparison, so a plain clamp could let it through; here it must give
    // full volume. Its row follows one that ends at 0, so a call that ignored NaN would leave 0
    // and fail.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float set, expected;
    } table[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {nan, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}};
    for (const auto& row : table) {
        audio->setEffectsVolume(row.set);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), row.expected) << row.set;
        audio->setBackgroundMusicVolume(row.set);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), row.expected) << row.set;
    }
}

TEST_F(FacadeTest, EffectsPlayOnVoicesThatTheirIdsName)
{
    const unsigned int first = audio->playEffect("sound/click.mp3");
    const unsigned int second = audio->playEffect("sound/click.mp3");
    ASSERT_NE(first, kVAResultSilent);
    EXPECT_NE(first, second);
    EXPECT_TRUE(voicePlaying(first));

    audio->pauseEffect(first);
    EXPECT_FALSE(voicePlaying(first));
    audio->resumeEffect(first);
    EXPECT_TRUE(voicePlaying(first));
    audio->pauseAllEffects();
    EXPECT_FALSE(voicePlaying(second));
    audio->resumeAllEffects();
    EXPECT_TRUE(voicePlaying(second));
    audio->stopEffect(first);
    EXPECT_FALSE(voicePlaying(first));
    audio->stopAllEffects();
    EXPECT_FALSE(voicePlaying(second));
    // An id that names no voice does nothing.
    audio->stopEffect(123456);
    audio->resumeEffect(123456);

    // The 30 plays of the loop must get ids other than first and second, although those two are
    // stopped: 2 + 30 = 32 different voices. After that, the next play gets first again.
    std::set<unsigned int> voices = {first, second};
    for (int i = 2; i < 32; ++i) {
        voices.insert(audio->playEffect("sound/click.mp3"));
    }
    EXPECT_EQ(voices.size(), 32u);
    EXPECT_EQ(audio->playEffect("sound/click.mp3"), first);
}

TEST_F(FacadeTest, MissingFilesPlayNothing)
{
    // The value is written out as a number, so a change of the constant behind it would show up
    // here.
    EXPECT_EQ(audio->playEffect("sound/none.mp3"), 0x0FEEDBABu);
    EXPECT_EQ(audio->playEffect(""), kVAResultSilent);
    audio->preloadEffect("sound/none.mp3");
    audio->playBackgroundMusic("music/none.ogg", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(FacadeTest, UnloadStopsItsVoicesAndThePathLoadsAgain)
{
    const unsigned int voice = audio->playEffect("sound/click.mp3");
    ASSERT_TRUE(voicePlaying(voice));
    audio->unloadEffect("sound/click.mp3");
    EXPECT_FALSE(voicePlaying(voice));
    EXPECT_TRUE(voicePlaying(audio->playEffect("sound/click.mp3")));
}

TEST_F(FacadeTest, PreloadLoadsInTheBackground)
{
    audio->preloadEffect("sound/click.mp3");
    vela::SimpleAudioEngine* library = vela::SimpleAudioEngine::sharedEngine();
    // The load finishes later, so the test pumps until the library has a source for the file,
    // which it looks up by full path.
    ASSERT_TRUE(vela::test::pumpUntil([&] { return library->soundSourceForFile(files.root() + "sound/click.mp3"); }));
    // Emptying the pool first keeps the play from leaning on a source that the polling left
    // autoreleased.
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(voicePlaying(audio->playEffect("sound/click.mp3")));
}

TEST_F(FacadeTest, MusicThroughTheFacade)
{
    audio->playBackgroundMusic("music/town.ogg", true);
    EXPECT_TRUE(audio->willPlayBackgroundMusic());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Releasing the data or not, a stopped track does not resume.
    audio->stopBackgroundMusic(true);
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(FacadeTest, EndShutsDownAndTheNextUseBuildsAgain)
{
    const long type = audio->getClassTypeInfo();
    // The type id is the hash of the class's mangled name, where 9 and 17 are the lengths of the
    // namespace and class names; renaming either changes the id.
    EXPECT_EQ(type, static_cast<long>(VelaAudio::getHashCodeByString("N9VelaAudio17SimpleAudioEngineE")));
    audio->playEffect("sound/click.mp3");
    audio->playBackgroundMusic("music/town.ogg", true);
    SimpleAudioEngine::end();
    EXPECT_EQ(VelaAudio::s_pEngine, nullptr);
    // The pointer from before end() must not be used again, so it is fetched anew. Music that was
    // playing does not carry over.
    audio = SimpleAudioEngine::sharedEngine();
    EXPECT_EQ(audio->getClassTypeInfo(), type);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(voicePlaying(audio->playEffect("sound/click.mp3")));
}

TEST_F(FacadeTest, MuteAndEnableReachEverything)
{
    vela::SimpleAudioEngine* library = vela::SimpleAudioEngine::sharedEngine();
    audio->playBackgroundMusic("music/town.ogg", true);
    // Muting leaves the music in its playing state, while disabling ends that state and makes a
    // new effect return the silent result.
    library->setMute(true);
    EXPECT_TRUE(library->mute());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    library->setEnabled(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("sound/click.mp3"), kVAResultSilent);
    library->setEnabled(true);
    library->setMute(false);
    EXPECT_NE(audio->playEffect("sound/click.mp3"), kVAResultSilent);
}

// Through the wave-file output: the mix really holds the effect.
TEST(FacadeOutput, AnEffectReachesTheMix)
{
    vela::test::ScopedFileUtils files;
    const std::string mix = vela::test::useWaveAudioOutput(files.dir);
    vela::test::writeWav(files.root() + "sound/beep.wav", 1, 44100, 0.3);
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    const unsigned int voice = audio->playEffect("sound/beep.wav");
    ASSERT_NE(voice, kVAResultSilent);
    // The whole tone into the mix: until the voice has played out.
    EXPECT_TRUE(vela::test::waitUntil([voice] {
        vela::VASoundSource probe;
        probe.init(voice, 0, nullptr);
        return !probe.isPlaying();
    }));
    // The engine is ended before the mix is read, so that nothing is still writing to the file.
    SimpleAudioEngine::end();
    VLPoolManager::sharedPoolManager()->pop();
    const vela::test::ToneSummary summary = vela::test::summarize(mix);
    ASSERT_GT(summary.frames, 0);
    // The tone's amplitude is 0.5, spread over two output channels.
    EXPECT_GT(summary.peak, 0.1);
}

}  // namespace
