#include "manager/AudioManager.h"

#include "common/AudioSettingKeys.h"

#include "VelaAudio/SimpleAudioEngine.h"
#include "VelaAudio/VASimpleAudioEngine.h"
#include "VelaAudio/VASoundEngine.h"

#include "AudioFixtures.h"
#include "FramePump.h"
#include "ScopedFileUtils.h"

#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>

using vela::VLUserDefault;
using VelaAudio::SimpleAudioEngine;

namespace {

constexpr const char* kClick = "sound/notbattle/sound/click/click.mp3";
constexpr const char* kBack = "sound/notbattle/sound/back/full.mp3";

// Runs frames for a while, for background loads to land.
void pumpFor(std::chrono::milliseconds duration)
{
    vela::test::pumpUntil([] { return false; }, duration);
}

// The game's audio manager over the engine on OpenAL's null output, with its
// files and its settings store in a temporary folder. Each case starts the
// manager, the engine and the settings store afresh.
class GameAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vela::test::useNullAudioOutput();
        AudioManager::purgeSharedAudioManager();
        SimpleAudioEngine::end();
        VLUserDefault::purgeSharedUserDefault();
        for (const char* name : {kClick, kBack, "sound/talk/a.mp3", "sound/talk/b.mp3"}) {
            tone(name, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 3.0);
        }
        tone("music/town.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1.0);
        tone("music/battle.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1.0);
    }
    void TearDown() override
    {
        AudioManager::purgeSharedAudioManager();
        SimpleAudioEngine::end();
        VLUserDefault::purgeSharedUserDefault();
    }
    void tone(const std::string& name, int format, double seconds)
    {
        vela::test::writeTone(files.root() + name, format, 1, 22050, seconds);
    }
    // A settings restart: the store is written, forgotten and read again.
    static bool storedAfterRestart(const char* key)
    {
        VLUserDefault::purgeSharedUserDefault();
        return VLUserDefault::sharedUserDefault()->getBoolForKey(key, false);
    }
    // Whether the engine holds the effect: with its file gone from disk, only a
    // loaded effect can still play.
    bool effectLoaded(const std::string& name)
    {
        const std::string path = files.root() + name;
        std::filesystem::remove(path);
        return vela::SimpleAudioEngine::sharedEngine()->playEffect(path, false) != vela::kVAResultSilent;
    }
    bool musicPlaying() { return SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying(); }

    vela::test::ScopedFileUtils files;
};

TEST_F(GameAudioTest, MusicSwitchIsStoredAndSurvivesASettingsRestart)
{
    AudioManager* audio = AudioManager::sharedAudioManager();
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    audio->playBackgroundMusic("music/town.ogg", true);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(AudioManager::m_sBackMusicString, "music/town.ogg");

    audio->pauseBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_FALSE(musicPlaying());
    EXPECT_TRUE(storedAfterRestart(AudioSettingKeys::kMusicOff));
    // Switched off: another track neither plays nor is remembered.
    audio->playBackgroundMusic("music/battle.ogg", true);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(AudioManager::m_sBackMusicString, "music/town.ogg");

    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(musicPlaying());
    EXPECT_FALSE(storedAfterRestart(AudioSettingKeys::kMusicOff));
}

TEST_F(GameAudioTest, SoundSwitchIsStoredAndSkipsEffectsVoiceLinesAndPreloads)
{
    AudioManager* audio = AudioManager::sharedAudioManager();
    audio->pauseSound();
    EXPECT_TRUE(audio->isSoundPaused());
    EXPECT_TRUE(storedAfterRestart(AudioSettingKeys::kSoundOff));
    audio->preloadSound("sound/talk/a.mp3");
    audio->playTalkSound("sound/talk/b.mp3");
    pumpFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(effectLoaded("sound/talk/a.mp3"));
    EXPECT_FALSE(effectLoaded("sound/talk/b.mp3"));

    audio->resumeSound();
    EXPECT_FALSE(audio->isSoundPaused());
    EXPECT_FALSE(storedAfterRestart(AudioSettingKeys::kSoundOff));
}

TEST_F(GameAudioTest, StoredSwitchesAreReadAtStartAfterTheInterfacePreloads)
{
    VLUserDefault::sharedUserDefault()->setBoolForKey(AudioSettingKeys::kSoundOff, true);
    VLUserDefault::sharedUserDefault()->setBoolForKey(AudioSettingKeys::kMusicOff, true);
    VLUserDefault::purgeSharedUserDefault();

    AudioManager* audio = AudioManager::sharedAudioManager();
    EXPECT_TRUE(audio->isSoundPaused());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    // The two interface effects were preloaded in the background all the same.
    pumpFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(effectLoaded(kClick));
    EXPECT_TRUE(effectLoaded(kBack));
    audio->playBackgroundMusic("music/town.ogg", true);
    EXPECT_FALSE(musicPlaying());
}

TEST_F(GameAudioTest, TheMusicPlayingIsNotRestartedUntilTheGameWasInTheBackground)
{
    AudioManager* audio = AudioManager::sharedAudioManager();
    audio->playBackgroundMusic("music/town.ogg", true);
    // Paused under the manager's feet: the same track again leaves it be.
    SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    audio->playBackgroundMusic("music/town.ogg", true);
    EXPECT_FALSE(musicPlaying());
    audio->applicationDidEnterBackground();
    audio->playBackgroundMusic(AudioManager::m_sBackMusicString.c_str(), true);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(GameAudioTest, ANewVoiceLineStopsAndUnloadsTheOldOne)
{
    AudioManager* audio = AudioManager::sharedAudioManager();
    audio->playTalkSound("sound/talk/a.mp3");
    audio->playTalkSound("sound/talk/b.mp3");
    EXPECT_FALSE(effectLoaded("sound/talk/a.mp3"));
    EXPECT_TRUE(effectLoaded("sound/talk/b.mp3"));
    audio->stopTalkSound();
    audio->stopTalkSound();
    EXPECT_FALSE(effectLoaded("sound/talk/b.mp3"));
}

TEST_F(GameAudioTest, MissingAndEmptyNamesChangeNothing)
{
    AudioManager* audio = AudioManager::sharedAudioManager();
    audio->playBackgroundMusic("music/town.ogg", true);
    for (const char* name : {"music/none.ogg", "", static_cast<const char*>(nullptr)}) {
        audio->playBackgroundMusic(name, true);
        audio->playSound(name);
        audio->preloadSound(name);
        audio->playTalkSound(name);
    }
    EXPECT_EQ(AudioManager::m_sBackMusicString, "music/town.ogg");
    EXPECT_TRUE(musicPlaying());
    // The voice line of before is still the one remembered: a real one replaces it.
    audio->playTalkSound("sound/talk/a.mp3");
    audio->playTalkSound("sound/talk/none.mp3");
    EXPECT_TRUE(effectLoaded("sound/talk/a.mp3"));
}

}  // namespace
