#pragma once

#include <string>
#include <vector>

// Numbers and lists in the texts of the battle's tables and map files. The
// numbers follow the C library's atoi and atof rules (leading spaces, an
// optional sign, the leading number; no number reads 0) but are read in the C
// locale whatever the process locale is, and the conversions into the
// records' fields saturate instead of overflowing: every client must read the
// same value from the same text.
namespace battle {

// atoi rules; a number beyond the int range gives INT_MAX or INT_MIN.
int parseInt(const char* text);
// atof rules in the C locale; null reads 0.
double parseDouble(const char* text);

// NaN gives 0, values beyond the int range give INT_MAX or INT_MIN; others
// truncate toward zero.
int saturateInt(double value);
// NaN and values not above 0 give 0, values beyond the range give UINT_MAX;
// others truncate toward zero.
unsigned int saturateUnsigned(double value);
// NaN gives 0; values beyond the single-precision range give its largest
// finite value of that sign; others round to the nearest float.
float saturateFloat(double value);
// NaN gives 0; infinities give the largest finite double of their sign.
double saturateDouble(double value);

// The pieces of `text` by strtok rules: runs of delimiters count as one and
// delimiters at either end give no piece.
std::vector<std::string> splitTokens(const std::string& text, const char* delimiters);
// splitTokens at "," with each piece read by parseInt.
std::vector<int> parseIntList(const std::string& text);

}  // namespace battle
