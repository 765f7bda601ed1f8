#pragma once

#include "cocoa/VLObject.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// The login session: on an open game connection it verifies the account
// (the store's user name and token), logs into the chosen zone with the
// reconnect token of the last login, and keeps what the server answered.
// A refused verify closes the connection, so that the player can try again.
// Tokens live in memory only and are never logged. One instance, made on
// first use. Main thread only.
//
//     LoginManager::getInstance()->setAccount(user, token);
//     ... on "OnServerConnected": LoginManager::getInstance()->sendVerifyMsg(false);
class LoginManager : public vela::VLObject {
public:
    static constexpr const char* kLastLoginZoneKey = "lastLoginZone";

    static LoginManager* getInstance();
    static void destroyInstance();

    // The account the store logged in: its user name and token.
    void setAccount(const std::string& user, const std::string& token);
    void setZoneId(int id) { zoneId = id; }
    int getZoneId() const { return zoneId; }
    void setZoneName(const std::string& name) { zoneName = name; }
    std::string getZoneName() const { return zoneName; }

    // A reconnect verify names the user the server verified last.
    void sendVerifyMsg(bool reconnect);
    void sendLoginMsg();
    // A refused name shows why; an accepted one is followed by the server's login reply.
    void sendCreateCharacterMsg(int gender, const std::string& name);
    // The code of the last login reply (0 before one).
    int lastLoginCode() const { return loginCode; }
    // The server accepted a character in this process.
    bool isCharacterCreated() const { return characterCreated; }
    bool hasReconnectToken() const { return !reconnectToken.empty(); }

private:
    LoginManager();
    void onVerifyUser(vela::VLObject* object);
    void onLogin(vela::VLObject* object);
    void onCreateCharacter(vela::VLObject* object);

    static LoginManager* instance_;
    std::string account;
    std::string loginToken;
    int zoneId = 0;
    std::string zoneName;
    std::string reconnectToken;
    std::string verifiedUsername;
    int loginCode = 0;
    bool characterCreated = false;
    std::vector<vela::VLNotificationSubscription> replies;
};
