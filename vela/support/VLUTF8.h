#pragma once

#include <vector>

// UTF-16 helpers for text layout: conversion from UTF-8 and white-space
// handling on unit vectors (the bitmap-font label's line breaking).

namespace vela {

// A new zero-terminated UTF-16 copy of the UTF-8 text (the caller delete[]s
// it); null for null or malformed text. When length is given it receives
// the number of units before the terminator.
unsigned short* vl_utf8_to_utf16(const char* text, int* length = nullptr);
// Units before the first zero unit.
int vl_wcslen(const unsigned short* units);
std::vector<unsigned short> vl_utf16_vec_from_utf16_str(const unsigned short* units);
// Unicode white space of the basic plane (tabs to carriage return, blanks,
// next line, the wide and typographic spaces, line and paragraph separators).
bool isspace_unicode(unsigned short unit);
// Drops the trailing run of white space, possibly every unit.
void vl_utf8_trim_ws(std::vector<unsigned short>* units);
// Index of the last unit other than unit, -1 when there is none.
int vl_utf8_find_last_not_char(const std::vector<unsigned short>& units, unsigned short unit);

}  // namespace vela
