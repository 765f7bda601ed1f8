#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pb {
class PlayerPropSkillOpt;
}

// The desync check of a relayed battle. Every kInterval logic steps the
// local state hash goes out with the orders, and the state's text at that
// step is kept until every other client's hash of the same step has come
// back. The first hash of another client that differs from ours at the same
// step is a desync: our kept text of that step is written to the state
// folder, so that the files of both clients can be diffed, and the check
// reports it once. Checks of other clients that run ahead wait for our step.
//
// A check travels as a prop-skill order of the reserved prop skill id -1
// (no prop skill has a negative id): its frame in execFrame, the hash's high
// and low 32 bits in targetXpos and targetYpos. Main thread only.
class BattleStateCheck {
public:
    static constexpr unsigned int kInterval = 24;
    // Checkpoints kept at most while another client's hash is awaited.
    static constexpr size_t kMaxKept = 64;
    static constexpr int kPropSkillId = -1;
    struct Check {
        std::string charId;
        unsigned int frame = 0;
        uint64_t stateHash = 0;
    };
    using Send = std::function<void(const pb::PlayerPropSkillOpt&)>;

    static bool isCheck(const pb::PlayerPropSkillOpt& order);
    static pb::PlayerPropSkillOpt toOrder(const Check& check);
    static Check fromOrder(const pb::PlayerPropSkillOpt& order);

    // A new battle: our id, the other clients' ids, the folder the state
    // file of a desync goes to (made when missing) and what sends a check.
    void start(unsigned int battleId, std::string selfCharId, std::vector<std::string> peers, std::string folder,
               Send send);
    // Ends the battle's checks; what a desync wrote stays known until the next start.
    void stop();
    bool isRunning() const { return running; }
    // A client that left sends no more checks.
    void peerLeft(const std::string& charId);

    // Every logic step of the battle, after its hash.
    void onStep(unsigned int frame, uint64_t stateHash);
    // A check relayed by the server; our own are ignored.
    void onCheck(const Check& check);

    bool isDesynced() const { return desynced; }
    unsigned int getDesyncFrame() const { return desyncFrame; }
    // The state file written at the desync ("" when it could not be written).
    const std::string& getDesyncFile() const { return desyncFile; }
    // Our state's text at the desync's step ("" before a desync).
    const std::string& getDesyncState() const { return desyncState; }

private:
    struct Kept {
        uint64_t hash = 0;
        std::string text;
        std::set<std::string> confirmed;
    };
    void compare(unsigned int frame, const std::string& charId, uint64_t hash);
    void fail(unsigned int frame, const Kept& kept);
    void forgetConfirmed(unsigned int frame);

    bool running = false;
    unsigned int battleId = 0;
    std::string self;
    std::set<std::string> peers;
    std::string folder;
    Send send;
    unsigned int lastFrame = 0;
    std::map<unsigned int, Kept> kept;
    // Other clients' hashes of steps we have not run yet.
    std::map<unsigned int, std::vector<std::pair<std::string, uint64_t>>> ahead;
    bool desynced = false;
    unsigned int desyncFrame = 0;
    std::string desyncFile;
    std::string desyncState;
};
