/*
 * Sends the character's task requests and turns the replies into changes of TaskData, each
 * followed by a SocialNotices post. The constructor ties three message ids to their handlers, and
 * each handler parses the body first and leaves the tasks as they are when that fails. A request
 * that shows the blocking view relies on the handler of its reply to hide it again, while the
 * accomplishment handler leaves that view alone.
 */
#include "model/proxy/TaskProxy.h"

#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/SocialNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TaskData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "pb/task.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

namespace {

// The tasks whose prize is written to the log.
bool logged(int taskItemId)
{
    // Both ends count: 2000 and 2002 are logged, 1999 and 2003 are not.
    return taskItemId >= 2000 && taskItemId <= 2002;
}

void remindTasks()
{
    AlertProxy::getInstance()->setTaskRemindOn(true);
}

}  // namespace

TaskProxy::TaskProxy()
{
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::CHARACTER_TASK, VL_CALLFUNCO_SELECTOR(TaskProxy::onGetCharacterTaskRes)},
                  {pb::ACCOMPLISH_TASK, VL_CALLFUNCO_SELECTOR(TaskProxy::onAccomplishTaskRes)},
                  {pb::GAIN_TASK_PRIZE, VL_CALLFUNCO_SELECTOR(TaskProxy::onGainTaskPrizeRes)},
              });
}

void TaskProxy::sendBatchRequest()
{
    // The reply arrives in onGetCharacterTaskRes, which closes the view opened here.
    sendRefreshRequest();
    ModelViews::current().showBlockingView();
}

void TaskProxy::sendRefreshRequest()
{
    NetConnection::getInstance()->sendMessage(pb::CHARACTER_TASK);
}

void TaskProxy::sendGainTaskPrizeReq(const std::string& taskId, int chosenTemplateId)
{
    const pb::CharacterTaskDef* task = TaskData::getInstance()->getCharacterTask(taskId);
    // Leaving here sends nothing and shows no blocking view; a view shown without a request would
    // wait for a reply that never comes.
    if (!task || !task->isaccomplished()) {
        return;
    }
    pb::msg_gainTaskPrizeReq request;
    request.set_taskid(taskId);
    // 0 means that no choice was made, and the optional field then stays unset.
    if (chosenTemplateId != 0) {
        request.set_templateidifoptional(chosenTemplateId);
    }
    NetConnection::getInstance()->sendMessage(pb::GAIN_TASK_PRIZE, request);
    ModelViews::current().showBlockingView();
}

void TaskProxy::onGetCharacterTaskRes(vela::VLObject* object)
{
    // Hidden before the body is parsed, so that an unreadable reply still frees the screen.
    ModelViews::current().hideBlockingView();
    pb::msg_characterTask reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_characterTask")) {
        return;
    }
    remindTasks();
    for (const pb::CharacterTaskDef& task : reply.tasks()) {
        TaskData::getInstance()->setCharacterTask(task);
    }
    // Posted once after the loop, when all tasks of the reply have been handed to TaskData.
    SocialNotices::kUpdateTaskInfo.post();
}

void TaskProxy::onAccomplishTaskRes(vela::VLObject* object)
{
    pb::msg_accomplishTask reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_accomplishTask")) {
        return;
    }
    remindTasks();
    pb::CharacterTaskDef* task = TaskData::getInstance()->getCharacterTask(reply.taskid());
    VL_RETURN_IF(!task, , "no task %s", reply.taskid().c_str());
    // The flag is set through the pointer that TaskData gave out; there is no second call to
    // setCharacterTask.
    task->set_isaccomplished(true);
    SocialNotices::kUpdateTaskInfo.post();
}

void TaskProxy::onGainTaskPrizeRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_gainTaskPrizeRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_gainTaskPrizeRes")) {
        return;
    }
    // A full bag and a failure both post the notice for the prize button, but only the full bag
    // shows an alert. Neither reaches the reminder or the task's flags.
    if (reply.result() == pb::msg_gainTaskPrizeRes::BAG_FULL) {
        ProxyReplies::showAlertOf("BAG_FULL");
        SocialNotices::kEnableGainTaskPrizeButtonTouch.post();
        return;
    }
    if (reply.result() == pb::msg_gainTaskPrizeRes::FAILED) {
        SocialNotices::kEnableGainTaskPrizeButtonTouch.post();
        return;
    }
    if (reply.result() != pb::msg_gainTaskPrizeRes::SUCCEED) {
        return;
    }
    remindTasks();
    const std::string& name = PlayerInfoData::getInstance()->getCharDef().charname();
    pb::CharacterTaskDef* task = TaskData::getInstance()->getCharacterTask(reply.taskid());
    if (task) {
        // Set before the notices below go out, so that the task they concern already counts as
        // claimed.
        task->set_isgainedrewards(true);
        SocialNotices::kRemoveTaskItemInTaskPanel.post(task);
        // Task item 2001 gives the keyword "GAIN_TASK_PRIZE_2001". The text passed on below points
        // into this string, which lives only to the end of the block.
        const std::string keyword = "GAIN_TASK_PRIZE_" + std::to_string(task->taskitemid());
        ModelNotices::kCheckGuideConditionWithKeyword.post(keyword.c_str());
        if (logged(task->taskitemid())) {
            vela::VLLog("TaskProxy::onGainTaskPrizeRes---->cname:%s taskItemId:%d", name.c_str(), task->taskitemid());
        }
    } else {
        vela::VLLog("TaskProxy::onGainTaskPrizeRes---->cname:%s taskId:%s, task:%p", name.c_str(),
                    reply.taskid().c_str(), static_cast<void*>(task));
    }
    SocialNotices::kUpdateTaskInfo.post();
}
