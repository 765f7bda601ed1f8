#pragma once

#include "ImageEncoders.h"
#include "TextureFixtures.h"

#include <png.h>

#include <cstdint>
#include <map>
#include <string>

// Particle property lists and the images they embed, for the particle tests
// and the particle fuzz seeds.

namespace vela::test {

// A particle property list of the given keys: numbers as <real>, the rest
// as <string>.
inline std::string particlePlist(const std::map<std::string, std::string>& values)
{
    std::string body;
    for (const auto& [key, value] : values) {
        const bool number = !value.empty() && value.find_first_not_of("-0123456789.") == std::string::npos;
        body += "<key>" + key + "</key>" + (number ? "<real>" + value + "</real>" : "<string>" + value + "</string>");
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

// An RGBA PNG of one colour.
inline std::string solidPng(int width, int height, uint8_t alpha = 255)
{
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    for (int i = 0; i < width * height; ++i) {
        png.rows.insert(png.rows.end(), {255, 255, 255, alpha});
    }
    return encodePng(png);
}

}  // namespace vela::test
