#pragma once

// Builders for the texture-file fixtures tests and fuzz seeds write
// themselves: PVR containers of versions 2 and 3, their VLZ and gzip
// wrappings, and TGA files. Header-only, on zlib alone.

#include <zlib.h>

#include <cstdint>
#include <string>

namespace vela::test {

inline void putU16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void putU32(std::string& out, uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

inline void putU32BigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// Version 2: 52-byte header (`dataLength` defaults to the levels' size),
// then the level bytes.
inline std::string pvrV2(uint32_t formatCode, uint32_t width, uint32_t height, const std::string& levels,
                         int64_t dataLength = -1)
{
    std::string out;
    putU32(out, 52);
    putU32(out, height);
    putU32(out, width);
    putU32(out, 0);  // mipmap count: not read
    putU32(out, formatCode);
    putU32(out, dataLength < 0 ? static_cast<uint32_t>(levels.size()) : static_cast<uint32_t>(dataLength));
    for (int i = 0; i < 5; ++i) {
        putU32(out, 0);  // bits per pixel and the four masks: not read
    }
    out += "PVR!";
    putU32(out, 1);
    return out + levels;
}

// Version 3: 52-byte header, metadata, then the level bytes.
inline std::string pvrV3(uint64_t pixelFormat, uint32_t width, uint32_t height, uint32_t mipmapCount,
                         const std::string& levels, const std::string& metadata = "")
{
    std::string out;
    putU32(out, 0x03525650);
    putU32(out, 0);
    putU32(out, static_cast<uint32_t>(pixelFormat));
    putU32(out, static_cast<uint32_t>(pixelFormat >> 32));
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, height);
    putU32(out, width);
    putU32(out, 1);
    putU32(out, 1);
    putU32(out, 1);
    putU32(out, mipmapCount);
    putU32(out, static_cast<uint32_t>(metadata.size()));
    return out + metadata + levels;
}

// `bytes` compressed as one zlib (or, with gzip, gzip) stream.
inline std::string deflateBytes(const std::string& bytes, bool gzip)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// `bytes` as base64 text with padding, written apart from the engine's decoder.
inline std::string base64Encode(const std::string& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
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

inline std::string gzipWrap(const std::string& bytes)
{
    return deflateBytes(bytes, true);
}

// "VLZ!", zlib type, version 2, reserved, plain length, zlib stream.
inline std::string vlzWrap(const std::string& bytes)
{
    std::string out = "VLZ!";
    out += std::string("\0\0\0\2\0\0\0\0", 8);
    putU32BigEndian(out, static_cast<uint32_t>(bytes.size()));
    return out + deflateBytes(bytes, false);
}

struct TgaHeader {
    uint8_t type = 2;
    int16_t width = 1;
    int16_t height = 1;
    uint8_t depth = 32;
    uint8_t descriptor = 0;
    std::string id;          // image ID field
    uint16_t mapLength = 0;  // colour-map entries
    uint8_t mapEntryBits = 0;
};

// The 18-byte header, the ID and a colour map of 0xCC bytes, then `data`.
inline std::string tgaFile(const TgaHeader& header, const std::string& data)
{
    std::string out;
    out += static_cast<char>(header.id.size());
    out += static_cast<char>(header.mapLength > 0 ? 1 : 0);
    out += static_cast<char>(header.type);
    putU16(out, 0);
    putU16(out, header.mapLength);
    out += static_cast<char>(header.mapEntryBits);
    putU16(out, 0);
    putU16(out, 0);
    putU16(out, static_cast<uint16_t>(header.width));
    putU16(out, static_cast<uint16_t>(header.height));
    out += static_cast<char>(header.depth);
    out += static_cast<char>(header.descriptor);
    out += header.id;
    out += std::string((header.mapLength * header.mapEntryBits + 7) / 8, '\xCC');
    return out + data;
}

}  // namespace vela::test
