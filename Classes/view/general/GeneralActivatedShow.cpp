/*
 * Builds a modal popup in two stages. init lays a dark layer and the centred layout over the
 * screen and binds the widgets; create then fills them in from a template id. The filling needs
 * the bound widgets and the layout root, so it runs only on a view whose init succeeded. The exit
 * button leads to two notices, the second carrying the template id.
 */
#include "view/general/GeneralActivatedShow.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/LanguageManager.h"
#include "model/PopupNotices.h"
#include "model/data/GeneralData2.h"
#include "utils/TextFormat.h"
#include "view/general/GeneralMapInfoPanel.h"
#include "view/general/GeneralNotices.h"

using namespace vela;

namespace {

const VLPoint kCardPosition(520, 10);

}  // namespace

GeneralActivatedShow* GeneralActivatedShow::create(int templateId, bool showInfoOnExit)
{
    GeneralActivatedShow* show = vlCreate<GeneralActivatedShow>();
    if (show) {
        show->showInfoOnExit = showInfoOnExit;
        show->showTemplate(templateId);
    }
    return show;
}

bool GeneralActivatedShow::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    // Black at alpha 180 of 255 dims the scene. It is added before the layout so that it lies
    // beneath it.
    addChild(VLLayerColor::create(vlc4(0, 0, 0, 180)));
    if (!loadLayout("ui/general_activated_show.json", viewDepth().widgetPriority()) || !bind(head, "head_img") ||
        !bind(name, "name_txt") || !onTap("exit_btn", [this] { exit(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    const VLSize screen = getContentSize();
    // Centres the layout by its lower left corner: 800 wide on a 960 screen gives x = 80.
    root->setPosition(VLPoint((screen.width - size.width) / 2, (screen.height - size.height) / 2));
    return true;
}

void GeneralActivatedShow::showTemplate(int id)
{
    templateId = id;
    // The show removes the card with itself: the card's own close is hidden.
    if (GeneralMapInfoPanel* card = GeneralMapInfoPanel::create(id)) {
        card->hideCloseButton(false);
        card->setPosition(kCardPosition);
        layoutRoot()->addChild(card);
        infoCard = card;
    }
    // An id without a template leaves the head and name as the layout has them.
    if (const pb::GeneralTemplateDef2* t = GeneralData2::getInstance()->getGeneralTemplate(id)) {
        head->loadTexture(TextFormat::format("Common/%sico.png", {TextFormat::Arg(t->resource())}).c_str());
        name->setText(LanguageManager::translate("GENERAL_ACTIVATED", t->name()));
    }
}

void GeneralActivatedShow::exit()
{
    close();
    PopupNotices::kExitGeneralActivatePanel.post();
    if (showInfoOnExit) {
        GeneralNotices::kShowGeneralInfoPanel.post(templateId);
    }
}
