#include "xxtea/xxtea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Buffer {
    unsigned char* data = nullptr;
    unsigned int length = 0;
    ~Buffer() { std::free(data); }
    std::string str() const { return data ? std::string(reinterpret_cast<char*>(data), length) : "<null>"; }
};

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
        EXPECT_EQ(body.length, (plain.size() + 3) / 4 * 4 + 4);
        const Buffer back = decrypt(body.data, body.length);
        EXPECT_EQ(back.str(), plain);
        ASSERT_NE(back.data, nullptr);
        EXPECT_EQ(back.data[back.length], 0);
    }
}

TEST(XxteaTest, KeysArePaddedOrCutToSixteenBytes)
{
    const unsigned char shortKey[] = "abc";
    const unsigned char padded[16] = {'a', 'b', 'c'};
    const Buffer body = encrypt("payload", shortKey, 3);
    EXPECT_EQ(decrypt(body.data, body.length, padded, 16).str(), "payload");

    const unsigned char longKey[] = "0123456789abcdefEXTRA";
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
    EXPECT_EQ(decrypt(empty.data, empty.length).data, nullptr);
    EXPECT_EQ(decrypt(oneWord, 3).data, nullptr);
    EXPECT_EQ(decrypt(body.data, 0).data, nullptr);
    EXPECT_EQ(decrypt(nullptr, 8).data, nullptr);
    const unsigned char otherKey[] = "fedcba9876543210";
    const Buffer wrong = decrypt(body.data, body.length, otherKey, 16);
    EXPECT_EQ(wrong.data, nullptr);
    EXPECT_EQ(wrong.length, 0u);
    // A truncated body decrypts to another length word.
    EXPECT_EQ(decrypt(body.data, body.length - 4).data, nullptr);
}

}  // namespace
