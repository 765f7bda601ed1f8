/*
 * Makes autoreleased entries whose three slots start out null; the setters retain what they are
 * given and the destructor drops those references.
 */
#include "Armature/display/VLDecorativeDisplay.h"

namespace vela {
namespace extension {

VLDecorativeDisplay* VLDecorativeDisplay::create()
{
    auto* display = new VLDecorativeDisplay();
    display->init();
    display->autorelease();
    return display;
}

VLDecorativeDisplay::~VLDecorativeDisplay()
{
    vlReleaseNull(display);
    vlReleaseNull(displayData);
    vlReleaseNull(colliderDetector);
}

}  // namespace extension
}  // namespace vela
