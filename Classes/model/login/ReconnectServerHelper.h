#pragma once

#include "cocoa/VLObject.h"
#include "manager/WealthSeams.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// Opens a lost game connection again once the player is in game: every
// three ticks of the one-second game timer it connects to the zone of the
// login (a zone no longer listed: the address the session used), gives an
// attempt that neither opens nor fails its own time-out, verifies again
// with the reconnect flag when it opens, and counts the reconnection as
// succeeded only on the login's OK, which then hides the reconnect blocker;
// a login unanswered for the same time-out closes the connection and tries again.
// A forced log-off or a player not yet in game starts nothing. One instance,
// made on first use. Main thread only.
//
//     ReconnectServerHelper::getInstance()->startReconnectServer();  // the connection was lost
class ReconnectServerHelper : public vela::VLObject {
public:
    static constexpr const char* kTimerName = "ReconnectServerHelper";
    static constexpr const char* kTimeoutTimerName = "ReconnectServerHelperTimeout";
    static constexpr int kConnectInterval = 3;
    static constexpr int kConnectTimeout = 10;  // ticks for an attempt to open, and again for its login

    static ReconnectServerHelper* getInstance();
    static void destroyInstance();

    // False when none starts: an attempt is under way, or the player is not in game.
    bool startReconnectServer();
    void retry(bool fromWirelessSetting);
    void gotoWirelessSetting() { gotoWirelessSettingBack = true; }
    // The game is back in the foreground: back from the network settings the
    // reconnect view opened, it retries; with an opened connection lost, it
    // starts reconnecting behind a fresh reconnect view, every alert closed.
    void reconnectIfLost();

    bool isGotoWirelessSettingBack() const { return gotoWirelessSettingBack; }
    bool isReconnectSucceed() const { return reconnectSucceed; }
    bool isConnecting() const { return connecting; }
    // A reconnection run has started and not yet ended with a login.
    bool isReconnecting() const { return !reconnectFinished; }
    // A reconnect verify went out and its login has not been answered yet.
    bool isAwaitingLogin() const { return awaitingLogin; }
    // The login of a reconnection was accepted.
    void onReconnectLogin();
    // A fresh verify (the player entering anew): the last reconnection no
    // longer holds back the start-up requests.
    void forgetLastReconnection();

    // The game connection closed: a log-file line and, unless reconnecting
    // or logged off elsewhere, the one-button box that tells of it (which
    // starts nothing before the game is entered).
    void onConnectionLost();
    // Reconnects when the box is confirmed or closed (or taken away unanswered,
    // which counts as its close), and not once logged off elsewhere.
    void onDisconnectAlert(vela::VLObject* user, ConfirmBoxResultType result);

    void onUpdateConnectInterval();
    // An attempt that did not open, or whose login went unanswered.
    void onConnectTimeout();

private:
    ReconnectServerHelper() = default;
    void onServerConnected();
    void onServerDisconnected();
    void observeConnection();
    void waitForNextAttempt();
    void stopTimers();

    static ReconnectServerHelper* instance_;
    bool reconnectFinished = true;
    bool reconnectSucceed = false;
    bool connecting = false;
    bool awaitingLogin = false;
    bool gotoWirelessSettingBack = false;
    std::vector<vela::VLNotificationSubscription> connection;
};
