/*
 * Drives TaskProxy from both of its sides. Server replies are handed in with deliverReply and
 * judged by their effect on TaskData, on the AlertProxy reminder, on the recorded posts and on
 * eventLog. Requests are sent over a real connection to a GamePeer and compared as the lines it
 * received. The proxies and data are shared instances, so the fixture destroys them around each
 * test, and the checks count just that test's own steps.
 */
#include "model/proxy/TaskProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/data/TaskData.h"
#include "model/proxy/AlertProxy.h"
#include "pb/messageId.pb.h"
#include "pb/task.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Varies the id, the item and the accomplished flag; the reward starts as not gained, so a later
// true must come from a reply.
pb::CharacterTaskDef task(const std::string& id, int item, bool accomplished)
{
    pb::CharacterTaskDef def;
    def.set_taskid(id);
    def.set_taskitemid(item);
    def.set_accomplishcount(0);
    def.set_isnewtask(false);
    def.set_isaccomplished(accomplished);
    def.set_isgainedrewards(false);
    def.set_createtime("");
    return def;
}

class TaskProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Instances left over from an earlier test would bring their tasks along, so they go
        // before new ones are made.
        TaskProxy::destroyInstance();
        TaskData::destroyInstance();
        // Called for its effect, not its result: two of the tests deliver replies without ever
        // asking for the proxy themselves.
        TaskProxy::getInstance();
        vela::test::loadKeysAsTexts(dataFiles, {"BAG_FULL"});
        // Starts the reminder off so that finding it on later proves that a reply switched it.
        AlertProxy::getInstance()->setTaskRemindOn(false);
    }
    void TearDown() override
    {
        TaskProxy::destroyInstance();
        TaskData::destroyInstance();
        AlertProxy::destroyInstance();
        LanguageManager::clearForTesting();
    }
    Strings takeEvents()
    {
        // Swapping empties eventLog, so each call returns just the events since the previous one.
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    void deliverGain(int result, const std::string& taskId)
    {
        pb::msg_gainTaskPrizeRes reply;
        reply.set_result(static_cast<pb::msg_gainTaskPrizeRes::ResultType>(result));
        reply.set_taskid(taskId);
        vela::test::deliverReply(pb::GAIN_TASK_PRIZE, reply);
    }

    vela::test::DataFiles dataFiles{false};
    // Must stay declared before views, which is constructed from it.
    Strings eventLog;
    vela::test::RecordedViews views{eventLog};
};

TEST_F(TaskProxyTest, TasksArriveAndAreAccomplished)
{
    vela::test::PostRecorder posts({"UpdateTaskInfo"});
    pb::msg_characterTask tasks;
    *tasks.add_tasks() = task("a", 2000, false);
    vela::test::deliverReply(pb::CHARACTER_TASK, tasks);
    EXPECT_TRUE(AlertProxy::getInstance()->isTaskRemindOn());
    pb::msg_accomplishTask done;
    done.set_taskid("unknown");
    vela::test::deliverReply(pb::ACCOMPLISH_TASK, done);
    done.set_taskid("a");
    vela::test::deliverReply(pb::ACCOMPLISH_TASK, done);
    EXPECT_TRUE(TaskData::getInstance()->getCharacterTask("a")->isaccomplished());
    // Three replies have arrived by now, but two posts are expected, so one of them must pass
    // without a post.
    EXPECT_EQ(posts.posts.size(), 2u);

    // Switched off again first, so that a reminder raised by the empty replies below would show.
    AlertProxy::getInstance()->setTaskRemindOn(false);
    vela::test::deliverReply(pb::CHARACTER_TASK, nullptr);
    vela::test::deliverReply(pb::ACCOMPLISH_TASK, nullptr);
    EXPECT_EQ(posts.posts.size(), 2u);
    EXPECT_FALSE(AlertProxy::getInstance()->isTaskRemindOn());
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock"}));
}

TEST_F(TaskProxyTest, PrizeReplies)
{
    TaskData::getInstance()->setCharacterTask(task("a", 2001, true));
    vela::test::PostRecorder posts({"UpdateTaskInfo", "REMOVE_TASK_ITEM_IN_TASK_PANEL",
                                    "ENABLE_GAIN_TASK_PRIZE_BUTTON_TOUCH", "CHECK_GUIDE_CONDITION_WITH_KEYWORD"});
    std::string keyword;
    vela::test::Watcher watcher("CHECK_GUIDE_CONDITION_WITH_KEYWORD",
                                [&](vela::VLObject* object) { keyword = reinterpret_cast<const char*>(object); });
    // Both refusals enable the button again and unblock, but just one of them raises the alert.
    deliverGain(3, "a");
    deliverGain(2, "a");
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert BAG_FULL", "unblock"}));
    EXPECT_EQ(posts.names(), (Strings{"ENABLE_GAIN_TASK_PRIZE_BUTTON_TOUCH", "ENABLE_GAIN_TASK_PRIZE_BUTTON_TOUCH"}));
    posts.posts.clear();

    deliverGain(1, "a");
    EXPECT_TRUE(TaskData::getInstance()->getCharacterTask("a")->isgainedrewards());
    EXPECT_EQ(posts.names(),
              (Strings{"REMOVE_TASK_ITEM_IN_TASK_PANEL", "CHECK_GUIDE_CONDITION_WITH_KEYWORD", "UpdateTaskInfo"}));
    // Compares addresses: the post must carry the record held by TaskData, not a copy of it.
    EXPECT_EQ(posts.posts[0].object, reinterpret_cast<vela::VLObject*>(TaskData::getInstance()->getCharacterTask("a")));
    // The keyword ends in the task's item id, 2001 here, not in its task id "a".
    EXPECT_EQ(keyword, "GAIN_TASK_PRIZE_2001");
    posts.posts.clear();
    deliverGain(1, "unknown");  // logged, and the panel still refreshes
    EXPECT_EQ(posts.names(), Strings{"UpdateTaskInfo"});
}

TEST_F(TaskProxyTest, RequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    TaskData::getInstance()->setCharacterTask(task("a", 1, true));
    TaskData::getInstance()->setCharacterTask(task("b", 1, false));
    TaskProxy* proxy = TaskProxy::getInstance();
    proxy->sendBatchRequest();
    proxy->sendGainTaskPrizeReq("b", 0);  // not accomplished
    proxy->sendGainTaskPrizeReq("z", 0);  // not the character's
    proxy->sendGainTaskPrizeReq("a", 0);
    proxy->sendGainTaskPrizeReq("a", 9);
    // Five calls give three envelopes: the requests for "b" and "z" are dropped before sending and
    // use up no sequence number, so the numbers run 1, 2, 3. A second argument of 0 leaves just
    // the id in the body, while 9 adds two bytes.
    EXPECT_EQ(peer.awaitLines("envelope", 3),
              (Strings{"envelope 132 1 body=", "envelope 133 2 body=0a0161", "envelope 133 3 body=0a01611009"}));
    EXPECT_EQ(takeEvents(), (Strings{"block", "block", "block"}));
    // The peer is local to this test while the connection is shared, so it is closed before the
    // peer goes away.
    NetConnection::getInstance()->close();
}

}  // namespace
