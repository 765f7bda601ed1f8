// Receiving server frames: the game connection's envelope parse and
// notification dispatch of 100,000 small messages, against a bare
// ParseFromArray of the same bytes, in the same run.
//
// Prints "ratio envelope_dispatch <dispatch time / bare parse time>".
#include "pb/client_msg.pb.h"
#include "service/net/NetConnection.h"
#include "support/VLNotificationSubscription.h"

#include "BestRounds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 100000;
// The replies a busy hall screen gets: a few ids, each with its handler.
constexpr int kIds[] = {1, 2, 10, 25, 107, 20005, 20010, 20100};

const std::vector<std::string>& frames()
{
    static const std::vector<std::string> built = [] {
        std::vector<std::string> out;
        out.reserve(kMessages);
        for (int i = 0; i < kMessages; ++i) {
            pb::ClientMsg envelope;
            envelope.set_msgid(kIds[i % (sizeof kIds / sizeof kIds[0])]);
            envelope.set_msgbody(std::string(8 + i % 17, static_cast<char>('a' + i % 26)));
            envelope.set_order(i + 1);
            out.push_back(envelope.SerializeAsString());
        }
        return out;
    }();
    return built;
}

// Touches each body as a handler that parses it would.
class Handler : public vela::VLObject {
public:
    void onMessage(vela::VLObject* object) { bytes += NetConnection::bodyOf(object)->size(); }
    size_t bytes = 0;
};

NetConnection& connection()
{
    static NetConnection instance;
    static Handler handler;
    static const std::vector<vela::VLNotificationSubscription> replies = [] {
        std::vector<vela::VLNotificationSubscription> subscriptions;
        for (int id : kIds) {
            subscriptions.push_back(instance.observeMessage(static_cast<unsigned int>(id), &handler,
                                                            VL_CALLFUNCO_SELECTOR(Handler::onMessage)));
        }
        return subscriptions;
    }();
    (void)replies;
    return instance;
}

void dispatchAll()
{
    NetConnection& net = connection();
    for (const std::string& frame : frames()) {
        benchmark::DoNotOptimize(net.dispatchFrame(frame.data(), frame.size()));
    }
}

void parseAll()
{
    for (const std::string& frame : frames()) {
        pb::ClientMsg envelope;
        benchmark::DoNotOptimize(envelope.ParseFromArray(frame.data(), static_cast<int>(frame.size())));
    }
}

void BM_EnvelopeDispatch(benchmark::State& state)
{
    for (auto _ : state) {
        dispatchAll();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_EnvelopeDispatch)->Unit(benchmark::kMillisecond);

void BM_BareParse(benchmark::State& state)
{
    for (auto _ : state) {
        parseAll();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double parse = 1e30;
    const double dispatch = vela::bench::bestSeconds(dispatchAll, &parse, parseAll);
    std::printf("ratio envelope_dispatch %.3f\n", dispatch / parse);
    return 0;
}
