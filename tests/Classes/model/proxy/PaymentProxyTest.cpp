/*
 * Checks how PaymentProxy turns server replies into alerts, notices and recharge data, and what
 * its requests look like on the wire. Replies are delivered straight to the proxy; their effects
 * are read from the GoodsData singleton, a log of view events and a recorder of posted notices.
 * Both singletons outlast a test, so the fixture resets the recharge data before and after.
 * takeEvents empties the log, which ties each expectation to the deliveries just before it.
 */
#include "model/proxy/PaymentProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/data/GoodsData.h"
#include "pb/messageId.pb.h"
#include "pb/recharge.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class PaymentProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The result is not needed: the call makes sure the proxy exists before a test delivers
        // its first reply.
        PaymentProxy::getInstance();
        goodsData.clearPlayerState();
        goodsData.setRechargeConfigs({});
        goodsData.setFirstRechargeRecord({});
        vela::test::loadKeysAsTexts(dataFiles, {"GOODS_BUY_SUCCEED", "GOODS_BUY_FAILED", "BAG_FULL", "LACK_MONEY",
                                                "SOLDIER_BAG_FULL", "RECHARGE_SUCCEED"});
    }
    void TearDown() override
    {
        goodsData.setRechargeConfigs({});
        goodsData.setFirstRechargeRecord({});
        LanguageManager::clearForTesting();
    }
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    // The levels gained, in order.
    std::vector<int> gained() const
    {
        std::vector<int> levels;
        for (int level = 1; level <= 12; ++level) {
            // A level whose first recharge is no longer open counts as gained. The scan covers
            // levels 1 to 12, the range of the record's flags.
            if (!goodsData.isFirstRecharge(level)) {
                levels.push_back(level);
            }
        }
        return levels;
    }

    // Twelve flags, all false, each written.
    static pb::msg_firstRechargePrizeGainRecord wholeRecord()
    {
        pb::msg_firstRechargePrizeGainRecord record;
        // The length of 24 has to be given: the literal contains zero bytes, and a conversion from
        // a plain C string would stop at the first of them.
        record.ParseFromString(
            std::string("\x08\x00\x10\x00\x18\x00\x20\x00\x28\x00\x30\x00"
                        "\x38\x00\x40\x00\x48\x00\x50\x00\x58\x00\x60\x00",
                        24));
        return record;
    }

    GoodsData& goodsData = *GoodsData::getInstance();
    vela::test::DataFiles dataFiles{false};
    // Declared before views, which is constructed with a reference to it.
    Strings eventLog;
    vela::test::RecordedViews views{eventLog};
};

TEST_F(PaymentProxyTest, BuyRepliesShowTheirAlert)
{
    const std::pair<int, const char*> cases[] = {
        {1, "alert GOODS_BUY_SUCCEED"}, {2, "alert GOODS_BUY_FAILED"}, {3, "alert BAG_FULL"},
        {4, "alert LACK_MONEY"},        {5, "alert SOLDIER_BAG_FULL"},
    };
    for (auto [res, alert] : cases) {
        pb::msg_buyGoodsRes reply;
        reply.set_res(static_cast<pb::msg_buyGoodsRes::ResCode>(res));
        vela::test::deliverReply(pb::BUY_GOODS, reply);
        // The unblock comes first, whatever the result, so the screen is released before the alert
        // shows.
        EXPECT_EQ(takeEvents(), (Strings{"unblock", alert})) << res;
    }
    // An envelope without a body still releases the screen but shows no alert, for purchases and
    // renewals alike.
    vela::test::deliverReply(pb::BUY_GOODS, nullptr);
    vela::test::deliverReply(pb::RENEW_ITEM, nullptr);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock"}));
}

TEST_F(PaymentProxyTest, ARefusedRenewalSaysWhy)
{
    const std::pair<pb::msg_renewItemRes::ResCode, Strings> cases[] = {
        {pb::msg_renewItemRes::OK, {"unblock"}},
        {pb::msg_renewItemRes::FAILED, {"unblock", "alert GOODS_BUY_FAILED"}},
        {pb::msg_renewItemRes::LACK_MONEY, {"unblock", "alert LACK_MONEY"}},
    };
    for (const auto& [res, events] : cases) {
        pb::msg_renewItemRes reply;
        reply.set_res(res);
        vela::test::deliverReply(pb::RENEW_ITEM, reply);
        EXPECT_EQ(takeEvents(), events) << res;
    }
}

TEST_F(PaymentProxyTest, RechargeTiersAndTheFirstRechargeRecord)
{
    pb::msg_rechargeConfigs tiers;
    for (int level : {1, 2}) {
        pb::RechargeConfig* tier = tiers.add_configs();
        tier->set_level(level);
        tier->set_money(level * 60);
        tier->set_firstextratimes(2);
        tier->set_extra(0);
    }
    // The list arrives whole at each login: the same reply again replaces it.
    vela::test::deliverReply(pb::RECHARGE_CONFIGS, tiers);
    vela::test::deliverReply(pb::RECHARGE_CONFIGS, tiers);
    // An envelope without a body leaves the list as it was.
    vela::test::deliverReply(pb::RECHARGE_CONFIGS, nullptr);
    // Two deliveries of two tiers leave two, where appending would leave four. Index 1 is level 2,
    // hence 2 * 60 = 120.
    ASSERT_EQ(goodsData.getRechargeConfigs().size(), 2u);
    EXPECT_EQ(goodsData.getRechargeConfigs()[1]->money(), 120);

    pb::msg_firstRechargePrizeGainRecord record = wholeRecord();
    record.set_level2(true);
    record.set_level5(true);
    vela::test::deliverReply(pb::FIRST_RECHARGE_PRIZE_GAIN_RECORD, record);
    EXPECT_EQ(gained(), (std::vector<int>{2, 5}));
    // None of these replaces the kept record: a record that leaves a level out
    // (the last two bytes cut off), bytes that are no record, an empty body
    // and an envelope without one.
    const std::string whole = wholeRecord().SerializeAsString();
    // The whole record is 24 bytes, two for each level, because flags that were set to false are
    // still written. Cutting it to 22 drops one level.
    const std::string cut = whole.substr(0, whole.size() - 2);
    const std::string garbage = "\xff";
    const std::string empty;
    // The cast gives the null entry the same pointer type as the others; a bare nullptr would keep
    // the list's element type from being deduced.
    for (const std::string* body : {&cut, &garbage, &empty, static_cast<const std::string*>(nullptr)}) {
        vela::test::deliverReply(pb::FIRST_RECHARGE_PRIZE_GAIN_RECORD, body);
        EXPECT_EQ(gained(), (std::vector<int>{2, 5})) << (body ? body->size() : -1);
    }

    vela::test::PostRecorder posts({"UpdateFirstRechargeRecord"});
    // The rows build on each other, so their order matters: gained lists what has been collected
    // up to that row. No level, 0 and 13 change nothing, while the limits 12 and 1 are both
    // accepted and added to 2 and 5.
    struct Case {
        bool carried;
        int level;
        std::vector<int> gained;
    } cases[] = {
        {false, 0, {2, 5}}, {true, 0, {2, 5}}, {true, 13, {2, 5}}, {true, 12, {2, 5, 12}}, {true, 1, {1, 2, 5, 12}},
    };
    for (const Case& c : cases) {
        pb::msg_rechargeOk credited;
        if (c.carried) {
            credited.set_firstrechargelevel(c.level);
        }
        vela::test::deliverReply(pb::RECHARGE_OK, credited);
        EXPECT_EQ(gained(), c.gained) << c.level;
        // The player is told of the credit even when the level was missing or out of range.
        EXPECT_EQ(takeEvents(), Strings{"alert RECHARGE_SUCCEED"}) << c.level;
    }
    // One notice per credit, including the three that left the record unchanged.
    EXPECT_EQ(posts.posts.size(), 5u);
    // A present but empty notice is one credit more; an envelope without a
    // body tells of none: no notice, no alert.
    vela::test::deliverReply(pb::RECHARGE_OK, &empty);
    EXPECT_EQ(takeEvents(), Strings{"alert RECHARGE_SUCCEED"});
    vela::test::deliverReply(pb::RECHARGE_OK, nullptr);
    EXPECT_EQ(takeEvents(), Strings{});
    EXPECT_EQ(posts.posts.size(), 6u);
}

TEST_F(PaymentProxyTest, RequestsAsTheServerReceivesThem)
{
    // The script holds no replies, so the log further down shows the requests' own effects and no
    // unblock.
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    NetConnection* connection = NetConnection::getInstance();
    PaymentProxy* proxy = PaymentProxy::getInstance();
    // One call sends two requests with empty bodies, numbers 1 and 2 below.
    proxy->sendBatchRequest();
    proxy->sendBuyGoodsReq(7, pb::RENEW_NONE, 3);
    proxy->sendRenewGoodsReq("i", pb::THIRTY_DAY);
    // The bodies are literal hex, not built from the messages, so a change in field numbers or
    // encoding fails here.
    EXPECT_EQ(peer.awaitLines("envelope", 4),
              (Strings{"envelope 117 1 body=", "envelope 120 2 body=", "envelope 32 3 body=080710001803",
                       "envelope 36 4 body=0a01691002"}));
    // Four requests but two blocks, matching the purchase and the renewal, whose replies are the
    // ones that unblock. The batch requests leave the screen usable.
    EXPECT_EQ(takeEvents(), (Strings{"block", "block"}));
    connection->close();
}

}  // namespace
