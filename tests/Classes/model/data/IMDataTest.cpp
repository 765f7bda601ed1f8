#include "model/data/IMData.h"

#include "model/data/PlayerInfoData.h"
#include "model/data/SocialMarks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

pb::ImPlayerInfo player(const std::string& id, bool online = false)
{
    pb::ImPlayerInfo info;
    info.set_charid(id);
    info.set_charname("name of " + id);
    info.set_gender(pb::BOY);
    info.set_level(1);
    if (online) {
        info.set_online(true);
    }
    return info;
}

pb::msg_chatMsg chat(pb::ChatType type, const std::string& content, const char* dst = nullptr)
{
    pb::msg_chatMsg message;
    message.set_type(type);
    message.set_content(content);
    if (dst) {
        message.set_dstcharid(dst);
    }
    return message;
}

pb::SendGiftLogDef gift(const std::string& from, const std::string& to, int power, bool gained = false)
{
    pb::SendGiftLogDef log;
    log.set_fromcharid(from);
    log.set_tocharid(to);
    log.set_actionpower(power);
    log.set_time(power * 10);
    log.set_isgained(gained);
    return log;
}

template <typename Records>
Strings idsOf(const Records& records)
{
    Strings ids;
    for (const auto* record : records) {
        ids.push_back(record->charid());
    }
    return ids;
}

// Counts the friend marks raised.
class CountedMarks : public SocialMarks {
public:
    void raiseFriendMark() override { ++raised; }
    int raised = 0;
};

class IMDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        IMData::destroyInstance();
        SocialMarks::install(&marks);
        PlayerInfoData::getInstance()->mutableCharDef()->set_charid("me");
    }
    void TearDown() override
    {
        SocialMarks::install(nullptr);
        IMData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
    }

    IMData& data() { return *IMData::getInstance(); }
    CountedMarks marks;
};

TEST_F(IMDataTest, FriendsAndRequestsByIdInByteOrder)
{
    data().setFriendInfo(player("b", true));
    data().setFriendInfo(player("a"));
    data().setFriendInfo(player("B"));
    pb::ImPlayerInfo renamed = player("a", true);
    renamed.set_charname("new");
    data().setFriendInfo(renamed);
    EXPECT_EQ(idsOf(data().getFriends()), (Strings{"B", "a", "b"}));
    EXPECT_EQ(data().getFriendInfo("a")->charname(), "new");
    EXPECT_EQ(idsOf(data().getOnlineFriends()), (Strings{"a", "b"}));
    EXPECT_EQ(data().getFriendInfo("x"), nullptr);
    EXPECT_TRUE(data().isMyFriend("B"));
    EXPECT_TRUE(data().isMyFriend("me"));
    EXPECT_FALSE(data().isMyFriend("x"));
    data().removeFriend("b");
    data().removeFriend("x");
    EXPECT_EQ(idsOf(data().getFriends()), (Strings{"B", "a"}));
    EXPECT_EQ(marks.raised, 0);

    data().setFriendRequestInfo(player("r2"));
    data().setFriendRequestInfo(player("r1"));
    EXPECT_EQ(idsOf(data().getFriendRequests()), (Strings{"r1", "r2"}));
    EXPECT_EQ(marks.raised, 2);
    data().removeFriendRequest(false, "unknown");  // still raises the mark
    data().removeFriendRequest(false, "r1");
    EXPECT_EQ(marks.raised, 4);
    EXPECT_EQ(data().getRequestFriendInfo("r1"), nullptr);
    data().removeFriendRequest(true, "ignored");
    EXPECT_TRUE(data().getFriendRequests().empty());
    EXPECT_EQ(marks.raised, 4);
}

TEST_F(IMDataTest, TheChatCacheKeepsTheLastFortyAndMarksPrivateMessagesToThePlayer)
{
    for (int i = 1; i <= 41; ++i) {
        data().cacheChatMessage(chat(i % 2 ? pb::WORLD : pb::ALL, std::to_string(i)));
    }
    std::vector<const pb::msg_chatMsg*> cached = data().getCachedChatMessage();
    ASSERT_EQ(cached.size(), 40u);
    EXPECT_EQ(cached.front()->content(), "2");
    EXPECT_EQ(cached.back()->content(), "41");
    EXPECT_EQ(data().getCachedChatMessageByType(pb::ALL).size(), 20u);
    EXPECT_EQ(data().getCachedChatMessageByType(pb::SYSTEM).size(), 0u);

    const pb::msg_chatMsg unmarked[] = {chat(pb::CHAT, "current"), chat(pb::CHAT, "other", "you"),
                                        chat(pb::WORLD, "world", "me")};
    for (const pb::msg_chatMsg& message : unmarked) {
        data().cacheChatMessage(message);
        EXPECT_FALSE(IMData::hasNewPrivateChatMessage) << message.content();
    }
    data().cacheChatMessage(chat(pb::CHAT, "private", "me"));
    EXPECT_TRUE(IMData::hasNewPrivateChatMessage);
}

TEST_F(IMDataTest, GiftLogsMergeBySenderAndReceiver)
{
    data().setFriendInfo(player("f1"));
    data().setSendGiftLog(gift("f1", "me", 2));
    data().setSendGiftLog(gift("stranger", "me", 2));
    data().setSendGiftLog(gift("f1", "other", 3));
    data().setSendGiftLog(gift("f1", "me", 5, false));
    std::vector<pb::SendGiftLogDef*> logs = data().getSendGiftLogs();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0]->actionpower(), 5);
    EXPECT_EQ(logs[0]->time(), 50);
    EXPECT_EQ(logs[2]->tocharid(), "other");
    EXPECT_EQ(marks.raised, 4);
    // Once per ungained log of a friend; the stranger is skipped.
    EXPECT_EQ(idsOf(data().getGainGiftFriends()), (Strings{"f1", "f1"}));
    EXPECT_EQ(data().getSendGiftLogByCharId("f1"), logs[0]);

    data().setSendGiftLog(gift("f1", "me", 5, true));
    data().setSendGiftLog(gift("f1", "other", 3, true));
    EXPECT_TRUE(data().getGainGiftFriends().empty());
    data().removeGainedGiftInfo();
    ASSERT_EQ(data().getSendGiftLogs().size(), 1u);
    EXPECT_EQ(data().getSendGiftLogs()[0]->fromcharid(), "stranger");
    data().removeGainGiftInfo("stranger");
    EXPECT_TRUE(data().getSendGiftLogs().empty());
    EXPECT_EQ(marks.raised, 8);
}

TEST_F(IMDataTest, GreetingsRecentPartnersAndRecommendedPlayers)
{
    auto greeting = [](const std::string& id, int64_t time) {
        pb::FriendGreetingLog log;
        log.set_friendcharid(id);
        log.set_greetingtime(time);
        return log;
    };
    data().setFriendRegardLog(greeting("f", 1));
    data().setFriendRegardLog(greeting("f", 1));
    data().setFriendRegardLog(greeting("g", 3));
    data().setFriendRegardLog(greeting("f", 2));
    ASSERT_EQ(data().getFriendRegardLogs().size(), 3u);
    data().removeFriendRegardLog("f");
    ASSERT_EQ(data().getFriendRegardLogs().size(), 1u) << "both of f's, the other friend's kept";
    EXPECT_EQ(data().getFriendRegardLogs()[0]->friendcharid(), "g");
    data().removeAllFriendRegardLog();
    EXPECT_TRUE(data().getFriendRegardLogs().empty());
    EXPECT_EQ(marks.raised, 0);

    data().pushRecentPrivateChatObject("p", "first");
    data().pushRecentPrivateChatObject("q", "Q");
    data().pushRecentPrivateChatObject("p", "second");
    std::vector<const ChatObjectData*> partners = data().getRecentPrivateChatObjects();
    ASSERT_EQ(partners.size(), 2u);
    EXPECT_EQ(partners[0]->charName, "first");

    data().setRecommendFriendInfo(player("x"));
    data().setRecommendFriendInfo(player("y"));
    EXPECT_EQ(data().getRecommendFriendInfo().size(), 2u);
    EXPECT_EQ(data().getRecommendFriendInfo("y")->charid(), "y");
    data().clearRecommendFriend();
    EXPECT_EQ(data().getRecommendFriendInfo("y"), nullptr);
}

}  // namespace
