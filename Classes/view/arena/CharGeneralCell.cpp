/*
 * Draws one head as a stack of images laid over a loaded layout. An update first takes down the
 * images of the update before, then adds head, border and type icon for a general or for the
 * character, then the star, and places and scales them last. The image pointers double as state:
 * null means that picture is not shown, so the later steps test them before use.
 */
#include "view/arena/CharGeneralCell.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/ViewManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "view/arena/NumberText.h"

using namespace vela;

namespace {

// Side of the square the border is fitted to; star and type icon are placed from it too, while the
// head is placed from the background's own size.
constexpr float kBox = 142;

std::string borderOf(int quality)
{
    return numberText("ui/common/grid2/quality%d_grid_border_big.png", quality);
}

}  // namespace

// This body runs before the layout member and the widget base are destroyed, so the images can
// still be detached.
CharGeneralCell::~CharGeneralCell()
{
    resetCell();
}

bool CharGeneralCell::init()
{
    if (!Widget::init() || !layout.loadInto(this, "CharGeneralCell", "ui/char_general_cell.json")) {
        return false;
    }
    bg = layout.find<ui::Widget>("bg");
    levelText = layout.find<ui::Label>("Level_text");
    levelBg = layout.find<ui::Widget>("level_bg");
    return bg && levelText && levelBg;
}

// The pointers are nulled with the removal because the cell holds no reference of its own; a
// second call then finds nothing to remove.
void CharGeneralCell::resetCell()
{
    for (ui::ImageView** image : {&border, &head, &star, &typeIcon}) {
        if (*image) {
            (*image)->removeFromParent();
            *image = nullptr;
        }
    }
    if (levelText) {
        levelText->setText("");
        levelBg->setVisible(false);
    }
}

// The image hangs under the layout's root with no order given, so among these images the later one
// is drawn over the earlier: the border covers the head's edge.
ui::ImageView* CharGeneralCell::addImage(const std::string& file)
{
    ui::ImageView* image = ui::ImageView::create();
    image->loadTexture(file.c_str());
    layout.root()->addChild(image);
    return image;
}

void CharGeneralCell::updateGeneralInfo(int templateId, int starLevel, int level, int gender, int suitLevel)
{
    resetCell();
    const VLSize ground = bg->getSize();
    if (templateId != 0) {
        const pb::GeneralTemplateDef2* general = GeneralData2::getInstance()->getGeneralTemplate(templateId);
        if (general) {
            head = addImage("Common/" + general->resource() + "ico.png");
            head->setPosition(VLPoint(ground.width / 2, ground.height / 2 + 7));
            border = addImage(borderOf(general->quality()));
            typeIcon = addImage(numberText("ui/common/ico2/general_%d_ico.png", general->type()));
        }
    } else {
        // A gender of neither kind draws no head.
        if (gender == 1 || gender == 2) {
            head = addImage(gender == 1 ? "ui/common/avatar/boy_ico2.png" : "ui/common/avatar/girl_ico2.png");
            head->setPosition(VLPoint(ground.width / 2, ground.height / 2 + 10));
        }
        typeIcon = addImage("ui/common/ico2/character_ico.png");
        border = addImage(borderOf(PlayerInfoData::getInstance()->getCharacterQuality(suitLevel)));
    }
    if (starLevel >= 1) {
        star = addImage(numberText("ui/common/ico2/role_list_star_%d.png", starLevel));
        star->setPosition(VLPoint(kBox / 2, star->getSize().height / 2));
    }
    // The label gets order 2 and its background order 1, which lifts both above the images just
    // added and keeps the text over its background.
    levelText->setText(numberText("LV.%d", level));
    levelText->setZOrder(2);
    levelText->setVisible(true);
    levelBg->setVisible(true);
    levelBg->setZOrder(1);
    if (border) {
        border->setPosition(VLPoint(kBox / 2, kBox / 2));
        ViewManager::autoFit(border, VLSize(kBox, kBox));
    }
    // Placed from the top left corner by a third of its width: an icon 30 wide goes to x 10, y
    // 132.
    if (typeIcon) {
        const float width = typeIcon->getSize().width;
        typeIcon->setPosition(VLPoint(width / 3, kBox - width / 3));
    }
    if (head) {
        ViewManager::autoFit(head, VLSize(kBox, 152));
    }
}
