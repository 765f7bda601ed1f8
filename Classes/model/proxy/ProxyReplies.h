#pragma once

#include "cocoa/VLObject.h"

#include <cstdint>

// Small helpers the proxies share for their replies and notifications.
// Main thread only.
class ProxyReplies {
public:
    // The translated text of the key in a short alert.
    static void showAlertOf(const char* key);

    // A record or a small integer carried in a notification's object pointer;
    // the observers cast it back to what the notification's name implies and
    // read a record only during the post.
    template <typename Record>
    static vela::VLObject* recordPayload(Record* record)
    {
        return reinterpret_cast<vela::VLObject*>(record);
    }
    static vela::VLObject* integerPayload(intptr_t value) { return reinterpret_cast<vela::VLObject*>(value); }
    static vela::VLObject* textPayload(const char* text)
    {
        return reinterpret_cast<vela::VLObject*>(const_cast<char*>(text));
    }
};
