/*
 * Checks xxtea_encrypt and xxtea_decrypt against each other, against fixed bodies and against
 * input that must be refused. Both calls hand back a heap block and write its length through a
 * pointer; the two helpers put these into a Buffer, which frees the block. A body is the text
 * padded to whole four-byte words plus one word for the text's length, and decryption relies on
 * that word to cut the padding and to spot a bad body.
 */
#include "xxtea/xxtea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Buffer {
    unsigned char* data = nullptr;
    unsigned int length = 0;
    ~Buffer() { std::free(data); }
    // A null result reads as "<null>", so a failed call shows up as an unequal string and not as a
    // null dereference.
    std::string str() const { return data ? std::string(reinterpret_cast<char*>(data), length) : "<null>"; }
};

// The array holds 17 bytes with its terminator, which is why the helpers pass 16 and not sizeof.
const unsigned char kKey[] = "0123456789abcdef";

Buffer encrypt(const std::string& plain, const unsigned char* key = kKey, unsigned int keyLength = 16)
{
    Buffer out;
    out.data = xxtea_encrypt(reinterpret_cast<const unsigned char*>(plain.data()),
                             static_cast<unsigned int>(plain.size()), key, keyLength, &out.length);
    return out;
}

Buffer decrypt(const unsigned char* body, unsigned int length, const unsigned char* key = kKey,
               unsigned int keyLength = 16)
{
    Buffer out;
    out.data = xxtea_decrypt(body, length, key, keyLength, &out.length);
    return out;
}

TEST(XxteaTest, BodiesRoundTripAndEndInAZeroByte)
{
    for (const std::string plain : {"a", "ab", "abc", "abcd", "abcde", "return 42 -- a longer chunk of text"}) {
        const Buffer body = encrypt(plain);
        EXPECT_EQ(body.length % 4, 0u);
        // For "abcde", (5 + 3) / 4 * 4 = 8 bytes of text and padding, plus 4 for the length word,
        // give 12.
        EXPECT_EQ(body.length, (plain.size() + 3) / 4 * 4 + 4);
        const Buffer back = decrypt(body.data, body.length);
        EXPECT_EQ(back.str(), plain);
        ASSERT_NE(back.data, nullptr);
        // Reads one byte past the reported length: the block must be longer than that, so that
        // text can be used as a C string.
        EXPECT_EQ(back.data[back.length], 0);
    }
}

// Bodies made by an independent implementation of the published algorithm
// (which gives 053704ab 575d8c80 for two zero words under the zero key), so
// that bodies from another encryptor decrypt and ours decrypt elsewhere.
TEST(XxteaTest, KnownBodiesMatchThePublishedAlgorithm)
{
    const struct {
        const char* plain;
        const char* key;
        std::vector<unsigned char> body;
    } cases[] = {
        {"abcdefgh", "0123456789abcdef", {0x82, 0x82, 0x6a, 0x95, 0x3e, 0xb4, 0x51, 0xc2, 0x76, 0xe7, 0x1f, 0x23}},
        {"return 42",
         "0123456789abcdef",
         {0x1f, 0xc2, 0xf1, 0x15, 0x43, 0x31, 0x1d, 0x40, 0x0d, 0x78, 0x58, 0xa5, 0x88, 0x7a, 0x7b, 0xbe}},
        {"x", "abc", {0x52, 0x21, 0xcf, 0xd8, 0x8d, 0x65, 0x92, 0x76}},
    };
    for (const auto& c : cases) {
        const auto* key = reinterpret_cast<const unsigned char*>(c.key);
        const auto keyLength = static_cast<unsigned int>(std::strlen(c.key));
        const Buffer body = encrypt(c.plain, key, keyLength);
        EXPECT_EQ(body.str(), std::string(c.body.begin(), c.body.end())) << c.plain;
        EXPECT_EQ(decrypt(c.body.data(), static_cast<unsigned int>(c.body.size()), key, keyLength).str(), c.plain);
    }
}

TEST(XxteaTest, KeysArePaddedOrCutToSixteenBytes)
{
    const unsigned char shortKey[] = "abc";
    // The elements not listed are zero, so this pins zero bytes as the padding.
    const unsigned char padded[16] = {'a', 'b', 'c'};
    const Buffer body = encrypt("payload", shortKey, 3);
    EXPECT_EQ(decrypt(body.data, body.length, padded, 16).str(), "payload");

    const unsigned char longKey[] = "0123456789abcdefEXTRA";
    // The 21 bytes are cut to the first 16, which equal kKey, the default key of decrypt.
    const Buffer longBody = encrypt("payload", longKey, 21);
    EXPECT_EQ(decrypt(longBody.data, longBody.length).str(), "payload");
}

TEST(XxteaTest, MalformedBodiesGiveNoResult)
{
    const Buffer body = encrypt("abcdefgh");
    // The length word must fall in the last word's padding range: one word
    // never does, and a wrong key or a cut body leaves a word out of range.
    const unsigned char oneWord[4] = {1, 2, 3, 4};
    EXPECT_EQ(decrypt(oneWord, 4).data, nullptr);
    const Buffer empty = encrypt("");
    EXPECT_EQ(empty.length, 4u);
    // Empty text encrypts to the length word alone, so it does not come back: its body is refused
    // like a malformed one.
    EXPECT_EQ(decrypt(empty.data, empty.length).data, nullptr);
    EXPECT_EQ(decrypt(oneWord, 3).data, nullptr);
    EXPECT_EQ(decrypt(body.data, 0).data, nullptr);
    EXPECT_EQ(decrypt(nullptr, 8).data, nullptr);
    const unsigned char otherKey[] = "fedcba9876543210";
    // A 12-byte body comes from 5 to 8 bytes of text, so another length after decryption gives the
    // wrong key away.
    const Buffer wrong = decrypt(body.data, body.length, otherKey, 16);
    EXPECT_EQ(wrong.data, nullptr);
    EXPECT_EQ(wrong.length, 0u);
    // A truncated body decrypts to another length word.
    EXPECT_EQ(decrypt(body.data, body.length - 4).data, nullptr);
}

}  // namespace
