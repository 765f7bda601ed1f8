#pragma once

#include "DataFiles.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "manager/LanguageManager.h"
#include "pb/client_msg.pb.h"
#include "service/net/NetConnection.h"

#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

namespace vela::test {

// Delivers a server envelope as the game connection does, posting
// "NetConnection_<id>"; a null body is an envelope without one.
inline void deliverReply(int msgId, const std::string* body)
{
    pb::ClientMsg envelope;
    envelope.set_msgid(msgId);
    if (body) {
        envelope.set_msgbody(*body);
    }
    const std::string bytes = envelope.SerializeAsString();
    ASSERT_TRUE(NetConnection::getInstance()->dispatchFrame(bytes.data(), bytes.size()));
}

// The same with the message serialized as it stands (it may lack fields).
inline void deliverReply(int msgId, const google::protobuf::MessageLite& message)
{
    const std::string body = message.SerializePartialAsString();
    deliverReply(msgId, &body);
}

// Opens the game connection to the local game server and pumps frames until
// it reports itself connected; false when it does not.
inline bool connectTo(const GamePeer& peer)
{
    PostRecorder connected({"OnServerConnected"});
    return NetConnection::getInstance()->init("127.0.0.1", static_cast<unsigned int>(peer.port())) &&
           pumpUntil([&] { return !connected.posts.empty(); });
}

// The bytes as lower-case hex, as the local game server records and sends them.
inline std::string hexOf(const std::string& bytes)
{
    std::string hex;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

// A script for the local game server (GamePeer.h) that answers the first
// request `msgId` with an envelope of the same id carrying the reply.
inline std::string replyScript(int msgId, const google::protobuf::MessageLite& reply)
{
    const std::string id = std::to_string(msgId);
    return R"({"replies": {")" + id + R"(": [{"envelope": {"msgId": )" + id + R"(, "body": ")" +
           hexOf(reply.SerializeAsString()) + R"("}}]}})";
}

// Loads a language package in which every key translates to `prefix` + key:
// recorded alerts name their keys, and a prefix tells a translated text from
// a key passed through.
inline void loadKeysAsTexts(const DataFiles& files, std::initializer_list<const char*> keys,
                            const std::string& prefix = "")
{
    std::string entries;
    for (const char* key : keys) {
        entries += std::string(entries.empty() ? "" : ",") + R"({"key": ")" + key + R"(", "value": ")" + prefix + key +
                   R"("})";
    }
    files.ship("Language/keys.json", R"({"name": "keys", "dictionary": [)" + entries + "]}");
    ASSERT_TRUE(LanguageManager::parseLanguagePackage("Language/keys.json"));
}

}  // namespace vela::test
