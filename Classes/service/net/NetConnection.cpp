/*
 * Wraps outgoing protocol messages in numbered envelopes for one WebSocket and turns each incoming
 * envelope into a notification. A message with a body goes from sendMessage through
 * serializeChecked to sendEnvelope; a received frame goes from onMessage through dispatchFrame to
 * the handlers subscribed with observeMessage. Nothing can be sent until init has started a
 * socket. The socket's own events update the shared state: onOpen marks the connection as opened,
 * while onClose and onError move the current socket into retired, where a later init or close
 * deletes it.
 */
#include "service/net/NetConnection.h"

#include "pb/client_msg.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetNotices.h"
#include "service/net/PbCheck.h"
#include "support/VLNotificationCenter.h"

#include <google/protobuf/message.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

using vela::VLNotificationCenter;
using vela::VLObject;

// sizeof counts the terminating zero too, so the name builder uses sizeof - 1, which is 14
// characters.
const char kNamePrefix[] = "NetConnection_";
// Limits the whole URL, with scheme, port and path, not the host alone.
constexpr size_t kMaxUrlLength = 511;

// The socket's URL for a zone's host: "wss://" when the host names it, else "ws://".
std::string socketUrl(const std::string& host, unsigned int port)
{
    const std::string_view secure = "wss://";
    const std::string_view plain = "ws://";
    std::string_view name = host;
    const bool tls = name.substr(0, secure.size()) == secure;
    if (tls) {
        name.remove_prefix(secure.size());
    } else if (name.substr(0, plain.size()) == plain) {
        name.remove_prefix(plain.size());
    }
    return std::string(tls ? secure : plain) + std::string(name) + ":" + std::to_string(port) + "/ws/";
}

// "NetConnection_<id>" into a buffer of the caller's.
struct NotificationName {
    explicit NotificationName(int32_t msgId)
    {
        std::memcpy(text, kNamePrefix, sizeof kNamePrefix - 1);
        // The longest id, -2147483648, takes 11 characters: 14 + 11 + 1 for the zero is 26, so the
        // 32-byte buffer holds any id and the conversion cannot run out of room.
        char* end = std::to_chars(text + sizeof kNamePrefix - 1, text + sizeof text - 1, msgId).ptr;
        *end = '\0';
    }
    char text[32];
};

void post(const char* name, VLObject* object = nullptr)
{
    VLNotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

// The body travels through the centre as an opaque pointer that nobody
// retains or casts to an engine type; bodyOf turns it back.
VLObject* payloadOf(const std::string* body)
{
    return reinterpret_cast<VLObject*>(const_cast<std::string*>(body));
}

}  // namespace

NetConnection* NetConnection::getInstance()
{
    static NetConnection instance;
    return &instance;
}

// The envelope exists from the start, so dispatchFrame uses it unchecked. The header only
// forward-declares its type, so the constructor and destructor have to be defined here, where the
// type is complete.
NetConnection::NetConnection() : incoming(std::make_unique<pb::ClientMsg>()) {}

NetConnection::~NetConnection()
{
    close();
}

const std::string* NetConnection::bodyOf(VLObject* object)
{
    return reinterpret_cast<const std::string*>(object);
}

bool NetConnection::init(const char* toHost, unsigned int toPort)
{
    // Bad arguments are refused before anything changes, so a connection already held survives
    // such a call.
    VL_RETURN_FALSE_IF(toHost == nullptr || toPort == 0, "no host or port (%u) to connect to", toPort);
    retired.reset();
    if (socket) {
        // An open socket is kept whatever address is asked for, and lastHost and lastPort stay as
        // they were. To move to another host, call close first.
        if (socket->getReadyState() == WebSocket::State::Open) {
            return true;
        }
        close();
    }
    orderCounter = 0;

    const std::string url = socketUrl(toHost, toPort);
    // By now the previous socket is closed, so a failure from here on leaves no socket at all.
    VL_RETURN_FALSE_IF(url.size() > kMaxUrlLength, "host name too long");

    socket = new WebSocket();
    // The CA file has to be set before the socket's init, which starts the connection.
    socket->setCaFile(caFile);
    if (!socket->init(*this, url)) {
        delete socket;  // never started: it reports nothing
        socket = nullptr;
        return false;
    }
    host = toHost;
    port = toPort;
    return true;
}

void NetConnection::close()
{
    if (WebSocket* current = socket) {
        // From Connecting or Open this calls onClose, which drops the socket.
        current->close();
        // If onClose ran, the socket now belongs to retired and the slot is null, so deleting it
        // here as well would free it twice. If no event came, the slot still holds it and it is
        // deleted here.
        if (socket == current) {
            socket = nullptr;
            delete current;
        }
    }
    connected = false;
    retired.reset();
}

void NetConnection::reset()
{
    // Closing comes first: the onClose it may cause still reads comebackReconnected to decide
    // whether to post the disconnection.
    close();
    orderCounter = 0;
    connectCount = 0;
    comebackReconnected = false;
}

bool NetConnection::isConnected() const
{
    return socket != nullptr && socket->getReadyState() != WebSocket::State::Closed;
}

void NetConnection::sendMessage(unsigned int msgId, const google::protobuf::Message& message)
{
    // With no socket the message is dropped without a log line or a notice.
    if (!socket) {
        return;
    }
    if (socket->getReadyState() == WebSocket::State::Closed) {
        NetNotices::kServerDisconnected.post();
        return;
    }
    std::string body;
    if (!serializeChecked(message, &body)) {
        vela::VLLog("NetConnection: message %u not sent", msgId);
        return;
    }
    sendEnvelope(msgId, std::move(body));
}

void NetConnection::sendMessage(unsigned int msgId)
{
    if (socket) {
        sendEnvelope(msgId, std::string());
    }
}

void NetConnection::sendEnvelope(unsigned int msgId, std::string body)
{
    // Wraps instead of overflowing after 2^31 envelopes.
    orderCounter = static_cast<int32_t>(static_cast<uint32_t>(orderCounter) + 1u);
    pb::ClientMsg envelope;
    envelope.set_msgid(static_cast<int32_t>(msgId));
    // Setting the body marks it as present even when it is empty, so a message sent by id alone
    // still carries a body field.
    envelope.set_msgbody(std::move(body));
    envelope.set_order(orderCounter);
    const std::string bytes = envelope.SerializeAsString();
    socket->send(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
}

vela::VLNotificationSubscription NetConnection::observeMessage(unsigned int msgId, VLObject* target,
                                                               vela::SEL_CallFuncO selector) const
{
    const NotificationName name(static_cast<int32_t>(msgId));
    // The body is read by address: no script may post a server message.
    vela::VLNotificationCenter::sharedNotificationCenter()->markReadByAddress(name.text);
    // The target is captured as a plain pointer and not retained, so the subscription must not
    // outlive it.
    return vela::VLNotificationSubscription(name.text,
                                            [target, selector](VLObject* body) { (target->*selector)(body); });
}

std::vector<vela::VLNotificationSubscription> NetConnection::observeMessages(
    VLObject* target, std::initializer_list<MessageHandler> handlers) const
{
    std::vector<vela::VLNotificationSubscription> subscriptions;
    subscriptions.reserve(handlers.size());
    for (const MessageHandler& handler : handlers) {
        subscriptions.push_back(observeMessage(handler.msgId, target, handler.selector));
    }
    return subscriptions;
}

bool NetConnection::dispatchFrame(const char* bytes, size_t length)
{
    // The envelope is reused frame after frame (its body keeps its buffer);
    // a frame dispatched from inside a handler gets its own.
    std::optional<pb::ClientMsg> nested;
    // A handler may still be reading its body inside the shared envelope; parsing a nested frame
    // into that one would overwrite the text under it.
    pb::ClientMsg& envelope = dispatching ? nested.emplace() : *incoming;
    VL_RETURN_FALSE_IF(!parseChecked(bytes, length, &envelope),
                       "dropped a %zu-byte frame that is not a complete envelope", length);
    const NotificationName name(envelope.msgid());
    // Only the outermost call clears the flag. It sees false, sets true and restores false; a
    // nested call sees true and leaves it true, so the outer frame stays protected after the
    // nested one ends.
    const bool outer = !dispatching;
    dispatching = true;
    post(name.text, envelope.has_msgbody() ? payloadOf(&envelope.msgbody()) : nullptr);
    dispatching = !outer;
    return true;
}

void NetConnection::onOpen(WebSocket*)
{
    vela::VLLog("onOpen====================");
    connected = true;
    orderCounter = 0;
    ++connectCount;
    comebackReconnected = false;
    NetNotices::kServerConnected.post();
}

// Envelopes travel as binary frames; a text frame is none.
void NetConnection::onMessage(WebSocket*, const WebSocket::Data& data)
{
    VL_RETURN_IF(!data.isBinary, , "dropped a %d-byte text frame: envelopes come as binary frames", data.len);
    dispatchFrame(data.bytes, static_cast<size_t>(data.len));
}

void NetConnection::onClose(WebSocket* ws)
{
    vela::VLLog("============onClose==========");
    // A late event from a socket that was already replaced must not drop the current one.
    if (ws == socket) {
        retire(socket);
        socket = nullptr;
    }
    orderCounter = 0;
    // Read before connected is cleared. A socket closed while still connecting reports nothing,
    // and neither does a close that follows onError, which has already cleared connected.
    const bool report = connected && !comebackReconnected;
    connected = false;
    if (report) {
        NetNotices::kServerDisconnected.post();
    }
}

void NetConnection::onError(WebSocket* ws, const WebSocket::ErrorCode& error)
{
    vela::VLLog("onError err code: %d", static_cast<int>(error));
    const bool current = ws == socket;
    if (current) {
        retire(socket);
        socket = nullptr;
    }
    connected = false;
    orderCounter = 0;
    if (current) {
        NetNotices::kConnectFailed.post();
    }
}

void NetConnection::retire(WebSocket* ws)
{
    // Takes ownership and deletes any socket retired earlier; the callers clear their own pointer
    // right after.
    retired.reset(ws);
}
