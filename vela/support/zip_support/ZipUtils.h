#pragma once

#include <cstddef>
#include <cstdint>

namespace vela {

// Turns compressed bytes into plain bytes for the engine's data readers:
// zlib or gzip streams in memory, gzip files and VLZ files.
//
// Every function hands back a buffer allocated with new[] through its out
// argument; the caller owns it and releases it with delete[]. On failure the
// out pointer is null (the five-argument inflate leaves its buffer to the
// caller). Output is capped at kMaxInflatedLength, so corrupt or truncated
// input fails instead of growing without bound; a stream of exactly that
// many bytes is accepted, in memory and from a file alike.
//
//     unsigned char* plain = nullptr;
//     int length = ZipUtils::vlInflateMemory(bytes, size, &plain);
//     if (length > 0) { use(plain, length); }
//     delete[] plain;
//
// VLZ layout (big-endian): "VLZ!" or "VLZp", compression type (2 bytes, 0 =
// zlib), version (2), reserved (4), uncompressed length (4), zlib stream.
// "VLZp" files are enciphered from offset 12 under the key set with
// vlSetPvrEncryptionKey, or under the format's default all-zero key.
class ZipUtils {
public:
    // Largest plain output any function here produces.
    static constexpr unsigned int kMaxInflatedLength = 256u * 1024u * 1024u;

    // Inflates a zlib or gzip stream (detected from its header) into a buffer
    // that starts at outLengthHint bytes and doubles, up to maxLength bytes
    // (at most kMaxInflatedLength). Returns the zlib status (Z_OK on
    // success, Z_BUF_ERROR for output over the limit or input cut short);
    // the buffer is stored in *out even on failure.
    static int vlInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int* outLength, unsigned int outLengthHint,
                                       unsigned int maxLength = kMaxInflatedLength);
    // The same, returning the inflated length, or 0 with *out null on failure.
    static int vlInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int outLengthHint);
    // The four-argument form with a hint of 256 KiB.
    static int vlInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out);

    // Reads a whole gzip file (the path is opened unchanged). Returns the
    // number of bytes, or -1; a truncated or corrupt file fails. The buffer
    // may be larger than the data.
    static int vlInflateGZipFile(const char* path, unsigned char** out);

    // Reads a VLZ file through VLFileUtils::getFileData and inflates it.
    // Returns the uncompressed length, or -1.
    static int vlInflateVLZFile(const char* path, unsigned char** out);
    // The same for VLZ bytes already in memory; the input is not modified.
    static int vlInflateVLZData(const unsigned char* data, size_t length, unsigned char** out);

    // The 128-bit key of "VLZp" files; it replaces the default, all zeros,
    // which is a key like any other (files written under it load).
    static void vlSetPvrEncryptionKey(uint32_t part1, uint32_t part2, uint32_t part3, uint32_t part4);

private:
    static int inflateVLZInPlace(unsigned char* data, size_t length, unsigned char** out);
};

}  // namespace vela
