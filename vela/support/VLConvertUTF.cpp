#include "support/VLConvertUTF.h"

#include "platform/VLAssert.h"

#include <cstring>

namespace vela {

// clang-format off
const char trailingBytesForUTF8[256] = {
    0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
    0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
    0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
    0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
    0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
    0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
    1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1, 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,
    2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2, 3,3,3,3,3,3,3,3,4,4,4,4,5,5,5,5,
};
// clang-format on

const UTF32 offsetsFromUTF8[6] = {0x00000000UL, 0x00003080UL, 0x000E2080UL, 0x03C82080UL, 0xFA082080UL, 0x82082080UL};

namespace {

constexpr UTF32 kReplacementChar = 0xFFFD;
constexpr UTF32 kMaxBMP = 0xFFFF;
constexpr UTF32 kMaxUTF16 = 0x10FFFF;
constexpr UTF32 kSurrogateHighStart = 0xD800;
constexpr UTF32 kSurrogateLowStart = 0xDC00;
constexpr UTF32 kSurrogateLowEnd = 0xDFFF;

bool isSurrogate(UTF32 cp)
{
    return cp >= kSurrogateHighStart && cp <= kSurrogateLowEnd;
}

// Reads one sequence at *cursor into cp and advances past it; on failure the
// cursor stays put.
ConversionResult decodeSequence(const UTF8** cursor, const UTF8* end, UTF32& cp)
{
    const UTF8* source = *cursor;
    int trailing = trailingBytesForUTF8[*source];
    if (trailing >= end - source) {
        return sourceExhausted;
    }
    if (!isLegalUTF8(source, trailing + 1)) {
        return sourceIllegal;
    }
    cp = 0;
    for (int i = 0; i <= trailing; ++i) {
        cp = (cp << 6) + source[i];
    }
    cp -= offsetsFromUTF8[trailing];
    *cursor = source + trailing + 1;
    return conversionOK;
}

// The units cp needs in UTF-16 or UTF-32; lenient mode replaces what cannot
// be encoded, strict mode refuses it (count 0).
int encode(UTF32 cp, ConversionFlags flags, UTF16 (&units)[2])
{
    bool legal = cp <= kMaxUTF16 && !isSurrogate(cp);
    if (!legal) {
        units[0] = static_cast<UTF16>(kReplacementChar);
        return flags == strictConversion ? 0 : 1;
    }
    if (cp <= kMaxBMP) {
        units[0] = static_cast<UTF16>(cp);
        return 1;
    }
    cp -= 0x10000;
    units[0] = static_cast<UTF16>((cp >> 10) + kSurrogateHighStart);
    units[1] = static_cast<UTF16>((cp & 0x3FF) + kSurrogateLowStart);
    return 2;
}

int encode(UTF32 cp, ConversionFlags flags, UTF32 (&units)[2])
{
    bool legal = cp <= kMaxUTF16 && !isSurrogate(cp);
    units[0] = legal ? cp : kReplacementChar;
    return legal || flags == lenientConversion ? 1 : 0;
}

template <typename Unit>
ConversionResult convertUTF8(const UTF8** sourceStart, const UTF8* sourceEnd, Unit** targetStart, Unit* targetEnd,
                             ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF8* source = *sourceStart;
    Unit* target = *targetStart;
    while (source < sourceEnd) {
        const UTF8* next = source;
        UTF32 cp = 0;
        result = decodeSequence(&next, sourceEnd, cp);
        if (result != conversionOK) {
            break;
        }
        Unit units[2];
        int count = encode(cp, flags, units);
        if (count == 0) {
            result = sourceIllegal;
            break;
        }
        if (target >= targetEnd || targetEnd - target < count) {
            result = targetExhausted;
            break;
        }
        for (int i = 0; i < count; ++i) {
            *target++ = units[i];
        }
        source = next;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

template <typename Unit>
bool convertStrict(std::string_view text, char*& out, const UTF8*& errorPos)
{
    const UTF8* source = reinterpret_cast<const UTF8*>(text.data());
    Unit* target = reinterpret_cast<Unit*>(out);
    ConversionResult result =
        convertUTF8<Unit>(&source, source + text.size(), &target, target + text.size(), strictConversion);
    VL_ASSERT(result != targetExhausted, "ConvertUTF8toUTFXX exhausted target buffer");
    if (result != conversionOK) {
        errorPos = source;
        return false;
    }
    out = reinterpret_cast<char*>(target);
    return true;
}

}  // namespace

bool isLegalUTF8(const UTF8* bytes, int length)
{
    if (length < 1 || length > 4) {
        return false;
    }
    // Every continuation byte is 80-BF.
    for (int i = 1; i < length; ++i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF) {
            return false;
        }
    }
    UTF8 lead = bytes[0];
    if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4) {
        return false;
    }
    if (length == 1) {
        return true;
    }
    // The second byte rules out overlongs, surrogates and values past U+10FFFF.
    UTF8 second = bytes[1];
    switch (lead) {
    case 0xE0:
        return second >= 0xA0;
    case 0xED:
        return second <= 0x9F;
    case 0xF0:
        return second >= 0x90;
    case 0xF4:
        return second <= 0x8F;
    default:
        return true;
    }
}

bool isLegalUTF8String(const UTF8** cursor, const UTF8* end)
{
    while (*cursor != end) {
        int length = trailingBytesForUTF8[**cursor] + 1;
        if (length > end - *cursor || !isLegalUTF8(*cursor, length)) {
            return false;
        }
        *cursor += length;
    }
    return true;
}

ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags)
{
    return convertUTF8(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
                                    UTF32* targetEnd, ConversionFlags flags)
{
    return convertUTF8(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

bool ConvertUTF8toWide(unsigned width, std::string_view text, char*& out, const UTF8*& errorPos)
{
    VL_ASSERT(width == 1 || width == 2 || width == 4, "WideCharWidth == 1 || WideCharWidth == 2 || WideCharWidth == 4");
    if (width == 2) {
        return convertStrict<UTF16>(text, out, errorPos);
    }
    if (width == 4) {
        return convertStrict<UTF32>(text, out, errorPos);
    }
    const UTF8* cursor = reinterpret_cast<const UTF8*>(text.data());
    if (!isLegalUTF8String(&cursor, cursor + text.size())) {
        errorPos = cursor;
        return false;
    }
    std::memcpy(out, text.data(), text.size());
    out += text.size();
    return true;
}

}  // namespace vela
