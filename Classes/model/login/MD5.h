#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The MD5 digest of RFC 1321 over a byte string, for the salted password
// the register view keeps (never sent, never logged).
//
//     MD5(salted).hexdigest()  // 32 lower-case hex digits
class MD5 {
public:
    MD5() = default;
    // Digests the text's bytes at once.
    explicit MD5(const std::string& text);

    void update(const unsigned char* bytes, size_t length);
    void finalize();
    // The 16 digest bytes as 32 lower-case hex digits; empty before finalize().
    std::string hexdigest() const;

private:
    void transform(const unsigned char block[64]);

    bool finished = false;
    unsigned char buffer[64] = {};
    uint32_t count[2] = {0, 0};  // bits, low word first
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    unsigned char digest[16] = {};
};
