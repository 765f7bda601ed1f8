#include "model/login/ReconnectServerHelper.h"

#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/TimerManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/LogManager.h"
#include "model/login/LoginManager.h"
#include "model/login/ZoneManager.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"

ReconnectServerHelper* ReconnectServerHelper::instance_ = nullptr;

ReconnectServerHelper* ReconnectServerHelper::getInstance()
{
    if (!instance_) {
        instance_ = new ReconnectServerHelper();
    }
    return instance_;
}

void ReconnectServerHelper::destroyInstance()
{
    if (instance_) {
        instance_->stopTimers();
        instance_->release();
        instance_ = nullptr;
    }
}

bool ReconnectServerHelper::startReconnectServer()
{
    if (connecting) {
        return false;
    }
    const LoginManager* login = LoginManager::getInstance();
    // Reconnecting a player logged off elsewhere would knock the other device off in turn.
    VL_RETURN_FALSE_IF(!login->isInGame(), "reconnect: not in game (forced log-off: %d), nothing to resume",
                       login->isForcedLogoff());
    reconnectFinished = false;
    reconnectSucceed = false;
    awaitingLogin = false;
    gotoWirelessSettingBack = false;
    observeConnection();
    ManagerNotices::kShowServerReconnectBlockView.post(true);
    waitForNextAttempt();
    return true;
}

void ReconnectServerHelper::retry(bool fromWirelessSetting)
{
    const bool attemptUnderWay = connecting || awaitingLogin;
    connecting = false;
    reconnectFinished = false;
    reconnectSucceed = false;
    awaitingLogin = false;
    gotoWirelessSettingBack = false;
    if (attemptUnderWay) {
        // An attempt that hangs (a login never answered) would hold the
        // connection open, and the next attempt would find nothing to open.
        NetConnection::getInstance()->close();
    }
    observeConnection();
    if (fromWirelessSetting) {
        ManagerNotices::kWirelessSettingBack.post();
    }
    waitForNextAttempt();
}

void ReconnectServerHelper::observeConnection()
{
    if (connection.empty()) {
        connection.push_back(NetNotices::kServerConnected.observe([this] { onServerConnected(); }));
        connection.push_back(NetNotices::kServerDisconnected.observe([this] { onServerDisconnected(); }));
    }
}

void ReconnectServerHelper::reconnectIfLost()
{
    if (gotoWirelessSettingBack) {
        retry(true);
        return;
    }
    NetConnection* net = NetConnection::getInstance();
    // Up, or never opened: there is no lost connection to restore.
    if (net->isConnected() || net->getConnectCount() <= 0) {
        return;
    }
    ManagerNotices::kShowServerReconnectBlockView.post(false);
    ManagerNotices::kCloseAlertBox.post();
    if (startReconnectServer()) {
        net->setComebackReconnected();
    }
}

void ReconnectServerHelper::waitForNextAttempt()
{
    TimerManager* timers = TimerManager::sharedTimerManager();
    timers->removeTimer(kTimeoutTimerName);
    timers->addTimer(kTimerName, this, static_cast<vela::SEL_CallFunc>(&ReconnectServerHelper::onUpdateConnectInterval),
                     kConnectInterval, true);
}

void ReconnectServerHelper::stopTimers()
{
    TimerManager* timers = TimerManager::sharedTimerManager();
    timers->removeTimer(kTimerName);
    timers->removeTimer(kTimeoutTimerName);
}

void ReconnectServerHelper::onUpdateConnectInterval()
{
    if (reconnectFinished || connecting) {
        return;
    }
    TimerManager* timers = TimerManager::sharedTimerManager();
    timers->removeTimer(kTimerName);
    NetConnection* net = NetConnection::getInstance();
    // An unlisted zone keeps the address the session used: another zone's server knows no such session.
    const auto zone = ZoneManager::getInstance()->getZone(LoginManager::getInstance()->getZoneId());
    const bool listed = zone && zone->zoneId == LoginManager::getInstance()->getZoneId();
    const std::string host = listed ? zone->serverIP : net->lastHost();
    const unsigned int port = listed ? static_cast<unsigned int>(zone->serverPort) : net->lastPort();
    connecting = true;
    if (!net->init(host.c_str(), port)) {
        connecting = false;
        waitForNextAttempt();
        return;
    }
    // A connect that fails before it opens is reported by nothing: it has a time-out of its own.
    timers->addTimer(kTimeoutTimerName, this, static_cast<vela::SEL_CallFunc>(&ReconnectServerHelper::onConnectTimeout),
                     kConnectTimeout, false);
}

void ReconnectServerHelper::onConnectTimeout()
{
    VL_RETURN_IF(!connecting && !awaitingLogin, , "reconnect: a time-out after the attempt ended");
    vela::VLLog(connecting ? "reconnect: the attempt did not open in %d s"
                           : "reconnect: the server did not answer the login in %d s",
                kConnectTimeout);
    connecting = false;
    awaitingLogin = false;
    NetConnection::getInstance()->close();
    waitForNextAttempt();
}

void ReconnectServerHelper::onServerDisconnected()
{
    // A refused verify or login closes the connection too: try again.
    if (!connecting && !awaitingLogin) {
        return;
    }
    connecting = false;
    awaitingLogin = false;
    waitForNextAttempt();
}

void ReconnectServerHelper::onServerConnected()
{
    connecting = false;
    stopTimers();
    if (reconnectFinished || awaitingLogin) {
        return;
    }
    awaitingLogin = true;
    // A server that accepts and never answers must not hold the player behind the blocker.
    TimerManager::sharedTimerManager()->addTimer(
        kTimeoutTimerName, this, static_cast<vela::SEL_CallFunc>(&ReconnectServerHelper::onConnectTimeout),
        kConnectTimeout, false);
    LoginManager::getInstance()->sendVerifyMsg(true);
}

void ReconnectServerHelper::onReconnectLogin()
{
    VL_RETURN_IF(!awaitingLogin, , "reconnect: a login that no reconnection asked for");
    awaitingLogin = false;
    reconnectSucceed = true;
    reconnectFinished = true;
    // Back: the way back from the settings has nothing left to retry.
    gotoWirelessSettingBack = false;
    stopTimers();
    connection.clear();
    ModelNotices::kServerReconnectSucceed.post();
    ManagerNotices::kShowServerReconnectBlockView.post(false);
    ModelViews::current().showAlert(LanguageManager::translate("CONNECT_SERVER_SUCCEED"));
}

void ReconnectServerHelper::forgetLastReconnection()
{
    reconnectSucceed = false;
    awaitingLogin = false;
}

void ReconnectServerHelper::onConnectionLost()
{
    LogManager::instance()->writeLogFile("ApplicationMediator::onServerDisconnected");
    // One box for a run of losses while an attempt goes on, and none for a
    // player logged in elsewhere: reconnecting would knock the other device off.
    if (isReconnecting() || LoginManager::getInstance()->isForcedLogoff()) {
        return;
    }
    ModelViews::current().showNoticeBox(
        LanguageManager::translate("SERVER_DISCONNECT"), this,
        confirmBoxMember(this, CONFIRM_BOX_SELECTOR(ReconnectServerHelper::onDisconnectAlert)),
        [this] { onDisconnectAlert(nullptr, CONFIRM_BOX_CLOSE); });
}

// Closed, confirmed or taken away unanswered (the views cleared by the guide
// or by a view that opens as the guide does), the box that tells of the loss
// leads back to the server: a box gone for nothing would leave the game
// with no connection and no word.
void ReconnectServerHelper::onDisconnectAlert(vela::VLObject*, ConfirmBoxResultType result)
{
    const bool ended = result == CONFIRM_BOX_CONFIRM || result == CONFIRM_BOX_CLOSE;
    if (ended && !isReconnecting()) {
        startReconnectServer();
    }
}
