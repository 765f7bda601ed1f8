/*
 * Hands server replies to the goods proxy and reads its requests back as the bytes a local peer
 * receives. The outcome is seen in an event log shared by the reactions and the views, in posts
 * caught by a PostRecorder, and in the state of GoodsData, AlertProxy and the user defaults. The
 * data and the proxy are singletons that outlive a test, so SetUp resets them before it registers
 * five known goods. The first list after a reset is treated unlike later ones, so a test of later
 * lists delivers one first and empties the log before it looks.
 */
#include "model/proxy/GoodsProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "manager/LanguageManager.h"
#include "model/PopupNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/ModelReactions.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The ids also stand as digits in expected events, such as "gem count 30010" and "goods 20010", so
// a change here must be carried there.
constexpr int kHat = 10010;
constexpr int kGiftBag = 40100;
constexpr int kGem = 30010;
constexpr int kCard = 50100;
constexpr int kBookGoods = 20010;

// Records the bag's reactions; the two questions answer the fixture's flags.
struct BagReactions : ModelReactions {
    // Keeps references, not copies: a test can flip a flag after construction and the next
    // question gives the new answer.
    BagReactions(Strings& events, const bool& canUpgradeStar, const bool& canActivate)
        : events(events), canUpgradeStar(canUpgradeStar), canActivate(canActivate)
    {}
    void refreshGeneralListPower() override { events.push_back("general powers"); }
    void refreshCharacterPower(bool) override { events.push_back("character power"); }
    void updateEquipGemCount(int id) override { events.push_back("gem count " + std::to_string(id)); }
    void updateEquipUpgradeQualityCount() override { events.push_back("quality count"); }
    void updateGeneralUpgradeSkillCount() override { events.push_back("skill count"); }
    void updateGeneralUpgradeStarCount() override { events.push_back("star count"); }
    void updateCharacterEquip() override { events.push_back("character equip"); }
    bool isUpgradeStar() const override { return canUpgradeStar; }
    bool isAllActivateGeneral() const override { return canActivate; }
    void checkMainLineGuideCondition(const std::string& key, const std::string& value) override
    {
        events.push_back("guide " + key + "=" + value);
    }
    Strings& events;
    const bool& canUpgradeStar;
    const bool& canActivate;
};

// Records the alerts, the blocking view and the drop effect.
struct BagViews : vela::test::RecordedViews {
    using RecordedViews::RecordedViews;
    // The callback captures this, so the object must stay where it was built. One notice gives a
    // "drop" line per item, then a single "fall" line.
    vela::VLNotificationSubscription drops =
        PopupNotices::kShowDropItems.observe([this](const PopupNotices::ItemDrop* drop) {
            for (const PopupNotices::DropItem& item : drop->items) {
                events.push_back("drop " + std::to_string(item.kind) + " " + std::to_string(item.count) + " " +
                                 item.name + " " + item.iconFile + " " + std::to_string(item.quality));
            }
            events.push_back("fall " + std::to_string(drop->fallHeight));
        });
};

class GoodsProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        GoodsData& goods = *GoodsData::getInstance();
        // With the tables emptied, the bag knows just the five goods registered below; that is
        // what makes template 99999 unknown.
        goods.goodsTemplates.clear();
        goods.goodsSecondTypes.clear();
        goods.clearPlayerState();
        // The proxy has its own first-list mark, firstListHandled, apart from the list kept in
        // GoodsData, so both are cleared.
        testedProxy.clearPlayerState();
        AlertProxy::getInstance()->setBagRemindOn(false);
        GeneralData2::getInstance()->setGeneralsReceived(false);
        GeneralData2::getInstance()->setActivationGuidePending(false);
        // A true left here by an earlier test would spoil the checks that a first list doesn't set
        // it.
        vela::VLUserDefault::sharedUserDefault()->setBoolForKey("hasNewFashion", false);
        // Pairs of template id and second type. The first type hangs on the second type's record,
        // not on the template, so both records are needed: 1001 makes the hat a fashion, the other
        // four fall under OTHER.
        const std::pair<int, int> kinds[] = {
            {kHat, 1001}, {kGiftBag, 4010}, {kGem, 3001}, {kCard, 5010}, {kBookGoods, 2001}};
        for (auto [templateId, secondType] : kinds) {
            pb::GoodsSecondType type;
            type.set_secondtypeid(secondType);
            type.set_firsttypeid(secondType == 1001 ? pb::FirstType_FirstTypeDef_FASHION
                                                    : pb::FirstType_FirstTypeDef_OTHER);
            goods.setGoodsSecondType(type);
            pb::GoodsTemplateDef def;
            def.set_templateid(templateId);
            def.set_secondtypeid(secondType);
            def.set_name("goods " + std::to_string(templateId));
            def.set_resource("icon_" + std::to_string(templateId));
            def.set_quality(pb::QUALITY_BLUE);
            goods.setGoodsTemplate(def);
        }
        ModelReactions::install(&reactions);
        vela::test::loadKeysAsTexts(dataFiles, {"GENERAL_CARD_SPLIT_SUCCEED", "GOODS_SELL_SUCCEED", "GOODS_SELL_FAILED",
                                                "SELL_FASHION_BAG_FULL", "BAG_FULL", "BUY_TRY_FASHION_SUCCEED",
                                                "GOODS_BUY_FAILED", "MERGE_FASHION_VALID_DAY"});
    }
    void TearDown() override { LanguageManager::clearForTesting(); }

    static void deliver(int msgId, const std::string* body) { vela::test::deliverReply(msgId, body); }
    static void deliver(int msgId, const google::protobuf::Message& message)
    {
        vela::test::deliverReply(msgId, message);
    }
    static pb::CharacterGoodsItemDef item(const std::string& id, int templateId, int count = 1)
    {
        pb::CharacterGoodsItemDef def;
        def.set_itemid(id);
        def.set_templateid(templateId);
        def.set_count(count);
        def.set_isbind(0);
        return def;
    }
    static void deliverList(const std::vector<pb::CharacterGoodsItemDef>& items)
    {
        pb::msg_characterGoodsItems list;
        for (const pb::CharacterGoodsItemDef& def : items) {
            *list.add_items() = def;
        }
        deliver(pb::CHARACTER_GOODS_ITEMS, list);
    }
    // Sets no use count, so the proxy has to read it as 0.
    static void deliverCount(const std::string& itemId, int count)
    {
        pb::msg_updateCharacterGoodsCount update;
        update.set_itemid(itemId);
        update.set_count(count);
        deliver(pb::UPDATE_CHARACTER_GOODS_COUNT, update);
    }
    // Swapping leaves the log empty, so the next call returns just what came in between. Calls
    // that drop the result discard the events of the preparation.
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }

    vela::test::DataFiles dataFiles{false};
    GoodsProxy& testedProxy = *GoodsProxy::getInstance();
    GoodsData& goodsData = *GoodsData::getInstance();
    // Declared ahead of the reactions and views that refer to it, as are the two flags, so that
    // they are built first and destroyed last.
    Strings eventLog;
    bool starUpgradable = false;
    bool allActivated = false;
    // Withdrawn when destroyed.
    BagReactions reactions{eventLog, starUpgradable, allActivated};
    BagViews views{eventLog};
};

// The hat is a fashion, yet a first list leaves hasNewFashion false: what the player already owned
// isn't news. Three items go in and two stay.
TEST_F(GoodsProxyTest, TheFirstListFillsTheBagAndCountsTheStarsOnce)
{
    vela::test::PostRecorder posts({"UpdatePlayerGoodsInfo"});
    deliverList({item("h", kHat), item("x", 99999), item("g", kGem, 2)});
    EXPECT_EQ(goodsData.getCharacterGoodsList().size(), 2u);
    EXPECT_EQ(goodsData.getCharacterGoods("x"), nullptr);  // unknown goods are dropped
    EXPECT_EQ(takeEvents(), Strings{"star count"});
    EXPECT_EQ(posts.posts.size(), 1u);
    EXPECT_TRUE(goodsData.isGoodsListReceived());
    EXPECT_TRUE(testedProxy.firstListHandled);
    EXPECT_FALSE(vela::VLUserDefault::sharedUserDefault()->getBoolForKey("hasNewFashion"));
}

TEST_F(GoodsProxyTest, LaterListsRefreshPowerFashionAndTheReminderOfEachKind)
{
    // Uses up the first list, so that the next one counts as a later one.
    deliverList({});
    takeEvents();
    vela::test::PostRecorder posts({"UpdateRemindFlagState", "CHECK_GUIDE_CONDITION_WITH_KEYWORD"});
    starUpgradable = true;
    deliverList({item("h", kHat), item("b", kGiftBag), item("g", kGem), item("c", kCard), item("k", kBookGoods)});

    // Goods are handled one by one in list order: five items give five "general powers", the gem
    // adds its count after the third and the card the star count after the fourth. The hat and the
    // bag show in the flags below.
    EXPECT_EQ(takeEvents(), (Strings{"general powers", "general powers", "general powers", "gem count 30010",
                                     "general powers", "star count", "general powers"}));
    EXPECT_TRUE(vela::VLUserDefault::sharedUserDefault()->getBoolForKey("hasNewFashion"));
    EXPECT_TRUE(AlertProxy::getInstance()->isBagRemindOn());
    // Five guide checks for five items; the reminder post after the first check belongs to the
    // gift bag, second in the list.
    EXPECT_EQ(posts.names(), (Strings{"CHECK_GUIDE_CONDITION_WITH_KEYWORD", "UpdateRemindFlagState",
                                      "CHECK_GUIDE_CONDITION_WITH_KEYWORD", "CHECK_GUIDE_CONDITION_WITH_KEYWORD",
                                      "CHECK_GUIDE_CONDITION_WITH_KEYWORD", "CHECK_GUIDE_CONDITION_WITH_KEYWORD"}));
    // The post's object is a plain C string passed as an object pointer, so it is cast back and
    // must not be used as a VLObject.
    EXPECT_STREQ(reinterpret_cast<const char*>(posts.posts[0].object), "CAN_UPGRADE_STAR");
}

// Clearing both singletons is what a new login amounts to here: the hat isn't reported as new
// fashion, and the item from before the clear is gone.
TEST_F(GoodsProxyTest, AFreshLoginMakesTheNextListAFirstListAgain)
{
    deliverList({item("old", kHat)});
    goodsData.clearPlayerState();
    testedProxy.clearPlayerState();
    takeEvents();
    deliverList({item("h", kHat)});
    EXPECT_EQ(takeEvents(), Strings{"star count"});
    EXPECT_FALSE(vela::VLUserDefault::sharedUserDefault()->getBoolForKey("hasNewFashion"));
    EXPECT_EQ(goodsData.getCharacterGoods("old"), nullptr);
}

// When the goods list comes before the generals, the guide is marked pending instead of being
// fired. Once they are received, the next list fires it; being empty and no longer the first, that
// list logs no star count.
TEST_F(GoodsProxyTest, TheActivationGuideWaitsForTheGeneralList)
{
    allActivated = true;
    deliverList({});
    EXPECT_TRUE(GeneralData2::getInstance()->isActivationGuidePending());
    EXPECT_EQ(takeEvents(), Strings{"star count"});
    GeneralData2::getInstance()->setGeneralsReceived(true);
    deliverList({});
    EXPECT_EQ(takeEvents(), Strings{"guide HAVE_GENERAL_CAN_ACTIVATION="});
}

// An empty protobuf message has no bytes, so for a list a reply without a body means no entries
// and is still handled. A count update can't be read that way, as it wouldn't say which item it is
// for.
TEST_F(GoodsProxyTest, RepliesWithoutABodyAreEmpty)
{
    vela::test::PostRecorder posts({"UpdatePlayerGoodsInfo", "UPDATE_GOODS_BUY_LIMIT_INFO"});
    deliver(pb::CHARACTER_GOODS_ITEMS, nullptr);  // an empty list
    deliver(pb::BUY_GOODS_RECORDS, nullptr);      // no records
    EXPECT_EQ(posts.names(), (Strings{"UpdatePlayerGoodsInfo", "UPDATE_GOODS_BUY_LIMIT_INFO"}));
    EXPECT_TRUE(goodsData.isGoodsListReceived());

    takeEvents();
    deliver(pb::UPDATE_CHARACTER_GOODS_COUNT, nullptr);  // lacks its fields: refused
    deliver(pb::USE_ITEM, nullptr);
    deliver(pb::SELL_ITEM, nullptr);
    deliver(pb::UNEQUIP_FASHION, nullptr);
    // These come from the sell and unequip replies; a use reply doesn't touch the blocking view.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock"}));
    EXPECT_EQ(posts.posts.size(), 2u);
}

TEST_F(GoodsProxyTest, CountUpdatesRefreshTheRemindersOfTheKind)
{
    deliverList({item("h", kHat, 1), item("b", kGiftBag, 2), item("g", kGem, 3), item("c", kCard, 1)});
    takeEvents();
    vela::test::PostRecorder posts({"UpdatePlayerGoodsInfo", "REMOVE_CHARACTER_GOODS"});

    // A count of 0 removes the item, and the removal is posted ahead of the general update.
    deliverCount("h", 0);
    EXPECT_EQ(goodsData.getCharacterGoods("h"), nullptr);
    EXPECT_EQ(takeEvents(), (Strings{"character power", "character equip"}));
    EXPECT_EQ(posts.names(), (Strings{"REMOVE_CHARACTER_GOODS", "UpdatePlayerGoodsInfo"}));

    deliverCount("g", 2);  // the use count is absent: 0
    EXPECT_EQ(goodsData.getGoodsNotUsedCountByItemId("g"), 2);
    deliverCount("c", 4);
    deliverCount("b", 1);
    // The gem and the card log the counter of their kind; the gift bag logs nothing and is seen in
    // the reminder flag.
    EXPECT_EQ(takeEvents(), (Strings{"gem count 30010", "star count"}));
    EXPECT_TRUE(AlertProxy::getInstance()->isBagRemindOn());

    posts.posts.clear();
    // An update for an item not in the bag creates nothing, yet the general update is posted all
    // the same.
    deliverCount("unknown", 5);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(goodsData.getCharacterGoods("unknown"), nullptr);
    EXPECT_EQ(posts.names(), Strings{"UpdatePlayerGoodsInfo"});
}

TEST_F(GoodsProxyTest, BuyRecordsReplaceThoseOfTheirGoods)
{
    // Goods 7 isn't in the reply and must keep its record: records are replaced by template, not
    // as a whole table.
    pb::BuyRecord kept;
    kept.set_templateid(7);
    kept.set_count(1);
    goodsData.setGoodsBuyRecord(kept);
    pb::msg_buyGoodsRecords records;
    pb::BuyRecord* record = records.add_records();
    record->set_templateid(8);
    record->set_count(3);
    record = records.add_records();
    // Of two records for goods 8 the later wins, and its absent count reads as 0, not as the 3
    // before it.
    record->set_templateid(8);  // the count is absent
    deliver(pb::BUY_GOODS_RECORDS, records);
    EXPECT_EQ(goodsData.getGoodsBuyRecord(8)->count(), 0);
    EXPECT_EQ(goodsData.getGoodsBuyRecord(7)->count(), 1);
}

// The split flag outranks the result: with it set, even FAILED gives a success text, and
// UpdatePlayerGoodsInfo is posted instead of GOODS_SELL_SUCCEED.
TEST_F(GoodsProxyTest, SellRepliesShowTheirAlert)
{
    struct Case {
        pb::msg_sellItemRes::ResCode res;
        bool cardSplit;
        Strings events;
        Strings posts;
    } cases[] = {
        {pb::msg_sellItemRes::FAILED, true, {"unblock", "alert GENERAL_CARD_SPLIT_SUCCEED"}, {"UpdatePlayerGoodsInfo"}},
        {pb::msg_sellItemRes::OK, false, {"unblock", "alert GOODS_SELL_SUCCEED"}, {"GOODS_SELL_SUCCEED"}},
        {pb::msg_sellItemRes::FAILED, false, {"unblock", "alert GOODS_SELL_FAILED"}, {}},
        {pb::msg_sellItemRes::BAG_FULL, false, {"unblock", "alert SELL_FASHION_BAG_FULL"}, {}},
    };
    for (const Case& c : cases) {
        // Made anew in the loop, so that each case starts with no posts.
        vela::test::PostRecorder posts({"UpdatePlayerGoodsInfo", "GOODS_SELL_SUCCEED"});
        pb::msg_sellItemRes reply;
        reply.set_res(c.res);
        if (c.cardSplit) {
            reply.set_sellgeneralcardok(true);
        }
        deliver(pb::SELL_ITEM, reply);
        EXPECT_EQ(takeEvents(), c.events) << c.res;
        EXPECT_EQ(posts.names(), c.posts) << c.res;
    }
}

// Gold 0 and the unknown template 99999 leave no line. Money 50 becomes kind 1 with an empty name
// and icon, hence the three spaces in a row; the book becomes kind 2 with its name, its resource
// plus ".png" and the number of QUALITY_BLUE, 2.
TEST_F(GoodsProxyTest, AUsedItemDropsItsGains)
{
    pb::msg_useItemRes reply;
    reply.set_res(pb::msg_useItemRes::OK);
    reply.set_gold(0);
    reply.set_money(50);
    pb::GiftBagItem* gained = reply.add_bagitems();
    gained->set_templateid(99999);
    gained->set_count(1);
    gained = reply.add_bagitems();
    gained->set_templateid(kBookGoods);
    gained->set_count(3);
    deliver(pb::USE_ITEM, reply);
    EXPECT_EQ(takeEvents(), (Strings{"drop 1 50   0", "drop 2 3 goods 20010 icon_20010.png 2", "fall 240"}));

    // The reply still carries the gains set above, so it is the result, not their absence, that
    // keeps the drop away.
    reply.set_res(pb::msg_useItemRes::BAG_FULL);
    deliver(pb::USE_ITEM, reply);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(GoodsProxyTest, FashionAndRubbishReplies)
{
    vela::test::PostRecorder posts({"RUBBISH_SELL_SUCCEED"});
    // Both refusals lift the blocking view, but just the full bag has an alert.
    pb::msg_unequipFashionRes unequip;
    for (auto res : {pb::msg_unequipFashionRes::BAG_FULL, pb::msg_unequipFashionRes::FAILED}) {
        unequip.set_res(res);
        deliver(pb::UNEQUIP_FASHION, unequip);
    }
    // The try-on purchase's reply names what was bought: none is a refusal.
    pb::msg_tryFashions bought;
    deliver(pb::TRY_FASHIONS, bought);
    bought.add_templateids(kBookGoods);
    deliver(pb::TRY_FASHIONS, bought);
    deliver(pb::MERGE_FASHION_VALID_DAYS, nullptr);
    deliver(pb::SELL_RUBBISH, nullptr);
    deliver(pb::PRICE_FACTOR, nullptr);
    // The merge reply alerts without an "unblock", and the rubbish reply is seen in its post
    // alone.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert BAG_FULL", "unblock", "unblock", "alert GOODS_BUY_FAILED",
                                     "unblock", "alert BUY_TRY_FASHION_SUCCEED", "alert MERGE_FASHION_VALID_DAY"}));
    EXPECT_EQ(posts.names(), Strings{"RUBBISH_SELL_SUCCEED"});
    // After a price factor reply without a body the divisor is 1, not 0, so prices can still be
    // divided by it.
    EXPECT_EQ(goodsData.permanentPriceDivisor, 1u);
}

// An envelope line gives the message id, a running number and the body in hex. In 0a0166 the byte
// 0a opens field 1, 01 is its length and 66 is "f"; true adds 1001, field 2, while false adds
// nothing. The ids 7 and 300 become 0807 and 08ac02, since 300 = 2 * 128 + 44 and the low seven
// bits go first.
TEST_F(GoodsProxyTest, RequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    NetConnection* connection = NetConnection::getInstance();
    vela::test::PostRecorder keywords({"CHECK_GUIDE_CONDITION_WITH_KEYWORD"});

    testedProxy.sendBatchRequest();
    testedProxy.sendEquipFashionReq("f", false);
    testedProxy.sendEquipFashionReq("f", true);
    // An empty choice is still sent, with an empty body.
    testedProxy.sendTryFashionReq({});
    testedProxy.sendTryFashionReq({7, 300});
    testedProxy.sendSellGoodsReq("s", 2);
    testedProxy.sendUseGoodsReq("u");
    testedProxy.sendUnequipFashionReq("f");
    testedProxy.sendSellRubbishReq();
    // The envelopes reach the peer after the calls return, so the network is kept running until
    // ten have come: two from the batch and one from each of the eight calls after it.
    vela::test::pumpUntil([&] { return peer.lines("envelope").size() >= 10; });
    EXPECT_EQ(peer.lines("envelope"),
              (Strings{"envelope 25 1 body=", "envelope 20127 2 body=", "envelope 113 3 body=0a0166",
                       "envelope 113 4 body=0a01661001", "envelope 20140 5 body=", "envelope 20140 6 body=080708ac02",
                       "envelope 33 7 body=0a01731002", "envelope 39 8 body=0a0175", "envelope 114 9 body=0a0166",
                       "envelope 20091 10 body="}));
    EXPECT_EQ(takeEvents(), (Strings{"block", "block", "block", "block", "block", "block"}));
    ASSERT_EQ(keywords.posts.size(), 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(keywords.posts[0].object), "DRESS_FASHION");
    // The connection is a singleton; left open, it would carry over into the next test.
    connection->close();
}

}  // namespace
