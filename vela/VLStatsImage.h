#pragma once

namespace vela {

class VLImage;

// The statistics labels' character map: a 256 x 32 image whose 12 x 32 cells
// hold '.', '/' and '0' to '9' from the left edge, light on transparent.
// It is rendered with the platform's monospace font whenever the labels are
// made, so the engine ships no image file for it.
constexpr unsigned int kVLStatsCellWidth = 12;
constexpr unsigned int kVLStatsCellHeight = 32;
constexpr char kVLStatsFirstChar = '.';

// A new image (the caller releases it), or null when no font can render it.
VLImage* vlCreateStatsImage();

}  // namespace vela
