/*
 * Builds the buttons and bars once in init, then drives every change of state through
 * onShowToolbar, which flips isOpened, starts the tweens and locks the buttons until a timer
 * unlocks them. The main button, the unfold notice and entering the scene all lead there. A touch
 * on a module button turns off that module's red point, then posts a notice or opens a route. The
 * remind flags are read afresh from AlertProxy on entering, on the flag notice and shortly after
 * folding. The button arrays own the module buttons while these are off the scene, so init must
 * have succeeded before other methods run.
 */
#include "view/hall/Toolbar.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/AudioManager.h"
#include "manager/EffectManager.h"
#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelNotices.h"
#include "model/data/LogManager.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/ModelReactions.h"
#include "tips/TipsNotices.h"
#include "view/arena/ArenaRoutes.h"
#include "view/hall/HallNotices.h"
#include "view/hall/HallRoutes.h"

#include <cstring>
#include <optional>

using namespace vela;

// One value for the class, not one per object: init and onEnter both reset it, so a second toolbar
// would overwrite the state of the first.
bool Toolbar::isOpened = false;

namespace {

constexpr const char* kToolbarClickSound = "sound/notbattle/sound/click/click.mp3";
constexpr const char* kGuideKeyword = "UNFOLD_TOOLBAR";
// The debug log's interval mark around the flags' update.
constexpr const char* kRemindFlagTiming = "Toolbar::updateRemindFlag";

// The module whose red point a button carries; none for the buttons without one.
std::optional<AlertProxy::RemindModule> moduleOf(int tag)
{
    // The tags listed here must be the ones init makes flags for. consumeFlag and updateRemindFlag
    // index the flags map with them, and operator[] on a missing tag would insert a null pointer
    // that is dereferenced at once.
    switch (tag) {
    case Toolbar::kCharacter:
        return AlertProxy::kBagModule;
    case Toolbar::kGeneral:
        return AlertProxy::kGeneralModule;
    case Toolbar::kFriend:
        return AlertProxy::kFriendModule;
    case Toolbar::kTask:
        return AlertProxy::kTaskModule;
    case Toolbar::kEquip:
        return AlertProxy::kEquipModule;
    default:
        return std::nullopt;
    }
}

// Slots run leftwards from the corner, 130 apart: index 0 lies at x = -231, index 4 at -130 * 4 -
// 231 = -751.
VLPoint bottomUnfolded(int i)
{
    return VLPoint(-130.0f * i - 231, 82);
}

// Slots run upwards, 148 apart: index 0 lies at y = 224, index 1 at 372.
VLPoint rightUnfolded(int i)
{
    return VLPoint(-73, 148.0f * i + 224);
}

}  // namespace

Toolbar::~Toolbar()
{
    // The flags sit on the buttons the arrays hold: they go first.
    flags.clear();
    mainFlag.reset();
    if (bottomButtons) {
        bottomButtons->release();
    }
    if (rightButtons) {
        rightButtons->release();
    }
}

// Gives back a button that has no parent yet; slide adds it when the toolbar unfolds. The tag set
// here is what the touch handler, the flags map and button() know it by.
ui::Button* Toolbar::makeButton(const char* image, int tag)
{
    ui::Button* made = ui::Button::create();
    made->loadTextures(image, "", "");
    made->setTouchEnabled(true);
    made->setTag(tag);
    TouchRelay::listen(made, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchButtonHandler(sender, type);
    });
    return made;
}

bool Toolbar::init()
{
    if (!ui::TouchGroup::init()) {
        return false;
    }
    isOpened = false;
    buttonTouchEnabled = true;

    rightBar = ui::ImageView::create();
    rightBar->loadTexture("Hall/Toolbar/right_bar.png");
    // The anchor decides which way a bar grows when its scale goes from 0 to 1: this one upwards
    // from its lower edge, the bottom bar leftwards from its right edge. The positions use the
    // image's size, so the texture is loaded first.
    rightBar->setAnchorPoint(VLPoint(0.5f, 0));
    rightBar->setPosition(VLPoint(-rightBar->getSize().width / 2, 0));
    rightBar->setScaleY(0);
    addWidget(rightBar);
    bottomBar = ui::ImageView::create();
    bottomBar->loadTexture("Hall/Toolbar/bottom_bar.png");
    bottomBar->setAnchorPoint(VLPoint(1, 0.5f));
    bottomBar->setPosition(VLPoint(0, bottomBar->getSize().height / 2));
    bottomBar->setScaleX(0);
    addWidget(bottomBar);

    main = ui::Button::create();
    main->loadTextures("Hall/Toolbar/button_menu_unfold.png", "", "");
    main->setTouchEnabled(true);
    const VLSize size = main->getSize();
    // The centre lies half a size in from the corner, so the button's edges touch it: a 100 x 100
    // button goes to (-50, 50).
    main->setPosition(VLPoint(-size.width / 2, size.height / 2));
    TouchRelay::listen(main, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchMainButtonHandler(sender, type);
    });
    addWidget(main);
    mainFlag = std::make_unique<BaseRemindFlagDelegate>(main, VLPoint(-size.width / 4 - 16, size.height / 4 + 16));

    ui::Button* character = makeButton("Hall/Toolbar/character_normal.png", kCharacter);
    ui::Button* general = makeButton("Hall/Toolbar/general_normal.png", kGeneral);
    ui::Button* equip = makeButton("Hall/Toolbar/equip_normal.png", kEquip);
    ui::Button* friends = makeButton("Hall/Toolbar/friend_normal.png", kFriend);
    ui::Button* task = makeButton("Hall/Toolbar/task_normal.png", kTask);
    ui::Button* ranking = makeButton("Hall/Toolbar/ranking_normal.png", kRanking);
    ui::Button* setting = makeButton("Hall/Toolbar/setting_normal.png", kSetting);
    // The order in the array is the order on the screen, as slide passes the index to the slot
    // functions: equip is nearest the corner, friends farthest. The retain keeps the buttons alive
    // while folding has them off the scene.
    bottomButtons = VLArray::create(equip, general, character, task, friends, nullptr);
    bottomButtons->retain();
    rightButtons = VLArray::create(setting, ranking, nullptr);
    rightButtons->retain();
    for (ui::Button* flagged : {equip, general, friends, task, character}) {
        flags[flagged->getTag()] =
            std::make_unique<BaseRemindFlagDelegate>(flagged, VLPoint(flagged->getSize().width / 2 - 8, -8));
    }
    return true;
}

void Toolbar::onEnter()
{
    BaseView::onEnter();
    observe(HallNotices::kShowToolbar, [this] { onShowToolbar(nullptr); });
    observe(ManagerNotices::kActivateModule, [this](const char* module) { onActivateModuleHandler(module); });
    observe(HallNotices::kUnfoldToolBar, [this](bool unfold) { onUnfoldToolbar(unfold); });
    observe(ManagerNotices::kUpdateRemindFlagState, [this] { updateRemindFlag(nullptr); });
    updateInfo(nullptr);
    // onShowToolbar toggles, so the state is set to folded first; entering again while still
    // unfolded would otherwise fold the menu.
    isOpened = false;
    onShowToolbar(nullptr);
}

void Toolbar::updateInfo(VLObject*)
{
    updateRemindFlag(nullptr);
}

ui::Button* Toolbar::button(int tag) const
{
    // Reads both arrays without a check, so it needs init to have filled them.
    for (VLArray* buttons : {bottomButtons, rightButtons}) {
        for (unsigned int i = 0; i < buttons->count(); ++i) {
            auto* candidate = static_cast<ui::Button*>(buttons->objectAtIndex(i));
            if (candidate->getTag() == tag) {
                return candidate;
            }
        }
    }
    return nullptr;
}

BaseRemindFlagDelegate* Toolbar::remindFlag(int tag) const
{
    // No ButtonTag has the value 0, which leaves it free for the main button.
    if (tag == 0) {
        return mainFlag.get();
    }
    const auto found = flags.find(tag);
    return found == flags.end() ? nullptr : found->second.get();
}

void Toolbar::onTouchMainButtonHandler(VLObject*, ui::TouchEventType event)
{
    if (event != ui::TOUCH_EVENT_ENDED) {
        return;
    }
    VLLog("Toolbar::onTouchMainButtonHandler---->isButtonTouchEnabled_:%d", buttonTouchEnabled);
    if (!buttonTouchEnabled) {
        return;
    }
    VLKeepAlive alive(this);
    AudioManager::sharedAudioManager()->playSound(kToolbarClickSound);
    onShowToolbar(nullptr);
    // Sent here for an unfolding tap as well; onShowToolbar sends it by itself only when folding.
    HallNotices::kHideMainPopupPanel.post();
}

void Toolbar::onShowToolbar(VLObject*)
{
    VLKeepAlive alive(this);
    // Flipped before anything else, because tweenButton and the notices below go by the new state.
    isOpened = !isOpened;
    buttonTouchEnabled = false;
    // Also drops a flag update still waiting from the last folding, which would otherwise run
    // after the menu has unfolded again.
    main->stopAllActions();
    if (isOpened) {
        main->runAction(VLRotateTo::create(kTweenSeconds, 180));
        mainFlag->showRemindFlag(false);
        ModelNotices::kCheckGuideConditionWithKeyword.post(kGuideKeyword);
    } else {
        // The summary flag comes back only after the turn and the pause, 0.2 + 0.4 = 0.6 s after
        // folding starts. By then the module buttons have faded out, and updateRemindFlag sees
        // isOpened false and may show it.
        main->runAction(VLSequence::create(VLRotateTo::create(kTweenSeconds, 0), VLDelayTime::create(kBlockSeconds),
                                           VLCallFunc::create([this] { onDelayUpdateMenuReminder(); }), nullptr));
    }
    HallNotices::kShowMiniChatView.post();
    HallNotices::kTweenShowMiniChatView.post(isOpened ? 0 : 1);
    rightBar->stopAllActions();
    bottomBar->stopAllActions();
    rightBar->runAction(VLScaleTo::create(kTweenSeconds, 1, isOpened ? 1 : 0));
    bottomBar->runAction(VLScaleTo::create(kTweenSeconds, isOpened ? 1 : 0, 1));
    slide(bottomButtons, isOpened, &bottomUnfolded, VLPoint(-121, 82));
    slide(rightButtons, isOpened, &rightUnfolded, VLPoint(-73, 116));
    // The lock lasts as long as the fades, the longest part of the buttons' tweens, so taps count
    // again about when folded buttons leave the scene.
    scheduleOnce([this](float dt) { onEnableButtonMainHandler(dt); }, kBlockSeconds, "onEnableButtonMainHandler");
    if (!isOpened) {
        HallNotices::kHideMainPopupPanel.post();
        lastTouched = nullptr;
    }
}

void Toolbar::slide(VLArray* buttons, bool unfold, VLPoint (*unfolded)(int), VLPoint folded)
{
    for (unsigned int i = 0; i < buttons->count(); ++i) {
        auto* moved = static_cast<ui::Button*>(buttons->objectAtIndex(i));
        // A button without a parent was taken off by the last folding, or was never shown, and
        // starts from the waiting point. One caught in mid-fold still has its parent and turns
        // back from where it is.
        if (!moved->getParent()) {
            moved->setPosition(VLPoint(kStartX, kStartY));
            addWidget(moved);
        }
        tweenButton(moved, unfold ? unfolded(static_cast<int>(i)) : folded);
    }
}

void Toolbar::tweenButton(ui::Button* moved, VLPoint point)
{
    // Stops a fold in progress together with its closing onHideButton call, which would otherwise
    // remove a button that is now sliding out.
    moved->stopAllActions();
    if (isOpened) {
        moved->runAction(
            VLSpawn::create(VLMoveTo::create(kTweenSeconds, point), VLFadeIn::create(kBlockSeconds), nullptr));
        return;
    }
    // The removal waits for the whole spawn, which ends with the 0.4 s fade and not with the 0.2 s
    // move.
    moved->runAction(VLSequence::create(
        VLSpawn::create(VLMoveTo::create(kTweenSeconds, point), VLFadeOut::create(kBlockSeconds), nullptr),
        VLCallFunc::create([this, moved] { onHideButton(moved); }), nullptr));
}

void Toolbar::onUnfoldToolbar(bool unfold)
{
    // Does not look at buttonTouchEnabled, so a notice can reverse the menu while a slide is still
    // running; taps on the main button cannot.
    if (unfold != isOpened) {
        onShowToolbar(nullptr);
    }
}

void Toolbar::onHideButton(VLNode* hidden)
{
    VLLog("Toolbar::onHideButton");
    if (hidden && hidden->getParent()) {
        // This runs from the button's own action, and removal takes the button off the scene, so
        // both objects are held until the method returns.
        VLKeepAlive alive(this, hidden);
        hidden->removeFromParent();
    }
}

void Toolbar::onEnableButtonMainHandler(float)
{
    VLLog("Toolbar::onEnableButtonMainHandler");
    buttonTouchEnabled = true;
    // Checked after every fold and unfold, once the buttons accept touches again.
    ModelReactions::current().checkMainLineGuideCondition(kGuideKeyword, "");
}

void Toolbar::onDelayUpdateMenuReminder()
{
    updateRemindFlag(nullptr);
}

void Toolbar::onReset(VLObject*)
{
    lastTouched = nullptr;
}

void Toolbar::onActivateModuleHandler(const char* module)
{
    if (module) {
        activateModule(module, true);
    }
}

void Toolbar::activateModule(const char* module, bool activated)
{
    struct Module {
        const char* name;
        int tag;
        bool greys;
    };
    // The general button is left out of the greying, so its colour stays as it is. A module name
    // not in the table changes nothing.
    static const Module kModules[] = {{"BagPanel", kCharacter, true},
                                      {"Friend", kFriend, true},
                                      {"RankPanel", kRanking, true},
                                      {"GeneralPanel", kGeneral, false}};
    for (const Module& each : kModules) {
        if (std::strcmp(each.name, module) != 0) {
            continue;
        }
        ui::Button* target = button(each.tag);
        target->setTouchEnabled(true);
        if (each.greys) {
            EffectManager::grayComponent(target, !activated);
        }
    }
}

void Toolbar::consumeFlag(int tag)
{
    const auto module = moduleOf(tag);
    if (!module) {
        return;
    }
    // The proxy is told as well as the flag hidden; otherwise the next updateRemindFlag would ask
    // the proxy and could show the flag again.
    AlertProxy::getInstance()->consumeModuleRemind(*module);
    flags[tag]->showRemindFlag(false);
}

void Toolbar::onTouchButtonHandler(VLObject* sender, ui::TouchEventType event)
{
    auto* pressed = dynamic_cast<ui::Button*>(sender);
    if (event != ui::TOUCH_EVENT_ENDED || !buttonTouchEnabled || !pressed) {
        return;
    }
    VLKeepAlive alive(this, pressed);
    AudioManager::sharedAudioManager()->playSound(kToolbarClickSound);
    // Not retained: the arrays keep the button alive as long as the toolbar lives. Folding and
    // onReset clear it.
    lastTouched = pressed;
    const int tag = pressed->getTag();
    // Comes before the switch, so the red point is off by the time the panel's notice goes out.
    // Ranking and setting have no module and pass through unchanged.
    consumeFlag(tag);
    switch (tag) {
    case kCharacter:
        HallNotices::kShowBagPanel.post(1);
        break;
    case kGeneral:
        HallNotices::kShowGeneralPanel.post();
        break;
    case kFriend:
        ApplicationMediator::open(HallRoutes::kFriendPanel2);
        break;
    case kTask:
        HallNotices::kShowTaskPanel.post();
        break;
    case kRanking:
        ApplicationMediator::open(ArenaRoutes::kNewRankPanel);
        break;
    case kSetting:
        HallNotices::kShowSettingPanel.post();
        break;
    case kEquip:
        TipsNotices::kShowEquipUpgradePanel.post(nullptr);
        break;
    default:
        break;
    }
}

void Toolbar::updateRemindFlag(VLObject*)
{
    VLKeepAlive alive(this);
    LogManager::instance()->recordStartTimeStamp(kRemindFlagTiming);
    // Until this section is passed the module flags are not touched and keep the state they had;
    // the summary below is still worked out from them.
    if (PVEData::getInstance()->isPassSection(1, 7)) {
        for (int tag : {kEquip, kGeneral, kFriend, kTask, kCharacter}) {
            flags[tag]->showRemindFlag(AlertProxy::getInstance()->isModuleRemindShown(*moduleOf(tag)));
        }
    }
    // The task and character flags do not count for the summary.
    const bool any = flags[kEquip]->isRemindFlagVisible() || flags[kFriend]->isRemindFlagVisible() ||
                     flags[kGeneral]->isRemindFlagVisible();
    // While unfolded the module flags are in view themselves, so the summary is left alone;
    // onShowToolbar hid it on unfolding.
    if (!isOpened) {
        mainFlag->showRemindFlag(any);
    }
    // Posted only when none of the three summary flags is up and no guide runs, for levels below
    // kGuideLevel: 19 qualifies, 20 does not.
    if (!any && !ModelReactions::current().isGuideRunning() &&
        PlayerInfoData::getInstance()->getCharDef().level() < kGuideLevel) {
        HallNotices::kUpdateGuideHandInfo.post();
    }
    LogManager::instance()->recordEndTimeStamp(kRemindFlagTiming);
}
