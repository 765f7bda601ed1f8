// A live match found from the PVP mode choice, end to end against the local
// game server: two clients, each a process of its own on the view stage
// (the test's own and a case of this binary in a child process, told its
// part through VELA_PVP_MATCH_CLIENT). Each walks the screens by touches
// through the dispatcher: the mode choice's find-opponent button, the
// search button, the formation panel's start. The server pairs the two
// searches, both load the battle on the battle's root layer, as the game
// does, and the relay keeps their logic in step: every state hash of the
// first logic steps agrees. Each client writes what it saw to a file and
// closes its connection only once the other's file is there, so that no
// leave reaches a logic before both have played their steps.
#include "scene/PVP/PVPModeChooseView.h"

#include "../../model/proxy/GameServerSession.h"
#include "ChildCase.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "battle/net/BattleLayerWar.h"
#include "battle/net/BattleNet.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PVPProxy.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"
#include "service/net/NetConnection.h"
#include "service/net/PbCheck.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/pvp/PVPFindOpponentModeView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace vela::test {
namespace {

// The logic steps whose hashes both clients compare.
constexpr unsigned int kComparedSteps = 240;

// The first node of type T under `parent`, depth first; null when none.
template <typename T>
T* findNode(VLNode* parent)
{
    VLArray* children = parent->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        auto* child = static_cast<VLNode*>(children->objectAtIndex(at));
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
        if (T* found = findNode<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// What a client saw: its opponent's name and its logic's hash of each step.
struct Seen {
    std::string opponent;
    std::map<unsigned int, uint64_t> hashes;

    // Written whole under a temporary name, then renamed: the peer never reads half a file.
    void write(const std::string& path) const
    {
        {
            std::ofstream file(path + ".part");
            file << opponent << "\n";
            for (const auto& [frame, hash] : hashes) {
                file << frame << " " << hash << "\n";
            }
        }
        std::rename((path + ".part").c_str(), path.c_str());
    }
    static Seen read(const std::string& path)
    {
        Seen seen;
        std::ifstream file(path);
        std::getline(file, seen.opponent);
        unsigned int frame = 0;
        uint64_t hash = 0;
        while (file >> frame >> hash) {
            seen.hashes[frame] = hash;
        }
        return seen;
    }
};

// A client's part: "name port out peer-out".
struct Part {
    std::string name;
    int port = 0;
    std::string out;
    std::string peerOut;

    static Part parse(const std::string& text)
    {
        Part part;
        std::istringstream(text) >> part.name >> part.port >> part.out >> part.peerOut;
        return part;
    }
    std::string text() const { return name + " " + std::to_string(port) + " " + out + " " + peerOut; }
};

// Logs a new player in, walks from the mode choice to the search and plays
// the matched battle's first steps; `seen` filled on the way.
void playMatch(ViewStage& stage, const Part& part, Seen& seen)
{
    // The shipped tables (the PVP map's among them), as the start-up loads them.
    DataManager::sharedDataManager()->parseAllTemplateData();
    // The character's id, from its login, as the player's record holds it after the login.
    std::string charId;
    Watcher logins(messageNotice(pb::LOGIN), [&charId](VLObject* body) {
        pb::msg_loginRes reply;
        if (parseChecked(NetConnection::bodyOf(body), &reply)) {
            charId = reply.roleid();
        }
    });
    ASSERT_TRUE(logInNewPlayer(part.port, part.name + "-account", part.name));
    ASSERT_FALSE(charId.empty());
    PlayerInfoData::getInstance()->mutableCharDef()->set_charid(charId);
    PVPProxy::getInstance()->init();
    CBattleNet* battles = CBattleNet::sharedBattleNet();  // hears the loading start
    battles->setStepObserver([&seen](unsigned int frame, uint64_t hash) { seen.hashes[frame] = hash; });
    // Old enough for the mode, and past the guided first match, which would
    // otherwise stand in for a slow opponent.
    PlayerInfoData::getInstance()->mutableCharDef()->set_level(PVPModeChooseView::kFindOpponentLevel);
    pb::PvePassRecord guided;
    guided.set_mapid(0);
    guided.set_chapter(PVPFindOpponentModeView::kGuideChapter);
    guided.set_section(PVPFindOpponentModeView::kGuideSection);
    guided.set_times(1);
    PVEData::getInstance()->setPVEPassRecord(guided);

    PVPModeChooseView* hub = PVPModeChooseView::create();
    ASSERT_NE(hub, nullptr);
    stage.scene()->addChild(hub);
    stage.stepSeconds(0.5f);  // past the entry's touch block
    stage.tap(ViewStage::widget(hub, "button_find_opponent_mode"));
    auto* view = findNode<PVPFindOpponentModeView>(hub);
    ASSERT_NE(view, nullptr) << "the find-opponent button opens its view";
    stage.stepSeconds(0.5f);  // slid in, its touch mask lowered
    stage.tap(ViewStage::widget(view, "button_search"));
    auto* panel = findNode<BattleFormationPanel>(stage.scene());
    ASSERT_NE(panel, nullptr) << "the search button opens the formation panel";
    EXPECT_EQ(panel->getBattleMode(), pb::MATCH_SPORTS);
    stage.stepSeconds(0.5f);
    stage.tap(ViewStage::widget(panel, "start_war_btn"));
    EXPECT_NE(view->searchingAnimation(), nullptr) << "the panel's start searches";

    // The peer's process starts, logs in and walks as well.
    const std::chrono::milliseconds patience = kPatience * 4;
    ui::Widget* plate = ViewStage::widget(view, "opponent_name_base");
    ASSERT_TRUE(stage.stepUntil([plate] { return plate->isVisible(); }, patience)) << "the server paired the searches";
    seen.opponent = static_cast<ui::Label*>(ViewStage::widget(view, "opponent_name"))->getStringValue();
    ASSERT_TRUE(stage.stepUntil([&seen] { return seen.hashes.size() >= kComparedSteps; }, patience))
        << "the battle was loaded and relayed: " << seen.hashes.size() << " steps";
    EXPECT_TRUE(battles->isMatchSportsMode());
    EXPECT_NE(dynamic_cast<CBattleLayerWar*>(battles->getBattleRoot()), nullptr) << "played on the root layer";
    seen.write(part.out);
    // The logic goes on meanwhile; nothing of it after these steps is compared.
    EXPECT_TRUE(stage.stepUntil([&part] { return std::ifstream(part.peerOut).good(); }, patience));
    NetConnection::getInstance()->close();
    CBattleNet::purgeSharedBattleNet();
    stage.step(2);  // the battle's scene popped: the mode choice's comes back to be let go
}

TEST(PVPMatchClient, Plays)
{
    const char* part = std::getenv("VELA_PVP_MATCH_CLIENT");
    if (part == nullptr) {
        GTEST_SKIP() << "the peer of the match test, started by it";
    }
    ViewStage stage;
    Seen seen;
    playMatch(stage, Part::parse(part), seen);
}

TEST(PVPMatchRelayTest, TheModeChoiceFindsAnOpponentThroughTheServerAndTheRelayKeepsBothInStep)
{
    // Its new characters start at the find-opponent mode's level, from which it pairs searches.
    LocalGameServer server({"--match-wait", "120", "--battle-tick", "0.05", "--battle-loading-timeout", "120",
                            "--new-character-level", "9"});
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.httpPort());
    ASSERT_GT(port, 0);
    TempDir folder;
    const Part seeker{"Seeker", port, folder.file("seeker"), folder.file("rival")};
    const Part rival{"Rival", port, seeker.peerOut, seeker.out};
    const pid_t child = spawnCase("PVPMatchClient.Plays", "VELA_PVP_MATCH_CLIENT", rival.text());
    ViewStage stage;
    Seen seen;
    playMatch(stage, seeker, seen);
    EXPECT_TRUE(waitForChild(child, std::chrono::seconds(240)));
    ASSERT_FALSE(HasFatalFailure());
    const Seen peer = Seen::read(seeker.peerOut);
    EXPECT_EQ(seen.opponent, "Rival");
    EXPECT_EQ(peer.opponent, "Seeker");
    ASSERT_GE(peer.hashes.size(), kComparedSteps);
    for (unsigned int frame = 1; frame <= kComparedSteps; ++frame) {
        ASSERT_EQ(seen.hashes.count(frame), 1u) << "frame " << frame;
        ASSERT_EQ(seen.hashes.at(frame), peer.hashes.at(frame)) << "frame " << frame;
    }
}

}  // namespace
}  // namespace vela::test
