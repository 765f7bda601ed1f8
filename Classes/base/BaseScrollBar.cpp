/*
 * Draws a scroll bar from two colour layers, a track and a thumb over it. The owner picks a
 * direction and then passes length and position as fractions of the track, and only the thumb
 * changes. Until a direction is set, both of those calls do nothing.
 */
#include "base/BaseScrollBar.h"

#include "layers_scenes_transitions_nodes/VLLayerColor.h"

using namespace vela;

namespace {
constexpr vlColor4B kTrackColour{40, 40, 40, 160};
constexpr vlColor4B kThumbColour{230, 230, 230, 255};
}  // namespace

BaseScrollBar* BaseScrollBar::create(const VLSize& track)
{
    auto* bar = new BaseScrollBar();
    return vlAutoreleasedIfInit(bar, bar->init(track));
}

bool BaseScrollBar::init(const VLSize& track)
{
    if (!VLNodeRGBA::init()) {
        return false;
    }
    trackWidth = track.width;
    trackHeight = track.height;
    setCascadeOpacityEnabled(true);
    trackBackground = VLLayerColor::create(kTrackColour, trackWidth, trackHeight);
    // A layer ignores its anchor by default, and the anchors given in setDirection would then not
    // move it.
    trackBackground->ignoreAnchorPointForPosition(false);
    addChild(trackBackground);
    thumb = VLLayerColor::create(kThumbColour, trackWidth, trackHeight);
    thumb->ignoreAnchorPointForPosition(false);
    addChild(thumb);
    // Has to follow the creation of both layers, since it sets their anchors.
    setDirection(SCROLL_BAR_DIRECTION_NONE);
    return true;
}

void BaseScrollBar::setDirection(ScrollBarDirection barDirection)
{
    direction = barDirection;
    // The track and the thumb hang from the bar's origin along its way.
    const VLPoint anchor = direction == SCROLL_BAR_DIRECTION_HORIZONTAL ? VLPoint(1, 0) : VLPoint(0, 1);
    trackBackground->setAnchorPoint(anchor);
    thumb->setAnchorPoint(anchor);
}

void BaseScrollBar::setScrollBarLengthPercent(float percent)
{
    const VLSize size = thumb->getContentSize();
    if (direction == SCROLL_BAR_DIRECTION_VERTICAL) {
        // The percent is a fraction: 0.25 on a track 200 high makes a thumb of 50.
        thumb->setContentSize(VLSize(size.width, trackHeight * percent));
    } else if (direction == SCROLL_BAR_DIRECTION_HORIZONTAL) {
        thumb->setContentSize(VLSize(trackWidth * percent, size.height));
    }
}

void BaseScrollBar::setScrollBarPositionPercent(float percent)
{
    const VLPoint at = thumb->getPosition();
    if (direction == SCROLL_BAR_DIRECTION_VERTICAL) {
        // Negative because the thumb hangs from its top edge and moves down: 0.5 on a track of 200
        // puts it at -100. Nothing is clamped, so a thumb of length 0.25 stays on the track only
        // up to 0.75.
        thumb->setPosition(VLPoint(at.x, -(trackHeight * percent)));
    } else if (direction == SCROLL_BAR_DIRECTION_HORIZONTAL) {
        thumb->setPosition(VLPoint(-(trackWidth * percent), at.y));
    }
}
