#pragma once

#include "base_nodes/VLNodeRGBA.h"

namespace vela {
class VLLayerColor;
}

// The way a scroll bar runs.
enum ScrollBarDirection {
    SCROLL_BAR_DIRECTION_NONE = 0,
    SCROLL_BAR_DIRECTION_VERTICAL = 1,
    SCROLL_BAR_DIRECTION_HORIZONTAL = 2,
};

// A thumb in a track that shows which part of a scroll view's content is
// in view. The bar's origin is the track's start: its top for a vertical
// bar, whose track hangs below it, and its right end for a horizontal one,
// whose track reaches to its left, so a position of p moves the thumb p of
// the track from there. Its opacity reaches the thumb and the track, so a
// fade hides it whole. Without a direction the percentages change nothing.
// Main thread only.
//
//     BaseScrollBar* bar = BaseScrollBar::create(VLSize(8, 400));
//     scrollBarParent->addChild(bar);
//     BaseUIScrollView::create(SCROLLVIEW_DIR_VERTICAL, bar, false, 0, 0, -1000);
class BaseScrollBar : public vela::VLNodeRGBA {
public:
    static BaseScrollBar* create(const vela::VLSize& track);

    using VLNodeRGBA::init;
    virtual bool init(const vela::VLSize& track);
    void setDirection(ScrollBarDirection direction);
    ScrollBarDirection getDirection() const { return direction; }
    // The thumb's length as a part of the track.
    void setScrollBarLengthPercent(float percent);
    // The thumb's distance from the track's start as a part of the track.
    void setScrollBarPositionPercent(float percent);
    vela::VLLayerColor* getThumb() const { return thumb; }

private:
    vela::VLLayerColor* thumb = nullptr;
    vela::VLLayerColor* trackBackground = nullptr;
    float trackWidth = 0;
    float trackHeight = 0;
    ScrollBarDirection direction = SCROLL_BAR_DIRECTION_NONE;
};
