/*
 * Lets the player choose a soldier for a boss-rush fight from a row of cards, and shows what the
 * soldier's attributes come to after the decline from earlier fights. A tapped card marks itself
 * and posts a notice; the panel then clears the other cards and redraws the attribute rows. The
 * selection is stored in the cards, and the start button reads it back from them to send the
 * soldier's id. The fight begins when the proxy's answer arrives as a notice, not on the tap.
 * Cards and rows take the war count and the rate from the same static functions, so their
 * percentages agree.
 */
#include "view/battlemode/BossRushReadyPanel.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/BattleModeNotices.h"
#include "model/data/SoldierData.h"
#include "model/proxy/BattleModeProxy.h"
#include "pb/soldier.pb.h"
#include "platform/VLCommon.h"
#include "tips/TipsManager.h"
#include "view/battlemode/BattleModeStarts.h"
#include "view/battlemode/BattleModeViewNotices.h"

#include <algorithm>
#include <iterator>

using namespace vela;

namespace {

// The shift in selectStatus is half of the tenth added here, so the two have to be changed
// together.
constexpr float kSelectedScale = 1.1f;

std::string percentText(int percent)
{
    return std::to_string(percent) + "%";
}

// The eight attributes, by pb::AttributeType - 1 (attack, defence,
// conscription, walking speed, crit, anti-crit, evade, hit).
struct Attributes {
    int values[8] = {};
    int& attack() { return values[0]; }
    int& defence() { return values[1]; }
    int& conscribe() { return values[2]; }
    int& walkSpeed() { return values[3]; }
    int& crit() { return values[4]; }
    int& antiCrit() { return values[5]; }
    int& evade() { return values[6]; }
    int& hit() { return values[7]; }
    // Types count from 1 and slots from 0: type 5 lands in slot 4, crit. A type outside 1 to 8 is
    // ignored, which keeps bad template data from writing past the array.
    void add(int type, int value)
    {
        if (type >= 1 && type <= 8) {
            values[type - 1] += value;
        }
    }
};

// Adds up the template's base, the tattoos, the level and the strengthening, before any decline
// from battles, which updateAttribute applies later. Base attack 100 with a tattoo of 8, a level
// bonus of 20 and a strengthening bonus of 5 gives 133. Not every source feeds every attribute:
// hit comes from the base and tattoos alone, evade gains from the level but not from
// strengthening, and anti-crit the other way round.
Attributes attributesOf(const pb::CharacterSoldierDef& soldier, const pb::SoldierTemplateDef& base)
{
    Attributes sum;
    sum.attack() = base.attack();
    sum.defence() = base.defence();
    sum.walkSpeed() = base.walkspeed();
    sum.conscribe() = base.conscribe();
    sum.crit() = base.crit();
    sum.antiCrit() = base.anticrit();
    sum.hit() = base.hit();
    sum.evade() = base.evade();
    SoldierData* soldiers = SoldierData::getInstance();
    if (const auto* tattoos = soldiers->getSoldierTattoos(soldier.soldierid())) {
        for (const auto& [pos, tattoo] : *tattoos) {
            (void)pos;
            const pb::CarvingTemplateDef* carving = soldiers->getSoldierTattooTemplate(tattoo.carvingtemplateid());
            // A tattoo counts only if both its template and that template's type are found;
            // otherwise it adds nothing and the loop goes on with the next.
            const pb::CarvingTypeDef* kind = carving ? soldiers->getSoldierTattooType(carving->type()) : nullptr;
            if (!kind) {
                continue;
            }
            sum.add(kind->openattributeid(), tattoo.openattributevalue());
            // The open attribute counts for any known tattoo, the secret one only once active.
            // Both may name the same attribute, and then both values are added to it.
            if (tattoo.issecretattributeactive()) {
                sum.add(kind->secretattributeid(), tattoo.secretattributevalue());
            }
        }
    }
    const pb::SoldierLevelDef& level = soldier.levelinfo();
    const pb::SoldierStrengthenLevelDef& strength = soldier.strengthenlevelinfo();
    sum.attack() += level.attackinc() + strength.attackinc();
    sum.defence() += level.defenceinc() + strength.defenceinc();
    sum.walkSpeed() += level.walkspeedinc() + strength.walkspeedinc();
    sum.conscribe() += level.conscribespeedinc() + strength.conscribespeedinc();
    sum.crit() += level.critinc() + strength.critrate();
    sum.antiCrit() += strength.anticritrate();
    sum.evade() += level.evadeinc();
    return sum;
}

}  // namespace

// ---- the card ----

CBossRushSoldierGrid* CBossRushSoldierGrid::create(const pb::CharacterSoldierDef* soldier)
{
    // A card whose init fails is deleted here and null returned. A good one is handed out
    // autoreleased, so the caller has to give it a parent or retain it to keep it.
    auto* card = new CBossRushSoldierGrid();
    if (!card->init(soldier)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool CBossRushSoldierGrid::init(const pb::CharacterSoldierDef* soldier)
{
    // The soldier may be null, as onCreateSoldierGrid passes on the result of a lookup unchecked.
    // Testing it here ends init before any of its fields is read.
    ui::Widget* root = Widget::init() && soldier
                           ? layout.loadInto(this, "CBossRushSoldierGrid", "ui/boss_rush_soldier_grid.json")
                           : nullptr;
    if (!root) {
        return false;
    }
    const pb::SoldierTemplateDef* base = SoldierData::getInstance()->getSoldierTemplate(soldier->templateid());
    auto* strengthenImage = layout.find<ui::ImageView>("strengthen_img");
    auto* strengthenText = layout.find<ui::LabelAtlas>("strengthen_text");
    auto* level = layout.find<ui::LabelAtlas>("level_txt");
    auto* downImage = layout.find<ui::ImageView>("down_img");
    ui::Label* downTexts[] = {layout.find<ui::Label>("down_value_txt1"), layout.find<ui::Label>("down_value_txt2")};
    ui::Widget* tag = layout.find<ui::Widget>("war_soldier_tag");
    VL_RETURN_FALSE_IF(!base, "soldier %s: no template %d", soldier->soldierid().c_str(), soldier->templateid());
    if (!strengthenImage || !strengthenText || !level || !downImage || !tag ||
        std::count(std::begin(downTexts), std::end(downTexts), nullptr) > 0) {
        return false;
    }
    setTouchEnabled(true);
    root->setTouchEnabled(true);
    // Scaling works from the lower left corner, which the shift in selectStatus counts on.
    setAnchorPoint(VLPoint(0, 0));

    const bool strengthened = soldier->strengthenlevelinfo().strengthenlevel() >= 1;
    strengthenImage->setVisible(strengthened);
    strengthenText->setVisible(strengthened);
    if (strengthened) {
        strengthenText->setStringValue(std::to_string(soldier->strengthenlevel()));
    }
    level->setStringValue(std::to_string(soldier->level()));
    // Zero battles hide the arrow and both texts. Two battles at a rate of 15 show 30%.
    const int wars = CBossRushReadyPanel::warCountOf(soldier->soldierid());
    downImage->setVisible(wars != 0);
    for (ui::Label* text : downTexts) {
        text->setVisible(wars != 0);
        if (wars != 0) {
            text->setText(percentText(wars * CBossRushReadyPanel::downRate()));
        }
    }
    tag->setVisible(false);
    ui::ImageView* picture = ui::ImageView::create();
    picture->loadTexture(("Common/" + base->resource() + ".png").c_str());
    picture->setPosition(VLPoint(65, 55));
    ViewManager::autoFit(picture, VLSize(105, 105));
    root->addChild(picture);
    TouchRelay::listen(root, this,
                       [this](vela::VLObject* sender, vela::ui::TouchEventType type) { onClick(sender, type); });
    // The id is what links the card to its soldier from here on: the panel compares it to find a
    // card and sends it to start the fight.
    id = soldier->soldierid();
    return true;
}

pb::CharacterSoldierDef* CBossRushSoldierGrid::getInfo() const
{
    // Looked up afresh on each call. Use the result at once and do not keep it across a change of
    // the soldier data.
    return SoldierData::getInstance()->getSoldier(id);
}

void CBossRushSoldierGrid::onClick(VLObject*, ui::TouchEventType type)
{
    // Only a finished tap selects. A tap on the selected card does nothing, so it cannot be
    // deselected that way, and the notice is not posted again.
    if (type != ui::TOUCH_EVENT_ENDED || selected) {
        return;
    }
    // The card marks itself before posting, because the panel's handler clears the other cards and
    // leaves the sender as it finds it.
    selectStatus();
    BattleModeViewNotices::kSelectSoldierGrid.post(this);
}

// Sets fixed values rather than undoing a change, so it does no harm on a card that was not
// selected. The panel relies on this when it calls it on all cards but the chosen one.
void CBossRushSoldierGrid::normalStatus()
{
    selected = false;
    setScale(1.0f);
    layout.root()->setPosition(VLPoint(0, 0));
    layout.find<ui::Widget>("war_soldier_tag")->setVisible(false);
}

void CBossRushSoldierGrid::selectStatus()
{
    selected = true;
    const VLSize size = layout.root()->getSize();
    // Moves the root back by about half of what the scale adds, so the card seems to grow from its
    // middle. The shift is scaled too: a root 120 wide moves by -6, which shows as -6.6, and it
    // then covers -6.6 to 125.4 instead of 0 to 120.
    layout.root()->setPosition(VLPoint(-0.05f * size.width, -0.05f * size.height));
    setScale(kSelectedScale);
    layout.find<ui::Widget>("war_soldier_tag")->setVisible(true);
}

// ---- the panel ----

bool sortCharacterSoldier(const pb::CharacterSoldierDef* a, const pb::CharacterSoldierDef* b)
{
    const std::string& current = CBattleModeProxy::getInstance()->getCurWarSoldierId();
    // The current soldier's rule applies only when exactly one of the two is that soldier: at
    // level 10 it still goes before a level 50. In the other cases the levels decide, which keeps
    // the strict ordering std::sort needs. Soldiers of equal level come in no fixed order.
    if (!current.empty() && (a->soldierid() == current) != (b->soldierid() == current)) {
        return a->soldierid() == current;
    }
    return a->level() > b->level();
}

int CBossRushReadyPanel::warCountOf(const std::string& soldierId)
{
    const pb::BossRushWarSoldierRecordDef* record =
        CBattleModeProxy::getInstance()->getBossRushWarSoldierRecord(soldierId);
    // No record means no battles counted, so the soldier shows no decline.
    return record ? record->warcount() : 0;
}

int CBossRushReadyPanel::downRate()
{
    return ConfigManager::getInstance()->bossRushDownRate;
}

unsigned int CBossRushReadyPanel::declined(unsigned int value, int warCount, int rate)
{
    // The sum is done in double so that a share below zero stays negative and can be caught, where
    // unsigned arithmetic would wrap. A value of 101 after one battle at 15 is 85.85 and is cut to
    // 85; seven battles at 15 leave -5 percent, which gives 0.
    const double shown = (100.0 - static_cast<double>(warCount) * rate) / 100.0 * value;
    return shown <= 0 ? 0 : static_cast<unsigned int>(shown);
}

bool CBossRushReadyPanel::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::Widget* background = nullptr;
    if (!loadLayout("ui/boss_rush_ready_panel.json") || !bind(background, "bg") ||
        !onTap("start_btn", [this] { onStartBattleHandler(); }) || !onTap("close_btn", [this] { close(); })) {
        return false;
    }
    // Checks once that each attribute row has its four parts. updateAttribute looks them up again
    // and returns without a word if one is missing, so a faulty layout has to fail here.
    for (const char* row :
         {"attack_bg", "defence_bg", "conscribe_bg", "walkspeed_bg", "crit_bg", "anticrit_bg", "hit_bg", "evade_bg"}) {
        ui::Widget* rowWidget = nullptr;
        ui::Widget* part = nullptr;
        if (!bindIn(rowWidget, background, row) || !bindIn(part, rowWidget, "title_txt") ||
            !bindIn(part, rowWidget, "value_txt") || !bindIn(part, rowWidget, "down_img") ||
            !bindIn(part, rowWidget, "down_value_txt")) {
            return false;
        }
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    root->setPosition(centredIn(visible, size));

    // The sort orders a local copy of the pointers, and only the ids outlive init. They have to be
    // complete before the list is made, as its callback reads them.
    std::vector<pb::CharacterSoldierDef*> soldiers = SoldierData::getInstance()->getCharacterSoldiers();
    std::sort(soldiers.begin(), soldiers.end(), sortCharacterSoldier);
    for (const pb::CharacterSoldierDef* soldier : soldiers) {
        soldierIds.push_back(soldier->soldierid());
    }
    list = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_HORIZONTAL, this, [this] { return onCreateSoldierGrid(); }, kFirstBatch, kExtensionBatch, 1,
        VLSize(0, 0), 8, nullptr);
    if (!list) {
        return false;
    }
    list->setSize(VLSize(645, 125));
    // From the centre of the background, as every child of an image.
    list->setPosition(VLPoint(-321, -165));
    // This counts soldiers, not cards; fewer cards may appear if some cannot be made.
    list->updateNodeTotalCount(static_cast<int>(soldierIds.size()));
    background->addChild(list);

    SoldierData* data = SoldierData::getInstance();
    const pb::CharacterSoldierDef* preselected =
        data->getSoldier(CBattleModeProxy::getInstance()->getCurWarSoldierId());
    // The mode's current war soldier is preferred, and the general war soldier is the fallback.
    // With neither, nothing is selected and the rows stay as the layout has them. This has to
    // follow the making of the list, because the selection walks through its cards.
    selectSoldierGrid(preselected ? preselected : data->getWarSoldier());
    setTouchPriority(ViewDepths::kPopup.touchPriority);
    return true;
}

void CBossRushReadyPanel::onEnter()
{
    BaseView::onEnter();
    observe(BattleModeViewNotices::kSelectSoldierGrid,
            [this](CBossRushSoldierGrid* card) { onSelectSoldierGrid(card); });
    observe(BattleModeNotices::kStartBossRushBattle, [this](const pb::BattlePlayerDef* boss) {
        // A notice without a boss leaves the panel open. close() comes last because the panel may
        // be gone after it, so nothing that uses the panel should follow.
        if (boss) {
            BattleModeStarts::current().startBossRush(*boss);
            close();
        }
    });
    BattleModeViewNotices::kShowBossRushReadyPanel.post(true);
}

void CBossRushReadyPanel::onExit()
{
    BaseView::onExit();
    // Pairs with the true posted in onEnter. Without it the map would go on ignoring touches after
    // the panel has closed.
    BattleModeViewNotices::kShowBossRushReadyPanel.post(false);
}

VLNode* CBossRushReadyPanel::onCreateSoldierGrid()
{
    // cardsMade is a place in soldierIds, not a number of cards, since it also moves past soldiers
    // whose card failed. With ten ids the calls use places 0 to 9, and later calls return null.
    if (cardsMade >= soldierIds.size()) {
        return nullptr;
    }
    // The record is looked up by id at this moment because the row fills lazily, and the soldier
    // data may have changed since init.
    CBossRushSoldierGrid* card =
        CBossRushSoldierGrid::create(SoldierData::getInstance()->getSoldier(soldierIds[cardsMade]));
    // A soldier without a card is passed over: the next call makes the next one.
    ++cardsMade;
    return card;
}

// Visits the cards made so far; soldiers further along the row have none until the list extends.
// Nodes of other types are skipped by the cast.
template <typename Visit>
void CBossRushReadyPanel::eachCard(Visit visit) const
{
    VLArray* cards = list->getAllNodes();
    for (unsigned int i = 0; i < cards->count(); ++i) {
        if (auto* card = dynamic_cast<CBossRushSoldierGrid*>(cards->objectAtIndex(i))) {
            visit(card);
        }
    }
}

// Selection by code, not by tap: it posts no notice and does not clear other cards, so it suits a
// panel with nothing selected yet. The rows are filled even if the soldier has no card.
void CBossRushReadyPanel::selectSoldierGrid(const pb::CharacterSoldierDef* soldier)
{
    if (!soldier) {
        return;
    }
    eachCard([soldier](CBossRushSoldierGrid* card) {
        if (card->soldierId() == soldier->soldierid()) {
            card->selectStatus();
        }
    });
    updateSoldierInfo(soldier);
}

void CBossRushReadyPanel::onSelectSoldierGrid(CBossRushSoldierGrid* chosen)
{
    if (!chosen) {
        return;
    }
    eachCard([chosen](CBossRushSoldierGrid* card) {
        if (card != chosen) {
            card->normalStatus();
        }
    });
    // If the player no longer has the soldier, getInfo gives null and the rows keep their former
    // values.
    updateSoldierInfo(chosen->getInfo());
}

void CBossRushReadyPanel::updateSoldierInfo(const pb::CharacterSoldierDef* soldier)
{
    const pb::SoldierTemplateDef* base =
        soldier ? SoldierData::getInstance()->getSoldierTemplate(soldier->templateid()) : nullptr;
    if (!base) {
        return;
    }
    Attributes sum = attributesOf(*soldier, *base);
    // Read once, so that all eight rows are reduced by the same number of battles.
    const int wars = warCountOf(soldier->soldierid());
    updateAttribute("attack_bg", "ATTRIBUTE_ATTACK", sum.attack(), wars);
    updateAttribute("defence_bg", "ATTRIBUTE_DEFENCE", sum.defence(), wars);
    updateAttribute("conscribe_bg", "ATTRIBUTE_CONSCRIBE_SPEED", sum.conscribe(), wars);
    updateAttribute("walkspeed_bg", "ATTRIBUTE_WALK_SPEED", sum.walkSpeed(), wars);
    updateAttribute("crit_bg", "ATTRIBUTE_CRIT", sum.crit(), wars);
    updateAttribute("anticrit_bg", "ATTRIBUTE_ANTI_CRIT", sum.antiCrit(), wars);
    updateAttribute("hit_bg", "ATTRIBUTE_HIT", sum.hit(), wars);
    updateAttribute("evade_bg", "ATTRIBUTE_DODGE", sum.evade(), wars);
}

void CBossRushReadyPanel::updateAttribute(const char* row, const char* titleKey, int value, int warCount)
{
    ui::Widget* rowWidget = nullptr;
    ui::Label* title = nullptr;
    ui::Label* shown = nullptr;
    ui::Widget* downImage = nullptr;
    ui::Label* down = nullptr;
    ui::Widget* background = nullptr;
    if (!bind(background, "bg") || !bindIn(rowWidget, background, row) || !bindIn(title, rowWidget, "title_txt") ||
        !bindIn(shown, rowWidget, "value_txt") || !bindIn(downImage, rowWidget, "down_img") ||
        !bindIn(down, rowWidget, "down_value_txt")) {
        return;
    }
    title->setText(LanguageManager::translate(titleKey));
    // Negative sums are raised to 0 before the cast, which would turn them into huge unsigned
    // numbers. A value of 200 after two battles at 15 shows 140, with 30% beside it.
    shown->setText(std::to_string(declined(static_cast<unsigned int>(std::max(value, 0)), warCount, downRate())));
    downImage->setVisible(warCount != 0);
    down->setVisible(warCount != 0);
    if (warCount != 0) {
        down->setText(percentText(warCount * downRate()));
    }
}

void CBossRushReadyPanel::onStartBattleHandler()
{
    const CBossRushSoldierGrid* chosen = nullptr;
    eachCard([&chosen](CBossRushSoldierGrid* card) {
        // Takes the first selected card. The chosen pointer is used only within this call, while
        // the list holds the card.
        if (!chosen && card->isSelect()) {
            chosen = card;
        }
    });
    if (!chosen) {
        TipsManager::showAlert(LanguageManager::translate("BOSSRUSH_PLEASE_SET_WAR_SOLDIER"));
        return;
    }
    // The panel stays open after sending; it closes when the start notice brings the boss.
    CBattleModeProxy::getInstance()->sendStartBossRushModeMsg(chosen->soldierId());
}
