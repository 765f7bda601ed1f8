// A battle's recorded stream (as the local game server records it, from
// the two-client relay test) replayed into the controller without a server:
// the state hashes both clients sent along reproduce, and so does the
// result report both sent. To record it anew after a change of the logic:
//     cd build/asan && VELA_UPDATE_GOLDEN=1 ctest -R battle_net_tests
#include "NetTestWorld.h"
#include "SeamStandIn.h"
#include "TestPaths.h"
#include "battle/BattleSession.h"
#include "battle/BattleTemplates.h"
#include "battle/net/BattleNet.h"
#include "battle/net/BattleRoots.h"
#include "battle/net/BattleStateCheck.h"
#include "pb/client_msg.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace vela::test {
namespace {

class ReplaySession : public BattleSession {
public:
    std::string profileCharId() const override { return charId; }
    std::string charId;
};

// The envelopes of a recorded stream: 4-byte big-endian lengths and their bytes.
std::vector<std::string> readStream(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> frames;
    unsigned char size[4];
    while (file.read(reinterpret_cast<char*>(size), 4)) {
        std::string frame((size_t{size[0]} << 24) | (size_t{size[1]} << 16) | (size_t{size[2]} << 8) | size[3], '\0');
        if (!file.read(frame.data(), static_cast<std::streamsize>(frame.size()))) {
            break;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

TEST(BattleReplayTest, ARecordedStreamReproducesTheHashesAndTheReport)
{
    const std::vector<std::string> frames = readStream(sourceDir() + "/tests/goldens/battle_net/relay.stream");
    ASSERT_GT(frames.size(), 600u);
    pb::ClientMsg envelope;
    ASSERT_TRUE(envelope.ParseFromString(frames.front()));
    pb::msg_BattleLoadingStartBro setup;
    ASSERT_TRUE(setup.ParseFromString(envelope.msgbody()));
    ReplaySession session;
    session.charId = setup.players(0).charid();
    BattleSession::install(&session);
    NetTestTables tables;
    BattleTemplates::install(&tables);

    CBattleNet* net = CBattleNet::sharedBattleNet();
    // A replay out of step writes its state beside the build's other outputs, not into the player's data.
    const std::string states = binaryDir() + "/battle_replay.states";
    net->setStateFolder(states);
    RootsOf<NetTestWorld> worlds;
    SeamStandIn<BattleRoots> roots{worlds};
    std::map<unsigned int, uint64_t> hashes;
    pb::msg_PlayerReportBattleResultReq report;
    net->setStepObserver([&](unsigned int frame, uint64_t hash) {
        hashes[frame] = hash;
        if (frame == kRelayEndFrame) {
            report = NetTestWorld::current()->report(setup.battleid(), 0);
        }
    });
    std::vector<BattleStateCheck::Check> checks;
    std::vector<std::string> reports;
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    for (const std::string& frame : frames) {
        ASSERT_TRUE(envelope.ParseFromString(frame));
        if (envelope.msgid() == pb::PLAYER_REPORT_BATTLE_RESULT) {
            reports.push_back(envelope.msgbody());
            continue;
        }
        ASSERT_TRUE(NetConnection::getInstance()->dispatchFrame(frame.data(), frame.size()));
        pb::msg_BattlePlayerActBro tick;
        if (envelope.msgid() != pb::BATTLE_ACTION || !tick.ParseFromString(envelope.msgbody())) {
            continue;
        }
        for (const pb::msg_BattlePlayerActReq& request : tick.actionlist()) {
            if (request.has_propskillopt() && BattleStateCheck::isCheck(request.propskillopt())) {
                checks.push_back(BattleStateCheck::fromOrder(request.propskillopt()));
            }
        }
        // Display frames up to the tick's server time, and no step past the battle's end.
        for (int i = 0; i < 20 && net->getBattleRoot() && clock->getFrameCount() < kRelayEndFrame; ++i) {
            clock->onFrame(0.05);
        }
    }
    ASSERT_NE(net->getBattleRoot(), nullptr) << "the replay ended out of step: its state is in " << states;
    ASSERT_GE(checks.size(), 2u * (kRelayEndFrame / BattleStateCheck::kInterval - 2));
    for (const BattleStateCheck::Check& check : checks) {
        if (check.frame > hashes.rbegin()->first) {
            continue;  // a client stepped on a little past the end
        }
        ASSERT_EQ(hashes.at(check.frame), check.stateHash) << check.charId << " at frame " << check.frame;
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(report.SerializeAsString(), reports[0]);
    EXPECT_EQ(report.SerializeAsString(), reports[1]);
    CBattleNet::purgeSharedBattleNet();
    BattleTemplates::install(nullptr);
    BattleSession::install(nullptr);
}

}  // namespace
}  // namespace vela::test
