/*
 * Shows the suit levels of the leader or a general as a scrolling list, marking those already
 * attained. setGeneralId turns an owner into a current suit level and a template, and
 * updateSuitInfos rebuilds the list with one item per level of that template. The view's init
 * creates the list, so it has to succeed before setGeneralId is called. Closing the view also
 * posts a notice for the rest of the workshop.
 */
#include "view/workshop/EquipSuitView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "utils/TextFormat.h"
#include "view/workshop/WorkshopNotices.h"

using namespace vela;

namespace {
constexpr const char* kEquipSuitViewItemLayout = "ui/equip_suit_view_item.json";
// The leader has no general record to name a template, so the suit levels are taken from this one.
constexpr int kLeaderTemplate = 1;
constexpr VLSize kListSize(360, 319);
constexpr VLPoint kListPosition(-181, -160);
constexpr float kListMargin = 10;

// The bonuses of a suit level in the order the item looks for the first above 0.
struct SuitBonus {
    // A pointer to the record's getter, which lets one loop test all the bonuses in table order.
    int (pb::GeneralTemplateDef2_SuitProperty::*value)() const;
    const char* key;
};
constexpr SuitBonus kSuitBonuses[] = {
    {&pb::GeneralTemplateDef2_SuitProperty::attack, "ATTRIBUTE_ATTACK"},
    {&pb::GeneralTemplateDef2_SuitProperty::defence, "ATTRIBUTE_DEFENCE"},
    {&pb::GeneralTemplateDef2_SuitProperty::conscribe, "ATTRIBUTE_CONSCRIBE_SPEED"},
    {&pb::GeneralTemplateDef2_SuitProperty::walkspeed, "ATTRIBUTE_WALK_SPEED"},
    {&pb::GeneralTemplateDef2_SuitProperty::crit, "ATTRIBUTE_CRIT"},
    {&pb::GeneralTemplateDef2_SuitProperty::anticrit, "ATTRIBUTE_ANTI_CRIT"},
    {&pb::GeneralTemplateDef2_SuitProperty::evade, "ATTRIBUTE_DODGE"},
    {&pb::GeneralTemplateDef2_SuitProperty::hit, "ATTRIBUTE_HIT"},
};
}  // namespace

bool EquipSuitViewItem::init()
{
    if (!Widget::init() || !layout.loadInto(this, "EquipSuitViewItem", kEquipSuitViewItemLayout)) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    bg = layout.find<ui::ImageView>("bg");
    lock = layout.find<ui::ImageView>("lock_bg");
    picture = layout.find<ui::ImageView>("level_image");
    tick = layout.find<ui::ImageView>("tick_image");
    name = layout.find<ui::Label>("name_txt");
    description = layout.find<ui::Label>("des_txt");
    // updateInfo uses these widgets unchecked, so a layout lacking one of them fails the init.
    return bg && lock && picture && tick && name && description;
}

void EquipSuitViewItem::updateInfo(const pb::GeneralTemplateDef2_SuitProperty& level, int suitLevel)
{
    // Levels up to the owner's count as attained: with a suit level of 2, items 1 and 2 get the
    // background and the tick, and item 3 gets the lock and a grey picture.
    const bool attained = suitLevel >= level.level();
    bg->setVisible(attained);
    lock->setVisible(!attained);
    tick->setVisible(attained);
    picture->loadTexture(
        TextFormat::format("ui/common/ico2/suit_level_%d.png", {TextFormat::Arg(level.level())}).c_str());
    // Greyed after loading: a new texture draws in colour again.
    EffectManager::grayComponent(picture, !attained);
    name->setText(
        LanguageManager::translate(TextFormat::format("EQUIP_SUIT_LEVEL%d_NAME", {TextFormat::Arg(level.level())})));
    std::string attribute;
    int value = 0;
    // One bonus is described, the first above 0: with attack 0, defence 20 and crit 5 the text
    // gives defence 20. If none is above 0, the text gets an empty name and 0.
    for (const SuitBonus& bonus : kSuitBonuses) {
        if ((level.*bonus.value)() > 0) {
            attribute = LanguageManager::translate(bonus.key);
            value = (level.*bonus.value)();
            break;
        }
    }
    description->setText(LanguageManager::translate("EQUIP_SUIT_LEVEL_ADD_ATTRIBUTE", attribute, value));
}

bool EquipSuitView::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    ui::ImageView* listBg = nullptr;
    // The layout must be loaded before its widgets can be bound, and the short-circuit keeps that
    // order.
    if (!loadLayout("ui/equip_suit_view.json", viewDepth().widgetPriority()) || !bind(listBg, "list_bg") ||
        !onTap("close_btn", [this] { onCloseViewHandler(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const float visibleHeight = VLDirector::sharedDirector()->getVisibleSize().height;
    // Centres the layout vertically: a visible height of 640 and a layout of 400 give a y of 120.
    // The x stays fixed.
    root->setPosition(VLPoint(140, visibleHeight / 2 - root->getSize().height / 2));
    levels = ui::ListView::create();
    levels->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    levels->setSize(kListSize);
    levels->setPosition(kListPosition);
    levels->setItemsMargin(kListMargin);
    listBg->addChild(levels);
    return true;
}

// An empty id stands for the leader. An unknown general keeps template 0, and when no template is
// found the list is left as it was.
void EquipSuitView::setGeneralId(const std::string& generalId)
{
    int suitLevel = 0;
    int templateId = 0;
    if (generalId.empty()) {
        suitLevel = PlayerInfoData::getInstance()->getCharDef().suitlevel();
        templateId = kLeaderTemplate;
    } else if (const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId)) {
        suitLevel = general->suitlevel();
        templateId = general->templateid();
    }
    if (const pb::GeneralTemplateDef2* general = GeneralData2::getInstance()->getGeneralTemplate(templateId)) {
        updateSuitInfos(general->suitlevels(), suitLevel);
    }
}

void EquipSuitView::updateSuitInfos(
    const google::protobuf::RepeatedPtrField<pb::GeneralTemplateDef2_SuitProperty>& shown, int suitLevel)
{
    // Emptied first, so that a second call replaces the levels instead of appending to them; the
    // jump discards the previous scroll position.
    levels->removeAllItems();
    levels->jumpToTop();
    for (const pb::GeneralTemplateDef2_SuitProperty& level : shown) {
        if (EquipSuitViewItem* item = EquipSuitViewItem::create()) {
            item->updateInfo(level, suitLevel);
            levels->pushBackCustomItem(item);
        }
    }
}

// The notice goes out after close, so its listeners run once closing has been requested.
void EquipSuitView::onCloseViewHandler()
{
    close();
    WorkshopNotices::kCloseEquipSuitView.post();
}
