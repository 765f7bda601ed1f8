#pragma once

#include "cocoa/VLObject.h"
#include "manager/WealthSeams.h"
#include "model/login/LoginPlatform.h"
#include "support/VLNotificationSubscription.h"

#include <functional>
#include <string>
#include <utility>

// Where the game asks for what depends on the platform or the store: the
// store login's state and token, purchases (a product id becomes a server
// order, then a store payment), the statistics report, the update
// configuration file, opening a web address and closing the game. A
// singleton, made on first use (at start-up) and kept to the end of the
// process; its fields are public as its callers read them. Main thread only.
//
// A purchase: payProduct checks that payments are open and that the product
// has an amount, then asks the server for an order (message 119); the
// server's answer, when it carries an order id and names a product with an
// amount, opens the store's payment of a tenth of that amount. The store
// grants nothing: purchases take effect when the server pushes the record.
//
//     PlatformManager::getInstance()->buyMonthCardVIP();
class PlatformManager : public vela::VLObject {
public:
    // In place of the director's end and the process's exit with the status (tests).
    using ProcessEnd = std::function<void(int status)>;

    static PlatformManager* getInstance();
    // Deletes the instance (tests); the next call makes a fresh one.
    static void destroyInstance();

    // A debug version: the build's GAME_DEBUG_VERSION, never a store build.
    // The account login scene follows the update, the typed account is
    // verified as a debug user and closed zones stay listed.
    static bool isDebugVersion();
    static int getLanguage() { return 1; }
    static bool isExtratAssetsSucceed() { return true; }
    static std::string createUUID();

    // The channel is the firm's store channel (its name holds kFirmChannel).
    static bool isKavrineZQLPlatform();
    // The firm's social account kind in use: that of the firm's login kept; none before one.
    static std::string getKavrineLoginPlatform() { return getInstance()->firmLogin.platform; }

    // On the firm's channel: the firm's login gave an open id. Elsewhere:
    // the store's login gave a user id or a token.
    bool isLogin() const;
    std::string getLoginToken() const;
    // The channel name, "_" and the platform user id.
    std::string getPlatformLoginUID() const;
    void setPlatformUID(const std::string& uid) { platformUID = uid; }
    // The firm's login, sent in the verify on its channel; the firm's store login fills it (SdkWrapper).
    const LoginPlatform::FirmLogin& getFirmLogin() const { return firmLogin; }
    void setFirmLogin(LoginPlatform::FirmLogin login) { firmLogin = std::move(login); }
    // Forgets the platform's user id and the firm's login (the firm channel's account switch).
    void forgetLogin();
    void login() { platformLogin(""); }
    // Starts the store's login with the text (JSON) the store reads.
    void platformLogin(const std::string& params);
    // The store's own account switch: none on this platform.
    void switchAccount() { platformSwitchAccount(""); }
    void platformSwitchAccount(const std::string&) {}
    // The firm channel's logins, each behind the blocking view: automatic,
    // or with the firm's first ("vb") or second ("yf") social account kind,
    // which asks for an account switch once after the switch button.
    void kavrineAutoLogin();
    void vbLogin() { socialLogin("vb"); }
    void yfLogin() { socialLogin("yf"); }
    // The device's network settings: nothing to open on this platform but a log line.
    static void openWirelessSetting();

    void buyProduct(const std::string& productId) { payProduct(productId); }
    void buyMonthCardVIP() { payProduct("monthCardVip"); }
    void buyPermanentVIP() { payProduct("permanentVip"); }
    void payProduct(const std::string& productId);
    void requestOrderId(const std::string& productId);
    // The handler of message 119: the body is the reply's bytes.
    void onRecharge(vela::VLObject* body);
    // The configured amount of a product id before the division by 10, or -1 when it has none.
    static int productAmount(const std::string& productId);

    // Posts the statistics report of `reportType` (1: start, 2: exit).
    void reportStatisticsInfo(int reportType);
    // The report's JSON body: the short form, or with the player's fields once the user record has a user id.
    std::string statisticsBody(int reportType) const;

    std::string getMyAssetsPath() const;
    std::string getUPdateConfigFilePath() const;
    bool updateConfigFileField(const std::string& key, const std::string& value);
    bool openUrl(const std::string& url);

    // Ends the director and the process with `status`: 0 for a normal exit,
    // non-zero after a failure.
    void closeGame(int status = 0);
    // Alert answers: whatever the button, the game closes (normally).
    void onCloseGame(vela::VLObject* sender, ConfirmBoxResultType result);
    // The store reports that the player logged off: an alert, then the game closes.
    void onPlatformUserLogout();
    // An empty function restores the default (the director's end, then std::exit).
    void setProcessEnd(ProcessEnd end) { processEnd = std::move(end); }

    // The game's log with a level ("D", "E") and a tag: the client's log.
    static void gameLog(const std::string& level, const std::string& tag, const std::string& message);
    static void gameLogD(const std::string& tag, const std::string& message) { gameLog("D", tag, message); }
    static void gameLogE(const std::string& tag, const std::string& message) { gameLog("E", tag, message); }
    // Reports the store's analytics would take: none on this platform.
    static void reportPveBattleStart(int, int) {}
    static void reportPveBattleWin(int, int) {}
    static void reportPveBattleLose(int, int) {}
    static void reportPlayerLevel(int) {}

    // The statistics application key (a setting); the endpoint is the configuration's.
    static constexpr const char* kStatisticsAppKey = "vlst";
    // How long the game's end waits for its last reports to leave.
    static constexpr int kReportWaitMillis = 3000;
    // What the channel name of the firm's store holds.
    static constexpr const char* kFirmChannel = "kavrine_zql";

    std::string platformUID;
    // Set by the firm channel's account switch; the next social login asks for the switch and clears it.
    bool switchingAccount = false;
    std::string deviceId;
    std::string deviceModel;
    std::string network;
    std::string mac;
    std::string systemVersion;
    std::string line1Number;

    static std::string networkText(int kind);

private:
    PlatformManager();

    LoginPlatform::FirmLogin firmLogin;
    // The amount of the product, or -1 after the "PRODUCT_CONFIG_EXCEPTION" alert.
    static int checkedAmount(const std::string& productId);
    void socialLogin(const char* kind);

    ProcessEnd processEnd;
    vela::VLNotificationSubscription recharge;
};
