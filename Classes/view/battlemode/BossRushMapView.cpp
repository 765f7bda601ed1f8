/*
 * Draws the boss rush's progress from two values read afresh from CBattleModeProxy on each update,
 * the war map m and whether awards wait, and turns taps into the ready panel or an award request.
 * init sets the boxes and cities; onEnter adds the observers, the arrow and the scroll position. A
 * tap on box m-1 sends the request, and the success notice then hides that box, plays a burst in
 * its place and shows it again in its new state when the burst completes. The map keeps no copy of
 * m, so a change shows only after an update method runs.
 */
#include "view/battlemode/BossRushMapView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "model/BattleModeNotices.h"
#include "model/proxy/BattleModeProxy.h"
#include "platform/VLCommon.h"
#include "tips/TipsManager.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/battlemode/BossRushModeView.h"
#include "view/battlemode/BossRushReadyPanel.h"

#include <string>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr const char* kArrowFile = "Animation/honglvjiantou/honglvjiantou.ExportJson";
constexpr const char* kArrowArmature = "honglvjiantou";
constexpr const char* kBoxOpenFile = "Animation/quantubaoxiang/quantubaoxiang.ExportJson";
constexpr const char* kBoxOpenArmature = "quantubaoxiang";
constexpr float kArrowRise = 30;

int currentMap()
{
    return CBattleModeProxy::getInstance()->getCurWarMap();
}

bool awardPending()
{
    return !CBattleModeProxy::getInstance()->getBossRushBoxAwards().empty();
}

// The file's data is registered first, because create finds the armature by name in it. The caller
// gets no reference of its own: one that keeps the armature past the frame without adding it to a
// parent must retain it, as pointAt does.
VLArmature* makeArmature(const char* file, const char* name)
{
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLArmature* armature = VLArmature::create(name);
    VL_RETURN_NULL_IF(!armature, "no armature %s in %s", name, file);
    return armature;
}

}  // namespace

CBossRushMapView* CBossRushMapView::create(CBossRushModeView* modeView)
{
    auto* map = new CBossRushMapView();
    if (!map->init(modeView)) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

// Gives back the references that pointAt retained, which being taken out of the node tree would
// not release.
CBossRushMapView::~CBossRushMapView()
{
    dropArrow(green);
    dropArrow(red);
}

bool CBossRushMapView::init(CBossRushModeView* owner)
{
    if (!Widget::init() || !layout.loadInto(this, "CBossRushMapView", "ui/boss_rush_map_view.json")) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    for (int n = 1; n <= kCities; ++n) {
        ui::Button* boxButton = box(n);
        ui::Button* cityButton = city(n);
        if (!boxButton || !cityButton) {
            return false;
        }
        TouchRelay::listen(boxButton, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
            onBoxHandler(sender, type);
        });
        // The status methods and onBoxHandler read n back from this tag, so it has to be set
        // before the second loop runs.
        boxButton->setTag(n);
        TouchRelay::listen(cityButton, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
            onCityHandler(sender, type);
        });
        cityButton->setTag(n);
    }
    modeView = owner;
    for (int n = 1; n <= kCities; ++n) {
        updateBoxStatus(box(n));
        updateCityStatus(city(n));
    }
    return true;
}

ui::Button* CBossRushMapView::box(int n) const
{
    // Callers lean on the null for a number out of range: with m = 1, box(m - 1) is box(0), and
    // once all ten are beaten box(11) is null too.
    return n >= 1 && n <= kCities ? layout.find<ui::Button>(("box" + std::to_string(n)).c_str()) : nullptr;
}

ui::Button* CBossRushMapView::city(int n) const
{
    return n >= 1 && n <= kCities ? layout.find<ui::Button>(("city" + std::to_string(n)).c_str()) : nullptr;
}

void CBossRushMapView::onEnter()
{
    Widget::onEnter();
    observations.push_back(BattleModeNotices::kGainBossRushAwardBoxSucceed.observe([this] { onGainAwardSucceed(); }));
    observations.push_back(
        BattleModeViewNotices::kShowBossRushReadyPanel.observe([this](bool shown) { busy = shown; }));
    updateArrow();
    updateScroll();
    // Notices posted while the map was off screen were not observed, so a true left from an
    // earlier stay would block every tap.
    busy = false;
}

void CBossRushMapView::onExit()
{
    observations.clear();
    Widget::onExit();
}

// With m = 5 and an award waiting, boxes 1 to 3 are open and dead to touch, 4 and 5 are unlocked
// and touchable, 6 to 10 are locked. Without the award, box 4 is open and dead as well. Locked
// boxes stay touchable, but onBoxHandler does nothing for them.
void CBossRushMapView::updateBoxStatus(ui::Button* boxButton)
{
    if (!boxButton) {
        return;
    }
    const int n = boxButton->getTag();
    const int m = currentMap();
    const char* picture = kBoxLock;
    bool touchable = true;
    if (n == m - 1) {
        picture = awardPending() ? kBoxUnlock : kBoxOpen;
        touchable = awardPending();
    } else if (n == m) {
        picture = kBoxUnlock;
    } else if (n < m - 1) {
        picture = kBoxOpen;
        touchable = false;
    }
    boxButton->loadTextures(picture, "", "");
    boxButton->setTouchEnabled(touchable);
}

// With m = 5, cities 1 to 5 show and only 5 takes touches; with m = 11 all ten show and none does.
void CBossRushMapView::updateCityStatus(ui::Button* cityButton)
{
    if (!cityButton) {
        return;
    }
    const int n = cityButton->getTag();
    const int m = currentMap();
    cityButton->setVisible(n <= m);
    cityButton->setTouchEnabled(n == m);
}

void CBossRushMapView::resetStatus()
{
    for (int n = 1; n <= kCities; ++n) {
        updateBoxStatus(box(n));
        updateCityStatus(city(n));
    }
    updateArrow();
    if (ui::ScrollView* scroll = scrollView()) {
        scroll->jumpToLeft();
    }
}

// Takes the member by reference so that it ends up null, which tells pointAt to make a new arrow.
// The retained reference is released last, so the arrow is still alive while it is detached.
void CBossRushMapView::dropArrow(VLArmature*& arrow)
{
    if (arrow) {
        removeNode(arrow);
        arrow->release();
        arrow = nullptr;
    }
}

void CBossRushMapView::pointAt(int n, VLArmature*& shown, const char* movement, VLArmature*& other)
{
    dropArrow(other);
    ui::Button* target = box(n);
    if (!target) {
        return;
    }
    if (!shown) {
        shown = makeArmature(kArrowFile, kArrowArmature);
        if (!shown) {
            return;
        }
        shown->retain();
        // Played only when the arrow is made; later calls just move it, and the movement runs on
        // undisturbed.
        shown->getAnimation()->play(movement);
    }
    shown->setPosition(VLPoint(target->getPositionX(), target->getPositionY() + kArrowRise));
    if (!shown->getParent()) {
        addNode(shown);
    }
}

// With m = 5, a waiting award puts the green arrow over box 4, otherwise the red one goes over box
// 5. With m = 1 there is no earlier box, so red is used either way. With m = 11 and no award, both
// arrows go.
void CBossRushMapView::updateArrow()
{
    const int m = currentMap();
    if (!awardPending() || m < 2) {
        if (m < kCities + 1) {
            pointAt(m, red, "hongjiantou", green);
        } else {
            dropArrow(red);
            dropArrow(green);
        }
        return;
    }
    pointAt(m - 1, green, "lvjiantou", red);
}

// The map sits in the scroll view's inner container, so the scroll view is its grandparent. The
// result is null until the map has been added to one.
ui::ScrollView* CBossRushMapView::scrollView()
{
    VLNode* container = getParent();
    return container ? dynamic_cast<ui::ScrollView*>(container->getParent()) : nullptr;
}

// Up to map 5 the scroll stays where it is; map 6 goes to 39 percent, map 7 to 60, and 8 onwards
// to the right end, at once and without animation.
void CBossRushMapView::updateScroll()
{
    ui::ScrollView* scroll = scrollView();
    const int m = currentMap();
    if (!scroll || m < 6) {
        return;
    }
    const float percent = m == 6 ? 39 : m == 7 ? 60 : 100;
    scroll->scrollToPercentHorizontal(percent, 0, false);
}

// A waiting award must be collected before the next fight, so it brings an alert in place of the
// panel. busy is not set here: it follows the notice observed in onEnter.
void CBossRushMapView::openReadyPanel()
{
    if (awardPending()) {
        TipsManager::showAlert(LanguageManager::translate("BOSSRUSH_PLEASE_GAIN_BOX_AWARD"));
        return;
    }
    if (CBossRushReadyPanel* panel = CBossRushReadyPanel::create()) {
        modeView->addChild(panel);
    }
}

void CBossRushMapView::onBoxHandler(VLObject* sender, ui::TouchEventType type)
{
    auto* boxButton = dynamic_cast<ui::Button*>(sender);
    if (type != ui::TOUCH_EVENT_ENDED || busy || !boxButton) {
        return;
    }
    // With m = 5, box 5 acts like its city, box 4 asks for its award if one waits, and the rest do
    // nothing.
    const int n = boxButton->getTag();
    const int m = currentMap();
    if (n == m) {
        openReadyPanel();
    } else if (m - n == 1 && awardPending()) {
        CBattleModeProxy::getInstance()->sendGainBossRushBoxAwardMsg();
    }
}

void CBossRushMapView::onCityHandler(VLObject*, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_ENDED && !busy) {
        openReadyPanel();
    }
}

void CBossRushMapView::onGainAwardSucceed()
{
    ui::Button* opened = box(currentMap() - 1);
    if (!opened) {
        return;
    }
    opened->setVisible(false);
    if (VLArmature* burst = makeArmature(kBoxOpenFile, kBoxOpenArmature)) {
        burst->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
        burst->getAnimation()->setMovementEventListener(
            this, [this](vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                         const char* id) { onMovementEventHandler(armature, type, id); });
        burst->setPosition(opened->getPosition());
        burst->setScale(1.6f);
        addNode(burst);
    }
    // Timed from the notice and not from the burst's end, so the preview comes even when no burst
    // could be made.
    scheduleOnce([this](float dt) { onShowPrize(dt); }, 1.0f, "onShowPrize");
    modeView->updateBossRushTicket();
}

void CBossRushMapView::onMovementEventHandler(VLArmature* armature, extension::MovementEventType type, const char*)
{
    // The listener hears other movement events too; acting on those would take the burst off
    // before it has finished.
    if (type != extension::MOVEMENT_COMPLETE) {
        return;
    }
    if (ui::Button* opened = box(currentMap() - 1)) {
        opened->setVisible(true);
        updateBoxStatus(opened);
    }
    updateArrow();
    // The armature is in its own callback: it lives to the end of the frame.
    armature->retain();
    removeNode(armature);
    armature->autorelease();
}

void CBossRushMapView::onShowPrize(float)
{
    BattleModeViewNotices::kShowBossRushPrizePreview.post();
}
