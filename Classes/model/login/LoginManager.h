#pragma once

#include "cocoa/VLObject.h"
#include "manager/WealthSeams.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

namespace pb {
class msg_loginRes;
class msg_verifyUser;
}  // namespace pb

// The login session: on an open game connection it verifies the account
// (the store's user name and token), logs into the chosen zone with the
// reconnect token of the last login, sends the player to character creation
// when the zone has no character of the account, and after a login sets the
// server clock and has the proxies send their first requests (not after a
// reconnection, which resumes the session). It answers the server's notice
// of a login elsewhere, and it keeps the player's record up to date from the
// server's messages (LoginManagerRecords.cpp): the player info, fortune,
// avatar, single values, exchanges, level-ups and the action-power countdown.
// A refused verify closes the connection, so that the player can try again.
// Tokens and digests live in memory only and are never logged. One instance,
// made on first use. Main thread only.
//
//     LoginManager::getInstance()->setAccount(user, token);
//     ... on "OnServerConnected": LoginManager::getInstance()->sendVerifyMsg(false);
class LoginManager : public vela::VLObject {
public:
    static constexpr const char* kLastLoginZoneKey = "lastLoginZone";
    static constexpr const char* kGoldRecordKey = "exchange_gold_record";
    static constexpr int kRecoverSeconds = 300;

    static LoginManager* getInstance();
    static void destroyInstance();

    // The account the store logged in: its user name and token. The one way
    // in for whatever logs the player into the store.
    void setAccount(const std::string& user, const std::string& token);
    // The account typed in the account login scene: the user name of a debug
    // version's verify (a store build sends the store's account).
    void setAccountLogin(const std::string& name);
    bool isAccountLogin() const { return accountLogin; }
    void setZoneId(int id) { zoneId = id; }
    int getZoneId() const { return zoneId; }
    void setZoneName(const std::string& name) { zoneName = name; }
    std::string getZoneName() const { return zoneName; }
    void setUsername(const std::string& name) { username = name; }
    std::string getUsername() const { return username; }
    // Stores the salted digest of the text (`encrypt`), or the text itself.
    void setPassword(const char* text, bool encrypt);
    bool hasPassword(const std::string& stored) const { return password == stored; }
    // The salted digest: 32 lower-case hex digits; empty for null.
    static std::string encryptPassword(const char* text);

    // A reconnect verify names the user the server verified last. A verify
    // after a forced log-off clears its marks: the player chose to come back.
    void sendVerifyMsg(bool reconnect);
    void sendLoginMsg();
    // The server registers no accounts (they come from the store): nothing is sent.
    void sendRegisterMsg() {}
    // A refused name shows why; an accepted one is followed by the server's login reply.
    void sendCreateCharacterMsg(int gender, const std::string& name);
    // Asks for a name; the reply is posted as ModelNotices::kGetRandomName.
    void sendGetRandomName(bool boy);
    // The code of the last login reply (0 before one).
    int lastLoginCode() const { return loginCode; }
    // The server accepted a character in this process.
    bool isCharacterCreated() const { return characterCreated; }
    bool hasReconnectToken() const { return !reconnectToken.empty(); }
    // The token of the last accepted login ("" before one), which names this session to the server.
    const std::string& getReconnectToken() const { return reconnectToken; }
    // The account was logged in elsewhere and the player has not verified since.
    bool isForcedLogoff() const { return forcedLogoff; }
    // A login of this process was accepted and no forced log-off followed.
    bool isInGame() const { return inGame; }

    // The steps after an accepted login.
    void onLoginSuccess();
    void onTimeSyncFinished();

    // The player's switches: asks for them, or sets the push one or the battle invitation one and asks again.
    void sendGetUserData();
    void sendUpdatePlayerUserDataReq(bool forbidPush);
    void sendForbidInviteBattleReq(bool forbidInvite);
    void sendExchangeGoldReq();
    void sendExchangeSinewReq();
    void sendDebugCreateFortuneReq(int gold, int money, int voucher);
    void sendRecoverActionPower();
    void onUpdateRecoverActionPowerCountdown();
    int getRecoverActionPowerCountdown() const { return recoverActionPowerCountdown; }
    void activateModuleByCharacterLevel();
    void onCharacterLevelUpAnimationCompleted();

    // Alert handlers: the game ends; the forced log-off goes back to the first scene.
    void onCloseGame(vela::VLObject* user, ConfirmBoxResultType result);
    void onForceLogoffAlert(vela::VLObject* user, ConfirmBoxResultType result);

private:
    LoginManager();
    void onVerifyUser(vela::VLObject* object);
    void onLogin(vela::VLObject* object);
    void onLoginOk(const pb::msg_loginRes& reply);
    void onCreateCharacter(vela::VLObject* object);
    void onGetRandomName(vela::VLObject* object);
    void onLoginInOtherPlace(vela::VLObject* object);
    // The server's answers to a registration, a social-network login and a card gain carry nothing this
    // client keeps (its accounts come from the store): taken and left unread.
    void onRegister(vela::VLObject*) {}
    void onFBLoginRes(vela::VLObject*) {}
    void onGainCard(vela::VLObject*) {}
    void sendStartupRequests();
    // The user name, channel and firm fields by the kind of build and channel.
    void fillVerifyAccount(pb::msg_verifyUser& verify, bool reconnect) const;
    void showClosingAlert(const char* key);
    std::string perSecondTimerName() const;

    // Player record updates.
    void onGetPlayerInfo(vela::VLObject* object);
    void onUpdateCharacterFortuneInfo(vela::VLObject* object);
    void onGetAvatarInfo(vela::VLObject* object);
    void onGetFightingPowerRes(vela::VLObject* object);
    void onUpdateActionPower(vela::VLObject* object);
    void onUpdateRankSportsExp(vela::VLObject* object);
    void onUpdatePrestige(vela::VLObject* object);
    void onUpdateStreetRushFreeTimes(vela::VLObject* object);
    void onGetPlayerUserData(vela::VLObject* object);
    void onExchangeGoldRes(vela::VLObject* object);
    void onExchangeSinewRes(vela::VLObject* object);
    void onUpgradeCharLevelInfo(vela::VLObject* object);
    void startRecoverCountdown();
    static void recordGoldExchange(int rate, int amount);

    static LoginManager* instance_;
    bool accountLogin = false;
    std::string account;
    std::string storeUser;
    std::string loginToken;
    std::string username;
    std::string password;
    int zoneId = 0;
    std::string zoneName;
    std::string reconnectToken;
    std::string verifiedUsername;
    int loginCode = 0;
    int recoverActionPowerCountdown = kRecoverSeconds;
    bool characterCreated = false;
    bool forcedLogoff = false;
    bool loginAnnounced = false;
    bool inGame = false;
    std::vector<vela::VLNotificationSubscription> replies;
};
