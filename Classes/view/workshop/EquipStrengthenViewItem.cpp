/*
 * Fills one cell from ids rather than from kept records. An update call stores the ids and runs
 * refreshItem, which looks the records up again, caches the strengthen level and the owner's
 * level, and redraws cost, button, name, picture and attribute rows. updateGold and the tap
 * handler rely on those cached levels, so they are as fresh as the last refreshItem. A tap sends a
 * request and changes nothing on the cell; strengthenSuccess plays the effect and refreshes. All
 * of this needs an init that returned true, since the widgets it binds are used unchecked
 * afterwards.
 */
#include "view/workshop/EquipStrengthenViewItem.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/ModelNotices.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/EquipProxy.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/workshop/EquipAttributes.h"

using namespace vela;
using extension::VLArmature;

namespace {
constexpr const char* kEquipStrengthenViewItemLayout = "ui/equip_strengthen_item.json";
constexpr const char* kSuccessFile = "Animation/qianghuachenggong/qianghuachenggong.ExportJson";
constexpr const char* kSuccess = "qianghuachenggong";
// Relative to the layout's root, to which strengthenSuccess adds the armature.
constexpr VLPoint kSuccessPosition(-171, 10);
constexpr int kSuccessZOrder = 6;
constexpr VLSize kEquipStrengthenViewItemIconBox(75, 75);
// Larger than the icon's box of 75, so the quality frame surrounds the picture instead of covering
// the same area.
constexpr VLSize kFrameBox(88, 88);

std::string numberText(int value)
{
    return TextFormat::format("%d", {TextFormat::Arg(value)});
}

}  // namespace

// Balances the retain in strengthenSuccess. The armature's listener captures this cell, so the
// armature is taken off its parent before the cell's own reference is given up.
EquipStrengthenViewItem::~EquipStrengthenViewItem()
{
    if (success) {
        success->removeFromParent();
    }
    vlReleaseNull(success);
}

bool EquipStrengthenViewItem::init()
{
    ui::Widget* root =
        Widget::init() ? layout.loadInto(this, "EquipStrengthenViewItem", kEquipStrengthenViewItemLayout) : nullptr;
    if (!root) {
        return false;
    }
    button = layout.find<ui::Button>("strengthen_btn");
    bg = layout.find<ui::ImageView>("bg");
    nameBg = layout.find<ui::ImageView>("name_bg");
    goldBg = layout.find<ui::ImageView>("gold_bg");
    cellBg = layout.find<ui::ImageView>("cell_bg");
    fullLevelText = layout.find<ui::Label>("full_level_text");
    levelLackText = layout.find<ui::Label>("level_lack_text");
    goldText = layout.find<ui::Label>("gold_text");
    goldShadow = layout.find<ui::Label>("gold_text_0");
    expenditure = layout.find<ui::Label>("expenditure_text");
    goldImage = layout.find<ui::ImageView>("gold_image");
    nameText = layout.find<ui::Label>("name_text");
    nameShadow = layout.find<ui::Label>("name_text_0");
    // One missing widget, row or tap target fails the whole init; this is why the later methods
    // test none of these pointers.
    if (!button || !bg || !nameBg || !goldBg || !cellBg || !fullLevelText || !levelLackText || !goldText ||
        !goldShadow || !expenditure || !goldImage || !nameText || !nameShadow || !bindRows() ||
        !layout.onTap("strengthen_btn", [this] { onStrengthenHandler(); })) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    fullLevelText->setText(LanguageManager::translate("EQUIP_STRENGTHEN_FULL_LEVEL_PROMPT"));
    levelLackText->setText("");
    // The loaded root takes no touches itself; the cell does, between onEnter and onExit.
    root->setTouchEnabled(false);
    return true;
}

bool EquipStrengthenViewItem::bindRows()
{
    // The layout numbers its widgets from 1 and the array from 0: row 3 binds attribute_name_text3
    // and its companions into rows[2].
    for (int row = 1; row <= kRows; ++row) {
        const std::string suffix = numberText(row);
        Row& widgets = rows[row - 1];
        widgets.name = layout.find<ui::Label>(("attribute_name_text" + suffix).c_str());
        widgets.now = layout.find<ui::Label>(("pre_num_text" + suffix).c_str());
        widgets.next = layout.find<ui::Label>(("next_num_text" + suffix).c_str());
        widgets.arrow = layout.find<ui::ImageView>(("right_arrow" + suffix).c_str());
        if (!widgets.name || !widgets.now || !widgets.next || !widgets.arrow) {
            return false;
        }
    }
    return true;
}

void EquipStrengthenViewItem::onEnter()
{
    Widget::onEnter();
    setTouchEnabled(true);
}

void EquipStrengthenViewItem::onExit()
{
    setTouchEnabled(false);
    Widget::onExit();
}

// For a general's piece. The owner must not be empty, because refreshItem decides by generalId
// alone whether it reads equipId or itemId.
void EquipStrengthenViewItem::updateEquipId(const std::string& owner, int equip)
{
    generalId = owner;
    equipId = equip;
    itemId.clear();
    refreshItem();
}

// For a leader's piece, with an empty owner; a non-empty one would send refreshItem to the
// equipment id, which is 0 here.
void EquipStrengthenViewItem::updateItemId(const std::string& owner, const std::string& item)
{
    generalId = owner;
    equipId = 0;
    itemId = item;
    refreshItem();
}

void EquipStrengthenViewItem::refreshItem()
{
    // Cleared first, so that a piece or owner that is not found shows as level 0 instead of
    // keeping the previous piece's figures.
    ownerLevel = 0;
    strengthenLevel = 0;
    int quality = 0;
    EquipProxy* equips = EquipProxy::getInstance();
    GoodsData* goods = GoodsData::getInstance();
    const pb::CharacterEquipDef* record = nullptr;
    const pb::EquipTemplateDef* equipTemplate = nullptr;
    const pb::GoodsTemplateDef* goodsTemplate = nullptr;
    if (!generalId.empty()) {
        record = equips->getEquipInfo(generalId, equipId);
        equipTemplate = EquipData::getInstance()->getEquipTemplate(equipId);
        // A general's piece is capped by the general's level, a leader's piece by the player's own
        // level.
        if (const pb::CharacterGeneralDef2* owner = GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
            ownerLevel = owner->level();
        }
    } else {
        record = equips->getEquipInfo(itemId);
        if (const pb::CharacterGoodsItemDef* item = goods->getCharacterGoods(itemId)) {
            equipTemplate = EquipData::getInstance()->getEquipTemplate(item->templateid());
            goodsTemplate = goods->getGoodsTemplate(item->templateid());
        }
        ownerLevel = PlayerInfoData::getInstance()->getCharDef().level();
    }
    if (record) {
        strengthenLevel = record->strengthenlevel();
        quality = record->quality();
    }
    if (strengthenLevel < kTopLevel) {
        fullLevelText->setVisible(false);
        goldBg->setVisible(true);
        showCost(EquipData::getInstance()->getEquipStrengthNeedGold(strengthenLevel + 1));
        // The cap is the owner's level: a piece at 12 with an owner at 12 disables the button and
        // names level 13 as the one needed, while a piece at 11 leaves the button enabled and the
        // text empty. The next cost is shown in both cases.
        const bool capped = strengthenLevel >= ownerLevel;
        button->setEnabled(!capped);
        levelLackText->setText(capped ? LanguageManager::translate("NEED_CHAR_LEVEL", strengthenLevel + 1) : "");
    } else {
        // The casts give the list one element type, as labels and images are different classes.
        // showCost makes these four visible again when the cell later takes a piece below the top
        // level.
        for (ui::Widget* cost : {static_cast<ui::Widget*>(goldText), static_cast<ui::Widget*>(goldShadow),
                                 static_cast<ui::Widget*>(expenditure), static_cast<ui::Widget*>(goldImage)}) {
            cost->setVisible(false);
        }
        button->setEnabled(false);
        fullLevelText->setVisible(true);
        levelLackText->setText("");
        goldBg->setVisible(false);
    }
    // A leader's piece is named and drawn by its goods, a general's by its equipment.
    std::string name;
    std::string picture;
    if (generalId.empty() && goodsTemplate) {
        name = goodsTemplate->name();
        picture = goodsTemplate->resource();
    } else if (!generalId.empty() && equipTemplate) {
        name = equipTemplate->name();
        picture = "item/toumuzhuangbei/" + equipTemplate->resource();
    }
    if (!picture.empty()) {
        loadResource(picture, quality);
    }
    // The suffix appears from level 1 on: level 5 adds " +5", while level 0 leaves the bare name.
    if (strengthenLevel >= 1) {
        name += TextFormat::format(" +%d", {TextFormat::Arg(strengthenLevel)});
    }
    nameText->setText(name);
    nameShadow->setText(name);
    if (equipTemplate) {
        fillRows(*equipTemplate, quality);
    }
}

// Gives one row to each attribute whose base is at least 1, in the order of kEquipAttributes. The
// values are computed for the current level and the one after it, with the same quality. The row
// number may run past kRows, and setTextData then drops the row.
void EquipStrengthenViewItem::fillRows(const pb::EquipTemplateDef& equip, int quality)
{
    int row = 0;
    for (const EquipAttribute& attribute : kEquipAttributes) {
        const int base = (equip.*attribute.base)();
        if (base < 1) {
            continue;
        }
        const float increment = (equip.*attribute.increment)();
        setTextData(++row, LanguageManager::translate(attribute.key),
                    EquipProxy::getEquipValue(base, increment, strengthenLevel, quality),
                    EquipProxy::getEquipValue(base, increment, strengthenLevel + 1, quality));
    }
    // The cell is reused for other pieces, so rows 1 and 2 are blanked when this piece has no
    // attribute for them. With one attribute, row 1 is filled and row 2 emptied.
    if (row == 0) {
        setTextData(1, "", 0, 0);
    }
    if (row <= 1) {
        setTextData(2, "", 0, 0);
    }
}

// An empty name with two zeros blanks a row: all three labels become empty and the arrow is
// hidden.
void EquipStrengthenViewItem::setTextData(int row, const std::string& name, int now, int next)
{
    if (row < 1 || row > kRows) {
        return;
    }
    const Row& widgets = rows[row - 1];
    widgets.name->setText(name);
    widgets.now->setText(name.empty() ? "" : numberText(now));
    // A piece at its cap shows its value twice rather than a next of 0.
    const int shown = next >= 1 ? next : now;
    widgets.next->setText(shown >= 1 ? numberText(shown) : "");
    widgets.arrow->setVisible(shown >= 1);
}

void EquipStrengthenViewItem::showCost(int cost)
{
    // Having exactly the cost is enough: for a cost of 500, 499 gold turns the figure red and 500
    // leaves it green.
    const bool lacking = PlayerInfoData::getInstance()->getCharDef().gold() < cost;
    for (ui::Label* text : {goldText, goldShadow}) {
        text->setText(numberText(cost));
        text->setVisible(true);
    }
    // The shadow gets the same text but keeps its own colour.
    goldText->setColor(lacking ? vlc3(255, 0, 0) : vlc3(0, 255, 0));
    expenditure->setVisible(true);
    goldImage->setVisible(true);
}

// Repaints the cost after the player's gold changed, without looking the piece up again. A piece
// at the top level is skipped, because showCost would bring its hidden cost widgets back.
void EquipStrengthenViewItem::updateGold()
{
    if (strengthenLevel < kTopLevel) {
        showCost(EquipData::getInstance()->getEquipStrengthNeedGold(strengthenLevel + 1));
    }
}

// Rebuilds the picture from nothing on each call. The parts are added in the order glow, picture,
// second glow, frame, so the picture lies between the two glow movements; keep that order when
// adding a part.
void EquipStrengthenViewItem::loadResource(const std::string& picture, int quality)
{
    for (VLNode* node : {static_cast<VLNode*>(icon), static_cast<VLNode*>(frame), static_cast<VLNode*>(glowBelow),
                         static_cast<VLNode*>(glowAbove)}) {
        if (node) {
            node->removeFromParent();
        }
    }
    // cellBg holds these nodes and the cell does not retain them, so the pointers must not outlive
    // the removal; the next call would otherwise remove them again.
    icon = nullptr;
    frame = nullptr;
    glowBelow = nullptr;
    glowAbove = nullptr;
    const std::string glow = GoodsData::byQualityGetEquipEffectName(quality);
    auto makeGlow = [&](const char* movement) -> VLArmature* {
        VLArmature* armature = VLArmature::create(glow.c_str());
        if (armature) {
            armature->getAnimation()->play(movement);
            cellBg->addNode(armature);
            ViewManager::autoFit(armature, kEquipStrengthenViewItemIconBox);
        }
        return armature;
    };
    // An empty name means that this quality has no glow. The file has to be registered before
    // makeGlow, since an armature is created by the name its file defines; one registration serves
    // both glows.
    if (!glow.empty()) {
        const std::string file =
            TextFormat::format("Animation/%s/%s.ExportJson", {TextFormat::Arg(glow), TextFormat::Arg(glow)});
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
        glowBelow = makeGlow("xia");
    }
    if ((icon = ui::ImageView::create())) {
        icon->loadTexture((picture + ".png").c_str());
        cellBg->addChild(icon);
        ViewManager::autoFit(icon, kEquipStrengthenViewItemIconBox);
    }
    if (!glow.empty()) {
        glowAbove = makeGlow("shang");
    }
    if ((frame = ui::ImageView::create())) {
        frame->loadTexture(
            TextFormat::format("ui/common/grid2/equip_quality_%d.png", {TextFormat::Arg(quality)}).c_str());
        cellBg->addChild(frame);
        ViewManager::autoFit(frame, kFrameBox);
    }
}

// Checks again what the button's state already reflects, against the levels cached by refreshItem.
// Gold is tested first, so a player who lacks it does not reach the level alert.
void EquipStrengthenViewItem::onStrengthenHandler()
{
    // Posted before the checks, so a tap that is then refused still counts for listeners.
    ModelNotices::kCheckGuideConditionWithKeyword.post("HANDLE_EQUIP_STRENGTHEN");
    const int cost = EquipData::getInstance()->getEquipStrengthNeedGold(strengthenLevel + 1);
    if (!DataManager::sharedDataManager()->validateWealthInfoByGold(cost, false)) {
        return;
    }
    if (strengthenLevel >= ownerLevel) {
        TipsManager::showAlert(LanguageManager::translate("STRENGTHEN_EQUIP_GENERAL_LEVEL_LIMIE"));
        return;
    }
    // The same choice as in refreshItem: an empty general id means the leader's piece, sent by its
    // goods item id.
    if (generalId.empty()) {
        EquipProxy::getInstance()->sendStrengthenEquip(itemId, false);
    } else {
        EquipProxy::getInstance()->sendStrengthenEquip(generalId, equipId, false);
    }
}

// The armature is created on the first success and reused afterwards: it is hidden when its
// movement completes, not removed.
void EquipStrengthenViewItem::strengthenSuccess()
{
    if (!success) {
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kSuccessFile);
        success = VLArmature::create(kSuccess);
        VL_RETURN_IF(!success, , "EquipStrengthenViewItem: no armature %s", kSuccess);
        // Keeps the armature alive independently of its parent, for as long as the cell may replay
        // it; the destructor releases it.
        success->retain();
        success->setPosition(kSuccessPosition);
        success->setVisible(false);
        success->setZOrder(kSuccessZOrder);
        success->getAnimation()->setMovementEventListener(
            this, [this](VLArmature*, extension::MovementEventType type, const char*) {
                if (type == extension::MOVEMENT_COMPLETE) {
                    success->getAnimation()->stop();
                    success->setVisible(false);
                }
            });
        layout.root()->addNode(success);
    }
    success->getAnimation()->playWithIndex(0, -1, -1, 0);
    success->setVisible(true);
    // Reads the new level, so the name, attributes, next cost and button follow the success.
    refreshItem();
}
