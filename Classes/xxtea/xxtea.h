#pragma once

// XXTEA (corrected block TEA) over byte buffers, as the encrypted script
// chunks use it. The body of an encrypted chunk is: the plain bytes, zero
// padding up to a multiple of 4, then one 32-bit little-endian word with the
// plain length, all encrypted as 32-bit little-endian words. The key is 16
// bytes: a shorter one is padded with zero bytes, a longer one cut. This is
// obfuscation with a key that ships in the program, not a signature.

// The plain bytes of a body, followed by a terminating zero byte, in a buffer
// the caller frees with free(); *resultLength is the plain length. Null (and
// *resultLength 0) when the body is not well formed: fewer than two words,
// or a length word outside the last word's padding range.
unsigned char* xxtea_decrypt(const unsigned char* data, unsigned int dataLength, const unsigned char* key,
                             unsigned int keyLength, unsigned int* resultLength);

// The body for `length` plain bytes, in a buffer the caller frees with
// free(); *resultLength is its length (a multiple of 4). Null when the body
// would not fit 32-bit lengths. An empty plain gives a one-word body, which
// xxtea_decrypt refuses like every one-word body.
unsigned char* xxtea_encrypt(const unsigned char* data, unsigned int length, const unsigned char* key,
                             unsigned int keyLength, unsigned int* resultLength);
