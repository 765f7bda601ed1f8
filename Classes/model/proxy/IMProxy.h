#pragma once

#include "cocoa/VLObject.h"
#include "pb/im.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

// The social exchanges with the game server: friends and friend requests,
// player search and recommended players, chat, presence, the signature,
// action-power gifts and greetings, the chat ban. Replies and pushes update
// IMData and post the SocialNotices. A reply without a body, or naming a
// player the store does not hold, changes nothing and logs. Main thread
// only: the handlers run from the game connection's posts, the senders
// from the views.
//
//     IMProxy::getInstance()->sendChatMessage(pb::WORLD, "0|hello", "", "");
class IMProxy : public vela::VLObject, public Singleton<IMProxy> {
    friend Singleton<IMProxy>;

public:
    // Gifts a player may give a day.
    static constexpr int kDailyGiftLimit = 20;
    // Action power of each gift given back by sendGainActionPower.
    static constexpr int kBatchGiftPower = 2;

    // The friends, requests, gift and greeting logs and recommended players, without bodies.
    void sendBatchRequest();
    void sendAddFriendReq(const std::string& charId);
    // The search is by character number; the name is not sent.
    void sendFindPlayerReq(const std::string& name, int number);
    // An empty id with single false answers every request.
    void sendProcessAddFriendRequestReq(const std::string& charId, bool agree, bool single);
    // Sends nothing unless the id is a friend.
    void sendDeleteFriendReq(const std::string& friendCharId);
    // From the player's own record; the partner's id and name only when the id is not empty.
    void sendChatMessage(pb::ChatType type, const std::string& content, const std::string& dstCharId,
                         const std::string& toCharName);
    void sendRandomFindPlayerReq();
    void sendSaveSignatureReq(const std::string& signature);
    // Sends nothing once the day's gifts are given.
    void sendGiftReq(const std::string& friendCharId, int actionPower);
    void sendGetLiftReq(const std::string& fromCharId);
    void sendGainRegard(const std::string& friendCharId);
    void sendGainAllRegard();
    // A gift good presented to a friend; the server answers with FRIEND_GREETING.
    void sendPresentGift(const std::string& friendCharId, int giftTemplateId);
    // Gains every gift of `gainFrom` and gives one back to each of `giveTo`:
    // the single-gift alerts stay silent and one alert closes the batch
    // when the last reply of the requests actually sent arrives.
    void sendGainActionPower(const std::vector<std::string>& gainFrom, const std::vector<std::string>& giveTo);

    // Replies still expected from the last batch.
    int pendingGiftReplies() const { return giftRepliesPending; }

    void onGetFriendList(vela::VLObject* object);
    void onGetAddFriendRequestList(vela::VLObject* object);
    void onFindPlayerResult(vela::VLObject* object);
    void onProcessAddFriendRequestRes(vela::VLObject* object);
    void onDeleteFriendRes(vela::VLObject* object);
    void onGetChatMessage(vela::VLObject* object);
    void onSendGiftRes(vela::VLObject* object);
    void onSendGiftLogs(vela::VLObject* object);
    void onUpdateOnlineStatus(vela::VLObject* object);
    void onGetFriendRegardLogs(vela::VLObject* object);
    void onGainFriendRegard(vela::VLObject* object);
    void onGainAllFriendRegard(vela::VLObject* object);
    void onSendRegardToFriendResult(vela::VLObject* object);
    void onIMUpdatePlayerInfoResult(vela::VLObject* object);
    void onRandomFindFriendResult(vela::VLObject* object);
    void onSendGetLiftRes(vela::VLObject* object);
    void onForbidChat(vela::VLObject* object);

private:
    IMProxy();

    // Sends one gift when the day's limit allows; false when it does not.
    bool trySendGift(const std::string& friendCharId, int actionPower);
    // A single-gift alert, silent while a batch waits for replies.
    void alertOutsideBatch(const char* key) const;
    // Counts one reply of the batch down; the last shows the batch's alert.
    void countBatchReply();

    int giftRepliesPending = 0;
    bool batching = false;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
