/*
 * Builds the row of selectable generals and reports the chosen one when the popup closes. init
 * creates a fixed set of items and names them, setGeneralInfos fills as many as there are ids and
 * preselects the first, and a tap moves the mark. The chosen id is kept apart from the marks in
 * selectedId, which the close handler sends through StreetRushProxy. setGeneralInfos therefore has
 * to run after init and before the player can close the view.
 */
#include "view/battlemode/SelectGarrisonGeneralView.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/proxy/StreetRushProxy.h"

using namespace vela;

namespace {

// The name is the link between init, which sets it, and item(), which looks the child up by it;
// both must go through here. Index 2 gives "item2".
std::string itemName(int i)
{
    return "item" + std::to_string(i);
}

}  // namespace

bool SelectGarrisonGeneralViewItem::init()
{
    ui::Widget* root = Widget::init() ? layout.loadInto(this, "SelectGarrisonGeneralViewItem",
                                                        "ui/select_garrison_general_view_item.json")
                                      : nullptr;
    if (!root) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    // The touch listener is attached to the item itself, so the layout's root must not take the
    // touch in its place.
    root->setTouchEnabled(false);
    selectImage = layout.find<ui::Widget>("select_image");
    icon = layout.find<ui::ImageView>("icon_image");
    border = layout.find<ui::ImageView>("border");
    kindIcon = layout.find<ui::ImageView>("general_type");
    level = layout.find<ui::Label>("level_txt");
    name = layout.find<ui::Label>("name_txt");
    fighting = layout.find<ui::Label>("fighting_txt");
    // Failing here when a widget is missing is what lets the other methods use these pointers
    // without a check.
    return selectImage && icon && border && kindIcon && level && name && fighting;
}

void SelectGarrisonGeneralViewItem::setSelectStatus(bool selected)
{
    selectImage->setVisible(selected);
}

bool SelectGarrisonGeneralViewItem::isSelected() const
{
    return selectImage->isVisible();
}

void SelectGarrisonGeneralViewItem::setGeneralId(const std::string& id)
{
    // The id is stored before the lookups, so an item whose general or template is unknown can
    // still be chosen and sent.
    generalId = id;
    setSelectStatus(false);
    const GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(id);
    const pb::GeneralTemplateDef2* kind = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    if (!kind) {
        return;
    }
    icon->loadTexture(("Common/" + kind->resource() + "ico.png").c_str());
    // The quality number is part of the file name: quality 3 loads quality3_grid_border_big.png.
    border->loadTexture(("ui/common/grid2/quality" + std::to_string(kind->quality()) + "_grid_border_big.png").c_str());
    kindIcon->loadTexture(("ui/common/ico2/general_" + std::to_string(kind->type()) + "_ico.png").c_str());
    level->setText(LanguageManager::translate("LEVEL_TEXT") + ":" + std::to_string(general->level()));
    name->setText(kind->name());
    fighting->setText(std::to_string(AbilityData::getInstance()->getGeneralPower(id)));
}

bool SelectGarrisonGeneralView::init()
{
    if (!TouchGroup::init() || !loadLayout("ui/select_garrison_general_view.json") ||
        !onTap("close_btn", [this] { onCloseViewHandler(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const VLSize size = root->getSize();
    root->setPosition(centredIn(visible, size));
    for (int i = 0; i < kItems; ++i) {
        SelectGarrisonGeneralViewItem* general = SelectGarrisonGeneralViewItem::create();
        if (!general) {
            return false;
        }
        general->setName(itemName(i).c_str());
        // Items stand side by side with a gap of 5 after a left margin of 20. With an item 100
        // wide they start at 20, 125, 230 and 335.
        general->setPosition(VLPoint((general->getSize().width + 5) * i + 20, 110));
        general->setTouchEnabled(true);
        TouchRelay::listen(general, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
            onSelectItemHandler(sender, type);
        });
        root->addChild(general);
    }
    setTouchPriority(ViewDepths::kPopup.touchPriority);
    return true;
}

// The group still gets the touch, so its widgets react, but its answer is dropped: returning true
// claims the touch even where no widget was hit.
bool SelectGarrisonGeneralView::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

SelectGarrisonGeneralViewItem* SelectGarrisonGeneralView::item(int i) const
{
    return dynamic_cast<SelectGarrisonGeneralViewItem*>(layoutRoot()->getChildByName(itemName(i).c_str()));
}

void SelectGarrisonGeneralView::setGeneralInfos(const google::protobuf::RepeatedPtrField<std::string>& ids)
{
    // Walks the items rather than the ids: two ids show items 0 and 1 and hide items 2 and 3,
    // while ids beyond kItems are ignored.
    for (int i = 0; i < kItems; ++i) {
        SelectGarrisonGeneralViewItem* general = item(i);
        const bool offered = i < ids.size();
        general->setTouchEnabled(offered);
        general->setVisible(offered);
        if (offered) {
            general->setGeneralId(ids.Get(i));
        }
    }
    item(0)->setSelectStatus(true);
    selectedId = item(0)->getGeneralId();
}

void SelectGarrisonGeneralView::onSelectItemHandler(VLObject* sender, ui::TouchEventType type)
{
    auto* chosen = dynamic_cast<SelectGarrisonGeneralViewItem*>(sender);
    if (type != ui::TOUCH_EVENT_ENDED || !chosen) {
        return;
    }
    // Clearing every mark first keeps the choice single without having to know which item was
    // marked before.
    for (int i = 0; i < kItems; ++i) {
        item(i)->setSelectStatus(false);
    }
    chosen->setSelectStatus(true);
    selectedId = chosen->getGeneralId();
}

void SelectGarrisonGeneralView::onCloseViewHandler()
{
    StreetRushProxy::getInstance()->sendSelectGarrisonGeneral(selectedId);
    close();
}
