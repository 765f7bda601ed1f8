/*
 * Fills the cards of the generals list and groups up to three of them in a row. The group creates
 * a card the first time its tag is filled, then reuses it, treating a hidden card as a free place.
 * A card works from one template id: 0 is the leader, a positive id a general, owned or not, and
 * kEmpty a cleared card. That id drives the drawing, the red point and what a tap does: activate
 * the general, open its panel, or show where its pieces come from. Notices heard while on the
 * scene redraw the parts they affect.
 */
#include "view/general/RoleListItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "base/ViewDepths.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "tips/MaterialAcquisitionApproachView.h"
#include "utils/TextFormat.h"
#include "view/general/GeneralNotices.h"

using namespace vela;
using vela::ui::TouchEventType;

namespace {

constexpr float kPressScale = 1.02f;
// The widths, in layout units, to which icons and frames are scaled whatever the size of their
// picture; the frame is 4 wider than the icon.
constexpr float kEquipIconSize = 35;
constexpr float kEquipGridSize = 39;
// Indexed by tag minus 1, so tag 2 lies at (-200, -87); there is no place for a tag outside 1 to
// 3.
const VLPoint kCardPositions[] = {VLPoint(-600, -87), VLPoint(-200, -87), VLPoint(200, -87)};

// The six equipment ids of a template, in slot order.
std::array<int, RoleListItem::kEquipSlots> equipIdsOf(const pb::GeneralTemplateDef2& t)
{
    // The order must match the avatar items listed in showPlayerInfo, so that a slot holds the
    // same kind of piece on the leader's card and on a general's.
    return {t.headequipid(),          t.facedecoratorequipid(), t.clothesequipid(),
            t.backdecoratorequipid(), t.hairequipid(),          t.faceexpressionequipid()};
}

}  // namespace

RoleListItem::~RoleListItem() = default;

bool RoleListItem::init()
{
    // The size is read before the layout is loaded, so the root is placed by the size the widget
    // had then, not by kWidth and kHeight set further down.
    const VLSize origin = getSize();
    ui::Widget* root = Widget::init() ? layout.loadInto(this, "RoleListItem", "ui/role_list_item.json") : nullptr;
    if (!root) {
        return false;
    }
    root->setPosition(VLPoint(origin.width / 2, origin.height / 2));
    bg = layout.find<ui::ImageView>("bg");
    activationButton = layout.find<ui::ImageView>("role_activation_bg");
    progressBg = layout.find<ui::ImageView>("progress_bg");
    progressBar = layout.find<ui::LoadingBar>("progress");
    battleMark = layout.find<ui::ImageView>("battle");
    nameLabel = layout.find<ui::Label>("role_name");
    levelLabel = layout.find<ui::Label>("level_text");
    typeIcon = layout.find<ui::ImageView>("role_ico_img");
    qualityGrid = layout.find<ui::ImageView>("role_quality_grid");
    starImage = layout.find<ui::ImageView>("role_star");
    headImage = layout.find<ui::ImageView>("role_head");
    // The other methods use these pointers unchecked, so one missing widget fails the whole card.
    // The slots are bound last, once all the rest was found.
    if (!bg || !activationButton || !progressBg || !progressBar || !battleMark || !nameLabel || !levelLabel ||
        !typeIcon || !qualityGrid || !starImage || !headImage || !bindSlots()) {
        return false;
    }
    battleMark->setVisible(false);
    bg->setTouchEnabled(true);
    TouchRelay::listen(bg, this, [this](VLObject*, TouchEventType type) { onTouchBg(type); });
    TouchRelay::listen(activationButton, this, [this](VLObject*, TouchEventType type) {
        if (type == ui::TOUCH_EVENT_ENDED && clickEnable) {
            activate();
        }
    });
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(kWidth, kHeight));
    // The resting place is kept once, so that press can reckon each shift from it and repeated
    // presses do not add up.
    bgPosition = bg->getPosition();
    remindFlag = std::make_unique<BaseRemindFlagDelegate>(this, VLPoint(385, 160));
    return true;
}

bool RoleListItem::bindSlots()
{
    for (int n = 0; n < kEquipSlots; ++n) {
        const std::string name = "equip_" + std::to_string(n);
        EquipSlot& slot = slots[n];
        slot.slot = layout.find<ui::Widget>(name.c_str());
        if (!slot.slot) {
            return false;
        }
        // The parts have the same names in every slot, so they are looked up inside their own slot
        // and not in the whole layout.
        slot.icon = layout.findIn<ui::ImageView>(slot.slot, "equip_bg");
        slot.grid = layout.findIn<ui::ImageView>(slot.slot, "equip_grid");
        slot.add = layout.findIn<ui::Widget>(slot.slot, "add");
        slot.number = layout.findIn<ui::LabelAtlas>(slot.slot, "number");
        if (!slot.icon || !slot.grid || !slot.add || !slot.number) {
            return false;
        }
    }
    return true;
}

void RoleListItem::onEnter()
{
    Widget::onEnter();
    // An exit notice posted while the card was off the scene was not heard; a count left over from
    // then would block taps on the background for good.
    openPanelCount = 0;
    auto remain = [this] { updateRemain(); };
    observations.push_back(GeneralNotices::kRoleAttributeExit.observe([this] {
        // Every card on the scene hears this notice, also those that opened no panel, so the count
        // must stop at 0: a negative one would block taps just as a positive one does.
        if (openPanelCount > 0) {
            --openPanelCount;
        }
    }));
    observations.push_back(ModelNotices::kUpgradeCharacterSkillSucceed.observe([this](int) { updateRemain(); }));
    observations.push_back(ManagerNotices::kUpdateRemindFlagState.observe(remain));
    observations.push_back(GeneralNotices::kChangeUsingSkill.observe(remain));
    observations.push_back(ManagerNotices::kGeneralUpgradeSkill.observe([this](VLString*) { updateRemain(); }));
    // A piece's quality rose (the workshop may lie over the list): the card of its owner shows its slots anew.
    observations.push_back(ModelNotices::kEquipQualityUpgradeSucceedGeneralId.observe([this](VLString* id) {
        // Every card hears the notice and only the owner's redraws. The battle mark and the red
        // point are left as they are.
        if (id && shownOwnerIs(id->getCString())) {
            generalTemplateId == 0 ? showPlayerInfo() : showGeneralInfo();
        }
    }));
    observations.push_back(ModelNotices::kUpdateGeneralAideItem.observe([this](const SetAideInfo*) {
        // Setting an aide can change the mark of more than one general, so each filled card is set
        // anew, whoever the notice is about.
        if (generalTemplateId != kEmpty) {
            setRoleInfo(generalTemplateId);
        }
    }));
}

void RoleListItem::onExit()
{
    observations.clear();
    Widget::onExit();
}

void RoleListItem::setRoleInfo(int templateId)
{
    // Stored first, because the show methods and updateRemain read the id from the member.
    generalTemplateId = templateId;
    GeneralData2* generals = GeneralData2::getInstance();
    if (templateId != 0) {
        showGeneralInfo();
        // A nonzero result marks the general as an aide: the mark then shows even if the general
        // is not itself in battle, and the aide picture wins over the battle one.
        const int master = generals->getGeneralTempId(templateId);
        setBattleState(master != 0 || generals->isGeneralJoinBattle(templateId), master != 0);
    } else {
        showPlayerInfo();
        setBattleState(true, false);
    }
    updateRemain();
}

// The leader's card answers to the empty id, an owned general's card to its general's id; an empty or
// unowned card to none.
bool RoleListItem::shownOwnerIs(const std::string& id) const
{
    if (generalTemplateId == 0) {
        return id.empty();
    }
    // Looked up at each call, so a card whose general was activated after it was drawn already
    // answers to the new id.
    const pb::CharacterGeneralDef2* owned =
        generalTemplateId == kEmpty ? nullptr : GeneralData2::getInstance()->getCharacterGeneral(generalTemplateId);
    return owned && owned->generalid() == id;
}

void RoleListItem::showGeneralInfo()
{
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::GeneralTemplateDef2* generalTemplate = generals->getGeneralTemplate(generalTemplateId);
    if (!generalTemplate) {
        return;
    }
    const pb::CharacterGeneralDef2* owned = generals->getCharacterGeneral(generalTemplateId);
    if (owned) {
        // A need of -1 means there is nothing to activate and hides both the bar and the button.
        setActivationProgress(1, -1);
        setRoleLevel(owned->level());
        setRoleStarLevel(owned->starlevel());
    } else {
        const int pieces = GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(
            generalTemplate->activategoodstemplateid(), true);
        // The piece count is written into the same label as the level. The setRoleLevel(0) that
        // follows leaves the label alone, so the count stays readable.
        setActivationProgress(pieces, generalTemplate->activategoodstemplatecount());
        setRoleLevel(0);
        setRoleStarLevel(0);
    }
    // Decides what a tap does when the activation button is hidden: an owned general opens its
    // panel, another leads to the sources of its pieces.
    itemTouchEnable = owned != nullptr;
    setRoleName(generalTemplate->name());
    setRoleType(generalTemplate->type());
    setRoleQuality(generalTemplate->quality());
    setRoleHead(TextFormat::formatOne("Common/%sico.png", generalTemplate->resource()));
    const std::string ownedId = owned ? owned->generalid() : "";
    const auto equipIds = equipIdsOf(*generalTemplate);
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        if (owned) {
            setGeneralEquip(slot, ownedId, equipIds[slot]);
        } else {
            // Hides the whole slot, not just its parts; setGeneralEquip and setPlayerEquip show it
            // again when the card is reused.
            slots[slot].slot->setVisible(false);
        }
    }
}

void RoleListItem::showPlayerInfo()
{
    PlayerInfoData* player = PlayerInfoData::getInstance();
    const pb::CharDef& record = player->getCharDef();
    setActivationProgress(1, -1);
    setRoleName(record.charname());
    setRoleType(0);
    setRoleQuality(player->getCharacterQuality(-1));
    setRoleLevel(record.level());
    setRoleStarLevel(record.starlevel());
    setRoleHead(record.gender() == 1 ? "Common/boy_avatar.png" : "Common/girl_avatar.png");
    const pb::AvatarInfo& avatar = player->getAvatarInfo();
    // Same slot order as equipIdsOf: head, face, clothes, back, hair, expression.
    const std::string items[] = {avatar.hat(),         avatar.facetrinket(), avatar.clothes(),
                                 avatar.backtrinket(), avatar.hair(),        avatar.faceexpression()};
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        setPlayerEquip(slot, items[slot]);
    }
    itemTouchEnable = true;
}

void RoleListItem::clearInfo()
{
    // With this id the card ignores background taps, answers to no owner and skips the aide
    // notice, until setRoleInfo gives it a new one.
    generalTemplateId = kEmpty;
    setActivationProgress(1, -1);
    setRoleName("");
    setRoleType(0);
    setRoleQuality(0);
    setRoleStarLevel(0);
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        clearEquipInfo(slot);
    }
    // Hiding is what makes the group count this place as free; setItemInfo shows the card again.
    setVisible(false);
}

void RoleListItem::clearEquipInfo(int slot)
{
    EquipSlot& s = slots[slot];
    s.icon->setVisible(false);
    s.grid->setVisible(false);
    s.add->setVisible(false);
    s.number->setVisible(false);
}

void RoleListItem::setRoleName(const std::string& text)
{
    nameLabel->setText(text);
}

void RoleListItem::setRoleType(int type)
{
    typeIcon->setVisible(type != 0);
    if (type != 0) {
        typeIcon->loadTexture(TextFormat::formatOne("ui/common/ico2/general_%d_ico.png", type).c_str());
    }
}

void RoleListItem::setRoleQuality(int quality)
{
    qualityGrid->loadTexture(TextFormat::formatOne("ui/common/grid2/quality%d_grid_border_big.png", quality).c_str());
}

void RoleListItem::setRoleLevel(int level)
{
    // Zero means no level to show and must not overwrite the label, which may hold the piece
    // count.
    if (level != 0) {
        levelLabel->setText(LanguageManager::translate("ROLE_LEVEL", level));
    }
}

void RoleListItem::setRoleStarLevel(int star)
{
    starImage->setVisible(star > 0);
    if (star > 0) {
        starImage->loadTexture(TextFormat::formatOne("ui/common/ico2/role_list_star_%d.png", star).c_str());
    }
}

void RoleListItem::setRoleHead(const std::string& file)
{
    headImage->loadTexture(file.c_str());
    headImage->setScale(1.0f);
}

void RoleListItem::setBattleState(bool visible, bool isAide)
{
    battleMark->setVisible(visible);
    battleMark->loadTexture(isAide ? "ui/aide_item/aide.png" : "ui/common/number2/role_list_battle.png");
}

void RoleListItem::enableGray(bool enable)
{
    if (!enable) {
        EffectManager::enableComponent(headImage, false, false, true);
        EffectManager::enableComponent(qualityGrid, false, false, true);
    }
}

void RoleListItem::setGeneralEquip(int slot, const std::string& ownedId, int equipId)
{
    slots[slot].slot->setVisible(true);
    const pb::EquipTemplateDef* equip = EquipData::getInstance()->getEquipTemplate(equipId);
    // The picture comes from the equipment template, but quality and level from the owner's record
    // of the piece. Without a record both are 0, which leaves the icon with neither frame nor
    // number.
    const pb::CharacterEquipDef* piece = EquipProxy::getInstance()->getEquipInfo(ownedId, equipId);
    const std::string icon = equip ? equip->resource() : "";
    // A slot without equipment shows no icon rather than asking for a file of no name.
    setEquipInfo(slot, icon.empty() ? "" : TextFormat::formatOne("item/toumuzhuangbei/%s.png", icon),
                 piece ? piece->quality() : 0, piece ? piece->strengthenlevel() : 0);
}

void RoleListItem::setPlayerEquip(int slot, const std::string& itemId)
{
    slots[slot].slot->setVisible(true);
    GoodsData* goods = GoodsData::getInstance();
    const pb::CharacterGoodsItemDef* item = goods->getCharacterGoods(itemId);
    const pb::GoodsTemplateDef* goodsTemplate = item ? goods->getGoodsTemplate(item->templateid()) : nullptr;
    const pb::CharacterEquipDef* piece = EquipProxy::getInstance()->getEquipInfo(itemId);
    const int quality = piece ? piece->quality() : 0;
    const int level = piece ? piece->strengthenlevel() : 0;
    // Quality and level are passed on only with a picture, so an empty or unknown item leaves the
    // slot blank, with no frame around nothing.
    if (goodsTemplate && !goodsTemplate->resource().empty()) {
        setEquipInfo(slot, TextFormat::formatOne("%s.png", goodsTemplate->resource()), quality, level);
    } else {
        setEquipInfo(slot, "", 0, 0);
    }
}

void RoleListItem::setEquipInfo(int slot, const std::string& file, int quality, int strengthenLevel)
{
    EquipSlot& s = slots[slot];
    const bool hasIcon = !file.empty();
    if (hasIcon) {
        s.icon->loadTexture(file.c_str());
        const float width = s.icon->getContentSize().width;
        // Scaled by width after loading, since each picture may differ in size: one 70 wide gets
        // 35 / 70 = 0.5. A width of 0 would divide by zero, so it keeps scale 1.
        s.icon->setScale(width > 0 ? kEquipIconSize / width : 1.0f);
    }
    s.icon->setVisible(hasIcon);
    s.grid->setVisible(quality > 0);
    if (quality > 0) {
        s.grid->loadTexture(TextFormat::formatOne("ui/common/grid2/equip_quality_%d.png", quality).c_str());
        const float width = s.grid->getContentSize().width;
        s.grid->setScale(width > 0 ? kEquipGridSize / width : 1.0f);
    }
    const bool strengthened = strengthenLevel > 0;
    s.number->setVisible(strengthened);
    s.add->setVisible(strengthened);
    if (strengthened) {
        const bool twoDigits = strengthenLevel >= 10;
        // Both parts move 9 to the left for a second digit and stay 11 apart: level 7 puts them at
        // 0 and 11, level 12 at -9 and 2.
        s.add->setPositionX(twoDigits ? -9 : 0);
        s.number->setPositionX(twoDigits ? 2 : 11);
        static_cast<ui::LabelAtlas*>(s.number)->setStringValue(TextFormat::formatOne("%d", strengthenLevel));
    }
}

void RoleListItem::setActivationProgress(int count, int need)
{
    // The level label is not touched here, so the caller's level text stands.
    if (need < 0) {
        activationButton->setVisible(false);
        activationButton->setTouchEnabled(false);
        progressBg->setVisible(false);
        return;
    }
    // The fraction is cut off, so 199 of 200 gives 99 and not 100. Only a count that reaches the
    // need gives 100: 25 of 20 would be 125 and is brought down to 100, and a need of 0 counts as
    // complete.
    int percent = need >= 1 ? static_cast<int>(static_cast<double>(count) / need * 100.0) : 100;
    if (count >= need) {
        percent = 100;
    }
    progressBg->setVisible(true);
    levelLabel->setText(LanguageManager::translate("ROLE_PIECES", count, need));
    progressBar->setPercent(percent);
    const bool complete = percent == 100;
    // A refill may find the fade of an earlier one still running. It is stopped and the opacity
    // put back to full first, so that fades do not pile up or leave the button half faded.
    activationButton->stopAllActions();
    activationButton->setOpacity(255);
    activationButton->setVisible(complete);
    activationButton->setTouchEnabled(complete);
    if (complete) {
        EffectManager::fadeTarget(activationButton, 1.0f, -1, 128, 255);
    }
}

bool RoleListItem::isActivationShown() const
{
    return activationButton->isVisible();
}

void RoleListItem::updateRemain()
{
    AlertProxy* alerts = AlertProxy::getInstance();
    bool red = false;
    // An unowned general has no id to ask about and a cleared card matches neither branch, so both
    // end with the flag off. The leader is asked for by the empty id and has two fashion checks of
    // its own.
    if (generalTemplateId > 0) {
        if (const pb::CharacterGeneralDef2* owned =
                GeneralData2::getInstance()->getCharacterGeneral(generalTemplateId)) {
            red = alerts->isUpgradeSkill(owned->generalid()) || alerts->isGeneralUpgradeStar(owned->generalid());
        }
    } else if (generalTemplateId == 0) {
        red = alerts->isHasNewFashion() || alerts->isUpgradeSkill("") || alerts->isGeneralUpgradeStar("") ||
              alerts->isEquipFashion();
    }
    remindFlag->showRemindFlag(red);
}

void RoleListItem::press(bool pressed)
{
    setScale(pressed ? kPressScale : 1.0f);
    if (!pressed) {
        bg->setPosition(bgPosition);
        return;
    }
    const VLSize size = getSize();
    // Moves the background left and down by half of what the scale adds. If the size and kWidth
    // were both 400, the pressed width would be 408 and the shift 4.
    bg->setPosition(VLPoint(bgPosition.x - (size.width * kPressScale - kWidth) / 2,
                            bgPosition.y - (size.height * kPressScale - kHeight) / 2));
}

void RoleListItem::activate()
{
    postGuideKeyword("TOUCH_ROLE_ACTIVATION_ITEM");
    // The piece count is not checked here: both callers rely on the button being shown, and
    // setActivationProgress shows it only when the pieces suffice.
    GeneralProxy2::getInstance()->sendActivationGeneral(generalTemplateId);
}

void RoleListItem::onTouchBg(TouchEventType type)
{
    // After a tap has opened a panel, further touches are dropped until kRoleAttributeExit brings
    // the count back to 0.
    if (!clickEnable || openPanelCount != 0 || generalTemplateId == kEmpty) {
        return;
    }
    if (type == ui::TOUCH_EVENT_BEGAN) {
        press(true);
        return;
    }
    // Reached by every event but the first touch, so a move or a cancel also ends the pressed
    // look; only a touch that ends on the card goes on to act.
    press(false);
    if (type != ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // Tested first, since a general ready for activation is still unowned and would otherwise fall
    // through to the piece sources.
    if (activationButton->isVisible()) {
        activate();
    } else if (itemTouchEnable) {
        // Counted before posting, so that an exit notice sent while the post is still running
        // finds the count already raised.
        ++openPanelCount;
        GeneralNotices::kShowGeneralInfoPanel.post(generalTemplateId);
    } else {
        const pb::GeneralTemplateDef2* generalTemplate =
            GeneralData2::getInstance()->getGeneralTemplate(generalTemplateId);
        pb::GoodsTemplateDef* piece =
            generalTemplate ? GoodsData::getInstance()->getGoodsTemplate(generalTemplate->activategoodstemplateid())
                            : nullptr;
        if (!piece) {
            return;
        }
        // A pop-up over the full-screen list, on whichever scene the list lies.
        VLScene* running = VLDirector::sharedDirector()->getRunningScene();
        if (MaterialAcquisitionApproachView* sources =
                running ? MaterialAcquisitionApproachView::create(piece, generalTemplateId) : nullptr) {
            running->addChild(sources, ViewDepths::kPopup.zOrder);
        }
    }
}

bool RoleListItemGroup::init()
{
    if (!Widget::init()) {
        return false;
    }
    setSize(VLSize(410, 175));
    ignoreContentAdaptWithSize(false);
    return true;
}

RoleListItem* RoleListItemGroup::getItem(int tag) const
{
    // The cast yields null both when no child has the tag and when the child is not a card, so
    // callers need one check only.
    return dynamic_cast<RoleListItem*>(const_cast<RoleListItemGroup*>(this)->getChildByTag(tag));
}

bool RoleListItemGroup::isItemEmpty(int tag) const
{
    RoleListItem* card = getItem(tag);
    // A place never filled and a card that was hidden count alike as free.
    return !card || !card->isVisible();
}

bool RoleListItemGroup::isCanAddItem() const
{
    return isItemEmpty(1) || isItemEmpty(2) || isItemEmpty(3);
}

void RoleListItemGroup::setItemInfo(int tag, int templateId)
{
    RoleListItem* card = getItem(tag);
    // A negative id frees the place but keeps the card for reuse, and creates none where there was
    // none.
    if (templateId < 0) {
        if (card) {
            card->setVisible(false);
        }
        return;
    }
    if (!card) {
        card = RoleListItem::create();
        if (!card) {
            return;
        }
        card->setTag(tag);
        // The tag must be 1 to 3 here, as it picks the position.
        card->setPosition(kCardPositions[tag - 1]);
        addChild(card);
    }
    // Filled before it is shown, so a reused card does not appear with its former general.
    card->setRoleInfo(templateId);
    card->setVisible(true);
}

void RoleListItemGroup::clearItemInfo()
{
    for (int tag = 1; tag <= kCards; ++tag) {
        if (RoleListItem* card = getItem(tag)) {
            card->clearInfo();
        }
    }
}

void RoleListItemGroup::setClickEnable(bool enable)
{
    for (int tag = 1; tag <= kCards; ++tag) {
        // Only cards that exist by now are reached; one created later starts with its own default,
        // so this has to be called again after filling new places.
        if (RoleListItem* card = getItem(tag)) {
            card->setClickEnable(enable);
        }
    }
}

void RoleListItemGroup::enableGray(bool enable)
{
    for (int tag = 1; tag <= kCards; ++tag) {
        if (RoleListItem* card = getItem(tag)) {
            card->enableGray(enable);
        }
    }
}
