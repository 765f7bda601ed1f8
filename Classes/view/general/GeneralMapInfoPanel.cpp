/*
 * Shows a general template as a card by filling layouts loaded from JSON with the template's
 * pictures and texts. The panel makes three list entries, two of one class told apart by their
 * kind and one for the attributes. The init methods find the needed widgets and fail if one is
 * missing, so the setters use the pointers without checks. New data enters through setGeneralInfo:
 * it looks the template up by id, fills the header, passes the same id to the three entries, which
 * look it up again themselves, and refreshes the list.
 */
#include "view/general/GeneralMapInfoPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/SkillData.h"
#include "pb/skill.pb.h"
#include "utils/TextFormat.h"

using namespace vela;

namespace {

constexpr float kGeneralMapInfoPanelHeadWidth = 100;
const vlColor3B kMasterColour = vlc3(254, 255, 149);

// The template's attributes in the labels' order: attack, defence,
// conscription, walking speed, crit, anti-crit, evade, hit (master-property
// numbers 1 to 8).
std::array<int, GeneralAttributeItem::kAttributes> attributesOf(const pb::GeneralTemplateDef2& t)
{
    // The order is tied to GeneralAttributeItem::setInfo, which takes index + 1 as the property
    // number: with two values swapped here, the wrong label would be highlighted. A master
    // property of 3, for example, marks index 2, the conscription.
    return {t.attack(), t.defence(), t.conscribe(), t.walkspeed(), t.crit(), t.anticrit(), t.evade(), t.hit()};
}

}  // namespace

bool GeneralSkillOrIdentityItem::init(int templateId, int kind)
{
    if (!Widget::init() || !layout.load("GeneralSkillOrIdentityItem", "ui/general_map_skill_item.json")) {
        return false;
    }
    addChild(layout.root());
    nameLabel = layout.find<ui::Label>("name");
    titleImage = layout.find<ui::ImageView>("bg");
    textLabel = layout.find<ui::Label>("skill");
    if (!nameLabel || !titleImage || !textLabel) {
        return false;
    }
    // setInfo reads the kind, so it is stored first; otherwise an identity entry would be filled
    // as a skill, the default kind.
    itemKind = kind;
    // Lets the size that setInfo works out from the text stand, instead of one taken from the
    // widget's content.
    ignoreContentAdaptWithSize(false);
    setInfo(templateId);
    return true;
}

void GeneralSkillOrIdentityItem::setInfo(int templateId)
{
    const pb::GeneralTemplateDef2* t = GeneralData2::getInstance()->getGeneralTemplate(templateId);
    // An unknown general shows an empty entry: its title alone would lie over the next entry, since the entry
    // takes no height without a text.
    titleImage->setVisible(t != nullptr);
    // Emptied before the cases part, so that an entry filled a second time does not keep the
    // former general's text when no new one is found.
    textLabel->setText("");
    if (!t) {
        nameLabel->setVisible(false);
        return;
    }
    if (itemKind == kSkill) {
        titleImage->loadTexture("ui/common/number2/general_map_info_skill.png");
        if (const pb::SkillDef* skill = SkillData::getInstance()->getSkill(t->skillid())) {
            nameLabel->setText(LanguageManager::translate("PUNCTUATION_0", skill->name()));
            textLabel->setText(std::string(nameLabel->getStringValue()) + skill->desc());
        }
        // The name is drawn over the start of the text, which begins with the same words.
        nameLabel->setVisible(true);
        nameLabel->setZOrder(1);
    } else {
        titleImage->loadTexture("ui/common/number2/general_map_info_id.png");
        textLabel->setText(t->description());
        nameLabel->setVisible(false);
    }
    // The width is fixed and a height of 0 sets no limit, so the height read next is that of the
    // wrapped text. This has to follow the setText calls above.
    textLabel->setTextAreaSize(VLSize(kTextWidth, 0));
    // The extra 40 is the room for the title over the text. A text 60 high gives an entry of 100,
    // with the title at y = 80 and both labels at y = 60.
    const float height = textLabel->getContentSize().height + 40;
    setSize(VLSize(kWidth, height));
    titleImage->setPositionY(height - 20);
    nameLabel->setPositionY(height - 40);
    textLabel->setPositionY(height - 40);
    // Centres the layout on the entry's origin: for a height of 100 the root goes to (-158, -50).
    // It depends on the height, so it is set anew with each text.
    layout.root()->setPosition(VLPoint(-kWidth / 2, -height / 2));
}

bool GeneralAttributeItem::init(int templateId)
{
    if (!Widget::init() || !layout.load("GeneralAttributeItem", "ui/general_map_attribute_item.json")) {
        return false;
    }
    ui::Widget* root = layout.root();
    // Centred on the origin like the other entries, but once only: this entry's size is fixed, and
    // its width equals GeneralSkillOrIdentityItem::kWidth.
    root->setPosition(VLPoint(-root->getSize().width / 2, -root->getSize().height / 2));
    addChild(root);
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(316, 200));
    for (int at = 0; at < kAttributes; ++at) {
        ui::Widget* bg = layout.find<ui::Widget>(TextFormat::formatOne("text_bg_%d", at).c_str());
        // The label has the same name in each of the eight backgrounds, so it is searched for
        // inside its own background and not in the whole layout.
        attributeLabels[at] = bg ? layout.findIn<ui::Label>(bg, "text_1") : nullptr;
        if (!attributeLabels[at]) {
            return false;
        }
    }
    setInfo(templateId);
    return true;
}

void GeneralAttributeItem::setInfo(int templateId)
{
    const pb::GeneralTemplateDef2* t = GeneralData2::getInstance()->getGeneralTemplate(templateId);
    // Without a record the labels keep the numbers they show.
    if (!t) {
        return;
    }
    const std::array<int, kAttributes> values = attributesOf(*t);
    for (int at = 0; at < kAttributes; ++at) {
        attributeLabels[at]->setText(TextFormat::formatOne("%d", values[at]));
        const int code = at + 1;
        // Both master properties may name the same label, which is then coloured once; a number
        // outside 1 to 8 matches no label.
        if (code == t->masterproperty() || code == t->masterproperty2()) {
            attributeLabels[at]->setColor(kMasterColour);
        }
    }
}

bool GeneralMapInfoPanel::init(int templateId)
{
    if (!Widget::init() || !layout.load("GeneralMapInfoPanel", "ui/genreral_map_info_panel.json")) {
        return false;
    }
    addChild(layout.root());
    ui::Widget* bg = layout.find<ui::Widget>("bg_0");
    ui::Widget* head = bg ? layout.findIn<ui::Widget>(bg, "head_bg") : nullptr;
    ui::Widget* name = bg ? layout.findIn<ui::Widget>(bg, "name_bg") : nullptr;
    // A missing bg_0 leaves both of these null, so this test also covers bg for the lookups below.
    if (!head || !name) {
        return false;
    }
    qualityImage = layout.findIn<ui::ImageView>(head, "quality");
    headImage = layout.findIn<ui::ImageView>(head, "head");
    nameLabel = layout.findIn<ui::Label>(name, "name");
    typeImage = layout.findIn<ui::ImageView>(bg, "type");
    typeLabel = layout.findIn<ui::Label>(bg, "type_label");
    closeButton = layout.findIn<ui::Button>(bg, "button_close");
    listView = layout.findIn<ui::ListView>(bg, "listview");
    skillItem = GeneralSkillOrIdentityItem::create(templateId, GeneralSkillOrIdentityItem::kSkill);
    attributeItem = GeneralAttributeItem::create(templateId);
    identityItem = GeneralSkillOrIdentityItem::create(templateId, GeneralSkillOrIdentityItem::kIdentity);
    // The entries are tested together with the bound widgets, before the list receives them and
    // before setGeneralInfo uses them all.
    if (!qualityImage || !headImage || !nameLabel || !typeImage || !typeLabel || !closeButton || !listView ||
        !skillItem || !attributeItem || !identityItem ||
        !layout.onTap("button_close", [this] { removeFromParent(); })) {
        return false;
    }
    // The order of the calls is the order on the card. The entries go in before setGeneralInfo,
    // which ends by refreshing the list.
    listView->pushBackCustomItem(skillItem);
    listView->pushBackCustomItem(attributeItem);
    listView->pushBackCustomItem(identityItem);
    setGeneralInfo(templateId);
    setPosition(VLPoint(100, 100));
    return true;
}

void GeneralMapInfoPanel::setGeneralInfo(int templateId)
{
    const pb::GeneralTemplateDef2* t = GeneralData2::getInstance()->getGeneralTemplate(templateId);
    if (!t) {
        return;
    }
    qualityImage->loadTexture(
        TextFormat::formatOne("ui/common/grid2/quality%d_grid_border_big.png", t->quality()).c_str());
    typeImage->loadTexture(TextFormat::formatOne("ui/common/ico2/general_%d_ico.png", t->type()).c_str());
    typeLabel->setText(LanguageManager::translate(TextFormat::formatOne("GENERAL_TYPE_%d", t->type())));
    nameLabel->setText(t->name());
    headImage->loadTexture(TextFormat::formatOne("Common/%sico.png", t->resource()).c_str());
    // Scales the head to a width of 100 whatever its picture measures: one 200 wide gets 0.5. A
    // width of 0 is left alone, as it would divide by zero.
    if (const float width = headImage->getContentSize().width; width > 0) {
        headImage->setScale(kGeneralMapInfoPanelHeadWidth / width);
    }
    skillItem->setInfo(templateId);
    attributeItem->setInfo(templateId);
    identityItem->setInfo(templateId);
    // New texts change the entries' heights, so the list has to place them again after the three
    // setInfo calls.
    listView->refreshView();
}

void GeneralMapInfoPanel::hideCloseButton(bool enabled)
{
    // The argument is the button's new state and not a wish to hide it: true turns the button on.
    closeButton->setEnabled(enabled);
}
