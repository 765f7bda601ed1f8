/*
 * Draws a general as a stack of pictures and, for the pool, adds a lock and a mark on top.
 * updateInfo looks the template up and drives loadIcon, setQuality and setGeneralType, which make
 * visible again what resetCell hid. setShowQuality switches a cell for good to a fixed quality,
 * after which resets and updates leave its border alone. Order matters for a pool cell:
 * updateCellInfo resets it, fills it and then frees the lock, so a VIP lock has to be set
 * afterwards.
 */
#include "view/elite/AshvaneGeneralCell.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "pb/general.pb.h"
#include "pb/skill.pb.h"
#include "tips/TipsManager.h"

#include <cstdio>

using namespace vela;

namespace {

constexpr float kIconMargin = 5;
constexpr float kTypeIconInset = 22;
constexpr float kSlotTypeIconScale = 0.6f;
constexpr float kSlotTypeIconRight = 17.6f;
constexpr float kSlotTypeIconBottom = 13.2f;
constexpr int kVipLabelFontSize = 22;

VLPoint centreOf(const VLSize& size)
{
    return VLPoint(size.width / 2, size.height / 2);
}

}  // namespace

const char* BaseAshvaneGeneralCell::typeIcon(int type)
{
    static const char* const kIcons[] = {"ui/common/ico2/character_ico.png", "ui/common/ico2/general_1_ico.png",
                                         "ui/common/ico2/general_2_ico.png", "ui/common/ico2/general_3_ico.png"};
    return type >= 0 && type < 4 ? kIcons[type] : nullptr;
}

void BaseAshvaneGeneralCell::showSkillTip(int templateId, int skillStep, const VLPoint& point)
{
    const pb::GeneralTemplateDef2* general = GeneralData2::getInstance()->getGeneralTemplate(templateId);
    // The entry is found by adding the step to the template's skill id: with a skill id of 1000
    // and a step of 59, entry 1059 is shown.
    const pb::SkillDef* skill = general ? SkillData::getInstance()->getSkill(general->skillid() + skillStep) : nullptr;
    if (!skill) {
        return;
    }
    char text[512];
    std::snprintf(text, sizeof text, "%s:%s", skill->name().c_str(), skill->desc().c_str());
    TipsManager::showTips(general->name().c_str(), text, point);
}

BaseAshvaneGeneralCell* BaseAshvaneGeneralCell::create(const std::string& backgroundFile)
{
    return vlCreate<BaseAshvaneGeneralCell>(backgroundFile);
}

bool BaseAshvaneGeneralCell::init(const std::string& backgroundFile)
{
    if (!Widget::init()) {
        return false;
    }
    background = ui::ImageView::create();
    background->loadTexture(backgroundFile.c_str());
    // The background's picture decides the cell's size, so it is loaded before the size is read,
    // and the parts below are placed from that size.
    const VLSize size = background->getSize();
    background->setPosition(centreOf(size));
    ignoreContentAdaptWithSize(false);
    setSize(size);
    setAnchorPoint(VLPoint(0, 0));
    addChild(background);
    border = ui::ImageView::create();
    border->setPosition(centreOf(size));
    addChild(border);
    icon = ui::ImageView::create();
    icon->setPosition(centreOf(size));
    addChild(icon);
    kind = ui::ImageView::create();
    kind->setPosition(VLPoint(size.width - kTypeIconInset, kTypeIconInset));
    addChild(kind);
    for (ui::Widget* part : {static_cast<ui::Widget*>(background), static_cast<ui::Widget*>(border),
                             static_cast<ui::Widget*>(icon), static_cast<ui::Widget*>(kind)}) {
        // The parts take no touches, so that a press lands on the cell itself, which is what a
        // listener is attached to.
        part->setTouchEnabled(false);
    }
    return true;
}

void BaseAshvaneGeneralCell::loadIcon(const std::string& resource)
{
    icon->loadTexture(("Common/" + resource + "ico.png").c_str());
    icon->setVisible(true);
    const VLSize size = background->getSize();
    ViewManager::autoFit(icon, VLSize(size.width - kIconMargin, size.height - kIconMargin));
}

void BaseAshvaneGeneralCell::setQuality(int value)
{
    // Changes the border's picture only; the number that getQuality returns is stored by
    // updateInfo and setShowQuality.
    border->loadTexture(("ui/common/grid2/quality" + std::to_string(value) + "_grid_border_big.png").c_str());
    border->setVisible(true);
    ViewManager::autoFit(border, background->getSize());
}

void BaseAshvaneGeneralCell::setGeneralType(int type)
{
    if (const char* file = typeIcon(type)) {
        kind->loadTexture(file);
    }
    kind->setVisible(true);
}

void BaseAshvaneGeneralCell::updateInfo(int id)
{
    // Stored before the lookup, so getTemplateId answers with this id even when the tables lack
    // it.
    templateId = id;
    const pb::GeneralTemplateDef2* general = GeneralData2::getInstance()->getGeneralTemplate(id);
    if (!general) {
        return;
    }
    loadIcon(general->resource());
    if (!fixedQuality) {
        quality = general->quality();
        setQuality(quality);
    }
    setGeneralType(general->type());
}

void BaseAshvaneGeneralCell::resetCell()
{
    icon->setVisible(false);
    kind->setVisible(false);
    // A battle slot's quality has to outlive a reset: AshvaneModeView reads it from an empty slot
    // to tell which quality is in flight.
    if (!fixedQuality) {
        border->setVisible(false);
        quality = 0;
    }
    templateId = 0;
}

void BaseAshvaneGeneralCell::setShowQuality(int value)
{
    fixedQuality = true;
    quality = value;
    setQuality(value);
    const VLSize size = background->getSize();
    kind->setScale(kSlotTypeIconScale);
    kind->setPosition(VLPoint(size.width - kSlotTypeIconRight, kSlotTypeIconBottom));
}

// ---- a pool cell ----

AshvaneGeneralListCell* AshvaneGeneralListCell::create(const std::string& backgroundFile)
{
    return vlCreate<AshvaneGeneralListCell>(backgroundFile);
}

void AshvaneGeneralListCell::resetCell()
{
    BaseAshvaneGeneralCell::resetCell();
    if (lockLabel) {
        lockLabel->setText("");
    }
    isInBattle(false);
}

void AshvaneGeneralListCell::updateCellInfo(int id)
{
    // updateInfo returns early on an unknown template, so without the reset the former general's
    // pictures would stay.
    resetCell();
    updateInfo(id);
    setOpenVip(0);
}

void AshvaneGeneralListCell::isInBattle(bool inBattle)
{
    // The mark is made on the first true and afterwards only shown or hidden; false on a cell that
    // never had one creates nothing.
    if (inBattle && !inBattleMark) {
        inBattleMark = ui::ImageView::create();
        inBattleMark->loadTexture("ui/formation/war_ico.png");
        inBattleMark->setPosition(centreOf(getSize()));
        addChild(inBattleMark);
    }
    if (inBattleMark) {
        inBattleMark->setVisible(inBattle);
    }
}

bool AshvaneGeneralListCell::isMarkedInBattle() const
{
    return inBattleMark && inBattleMark->isVisible();
}

void AshvaneGeneralListCell::setOpenVip(int vipLevel)
{
    // A cell starts unusable, and this method alone makes it usable. With a lock at 3, a character
    // at VIP level 3 may use the cell, while one at level 2 gets the frame and its caption.
    if (vipLevel <= 0 || PlayerInfoData::getInstance()->getCharDef().viplevel() >= vipLevel) {
        vipUsable = true;
        if (lockFrame) {
            lockFrame->setVisible(false);
        }
        return;
    }
    vipUsable = false;
    if (!lockFrame) {
        lockFrame = ui::ImageView::create();
        lockFrame->loadTexture("ui/ashvane_mode_view/vip_bg.png");
        lockFrame->setPosition(centreOf(getSize()));
        addChild(lockFrame);
        // Made together with the frame, so once a frame exists its label does too, and the caption
        // below can be set without a test.
        lockLabel = ui::Label::create();
        lockLabel->setFontSize(kVipLabelFontSize);
        lockFrame->addChild(lockLabel);
    }
    lockFrame->setVisible(true);
    lockLabel->setText(LanguageManager::translate("VIP_LEVEL_CAN_SELECT", vipLevel));
}
