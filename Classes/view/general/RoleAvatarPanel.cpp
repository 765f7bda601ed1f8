/*
 * Shows the leader or one general as a figure with the worn pieces in slots around it, and reports
 * taps and focus on a piece through notices. setInfo picks the owner, an empty id being the
 * leader, and fills that kind's slots; these are made on first use, found again by tag and hidden
 * rather than removed when the other kind is shown. While the panel is entered, notices about
 * equipment, avatar, power and focus update what is already on display. With workshopMode 1 the
 * slots also carry upgrade arrows, and the panel keeps the piece being worked on in currentItemId
 * (leader) or currentEquipId (general).
 */
#include "view/general/RoleAvatarPanel.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLString.h"
#include "manager/EffectManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ViewManager.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/EquipProxy.h"
#include "pb/equip.pb.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/general/GeneralNotices.h"

using namespace vela;
using extension::VLArmature;

namespace {

constexpr float kGemScale = 0.15f;
// The scale an icon has after init, until a piece is drawn in it: a general's piece then sets
// kEquipIconScale, and the leader's is fitted to kItemIconBox.
constexpr float kSlotIconScale = 1.5f;
constexpr float kEquipIconScale = 0.8f;
const VLSize kItemIconBox(80, 80);
const VLPoint kFigurePosition(200, 280);
constexpr float kPortraitScale = 0.9f;
// Above the figures, which are added at depth 0, so the pieces are drawn over them whichever was
// made first.
constexpr int kSlotDepth = 2;
// The leader's avatar record field of each slot tag 0 to 7.
using AvatarField = const std::string& (pb::AvatarInfo::*)() const;
// The index is the slot tag itself, so the order may not change alone: entries 0 and 1 must remain
// the ground pieces that kFirstLeaderEquipTag leaves out, and updatePlayerAvatarInfo reads one
// entry for each of the kLeaderSlots tags.
constexpr AvatarField kLeaderFields[] = {&pb::AvatarInfo::foreground,  &pb::AvatarInfo::background,
                                         &pb::AvatarInfo::clothes,     &pb::AvatarInfo::backtrinket,
                                         &pb::AvatarInfo::facetrinket, &pb::AvatarInfo::faceexpression,
                                         &pb::AvatarInfo::hat,         &pb::AvatarInfo::hair};
// The template's equipment of each slot tag 10 to 15.
using EquipField = int32_t (pb::GeneralTemplateDef2::*)() const;
// The index is the tag less kFirstGeneralTag: entry 4, the clothes, belongs to tag 14, which
// kGeneralFocusOrder looks at first.
constexpr EquipField kGeneralFields[] = {
    &pb::GeneralTemplateDef2::headequipid,          &pb::GeneralTemplateDef2::hairequipid,
    &pb::GeneralTemplateDef2::facedecoratorequipid, &pb::GeneralTemplateDef2::faceexpressionequipid,
    &pb::GeneralTemplateDef2::clothesequipid,       &pb::GeneralTemplateDef2::backdecoratorequipid};
// The first equipment (not ground) tag of the leader.
constexpr int kFirstLeaderEquipTag = 2;
// Slots looked at for the first focus: the top row first, left before right.
constexpr int kLeaderFocusOrder[] = {6, 7, 4, 5, 2, 3};
constexpr int kGeneralFocusOrder[] = {14, 15, 12, 13, 10, 11};

// Slot i of a grid: two columns; the leader's rows 120 apart from y 40, a general's 150 apart from y 70.
VLPoint slotPosition(int at, bool leader)
{
    // Leader tag 5 is odd and in row 5 / 2 = 2, so it stands at (290, 280); a general's tag 13
    // comes in as 3, row 1, and stands at (290, 220).
    return VLPoint(at % 2 == 0 ? 10 : 290, leader ? 40 + 120 * (at / 2) : 70 + 150 * (at / 2));
}

// The one name serves as folder, file and armature name. The file has to be registered before
// create, which looks the armature up by that name. The result can be null, so callers test it
// before adding it to a node.
VLArmature* makeArmature(const std::string& name)
{
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        TextFormat::format("Animation/%s/%s.ExportJson", {TextFormat::Arg(name), TextFormat::Arg(name)}).c_str());
    return VLArmature::create(name.c_str());
}

// The sockets of a piece: locked below the strengthen level a position opens at, a gem where one
// of the record's first five gems sits and still exists in the bag, else open.
void setSockets(RoleEquipmentGridItem* slot, const pb::CharacterEquipDef& record)
{
    GoodsData* goods = GoodsData::getInstance();
    // The record counts positions from 1 and the slot counts sockets from 0, hence pos - 1 below:
    // a gem with pos 3 appears in socket 2. Every position gets a mode on each call, so nothing
    // stays from the piece shown before.
    for (int pos = 1; pos <= RoleEquipmentGridItem::kSockets; ++pos) {
        if (record.strengthenlevel() < EquipData::getInstance()->getEquipInlayPosOpenStrengthenLevel(pos)) {
            slot->setMosaicMode(pos - 1, RoleEquipmentGridItem::kLocked, nullptr);
            continue;
        }
        std::string texture;
        // Gems are matched by their pos and not by their place in the list, since the first entry
        // may well sit in the fourth position. A gem without an item or template leaves the
        // texture empty, and the position then counts as open.
        for (int i = 0; i < record.inlaygemlist_size() && i < RoleEquipmentGridItem::kSockets; ++i) {
            const pb::CharacterEquipDef::InlayGem& gem = record.inlaygemlist(i);
            const pb::CharacterGoodsItemDef* item = gem.pos() == pos ? goods->getCharacterGoods(gem.itemid()) : nullptr;
            const pb::GoodsTemplateDef* t = item ? goods->getGoodsTemplate(item->templateid()) : nullptr;
            if (t) {
                texture = TextFormat::formatOne("%s.png", t->resource());
                break;
            }
        }
        slot->setMosaicMode(pos - 1, texture.empty() ? RoleEquipmentGridItem::kOpen : RoleEquipmentGridItem::kGem,
                            texture.c_str());
    }
}

}  // namespace

RoleEquipmentGridItem::~RoleEquipmentGridItem() = default;

// Fails if any part of the layout is missing, which is why the other methods use the bound widgets
// without testing them.
bool RoleEquipmentGridItem::init()
{
    if (!Widget::init() || !layout.load("RoleEquipmentGridItem", "ui/role_attribute_item_0_2.json")) {
        return false;
    }
    addChild(layout.root());
    slotBg = layout.find<ui::ImageView>("bg");
    if (!slotBg) {
        return false;
    }
    slotIcon = layout.findIn<ui::ImageView>(slotBg, "items");
    levelGrid = layout.findIn<ui::ImageView>(slotBg, "level_grid");
    focusFrame = layout.findIn<ui::ImageView>(slotBg, "focus");
    strengthenLevelText = layout.findIn<ui::LabelAtlas>(slotBg, "strengthen_level_text");
    strengthenLevelBg = layout.findIn<ui::Widget>(slotBg, "strengthen_level_bg");
    if (!slotIcon || !levelGrid || !focusFrame || !strengthenLevelText || !strengthenLevelBg) {
        return false;
    }
    for (int socket = 0; socket < kSockets; ++socket) {
        socketFrames[socket] =
            layout.findIn<ui::ImageView>(slotBg, TextFormat::formatOne("mosaic_level_%d", socket).c_str());
        gemIcons[socket] =
            layout.findIn<ui::ImageView>(slotBg, TextFormat::formatOne("mosaic_level_0_%d", socket).c_str());
        if (!socketFrames[socket] || !gemIcons[socket]) {
            return false;
        }
        socketFrames[socket]->setTag(1000 + socket);
        gemIcons[socket]->setTag(2000 + socket);
    }
    // Kept because setLevel moves the background: reckoning from this origin each time stops
    // repeated calls from pushing it further and further.
    strengthenLevelOrigin = strengthenLevelBg->getPosition();
    slotIcon->setScale(kSlotIconScale);
    slotBg->setTouchEnabled(true);
    TouchRelay::onTap(slotBg, this, [this] { onRoleEquipHandle(); });
    focusFrame->setVisible(false);
    focusEnabled = false;
    // -1 marks a slot that was never given a piece. onFocusVisiable passes over such slots of a
    // general, while setLeaderSlot writes 0 for the leader's.
    equipId = -1;
    return true;
}

// The callbacks hold a plain pointer to the slot, so the observations last only from here to
// onExit. A slot outside the running scene hears no notice and has to be filled by the panel's
// calls.
void RoleEquipmentGridItem::onEnter()
{
    Widget::onEnter();
    observations.push_back(GeneralNotices::kFocusVisiable.observe([this](VLString*) { onEquipUp(); }));
    observations.push_back(GeneralNotices::kFocusInvisiable.observe([this] { inEquipUp(); }));
    for (const auto* notice : {&ModelNotices::kUpdateIsEquipStrengthenLevel,
                               &ModelNotices::kUpdateIsEquipUpgradeQuality, &ModelNotices::kUpdateIsEquipInlayGem}) {
        observations.push_back(notice->observe([this](VLString*) { updateReminder(); }));
    }
}

void RoleEquipmentGridItem::onExit()
{
    observations.clear();
    Widget::onExit();
}

ui::Widget* RoleEquipmentGridItem::touchTarget() const
{
    return slotBg;
}

bool RoleEquipmentGridItem::isFocused() const
{
    return focusFrame->isVisible();
}

// Level 0 means nothing to show and hides the number with its background. With an origin at x 60,
// level 7 puts the background at 69 and the number at 83, level 12 puts them at 60 and 74.
void RoleEquipmentGridItem::setLevel(int strengthenLevel)
{
    strengthenLevelText->setStringValue(TextFormat::formatOne("%d", strengthenLevel));
    strengthenLevelText->setVisible(strengthenLevel != 0);
    strengthenLevelBg->setVisible(strengthenLevel != 0);
    // Two digits stand further left than one.
    const float x = strengthenLevelOrigin.x + (strengthenLevel >= 10 ? 0 : 9);
    strengthenLevelBg->setPositionX(x);
    strengthenLevelText->setPositionX(x + 14);
}

// The glow is made of two armatures, one under the slot's picture and one over it, with the
// quality frame loaded between them. A quality below 0 is taken as 0, so that the frame's file
// name stays valid.
void RoleEquipmentGridItem::setLevelGrid(int quality)
{
    // The old glows go first, or each refill would stack another pair on the slot. The pointers
    // are cleared as well, because a quality without an effect name makes no new ones and the next
    // call would otherwise touch removed nodes.
    for (VLArmature** glow : {&qualityGlowBelow, &qualityGlowAbove}) {
        if (*glow) {
            (*glow)->removeFromParent();
            *glow = nullptr;
        }
    }
    quality = std::max(quality, 0);
    const std::string glowName = GoodsData::byQualityGetEquipEffectName(quality);
    if (!glowName.empty() && (qualityGlowBelow = makeArmature(glowName)) != nullptr) {
        slotBg->addNode(qualityGlowBelow, -1);
        qualityGlowBelow->getAnimation()->play("xia", -1, -1, -1, 10000);
    }
    levelGrid->setVisible(true);
    levelGrid->loadTexture(TextFormat::formatOne("ui/common/grid2/equip_quality_%d.png", quality).c_str());
    if (!glowName.empty() && (qualityGlowAbove = makeArmature(glowName)) != nullptr) {
        slotBg->addNode(qualityGlowAbove);
        qualityGlowAbove->getAnimation()->play("shang", -1, -1, -1, 10000);
    }
}

// Ignores a socket outside 0 to kSockets - 1. For a mode other than kGem the mode's own number
// completes the frame's file name, so the values of the modes are tied to the round_ textures. The
// gem texture is used by kGem alone; callers may pass null or an empty name with the others.
void RoleEquipmentGridItem::setMosaicMode(int socket, int mode, const char* gemTexture)
{
    if (socket < 0 || socket >= kSockets) {
        return;
    }
    socketModes[socket] = mode;
    gemIcons[socket]->setScale(kGemScale);
    if (mode == kGem) {
        socketFrames[socket]->loadTexture("ui/common/grid2/round_1.png");
        gemIcons[socket]->loadTexture(gemTexture ? gemTexture : "");
        gemIcons[socket]->setVisible(true);
        return;
    }
    socketFrames[socket]->loadTexture(TextFormat::formatOne("ui/common/grid2/round_%d.png", mode).c_str());
    gemIcons[socket]->setVisible(false);
}

// Switches the gem icons together with the frames, even those of sockets that hold no gem. It
// therefore has to run before setSockets, whose setMosaicMode calls hide the icons of locked and
// open sockets again.
void RoleEquipmentGridItem::setMosaicVisiable(bool visible)
{
    for (int socket = 0; socket < kSockets; ++socket) {
        socketFrames[socket]->setVisible(visible);
        gemIcons[socket]->setVisible(visible);
    }
}

void RoleEquipmentGridItem::setEquipFoucs(bool focused)
{
    focusFrame->setVisible(focused);
}

// Besides hiding the frame this ends the focus mode, so the next tap shows the piece's tips
// instead of choosing it.
void RoleEquipmentGridItem::inEquipUp()
{
    focusEnabled = false;
    focusFrame->setVisible(false);
}

// Takes the old arrow away before asking anything, so that an arrow disappears once its upgrade is
// done or no longer possible. It reads generalId, equipId and itemId, which must already be those
// of the piece now in the slot.
void RoleEquipmentGridItem::updateReminder()
{
    if (promoteArrow) {
        promoteArrow->removeFromParent();
        promoteArrow = nullptr;
    }
    AlertProxy* alerts = AlertProxy::getInstance();
    // Nothing asks for the gem inlay by itself: its arrow is what remains when isShowEquipArrow
    // says yes and the two questions below say no. A piece that can be strengthened and also take
    // a gem shows the strengthening arrow.
    if (workshopMode != 1 || !alerts->isShowEquipArrow(generalId, equipId, itemId)) {
        return;
    }
    // Quality upgrade before strengthening before gem inlay.
    const char* name = alerts->getEquipCanBeUpgradeQuality(generalId, equipId, itemId)    ? "Kejinjie_2015_6_18"
                       : alerts->getEquipCanBeStrengthenLevel(generalId, equipId, itemId) ? "Keqianghua_2015_6_18"
                                                                                          : "Kexiangqian_2015_6_18";
    if ((promoteArrow = makeArmature(name)) != nullptr) {
        promoteArrow->setPosition(VLPoint(90, 90));
        promoteArrow->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
        addNode(promoteArrow);
    }
}

// A tap first announces the piece and tells the guide, and then does one of two things: in focus
// mode it moves the focus, otherwise it opens the tips of the piece.
void RoleEquipmentGridItem::onRoleEquipHandle()
{
    // The ground pieces (tags 0 and 1) and empty slots of the leader do not count as pieces here,
    // so tapping them neither announces a selection nor moves the focus.
    const bool leaderPiece = isLeaderSlot && getTag() >= kFirstLeaderEquipTag && !itemId.empty();
    if (leaderPiece) {
        GeneralNotices::kToucheCellSelectRoleEquip.post(VLString::create(itemId));
        GoodsData* goods = GoodsData::getInstance();
        const pb::CharacterGoodsItemDef* item = goods->getCharacterGoods(itemId);
        const pb::GoodsTemplateDef* t = item ? goods->getGoodsTemplate(item->templateid()) : nullptr;
        // An item that is gone from the bag, or has no template, gives the keyword ending in 0.
        postGuideKeyword(TextFormat::formatOne("TOUCH_CHARACTER_EQUIP_CELL_%d", t ? t->secondtypeid() : 0).c_str());
    } else if (!isLeaderSlot) {
        GeneralNotices::kToucheCellSelectGeneralEquip.post(equipId);
    }
    postGuideKeyword("TOUCH_EQUIP_CELL");
    if (focusEnabled) {
        if (!isLeaderSlot || leaderPiece) {
            // RoleAvatarPanel::onFocusEquip answers this notice: it moves the frame to the slot
            // with this tag and takes over its piece as the current one.
            GeneralNotices::kFocusEquip.post(getTag());
        }
        GeneralNotices::kCurrentGeneralId.post(VLString::create(generalId));
        return;
    }
    // The leader's piece is known by its item id, a general's by owner and equipment id, so a
    // filled itemId decides which record is looked up. An item id not found in the bag shows no
    // tips and does not fall through to the equipment record.
    if (!itemId.empty()) {
        if (const pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(itemId)) {
            TipsManager::showHandleableItemTips(item);
        }
    } else if (const pb::CharacterEquipDef* piece = EquipProxy::getInstance()->getEquipInfo(generalId, equipId)) {
        TipsManager::showHandleableItemTips(piece);
    }
}

RoleAvatarPanel::~RoleAvatarPanel() = default;

// The suit button reads generalId when it is tapped, not when it is bound, so one binding serves
// every owner shown later.
bool RoleAvatarPanel::init()
{
    if (!Widget::init() || !layout.load("RoleAvatarPanel", "ui/role_attribute_item_2_2.json")) {
        return false;
    }
    addChild(layout.root());
    avatarBg = layout.find<ui::ImageView>("bg");
    ui::Widget* power = avatarBg ? layout.findIn<ui::Widget>(avatarBg, "power_bg_0") : nullptr;
    ui::Widget* name = avatarBg ? layout.findIn<ui::Widget>(avatarBg, "name_bg") : nullptr;
    if (!power || !name) {
        return false;
    }
    powerBg = dynamic_cast<ui::ImageView*>(power);
    powerText = layout.findIn<ui::LabelAtlas>(power, "power_text");
    roleName = layout.findIn<ui::Label>(name, "role_name");
    suitButton = layout.findIn<ui::Button>(avatarBg, "suit_btn");
    if (!powerBg || !powerText || !roleName || !suitButton ||
        !layout.onTap("suit_btn", [this] { ModelNotices::kShowEquipSuitView.post(VLString::create(generalId)); })) {
        return false;
    }
    // Only a starting place: RoleAttributePanel sets its own position and scale after create.
    setPosition(VLPoint(115, 100));
    return true;
}

void RoleAvatarPanel::onEnter()
{
    Widget::onEnter();
    openAllObservers();
}

void RoleAvatarPanel::onExit()
{
    removePanelAllObservers();
    Widget::onExit();
}

// Drops the earlier observations first, so that calling it again while they are still held does
// not run each handler twice.
void RoleAvatarPanel::openAllObservers()
{
    removePanelAllObservers();
    auto equip = [this](const pb::CharacterEquipDef* record) { updateEquip(record); };
    observations.push_back(GeneralNotices::kFocusEquip.observe([this](int tag) { onFocusEquip(tag); }));
    observations.push_back(ManagerNotices::kUpdatePlayerAvatarInfo.observe([this] { updatePlayerAvatarInfo(); }));
    observations.push_back(
        GeneralNotices::kFocusVisiable.observe([this](VLString* id) { onFocusVisiable(id ? id->getCString() : ""); }));
    for (const auto* notice : {&ModelNotices::kEquipStrengthenSucceed, &ModelNotices::kEquipInlayGemSucceed,
                               &ModelNotices::kEquipUnInlayGemSucceed, &ModelNotices::kEquipQualityUpgradeSucceed,
                               &ModelNotices::kEquipStrengthenGeneralEquip}) {
        observations.push_back(notice->observe(equip));
    }
    observations.push_back(ModelNotices::kUpdateAbilityPower.observe(
        [this](VLString* id) { updateGeneralPower(id ? id->getCString() : ""); }));
    observations.push_back(GeneralNotices::kInEquipUp.observe([this] { setGroundCellEnable(false); }));
    // An exchange of the leader's piece is told in two notices, first the id taken off and then
    // the id put on. The first is only remembered here; updateNewItemId compares it with the
    // current piece when the second arrives.
    observations.push_back(ModelNotices::kUpdatePlayerAvatarInfoOldItemId.observe([this](VLString* id) {
        if (workshopMode == 1) {
            replacedItemId = id ? id->getCString() : "";
        }
    }));
    observations.push_back(ModelNotices::kUpdatePlayerAvatarInfoNewItemId.observe([this](VLString* id) {
        if (workshopMode == 1) {
            updateNewItemId(id ? id->getCString() : "");
        }
    }));
}

void RoleAvatarPanel::removePanelAllObservers()
{
    observations.clear();
}

// Null for a tag whose slot was not made yet. Hidden slots are found too, so callers that loop
// over one kind may reach slots that are not on display.
RoleEquipmentGridItem* RoleAvatarPanel::slot(int tag)
{
    // Only slots count: the layout's root may carry a tag as low as theirs.
    VLArray* children = getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* found = dynamic_cast<RoleEquipmentGridItem*>(children->objectAtIndex(i));
        if (found && found->getTag() == tag) {
            return found;
        }
    }
    return nullptr;
}

RoleEquipmentGridItem* RoleAvatarPanel::slotFor(int tag, bool leader)
{
    RoleEquipmentGridItem* found = slot(tag);
    if (!found && (found = RoleEquipmentGridItem::create()) != nullptr) {
        // Copied when the slot is made and not again here, so the panel's workshopMode has to be
        // set before the first setInfo.
        found->workshopMode = workshopMode;
        found->setTag(tag);
        found->setPosition(slotPosition(leader ? tag : tag - kFirstGeneralTag, leader));
        addChild(found, kSlotDepth);
    }
    if (found) {
        found->isLeaderSlot = leader;
    }
    return found;
}

void RoleAvatarPanel::setInfo(const std::string& id)
{
    // Must come before the new id is stored: clearFocusEquip uses generalId to tell whether the
    // leader's or the general's slots carry the frame to be removed.
    clearFocusEquip();
    generalId = id;
    updateSuitLevel();
    if (generalId.empty()) {
        powerText->setStringValue(TextFormat::formatOne("%d", AbilityData::getInstance()->getCharPower()));
        roleName->setText(PlayerInfoData::getInstance()->getCharDef().charname());
        updatePlayerAvatarInfo();
        return;
    }
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    // An unknown id is still kept in generalId, but the panel is emptied so that the previous
    // owner's pieces do not appear under it. The next setInfo with a known owner shows the figure
    // and slots again.
    if (!t) {
        VLLog("RoleAvatarPanel::setInfo: no general or template for %s", generalId.c_str());
        showNothing();
        return;
    }
    powerText->setStringValue(TextFormat::formatOne("%d", AbilityData::getInstance()->getGeneralPower(generalId)));
    roleName->setText(t->name());
    if (leaderAvatar) {
        leaderAvatar->setVisible(false);
    }
    // One portrait is made for all generals and only its texture changes; updatePlayerAvatarInfo
    // hides it when the leader returns.
    if (!generalPortrait) {
        generalPortrait = ui::ImageView::create();
        generalPortrait->setPosition(kFigurePosition);
        generalPortrait->setScale(kPortraitScale);
        addChild(generalPortrait);
    }
    generalPortrait->setVisible(true);
    generalPortrait->loadTexture(TextFormat::formatOne("Common/%savatar.png", t->resource()).c_str());
    for (int at = 0; at < kGeneralSlots; ++at) {
        setGeneralSlot(at, ((*t).*kGeneralFields[at])());
    }
    for (int tag = 0; tag < kLeaderSlots; ++tag) {
        if (RoleEquipmentGridItem* leaderSlot = slot(tag)) {
            leaderSlot->setVisible(false);
        }
    }
}

// Runs through the tags of both kinds, since either may have been on display. Tags between the two
// ranges find no slot and are skipped, as are slots not made yet.
void RoleAvatarPanel::showNothing()
{
    powerText->setStringValue("");
    roleName->setText("");
    for (VLNode* figure : {static_cast<VLNode*>(leaderAvatar), static_cast<VLNode*>(generalPortrait)}) {
        if (figure) {
            figure->setVisible(false);
        }
    }
    for (int tag = 0; tag < kFirstGeneralTag + kGeneralSlots; ++tag) {
        if (RoleEquipmentGridItem* s = slot(tag)) {
            s->setVisible(false);
        }
    }
}

// The picture comes from the equipment's template, while level, quality and sockets come from the
// general's own record of it. A piece without a record therefore still shows its icon, with no
// level number.
void RoleAvatarPanel::setGeneralSlot(int at, int equipTemplateId)
{
    RoleEquipmentGridItem* s = slotFor(kFirstGeneralTag + at, false);
    if (!s) {
        return;
    }
    s->setVisible(true);
    const pb::EquipTemplateDef* t = EquipData::getInstance()->getEquipTemplate(equipTemplateId);
    const pb::CharacterEquipDef* record =
        t ? EquipProxy::getInstance()->getEquipInfo(generalId, t->equipid()) : nullptr;
    if (record) {
        s->setLevel(record->strengthenlevel());
        s->setLevelGrid(record->quality());
        setSockets(s, *record);
    } else {
        s->setLevel(0);
    }
    if (!t) {
        s->setLevelGrid(0);
        return;
    }
    s->equipId = t->equipid();
    s->generalId = generalId;
    s->icon()->loadTexture(TextFormat::formatOne("item/toumuzhuangbei/%s.png", t->resource()).c_str());
    s->icon()->setVisible(true);
    s->icon()->setScale(kEquipIconScale);
    // Comes last because the reminder asks about the equipId and generalId stored just above.
    s->updateReminder();
}

// Does nothing while a general is shown, so the avatar notice may arrive at any time. Otherwise it
// refills the leader's slots, hides what belongs to generals, dresses the figure and settles which
// piece is current.
void RoleAvatarPanel::updatePlayerAvatarInfo()
{
    if (!generalId.empty()) {
        return;
    }
    // setLeaderSlot reports through these two: candidate ends as the item of the highest equipment
    // tag that is worn, and currentSeen tells whether the remembered piece turned up among them.
    std::string candidate;
    bool currentSeen = false;
    const pb::AvatarInfo& avatar = PlayerInfoData::getInstance()->getAvatarInfo();
    for (int tag = 0; tag < kLeaderSlots; ++tag) {
        setLeaderSlot(tag, (avatar.*kLeaderFields[tag])(), candidate, currentSeen);
    }
    for (int at = 0; at < kGeneralSlots; ++at) {
        if (RoleEquipmentGridItem* generalSlot = slot(kFirstGeneralTag + at)) {
            generalSlot->setVisible(false);
        }
    }
    if (generalPortrait) {
        generalPortrait->setVisible(false);
    }
    // The figure is made when the leader is first shown and kept, hidden while a general is on
    // display. If it cannot be made, the slots still work without it.
    if (!leaderAvatar && (leaderAvatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE)) != nullptr) {
        leaderAvatar->setPosition(kFigurePosition);
        addNode(leaderAvatar, 0);
    }
    if (leaderAvatar) {
        leaderAvatar->setVisible(true);
        leaderAvatar->setCharacterGender(PlayerInfoData::getInstance()->getCharDef().gender());
        leaderAvatar->setCharacterAvatarInfo(&avatar);
    }
    // A remembered piece that is no longer worn gives way to the last one found: with pieces at
    // tags 2 and 6 and the old one gone, the piece at tag 6 becomes current. With nothing worn the
    // id becomes empty.
    if (!currentSeen) {
        currentItemId = candidate;
    }
    if (workshopMode == 1) {
        updateEquip(currentItemId, currentEquipId);
    }
}

void RoleAvatarPanel::setLeaderSlot(int tag, const std::string& wornItemId, std::string& candidate, bool& currentSeen)
{
    RoleEquipmentGridItem* s = slotFor(tag, true);
    if (!s) {
        return;
    }
    s->setVisible(true);
    if (workshopMode == 1) {
        s->onEquipUp();
    }
    // The ground pieces have no sockets.
    s->setMosaicVisiable(tag >= kFirstLeaderEquipTag);
    GoodsData* goods = GoodsData::getInstance();
    const pb::CharacterGoodsItemDef* item = wornItemId.empty() ? nullptr : goods->getCharacterGoods(wornItemId);
    if (item) {
        const pb::CharacterEquipDef* record = EquipProxy::getInstance()->getEquipInfo(item->itemid());
        if (record) {
            setSockets(s, *record);
        }
        s->itemId = item->itemid();
        // Ground pieces never become the candidate, as the workshop's focus starts at
        // kFirstLeaderEquipTag.
        if (tag >= kFirstLeaderEquipTag) {
            candidate = item->itemid();
        }
        if (candidate == currentItemId) {
            currentSeen = true;
        }
        if (const pb::GoodsTemplateDef* t = goods->getGoodsTemplate(item->templateid())) {
            s->icon()->loadTexture(TextFormat::formatOne("%s.png", t->resource()).c_str());
        }
        s->icon()->setVisible(true);
        ViewManager::autoFit(s->icon(), kItemIconBox);
        if (record && tag >= kFirstLeaderEquipTag) {
            s->setLevelGrid(record->quality());
            s->setLevel(record->strengthenlevel());
        } else {
            s->setLevel(0);
        }
    } else {
        s->setMosaicVisiable(false);
        for (int socket = 0; socket < RoleEquipmentGridItem::kSockets; ++socket) {
            s->setMosaicMode(socket, RoleEquipmentGridItem::kLocked, nullptr);
        }
        s->setLevelGrid(0);
        s->setLevel(0);
        s->icon()->setVisible(false);
        // The empty id is what marks the slot as empty: onFocusVisiable passes over it, and a tap
        // on it selects nothing.
        s->itemId.clear();
    }
    // The leader's pieces are told apart by itemId alone, so the two fields that name a general's
    // piece are reset before the reminder reads them.
    s->equipId = 0;
    s->generalId.clear();
    s->updateReminder();
}

// Answers the workshop's success notices by redrawing the one slot that holds the piece, matched
// by equipment id for a general and by item id for the leader.
void RoleAvatarPanel::updateEquip(const pb::CharacterEquipDef* record)
{
    if (!record) {
        return;
    }
    const bool general = !generalId.empty();
    const int first = general ? kFirstGeneralTag : 0;
    const int count = general ? kGeneralSlots : kLeaderSlots;
    for (int tag = first; tag < first + count; ++tag) {
        RoleEquipmentGridItem* s = slot(tag);
        if (s && (general ? s->equipId == record->equipid() : s->itemId == record->itemid())) {
            s->setLevelGrid(record->quality());
            s->setLevel(record->strengthenlevel());
            s->updateReminder();
            setSockets(s, *record);
            break;
        }
    }
    // Done even when no slot matched.
    updateGeneralPower(generalId);
    updateSuitLevel();
}

// Puts the focus frame on the given piece and takes it from the others of its kind. A filled item
// id means the leader, and then focusEquipId is not looked at. If no slot holds the piece, no
// frame shows and the current ids stay as they were.
void RoleAvatarPanel::updateEquip(const std::string& focusItemId, int focusEquipId)
{
    const bool leader = !focusItemId.empty();
    const int first = leader ? kFirstLeaderEquipTag : kFirstGeneralTag;
    const int last = leader ? kLeaderSlots : kFirstGeneralTag + kGeneralSlots;
    for (int tag = first; tag < last; ++tag) {
        RoleEquipmentGridItem* s = slot(tag);
        // setInfo makes all slots of a kind in one pass, so the first missing one means that this
        // kind was not shown yet.
        if (!s) {
            break;
        }
        s->onEquipUp();
        const bool match = leader ? s->itemId == focusItemId : s->equipId == focusEquipId;
        s->setEquipFoucs(match);
        if (match && leader) {
            currentItemId = focusItemId;
        } else if (match) {
            currentEquipId = focusEquipId;
        }
    }
}

// Not a plain getter: for the leader it refills the slots first, so that an id taken off in the
// meantime is replaced before it is returned. While a general is shown the stored id comes back
// unchanged.
std::string RoleAvatarPanel::getCurrentItemId()
{
    updatePlayerAvatarInfo();
    return currentItemId;
}

// Grays the ground pieces, then picks a first focus, provided that the notice and the panel agree
// on leader or general. The first filled slot in the focus order wins: with tag 6 empty and a
// piece at tag 7, tag 7 is taken. If none is filled, nothing is posted.
void RoleAvatarPanel::onFocusVisiable(const std::string& shownId)
{
    setGroundCellEnable(true);
    if (generalId.empty() && shownId.empty()) {
        for (int tag : kLeaderFocusOrder) {
            RoleEquipmentGridItem* s = slot(tag);
            if (s && !s->itemId.empty()) {
                GeneralNotices::kFocusEquip.post(tag);
                GeneralNotices::kSelectRolelEquip.post(VLString::create(s->itemId));
                if (currentItemId.empty()) {
                    currentItemId = s->itemId;
                }
                currentEquipId = 0;
                return;
            }
        }
    } else if (!generalId.empty() && !shownId.empty()) {
        for (int tag : kGeneralFocusOrder) {
            RoleEquipmentGridItem* s = slot(tag);
            if (s && s->equipId != -1) {
                GeneralNotices::kFocusEquip.post(tag);
                GeneralNotices::kSelectGeneralEquip.post(s->equipId);
                currentEquipId = s->equipId;
                currentItemId.clear();
                return;
            }
        }
    }
}

// The tag alone tells the kind, leader below kFirstGeneralTag. The matching slot gets the frame
// and every other slot of that kind loses it; the other kind is left alone.
void RoleAvatarPanel::onFocusEquip(int tag)
{
    const bool leader = tag < kFirstGeneralTag;
    const int first = leader ? 0 : kFirstGeneralTag;
    const int last = leader ? kLeaderSlots : kFirstGeneralTag + kGeneralSlots;
    for (int each = first; each < last; ++each) {
        RoleEquipmentGridItem* s = slot(each);
        if (!s) {
            break;
        }
        s->setEquipFoucs(each == tag);
        if (each != tag) {
            continue;
        }
        // The panel's owner follows the focused slot, and just one of the two ids names the piece:
        // a leader's piece leaves currentEquipId at 0, a general's leaves currentItemId empty.
        if (leader) {
            currentItemId = s->itemId;
            currentEquipId = 0;
            generalId.clear();
        } else {
            currentEquipId = s->equipId;
            generalId = s->generalId;
            currentItemId.clear();
        }
    }
}

// Removes only the frames. The current ids stay, so that in the workshop updatePlayerAvatarInfo
// can put the frame back on the remembered piece.
void RoleAvatarPanel::clearFocusEquip()
{
    const bool leader = generalId.empty();
    const int first = leader ? 0 : kFirstGeneralTag;
    const int last = leader ? kLeaderSlots : kFirstGeneralTag + kGeneralSlots;
    for (int tag = first; tag < last; ++tag) {
        if (RoleEquipmentGridItem* s = slot(tag)) {
            s->setEquipFoucs(false);
        }
    }
}

// Despite the name, true grays the two ground slots and false restores them: onFocusVisiable
// passes true, the kInEquipUp notice false.
void RoleAvatarPanel::setGroundCellEnable(bool gray)
{
    for (int tag : {0, 1}) {
        if (RoleEquipmentGridItem* s = slot(tag)) {
            EffectManager::grayComponent(static_cast<ui::Widget*>(s), gray);
        }
    }
}

// The picture's number is never below 1: a general at suit level 0, or one not found, shows
// suit_level_1.png, and level 3 shows suit_level_3.png.
void RoleAvatarPanel::updateSuitLevel()
{
    int level = PlayerInfoData::getInstance()->getCharDef().suitlevel();
    if (!generalId.empty()) {
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
        level = general && general->suitlevel() > 0 ? general->suitlevel() : 0;
    }
    if (auto* image = layout.findIn<ui::ImageView>(suitButton, "suit_level")) {
        image->loadTexture(TextFormat::formatOne("ui/common/ico2/suit_level_%d.png", std::max(level, 1)).c_str());
    }
}

void RoleAvatarPanel::updateGeneralPower(const std::string& id)
{
    // Power notices arrive for any owner, and only those for the one on display may change the
    // text. The empty id matches when the leader is shown.
    if (id != generalId) {
        return;
    }
    powerText->setStringValue(TextFormat::formatOne("%d", id.empty()
                                                              ? AbilityData::getInstance()->getCharPower()
                                                              : AbilityData::getInstance()->getGeneralPower(id)));
}

// If "a" was current and "a" is exchanged for "b", then "b" becomes current; if another piece was
// exchanged, the current one stays. This must run before updatePlayerAvatarInfo redraws the slots,
// which would no longer find "a" worn and would already have fallen back to its candidate.
void RoleAvatarPanel::updateNewItemId(const std::string& newItemId)
{
    if (replacedItemId != currentItemId) {
        return;
    }
    // The piece exchanged in the same place stays the one the workshop works on.
    currentItemId = newItemId;
    GeneralNotices::kSelectRolelEquip.post(VLString::create(newItemId));
}
