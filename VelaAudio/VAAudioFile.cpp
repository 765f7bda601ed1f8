/*
 * Loads a whole audio file into one malloc block of PCM with its size, format and rate. The
 * extension picks the path: WAV data is checked and copied as it is, while other files are decoded
 * in a loop into a block that grows. The outputs are written only after the last step that can
 * fail.
 */
#include "VAAudioFile.h"

#include "linux/VADecoder.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vela {

namespace {

// Anything but 8 bits counts as 16, and more than one channel as stereo, so callers must refuse
// other layouts first.
int formatFor(int channels, int bits)
{
    if (bits == 8) {
        return channels > 1 ? kVAFormatStereo8 : kVAFormatMono8;
    }
    return channels > 1 ? kVAFormatStereo16 : kVAFormatMono16;
}

}  // namespace

void* VAGetOpenALAudioData(const std::string& path, int* outDataSize, int* outDataFormat, int* outSampleRate)
{
    const std::string extension = vaExtensionOf(path);
    if (extension.empty() || strcasecmp(extension.c_str(), "wav") == 0) {
        return CDloadWaveAudioData(path, outDataSize, outDataFormat, outSampleRate);
    }
    return CDloadCafAudioData(path, outDataSize, outDataFormat, outSampleRate);
}

void* CDloadWaveAudioData(const std::string& path, int* outDataSize, int* outDataFormat, int* outSampleRate)
{
    VAWaveData wave;
    if (!vaReadWaveFile(path, wave)) {
        return nullptr;
    }
    VL_RETURN_NULL_IF(wave.channels > 2, "%s: %d channels", path.c_str(), wave.channels);
    VL_RETURN_NULL_IF(wave.bitsPerSample != 8 && wave.bitsPerSample != 16, "%s: %d bits per sample", path.c_str(),
                      wave.bitsPerSample);
    // One byte at least, so that an empty file still gives a block to free.
    void* block = std::calloc(wave.bytes.size() + 1, 1);
    VL_RETURN_NULL_IF(!block, "%s: out of memory", path.c_str());
    std::memcpy(block, wave.bytes.data(), wave.bytes.size());
    *outDataSize = static_cast<int>(wave.bytes.size());
    *outDataFormat = formatFor(wave.channels, wave.bitsPerSample);
    *outSampleRate = wave.sampleRate;
    return block;
}

void* CDloadCafAudioData(const std::string& path, int* outDataSize, int* outDataFormat, int* outSampleRate)
{
    std::unique_ptr<VADecoder> decoder = VADecoder::open(path);
    if (!decoder) {
        return nullptr;
    }
    const int channels = decoder->channels();
    VL_RETURN_NULL_IF(channels > 2, "%s: %d channels", path.c_str(), channels);
    const size_t frameBytes = 2u * channels;
    // The declared length sizes the block up to a few MB only: a header may
    // declare anything, so the block grows as decoded data arrives.
    constexpr size_t kMaxBytes = 0x7fffffffu;
    // 4 MiB at the start: 1048576 stereo or 2097152 mono frames. A file that declares no length
    // starts with 4096 frames.
    constexpr int64_t kStartBytes = 4 << 20;
    const int64_t declared = decoder->frames();
    size_t capacity = declared > 0 ? static_cast<size_t>(std::min<int64_t>(declared, kStartBytes / frameBytes)) : 4096;
    std::unique_ptr<int16_t, void (*)(void*)> block(static_cast<int16_t*>(std::calloc(capacity + 1, frameBytes)),
                                                    std::free);
    VL_RETURN_NULL_IF(!block, "%s: out of memory", path.c_str());
    size_t used = 0;
    for (;;) {
        // Grown before reading, so that a read never asks for zero frames, whose result would look
        // like the end of the file. A file of exactly 1000 declared frames therefore grows once to
        // 2000 before the end is seen.
        if (used == capacity) {
            // Keeps the doubled size within an int: stereo stops above 268435455 frames, and twice
            // that is 2147483640 bytes.
            VL_RETURN_NULL_IF(capacity > kMaxBytes / frameBytes / 2, "%s: too long", path.c_str());
            void* grown = std::realloc(block.get(), (2 * capacity + 1) * frameBytes);
            VL_RETURN_NULL_IF(!grown, "%s: out of memory", path.c_str());
            // realloc has already disposed of the old block, so the pointer is let go without
            // freeing it. When realloc fails, the old block is still owned here and is freed on
            // return.
            block.release();
            block.reset(static_cast<int16_t*>(grown));
            capacity *= 2;
        }
        // The buffer offset counts samples, while the requested size and the result count frames.
        const long got = decoder->read(block.get() + used * channels, static_cast<long>(capacity - used));
        VL_RETURN_NULL_IF(got < 0, "%s: decoding failed", path.c_str());
        if (got == 0) {
            break;
        }
        used += static_cast<size_t>(got);
    }
    *outDataSize = static_cast<int>(used * frameBytes);
    *outDataFormat = formatFor(channels, 16);
    *outSampleRate = decoder->sampleRate();
    // Ownership passes to the caller, who frees the block with free().
    return block.release();
}

std::string VAUtilities::fullPathFromRelativePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/') {
        return path;
    }
    return VLFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str());
}

}  // namespace vela
