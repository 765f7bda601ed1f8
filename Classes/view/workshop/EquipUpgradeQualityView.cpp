/*
 * Shows what one quality step does to a piece of equipment and sends the request for it.
 * updateInfo is the centre: it clears the last piece, looks the record up by the ids given, and
 * from it fills the two pictures, the attribute rows, the cost cells and the button that applies.
 * The ids, quality and strengthen level it stores are what the two tap handlers later act on. A
 * request changes nothing on the page by itself; the success notice, heard only while the page is
 * on the scene, brings the new record and runs updateInfo again.
 */
#include "view/workshop/EquipUpgradeQualityView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/ViewNotices.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/ModelNotices.h"
#include "model/data/EquipData.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/proxy/EquipProxy.h"
#include "tips/TipsManager.h"
#include "tips/TipsNotices.h"
#include "utils/TextFormat.h"
#include "view/common/PrizePanel.h"
#include "view/general/CountGoodsCell.h"
#include "view/workshop/EquipAttributes.h"
#include "view/workshop/WorkshopNotices.h"

using namespace vela;
using extension::VLArmature;

namespace {
constexpr const char* kEquipUpgradeQualityViewLayout = "ui/equip_upgrade_quality_view.json";
constexpr const char* kReadyFile = "Animation/qianghuazb/qianghuazb.ExportJson";
constexpr const char* kReady = "qianghuazb";
constexpr VLPoint kReadyPosition(0, 40);
constexpr VLSize kEquipUpgradeQualityViewIconBox(80, 80);

// Puts one number into a widget name, path or text: "cell%d" with 3 gives "cell3", "+%d " with 12
// gives "+12 ".
std::string numbered(const char* format, int value)
{
    return TextFormat::format(format, {TextFormat::Arg(value)});
}
}  // namespace

bool EquipUpgradeQualityView::init()
{
    ui::Widget* root = Widget::init() && layout.load(kName, kEquipUpgradeQualityViewLayout) ? layout.root() : nullptr;
    if (!root) {
        return false;
    }
    addChild(root);
    auto* goodsBg = layout.find<ui::ImageView>("need_goods_bg");
    auto* stage = layout.find<ui::ImageView>("bg_image");
    upgrade = layout.find<ui::Button>("upgrade_btn");
    strengthen = layout.find<ui::Button>("immediately_strengthen_btn");
    needLevelText = layout.find<ui::Label>("need_equip_strengthen_level_text");
    if (!goodsBg || !stage || !upgrade || !strengthen || !needLevelText ||
        !layout.onTap("upgrade_btn", [this] { onUpgradeHandler(); }) ||
        !layout.onTap("immediately_strengthen_btn", [this] { onStrengthenHandler(); })) {
        return false;
    }
    // The cost slots are numbered from 0 in the layout, cell0 to cell5, while the picture slots
    // and attribute rows below start at 1.
    for (int i = 0; i < kCells; ++i) {
        auto* slot = layout.findIn<ui::ImageView>(goodsBg, numbered("cell%d", i).c_str());
        if (!slot || !(cells[i] = CountGoodsCell::create())) {
            return false;
        }
        const VLSize size = slot->getSize();
        // Moves the cell back by half the slot's size and 5 more to the left: in a slot of 80 by
        // 80 it lands at (-45, -40).
        cells[i]->setPosition(VLPoint(-size.width / 2 - 5, -size.height / 2));
        slot->addChild(cells[i]);
    }
    for (int slot = 1; slot <= 2; ++slot) {
        if (!(slots[slot - 1] = layout.find<ui::ImageView>(numbered("equip_cell%d", slot).c_str()))) {
            return false;
        }
    }
    for (int row = 1; row <= kRows; ++row) {
        // In the pair the arrays before and after decay to pointers, so rows points into the
        // members and the widgets found are stored there, not in a copy. Row 1 fills index 0 of
        // both arrays.
        for (auto [rows, format] : {std::pair{before, "pre_attribute_%d"}, {after, "next_attribute_%d"}}) {
            Row& widgets = rows[row - 1];
            widgets.image = layout.find<ui::ImageView>(numbered(format, row).c_str());
            // The two labels have the same names in every row, so they are searched inside the
            // row's own image; without the image both stay null and init fails.
            widgets.name = widgets.image ? layout.findIn<ui::Label>(widgets.image, "name_txt") : nullptr;
            widgets.number = widgets.image ? layout.findIn<ui::Label>(widgets.image, "num_txt") : nullptr;
            if (!widgets.name || !widgets.number) {
                return false;
            }
        }
    }
    // The armature's data has to be registered before create can build it by name.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kReadyFile);
    ready = VLArmature::create(kReady);
    VL_RETURN_IF(!ready, false, "EquipUpgradeQualityView: no armature %s", kReady);
    ready->setPosition(kReadyPosition);
    stage->addNode(ready);
    ready->getAnimation()->pause();
    // Pausing at the end of the movement is what makes isGlowPlaying turn false after one run, as
    // it asks for playing and not paused.
    ready->getAnimation()->setMovementEventListener(
        this, [this](VLArmature*, extension::MovementEventType type, const char*) {
            if (type == extension::MOVEMENT_COMPLETE) {
                ready->getAnimation()->pause();
            }
        });
    // Until the first updateInfo no piece is known, so neither the hint nor the strengthen button
    // is offered.
    needLevelText->setText("");
    strengthen->setEnabled(false);
    return true;
}

void EquipUpgradeQualityView::onEnter()
{
    Widget::onEnter();
    // Success is heard whichever piece is selected; the handler then moves the page to the piece
    // in the record.
    observations.push_back(ModelNotices::kEquipQualityUpgradeSucceed.observe(
        [this](const pb::CharacterEquipDef* record) { onQualityUpgradeSucceed(record); }));
    ViewNotices::kViewShowed.post(kName);
}

void EquipUpgradeQualityView::onExit()
{
    Widget::onExit();
    ViewNotices::kViewHid.post(kName);
    observations.clear();
}

bool EquipUpgradeQualityView::isGlowPlaying() const
{
    return ready->getAnimation()->getIsPlaying() && !ready->getAnimation()->getIsPause();
}

// Takes down what the last updateInfo built. The pictures, frames and glows belong to their slots
// and the vectors hold plain pointers to them, so both vectors must be emptied together with the
// removal, or the next call would touch removed widgets. The cost cells are kept and only
// disabled, until showNeedGoods enables those it fills.
void EquipUpgradeQualityView::resetView()
{
    while (!icons.empty()) {
        icons.back()->removeFromParent();
        icons.pop_back();
    }
    for (CountGoodsCell* cell : cells) {
        cell->setEnabled(false);
    }
    for (VLArmature* glow : glows) {
        glow->removeFromParent();
    }
    glows.clear();
}

// An empty general means the leader, whose piece is found by goods item id; otherwise the general
// and the equipment id name it. The result is one of four states: no record, strengthen level too
// low, top quality, or ready to upgrade.
void EquipUpgradeQualityView::updateInfo(const std::string& general, const std::string& item, int piece)
{
    resetView();
    generalId = general;
    itemId = item;
    equipId = piece;
    // Both figures start at 0 so that a piece without record or template leaves none of the last
    // piece's values for the tap handlers.
    quality = 0;
    strengthenLevel = 0;
    EquipProxy* equips = EquipProxy::getInstance();
    const pb::CharacterEquipDef* record =
        generalId.empty() ? equips->getEquipInfo(itemId) : equips->getEquipInfo(generalId, equipId);
    ready->getAnimation()->stop();
    if (!record) {
        needLevelText->setText("");
        strengthen->setEnabled(false);
        upgrade->setVisible(false);
        upgrade->setTouchEnabled(false);
        showAttribute(nullptr);
        return;
    }
    const int shown = record->quality();
    // At quality 5 the second slot shows 6; at the top, 16, both slots show 16.
    const int next = shown < kTopQuality ? shown + 1 : shown;
    const pb::EquipTemplateDef* equip = nullptr;
    if (!generalId.empty()) {
        if ((equip = EquipData::getInstance()->getEquipTemplate(equipId))) {
            const std::string picture = "item/toumuzhuangbei/" + equip->resource();
            loadResource(picture, shown, 1);
            loadResource(picture, next, 2);
        }
    } else if (const pb::CharacterGoodsItemDef* goods = GoodsData::getInstance()->getCharacterGoods(itemId)) {
        // The leader's piece takes two steps: the goods item gives the template id, and that id
        // finds both the goods template with the picture and the equipment template with the
        // attributes.
        if (const pb::GoodsTemplateDef* goodsTemplate =
                GoodsData::getInstance()->getGoodsTemplate(goods->templateid())) {
            loadResource(goodsTemplate->resource(), shown, 1);
            loadResource(goodsTemplate->resource(), next, 2);
            equip = EquipData::getInstance()->getEquipTemplate(goods->templateid());
        }
    }
    bool payable = false;
    if (equip) {
        quality = shown;
        strengthenLevel = record->strengthenlevel();
        // At top quality the cost is not looked up at all, so the cells stay disabled from
        // resetView and the glow does not play.
        payable = quality < kTopQuality && showNeedGoods(*equip);
    }
    // Without a template both rows are cleared: none of the last piece's values stay.
    showAttribute(equip);
    // The level needed depends on the present quality. If it were 20 and the piece stood at 15,
    // the hint would name 20 and the strengthen button would replace the upgrade button; at 20 the
    // test fails and the upgrade button comes back.
    const int needed = EquipData::getNeedStrengthenLevel(quality);
    if (strengthenLevel < needed) {
        needLevelText->setText(LanguageManager::translate("NEED_STRENGTHEN_LEVEL", needed));
        strengthen->setEnabled(true);
        upgrade->setVisible(false);
        upgrade->setTouchEnabled(false);
        return;
    }
    needLevelText->setText("");
    strengthen->setEnabled(false);
    upgrade->setVisible(true);
    upgrade->setTouchEnabled(true);
    // Tested on the record, since the member quality stays 0 when no template was found. This
    // undoes the upgrade button set just above and puts the top-quality text in its place.
    if (record->quality() >= kTopQuality) {
        upgrade->setVisible(false);
        upgrade->setTouchEnabled(false);
        needLevelText->setText(LanguageManager::translate("EQUIP_QUALITY_MAX_PROMPT"));
    } else if (payable) {
        ready->getAnimation()->playWithIndex(0);
    }
}

// The glow's lower part, the picture, the glow's upper part and the quality's frame, in the slot.
void EquipUpgradeQualityView::loadResource(const std::string& picture, int shownQuality, int slot)
{
    // Slots count from 1: 1 is the piece as it is, 2 the piece after the step. Later children are
    // drawn over earlier ones, so the order of the calls below is the order of the layers.
    ui::ImageView* cell = slots[slot - 1];
    const std::string glow = GoodsData::byQualityGetEquipEffectName(shownQuality);
    auto addGlow = [&](const char* movement) {
        if (VLArmature* armature = VLArmature::create(glow.c_str())) {
            cell->addNode(armature);
            armature->getAnimation()->play(movement);
            glows.push_back(armature);
        }
    };
    // Some qualities may have no effect name; then no armature file is registered and the slot
    // gets just picture and frame.
    if (!glow.empty()) {
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            TextFormat::format("Animation/%s/%s.ExportJson", {TextFormat::Arg(glow), TextFormat::Arg(glow)}).c_str());
        addGlow("xia");
    }
    if (ui::ImageView* icon = ui::ImageView::create()) {
        icon->loadTexture((picture + ".png").c_str());
        cell->addChild(icon);
        ViewManager::autoFit(icon, kEquipUpgradeQualityViewIconBox);
        icons.push_back(icon);
    }
    if (!glow.empty()) {
        addGlow("shang");
    }
    if (ui::ImageView* frame = ui::ImageView::create()) {
        frame->loadTexture(numbered("ui/common/grid2/equip_quality_%d.png", shownQuality).c_str());
        cell->addChild(frame);
        icons.push_back(frame);
    }
}

// Fills the rows from the top with the first attributes whose base is at least 1, at most kRows of
// them. Both columns use the same strengthen level and differ only in quality, so at top quality
// they show equal numbers. A piece with one such attribute fills row 1, and row 2 is hidden with
// its texts reset.
void EquipUpgradeQualityView::showAttribute(const pb::EquipTemplateDef* equip)
{
    int row = 0;
    if (equip) {
        const int next = quality < kTopQuality ? quality + 1 : quality;
        for (const EquipAttribute& attribute : kEquipAttributes) {
            const int base = (equip->*attribute.base)();
            if (base < 1 || row >= kRows) {
                continue;
            }
            const float increment = (equip->*attribute.increment)();
            setAttributeRow(++row, LanguageManager::translate(attribute.key),
                            EquipProxy::getEquipValue(base, increment, strengthenLevel, quality),
                            EquipProxy::getEquipValue(base, increment, strengthenLevel, next), true);
        }
    }
    while (row < kRows) {
        setAttributeRow(++row, "", 0, 0, false);
    }
}

void EquipUpgradeQualityView::setAttributeRow(int row, const std::string& name, int valueBefore, int valueAfter,
                                              bool visible)
{
    // The same name goes to both columns; row counts from 1, hence the index one lower.
    for (auto [widgets, value] : {std::pair{&before[row - 1], valueBefore}, {&after[row - 1], valueAfter}}) {
        widgets->image->setVisible(visible);
        widgets->name->setText(name);
        widgets->number->setText(numbered("+%d ", value));
    }
}

// Fills a cell for each good the step costs, disables the rest, and tells whether all shown needs
// are met. A step without needs counts as payable.
bool EquipUpgradeQualityView::showNeedGoods(const pb::EquipTemplateDef& equip)
{
    const auto& needs = EquipData::qualityNeedGoods(equip, quality);
    bool enough = true;
    for (int i = 0; i < kCells; ++i) {
        if (i >= needs.size()) {
            cells[i]->setEnabled(false);
            continue;
        }
        // The cell is updated before enough is tested. With the operands the other way round, a
        // first good in short supply would stop the later cells from being filled.
        enough = cells[i]->updateGoodsInfo(needs.Get(i).templateid(), needs.Get(i).count()) && enough;
        cells[i]->setEnabled(true);
    }
    return enough;
}

void EquipUpgradeQualityView::onUpgradeHandler()
{
    // Posted ahead of the level check, so the guide hears of the tap even when it ends in the
    // alert.
    ModelNotices::kCheckGuideConditionWithKeyword.post("TOUCH_EQUIP_UPGRADE_BUTTON");
    if (strengthenLevel < EquipData::getNeedStrengthenLevel(quality)) {
        TipsManager::showAlert(LanguageManager::translate("EQUIP_UPGRADE_QUALITY_LACK_STRENGTHEN_LEVEL"));
        return;
    }
    if (generalId.empty()) {
        EquipProxy::getInstance()->sendUpgradeEquipQuality(itemId);
    } else {
        EquipProxy::getInstance()->sendUpgradeEquipQuality(generalId, equipId);
    }
}

void EquipUpgradeQualityView::onStrengthenHandler()
{
    SwitchEquip record;
    record.generalId = generalId;
    record.goodsItemId = itemId;
    record.equipId = equipId;
    record.page = kStrengthenTag;
    // The record lies on the stack, so an observer can use the pointer only during the post and
    // must copy what it keeps.
    WorkshopNotices::kSwitchEquipUpgradeViewTag.post(&record);
}

void EquipUpgradeQualityView::onQualityUpgradeSucceed(const pb::CharacterEquipDef* record)
{
    if (!record) {
        return;
    }
    // The ids come from the record rather than from the members, so the page follows the upgraded
    // piece. The prize below is looked up by the quality just reached and the piece's position; 0
    // means there is none.
    updateInfo(record->generalid(), record->itemid(), record->equipid());
    const pb::EquipTemplateDef* equip = EquipData::getInstance()->getEquipTemplate(record->equipid());
    const int prize = equip ? PVEData::getInstance()->byQualityPosGetPrizeId(record->quality(), equip->pos()) : 0;
    if (prize > 0) {
        // Over the full-screen workshop, on whichever scene it lies.
        VLScene* running = VLDirector::sharedDirector()->getRunningScene();
        if (PrizePanel* panel = running ? PrizePanel::create(PrizePanel::kEquipQuality) : nullptr) {
            panel->setPrizeInfo(prize);
            running->addChild(panel, panel->viewDepth().zOrder);
        }
    }
}
