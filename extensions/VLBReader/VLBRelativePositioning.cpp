/*
 * Turns the stored positions, sizes and scales of a document into absolute values for a given
 * container. Positions and sizes switch on a type code and share one percent helper, while scales
 * are written straight to the node. No state is kept here; the one outside input is the reader's
 * resolution scale, read at each call, so values computed earlier do not follow a later change of
 * it.
 */
#include "VLBReader/VLBRelativePositioning.h"

#include "VLBReader/VLBReader.h"
#include "base_nodes/VLNode.h"
#include "platform/VLCommon.h"

#include <cmath>

namespace vela::extension {

namespace {
// Multiplies before dividing by 100 and drops the fraction, in single precision.
float percentOf(float whole, float percent)
{
    // A whole of 75 at 50 percent gives 3750, then 37.5, then 37. For -37.5 the result is -37,
    // where floor would give -38.
    return std::trunc(whole * percent / 100.0f);
}
}  // namespace

float scaledByResolution(float value, int scaleType)
{
    return scaleType == kVLBScaleTypeMultiplyResolution ? value * VLBReader::getResolutionScale() : value;
}

VLPoint getAbsolutePosition(const VLPoint& point, int positionType, const VLSize& containerSize, const char*)
{
    const float w = containerSize.width;
    const float h = containerSize.height;
    switch (positionType) {
    case kVLBPositionTypeRelativeBottomLeft:
        return point;
    case kVLBPositionTypeRelativeTopLeft:
        // The stored y runs down from the top edge: in a container 320 high, a y of 20 becomes
        // 300.
        return VLPoint(point.x, h - point.y);
    case kVLBPositionTypeRelativeTopRight:
        return VLPoint(w - point.x, h - point.y);
    case kVLBPositionTypeRelativeBottomRight:
        return VLPoint(w - point.x, point.y);
    case kVLBPositionTypePercent:
        return VLPoint(percentOf(w, point.x), percentOf(h, point.y));
    case kVLBPositionTypeMultiplyResolution:
        return VLPoint(scaledByResolution(point.x, kVLBScaleTypeMultiplyResolution),
                       scaledByResolution(point.y, kVLBScaleTypeMultiplyResolution));
    default:
        return VLPoint(0, 0);
    }
}

VLSize getAbsoluteSize(const VLSize& size, int sizeType, const VLSize& containerSize)
{
    const float w = containerSize.width;
    const float h = containerSize.height;
    switch (sizeType) {
    case kVLBSizeTypeAbsolute:
        return size;
    case kVLBSizeTypePercent:
        return VLSize(percentOf(w, size.width), percentOf(h, size.height));
    case kVLBSizeTypeRelativeContainer:
        // The stored size is what is taken off the container: 480 by 320 with a stored 40 by 20
        // gives 440 by 300.
        return VLSize(w - size.width, h - size.height);
    case kVLBSizeTypeHorizontalPercent:
        return VLSize(percentOf(w, size.width), size.height);
    case kVLBSizeTypeVerticalPercent:
        return VLSize(size.width, percentOf(h, size.height));
    case kVLBSizeTypeMultiplyResolution:
        return VLSize(scaledByResolution(size.width, kVLBScaleTypeMultiplyResolution),
                      scaledByResolution(size.height, kVLBScaleTypeMultiplyResolution));
    default:
        VLLog("Unknown VLB type.");
        return size;
    }
}

void setRelativeScale(VLNode* node, float scaleX, float scaleY, int scaleType, const char*)
{
    node->setScaleX(scaledByResolution(scaleX, scaleType));
    node->setScaleY(scaledByResolution(scaleY, scaleType));
}

}  // namespace vela::extension
