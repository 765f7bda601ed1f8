#pragma once

// Small numeric helpers for sizing textures, render textures and grids.

namespace vela {

// The smallest power of two not below x, for x from 1 to 2^31; 0 for 0.
unsigned int vlNextPOT(unsigned int x);

}  // namespace vela
