/*
 * Runs the street screen: lays out buildings and chests, keeps them in step with the proxy's
 * records and turns taps into requests. init builds a fixed number of slots, and onEnter
 * subscribes, draws the records already held and asks for new ones. A notice then leads to
 * updateInfo for the whole street or updateBuildingInfo for one position. A slot's index, its
 * building's position and its chest's tag are the same number, which ties a tap to a record.
 * Resets pass through a confirm box before anything is sent.
 */
#include "view/battlemode/StreetOverlordModeView.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/BattleModeNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "tips/TipsManager.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/battlemode/SelectGarrisonGeneralView.h"
#include "view/battlemode/StreetOverlordItem.h"
#include "view/battlemode/StreetOverlordRulePanel.h"
#include "view/battlemode/StreetRushTreaseChestsView.h"

#include <cstdlib>
#include <string>

using namespace vela;

namespace {

constexpr float kStreetWidth = 1970;
// Building positions are relative to the container that buildStreet adds to the scroll view, not
// to the screen.
constexpr float kFirstBuildingX = 80;
constexpr float kBuildingY = 100;
constexpr float kChestStep = 197;
constexpr float kStreetSlideSeconds = 0.2f;
// From this passed record on, the street opens at its far end.
constexpr int kScrollToEndFrom = 7;

// Types outside 1 to 4 fall back to picture 0. An opened chest of type 3 gives quality_3_1.png, a
// closed one of type 9 gives quality_0.png.
std::string chestPicture(int type, bool opened)
{
    const int c = type >= 1 && type <= 4 ? type : 0;
    return "ui/street_overlord_mode_view/TreasurChests/quality_" + std::to_string(c) + (opened ? "_1" : "") + ".png";
}

StreetRushProxy* proxy()
{
    return StreetRushProxy::getInstance();
}

}  // namespace

StreetOverlordModeView::~StreetOverlordModeView()
{
    // The array is still null when init failed before creating it.
    if (items) {
        items->removeAllObjects();
    }
    vlReleaseNull(items);
}

int StreetOverlordModeView::byTypeGetWidth(int type)
{
    return StreetOverlordItem::widthOf(type);
}

bool StreetOverlordModeView::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    // The array holds its own reference to each building, besides that of the building's parent,
    // until the destructor empties it.
    vlSetRetained(items, VLArray::createWithCapacity(kSlots));
    if (!loadLayout("ui/street_overlord_mode_view.json") || !bind(scroll, "scroll_view") ||
        !bind(countdown, "countdown_text") || !onTap("button_close", [this] { close(); }) ||
        !onTap("button_reset", [this] { onTouchButtonResetHandler(); }) ||
        !onTap("button_income", [this] { onTouchButtonIncomeHandler(); }) ||
        !onTap("button_rule", [] { onTouchButtonRuleHandler(); })) {
        return false;
    }
    countdown->setText(LanguageManager::translate("STREET_OVERLORD_FREE_RELOAD_TIPS"));
    // Needs the scroll view bound above, whose height it reads and to which it adds the street.
    buildStreet();
    ui::Widget* root = layoutRoot();
    // The layout waits just above the visible area; onEnter moves it in from there.
    root->setPosition(VLPoint(0, visible.height));
    setTouchPriority(ViewDepths::kPanel.touchPriority);
    return true;
}

void StreetOverlordModeView::buildStreet()
{
    const float height = scroll->getSize().height;
    ui::Layout* ground = ui::Layout::create();
    ground->setAnchorPoint(VLPoint(0, 0));
    ground->setSize(VLSize(kStreetWidth, height));
    // The horizontal layout sets the four background pieces side by side in the order they are
    // added, so they need no positions of their own.
    ground->setLayoutType(ui::LAYOUT_LINEAR_HORIZONTAL);
    for (int part = 1; part <= 4; ++part) {
        ui::ImageView* piece = ui::ImageView::create();
        piece->loadTexture(("ui/street_overlord_mode_view/inner_bg_" + std::to_string(part) + ".png").c_str());
        ground->addChild(piece);
    }
    ui::ImageView* buildings = ui::ImageView::create();
    buildings->setPosition(VLPoint(0, 128));
    for (int i = 0; i < kSlots; ++i) {
        // A placeholder of a random size until the building's record arrives.
        StreetOverlordItem* building = StreetOverlordItem::create(std::rand() % 4 + 1);
        building->setPositionY(kBuildingY);
        building->setTouchEnabled(true);
        TouchRelay::listen(building, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
            onItemTouched(sender, type);
        });
        buildings->addChild(building);
        items->addObject(building);
        ui::ImageView* box = ui::ImageView::create();
        // A provisional place in even steps, slot 2 at 394 for instance; updateInfo later centres
        // the chest on its building.
        box->setPosition(VLPoint(kChestStep * i, 0));
        // The tag carries the slot number to the touch handler, which subtracts the same base to
        // get the position back.
        box->setTag(kChestTagBase + i);
        // Shown once its building is taken.
        box->setVisible(false);
        TouchRelay::listen(
            box, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) { onChestTouched(sender, type); });
        buildings->addChild(box);
        // The vector holds plain pointers; the chests are owned by the container they were added
        // to.
        chests.push_back(box);
    }
    // The inner width is what the jumps to 0 and 100 percent are measured against. The ground is
    // added before the buildings so that it lies behind them.
    scroll->setInnerContainerSize(ground->getSize());
    scroll->addChild(ground);
    scroll->addChild(buildings);
}

void StreetOverlordModeView::onEnter()
{
    BaseView::onEnter();
    // The street slides in from the top (an action started off the stage would hold the view).
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    ui::Widget* root = layoutRoot();
    // Ends with the layout centred vertically. With a visible height of 640 and a layout 600 high,
    // it slides from 640 down to 20.
    root->runAction(VLMoveTo::create(kStreetSlideSeconds, VLPoint(0, (height - root->getSize().height) / 2)));
    observe(BattleModeNotices::kUpdateStreetOverlordInfo, [this] { updateInfo(); });
    observe(BattleModeNotices::kSetGarrisonGeneralSuccess, [this](VLInteger* position) {
        // The notice carries the building's position; without one there is nothing to redraw.
        if (position) {
            updateBuildingInfo(position->getValue());
        }
    });
    observe(BattleModeNotices::kGainStreetRushPrizeSuccess, [this](VLInteger* position) {
        if (position) {
            onGainStreetRushPrizeSuccess(position->getValue());
        }
    });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    if (proxy()->getMaxPassedRecord() >= kScrollToEndFrom) {
        scroll->jumpToPercentHorizontal(100);
    }
    // Draws what the proxy holds now, so the street is not left with placeholders while the
    // request is under way. The observers above are in place before the request goes out.
    updateInfo();
    proxy()->sendGetStreetRushInfoMsg();
}

// Claims the touch whatever the group answers, while the group's own widgets still get to handle
// it.
bool StreetOverlordModeView::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

// Positions come from records and may lie outside the slots, so a bad one gives null and the
// callers check for it.
StreetOverlordItem* StreetOverlordModeView::item(int pos) const
{
    return pos >= 0 && pos < static_cast<int>(items->count())
               ? static_cast<StreetOverlordItem*>(items->objectAtIndex(pos))
               : nullptr;
}

ui::ImageView* StreetOverlordModeView::chest(int pos) const
{
    return pos >= 0 && pos < static_cast<int>(chests.size()) ? chests[pos] : nullptr;
}

void StreetOverlordModeView::updateInfo()
{
    // Buildings follow one another in list order, each moving x on by its width. With types 1 and
    // 2, the first stands at 80 with its chest at 162, the second at 244 with its chest at 329,
    // and the next would start at 415.
    int x = kFirstBuildingX;
    for (const pb::StreetRushBuildingInfo& record : *proxy()->getStreetOverlordBuildingInfo()) {
        StreetOverlordItem* building = item(record.pos());
        if (!building) {
            VLLog("street overlord: building at %d refused, the street has %d slots", record.pos(), kSlots);
            // A refused record leaves x alone, so it makes no gap in the street.
            continue;
        }
        building->setInfo(&record);
        building->setPositionX(x);
        const int w = byTypeGetWidth(record.buildingtype());
        updateTreasureChestsImage(record.pos(), &record, x + w / 2);
        x += w;
    }
    // With nothing passed, as after a reset, the street goes back to its first building.
    if (proxy()->getMaxPassedRecord() == 0) {
        scroll->jumpToPercentHorizontal(0);
    }
    showSelectGarrisonGeneralView();
}

void StreetOverlordModeView::updateBuildingInfo(int position)
{
    const pb::StreetRushBuildingInfo* record = proxy()->getBuildingInfoByPos(position);
    StreetOverlordItem* building = item(position);
    if (!record || !building) {
        return;
    }
    building->setInfo(record);
    // A single update does not know the x that updateInfo worked out, so the chest is told to keep
    // its place.
    updateTreasureChestsImage(position, record, kKeepChestX);
}

void StreetOverlordModeView::onGainStreetRushPrizeSuccess(int position)
{
    // The building is redrawn first, so its chest already shows the record's current state behind
    // the prize popup.
    updateBuildingInfo(position);
    StreetRushTreaseChestsView* prizes = StreetRushTreaseChestsView::create();
    if (prizes) {
        prizes->setPos(position);
        addChild(prizes, kTopZOrder);
    }
}

void StreetOverlordModeView::updateTreasureChestsImage(int pos, const pb::StreetRushBuildingInfo* record, int x)
{
    ui::ImageView* box = chest(pos);
    if (!box || !record) {
        return;
    }
    const bool opened = record->isprizegained();
    box->loadTexture(chestPicture(record->buildingtype(), opened).c_str());
    EffectManager::grayComponent(box, opened);
    // Three cases: an opened chest is shown grey and takes no touch, an unopened one of a passed
    // building is shown and can be tapped, and that of an unpassed building is hidden.
    box->setVisible(opened || record->ispass());
    box->setTouchEnabled(!opened && record->ispass());
    if (x != kKeepChestX) {
        box->setPositionX(x);
    }
}

void StreetOverlordModeView::showSelectGarrisonGeneralView()
{
    const pb::StreetRushBuildingInfo* record = proxy()->getShowGarrisonGeneralInfo();
    // One question at a time: each redraw of the street would ask again.
    if (!record || getChildByTag(kGarrisonViewTag)) {
        return;
    }
    if (SelectGarrisonGeneralView* garrison = SelectGarrisonGeneralView::create()) {
        // The popup copies the ids it shows, so it keeps no pointer into the record once this call
        // ends.
        garrison->setGeneralInfos(record->wargenerals());
        addChild(garrison, kTopZOrder, kGarrisonViewTag);
    }
}

void StreetOverlordModeView::onItemTouched(VLObject* sender, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_ENDED) {
        // A sender of another type becomes null here, which the handler treats as nothing to do.
        onTouchItemHandler(dynamic_cast<StreetOverlordItem*>(sender));
    }
}

void StreetOverlordModeView::onChestTouched(VLObject* sender, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_ENDED) {
        onTouchTreasureChestsHandler(dynamic_cast<ui::ImageView*>(sender));
    }
}

// A passed building, or one without a record, ignores the tap. The chest check comes before the
// position check, so while it fails even a locked building answers with the prompt.
void StreetOverlordModeView::onTouchItemHandler(StreetOverlordItem* building)
{
    const pb::StreetRushBuildingInfo* record = building ? building->getInfo() : nullptr;
    if (!record || record->ispass()) {
        return;
    }
    if (!proxy()->getCanEnterNextSection()) {
        TipsManager::showAlert(LanguageManager::translate("PLEASE_OPEN_PRE_TREASURE_CHESTS"));
        return;
    }
    // With 3 passed, positions up to 3 can be entered; a tap on position 5 does nothing and shows
    // no message.
    if (record->pos() <= proxy()->getMaxPassedRecord()) {
        BattleModeViewNotices::kShowStreetOverlordSectionInfo.post(record->pos());
    }
}

void StreetOverlordModeView::onTouchTreasureChestsHandler(ui::ImageView* box)
{
    if (box) {
        // Turns the tag set in buildStreet back into the position. The chest changes its look
        // later, when the success notice arrives.
        proxy()->sendGainStreetRushReward(box->getTag() - kChestTagBase);
    }
}

void StreetOverlordModeView::onTouchButtonRuleHandler()
{
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    StreetOverlordRulePanel* rules = StreetOverlordRulePanel::create();
    if (scene && rules) {
        // Added to the running scene rather than to this view, so the panel is not removed
        // together with the street.
        scene->addChild(rules, ViewDepths::kPopup.zOrder);
    }
}

void StreetOverlordModeView::onTouchButtonIncomeHandler()
{
    TipsManager::showAlertBox(
        LanguageManager::translate("STREET_OVERLORD_RESET_PRIZE_GOLD", proxy()->getResetPrizeGoldCount()), nullptr,
        nullptr, TipsManager::kConfirmCaption, false, TipsManager::kCancelCaption, nullptr);
}

// Shared by the reset and VIP questions: the caller names the member function that gets the box's
// result, and that function has to tell a confirmation from any other answer.
void StreetOverlordModeView::showResetBox(const std::string& text,
                                          void (StreetOverlordModeView::*answer)(ConfirmBoxResultType))
{
    TipsManager::showAlertBox(
        text, this, [this, answer](ConfirmBoxResultType result) { (this->*answer)(result); },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}

void StreetOverlordModeView::onTouchButtonResetHandler()
{
    StreetRushProxy* street = proxy();
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    // The order of the tests decides the answer. Having no resets left comes first and leads to
    // the VIP question, then the prompt about the street's state, then a free reset, and a paid
    // one comes last.
    if (street->getRemainResetCount() == 0) {
        showResetBox(LanguageManager::translate("RELOAD_STREET_OVERLORD_ARRIVE_LIMIT"),
                     &StreetOverlordModeView::onConfirmGotoVip);
    } else if (!street->getCanEnterNextSection()) {
        TipsManager::showAlert(LanguageManager::translate("RESET_STREET_OVERLORD_PROMPT"));
    } else if (player.freeresetstreetrushtimes() >= 1) {
        showResetBox(LanguageManager::translate("FREE_RELOAD_STREET_OVERLORD_PROGRESS"),
                     &StreetOverlordModeView::onConfirmReset);
    } else {
        // The price is that of the coming reset, so the count made today is raised by one: after
        // two resets the third one's price is asked.
        const int price = StreetRushProxy::getResetPriceByTimes(player.dailyresetstreetrushmodecount() + 1);
        // A refusal has shown its own not-enough-money box.
        if (DataManager::sharedDataManager()->validateWealthInfoByMoney(price, false)) {
            showResetBox(LanguageManager::translate("MONEY_RELOAD_STREET_OVERLORD_PROGRESS", price),
                         &StreetOverlordModeView::onConfirmReset);
        }
    }
}

void StreetOverlordModeView::onConfirmGotoVip(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        ManagerNotices::kShowVipView.post();
    }
}

void StreetOverlordModeView::onConfirmReset(ConfirmBoxResultType result)
{
    if (result != CONFIRM_BOX_CONFIRM) {
        return;
    }
    // Both the free and the paid box end here, and nothing passed in says which was shown, so the
    // free count is read again at the moment of the answer and decides which message goes out.
    if (PlayerInfoData::getInstance()->getCharDef().freeresetstreetrushtimes() < 1) {
        proxy()->sendReloadStreetRushUseMoneyMsg();
    } else {
        proxy()->sendReloadStreetRushMsg();
    }
}
