/*
 * Loads the rules layout at the given touch priority and closes itself on a tap of the button or a
 * touch reaching the layer.
 */
#include "view/elite/AshvaneRulePanel.h"

using namespace vela;

bool AshvaneRulePanel::init(int touchPriority)
{
    if (!BaseTouchLayer::init(touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/ashvane_rule_view.json", touchPriority) || !onTap("button_close", [this] { close(); })) {
        return false;
    }
    centreLayoutRoot();
    return true;
}

bool AshvaneRulePanel::vlTouchBegan(VLTouch*, VLEvent*)
{
    close();
    return true;
}
