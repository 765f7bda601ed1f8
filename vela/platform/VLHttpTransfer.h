#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vela {

// One HTTP transfer: fill in the request, then perform() runs it to its end
// on the calling thread.
//
// perform() blocks for the whole transfer, so it belongs on a worker thread
// (VLWorker); transfers on different threads run side by side, each with
// its own VLHttpTransfer. The transport is set up once per process on first
// use; it verifies the peer's certificate and host name, speaks only http and
// https (redirects too) and never raises signals. The sinks, the progress hook and the abort flag are used only
// while perform() runs, on its thread.
//
//     VLHttpTransfer transfer;
//     transfer.url = "http://127.0.0.1:8000/zones?channel=1";
//     std::vector<char> body;
//     transfer.bodySink = &body;
//     VLHttpTransfer::Outcome outcome = transfer.perform();
//     bool ok = outcome.completed && outcome.status == 200;
class VLHttpTransfer {
public:
    enum class Method { kGet, kPost, kPut, kDelete };

    struct Outcome {
        bool completed = false;  // the transfer ran to its end, whatever the status
        int status = -1;         // the last HTTP status; -1 when none arrived
        std::string error;       // why it did not complete; empty when it did
    };

    // (bytes received, bytes expected or 0 while unknown); called often
    // during the transfer, at least about once a second.
    using ProgressHook = std::function<void(double received, double expected)>;

    std::string url;
    Method method = Method::kGet;
    std::vector<char> body;            // POST and PUT send it with its exact size
    std::vector<std::string> headers;  // complete lines, "Accept: text/plain"
    bool followRedirects = false;
    long maxRedirects = 5;    // a longer chain of redirects fails the transfer
    long connectTimeout = 0;  // seconds; 0: the transport's default
    long timeout = 0;         // seconds for the whole transfer; 0: none
    // Slower than lowSpeedLimit bytes per second for lowSpeedTime seconds
    // fails the transfer; 0: no limit.
    long lowSpeedLimit = 0;
    long lowSpeedTime = 0;
    const std::atomic<bool>* abort = nullptr;  // turning true aborts the transfer
    ProgressHook progress;
    // A body over this many bytes fails the transfer, as soon as its length
    // is announced or once that many bytes came (the error says "over the
    // cap of N bytes"); 0: no cap.
    uint64_t maxBodyBytes = 0;
    // The body is appended to bodySink, else written to fileSink, else
    // discarded. A short write to the file fails the transfer.
    std::vector<char>* bodySink = nullptr;
    FILE* fileSink = nullptr;
    std::vector<char>* headerSink = nullptr;  // status and header lines as received

    Outcome perform() const;

    // Sets the transport up for the process (once; perform() calls it too).
    // Its TLS set-up registers its own exit handler, which frees what a
    // running transfer uses. Exit handlers run in reverse order of
    // registration, so an owner whose worker may run at exit calls this
    // before it registers its own (an atexit call, or a static's
    // construction): the owner then joins before the TLS clean-up.
    static void setUp();
};

}  // namespace vela
