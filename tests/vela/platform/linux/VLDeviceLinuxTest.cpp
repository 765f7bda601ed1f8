/*
 * Tests device information and the posting of statistics. A small HTTP listener on its own thread
 * receives a single request, which the test then inspects as raw text; it can also stay silent to
 * imitate a stalled server. The other tests cover the stored vendor identifier, the model and
 * version strings with their overrides from user settings, and the network type and density.
 */
#include "platform/VLDevice.h"

#include "ScopedFileUtils.h"
#include "TempDir.h"
#include "platform/linux/VLFormPoster.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <regex>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vela::test {
namespace {

// One HTTP request received on a loopback port. With `answer` false the
// listener reads the request and then keeps silent until it is destroyed.
class OneShotListener {
public:
    // The port is left at zero, so the system picks a free one and getsockname tells which. The
    // socket is already listening before the thread starts, so a client may connect as soon as the
    // constructor returns.
    explicit OneShotListener(bool answer = true) : answer(answer)
    {
        listening = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listening, 1);
        socklen_t length = sizeof(address);
        getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        server = std::thread([this] { serve(); });
    }
    ~OneShotListener()
    {
        // Shutting the socket down wakes a thread still blocked in accept, and setting done
        // releases one that is holding a silent connection. Both must happen before join, which
        // would otherwise wait forever.
        shutdown(listening, SHUT_RDWR);
        close(listening);
        done.set_value();
        server.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // The whole request, or "" when none came in time.
    std::string waitForRequest()
    {
        // A promise gives out its future once, so this can be called a single time per listener.
        auto future = request.get_future();
        return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? future.get() : "";
    }

private:
    void serve()
    {
        int client = accept(listening, nullptr, nullptr);
        // Reached when the listener is destroyed before a client connects. The empty text tells a
        // waiting caller that no request came.
        if (client < 0) {
            request.set_value("");
            return;
        }
        std::string text = readRequest(client);
        // The request is published before any reply is sent, so a test can look at it even when
        // the server never answers.
        request.set_value(text);
        if (answer) {
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            send(client, reply, sizeof(reply) - 1, 0);
        } else {
            // Keeps the connection open without a reply until the destructor runs.
            done.get_future().wait();
        }
        close(client);
    }

    static std::string readRequest(int client)
    {
        std::string text;
        char buffer[4096];
        size_t bodyStart = std::string::npos;
        size_t expected = 0;
        // One recv may deliver just part of the request, so reading goes on until the headers and
        // the announced body are complete. With a 26-byte body, the loop ends once the text
        // reaches bodyStart + 26. Without a length header, expected stays 0 and the end of the
        // headers is enough.
        while (bodyStart == std::string::npos || text.size() < bodyStart + expected) {
            ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<size_t>(got));
            size_t end = text.find("\r\n\r\n");
            if (bodyStart == std::string::npos && end != std::string::npos) {
                // Skips the four bytes of the blank line that ends the headers.
                bodyStart = end + 4;
                std::smatch length;
                std::string head = text.substr(0, end);
                if (std::regex_search(head, length, std::regex("Content-Length: *([0-9]+)", std::regex::icase))) {
                    expected = std::stoul(length[1]);
                }
            }
        }
        return text;
    }

    bool answer;
    int listening = -1;
    int port = 0;
    std::promise<std::string> request;
    std::promise<void> done;
    std::thread server;
};

TEST(VLDeviceTest, StatisticsArePostedAsAFormWithoutBlocking)
{
    OneShotListener listener;
    const std::string body = "{\"event\":\"login\",\"zone\":3}";
    auto start = std::chrono::steady_clock::now();
    VLDevice::postStatisticsInfo(listener.url("/report").c_str(), body.c_str());
    // The call must return long before a network exchange is sure to be over, so the sending has
    // to happen in the background.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));

    std::string request = listener.waitForRequest();
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    EXPECT_EQ(request.rfind("POST /report HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // The JSON is sent byte for byte, without form encoding, despite the content type.
    EXPECT_EQ(request.substr(request.size() - body.size()), body);
}

TEST(VLDeviceTest, PosterShutsDownUnderAStalledTransfer)
{
    OneShotListener silent(false);
    auto poster = std::make_unique<VLFormPoster>(30);
    poster->post(silent.url("/report"), "a=1");
    // Waiting for the request ensures that the transfer is under way when the poster is destroyed;
    // otherwise the test could pass without a stalled transfer.
    ASSERT_NE(silent.waitForRequest(), "");
    // The server never answers; destruction must not wait out the timeout.
    auto start = std::chrono::steady_clock::now();
    poster.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(VLDeviceTest, VendorIdIsMadeOnceAndKept)
{
    TempDir dir;
    const std::string first = VLDevice::vendorIdInFolder(dir.path());
    // The pattern is that of a random (version 4) UUID in capitals: the third group starts with 4
    // and the fourth with 8, 9, A or B.
    EXPECT_TRUE(
        std::regex_match(first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << first;
    // A later run reads the same identifier back.
    EXPECT_EQ(VLDevice::vendorIdInFolder(dir.path()), first);
    EXPECT_EQ(readFile(dir.file("vendor_id")), first + "\n");

    // A damaged file is replaced by a new identifier.
    dir.write("vendor_id", "not an id\n");
    // The replacement must be stored too, which is why a second call has to return the same value.
    const std::string replaced = VLDevice::vendorIdInFolder(dir.path());
    EXPECT_NE(replaced, first);
    EXPECT_EQ(VLDevice::vendorIdInFolder(dir.path()), replaced);
}

TEST(VLDeviceTest, ModelAndVersionComeFromSettingsElseTheKernel)
{
    ScopedFileUtils files;
    // Purged here and again at the end, so that values set by other tests do not decide these
    // answers and the overrides below do not leak into later ones.
    VLUserDefault::purgeSharedUserDefault();
    // With no override set, the exact text depends on the machine, so the test asks just that it
    // is not empty.
    EXPECT_STRNE(VLDevice::getModel(), "");
    EXPECT_STRNE(VLDevice::getSystemVersion(), "");
    VLUserDefault::sharedUserDefault()->setStringForKey("vela.device.model", "Tablet 7");
    VLUserDefault::sharedUserDefault()->setStringForKey("vela.device.system_version", "9.3");
    EXPECT_STREQ(VLDevice::getModel(), "Tablet 7");
    EXPECT_STREQ(VLDevice::getSystemVersion(), "9.3");
    VLUserDefault::purgeSharedUserDefault();
}

TEST(VLDeviceTest, NetworkTypeAndDensity)
{
    int type = VLDevice::getNetworkType();
    // The result depends on the machine's network, so both values are accepted.
    EXPECT_TRUE(type == 0 || type == 1) << type;
    EXPECT_EQ(VLDevice::getDPI(), 163);
}

}  // namespace
}  // namespace vela::test
