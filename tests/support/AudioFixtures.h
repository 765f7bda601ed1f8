#pragma once

#include "TempDir.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vela::test {

// Audio files written by the test itself with libsndfile (WAV, Ogg Vorbis,
// MP3), and the output OpenAL mixes to. Binaries that include this link
// PkgConfig::SNDFILE.

// A sine tone of `seconds` at 440 Hz written in `format` (SF_FORMAT_*),
// creating the folders; returns the path, or "" when libsndfile refuses.
inline std::string writeTone(const std::string& path, int format, int channels, int rate, double seconds,
                             double amplitude = 0.5)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SF_INFO info = {};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        return "";
    }
    const auto frames = static_cast<sf_count_t>(seconds * rate);
    std::vector<short> samples(static_cast<size_t>(frames) * channels);
    for (sf_count_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(i) * channels + c] = static_cast<short>(value * 32767);
        }
    }
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return path;
}

inline std::string writeWav(const std::string& path, int channels = 1, int rate = 22050, double seconds = 0.2)
{
    return writeTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, channels, rate, seconds);
}

// Frames and the largest absolute sample (full scale 1.0) of a sound file;
// -1 frames when unreadable.
struct ToneSummary {
    long frames = -1;
    double peak = 0.0;
};

inline ToneSummary summarize(const std::string& path)
{
    ToneSummary summary;
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        return summary;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
    summary.frames = static_cast<long>(sf_readf_float(file, samples.data(), info.frames));
    for (float s : samples) {
        summary.peak = std::max(summary.peak, std::fabs(static_cast<double>(s)));
    }
    sf_close(file);
    return summary;
}

// OpenAL mixes into nothing (its null output), so tests need no sound card.
// Set before the first device opens; the process's own environment only.
inline void useNullAudioOutput()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
}

// OpenAL mixes into a WAV file instead: a configuration file of the test's
// own, named by the environment, so nothing in the user's home is read or
// written. Returns the path of the WAV file the output writes.
inline std::string useWaveAudioOutput(const TempDir& dir)
{
    const std::string wave = dir.file("mix.wav");
    const std::string config = dir.write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + wave + "\n");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return wave;
}

}  // namespace vela::test
