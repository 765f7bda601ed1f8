/*
 * Checks how VAGetOpenALAudioData turns audio files into raw samples with a size, a format and a
 * rate, and how a relative path becomes a full one. The tests write their own files, as tones of a
 * known length or byte by byte, so the expected numbers follow from what was written. A Read holds
 * one result and frees its samples; null data means that the file was refused.
 */
#include "VelaAudio/VAAudioFile.h"

#include "AudioFixtures.h"
#include "ScopedFileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace vela;
using vela::test::TempDir;
using vela::test::writeTone;

namespace {

struct Read {
    void* data = nullptr;
    // No read gives -7, so a refused file that still wrote to its outputs is noticed.
    int size = -7;
    int format = -7;
    int rate = -7;
    ~Read() { std::free(data); }
};

// Fills the caller's Read, which must be fresh: an earlier block in data would be overwritten
// without being freed.
void read(const std::string& path, Read& out)
{
    out.data = VAGetOpenALAudioData(path, &out.size, &out.format, &out.rate);
}

}  // namespace

// Which reader takes a file, and what each gives, on files written here.
TEST(VAAudioFile, ReadsTheFormatsTheEngineUses)
{
    TempDir dir;
    // bytesPerFrame is the channels times the bytes of one sample: 16-bit stereo takes 2 * 2 = 4.
    // The upper-case .WAV must be read like .wav.
    struct Case {
        const char* name;
        int format;
        int channels;
        int rate;
        int expectedFormat;
        int bytesPerFrame;
    } cases[] = {
        {"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, kVAFormatMono16, 2},
        {"stereo16.WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, kVAFormatStereo16, 4},
        {"stereo8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 8000, kVAFormatStereo8, 2},
        // No extension: the WAV reader.
        {"noextension", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 11025, kVAFormatMono16, 2},
        {"music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, kVAFormatStereo16, 4},
        {"click.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 22050, kVAFormatStereo16, 4},
        {"mono.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 44100, kVAFormatMono16, 2},
        // Another container through the converting reader.
        {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 16000, kVAFormatMono16, 2},
    };
    // A tone of 0.25 seconds at 44100 Hz has 11025 frames, and the last check allows 2205 either
    // way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeTone(dir.file(c.name), c.format, c.channels, c.rate, 0.25);
        ASSERT_FALSE(path.empty());
        Read got;
        read(path, got);
        ASSERT_NE(got.data, nullptr);
        EXPECT_EQ(got.format, c.expectedFormat);
        EXPECT_EQ(got.rate, c.rate);
        EXPECT_EQ(got.size % c.bytesPerFrame, 0);
        // Compressed files may pad or trim a few frames at their ends.
        EXPECT_NEAR(got.size / c.bytesPerFrame, c.rate / 4, c.rate / 20);
    }
}

TEST(VAAudioFile, WaveSamplesPassThroughUnchanged)
{
    TempDir dir;
    // An 8-bit mono WAV: 44-byte header, then the samples as stored.
    const std::string samples = "\x00\x7f\x80\xff\x10";
    std::string wav = "RIFF";
    // RIFF stores numbers low byte first, and the shifts give that order on any host: 8000 is
    // 0x1F40, so le32 writes 40 1F 00 00.
    const auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    const auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The 36 counts the bytes between the size field and the samples: 4 for WAVE, 24 for the fmt
    // chunk and 8 for the data chunk's header.
    wav += le32(36 + 5) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8);
    wav += "data" + le32(5) + std::string(samples.data(), 5) + '\0';
    const std::string path = dir.write("raw.wav", wav);
    Read got;
    read(path, got);
    ASSERT_NE(got.data, nullptr);
    EXPECT_EQ(got.format, kVAFormatMono8);
    EXPECT_EQ(got.rate, 8000);
    ASSERT_EQ(got.size, 5);
    EXPECT_EQ(std::memcmp(got.data, samples.data(), 5), 0);
}

TEST(VAAudioFile, RefusesWhatTheEngineCannotUpload)
{
    TempDir dir;
    // WAV samples are not converted as the FLAC tone is, so 24-bit, float and big-endian ones are
    // refused, as are three channels in WAV or Ogg.
    const std::string cases[] = {
        writeTone(dir.file("deep.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 22050, 0.1),
        writeTone(dir.file("three.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 22050, 0.1),
        writeTone(dir.file("big.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1, 22050, 0.1),
        writeTone(dir.file("float.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 22050, 0.1),
        writeTone(dir.file("three.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 3, 22050, 0.1),
        dir.write("garbage.mp3", std::string(4000, 'x')),
        dir.write("garbage.ogg", "OggS but not really"),
        dir.write("garbage.wav", "RIFF\x04\0\0\0WAVE"),
        dir.write("empty.mp3", ""),
        dir.file("missing.wav"),
        dir.file("missing.mp3"),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Read got;
        read(path, got);
        EXPECT_EQ(got.data, nullptr);
        // A refusal must leave size and format as the caller set them; the rate is not checked.
        EXPECT_EQ(got.size, -7);
        EXPECT_EQ(got.format, -7);
    }
}

TEST(VAAudioFile, ResolvesRelativePathsUnderTheResourceRoot)
{
    vela::test::ScopedFileUtils files;
    const std::string found = files.resource("sound/click.wav");
    EXPECT_EQ(VAUtilities::fullPathFromRelativePath("sound/click.wav"), found);
    // A path that leads to no file comes back as it was given, not as an empty string.
    EXPECT_EQ(VAUtilities::fullPathFromRelativePath("sound/none.wav"), "sound/none.wav");
    EXPECT_EQ(VAUtilities::fullPathFromRelativePath("/abs/none.wav"), "/abs/none.wav");
}
