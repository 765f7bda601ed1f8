// The HTTP transfer against the local HTTP peer (tools/http_peer.py).
#include "platform/VLHttpTransfer.h"

#include "LocalPeer.h"
#include "TempDir.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace vela::test {
namespace {

using namespace std::chrono_literals;
using Method = VLHttpTransfer::Method;

class VLHttpTransferTest : public ::testing::Test {
protected:
    TempDir root;
    // Members are built in this order and destroyed in reverse, so root must stay above peer: the
    // peer is started with root.path() and has to be gone before the directory is.
    LocalPeer peer{{python(), sourceDir() + "/tools/http_peer.py", root.path()}};
};

TEST_F(VLHttpTransferTest, CarriesMethodAndBodyAndReportsWhatCameBack)
{
    ASSERT_TRUE(peer.started());
    // The explicit length keeps the zero byte; built from the bare literal, the string would stop
    // after "a".
    const std::string binary("a\0b", 3);
    const struct {
        const char* path;  // null: a port nobody listens on
        Method method;
        bool follow;
        // "binary" is a marker that sends the three bytes above; an empty string leaves the
        // request body untouched.
        const char* sent;
        bool completed;
        int status;
        std::string body;
    } cases[] = {
        {"/status/404", Method::kGet, false, "", true, 404, "status 404"},
        {"/redirect", Method::kGet, false, "", true, 302, "moved"},
        {"/redirect", Method::kGet, true, "", true, 200, "status 200"},
        {"/echo?q=1", Method::kPost, false, "binary", true, 200, "POST /echo?q=1\n" + binary},
        {"/echo", Method::kPost, false, "", true, 200, "POST /echo\n"},
        {"/echo", Method::kPut, false, "binary", true, 200, "PUT /echo\n" + binary},
        {"/echo", Method::kDelete, false, "", true, 200, "DELETE /echo\n"},
        {nullptr, Method::kGet, false, "", false, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "unreachable");
        VLHttpTransfer transfer;
        transfer.url = c.path ? peer.url(c.path) : "http://127.0.0.1:1/";
        transfer.method = c.method;
        transfer.followRedirects = c.follow;
        if (std::string(c.sent) == "binary") {
            transfer.body.assign(binary.begin(), binary.end());
        }
        // The transfer writes through these pointers, so both vectors are new for each case and
        // outlive perform().
        std::vector<char> body;
        std::vector<char> header;
        transfer.bodySink = &body;
        transfer.headerSink = &header;

        const VLHttpTransfer::Outcome outcome = transfer.perform();
        EXPECT_EQ(outcome.completed, c.completed);
        EXPECT_EQ(outcome.status, c.status);
        // Completion and an error text exclude each other: a 404 is still a completed transfer
        // without an error, while the unreachable port must give a reason.
        EXPECT_EQ(outcome.error.empty(), c.completed) << outcome.error;
        EXPECT_EQ(std::string(body.begin(), body.end()), c.body);
        if (c.completed) {
            const std::string lines(header.begin(), header.end());
            // A search, not a comparison with the start, so it holds wherever the status line
            // stands among the collected headers. The trailing space marks the end of the code.
            EXPECT_NE(lines.find("HTTP/1.1 " + std::to_string(c.status) + " "), std::string::npos) << lines;
        }
    }
}

TEST_F(VLHttpTransferTest, WritesTheBodyToAFileAndReportsProgress)
{
    ASSERT_TRUE(peer.started());
    const std::string bytes(200000, 'p');
    root.write("pack.zip", bytes);
    const std::string path = root.file("copy.zip");
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    double received = 0;
    double expected = 0;
    VLHttpTransfer transfer;
    transfer.url = peer.url("/pack.zip");
    transfer.fileSink = file;
    // Each call overwrites the values of the one before, so the checks below see the last report:
    // 200000 of 200000 bytes.
    transfer.progress = [&](double now, double total) {
        received = now;
        expected = total;
    };
    const VLHttpTransfer::Outcome outcome = transfer.perform();
    // Closing flushes what stdio still buffers; read back before this, the copy could be short.
    fclose(file);
    EXPECT_TRUE(outcome.completed) << outcome.error;
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(received, static_cast<double>(bytes.size()));
    EXPECT_EQ(expected, static_cast<double>(bytes.size()));
}

TEST_F(VLHttpTransferTest, AStalledTransferEndsByAbortTimeoutOrLowSpeedLimit)
{
    ASSERT_TRUE(peer.started());
    root.write("big", std::string(4096, 'x'));
    enum Ending { kAbort, kTimeout, kLowSpeed };
    for (Ending ending : {kAbort, kTimeout, kLowSpeed}) {
        SCOPED_TRACE(ending);
        VLHttpTransfer transfer;
        transfer.url = peer.url("/stall/big");
        transfer.timeout = ending == kTimeout ? 1 : 0;
        transfer.lowSpeedLimit = ending == kLowSpeed ? 1 : 0;
        transfer.lowSpeedTime = ending == kLowSpeed ? 1 : 0;
        // Also a safety net for the other endings: a failing one ends late
        // instead of hanging.
        std::atomic<bool> abort{false};
        std::atomic<bool> ended{false};
        transfer.abort = &abort;
        const auto start = std::chrono::steady_clock::now();
        // Aborts after 300 ms when that is the ending under test, otherwise after 8 s, which is
        // beyond the 5 s checked below, so a limit that does not work shows up as a failure.
        std::thread aborter([&] {
            const auto at = start + (ending == kAbort ? 300ms : 8s);
            while (!ended && std::chrono::steady_clock::now() < at) {
                std::this_thread::sleep_for(5ms);
            }
            abort = true;
        });
        const VLHttpTransfer::Outcome outcome = transfer.perform();
        // Set before the join: the thread polls this flag every 5 ms, and without it the join
        // would last until the thread's own deadline. The join in turn must come before abort and
        // ended go out of scope, since the thread uses both by reference.
        ended = true;
        aborter.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.status, 200) << "the status line had arrived";
        EXPECT_FALSE(outcome.error.empty());
    }
}

}  // namespace
}  // namespace vela::test
