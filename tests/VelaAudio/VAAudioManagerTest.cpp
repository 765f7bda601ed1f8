/*
 * Runs the shared audio manager on a null OpenAL output and checks how music playback, modes,
 * muting, app events and interruptions affect one another. The fixture gets the manager in SetUp
 * and ends it in TearDown, so mode and volume changes stay within one test. Calls mostly go to the
 * manager, and results are read back from its music channel, its sound engine, the audio session
 * and the current OpenAL context. Tests that need a track to finish pump frames until a listener
 * has counted the completion call.
 */
#include "VelaAudio/VAAudioManager.h"
#include "VelaAudio/VASoundEngine.h"
#include "VelaAudio/VASoundSource.h"
#include "VelaAudio/linux/VAStreamPlayer.h"

#include "AudioFixtures.h"
#include "FramePump.h"

#include "cocoa/VLAutoreleasePool.h"
#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <AL/alc.h>

#include <chrono>

using namespace vela;
using vela::test::TempDir;

namespace {

// The shared manager on OpenAL's null output, with music files written here.
class AudioManagerTest : public ::testing::Test {
protected:
    // The null output has to be chosen before the manager is first asked for, because its engine
    // is already running when sharedManager() returns. The 1 s track outlasts the quick checks,
    // while the 0.2 s jingle suits tests that wait for an end. If the ASSERT fails, gtest skips
    // the test body.
    void SetUp() override
    {
        vela::test::useNullAudioOutput();
        manager = VAAudioManager::sharedManager();
        ASSERT_TRUE(manager->soundEngine()->functioning());
        music = vela::test::writeTone(dir.file("town.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 1.0);
        jingle = vela::test::writeWav(dir.file("jingle.wav"), 1, 22050, 0.2);
    }
    // Without end() the next SetUp would be handed the same manager, with its mode, mute and
    // resign settings still in place. The pool then drains whatever the test autoreleased.
    void TearDown() override
    {
        VAAudioManager::end();
        VLPoolManager::sharedPoolManager()->pop();
    }
    VALongAudioSource* channel() { return manager->backgroundMusic(); }

    TempDir dir;
    // Not owned: sharedManager() hands out the one instance and end() disposes of it, so a test
    // that calls end() must fetch this pointer again before using it.
    VAAudioManager* manager = nullptr;
    std::string music;
    std::string jingle;
};

struct Listener : VLObject {
    void finished() { ++calls; }
    void notified(VLObject*) { ++calls; }
    int calls = 0;
};

TEST_F(AudioManagerTest, PlaysPausesResumesAndStopsTheMusic)
{
    EXPECT_TRUE(manager->willPlayBackgroundMusic());
    manager->playBackgroundMusic(music, true);
    EXPECT_EQ(channel()->numberOfLoops(), -1);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    ASSERT_NE(channel()->audioSourcePlayer(), nullptr);
    VAStreamPlayer* player = channel()->audioSourcePlayer();

    manager->pauseBackgroundMusic();
    EXPECT_TRUE(channel()->paused());
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    manager->resumeBackgroundMusic();
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());

    // Stopped, the channel is not paused, so resuming does nothing.
    manager->stopBackgroundMusic();
    manager->resumeBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    // The same file again reuses its player; a play-once track loops 0 times.
    manager->playBackgroundMusic(music, false);
    EXPECT_EQ(channel()->audioSourcePlayer(), player);
    EXPECT_EQ(channel()->numberOfLoops(), 0);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, StreamedTrackLoopsOrEndsWithTheCompletionCallback)
{
    Listener listener;
    manager->setBackgroundMusicCompletionListener(&listener, static_cast<SEL_CallFunc>(&Listener::finished));
    manager->playBackgroundMusic(jingle, true);
    // Through three times the track's length a looping track keeps going:
    // an end or a completion call stops the wait at once.
    EXPECT_FALSE(vela::test::pumpUntil([&] { return listener.calls > 0 || !manager->isBackgroundMusicPlaying(); },
                                       std::chrono::milliseconds(600)));
    // Reached by running out of time: pumpUntil gives false when its condition never held, so the
    // timeout is the expected result above.
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_EQ(listener.calls, 0);

    // The listener stays registered across plays, so the counter goes from 0 to 1 when this play
    // ends and from 1 to 2 after the next one.
    manager->playBackgroundMusic(jingle, false);
    ASSERT_TRUE(vela::test::pumpUntil([&] { return listener.calls == 1; }));
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    // Played out, it can be started again from the beginning.
    manager->playBackgroundMusic(jingle, false);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    ASSERT_TRUE(vela::test::pumpUntil([&] { return listener.calls == 2; }));
}

TEST_F(AudioManagerTest, ALoopedTrackOfNoSamplesEnds)
{
    // Each repeat of such a file gives nothing again; the track ends instead
    // of repeating for ever on the player's thread.
    const std::string empty = vela::test::writeWav(dir.file("empty.wav"), 1, 22050, 0.0);
    Listener listener;
    manager->setBackgroundMusicCompletionListener(&listener, static_cast<SEL_CallFunc>(&Listener::finished));
    manager->playBackgroundMusic(empty, true);
    ASSERT_TRUE(vela::test::pumpUntil([&] { return listener.calls == 1; }));
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, AMissingMusicFileLeavesTheChannelSilent)
{
    // After the failed load the channel is ready but has no player, so the pause and resume below
    // have to cope with a null player and start nothing.
    manager->playBackgroundMusic(dir.file("none.mp3"), true);
    EXPECT_EQ(channel()->state(), kVALongSourceReady);
    EXPECT_EQ(channel()->audioSourcePlayer(), nullptr);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    manager->pauseBackgroundMusic();
    manager->resumeBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, AdaptiveModeStaysQuietUnderOtherAudio)
{
    // The flag is set before the mode because the test counts on setMode to take it into account.
    // The end of the test changes the flag and chooses the mode again for the same reason.
    VAAudioSession::sharedSession()->setOtherAudioPlaying(true);
    manager->setMode(kVAModeAdaptive);
    EXPECT_FALSE(manager->willPlayBackgroundMusic());
    EXPECT_EQ(manager->audioSessionCategory(), kVACategoryAmbient);
    manager->playBackgroundMusic(music, true);
    EXPECT_NE(channel()->audioSourcePlayer(), nullptr);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    manager->pauseBackgroundMusic();
    manager->resumeBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    // Other audio is still reported as playing while these rows run, so the rows with true show
    // modes that allow music regardless. The row with 17, not a named mode, expects the same as
    // ambient.
    const struct {
        int mode;
        VASessionCategory category;
        bool music;
    } table[] = {
        {kVAModeAmbient, kVACategoryAmbient, false},
        {kVAModeSoloAmbient, kVACategorySoloAmbient, true},
        {kVAModePlayback, kVACategoryPlayback, true},
        {kVAModePlayAndRecord, kVACategoryPlayAndRecord, true},
        {17, kVACategoryAmbient, false},
    };
    for (const auto& row : table) {
        manager->setMode(row.mode);
        EXPECT_EQ(manager->audioSessionCategory(), row.category) << row.mode;
        EXPECT_EQ(manager->willPlayBackgroundMusic(), row.music) << row.mode;
    }
    VAAudioSession::sharedSession()->setOtherAudioPlaying(false);
    manager->setMode(kVAModeAdaptive);
    EXPECT_TRUE(manager->willPlayBackgroundMusic());
}

TEST_F(AudioManagerTest, MuteKeepsTheMusicRunningAndDisableStopsEverything)
{
    manager->playBackgroundMusic(music, true);
    channel()->setVolume(0.6f);
    // Muting reaches both the engine and the music channel. The channel keeps the wanted volume
    // apart from the player's: the player drops from 0.6 to 0, the 0.4 set while muted is only
    // stored, and unmuting passes on 0.4, not the earlier 0.6.
    manager->setMute(true);
    EXPECT_TRUE(manager->soundEngine()->mute());
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(channel()->audioSourcePlayer()->volume(), 0.0f);
    channel()->setVolume(0.4f);
    EXPECT_FLOAT_EQ(channel()->audioSourcePlayer()->volume(), 0.0f);
    manager->setMute(false);
    EXPECT_FLOAT_EQ(channel()->audioSourcePlayer()->volume(), 0.4f);

    manager->setEnabled(false);
    EXPECT_FALSE(manager->soundEngine()->enabled());
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    EXPECT_FALSE(channel()->paused());  // paused, then rewound
    channel()->play();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    channel()->resume();
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, ResignBehaviours)
{
    VALongAudioSource* second = manager->audioSourceLoad(jingle, kVAChannelSecondary);
    ASSERT_EQ(second, manager->audioSourceForChannel(1));
    EXPECT_EQ(manager->audioSourceForChannel(2), nullptr);
    manager->playBackgroundMusic(music, true);
    // Played and paused before the app resigns, so this source is silent by choice. Becoming
    // active may restart only what resigning itself had silenced.
    second->play();
    second->pause();

    manager->setResignBehavior(kVAOnResignSuspend, true);
    VLNotificationCenter::sharedNotificationCenter()->postNotification(kVAN_ApplicationWillResignActive);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    EXPECT_EQ(manager->audioSessionCategory(), kVACategorySoloAmbient);  // the mode's, until it is chosen again
    // While the app is inactive the session itself is ambient, though the manager goes on
    // reporting the category of its mode.
    EXPECT_EQ(VAAudioSession::sharedSession()->getCategory(), kVACategoryAmbient);
    VLNotificationCenter::sharedNotificationCenter()->postNotification(kVAN_ApplicationDidBecomeActive);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_FALSE(second->isPlaying());
    // Becoming active without having resigned does nothing.
    manager->pauseBackgroundMusic();
    manager->applicationDidBecomeActive();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    manager->resumeBackgroundMusic();
    manager->setResignBehavior(kVAOnResignHalt, false);
    manager->applicationWillResignActive();
    manager->applicationDidBecomeActive();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    manager->playBackgroundMusic(music, true);
    VLNotificationCenter::sharedNotificationCenter()->postNotification(kVAN_ApplicationWillTerminate);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, InterruptionsGiveTheContextUpAndTakeItBack)
{
    ALCcontext* context = alcGetCurrentContext();
    ASSERT_EQ(context, manager->soundEngine()->openALContext());
    manager->audioSessionResumed();  // no interruption: nothing
    EXPECT_EQ(alcGetCurrentContext(), context);

    // The interruption is raised on the session and again by a direct call, yet one endInterrupt()
    // undoes it: the manager holds a state, not a count.
    VAAudioSession::sharedSession()->interrupt();
    manager->audioSessionInterrupted();
    EXPECT_TRUE(manager->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(VAAudioSession::sharedSession()->isActive());
    VAAudioSession::sharedSession()->endInterrupt();
    EXPECT_FALSE(manager->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), context);
    EXPECT_TRUE(VAAudioSession::sharedSession()->isActive());

    // An end never reported: the next failing play brings the context back.
    ASSERT_TRUE(manager->soundEngine()->loadBuffer(0, jingle));
    // No end follows these calls, so the manager stays interrupted without a current context. The
    // first play fails with kVAResultNoVoice, and that failure makes the manager take the context
    // back. The failed play is not repeated, so only the next one gets a voice. The buffer is
    // loaded beforehand because uploading needs a context.
    manager->audioSessionInterrupted();
    manager->audioSessionInterrupted();
    EXPECT_EQ(manager->soundEngine()->playSound(0, 0, 1, 0, 1, false), kVAResultNoVoice);
    EXPECT_FALSE(manager->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), context);
    EXPECT_NE(manager->soundEngine()->playSound(0, 0, 1, 0, 1, false), kVAResultNoVoice);
}

TEST_F(AudioManagerTest, PlayersComeBackAfterTheirInterruptionUnlessMusicIsBarred)
{
    VALongAudioSource* second = manager->audioSourceLoad(jingle, kVAChannelSecondary);
    manager->playBackgroundMusic(music, true);
    VAAudioSession::sharedSession()->setOtherAudioPlaying(true);
    manager->setMode(kVAModeAdaptive);
    // Both sources go through the same pause and interruption. The music channel is barred by
    // adaptive mode under other audio and stays silent. The bar does not cover the secondary
    // source, which starts although it was never played before.
    for (VALongAudioSource* source : {channel(), second}) {
        source->pause();
        source->audioPlayerBeginInterruption();
        source->audioPlayerEndInterruption();
    }
    EXPECT_FALSE(channel()->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    VAAudioSession::sharedSession()->setOtherAudioPlaying(false);
    manager->setMode(kVAModeAdaptive);
    channel()->audioPlayerEndInterruption();
    EXPECT_TRUE(channel()->isPlaying());
}

TEST_F(AudioManagerTest, AReservedVoicePlayedWithoutAContextReportsIt)
{
    Listener listener;
    VLNotificationCenter::sharedNotificationCenter()->addObserver(
        &listener, static_cast<SEL_CallFuncO>(&Listener::notified), kVAN_BadAlContext, nullptr);
    ASSERT_TRUE(manager->soundEngine()->loadBuffer(0, jingle));
    VASoundSource* source = manager->soundEngine()->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    // Saved so that the test can put the context back itself. It is taken away without telling the
    // manager, so this is no interruption: play() fails and posts one notification, but nothing
    // restores the context until the test does.
    ALCcontext* context = alcGetCurrentContext();
    alcMakeContextCurrent(nullptr);
    EXPECT_FALSE(source->play());
    EXPECT_EQ(listener.calls, 1);
    // Outside an interruption the manager leaves the context alone.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    alcMakeContextCurrent(context);
    EXPECT_TRUE(source->play());
    VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(&listener);
}

TEST_F(AudioManagerTest, EndBuildsAFreshManagerAndEngineNextTime)
{
    Listener listener;
    // Registered while the fixture's manager already exists, so the single call counted below
    // belongs to the manager built after end().
    VLNotificationCenter::sharedNotificationCenter()->addObserver(
        &listener, static_cast<SEL_CallFuncO>(&Listener::notified), kVAN_AudioManagerInitialised, nullptr);
    manager->playBackgroundMusic(music, true);
    VAAudioManager::end();
    EXPECT_EQ(VAAudioManager::existingManager(), nullptr);
    EXPECT_EQ(VAAudioManager::sharedManagerState(), kVAManagerReady);
    manager = VAAudioManager::sharedManager();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(manager->soundEngine()->functioning());
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    manager->playBackgroundMusic(music, true);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(&listener);
}

// Uses no fixture, because it has to begin with no manager at all. The first request fixes the
// mode: the finished manager reports Playback, which shows that the Ambient request was dropped.
// One pumped frame is enough to go from starting to ready, and sharedManager() then returns that
// same instance.
TEST(AudioManagerStart, AsynchronousStartMakesOneManagerAtTheNextFrame)
{
    vela::test::useNullAudioOutput();
    EXPECT_EQ(VAAudioManager::sharedManagerState(), kVAManagerAbsent);
    VAAudioManager::initAsynchronously(kVAModePlayback);
    EXPECT_EQ(VAAudioManager::sharedManagerState(), kVAManagerStarting);
    VAAudioManager::initAsynchronously(kVAModeAmbient);  // ignored: already starting
    vela::test::pumpFrame();
    ASSERT_EQ(VAAudioManager::sharedManagerState(), kVAManagerReady);
    VAAudioManager* manager = VAAudioManager::existingManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->mode(), kVAModePlayback);
    EXPECT_EQ(VAAudioManager::sharedManager(), manager);
    VAAudioManager::end();
}

}  // namespace
