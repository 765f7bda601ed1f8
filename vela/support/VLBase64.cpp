#include "support/VLBase64.h"

#include "platform/VLCommon.h"

#include <cstddef>
#include <memory>

namespace vela {

namespace {

// Position of the byte in the alphabet A-Z a-z 0-9 + /, -1 for any other.
int symbolValue(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    return c == '/' ? 63 : -1;
}

}  // namespace

int _base64Decode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                  unsigned int* outputLength)
{
    unsigned int bits = 0;
    int pending = 0;
    unsigned int length = 0;
    bool padded = false;
    for (unsigned int i = 0; i < inputLength; ++i) {
        if (input[i] == '=') {
            padded = true;
            break;
        }
        int value = symbolValue(input[i]);
        if (value < 0) {
            continue;
        }
        bits += static_cast<unsigned int>(value);
        if (++pending == 4) {
            output[length++] = static_cast<unsigned char>(bits >> 16);
            output[length++] = static_cast<unsigned char>(bits >> 8);
            output[length++] = static_cast<unsigned char>(bits);
            bits = 0;
            pending = 0;
        } else {
            bits <<= 6;
        }
    }
    int errors = 0;
    // Without an "=" an incomplete last group is dropped silently.
    if (padded) {
        if (pending == 3) {
            output[length++] = static_cast<unsigned char>(bits >> 16);
            output[length++] = static_cast<unsigned char>(bits >> 8);
        } else if (pending == 2) {
            output[length++] = static_cast<unsigned char>(bits >> 10);
        } else if (pending == 1) {
            errors = 1;
        }
    }
    *outputLength = length;
    return errors;
}

int base64Decode(const unsigned char* input, unsigned int inputLength, unsigned char** out)
{
    // Integer arithmetic: a float product loses the low bits of long inputs
    // and could size the buffer below what decoding writes.
    size_t capacity = static_cast<size_t>(inputLength) * 3 / 4 + 1;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[capacity]);
    unsigned int length = 0;
    *out = nullptr;
    VL_RETURN_IF(_base64Decode(input, inputLength, buffer.get(), &length) != 0, 0,
                 "a single symbol before '=' in %u bytes of base64", inputLength);
    *out = buffer.release();
    return static_cast<int>(length);
}

}  // namespace vela
