#pragma once

#include <string>

namespace vela {

// What the game asks about the device. All static; main thread.
class VLDevice {
public:
    // Dots per inch of the screen, computed once.
    static int getDPI();
    // A random UUID made on first use and kept in the writable folder, so it
    // stays the same from one run to the next.
    static const char* getIDFV();
    // From the settings ("vela.device.system_version", "vela.device.model"),
    // else the kernel's release and machine names. Valid until the next call.
    static const char* getSystemVersion();
    static const char* getModel();
    // 0: no network, 1: Wi-Fi (any running interface besides loopback),
    // 2: cellular (never reported here).
    static int getNetworkType();
    // Posts the body, form-encoded, on a worker thread and returns at once;
    // the answer is ignored and the body is never logged.
    static void postStatisticsInfo(const char* url, const char* body);
    // Waits up to `milliseconds` for the posts so far to be sent (or to
    // fail); false when some still go. The process's end calls it, so that
    // its last report leaves before the worker is dropped.
    static bool finishStatisticsPosts(int milliseconds);

    // The identifier kept in `folder` ("vendor_id"); made and stored there
    // first when there is none, or none that reads as a UUID.
    static std::string vendorIdInFolder(const std::string& folder);
};

}  // namespace vela
