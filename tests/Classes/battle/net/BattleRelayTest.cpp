// Headless clients over the real game connection, each its own process,
// against the local game server's relay on loopback (RelayClients.h). Every
// client runs the same test binary (the case BattleRelayClient.Plays) and
// writes what it saw to a file; the cases below start them, wait for them
// within a generous time and compare the files.
// They assert on frames and hashes, never on wall time: the server's ticks
// come every 20 ms, and the clients step their clocks as fast as the ticks
// allow, one of them throttled and with jittered display frames.
#include "GoldenUpdate.h"
#include "RelayClients.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vela::test {
namespace {

TEST(BattleRelayClient, Plays)
{
    const char* part = std::getenv("VELA_BATTLE_CLIENT");
    if (part == nullptr) {
        GTEST_SKIP() << "a client of the relay tests, started by them";
    }
    Client(Part::parse(part)).play();
}

// NetTestWorld::kRelayEndFrame logic frames, about 600 ticks. The shaky
// client's player saved a rate of 75, which reaches both logics through the
// relay and so keeps them in step.
TEST_F(BattleRelayTest, TwoClientsKeepStepOverAWholeBattle)
{
    const std::string end = " end=" + std::to_string(kRelayEndFrame);
    const std::vector<Seen> seen =
        run({"--battle-tick", "0.02", "--match-wait", "60"}, {"steady" + end, "shaky jitter throttle rate=75" + end});
    ASSERT_EQ(seen.size(), 2u);
    const Seen& a = seen[0];
    const Seen& b = seen[1];
    ASSERT_TRUE(a.first.count("result") && b.first.count("result")) << "a battle that did not end";
    // Every step alike, up to the end.
    ASSERT_GE(a.steps.size(), kRelayEndFrame);
    for (unsigned int frame = 1; frame <= kRelayEndFrame; ++frame) {
        ASSERT_EQ(a.steps.at(frame), b.steps.at(frame)) << "frame " << frame;
    }
    // The same ticks at the same frames, empty ones too: 0.3 s, 7.2 frames each.
    const std::vector<std::string> ticks = ticksOf(a);
    ASSERT_GE(ticks.size(), kRelayEndFrame * 10 / 72);
    EXPECT_EQ(std::vector<std::string>(ticks.begin(), ticks.begin() + 5),
              (std::vector<std::string>{"tick 1 7", "tick 2 14", "tick 3 21", "tick 4 28", "tick 5 36"}));
    const std::vector<std::string> peerTicks = ticksOf(b);
    EXPECT_TRUE(std::equal(ticks.begin(), ticks.begin() + 550, peerTicks.begin()));
    // Each order reached both logics at one frame, both sides' orders, up to
    // the end frame: past it one client may stop before an order comes that
    // the other still steps to.
    const auto upToTheEnd = [end = kRelayEndFrame](std::vector<ReachedOrder> reached) {
        reached.erase(
            std::remove_if(reached.begin(), reached.end(), [end](const ReachedOrder& o) { return o.frame > end; }),
            reached.end());
        return reached;
    };
    const std::vector<ReachedOrder> orders = upToTheEnd(a.orders());
    EXPECT_EQ(orders, upToTheEnd(b.orders()));
    // Each side sends 18; those that reach the logic after its end frame are
    // not seen, and under load a client behind the ticks sends late: a few
    // of each side's are enough.
    const auto fromSide = [&orders](unsigned int city) {
        return std::count_if(orders.begin(), orders.end(), [city](const ReachedOrder& o) { return o.from == city; });
    };
    EXPECT_GE(fromSide(1), 3);
    EXPECT_GE(fromSide(4), 3);
    EXPECT_EQ(a.first.at("report"), b.first.at("report"));
    EXPECT_EQ(a.first.at("result"), b.first.at("result"));
    // Each side runs at its own player's saved rate, on both clients.
    const auto rates = [](const Seen& client) {
        std::vector<std::string> found;
        std::copy_if(client.events.begin(), client.events.end(), std::back_inserter(found),
                     [](const std::string& line) { return line.rfind("rate ", 0) == 0; });
        std::sort(found.begin(), found.end());
        return found;
    };
    std::vector<std::string> expected = {"rate " + a.first.at("self") + " 50", "rate " + b.first.at("self") + " 75"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rates(a), expected);
    EXPECT_EQ(rates(b), expected);
    if (updatesGolden("goldens/battle_net/relay.stream")) {
        std::ifstream from(server->dataDir() + "/battles/1.stream", std::ios::binary);
        std::ofstream to(sourceDir() + "/tests/goldens/battle_net/relay.stream", std::ios::binary);
        to << from.rdbuf();
    }
}

TEST_F(BattleRelayTest, AClientThatNeverLoadsIsTimedOutAndAKilledSocketReleasesTheBattle)
{
    const std::vector<Seen> seen = run({"--battle-tick", "0.02", "--match-wait", "60", "--battle-loading-timeout", "3"},
                                       {"loader kill=300", "idler noload"});
    const Seen& loader = seen[0];
    const Seen& idler = seen[1];
    const std::string idlerId = idler.first.at("timeout").substr(0, idler.first.at("timeout").find(' '));
    EXPECT_TRUE(idler.has("timeout " + idlerId + " self"));
    EXPECT_TRUE(loader.has("dropped " + idlerId));
    EXPECT_TRUE(loader.has("timeout " + idlerId));
    // The other went on alone, up to the socket's death; then the box and the release.
    EXPECT_GE(loader.steps.size(), 300u);
    // A box, of no text here: the client loads no language package.
    EXPECT_TRUE(loader.has("box "));
    EXPECT_TRUE(loader.has("released"));
}

// The leave lands at the server's frame, not the leaver's: under load a client
// trails the ticks by hundreds of frames (one fled at its frame 204 with the
// server at 1,015; the stall makes the leaver trail so), so the stayer plays
// on until the leave has reached it.
TEST_F(BattleRelayTest, AClientThatLeavesDiesAtTheNextTicksFrameOnTheOther)
{
    const std::vector<Seen> seen =
        run({"--battle-tick", "0.02", "--match-wait", "60"}, {"stayer outlast end=600", "leaver stall=100 flee=200"});
    const Seen& stayer = seen[0];
    const Seen& leaver = seen[1];
    ASSERT_TRUE(leaver.first.count("fled"));
    const std::string leaverId = stayer.first.at("leavebro");
    // The frame of the first tick after the leave.
    auto leave = std::find(stayer.events.begin(), stayer.events.end(), "leavebro " + leaverId);
    auto next = std::find_if(leave, stayer.events.end(), [](const std::string& l) { return l.rfind("tick ", 0) == 0; });
    ASSERT_NE(next, stayer.events.end());
    const unsigned int frame = static_cast<unsigned int>(std::stoul(next->substr(next->rfind(' ') + 1)));
    EXPECT_TRUE(stayer.has("reached " + std::to_string(frame) + " " + leaverId + " 0 0"));
    // Up to the leave both computed the same; the stayer ends the battle alone.
    for (unsigned int f = 1; f <= std::stoul(leaver.first.at("fled")); ++f) {
        ASSERT_EQ(stayer.steps.at(f), leaver.steps.at(f)) << "frame " << f;
    }
    EXPECT_TRUE(stayer.first.count("result"));
}

TEST_F(BattleRelayTest, ClientsOutOfStepBothWriteTheirStateOfTheStepAndEnd)
{
    const std::vector<Seen> seen =
        run({"--battle-tick", "0.02", "--match-wait", "60"}, {"even end=2000", "odd seed=1 end=2000"});
    // Neither gets a result, and each writes its own state of step 24: the
    // one that sees the differing hashes first leaves, and its check, sent
    // before its leave, still reaches the other, though the leave comes first.
    std::vector<std::string> desyncs;
    for (const Seen& client : seen) {
        EXPECT_FALSE(client.first.count("result"));
        ASSERT_TRUE(client.first.count("desync"));
        desyncs.push_back(client.first.at("desync"));
    }
    const auto text = [](const std::string& line) {
        std::ifstream file(line.substr(line.find(' ') + 1));
        std::stringstream all;
        all << file.rdbuf();
        return all.str();
    };
    for (const std::string& line : desyncs) {
        EXPECT_EQ(line.substr(0, line.find(' ')), "24");
        EXPECT_NE(text(line).find("frame=24"), std::string::npos);
    }
    EXPECT_NE(text(desyncs[0]), text(desyncs[1]));
}

}  // namespace
}  // namespace vela::test
