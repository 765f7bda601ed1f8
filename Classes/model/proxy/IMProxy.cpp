/*
 * Sends the social requests to the game server and turns its replies into changes of IMData and
 * the player's own CharDef, followed by notices and alerts. The constructor binds message ids to
 * handlers, so a reply is matched by its id and not by the call that caused it. Requests sent
 * through sendBlocking raise the blocking view, and their handlers lower it before they read the
 * body. The action-power gifts share `giftRepliesPending` and `batching`: sendGainActionPower
 * counts its requests, alertOutsideBatch mutes the single alerts meanwhile, and countBatchReply
 * shows one alert at the last reply.
 */
#include "model/proxy/IMProxy.h"

#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "manager/LanguageManager.h"
#include "model/ModelViews.h"
#include "model/PopupNotices.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/gift.pb.h"
#include "pb/messageId.pb.h"
#include "pb/replay.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"
#include "support/user_default/VLUserDefault.h"

namespace {

// The friend page "RefreshFriendList" opens after requests were answered.
constexpr int kRequestsPage = 3;

// Refusals of onProcessAddFriendRequestRes and their language keys. OK has no row because the
// handler deals with it separately.
constexpr ProxyReplies::ResultAlert kProcessAlerts[] = {
    {pb::msg_processAddFriendRequestsRes::EXCEED_FRIEND_MAX_LIMIT, "FRIEND_ARRIVE_LIMIT"},
    {pb::msg_processAddFriendRequestsRes::FAILED, "FRIEND_REQUEST_PROCESS_FAILED"},
};

NetConnection* connection()
{
    return NetConnection::getInstance();
}

// Any message id sent through here needs a reply handler that calls hideBlockingView, or the view
// stays up after the answer.
void sendBlocking(int msgId, const google::protobuf::Message& request)
{
    connection()->sendMessage(msgId, request);
    ModelViews::current().showBlockingView();
}

}  // namespace

IMProxy::IMProxy()
{
    // The subscriptions are kept in `replies`, which ties the observation to the proxy's lifetime.
    // A new reply needs a row here as well as its handler.
    replies = connection()->observeMessages(
        this, {
                  {pb::FRIEND_LIST, VL_CALLFUNCO_SELECTOR(IMProxy::onGetFriendList)},
                  {pb::ADD_FRIEND_REQUESTS, VL_CALLFUNCO_SELECTOR(IMProxy::onGetAddFriendRequestList)},
                  {pb::SEARCH_PLAYER, VL_CALLFUNCO_SELECTOR(IMProxy::onFindPlayerResult)},
                  {pb::PROCESS_ADD_FRIEND_REQUESTS, VL_CALLFUNCO_SELECTOR(IMProxy::onProcessAddFriendRequestRes)},
                  {pb::DEL_FRIEND, VL_CALLFUNCO_SELECTOR(IMProxy::onDeleteFriendRes)},
                  {pb::CHAT_MSG, VL_CALLFUNCO_SELECTOR(IMProxy::onGetChatMessage)},
                  {pb::SEND_GIFT, VL_CALLFUNCO_SELECTOR(IMProxy::onSendGiftRes)},
                  {pb::SEND_GIFT_LOGS, VL_CALLFUNCO_SELECTOR(IMProxy::onSendGiftLogs)},
                  {pb::UPDATE_ONLINE_STATUS, VL_CALLFUNCO_SELECTOR(IMProxy::onUpdateOnlineStatus)},
                  {pb::FRIEND_GREETING_LOGS, VL_CALLFUNCO_SELECTOR(IMProxy::onGetFriendRegardLogs)},
                  {pb::GAIN_FRIEND_GREETING, VL_CALLFUNCO_SELECTOR(IMProxy::onGainFriendRegard)},
                  {pb::GAIN_ALL_FRIEND_GREETING, VL_CALLFUNCO_SELECTOR(IMProxy::onGainAllFriendRegard)},
                  {pb::FRIEND_GREETING, VL_CALLFUNCO_SELECTOR(IMProxy::onSendRegardToFriendResult)},
                  {pb::IM_UPDATE_PLAYER_INFO, VL_CALLFUNCO_SELECTOR(IMProxy::onIMUpdatePlayerInfoResult)},
                  {pb::GET_RECOMMEND_FRIEND, VL_CALLFUNCO_SELECTOR(IMProxy::onRandomFindFriendResult)},
                  {pb::GAIN_GIFT, VL_CALLFUNCO_SELECTOR(IMProxy::onSendGetLiftRes)},
                  {pb::CHAT_FORBID_CHAT, VL_CALLFUNCO_SELECTOR(IMProxy::onForbidChat)},
              });
}

void IMProxy::sendBatchRequest()
{
    // Each answer arrives on its own in the handler bound to that id, so no handler may count on
    // another list being there already.
    for (int id : {pb::FRIEND_LIST, pb::ADD_FRIEND_REQUESTS, pb::SEND_GIFT_LOGS, pb::FRIEND_GREETING_LOGS,
                   pb::GET_RECOMMEND_FRIEND}) {
        connection()->sendMessage(id);
    }
}

void IMProxy::sendAddFriendReq(const std::string& charId)
{
    pb::msg_addFriendReq request;
    request.set_charid(charId);
    connection()->sendMessage(pb::ADD_FRIEND, request);
}

void IMProxy::sendFindPlayerReq(const std::string&, int number)
{
    pb::msg_searchPlayerReq request;
    request.set_charnumber(number);
    connection()->sendMessage(pb::SEARCH_PLAYER, request);
}

void IMProxy::sendProcessAddFriendRequestReq(const std::string& charId, bool agree, bool single)
{
    pb::msg_processAddFriendRequestsReq request;
    // The id goes out only for a single answer. With `single` false it is dropped even when given,
    // and `opsingleorall` alone tells the server that all requests are meant.
    if (single && !charId.empty()) {
        request.set_charid(charId);
    }
    request.set_agree(agree);
    request.set_opsingleorall(single);
    sendBlocking(pb::PROCESS_ADD_FRIEND_REQUESTS, request);
}

void IMProxy::sendDeleteFriendReq(const std::string& friendCharId)
{
    // Checked before sendBlocking, so an id that is not a friend's raises no blocking view that no
    // reply would lower.
    if (!IMData::getInstance()->isMyFriend(friendCharId)) {
        return;
    }
    pb::msg_delFriendReq request;
    request.set_friendcharid(friendCharId);
    sendBlocking(pb::DEL_FRIEND, request);
}

void IMProxy::sendChatMessage(pb::ChatType type, const std::string& content, const std::string& dstCharId,
                              const std::string& toCharName)
{
    const pb::CharDef& self = PlayerInfoData::getInstance()->getCharDef();
    pb::msg_chatMsg message;
    message.set_type(type);
    message.set_content(content);
    message.set_srccharid(self.charid());
    message.set_srccharname(self.charname());
    // A name without an id is dropped too: for a world line with both empty, neither partner field
    // is set.
    if (!dstCharId.empty()) {
        message.set_dstcharid(dstCharId);
        message.set_tocharname(toCharName);
    }
    vela::VLLog("IMProxy::sendChatMessage---->chat:%s", content.c_str());
    connection()->sendMessage(pb::CHAT_MSG, message);
}

void IMProxy::sendRandomFindPlayerReq()
{
    vela::VLLog("IMProxy::sendRandomFindPlayerReq");
    connection()->sendMessage(pb::GET_RECOMMEND_FRIEND);
}

// The player's own record keeps the old signature until onIMUpdatePlayerInfoResult brings the
// accepted one.
void IMProxy::sendSaveSignatureReq(const std::string& signature)
{
    pb::msg_updatePlayerInfo request;
    request.set_signiture(signature);
    connection()->sendMessage(pb::IM_UPDATE_PLAYER_INFO, request);
}

void IMProxy::sendGiftReq(const std::string& friendCharId, int actionPower)
{
    // The refusal alert is raised here and not in trySendGift, so that a batch can try many gifts
    // and report the refusals once.
    if (!trySendGift(friendCharId, actionPower)) {
        alertOutsideBatch("GIFT_PRESENT_FAILED");
    }
}

bool IMProxy::trySendGift(const std::string& friendCharId, int actionPower)
{
    // With the limit of 20, 19 gifts given leave 1 and the request goes out; 20 leave 0 and it is
    // refused. The count rises in onSendGiftRes on an OK reply, not here.
    if (kDailyGiftLimit - PlayerInfoData::getInstance()->getCharDef().sendgifttimes() <= 0) {
        return false;
    }
    pb::msg_sendGiftReq request;
    request.set_charid(friendCharId);
    request.set_actionpower(actionPower);
    sendBlocking(pb::SEND_GIFT, request);
    return true;
}

void IMProxy::sendGetLiftReq(const std::string& fromCharId)
{
    pb::msg_gainGiftReq request;
    request.set_fromcharid(fromCharId);
    sendBlocking(pb::GAIN_GIFT, request);
}

void IMProxy::sendGainRegard(const std::string& friendCharId)
{
    pb::msg_gainGreeting request;
    request.set_friendcharid(friendCharId);
    sendBlocking(pb::GAIN_FRIEND_GREETING, request);
}

void IMProxy::sendGainAllRegard()
{
    // Goes out without a body, so sendBlocking, which needs a message, does not fit and the view
    // is raised by hand.
    connection()->sendMessage(pb::GAIN_ALL_FRIEND_GREETING);
    ModelViews::current().showBlockingView();
}

void IMProxy::sendPresentGift(const std::string& friendCharId, int giftTemplateId)
{
    // The gift good goes in a message of the game's own, before the greeting it belongs to.
    pb::msg_FriendGift gift;
    gift.set_friendcharid(friendCharId);
    gift.set_gifttemplateid(giftTemplateId);
    connection()->sendMessage(pb::OWN_FRIEND_GIFT, gift);
    pb::msg_friendGreeting request;
    request.set_friendcharid(friendCharId);
    // Only the greeting raises the blocking view; its answer in onSendRegardToFriendResult lowers
    // it.
    sendBlocking(pb::FRIEND_GREETING, request);
}

void IMProxy::sendGainActionPower(const std::vector<std::string>& gainFrom, const std::vector<std::string>& giveTo)
{
    // Only the requests sent get replies, so only they are counted; gifts
    // over the day's limit are refused once for the whole batch.
    giftRepliesPending = 0;
    // Covers the time of sending, when the counter can still be 0 and would not mute the single
    // alerts by itself.
    batching = true;
    for (const std::string& id : gainFrom) {
        sendGetLiftReq(id);
        ++giftRepliesPending;
    }
    bool refused = false;
    for (const std::string& id : giveTo) {
        // Counted only when sent: a refused gift gets no reply, and counting it would keep the
        // batch open and its closing alert from ever showing.
        if (trySendGift(id, kBatchGiftPower)) {
            ++giftRepliesPending;
        } else {
            refused = true;
        }
    }
    batching = false;
    // With 3 gains sent and every gift refused, 3 replies are pending and the closing alert speaks
    // for the batch. With nothing sent at all no reply will come, so the refusal is shown at once.
    if (refused && giftRepliesPending == 0) {
        ProxyReplies::showAlertOf("GIFT_PRESENT_FAILED");
    }
}

void IMProxy::alertOutsideBatch(const char* key) const
{
    // Handlers call this before countBatchReply, so the last reply of a batch still finds the
    // counter at 1 and stays silent.
    if (!batching && giftRepliesPending <= 0) {
        ProxyReplies::showAlertOf(key);
    }
}

void IMProxy::countBatchReply()
{
    // The first test keeps the counter from going below 0 when a single gift is answered outside a
    // batch. In a batch of 2, the first reply takes it to 1 silently and the second to 0, which
    // shows the alert.
    if (giftRepliesPending > 0 && --giftRepliesPending == 0) {
        ProxyReplies::showAlertOf("ACTION_POWER_GAIN_SUCCESS_AND_SEND_POWER");
    }
}

void IMProxy::onGetFriendList(vela::VLObject* object)
{
    pb::msg_friendList reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_friendList")) {
        return;
    }
    // The reply holds the whole list and replaces the stored one. It also arrives after each
    // successful gift, because onSendGiftRes asks for it again.
    IMData::getInstance()->setFriendList({reply.friends().begin(), reply.friends().end()});
    SocialNotices::kRefreshGainGift.post();
    SocialNotices::kUpdateFriendList.post();
}

void IMProxy::onGetAddFriendRequestList(vela::VLObject* object)
{
    pb::msg_addFriendRequests reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_addFriendRequests")) {
        return;
    }
    IMData::getInstance()->setFriendRequestList({reply.requests().begin(), reply.requests().end()});
    SocialNotices::kUpdateAddFriendRequestList.post();
}

void IMProxy::onFindPlayerResult(vela::VLObject* object)
{
    pb::msg_searchPlayerRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_searchPlayerRes")) {
        return;
    }
    vela::VLLog("IMProxy::onFindPlayerResult");
    // The pointer leads into the local `reply`, so an observer must copy what it wants to keep
    // beyond the notice. If the server left the result unset, protobuf hands out its default
    // instance, not null.
    SocialNotices::kPostFindFriendResult.post(&reply.result());
}

void IMProxy::onProcessAddFriendRequestRes(vela::VLObject* object)
{
    // Lowered before parsing, so that a reply without a readable body cannot leave the views
    // blocked.
    ModelViews::current().hideBlockingView();
    pb::msg_processAddFriendRequestsRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_processAddFriendRequestsRes")) {
        return;
    }
    if (reply.res() != pb::msg_processAddFriendRequestsRes::OK) {
        ProxyReplies::alertResult(kProcessAlerts, reply.res());
        return;
    }
    IMData* data = IMData::getInstance();
    // Either the whole list goes, with the id left empty, or just the ids the server names.
    // Requests it does not name stay in the list.
    if (reply.deleteall()) {
        data->removeFriendRequest(true, "");
    } else {
        for (const std::string& charId : reply.charids()) {
            data->removeFriendRequest(false, charId);
        }
    }
    SocialNotices::kUpdateAddFriendRequestList.post();
    SocialNotices::kRefreshFriendList.post(vela::VLInteger::create(kRequestsPage));
    ProxyReplies::showAlertOf("FRIEND_REQUEST_PROCESS_SUCCEED");
}

void IMProxy::onDeleteFriendRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_delFriendRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_delFriendRes") || reply.res() != pb::msg_delFriendRes::OK) {
        return;
    }
    IMData* data = IMData::getInstance();
    // Without an id in the reply there is no lookup, and the log line below prints protobuf's
    // default for the field.
    const pb::ImPlayerInfo* removed = reply.has_friendcharid() ? data->getFriendInfo(reply.friendcharid()) : nullptr;
    if (removed) {
        // Copied because `removed` points at the stored record, which removeFriend takes away
        // below while the id is still needed.
        const std::string charId = removed->charid();
        // Posted while the store still holds the record, so observers can read the friend through
        // the pointer. Moving it below removeFriend would hand them a record already removed.
        SocialNotices::kRemoveFriend.post(removed);
        vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
        // Writes the last greeting time to the user defaults under the friend's id, so that it
        // outlives the record. An id of "42" gives the key "42_friend_last_regard_time".
        settings->setIntegerForKey((charId + "_friend_last_regard_time").c_str(),
                                   static_cast<int>(removed->lastsendactionpowertime()));
        settings->flush();
        data->removeFriend(charId);
        data->removeGainGiftInfo(charId);
        SocialNotices::kUpdateGiftInfo.post();
    } else {
        vela::VLLog("IMProxy::onDeleteFriendRes: no friend %s", reply.friendcharid().c_str());
    }
    // Posted on an OK reply even when the friend was not found, so the views redraw from the store
    // either way.
    SocialNotices::kUpdateFriendList.post();
}

void IMProxy::onGetChatMessage(vela::VLObject* object)
{
    pb::msg_chatMsg reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_chatMsg")) {
        return;
    }
    vela::VLLog("IMProxy::onGetChatMessage---->chat:%s srccharname:%s", reply.content().c_str(),
                reply.srccharname().c_str());
    // A system line that names a language key is the server's word to this player alone (a line of his it
    // refused): an alert, neither a chat line nor an announcement.
    if (reply.type() == pb::SYSTEM && LanguageManager::dictionary().count(reply.content())) {
        ProxyReplies::showAlertOf(reply.content().c_str());
        return;
    }
    // Stored before the notice, so an observer that reads the cache finds the new line there. The
    // posted pointer is to the local reply and ends with this handler.
    IMData::getInstance()->cacheChatMessage(reply);
    SocialNotices::kPostChatMessage.post(&reply);
    // Reached only by system lines whose text is not a language key. They appear both as a chat
    // line and as an announcement.
    if (reply.type() == pb::SYSTEM) {
        PopupNotices::kShowAnnouncement.post(reply.content().c_str());
    }
}

void IMProxy::onSendGiftRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    // A reply that does not parse still closes its place in the batch.
    pb::msg_sendGiftRes reply;
    if (ProxyReplies::parseBody(object, reply, "msg_sendGiftRes")) {
        if (reply.res() == pb::msg_sendGiftRes::FAILED) {
            alertOutsideBatch("SEND_POWER_ACTION_FAILD");
        } else if (reply.res() == pb::msg_sendGiftRes::OK) {
            // Fetches the friends again after the gift; onGetFriendList then replaces the stored
            // list.
            connection()->sendMessage(pb::FRIEND_LIST);
            alertOutsideBatch("SEND_POWER_ACTION_SUCCEED");
            pb::CharDef* self = PlayerInfoData::getInstance()->mutableCharDef();
            // Keeps the day's count that trySendGift checks in step without asking for the
            // player's record again. A FAILED reply leaves it alone.
            self->set_sendgifttimes(self->sendgifttimes() + 1);
            SocialNotices::kSendGiftSuccess.post();
        }
    }
    // Outside the parse test on purpose, and after the alerts: counting first would bring the last
    // reply to 0 and let its single alert through beside the batch's.
    countBatchReply();
}

void IMProxy::onSendGiftLogs(vela::VLObject* object)
{
    pb::msg_sendGiftLogs reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_sendGiftLogs")) {
        return;
    }
    vela::VLLog("onSendGiftLogs count:%d", reply.logs_size());
    for (const pb::SendGiftLogDef& log : reply.logs()) {
        // Logs are handed over one by one and the store is not cleared first, so a reply without
        // logs takes nothing away.
        IMData::getInstance()->setSendGiftLog(log);
    }
    SocialNotices::kUpdateGiftInfo.post();
}

void IMProxy::onUpdateOnlineStatus(vela::VLObject* object)
{
    pb::msg_updateOnlineStatus reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_updateOnlineStatus")) {
        return;
    }
    pb::ImPlayerInfo* info = IMData::getInstance()->getFriendInfo(reply.status().charid());
    // The empty second argument is the macro's return value, since this handler returns void.
    VL_RETURN_IF(!info, , "no friend %s", reply.status().charid().c_str());
    info->set_online(reply.status().online());
    SocialNotices::kUpdateFriendList.post();
}

void IMProxy::onGetFriendRegardLogs(vela::VLObject* object)
{
    pb::msg_friendGreetingLogs reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_friendGreetingLogs")) {
        return;
    }
    for (const pb::FriendGreetingLog& log : reply.logs()) {
        IMData::getInstance()->setFriendRegardLog(log);
    }
    SocialNotices::kUpdateFriendRegardInfo.post();
}

void IMProxy::onGainFriendRegard(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_gainGreeting reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_gainGreeting")) {
        return;
    }
    // The log goes only now that the server has confirmed the gain; sendGainRegard leaves it in
    // place.
    IMData::getInstance()->removeFriendRegardLog(reply.friendcharid());
    SocialNotices::kUpdateFriendRegardInfo.post();
    ProxyReplies::showAlertOf("GAIN_FRIEND_REGARD_TIPS");
}

void IMProxy::onGainAllFriendRegard(vela::VLObject*)
{
    ModelViews::current().hideBlockingView();
    // The body is not read: the arrival of the message is enough to drop all greeting logs.
    IMData::getInstance()->removeAllFriendRegardLog();
    SocialNotices::kUpdateFriendRegardInfo.post();
}

void IMProxy::onSendRegardToFriendResult(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_friendGreeting reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_friendGreeting")) {
        return;
    }
    // A present the server refused comes back naming no friend.
    if (!reply.has_friendcharid()) {
        ProxyReplies::showAlertOf("REGARD_REFUSED");
        return;
    }
    pb::ImPlayerInfo* info =
        reply.has_friendcharid() ? IMData::getInstance()->getFriendInfo(reply.friendcharid()) : nullptr;
    VL_RETURN_IF(!info, , "no friend %s", reply.friendcharid().c_str());
    ModelViews::current().showAlert(LanguageManager::translate("REGARD_SENT", IMData::presentPopularityToName));
    // Sets the same field that onDeleteFriendRes later saves to the user defaults. Without a time
    // in the reply the old one stays.
    if (reply.has_greetingtime()) {
        info->set_lastsendactionpowertime(reply.greetingtime());
    }
    SocialNotices::kUpdateFriendList.post();
}

void IMProxy::onIMUpdatePlayerInfoResult(vela::VLObject* object)
{
    pb::msg_updatePlayerInfo reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_updatePlayerInfo")) {
        return;
    }
    // A reply without a signature leaves the stored one unchanged, but the success alert below
    // still shows.
    if (reply.has_signiture()) {
        PlayerInfoData::getInstance()->mutableCharDef()->set_signiture(reply.signiture());
    }
    ProxyReplies::showAlertOf("SIGNITURE_SAVE_SUCCEED");
}

void IMProxy::onRandomFindFriendResult(vela::VLObject* object)
{
    pb::msg_getRecommendFriends reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_getRecommendFriends")) {
        return;
    }
    IMData* data = IMData::getInstance();
    // Each answer is a fresh selection, so the former players are dropped first; without this they
    // would mix with the new ones.
    data->clearRecommendFriend();
    for (const pb::ImPlayerInfo& info : reply.results()) {
        data->setRecommendFriendInfo(info);
    }
    SocialNotices::kUpdateRecommendFriends.post();
}

void IMProxy::onSendGetLiftRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_gainGiftRes reply;
    if (ProxyReplies::parseBody(object, reply, "msg_gainGiftRes")) {
        if (reply.res() == pb::msg_gainGiftRes::FAILED) {
            alertOutsideBatch("GAIN_POWER_ACTION_FAILD");
        } else if (reply.res() == pb::msg_gainGiftRes::OK && reply.has_fromcharid()) {
            pb::SendGiftLogDef* log = IMData::getInstance()->getSendGiftLogByCharId(reply.fromcharid());
            // A gift without a stored log is no error: the notice and the alert still go out, and
            // only the mark is left out.
            if (log) {
                log->set_isgained(true);
            }
            SocialNotices::kGainGiftSuccess.post(vela::VLString::create(reply.fromcharid()));
            alertOutsideBatch("GAIN_POWER_ACTION_SUCCEED");
        }
    }
    // Reached by failed and unreadable replies too, because sendGainActionPower counted this
    // request when it was sent.
    countBatchReply();
}

void IMProxy::onForbidChat(vela::VLObject*)
{
    ProxyReplies::showAlertOf("SERVER_FORBID_CHAT");
}
