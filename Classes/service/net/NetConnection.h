#pragma once

#include "cocoa/VLObject.h"
#include "network/WebSocket.h"
#include "support/VLNotificationSubscription.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}
namespace pb {
class ClientMsg;
}

// The game's one connection to the server of the chosen zone.
//
// Every outgoing protocol message travels in a pb::ClientMsg envelope (id,
// serialized body, order number from 1 after each open) as one binary frame;
// every envelope from the server is posted as the notification
// "NetConnection_<id>" whose object is the body string, or null when the
// envelope carried none. "OnServerConnected" and "OnServerDisconnected" tell
// when the connection opens and when an opened one is lost, and
// "OnServerConnectFailed" when one never opened. Main thread only.
//
//     login = NetConnection::getInstance()->observeMessage(pb::LOGIN, this,
//         VL_CALLFUNCO_SELECTOR(LoginManager::onLogin));  // a member of LoginManager
//     void LoginManager::onLogin(VLObject* object) {
//         pb::msg_loginRes reply;
//         if (!parseChecked(NetConnection::bodyOf(object), &reply)) return;
//         ...
//     }
class NetConnection : public vela::extension::WebSocket::Delegate {
public:
    using WebSocket = vela::extension::WebSocket;

    static NetConnection* getInstance();

    NetConnection();
    ~NetConnection() override;
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // Connects to "ws://<host>:<port>/ws/", or over TLS to
    // "wss://<name>:<port>/ws/" when the host is written "wss://<name>" (a
    // zone that names it; "ws://<name>" is the same as the bare name). True
    // when the socket started or is already open; false for a null host,
    // port 0 or a socket that cannot start.
    bool init(const char* host, unsigned int port);
    // The CA file (PEM) that verifies a wss:// server; empty uses the
    // system's. Takes effect at the next init.
    void setCaFile(const std::string& path) { caFile = path; }
    void close();
    // close(), and the counts forgotten: as a connection never opened.
    void reset();

    // Sends the message in an envelope; a message lacking required fields is
    // refused with a log line. On a socket that is already Closed, posts
    // "OnServerDisconnected" instead.
    void sendMessage(unsigned int msgId, const google::protobuf::Message& message);
    // An envelope with an empty body.
    void sendMessage(unsigned int msgId);

    // A socket is held and is not Closed (true while still connecting).
    bool isConnected() const;
    int getConnectCount() const { return connectCount; }
    // The address of the last init() that started a socket ("" and 0 before one).
    const std::string& lastHost() const { return host; }
    unsigned int lastPort() const { return port; }
    // The next close event posts nothing (a reconnection on coming back to
    // the foreground is under way); the next open clears it.
    void setComebackReconnected() { comebackReconnected = true; }

    // The target's selector receives every server envelope of that id, with
    // the body as its argument (read it with bodyOf, during the call only),
    // while the subscription lives: the target holds it, so it cannot be
    // called after it goes.
    [[nodiscard]] vela::VLNotificationSubscription observeMessage(unsigned int msgId, vela::VLObject* target,
                                                                  vela::SEL_CallFuncO selector) const;
    struct MessageHandler {
        unsigned int msgId;
        vela::SEL_CallFuncO selector;
    };
    // One subscription per handler, in order.
    [[nodiscard]] std::vector<vela::VLNotificationSubscription> observeMessages(
        vela::VLObject* target, std::initializer_list<MessageHandler> handlers) const;

    // The body string that a "NetConnection_<id>" notification carries:
    // null when the envelope had none.
    static const std::string* bodyOf(vela::VLObject* object);

    // Parses one frame as an envelope and posts it. False (logged) for bytes
    // that are not a complete envelope; nothing is posted then.
    bool dispatchFrame(const char* bytes, size_t length);

    void onOpen(WebSocket* ws) override;
    void onMessage(WebSocket* ws, const WebSocket::Data& data) override;
    void onClose(WebSocket* ws) override;
    void onError(WebSocket* ws, const WebSocket::ErrorCode& error) override;

private:
    void sendEnvelope(unsigned int msgId, std::string body);
    // A socket dropped by its close or error event is deleted later, by the
    // next init or close (or the destructor), outside the event's own call.
    void retire(WebSocket* ws);

    WebSocket* socket = nullptr;
    bool connected = false;
    int32_t orderCounter = 0;
    int connectCount = 0;
    std::string host;
    unsigned int port = 0;
    std::string caFile;
    bool comebackReconnected = false;
    std::unique_ptr<WebSocket> retired;
    std::unique_ptr<pb::ClientMsg> incoming;
    bool dispatching = false;
};
