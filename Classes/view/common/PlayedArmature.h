#pragma once

namespace vela::extension {
class VLArmature;
}

// A new armature of the exported file, its data registered first, playing
// its first movement with the movement's own settings (autoreleased); null,
// with a log line, when the file or the armature does not load.
vela::extension::VLArmature* playedArmature(const char* file, const char* name);
