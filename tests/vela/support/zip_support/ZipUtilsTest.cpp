/*
 * Builds compressed input in memory with zlib and checks how the ZipUtils inflaters answer good,
 * damaged, oversized and enciphered data. Plain bytes are deflated into a zlib or gzip stream,
 * which a test may cut, flip or wrap in a VLZ header and encipher before handing it over as memory
 * or as a temporary file. The memory helpers take ownership of the returned buffer, while tests
 * that call ZipUtils directly release it with delete[]. The encryption key is state that outlives
 * a single call, so the fixture puts it back after each test.
 */
#include "support/zip_support/ZipUtils.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vela {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kZlibWindow = 15;
// Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
constexpr int kGzipWindow = 15 + 16;

// Deterministic bytes that compress a little but not to nothing.
Bytes sampleBytes(size_t size, unsigned seed = 1)
{
    Bytes bytes(size);
    uint32_t state = seed;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so the value is taken from bit 16
        // upwards. Modulo 16 leaves the letters 'a' to 'p', about four bits of information per
        // byte.
        bytes[i] = static_cast<unsigned char>((state >> 16) % 16 + 'a');
    }
    return bytes;
}

// Feeds `total` bytes of `chunk` repeated through deflate.
Bytes compressRepeated(const Bytes& chunk, size_t total, int windowBits)
{
    z_stream stream = {};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out;
    unsigned char buffer[64 * 1024];
    size_t fed = 0;
    int err = Z_OK;
    while (err != Z_STREAM_END) {
        // New input is handed over only once deflate has used up the last piece, because this
        // resets next_in to the start of the chunk. A total of 0 skips this step and yields a
        // valid empty stream.
        if (stream.avail_in == 0 && fed < total) {
            // The last piece is trimmed to what is left, so total need not be a multiple of the
            // chunk size. A non-zero total needs a non-empty chunk, or fed would never advance and
            // the loop would not end.
            const size_t n = std::min(chunk.size(), total - fed);
            stream.next_in = const_cast<unsigned char*>(chunk.data());
            stream.avail_in = static_cast<uInt>(n);
            fed += n;
        }
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        // Z_FINISH is passed from the last piece on and repeated until Z_STREAM_END, since the
        // remaining output may need more than one 64 KiB buffer.
        err = deflate(&stream, fed == total ? Z_FINISH : Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    }
    deflateEnd(&stream);
    return out;
}

Bytes compress(const Bytes& plain, int windowBits)
{
    return compressRepeated(plain, plain.size(), windowBits);
}

void putBigEndian(Bytes& out, uint32_t value, int bytes)
{
    // Shifts run from the highest byte down: 4000 in 4 bytes uses shifts 24, 16, 8 and 0 and gives
    // 00 00 0f a0.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

Bytes vlzFile(const char* signature, uint16_t type, uint16_t version, uint32_t storedLength, const Bytes& stream)
{
    // The header is 16 bytes: signature, type, version, a zero word and the stored length. Nothing
    // checks the arguments against the stream, which lets tests store a wrong length or an unknown
    // version.
    Bytes file(signature, signature + 4);
    putBigEndian(file, type, 2);
    putBigEndian(file, version, 2);
    putBigEndian(file, 0, 4);
    // The length starts at offset 12, so it is the first word that encipher() changes; everything
    // before it stays readable.
    putBigEndian(file, storedLength, 4);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

// The published corrected block TEA (encoding direction), as the reference
// the "VLZp" keystream is checked against.
void referenceBlockTea(uint32_t* v, unsigned n, const uint32_t key[4])
{
    constexpr uint32_t kDelta = 0x9e3779b9;
    // For the 1024 words used here 52 / n is 0, which leaves 6 rounds. n must not be 0.
    unsigned rounds = 6 + 52 / n;
    uint32_t sum = 0, z = v[n - 1], y;
    do {
        sum += kDelta;
        unsigned e = (sum >> 2) & 3, p;
        for (p = 0; p < n - 1; p++) {
            y = v[p + 1];
            z = v[p] += (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)));
        }
        // The loop leaves p at n - 1, which the next line still uses to pick the key word. The
        // right neighbour of the last word wraps round to v[0].
        y = v[0];
        z = v[n - 1] += (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)));
    } while (--rounds);
}

// Enciphers a plain "VLZ!" layout into "VLZp": XOR from offset 12, the first
// 512 words, then every 64th, with the keystream wrapping at 1024 words.
Bytes encipher(Bytes file, const uint32_t key[4])
{
    // The keystream is a block of 1024 zero words encrypted in place under the key. XOR with it
    // undoes itself, so the reader has to build the same block.
    std::vector<uint32_t> keystream(1024, 0);
    referenceBlockTea(keystream.data(), 1024, key);
    // The file is a by-value copy, so the caller's plain layout survives and can be enciphered
    // again under another key.
    std::memcpy(file.data(), "VLZp", 4);
    // Only whole words are enciphered: a 26-byte file gives (26 - 12) / 4 = 3 words and its last 2
    // bytes stay plain. The file must hold at least 12 bytes, or the subtraction wraps.
    const size_t words = (file.size() - 12) / 4;
    size_t k = 0;
    auto xorWord = [&](size_t i) {
        uint32_t word;
        std::memcpy(&word, &file[12 + i * 4], 4);
        // k counts enciphered words, not positions. Word 512 therefore takes keystream word 512,
        // but the next one touched, word 576, takes keystream word 513.
        word ^= keystream[k++ % 1024];
        std::memcpy(&file[12 + i * 4], &word, 4);
    };
    for (size_t i = 0; i < std::min<size_t>(words, 512); ++i) {
        xorWord(i);
    }
    for (size_t i = 512; i < words; i += 64) {
        xorWord(i);
    }
    return file;
}

// Result of one inflate call together with its buffer, which is released with delete[] even when
// an assertion leaves the test early.
struct Inflated {
    int length;
    std::unique_ptr<unsigned char[]> data;
    // A length of 0 or -1 gives an empty vector, so a failed result can be compared without
    // reading through a null pointer.
    Bytes bytes() const { return length > 0 ? Bytes(data.get(), data.get() + length) : Bytes(); }
};

Inflated inflateWithHint(Bytes in, unsigned hint)
{
    // The start value is deliberately not null: a later check for null then proves that the call
    // itself cleared the pointer. If a failing call left it alone, the unique_ptr would try to
    // free address 1.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    const int length = ZipUtils::vlInflateMemoryWithHint(in.data(), static_cast<unsigned>(in.size()), &out, hint);
    return {length, std::unique_ptr<unsigned char[]>(out)};
}

Inflated inflateVLZ(const Bytes& file)
{
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    const int length = ZipUtils::vlInflateVLZData(file.data(), file.size(), &out);
    return {length, std::unique_ptr<unsigned char[]>(out)};
}

class ZipUtilsTest : public ::testing::Test {
protected:
    // A key left set would make a later test's files under the default key unreadable, so it is
    // reset even if the test fails.
    void TearDown() override { ZipUtils::vlSetPvrEncryptionKey(0, 0, 0, 0); }
    test::TempDir dir;
};

}  // namespace

TEST_F(ZipUtilsTest, InflatesZlibAndGzipForAnyHint)
{
    const Bytes plain = sampleBytes(300000);
    // 0 must still grow; the exact size must come back exact; a small hint
    // doubles many times; a huge hint is clamped.
    for (int window : {kZlibWindow, kGzipWindow}) {
        // 262144 falls short of the 300000 bytes, so the output must also outgrow a hint that is
        // nearly large enough.
        for (unsigned hint : {0u, 1u, 1000u, 300000u, 262144u, 0xffffffffu}) {
            SCOPED_TRACE("window " + std::to_string(window) + " hint " + std::to_string(hint));
            Inflated result = inflateWithHint(compress(plain, window), hint);
            ASSERT_EQ(result.length, 300000);
            EXPECT_EQ(result.bytes(), plain);
        }
    }
    unsigned char* out = nullptr;
    Bytes small = compress(sampleBytes(10), kZlibWindow);
    EXPECT_EQ(ZipUtils::vlInflateMemory(small.data(), static_cast<unsigned>(small.size()), &out), 10);
    delete[] out;
}

TEST_F(ZipUtilsTest, TruncatedOrCorruptMemoryFailsWithNullOutput)
{
    const Bytes good = compress(sampleBytes(50000), kZlibWindow);
    Bytes flipped = good;
    // This hits the compressed data itself, whereas the next case leaves that data intact.
    flipped[flipped.size() / 2] ^= 0xff;
    Bytes badChecksum = good;
    // A zlib stream ends in a four-byte checksum of the plain data. Changing its last byte lets
    // everything inflate and still has to count as failure.
    badChecksum.back() ^= 1;
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 2)},
        {"cut in the middle", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"cut before the checksum", Bytes(good.begin(), good.end() - 2)},
        {"flipped byte", flipped},
        {"bad checksum", badChecksum},
        {"not compressed", sampleBytes(1000)},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        for (unsigned hint : {0u, 16u, 262144u}) {
            Inflated result = inflateWithHint(input, hint);
            // This form reports failure as 0, unlike the file and VLZ forms, which return -1.
            EXPECT_EQ(result.length, 0);
            EXPECT_EQ(result.data, nullptr);
        }
    }
}

TEST_F(ZipUtilsTest, StatusFormReportsTruncationAndLeavesTheBuffer)
{
    Bytes good = compress(sampleBytes(5000), kZlibWindow);
    unsigned char* out = nullptr;
    // Starting at 7 shows that the failing call really writes 0.
    unsigned int length = 7;
    // Only the first 100 bytes of the stream are passed. The buffer remains the caller's to free
    // although the status is an error, in contrast to the form that returns the length.
    EXPECT_EQ(ZipUtils::vlInflateMemoryWithHint(good.data(), 100, &out, &length, 64), Z_BUF_ERROR);
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(length, 0u);
    delete[] out;
    EXPECT_EQ(ZipUtils::vlInflateMemoryWithHint(good.data(), static_cast<unsigned>(good.size()), &out, &length, 64),
              Z_OK);
    EXPECT_EQ(length, 5000u);
    delete[] out;
}

TEST_F(ZipUtilsTest, OutputPastTheCapFails)
{
    const Bytes zeros(1024 * 1024, 0);
    // The plain size is the cap plus 1 MiB, but zeros shrink so far that only a small stream is
    // held in memory.
    Bytes bomb = compressRepeated(zeros, ZipUtils::kMaxInflatedLength + zeros.size(), kZlibWindow);
    Inflated result = inflateWithHint(bomb, 0);
    EXPECT_EQ(result.length, 0);
    EXPECT_EQ(result.data, nullptr);
}

TEST_F(ZipUtilsTest, CallerLimitStopsInflationAtItsSize)
{
    // Exactly the limit inflates; one byte more fails without growing past it,
    // also for a limit below the smallest start buffer.
    const struct {
        // Each pair sits right at a limit: 40000 against 40001 bytes, then 100 against 101.
        unsigned int size;
        unsigned int limit;
        int status;
    } cases[] = {{40000, 40000, Z_OK}, {40001, 40000, Z_BUF_ERROR}, {100, 100, Z_OK}, {101, 100, Z_BUF_ERROR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, limit " << c.limit);
        const Bytes input = compress(sampleBytes(c.size), kGzipWindow);
        unsigned char* out = nullptr;
        unsigned int outLength = 7;
        // The hint of 1024 lies below the first limit and above the second, so growing up to a
        // limit and starting out beyond one are both covered.
        EXPECT_EQ(
            ZipUtils::vlInflateMemoryWithHint(const_cast<unsigned char*>(input.data()),
                                              static_cast<unsigned>(input.size()), &out, &outLength, 1024, c.limit),
            c.status);
        EXPECT_EQ(outLength, c.status == Z_OK ? c.size : 0u);
        // One delete[] serves both outcomes, as it accepts null as well as a buffer.
        delete[] out;
    }
}

TEST_F(ZipUtilsTest, GzipInMemoryAndInAFileKeepToTheSameCap)
{
    const Bytes zeros(1024 * 1024, 0);
    for (const size_t size : {size_t(ZipUtils::kMaxInflatedLength), size_t(ZipUtils::kMaxInflatedLength) + 1}) {
        SCOPED_TRACE(size);
        const bool allowed = size <= ZipUtils::kMaxInflatedLength;
        const Bytes gz = compressRepeated(zeros, size, kGzipWindow);
        if (allowed) {  // past the cap: OutputPastTheCapFails
            // The result is a temporary, so this cap-sized buffer is gone before the file is
            // inflated into another.
            EXPECT_EQ(inflateWithHint(gz, ZipUtils::kMaxInflatedLength).length, static_cast<int>(size));
        }
        const std::string path = dir.write("cap.gz", std::string(gz.begin(), gz.end()));
        unsigned char* out = nullptr;
        EXPECT_EQ(ZipUtils::vlInflateGZipFile(path.c_str(), &out), allowed ? static_cast<int>(size) : -1);
        delete[] out;
    }
}

TEST_F(ZipUtilsTest, GzipFileGrowsInStepsAndRejectsDamage)
{
    // 524288 and 524289 lie on either side of 512 KiB, and 4 MiB needs much more room. Size 0 must
    // return 0, as an empty gzip file is valid and not an error.
    for (size_t size : {size_t(0), size_t(1000), size_t(524288), size_t(524289), size_t(4 * 1024 * 1024)}) {
        SCOPED_TRACE(size);
        const Bytes plain = sampleBytes(size, 7);
        const Bytes gz = compress(plain, kGzipWindow);
        const std::string path = dir.write("file.gz", std::string(gz.begin(), gz.end()));
        unsigned char* out = nullptr;
        ASSERT_EQ(ZipUtils::vlInflateGZipFile(path.c_str(), &out), static_cast<int>(size));
        EXPECT_EQ(Bytes(out, out + size), plain);
        delete[] out;
    }

    const Bytes gz = compress(sampleBytes(800000), kGzipWindow);
    Bytes flipped = gz;
    flipped[gz.size() / 2] ^= 0x55;
    // The gzip trailer is 8 bytes, a checksum and the plain length. Without it all the data is
    // present, yet the file has to be refused.
    const std::vector<std::pair<const char*, Bytes>> damaged = {
        {"truncated", Bytes(gz.begin(), gz.begin() + gz.size() / 2)},
        {"no trailer", Bytes(gz.begin(), gz.end() - 8)},
        {"flipped byte", flipped},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        const std::string path = dir.write("bad.gz", std::string(bytes.begin(), bytes.end()));
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::vlInflateGZipFile(path.c_str(), &out), -1);
        EXPECT_EQ(out, nullptr);
    }
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ZipUtils::vlInflateGZipFile(dir.file("missing.gz").c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ZipUtilsTest, VLZHeaderAndLengthChecks)
{
    const Bytes plain = sampleBytes(4000);
    const Bytes stream = compress(plain, kZlibWindow);
    struct Case {
        const char* name;
        Bytes file;
        bool accepted;
    };
    // The stored length must match the inflated size exactly, so 3999 and 4001 both fail for 4000
    // bytes. Apart from the two accepted files, each entry departs from a valid one in its header
    // or its stream.
    const std::vector<Case> cases = {
        {"version 0", vlzFile("VLZ!", 0, 0, 4000, stream), true},
        {"version 2", vlzFile("VLZ!", 0, 2, 4000, stream), true},
        {"version 3", vlzFile("VLZ!", 0, 3, 4000, stream), false},
        {"compression 1", vlzFile("VLZ!", 1, 0, 4000, stream), false},
        {"stored length smaller", vlzFile("VLZ!", 0, 0, 3999, stream), false},
        {"stored length larger", vlzFile("VLZ!", 0, 0, 4001, stream), false},
        {"stored length huge", vlzFile("VLZ!", 0, 0, 0xffffffffu, stream), false},
        {"truncated stream", vlzFile("VLZ!", 0, 0, 4000, Bytes(stream.begin(), stream.begin() + 100)), false},
        {"header only", vlzFile("VLZ!", 0, 0, 4000, {}), false},
        {"short header", Bytes{'V', 'L', 'Z', '!', 0, 0, 0, 0}, false},
        {"other signature", vlzFile("VLZ?", 0, 0, 4000, stream), false},
        {"VLZp version 1", vlzFile("VLZp", 0, 1, 4000, stream), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inflated result = inflateVLZ(c.file);
        if (c.accepted) {
            ASSERT_EQ(result.length, 4000);
            EXPECT_EQ(result.bytes(), plain);
        } else {
            EXPECT_EQ(result.length, -1);
            EXPECT_EQ(result.data, nullptr);
        }
    }
}

TEST_F(ZipUtilsTest, EncipheredVLZReadsUnderTheDefaultOrTheSetKey)
{
    // Large enough that the sparse part after the first 512 words is used.
    const Bytes plain = sampleBytes(40000, 3);
    const Bytes stream = compress(plain, kZlibWindow);
    // More than 3072 stream bytes make at least 769 words after offset 12, so words 512, 576, 640,
    // 704 and 768 of the sparse part are enciphered too.
    ASSERT_GT(stream.size(), 4 * (512 + 64 * 4));
    const uint32_t zeroKey[4] = {0, 0, 0, 0};
    const uint32_t key[4] = {0x12345678, 0x9abcdef0, 0x0badf00d, 0xfeedface};
    const Bytes underDefault = encipher(vlzFile("VLZ!", 0, 0, 40000, stream), zeroKey);
    const Bytes underKey = encipher(vlzFile("VLZ!", 0, 0, 40000, stream), key);
    // If both keys gave the same file, the refusals below would prove nothing.
    ASSERT_NE(underDefault, underKey);

    // The all-zero default is a real key: its files load, others do not.
    EXPECT_EQ(inflateVLZ(underDefault).bytes(), plain) << "default key";
    // A wrong key garbles the stored length and the start of the zlib stream, so the call fails
    // instead of returning wrong bytes.
    EXPECT_EQ(inflateVLZ(underKey).length, -1) << "set-key file under the default";
    // One flipped bit in the last key word is enough for a refusal, so that word has to take part
    // in the keystream.
    ZipUtils::vlSetPvrEncryptionKey(key[0], key[1], key[2], key[3] ^ 1);
    EXPECT_EQ(inflateVLZ(underKey).length, -1) << "wrong key";
    ZipUtils::vlSetPvrEncryptionKey(key[0], key[1], key[2], key[3]);
    Inflated result = inflateVLZ(underKey);
    ASSERT_EQ(result.length, 40000);
    EXPECT_EQ(result.bytes(), plain);
    EXPECT_EQ(inflateVLZ(underDefault).length, -1) << "the set key replaces the default";
    ZipUtils::vlSetPvrEncryptionKey(0, 0, 0, 0);
    EXPECT_EQ(inflateVLZ(underDefault).bytes(), plain) << "back to the default";
}

TEST_F(ZipUtilsTest, VLZFileReadsThroughFileUtils)
{
    const Bytes plain = sampleBytes(1234);
    // Version 1 is used here because the header test accepts only 0 and 2 by example.
    const Bytes file = vlzFile("VLZ!", 0, 1, 1234, compress(plain, kZlibWindow));
    const std::string path = dir.write("tex.vlz", std::string(file.begin(), file.end()));
    unsigned char* out = nullptr;
    ASSERT_EQ(ZipUtils::vlInflateVLZFile(path.c_str(), &out), 1234);
    EXPECT_EQ(Bytes(out, out + 1234), plain);
    delete[] out;
    out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ZipUtils::vlInflateVLZFile(dir.file("missing.vlz").c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
    // A file that exists but holds no bytes must fail just like a missing one.
    dir.write("empty.vlz", "");
    EXPECT_EQ(ZipUtils::vlInflateVLZFile(dir.file("empty.vlz").c_str(), &out), -1);
}

}  // namespace vela
