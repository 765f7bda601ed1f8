/*
 * Holds stateless helpers: sprite placement, conversion between RGB and HSV, and the bounding box
 * of two rectangles. The two conversions rely on each other's special hues, so a grey's
 * not-a-number hue must survive between them.
 */
#include "GUI/VLControlExtension/VLControlUtils.h"

#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace vela::extension {

VLSprite* VLControlUtils::addSpriteToTargetWithPosAndAnchor(const char* spriteFrameName, VLNode* target, VLPoint pos,
                                                            VLPoint anchor)
{
    VLSprite* sprite = VLSprite::createWithSpriteFrameName(spriteFrameName);
    if (!sprite) {
        return nullptr;
    }
    sprite->setPosition(pos);
    sprite->setAnchorPoint(anchor);
    target->addChild(sprite);
    return sprite;
}

HSV VLControlUtils::HSVfromRGB(RGBA value)
{
    // Alpha takes no part. As an example, (1, 0.5, 0) has delta 1 and hue 0.5 * 60 = 30, while (1,
    // 0, 0.5) gives -30, which becomes 330.
    const double max = std::max({value.r, value.g, value.b});
    const double min = std::min({value.r, value.g, value.b});
    const double delta = max - min;
    HSV out;
    out.v = max;
    if (max <= 0.0) {
        out.s = 0.0;
        out.h = -1.0;
        return out;
    }
    out.s = delta / max;
    if (value.r >= max) {
        // For a grey all channels equal the maximum, so this branch computes 0 / 0. The result
        // passes the test for negative hues unchanged.
        out.h = (value.g - value.b) / delta;
    } else if (value.g >= max) {
        out.h = 2.0 + (value.b - value.r) / delta;
    } else {
        out.h = 4.0 + (value.r - value.g) / delta;
    }
    out.h *= 60.0;
    if (out.h < 0.0) {
        out.h += 360.0;
    }
    return out;
}

RGBA VLControlUtils::RGBfromHSV(HSV value)
{
    RGBA out{0, 0, 0, 1};
    if (value.s <= 0.0) {
        if (std::isnan(value.h)) {
            out.r = out.g = out.b = value.v;
        }
        return out;
    }
    // Any hue names a place on the circle (black's -1 among them); one that
    // is no number is red.
    double hh = std::isfinite(value.h) ? std::fmod(value.h, 360.0) : 0.0;
    if (hh < 0.0) {
        hh += 360.0;
    }
    // Adding 360 to a tiny negative hue can round to exactly 360, which would be a seventh sector;
    // it is taken as 0.
    hh = hh >= 360.0 ? 0.0 : hh / 60.0;
    const long i = static_cast<long>(hh);
    const double f = hh - i;
    const double p = value.v * (1.0 - value.s);
    // For hue 330 with s and v at 1, i is 5, f is 0.5 and q is 0.5, which gives (1, 0, 0.5) again.
    const double q = value.v * (1.0 - value.s * f);
    const double t = value.v * (1.0 - value.s * (1.0 - f));
    const double v = value.v;
    // (r, g, b) for each sixth of the circle; anything else takes the last.
    const double sextants[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const double* rgb = sextants[(i >= 0 && i < 5) ? i : 5];
    out.r = rgb[0];
    out.g = rgb[1];
    out.b = rgb[2];
    return out;
}

VLRect VLControlUtils::VLRectUnion(const VLRect& src1, const VLRect& src2)
{
    // For (0, 0, 40, 40) and (40, -10, 40, 60) the result is (0, -10, 80, 60).
    const float x1 = std::min(src1.getMinX(), src2.getMinX());
    const float y1 = std::min(src1.getMinY(), src2.getMinY());
    const float x2 = std::max(src1.getMaxX(), src2.getMaxX());
    const float y2 = std::max(src1.getMaxY(), src2.getMaxY());
    return VLRect(x1, y1, x2 - x1, y2 - y1);
}

}  // namespace vela::extension
