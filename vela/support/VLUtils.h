#pragma once

#include <string>

// Small helpers for sizing textures, render textures and grids, angles and paths.

namespace vela {

constexpr float kDegreesToRadians = 0.017453292f;

// The smallest power of two not below x, for x from 1 to 2^31; 0 for 0.
unsigned int vlNextPOT(unsigned int x);

// The directory part of a path, with its "/", or "".
std::string vlDirectoryOf(const std::string& path);

}  // namespace vela
