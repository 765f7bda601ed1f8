/*
 * Runs the title as a chain of timers and notices that ends in an opened connection.
 * onEnterTransitionDidFinish starts two one-second timers: one picks a zone and calls the platform
 * login, the other plays the title animation, after which the widgets fade in and take touches.
 * The chosen zone is kept in LoginManager as id and name, while zoneKnown follows the label's text
 * and gates onEnterGame. A zone list that is not there yet is waited for through a subscription
 * and a repeating timer. The login's verification is sent from the kServerConnected observer, not
 * from the tap.
 */
#include "scene/EnterGame/EnterGameScene.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "base/ViewDepths.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "manager/TimerManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/TimeData.h"
#include "model/login/LoginManager.h"
#include "model/login/LoginNotices.h"
#include "model/login/ZoneManager.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformNotices.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"
#include "sprite_nodes/VLSprite.h"
#include "support/user_default/VLUserDefault.h"

using namespace vela;
using extension::VLArmature;

namespace {

constexpr const char* kBackground = "ui_background/enter_game_bg.jpg";
constexpr const char* kClickSound = "sound/notbattle/sound/click/click.mp3";
constexpr const char* kTitleFile = "Animation/renwushouye/renwushouye.ExportJson";
constexpr const char* kTitleArmature = "renwushouye";
constexpr float kFadeSeconds = 0.5f;
constexpr int kTweenEasing = 10000;

VLPoint visibleCentre()
{
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    return VLPoint(visible.width / 2, visible.height / 2);
}

}  // namespace

VLScene* EnterGameScene::scene()
{
    VLScene* scene = VLScene::create();
    if (EnterGameScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool EnterGameScene::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    // The background and the title armature may be missing and init goes on without them; the
    // widgets bound further down are required.
    if (VLSprite* background = VLSprite::create(kBackground)) {
        background->setPosition(visibleCentre());
        addChild(background);
    }
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kTitleFile);
    armature = VLArmature::create(kTitleArmature);
    if (armature) {
        armature->setPosition(visibleCentre());
        armature->getAnimation()->setMovementEventListener(
            this, [this](vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                         const char* id) { onMovementEventHandler(armature, type, id); });
        armature->setVisible(false);
        addChild(armature);
    }
    ui::ImageView* layoutBackground = nullptr;
    // The chain stops at the first widget or tap that cannot be set up, and init fails. Code past
    // this point may use the bound pointers without a null check.
    if (!loadLayout("ui/enter_game_view.json", ViewDepths::kHall.widgetPriority()) || !bind(versionLabel, "version") ||
        !bind(zoneLabel, "zone") || !bind(decorImage, "ImageView") || !bind(enterButton, "enter_game") ||
        !bind(switchButton, "button_switch") || !bind(layoutBackground, "bg") ||
        !onTap("zone", [] { LoginNotices::kShowZoneListView.post(); }) ||
        !onTap("enter_game", [this] { onEnterGame(); }) || !onTap("button_switch", [this] { onSwitchLogin(); })) {
        return false;
    }
    // Only the firm's channel has an account switch on this platform.
    switchButton->setEnabled(PlatformManager::isKavrineZQLPlatform());
    layoutBackground->removeFromParent();
    // The panel is not bound by name but taken as the label's parent, so it may be null; the loops
    // here and in onPlayAnimationComplete skip a null entry for that reason.
    zonePanel = zoneLabel->getWidgetParent();
    versionLabel->setText(ConfigManager::getInstance()->getClientVersion());
    zoneLabel->setText(LanguageManager::translate("LOAD_ZONE_INFO"));
    for (ui::Widget* faded : {static_cast<ui::Widget*>(zoneLabel), zonePanel, static_cast<ui::Widget*>(decorImage),
                              static_cast<ui::Widget*>(enterButton), static_cast<ui::Widget*>(switchButton)}) {
        if (faded) {
            faded->setOpacity(0);
        }
    }
    setTitleTouchable(false);
    return true;
}

void EnterGameScene::onSwitchLogin()
{
    AudioManager::sharedAudioManager()->playSound(kClickSound);
    PlatformManager* platform = PlatformManager::getInstance();
    if (!PlatformManager::isKavrineZQLPlatform()) {
        platform->switchAccount();
        return;
    }
    platform->forgetLogin();
    platform->switchingAccount = true;
    ModelViews::current().replaceScene(SceneNames::kChannelLogin);
}

void EnterGameScene::onEnter()
{
    BaseView::onEnter();
    observe(LoginNotices::kUpdateEnterGameSceneLabelInfo, [this] { onUpdateZoneInfo(); });
    observe(NetNotices::kServerConnected, [] {
        // Once in game an opened connection is the reconnection's, which verifies it itself.
        if (!LoginManager::getInstance()->isInGame()) {
            LoginManager::getInstance()->sendVerifyMsg(false);
        }
    });
    observe(NetNotices::kServerDisconnected, [this] { onServerDisconnected(); });
    // A store login that completes while the title is shown: the zone is chosen again.
    observe(PlatformNotices::kLoginPlatformSucceed, [this] { chooseZone(); });
    // A handshake that fails is a connection that never was: the same answer.
    observe(NetNotices::kConnectFailed, [this] { onServerDisconnected(); });
    // The retries go on; meanwhile the title says that the list did not come.
    observe(ModelNotices::kZoneListFailed, [this] {
        zoneListFailed = true;
        if (!zoneKnown) {
            updateZoneInfo("");
        }
    });
}

void EnterGameScene::onEnterTransitionDidFinish()
{
    BaseView::onEnterTransitionDidFinish();
    // Until onWaitLogin has run, a second from now, onEnterGame returns at once, so a tap cannot
    // overtake the first zone choice and login.
    waitingLogin = true;
    scheduleOnce([this](float dt) { onWaitLogin(dt); }, 1.0f, "onWaitLogin");
    scheduleOnce([this](float dt) { onPlayAnimationTimer(dt); }, 1.0f, "onPlayAnimationTimer");
}

void EnterGameScene::onExit()
{
    unscheduleAllSelectors();
    // Assigning an empty subscription drops the wait for the list, so a list that comes later does
    // not call into a title that has left the stage.
    zoneListWait = {};
    BaseView::onExit();
}

void EnterGameScene::setTitleTouchable(bool touchable)
{
    zoneLabel->setTouchEnabled(touchable);
    enterButton->setTouchEnabled(touchable);
    switchButton->setTouchEnabled(touchable);
}

void EnterGameScene::onWaitLogin(float)
{
    // The zone is chosen without waiting for the login's outcome. If the login succeeds later, the
    // kLoginPlatformSucceed observer runs chooseZone again.
    chooseZone();
    PlatformManager::getInstance()->login();
    waitingLogin = false;
}

void EnterGameScene::chooseZone()
{
    // Zero, the default for a missing key, stands for no zone recorded and leads to the
    // recommended one.
    const int last = VLUserDefault::sharedUserDefault()->getIntegerForKey(LoginManager::kLastLoginZoneKey, 0);
    if (last != 0) {
        onRecentLoginRecord(last);
    } else {
        getRecommendZone();
    }
}

void EnterGameScene::onRecentLoginRecord(int zoneId)
{
    // A recorded zone that the list does not hold, because the list has not come or does not name
    // it, falls back to the recommendation, which also does the waiting.
    const auto zone = ZoneManager::getInstance()->getZone(static_cast<unsigned int>(zoneId));
    if (!zone) {
        getRecommendZone();
        return;
    }
    LoginManager::getInstance()->setZoneId(zone->zoneId);
    LoginManager::getInstance()->setZoneName(zone->zoneName);
    updateZoneInfo(zone->zoneName);
    enterButton->setEnabled(true);
    auto recent = std::make_shared<Zone>();
    recent->zoneId = zone->zoneId;
    recent->zoneName = zone->zoneName;
    ZoneManager::getInstance()->addLoginZone(recent);
}

void EnterGameScene::getRecommendZone()
{
    ZoneManager* zones = ZoneManager::getInstance();
    if (zones->isSyncZoneListOk()) {
        if (const auto zone = zones->getRecommendZone()) {
            enterButton->setEnabled(true);
            LoginManager::getInstance()->setZoneId(zone->zoneId);
            LoginManager::getInstance()->setZoneName(zone->zoneName);
            updateZoneInfo(zone->zoneName);
        } else {
            onNoZones();
        }
        return;
    }
    // chooseZone can lead here several times before a list arrives. The assignment replaces the
    // previous subscription, so one notice does not run the handler twice.
    zoneListWait = ModelNotices::kUpdateZoneList.observe([this] { onUpdateZoneList(); });
    updateZoneInfo("");
    // The flag keeps a single repeating timer. onUpdateZoneList and onNoZones clear it together
    // with the timer, so that a later wait can start one again.
    if (!retrying) {
        retrying = true;
        schedule([this](float dt) { onTimer(dt); }, kZoneListRetrySeconds, "onTimer");
    }
}

void EnterGameScene::onTimer(float)
{
    ZoneManager::getInstance()->init();
}

void EnterGameScene::onUpdateZoneList()
{
    const auto zone = ZoneManager::getInstance()->getRecommendZone();
    if (!zone) {
        onNoZones();
        return;
    }
    unschedule("onTimer");
    retrying = false;
    zoneListFailed = false;
    LoginManager::getInstance()->setZoneId(zone->zoneId);
    LoginManager::getInstance()->setZoneName(zone->zoneName);
    enterButton->setEnabled(true);
    updateZoneInfo(LoginManager::getInstance()->getZoneName());
}

// A list came and holds no zone to enter: asking again would only keep the
// title waiting, so the player is told, and the alert's answer ends the game.
void EnterGameScene::onNoZones()
{
    vela::VLLog("EnterGameScene: the zone list holds no zone");
    unschedule("onTimer");
    retrying = false;
    zoneListWait = {};
    // Set before updateZoneInfo, which reads it to choose the text: with an empty name it gives
    // SERVER_CONNECT_FAILED instead of LOAD_ZONE_INFO.
    zoneListFailed = true;
    updateZoneInfo("");
    showNetworkDisabled();
}

void EnterGameScene::updateZoneInfo(const std::string& zoneName)
{
    // The name decides both the text and whether onEnterGame lets the player on. A name such as S1
    // sets zoneKnown and shows CURRENT_ZONE_INFO; an empty one clears it and shows
    // SERVER_CONNECT_FAILED after a failure, LOAD_ZONE_INFO otherwise.
    zoneKnown = !zoneName.empty();
    zoneLabel->setText(zoneKnown
                           ? LanguageManager::translate("CURRENT_ZONE_INFO", zoneName)
                           : LanguageManager::translate(zoneListFailed ? "SERVER_CONNECT_FAILED" : "LOAD_ZONE_INFO"));
}

void EnterGameScene::onUpdateZoneInfo()
{
    updateZoneInfo(LoginManager::getInstance()->getZoneName());
    // Filled by this notice and not by chooseZone. It is null if the list does not hold the id,
    // and then onEnterGame skips the checks made on it.
    pickedZone =
        ZoneManager::getInstance()->getZone(static_cast<unsigned int>(LoginManager::getInstance()->getZoneId()));
}

void EnterGameScene::onPlayAnimationTimer(float)
{
    if (armature) {
        armature->setVisible(true);
        armature->getAnimation()->play("shouyechuxian", -1, -1, 0, kTweenEasing);
    }
    AudioManager::sharedAudioManager()->playSound("sound/logo.mp3");
    // The fallback for a first movement that never reports its end, as when the armature could not
    // be made: after 2 seconds the title goes on regardless.
    scheduleOnce([this](float dt) { onPlayAnimationTimeout(dt); }, 2.0f, "onPlayAnimationTimeout");
}

void EnterGameScene::onMovementEventHandler(VLArmature*, extension::MovementEventType type, const char*)
{
    if (type == extension::MOVEMENT_COMPLETE) {
        onPlayAnimationComplete();
    }
}

void EnterGameScene::onPlayAnimationTimeout(float)
{
    onPlayAnimationComplete();
}

void EnterGameScene::onPlayAnimationComplete()
{
    if (titleShown) {
        return;  // the complete event and the time-out both end the title's first movement
    }
    // A second pass would restart the fade and the follow-up movement and schedule
    // onEnableButtonTouch again, which would post the announcement panel twice.
    titleShown = true;
    for (ui::Widget* faded : {static_cast<ui::Widget*>(zoneLabel), static_cast<ui::Widget*>(decorImage), zonePanel,
                              static_cast<ui::Widget*>(enterButton), enterButton->getChildByName("text"),
                              static_cast<ui::Widget*>(switchButton)}) {
        if (faded) {
            faded->runAction(VLFadeIn::create(kFadeSeconds));
        }
    }
    if (armature) {
        armature->getAnimation()->play("shouyechixu", -1, -1, -1, kTweenEasing);
    }
    // The delay equals the fade's length, so the buttons take touches once they are fully visible.
    scheduleOnce([this](float dt) { onEnableButtonTouch(dt); }, kFadeSeconds, "onEnableButtonTouch");
}

void EnterGameScene::onEnableButtonTouch(float)
{
    LoginNotices::kShowAnnouncementPanel.post();
    setTitleTouchable(true);
}

// An empty creation time counts as open. The comparison includes equality: with a creation time of
// 10:00:00 the zone is still closed at a server time of 10:00:00 and open at 10:00:01.
bool EnterGameScene::zoneNotOpenYet(const Zone& zone) const
{
    const TimeData* time = TimeData::getInstance();
    return !zone.createTime.empty() && time->getTimeStampByDateString(zone.createTime) >=
                                           time->getTimeStampByDateString(ZoneManager::getInstance()->getServerTime());
}

// The checks run in order and each one that fails ends the tap: the first login attempt made, an
// account present (a debug version passes without one), a zone known, its opening time, then the
// state of the picked zone. The connection is opened only past all of them.
void EnterGameScene::onEnterGame()
{
    if (waitingLogin) {
        return;
    }
    PlatformManager* platform = PlatformManager::getInstance();
    if (!PlatformManager::isDebugVersion() && !platform->isLogin()) {
        platform->login();  // no account to verify yet: the store's login first
        return;
    }
    if (!zoneKnown) {
        // An empty list that did arrive is final and gets the network alert, whose answer closes
        // the game; a list still on its way gets only the loading message.
        if (ZoneManager::getInstance()->isSyncZoneListOk() && ZoneManager::getInstance()->getZoneCount() == 0) {
            showNetworkDisabled();
        } else {
            ModelViews::current().showAlert(LanguageManager::translate("LOADING_SERVER_LIST"));
        }
        return;
    }
    ZoneManager* zones = ZoneManager::getInstance();
    const unsigned int zoneId = static_cast<unsigned int>(LoginManager::getInstance()->getZoneId());
    if (const auto zone = zones->getZone(zoneId); zone && zoneNotOpenYet(*zone)) {
        ModelViews::current().showAlert(LanguageManager::translate("ZONE_OPEN_FORENOTICE"));
        return;
    }
    AudioManager::sharedAudioManager()->playSound(kClickSound);
    if (pickedZone) {
        if (pickedZone->status == "repair") {
            ModelViews::current().showAlert(LanguageManager::translate("SERVER_REPAIR_ALERT"));
            return;
        }
        if (zoneNotOpenYet(*pickedZone)) {
            const struct tm opening = TimerManager::parseDateString(pickedZone->createTime);
            // The clock is padded to two digits, so 9 hours and 5 minutes give 09:05. tm_mon
            // counts from 0: May is 4 there and becomes 5 below.
            char clock[16];
            std::snprintf(clock, sizeof clock, "%02d:%02d", opening.tm_hour, opening.tm_min);
            const int month = opening.tm_mon + 1;
            ModelViews::current().showAlert(
                pickedZone->zoneId == 1
                    ? LanguageManager::translate("FIRST_SERVER_OPEN_ALERT", month, opening.tm_mday, clock)
                    : LanguageManager::translate("SERVER_OPEN_ALERT", pickedZone->zoneId, month, opening.tm_mday,
                                                 clock));
            return;
        }
    }
    // A zone that is not in the list, or an init that returns false, ends in the network alert. A
    // true result is not yet an open connection; the kServerConnected and kConnectFailed observers
    // hear how the attempt ended.
    const auto zone = zones->getZone(zoneId);
    if (!zone ||
        !NetConnection::getInstance()->init(zone->serverIP.c_str(), static_cast<unsigned int>(zone->serverPort))) {
        showNetworkDisabled();
    }
    if (zone) {
        ModelViews::current().showBlockingView();
    }
}

void EnterGameScene::onServerDisconnected()
{
    // Once in game the connection's loss is the reconnection's to answer.
    if (LoginManager::getInstance()->isInGame()) {
        return;
    }
    showNetworkDisabled();
    ModelViews::current().hideBlockingView();
}

void EnterGameScene::showNetworkDisabled()
{
    // The player's answer makes no difference: onConfirmExitApplication ignores the result and
    // closes the game.
    ModelViews::current().showConfirmBox(LanguageManager::translate("NETWORK_DISABLE"), this,
                                         [this](ConfirmBoxResultType result) { onConfirmExitApplication(result); });
}

void EnterGameScene::onConfirmExitApplication(ConfirmBoxResultType)
{
    ModelViews::current().closeGame();
}
