/*
 * Inflates zlib or gzip data in memory, gzip files and VLZ data into new[] arrays that the caller
 * deletes. The first two do not tell their output size beforehand, so their buffers grow until the
 * stream ends or a size limit is reached; VLZ data names its size in a header and is inflated in
 * one call. VLZ input from a file or from memory meets in inflateVLZInPlace, which deciphers it
 * first if needed. The cipher key is shared by the whole program and has to be set before
 * enciphered data is inflated.
 */
#include "support/zip_support/ZipUtils.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace vela {

namespace {

constexpr unsigned int kDefaultInflateHint = 256 * 1024;
// A hint of 0 (or a tiny one) still starts with room to grow from.
constexpr unsigned int kMinInflateBuffer = 1024;
constexpr size_t kGzipReadChunk = 512 * 1024;
// 15 window bits plus 32: accept a zlib or a gzip header.
constexpr int kAutoHeaderWindowBits = 15 + 32;
// The header holds the signature at 0, compression type at 4, version at 6 and inflated length at
// 12; the zlib stream follows at 16. Ciphering starts at 12, so in "VLZp" data the length is
// readable only after deciphering.
constexpr size_t kVLZHeaderSize = 16;
constexpr size_t kVLZCipherOffset = 12;

// Grows a new[] buffer to newSize bytes, keeping the first used bytes.
// On failure the old buffer is left as it was.
bool growBuffer(unsigned char** buffer, size_t used, size_t newSize)
{
    unsigned char* grown = new (std::nothrow) unsigned char[newSize];
    if (grown == nullptr) {
        return false;
    }
    if (used > 0) {
        // used must not exceed newSize, or the copy would run past the new array.
        std::memcpy(grown, *buffer, used);
    }
    delete[] * buffer;
    *buffer = grown;
    return true;
}

// Most significant byte first: the bytes 01 02 give 258.
uint16_t readBigEndian16(const unsigned char* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t readBigEndian32(const unsigned char* p)
{
    // Each byte is widened before its shift, because it would promote to a signed int that cannot
    // hold 0x80 << 24. The bytes 00 01 00 00 give 65536.
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// The "VLZp" cipher: a 1024-word keystream (zeros enciphered with XXTEA
// under the 128-bit key, computed once per key) XORed over the words from
// offset 12 on: all of the first 512, then every 64th. Any thread: a key
// may be set again, so the keystream is built and used under `keyMutex`
// rather than once for the program's life.
class VLZCipher {
public:
    static VLZCipher& shared()
    {
        static VLZCipher cipher;
        return cipher;
    }

    // Only marks the keystream stale; the next decipher rebuilds it. The lock keeps the key from
    // changing while another thread is partway through a buffer.
    void setKey(const uint32_t key[4])
    {
        std::lock_guard<std::mutex> guard(keyMutex);
        std::copy(key, key + 4, keyWords);
        keystreamValid = false;
    }

    // XOR undoes itself, so a second run over the same bytes would encipher them again. Up to
    // three bytes after the last whole word stay as they are.
    void decipher(unsigned char* bytes, size_t length)
    {
        std::lock_guard<std::mutex> guard(keyMutex);
        if (!keystreamValid) {
            computeKeystream();
        }
        const size_t words = length / 4;
        const size_t dense = std::min<size_t>(words, kDenseWords);
        size_t keyIndex = 0;
        for (size_t i = 0; i < dense; ++i) {
            xorWord(bytes + i * 4, keyIndex);
        }
        // keyIndex runs on from the first loop. For 4096 bytes, or 1024 words, words 0 to 511 use
        // keystream words 0 to 511, then words 512, 576 and so on to 960 use 512 to 519. With 512
        // words or fewer this loop does not run.
        for (size_t i = kDenseWords; i < words; i += kSparseStride) {
            xorWord(bytes + i * 4, keyIndex);
        }
    }

private:
    static constexpr size_t kKeystreamWords = 1024;
    static constexpr size_t kDenseWords = 512;
    static constexpr size_t kSparseStride = 64;

    // Words are taken in memory order, as the files were written.
    void xorWord(unsigned char* p, size_t& keyIndex) const
    {
        uint32_t word;
        // memcpy reads the word without depending on the alignment of p.
        std::memcpy(&word, p, 4);
        word ^= keystream[keyIndex];
        std::memcpy(p, &word, 4);
        keyIndex = (keyIndex + 1) % kKeystreamWords;
    }

    // Corrected block TEA over the whole keystream as one block.
    void computeKeystream()
    {
        constexpr uint32_t kDelta = 0x9e3779b9;
        const size_t n = kKeystreamWords;
        uint32_t* v = keystream;
        // The array may still hold the stream of the previous key and is enciphered in place, so
        // it has to start from zeros again.
        std::fill(v, v + n, 0u);
        // 52 / 1024 is 0 in integer division, which leaves six rounds.
        unsigned rounds = 6 + 52 / n;
        uint32_t sum = 0;
        uint32_t z = v[n - 1];
        uint32_t y = 0;
        // Captures by reference and so reads the current sum, y and z: y must be set to the next
        // word before each call, while z is the word just written.
        auto mx = [&](size_t p, unsigned e) {
            return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (keyWords[(p & 3) ^ e] ^ z));
        };
        do {
            sum += kDelta;
            const unsigned e = (sum >> 2) & 3;
            size_t p = 0;
            for (; p < n - 1; ++p) {
                y = v[p + 1];
                z = v[p] += mx(p, e);
            }
            // The block is a ring: the word after the last one is the first, already changed in
            // this round. The loop has left p at n - 1.
            y = v[0];
            z = v[n - 1] += mx(p, e);
        } while (--rounds);
        keystreamValid = true;
    }

    uint32_t keyWords[4] = {};
    uint32_t keystream[kKeystreamWords] = {};
    bool keystreamValid = false;
    // Taken by setKey and decipher; xorWord and computeKeystream count on their caller holding it.
    std::mutex keyMutex;
};

}  // namespace

// Inflates one whole stream, doubling the output array as it fills. After an error past the
// allocation, *out still holds the array while *outLength is 0, and the caller has to delete it,
// as the overload without outLength does.
int ZipUtils::vlInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int* outLength, unsigned int outLengthHint, unsigned int maxLength)
{
    *out = nullptr;
    *outLength = 0;
    VL_RETURN_IF(in == nullptr, Z_STREAM_ERROR, "no input");
    // The limit also caps the start size: a hint of 0 starts at 1024 bytes, but at 100 if the
    // limit is 100.
    const size_t limit = std::min(maxLength, kMaxInflatedLength);
    // A small hint only sets the start buffer; the limit stays the caller's.
    size_t size = std::min<size_t>(std::max(outLengthHint, kMinInflateBuffer), limit);
    *out = new (std::nothrow) unsigned char[std::max<size_t>(size, 1)];
    VL_RETURN_IF(*out == nullptr, Z_MEM_ERROR, "cannot allocate %zu bytes", size);

    z_stream stream = {};
    stream.next_in = in;
    stream.avail_in = inLength;
    stream.next_out = *out;
    stream.avail_out = static_cast<uInt>(size);
    int err = inflateInit2(&stream, kAutoHeaderWindowBits);
    if (err != Z_OK) {
        return err;
    }
    // All input is handed over at once, so when inflate returns without an end or an error, either
    // the output is full or the input is used up.
    for (;;) {
        err = inflate(&stream, Z_NO_FLUSH);
        // size is the whole array and avail_out its unused tail, also after growing: 2048 bytes
        // with 500 left means 1548 were produced.
        if (err == Z_STREAM_END) {
            *outLength = static_cast<unsigned int>(size - stream.avail_out);
            return inflateEnd(&stream);
        }
        // Z_NEED_DICT is a positive code, and no dictionary is supplied here, so it is turned into
        // an error.
        if (err == Z_NEED_DICT) {
            err = Z_DATA_ERROR;
        }
        // Z_BUF_ERROR only says that no progress was possible; if the output is full, the next
        // call can go on in a larger array.
        if (err != Z_OK && err != Z_BUF_ERROR) {
            inflateEnd(&stream);
            VLLog("ZipUtils: corrupt compressed data (zlib %d)", err);
            return err;
        }
        // Room left but no end of stream: the input ran out early.
        if (stream.avail_out > 0) {
            inflateEnd(&stream);
            VLLog("ZipUtils: compressed data ends before its stream does");
            return Z_BUF_ERROR;
        }
        // Doubles up to the limit, for example 256 KiB, 512 KiB, 1 MiB. A size that no longer
        // rises is already at the limit.
        const size_t newSize = std::min<size_t>(size * 2, limit);
        if (newSize == size) {
            inflateEnd(&stream);
            VLLog("ZipUtils: inflated data exceeds the limit of %zu bytes", limit);
            return Z_BUF_ERROR;
        }
        if (!growBuffer(out, size, newSize)) {
            inflateEnd(&stream);
            VLLog("ZipUtils: cannot grow the inflate buffer to %zu bytes", newSize);
            return Z_MEM_ERROR;
        }
        // growBuffer freed the array next_out pointed into, so output goes on at the same offset
        // in the new one. inflate keeps its own window of past output, so the array may move
        // between calls.
        stream.next_out = *out + size;
        stream.avail_out = static_cast<uInt>(newSize - size);
        size = newSize;
    }
}

int ZipUtils::vlInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int outLengthHint)
{
    unsigned int outLength = 0;
    const int err = vlInflateMemoryWithHint(in, inLength, out, &outLength, outLengthHint);
    // A return of 0 means failure or an empty stream; *out tells them apart, as it is null only
    // after a failure.
    if (err != Z_OK || *out == nullptr) {
        delete[] * out;
        *out = nullptr;
        return 0;
    }
    return static_cast<int>(outLength);
}

int ZipUtils::vlInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out)
{
    return vlInflateMemoryWithHint(in, inLength, out, kDefaultInflateHint);
}

// Returns the inflated length, or -1 with *out null. gzread passes data without a gzip header
// through unchanged, so a plain file comes back as it is.
int ZipUtils::vlInflateGZipFile(const char* path, unsigned char** out)
{
    *out = nullptr;
    gzFile file = gzopen(path, "rb");
    VL_RETURN_IF(file == nullptr, -1, "cannot open %s", path);
    // Each read asks for twice the last, into the part just added:
    // 512 KiB, then 1.5 MiB, 3.5 MiB, 7.5 MiB in total...
    size_t total = kGzipReadChunk;
    size_t readSize = kGzipReadChunk;
    size_t used = 0;
    unsigned char* buffer = new (std::nothrow) unsigned char[total];
    bool ok = buffer != nullptr;
    while (ok) {
        // used + readSize equals total at each read, so a read cannot pass the end of the array.
        const int count = gzread(file, buffer + used, static_cast<unsigned>(readSize));
        if (count < 0) {
            ok = false;
            break;
        }
        used += static_cast<size_t>(count);
        // A short count means the data ended, whole or cut off; gzerror below tells which.
        if (static_cast<size_t>(count) < readSize) {
            break;
        }
        const size_t newTotal = std::min<size_t>(total + readSize * 2, kMaxInflatedLength);
        if (newTotal == total) {
            // Full at the cap: as in memory, a stream that ends exactly here is whole.
            unsigned char extra = 0;
            // Asks for one byte more: 0 means the data ended at the cap, 1 that more follows and
            // -1 a read error.
            ok = gzread(file, &extra, 1) == 0;
            break;
        }
        // If growing fails, buffer still owns the old array, which is deleted below.
        ok = growBuffer(&buffer, used, newTotal);
        readSize = newTotal - total;
        total = newTotal;
    }
    // A truncated stream reads short without an error count; zlib keeps it.
    int err = Z_OK;
    gzerror(file, &err);
    // Closing frees the state that holds the error, so gzerror has to come first.
    gzclose(file);
    if (!ok || err != Z_OK) {
        delete[] buffer;
        VLLog("ZipUtils: cannot inflate %s (truncated, corrupt or over %u bytes)", path, kMaxInflatedLength);
        return -1;
    }
    *out = buffer;
    return static_cast<int>(used);
}

int ZipUtils::vlInflateVLZFile(const char* path, unsigned char** out)
{
    *out = nullptr;
    unsigned long size = 0;
    unsigned char* data = VLFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
    if (data == nullptr || size == 0) {
        delete[] data;
        VLLog("ZipUtils: cannot read %s", path);
        return -1;
    }
    // Deciphering may write into data, which belongs to this call and is deleted whatever the
    // result.
    const int result = inflateVLZInPlace(data, size, out);
    delete[] data;
    return result;
}

int ZipUtils::vlInflateVLZData(const unsigned char* data, size_t length, unsigned char** out)
{
    *out = nullptr;
    VL_RETURN_IF(data == nullptr || length == 0, -1, "no VLZ data");
    // The caller's bytes are const and deciphering writes in place, so a copy is worked on.
    std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[length]);
    VL_RETURN_IF(copy == nullptr, -1, "cannot allocate %zu bytes", length);
    std::memcpy(copy.get(), data, length);
    return inflateVLZInPlace(copy.get(), length, out);
}

// Spends its input: "VLZp" bytes are left deciphered, and a second call on them would scramble
// them again. Returns the inflated length, or -1 with *out null.
int ZipUtils::inflateVLZInPlace(unsigned char* data, size_t length, unsigned char** out)
{
    *out = nullptr;
    // Comes first because the header reads and the subtractions from length below need at least 16
    // bytes.
    VL_RETURN_IF(length < kVLZHeaderSize, -1, "VLZ data shorter than its header (%zu bytes)", length);
    const uint16_t type = readBigEndian16(data + 4);
    const uint16_t version = readBigEndian16(data + 6);
    if (std::memcmp(data, "VLZ!", 4) == 0) {
        VL_RETURN_IF(version > 2 || type != 0, -1, "VLZ version %u or compression %u not supported", version, type);
    } else if (std::memcmp(data, "VLZp", 4) == 0) {
        VL_RETURN_IF(version != 0 || type != 0, -1, "VLZp version %u or compression %u not supported", version, type);
        VLZCipher& cipher = VLZCipher::shared();
        cipher.decipher(data + kVLZCipherOffset, length - kVLZCipherOffset);
    } else {
        VLLog("ZipUtils: not VLZ data");
        return -1;
    }

    const uint32_t plainLength = readBigEndian32(data + 12);
    // The length comes from the data, so it is held to the limit before an array of that size is
    // allocated.
    VL_RETURN_IF(plainLength > kMaxInflatedLength, -1, "VLZ length %u over the limit", plainLength);
    std::unique_ptr<unsigned char[]> plain(new (std::nothrow) unsigned char[plainLength]);
    VL_RETURN_IF(plain == nullptr, -1, "cannot allocate %u bytes", plainLength);
    uLongf inflated = plainLength;
    const int err =
        uncompress(plain.get(), &inflated, data + kVLZHeaderSize, static_cast<uLong>(length - kVLZHeaderSize));
    VL_RETURN_IF(err != Z_OK, -1, "corrupt VLZ stream (zlib %d)", err);
    // uncompress itself fails on a stream too long for the array, but accepts a shorter one: 80
    // bytes under a header that says 100 are refused here.
    VL_RETURN_IF(inflated != plainLength, -1, "VLZ stream holds %lu bytes, header says %u",
                 static_cast<unsigned long>(inflated), plainLength);
    *out = plain.release();
    return static_cast<int>(plainLength);
}

// Applies to data deciphered after this call; the keystream follows at the next "VLZp" input.
void ZipUtils::vlSetPvrEncryptionKey(uint32_t part1, uint32_t part2, uint32_t part3, uint32_t part4)
{
    const uint32_t key[4] = {part1, part2, part3, part4};
    VLZCipher::shared().setKey(key);
}

}  // namespace vela
