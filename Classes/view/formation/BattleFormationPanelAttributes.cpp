// The formation panel's attributes, fighting power and war soldier.
#include "view/formation/BattleFormationPanel.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/ViewDepths.h"
#include "manager/AnimationManager.h"
#include "model/data/AbilityData.h"
#include "model/data/SoldierData.h"
#include "model/proxy/CharacterProxy.h"
#include "view/formation/FormationNotices.h"
#include "view/formation/TweenNumberItem.h"

#include <string>

using namespace vela;

namespace {

constexpr int kValueFontSize = 20;
constexpr float kValueX = -66;
constexpr float kPopRise = 100;
constexpr float kPopSeconds = 2;
constexpr const char* kPowerAdd = "ui/common/text_img/fighting_power_add.png";
constexpr const char* kPowerReduce = "ui/common/text_img/fighting_power_reduce.png";
constexpr const char* kPopDigits = "ui/pop_attribute/pop_attribute_num.png";

// One attribute row: its widget under "property_bg", the line-up's value and the soldier's bonus field.
struct AttributeRow {
    const char* row;
    float FightingPowerDef::*value;
    int32_t (pb::SoldierTemplateDef::*bonus)() const;
};

// Drives both the binding and the display. A new entry needs a widget of that name under
// property_bg with an inc_value_txt label inside, or the panel fails to initialise.
const AttributeRow kRows[] = {
    {"attack_bg", &FightingPowerDef::attack, &pb::SoldierTemplateDef::attack},
    {"defence_bg", &FightingPowerDef::defence, &pb::SoldierTemplateDef::defence},
    {"walkspeed_bg", &FightingPowerDef::walkSpeed, &pb::SoldierTemplateDef::walkspeed},
    {"conscribe_bg", &FightingPowerDef::conscribe, &pb::SoldierTemplateDef::conscribe},
    {"crit_bg", &FightingPowerDef::crit, &pb::SoldierTemplateDef::crit},
    {"anticrit_bg", &FightingPowerDef::antiCrit, &pb::SoldierTemplateDef::anticrit},
    {"hit_bg", &FightingPowerDef::hit, &pb::SoldierTemplateDef::hit},
    {"evade_bg", &FightingPowerDef::evade, &pb::SoldierTemplateDef::evade},
};

}  // namespace

bool BattleFormationPanel::bindAttributeRows()
{
    // Checks presence only and keeps no pointers; setPropertyValue finds the widgets by name on
    // every update.
    for (const AttributeRow& each : kRows) {
        ui::Widget* row = nullptr;
        ui::Label* increase = nullptr;
        if (!bindIn(row, properties, each.row) || !bindIn(increase, row, "inc_value_txt")) {
            return false;
        }
    }
    return true;
}

void BattleFormationPanel::updateAttributeInfo(bool showChange)
{
    CharacterProxy* proxy = CharacterProxy::getInstance();
    const FightingPowerDef power = AbilityData::getInstance()->byGeneralsGetFightPower(
        proxy->getCurrentWarGeneralIds(), proxy->getCurrentWarSoldierTemplateId());
    showAttributes(power);
    if (showChange) {
        // The change is taken against the last power before that is overwritten below. With 1200
        // stored and a new total of 1250.7 it pops 50, the fraction being cut off. lastPower
        // starts at 0, so asking for the change on the first update would pop the whole power.
        popPowerChange(static_cast<int>(power.total - static_cast<float>(lastPower)));
    }
    lastPower = static_cast<int>(power.total);
}

// Each value with the shown soldier's bonus: its field in ten-thousandths of the value.
void BattleFormationPanel::showAttributes(const FightingPowerDef& power)
{
    // shownSoldier may differ from the proxy's soldier, as onSetWarSoldierSucceedHandler can fall
    // back to formation 1's. Without a template the bonuses are 0 and their labels hidden.
    const pb::SoldierTemplateDef* soldier = SoldierData::getInstance()->getSoldierTemplate(shownSoldier);
    for (const AttributeRow& row : kRows) {
        const int value = static_cast<int>(power.*row.value);
        const int field = soldier ? (soldier->*row.bonus)() : 0;
        setPropertyValue(row.row, value, soldierBonus(value, field));
    }
    setPower(static_cast<int>(power.total));
}

int BattleFormationPanel::soldierBonus(int value, int field)
{
    // A value of 800 with field 500 gives 800 * 0.05 = 40, and with field -500 it gives -40. The
    // fraction is cut towards zero: 333 with 500 gives 16, not 16.65.
    return field == 0 ? 0 : static_cast<int>(static_cast<float>(value) * (static_cast<float>(field) / 10000.0f));
}

void BattleFormationPanel::popPowerChange(int change)
{
    if (change == 0) {
        return;
    }
    ui::ImageView* image = ui::ImageView::create();
    image->loadTexture(change < 0 ? kPowerReduce : kPowerAdd);
    ui::LabelAtlas* digits = ui::LabelAtlas::create();
    digits->setAnchorPoint(VLPoint(0, 0.5f));
    digits->setProperty("", kPopDigits, 22, 32, "0");
    digits->setPosition(VLPoint(image->getSize().width * 0.5f, 0));
    // The picture says gain or loss, so the digits take the amount without a sign: -35 shows the
    // reduce picture and 35.
    digits->setStringValue(std::to_string(change < 0 ? -change : change));
    image->addChild(digits);
    image->setPosition(VLPoint(1032, 600));
    root->addChild(image, ViewDepths::kTopChild);
    // The steps run one after the other: two seconds rising, then two fading, and only then is the
    // image removed.
    image->runAction(VLSequence::create(VLMoveBy::create(kPopSeconds, VLPoint(0, kPopRise)),
                                        VLFadeOut::create(kPopSeconds),
                                        VLCallFunc::create([this, image] { onPopImageComplete(image); }), nullptr));
}

void BattleFormationPanel::onPopImageComplete(VLNode* image)
{
    if (image) {
        image->removeFromParent();
    }
}

void BattleFormationPanel::setPropertyValue(const std::string& rowName, int value, int increase)
{
    ui::Widget* row = properties->getChildByName(rowName.c_str());
    if (row == nullptr) {
        return;
    }
    auto* item = dynamic_cast<TweenNumberItem*>(row->getChildByName("value_txt"));
    if (item == nullptr) {
        // Created on the first update and named so that later calls find it; without the name each
        // update would add another number on top.
        item = TweenNumberItem::create(kValueFontSize);
        item->setName("value_txt");
        item->setPositionX(kValueX);
        row->addChild(item);
    }
    item->setValue(value);
    auto* label = dynamic_cast<ui::Label*>(row->getChildByName("inc_value_txt"));
    if (label == nullptr) {
        return;
    }
    // A zero bonus hides the label but leaves its old text. to_string already gives the minus
    // sign, so 40 reads "(+40)" and -40 reads "(-40)".
    label->setVisible(increase != 0);
    if (increase > 0) {
        label->setText("(+" + std::to_string(increase) + ")");
        label->setColor(vlc3(64, 196, 18));
    } else if (increase < 0) {
        label->setText("(" + std::to_string(increase) + ")");
        label->setColor(vlc3(255, 0, 0));
    }
    // Done last, so that the item's width is asked after its new value is set: with a width of 40
    // the label goes to x -66 + 40 = -26.
    label->setPositionX(item->getPositionX() + item->getLabelWidth());
}

void BattleFormationPanel::setPower(int power)
{
    // bindWidgets accepts power_number as a plain widget, so its type is checked here; a different
    // type leaves the number as it is.
    if (auto* number = dynamic_cast<ui::LabelAtlas*>(properties->getChildByName("power_number"))) {
        number->setStringValue(std::to_string(power));
    }
}

void BattleFormationPanel::setWarSoldierName(const std::string& name)
{
    soldierName->setText(name);
}

void BattleFormationPanel::onSetWarSoldierSucceedHandler(bool redraw)
{
    CharacterProxy* proxy = CharacterProxy::getInstance();
    SoldierData* soldiers = SoldierData::getInstance();
    shownSoldier = proxy->getCurrentWarSoldierTemplateId();
    const pb::SoldierTemplateDef* soldier = soldiers->getSoldierTemplate(shownSoldier);
    if (soldier == nullptr) {
        // A line-up without a soldier of its own (street rush) shows formation 1's.
        if (const pb::BattleFormationConfigDef* story = proxy->getBattleFormationConfig(kStoryFormation)) {
            soldier = soldiers->getSoldierTemplate(story->warsoldiertemplateid());
        }
    }
    if (soldier == nullptr) {
        return;
    }
    setWarSoldierName(soldier->name());
    // The soldier actually found, perhaps formation 1's, becomes both the shown one and the one
    // startStreetRushWar passes on. If none was found, the name and streetRushSoldier keep their
    // earlier values.
    shownSoldier = streetRushSoldier = soldier->templateid();
    if (redraw) {
        updateWarGeneralShow();
    }
}

void BattleFormationPanel::onClickSwitchWarSoldier()
{
    FormationNotices::kShowSectionSoliderPanel.post();
    SoldierData::getInstance()->setNewSoldierMarked(false);
    if (newSoldierMark) {
        // The pointer is cleared because removal may free the animation; a second tap then skips
        // this block.
        newSoldierMark->stop();
        newSoldierMark->removeFromParent();
        newSoldierMark = nullptr;
    }
}
