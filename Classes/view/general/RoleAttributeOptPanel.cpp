#include "view/general/RoleAttributeOptPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BasePageableCellTableModel.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTextualPageIndicator.h"
#include "base/ViewLayout.h"
#include "base/ViewNotices.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AnimationManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/GuideKeyword.h"
#include "model/data/AbilityData.h"
#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/data/TimeData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "pb/innate_ability.pb.h"
#include "pb/skill.pb.h"
#include "tips/ExperienceGoodsUseView.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/general/AttributePiecesResItem.h"
#include "view/general/AttributeSoldierMgrItem.h"
#include "view/general/GeneralAideItem.h"
#include "view/general/GeneralFateItem.h"
#include "view/general/GeneralNotices.h"

#include <array>

using namespace vela;

namespace {

constexpr const char* kTabNames[] = {"", "detailed_info_button", "skills_up_button", "exclusive_gift_button",
                                     "younger_button"};
constexpr const char* kPageNames[] = {"", "detail_page", "skill_page", "innate_page", "soldier_page"};
constexpr const char* kPiecesTabName = "pieces_source_button";
// The names the guide knows the first three tabs' pages by; the fourth has none.
constexpr const char* kTabViewNames[] = {nullptr, "RoleDetailInfoView", "RoleSkillInfoView",
                                         "CharacterInnateAbilityView", nullptr};
// The detail rows in layout order, with their title keys.
constexpr const char* kAttributeRows[] = {"attack_bg", "defence_bg",  "walkspeed_bg", "conscribe_bg",
                                          "crit_bg",   "anticrit_bg", "hit_bg",       "evade_bg"};
constexpr const char* kAttributeTitles[] = {"ATTACT_TEXT",          "DEFENSE_TEXT",   "WALK_SPEED_TEXT",
                                            "CONSCRIBE_SPEED_TEXT", "ATTRIBUTE_CRIT", "ATTRIBUTE_ANTI_CRIT",
                                            "ATTRIBUTE_HIT",        "ATTRIBUTE_DODGE"};
// The row of each master-property number 1 to 8 (conscription and walking
// speed stand in the other order on screen; 7 is hit and 8 evade here).
constexpr int kMasterPropertyRows[] = {0, 1, 3, 2, 4, 5, 6, 7};
const vlColor3B kRoleAttributeOptPanelMasterColour = vlc3(254, 255, 149);
constexpr int kLeaderTemplate = 1;
// The soldier management's centre on its page: the option panel's centre.
const VLPoint kSoldierItemPosition(340, 280);
const char* const kInnateCountdownKey = "innateCountdown";
constexpr int kTopZOrder = 2147483647;
constexpr const char* kFashionLayout = "ui/attribute_item_0_2.json";
// The leader's fashion grid: 2 rows of 6, centred in its background, the page numbers below it.
constexpr FashionBagPages::Shape kFashionShape{2, 6, 8, 4};
const VLPoint kFashionTablePosition(-356, -2);
const VLPoint kFashionIndicatorPosition(310, 12);
const VLPoint kTabRemindOffset(45, 20);
const VLPoint kStarRemindOffset(45, 15);
const VLPoint kSkillCellRemindOffset(-20, -4);
// The glow lies behind the star button, its frame showing round it.
const VLPoint kStarGlowPosition(300, -6);
constexpr const char* kStarGlowFile = "Animation/shengjianniuguang/shengjianniuguang.ExportJson";

// A hire's time left: hours and minutes, a whole day as 23:60, minutes and seconds in the last minute.
std::string hireCountdownText(int seconds)
{
    const int hours = seconds / 3600 % 24;
    const int minutes = seconds / 60 % 60;
    if (seconds < 61) {
        return LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_SECONDS_TIME", minutes, seconds % 60);
    }
    return hours == 0 && minutes == 0
               ? LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_TIME", 23, 60)
               : LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_SURPLUS_TIME", hours, minutes);
}

void enableButton(ui::Button* button, bool enabled)
{
    EffectManager::enableComponent(button, enabled, true, !enabled);
}

// A hidden page takes no touch either: the pages lie over one another.
void showPage(ui::Widget* page, bool shown)
{
    page->setVisible(shown);
    page->setEnabled(shown);
}

}  // namespace

RoleAttributeOptPanel::RoleAttributeOptPanel() = default;
RoleAttributeOptPanel::~RoleAttributeOptPanel() = default;

bool RoleAttributeOptPanel::init()
{
    if (!Widget::init() || !layout.loadInto(this, "RoleAttributeOptPanel", "ui/role_attribute_opt_panel.json")) {
        return false;
    }
    nameLabel = layout.find<ui::Label>("name_txt");
    levelLabel = layout.find<ui::Label>("level_txt");
    powerLabel = layout.find<ui::Label>("power_txt");
    headImage = layout.find<ui::ImageView>("head_img");
    qualityImage = layout.find<ui::ImageView>("quality_img");
    return nameLabel && levelLabel && powerLabel && headImage && qualityImage && bindPages() && bindStars();
}

bool RoleAttributeOptPanel::bindStars()
{
    ui::Widget* row = layout.find<ui::Widget>("start_bg");
    for (int k = 0; k < kStars; ++k) {
        const std::string name = "star_" + std::to_string(k);
        if (!row || !(starImages[k] = layout.findIn<ui::ImageView>(row, name.c_str()))) {
            return false;
        }
    }
    starButton = layout.find<ui::Button>("button_upgrade_star");
    starGlow = AnimationManager::create(kStarGlowFile, "shengjianniuguang");
    if (!starButton || !starGlow) {
        return false;
    }
    starGlow->setPosition(kStarGlowPosition);
    starGlow->setVisible(false);
    pages[1]->addNode(starGlow, -1);
    detailedInfoFlag = std::make_unique<BaseRemindFlagDelegate>(tabs[1], kTabRemindOffset);
    skillsUpFlag = std::make_unique<BaseRemindFlagDelegate>(tabs[2], kTabRemindOffset);
    upgradeStarFlag = std::make_unique<BaseRemindFlagDelegate>(starButton, kStarRemindOffset);
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        skillCellFlags[slot] = std::make_unique<BaseRemindFlagDelegate>(skillCells[slot], kSkillCellRemindOffset);
    }
    return true;
}

// Star k is lit from k stars on; at five there is nothing left to raise and the button is greyed.
void RoleAttributeOptPanel::setStarLevel(int star)
{
    for (int k = 0; k < kStars; ++k) {
        starImages[k]->loadTexture(star > k ? "ui/common/ico2/star_2.png" : "ui/common/ico2/star_3.png");
    }
    enableButton(starButton, star < kStars);
}

void RoleAttributeOptPanel::updateRemain()
{
    AlertProxy* alerts = AlertProxy::getInstance();
    detailedInfoFlag->showRemindFlag(currentTab != 1 && alerts->isGeneralUpgradeStar(generalId));
    skillsUpFlag->showRemindFlag(currentTab != 2 && alerts->isUpgradeSkill(generalId));
    const bool can = alerts->isGeneralUpgradeStar(generalId);
    upgradeStarFlag->showRemindFlag(can);
    starGlow->setVisible(can);
    if (can) {
        starGlow->play();
    } else {
        starGlow->stop();
    }
}

void RoleAttributeOptPanel::fillHeader()
{
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    PlayerInfoData* player = PlayerInfoData::getInstance();
    const pb::CharDef& record = player->getCharDef();
    const int star = general ? general->starlevel() : record.starlevel();
    nameLabel->setText(t ? t->name() : record.charname());
    levelLabel->setText(LanguageManager::translate("ROLE_LEVEL", general ? general->level() : record.level()));
    powerLabel->setText(
        LanguageManager::translate("ROLE_POWER", general ? AbilityData::getInstance()->getGeneralPower(generalId)
                                                         : player->getFightingPower().fightingpower()));
    headImage->loadTexture(t ? TextFormat::format("Common/%sico.png", {TextFormat::Arg(t->resource())}).c_str()
                             : (record.gender() == 1 ? "Common/boy_avatar.png" : "Common/girl_avatar.png"));
    const int quality = t ? t->quality() : player->getCharacterQuality(-1);
    qualityImage->loadTexture(
        TextFormat::format("ui/common/grid2/quality%d_grid_border_big.png", {TextFormat::Arg(quality)}).c_str());
    setStarLevel(star);
}

bool RoleAttributeOptPanel::bindPages()
{
    for (int tab = 1; tab <= kTabs; ++tab) {
        tabs[tab] = layout.find<ui::Button>(kTabNames[tab]);
        pages[tab] = layout.find<ui::Widget>(kPageNames[tab]);
        if (!tabs[tab] || !pages[tab] || !layout.onTap(kTabNames[tab], [this, tab] { onSwitchHandle(tab); })) {
            return false;
        }
    }
    for (int row = 0; row < 8; ++row) {
        ui::Widget* bg = layout.find<ui::Widget>(kAttributeRows[row]);
        attributeLabels[row] = bg ? layout.findIn<ui::Label>(bg, "value_txt") : nullptr;
        if (!attributeLabels[row]) {
            return false;
        }
    }
    if (!bindDetailList()) {
        return false;
    }
    for (int slot = 0; slot < kInnateSlots; ++slot) {
        const std::string label = "innate_" + std::to_string(slot + 1) + "_txt";
        const std::string button = "button_hire_" + std::to_string(slot + 1);
        innateLabels[slot] = layout.find<ui::Label>(label.c_str());
        hireButtons[slot] = layout.find<ui::Button>(button.c_str());
        const std::string refresh = "button_refresh_" + std::to_string(slot + 1);
        refreshButtons[slot] = layout.find<ui::Button>(refresh.c_str());
        countdownLabels[slot] =
            layout.find<ui::Label>(("innate_" + std::to_string(slot + 1) + "_countdown_txt").c_str());
        if (!innateLabels[slot] || !hireButtons[slot] || !refreshButtons[slot] || !countdownLabels[slot] ||
            !layout.onTap(button.c_str(), [this, slot] { askHire(slot); }) ||
            !layout.onTap(refresh.c_str(), [this, slot] { askRefresh(slot); })) {
            return false;
        }
    }
    piecesPage = layout.find<ui::Widget>("pieces_page");
    piecesButton = layout.find<ui::Button>(kPiecesTabName);
    skillName = layout.find<ui::Label>("skill_name_txt");
    skillLevel = layout.find<ui::Label>("skill_level_txt");
    skillCost = layout.find<ui::Label>("skill_cost_txt");
    skillButton = layout.find<ui::Button>("button_upgrade_skill");
    useButton = layout.find<ui::Button>("button_use_skill");
    openLevelLabel = layout.find<ui::Label>("skill_open_level_txt");
    levelButton = layout.find<ui::Button>("button_upgrade_level");
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        const std::string cell = "skill_cell_" + std::to_string(slot + 1);
        skillCells[slot] = layout.find<ui::Widget>(cell.c_str());
        if (!skillCells[slot] || !layout.findIn<ui::Label>(skillCells[slot], "name") ||
            !layout.findIn<ui::Label>(skillCells[slot], "level") ||
            !layout.findIn<ui::Widget>(skillCells[slot], "using") ||
            !layout.findIn<ui::Widget>(skillCells[slot], "selected_img") ||
            !layout.onTap(cell.c_str(), [this, slot] { selectSkill(slot); })) {
            return false;
        }
    }
    piecesLabel = layout.find<ui::Label>("pieces_txt");
    if (!piecesPage || !piecesButton || !skillName || !skillLevel || !skillCost || !skillButton || !piecesLabel ||
        !levelButton || !useButton || !openLevelLabel) {
        return false;
    }
    // The fourth tab: the leader's soldier button or, in its place, a general's pieces button.
    return layout.onTap(kPiecesTabName, [this] { onSwitchHandle(kTabs); }) &&
           layout.onTap("button_upgrade_skill", [this] { upgradeSkill(); }) &&
           layout.onTap("button_use_skill", [this] { useSkill(); }) &&
           layout.onTap("button_upgrade_level", [this] { openExperienceGoods(); }) &&
           layout.onTap("button_upgrade_star",
                        [this] { GeneralNotices::kShowUpgradeStarView.post(VLString::create(generalId)); });
}

// The detail page's list: the leader's fashions, the two fate rows, the aide caption, the aide line and
// the five aide rows.
bool RoleAttributeOptPanel::bindDetailList()
{
    detailList = layout.find<ui::ListView>("detail_list");
    aideLine = AideLabelItem::create();
    AideTextItem* caption = AideTextItem::create();
    if (!detailList || !aideLine || !caption || !bindFashionRow()) {
        return false;
    }
    detailList->pushBackCustomItem(fashionRow);
    for (GeneralFateGroup2*& row : fateRows) {
        if (!(row = GeneralFateGroup2::create(0, 0))) {
            return false;
        }
        detailList->pushBackCustomItem(row);
    }
    detailList->pushBackCustomItem(caption);
    detailList->pushBackCustomItem(aideLine);
    for (GeneralAideItem*& row : aideRows) {
        if (!(row = GeneralAideItem::create(0, 0, 0, 0))) {
            return false;
        }
        detailList->pushBackCustomItem(row);
    }
    return true;
}

bool RoleAttributeOptPanel::bindFashionRow()
{
    fashionRow = fashionLayout.load("RoleAttributeOptPanel", kFashionLayout) ? fashionLayout.root() : nullptr;
    auto* grid = fashionRow ? fashionLayout.find<ui::ImageView>("icon_bg") : nullptr;
    auto* previous = fashionRow ? fashionLayout.find<ui::Button>("left_button") : nullptr;
    auto* next = fashionRow ? fashionLayout.find<ui::Button>("right_button") : nullptr;
    if (!grid || !previous || !next ||
        !fashionPages.init(this, kFashionShape, previous, next, [](const pb::CharacterGoodsItemDef& item) {
            TipsManager::showHandleableItemTips(&item);
            postGuideKeyword("TOUCH_ITEM_CELL");
        })) {
        return false;
    }
    fashionRowSize = fashionRow->getSize();
    fashionPages.table()->setPosition(kFashionTablePosition);
    grid->addChild(fashionPages.table());
    fashionPages.indicator()->setPosition(kFashionIndicatorPosition);
    fashionRow->addChild(fashionPages.indicator());
    return true;
}

// The leader's fashions, reloaded each time the page shows; a general's page has no such row.
void RoleAttributeOptPanel::fillFashions()
{
    const bool leader = generalId.empty();
    showPage(fashionRow, leader);
    fashionRow->setSize(leader ? fashionRowSize : VLSize(0, 0));
    if (leader) {
        fashionPages.update();
    }
}

void RoleAttributeOptPanel::setSlidingFlag(bool enabled)
{
    slidingEnabled = enabled;
    detailList->setDirection(enabled ? ui::SCROLLVIEW_DIR_VERTICAL : ui::SCROLLVIEW_DIR_NONE);
}

void RoleAttributeOptPanel::updateFashions()
{
    if (currentTab == 1 && generalId.empty()) {
        fashionPages.update();
    }
}

void RoleAttributeOptPanel::setInfo(const std::string& id)
{
    if (id != generalId) {
        selectedSkillSlot = 0;
    }
    generalId = id;
    onSwitchHandle(currentTab);
}

void RoleAttributeOptPanel::onSwitchHandle(int tab)
{
    if (tab < 1 || tab > kTabs) {
        return;
    }
    currentTab = tab;
    leaveShownView(kTabViewNames[tab]);
    fillHeader();
    for (int each = 1; each <= kTabs; ++each) {
        tabs[each]->setFocused(each == tab);
        showPage(pages[each], each == tab);
    }
    const bool leader = generalId.empty();
    showPage(tabs[kTabs], leader);
    showPage(piecesButton, !leader);
    piecesButton->setFocused(tab == kTabs);
    showPage(piecesPage, false);
    switch (tab) {
    case 1:
        fillDetail();
        break;
    case 2:
        fillSkill();
        break;
    case 3:
        fillInnate();
        break;
    default:
        fillFourth();
        if (leader) {
            postGuideKeyword("SOLDIER_MANAGEMENT_VIEW_SHOWED");
        }
        break;
    }
    updateRemain();
    if (shownView) {
        ViewNotices::kViewShowed.post(shownView);
    }
}

void RoleAttributeOptPanel::leaveShownView(const char* next)
{
    if (shownView && shownView != next) {
        ViewNotices::kViewHid.post(shownView);
    }
    shownView = next;
}

void RoleAttributeOptPanel::onExit()
{
    Widget::onExit();
    leaveShownView(nullptr);
}

void RoleAttributeOptPanel::fillDetail()
{
    int values[8] = {};
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::GeneralTemplateDef2* shown = nullptr;
    if (generalId.empty()) {
        CharacterProxy* c = CharacterProxy::getInstance();
        const int leader[] = {c->getCharacterAttack(),    c->getCharacterDefence(), c->getCharacterWalkSpeed(),
                              c->getCharacterConscribe(), c->getCharacterCrit(),    c->getCharacterAntiCrit(),
                              c->getCharacterHit(),       c->getCharacterEvade()};
        std::copy(std::begin(leader), std::end(leader), values);
    } else if (const pb::CharacterGeneralDef2* g = generals->getCharacterGeneral(generalId)) {
        const pb::GeneralTemplateDef2* t = generals->getGeneralTemplate(g->templateid());
        shown = t;
        const int general[] = {GeneralProxy2::getAttack(g, t),    GeneralProxy2::getDefence(g, t),
                               GeneralProxy2::getWalkSpeed(g, t), GeneralProxy2::getConscribe(g, t),
                               GeneralProxy2::getCrit(g, t),      GeneralProxy2::getAntiCrit(g, t),
                               GeneralProxy2::getHit(g, t),       GeneralProxy2::getEvade(g, t)};
        std::copy(std::begin(general), std::end(general), values);
    }
    for (int row = 0; row < 8; ++row) {
        attributeLabels[row]->setText(LanguageManager::translate(
            "ROLE_ATTRIBUTE", LanguageManager::translate(kAttributeTitles[row]), values[row]));
    }
    highlightMasterProperties(shown);
    fillLevelButton();
    fillFates(shown);
    fillAides(shown);
    fillFashions();
    // The list lays its rows out only along a direction, which a frozen list has not.
    detailList->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    detailList->refreshView();
    setSlidingFlag(slidingEnabled);
}

void RoleAttributeOptPanel::openExperienceGoods()
{
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    if (ExperienceGoodsUseView* view = scene ? ExperienceGoodsUseView::create(generalId) : nullptr) {
        scene->addChild(view, kTopZOrder);
    }
}

// A general takes experience goods only while its level is below the leader's; the leader takes none.
void RoleAttributeOptPanel::fillLevelButton()
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    levelButton->setVisible(general != nullptr);
    enableButton(levelButton, general && PlayerInfoData::getInstance()->getCharDef().level() > general->level());
}

void RoleAttributeOptPanel::highlightMasterProperties(const pb::GeneralTemplateDef2* t)
{
    for (ui::Label* label : attributeLabels) {
        label->setColor(vlc3(255, 255, 255));
    }
    for (const int code : {t ? t->masterproperty() : 0, t ? t->masterproperty2() : 0}) {
        if (code >= 1 && code <= 8) {
            attributeLabels[kMasterPropertyRows[code - 1]]->setColor(kRoleAttributeOptPanelMasterColour);
        }
    }
}

void RoleAttributeOptPanel::fillFates(const pb::GeneralTemplateDef2* t)
{
    for (int row = 0; row < 2; ++row) {
        fateRows[row]->setItemEnabel(false);
        if (t) {
            fateRows[row]->updateFateGroupInfo(t->templateid(), 1 + 2 * row);
            fateRows[row]->setVisible(fateRows[row]->getFateCount() > 0);
        }
    }
}

void RoleAttributeOptPanel::fillAides(const pb::GeneralTemplateDef2* t)
{
    GeneralData2* generals = GeneralData2::getInstance();
    const int master = t ? t->templateid() : kLeaderTemplate;
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const std::array<const std::string*, 5> ids =
        general ? aidePositionIds(*general) : aidePositionIds(PlayerInfoData::getInstance()->getCharDef());
    aideLine->setAideContent(t ? generals->getGeneralTempId(master) : 0, master);
    for (int pos = 1; pos <= 5; ++pos) {
        const GeneralAidePosConfig config = generals->getGeneralAideConfig2(master, pos);
        if (!generals->isExistAide(master, pos) || config.recommendId < 1) {
            aideRows[pos - 1]->setItemEnabel(false);
            continue;
        }
        const pb::CharacterGeneralDef2* aide = generals->getCharacterGeneral(*ids[pos - 1]);
        aideRows[pos - 1]->setGeneralAide(master, aide ? aide->templateid() : 0, pos, config.recommendId);
    }
}

int RoleAttributeOptPanel::skillIdOf(int slot) const
{
    if (const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
        return slot == 0 ? general->skillid() : 0;
    }
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    return slot < record.skills_size() ? record.skills(slot) : 0;
}

void RoleAttributeOptPanel::selectSkill(int slot)
{
    if (skillIdOf(slot) != 0) {
        selectedSkillSlot = slot;
        fillSkill();
    }
}

void RoleAttributeOptPanel::fillSkillCells()
{
    const bool leader = GeneralData2::getInstance()->getCharacterGeneral(generalId) == nullptr;
    const int inUse = PlayerInfoData::getInstance()->getCharDef().currentuseskillid();
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        ui::Widget* cell = skillCells[slot];
        const int id = skillIdOf(slot);
        const pb::SkillDef* skill = SkillData::getInstance()->getSkill(id);
        cell->setVisible(leader || slot == 0);
        auto* name = layout.findIn<ui::Label>(cell, "name");
        auto* level = layout.findIn<ui::Label>(cell, "level");
        name->setVisible(skill != nullptr);
        level->setVisible(skill != nullptr);
        if (skill) {
            name->setText(skill->name());
            level->setText(LanguageManager::translate("ROLE_SKILL_CELL_LEVEL", skill->level()));
        }
        layout.findIn<ui::Widget>(cell, "using")->setVisible(leader && skill && id == inUse);
        layout.findIn<ui::Widget>(cell, "selected_img")->setVisible(skill && slot == selectedSkillSlot);
        skillCellFlags[slot]->showArrowFlag(skill && isSkillArrowShown(id));
    }
    if (leader) {
        GeneralNotices::kChangeUsingSkill.post();
    }
}

bool RoleAttributeOptPanel::isCostHeld(const pb::SkillDef& next)
{
    bool held = PlayerInfoData::getInstance()->getCharDef().gold() >= next.needgold();
    for (const auto& need : next.needgoods()) {
        held = held &&
               GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(need.templateid(), true) >= need.count();
    }
    return held;
}

bool RoleAttributeOptPanel::isSkillArrowShown(int skillId) const
{
    const pb::SkillDef* next = SkillData::getInstance()->getNextLevelSkill(skillId);
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    if (!next || !isCostHeld(*next) || (general ? general->level() : record.level()) < next->level()) {
        return false;
    }
    return general || skillId == record.currentuseskillid();
}

void RoleAttributeOptPanel::fillSkill()
{
    if (skillIdOf(selectedSkillSlot) == 0) {
        selectedSkillSlot = 0;  // the slot emptied or another owner: back to the first
    }
    fillSkillCells();
    const int skillId = skillIdOf(selectedSkillSlot);
    fillUseButton(skillId);
    SkillData* skills = SkillData::getInstance();
    const pb::SkillDef* skill = skills->getSkill(skillId);
    const pb::SkillDef* next = skills->getNextLevelSkill(skillId);
    skillName->setText(skill ? skill->name() : "");
    skillLevel->setText(LanguageManager::translate("ROLE_SKILL_LEVEL", skill ? skill->level() : 0));
    if (!next) {
        skillCost->setText(LanguageManager::translate("ROLE_SKILL_TOP"));
        enableButton(skillButton, false);
        return;
    }
    int goods = 0;
    for (const auto& need : next->needgoods()) {
        goods += need.count();
    }
    skillCost->setText(LanguageManager::translate("ROLE_SKILL_COST", next->needgold(), goods));
    enableButton(skillButton, isCostHeld(*next));
}

// The leader's selected skill may go to war once the character's level has opened it; a general's skill
// is its only one.
void RoleAttributeOptPanel::fillUseButton(int skillId)
{
    const bool leader = GeneralData2::getInstance()->getCharacterGeneral(generalId) == nullptr;
    const int openLevel = leader && skillId != 0 ? SkillData::getInstance()->getCharSkillOpenLevel(skillId) : 0;
    const bool shut = leader && skillId != 0 && PlayerInfoData::getInstance()->getCharDef().level() < openLevel;
    useButton->setVisible(leader);
    enableButton(useButton, leader && skillId != 0 && !shut);
    openLevelLabel->setVisible(shut);
    if (shut) {
        openLevelLabel->setText(LanguageManager::translate("CHARACTER_SKILL_OPEN_LEVEL", openLevel));
    }
}

void RoleAttributeOptPanel::useSkill()
{
    const int skillId = skillIdOf(selectedSkillSlot);
    if (skillId != 0 && !GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
        CharacterProxy::getInstance()->sendSetWarSkill(skillId);
    }
}

void RoleAttributeOptPanel::upgradeSkill()
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    const int skillId = skillIdOf(selectedSkillSlot);
    const pb::SkillDef* next = SkillData::getInstance()->getNextLevelSkill(skillId);
    if (!next) {
        return;
    }
    if (record.gold() < next->needgold()) {
        TipsManager::showAlert(LanguageManager::translate("UPGRADE_SKILL_LACK_GOLD"));
        return;
    }
    const int level = general ? general->level() : record.level();
    if (level < next->learnlevel()) {
        TipsManager::showAlert(
            LanguageManager::translate(general ? "NEED_GENERAL_LEVEL" : "NEED_PLAYER_LEVEL", next->learnlevel()));
        return;
    }
    postGuideKeyword("HANDLE_ROLE_SKILL_UPGRADE");
    if (general) {
        GeneralProxy2::getInstance()->sendGeneralUpgradeSkill(generalId);
    } else {
        CharacterProxy::getInstance()->sendUpgradeSkill(skillId);
    }
}

int RoleAttributeOptPanel::innateIdOf(int slot) const
{
    if (generalId.empty()) {
        // The leader's own, which a refresh exchanges.
        const pb::CharDef& c = PlayerInfoData::getInstance()->getCharDef();
        const int ids[] = {c.star1innateabilityid(), c.star2innateabilityid(), c.star3innateabilityid(),
                           c.star4innateabilityid(), c.star5innateabilityid()};
        return ids[slot];
    }
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    if (!t) {
        return 0;
    }
    const int ids[] = {t->innateability1id(), t->innateability2id(), t->innateability3id(), t->innateability4id(),
                       t->innateability5id()};
    return ids[slot];
}

void RoleAttributeOptPanel::fillInnate()
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    const int star = general ? general->starlevel() : PlayerInfoData::getInstance()->getCharDef().starlevel();
    for (int slot = 0; slot < kInnateSlots; ++slot) {
        fillInnateSlot(slot, star);
    }
    if (!isScheduled(kInnateCountdownKey)) {
        schedule([this](float) { tickInnate(); }, 1.0f, kInnateCountdownKey);
    }
}

// Active for good at the owner's star, hired for a day with its countdown, or closed: hireable once the
// ability before it is active or hired.
void RoleAttributeOptPanel::fillInnateSlot(int slot, int ownerStar)
{
    const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(innateIdOf(slot));
    const bool active = ability && ownerStar >= ability->starlevel();
    const int left = ability && !active ? hireSecondsLeft(slot) : 0;
    const bool hireable = ability && !active && left == 0 && isHireOpen(slot, ownerStar);
    const bool refreshable = active && generalId.empty();
    innateLabels[slot]->setVisible(ability != nullptr);
    countdownLabels[slot]->setVisible(left > 0);
    hireButtons[slot]->setVisible(hireable);
    enableButton(hireButtons[slot], hireable);
    refreshButtons[slot]->setVisible(refreshable);
    refreshButtons[slot]->setTouchEnabled(refreshable);
    if (!ability) {
        return;
    }
    innateLabels[slot]->setText(left > 0
                                    ? LanguageManager::translate("ROLE_INNATE_HIRED", ability->name())
                                    : LanguageManager::translate("ROLE_INNATE", ability->name(), ability->starlevel()));
    if (left > 0) {
        countdownLabels[slot]->setText(hireCountdownText(left));
    }
}

int RoleAttributeOptPanel::hireSecondsLeft(int slot) const
{
    const int id = innateIdOf(slot);
    int64_t hired = 0;
    if (generalId.empty()) {
        const pb::HireInnateAbilityInfo* hire = CharacterProxy::getInstance()->getCharacterHireInnateAbility(id);
        hired = hire ? hire->starhiretime() : 0;
    } else if (const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
        const int64_t times[] = {general->talent1hiretime(), general->talent2hiretime(), general->talent3hiretime(),
                                 general->talent4hiretime(), general->talent5hiretime()};
        hired = times[slot];
    }
    if (hired == 0) {
        return 0;
    }
    const int64_t left = CharacterData::kHireSeconds - (TimeData::getInstance()->getNowTimeStamp() - hired);
    return left < 1 ? 0 : static_cast<int>(left);
}

bool RoleAttributeOptPanel::isHireOpen(int slot, int ownerStar) const
{
    if (slot == 0) {
        return true;
    }
    const pb::InnateAbilityDef* before = SkillData::getInstance()->getInnateAbility(innateIdOf(slot - 1));
    return before && (ownerStar >= before->starlevel() || hireSecondsLeft(slot - 1) > 0);
}

void RoleAttributeOptPanel::tickInnate()
{
    if (currentTab != 3) {
        unschedule(kInnateCountdownKey);
        return;
    }
    for (int slot = 0; slot < kInnateSlots; ++slot) {
        if (!countdownLabels[slot]->isVisible()) {
            continue;
        }
        if (const int left = hireSecondsLeft(slot); left > 0) {
            countdownLabels[slot]->setText(hireCountdownText(left));
        } else {
            fillInnate();  // run out: closed again
            return;
        }
    }
}

void RoleAttributeOptPanel::askHire(int slot)
{
    const pb::InnateAbilityDef* ability = SkillData::getInstance()->getInnateAbility(innateIdOf(slot));
    if (!ability) {
        return;
    }
    const int cost = ability->starlevel() * kHireMoneyPerStar;
    const int id = ability->innateabilityid();
    TipsManager::showAlertBox(
        LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_HIRE", cost), this,
        [id, cost, owner = generalId](ConfirmBoxResultType result) {
            if (result != CONFIRM_BOX_CONFIRM) {
                return;
            }
            if (PlayerInfoData::getInstance()->getCharDef().money() <= cost) {
                TipsManager::showAlert(LanguageManager::translate("MONEY_IS_LACK"));
            } else if (owner.empty()) {
                CharacterProxy::getInstance()->sendHireInnateAbility(id, "");
            } else {
                GeneralProxy2::getInstance()->sendHireInnateAbility(id, owner.c_str());
            }
        },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}

void RoleAttributeOptPanel::askRefresh(int slot)
{
    const int innate = innateIdOf(slot);
    if (innate == 0 || !generalId.empty()) {
        return;
    }
    TipsManager::showAlertBox(
        LanguageManager::translate("CHARACTER_INNATE_ABILITY_ITEM_REFRESH", kRefreshMoney), this,
        [innate](ConfirmBoxResultType result) {
            if (result != CONFIRM_BOX_CONFIRM) {
                return;
            }
            // The money must exceed the price, as the hire's does.
            if (PlayerInfoData::getInstance()->getCharDef().money() > kRefreshMoney) {
                CharacterProxy::getInstance()->sendRefurbishPlayerInnateAbility(innate);
            } else {
                TipsManager::showAlert(LanguageManager::translate("MONEY_IS_LACK"));
            }
        },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}

void RoleAttributeOptPanel::fillFourth()
{
    GeneralData2* generals = GeneralData2::getInstance();
    const bool leader = generalId.empty();
    showPage(pages[kTabs], leader);
    showPage(piecesPage, !leader);
    if (leader) {
        // Made the first time it shows, then kept: its list and locks are those of that moment.
        if (!soldierItem && (soldierItem = AttributeSoldierMgrItem::create()) != nullptr) {
            soldierItem->setPosition(kSoldierItemPosition);
            pages[kTabs]->addChild(soldierItem);
        }
        return;
    }
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    const int held =
        t ? GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(t->activategoodstemplateid(), true) : 0;
    piecesLabel->setText(LanguageManager::translate("ROLE_PIECES_HELD", held));
    // Made the first time a general's tab shows, then given each general in turn.
    if (!piecesItem && (piecesItem = AttributePiecesResItem::create(generalId)) != nullptr) {
        piecesPage->addChild(piecesItem);
    } else if (piecesItem) {
        piecesItem->setInfo(generalId);
    }
}
