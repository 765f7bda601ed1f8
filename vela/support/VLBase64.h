#pragma once

// Base64 decoding (standard alphabet) for tile data in map files and
// texture data embedded in particle files. Bytes outside the alphabet are
// skipped and decoding stops at the first "=".

namespace vela {

// Decodes into output, which needs room for inputLength * 3 / 4 bytes, and
// stores the decoded length. Returns the number of errors: 1 when a single
// symbol stands before the "=", else 0.
int _base64Decode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                  unsigned int* outputLength);

// Decodes into a new array that the caller delete[]s and returns its length;
// on an error out is null and the result 0.
int base64Decode(const unsigned char* input, unsigned int inputLength, unsigned char** out);

}  // namespace vela
