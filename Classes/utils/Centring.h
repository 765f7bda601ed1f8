#pragma once

#include "cocoa/VLGeometry.h"

// The lower left corner that puts a box of the size in the middle of the area:
// the one placement every view, pop-up and tip that sits at the centre shares.
inline vela::VLPoint centredIn(const vela::VLSize& area, const vela::VLSize& size)
{
    return {(area.width - size.width) / 2, (area.height - size.height) / 2};
}
