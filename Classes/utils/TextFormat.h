#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// printf-style formatting over typed arguments, for format texts that come
// from files (language packs arrive by download). Each conversion takes the
// next argument and renders it as the conversion asks, converting between
// numbers and texts where they differ; a conversion without an argument
// renders nothing, "%n" and unknown conversions render nothing either, and
// width and precision are capped, so no format text can read or write memory
// it was not given.
//
// Conversions: %d %i %u %x %X %o %c %s %f %F %e %g with the flags "-+ 0#",
// a width, a precision (".N") and the length modifiers h, hh, l, ll, z, j, t
// (accepted and ignored: the argument's own type counts); "%%" (also with
// flags or a width, as "%5%") is a percent sign and takes no argument. %c of
// a number emits that code point as UTF-8; %c of a text emits its first character.
//
//     TextFormat::format("%d of %s", {3, "ten"});   // "3 of ten"
class TextFormat {
public:
    // One argument: an integer, a real number or a text.
    class Arg {
    public:
        enum Kind { SIGNED, UNSIGNED, REAL, TEXT };

        template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
        Arg(T value) : kind(SIGNED), integer(static_cast<int64_t>(value)), bits(widthOf<T>())
        {}
        template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_signed_v<T>, int> = 0>
        Arg(T value) : kind(UNSIGNED), integer(static_cast<int64_t>(value)), bits(widthOf<T>())
        {}
        // An enumerator formats as its underlying value.
        template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
        Arg(T value) : Arg(static_cast<std::underlying_type_t<T>>(value))
        {}
        template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
        Arg(T value) : kind(REAL), real(static_cast<double>(value))
        {}
        Arg(const char* value) : kind(TEXT), text(value ? value : "") {}
        Arg(const std::string& value) : kind(TEXT), text(value) {}

        // Promoted as printf promotes: types narrower than int count as int.
        template <typename T>
        static constexpr int widthOf()
        {
            return sizeof(T) < sizeof(int) ? 8 * int(sizeof(int)) : 8 * int(sizeof(T));
        }

        Kind kind;
        int64_t integer = 0;
        // The integer argument's width: %u %x %o of a negative int show its 32-bit form.
        int bits = 64;
        double real = 0.0;
        std::string text;
    };

    static constexpr int kMaxWidth = 256;
    static constexpr int kMaxPrecision = 64;

    static std::string format(const std::string& format, const std::vector<Arg>& args);
    // The format with one value: a picture's, a text key's or a widget's name made of a number or a name.
    static std::string formatOne(const std::string& format, const Arg& arg)
    {
        return TextFormat::format(format, {arg});
    }
};
