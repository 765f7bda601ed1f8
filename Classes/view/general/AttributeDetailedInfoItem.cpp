/*
 * Builds and fills the detail list of either the leader or a general. init creates the rows of one
 * kind in display order, still without data; updateInfo then fills them through updateAttribute,
 * which reads the attributes, calls the other fill methods and lays the list out near its end.
 * Rows of the other kind are not created, so the fills for a general's own rows run only once its
 * template has been found. The id held here also serves the star and level buttons.
 */
#include "view/general/AttributeDetailedInfoItem.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BasePageableCellTableModel.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTextualPageIndicator.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AnimationManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/GuideKeyword.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "tips/ExperienceGoodsUseView.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/general/GeneralAideItem.h"
#include "view/general/GeneralFateItem.h"
#include "view/general/GeneralNotices.h"

#include <algorithm>
#include <array>

using namespace vela;

namespace {

// The attribute rows in layout order, with their title keys.
constexpr const char* kAttributeRows[] = {"attack_bg", "defence_bg",  "walkspeed_bg", "conscribe_bg",
                                          "crit_bg",   "anticrit_bg", "hit_bg",       "evade_bg"};
// Paired with kAttributeRows by index: row 2 is "walkspeed_bg" with the title "WALK_SPEED_TEXT",
// so a change of order must be made in both tables.
constexpr const char* kAttributeTitles[] = {"ATTACT_TEXT",          "DEFENSE_TEXT",   "WALK_SPEED_TEXT",
                                            "CONSCRIBE_SPEED_TEXT", "ATTRIBUTE_CRIT", "ATTRIBUTE_ANTI_CRIT",
                                            "ATTRIBUTE_HIT",        "ATTRIBUTE_DODGE"};
// The row of each master-property number 1 to 8 (conscription and walking
// speed stand in the other order on screen; 7 is hit and 8 evade here).
constexpr int kMasterPropertyRows[] = {0, 1, 3, 2, 4, 5, 6, 7};
const vlColor3B kMasterColour = vlc3(254, 255, 149);
const vlColor3B kDescriptionColour = vlc3(171, 136, 101);
constexpr int kDescriptionFontSize = 27;
constexpr float kDescriptionWidth = 560;  // inside its 600-wide ground
constexpr int kDetailLeaderTemplate = 1;
constexpr int kDetailTopStar = 5;
// The largest 32-bit signed integer, so no sibling can have a higher z order.
constexpr int kDetailTopZOrder = 2147483647;
constexpr const char* kDetailItemLayout = "ui/attribute_detailed_info_item.json";
constexpr const char* kFashionRowLayout = "ui/attribute_item_0_2.json";
constexpr const char* kProfessionRowLayout = "ui/leader_attribute_item_0_2.json";
constexpr const char* kDescriptionBackground = "ui/common/image2/icon_bg.png";
// The leader's fashion grid: 2 rows of 6, centred in its background, the page numbers below it.
constexpr FashionBagPages::Shape kFashionShape{2, 6, 8, 4};
const VLPoint kFashionTablePosition(-356, 4);
const VLPoint kFashionIndicatorPosition(300, 18);
constexpr int kFashionIndicatorZ = 10;  // over the row's grid, which the layout draws above its plain children
const VLPoint kStarRemindOffset(45, 15);
// The glow lies behind the star button, its frame showing round it.
const VLPoint kStarGlowPosition(300, -6);
constexpr const char* kStarGlowFile = "Animation/shengjianniuguang/shengjianniuguang.ExportJson";

void enableDetailButton(ui::Button* button, bool enabled)
{
    EffectManager::enableComponent(button, enabled, true, !enabled);
}

}  // namespace

// Both are defaulted here, where BaseRemindFlagDelegate is a complete type, as destroying the
// unique_ptr that holds one requires.
AttributeDetailedInfoItem::AttributeDetailedInfoItem() = default;
AttributeDetailedInfoItem::~AttributeDetailedInfoItem() = default;

bool AttributeDetailedInfoItem::init(const std::string& id)
{
    if (!Widget::init() || !layout.loadInto(this, "AttributeDetailedInfoItem", kDetailItemLayout)) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    generalId = id;
    // Settled once, and it picks the rows built below. setInfo changes the id but not the rows, so
    // an item made for a general can only go on to show other generals.
    leader = id.empty();
    detailList = layout.find<ui::ListView>("detail_list");
    upgradeStarButton = layout.find<ui::Button>("button_upgrade_star");
    upgradeLevelButton = layout.find<ui::Button>("button_upgrade_level");
    starGlow = AnimationManager::create(kStarGlowFile, "shengjianniuguang");
    // Evaluated in order up to the first failure. The taps read generalId when they happen, so
    // they follow a later setInfo.
    if (!detailList || !upgradeStarButton || !upgradeLevelButton || !starGlow || !bindAttributes() ||
        !(leader ? bindLeaderRows() : bindGeneralRows()) ||
        !layout.onTap("button_upgrade_star",
                      [this] { GeneralNotices::kShowUpgradeStarView.post(VLString::create(generalId)); }) ||
        !layout.onTap("button_upgrade_level", [this] { openExperienceGoods(); })) {
        return false;
    }
    starGlow->setPosition(kStarGlowPosition);
    starGlow->setVisible(false);
    addNode(starGlow, -1);
    upgradeStarFlag = std::make_unique<BaseRemindFlagDelegate>(upgradeStarButton, kStarRemindOffset);
    upgradeLevelButton->setVisible(!leader);
    return true;
}

// Stores each label under its row's index, the same index that updateAttribute uses for values and
// titles. A missing row fails init, so the labels are later written without a check.
bool AttributeDetailedInfoItem::bindAttributes()
{
    for (int row = 0; row < kAttributes; ++row) {
        ui::Widget* bg = layout.find<ui::Widget>(kAttributeRows[row]);
        attributeLabels[row] = bg ? layout.findIn<ui::Label>(bg, "value_txt") : nullptr;
        if (!attributeLabels[row]) {
            return false;
        }
    }
    return true;
}

ui::ImageView* AttributeDetailedInfoItem::addTitle(const char* name)
{
    ui::ImageView* title = ui::ImageView::create();
    title->loadTexture(TextFormat::formatOne("ui/common/number2/%s.png", name).c_str());
    detailList->pushBackCustomItem(title);
    return title;
}

// The leader's rows: its fashions, then its aides under their header.
bool AttributeDetailedInfoItem::bindLeaderRows()
{
    // When the layout does not load, row is null and the lookups are skipped, so a failed load and
    // a missing part end in the same test below.
    ui::Widget* row = rowLayout.load("AttributeDetailedInfoItem", kFashionRowLayout) ? rowLayout.root() : nullptr;
    auto* grid = row ? rowLayout.find<ui::ImageView>("icon_bg") : nullptr;
    auto* previous = row ? rowLayout.find<ui::Button>("left_button") : nullptr;
    auto* next = row ? rowLayout.find<ui::Button>("right_button") : nullptr;
    if (!grid || !previous || !next ||
        !fashionPages.init(this, kFashionShape, previous, next, [](const pb::CharacterGoodsItemDef& item) {
            TipsManager::showHandleableItemTips(&item);
            postGuideKeyword("TOUCH_ITEM_CELL");
        })) {
        return false;
    }
    fashionPages.table()->setPosition(kFashionTablePosition);
    grid->addChild(fashionPages.table());
    fashionPages.indicator()->setPosition(kFashionIndicatorPosition);
    row->addChild(fashionPages.indicator(), kFashionIndicatorZ);
    // The order of these pushes is the order on screen, so the title must go in before the aide
    // rows.
    detailList->pushBackCustomItem(row);
    addTitle("aide");
    return bindAideRows();
}

// A general's rows: its profession, its fates, whose aide it is, its aides, and its origin.
bool AttributeDetailedInfoItem::bindGeneralRows()
{
    ui::Widget* row = rowLayout.load("AttributeDetailedInfoItem", kProfessionRowLayout) ? rowLayout.root() : nullptr;
    ui::Widget* profession = row ? rowLayout.find<ui::Widget>("skill_bg") : nullptr;
    if (!profession || !(professionTitleLabel = rowLayout.findIn<ui::Label>(profession, "skill_text_0")) ||
        !(professionNameLabel = rowLayout.findIn<ui::Label>(profession, "skill_text_1")) ||
        !(professionAbilityLabel = rowLayout.findIn<ui::Label>(profession, "skill_text_2")) ||
        !(professionIcon = rowLayout.findIn<ui::ImageView>(profession, "bg"))) {
        return false;
    }
    detailList->pushBackCustomItem(row);
    addTitle("fate");
    // Created with zeros only to take their places in the list; fillFates gives them a template
    // and a fate number.
    for (GeneralFateGroup2*& group : fateGroups) {
        if (!(group = GeneralFateGroup2::create(0, 0))) {
            return false;
        }
        detailList->pushBackCustomItem(group);
    }
    AideTextItem* caption = AideTextItem::create();
    aideLabelItem = AideLabelItem::create();
    if (!caption || !aideLabelItem) {
        return false;
    }
    detailList->pushBackCustomItem(caption);
    detailList->pushBackCustomItem(aideLabelItem);
    if (!bindAideRows()) {
        return false;
    }
    addTitle("origin");
    ui::ImageView* ground = ui::ImageView::create();
    ground->loadTexture(kDescriptionBackground);
    descriptionLabel = ui::Label::create();
    descriptionLabel->setName("description_txt");
    descriptionLabel->setColor(kDescriptionColour);
    descriptionLabel->setFontSize(kDescriptionFontSize);
    descriptionLabel->setTextAreaSize(VLSize(kDescriptionWidth, 0));
    ground->addChild(descriptionLabel);
    detailList->pushBackCustomItem(ground);
    return true;
}

// Shared by the leader and the generals. The row for position 1 goes into slot 0, the order
// fillAides counts on.
bool AttributeDetailedInfoItem::bindAideRows()
{
    for (GeneralAideItem*& row : aideItems) {
        if (!(row = GeneralAideItem::create(0, 0, 0, 0))) {
            return false;
        }
        detailList->pushBackCustomItem(row);
    }
    return true;
}

// The same id does nothing, so the first fill after init, or a refresh after the data changed,
// must go through updateInfo.
void AttributeDetailedInfoItem::setInfo(const std::string& id)
{
    if (id != generalId) {
        generalId = id;
        updateInfo();
    }
}

void AttributeDetailedInfoItem::updateInfo()
{
    // Only bindLeaderRows sets fashionPages up, so a general's item must leave them alone.
    if (leader) {
        fashionPages.update();
    }
    updateAttribute();
}

// Collects the values first and touches the widgets only when the data was found, so a general or
// template that is missing leaves the whole item as it was. For the leader, shown stays null,
// which skips the profession, fates and description that its list does not have.
void AttributeDetailedInfoItem::updateAttribute()
{
    int values[kAttributes] = {};
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::GeneralTemplateDef2* shown = nullptr;
    int star = 0;
    if (leader) {
        CharacterProxy* c = CharacterProxy::getInstance();
        // The values must follow the order of kAttributeRows, since the index alone ties a value
        // to its label and title; the general's array below keeps the same order.
        const int own[] = {c->getCharacterAttack(),    c->getCharacterDefence(), c->getCharacterWalkSpeed(),
                           c->getCharacterConscribe(), c->getCharacterCrit(),    c->getCharacterAntiCrit(),
                           c->getCharacterHit(),       c->getCharacterEvade()};
        std::copy(std::begin(own), std::end(own), values);
        star = PlayerInfoData::getInstance()->getCharDef().starlevel();
    } else if (const pb::CharacterGeneralDef2* g = generals->getCharacterGeneral(generalId)) {
        const pb::GeneralTemplateDef2* t = generals->getGeneralTemplate(g->templateid());
        if (!t) {
            return;
        }
        shown = t;
        star = g->starlevel();
        const int own[] = {GeneralProxy2::getAttack(g, t),    GeneralProxy2::getDefence(g, t),
                           GeneralProxy2::getWalkSpeed(g, t), GeneralProxy2::getConscribe(g, t),
                           GeneralProxy2::getCrit(g, t),      GeneralProxy2::getAntiCrit(g, t),
                           GeneralProxy2::getHit(g, t),       GeneralProxy2::getEvade(g, t)};
        std::copy(std::begin(own), std::end(own), values);
    } else {
        return;  // no such general: everything stays as it was
    }
    for (int row = 0; row < kAttributes; ++row) {
        attributeLabels[row]->setText(LanguageManager::translate(
            "ROLE_ATTRIBUTE", LanguageManager::translate(kAttributeTitles[row]), values[row]));
    }
    setStarLevel(star);
    fillAides(shown);
    if (shown) {
        highlightMasterProperties(shown);
        fillFates(shown);
        setProfessionalInfo(shown->type());
        fillDescription(shown);
    }
    fillLevelButton();
    fillStarRemind();
    // The list lays its rows out only along a direction, which a frozen list has not.
    detailList->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    detailList->refreshView();
    // The vertical direction was forced above for the layout. This puts back what the flag asks
    // for, so a frozen list is frozen again.
    setSlidingFlag(slidingEnabled);
}

// At five stars there is nothing left to raise: the button is greyed.
void AttributeDetailedInfoItem::setStarLevel(int star)
{
    enableDetailButton(upgradeStarButton, star < kDetailTopStar);
}

// The remind flag and the glow follow the same answer, so they appear and vanish together. The
// animation is stopped as well as hidden when no upgrade is possible.
void AttributeDetailedInfoItem::fillStarRemind()
{
    const bool can = AlertProxy::getInstance()->isGeneralUpgradeStar(generalId);
    upgradeStarFlag->showRemindFlag(can);
    starGlow->setVisible(can);
    if (can) {
        starGlow->play();
    } else {
        starGlow->stop();
    }
}

// The type number is built into the text keys and the picture's name: type 2 reads
// "GENERAL_PROFESSIONAL_2" and "GENERAL_ABILITY_2" and loads general_2_ico.png.
void AttributeDetailedInfoItem::setProfessionalInfo(int type)
{
    professionTitleLabel->setText(LanguageManager::translate("GENERAL_PROFESSIONAL"));
    professionNameLabel->setText(LanguageManager::translate(TextFormat::formatOne("GENERAL_PROFESSIONAL_%d", type)));
    professionAbilityLabel->setText(LanguageManager::translate(TextFormat::formatOne("GENERAL_ABILITY_%d", type)));
    professionIcon->loadTexture(TextFormat::formatOne("ui/common/ico2/general_%d_ico.png", type).c_str());
}

void AttributeDetailedInfoItem::fillDescription(const pb::GeneralTemplateDef2* t)
{
    descriptionLabel->setText(t->description());
}

// The flag is stored as well as applied, because updateAttribute overrides the direction for its
// layout and needs the flag to restore it.
void AttributeDetailedInfoItem::setSlidingFlag(bool enabled)
{
    slidingEnabled = enabled;
    detailList->setDirection(enabled ? ui::SCROLLVIEW_DIR_VERTICAL : ui::SCROLLVIEW_DIR_NONE);
}

// Does nothing without a running scene or when the view cannot be created. The view is added to
// the scene rather than to this item, so it does not depend on the item's place in the tree.
void AttributeDetailedInfoItem::openExperienceGoods()
{
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    if (ExperienceGoodsUseView* view = scene ? ExperienceGoodsUseView::create(generalId) : nullptr) {
        scene->addChild(view, kDetailTopZOrder);
    }
}

// A general takes experience goods only while its level is below the leader's.
void AttributeDetailedInfoItem::fillLevelButton()
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    // With the leader at level 30, a general at 29 has the button enabled and one at 30 has it
    // greyed. An id that finds no general greys it too.
    enableDetailButton(upgradeLevelButton,
                       general && PlayerInfoData::getInstance()->getCharDef().level() > general->level());
}

void AttributeDetailedInfoItem::highlightMasterProperties(const pb::GeneralTemplateDef2* t)
{
    // The labels are reused from one general to the next, so the previous colours are cleared
    // first.
    for (ui::Label* label : attributeLabels) {
        label->setColor(vlc3(255, 255, 255));
    }
    // The codes count from 1, the table from 0. Code 3 reads entry 2, which is 3, and colours the
    // conscription row; code 4 reads entry 3, which is 2, and colours walking speed. A code
    // outside the range colours nothing, and two equal codes colour one row.
    for (const int code : {t->masterproperty(), t->masterproperty2()}) {
        if (code >= 1 && code <= kAttributes) {
            attributeLabels[kMasterPropertyRows[code - 1]]->setColor(kMasterColour);
        }
    }
}

void AttributeDetailedInfoItem::fillFates(const pb::GeneralTemplateDef2* t)
{
    // The fate number moves on by two a row: row 0 passes 1 and row 1 passes 3. The count is read
    // after the update, so that it belongs to the new template, and a group without fates is
    // hidden.
    for (int row = 0; row < 2; ++row) {
        fateGroups[row]->setItemEnabel(false);
        fateGroups[row]->updateFateGroupInfo(t->templateid(), 1 + 2 * row);
        fateGroups[row]->setVisible(fateGroups[row]->getFateCount() > 0);
    }
}

// Without a template the master is the leader, template 1. The aides' ids come from the general's
// record when one is found and from the character's otherwise; slot 0 holds position 1, hence pos
// - 1 throughout.
void AttributeDetailedInfoItem::fillAides(const pb::GeneralTemplateDef2* t)
{
    GeneralData2* generals = GeneralData2::getInstance();
    const int master = t ? t->templateid() : kDetailLeaderTemplate;
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const std::array<const std::string*, kAides> ids =
        general ? aidePositionIds(*general) : aidePositionIds(PlayerInfoData::getInstance()->getCharDef());
    // Created only among a general's rows, so it is null for the leader.
    if (aideLabelItem) {
        aideLabelItem->setAideContent(generals->getGeneralTempId(master), master);
    }
    for (int pos = 1; pos <= kAides; ++pos) {
        const GeneralAidePosConfig config = generals->getGeneralAideConfig2(master, pos);
        // A position that does not exist for this master, or has no recommended general, is
        // disabled and its ids are not looked up.
        if (!generals->isExistAide(master, pos) || config.recommendId < 1) {
            aideItems[pos - 1]->setItemEnabel(false);
            continue;
        }
        const pb::CharacterGeneralDef2* aide = generals->getCharacterGeneral(*ids[pos - 1]);
        // A position whose aide is not found passes 0 as the aide's template but still passes the
        // recommended general.
        aideItems[pos - 1]->setGeneralAide(master, aide ? aide->templateid() : 0, pos, config.recommendId);
    }
}
