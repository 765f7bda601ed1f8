#include "view/pve/SectionSoliderPanel.h"

#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "view/formation/FormationNotices.h"
#include "view/general/AttributeSoldierMgrItem.h"

using namespace vela;

bool SectionSoliderPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addChild(VLLayerColor::create(vlc4(0, 0, 0, 136)));
    if (!loadLayout("ui/section_solider_panel.json", viewDepth().widgetPriority()) ||
        !onTap("button_close", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    const VLSize screen = getContentSize();
    root->setPosition(VLPoint((screen.width - size.width) / 2, (screen.height - size.height) / 2));
    item = AttributeSoldierMgrItem::create();
    if (!item) {
        return false;
    }
    item->setPosition(VLPoint(size.width / 2, size.height / 2));
    root->addChild(item);
    return true;
}

void SectionSoliderPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(FormationNotices::kSetWarSoldierSucceed, [this] { close(); });
}
