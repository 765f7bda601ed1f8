#pragma once

#include "model/login/LoginPlatform.h"

#include <string>

// The store's operations as the game calls them, which the store's glue in
// the program implements (its login and purchase screens belong to the store).
class StoreOperations {
public:
    virtual ~StoreOperations() = default;
    // Starts the store's login with the platform's text (JSON: the account
    // kind, an account switch; may be empty); a success comes back through
    // SdkWrapper::loginSucceed.
    virtual void login(const std::string& params) = 0;
    // Opens the store's payment of the order.
    virtual void pay(const std::string& billNo, const std::string& productName, int productPrice) = 0;
};

// The game's side of the store: forwards logins and payments to the store's
// operations, keeps the session id the store's login produced (never
// cleared), gives the login session the account it verifies with and tells
// the title that the login came back (PlatformNotices::kLoginPlatformSucceed),
// and hands the store's log-off to the platform manager. Until
// the program installs the operations, a login or payment is only logged.
// Main thread only.
//
//     SdkWrapper::getInstance()->setOperations(&storeGlue);
//     SdkWrapper::getInstance()->login();  // later: loginSucceed(userId, token)
class SdkWrapper {
public:
    static SdkWrapper* getInstance();
    // Null withdraws them.
    void setOperations(StoreOperations* value) { operations = value; }

    void login(const std::string& params = "");
    void loginSucceed(const std::string& userId, const std::string& sessionId);
    // The firm store channel's login came back with its values, which the platform manager keeps.
    void firmLoginSucceed(const LoginPlatform::FirmLogin& firm);
    std::string getSessionId() const { return sessionId; }
    void pay(const std::string& billNo, const std::string& productName, int price);
    void sdkLogout();

    // Back to the state of a fresh start (tests).
    void reset();

private:
    StoreOperations* operations = nullptr;
    std::string sessionId;
};
