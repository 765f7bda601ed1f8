#pragma once

#include "pb/gift.pb.h"
#include "pb/im.pb.h"
#include "seams/Singleton.h"

#include <map>
#include <string>
#include <vector>

// A recent private-chat partner.
struct ChatObjectData {
    std::string charId;
    std::string charName;
};

// The social store: friends, friend requests, recommended players, the last
// chat messages, recent private-chat partners, the action-power gifts
// friends sent and the greetings they left, as the server sent them. Only
// the social proxy writes it. Pointers handed out stay valid until the
// member they point into next changes. What raises the friend button's red
// point goes to the SocialMarks seam. Main thread only.
class IMData : public Singleton<IMData> {
    friend Singleton<IMData>;

public:
    static constexpr size_t kChatCacheSize = 40;

    // Friends by character id; a later record replaces an earlier one.
    void setFriendInfo(const pb::ImPlayerInfo& info);
    // The server's whole list: a friend it leaves out (one who deleted the player) is dropped.
    void setFriendList(const std::vector<pb::ImPlayerInfo>& friends);
    std::vector<pb::ImPlayerInfo*> getFriends();
    pb::ImPlayerInfo* getFriendInfo(const std::string& charId);
    void removeFriend(const std::string& charId);
    // A friend, or the player's own character.
    bool isMyFriend(const std::string& charId) const;
    // Friends whose `online` is set and true.
    std::vector<pb::ImPlayerInfo*> getOnlineFriends();

    // Pending friend requests by character id; storing one raises the mark.
    void setFriendRequestInfo(const pb::ImPlayerInfo& info);
    // The server's whole list: a request it leaves out (settled by its sender) is dropped.
    void setFriendRequestList(const std::vector<pb::ImPlayerInfo>& requests);
    std::vector<pb::ImPlayerInfo*> getFriendRequests();
    pb::ImPlayerInfo* getRequestFriendInfo(const std::string& charId);
    // All: empties the requests (the id is ignored, the mark left alone);
    // else erases the one id and raises the mark.
    void removeFriendRequest(bool all, const std::string& charId);

    // Keeps the last kChatCacheSize messages of all channels, oldest first;
    // a private message to the player sets hasNewPrivateChatMessage.
    void cacheChatMessage(const pb::msg_chatMsg& message);
    std::vector<const pb::msg_chatMsg*> getCachedChatMessage() const;
    // The messages of exactly that type (ALL selects only ALL).
    std::vector<const pb::msg_chatMsg*> getCachedChatMessageByType(pb::ChatType type) const;

    // Appends a partner not yet listed; a known id keeps its first name.
    void pushRecentPrivateChatObject(const std::string& charId, const std::string& charName);
    std::vector<const ChatObjectData*> getRecentPrivateChatObjects() const;

    // A log of the same sender and receiver is updated in place, another
    // appended; either raises the mark.
    void setSendGiftLog(const pb::SendGiftLogDef& log);
    std::vector<pb::SendGiftLogDef*> getSendGiftLogs();
    // The first log from that sender, or null.
    pb::SendGiftLogDef* getSendGiftLogByCharId(const std::string& fromCharId);
    // The sender of each ungained log who is a friend, once per log.
    std::vector<pb::ImPlayerInfo*> getGainGiftFriends();
    pb::ImPlayerInfo* getGainGiftFriendInfo(const std::string& charId) { return getFriendInfo(charId); }
    // Erase the gained logs, or those of one sender; both raise the mark.
    void removeGainedGiftInfo();
    void removeGainGiftInfo(const std::string& fromCharId);
    // The server's now under "last_check_gift_time", flushed.
    void recordLastCheckGiftTime();

    // A log of the same friend and time is dropped.
    void setFriendRegardLog(const pb::FriendGreetingLog& log);
    std::vector<const pb::FriendGreetingLog*> getFriendRegardLogs() const;
    // Every log of that friend: the server collects a friend's greetings all at once.
    void removeFriendRegardLog(const std::string& friendCharId);
    void removeAllFriendRegardLog() { friendRegardLogs.clear(); }

    void setRecommendFriendInfo(const pb::ImPlayerInfo& info) { recommendFriends.push_back(info); }
    std::vector<pb::ImPlayerInfo> getRecommendFriendInfo() const { return recommendFriends; }
    pb::ImPlayerInfo* getRecommendFriendInfo(const std::string& charId);
    void clearRecommendFriend() { recommendFriends.clear(); }

    // Shared between the gift views and the proxy.
    static inline bool hasNewPrivateChatMessage = false;
    static inline int presentPopularityValue = 0;
    static inline std::string presentPopularityFromId;
    static inline std::string presentPopularityFromeName;
    static inline std::string presentPopularityToName;

private:
    IMData();

    std::map<std::string, pb::ImPlayerInfo> friendMap;
    std::map<std::string, pb::ImPlayerInfo> friendRequestMap;
    std::vector<pb::msg_chatMsg> chatMessageCache;
    std::vector<pb::SendGiftLogDef> sendGiftLogs;
    std::vector<pb::FriendGreetingLog> friendRegardLogs;
    std::vector<ChatObjectData> recentPrivateChatObjects;
    std::vector<pb::ImPlayerInfo> recommendFriends;
};
