#include "view/arena/ArenaPopup.h"

#include "layers_scenes_transitions_nodes/VLLayerColor.h"

using namespace vela;

bool ArenaPopup::initPopup(const char* layoutFile)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    postViewNotices(false, false);
    addChild(VLLayerColor::create(vlc4(0, 0, 0, 136)));
    if (!loadLayout(layoutFile, viewDepth().widgetPriority()) || !onTap("button_close", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    const VLSize panel = getContentSize();
    root->setPosition(VLPoint((panel.width - size.width) / 2, (panel.height - size.height) / 2));
    return true;
}

bool ArenaPopup::vlTouchBegan(VLTouch*, VLEvent*)
{
    close();
    return true;
}
