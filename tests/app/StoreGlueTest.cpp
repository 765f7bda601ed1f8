/*
 * Logs in and pays through PlatformManager and SdkWrapper with local stores behind them, then
 * checks what the settings and the stores hold. Both login tests need the same order: LocalStore
 * is set up with the SdkHelper, SdkWrapper is given that same helper, and only then does the
 * platform log in. The managers and stores are shared instances that outlive a test, so what one
 * test leaves in them can reach the next.
 */
#include "StoreGlue.h"

#include "ScopedFileUtils.h"
#include "common/ConfigManager.h"
#include "platform/PlatformManager.h"
#include "platform/SdkWrapper.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// The local store in place of the closed SDK, reached as the game reaches it.
TEST(StoreGlueTest, TheStoreLoginGivesTheSettingsTokenAndPaymentsAreOnlyRecorded)
{
    ScopedFileUtils files;
    ASSERT_TRUE(LocalStore::shared().setUp(&SdkHelper::getInstance(), kStoreAppId, kStoreAppKey));
    SdkWrapper::getInstance()->setOperations(&SdkHelper::getInstance());
    PlatformManager* platform = PlatformManager::getInstance();
    ASSERT_FALSE(platform->isLogin());

    platform->login();
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    const std::string user = settings->getStringForKey(LocalStore::kUserSetting, "");
    const std::string token = settings->getStringForKey(LocalStore::kTokenSetting, "");
    EXPECT_EQ(user.size(), 36u) << "made on the first login and kept";
    EXPECT_EQ(token.size(), 36u) << "made on the first login and kept";
    // Two values of equal length pass the checks above even if one string was stored under both
    // keys; this rules that out.
    EXPECT_NE(user, token);
    EXPECT_TRUE(platform->isLogin());
    EXPECT_EQ(platform->getLoginToken(), token);
    EXPECT_EQ(platform->platformUID, user);
    // The strings taken above are copies, so a second login that made new values would show up
    // here.
    platform->login();
    EXPECT_EQ(platform->getLoginToken(), token) << "the same player next time";
    EXPECT_EQ(platform->platformUID, user);

    SdkWrapper::getInstance()->pay("order-7", "product_monthCardVip", 30);
    // Asserted, since the next line indexes the first payment and an empty list would be read out
    // of bounds.
    ASSERT_EQ(LocalStore::shared().payments().size(), 1u);
    const LocalStore::Payment& payment = LocalStore::shared().payments()[0];
    EXPECT_EQ(payment.amount, 30);
    EXPECT_EQ(payment.billNo, "order-7");
    EXPECT_EQ(payment.billTitle, "product_monthCardVip");
    EXPECT_EQ(payment.roleId, "0");
    EXPECT_EQ(payment.zoneId, 0);
}

// The firm channel's login, through the stand-in of the firm's SDK: the platform's logins of the firm's kinds
// fill the firm's values, the open id the same for the installation, the automatic one with the kind last used.
TEST(StoreGlueTest, TheFirmsLoginFillsItsValuesAndTheAutomaticOneTakesTheLastKind)
{
    ScopedFileUtils files;
    ASSERT_TRUE(LocalStore::shared().setUp(&SdkHelper::getInstance(), kStoreAppId, kStoreAppKey));
    SdkWrapper::getInstance()->setOperations(&SdkHelper::getInstance());
    // Set before any login: the same login() call that logs the player in in the test above must
    // leave him logged out here.
    ConfigManager::getInstance()->channel = "kavrine_zql";
    PlatformManager* platform = PlatformManager::getInstance();
    platform->login();  // the store's login at the start: not the firm's
    EXPECT_FALSE(platform->isLogin());

    platform->yfLogin();
    const LoginPlatform::FirmLogin yf = platform->getFirmLogin();
    EXPECT_TRUE(platform->isLogin());
    EXPECT_EQ(yf.openId.size(), 36u);
    EXPECT_EQ(yf.openId, VLUserDefault::sharedUserDefault()->getStringForKey(LocalFirmStore::kOpenIdSetting, ""));
    // A yf login fills the two yf tokens and leaves the vb one empty.
    EXPECT_EQ((std::vector<bool>{yf.yfAccessToken.empty(), yf.yfRefreshToken.empty(), yf.vbAccessToken.empty()}),
              (std::vector<bool>{false, false, true}));
    EXPECT_EQ(PlatformManager::getKavrineLoginPlatform(), "yf");

    // Forgetting ends the login but not the remembered kind, which the automatic login still
    // finds.
    platform->forgetLogin();
    platform->kavrineAutoLogin();
    const LoginPlatform::FirmLogin again = platform->getFirmLogin();
    EXPECT_EQ(again.platform, "yf") << "the kind last logged in with";
    EXPECT_EQ(again.openId, yf.openId) << "the same installation";
    // Unlike the store's token, which a second login keeps.
    EXPECT_NE(again.yfAccessToken, yf.yfAccessToken) << "a token of its own";
    platform->vbLogin();
    EXPECT_EQ((std::vector<std::string>{platform->getFirmLogin().platform, platform->getFirmLogin().pf}),
              (std::vector<std::string>{"vb", LocalFirmStore::kPf}));
    // An unknown kind is refused by the return value, so the callback has nothing to do.
    EXPECT_FALSE(LocalFirmStore::shared().login("zz", [](const LoginPlatform::FirmLogin&) {}));
    // The checks since the channel was set don't end the test when they fail, so this clean-up is
    // still reached.
    ConfigManager::getInstance()->channel = "";
    PlatformManager::destroyInstance();
}

TEST(StoreGlueTest, AMalformedSetUpIsRefused)
{
    // Each call has one bad argument among good ones, so the refusal can only come from that one.
    EXPECT_FALSE(LocalStore::shared().setUp(nullptr, kStoreAppId, kStoreAppKey));
    EXPECT_FALSE(LocalStore::shared().setUp(&SdkHelper::getInstance(), kStoreAppId, "6B1F"));
}

}  // namespace
}  // namespace vela::test
