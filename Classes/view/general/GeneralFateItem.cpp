/*
 * Shows a general's fates, two to a row. An item looks its fate up by position in the general's
 * list, writes the texts and picks the lit or unlit look by whether the needed generals are owned.
 * The row asks its first item whether a fate was found and sizes itself by the answer. A new row
 * is hidden inside: updateFateGroupInfo has to be called before its items can be seen.
 */
#include "view/general/GeneralFateItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/data/GeneralData2.h"
#include "utils/TextFormat.h"

#include <algorithm>

using namespace vela;

namespace {

constexpr float kDescWidth = 300;
// Puts the items' centres at -150 and 150, the middles of the two halves of a 600 wide row.
constexpr float kItemOffset = 150;

void showItem(GeneralFateItem* item, bool shown)
{
    item->setVisible(shown);
    item->setTouchEnabled(shown);
}

}  // namespace

bool GeneralFateItem::init(int generalTemplateId, int fateIndex)
{
    if (!Widget::init() || !layout.load("GeneralFateItem", "ui/general_fate_panel.json")) {
        return false;
    }
    ui::Widget* root = layout.root();
    const VLSize size = root->getSize();
    // The item has no size: the layout is centred on its origin.
    root->setPosition(VLPoint(-size.width / 2, -size.height / 2));
    addChild(root);
    ui::Widget* title = layout.find<ui::Widget>("title_bg");
    fateBg = layout.find<ui::ImageView>("bg_1");
    titleLabel = title ? layout.findIn<ui::Label>(title, "title") : nullptr;
    bonusLabel = fateBg ? layout.findIn<ui::Label>(fateBg, "text_1") : nullptr;
    descLabel = fateBg ? layout.findIn<ui::Label>(fateBg, "text_2") : nullptr;
    activateImage = fateBg ? layout.findIn<ui::ImageView>(fateBg, "activate") : nullptr;
    if (!titleLabel || !bonusLabel || !descLabel || !activateImage) {
        return false;
    }
    // The width is fixed so that long descriptions wrap; height 0 sets no limit on the lines.
    descLabel->setTextAreaSize(VLSize(kDescWidth, 0));
    updateFateInfo(generalTemplateId, fateIndex);
    return true;
}

void GeneralFateItem::updateFateInfo(int generalTemplateId, int fateIndex)
{
    hasFate = false;
    if (generalTemplateId == 0) {
        return;
    }
    GeneralData2* generals = GeneralData2::getInstance();
    const std::vector<const GeneralFateConfig*> fates = generals->getGeneralFateVecByGeneralId(generalTemplateId);
    // The index counts from 1: with three fates, 3 reads fates[2], while 0 and 4 end here. Since
    // active is not touched on this path, isActive() tells something only while getHasFate() is
    // true.
    if (fateIndex < 1 || fateIndex > static_cast<int>(fates.size()) || !fates[fateIndex - 1]) {
        return;
    }
    const GeneralFateConfig& fate = *fates[fateIndex - 1];
    hasFate = true;
    titleLabel->setText(fate.name);
    const std::string key = TextFormat::format("GENERAL_FATE_TEXT_%d", {TextFormat::Arg(fate.propertyType)});
    // The translated text already holds the value; the format just adds a percent sign.
    bonusLabel->setText(
        TextFormat::format("%s%%", {TextFormat::Arg(LanguageManager::translate(key, fate.propertyValue))}));
    descLabel->setText(fate.desc);
    // One general not owned is enough to make the fate inactive. A fate that needs no generals
    // counts as active.
    active = std::all_of(fate.needGeneralIds.begin(), fate.needGeneralIds.end(),
                         [generals](int id) { return generals->getCharacterGeneral(id) != nullptr; });
    fateBg->loadTexture(active ? "ui/general_fate/bg_2.png" : "ui/general_fate/bg_3.png");
    activateImage->setVisible(active);
}

bool GeneralFateGroup2::init(int generalTemplateId, int firstFateIndex)
{
    if (!Widget::init()) {
        return false;
    }
    fateItem1 = GeneralFateItem::create(generalTemplateId, firstFateIndex);
    fateItem2 = GeneralFateItem::create(generalTemplateId, firstFateIndex + 1);
    if (!fateItem1 || !fateItem2) {
        return false;
    }
    fateItem1->setPositionX(-kItemOffset);
    fateItem2->setPositionX(kItemOffset);
    // Both stay hidden even if their fates were found, until updateFateGroupInfo decides.
    showItem(fateItem1, false);
    showItem(fateItem2, false);
    addChild(fateItem1);
    addChild(fateItem2);
    ignoreContentAdaptWithSize(false);
    return true;
}

void GeneralFateGroup2::updateFateGroupInfo(int generalTemplateId, int firstFateIndex)
{
    fateItem1->updateFateInfo(generalTemplateId, firstFateIndex);
    fateCount = fateItem1->getHasFate() ? 1 : 0;
    // Fates are positions in one list: without the first there is no second, and the row takes no room.
    setSize(fateCount ? VLSize(kWidth, kHeight) : VLSize(0, 0));
    showItem(fateItem1, fateItem1->getHasFate());
    fateItem2->updateFateInfo(generalTemplateId, firstFateIndex + 1);
    showItem(fateItem2, fateItem2->getHasFate());
}

// Switches the row as a whole, whatever fateCount says. It leaves the items' own visibility as
// updateFateGroupInfo set it.
void GeneralFateGroup2::setItemEnabel(bool enabled)
{
    setSize(enabled ? VLSize(kWidth, kHeight) : VLSize(0, 0));
    setVisible(enabled);
    fateItem1->setTouchEnabled(enabled);
    fateItem2->setTouchEnabled(enabled);
}
