/*
 * Follows prize mails, exchange codes and their requests through the activity proxy. Delivered
 * mail lists are merged by mail id, and a successful claim takes its mail out, shows the prize and
 * posts the id. Most replies are delivered without a request before them; the last test connects
 * to a peer to compare what is sent. View lines and notices are taken or cleared between steps, so
 * the order of the checks matters.
 */
#include "ActivityFixture.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "cocoa/VLString.h"
#include "pb/messageId.pb.h"

namespace {

using Strings = std::vector<std::string>;

// The arena experience of 4 means that even a mail with no gold has something to gain. A prize id
// of 0 leaves the field unset.
pb::PlayerPrizeMailDef mail(const std::string& id, int gold, int prizeId = 0)
{
    pb::PlayerPrizeMailDef def;
    def.set_mailid(id);
    def.set_title("t");
    def.set_content("c");
    def.set_fromname("f");
    pb::PrizeDef* prize = def.mutable_prize();
    prize->set_prizeexp(0);
    prize->set_prizegold(gold);
    prize->set_prizemoney(0);
    prize->set_prizevoucher(0);
    prize->set_prizeactionpoint(0);
    prize->set_prizeranksportsexp(4);
    def.set_isread(false);
    def.set_isgainprize(false);
    def.set_sendtime(1);
    if (prizeId) {
        def.set_prizeid(prizeId);
    }
    return def;
}

class ActivityProxyMailsTest : public vela::test::ActivityFixture {
protected:
    void SetUp() override
    {
        ActivityFixture::SetUp();
        proxy().init();
    }
    void deliverMails(std::initializer_list<pb::PlayerPrizeMailDef> mails)
    {
        pb::msg_getPrizeMailListRes reply;
        for (const pb::PlayerPrizeMailDef& def : mails) {
            *reply.add_maillist() = def;
        }
        vela::test::deliverReply(pb::GET_PRIZE_MAIL_LIST, reply);
    }
    // A null mailId leaves the field out of the reply, which is not the same as an unknown id.
    void deliverClaim(int result, const char* mailId)
    {
        pb::msg_gainMailPrizeRes reply;
        reply.set_result(static_cast<pb::msg_gainMailPrizeRes::ResultType>(result));
        if (mailId) {
            reply.set_mailid(mailId);
        }
        vela::test::deliverReply(pb::GAIN_MAIL_PRIZE, reply);
    }
};

TEST_F(ActivityProxyMailsTest, MailsMergeByIdAndClaimsRemoveThem)
{
    vela::test::PostRecorder posts({"ActivityNewPrizeMail", "ActivityGainMailPrize"});
    deliverMails({mail("a", 0), mail("b", 10, 1002)});
    // "b" is replaced by the newer copy with 20 gold; "a" is absent from this second list and
    // stays, because a list adds to the map and does not replace it.
    deliverMails({mail("b", 20, 1002)});
    EXPECT_EQ(posts.names(), (Strings{"ActivityNewPrizeMail", "ActivityNewPrizeMail"}));
    ASSERT_EQ(proxy().m_prizeMails.size(), 2u);
    EXPECT_EQ(proxy().m_prizeMails.at("b").prize().prizegold(), 20);
    EXPECT_EQ(proxy().getPrizeMailByPrizeId(1002), &proxy().m_prizeMails.at("b"));
    EXPECT_EQ(proxy().getPrizeMailByPrizeId(0), nullptr);  // "a" has no prize id
    EXPECT_TRUE(proxy().isCanGainPrizeMail());             // "a" carries arena experience, "b" gold
    posts.posts.clear();

    // Result 3 is a full bag and 2 a failure, and both keep the mail. A success with an unknown
    // id, no id or no body just lifts the block, so each of the five replies gives one "unblock".
    deliverClaim(3, "b");
    deliverClaim(2, "b");
    deliverClaim(1, "unknown");
    deliverClaim(1, nullptr);
    vela::test::deliverReply(pb::GAIN_MAIL_PRIZE, nullptr);
    EXPECT_EQ(takeEvents(),
              (Strings{"unblock", "alert BAG_FULL", "unblock", "alert GAIN_FAILED", "unblock", "unblock", "unblock"}));
    EXPECT_TRUE(posts.posts.empty());
    deliverClaim(1, "b");
    // The parts of the prize that are 0 get no entry in the drop.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "drop goldx20 arenax4"}));
    ASSERT_EQ(posts.names(), Strings{"ActivityGainMailPrize"});
    EXPECT_EQ(dynamic_cast<vela::VLString*>(posts.posts[0].object)->getCString(), std::string("b"));
    EXPECT_EQ(proxy().getPrizeMailByPrizeId(1002), nullptr);

    // A mail of nothing at all never counts.
    pb::PlayerPrizeMailDef empty = mail("c", 0);
    empty.mutable_prize()->clear_prizeranksportsexp();
    // "a" still carries arena experience and would make the answer true.
    proxy().m_prizeMails.erase("a");
    deliverMails({empty});
    EXPECT_FALSE(proxy().isCanGainPrizeMail());
}

TEST_F(ActivityProxyMailsTest, ExchangeCodesShowTheirResult)
{
    vela::test::PostRecorder posts({"ActivityExchangeCDKeySucceed"});
    // A null text means that no alert is expected, as for the success.
    const std::pair<int, const char*> cases[] = {{1, nullptr},
                                                 {2, "alert CDKEY_FAILED"},
                                                 {3, "alert CDKEY_EXPIRE"},
                                                 {4, "alert CDKEY_NOT_EXIST"},
                                                 {5, "alert CDKEY_ALREADY_EXCHANGED_SAME_TYPE"}};
    for (auto [result, alert] : cases) {
        pb::msg_exchangeCDKeyRes reply;
        reply.set_result(static_cast<pb::msg_exchangeCDKeyRes::ResultType>(result));
        vela::test::deliverReply(pb::EXCHANGE_CDKEY, reply);
        EXPECT_EQ(takeEvents(), alert ? Strings{alert} : Strings{}) << result;
    }
    vela::test::deliverReply(pb::EXCHANGE_CDKEY, nullptr);
    EXPECT_EQ(takeEvents(), Strings{});
    // Six replies post once, for result 1.
    EXPECT_EQ(posts.posts.size(), 1u);
}

TEST_F(ActivityProxyMailsTest, RequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    deliverMails({mail("a", 1)});
    proxy().sendReadMailMsg("a");
    // The mail is marked read when the request is sent, with no reply awaited. "z" is not held,
    // yet its request still goes out.
    EXPECT_TRUE(proxy().m_prizeMails.at("a").isread());
    proxy().sendReadMailMsg("z");
    proxy().sendGainMailPrizeMsg("a");
    proxy().sendExchangeCDKeyMsg("K");
    EXPECT_EQ(peer.awaitLines("envelope", 4),
              (Strings{"envelope 20021 1 body=0a0161", "envelope 20021 2 body=0a017a", "envelope 20022 3 body=0a0161",
                       "envelope 20023 4 body=0a014b"}));
    // Four requests raise one block; it is the replies to mail claims that lift one.
    EXPECT_EQ(takeEvents(), Strings{"block"});
    NetConnection::getInstance()->close();
}

}  // namespace
