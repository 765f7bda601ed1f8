/*
 * Feeds server replies straight to the manufacture proxy's handlers and checks what each leaves
 * behind: the strings on one held fashion item, the notices posted, and the log of what the fake
 * views were asked to do. The tests share the process-wide data singletons, so the fixture
 * rebuilds that one item before every test and clears the player state afterwards. Several replies
 * go out in a row within a test, and each builds on the state the previous one left. The last test
 * turns the direction round and reads the requests as they arrive at a peer over a real
 * connection.
 */
#include "model/proxy/ManufactureProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/data/GoodsData.h"
#include "model/data/ManufactureData.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Holds the item, the texts and the recorders the tests look at. Replies are delivered by message
// id, so most tests never call the proxy itself.
class ManufactureProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The result is dropped on purpose: the call makes sure the proxy exists before a reply is
        // delivered.
        ManufactureProxy::getInstance();
        workshop.clearPlayerState();
        goodsData.clearPlayerState();
        // Templates and second types are emptied separately from the player state, so entries set
        // elsewhere in the process cannot mix with the ones below.
        goodsData.goodsTemplates.clear();
        goodsData.goodsSecondTypes.clear();
        // The three records link up by id: item "f" has template 11, whose second type 1001
        // belongs to the first type FASHION.
        pb::GoodsSecondType type;
        type.set_secondtypeid(1001);
        type.set_firsttypeid(pb::FirstType_FirstTypeDef_FASHION);
        type.set_typeformat("<StrengthenLevel>p2</StrengthenLevel>");
        goodsData.setGoodsSecondType(type);
        pb::GoodsTemplateDef hat;
        hat.set_templateid(11);
        hat.set_secondtypeid(1001);
        goodsData.setGoodsTemplate(hat);
        pb::CharacterGoodsItemDef item;
        item.set_itemid("f");
        item.set_templateid(11);
        item.set_count(1);
        item.set_isbind(0);
        // p2 holds the strengthen level as text. p3, p4 and p5 are the gem cells at positions 1, 2
        // and 3, where "" is an open empty cell and "-1" a closed one. The item therefore starts
        // at level 3 with one open cell and two closed.
        item.set_p2("3");
        item.set_p3("");
        item.set_p4("-1");
        item.set_p5("-1");
        goodsData.setCharacterGoods(item);
        // With each key serving as its own text, an alert shows up in the log as "alert LACK_GOLD"
        // and can be compared by key.
        vela::test::loadKeysAsTexts(
            dataFiles, {"LACK_GOLD", "LACK_MONEY", "BAG_FULL", "FASHION_GEM_ENCHASE_SUCCEED",
                        "FASHION_GEM_ENCHASE_FAILED", "ALREADY_ENCHASE_SAME_ATTRIBUTE_GEM",
                        "FASHION_STRENGTHEN_SUCCEED", "FASHION_STRENGTHEN_FAILED", "FASHION_TRANSFORM_SUCCEED"});
    }
    void TearDown() override
    {
        workshop.clearPlayerState();
        goodsData.clearPlayerState();
        LanguageManager::clearForTesting();
    }
    // Looks the item up anew on each call, so a check sees what the last reply wrote. Item "f"
    // must be held, because the pointer is dereferenced unchecked.
    pb::CharacterGoodsItemDef& item() { return *goodsData.getCharacterGoods("f"); }
    // Swapping with an empty list also clears the log, so each expectation covers only the events
    // since the previous call.
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    static pb::FashionStrengthenLevelConfigDef level(int strengthenLevel, int gold)
    {
        // Every field is first set to 0 through reflection, which marks it present, so required
        // fields cannot be left out of the reply. SetInt32 is fatal on any other field type, so a
        // new field of another type needs its own branch here.
        pb::FashionStrengthenLevelConfigDef config;
        const google::protobuf::Descriptor* fields = config.GetDescriptor();
        for (int i = 0; i < fields->field_count(); ++i) {
            config.GetReflection()->SetInt32(&config, fields->field(i), 0);
        }
        config.set_strengthenlevel(strengthenLevel);
        config.set_needgold(gold);
        return config;
    }

    ManufactureData& workshop = *ManufactureData::getInstance();
    GoodsData& goodsData = *GoodsData::getInstance();
    vela::test::DataFiles dataFiles{false};
    Strings eventLog;
    // Bound to eventLog by reference, so the log has to be declared before it and is destroyed
    // after it.
    vela::test::RecordedViews views{eventLog};
};

TEST_F(ManufactureProxyTest, GemCells)
{
    vela::test::PostRecorder posts({"UpdatePlayerGoodsInfo", "FashionGemEnchaseSucceed", "FashionGemEnchaseFailed"});
    pb::msg_openFashionInsetCellRes open;
    open.set_res(pb::msg_openFashionInsetCellRes::OK);
    open.set_fashionitemid("f");
    // Position 2 is p4, so opening it turns "-1" into "".
    open.set_pos(2);
    vela::test::deliverReply(pb::OPEN_FASHION_INSET_CELL, open);
    EXPECT_EQ(item().p4(), "");
    // An item that is not held still takes the blocking view down, but posts no second goods
    // update.
    open.set_fashionitemid("unknown");
    vela::test::deliverReply(pb::OPEN_FASHION_INSET_CELL, open);
    EXPECT_EQ(posts.names(), Strings{"UpdatePlayerGoodsInfo"});
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock"}));
    // A null alert means the refusal only unblocks, as FAILED does.
    const std::pair<int, const char*> refusals[] = {
        {pb::msg_openFashionInsetCellRes::FAILED, nullptr},
        {pb::msg_openFashionInsetCellRes::LACK_GOLD, "alert LACK_GOLD"},
        {pb::msg_openFashionInsetCellRes::LACK_MONEY, "alert LACK_MONEY"},
    };
    for (auto [res, alert] : refusals) {
        open.set_res(static_cast<pb::msg_openFashionInsetCellRes::ResCode>(res));
        vela::test::deliverReply(pb::OPEN_FASHION_INSET_CELL, open);
        EXPECT_EQ(takeEvents(), alert ? (Strings{"unblock", alert}) : Strings{"unblock"}) << res;
    }

    posts.posts.clear();
    pb::msg_insetFashionGemRes inset;
    inset.set_res(pb::msg_insetFashionGemRes::OK);
    inset.set_fashionitemid("f");
    inset.set_pos(1);
    inset.set_insetgemitemid("gem");
    vela::test::deliverReply(pb::INSET_FASHION_GEM, inset);
    EXPECT_EQ(item().p3(), "gem");
    inset.clear_insetgemitemid();  // no gem named: the cell stays
    vela::test::deliverReply(pb::INSET_FASHION_GEM, inset);
    EXPECT_EQ(item().p3(), "gem");
    inset.set_res(pb::msg_insetFashionGemRes::FAILED);
    vela::test::deliverReply(pb::INSET_FASHION_GEM, inset);
    // Only the first reply changes a cell, hence a single goods update. The OK without a gem still
    // announces success, and the failure has its own notice.
    EXPECT_EQ(posts.names(), (Strings{"UpdatePlayerGoodsInfo", "FashionGemEnchaseSucceed", "FashionGemEnchaseSucceed",
                                      "FashionGemEnchaseFailed"}));
    EXPECT_EQ(takeEvents(),
              (Strings{"unblock", "alert FASHION_GEM_ENCHASE_SUCCEED", "unblock", "alert FASHION_GEM_ENCHASE_SUCCEED",
                       "unblock", "alert FASHION_GEM_ENCHASE_FAILED"}));
    // Results 3 and 4 are refusals with their own alerts.
    for (int res : {3, 4}) {
        inset.set_res(static_cast<pb::msg_insetFashionGemRes::ResCode>(res));
        vela::test::deliverReply(pb::INSET_FASHION_GEM, inset);
    }
    EXPECT_EQ(takeEvents(),
              (Strings{"unblock", "alert ALREADY_ENCHASE_SAME_ATTRIBUTE_GEM", "unblock", "alert BAG_FULL"}));

    // Removal empties an open cell and leaves a closed one closed.
    posts.posts.clear();
    pb::msg_removeFashionGemRes removal;
    removal.set_res(pb::msg_removeFashionGemRes::OK);
    removal.set_fashionitemid("f");
    removal.set_pos(1);
    vela::test::deliverReply(pb::REMOVE_FASHION_GEM, removal);
    // Position 3 is p5, still "-1" from the setup. It must not become "", which would read as an
    // open cell.
    removal.set_pos(3);
    vela::test::deliverReply(pb::REMOVE_FASHION_GEM, removal);
    EXPECT_EQ(item().p3(), "");
    EXPECT_EQ(item().p5(), "-1");
    // The goods update is posted for both removals, even though the second changed nothing.
    EXPECT_EQ(posts.names(), (Strings{"UpdatePlayerGoodsInfo", "UpdatePlayerGoodsInfo"}));
    removal.set_res(pb::msg_removeFashionGemRes::BAG_FULL);
    vela::test::deliverReply(pb::REMOVE_FASHION_GEM, removal);
    // A reply without a body still unblocks, which accounts for the fourth "unblock" below.
    vela::test::deliverReply(pb::REMOVE_FASHION_GEM, nullptr);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock", "unblock", "alert BAG_FULL", "unblock"}));
}

TEST_F(ManufactureProxyTest, StrengthenReplies)
{
    vela::test::PostRecorder posts({"UpdatePlayerGoodsInfo", "FashionStrengthenSucceed", "FashionStrengthenFailed"});
    pb::msg_strengthenFashionRes reply;
    reply.set_res(pb::msg_strengthenFashionRes::OK);
    reply.set_fashionitemid("f");
    // The new level replaces the "3" from the setup; it comes from the reply and is not counted up
    // locally.
    reply.set_strengthenlevel(4);
    vela::test::deliverReply(pb::STRENGTHEN_FASHION, reply);
    EXPECT_EQ(item().p2(), "4");
    EXPECT_EQ(posts.names(), (Strings{"UpdatePlayerGoodsInfo", "FashionStrengthenSucceed"}));
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert FASHION_STRENGTHEN_SUCCEED"}));

    // A failed attempt writes the level the server reports.
    posts.posts.clear();
    reply.set_res(pb::msg_strengthenFashionRes::FAILED);
    reply.set_strengthenlevel(2);
    vela::test::deliverReply(pb::STRENGTHEN_FASHION, reply);
    EXPECT_EQ(item().p2(), "2");
    EXPECT_EQ(posts.names(), (Strings{"UpdatePlayerGoodsInfo", "FashionStrengthenFailed"}));

    // Without the item, or without the level, nothing changes.
    posts.posts.clear();
    // The result is still FAILED here, so the two incomplete replies give a failure and then a
    // success. Neither posts a goods update, because p2 was not written.
    reply.clear_fashionitemid();
    vela::test::deliverReply(pb::STRENGTHEN_FASHION, reply);
    reply.set_fashionitemid("f");
    reply.clear_strengthenlevel();
    reply.set_res(pb::msg_strengthenFashionRes::OK);
    vela::test::deliverReply(pb::STRENGTHEN_FASHION, reply);
    EXPECT_EQ(item().p2(), "2");
    EXPECT_EQ(posts.names(), (Strings{"FashionStrengthenFailed", "FashionStrengthenSucceed"}));
    // Drops the events of the three replies above, so the next check starts from an empty log.
    takeEvents();

    reply.set_res(pb::msg_strengthenFashionRes::LACK_GOLD);
    vela::test::deliverReply(pb::STRENGTHEN_FASHION, reply);
    vela::test::deliverReply(pb::STRENGTHEN_FASHION, nullptr);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert LACK_GOLD", "unblock"}));
}

TEST_F(ManufactureProxyTest, ConfigurationsReplaceByKeyAndAreNeverRemoved)
{
    pb::msg_fashionStrengthenLevelConfigs first;
    *first.add_configs() = level(2, 20);
    *first.add_configs() = level(3, 30);
    // The second list names only level 3: its gold goes from 30 to 35, while level 2 from the
    // first list must still be found.
    pb::msg_fashionStrengthenLevelConfigs second;
    *second.add_configs() = level(3, 35);
    vela::test::deliverReply(pb::FASHION_STRENGTHEN_LEVEL_CONFIGS, first);
    vela::test::deliverReply(pb::FASHION_STRENGTHEN_LEVEL_CONFIGS, second);
    // An assertion rather than an expectation, so a lost entry ends the test before further
    // lookups are dereferenced.
    ASSERT_NE(workshop.getFashionStrengthenLevelConfig(2), nullptr);
    EXPECT_EQ(workshop.getFashionStrengthenLevelConfig(3)->needgold(), 35);

    pb::msg_openFashionInsetCellCosts costs;
    costs.add_costs()->set_pos(2);
    costs.mutable_costs(0)->set_needgold(100);
    vela::test::deliverReply(pb::OPEN_FASHION_INSET_CELL_COSTS, costs);
    ASSERT_NE(workshop.getOpenFashionEnchaseCellCost(2), nullptr);
    EXPECT_EQ(workshop.getOpenFashionEnchaseCellCost(2)->needgold(), 100);

    pb::msg_preventDropConfig price;
    price.set_needmoney(15);
    vela::test::deliverReply(pb::STRENGTHEN_FASHION_PREVENT_DROP_CONFIG, price);
    vela::test::deliverReply(pb::STRENGTHEN_FASHION_PREVENT_DROP_CONFIG, nullptr);  // no price: stays
    EXPECT_EQ(workshop.getPreventDropLevelMoneyPrice(), 15);
    // Neither the configuration replies nor this one without a body may touch the views, which the
    // empty log confirms.
    vela::test::deliverReply(pb::SYNTHETIZE_GOODS, nullptr);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(ManufactureProxyTest, ATransformIsToldOnlyForAReplyNamingBothItems)
{
    // A lone 0xff is a varint whose next byte is absent, so it cannot be parsed as a message.
    std::string garbage = "\xff";
    vela::test::deliverReply(pb::SWP_FASHION_ATTR, nullptr);
    vela::test::deliverReply(pb::SWP_FASHION_ATTR, &garbage);
    EXPECT_TRUE(takeEvents().empty());
    pb::msg_swapFashionAttr swap;
    // Neither "a" nor "b" is a held item: naming both in the reply is enough for the alert.
    swap.set_srcfashionitemid("a");
    swap.set_dstfashionitemid("b");
    vela::test::deliverReply(pb::SWP_FASHION_ATTR, swap);
    EXPECT_EQ(takeEvents(), Strings{"alert FASHION_TRANSFORM_SUCCEED"});
}

TEST_F(ManufactureProxyTest, TheBatchAsTheServerReceivesIt)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    NetConnection* connection = NetConnection::getInstance();
    ManufactureProxy::getInstance()->sendBatchRequest();
    // Each line gives the message id, a running number from 1 and the body in hex. The four
    // requests have empty bodies, and their order is part of the check.
    EXPECT_EQ(peer.awaitLines("envelope", 4),
              (Strings{"envelope 106 1 body=", "envelope 109 2 body=", "envelope 38 3 body=", "envelope 108 4 body="}));
    // The connection is a singleton, so it is closed here rather than left open for the next test.
    connection->close();
}

}  // namespace
