#pragma once

#include "DataFiles.h"
#include "manager/LanguageManager.h"
#include "pb/client_msg.pb.h"
#include "service/net/NetConnection.h"
#include "support/VLNotificationCenter.h"

#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace vela::test {

// Delivers a server envelope as the connection does; a null body is an envelope without one.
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

// The reply serialized as it stands, required fields or not.
inline void deliverReply(int msgId, const google::protobuf::MessageLite& reply)
{
    const std::string body = reply.SerializePartialAsString();
    deliverReply(msgId, &body);
}

// Runs a function on every post of one name, during the post.
struct Watcher : VLObject {
    Watcher(const char* name, std::function<void(VLObject*)> onPost) : onPost(std::move(onPost))
    {
        VLNotificationCenter::sharedNotificationCenter()->addObserver(this, VL_CALLFUNCO_SELECTOR(Watcher::called),
                                                                      name, nullptr);
    }
    ~Watcher() override { VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    void called(VLObject* object) { onPost(object); }
    std::function<void(VLObject*)> onPost;
};

// Loads a language pack that translates each key to "T " + key.
inline void loadAlertTexts(const DataFiles& files, std::initializer_list<const char*> keys)
{
    std::string entries;
    for (const char* key : keys) {
        entries += std::string(entries.empty() ? "" : ",") + "{\"key\": \"" + key + "\", \"value\": \"T " + key + "\"}";
    }
    files.ship("lang.json", "{\"dictionary\": [" + entries + "]}");
    ASSERT_TRUE(LanguageManager::parseLanguagePackage("lang.json"));
}

}  // namespace vela::test
