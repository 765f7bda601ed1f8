/*
 * Decodes audio files through libsndfile, libvorbisfile or libmpg123 behind one interface, and
 * separately reads the raw samples of a WAV file. VADecoder::open() picks a class by extension,
 * and openWith() builds it, lets it fill in channels, rate and length, and drops it if that fails.
 * A destructor therefore has to cope with a decoder that was only partly opened. Reads are counted
 * in frames, one 16-bit sample for each channel, so a stereo frame takes 4 bytes.
 */
#include "VADecoder.h"

#include "platform/VLCommon.h"

#include <mpg123.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <strings.h>

#include <mutex>

namespace vela {

namespace {

class SndfileDecoder : public VADecoder {
public:
    ~SndfileDecoder() override
    {
        if (file) {
            sf_close(file);
        }
    }
    bool open(const std::string& path)
    {
        SF_INFO info = {};
        file = sf_open(path.c_str(), SFM_READ, &info);
        VL_RETURN_FALSE_IF(!file, "%s: %s", path.c_str(), sf_strerror(nullptr));
        channelCount = info.channels;
        rate = info.samplerate;
        frameCount = info.frames;
        return true;
    }
    long read(int16_t* out, long frameCapacity) override
    {
        // The readf form counts frames rather than single samples, and converts other encodings to
        // 16 bits.
        return static_cast<long>(sf_readf_short(file, out, frameCapacity));
    }
    bool rewind() override { return sf_seek(file, 0, SEEK_SET) == 0; }

private:
    SNDFILE* file = nullptr;
};

class VorbisDecoder : public VADecoder {
public:
    ~VorbisDecoder() override
    {
        if (opened) {
            ov_clear(&file);
        }
    }
    bool open(const std::string& path)
    {
        const int result = ov_fopen(path.c_str(), &file);
        VL_RETURN_FALSE_IF(result != 0, "%s: not a readable Ogg Vorbis file (%d)", path.c_str(), result);
        // Set before the checks below, so that the destructor calls ov_clear() even if one of them
        // fails, but not when ov_fopen() itself did.
        opened = true;
        const vorbis_info* info = ov_info(&file, -1);
        VL_RETURN_FALSE_IF(!info, "%s: no stream information", path.c_str());
        channelCount = info->channels;
        rate = static_cast<int>(info->rate);
        const ogg_int64_t total = ov_pcm_total(&file, -1);
        // A stream that cannot seek gives a negative total, stored as -1 for unknown.
        frameCount = total < 0 ? -1 : total;
        return true;
    }
    long read(int16_t* out, long frameCapacity) override
    {
        // The library counts bytes and the interface frames: 1000 stereo frames are 1000 * 4 =
        // 4000 bytes to fill, and 4000 bytes filled return as 1000.
        const long frameBytes = 2L * channelCount;
        char* bytes = reinterpret_cast<char*>(out);
        long filled = 0;
        // ov_read hands out at most one packet per call; fill what was asked.
        while (filled < frameCapacity * frameBytes) {
            int section = 0;
            // The arguments 0, 2, 1 ask for little-endian, 2-byte, signed samples.
            const long got = ov_read(&file, bytes + filled, static_cast<int>(frameCapacity * frameBytes - filled), 0, 2,
                                     1, &section);
            // A hole is a gap in the stream's data; the next call carries on behind it, so it does
            // not end the read.
            if (got == OV_HOLE) {
                continue;
            }
            if (got < 0) {
                // Frames decoded before the error are still handed out; -1 is returned only when
                // this call got none.
                return filled > 0 ? filled / frameBytes : -1;
            }
            if (got == 0) {
                break;
            }
            filled += got;
        }
        return filled / frameBytes;
    }
    bool rewind() override { return ov_pcm_seek(&file, 0) == 0; }

private:
    OggVorbis_File file = {};
    bool opened = false;
};

class Mpg123Decoder : public VADecoder {
public:
    ~Mpg123Decoder() override
    {
        if (handle) {
            mpg123_close(handle);
            mpg123_delete(handle);
        }
    }
    bool open(const std::string& path)
    {
        static std::once_flag initialised;
        // The library must be initialised before the first handle is made, and call_once keeps
        // that to a single call even if two threads open files together.
        std::call_once(initialised, [] { mpg123_init(); });
        int error = MPG123_OK;
        handle = mpg123_new(nullptr, &error);
        VL_RETURN_FALSE_IF(!handle, "%s", mpg123_plain_strerror(error));
        // Errors come back as results and log lines of ours, not as library chatter.
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // Every rate the file may have, always as signed 16-bit samples.
        mpg123_format_none(handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        // The format list was emptied above, so these entries are the only ones allowed and read()
        // can rely on 2 bytes per sample.
        for (size_t i = 0; i < rateCount; ++i) {
            mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        }
        VL_RETURN_FALSE_IF(mpg123_open(handle, path.c_str()) != MPG123_OK, "%s: %s", path.c_str(),
                           mpg123_strerror(handle));
        long fileRate = 0;
        int channels = 0;
        int encoding = 0;
        // This parses the stream up to its first audio frame, so data that is not MPEG audio is
        // caught here even though mpg123_open() accepted the file.
        VL_RETURN_FALSE_IF(mpg123_getformat(handle, &fileRate, &channels, &encoding) != MPG123_OK,
                           "%s: not an MPEG audio file (%s)", path.c_str(), mpg123_strerror(handle));
        channelCount = channels;
        rate = static_cast<int>(fileRate);
        // The length without a scan of the whole file: an estimate for files
        // without a length header, which the readers allow for.
        const off_t length = mpg123_length(handle);
        frameCount = length < 0 ? -1 : length;
        return true;
    }
    long read(int16_t* out, long frameCapacity) override
    {
        const size_t frameBytes = 2u * channelCount;
        size_t done = 0;
        const int result =
            mpg123_read(handle, reinterpret_cast<unsigned char*>(out), frameCapacity * frameBytes, &done);
        // The end of the file comes as MPG123_DONE, with done holding the last bytes or 0; that 0
        // becomes the interface's end mark.
        if (result != MPG123_OK && result != MPG123_DONE && result != MPG123_NEW_FORMAT) {
            return done > 0 ? static_cast<long>(done / frameBytes) : -1;
        }
        return static_cast<long>(done / frameBytes);
    }
    bool rewind() override { return mpg123_seek(handle, 0, SEEK_SET) >= 0; }

private:
    mpg123_handle* handle = nullptr;
};

template <typename Decoder>
std::unique_ptr<VADecoder> openWith(const std::string& path)
{
    auto decoder = std::make_unique<Decoder>();
    if (!decoder->open(path)) {
        return nullptr;
    }
    // At least one channel also keeps the frame size above 0, which the Vorbis and MPEG readers
    // divide by.
    VL_RETURN_NULL_IF(decoder->channels() < 1 || decoder->sampleRate() < 1, "%s: %d channels at %d Hz", path.c_str(),
                      decoder->channels(), decoder->sampleRate());
    return decoder;
}

}  // namespace

// The comparison ignores case, so "Song.MP3" goes to libmpg123. A path without an extension goes
// to libsndfile, which recognises the format from the content.
std::unique_ptr<VADecoder> VADecoder::open(const std::string& path)
{
    const std::string extension = vaExtensionOf(path);
    if (strcasecmp(extension.c_str(), "mp3") == 0) {
        return openWith<Mpg123Decoder>(path);
    }
    if (strcasecmp(extension.c_str(), "ogg") == 0) {
        return openWith<VorbisDecoder>(path);
    }
    return openWith<SndfileDecoder>(path);
}

// Writes to out only after every check and the full read have succeeded, so a false result leaves
// the caller's data unchanged.
bool vaReadWaveFile(const std::string& path, VAWaveData& out)
{
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    VL_RETURN_FALSE_IF(!file, "%s: %s", path.c_str(), sf_strerror(nullptr));
    // Closes the file on each return from here on.
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(file, sf_close);
    // The format field packs container, encoding and byte order together, hence the masks. WAVEX
    // is WAV with the extensible header.
    const int container = info.format & SF_FORMAT_TYPEMASK;
    VL_RETURN_FALSE_IF(container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX, "%s: not a WAV file", path.c_str());
    // OpenAL takes samples in the machine's byte order: a big-endian file here.
    VL_RETURN_FALSE_IF(sf_command(file, SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_TRUE, "%s: big-endian samples",
                       path.c_str());
    int bits = 0;
    switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8:
        bits = 8;
        break;
    case SF_FORMAT_PCM_16:
        bits = 16;
        break;
    case SF_FORMAT_PCM_24:
        bits = 24;
        break;
    case SF_FORMAT_PCM_32:
        bits = 32;
        break;
    // Floating-point and compressed encodings leave bits at 0 and are refused below.
    default:
        break;
    }
    VL_RETURN_FALSE_IF(bits == 0, "%s: not linear PCM", path.c_str());
    VL_RETURN_FALSE_IF(info.channels < 1 || info.frames < 0, "%s: no samples", path.c_str());
    // Worked out in 64 bits, so that the limit is tested on the true size and not on a wrapped
    // one. One second of 16-bit stereo at 44100 Hz is 44100 * 2 * 2 = 176400 bytes; the limit is
    // the largest signed 32-bit value.
    const uint64_t size = static_cast<uint64_t>(info.frames) * info.channels * (bits / 8);
    VL_RETURN_FALSE_IF(size > 0x7fffffffu, "%s: %llu bytes of samples", path.c_str(),
                       static_cast<unsigned long long>(size));
    std::string bytes(size, '\0');
    VL_RETURN_FALSE_IF(sf_read_raw(file, bytes.data(), static_cast<sf_count_t>(size)) != static_cast<sf_count_t>(size),
                       "%s: short read", path.c_str());
    out.channels = info.channels;
    out.bitsPerSample = bits;
    out.sampleRate = info.samplerate;
    out.bytes = std::move(bytes);
    return true;
}

std::string vaExtensionOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "dir.v2/file" has its dot at 3 and its
    // slash at 6, giving "", while "dir.v2/file.ogg" gives "ogg". A trailing dot gives "" too.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "";
    }
    return path.substr(dot + 1);
}

}  // namespace vela
