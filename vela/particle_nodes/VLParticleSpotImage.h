#pragma once

namespace vela {

// The built-in particle texture: a 32 x 32 RGBA PNG of a soft white spot
// whose alpha falls off from 239 at the centre to 0 at the border. Made by
// tools/make_particle_spot.py, which writes VLParticleSpotImage.cpp.
extern const unsigned char kVLParticleSpotPng[];
extern const unsigned int kVLParticleSpotPngLength;

}  // namespace vela
