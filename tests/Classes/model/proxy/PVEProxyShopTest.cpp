/*
 * Checks the star shop side of the PVE proxy: which tier the player's stars reach, how goods lists
 * replace each other, and what a purchase reply marks as sold. Tiers, goods and purchase results
 * arrive as server replies, while stars are written directly into the PVE data the proxy reads.
 * Two flags, for a changed level and for new goods, stay up until a test clears them, so the order
 * of steps within a test matters. The final test reads the purchase and refresh requests at a
 * peer.
 */
#include "../SeamFakes.h"
#include "DataFiles.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "PveFixtures.h"
#include "ServerReplies.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "model/proxy/PVEProxy.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Each test gets a new proxy and new PVE data, so tiers, goods, stars and flags start out empty.
class PVEProxyShopTest : public testing::Test {
protected:
    void SetUp() override
    {
        vela::test::loadKeysAsTexts(dataFiles, {"BUY_PVE_SHOP_FAILED", "LACK_GOLD", "LACK_MONEY", "BAG_FULL"});
        // The proxy is new for each test, so init() has to run before the tests deliver replies to
        // it.
        testedProxy->init();
    }
    void TearDown() override
    {
        PVEProxy::destroyInstance();
        PVEData::destroyInstance();
        LanguageManager::clearForTesting();
    }

    // Tiers of (level, stars needed).
    void deliverTiers(std::initializer_list<std::pair<int, int>> tiers, int reloadPrice = 20)
    {
        vela::test::deliverReply(pb::PVE_SHOP_CONFIGS, vela::test::starShopTiers(tiers, reloadPrice));
    }
    // Gains `stars` stars in chapter 1.
    void gainStars(int stars)
    {
        // The record is for the same section each time, so a later call replaces the count instead
        // of adding to it. After 45, 60 and 90 the player has 90 stars, not 195.
        pb::PvePassRecord record;
        record.set_mapid(1);
        record.set_chapter(1);
        record.set_section(1);
        record.set_times(1);
        record.set_starcount(stars);
        pveData.setPVEPassRecord(record);
    }
    static pb::PveShopItemDef item(int templateId, int count, int gold, int money)
    {
        pb::PveShopItemDef goods;
        goods.set_templateid(templateId);
        goods.set_count(count);
        goods.set_goldprice(gold);
        goods.set_moneyprice(money);
        return goods;
    }
    // Hands over the logged events and leaves the log empty for the next check.
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }

    // The comma expression destroys any instance left over before asking for a new one. It runs
    // while the fixture is constructed, ahead of SetUp.
    PVEProxy* testedProxy = (PVEProxy::destroyInstance(), PVEProxy::getInstance());
    PVEData& pveData = (PVEData::destroyInstance(), *PVEData::getInstance());
    vela::test::DataFiles dataFiles{false};
    Strings eventLog;
    vela::test::RecordedViews views{eventLog};
};

TEST_F(PVEProxyShopTest, LevelsFollowTheStarsAndAChangeRaisesTheFlag)
{
    // Before any tiers arrive the level is 0 and there is no next tier to point to.
    EXPECT_EQ(testedProxy->getStarShopLevel(), 0);
    EXPECT_EQ(testedProxy->getNextLevelConfig(), nullptr);

    deliverTiers({{1, 0}, {2, 30}, {3, 60}}, 25);
    EXPECT_EQ(testedProxy->getShopReloadPrice(), 25);
    // 45 stars meet the need of 30 but not that of 60, which gives level 2.
    gainStars(45);
    EXPECT_EQ(testedProxy->getStarShopLevel(), 2);
    // The first level reached after the tiers arrive does not count as a change; the move from 2
    // to 3 below does.
    EXPECT_FALSE(testedProxy->isShopLevelChanged());
    EXPECT_EQ(testedProxy->getNextLevelConfig()->level(), 3);
    gainStars(60);  // exactly the third tier's need
    EXPECT_EQ(testedProxy->getStarShopLevel(), 3);
    EXPECT_TRUE(testedProxy->isShopLevelChanged());
    testedProxy->clearShopLevelChanged();
    gainStars(90);
    // At the top tier the next configuration is the top tier itself, not null.
    EXPECT_EQ(testedProxy->getNextLevelConfig()->level(), 3);  // no fourth tier
    EXPECT_FALSE(testedProxy->isShopLevelChanged());

    // A tier sent again replaces the one of its level.
    deliverTiers({{3, 100}});
    // The 90 stars no longer meet the new need of 100, so the level falls back to 2. A fall raises
    // the flag just as a rise does, and the list still has three tiers.
    EXPECT_EQ(testedProxy->getStarShopLevel(), 2);
    EXPECT_TRUE(testedProxy->isShopLevelChanged());
    EXPECT_EQ(testedProxy->getShopConfigs().size(), 3u);
}

TEST_F(PVEProxyShopTest, GoodsListsAreReplacedAndOnlyAnHourlyRefreshMarksThemNew)
{
    // Starts as true, so the false expected further down can only come from the observer having
    // run.
    bool newWhenPosted = true;
    const vela::VLNotificationSubscription watch =
        PveNotices::kUpdateShopItem.observe([&] { newWhenPosted = testedProxy->hasNewShopItems(); });
    pb::msg_pveShopItems items;
    *items.add_items() = item(1, 1, 10, 0);
    *items.add_items() = item(2, 1, 10, 0);
    vela::test::deliverReply(pb::PVE_SHOP_ITEMS, items);
    EXPECT_EQ(testedProxy->getShopItems().size(), 2u);
    EXPECT_FALSE(testedProxy->hasNewShopItems());

    // The request marks the next goods list as an hourly one. The list delivered before it was not
    // marked new.
    testedProxy->sendHourRefurbish();
    items.mutable_items()->RemoveLast();
    vela::test::deliverReply(pb::PVE_SHOP_ITEMS, items);
    EXPECT_EQ(testedProxy->getShopItems().size(), 1u);
    // The notice goes out before the flag is raised, so an observer asking during the notice still
    // gets false.
    EXPECT_FALSE(newWhenPosted);
    EXPECT_TRUE(testedProxy->hasNewShopItems());
    testedProxy->clearNewShopItems();
    // The same list without an hourly request before it leaves the flag down.
    vela::test::deliverReply(pb::PVE_SHOP_ITEMS, items);
    EXPECT_FALSE(testedProxy->hasNewShopItems());
}

TEST_F(PVEProxyShopTest, APurchaseMarksTheFirstMatchingUnsoldItem)
{
    pb::msg_pveShopItems items;
    *items.add_items() = item(7, 2, 50, 0);
    *items.add_items() = item(7, 2, 50, 0);
    *items.add_items() = item(8, 1, 30, 9);
    vela::test::deliverReply(pb::PVE_SHOP_ITEMS, items);
    vela::test::PostRecorder posts({"PVEProxyBuyStarShopGoodsSucceed"});
    // Reads the proxy's list again on each call and gives the sold marks in list order.
    const auto sold = [this] {
        std::vector<bool> marks;
        for (const pb::PveShopItemDef& goods : testedProxy->getShopItems()) {
            marks.push_back(goods.issell());
        }
        return marks;
    };

    pb::msg_buyPveShopItemsRes reply;
    reply.set_res(pb::msg_buyPveShopItemsRes::OK);
    reply.set_templateid(7);
    reply.set_count(2);
    reply.set_goldprice(50);
    vela::test::deliverReply(pb::BUY_PVE_SHOP_ITEMS, reply);
    // The first two goods are identical, and one purchase marks only the first of them.
    EXPECT_EQ(sold(), (std::vector<bool>{true, false, false}));
    // Both prices, only the money one matching.
    reply.set_templateid(8);
    reply.set_count(1);
    // The item costs 30 gold or 9 money. Gold 31 does not match but money 9 does, and one matching
    // price is enough.
    reply.set_goldprice(31);
    reply.set_moneyprice(9);
    vela::test::deliverReply(pb::BUY_PVE_SHOP_ITEMS, reply);
    EXPECT_EQ(sold(), (std::vector<bool>{true, false, true}));
    // Nothing matches: still a success.
    reply.set_templateid(99);
    vela::test::deliverReply(pb::BUY_PVE_SHOP_ITEMS, reply);
    // All three OK replies post the success notice, including the one for template 99, and none of
    // them alerts.
    EXPECT_EQ(posts.names().size(), 3u);
    EXPECT_TRUE(takeEvents().empty());

    struct Case {
        pb::msg_buyPveShopItemsRes::ResCode res;
        const char* alert;
    } cases[] = {{pb::msg_buyPveShopItemsRes::FAILED, "alert BUY_PVE_SHOP_FAILED"},
                 {pb::msg_buyPveShopItemsRes::LACK_GOLD, "alert LACK_GOLD"},
                 {pb::msg_buyPveShopItemsRes::LACK_MONEY, "alert LACK_MONEY"},
                 {pb::msg_buyPveShopItemsRes::BAG_FULL, "alert BAG_FULL"}};
    // These values fit the second item, which is still unsold. If a refusal marked goods, the
    // check after the loop would show it.
    reply.set_templateid(7);
    reply.set_count(2);
    reply.set_goldprice(50);
    for (const Case& c : cases) {
        reply.set_res(c.res);
        vela::test::deliverReply(pb::BUY_PVE_SHOP_ITEMS, reply);
        EXPECT_EQ(takeEvents(), Strings{c.alert});
    }
    EXPECT_EQ(sold(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(posts.names().size(), 3u);
}

TEST_F(PVEProxyShopTest, PurchaseAndRefreshRequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    // The 50 arrives as the gold price, and the 0 before it is left out of the body, as the
    // expected message with three fields shows.
    testedProxy->sendBuyPveShopGoods(7, 2, 0, 50);
    testedProxy->sendMoneyRefurbish();
    pb::msg_buyPveShopItemsReq buy;
    buy.set_templateid(7);
    buy.set_count(2);
    buy.set_goldprice(50);
    EXPECT_EQ(
        peer.awaitLines("envelope", 2),
        (Strings{"envelope 20044 1 body=" + vela::test::hexOf(buy.SerializeAsString()), "envelope 20045 2 body="}));
    // Closes the shared connection so that the next test does not start with it open.
    NetConnection::getInstance()->close();
}

}  // namespace
