#include "view/elite/AshvaneRulePanel.h"

#include "layers_scenes_transitions_nodes/VLLayerColor.h"

using namespace vela;

bool AshvaneRulePanel::init(int touchPriority)
{
    if (!BaseTouchLayer::init(touchPriority)) {
        return false;
    }
    addChild(VLLayerColor::create(vlc4(0, 0, 0, 136)));
    if (!loadLayout("ui/ashvane_rule_view.json", touchPriority) || !onTap("button_close", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    const VLSize screen = getContentSize();
    root->setPosition(VLPoint((screen.width - size.width) / 2, (screen.height - size.height) / 2));
    return true;
}

bool AshvaneRulePanel::vlTouchBegan(VLTouch*, VLEvent*)
{
    close();
    return true;
}
