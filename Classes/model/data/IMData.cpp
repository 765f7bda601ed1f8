/*
 * Keeps the player's social data in memory: id-keyed maps for friends and friend requests, vectors
 * in arrival order for chat, gifts, greetings, chat partners and recommendations. Whole lists from
 * the server first prune a map, then pass through the single-record setters, so both ways of
 * storing behave alike. Getters hand out pointers into these containers, not copies. Changes to
 * requests and gift logs also notify SocialMarks, while ungained gift logs are joined with the
 * friend map to find their senders.
 */
#include "model/data/IMData.h"

#include "model/data/PlayerInfoData.h"
#include "model/data/SocialMarks.h"
#include "model/data/TimeData.h"
#include "support/user_default/VLUserDefault.h"

#include <algorithm>
#include <iterator>

namespace {

// The pointers come out in id order, not arrival order. Map nodes don't move, so a pointer
// survives inserts and the erasure of other records, and dies only with its own record.
template <typename Record>
std::vector<Record*> pointersInto(std::map<std::string, Record>& records)
{
    std::vector<Record*> pointers;
    for (auto& [id, record] : records) {
        pointers.push_back(&record);
    }
    return pointers;
}

template <typename Record>
Record* find(std::map<std::string, Record>& records, const std::string& id)
{
    auto found = records.find(id);
    return found == records.end() ? nullptr : &found->second;
}

// Drops the records the list does not name; those it names keep their place, so pointers to them stay good.
void keepListed(std::map<std::string, pb::ImPlayerInfo>& records, const std::vector<pb::ImPlayerInfo>& list)
{
    // The loop header has no increment because erase invalidates the current iterator; the body
    // steps on either with next or with the iterator erase returns. An empty list therefore drops
    // every record.
    for (auto record = records.begin(); record != records.end();) {
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const pb::ImPlayerInfo& info) { return info.charid() == record->first; });
        record = listed ? std::next(record) : records.erase(record);
    }
}

}  // namespace

// These two members are static, so constructing the store resets values that other code reaches
// without an instance.
IMData::IMData()
{
    hasNewPrivateChatMessage = false;
    presentPopularityValue = 0;
}

void IMData::setFriendInfo(const pb::ImPlayerInfo& info)
{
    friendMap[info.charid()] = info;
}

// With friends A and B held and a list of B and C, A is erased, B is overwritten in its existing
// node and C is inserted. An id listed twice ends up with its later record.
void IMData::setFriendList(const std::vector<pb::ImPlayerInfo>& friends)
{
    keepListed(friendMap, friends);
    for (const pb::ImPlayerInfo& info : friends) {
        setFriendInfo(info);
    }
}

std::vector<pb::ImPlayerInfo*> IMData::getFriends()
{
    return pointersInto(friendMap);
}

pb::ImPlayerInfo* IMData::getFriendInfo(const std::string& charId)
{
    return find(friendMap, charId);
}

void IMData::removeFriend(const std::string& charId)
{
    friendMap.erase(charId);
}

// The player's own id counts as a friend although it need not be in the map, so a true answer does
// not promise that getFriendInfo returns a record.
bool IMData::isMyFriend(const std::string& charId) const
{
    return friendMap.count(charId) != 0 || charId == PlayerInfoData::getInstance()->getCharDef().charid();
}

std::vector<pb::ImPlayerInfo*> IMData::getOnlineFriends()
{
    std::vector<pb::ImPlayerInfo*> online;
    for (pb::ImPlayerInfo* info : getFriends()) {
        if (info->online()) {
            online.push_back(info);
        }
    }
    return online;
}

void IMData::setFriendRequestInfo(const pb::ImPlayerInfo& info)
{
    friendRequestMap[info.charid()] = info;
    SocialMarks::current().raiseFriendMark();
}

// Each listed request goes through the single setter, so the mark is raised once per request,
// known ones included; an empty list only clears the map.
void IMData::setFriendRequestList(const std::vector<pb::ImPlayerInfo>& requests)
{
    keepListed(friendRequestMap, requests);
    for (const pb::ImPlayerInfo& info : requests) {
        setFriendRequestInfo(info);
    }
}

std::vector<pb::ImPlayerInfo*> IMData::getFriendRequests()
{
    return pointersInto(friendRequestMap);
}

pb::ImPlayerInfo* IMData::getRequestFriendInfo(const std::string& charId)
{
    return find(friendRequestMap, charId);
}

void IMData::removeFriendRequest(bool all, const std::string& charId)
{
    if (all) {
        friendRequestMap.clear();
        return;
    }
    friendRequestMap.erase(charId);
    SocialMarks::current().raiseFriendMark();
}

void IMData::cacheChatMessage(const pb::msg_chatMsg& message)
{
    // Appending before trimming means the 41st message pushes out the first and the size settles
    // at 40. Erasing the front shifts the rest, so pointers from the cached-message getters must
    // not be kept across this call.
    chatMessageCache.push_back(message);
    if (chatMessageCache.size() > kChatCacheSize) {
        chatMessageCache.erase(chatMessageCache.begin());
    }
    // Both tests on the receiver are needed: an unset id reads as empty text, which must not be
    // compared as though it named someone. The flag is only raised here, never lowered, so a later
    // message of another type leaves it set.
    if (message.type() == pb::CHAT && message.has_dstcharid() &&
        message.dstcharid() == PlayerInfoData::getInstance()->getCharDef().charid()) {
        hasNewPrivateChatMessage = true;
    }
}

std::vector<const pb::msg_chatMsg*> IMData::getCachedChatMessage() const
{
    std::vector<const pb::msg_chatMsg*> messages;
    for (const pb::msg_chatMsg& message : chatMessageCache) {
        messages.push_back(&message);
    }
    return messages;
}

std::vector<const pb::msg_chatMsg*> IMData::getCachedChatMessageByType(pb::ChatType type) const
{
    std::vector<const pb::msg_chatMsg*> messages;
    for (const pb::msg_chatMsg& message : chatMessageCache) {
        if (message.type() == type) {
            messages.push_back(&message);
        }
    }
    return messages;
}

void IMData::pushRecentPrivateChatObject(const std::string& charId, const std::string& charName)
{
    auto known = [&](const ChatObjectData& partner) { return partner.charId == charId; };
    if (std::none_of(recentPrivateChatObjects.begin(), recentPrivateChatObjects.end(), known)) {
        recentPrivateChatObjects.push_back({charId, charName});
    }
}

std::vector<const ChatObjectData*> IMData::getRecentPrivateChatObjects() const
{
    std::vector<const ChatObjectData*> partners;
    for (const ChatObjectData& partner : recentPrivateChatObjects) {
        partners.push_back(&partner);
    }
    return partners;
}

// Direction matters in the match: a gift from A to B and one from B to A are two logs. When the
// pair is already held, only power, gained state and time are copied and the log keeps its
// position; appending may move the vector and invalidate pointers to the logs.
void IMData::setSendGiftLog(const pb::SendGiftLogDef& log)
{
    auto same = [&](const pb::SendGiftLogDef& held) {
        return held.fromcharid() == log.fromcharid() && held.tocharid() == log.tocharid();
    };
    auto held = std::find_if(sendGiftLogs.begin(), sendGiftLogs.end(), same);
    if (held == sendGiftLogs.end()) {
        sendGiftLogs.push_back(log);
    } else {
        held->set_actionpower(log.actionpower());
        held->set_isgained(log.isgained());
        held->set_time(log.time());
    }
    SocialMarks::current().raiseFriendMark();
}

std::vector<pb::SendGiftLogDef*> IMData::getSendGiftLogs()
{
    std::vector<pb::SendGiftLogDef*> logs;
    for (pb::SendGiftLogDef& log : sendGiftLogs) {
        logs.push_back(&log);
    }
    return logs;
}

// Only the sender is compared, so if one sender has logs to several receivers, the one appended
// first is returned.
pb::SendGiftLogDef* IMData::getSendGiftLogByCharId(const std::string& fromCharId)
{
    for (pb::SendGiftLogDef& log : sendGiftLogs) {
        if (log.fromcharid() == fromCharId) {
            return &log;
        }
    }
    return nullptr;
}

std::vector<pb::ImPlayerInfo*> IMData::getGainGiftFriends()
{
    std::vector<pb::ImPlayerInfo*> senders;
    for (const pb::SendGiftLogDef& log : sendGiftLogs) {
        // A gained log skips the lookup, and a sender who is not a friend yields null, so one null
        // test filters both. With ungained logs from A and C and a gained one from B, where only A
        // and B are friends, the result is A alone.
        pb::ImPlayerInfo* sender = log.isgained() ? nullptr : getFriendInfo(log.fromcharid());
        if (sender) {
            senders.push_back(sender);
        }
    }
    return senders;
}

void IMData::removeGainedGiftInfo()
{
    auto gained = [](const pb::SendGiftLogDef& log) { return log.isgained(); };
    // remove_if moves the kept logs forward in their order and erase cuts off the leftover tail;
    // without the erase the vector would keep its old length.
    sendGiftLogs.erase(std::remove_if(sendGiftLogs.begin(), sendGiftLogs.end(), gained), sendGiftLogs.end());
    SocialMarks::current().raiseFriendMark();
}

void IMData::removeGainGiftInfo(const std::string& fromCharId)
{
    auto fromSender = [&](const pb::SendGiftLogDef& log) { return log.fromcharid() == fromCharId; };
    sendGiftLogs.erase(std::remove_if(sendGiftLogs.begin(), sendGiftLogs.end(), fromSender), sendGiftLogs.end());
    SocialMarks::current().raiseFriendMark();
}

void IMData::recordLastCheckGiftTime()
{
    vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
    settings->setIntegerForKey("last_check_gift_time", TimeData::getInstance()->getNowTimeStamp());
    settings->flush();
}

// The friend and the time together identify a greeting: one friend's greetings at two times are
// both kept, while the same one sent again leaves the held log untouched.
void IMData::setFriendRegardLog(const pb::FriendGreetingLog& log)
{
    auto same = [&](const pb::FriendGreetingLog& held) {
        return held.friendcharid() == log.friendcharid() && held.greetingtime() == log.greetingtime();
    };
    if (std::none_of(friendRegardLogs.begin(), friendRegardLogs.end(), same)) {
        friendRegardLogs.push_back(log);
    }
}

std::vector<const pb::FriendGreetingLog*> IMData::getFriendRegardLogs() const
{
    std::vector<const pb::FriendGreetingLog*> logs;
    for (const pb::FriendGreetingLog& log : friendRegardLogs) {
        logs.push_back(&log);
    }
    return logs;
}

void IMData::removeFriendRegardLog(const std::string& friendCharId)
{
    auto ofFriend = [&](const pb::FriendGreetingLog& log) { return log.friendcharid() == friendCharId; };
    friendRegardLogs.erase(std::remove_if(friendRegardLogs.begin(), friendRegardLogs.end(), ofFriend),
                           friendRegardLogs.end());
}

// Returns a pointer into the store, so edits through it persist, unlike the overload without
// arguments, which copies the whole list. Recommendations are appended unchecked; for a repeated
// id the first entry is found.
pb::ImPlayerInfo* IMData::getRecommendFriendInfo(const std::string& charId)
{
    for (pb::ImPlayerInfo& info : recommendFriends) {
        if (info.charid() == charId) {
            return &info;
        }
    }
    return nullptr;
}
