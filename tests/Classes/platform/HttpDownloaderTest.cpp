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

// Against the version service, which answers every check with 500 or as it stands.
TEST(HttpDownloaderTest, AFailingServerGetsExactlyItsAttemptsThenOneFailureAndASoundOneOneAnswer)
{
    TempDir updates;
    LocalGameServer server({"--updates", updates.path()});
    ASSERT_TRUE(server.started());
    const std::string url = "http://" + server.address() + "/update/version?version=1&key=none";
    const struct {
        bool failing;
        int attempts;
        size_t requests;
    } cases[] = {{true, 3, 3}, {true, 1, 1}, {true, 0, 1}, {false, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.attempts) + (c.failing ? " failing" : " sound"));
        std::remove(updates.file("requests.log").c_str());
        std::remove(updates.file("status").c_str());
        if (c.failing) {
            updates.write("status", "500");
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
        EXPECT_EQ(calls[0], std::make_pair(!c.failing, c.failing ? 500 : 200));
        EXPECT_EQ(body, c.failing ? "error" : "failed");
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
    getter->cancel();
    getter->release();  // the request in flight still holds it
    ASSERT_TRUE(pumpUntil([&] { return linesIn(updates.file("requests.log")) == 1; }));
    settle(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(linesIn(updates.file("requests.log")), 1u);
}

}  // namespace
}  // namespace vela::test
