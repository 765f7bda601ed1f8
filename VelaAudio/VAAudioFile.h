#pragma once

#include <string>

namespace vela {

// OpenAL's sample formats, as the readers report them.
constexpr int kVAFormatMono8 = 0x1100;
constexpr int kVAFormatMono16 = 0x1101;
constexpr int kVAFormatStereo8 = 0x1102;
constexpr int kVAFormatStereo16 = 0x1103;

// Audio files read into one block of PCM for an OpenAL buffer. Each reader
// returns a block from malloc (the caller frees it) and fills the size in
// bytes, the OpenAL format and the rate in Hz; null (and a log line) when
// the file cannot be used, the outputs then untouched.
//
// "wav" files, in any letter case, and names without an extension go to the
// WAV reader, which passes 8- or 16-bit little-endian PCM of 1 or 2
// channels through unchanged; every other file is decoded by the converting
// reader to interleaved signed 16-bit samples at its own rate (1 or 2
// channels).
void* VAGetOpenALAudioData(const std::string& path, int* outDataSize, int* outDataFormat, int* outSampleRate);
void* CDloadWaveAudioData(const std::string& path, int* outDataSize, int* outDataFormat, int* outSampleRate);
void* CDloadCafAudioData(const std::string& path, int* outDataSize, int* outDataFormat, int* outSampleRate);

// Paths of the audio library.
class VAUtilities {
public:
    // An absolute path as it is; a relative one as found under the
    // resource root, or unchanged when no such resource exists.
    static std::string fullPathFromRelativePath(const std::string& path);
};

}  // namespace vela
