#include "GameLoginPlatform.h"

#include "platform/PlatformManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> fieldsOf(const LoginPlatform::FirmLogin& firm)
{
    return {firm.openId,        firm.pf,         firm.pfKey,         firm.platform,
            firm.vbAccessToken, firm.vbPayToken, firm.yfAccessToken, firm.yfRefreshToken};
}

// The platform keeps the one record of the firm's login; the login reads it
// and the account switch forgets it with the platform's user id.
TEST(GameLoginPlatformTest, TheLoginReadsThePlatformsFirmRecordAndTheSwitchForgetsIt)
{
    PlatformManager* platform = PlatformManager::getInstance();
    platform->setPlatformUID("u1");
    platform->setFirmLogin({"open", "pf", "key", "plat", "va", "vp", "ya", "yr"});
    const GameLoginPlatform login;
    EXPECT_EQ(fieldsOf(login.firmLogin()),
              (std::vector<std::string>{"open", "pf", "key", "plat", "va", "vp", "ya", "yr"}));

    platform->forgetLogin();
    EXPECT_EQ(fieldsOf(login.firmLogin()), std::vector<std::string>(8));
    EXPECT_EQ(platform->platformUID, "");
    PlatformManager::destroyInstance();
}

}  // namespace
