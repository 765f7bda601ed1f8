#pragma once

#include "base_nodes/VLNode.h"
#include "cocoa/VLGeometry.h"

#include <algorithm>
#include <optional>

namespace vela::test {

// Boxes in the design area (the 1280 x 720 screen, y up), as the layout check compares them.

inline float right(const VLRect& r)
{
    return r.origin.x + r.size.width;
}
inline float top(const VLRect& r)
{
    return r.origin.y + r.size.height;
}

inline std::optional<VLRect> intersection(const VLRect& a, const VLRect& b)
{
    const float x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
    const float x1 = std::min(right(a), right(b)), y1 = std::min(top(a), top(b));
    if (x1 <= x0 || y1 <= y0) {
        return std::nullopt;
    }
    return VLRect(x0, y0, x1 - x0, y1 - y0);
}

// The box of a rectangle of the node's space in the design area (the box around its four corners).
inline VLRect worldBox(VLNode* node, const VLRect& local)
{
    const VLPoint corners[] = {node->convertToWorldSpace(local.origin),
                               node->convertToWorldSpace(VLPoint(right(local), local.origin.y)),
                               node->convertToWorldSpace(VLPoint(local.origin.x, top(local))),
                               node->convertToWorldSpace(VLPoint(right(local), top(local)))};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const VLPoint& corner : corners) {
        x0 = std::min(x0, corner.x), y0 = std::min(y0, corner.y);
        x1 = std::max(x1, corner.x), y1 = std::max(y1, corner.y);
    }
    return VLRect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace vela::test
