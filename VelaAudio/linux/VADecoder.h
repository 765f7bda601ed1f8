#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vela {

// Decodes an audio file to interleaved signed 16-bit samples in native byte
// order at the file's own rate, in pieces: the converting reader decodes a
// whole effect with it, the stream player a music file piece by piece.
// Which library decodes is chosen by the extension: "mp3" by libmpg123,
// "ogg" by libvorbisfile, anything else by libsndfile.
//
// Threads: an instance is used by one thread at a time (the stream player
// guards its decoder with its own lock).
class VADecoder {
public:
    // Null (and a log line) when the file cannot be opened or decoded.
    static std::unique_ptr<VADecoder> open(const std::string& path);
    virtual ~VADecoder() = default;

    int channels() const { return channelCount; }
    int sampleRate() const { return rate; }
    // The length in frames as the file tells it; -1 when unknown.
    int64_t frames() const { return frameCount; }

    // Reads up to `frameCapacity` frames into `out`: the frames read, 0 at the
    // end of the file, -1 on a decoding error.
    virtual long read(int16_t* out, long frameCapacity) = 0;
    // Back to the first frame; false when the file cannot seek.
    virtual bool rewind() = 0;

protected:
    int channelCount = 0;
    int rate = 0;
    int64_t frameCount = -1;
};

// The uncompressed WAV file as stored, for the pass-through reader.
struct VAWaveData {
    int channels = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;
    std::string bytes;  // the sample data, unchanged
};

// Reads a RIFF WAV of linear PCM; false (and a log line) for anything else:
// no such file, another container or encoding, big-endian data.
bool vaReadWaveFile(const std::string& path, VAWaveData& out);

// The extension after the last dot of the path's last component; "" for none.
std::string vaExtensionOf(const std::string& path);

}  // namespace vela
