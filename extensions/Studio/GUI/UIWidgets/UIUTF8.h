#pragma once

#include <string>

namespace vela::ui {

// Character arithmetic of the text widgets: a character is a UTF-8 code
// point, and every byte outside 0x80..0xBF starts one.

int utf8CharCount(const std::string& text);
// The byte length of the first `count` characters (all of them when the
// text has fewer, none for a count <= 0); never splits a character: the
// prefix stops before the first broken sequence (a stray continuation byte,
// a sequence missing a continuation byte or cut short by the end).
size_t utf8PrefixBytes(const std::string& text, int count);

}  // namespace vela::ui
