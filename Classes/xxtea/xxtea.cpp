/*
 * Both entry points pack bytes into 32-bit words, bring the key to four words, run the rounds in
 * place and copy the result into a malloc block. Encryption appends the plain length as the last
 * word before the rounds. Decryption reads that word back, both to check the result and to leave
 * out the padding. No state is kept between calls.
 */
#include "xxtea/xxtea.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const uint32_t kDelta = 0x9E3779B9u;

// y is the word after the one being changed and z the word before it, taken as a ring. With p = 5
// and e = 2 the key word is 1 ^ 2 = 3. Both directions must share this function, or the
// subtraction would not undo the addition.
uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const uint32_t* k)
{
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Bytes to little-endian words; the last word is zero-filled.
std::vector<uint32_t> toWords(const unsigned char* data, size_t length, size_t wordCount)
{
    std::vector<uint32_t> words(wordCount, 0);
    for (size_t i = 0; i < length; ++i) {
        // Cast before shifting, because a byte of 0x80 or more moved up by 24 does not fit an int.
        // Byte 5 goes to word 1, shifted by 8.
        words[i / 4] |= static_cast<uint32_t>(data[i]) << (8 * (i % 4));
    }
    return words;
}

void toBytes(const std::vector<uint32_t>& words, unsigned char* out, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        out[i] = static_cast<unsigned char>(words[i / 4] >> (8 * (i % 4)));
    }
}

std::vector<uint32_t> keyWords(const unsigned char* key, unsigned int keyLength)
{
    unsigned char fixed[16] = {};
    if (key) {
        std::memcpy(fixed, key, keyLength < 16 ? keyLength : 16);
    }
    return toWords(fixed, 16, 4);
}

void encryptWords(std::vector<uint32_t>& v, const uint32_t* k)
{
    const uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2) {
        return;
    }
    uint32_t rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            // z keeps the new value for the next word, so decryptWords has to walk the words in
            // the opposite order.
            z = v[p] += mix(sum, y, z, p, e, k);
        }
        // p has left the loop as n - 1; the word after the last is v[0], already changed in this
        // round.
        const uint32_t y = v[0];
        z = v[n - 1] += mix(sum, y, z, p, e, k);
    }
}

void decryptWords(std::vector<uint32_t>& v, const uint32_t* k)
{
    const uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2) {
        return;
    }
    uint32_t rounds = 6 + 52 / n;
    // The sum encryption ended on, modulo 2^32: two words take 32 rounds, giving 0xC6EF3720.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    while (rounds-- > 0) {
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = n - 1;
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= mix(sum, y, z, p, e, k);
        }
        const uint32_t z = v[n - 1];
        y = v[0] -= mix(sum, y, z, p, e, k);
        sum -= kDelta;
    }
}

}  // namespace

unsigned char* xxtea_decrypt(const unsigned char* data, unsigned int dataLength, const unsigned char* key,
                             unsigned int keyLength, unsigned int* resultLength)
{
    *resultLength = 0;
    if (!data || dataLength == 0) {
        return nullptr;
    }
    const size_t n = (static_cast<size_t>(dataLength) + 3) / 4;
    std::vector<uint32_t> words = toWords(data, dataLength, n);
    const std::vector<uint32_t> k = keyWords(key, keyLength);
    decryptWords(words, k.data());
    // The bounds in 32-bit unsigned arithmetic: one word never passes.
    const uint32_t m = words[n - 1];
    const uint32_t words4 = static_cast<uint32_t>(4 * n);
    // A 12-byte body accepts lengths 5 to 8. For one word, 4 - 7 wraps to 0xFFFFFFFD, so no length
    // meets both bounds.
    if (m < words4 - 7 || m > words4 - 4) {
        return nullptr;
    }
    unsigned char* out = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(m) + 1));
    if (!out) {
        return nullptr;
    }
    toBytes(words, out, m);
    out[m] = 0;
    *resultLength = m;
    return out;
}

unsigned char* xxtea_encrypt(const unsigned char* data, unsigned int length, const unsigned char* key,
                             unsigned int keyLength, unsigned int* resultLength)
{
    *resultLength = 0;
    // The largest length let through, 0xFFFFFFF0, gives a body of 0xFFFFFFF4 bytes, which still
    // fits.
    if (length > 0xFFFFFFF0u) {
        return nullptr;
    }
    const size_t n = (static_cast<size_t>(length) + 3) / 4 + 1;
    std::vector<uint32_t> words = toWords(data, data ? length : 0, n);
    words[n - 1] = length;
    const std::vector<uint32_t> k = keyWords(key, keyLength);
    encryptWords(words, k.data());
    unsigned char* out = static_cast<unsigned char*>(std::malloc(4 * n));
    if (!out) {
        return nullptr;
    }
    toBytes(words, out, 4 * n);
    *resultLength = static_cast<unsigned int>(4 * n);
    return out;
}
