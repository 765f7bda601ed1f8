/*
 * Delivers friend, gift, greeting and chat replies by message id and judges them by what they
 * change in IMData and PlayerInfoData, what they post and which alerts they raise; requests are
 * read back from a local peer as bytes. Blocking, alerts and announcements share one event log, so
 * their order can be compared. The proxy and IMData are destroyed around each test, and the proxy
 * must exist again before a reply is delivered. Gift replies also depend on a count of pending
 * ones, which decides whether a result is told at once or at the end of a batch.
 */
#include "model/proxy/IMProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "model/PopupNotices.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/gift.pb.h"
#include "pb/messageId.pb.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The name is derived from the id, so a test can tell from "name of f1" whose record it was given.
pb::ImPlayerInfo player(const std::string& id)
{
    pb::ImPlayerInfo info;
    info.set_charid(id);
    info.set_charname("name of " + id);
    info.set_gender(pb::BOY);
    info.set_level(1);
    return info;
}

// The views, also recording announcements.
struct SocialViews : vela::test::RecordedViews {
    using RecordedViews::RecordedViews;
    vela::VLNotificationSubscription announcements = PopupNotices::kShowAnnouncement.observe(
        [this](const char* text) { events.push_back(std::string("announce ") + text); });
};

class IMProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The new proxy is created at once, its result unused, because tests deliver replies by
        // message id without naming the proxy, and it has to be there to take them.
        IMProxy::destroyInstance();
        IMProxy::getInstance();
        IMData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        // Chat requests carry the player's own id and name as the sender, so these two values
        // appear in the expected bytes of the last test.
        pb::CharDef* self = PlayerInfoData::getInstance()->mutableCharDef();
        self->set_charid("me");
        self->set_charname("Me");
        vela::test::loadKeysAsTexts(
            dataFiles,
            {"FRIEND_ARRIVE_LIMIT", "FRIEND_REQUEST_PROCESS_FAILED", "FRIEND_REQUEST_PROCESS_SUCCEED",
             "SEND_POWER_ACTION_SUCCEED", "SEND_POWER_ACTION_FAILD", "GIFT_PRESENT_FAILED", "GAIN_POWER_ACTION_SUCCEED",
             "GAIN_POWER_ACTION_FAILD", "ACTION_POWER_GAIN_SUCCESS_AND_SEND_POWER", "GAIN_FRIEND_REGARD_TIPS",
             "SIGNITURE_SAVE_SUCCEED", "SERVER_FORBID_CHAT"});
    }
    void TearDown() override
    {
        IMProxy::destroyInstance();
        IMData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
    }
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    // Fills the field named res by reflection, so one helper serves reply types that share just
    // the Message base. The type must have an enum field of that name, or the lookup gives null. A
    // caller with further fields to set fills its own message and moves it in.
    void deliverResult(int msgId, google::protobuf::Message&& reply, int res)
    {
        reply.GetReflection()->SetEnumValue(&reply, reply.GetDescriptor()->FindFieldByName("res"), res);
        vela::test::deliverReply(msgId, reply);
    }

    // Asked for on each use, not kept as a reference: SetUp destroys the instances after the
    // fixture's members are built, and a reference would dangle.
    IMData& data() { return *IMData::getInstance(); }
    IMProxy& proxy() { return *IMProxy::getInstance(); }
    vela::test::DataFiles dataFiles{false};
    Strings eventLog;
    SocialViews views{eventLog};
};

TEST_F(IMProxyTest, FriendListsRequestsAndRecommendedPlayers)
{
    vela::test::PostRecorder posts({"RefreshGainGift", "UpdateFriendList", "UpdateAddFriendRequestList",
                                    "RefreshFriendList", "UpdateRecommendFriends"});
    pb::msg_friendList friends;
    *friends.add_friends() = player("f1");
    *friends.add_friends() = player("f2");
    vela::test::deliverReply(pb::FRIEND_LIST, friends);
    friends.clear_friends();
    *friends.add_friends() = player("f2");
    *friends.add_friends() = player("f3");
    // The address is compared after the second list: f2 must be updated in place, because a
    // pointer handed out earlier would dangle if the record were rebuilt.
    const pb::ImPlayerInfo* kept = data().getFriendInfo("f2");
    // The whole list: f1, left out, deleted the player.
    vela::test::deliverReply(pb::FRIEND_LIST, friends);
    EXPECT_EQ(data().getFriends().size(), 2u);
    EXPECT_EQ(data().getFriendInfo("f1"), nullptr);
    EXPECT_EQ(data().getFriendInfo("f2"), kept) << "a friend still listed keeps his record";

    pb::msg_addFriendRequests requests;
    for (const char* id : {"r1", "r2", "r3"}) {
        *requests.add_requests() = player(id);
    }
    vela::test::deliverReply(pb::ADD_FRIEND_REQUESTS, requests);
    // Turns r1, r2, r3 into r2, r3, r4, so that one list both drops and adds a request.
    requests.mutable_requests()->erase(requests.mutable_requests()->begin());
    *requests.add_requests() = player("r4");
    // The whole list again: r1, settled by its sender meanwhile, goes.
    vela::test::deliverReply(pb::ADD_FRIEND_REQUESTS, requests);
    EXPECT_EQ(data().getRequestFriendInfo("r1"), nullptr);
    EXPECT_EQ(data().getFriendRequests().size(), 3u);
    // A friend list posts RefreshGainGift ahead of UpdateFriendList; a request list posts just its
    // own update.
    EXPECT_EQ(posts.names(), (Strings{"RefreshGainGift", "UpdateFriendList", "RefreshGainGift", "UpdateFriendList",
                                      "UpdateAddFriendRequestList", "UpdateAddFriendRequestList"}));
    posts.posts.clear();

    // Refusals alert; an answer of one or all removes requests.
    deliverResult(pb::PROCESS_ADD_FRIEND_REQUESTS, pb::msg_processAddFriendRequestsRes(), 3);
    deliverResult(pb::PROCESS_ADD_FRIEND_REQUESTS, pb::msg_processAddFriendRequestsRes(), 2);
    // Result 3 gives the limit text and 2 the general failure. Neither posts or removes anything:
    // three requests are still there when r2 is answered next.
    EXPECT_EQ(takeEvents(),
              (Strings{"unblock", "alert FRIEND_ARRIVE_LIMIT", "unblock", "alert FRIEND_REQUEST_PROCESS_FAILED"}));
    pb::msg_processAddFriendRequestsRes answered;
    // Naming r2 removes that one, 3 to 2; deleteall needs no ids and empties the rest.
    answered.add_charids("r2");
    deliverResult(pb::PROCESS_ADD_FRIEND_REQUESTS, std::move(answered), 1);
    EXPECT_EQ(data().getFriendRequests().size(), 2u);
    pb::msg_processAddFriendRequestsRes all;
    all.set_deleteall(true);
    deliverResult(pb::PROCESS_ADD_FRIEND_REQUESTS, std::move(all), 1);
    EXPECT_TRUE(data().getFriendRequests().empty());
    EXPECT_EQ(posts.names(), (Strings{"UpdateAddFriendRequestList", "RefreshFriendList", "UpdateAddFriendRequestList",
                                      "RefreshFriendList"}));
    // Index 0 is the request list's update and index 1 the RefreshFriendList after it, whose
    // object is a boxed 3. The null check must come before the value is read.
    auto* page = dynamic_cast<vela::VLInteger*>(posts.posts[1].object);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getValue(), 3);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert FRIEND_REQUEST_PROCESS_SUCCEED", "unblock",
                                     "alert FRIEND_REQUEST_PROCESS_SUCCEED"}));

    // Each recommended list replaces the one before.
    pb::msg_getRecommendFriends recommended;
    *recommended.add_results() = player("x");
    *recommended.add_results() = player("y");
    vela::test::deliverReply(pb::GET_RECOMMEND_FRIEND, recommended);
    // The message is reused, so its old results have to go, or the second reply would hold x, y
    // and z.
    recommended.clear_results();
    *recommended.add_results() = player("z");
    vela::test::deliverReply(pb::GET_RECOMMEND_FRIEND, recommended);
    ASSERT_EQ(data().getRecommendFriendInfo().size(), 1u);
    EXPECT_EQ(data().getRecommendFriendInfo()[0].charid(), "z");

    // Bodiless replies change nothing.
    posts.posts.clear();
    // For these lists no body isn't the same as an empty list: taken as one, the first reply would
    // delete both friends.
    for (int id : {pb::FRIEND_LIST, pb::ADD_FRIEND_REQUESTS, pb::GET_RECOMMEND_FRIEND}) {
        vela::test::deliverReply(id, nullptr);
    }
    vela::test::deliverReply(pb::PROCESS_ADD_FRIEND_REQUESTS, nullptr);
    const std::string outOfRange = "\x08\x07";  // res 7: no such result
    vela::test::deliverReply(pb::PROCESS_ADD_FRIEND_REQUESTS, &outOfRange);
    EXPECT_TRUE(posts.posts.empty());
    // The bodiless answer and the one with result 7 still lift the blocking view, so the player
    // isn't left behind it.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock"}));
    EXPECT_EQ(data().getFriends().size(), 2u);
}

TEST_F(IMProxyTest, DeletionsPresenceAndSignature)
{
    // The friend gets a send time and a gift log, so that his deletion has something to save and
    // something to remove.
    pb::ImPlayerInfo held = player("f1");
    held.set_lastsendactionpowertime(77);
    data().setFriendInfo(held);
    pb::SendGiftLogDef log;
    log.set_fromcharid("f1");
    log.set_tocharid("me");
    log.set_actionpower(2);
    log.set_time(1);
    data().setSendGiftLog(log);

    std::string removedName;
    // The name is copied while the post runs, since the record belongs to a friend being deleted
    // and must not be read later.
    vela::test::Watcher removed("REMOVE_FRIEND", [&](vela::VLObject* object) {
        removedName = reinterpret_cast<const pb::ImPlayerInfo*>(object)->charname();
    });
    vela::test::PostRecorder posts({"UpdateFriendList", "UPDATE_GIFT_INFO"});
    // Result 2 keeps the friend for the last case. Success without an id, or for someone not held,
    // still refreshes the list; just the last case deletes, and as the gift log goes with the
    // friend it posts UPDATE_GIFT_INFO first.
    struct Case {
        int res;
        const char* id;
        Strings posted;
    } cases[] = {
        {2, "f1", {}},
        {1, nullptr, {"UpdateFriendList"}},
        {1, "gone", {"UpdateFriendList"}},
        {1, "f1", {"UPDATE_GIFT_INFO", "UpdateFriendList"}},
    };
    for (const Case& c : cases) {
        pb::msg_delFriendRes reply;
        if (c.id) {
            reply.set_friendcharid(c.id);
        }
        deliverResult(pb::DEL_FRIEND, std::move(reply), c.res);
        EXPECT_EQ(posts.names(), c.posted) << c.res << (c.id ? c.id : "");
        // One recorder serves the four cases, so it is emptied by hand.
        posts.posts.clear();
    }
    EXPECT_EQ(removedName, "name of f1");
    EXPECT_EQ(data().getFriendInfo("f1"), nullptr);
    EXPECT_TRUE(data().getSendGiftLogs().empty());
    // The time 77 outlives the record, under a key made of the friend's id and a fixed ending.
    EXPECT_EQ(vela::VLUserDefault::sharedUserDefault()->getIntegerForKey("f1_friend_last_regard_time"), 77);

    data().setFriendInfo(player("f2"));
    // A status for someone who isn't a friend is dropped, which is why two replies give one post.
    for (const char* id : {"stranger", "f2"}) {
        pb::msg_updateOnlineStatus status;
        status.mutable_status()->set_charid(id);
        status.mutable_status()->set_online(true);
        vela::test::deliverReply(pb::UPDATE_ONLINE_STATUS, status);
    }
    EXPECT_EQ(posts.names(), Strings{"UpdateFriendList"});
    EXPECT_TRUE(data().getFriendInfo("f2")->online());

    pb::msg_updatePlayerInfo signature;
    signature.set_signiture("hi");
    vela::test::deliverReply(pb::IM_UPDATE_PLAYER_INFO, signature);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().signiture(), "hi");
    vela::test::deliverReply(pb::CHAT_FORBID_CHAT, nullptr);
    takeEvents();  // the blocking views of the deletions
    // Without a body there is no signature to store, and no alert is raised.
    vela::test::deliverReply(pb::IM_UPDATE_PLAYER_INFO, nullptr);
    EXPECT_EQ(takeEvents(), Strings{});
}

TEST_F(IMProxyTest, ChatIsCachedPostedAndSystemLinesAnnounced)
{
    std::vector<std::string> seen;
    vela::test::Watcher watcher("PostChatMessage", [&](vela::VLObject* object) {
        seen.push_back(reinterpret_cast<const pb::msg_chatMsg*>(object)->content());
    });
    // Percent signs in the text must come through untouched: used as a format, %s would read an
    // argument that was never passed.
    for (auto [type, content] : {std::pair{pb::WORLD, "0|hello %s %n"}, std::pair{pb::SYSTEM, "maintenance"}}) {
        pb::msg_chatMsg message;
        message.set_type(type);
        message.set_content(content);
        message.set_srccharname("%s%s");
        vela::test::deliverReply(pb::CHAT_MSG, message);
    }
    EXPECT_EQ(seen, (Strings{"0|hello %s %n", "maintenance"}));
    EXPECT_EQ(data().getCachedChatMessage().size(), 2u);
    // Both lines are cached and posted, yet just the SYSTEM one is announced.
    EXPECT_EQ(takeEvents(), Strings{"announce maintenance"});
    vela::test::deliverReply(pb::CHAT_MSG, nullptr);
    EXPECT_EQ(data().getCachedChatMessage().size(), 2u);
}

TEST_F(IMProxyTest, GiftsAndTheirBatch)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    pb::CharDef* self = PlayerInfoData::getInstance()->mutableCharDef();
    // One below the day's limit of 20: the first gift's success brings the count to 20, and the
    // second is turned down.
    self->set_sendgifttimes(19);
    data().setFriendInfo(player("f1"));

    // One gift left today: the second is refused.
    proxy().sendGiftReq("f1", 2);
    deliverResult(pb::SEND_GIFT, pb::msg_sendGiftRes(), 1);
    proxy().sendGiftReq("f1", 2);
    EXPECT_EQ(self->sendgifttimes(), 20);
    // The proxy itself refuses the second gift, so its alert comes without a "block" or an
    // "unblock".
    EXPECT_EQ(takeEvents(),
              (Strings{"block", "unblock", "alert SEND_POWER_ACTION_SUCCEED", "alert GIFT_PRESENT_FAILED"}));
    // The second envelope is not another gift but message 66, which sendBatchRequest also opens
    // with. In the gift's body 0a026631 is the friend "f1" and 1002 the 2 passed with him.
    EXPECT_EQ(peer.awaitLines("envelope", 2), (Strings{"envelope 20013 1 body=0a0266311002", "envelope 66 2 body="}));

    // Two gains and a gift over the day's limit: only the two requests
    // sent are waited for, the refusal stays silent, and the last reply, a
    // bodiless one, closes the batch.
    self->set_sendgifttimes(20);
    proxy().sendGainActionPower({"f1", "f2"}, {"f1"});
    EXPECT_EQ(proxy().pendingGiftReplies(), 2);
    EXPECT_EQ(takeEvents(), (Strings{"block", "block"}));
    // The gain needs a log from f1 to mark as gained.
    pb::SendGiftLogDef log;
    log.set_fromcharid("f1");
    log.set_tocharid("me");
    log.set_actionpower(2);
    log.set_time(1);
    data().setSendGiftLog(log);
    pb::msg_gainGiftRes gained;
    gained.set_fromcharid("f1");
    deliverResult(pb::GAIN_GIFT, std::move(gained), 1);
    EXPECT_TRUE(data().getSendGiftLogs()[0]->isgained());
    // One of two replies is in: the view is unblocked, but no result is told until the batch is
    // done.
    EXPECT_EQ(takeEvents(), Strings{"unblock"});
    // A reply without a body must still take the count from 1 to 0, or the closing alert would not
    // come.
    vela::test::deliverReply(pb::GAIN_GIFT, nullptr);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert ACTION_POWER_GAIN_SUCCESS_AND_SEND_POWER"}));
    EXPECT_EQ(proxy().pendingGiftReplies(), 0);
    // Envelopes 1 and 2 belong to the first part, so 3 and 4 are the two gains; the bytes 6632 at
    // the end spell "f2".
    EXPECT_EQ(peer.awaitLines("envelope", 4).back(), "envelope 20124 4 body=0a026632");

    // Outside a batch each result speaks for itself; a gain without its id marks nothing.
    vela::test::PostRecorder posts({"GainGiftSuccess"});
    deliverResult(pb::GAIN_GIFT, pb::msg_gainGiftRes(), 1);
    deliverResult(pb::GAIN_GIFT, pb::msg_gainGiftRes(), 2);
    deliverResult(pb::SEND_GIFT, pb::msg_sendGiftRes(), 3);
    EXPECT_TRUE(posts.posts.empty());
    // Result 2 of a gain raises the failure alert, while result 3 of a gift just unblocks.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock", "alert GAIN_POWER_ACTION_FAILD", "unblock"}));
    NetConnection::getInstance()->close();
}

TEST_F(IMProxyTest, GreetingsAndTheirLogs)
{
    data().setFriendInfo(player("f1"));
    IMData::presentPopularityToName = "%s%n";
    vela::test::loadKeysAsTexts(dataFiles, {"REGARD_SENT", "REGARD_REFUSED", "GAIN_FRIEND_REGARD_TIPS"});
    vela::test::PostRecorder posts({"UPDATE_FRIEND_REGARD_INFO", "UpdateFriendList"});
    pb::msg_friendGreetingLogs logs;
    // Logs alike in friend and time count as one, so the times 1, 1, 2 leave two logs.
    for (int time : {1, 1, 2}) {
        pb::FriendGreetingLog* log = logs.add_logs();
        log->set_friendcharid("f1");
        log->set_greetingtime(time);
    }
    vela::test::deliverReply(pb::FRIEND_GREETING_LOGS, logs);
    EXPECT_EQ(data().getFriendRegardLogs().size(), 2u);
    pb::msg_gainGreeting one;
    one.set_friendcharid("f1");
    vela::test::deliverReply(pb::GAIN_FRIEND_GREETING, one);
    EXPECT_TRUE(data().getFriendRegardLogs().empty()) << "the server collected both of the friend's greetings";
    vela::test::deliverReply(pb::FRIEND_GREETING_LOGS, logs);
    // Here a reply without a body is a success: it has no friend to name and clears the logs of
    // them all.
    vela::test::deliverReply(pb::GAIN_ALL_FRIEND_GREETING, nullptr);
    EXPECT_TRUE(data().getFriendRegardLogs().empty());
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert GAIN_FRIEND_REGARD_TIPS", "unblock"}));

    // For the stranger the reply just unblocks; for f1 it stores the time 99, posts
    // UpdateFriendList and alerts.
    for (const char* id : {"stranger", "f1"}) {
        pb::msg_friendGreeting given;
        given.set_friendcharid(id);
        given.set_greetingtime(99);
        vela::test::deliverReply(pb::FRIEND_GREETING, given);
    }
    EXPECT_EQ(data().getFriendInfo("f1")->lastsendactionpowertime(), 99);
    // The four regard posts come from the two log lists and the two gains; the list update is
    // f1's.
    EXPECT_EQ(posts.names(), (Strings{"UPDATE_FRIEND_REGARD_INFO", "UPDATE_FRIEND_REGARD_INFO",
                                      "UPDATE_FRIEND_REGARD_INFO", "UPDATE_FRIEND_REGARD_INFO", "UpdateFriendList"}));
    // Each answers a present, sent behind the blocking view; the name is an argument, never a format.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock", "alert REGARD_SENT"}));
    // A refused present names no friend.
    vela::test::deliverReply(pb::FRIEND_GREETING, pb::msg_friendGreeting());
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert REGARD_REFUSED"}));
    // This is a static member that the fixture doesn't set back by name, so it is cleared by hand.
    IMData::presentPopularityToName.clear();
}

TEST_F(IMProxyTest, RequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    data().setFriendInfo(player("f1"));
    proxy().sendBatchRequest();
    // The name isn't sent: the body 1007 is field 2 with the value 7 alone.
    proxy().sendFindPlayerReq("ignored", 7);
    // The flags are written even when false. The third argument goes into field 1, the second into
    // field 2 and an id, if there is one, into field 3: the first call gives 08001001, the second
    // 080110001a0172.
    proxy().sendProcessAddFriendRequestReq("", true, false);
    proxy().sendProcessAddFriendRequestReq("r", false, true);
    // Deleting someone who isn't a friend sends nothing; the single envelope 72 is for f1.
    proxy().sendDeleteFriendReq("stranger");
    proxy().sendDeleteFriendReq("f1");
    // CHAT is written as 0803 and carries the receiver's id and name in fields 7 and 10: 3a026631
    // is "f1" and 520446696e6e is "Finn". WORLD, 0801, leaves both out, so "Nobody" isn't sent.
    // The sender is in fields 2 and 3 and the text in field 8 of both.
    proxy().sendChatMessage(pb::CHAT, "0|x", "f1", "Finn");
    proxy().sendChatMessage(pb::WORLD, "0|y", "", "Nobody");
    const std::string prefix = "envelope ";
    // Eleven envelopes: five from the batch, one from the search, two answers, one deletion and
    // two chat lines. They arrive after the calls return, so the test waits for that count.
    Strings lines = peer.awaitLines("envelope", 11);
    EXPECT_EQ(lines,
              (Strings{"envelope 66 1 body=", "envelope 69 2 body=", "envelope 20014 3 body=", "envelope 20057 4 body=",
                       "envelope 74 5 body=", "envelope 70 6 body=1007", "envelope 71 7 body=08001001",
                       "envelope 71 8 body=080110001a0172", "envelope 72 9 body=0a026631",
                       "envelope 73 10 body=080312026d651a024d653a0266314203307c78520446696e6e",
                       "envelope 73 11 body=080112026d651a024d654203307c79"}));
    EXPECT_EQ(takeEvents(), (Strings{"block", "block", "block"}));
    NetConnection::getInstance()->close();
}

}  // namespace
