/*
 * Builds the rules panel in one pass: dim layer, layout with its close button, then a label with
 * the translated rules text laid over the centre of the layout.
 */
#include "view/battlemode/StreetOverlordRulePanel.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"

using namespace vela;

bool StreetOverlordRulePanel::init()
{
    if (!BaseTouchLayer::init(ViewDepths::kPopup.touchPriority)) {
        return false;
    }
    addDimLayer();
    // Without the layout or its close button init fails, as a modal panel that cannot be closed
    // would block the view below.
    if (!loadLayout("ui/street_overlord_rule_panel.json", ViewDepths::kPopup.widgetPriority()) ||
        !onTap("button_close", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    centreLayoutRoot();
    ui::Label* text = ui::Label::create();
    text->setFontSize(24);
    text->setTextHorizontalAlignment(kVLTextAlignmentLeft);
    text->setTextVerticalAlignment(kVLVerticalTextAlignmentCenter);
    text->setTextAreaSize(VLSize(820, 292));
    text->setPosition(VLPoint(size.width / 2, size.height / 2));
    text->setText(LanguageManager::translate("STREET_OVERLORD_CONTENT"));
    root->addChild(text);
    return true;
}
