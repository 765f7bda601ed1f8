#pragma once

#include "ImageEncoders.h"

#include <png.h>
#include <zlib.h>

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

// The bytes as a gzip stream, or a zlib one: particle files embed either.
inline std::string compressed(const std::string& plain, bool gzip = true)
{
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, plain.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string base64(const std::string& bytes)
{
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            chunk |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        }
        if (i + 2 < bytes.size()) {
            chunk |= static_cast<uint8_t>(bytes[i + 2]);
        }
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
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
