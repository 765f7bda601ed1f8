/*
 * Checks how DrawCardProxy keeps the draw record, turns a draw reply into cards for the effect,
 * and guards against a second draw while one is pending. A request closes canDraw, notes the kind
 * of draw and raises the blocking view; a reply, a lost connection or a cleared player state opens
 * the guard again. View calls and effects go into one log, so their order is checked as well.
 */
#include "model/proxy/DrawCardProxy.h"

#include "FramePump.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/ModelViews.h"
#include "model/PopupNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "pb/draw_card.pb.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
constexpr int32_t kNow = 1700000000;

// The guide keywords posted, copied during the post (the text lives only that long).
struct KeywordTexts : vela::VLObject {
    // Registers itself as an observer, so the destructor has to unregister it; otherwise a later
    // post would call into a destroyed object.
    KeywordTexts()
    {
        vela::VLNotificationCenter::sharedNotificationCenter()->addObserver(
            this, VL_CALLFUNCO_SELECTOR(KeywordTexts::onPost), "CHECK_GUIDE_CONDITION_WITH_KEYWORD", nullptr);
    }
    ~KeywordTexts() override { vela::VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    // The argument is a plain C string behind the object type. Pushing it into the list makes a
    // std::string copy, which stays valid after the post.
    void onPost(vela::VLObject* object) { texts.push_back(reinterpret_cast<const char*>(object)); }
    Strings texts;
};

class DrawCardProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        testedProxy.clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        GoodsData::getInstance()->goodsTemplates.clear();
        GeneralData2::getInstance()->generalTemplateMap.clear();
        // With the offset at 0 the game's time equals the fixed clock, so the day limits in the
        // record test depend on kNow alone.
        TimeData::getInstance()->setOffset(0);
        TimeData::setClock([] { return kNow; });
        ModelViews::install(&views);
    }
    void TearDown() override
    {
        testedProxy.clearPlayerState();
        TimeData::setClock(nullptr);
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the one
    // before.
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    static pb::DrawCardRecord record(int64_t lastFreeNormal, int todayFree)
    {
        pb::DrawCardRecord def;
        def.set_firsttimebygold(false);
        // Always true here, as a mark that tells a stored record from a cleared one even when the
        // count of free draws is 0.
        def.set_firsttimebymoney(true);
        def.set_lastfreetimenormalmode(lastFreeNormal);
        def.set_lastfreetimeadvancedmode(0);
        def.set_todayfreetimesnormalmode(todayFree);
        return def;
    }

    DrawCardProxy& testedProxy = *DrawCardProxy::getInstance();
    // Records the blocking view and the draw effect with its cards.
    struct DrawViews : ModelViews {
        DrawViews(Strings& events, std::vector<CardInfoStruct>& cards) : events(events), cards(cards) {}
        void setBlockingView(bool shown) override { events.push_back(shown ? "block" : "unblock"); }
        Strings& events;
        std::vector<CardInfoStruct>& cards;
        vela::VLNotificationSubscription effects =
            PopupNotices::kShowDrawCardEffect.observe([this](const PopupNotices::CardDraw* draw) {
                events.push_back(draw->advanced ? "effect advanced" : "effect normal");
                cards = draw->cards;
            });
    };

    // Both lists must stay declared before views, which keeps references to them and writes to
    // them until it is destroyed.
    Strings eventLog;
    std::vector<CardInfoStruct> drawnCards;
    DrawViews views{eventLog, drawnCards};  // withdrawn when destroyed
};

TEST_F(DrawCardProxyTest, TheFreeNormalDrawsCountForTheirDayOnly)
{
    vela::test::PostRecorder posts({"REFRESH_DRAW_CARD_RECORD_INFO"});
    const pb::DrawCardRecord& stored = PlayerInfoData::getInstance()->getDrawCardRecord();
    // Each record claims 3 free draws today, and the claim holds only if the last one fell on the
    // current day. The last row has the same month and day, so a comparison that ignored the year
    // would wrongly keep the 3.
    const std::pair<int64_t, int> cases[] = {
        {kNow - 60, 3},           // earlier today
        {kNow - 86400, 0},        // yesterday
        {0, 0},                   // never
        {kNow - 86400 * 365, 0},  // the same day a year ago
    };
    for (auto [lastFree, kept] : cases) {
        vela::test::deliverReply(pb::GET_DRAW_CARD_RECORD, record(lastFree, 3));
        EXPECT_EQ(stored.todayfreetimesnormalmode(), kept) << lastFree;
        EXPECT_TRUE(stored.firsttimebymoney());
    }
    EXPECT_EQ(posts.posts.size(), 4u);
    vela::test::deliverReply(pb::GET_DRAW_CARD_RECORD, nullptr);  // the record stays
    EXPECT_TRUE(stored.firsttimebymoney());
    // An empty reply must neither overwrite the record nor announce a refresh, so the count stays
    // at 4.
    EXPECT_EQ(posts.posts.size(), 4u);
}

TEST_F(DrawCardProxyTest, DrawnCardsAndTheGeneralsTheyComplete)
{
    pb::GoodsTemplateDef card;
    card.set_templateid(501);
    card.set_secondtypeid(5010);
    GoodsData::getInstance()->setGoodsTemplate(card);
    pb::GeneralTemplateDef2 general;
    general.set_templateid(1001);
    // General 1001 is completed by exactly 30 cards of goods 501, so the first item with 29 gives
    // no general and the second does.
    general.set_activategoodstemplateid(501);
    general.set_activategoodstemplatecount(30);
    GeneralData2::getInstance()->generalTemplateMap[1001] = general;
    KeywordTexts keywords;
    // The reply isn't given the kind of draw, so the effect takes it from this flag, which a
    // request normally sets.
    testedProxy.lastDrawAdvanced = true;
    testedProxy.canDraw = false;
    pb::msg_drawCardRes reply;
    reply.set_res(pb::msg_drawCardRes::OK);
    // One short, exact, not in the table, and exact again: the general is completed once.
    const std::pair<int, int> items[] = {{501, 29}, {501, 30}, {777, 30}, {501, 30}};
    for (auto [templateId, count] : items) {
        pb::DrawCardItem* item = reply.add_items();
        item->set_templateid(templateId);
        item->set_count(count);
    }
    vela::test::deliverReply(pb::DRAW_CARD, reply);
    EXPECT_TRUE(testedProxy.canDraw);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "effect advanced"}));
    ASSERT_EQ(drawnCards.size(), 4u);
    EXPECT_EQ(drawnCards[0].generalTemplateId, 0);
    EXPECT_EQ(drawnCards[1].generalTemplateId, 1001);
    EXPECT_EQ(drawnCards[2].generalTemplateId, 0);
    // This item matches as well, but 1001 was already completed by the second one and is reported
    // once per reply.
    EXPECT_EQ(drawnCards[3].generalTemplateId, 0);
    EXPECT_EQ(drawnCards[1].count, 30);
    EXPECT_TRUE(drawnCards[2].showAsItemCell);
    // One keyword goes out for each card, repeats included, even for goods 777 that has no
    // template.
    EXPECT_EQ(keywords.texts,
              (Strings{"DRAW_CARD_GOODS_501", "DRAW_CARD_GOODS_501", "DRAW_CARD_GOODS_777", "DRAW_CARD_GOODS_501"}));

    // A refused or unreadable reply opens the guard and shows nothing.
    for (const std::string& body : {std::string("\x08\x02"), std::string()}) {
        // Closed anew for each body, so that each reply has to open the guard itself.
        testedProxy.canDraw = false;
        vela::test::deliverReply(pb::DRAW_CARD, &body);
        EXPECT_TRUE(testedProxy.canDraw);
        EXPECT_EQ(takeEvents(), Strings{"unblock"});
    }
}

TEST_F(DrawCardProxyTest, RequestsAsTheServerReceivesThemAndTheGuard)
{
    // The script holds no replies, so nothing from the server can open the guard during the
    // checks.
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    NetConnection* connection = NetConnection::getInstance();
    testedProxy.sendBatchRequest();
    testedProxy.sendDrawCardReq(false, false);
    EXPECT_FALSE(testedProxy.canDraw);
    EXPECT_FALSE(testedProxy.lastDrawAdvanced);
    // This goes out although canDraw is still false: sending doesn't test the guard, so that is
    // left to the caller.
    testedProxy.sendDrawCardReq(true, true);
    EXPECT_TRUE(testedProxy.lastDrawAdvanced);
    EXPECT_EQ(peer.awaitLines("envelope", 3),
              (Strings{"envelope 20121 1 body=", "envelope 20122 2 body=08011000", "envelope 20122 3 body=08021001"}));
    // Only the two draws raise the blocking view; the request for the record runs without it.
    EXPECT_EQ(takeEvents(), (Strings{"block", "block"}));
    connection->close();

    // No reply will come once the connection is gone, and none after a fresh login.
    vela::VLNotificationCenter::sharedNotificationCenter()->postNotification("OnServerDisconnected");
    EXPECT_TRUE(testedProxy.canDraw);
    testedProxy.canDraw = false;
    testedProxy.clearPlayerState();
    EXPECT_TRUE(testedProxy.canDraw);
}

}  // namespace
