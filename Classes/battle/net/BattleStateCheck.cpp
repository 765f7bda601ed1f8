/*
 * Detects when clients of one battle drift apart by comparing state hashes at fixed frame
 * intervals. onStep() keeps our hash and state text and sends the hash packed into a prop skill
 * order; onCheck() takes the others' hashes, which wait in `ahead` if our battle has not reached
 * their frame. compare() either confirms a step, which is dropped once every remaining peer
 * agrees, or calls fail(), which records the state and ends checking until the next start().
 */
#include "battle/net/BattleStateCheck.h"

#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"

#include <sys/stat.h>

namespace {

// A character id as a file name's part: ids come from the server, so
// anything but letters, digits, '-' and '_' becomes '_'.
std::string fileSafe(const std::string& text)
{
    std::string safe;
    for (char c : text) {
        // '_' is not listed because the replacement yields the same character.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        safe += plain ? c : '_';
    }
    return safe.empty() ? "_" : safe;
}

}  // namespace

bool BattleStateCheck::isCheck(const pb::PlayerPropSkillOpt& order)
{
    // The id alone marks a check. fromOrder() does not test it, so ask here before unpacking an
    // order.
    return order.propskillid() == kPropSkillId;
}

pb::PlayerPropSkillOpt BattleStateCheck::toOrder(const Check& check)
{
    pb::PlayerPropSkillOpt order;
    order.set_charid(check.charId);
    order.set_propskillid(kPropSkillId);
    order.set_uipos(0);
    order.set_execframe(static_cast<int>(check.frame));
    // The 64-bit hash travels as two 32-bit halves, the high one in x. For 0x0000000180000002 x is
    // 1 and y is -2147483646.
    order.set_targetxpos(static_cast<int>(static_cast<uint32_t>(check.stateHash >> 32)));
    order.set_targetypos(static_cast<int>(static_cast<uint32_t>(check.stateHash)));
    return order;
}

BattleStateCheck::Check BattleStateCheck::fromOrder(const pb::PlayerPropSkillOpt& order)
{
    Check check;
    check.charId = order.charid();
    // A frame that is zero or negative becomes 0, which onCheck() rejects.
    check.frame = order.execframe() > 0 ? static_cast<unsigned int>(order.execframe()) : 0;
    // Each half goes through uint32_t first; a negative y would otherwise be sign-extended and
    // overwrite the high half with ones.
    check.stateHash = (static_cast<uint64_t>(static_cast<uint32_t>(order.targetxpos())) << 32) |
                      static_cast<uint32_t>(order.targetypos());
    return check;
}

void BattleStateCheck::start(unsigned int battle, std::string selfCharId, std::vector<std::string> others,
                             std::string stateFolder, Send sender)
{
    stop();
    running = true;
    battleId = battle;
    self = std::move(selfCharId);
    peers = std::set<std::string>(others.begin(), others.end());
    // `others` may include our own id, and waiting for our own confirmation would keep every step
    // from being forgotten.
    peers.erase(self);
    folder = std::move(stateFolder);
    send = std::move(sender);
    desynced = false;
    desyncFrame = 0;
    desyncFile.clear();
    desyncState.clear();
}

void BattleStateCheck::stop()
{
    // The desync results are left alone, so they can still be read after the battle; start()
    // clears them.
    running = false;
    peers.clear();
    send = nullptr;
    lastFrame = 0;
    kept.clear();
    ahead.clear();
}

void BattleStateCheck::peerLeft(const std::string& charId)
{
    peers.erase(charId);
    for (auto it = kept.begin(); it != kept.end();) {
        // The iterator moves on before the call, since forgetConfirmed() may erase this very
        // entry. Steps that waited only for the leaver go now.
        const unsigned int frame = (it++)->first;
        forgetConfirmed(frame);
    }
}

void BattleStateCheck::onStep(unsigned int frame, uint64_t stateHash)
{
    // Updated on every step, not just checkpoints, because onCheck() uses it to tell an early
    // check from a late one.
    lastFrame = frame;
    if (!running || desynced || frame % kInterval != 0) {
        return;
    }
    Kept& step = kept[frame];
    step.hash = stateHash;
    CStateWriter writer(&step.text);
    // The text is taken now because a mismatch shows up only later, when the live state has moved
    // on.
    CSyncManager::sharedSyncManager()->writeState(writer);
    while (kept.size() > kMaxKept) {
        // The map is ordered by frame, so the oldest step goes first; a check arriving for it
        // later finds nothing to compare.
        kept.erase(kept.begin());
    }
    if (send) {
        send(toOrder({self, frame, stateHash}));
    }
    auto early = ahead.find(frame);
    if (early != ahead.end()) {
        const auto hashes = std::move(early->second);
        ahead.erase(early);
        for (const auto& [charId, hash] : hashes) {
            compare(frame, charId, hash);
        }
    }
}

void BattleStateCheck::onCheck(const Check& check)
{
    if (!running || desynced || check.charId == self || peers.count(check.charId) == 0 || check.frame == 0) {
        return;
    }
    // Our battle has not run this step yet, so the hash waits for onStep() to reach it.
    if (check.frame > lastFrame) {
        auto& waiting = ahead[check.frame];
        // Bounded like the kept steps: a client cannot make us hold more.
        if (ahead.size() <= kMaxKept && waiting.size() < peers.size()) {
            waiting.emplace_back(check.charId, check.stateHash);
        }
        return;
    }
    compare(check.frame, check.charId, check.stateHash);
}

void BattleStateCheck::compare(unsigned int frame, const std::string& charId, uint64_t hash)
{
    auto it = kept.find(frame);
    if (it == kept.end()) {
        return;  // too old, or not a checkpoint of ours
    }
    if (it->second.hash != hash) {
        fail(frame, it->second);
        return;
    }
    // A set, so a repeated check from one peer counts once.
    it->second.confirmed.insert(charId);
    forgetConfirmed(frame);
}

void BattleStateCheck::forgetConfirmed(unsigned int frame)
{
    auto it = kept.find(frame);
    if (it != kept.end() && it->second.confirmed.size() >= peers.size()) {
        bool all = true;
        // The size alone proves nothing, as confirmations of peers who left remain. If A confirmed
        // and left while B is still silent, the sizes are 1 and 1, yet the step must stay.
        for (const std::string& peer : peers) {
            all = all && it->second.confirmed.count(peer) != 0;
        }
        if (all) {
            kept.erase(it);
        }
    }
}

void BattleStateCheck::fail(unsigned int frame, const Kept& step)
{
    desynced = true;
    desyncFrame = frame;
    desyncState = step.text;
    ::mkdir(folder.c_str(), 0755);
    // Battle 7, id "a.b" and frame 120 give "battle7-a_b-frame120.state".
    const std::string path = folder + "/battle" + std::to_string(battleId) + "-" + fileSafe(self) + "-frame" +
                             std::to_string(frame) + ".state";
    // If writing fails desyncFile stays empty, but desyncState still holds the text.
    if (writeStateText(path, step.text)) {
        desyncFile = path;
    }
    vela::VLLog("battle %u out of step at frame %u: state written to %s", battleId, frame,
                desyncFile.empty() ? "(nothing, it could not be written)" : desyncFile.c_str());
}
