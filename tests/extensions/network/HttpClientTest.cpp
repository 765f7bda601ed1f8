/*
 * Sends real HTTP requests through the shared VLHttpClient to a peer process on loopback and
 * checks what comes back. The tests play the engine's main loop: callbacks arrive while the
 * scheduler is updated, so after sending, a test pumps frames until the expected number of answers
 * has been recorded. The recorder copies each response together with the frame count, which lets
 * order and pacing be asserted afterwards. Client, director and scheduler are shared state, so the
 * fixture destroys the client after each test, and a test that clears the scheduler puts the
 * action manager back.
 */
#include "network/HttpClient.h"

#include "FramePump.h"
#include "HostilePeer.h"
#include "LocalPeer.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "actions/VLActionManager.h"
#include "network/NetActivity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vela::extension {
namespace {

using namespace std::chrono_literals;

// What one callback saw.
struct Answer {
    std::string tag;
    bool succeed;
    int code;
    std::string body;
    std::string header;
    std::string error;
    // The fixture's frame count when the callback ran; two answers with the same number came out
    // of the same scheduler update.
    int frame;
};

// A requester that records every response it gets, with the frame.
class HttpRecorder : public VLObject {
public:
    // Keeps the counter's address, not its value, so each answer reads the count at its own
    // arrival. The counter must outlive every callback.
    explicit HttpRecorder(const int* frame) : frame(frame) {}

    void onResponse(VLHttpClient*, VLHttpResponse* response)
    {
        // Copied by range, not as C strings, so a body such as a, NUL, b keeps all three bytes and
        // nothing recorded points into the response once it is released.
        const std::vector<char>& body = *response->getResponseData();
        const std::vector<char>& header = *response->getResponseHeader();
        answers.push_back({response->getHttpRequest()->getTag(), response->isSucceed(), response->getResponseCode(),
                           std::string(body.begin(), body.end()), std::string(header.begin(), header.end()),
                           response->getErrorBuffer(), *frame});
    }

    std::vector<Answer> answers;

private:
    const int* frame;
};

// Answers once and clears the request's callback, which held the only
// reference to it, then still counts.
class OneShot : public VLObject {
public:
    explicit OneShot(int* heard) : heard(heard) {}
    void onResponse(VLHttpClient*, VLHttpResponse* response)
    {
        // The test has already released its own reference, so this call gives up the request's
        // last one. The increment below touches a member, which works only if the client keeps the
        // target alive for the length of the call.
        response->getHttpRequest()->setResponseCallback(nullptr, nullptr);
        ++*heard;
    }

private:
    int* heard;
};

// A loopback port with nobody listening on it.
int closedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port is still zero here, which makes the kernel pick a free one; getsockname then tells
    // which. Closing the socket leaves that port without a listener, so a connection to it is
    // refused.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The recorder is reference counted: the fixture owns one reference and each request that has it
// as callback target holds another. The retainCount checks rely on this.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : recorder(new HttpRecorder(&frame)) {}

    ~HttpClientTest() override
    {
        // The client goes first, so requests still pending are dropped while the recorder, the
        // frame counter it points to and the peer all still exist.
        VLHttpClient::destroyInstance();
        recorder->release();
    }

    // The caller owns the returned request and must release it, also after handing it to the
    // client.
    VLHttpRequest* request(const std::string& url, VLHttpRequest::HttpRequestType type, const std::string& tag)
    {
        VLHttpRequest* request = new VLHttpRequest();
        // With kHttpUnknown the setter is skipped, so the request goes out as constructed, with no
        // type chosen.
        if (type != VLHttpRequest::kHttpUnknown) {
            request->setRequestType(type);
        }
        request->setUrl(url.c_str());
        request->setTag(tag.c_str());
        request->setResponseCallback(recorder, VL_HTTPRESPONSE_SELECTOR(HttpRecorder::onResponse));
        return request;
    }

    // Sends and drops the requester's own reference at once.
    void send(const std::string& url, VLHttpRequest::HttpRequestType type, const std::string& tag,
              const std::string& body = std::string())
    {
        VLHttpRequest* r = request(url, type, tag);
        // The length is passed explicitly, so a NUL inside the body does not end it.
        r->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
        VLHttpClient::getInstance()->send(r);
        r->release();
    }

    // Runs frames until `count` answers arrived.
    void pumpUntil(size_t count)
    {
        test::repeatUntil(
            [this] {
                // The count rises after the update, so every callback within one update records
                // the same frame, the first update being frame 0.
                scheduler()->update(1.0f / 30);
                ++frame;
            },
            [this, count] { return recorder->answers.size() >= count; });
        // The count is cumulative over the test, and equality also catches an answer too many.
        ASSERT_EQ(recorder->answers.size(), count);
    }

    static VLScheduler* scheduler() { return VLDirector::sharedDirector()->getScheduler(); }

    test::TempDir root;
    // Declared after the directory because it is started with its path; destruction runs in
    // reverse, so the peer goes before its files do.
    test::LocalPeer peer{{test::python(), test::sourceDir() + "/tools/http_peer.py", root.path()}};
    int frame = 0;
    HttpRecorder* recorder;
};

TEST_F(HttpClientTest, CallbackMayClearItselfFromItsRequest)
{
    ASSERT_TRUE(peer.started());
    int heard = 0;
    auto* target = new OneShot(&heard);
    VLHttpRequest* r = request(peer.url("/status/200"), VLHttpRequest::kHttpGet, "once");
    // Replaces the recorder that request() installed, which is why the loop below waits on the
    // counter and not on recorded answers.
    r->setResponseCallback(target, VL_HTTPRESPONSE_SELECTOR(OneShot::onResponse));
    target->release();
    VLHttpClient::getInstance()->send(r);
    r->release();
    test::repeatUntil([] { scheduler()->update(1.0f / 30); }, [&heard] { return heard > 0; });
    EXPECT_EQ(heard, 1);
}

TEST_F(HttpClientTest, AnswersComeInTheOrderSentOnePerFrame)
{
    ASSERT_TRUE(peer.started());
    root.write("zones", "{\"Zones\":[]}");
    // The slowest request goes first: if answers were delivered as they finished, "fast" would
    // overtake it.
    send(peer.url("/slow?ms=300"), VLHttpRequest::kHttpGet, "slow");
    send(peer.url("/zones?channel=1&key=k"), VLHttpRequest::kHttpGet, "zones");
    send(peer.url("/status/200"), VLHttpRequest::kHttpGet, "fast");
    pumpUntil(3);

    const std::vector<Answer>& answers = recorder->answers;
    EXPECT_EQ(answers[0].tag, "slow");
    EXPECT_EQ(answers[1].tag, "zones");
    EXPECT_EQ(answers[2].tag, "fast");
    // Strictly less: two answers in one frame would carry equal numbers and fail.
    EXPECT_LT(answers[0].frame, answers[1].frame);
    EXPECT_LT(answers[1].frame, answers[2].frame);
    EXPECT_EQ(answers[1].body, "{\"Zones\":[]}");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(answers[1].header.rfind("HTTP/1.1 200", 0), 0u) << answers[1].header;
}

// A request is under way from its sending until its answer is handed over, or its client destroyed.
TEST_F(HttpClientTest, RequestsAreUnderWayUntilAnsweredOrDropped)
{
    ASSERT_TRUE(peer.started());
    const int before = VLNetActivity::requestsUnderWay();
    send(peer.url("/slow?ms=300"), VLHttpRequest::kHttpGet, "slow");
    send(peer.url("/status/200"), VLHttpRequest::kHttpGet, "fast");
    // No frame has run since the two sends, so neither answer can have been handed over. From a
    // starting count of 0 the checks read 2, 1, 0.
    EXPECT_EQ(VLNetActivity::requestsUnderWay(), before + 2);
    pumpUntil(1);
    EXPECT_EQ(VLNetActivity::requestsUnderWay(), before + 1);
    pumpUntil(2);
    EXPECT_EQ(VLNetActivity::requestsUnderWay(), before);
    send(peer.url("/slow?ms=300"), VLHttpRequest::kHttpGet, "dropped");
    VLHttpClient::destroyInstance();
    EXPECT_EQ(VLNetActivity::requestsUnderWay(), 0);
}

// The director clears its scheduler as it ends; a client made before that
// answers the requests sent after it all the same.
TEST_F(HttpClientTest, AnswersStillComeAfterTheSchedulerWasCleared)
{
    ASSERT_TRUE(peer.started());
    send(peer.url("/status/200"), VLHttpRequest::kHttpGet, "first");
    pumpUntil(1);
    // This removes every scheduled target, the action manager included; it is registered again
    // below because the director is shared with other tests.
    scheduler()->unscheduleAll();
    scheduler()->scheduleUpdateForTarget(VLDirector::sharedDirector()->getActionManager(), kVLPrioritySystem, false);
    send(peer.url("/status/200"), VLHttpRequest::kHttpGet, "second");
    pumpUntil(2);
    EXPECT_EQ(recorder->answers[1].tag, "second");
}

// One row of the table: the request to send and the answer expected for it.
struct Outcome {
    const char* tag;
    const char* path;  // null: a port nobody listens on
    VLHttpRequest::HttpRequestType type;
    // The word "binary" is a marker, swapped for bytes with a NUL inside, which a C string could
    // not carry.
    const char* body;
    bool succeed;
    // -1 where no HTTP status was received.
    int code;
    // For "binary" rows this is only the first part; the echoed bytes are appended when comparing.
    const char* expectedBody;
};

TEST_F(HttpClientTest, OnlyA200IsSuccessAndEveryOutcomeIsDelivered)
{
    ASSERT_TRUE(peer.started());
    // Without the explicit length the string would stop at the NUL and hold just "a".
    const std::string binary("a\0b", 3);
    // A 204 counts as a failure although HTTP calls it success, and a redirect is followed for GET
    // but handed back as the 302 itself for POST. The two rows that never get a status come last.
    const Outcome outcomes[] = {
        {"ok", "/status/200", VLHttpRequest::kHttpGet, "", true, 200, "status 200"},
        {"no content", "/status/204", VLHttpRequest::kHttpGet, "", false, 204, ""},
        {"not found", "/status/404", VLHttpRequest::kHttpGet, "", false, 404, "status 404"},
        {"get redirect", "/redirect", VLHttpRequest::kHttpGet, "", true, 200, "status 200"},
        {"post redirect", "/redirect", VLHttpRequest::kHttpPost, "x", false, 302, "moved"},
        {"post", "/echo?q=1", VLHttpRequest::kHttpPost, "binary", true, 200, "POST /echo?q=1\n"},
        {"put", "/echo", VLHttpRequest::kHttpPut, "binary", true, 200, "PUT /echo\n"},
        {"delete", "/echo", VLHttpRequest::kHttpDelete, "", true, 200, "DELETE /echo\n"},
        {"unreachable", nullptr, VLHttpRequest::kHttpGet, "", false, -1, ""},
        {"no type", "/client_report", VLHttpRequest::kHttpUnknown, "{}", false, -1, ""},
    };
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(closedPort()) + "/zones";
    for (const Outcome& outcome : outcomes) {
        const std::string body = std::string(outcome.body) == "binary" ? binary : outcome.body;
        send(outcome.path ? peer.url(outcome.path) : unreachable, outcome.type, outcome.tag, body);
    }
    const size_t count = sizeof(outcomes) / sizeof(outcomes[0]);
    // Everything was queued before the first frame, and answers come in sending order, so answer i
    // belongs to row i.
    pumpUntil(count);

    for (size_t i = 0; i < count; ++i) {
        const Outcome& expected = outcomes[i];
        const Answer& answer = recorder->answers[i];
        SCOPED_TRACE(expected.tag);
        EXPECT_EQ(answer.tag, expected.tag);
        EXPECT_EQ(answer.succeed, expected.succeed);
        EXPECT_EQ(answer.code, expected.code);
        const bool echoed = std::string(expected.body) == "binary";
        EXPECT_EQ(answer.body, std::string(expected.expectedBody) + (echoed ? binary : ""));
        // An error text must be present exactly when the request failed, so a 404 needs one too,
        // even with a body.
        EXPECT_EQ(answer.error.empty(), expected.succeed) << answer.error;
    }
    // The request without a type never reached the server.
    EXPECT_EQ(test::readFile(root.file("client_report.log")), "");
}

TEST_F(HttpClientTest, RequestAndTargetLiveUntilTheResponseIsReleased)
{
    ASSERT_TRUE(peer.started());
    VLHttpRequest* r = request(peer.url("/status/200"), VLHttpRequest::kHttpGet, "owned");
    // One reference is the fixture's, the other the request's.
    EXPECT_EQ(recorder->retainCount(), 2u);
    VLHttpClient::getInstance()->send(r);
    r->release();  // the client's reference keeps it alive
    pumpUntil(1);
    EXPECT_TRUE(recorder->answers[0].succeed);
    EXPECT_EQ(recorder->retainCount(), 1u);  // request and response are gone
}

TEST_F(HttpClientTest, DestroyingTheClientStopsATransferUnderWay)
{
    ASSERT_TRUE(peer.started());
    root.write("big", std::string(4096, 'x'));
    send(peer.url("/stall/big"), VLHttpRequest::kHttpGet, "stalled");
    send(peer.url("/status/200"), VLHttpRequest::kHttpGet, "queued");
    // The transfer gets time to start without any frame being pumped, so no answer can be
    // delivered meanwhile.
    std::this_thread::sleep_for(200ms);

    const auto start = std::chrono::steady_clock::now();
    VLHttpClient::destroyInstance();
    // A bound on how long destruction may block: it has to cut the stalled transfer short, not
    // wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(recorder->answers.empty());
    EXPECT_EQ(recorder->retainCount(), 1u);  // queued requests were released
}

TEST_F(HttpClientTest, HostileAnswersFailWithAClearError)
{
    test::HostilePeer hostile;
    ASSERT_TRUE(hostile.started());
    // 67108864 is 64 MiB, the same figure as 64u << 20 in the size check below.
    const char* overCap = "the body is over the cap of 67108864 bytes";
    // The oversized body comes both with its length announced and chunked. Chunked encoding names
    // no total up front, so there the cap can only be noticed while data arrives.
    const struct {
        const char* tag;
        std::string url;
        const char* error;  // a part of the error text
    } cases[] = {
        {"2 GiB with a length", hostile.url("http", "/big?bytes=2147483648"), overCap},
        {"2 GiB chunked", hostile.url("http", "/big?bytes=2147483648&chunked=1"), overCap},
        {"redirect loop", hostile.url("http", "/loop"), "redirects"},
        {"file", "file:///etc/hostname", "file"},
        {"redirect to file", hostile.url("http", "/redirect?to=file:///etc/hostname"), "file"},
    };
    for (const auto& c : cases) {
        send(c.url, VLHttpRequest::kHttpGet, c.tag);
    }
    // A fatal failure inside the helper returns from the helper alone; the wrapper ends the test
    // too, before the loop indexes answers that never came.
    ASSERT_NO_FATAL_FAILURE(pumpUntil(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Answer& answer = recorder->answers[i];
        SCOPED_TRACE(cases[i].tag);
        EXPECT_FALSE(answer.succeed);
        EXPECT_NE(answer.error.find(cases[i].error), std::string::npos) << answer.error;
        EXPECT_LE(answer.body.size(), 64u << 20);
    }
    // Rows 3 and 4 are the two file URLs, direct and by redirect. An error alone would not show
    // that no file content was delivered with it.
    EXPECT_TRUE(recorder->answers[3].body.empty());
    EXPECT_TRUE(recorder->answers[4].body.empty());
    // The first request and five redirects.
    EXPECT_EQ(hostile.lines("request /loop").size(), 6u);
}

}  // namespace
}  // namespace vela::extension
