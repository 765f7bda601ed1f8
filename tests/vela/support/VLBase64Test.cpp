/*
 * Decodes hand-written Base64 text and checks the bytes, the handling of stray characters and the
 * error count. One helper wraps the allocating decoder and turns its result into a string, and a
 * small encoder supplies the input for the round trips.
 */
#include "support/VLBase64.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vela {

namespace {
// Decoded bytes as a string, or "<error>".
std::string decode(const std::string& text)
{
    unsigned char* raw = nullptr;
    int length =
        base64Decode(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()), &raw);
    // Takes over the decoder's array before any return. A null array means an error, so empty
    // input must still yield a non-null one with length 0.
    std::unique_ptr<unsigned char[]> out(raw);
    if (out == nullptr) {
        return length == 0 ? "<error>" : "<null with a length>";
    }
    return std::string(reinterpret_cast<const char*>(out.get()), static_cast<size_t>(length));
}

// Plain encoder with padding, the counterpart used to check round trips.
std::string encode(const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned int group = 0;
        for (size_t k = 0; k < 3; ++k) {
            // Without the unsigned cast, a byte above 127 could sign-extend and spoil the bits of
            // its neighbours.
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (size_t k = 0; k < 4; ++k) {
            // n bytes need n + 1 symbols. For "f", n is 1 and the group 0x660000: indices 25 and
            // 32 give "Zg", then two "=" follow.
            out += k <= n ? alphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}
}  // namespace

TEST(VLBase64Test, DecodesPaddedUnpaddedAndNoisyInput)
{
    // At "=", two pending symbols hold 12 bits, enough for one byte, while a single one holds just
    // 6 and is an error.
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", ""},
        {"Zm9v", "foo"},
        {"Zm8=", "fo"},
        {"Zg==", "f"},
        {"Zg", ""},  // an incomplete group without "=" is dropped, no error
        {"Zm9vYmFy", "foobar"},
        {"Zm9vYg", "foo"},
        {"Zm9v\nYmE=\n", "fooba"},
        {" Z m\r\n9 v", "foo"},  // bytes outside the alphabet are skipped
        {"Zg==Zm9v", "f"},       // everything after "=" is ignored
        {"=Zm9v", ""},
        {"Z=", "<error>"},
        {"Zm9vZ=", "<error>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(c.text), c.bytes) << '"' << c.text << '"';
    }
    // A zero byte is skipped like any other non-symbol.
    EXPECT_EQ(decode(std::string("Zm\0"
                                 "9v",
                                 5)),
              "foo");
}

TEST(VLBase64Test, RoundTripsEveryByteValueAtEveryLength)
{
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    for (size_t length : {1u, 2u, 3u, 4u, 255u, 256u}) {
        // Takes the tail, so short inputs consist of high bytes: length 3 is 253 to 255.
        std::string bytes = all.substr(256 - length);
        EXPECT_EQ(decode(encode(bytes)), bytes) << length << " bytes";
    }
}

TEST(VLBase64Test, DecodeIntoCallerBufferCountsTheError)
{
    const unsigned char input[] = "QUJD";
    unsigned char output[3];
    unsigned int length = 99;
    EXPECT_EQ(_base64Decode(input, 4, output, &length), 0);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(output), 3), "ABC");
    // The first four symbols fill the three-byte output exactly; the lone "R" before "=" adds the
    // one error returned.
    EXPECT_EQ(_base64Decode(reinterpret_cast<const unsigned char*>("QUJDR="), 6, output, &length), 1);
}

}  // namespace vela
