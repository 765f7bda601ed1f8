// The relay tests' clients and their fixture: headless clients over the real game
// connection, each its own process (a case of the test binary told its part
// through VELA_BATTLE_CLIENT), against the local game server's relay on
// loopback; each writes what it saw to a file, which the fixture reads.
#pragma once

#include "../../model/proxy/GameServerSession.h"
#include "ChildCase.h"
#include "FramePump.h"
#include "LocalGameServer.h"
#include "NetTestWorld.h"
#include "PostRecorder.h"
#include "RecordedBoxes.h"
#include "SeamStandIn.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "battle/BattleSession.h"
#include "battle/BattleTemplates.h"
#include "battle/net/BattleNet.h"
#include "battle/net/BattleNetNotices.h"
#include "battle/net/BattleReports.h"
#include "battle/net/BattleRoots.h"
#include "manager/WealthSeams.h"
#include "pb/match.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "service/net/PbCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

namespace vela::test {

// A client's part: "name port out [jitter] [throttle] [noload] [outlast] [stall=F] [flee=F] [kill=F] [end=F]
// [seed=N] [rate=R] http=P" (the server's HTTP port, for a client that reports there). One that outlasts ends at its
// end frame or, if later, once the others' leaves have reached its logic; one that stalls stops stepping and reading
// for 2 s at the frame, as a client starved of the processor does.
struct Part {
    std::string name;
    int port = 0;
    std::string out;
    bool jitter = false;
    bool throttle = false;
    bool loads = true;
    bool outlasts = false;
    unsigned int stallAt = 0;
    unsigned int fleeAt = 0;
    unsigned int killAt = 0;
    unsigned int endAt = 0;
    int seedOffset = 0;
    int savedRate = 50;
    int httpPort = 0;

    static Part parse(const std::string& text)
    {
        std::istringstream words(text);
        Part part;
        words >> part.name >> part.port >> part.out;
        for (std::string word; words >> word;) {
            const auto value = [&word] {
                return static_cast<unsigned int>(std::stoul(word.substr(word.find('=') + 1)));
            };
            part.jitter |= word == "jitter";
            part.throttle |= word == "throttle";
            part.loads &= word != "noload";
            part.outlasts |= word == "outlast";
            part.stallAt = word.rfind("stall=", 0) == 0 ? value() : part.stallAt;
            part.fleeAt = word.rfind("flee=", 0) == 0 ? value() : part.fleeAt;
            part.killAt = word.rfind("kill=", 0) == 0 ? value() : part.killAt;
            part.endAt = word.rfind("end=", 0) == 0 ? value() : part.endAt;
            part.seedOffset = word.rfind("seed=", 0) == 0 ? static_cast<int>(value()) : part.seedOffset;
            part.savedRate = word.rfind("rate=", 0) == 0 ? static_cast<int>(value()) : part.savedRate;
            part.httpPort = word.rfind("http=", 0) == 0 ? static_cast<int>(value()) : part.httpPort;
        }
        return part;
    }
};

// The client's own character id, learnt from the set-up (its name is the part's).
class PartSession : public BattleSession {
public:
    std::string profileCharId() const override { return charId; }
    std::string charId;
};

// The client's player's saved send-troops rate.
inline std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// The orders a side sends: every 240 frames from its own city to the next
// city in turn, the second side half a period later.
inline pb::SoldierOpt scriptedOrder(const std::string& charId, int team, unsigned int round)
{
    pb::SoldierOpt order;
    order.set_charid(charId);
    order.add_frommapcityids(team == 1 ? 1 : 4);
    order.set_tomapcityid(team == 1 ? 2 + static_cast<int>(round % 3) : 3 - static_cast<int>(round % 3));
    return order;
}

// The city orders a side sends, 120 frames apart from 60 frames after its
// first troop order: its general enters the side's own city, then casts
// its skill, in turn.
inline pb::CityOpt scriptedCityOrder(const std::string& charId, int team, unsigned int round)
{
    pb::CityOpt order;
    order.set_charid(charId);
    order.set_generalid(NetTestTables::generalId());
    order.set_cityid(team == 1 ? 1 : 4);
    order.set_isskill(round % 2 == 1);
    return order;
}

class Client {
public:
    // reports: installed for the battle, when given.
    explicit Client(Part part, BattleReports* reports = nullptr) : part(std::move(part)), reports(reports) {}

    void play()
    {
        BattleSession::install(&session);
        BattleReports::install(reports);
        ConfirmBoxPresenter::install(&boxes);
        tables.rate = part.savedRate;
        BattleTemplates::install(&tables);
        NetTestWorld::seedOffset() = part.seedOffset;
        ASSERT_TRUE(logInNewPlayer(part.port, "relay_" + part.name, part.name));
        // Before the controller's handler, which reads the id.
        Watcher setups(messageNotice(pb::BATTLE_LOADING_START), [this](VLObject* body) {
            pb::msg_BattleLoadingStartBro setup;
            if (parseChecked(NetConnection::bodyOf(body), &setup)) {
                for (const pb::BattlePlayerDef& player : setup.players()) {
                    self = player.charname() == part.name ? player.charid() : self;
                }
                session.charId = self;
            }
        });
        Watcher timeouts(messageNotice(pb::BATTLE_LOADING_COMPLETE), [this](VLObject* body) {
            pb::msg_BattleLoadingCompleteBro complete;
            if (parseChecked(NetConnection::bodyOf(body), &complete)) {
                for (const std::string& id : complete.timeoutcharids()) {
                    lines.push_back("timeout " + id + (id == self ? " self" : ""));
                    done |= id == self;
                }
            }
        });
        Watcher found(messageNotice(pb::MATCH_PLAYER), [](VLObject* body) {
            pb::msg_matchPlayersRes reply;
            if (parseChecked(NetConnection::bodyOf(body), &reply) && reply.res() != pb::msg_matchPlayersRes::OK) {
                search();
            }
        });
        if (part.loads) {
            playBattle();
        } else {
            search();
            pumpUntil([this] { return done; }, std::chrono::seconds(60));
        }
        write();
        NetConnection::getInstance()->close();
        CBattleNet::purgeSharedBattleNet();
        BattleTemplates::install(nullptr);
        ConfirmBoxPresenter::install(nullptr);
        BattleReports::install(nullptr);
        BattleSession::install(nullptr);
    }

private:
    static void search()
    {
        pb::msg_matchPlayersReq request;
        request.set_mode(pb::ONLINE_MODE);
        NetConnection::getInstance()->sendMessage(pb::MATCH_PLAYER, request);
    }

    void playBattle()
    {
        CBattleNet* battleNet = net();
        RootsOf<NetTestWorld> worlds;
        SeamStandIn<BattleRoots> roots{worlds};
        battleNet->setStateFolder(part.out + ".states");
        battleNet->setStepObserver([this](unsigned int frame, uint64_t hash) { onStep(frame, hash); });
        Watcher ticks(messageNotice(pb::BATTLE_ACTION), [this](VLObject* body) {
            pb::msg_BattlePlayerActBro tick;
            if (parseChecked(NetConnection::bodyOf(body), &tick) && net()->getBattleRoot()) {
                lines.push_back("tick " + std::to_string(tick.tickcount()) + " " +
                                std::to_string(CSyncManager::sharedSyncManager()->getServerFrameCount()));
            }
        });
        Watcher leaves(messageNotice(pb::BATTLE_PLAYER_LEAVE_BRO), [this](VLObject* body) {
            pb::msg_BattlePlayerLeaveBro leave;
            if (parseChecked(NetConnection::bodyOf(body), &leave)) {
                lines.push_back("leavebro " + leave.charid());
            }
        });
        const VLNotificationSubscription results =
            BattleNetNotices::kBattleResult.observe([this](const pb::msg_BattleResultBro* result) {
                lines.push_back("result " + hex(result->SerializeAsString()));
                done = true;
            });
        const VLNotificationSubscription desyncs = BattleNetNotices::kBattleDesync.observe([this](int frame) {
            lines.push_back("desync " + std::to_string(frame) + " " + net()->getStateCheck().getDesyncFile());
            done = true;
        });
        search();
        std::mt19937 jitter(7);
        std::uniform_real_distribution<double> frameTime(0.005, 0.12);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            pumpFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(part.throttle ? 8 : 1));
            if (battleNet->getBattleRoot() == nullptr || reportSent) {
                continue;
            }
            if (!started) {
                started = true;
                team = CBattleDataManager::sharedBattleDataManager()->getSelfBattlePlayer()->getInfo().team();
                lines.push_back("self " + self);
                for (const pb::BattlePlayerDef& player : NetTestWorld::current()->players()) {
                    lines.push_back(std::string(battleNet->isLoadingTimetou(player.charid()) ? "dropped " : "player ") +
                                    player.charid());
                }
            }
            CSyncManager::sharedSyncManager()->onFrame(part.jitter ? frameTime(jitter) : 0.05);
            act();
        }
        // What was sent last (the report, a leave) leaves before the socket closes.
        pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    }

    static CBattleNet* net() { return CBattleNet::sharedBattleNet(); }

    void onStep(unsigned int frame, uint64_t hash)
    {
        lines.push_back("step " + std::to_string(frame) + " " + std::to_string(hash));
        const std::vector<ReachedOrder>& reached = NetTestWorld::current()->reached();
        for (; reachedCount < reached.size(); ++reachedCount) {
            const ReachedOrder& order = reached[reachedCount];
            lines.push_back("reached " + std::to_string(order.frame) + " " + order.charId + " " +
                            std::to_string(order.from) + " " + std::to_string(order.to));
        }
        lastFrame = frame;
        if (part.endAt && !reportReady && frame >= part.endAt && (!part.outlasts || othersLeft())) {
            reportReady = true;
            report = NetTestWorld::current()->report(static_cast<int>(net()->getBattleId()), 0);
            for (CBattlePlayer* player : CBattleDataManager::sharedBattleDataManager()->getAllBattlePlayer()) {
                lines.push_back("rate " + player->getCharId() + " " +
                                std::to_string(player->getCurrentSendtroopsRate()));
            }
        }
    }

    // Every other player's leave (an order from and to no city) has reached the logic.
    bool othersLeft() const
    {
        const std::vector<ReachedOrder>& reached = NetTestWorld::current()->reached();
        const size_t others = NetTestWorld::current()->players().size() - 1;
        return static_cast<size_t>(std::count_if(reached.begin(), reached.end(), [this](const ReachedOrder& order) {
                   return order.from == 0 && order.to == 0 && order.charId != self;
               })) == others;
    }

    // What the part does at the frame reached: its orders, its leave, its end.
    void act()
    {
        const unsigned int period = 240;
        const unsigned int offset = team == 1 ? 30 : 150;
        while (lastFrame >= offset + period * sentRounds && (part.endAt == 0 || lastFrame < part.endAt)) {
            net()->sendSoldierOpt(scriptedOrder(self, team, sentRounds++));
        }
        while (lastFrame >= offset + 60 + period / 2 * cityRounds && (part.endAt == 0 || lastFrame < part.endAt)) {
            net()->sendCityOpt(scriptedCityOrder(self, team, cityRounds++));
        }
        if (part.stallAt && lastFrame >= part.stallAt && !stalled) {
            stalled = true;
            std::this_thread::sleep_for(std::chrono::seconds(2));
        }
        if (part.fleeAt && lastFrame >= part.fleeAt) {
            lines.push_back("fled " + std::to_string(lastFrame));
            net()->sendFlee();
            done = true;
        } else if (part.killAt && lastFrame >= part.killAt) {
            reconnect();
        } else if (reportReady) {
            lines.push_back("report " + hex(report.SerializeAsString()));
            net()->sendBattleResult(report);
            reportSent = true;
        }
    }

    // The socket dies under the battle; once it is back the box asks, and its answer releases the battle.
    void reconnect()
    {
        NetConnection* connection = NetConnection::getInstance();
        const std::string host = connection->lastHost();
        const unsigned int port = connection->lastPort();
        connection->close();
        lines.push_back("killed " + std::to_string(lastFrame));
        PostRecorder connected({"OnServerConnected"});
        if (connection->init(host.c_str(), port) && pumpUntil([&] { return !connected.posts.empty(); })) {
            for (const std::string& text : boxes.texts) {
                lines.push_back("box " + text);
            }
            net()->onServerDisconnectedConfirm(nullptr, CONFIRM_BOX_CONFIRM);
            lines.push_back(net()->getBattleRoot() ? "kept" : "released");
        }
        done = true;
    }

    void write() const
    {
        std::ofstream file(part.out);
        for (const std::string& line : lines) {
            file << line << "\n";
        }
    }

    Part part;
    BattleReports* reports;
    PartSession session;
    RecordedBoxes boxes;
    NetTestTables tables;
    std::string self;
    int team = 0;
    bool started = false;
    bool done = false;
    bool stalled = false;
    bool reportReady = false;
    bool reportSent = false;
    unsigned int lastFrame = 0;
    unsigned int sentRounds = 0;
    unsigned int cityRounds = 0;
    size_t reachedCount = 0;
    pb::msg_PlayerReportBattleResultReq report;
    std::vector<std::string> lines;
};

// What one client saw.
struct Seen {
    std::map<unsigned int, std::string> steps;
    std::vector<ReachedOrder> reached;
    std::vector<std::string> events;           // ticks, leaves, time-outs, the rest, in order
    std::map<std::string, std::string> first;  // the first line of each kind, without the kind

    static Seen read(const std::string& path)
    {
        Seen seen;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            std::string rest;
            std::getline(words, rest);
            rest = rest.empty() ? rest : rest.substr(1);
            if (kind == "step") {
                unsigned int frame = 0;
                std::string hash;
                std::istringstream(rest) >> frame >> hash;
                seen.steps[frame] = hash;
                continue;
            }
            seen.first.emplace(kind, rest);
            seen.events.push_back(line);
        }
        return seen;
    }
    std::vector<ReachedOrder> orders() const
    {
        std::vector<ReachedOrder> found;
        for (const std::string& line : events) {
            std::istringstream words(line);
            std::string kind;
            ReachedOrder order{};
            if (words >> kind >> order.frame >> order.charId >> order.from >> order.to && kind == "reached") {
                found.push_back(order);
            }
        }
        return found;
    }
    bool has(const std::string& line) const { return std::find(events.begin(), events.end(), line) != events.end(); }
};

class BattleRelayTest : public ::testing::Test {
protected:
    // Starts the server with `options`, its new characters at the find-opponent mode's level (from which
    // it pairs searches), then one client per part ("name [flags]"), and waits for them all; their files read.
    std::vector<Seen> run(std::vector<std::string> options, const std::vector<std::string>& parts)
    {
        options.insert(options.end(), {"--new-character-level", "9"});
        server = std::make_unique<LocalGameServer>(options);
        EXPECT_TRUE(server->started());
        const int port = gamePort(server->httpPort());
        EXPECT_GT(port, 0);
        std::vector<pid_t> children;
        for (const std::string& text : parts) {
            const std::string name = text.substr(0, text.find(' '));
            const std::string flags = text.find(' ') == std::string::npos ? "" : text.substr(text.find(' '));
            const std::string spec = name + " " + std::to_string(port) + " " + folder.file(name) + flags +
                                     " http=" + std::to_string(server->httpPort());
            children.push_back(spawnCase(clientCase, "VELA_BATTLE_CLIENT", spec));
        }
        for (pid_t child : children) {
            EXPECT_TRUE(waitForChild(child, std::chrono::seconds(150)));
        }
        std::vector<Seen> seen;
        for (const std::string& text : parts) {
            seen.push_back(Seen::read(folder.file(text.substr(0, text.find(' ')))));
        }
        return seen;
    }

    static std::vector<std::string> ticksOf(const Seen& seen)
    {
        std::vector<std::string> ticks;
        std::copy_if(seen.events.begin(), seen.events.end(), std::back_inserter(ticks),
                     [](const std::string& line) { return line.rfind("tick ", 0) == 0; });
        return ticks;
    }

    TempDir folder;
    std::unique_ptr<LocalGameServer> server;
    // The case of this binary that plays a part.
    std::string clientCase = "BattleRelayClient.Plays";
};

}  // namespace vela::test
