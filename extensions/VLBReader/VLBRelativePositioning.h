#pragma once

#include "cocoa/VLGeometry.h"

namespace vela {
class VLNode;
}

namespace vela::extension {

// The stored position forms of a VLB document, measured from a corner of
// the container, in percent of it, or in design units.
enum {
    kVLBPositionTypeRelativeBottomLeft = 0,
    kVLBPositionTypeRelativeTopLeft,
    kVLBPositionTypeRelativeTopRight,
    kVLBPositionTypeRelativeBottomRight,
    kVLBPositionTypePercent,
    kVLBPositionTypeMultiplyResolution,
};

// Scale type 1 multiplies by the resolution scale; every other leaves the value.
enum {
    kVLBScaleTypeAbsolute = 0,
    kVLBScaleTypeMultiplyResolution,
};

// Size types of a Size property.
enum {
    kVLBSizeTypeAbsolute = 0,
    kVLBSizeTypePercent,
    kVLBSizeTypeRelativeContainer,
    kVLBSizeTypeHorizontalPercent,
    kVLBSizeTypeVerticalPercent,
    kVLBSizeTypeMultiplyResolution,
};

// The value multiplied by the resolution scale for scale type 1, else the value.
float scaledByResolution(float value, int scaleType);

// The absolute point of a stored one; an unknown position type gives (0, 0).
// Percentages are truncated toward zero to whole numbers.
VLPoint getAbsolutePosition(const VLPoint& point, int positionType, const VLSize& containerSize,
                            const char* propertyName);

// The absolute size of a stored one; an unknown size type leaves it, with a log line.
// Percentages are truncated toward zero to whole numbers.
VLSize getAbsoluteSize(const VLSize& size, int sizeType, const VLSize& containerSize);

// Sets the node's x and y scales, multiplied by the resolution scale for scale type 1.
void setRelativeScale(VLNode* node, float scaleX, float scaleY, int scaleType, const char* propertyName);

}  // namespace vela::extension
