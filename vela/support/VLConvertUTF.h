#pragma once

#include <string_view>

// UTF-8 validation and conversion to UTF-16 and UTF-32 after the Unicode
// reference conversion. Every function advances its cursors as far as it
// got, so a failure leaves the source cursor at the offending sequence.

namespace vela {

using UTF8 = unsigned char;
using UTF16 = unsigned short;
using UTF32 = unsigned int;

enum ConversionResult {
    conversionOK = 0,
    sourceExhausted = 1,  // the input ends inside a sequence
    targetExhausted = 2,  // no room left in the output
    sourceIllegal = 3,
};

enum ConversionFlags {
    strictConversion = 0,   // illegal input stops the conversion
    lenientConversion = 1,  // illegal code points become U+FFFD
};

// Continuation bytes after each lead byte, and the marker bits that
// accumulating a sequence of each length picks up.
extern const char trailingBytesForUTF8[256];
extern const UTF32 offsetsFromUTF8[6];

// One well-formed sequence of 1 to 4 bytes (no overlongs, surrogates or
// code points above U+10FFFF).
bool isLegalUTF8(const UTF8* bytes, int length);
// Every sequence of [cursor, end) is legal; on false the cursor is left at
// the first bad one.
bool isLegalUTF8String(const UTF8** cursor, const UTF8* end);

ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
                                    UTF32* targetEnd, ConversionFlags flags);

// Strict conversion of text to units of width 1 (validated copy), 2 or 4
// bytes written at out, which must have room for text.size() units. On
// success out is advanced past the units written; on failure errorPos is
// the input position where the conversion stopped. Any other width stops
// the process.
bool ConvertUTF8toWide(unsigned width, std::string_view text, char*& out, const UTF8*& errorPos);

}  // namespace vela
