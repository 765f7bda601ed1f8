// Replies that break what the proxies take for granted of the game server:
// a missing body, an enumeration value out of range, a missing echo id, a
// push before its templates, a partial list. Each must leave the model as it
// was (the proxy logs and returns) and never crash.
#include "ActivityFixture.h"
#include "model/data/IMData.h"
#include "model/data/SignInData.h"
#include "model/data/TaskData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/IMProxy.h"
#include "model/proxy/SignInProxy.h"
#include "model/proxy/TaskProxy.h"
#include "pb/activity.pb.h"
#include "pb/gift.pb.h"
#include "pb/im.pb.h"
#include "pb/messageId.pb.h"
#include "pb/task.pb.h"

#include <optional>

namespace {

// A complete mail with its prize still unclaimed, so that a claim wrongly accepted would show in
// modelState. Even zero and false values are set, because a required field has to be present
// whatever its value.
pb::PlayerPrizeMailDef mail(const std::string& id)
{
    pb::PlayerPrizeMailDef def;
    def.set_mailid(id);
    def.set_title("t");
    def.set_content("c");
    def.set_fromname("f");
    pb::PrizeDef* prize = def.mutable_prize();
    // The setters share one signature, which lets the list hold them as member pointers. Gold is
    // set apart because it is the one prize that is not zero.
    for (auto set : {&pb::PrizeDef::set_prizeexp, &pb::PrizeDef::set_prizemoney, &pb::PrizeDef::set_prizevoucher,
                     &pb::PrizeDef::set_prizeactionpoint}) {
        (prize->*set)(0);
    }
    prize->set_prizegold(10);
    def.set_isread(false);
    def.set_isgainprize(false);
    def.set_sendtime(1);
    return def;
}

pb::ImPlayerInfo friendInfo(const std::string& id)
{
    pb::ImPlayerInfo info;
    info.set_charid(id);
    info.set_charname(id);
    info.set_gender(pb::BOY);
    info.set_level(3);
    info.set_online(false);
    return info;
}

// Accomplished but not yet rewarded: the state in which a prize reply could take effect.
pb::CharacterTaskDef task(const std::string& id)
{
    pb::CharacterTaskDef def;
    def.set_taskid(id);
    def.set_taskitemid(2001);
    def.set_accomplishcount(0);
    def.set_isnewtask(false);
    def.set_isaccomplished(true);
    def.set_isgainedrewards(false);
    def.set_createtime("");
    return def;
}

template <typename Message>
std::string bytesOf(const Message& message)
{
    // Serializes without the check for required fields, so a message that lacks its id can still
    // be turned into bytes and delivered.
    return message.SerializePartialAsString();
}

// Field 1 as a varint of 99: a result code that no reply declares.
const std::string kResultOutOfRange = "\x08\x63";

// One reply and the label that names it when a check fails. The optional keeps a missing body
// apart from an empty one.
struct BrokenReply {
    const char* what;
    int msgId;
    std::optional<std::string> body;  // none: an envelope without a body
};

class BrokenRepliesTest : public vela::test::ActivityFixture {
protected:
    void SetUp() override
    {
        ActivityFixture::SetUp();
        // The data singletons are dropped before the proxies are created, so nothing from an
        // earlier test remains in the state compared below.
        IMData::destroyInstance();
        TaskData::destroyInstance();
        SignInData::destroyInstance();
        proxy().init();
        // The returned pointers are not needed: the calls create the proxies before the replies
        // are delivered.
        IMProxy::getInstance();
        TaskProxy::getInstance();
        SignInProxy::getInstance();
        AlertProxy::getInstance()->setTaskRemindOn(false);

        // Two mails, two friends and one task give the broken replies something to damage. With an
        // empty model, a wrong deletion would go unnoticed.
        pb::msg_getPrizeMailListRes mails;
        *mails.add_maillist() = mail("a");
        *mails.add_maillist() = mail("b");
        vela::test::deliverReply(pb::GET_PRIZE_MAIL_LIST, mails);
        pb::msg_friendList friends;
        *friends.add_friends() = friendInfo("f1");
        *friends.add_friends() = friendInfo("f2");
        vela::test::deliverReply(pb::FRIEND_LIST, friends);
        TaskData::getInstance()->setCharacterTask(task("t"));
    }
    void TearDown() override
    {
        // The proxies go before the data they work on, and the base fixture, set up first, is torn
        // down last.
        IMProxy::destroyInstance();
        TaskProxy::destroyInstance();
        SignInProxy::destroyInstance();
        AlertProxy::destroyInstance();
        IMData::destroyInstance();
        TaskData::destroyInstance();
        SignInData::destroyInstance();
        ActivityFixture::TearDown();
    }
    // What the replies below could change, in one line.
    std::string modelState()
    {
        std::string state = "mails";
        for (const auto& [id, held] : proxy().m_prizeMails) {
            // A plus sign marks a claimed mail, so a claim changes the text even though the mail
            // stays in the list.
            state += " " + id + (held.isgainprize() ? "+" : "");
        }
        state += "; friends";
        for (const pb::ImPlayerInfo* info : IMData::getInstance()->getFriends()) {
            state += " " + info->charid();
        }
        // Needs the task t that SetUp stored, as the result is used without a check.
        state += "; task gained " + std::to_string(TaskData::getInstance()->getCharacterTask("t")->isgainedrewards());
        state += "; signed in " + std::to_string(SignInData::getInstance()->isTodayPrizeGained());
        state += "; activity 5 " + std::to_string(proxy().getActivity(5) != nullptr);
        return state;
    }
};

TEST_F(BrokenRepliesTest, LeaveTheModelAsItWas)
{
    // These replies report success but lack the id they refer to. With a failure result the proxy
    // would have no reason to change the model, and the missing id would not be put to the test.
    pb::msg_gainMailPrizeRes mailClaimed;
    mailClaimed.set_result(pb::msg_gainMailPrizeRes::SUCCEED);
    pb::msg_gainTaskPrizeRes taskGained;
    taskGained.set_result(pb::msg_gainTaskPrizeRes::SUCCEED);
    pb::msg_delFriendRes unfriended;
    unfriended.set_res(pb::msg_delFriendRes::OK);
    pb::msg_gainGiftRes giftGained;
    giftGained.set_res(pb::msg_gainGiftRes::OK);
    // Activity 5 has no template here, so this progress has nothing to apply to and must not
    // create the activity.
    pb::msg_updatePlayerActivityRes progress;
    progress.set_templateid(5);
    progress.set_currentvalue(6);
    // Lists b alone while a and b are held: a must survive a list that does not name it.
    pb::msg_getPrizeMailListRes someMails;
    *someMails.add_maillist() = mail("b");

    const BrokenReply cases[] = {
        {"a mail claim without body", pb::GAIN_MAIL_PRIZE, std::nullopt},
        {"a task prize without body", pb::GAIN_TASK_PRIZE, std::nullopt},
        {"a friend deletion without body", pb::DEL_FRIEND, std::nullopt},
        {"a sign-in result without body", pb::GAIN_SIGN_IN_PRIZE, std::nullopt},
        {"a sign-in result out of range", pb::GAIN_SIGN_IN_PRIZE, kResultOutOfRange},
        {"a mail claim result out of range", pb::GAIN_MAIL_PRIZE, kResultOutOfRange},
        {"a task prize result out of range", pb::GAIN_TASK_PRIZE, kResultOutOfRange + "\x12\x01t"},
        {"a mail claim without its mail id", pb::GAIN_MAIL_PRIZE, bytesOf(mailClaimed)},
        {"a task prize without its task id", pb::GAIN_TASK_PRIZE, bytesOf(taskGained)},
        {"a friend deletion without its friend", pb::DEL_FRIEND, bytesOf(unfriended)},
        {"a gift gained without its sender", pb::GAIN_GIFT, bytesOf(giftGained)},
        {"a progress push before its activity's template", pb::UPDATE_PLAYER_ACTIVITY, bytesOf(progress)},
        {"a partial mail list", pb::GET_PRIZE_MAIL_LIST, bytesOf(someMails)},
    };
    const std::string before = modelState();
    // Checks the starting state itself. If the replies in SetUp had not arrived, the comparisons
    // below would pass without proving anything.
    EXPECT_EQ(before, "mails a b; friends f1 f2; task gained 0; signed in 0; activity 5 0");
    for (const BrokenReply& broken : cases) {
        SCOPED_TRACE(broken.what);
        // All cases run on the same model without a reset, so a change made by one reply also
        // fails the cases after it; the first failing label is the one to look at.
        vela::test::deliverReply(broken.msgId, broken.body ? &*broken.body : nullptr);
        EXPECT_EQ(modelState(), before);
    }
}

}  // namespace
