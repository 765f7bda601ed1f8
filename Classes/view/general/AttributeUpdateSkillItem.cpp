/*
 * Fills and drives a skill panel for one owner, either the leader or a general, from the data
 * singletons. Nearly everything on screen passes through selectedSkill: it settles the slot,
 * stores the skill id and refills the cells, texts, costs and buttons, and it is run on entering
 * the screen, on cell taps, by setInfo and by the notices observed while on screen. The button
 * handlers only send requests; the panel changes when a success notice comes back. Binding must
 * succeed in init first, because the fill methods use the found widgets without checking them.
 */
#include "view/general/AttributeUpdateSkillItem.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/TouchRelay.h"
#include "manager/AnimationManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ViewManager.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/login/LoginPlatform.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "pb/goods.pb.h"
#include "pb/skill.pb.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/general/GeneralNotices.h"

#include <algorithm>

using namespace vela;

namespace {

constexpr const char* kSkillItemLayout = "ui/attribute_update_skill_item.json";
// Order matters: index 0 is the gold's slot, and indices 1 and 2 take the next level's goods in
// their order.
constexpr const char* kCostSlots[] = {"skill_4", "skill_5", "skill_6"};
constexpr const char* kGoldIcon = "Common/gold.png";
constexpr const char* kEffectFile = "Animation/jinengshengji/jinengshengji.ExportJson";
constexpr const char* kEffectName = "jinengshengji";
constexpr float kEffectY = 300;
const VLSize kIconBox(80, 80);
constexpr float kCountGroundWidth = 64;
const VLPoint kCellRemindOffset(-20, -4);
const vlColor3B kShort = vlc3(255, 0, 0);
const vlColor3B kEnough = vlc3(0, 255, 0);

void enableSkillButton(ui::Button* button, bool enabled)
{
    EffectManager::enableComponent(button, enabled, true, !enabled);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// BaseRemindFlagDelegate, and the unique_ptr array needs the complete type to destroy its
// elements.
AttributeUpdateSkillItem::AttributeUpdateSkillItem() = default;
AttributeUpdateSkillItem::~AttributeUpdateSkillItem() = default;

// Binds the widgets and picks the first slot but fills no skill data; that waits for onEnter.
// Returning false on a missing widget or tap target is what lets the later methods skip null
// checks.
bool AttributeUpdateSkillItem::init(const std::string& id)
{
    if (!Widget::init() || !layout.loadInto(this, "AttributeUpdateSkillItem", kSkillItemLayout)) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    generalId = id;
    // The kind of owner is decided here from the id and never recomputed, so setInfo can change
    // the general but cannot turn a general's item into the leader's. It has to be set before
    // bindCells, which reads it to hide cells.
    leader = id.empty();
    skillName = layout.find<ui::Label>("skill_name_txt");
    skillLevel = layout.find<ui::Label>("skill_level_txt");
    nextSkillText = layout.find<ui::Label>("next_skill_txt");
    maxLevelLabel = layout.find<ui::Label>("skill_level");
    openLevelLabel = layout.find<ui::Label>("skill_open_level_txt");
    upgradeButton = layout.find<ui::Button>("button_upgrade_skill");
    useButton = layout.find<ui::Button>("button_use_skill");
    if (!skillName || !skillLevel || !nextSkillText || !maxLevelLabel || !openLevelLabel || !upgradeButton ||
        !useButton || !bindCells() || !bindCosts() ||
        !layout.onTap("button_upgrade_skill", [this] { onUpdateLevelHandle(); }) ||
        !layout.onTap("button_use_skill", [this] { onSelectedUsingHandle(); })) {
        return false;
    }
    useButton->setVisible(leader);
    openLevelLabel->setVisible(false);
    maxLevelLabel->setVisible(false);
    if (leader) {
        // The war skill's slot is the one selected first (the first slot when none holds it).
        const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
        for (int slot = 0; slot < kSlots; ++slot) {
            // The test against 0 keeps an empty slot from matching a record whose war skill id is
            // also 0.
            if (skillIdOf(slot) != 0 && skillIdOf(slot) == record.currentuseskillid()) {
                selectedIndex = slot;
                break;
            }
        }
    }
    return true;
}

// Finds the four cells, "skill_cell_1" for slot 0 up to "skill_cell_4" for slot 3, and checks the
// children that fillCells later looks up again and dereferences directly. The slot is captured by
// value, so each tap keeps its own number after the loop ends.
bool AttributeUpdateSkillItem::bindCells()
{
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string name = "skill_cell_" + std::to_string(slot + 1);
        cells[slot] = layout.find<ui::Widget>(name.c_str());
        if (!cells[slot] || !layout.findIn<ui::Label>(cells[slot], "name") ||
            !layout.findIn<ui::Label>(cells[slot], "level") || !layout.findIn<ui::Widget>(cells[slot], "using") ||
            !layout.findIn<ui::Widget>(cells[slot], "selected_img") ||
            !layout.onTap(name.c_str(), [this, slot] { selectedSkill(slot); })) {
            return false;
        }
        cellFlags[slot] = std::make_unique<BaseRemindFlagDelegate>(cells[slot], kCellRemindOffset);
        // A general has one skill: its cell alone.
        cells[slot]->setVisible(leader || slot == 0);
    }
    return true;
}

// Binds the three cost slots with their icons and checks the labels and frames that showCost uses
// unchecked.
bool AttributeUpdateSkillItem::bindCosts()
{
    for (int index = 0; index < kCosts; ++index) {
        materialSlots[index] = layout.find<ui::ImageView>(kCostSlots[index]);
        materialIcons[index] =
            materialSlots[index] ? layout.findIn<ui::ImageView>(materialSlots[index], "skill_bg") : nullptr;
        ui::Widget* ground =
            materialSlots[index] ? layout.findIn<ui::Widget>(materialSlots[index], "count_bg") : nullptr;
        if (!materialIcons[index] || !ground || !layout.findIn<ui::Label>(ground, "count") ||
            !layout.findIn<ui::ImageView>(materialSlots[index], "quality")) {
            return false;
        }
        // Must be read before any fill, since fillCosts moves the slots; later layouts are
        // computed from these stored positions, so shifts do not add up from one fill to the next.
        slotX[index] = materialSlots[index]->getPositionX();
        materialIcons[index]->setTouchEnabled(true);
        TouchRelay::onTap(materialIcons[index], this, [this, index] { onTouchMaterial(index); });
    }
    return true;
}

// Subscribes to the notices that refill the panel, then fills it once, which also picks up
// whatever changed while the item was off screen.
void AttributeUpdateSkillItem::onEnter()
{
    Widget::onEnter();
    // The leader and general items listen to separate upgrade notices, and each checks its own
    // kind. The slot carried by this one becomes the selection, so the view moves to the upgraded
    // skill even if another cell was tapped meanwhile.
    observations.push_back(ModelNotices::kUpgradeCharacterSkillSucceed.observe([this](int slot) {
        if (leader) {
            playUpgradeEffect();
            selectedSkill(slot);
        }
    }));
    observations.push_back(ManagerNotices::kGeneralUpgradeSkill.observe([this](VLString*) {
        if (!leader) {
            playUpgradeEffect();
            selectedSkill(0);
        }
    }));
    observations.push_back(ModelNotices::kSetCharacterWarSkillSucceed.observe([this] {
        if (leader) {
            selectedSkill(selectedIndex);
        }
    }));
    // A change of goods can alter the held counts, the upgrade button and the cells' arrows, so
    // the whole panel is refilled for the same selection.
    observations.push_back(ManagerNotices::kUpdatePlayerGoodsInfo.observe([this] { selectedSkill(selectedIndex); }));
    LoginPlatform::current().reportRemain(kFunnelPoint);
    selectedSkill(selectedIndex);
}

void AttributeUpdateSkillItem::onExit()
{
    // onEnter adds the subscriptions anew each time, so without this clear a second entry would
    // handle every notice twice.
    observations.clear();
    Widget::onExit();
}

// The selection goes back to slot 0 only for a different id; with the same id this is a plain
// refresh that keeps the selected slot.
void AttributeUpdateSkillItem::setInfo(const std::string& id)
{
    if (id != generalId) {
        generalId = id;
        selectedIndex = 0;
    }
    selectedSkill(selectedIndex);
}

// Gives 0 for a slot outside the leader's skill list, for a general's slots other than 0 and for a
// general that is not found. Callers therefore need no range check of their own and treat 0 as
// empty.
int AttributeUpdateSkillItem::skillIdOf(int slot) const
{
    if (!leader) {
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
        return general && slot == 0 ? general->skillid() : 0;
    }
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    return slot >= 0 && slot < record.skills_size() ? record.skills(slot) : 0;
}

// Uses the general's level when the id finds one and the character's level otherwise.
int AttributeUpdateSkillItem::ownerLevel() const
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    return general ? general->level() : PlayerInfoData::getInstance()->getCharDef().level();
}

// Also serves as the refresh: calling it with the current slot refills everything. With slot 1
// selected, a tap on an empty slot 3 leaves the selection at 1 and still refills. currentSkillId
// is set here before the fills, and the button handlers act on that stored id.
void AttributeUpdateSkillItem::selectedSkill(int slot)
{
    // An empty slot is not selected; a selection emptied (another owner) goes back to the first.
    if (skillIdOf(slot) != 0) {
        selectedIndex = slot;
    } else if (skillIdOf(selectedIndex) == 0) {
        selectedIndex = 0;
    }
    currentSkillId = skillIdOf(selectedIndex);
    fillCells();
    fillUseButton(currentSkillId);
    SkillData* skills = SkillData::getInstance();
    const pb::SkillDef* skill = skills->getSkill(currentSkillId);
    fillTexts(skill);
    const pb::SkillDef* next = skills->getNextLevelSkill(currentSkillId);
    for (ui::ImageView* costSlot : materialSlots) {
        costSlot->setVisible(false);
    }
    // Cleared before the early return below and before fillCosts, which writes only the entries
    // the next level has; otherwise a tap could open the tips of the previously shown skill's
    // goods.
    materialTemplates[0] = materialTemplates[1] = nullptr;
    maxLevelLabel->setVisible(skill && !next);
    // Without a next level there is no cost to show, so the slots stay hidden and the upgrade
    // button is disabled.
    if (!next) {
        enableSkillButton(upgradeButton, false);
        return;
    }
    fillCosts(*next);
    // Decides the button from the cost and, for the leader, the open level. The next level's learn
    // level is not part of it; onUpdateLevelHandle answers that with an alert.
    bool enabled = isCostHeld(*next);
    // A leader's skill not yet open takes no upgrade either.
    if (leader && currentSkillId != 0 &&
        PlayerInfoData::getInstance()->getCharDef().level() < skills->getCharSkillOpenLevel(currentSkillId)) {
        enabled = false;
    }
    enableSkillButton(upgradeButton, enabled);
}

// Accepts null for an empty slot: the name and description go blank and the level text is written
// with 0. The description is taken from the selected skill's own record, not from the next
// level's.
void AttributeUpdateSkillItem::fillTexts(const pb::SkillDef* skill)
{
    skillName->setText(skill ? skill->name() : "");
    skillLevel->setText(LanguageManager::translate("ROLE_SKILL_LEVEL", skill ? skill->level() : 0));
    nextSkillText->setText(skill ? LanguageManager::translate("NEXT_SKILL_DES", skill->desc1()) : "");
    nextSkillText->setVisible(skill && !skill->desc1().empty());
}

// Refreshes the cells' texts, marks and arrows. It relies on selectedIndex being settled already,
// as the selection frame is drawn from it.
void AttributeUpdateSkillItem::fillCells()
{
    const int inUse = PlayerInfoData::getInstance()->getCharDef().currentuseskillid();
    for (int slot = 0; slot < kSlots; ++slot) {
        ui::Widget* cell = cells[slot];
        const int id = skillIdOf(slot);
        const pb::SkillDef* skill = SkillData::getInstance()->getSkill(id);
        auto* name = layout.findIn<ui::Label>(cell, "name");
        auto* level = layout.findIn<ui::Label>(cell, "level");
        name->setVisible(skill != nullptr);
        level->setVisible(skill != nullptr);
        if (skill) {
            name->setText(skill->name());
            level->setText(LanguageManager::translate("ROLE_SKILL_CELL_LEVEL", skill->level()));
        }
        layout.findIn<ui::Widget>(cell, "using")->setVisible(leader && skill && id == inUse);
        layout.findIn<ui::Widget>(cell, "selected_img")->setVisible(skill && slot == selectedIndex);
        cellFlags[slot]->showArrowFlag(skill && isSkillArrowShown(id));
    }
    if (leader) {
        // Posted on every refill of the leader's item, not just when the war skill changed, so
        // observers must not take it as proof of a change.
        GeneralNotices::kChangeUsingSkill.post();
    }
}

// Slot 1 holds the gold, slots 2 and 3 the goods; the shown ones stand centred where the three would stand.
void AttributeUpdateSkillItem::fillCosts(const pb::SkillDef& next)
{
    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    // Index 0 is gold and goods i goes to index i + 1. Entries left at the default have a need of
    // 0, which below means that the slot is not shown.
    Cost costs[kCosts] = {{next.needgold(), gold}};
    int qualities[kCosts] = {};
    std::string icons[kCosts] = {kGoldIcon};
    GoodsData* goods = GoodsData::getInstance();
    // Stops after two goods even if the record lists more, which keeps i + 1 inside the
    // three-element arrays.
    for (int i = 0; i < kCosts - 1 && i < next.needgoods_size(); ++i) {
        const auto& need = next.needgoods(i);
        const pb::GoodsTemplateDef* kind = goods->getGoodsTemplate(need.templateid());
        materialTemplates[i] = kind;
        if (!kind) {
            continue;  // goods of no known template: no slot
        }
        costs[i + 1] = {need.count(), goods->getCharacterGoodsCountByTemplateId(need.templateid(), true)};
        qualities[i + 1] = kind->quality();
        icons[i + 1] = kind->resource() + ".png";
    }
    // Half the distance between two neighbouring slots. With slots at 100, 200 and 300 it is 50,
    // so gold and one goods stand at 150 and 250, and two goods without gold also stand at 150 and
    // 250. A lone first goods needs no shift, as its slot is already the middle one.
    const float half = (slotX[1] - slotX[0]) / 2;
    const bool paysGold = costs[0].need > 0;
    const int shown = (paysGold ? 1 : 0) + (costs[1].need > 0 ? 1 : 0) + (costs[2].need > 0 ? 1 : 0);
    float x[kCosts] = {slotX[0], slotX[1], slotX[2]};
    if (paysGold && shown < kCosts) {
        x[0] = slotX[0] + half;
        x[1] = slotX[1] + half;
    } else if (!paysGold && shown == 2) {
        x[1] = slotX[0] + half;
        x[2] = slotX[1] + half;
    }
    for (int index = 0; index < kCosts; ++index) {
        materialSlots[index]->setPositionX(x[index]);
        if (costs[index].need > 0) {
            showCost(index, icons[index].c_str(), qualities[index], costs[index], index > 0);
        }
    }
}

// Fills one visible slot. Goods are written as a pair and gold as the bare need, but the colour
// compares held with needed for both.
void AttributeUpdateSkillItem::showCost(int index, const char* icon, int quality, const Cost& cost, bool asPair)
{
    ui::ImageView* costSlot = materialSlots[index];
    costSlot->setVisible(true);
    materialIcons[index]->loadTexture(icon);
    ViewManager::autoFit(materialIcons[index], kIconBox);
    layout.findIn<ui::ImageView>(costSlot, "quality")
        ->loadTexture(
            TextFormat::formatOne("ui/common/grid2/quality%d_grid_border_big.png", asPair ? quality : 0).c_str());
    ui::Widget* ground = layout.findIn<ui::Widget>(costSlot, "count_bg");
    auto* count = layout.findIn<ui::Label>(ground, "count");
    // The held figure is capped at the need: 12 held of 5 needed reads "5/5" in green, 3 held
    // reads "3/5" in red.
    count->setText(asPair ? TextFormat::format(
                                "%d/%d", {TextFormat::Arg(std::min(cost.held, cost.need)), TextFormat::Arg(cost.need)})
                          : std::to_string(cost.need));
    count->setColor(cost.held < cost.need ? kShort : kEnough);
    // The ground grows with a long count; the count keeps its own size.
    const float stretch = std::max(1.0f, count->getContentSize().width / kCountGroundWidth);
    // The label lies inside the ground, so it is scaled by the inverse to cancel the stretch. A
    // count 96 wide gives 96 / 64 = 1.5 for the ground and 1 / 1.5 for the label; at 64 or less
    // both stay at 1.
    ground->setScaleX(stretch);
    count->setScaleX(1 / stretch);
}

// Goes through all the goods the record lists, not only the two that have slots. A level that
// needs no gold and no goods counts as paid for.
bool AttributeUpdateSkillItem::isCostHeld(const pb::SkillDef& next)
{
    bool held = PlayerInfoData::getInstance()->getCharDef().gold() >= next.needgold();
    for (const auto& need : next.needgoods()) {
        held = held &&
               GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(need.templateid(), true) >= need.count();
    }
    return held;
}

// Needs a next level, its full cost and the owner's level; the leader's skills other than the war
// skill then still get no arrow, even when they could be upgraded.
bool AttributeUpdateSkillItem::isSkillArrowShown(int skillId) const
{
    const pb::SkillDef* next = SkillData::getInstance()->getNextLevelSkill(skillId);
    if (!next || !isCostHeld(*next) || ownerLevel() < next->level()) {
        return false;
    }
    return !leader || skillId == PlayerInfoData::getInstance()->getCharDef().currentuseskillid();
}

// The leader's selected skill may go to war once the character's level has opened it.
void AttributeUpdateSkillItem::fillUseButton(int skillId)
{
    // Stays 0 for a general or an empty slot, so shut is false there and the level label is
    // hidden. For a leader's skill opening at level 15, a character at 12 sees the label with 15
    // and a disabled button; at 15 the label goes and the button is enabled.
    const int openLevel = leader && skillId != 0 ? SkillData::getInstance()->getCharSkillOpenLevel(skillId) : 0;
    const bool shut = leader && skillId != 0 && PlayerInfoData::getInstance()->getCharDef().level() < openLevel;
    enableSkillButton(useButton, leader && skillId != 0 && !shut);
    openLevelLabel->setVisible(shut);
    if (shut) {
        openLevelLabel->setText(LanguageManager::translate("CHARACTER_SKILL_OPEN_LEVEL", openLevel));
    }
}

// Only sends the request. The "using" mark moves when the success notice triggers a refill from
// the updated record.
void AttributeUpdateSkillItem::onSelectedUsingHandle()
{
    if (leader && currentSkillId != 0) {
        CharacterProxy::getInstance()->sendSetWarSkill(currentSkillId);
    }
}

// Checks the gold first and then the owner's level, so a player short of both sees only the gold
// alert. Goods are not checked here, and nothing is deducted locally.
void AttributeUpdateSkillItem::onUpdateLevelHandle()
{
    const pb::SkillDef* next = SkillData::getInstance()->getNextLevelSkill(currentSkillId);
    if (!next) {
        return;
    }
    if (PlayerInfoData::getInstance()->getCharDef().gold() < next->needgold()) {
        TipsManager::showAlert(LanguageManager::translate("UPGRADE_SKILL_LACK_GOLD"));
        return;
    }
    if (ownerLevel() < next->learnlevel()) {
        TipsManager::showAlert(
            LanguageManager::translate(leader ? "NEED_PLAYER_LEVEL" : "NEED_GENERAL_LEVEL", next->learnlevel()));
        return;
    }
    // Posted only once the checks have passed, so a refused tap does not count as the guide's
    // upgrade step.
    postGuideKeyword("HANDLE_ROLE_SKILL_UPGRADE");
    if (leader) {
        // The leader's request names the skill, the general's only the general, since a general
        // has a single skill.
        CharacterProxy::getInstance()->sendUpgradeSkill(currentSkillId);
    } else {
        GeneralProxy2::getInstance()->sendGeneralUpgradeSkill(generalId);
    }
}

// The gold's slot shows nothing; a goods slot its tips.
void AttributeUpdateSkillItem::onTouchMaterial(int index)
{
    // Goods slots are one ahead of materialTemplates: slot 1 reads entry 0. The index test comes
    // first because the gold's slot would otherwise read entry -1. A null entry means that no
    // known goods is shown there.
    if (index > 0 && materialTemplates[index - 1]) {
        TipsManager::showHandleableItemTips(materialTemplates[index - 1]);
    }
}

void AttributeUpdateSkillItem::playUpgradeEffect()
{
    if (upgradeEffect) {
        upgradeEffect->removeFromParent();  // a second upgrade before the first effect ended
    }
    // The pointer does not own the effect, which is a child of this item. The callback resets it
    // when the effect has played, so that the next upgrade does not try to remove one that is
    // already gone.
    upgradeEffect = AnimationManager::playOnce(this, kEffectFile, kEffectName, VLPoint(getSize().width / 2, kEffectY),
                                               [this] { upgradeEffect = nullptr; });
}
