/*
 * Reads numbers and lists from text without depending on the process locale: integers digit by
 * digit, doubles through strtod_l with one shared C locale. The saturating conversions test the
 * range before they cast, because casting an out-of-range double to an integer is undefined.
 */
#include "battle/BattleText.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace battle {
namespace {
bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

locale_t cLocale()
{
    // Created on the first call, then reused for the rest of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}
}  // namespace

int parseInt(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    while (isCSpace(*text)) {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        // Only one sign is taken, so "+-5" reads 0.
        ++text;
    }
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Capping after each digit keeps the next multiplication in range however long the text
        // is. The cap is one above INT_MAX so that, negated, it is exactly INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    value = negative ? -value : value;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double parseDouble(const char* text)
{
    return text == nullptr ? 0.0 : strtod_l(text, nullptr, cLocale());
}

int saturateInt(double value)
{
    // NaN fails every comparison below and would reach the cast.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return value <= static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(value);
}

unsigned int saturateUnsigned(double value)
{
    // Written as a negation so that NaN also lands here.
    if (!(value > 0.0)) {
        return 0;
    }
    return value >= static_cast<double>(UINT_MAX) ? UINT_MAX : static_cast<unsigned int>(value);
}

float saturateFloat(double value)
{
    if (std::isnan(value)) {
        return 0.0f;
    }
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    return value < -FLT_MAX ? -FLT_MAX : static_cast<float>(value);
}

double saturateDouble(double value)
{
    if (std::isnan(value)) {
        return 0.0;
    }
    // Only positive infinity gets past this test.
    if (value > DBL_MAX) {
        return DBL_MAX;
    }
    return value < -DBL_MAX ? -DBL_MAX : value;
}

std::vector<std::string> splitTokens(const std::string& text, const char* delimiters)
{
    std::vector<std::string> pieces;
    // With "," as delimiter, ",a,,b," gives "a" and "b"; empty or all-delimiter text gives an
    // empty list.
    std::string::size_type start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const std::string::size_type end = text.find_first_of(delimiters, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

std::vector<int> parseIntList(const std::string& text)
{
    std::vector<int> numbers;
    // "3,,x,7" gives 3, 0, 7: an empty piece vanishes and shifts later positions, while an
    // unreadable one stays as 0.
    for (const std::string& piece : splitTokens(text, ",")) {
        numbers.push_back(parseInt(piece.c_str()));
    }
    return numbers;
}

}  // namespace battle
