#pragma once

#include "cocoa/VLGeometry.h"

namespace vela {
class VLNode;
class VLSprite;
}  // namespace vela

namespace vela::extension {

// Hue in degrees, saturation and value in [0, 1].
struct HSV {
    double h;
    double s;
    double v;
};

// Channels in [0, 1].
struct RGBA {
    double r;
    double g;
    double b;
    double a;
};

// Shared operations of the controls: colour conversions, the rectangle union
// of their content sizes and the placing of sprite-frame sprites.
class VLControlUtils {
public:
    // The frame's sprite at pos with the anchor, added to target; null without such a frame.
    static VLSprite* addSpriteToTargetWithPosAndAnchor(const char* spriteFrameName, VLNode* target, VLPoint pos,
                                                       VLPoint anchor);
    // Black gives hue -1, a grey above black a not-a-number hue; both with saturation 0.
    static HSV HSVfromRGB(RGBA value);
    // Zero saturation gives (v, v, v) for a not-a-number hue and black otherwise.
    static RGBA RGBfromHSV(HSV value);
    static VLRect VLRectUnion(const VLRect& src1, const VLRect& src2);
};

}  // namespace vela::extension
