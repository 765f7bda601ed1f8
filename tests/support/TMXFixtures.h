#pragma once

// Builders for the TMX map texts that tests and fuzz seeds write
// themselves. Header-only, on zlib alone.

#include "TextureFixtures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vela::test {

// GIDs as the little-endian bytes of base64 layer data.
inline std::string gidBytes(const std::vector<uint32_t>& gids)
{
    std::string out;
    for (uint32_t gid : gids) {
        putU32(out, gid);
    }
    return out;
}

// A <data> element holding the GIDs in one of the encodings a map may use:
// "base64", "zlib", "gzip" (both base64 too), "csv" or "xml" (one <tile>
// element per cell).
inline std::string tmxData(const std::vector<uint32_t>& gids, const std::string& encoding)
{
    if (encoding == "base64") {
        return "<data encoding=\"base64\">\n   " + base64Encode(gidBytes(gids)) + "\n</data>";
    }
    if (encoding == "zlib" || encoding == "gzip") {
        return "<data encoding=\"base64\" compression=\"" + encoding + "\">" +
               base64Encode(deflateBytes(gidBytes(gids), encoding == "gzip")) + "</data>";
    }
    std::string out = encoding == "csv" ? "<data encoding=\"csv\">\n" : "<data>\n";
    for (size_t i = 0; i < gids.size(); ++i) {
        if (encoding == "csv") {
            out += std::to_string(gids[i]) + (i + 1 < gids.size() ? "," : "\n");
        } else {
            out += "  <tile gid=\"" + std::to_string(gids[i]) + "\"/>\n";
        }
    }
    return out + "</data>";
}

inline std::string tmxLayer(const std::string& name, int width, int height, const std::string& data,
                            const std::string& attributes = "")
{
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" " + attributes + ">" + data + "</layer>\n";
}

inline std::string tmxTileset(int firstGID, int tileWidth, int tileHeight, const std::string& image, int imageWidth,
                              int imageHeight, const std::string& attributes = "")
{
    return "<tileset firstgid=\"" + std::to_string(firstGID) + "\" name=\"tiles\" tilewidth=\"" +
           std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\" " + attributes +
           ">\n  <image source=\"" + image + "\" width=\"" + std::to_string(imageWidth) + "\" height=\"" +
           std::to_string(imageHeight) + "\"/>\n</tileset>\n";
}

inline std::string tmxMap(const std::string& body, int width, int height, int tileWidth, int tileHeight,
                          const std::string& orientation = "orthogonal")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"" + orientation +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
           std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\">\n" + body + "</map>\n";
}

}  // namespace vela::test
