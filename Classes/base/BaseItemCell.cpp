/*
 * Turns a goods item into what the cell shows. setItemInfo finds the item's template and hands it
 * to setTemplateInfo, which sets the frame's quality and loads the icon; the count is set
 * separately. The quality frame is optional, and the methods that touch it check for it first. The
 * count label and the frame survive clearCell, blanked or hidden, so a reused cell does not build
 * them again.
 */
#include "base/BaseItemCell.h"

#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/QualityFrame.h"
#include "model/data/GoodsData.h"
#include "model/data/LogManager.h"
#include "model/data/ModelLookups.h"
#include "pb/equip.pb.h"
#include "platform/VLCommon.h"
#include "utils/VLColorUtil.h"

#include <climits>
#include <string>

using namespace vela;

BaseItemCell::BaseItemCell(ui::Widget* wrapped)
{
    // Inside a constructor the init of a subclass cannot be reached, so this runs the version of
    // this class and nothing further down.
    BaseItemCell::init(wrapped);
}

BaseItemCell::BaseItemCell(const char* background, int x, int y)
{
    BaseItemCell::init(background, x, y);
}

bool BaseItemCell::init(ui::Widget* wrapped)
{
    const bool made = BaseCell::init(wrapped);
    countOffsetX = -8;
    countOffsetY = 16;
    return made;
}

bool BaseItemCell::init(const char* background, int x, int y)
{
    const bool made = BaseCell::init(background);
    countOffsetX = x;
    countOffsetY = y;
    return made;
}

void BaseItemCell::setItemInfo(pb::CharacterGoodsItemDef* item)
{
    if (!item) {
        return;
    }
    // Stored before the template is applied, because showQualityOf reads it to find a fashion's
    // equipment record. If no template is found, the item is still remembered while icon and frame
    // stay as they were.
    itemInfo = item;
    if (pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(item->templateid())) {
        setTemplateInfo(goods);
    }
}

void BaseItemCell::setQuality(pb::QualityTypeDef quality)
{
    if (qualityFrame) {
        qualityFrame->setQualityValue(quality);
    }
}

void BaseItemCell::setTemplateInfo(pb::GoodsTemplateDef* goods)
{
    if (!goods) {
        return;
    }
    templateInfo = goods;
    if (qualityFrame) {
        // clearCell hides the frame, so each new template has to bring it back.
        qualityFrame->setVisible(true);
        showQualityOf(*goods);
    }
    setResource((goods->resource() + ".png").c_str());
    // No image after setResource means that the sprite could not be made, and the default icon
    // takes its place.
    if (!getImage()) {
        LogManager::instance()->writeLog("asset not found: %s%s", goods->resource().c_str(), ".png");
        setResource(kDefaultIcon);
    }
}

void BaseItemCell::showQualityOf(const pb::GoodsTemplateDef& goods)
{
    // A template whose second type is missing shows its own quality.
    const pb::GoodsSecondType* secondType = GoodsData::getInstance()->getGoodsSecondType(goods.secondtypeid());
    if (!secondType || secondType->firsttypeid() != pb::FirstType::FASHION) {
        qualityFrame->setQualityValue(goods.quality());
        return;
    }
    // A fashion template shown without an item has no record to ask, so the frame keeps the
    // quality it had.
    if (!itemInfo) {
        return;
    }
    const pb::CharacterEquipDef* record = ModelLookups::current().itemEquip(itemInfo->itemid());
    const int quality = record ? record->quality() : pb::QUALITY_WHITE;
    // The record's quality is a plain number here; one outside the enum falls back to white, as
    // does a missing record.
    qualityFrame->setQualityValue(pb::QualityTypeDef_IsValid(quality) ? static_cast<pb::QualityTypeDef>(quality)
                                                                      : pb::QUALITY_WHITE);
}

void BaseItemCell::setCountInfo(int value)
{
    if (value < 1) {
        if (count) {
            count->setStringValue("");
        }
        return;
    }
    if (!count) {
        count = ui::LabelAtlas::create();
        count->setProperty("", kCountDigits, 15, 20, "0");
        count->setAnchorPoint(VLPoint(1, 0.5f));
        // Placed once, when the label is made. With a 100 x 100 cell and offsets -8 and 16 it sits
        // at (42, -34), and the right-hand anchor lets longer numbers grow to the left.
        count->setPosition(VLPoint(getSize().width / 2 + countOffsetX, -getSize().height / 2 + countOffsetY));
        getBackground()->addChild(count, INT_MAX);
    }
    count->setStringValue(std::to_string(value));
}

void BaseItemCell::attachQualityFrame(int zOrder, const char* white, const char* green, const char* blue,
                                      const char* purple, const char* orange, const char* red)
{
    if (qualityFrame) {
        return;
    }
    qualityFrame = QualityFrame::create();
    if (white && green && blue && purple && orange && red) {
        qualityFrame->setQualityFrameAssets(white, green, blue, purple, orange, red);
    }
    getBackground()->addChild(qualityFrame, zOrder);
}

void BaseItemCell::grayCell(bool gray)
{
    VLNode* picture = getImage();
    if (gray) {
        // The picture is treated on its own because in a wrapping cell it hangs from the wrapped
        // widget, which is not below the cell in the node tree.
        VLColorUtil::addGray(this, true);
        VLColorUtil::addGray(picture, true);
    } else {
        VLColorUtil::removeGray(this, true);
        VLColorUtil::removeGray(picture, true);
    }
}

void BaseItemCell::clearCell()
{
    BaseCell::clearCell();
    itemInfo = nullptr;
    templateInfo = nullptr;
    if (count) {
        count->setStringValue("");
    }
    if (qualityFrame) {
        qualityFrame->setVisible(false);
    }
    grayCell(false);
}
