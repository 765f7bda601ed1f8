/*
 * Expands a printf-like format against typed arguments in one left-to-right pass and keeps no
 * state between calls. Each '%' is parsed into a Spec, whose conversion letter decides whether the
 * argument is read as integer, real or text. The value then goes to snprintf under a pattern
 * rebuilt from the Spec, except for %c, which is encoded and padded by hand. Arguments are matched
 * by position alone, so what does and does not take one matters to everything after it.
 */
#include "utils/TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Arg = TextFormat::Arg;

// One parsed conversion: "%" flags width .precision length conversion.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

// Saturates at every digit instead of once at the end, so a long run of digits cannot overflow:
// with cap 256, "9999" goes 9, 99, 256, 256. All digits are consumed either way, and no digits
// give 0.
int readNumber(const std::string& text, size_t& at, int cap)
{
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = std::min(cap, value * 10 + (text[at] - '0'));
        ++at;
    }
    return value;
}

// Parses the conversion that starts after a '%' at `at`; `at` ends past it.
Spec parseSpec(const std::string& text, size_t& at)
{
    Spec spec;
    // strchr also finds the terminating NUL of its list, so a NUL byte inside the text needs its
    // own test or it would count as a flag.
    while (at < text.size() && std::strchr("-+ 0#", text[at]) != nullptr && text[at] != '\0') {
        // Repeats are dropped, which keeps the flags at five characters at most however long the
        // run is.
        if (spec.flags.find(text[at]) == std::string::npos) {
            spec.flags += text[at];
        }
        ++at;
    }
    // Leading zeros are already gone as flags: "%05d" gives flags "0" and width 5. Without digits
    // the width stays -1, which render takes as none.
    if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        spec.width = readNumber(text, at, TextFormat::kMaxWidth);
    }
    // A point without digits means precision 0, as in printf, and not an absent precision.
    if (at < text.size() && text[at] == '.') {
        ++at;
        spec.precision = readNumber(text, at, TextFormat::kMaxPrecision);
    }
    // Skipped because convert supplies the modifier that fits the C++ type it passes on.
    while (at < text.size() && std::strchr("hlzjtL", text[at]) != nullptr && text[at] != '\0') {
        ++at;
    }
    // A format that ends inside a conversion leaves 0 here, which format() skips.
    if (at < text.size()) {
        spec.conversion = text[at++];
    }
    return spec;
}

int64_t asInteger(const Arg& arg)
{
    switch (arg.kind) {
    case Arg::REAL:
        // Casting a double outside the int64_t range is undefined, hence the test first. NaN fails
        // both comparisons and so becomes 0 too.
        return arg.real >= -9.2e18 && arg.real <= 9.2e18 ? static_cast<int64_t>(arg.real) : 0;
    case Arg::TEXT:
        return std::strtoll(arg.text.c_str(), nullptr, 10);
    default:
        return arg.integer;
    }
}

double asReal(const Arg& arg)
{
    switch (arg.kind) {
    case Arg::SIGNED:
        return static_cast<double>(arg.integer);
    case Arg::UNSIGNED:
        // Unsigned values are stored in the signed field; casting back recovers those above the
        // int64_t maximum.
        return static_cast<double>(static_cast<uint64_t>(arg.integer));
    case Arg::TEXT:
        return std::strtod(arg.text.c_str(), nullptr);
    default:
        return arg.real;
    }
}

std::string asText(const Arg& arg)
{
    switch (arg.kind) {
    case Arg::SIGNED:
        return std::to_string(arg.integer);
    case Arg::UNSIGNED:
        return std::to_string(static_cast<uint64_t>(arg.integer));
    case Arg::REAL: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", arg.real);
        return buffer;
    }
    default:
        return arg.text;
    }
}

// The integer as the unsigned type of the argument's own width.
unsigned long long asUnsigned(const Arg& arg)
{
    const auto value = static_cast<uint64_t>(asInteger(arg));
    const bool narrow = arg.kind != Arg::REAL && arg.kind != Arg::TEXT && arg.bits < 64;
    // An int of -1 is sign-extended to 64 bits and masked back to 32, so %u shows 4294967295 and
    // %x ffffffff. A shift by 64 would be undefined, so 64-bit values skip the mask.
    return narrow ? value & ((uint64_t(1) << arg.bits) - 1) : value;
}

// A code point as UTF-8; nothing for NUL, surrogates and values past U+10FFFF.
std::string utf8(int64_t code)
{
    std::string out;
    if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return out;
    }
    const auto c = static_cast<uint32_t>(code);
    // The lead byte's high bits tell the sequence length and each further byte carries six bits:
    // 0x20AC becomes E2 82 AC.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// The character %c emits: a text's first UTF-8 sequence, or a number's code point.
std::string character(const Arg& arg)
{
    if (arg.kind != Arg::TEXT) {
        return utf8(asInteger(arg));
    }
    // The first byte is taken whatever it is, then the continuation bytes (10xxxxxx) that follow
    // it.
    size_t length = arg.text.empty() ? 0 : 1;
    while (length < arg.text.size() && (static_cast<unsigned char>(arg.text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return arg.text.substr(0, length);
}

// Pads a rendered character to the width (counted in characters, not bytes).
std::string pad(const Spec& spec, const std::string& glyph)
{
    if (glyph.empty() || spec.width <= 1) {
        return glyph;
    }
    const std::string fill(static_cast<size_t>(spec.width - 1), ' ');
    // The exact comparison relies on textSpec having reduced the flags to "-" or nothing.
    return spec.flags == "-" ? glyph + fill : fill + glyph;
}

// Renders one value through snprintf with a conversion string built here
// from the parsed pieces only, so the caller's text never reaches printf.
template <typename T>
std::string render(const Spec& spec, const char* length, char conversion, T value)
{
    std::string pattern = "%" + spec.flags;
    if (spec.width >= 0) {
        pattern += std::to_string(spec.width);
    }
    if (spec.precision >= 0) {
        pattern += "." + std::to_string(spec.precision);
    }
    pattern += length;
    pattern += conversion;
    // The first call only measures and the second writes. The extra byte holds snprintf's
    // terminating NUL and is cut off again by resize.
    const int needed = std::snprintf(nullptr, 0, pattern.c_str(), value);
    if (needed <= 0) {
        return "";
    }
    std::string out(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern.c_str(), value);
    out.resize(static_cast<size_t>(needed));
    return out;
}

// Texts and characters take only the '-' flag.
Spec textSpec(Spec spec)
{
    spec.flags = spec.flags.find('-') == std::string::npos ? "" : "-";
    return spec;
}

std::string convert(const Spec& spec, const Arg& arg)
{
    switch (spec.conversion) {
    case 'd':
    case 'i':
        return render(spec, "ll", 'd', static_cast<long long>(asInteger(arg)));
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        return render(spec, "ll", spec.conversion, asUnsigned(arg));
    case 'c':
        return pad(textSpec(spec), character(arg));
    case 's':
        // The temporary text lives until render has returned its own copy, so the pointer stays
        // valid throughout.
        return render(textSpec(spec), "", 's', asText(arg).c_str());
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
        return render(spec, "", spec.conversion, asReal(arg));
    // Renders nothing, yet format() still counts the argument as used.
    default:
        return "";
    }
}

}  // namespace

std::string TextFormat::format(const std::string& format, const std::vector<Arg>& args)
{
    std::string out;
    out.reserve(format.size());
    size_t next = 0;
    size_t at = 0;
    while (at < format.size()) {
        const size_t percent = format.find('%', at);
        out.append(format, at, percent == std::string::npos ? std::string::npos : percent - at);
        if (percent == std::string::npos) {
            break;
        }
        at = percent + 1;
        if (at < format.size() && format[at] == '%') {
            out += '%';
            ++at;
            continue;
        }
        const Spec spec = parseSpec(format, at);
        if (spec.conversion == '%') {
            out += '%';  // "%5%" is a percent sign as well, and takes no argument
            continue;
        }
        if (spec.conversion == 'n' || spec.conversion == 0) {
            continue;  // writes nothing and takes no argument
        }
        if (next < args.size()) {
            out += convert(spec, args[next]);
        }
        // Advances even when the arguments have run out; the literal text goes on regardless, so
        // "%d%% of %s" with only 50 gives "50% of ".
        ++next;
    }
    return out;
}
