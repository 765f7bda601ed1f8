#include "network/WebSocket.h"

#include "network/NetActivity.h"
#include "network/WsThreadHelper.h"
#include "platform/VLCommon.h"

#include <libwebsockets.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

namespace vela::extension {

namespace {

constexpr size_t kReceiveBufferBytes = 0x80000;
// How long a closing socket waits for the peer to answer its close frame.
constexpr lws_usec_t kCloseAnswerWait = 200 * LWS_US_PER_MS;
const char kDefaultProtocol[] = "default-protocol";

// Offered to the peer: per-message deflate, which the peer may decline.
const lws_extension kExtensions[] = {
    {"permessage-deflate", lws_extension_callback_pm_deflate, "permessage-deflate; client_max_window_bits"},
    {nullptr, nullptr, nullptr},
};

void logLibraryLine(int, const char* line)
{
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    VLLog("libwebsockets: %s", text.c_str());
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Letters, digits, '.', '-' and '_': a host name or an IPv4 address, nothing
// that could end the request line or a header.
bool isPlainHost(const std::string& host)
{
    if (host.empty()) {
        return false;
    }
    for (unsigned char c : host) {
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

bool isPrintablePath(const std::string& path)
{
    for (unsigned char c : path) {
        if (c <= 0x20 || c >= 0x7f) {
            return false;
        }
    }
    return true;
}

// The decimal number that text[at, end) holds; 0 when it is empty, holds
// anything but digits or passes 65535.
unsigned int readPort(const std::string& text, size_t at, size_t end)
{
    unsigned int port = 0;
    for (; at < end; ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            return 0;
        }
        port = port * 10 + static_cast<unsigned int>(text[at] - '0');
        if (port > 65535) {
            return 0;
        }
    }
    return port;
}

}  // namespace

// The library's callback: finds the socket through the context's user pointer.
struct WebSocketCallbackWrapper {
    static int onSocketCallback(lws* wsi, lws_callback_reasons reason, void*, void* in, size_t len)
    {
        lws_context* context = wsi ? lws_get_context(wsi) : nullptr;
        auto* socket = context ? static_cast<WebSocket*>(lws_context_user(context)) : nullptr;
        return socket ? socket->onSocketCallback(wsi, reason, in, len) : 0;
    }
};

// A timer on the service loop that calls one of the socket's service-thread
// functions once it expires; it goes with the context.
struct WebSocket::Deadline {
    Deadline(WebSocket* socket, void (WebSocket::*expired)()) : socket(socket), expired(expired) {}

    void start(lws_context* context, lws_usec_t wait) { lws_sul_schedule(context, 0, &timer, expire, wait); }

private:
    static void expire(lws_sorted_usec_list_t* timer)
    {
        Deadline* deadline = lws_container_of(timer, Deadline, timer);
        (deadline->socket->*deadline->expired)();
    }

    lws_sorted_usec_list_t timer{};
    WebSocket* socket;
    void (WebSocket::*expired)();
};

WebSocket::Data::Data(std::vector<char>&& payload, bool binary)
    : len(static_cast<int>(payload.size())), isBinary(binary), storage(std::move(payload))
{
    if (!binary) {
        storage.push_back('\0');
    }
    bytes = storage.data();
}

std::unique_ptr<WebSocket::Data> WebSocket::Data::outgoing(const unsigned char* payload, size_t length, bool binary)
{
    std::unique_ptr<Data> data(new Data());
    data->storage.resize(LWS_PRE + length);
    if (length > 0) {
        std::memcpy(data->storage.data() + LWS_PRE, payload, length);
    }
    data->bytes = data->storage.data() + LWS_PRE;
    data->len = static_cast<int>(length);
    data->isBinary = binary;
    return data;
}

bool WebSocket::parseUrl(const std::string& address, Url* out)
{
    std::string rest = address;
    Url parsed;
    if (startsWith(rest, "ws://")) {
        rest.erase(0, 5);
    }
    if (startsWith(rest, "wss://")) {
        rest.erase(0, 6);
        parsed.secure = true;
    }
    const size_t colon = rest.find(':');
    const size_t slash = rest.find('/');
    if (colon != std::string::npos) {
        parsed.port = readPort(rest, colon + 1, std::min(slash, rest.size()));
    } else if (parsed.secure) {
        parsed.port = 443;
    }
    parsed.path = slash == std::string::npos ? "/" : "/" + rest.substr(slash + 1);
    parsed.host = rest.substr(0, colon != std::string::npos ? colon : slash);

    VL_RETURN_FALSE_IF(!isPlainHost(parsed.host), "bad host in the URL \"%s\"", address.c_str());
    VL_RETURN_FALSE_IF(parsed.port == 0, "bad port in the URL \"%s\"", address.c_str());
    VL_RETURN_FALSE_IF(!isPrintablePath(parsed.path), "bad path in the URL \"%s\"", address.c_str());
    *out = parsed;
    return true;
}

WebSocket::WebSocket()
    : openDeadline(std::make_unique<Deadline>(this, &WebSocket::onOpenDeadline)),
      closeDeadline(std::make_unique<Deadline>(this, &WebSocket::onCloseDeadline))
{}

WebSocket::~WebSocket()
{
    close();
    dropAsks();  // also when its close came before it was delivered
    if (helper) {
        // After close() the service loop is ending, or has ended, on its own.
        helper->stopUpdates();
        helper->joinSubThread();
        helper.reset();
    }
}

bool WebSocket::init(Delegate& target, const std::string& address, const std::vector<std::string>* protocols)
{
    VL_RETURN_FALSE_IF(helper != nullptr, "the socket to %s was started already", url.host.c_str());
    delegate = &target;
    if (!parseUrl(address, &url)) {
        readyState = State::Closed;
        return false;
    }

    buildProtocolTable(protocols);

    static std::once_flag logRouted;
    std::call_once(logRouted, [] { lws_set_log_level(LLL_ERR | LLL_WARN, logLibraryLine); });

    helper = std::make_unique<WsThreadHelper>();
    if (!helper->createThread(*this)) {
        readyState = State::Closed;
        helper->stopUpdates();
        return false;
    }
    noteAsked();  // the opening answers
    return true;
}

void WebSocket::setLimits(const Limits& value)
{
    VL_RETURN_IF(helper != nullptr, , "the socket to %s was started already", url.host.c_str());
    // Data::len is an int, so is a message's length.
    VL_RETURN_IF(value.maxMessageBytes == 0 || value.maxMessageBytes > INT_MAX, ,
                 "refused a message limit of %zu bytes", value.maxMessageBytes);
    VL_RETURN_IF(value.maxQueuedBytes == 0 || value.maxQueuedMessages == 0, ,
                 "refused a queue limit of %zu bytes, %zu messages", value.maxQueuedBytes, value.maxQueuedMessages);
    VL_RETURN_IF(value.openTimeout.count() <= 0, , "refused an open time-out of %lld ms",
                 static_cast<long long>(value.openTimeout.count()));
    limits = value;
}

size_t WebSocket::getPeakQueuedBytes() const
{
    return helper ? helper->peakIncomingBytes() : 0;
}

// One entry per protocol name (the library keeps pointers to the names),
// then the zeroed terminator.
void WebSocket::buildProtocolTable(const std::vector<std::string>* protocols)
{
    if (protocols && !protocols->empty()) {
        protocolNames = *protocols;
    } else {
        protocolNames = {kDefaultProtocol};
    }
    protocolTable.reset(new lws_protocols[protocolNames.size() + 1]());
    for (size_t i = 0; i < protocolNames.size(); ++i) {
        protocolTable[i].name = protocolNames[i].c_str();
        protocolTable[i].callback = WebSocketCallbackWrapper::onSocketCallback;
        protocolTable[i].rx_buffer_size = kReceiveBufferBytes;
        joinedProtocols += (i == 0 ? "" : ", ") + protocolNames[i];
    }
}

void WebSocket::send(const unsigned char* bytes, unsigned int length)
{
    if (readyState != State::Open) {
        return;
    }
    VL_RETURN_IF(length > static_cast<unsigned int>(INT_MAX) - LWS_PRE || (bytes == nullptr && length > 0), ,
                 "refused a %u-byte frame to %s", length, url.host.c_str());
    helper->sendMessageToSubThread(Data::outgoing(bytes, length, true));  // wakes the service thread
    noteAsked();
}

void WebSocket::close()
{
    if (helper) {
        helper->stopUpdates();
    }
    if (!moveState(State::Connecting, State::Closed) && !moveState(State::Open, State::Closed)) {
        return;
    }
    wakeServiceThread();
    if (helper) {
        helper->joinSubThread();
    }
    dropAsks();
    if (delegate) {
        delegate->onClose(this);  // last: the delegate may destroy this socket
    }
}

bool WebSocket::moveState(State from, State to)
{
    return readyState.compare_exchange_strong(from, to);
}

void WebSocket::wakeServiceThread()
{
    std::lock_guard<std::mutex> lock(contextMutex);
    if (context) {
        lws_cancel_service(context);
    }
}

void WebSocket::noteAsked()
{
    ++unanswered;
    VLNetActivity::asksChanged(1);
}

void WebSocket::noteAnswered()
{
    // A server's own push answers nothing, but it is the network at work all the same.
    const int answered = unanswered > 0 ? 1 : 0;
    unanswered -= answered;
    VLNetActivity::asksChanged(-answered);
}

void WebSocket::dropAsks()
{
    VLNetActivity::asksChanged(-unanswered);
    unanswered = 0;
}

void WebSocket::onUIThreadReceiveMessage(WsMessage& message)
{
    switch (message.what) {
    case WsMessage::kOpen:
        // Open for the owner only now: nothing it sent before onOpen goes out.
        // A close that the service thread saw meanwhile keeps the state Closed.
        moveState(State::Connecting, State::Open);
        noteAnswered();
        delegate->onOpen(this);
        break;
    case WsMessage::kFrame:
        helper->delivered(message.data->len);  // first: the delegate may destroy this socket
        noteAnswered();
        delegate->onMessage(this, *message.data);
        break;
    case WsMessage::kError:
        dropAsks();
        delegate->onError(this, ErrorCode::ConnectionFailure);
        break;
    case WsMessage::kClose:
        dropAsks();
        delegate->onClose(this);
        break;
    default:
        break;
    }
}

// ---- service thread ----

void WebSocket::onSubThreadStarted()
{
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = protocolTable.get();
    info.extensions = kExtensions;
    info.gid = -1;
    info.uid = -1;
    info.user = this;
    if (url.secure) {
        info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
        info.client_ssl_ca_filepath = caFile.empty() ? nullptr : caFile.c_str();
    }
    lws_context* created = lws_create_context(&info);
    {
        std::lock_guard<std::mutex> lock(contextMutex);
        context = created;
    }
    if (!created) {
        fail("cannot create the library context");
        return;
    }
    openDeadline->start(context, std::chrono::duration_cast<std::chrono::microseconds>(limits.openTimeout).count());
    connect();
}

void WebSocket::connect()
{
    lws_client_connect_info info{};
    info.context = context;
    info.address = url.host.c_str();
    info.port = static_cast<int>(url.port);
    info.ssl_connection = url.secure ? LCCSCF_USE_SSL : 0;
    info.path = url.path.c_str();
    info.host = url.host.c_str();
    info.origin = url.host.c_str();
    info.protocol = joinedProtocols.c_str();
    info.ietf_version_or_minus_one = -1;
    if (!lws_client_connect_via_info(&info)) {
        fail("the connect call failed");
    }
}

// One round: the owner's close, then the library's events until the next
// wake-up. The context goes here, outside every library callback.
bool WebSocket::onSubThreadLoop()
{
    if (ownerClosed()) {
        onOwnerClosed();
    }
    if (serviceState == ServiceState::Closed) {
        destroyContext();
        return true;
    }
    lws_service(context, 0);
    return false;
}

int WebSocket::onSocketCallback(lws* wsi, int reason, void* in, size_t len)
{
    switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        connection = wsi;
        enter(ServiceState::Open);
        break;
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        fail(in ? static_cast<const char*>(in) : "connection error");
        break;
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        return writeNext(wsi);
    case LWS_CALLBACK_CLIENT_RECEIVE:
        return receive(wsi, in, len);
    case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
        // Returning 0 lets the library echo the peer's close frame. (Once our
        // own is out, the peer's is the answer and comes as CLIENT_CLOSED.)
        if (serviceState == ServiceState::Open || serviceState == ServiceState::ClosingRequested) {
            enter(ServiceState::ClosingReceived);
        }
        break;
    case LWS_CALLBACK_CLIENT_CLOSED:
        // Also called while the context goes, after the deadline ended the wait.
        if (serviceState != ServiceState::Closed) {
            enter(ServiceState::Closed);
        }
        break;
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
        onWakeUp();
        break;
    default:
        break;
    }
    return 0;
}

// Every change of serviceState, with what entering the state does.
void WebSocket::enter(ServiceState next)
{
    const ServiceState previous = serviceState;
    serviceState = next;
    switch (next) {
    case ServiceState::Open:
        // The state turns Open for the owner when the main thread delivers this.
        helper->sendMessageToUIThread({WsMessage::kOpen, nullptr});
        break;
    case ServiceState::ClosingRequested:
    case ServiceState::ClosingSent:
    case ServiceState::ClosingReceived:
        // The deadline runs from the moment the connection leaves Open.
        if (previous == ServiceState::Open) {
            closeDeadline->start(context, kCloseAnswerWait);
        }
        if (next == ServiceState::ClosingSent) {
            lws_cancel_service(context);  // onWakeUp, outside this callback, reads on
        }
        break;
    case ServiceState::Closed:
        // An owner that closed had its onClose from close() itself.
        if (readyState.exchange(State::Closed) != State::Closed) {
            helper->sendMessageToUIThread({WsMessage::kClose, nullptr});
        }
        break;
    case ServiceState::Connecting:
        break;
    }
}

// Connecting -> Closed with an error, which an owner that closed meanwhile
// no longer hears of. Failures after the first (the library's callback
// within a failed connect call, a pending connection cut as the context
// goes) change nothing.
void WebSocket::fail(const char* why)
{
    if (serviceState != ServiceState::Connecting) {
        return;
    }
    if (moveState(State::Connecting, State::Closing)) {
        VLLog("WebSocket: cannot connect to %s:%u: %s", url.host.c_str(), url.port, why);
        helper->sendMessageToUIThread({WsMessage::kError, nullptr});
    }
    enter(ServiceState::Closed);
}

// Mid-handshake there is nobody to say goodbye to; an open connection sends
// its close frame at the next writeable callback; a closing one is already
// bounded by the deadline.
void WebSocket::onOwnerClosed()
{
    if (serviceState == ServiceState::Connecting) {
        enter(ServiceState::Closed);
    } else if (serviceState == ServiceState::Open) {
        lws_callback_on_writable(connection);
        enter(ServiceState::ClosingRequested);
    }
}

// The main thread queued frames, delivered enough of the received ones, or
// closed (the loop sees to that next).
void WebSocket::onWakeUp()
{
    if (serviceState == ServiceState::ClosingRequested || serviceState == ServiceState::ClosingSent) {
        // Reading stopped for a full queue or an over-size message: the
        // peer's close reply must still be read for the handshake to end.
        readingPaused = false;
        lws_rx_flow_control(connection, 1 | LWS_RXFLOW_REASON_FLAG_PROCESS_NOW);
        return;
    }
    if (serviceState != ServiceState::Open || ownerClosed()) {
        return;
    }
    if (helper->hasOutgoing()) {
        lws_callback_on_writable(connection);
    }
    if (readingPaused && helper->incomingDrained()) {
        readingPaused = false;
        // Outside the connection's own callback: applied at once.
        lws_rx_flow_control(connection, 1 | LWS_RXFLOW_REASON_FLAG_PROCESS_NOW);
    }
}

// Stops reading while the main thread has too much to deliver. The flag is
// raised before the queue is looked at again, so a main thread that drained
// it meanwhile either is seen here or sees the flag and wakes the loop.
void WebSocket::pauseReadingIfFull(lws* wsi)
{
    if (!helper->incomingFull()) {
        return;
    }
    readingPaused = true;
    if (helper->incomingDrained()) {
        readingPaused = false;
        return;
    }
    lws_rx_flow_control(wsi, 0);
}

// Started as the connection is made: a handshake still under way has had its time.
void WebSocket::onOpenDeadline()
{
    if (serviceState == ServiceState::Connecting) {
        const long long waited = static_cast<long long>(limits.openTimeout.count());
        fail(("no handshake within " + std::to_string(waited) + " ms").c_str());
    }
}

// Started only as the connection left Open: whatever closing state it is
// in, the peer has had its time.
void WebSocket::onCloseDeadline()
{
    if (serviceState != ServiceState::Closed) {
        enter(ServiceState::Closed);
    }
}

void WebSocket::destroyContext()
{
    lws_context* doomed = nullptr;
    {
        std::lock_guard<std::mutex> lock(contextMutex);
        std::swap(doomed, context);
    }
    if (doomed) {
        lws_context_destroy(doomed);
    }
    connection = nullptr;
}

int WebSocket::writeNext(lws* wsi)
{
    if (serviceState == ServiceState::ClosingRequested) {
        // The library sends the frame once this returns, then waits for the
        // peer's; calls after that are the library's own and want nothing.
        lws_close_reason(wsi, static_cast<lws_close_status>(closeStatus), nullptr, 0);
        enter(ServiceState::ClosingSent);
        return -1;
    }
    if (serviceState != ServiceState::Open) {
        return 0;
    }
    // One write per writeable callback: the library keeps what the kernel
    // did not take and calls again when it is gone.
    bool more = false;
    std::unique_ptr<Data> frame = helper->takeOutgoing(&more);
    if (frame) {
        const auto kind = frame->isBinary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT;
        if (lws_write(wsi, reinterpret_cast<unsigned char*>(frame->bytes), frame->len, kind) < 0) {
            VLLog("WebSocket: writing a %d-byte frame to %s failed; closing", frame->len, url.host.c_str());
            return -1;
        }
    }
    if (more) {
        lws_callback_on_writable(wsi);
    }
    return 0;
}

int WebSocket::receive(lws* wsi, const void* in, size_t len)
{
    if (serviceState != ServiceState::Open) {
        return 0;  // nobody hears frames that come after a close
    }
    if (in && len > 0) {
        if (received.size() + len > limits.maxMessageBytes) {
            refuseOverSizeMessage(wsi);
            return 0;
        }
        const char* bytes = static_cast<const char*>(in);
        received.insert(received.end(), bytes, bytes + len);
    }
    // A message the peer sent in fragments is handed over whole.
    if (!lws_is_final_fragment(wsi) || received.empty()) {
        return 0;
    }
    auto data = std::make_unique<Data>(std::move(received), lws_frame_is_binary(wsi) != 0);
    received = {};
    helper->sendMessageToUIThread({WsMessage::kFrame, std::move(data)});
    pauseReadingIfFull(wsi);
    return 0;
}

// Mid-message the library must not be left by an error return: it stops
// reading the rest and closes with 1009 from the next writeable callback,
// its supported way out.
void WebSocket::refuseOverSizeMessage(lws* wsi)
{
    VLLog("WebSocket: a message from %s is over %zu bytes; closing", url.host.c_str(), limits.maxMessageBytes);
    std::vector<char>().swap(received);
    lws_rx_flow_control(wsi, 0);
    closeStatus = LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE;
    lws_callback_on_writable(wsi);
    enter(ServiceState::ClosingRequested);
}

}  // namespace vela::extension
