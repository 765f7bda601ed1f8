// Feeds arbitrary bytes to the game connection as one server frame: the
// envelope parse and the notification dispatch must take anything, and an
// envelope that parses reaches exactly the handlers of its id.
#include "pb/client_msg.pb.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"
#include "service/net/PbCheck.h"
#include "support/VLNotificationSubscription.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const int32_t kWatchedIds[] = {1, 2, 136, 20005, 20152, -1, 0};

// Reads each body it is handed, as a handler would, and counts its calls.
class Handler : public vela::VLObject {
public:
    void onMessage(vela::VLObject* object)
    {
        ++calls;
        pb::msg_loginRes reply;
        (void)parseChecked(NetConnection::bodyOf(object), &reply);
    }
    int calls = 0;
    std::vector<vela::VLNotificationSubscription> replies;
};

bool isWatched(int32_t id)
{
    for (int32_t watched : kWatchedIds) {
        if (watched == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NetConnection connection;
    static Handler* handler = [] {
        auto* h = new Handler();
        for (int32_t id : kWatchedIds) {
            h->replies.push_back(
                connection.observeMessage(static_cast<unsigned int>(id), h, VL_CALLFUNCO_SELECTOR(Handler::onMessage)));
        }
        return h;
    }();

    handler->calls = 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    const bool posted = connection.dispatchFrame(bytes, size);

    pb::ClientMsg envelope;
    const bool parses = envelope.ParsePartialFromArray(bytes, static_cast<int>(size)) && envelope.IsInitialized();
    const int expected = parses && isWatched(envelope.msgid()) ? 1 : 0;
    if (posted != parses || handler->calls != expected) {
        std::abort();
    }
    return 0;
}
