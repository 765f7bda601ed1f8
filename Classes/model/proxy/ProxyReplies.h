#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "platform/VLCommon.h"

#include <cstddef>

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf

// Small helpers the proxies share for their replies (their notifications are
// declared in ModelNotices and ManagerNotices). Main thread only.
class ProxyReplies {
public:
    // A result code of a reply and the key of the alert it shows.
    struct ResultAlert {
        int res;
        const char* key;
    };

    // The translated text of the key in a short alert.
    static void showAlertOf(const char* key);
    // The alert of the table's row for `res`; none when no row has it.
    template <size_t N>
    static void alertResult(const ResultAlert (&alerts)[N], int res)
    {
        for (const ResultAlert& alert : alerts) {
            if (alert.res == res) {
                showAlertOf(alert.key);
                return;
            }
        }
    }

    // The centre of the visible area, where drop effects start; the origin
    // while no view is up.
    static vela::VLPoint visibleCentre();

    // Parses the body of a reply's notification; false, with the log line
    // "parse <name> failed!", when it is not one.
    static bool parseReply(vela::VLObject* object, google::protobuf::MessageLite& reply, const char* name);
    // The same, refusing also a reply without a body (logged "no body for <name>").
    static bool parseBody(vela::VLObject* object, google::protobuf::MessageLite& reply, const char* name);
};
