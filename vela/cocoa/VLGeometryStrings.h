#pragma once

#include "cocoa/VLGeometry.h"

// Geometry read from text as property-list formats store it: a pair is
// "{x, y}" and a rectangle "{{x, y}, {w, h}}". A null or malformed text gives
// the zero value; text outside the outer braces is ignored.

namespace vela {

VLPoint VLPointFromString(const char* text);
VLSize VLSizeFromString(const char* text);
VLRect VLRectFromString(const char* text);

}  // namespace vela
