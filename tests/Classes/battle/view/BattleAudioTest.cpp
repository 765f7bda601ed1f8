#include "battle/view/BattleAudio.h"

#include "battle/BattleDataManager.h"

#include "ScopedFileUtils.h"
#include "VelaAudio/SimpleAudioEngine.h"
#include "manager/AudioManager.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

// Ten seconds of silence as 8-bit mono WAV at 8000 Hz: long enough that a
// clip played once still plays when the test asks, on a loaded machine too.
std::string silentWave()
{
    auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return out;
    };
    const uint32_t samples = 8000 * 10;
    return "RIFF" + le(36 + samples, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) +
           le(1, 2) + le(8, 2) + "data" + le(samples, 4) + std::string(samples, '\x80');
}

// The battle's mute over the game's audio manager on OpenAL's null output.
TEST(BattleAudioTest, MutedMusicIsRememberedAndPlaysOnResume)
{
    BattleAudio audio;
    BattleSound::install(&audio);
    setenv("ALSOFT_DRIVERS", "null", 1);
    vela::test::ScopedFileUtils files;
    files.resource("music/battle.wav", silentWave());
    files.resource("music/boss.wav", silentWave());
    AudioManager::purgeSharedAudioManager();
    VelaAudio::SimpleAudioEngine::end();
    vela::VLUserDefault::purgeSharedUserDefault();
    auto playing = [] { return VelaAudio::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying(); };

    registry()->pauseBattleAudio();
    registry()->playBackgroundMusic("music/battle.wav", true);
    EXPECT_FALSE(playing());
    registry()->resumeBattleAudio();
    EXPECT_FALSE(registry()->isBattleAudioPaused());
    EXPECT_TRUE(playing());
    EXPECT_EQ(AudioManager::m_sBackMusicString, "music/battle.wav");

    // Music played once is not remembered; muting stops nothing that plays.
    registry()->playBackgroundMusic("music/boss.wav", false);
    EXPECT_EQ(AudioManager::m_sBackMusicString, "music/boss.wav");
    registry()->pauseBattleAudio();
    EXPECT_TRUE(playing());
    registry()->resumeBattleAudio();
    EXPECT_EQ(AudioManager::m_sBackMusicString, "music/battle.wav");

    BattleSound::install(nullptr);
    AudioManager::purgeSharedAudioManager();
    VelaAudio::SimpleAudioEngine::end();
    vela::VLUserDefault::purgeSharedUserDefault();
}

}  // namespace
