/*
 * Lays a modal panel around one soldier management item in init, then from onEnter on listens for
 * the war-soldier notice, which closes it just as the button does.
 */
#include "view/pve/SectionSoliderPanel.h"

#include "view/formation/FormationNotices.h"
#include "view/general/AttributeSoldierMgrItem.h"

using namespace vela;

bool SectionSoliderPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/section_solider_panel.json", viewDepth().widgetPriority()) ||
        !onTap("button_close", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    centreLayoutRoot();
    item = AttributeSoldierMgrItem::create();
    if (!item) {
        return false;
    }
    // The item becomes a child of the layout root, so its position is reckoned from the root's
    // size and not the screen's.
    item->setPosition(VLPoint(size.width / 2, size.height / 2));
    root->addChild(item);
    return true;
}

void SectionSoliderPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(FormationNotices::kSetWarSoldierSucceed, [this] { close(); });
}
