/*
 * Passes calls between the game and the installed store operations. login and pay go out;
 * loginSucceed and firmLoginSucceed bring login results back, have them kept, and then post the
 * notice that a login arrived.
 */
#include "platform/SdkWrapper.h"

#include "model/login/LoginManager.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformNotices.h"
#include "platform/VLCommon.h"

SdkWrapper* SdkWrapper::getInstance()
{
    static SdkWrapper* instance = new SdkWrapper();
    return instance;
}

void SdkWrapper::login(const std::string& params)
{
    VL_RETURN_IF(!operations, , "no store is installed");
    operations->login(params);
}

void SdkWrapper::loginSucceed(const std::string& userId, const std::string& session)
{
    sessionId = session;
    PlatformManager* platform = PlatformManager::getInstance();
    // Must precede getPlatformLoginUID, which builds the account from the stored user id.
    platform->setPlatformUID(userId);
    // The server knows a store account by the channel's name and its user id.
    LoginManager::getInstance()->setAccount(platform->getPlatformLoginUID(), session);
    // Posted last, so observers find the session, user id and account already set.
    PlatformNotices::kLoginPlatformSucceed.post();
}

void SdkWrapper::firmLoginSucceed(const LoginPlatform::FirmLogin& firm)
{
    PlatformManager::getInstance()->setFirmLogin(firm);
    PlatformNotices::kLoginPlatformSucceed.post();
}

void SdkWrapper::pay(const std::string& billNo, const std::string& productName, int price)
{
    VL_RETURN_IF(!operations, , "no store is installed");
    operations->pay(billNo, productName, price);
}

void SdkWrapper::sdkLogout()
{
    PlatformManager::getInstance()->onPlatformUserLogout();
}

// What PlatformManager and LoginManager took from a login stays with them.
void SdkWrapper::reset()
{
    operations = nullptr;
    sessionId.clear();
}
