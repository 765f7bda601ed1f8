#pragma once

#include "model/login/LoginPlatform.h"
#include "platform/SdkWrapper.h"

#include <functional>
#include <string>
#include <vector>

// The store's callbacks to the game.
class StoreDelegate {
public:
    virtual ~StoreDelegate() = default;
    virtual void onLibraryLoaded() = 0;
    // `completion` may be empty.
    virtual void onLoginSucceeded(const std::string& userId, const std::string& token,
                                  const std::function<void(bool)>& completion) = 0;
    virtual void onPaymentResult(int code) = 0;
    virtual void onUserCentreShown() = 0;
    virtual void onUserCentreClosed() = 0;
    virtual void onLoggedOff() = 0;
};

// The local store layer, in place of the distribution store's closed SDK,
// with no network of its own: it is set up with its delegate, the
// application id and key, and started; once its library is ready it calls
// the delegate back, and only then does the engine start (here the library
// is ready at once, so start() calls back before it returns). Its login
// answers at once with the user id and token kept in the settings
// (kUserSetting, kTokenSetting, each made on the first login that lacks it),
// the same player for every start of this installation; a payment is only recorded and logged, and grants
// nothing: what a purchase brings comes from the server. A test may fire
// the store's log-off. Main thread only.
//
//     LocalStore::shared().setUp(&SdkHelper::getInstance(), kStoreAppId, kStoreAppKey);
//     LocalStore::shared().start();    // SdkHelper runs the application
class LocalStore {
public:
    struct Payment {
        int amount;
        std::string billNo;
        std::string billTitle;
        std::string roleId;
        int zoneId;
    };

    static LocalStore& shared();

    // False (and a log line) for a null delegate or a key that is not 32
    // lower-case hexadecimal digits.
    bool setUp(StoreDelegate* delegate, int appId, const std::string& appKey);
    // Calls the delegate's onLibraryLoaded; false when it was not set up.
    bool start();

    bool isLoggedIn() const { return loggedIn; }
    void login();
    void pay(int amount, const std::string& billNo, const std::string& billTitle, const std::string& roleId,
             int zoneId);
    const std::vector<Payment>& payments() const { return recorded; }
    // The store reports that the player logged off (tests).
    void fireLoggedOff();

    static constexpr const char* kUserSetting = "store_user";
    static constexpr const char* kTokenSetting = "store_token";

private:
    StoreDelegate* delegate = nullptr;
    int appId = 0;
    bool loggedIn = false;
    std::vector<Payment> recorded;
};

// The firm store channel's login SDK, in place of the firm's closed one, with
// no network of its own: a login of one of the firm's social account kinds
// ("vb" or "yf"; the automatic login, "kavrine", takes the kind last logged
// in with, "vb" on a first start) answers at once with the firm's login
// values: the open id of this installation (made on the first login and kept
// in the settings, kOpenIdSetting), its pf and pf key, the kind, and the
// kind's two tokens, made afresh for each login. Main thread only.
//
//     LocalFirmStore::shared().login("vb", [](const LoginPlatform::FirmLogin& firm) { ... });
class LocalFirmStore {
public:
    using Listener = std::function<void(const LoginPlatform::FirmLogin&)>;

    static LocalFirmStore& shared();
    // Whether the kind is one the firm's login takes (the automatic one too).
    static bool isFirmKind(const std::string& kind);
    // Calls `done` with the login's values; false (and a log line) for a kind the firm has not.
    bool login(const std::string& kind, const Listener& done);

    static constexpr const char* kAutomaticKind = "kavrine";
    static constexpr const char* kOpenIdSetting = "firm_open_id";
    static constexpr const char* kKindSetting = "firm_login_kind";
    static constexpr const char* kPf = "local";
};

// The store's delegate and the game's way to the store: starts the engine's
// application when the store's library has loaded, hands the store's login
// and log-off to SdkWrapper, and opens the store's login and payments.
class SdkHelper : public StoreDelegate, public StoreOperations {
public:
    static SdkHelper& getInstance();

    void onLibraryLoaded() override;
    void onLoginSucceeded(const std::string& userId, const std::string& token,
                          const std::function<void(bool)>& completion) override;
    void onPaymentResult(int) override {}
    void onUserCentreShown() override {}
    void onUserCentreClosed() override {}
    void onLoggedOff() override;

    // The firm's account kinds (the platform text's "platform") go to the firm's login, LocalFirmStore;
    // any other text to the local store, which has one account kind.
    void login(const std::string& params) override;
    void pay(const std::string& billNo, const std::string& productName, int productPrice) override;
};

// The build's store settings.
constexpr int kStoreAppId = 100001;
constexpr const char* kStoreAppKey = "6b1f0c2a9d4e47a58c3e2f1d0b9a8c7e";
