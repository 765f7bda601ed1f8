/*
 * Checks the curves that turn a time t into a value, the modifiers that write such values to a
 * gain, pan, pitch or volume, and the group that passes mute and enable on to its members. No
 * clock is involved: each test calls modify() with the t it wants, so the expected values are
 * exact points on a curve.
 */
#include "VelaAudio/VAAudioInterruptTargetGroup.h"
#include "VelaAudio/VAAudioManager.h"
#include "VelaAudio/VAPropertyModifier.h"
#include "VelaAudio/VASoundEngine.h"
#include "VelaAudio/VASoundSource.h"

#include "AudioFixtures.h"

#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vela;

namespace {

TEST(VAFloatInterpolator, Curves)
{
    // NaN compares false with everything, so a plain test for t below 1 fails and the curve gives
    // its end value, 7.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Linear from 2 to -2 at 0.25 is 2 - 4 * 0.25 = 1. Smooth step is t * t * (3 - 2t), so 0.25
    // gives 0.0625 * 2.5 = 0.15625. The exponential curve differs by direction: rising it is
    // 2^(10(t - 1)) - 0.001, falling it is 2^(-10t), both built on 2^-5 = 0.03125 at the middle.
    // Rising at t = 0 must give exactly the start, as the formula alone would be slightly
    // negative. Type 9 matches no curve and gives 0.
    const struct {
        int type;
        float start, end, t, expected;
    } table[] = {
        {kVACurveLinear, 0, 1, 0.5f, 0.5f},
        {kVACurveLinear, 2, -2, 0.25f, 1.0f},
        {kVACurveSmoothStep, 0, 1, 0.5f, 0.5f},
        {kVACurveSmoothStep, 0, 1, 0.25f, 0.15625f},
        {kVACurveExponential, 0, 1, 0.5f, 0.03125f - 0.001f},
        {kVACurveExponential, 0, 1, 0.0f, 0.0f},
        {kVACurveExponential, 1, 0, 0.5f, 0.03125f},
        {kVACurveExponential, 1, 1, 0.5f, 1.0f},
        // The end at t ≥ 1, and for a NaN t.
        {kVACurveLinear, 0, 1, 1.0f, 1.0f},
        {kVACurveExponential, 0, 1, 2.0f, 1.0f},
        {kVACurveSmoothStep, 3, 7, nan, 7.0f},
        {9, 3, 7, 0.5f, 0.0f},
    };
    for (const auto& row : table) {
        VAFloatInterpolator* curve = VAFloatInterpolator::create(row.type, row.start, row.end);
        EXPECT_NEAR(curve->interpolate(row.t), row.expected, 1e-6) << row.type << " at " << row.t;
    }
    VLPoolManager::sharedPoolManager()->pop();
}

// Modifiers stepped with a fixed step, on real targets of a null-output engine.
class ModifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vela::test::useNullAudioOutput();
        manager = VAAudioManager::sharedManager();
        engine = manager->soundEngine();
        ASSERT_TRUE(engine->loadBuffer(0, vela::test::writeWav(dir.file("tone.wav"), 1, 22050, 5.0)));
    }
    // The pool is drained before the manager ends, so autoreleased modifiers and sources go while
    // the engine they refer to still exists.
    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        VAAudioManager::end();
    }
    // Steps t by 1/steps from 0 up to and past 1, recording the property.
    template <typename Read>
    std::vector<float> step(VAPropertyModifier* modifier, int steps, Read read)
    {
        std::vector<float> seen;
        // With 4 steps t runs 0, 0.25, 0.5, 0.75, 1, 1.25: six values, the last one checking that
        // going past the end holds the end value.
        for (int i = 0; i <= steps + 1; ++i) {
            modifier->modify(static_cast<float>(i) / steps);
            seen.push_back(read());
        }
        return seen;
    }

    vela::test::TempDir dir;
    VAAudioManager* manager = nullptr;
    VASoundEngine* engine = nullptr;
};

TEST_F(ModifierTest, FadersMoveTheirPropertyAndStopTheTargetAtTheEnd)
{
    VASoundSource* source = engine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->play());
    VASoundSourceFader* fade = VASoundSourceFader::create(source, kVACurveLinear, 1.0f, 0.0f);
    const std::vector<float> gains = step(fade, 4, [&] { return source->gain(); });
    const std::vector<float> expected = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(gains[i], expected[i]) << i;
    }
    EXPECT_TRUE(source->isPlaying());
    fade->setStopTargetWhenComplete(true);
    fade->modify(2.0f);
    EXPECT_FALSE(source->isPlaying());

    // Halfway, smooth step gives 0.5, so the pan is -1 + 2 * 0.5 = 0. The linear bend below gives
    // 1 + 1 * 0.5 = 1.5.
    VASoundSourcePanner* pan = VASoundSourcePanner::create(source, kVACurveSmoothStep, -1.0f, 1.0f);
    pan->modify(0.5f);
    EXPECT_FLOAT_EQ(source->pan(), 0.0f);
    VASoundSourcePitchBender* bend = VASoundSourcePitchBender::create(source, kVACurveLinear, 1.0f, 2.0f);
    bend->modify(0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    // Run backwards: the modifier keeps no time of its own.
    bend->modify(0.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);

    VASoundEngineFader* master = VASoundEngineFader::create(engine, kVACurveExponential, 1.0f, 0.0f);
    master->modify(0.5f);
    EXPECT_NEAR(engine->masterGain(), 0.03125f, 1e-6);
    const unsigned int voice = engine->playSound(0, 0, 1, 0, 1, false);
    master->setStopTargetWhenComplete(true);
    master->modify(1.0f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.0f);
    // A plain playSound() returns only a voice id, so a source object is bound to that id to ask
    // whether it still plays.
    VASoundSource probe;
    probe.init(voice, 0, nullptr);
    EXPECT_FALSE(probe.isPlaying());
}

TEST_F(ModifierTest, MusicFadePausesTheChannel)
{
    VALongAudioSource* music = manager->backgroundMusic();
    manager->playBackgroundMusic(vela::test::writeWav(dir.file("music.wav"), 2, 44100, 2.0), true);
    ASSERT_TRUE(music->isPlaying());
    VALongAudioSourceFader* fade = VALongAudioSourceFader::create(music, kVACurveLinear, 0.8f, 0.2f);
    // For a music channel, completing means pausing: at t = 1 the volume is 0.2 and the channel
    // reports paused, not merely silent.
    fade->setStopTargetWhenComplete(true);
    fade->modify(0.5f);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    fade->modify(1.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    EXPECT_TRUE(music->paused());
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(ModifierTest, ValuesAndTypeCanBeChangedAfterwards)
{
    VASoundEngineFader* fade = VASoundEngineFader::create(engine, kVACurveLinear, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(fade->startValue(), 1.0f);
    EXPECT_FLOAT_EQ(fade->endValue(), 0.0f);
    fade->setEndValue(0.2f);
    fade->setStartValue(0.6f);
    EXPECT_FLOAT_EQ(fade->endValue(), 0.2f);
    fade->modify(0.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.4f);
    // Changing the curve keeps both end values: from 0.6 to 0.2 at t = 0.25 gives 0.6 - 0.4 *
    // 0.15625 = 0.5375.
    fade->setInterpolationType(kVACurveSmoothStep);
    EXPECT_EQ(fade->interpolationType(), kVACurveSmoothStep);
    fade->modify(0.25f);
    EXPECT_NEAR(engine->masterGain(), 0.6f - 0.4f * 0.15625f, 1e-6);
    // A target of another class is left alone.
    VASoundSourceFader* wrong = VASoundSourceFader::create(nullptr, kVACurveLinear, 0, 1);
    wrong->modify(0.5f);
    VAPropertyModifier* mismatched = VASoundSourceFader::create(nullptr, kVACurveLinear, 0, 1);
    // A second init() gives this sound source fader an engine as its target. Had modify() acted on
    // it, the master gain would have become the end value 1; it stays at 0.5375.
    mismatched->init(engine, kVACurveLinear, 0.0f, 1.0f);
    mismatched->modify(1.0f);
    EXPECT_NEAR(engine->masterGain(), 0.6f - 0.4f * 0.15625f, 1e-6);
}

TEST_F(ModifierTest, InterruptTargetGroupForwardsMuteAndEnable)
{
    VAAudioInterruptTargetGroup* group = VAAudioInterruptTargetGroup::create();
    VALongAudioSource* music = manager->backgroundMusic();
    group->addAudioInterruptTarget(engine);
    group->addAudioInterruptTarget(music);
    // Adding the same member twice is allowed and counted twice: the engine plus the music source
    // two times makes 3.
    group->addAudioInterruptTarget(music);
    group->addAudioInterruptTarget(VLInteger::create(1));  // cannot be muted: refused
    EXPECT_EQ(group->memberCount(), 3u);

    group->setMute(true);
    EXPECT_TRUE(group->mute());
    EXPECT_TRUE(engine->mute());
    EXPECT_TRUE(music->mute());
    group->setMute(false);
    EXPECT_FALSE(engine->mute());
    EXPECT_FALSE(music->mute());

    // A member joining a muted, disabled group takes its state at once.
    group->setMute(true);
    group->setEnabled(false);
    EXPECT_FALSE(engine->enabled());
    VAAudioInterruptTargetGroup* inner = VAAudioInterruptTargetGroup::create();
    group->addAudioInterruptTarget(inner);
    EXPECT_TRUE(inner->mute());
    EXPECT_FALSE(inner->enabled());

    // The group retains a member once for each time it was added, so one removal takes out both
    // entries and lowers the count by 2. The engine and the inner group remain, and the later
    // unmute no longer reaches the music source.
    const unsigned int before = music->retainCount();
    group->removeAudioInterruptTarget(music);
    EXPECT_EQ(group->memberCount(), 2u);
    EXPECT_EQ(music->retainCount(), before - 2);
    group->setMute(false);
    EXPECT_TRUE(music->mute());
    EXPECT_FALSE(engine->mute());
}

}  // namespace
