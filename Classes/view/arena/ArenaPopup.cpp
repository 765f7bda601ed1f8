/*
 * Puts the dim layer down before the layout and centres the layout once it has loaded; a touch
 * that reaches the layer itself closes it and is claimed.
 */
#include "view/arena/ArenaPopup.h"

using namespace vela;

bool ArenaPopup::initPopup(const char* layoutFile)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    postViewNotices(false, false);
    addDimLayer();
    if (!loadLayout(layoutFile, viewDepth().widgetPriority()) || !onTap("button_close", [this] { close(); })) {
        return false;
    }
    centreLayoutRoot();
    return true;
}

bool ArenaPopup::vlTouchBegan(VLTouch*, VLEvent*)
{
    close();
    return true;
}
