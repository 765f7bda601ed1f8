#!/usr/bin/python3
"""Writes the built-in particle spot image as a C++ source.

    make_particle_spot.py OUT.cpp

The image is a 32 x 32 8-bit RGBA PNG: white, with an alpha that falls off
smoothly with the distance from the centre, from 239 in the middle to 0 at
the border (a soft round spot). The PNG is assembled here with zlib, so the
bytes depend on nothing but this script. The output defines
vela::kVLParticleSpotPng and vela::kVLParticleSpotPngLength
(vela/particle_nodes/VLParticleSpotImage.h).
"""

import math
import struct
import sys
import zlib

SIDE = 32
CENTRE_ALPHA = 239


def alpha_at(x, y):
    radius = SIDE / 2
    distance = math.hypot(x + 0.5 - radius, y + 0.5 - radius) / radius
    if distance >= 1:
        return 0
    falloff = 1 - distance * distance
    return round(CENTRE_ALPHA * falloff * falloff)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def spot_png():
    rows = bytearray()
    for y in range(SIDE):
        rows.append(0)  # filter: none
        for x in range(SIDE):
            rows += bytes((255, 255, 255, alpha_at(x, y)))
    header = struct.pack(">IIBBBBB", SIDE, SIDE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    png = spot_png()
    lines = []
    for i in range(0, len(png), 16):
        lines.append("    " + ", ".join("0x%02x" % b for b in png[i:i + 16]) + ",")
    with open(sys.argv[1], "w") as out:
        out.write("// Written by tools/make_particle_spot.py; edit the script, not this file.\n")
        out.write('#include "particle_nodes/VLParticleSpotImage.h"\n\nnamespace vela {\n\n')
        out.write("const unsigned char kVLParticleSpotPng[] = {\n%s\n};\n\n" % "\n".join(lines))
        out.write("const unsigned int kVLParticleSpotPngLength = sizeof(kVLParticleSpotPng);\n\n")
        out.write("}  // namespace vela\n")


if __name__ == "__main__":
    main()
