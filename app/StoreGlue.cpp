/*
 * Answers logins and payments locally and carries the results on to the game. SdkHelper picks the
 * route: a firm kind in the login text goes to LocalFirmStore, whose listener hands the values to
 * SdkWrapper, and other text goes to LocalStore, which calls back into SdkHelper as its delegate.
 * LocalStore needs setUp before start, login or fireLoggedOff. Both logins keep their identifiers
 * in the user settings, and the callbacks run before the login calls return.
 */
#include "StoreGlue.h"

#include "platform/SystemHelper.h"
#include "platform/VLApplication.h"
#include "platform/VLCommon.h"
#include "support/VLJsonText.h"
#include "support/user_default/VLUserDefault.h"

#include <algorithm>

LocalStore& LocalStore::shared()
{
    static LocalStore store;
    return store;
}

bool LocalStore::setUp(StoreDelegate* storeDelegate, int id, const std::string& appKey)
{
    // Upper-case digits fail too. The test comes before the assignments, so a refused call leaves
    // an earlier set-up as it was.
    const bool keyIsHex = appKey.size() == 32 && std::all_of(appKey.begin(), appKey.end(), [](char c) {
                              return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                          });
    VL_RETURN_FALSE_IF(!storeDelegate || !keyIsHex, "no delegate, or the application key is malformed");
    delegate = storeDelegate;
    appId = id;
    return true;
}

bool LocalStore::start()
{
    VL_RETURN_FALSE_IF(!delegate, "the store was not set up");
    vela::VLLog("LocalStore: application %d ready", appId);
    delegate->onLibraryLoaded();
    return true;
}

namespace {

// The setting's value, made (a fresh UUID) and kept when it is missing.
std::string keptIdentifier(vela::VLUserDefault* settings, const char* key)
{
    std::string value = settings->getStringForKey(key, "");
    if (value.empty()) {
        value = SystemHelper::createUUID();
        settings->setStringForKey(key, value);
        // Only a newly made value is written; a kept one is returned without touching the
        // settings.
        settings->flush();
    }
    return value;
}

}  // namespace

void LocalStore::login()
{
    VL_RETURN_IF(!delegate, , "the store was not set up");
    vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
    const std::string user = keptIdentifier(settings, kUserSetting);
    const std::string token = keptIdentifier(settings, kTokenSetting);
    // Set before the callback, so that code run by the delegate already finds isLoggedIn() true.
    loggedIn = true;
    vela::VLLog("LocalStore: logged in");
    delegate->onLoginSucceeded(user, token, nullptr);
}

void LocalStore::pay(int amount, const std::string& billNo, const std::string& billTitle, const std::string& roleId,
                     int zoneId)
{
    // Needs neither set-up nor login, and does not call onPaymentResult.
    recorded.push_back({amount, billNo, billTitle, roleId, zoneId});
    vela::VLLog("LocalStore: payment of %d for order %s recorded", amount, billNo.c_str());
}

void LocalStore::fireLoggedOff()
{
    VL_RETURN_IF(!delegate, , "the store was not set up");
    // The user id and token stay in the settings, so the next login brings back the same player.
    loggedIn = false;
    delegate->onLoggedOff();
}

LocalFirmStore& LocalFirmStore::shared()
{
    static LocalFirmStore store;
    return store;
}

bool LocalFirmStore::isFirmKind(const std::string& kind)
{
    return kind == "vb" || kind == "yf" || kind == kAutomaticKind;
}

bool LocalFirmStore::login(const std::string& kind, const Listener& done)
{
    VL_RETURN_FALSE_IF(!isFirmKind(kind) || !done, "the firm has no login of the kind %s", kind.c_str());
    vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
    // A login with "yf" followed by one with "kavrine" gives "yf" again.
    const std::string used = kind == kAutomaticKind ? settings->getStringForKey(kKindSetting, "vb") : kind;
    // The resolved kind is stored, so the automatic name is not kept as a kind.
    settings->setStringForKey(kKindSetting, used);
    LoginPlatform::FirmLogin firm;
    firm.openId = keptIdentifier(settings, kOpenIdSetting);
    firm.pf = kPf;
    firm.pfKey = SystemHelper::createUUID();
    firm.platform = used;
    // The references choose which pair of tokens is filled; the other kind's pair is left as
    // constructed.
    std::string& access = used == "vb" ? firm.vbAccessToken : firm.yfAccessToken;
    std::string& second = used == "vb" ? firm.vbPayToken : firm.yfRefreshToken;
    access = SystemHelper::createUUID();
    second = SystemHelper::createUUID();
    vela::VLLog("LocalFirmStore: logged in with %s", used.c_str());
    done(firm);
    return true;
}

SdkHelper& SdkHelper::getInstance()
{
    static SdkHelper helper;
    return helper;
}

void SdkHelper::onLibraryLoaded()
{
    vela::VLApplication::sharedApplication()->run();
}

void SdkHelper::onLoginSucceeded(const std::string& userId, const std::string& token,
                                 const std::function<void(bool)>& completion)
{
    // LocalStore passes nullptr, which makes an empty function, and calling that would throw.
    if (completion) {
        completion(true);
    }
    SdkWrapper::getInstance()->loginSucceed(userId, token);
}

void SdkHelper::onLoggedOff()
{
    SdkWrapper::getInstance()->sdkLogout();
}

void SdkHelper::login(const std::string& params)
{
    rapidjson::Document text;
    const bool parsed = !params.empty() && vela::json::parse(text, params.c_str(), params.size(), "the store login");
    // The order matters: members may be looked up only in an object, and GetString needs a string.
    // Text such as {"platform":"yf"} gives "yf"; empty, malformed or differently shaped text gives
    // an empty kind and so the local store.
    const bool named = parsed && text.IsObject() && text.HasMember("platform") && text["platform"].IsString();
    const std::string kind = named ? text["platform"].GetString() : "";
    if (LocalFirmStore::isFirmKind(kind)) {
        LocalFirmStore::shared().login(
            kind, [](const LoginPlatform::FirmLogin& firm) { SdkWrapper::getInstance()->firmLoginSucceed(firm); });
        return;
    }
    LocalStore& store = LocalStore::shared();
    // The joined temporary lives until the whole call ends, so its c_str() is valid while the line
    // is logged.
    vela::VLLog("SdkHelper: store login %s(logged in before: %s)", params.empty() ? "" : (params + " ").c_str(),
                store.isLoggedIn() ? "yes" : "no");
    store.login();
}

void SdkHelper::pay(const std::string& billNo, const std::string& productName, int productPrice)
{
    vela::VLLog("<===================请求支付");
    LocalStore::shared().pay(productPrice, billNo, productName, "0", 0);
}
