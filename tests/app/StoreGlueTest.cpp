#include "StoreGlue.h"

#include "ScopedFileUtils.h"
#include "platform/PlatformManager.h"
#include "platform/SdkWrapper.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_NE(user, token);
    EXPECT_TRUE(platform->isLogin());
    EXPECT_EQ(platform->getLoginToken(), token);
    EXPECT_EQ(platform->platformUID, user);
    platform->login();
    EXPECT_EQ(platform->getLoginToken(), token) << "the same player next time";
    EXPECT_EQ(platform->platformUID, user);

    SdkWrapper::getInstance()->pay("order-7", "product_monthCardVip", 30);
    ASSERT_EQ(LocalStore::shared().payments().size(), 1u);
    const LocalStore::Payment& payment = LocalStore::shared().payments()[0];
    EXPECT_EQ(payment.amount, 30);
    EXPECT_EQ(payment.billNo, "order-7");
    EXPECT_EQ(payment.billTitle, "product_monthCardVip");
    EXPECT_EQ(payment.roleId, "0");
    EXPECT_EQ(payment.zoneId, 0);
}

TEST(StoreGlueTest, AMalformedSetUpIsRefused)
{
    EXPECT_FALSE(LocalStore::shared().setUp(nullptr, kStoreAppId, kStoreAppKey));
    EXPECT_FALSE(LocalStore::shared().setUp(&SdkHelper::getInstance(), kStoreAppId, "6B1F"));
}

}  // namespace
}  // namespace vela::test
