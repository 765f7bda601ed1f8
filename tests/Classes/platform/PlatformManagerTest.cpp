/*
 * Drives PlatformManager from both sides: a recording store takes the logins and payments passed
 * through SdkWrapper, while server replies are delivered by hand or a GamePeer records what the
 * client sends. The fixture registers the store and sets prices, tiers and product names before
 * each test. The managers are singletons, so the channel and the payment switch outlive a test and
 * are put back at its end. Two plain tests at the end cover SystemHelper's address filter and its
 * identifiers.
 */
#include "platform/PlatformManager.h"

#include "ServerReplies.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "ViewStage.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/recharge.pb.h"
#include "platform/PlatformNotices.h"
#include "platform/SdkWrapper.h"
#include "platform/SystemHelper.h"
#include "support/user_default/VLUserDefault.h"
#include "tips/AlertBox.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

// The store's side, as the program's glue would see it.
struct RecordingStore : StoreOperations {
    struct Payment {
        std::string billNo, name;
        int price;
        // Needed by EXPECT_EQ, which compares whole vectors of payments and so checks their number
        // and order too.
        bool operator==(const Payment& other) const
        {
            return billNo == other.billNo && name == other.name && price == other.price;
        }
    };
    void login(const std::string& params) override
    {
        ++logins;
        loginParams.push_back(params);
    }
    void pay(const std::string& billNo, const std::string& productName, int price) override
    {
        payments.push_back({billNo, productName, price});
    }
    int logins = 0;
    std::vector<std::string> loginParams;
    std::vector<Payment> payments;
};

// A null argument leaves the field absent, while "" makes it present but empty; the manager has to
// refuse an order id of either kind.
pb::msg_rechargeRes rechargeReply(pb::msg_rechargeRes::ResCode res, const char* orderId, const char* productId)
{
    pb::msg_rechargeRes reply;
    reply.set_res(res);
    if (orderId) {
        reply.set_orderid(orderId);
    }
    if (productId) {
        reply.set_productid(productId);
    }
    return reply;
}

// Members are constructed before the constructor's body runs, so the stage and the store exist
// when the store's address is handed to SdkWrapper. Each test gets a new fixture, and with it an
// empty store that replaces the previous one.
class PlatformManagerTest : public ::testing::Test {
protected:
    PlatformManagerTest()
    {
        SdkWrapper::getInstance()->setOperations(&store);
        // The only tier: product id "3" finds it by its level and costs 65, so ids such as "4" or
        // "9" have no amount.
        pb::RechargeConfig tier;
        tier.set_level(3);
        tier.set_money(65);
        tier.set_firstextratimes(0);
        tier.set_extra(0);
        GoodsData::getInstance()->setRechargeConfigs({tier});
        ConfigManager* config = ConfigManager::getInstance();
        config->monthCardVipPrice = 300;
        // Maps product ids to the names given to the store. "permanentVip" has no entry on
        // purpose: its payment opens with an empty name.
        config->productList = {{"monthCardVip", "product_monthCardVip"}, {"3", "product3"}};
    }

    ViewStage stage;  // the alerts' scene
    RecordingStore store;
};

// The server's answer decides the payment: an order id and a product with
// an amount open the store's payment of a tenth of it; anything less, none.
TEST_F(PlatformManagerTest, ARechargeReplyOpensThePaymentOnlyWithAnOrderAndAnAmount)
{
    using Res = pb::msg_rechargeRes;
    // The tenth is a whole number: 300 gives 30, and 65 gives 6 with the remainder dropped. Tier
    // "9" is unknown, so it has no amount and opens nothing even with a valid order id.
    const struct {
        const char* name;
        Res reply;
        std::vector<RecordingStore::Payment> payments;
    } cases[] = {
        {"month card", rechargeReply(Res::OK, "o1", "monthCardVip"), {{"o1", "product_monthCardVip", 30}}},
        {"tier 3 of 65", rechargeReply(Res::OK, "o2", "3"), {{"o2", "product3", 6}}},
        {"permanent, unnamed", rechargeReply(Res::OK, "o3", "permanentVip"), {{"o3", "", 60}}},
        {"no order id", rechargeReply(Res::OK, nullptr, "monthCardVip"), {}},
        {"an empty order id", rechargeReply(Res::OK, "", "monthCardVip"), {}},
        {"failed", rechargeReply(Res::FAILED, "o4", "monthCardVip"), {}},
        {"an unknown tier", rechargeReply(Res::OK, "o5", "9"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.payments.clear();
        // The result is not used; the call makes sure that the manager exists before the reply is
        // delivered.
        PlatformManager::getInstance();
        deliverReply(pb::RECHARGE, c.reply);
        EXPECT_EQ(store.payments, c.payments);
    }
    store.payments.clear();
    // Each byte has its continuation bit set, so the first protobuf tag never ends and parsing
    // fails. This reply and the null one must be ignored without a payment.
    const std::string garbage = "\xff\xff\xff";
    deliverReply(pb::RECHARGE, &garbage);
    deliverReply(pb::RECHARGE, nullptr);
    EXPECT_TRUE(store.payments.empty());
}

TEST_F(PlatformManagerTest, AmountsComeFromTheSettingsAndTheTiers)
{
    EXPECT_EQ(PlatformManager::productAmount("monthCardVip"), 300);
    EXPECT_EQ(PlatformManager::productAmount("permanentVip"), ConfigManager::getInstance()->permanentVipPrice);
    EXPECT_EQ(PlatformManager::productAmount("3"), 65);
    // A number that matches no tier and a text that is no number both give -1, which keeps "no
    // such product" apart from any real price.
    EXPECT_EQ(PlatformManager::productAmount("4"), -1);
    EXPECT_EQ(PlatformManager::productAmount("x"), -1);
}

TEST_F(PlatformManagerTest, TheStoreLoginGivesTheTokenAndAnEmptyUserId)
{
    PlatformManager* platform = PlatformManager::getInstance();
    ConfigManager::getInstance()->channel = "web";
    // Holds only while no earlier login has reached the manager, so this check comes before the
    // store answers.
    EXPECT_FALSE(platform->isLogin());
    EXPECT_EQ(platform->getLoginToken(), "");
    // login() only asks the store. The token arrives later through SdkWrapper::loginSucceed, and a
    // second success replaces the first token.
    platform->login();
    EXPECT_EQ(store.logins, 1);
    SdkWrapper::getInstance()->loginSucceed("", "token-1");
    EXPECT_TRUE(platform->isLogin());
    EXPECT_EQ(platform->getLoginToken(), "token-1");
    // The account is the channel, "_" and the store's user id; with an empty id only "web_"
    // remains.
    EXPECT_EQ(platform->getPlatformLoginUID(), "web_");
    SdkWrapper::getInstance()->loginSucceed("", "token-2");
    EXPECT_EQ(platform->getLoginToken(), "token-2");
    ConfigManager::getInstance()->channel = "";
}

// The store's login is the account the verify names: the channel's name, "_" and the store's user id, with its
// token; the title hears that it came back.
TEST_F(PlatformManagerTest, TheStoreLoginIsTheAccountTheVerifyNames)
{
    GamePeer peer("{}");
    ASSERT_TRUE(connectTo(peer));
    ConfigManager::getInstance()->channel = "web";
    int heard = 0;
    // Declared after `heard`, so the subscription is destroyed first and its handler cannot touch
    // a counter that is gone.
    const VLNotificationSubscription heardLogin = PlatformNotices::kLoginPlatformSucceed.observe([&heard] { ++heard; });
    SdkWrapper::getInstance()->loginSucceed("u1", "tk");
    EXPECT_EQ(heard, 1);
    LoginManager::getInstance()->sendVerifyMsg(false);
    // Serializing a message with only the user name gives the bytes the real body must begin with:
    // the field's tag, the length 06, then "web_u1" as 7765625f7531. The partial form is used
    // because other required fields may be unset.
    pb::msg_verifyUser named;  // the body's first field
    named.set_username("web_u1");
    const std::string line = peer.awaitLines("envelope", 1).at(0);
    std::string expected;
    // An unsigned byte keeps values from 0x80 up at two digits; a negative char would be widened
    // to int and print as ffffff80. The buffer holds the two digits and the terminator.
    for (const unsigned char byte : named.SerializePartialAsString()) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        expected += hex;
    }
    // Searched for rather than compared whole, since more fields follow the user name in the body.
    EXPECT_NE(line.find("body=" + expected), std::string::npos) << line;
    ConfigManager::getInstance()->channel = "";
}

TEST_F(PlatformManagerTest, TheStatisticsBodyIsValidJsonInShortAndLongForm)
{
    PlatformManager* platform = PlatformManager::getInstance();
    // The quote would end the JSON string early if the channel were inserted unescaped. Read back,
    // the value must hold it again, followed by the suffix.
    ConfigManager::getInstance()->channel = "a\"b";
    rapidjson::Document shortForm;
    shortForm.Parse(platform->statisticsBody(1).c_str());
    ASSERT_TRUE(shortForm.IsObject());
    EXPECT_STREQ(shortForm["channel"].GetString(), "a\"b_iPhone");
    EXPECT_STREQ(shortForm["reportType"].GetString(), "1");
    EXPECT_FALSE(shortForm.HasMember("uid"));

    // Report type 2 gives the long form, which reads the user id and level from PlayerInfoData, so
    // both are set before the body is built. The level 12 comes out as the text "12".
    PlayerInfoData::getInstance()->mutableUserDef()->set_userid("u7");
    PlayerInfoData::getInstance()->mutableCharDef()->set_level(12);
    rapidjson::Document longForm;
    longForm.Parse(platform->statisticsBody(2).c_str());
    ASSERT_TRUE(longForm.IsObject());
    EXPECT_STREQ(longForm["uid"].GetString(), "u7");
    EXPECT_STREQ(longForm["level"].GetString(), "12");
    std::vector<std::string> keys;
    // rapidjson keeps members in the order of the text, so this checks the order of the keys as
    // well as their presence.
    for (const auto& member : longForm.GetObject()) {
        keys.emplace_back(member.name.GetString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"appkey", "channel", "deviceModel", "deviceId", "systemVersion",
                                              "network", "uid", "charId", "level", "reportType"}));
    ConfigManager::getInstance()->channel = "";
}

TEST_F(PlatformManagerTest, ClosedPaymentsSendNoOrderRequest)
{
    GamePeer peer("{}");
    ASSERT_TRUE(connectTo(peer));
    ConfigManager* config = ConfigManager::getInstance();
    config->isClosePay = 1;
    // One product of each kind: the month card, the permanent card and a tier. A single request
    // sent while payments are closed would appear in the peer's log before the one expected below.
    for (const char* product : {"monthCardVip", "permanentVip", "3"}) {
        PlatformManager::getInstance()->buyProduct(product);
    }
    config->isClosePay = 0;
    PlatformManager::getInstance()->buyProduct("3");
    // Only the last purchase asks for an order: product id "3".
    EXPECT_EQ(peer.awaitLines("envelope", 1), Strings{"envelope 119 1 body=0a0133"});
}

TEST_F(PlatformManagerTest, TheFirmChannelLogsInWithItsOwnOpenIdAndAsksForASwitchOnce)
{
    PlatformManager* platform = PlatformManager::getInstance();
    ConfigManager::getInstance()->channel = "apps_kavrine_zql";
    ASSERT_TRUE(PlatformManager::isKavrineZQLPlatform());
    // The store's success comes first to show that it does not count on this channel; only
    // setFirmLogin() makes isLogin() true.
    SdkWrapper::getInstance()->loginSucceed("u1", "token-1");
    EXPECT_FALSE(platform->isLogin());  // the store's token is not the firm's login
    LoginPlatform::FirmLogin firm;
    firm.openId = "open-1";
    platform->setFirmLogin(firm);
    EXPECT_TRUE(platform->isLogin());

    // The flag is used up by the login that follows it: the first vbLogin() carries switchAccount,
    // while the second and the automatic login do not. Setting it again affects yfLogin() alone.
    platform->switchingAccount = true;
    platform->vbLogin();
    platform->vbLogin();
    platform->kavrineAutoLogin();
    platform->switchingAccount = true;
    platform->yfLogin();
    EXPECT_EQ(store.loginParams, (Strings{R"({"platform":"vb", "switchAccount":true})", R"({"platform":"vb"})",
                                          R"({"platform":"kavrine"})", R"({"platform":"yf", "switchAccount":true})"}));
    EXPECT_FALSE(platform->switchingAccount);
    ConfigManager::getInstance()->channel = "";
    EXPECT_FALSE(PlatformManager::isKavrineZQLPlatform());
}

TEST_F(PlatformManagerTest, TheStoresLogOffAsksThenClosesTheGameNormally)
{
    std::vector<int> exits;
    // Replaces the end of the process with a record of its status, so that the test survives the
    // game's closing.
    PlatformManager::getInstance()->setProcessEnd([&](int status) { exits.push_back(status); });
    SdkWrapper::getInstance()->sdkLogout();
    // Gives the alert time to open before it is looked up and tapped.
    stage.stepSeconds(0.4f);
    AlertBox* box = nullptr;
    VLArray* children = stage.scene()->getChildren();
    // A node without children may return a null array, hence the check. The search stops at the
    // first alert box.
    for (unsigned int i = 0; children && i < children->count() && !box; ++i) {
        box = dynamic_cast<AlertBox*>(children->objectAtIndex(i));
    }
    ASSERT_NE(box, nullptr);
    // Here the cancel button is the one that ends the game, with status 0 for a normal close.
    stage.tap(box->cancelButton());
    EXPECT_EQ(exits, std::vector<int>{0});
}

TEST(SystemHelperTest, OnlyHttpAndHttpsAddressesAreOpenedAndTheSettingTurnsItOff)
{
    ScopedFileUtils files;
    std::vector<std::string> opened;
    SystemHelper::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/a?b=1", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"http://", false},
        {"https:///path", false},
        {"http://a b", false},
        {"http://a\nb", false},
    };
    for (const auto& c : cases) {
        // Cleared per case so that the count below is exactly one or zero, and a refused address
        // is known not to have reached the opener.
        opened.clear();
        EXPECT_EQ(SystemHelper::openUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
    opened.clear();
    // With the setting off, even a well-formed https address is refused. The setting is stored, so
    // it is switched on again at the end.
    VLUserDefault::sharedUserDefault()->setBoolForKey(SystemHelper::kOpenUrlsSetting, false);
    EXPECT_FALSE(SystemHelper::openUrl("https://example.org"));
    EXPECT_TRUE(opened.empty());
    VLUserDefault::sharedUserDefault()->setBoolForKey(SystemHelper::kOpenUrlsSetting, true);
}

TEST(SystemHelperTest, IdentifiersAreFreshUpperCaseVersionFourUuids)
{
    const std::string a = SystemHelper::createUUID();
    const std::string b = SystemHelper::createUUID();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36u);
    for (size_t i = 0; i < a.size(); ++i) {
        // The dashes split the 36 characters into groups of 8, 4, 4, 4 and 12.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // isxdigit() also accepts a to f, so lower case has to be excluded separately.
        EXPECT_TRUE(dash ? a[i] == '-' : std::isxdigit(static_cast<unsigned char>(a[i])) && !std::islower(a[i])) << a;
    }
    // The third group starts at index 14, and its first digit is the UUID's version.
    EXPECT_EQ(a[14], '4');
}

}  // namespace
}  // namespace vela::test
