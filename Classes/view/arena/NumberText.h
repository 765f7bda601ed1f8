#pragma once

#include <cstdio>
#include <string>

// A format with one %d filled in: an image's name of a number, a figure's text.
inline std::string numberText(const char* format, int value)
{
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
