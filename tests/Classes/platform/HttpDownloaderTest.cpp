/*
 * Runs HttpDownloader against a local server whose version service takes its status from a file in
 * a temporary folder and logs each request there. The tests pump frames until the callback or the
 * log line arrives, then keep pumping for a while so that a surplus attempt or a second call would
 * show. The callback's record, the downloader's own count and the server's log are checked against
 * each other.
 */
#include "platform/HttpDownloader.h"

#include "FramePump.h"
#include "LocalGameServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace vela::test {
namespace {

// Frames enough for an answer that should not come to arrive.
void settle(int frames)
{
    for (int i = 0; i < frames; ++i) {
        pumpFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

size_t linesIn(const std::string& path)
{
    std::ifstream file(path);
    size_t count = 0;
    for (std::string line; std::getline(file, line);) {
        ++count;
    }
    return count;
}

// Against the version service, which answers every check with 500, only the
// first ones, or none.
TEST(HttpDownloaderTest, AFailingServerGetsExactlyItsAttemptsThenOneFailureAndARecoveringOneOneAnswer)
{
    TempDir updates;
    // With "500 2" only the first two requests fail, so three attempts end in success on the
    // third. Zero attempts still sends one request, and a success at once leaves the other
    // attempts unused.
    const struct {
        const char* status;  // the service's status file, or null
        int attempts;
        size_t requests;
        bool ok;
    } cases[] = {
        {"500", 3, 3, false}, {"500", 1, 1, false}, {"500", 0, 1, false}, {nullptr, 3, 1, true}, {"500 2", 3, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.attempts) + " attempts, status " + (c.status ? c.status : "none"));
        LocalGameServer server({"--updates", updates.path()});  // its count of checks starts anew
        ASSERT_TRUE(server.started());
        const std::string url = "http://" + server.address() + "/update/version?version=1&key=none";
        // The folder is shared by all cases, so a log or status file left from the previous one
        // would falsify the count or the answer.
        std::remove(updates.file("requests.log").c_str());
        std::remove(updates.file("status").c_str());
        if (c.status) {
            updates.write("status", c.status);
        }
        std::vector<std::pair<bool, int>> calls;
        std::string body;
        auto* getter = new HttpDownloader(url, c.attempts, [&](bool ok, int code, std::vector<char>* data) {
            calls.emplace_back(ok, code);
            body.assign(data->begin(), data->end());
        });
        ASSERT_TRUE(pumpUntil([&] { return !calls.empty(); }));
        settle(20);
        EXPECT_EQ(getter->requestsSent(), static_cast<int>(c.requests));
        EXPECT_EQ(linesIn(updates.file("requests.log")), c.requests);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], std::make_pair(c.ok, c.ok ? 200 : 500));
        // Success means HTTP 200, whatever the text says: the service's body for this request is
        // the word "failed".
        EXPECT_EQ(body, c.ok ? "failed" : "error");
        getter->release();
    }
}

TEST(HttpDownloaderTest, ACancelledGetterCallsNobodyAndTriesNoMore)
{
    TempDir updates;
    LocalGameServer server({"--updates", updates.path()});
    ASSERT_TRUE(server.started());
    updates.write("status", "500");
    int calls = 0;
    auto* getter = new HttpDownloader("http://" + server.address() + "/update/version", 3,
                                      [&](bool, int, std::vector<char>*) { ++calls; });
    // Cancelling does not take back the request already started: the server still logs it, and its
    // 500 answer must then lead neither to a call nor to a second attempt.
    getter->cancel();
    getter->release();  // the request in flight still holds it
    ASSERT_TRUE(pumpUntil([&] { return linesIn(updates.file("requests.log")) == 1; }));
    settle(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(linesIn(updates.file("requests.log")), 1u);
}

}  // namespace
}  // namespace vela::test
