// What the arena views' tests against the local game server share: other
// players stored on the server first (their logging out reaches no view),
// then the test's own player, logged in with the record the views read.
#pragma once

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/RankProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "pb/login.pb.h"
#include "scene/PVP/PVPModeChooseView.h"
#include "service/net/NetConnection.h"
#include "view/arena/RankSportsView.h"
#include "view/common/AsynchronousBlockView.h"
#include "view/social/AnnounceBarView.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vela::test {

class ArenaServerStage : public ::testing::Test {
protected:
    ~ArenaServerStage() override { TimeData::setClock(nullptr); }

    // `options`: the server's knobs for the test, its log always to serverLog(), its clock the stage's
    // (advanceServerClock), from the real time.
    bool startServer(std::vector<std::string> options = {})
    {
        std::ofstream(clockFile) << std::time(nullptr);
        options.insert(options.end(), {"--log", logs.file("server.log"), "--clock", clockFile});
        server.emplace(options);
        port = server->started() ? gamePort(server->httpPort()) : 0;
        return port > 0;
    }

    // A stored player who did something on the way; its record asked once, which gives it its arena place.
    bool storePlayer(
        const std::string& name, const std::function<bool()>& doing = [] { return true; })
    {
        pb::msg_playerInfo info;
        const bool stored = logInNewPlayer(port, name, name) && askFor(pb::GET_PLAYER_INFO, nullptr, info) && doing();
        NetConnection::getInstance()->close();
        return stored;
    }

    // A new account, or one storePlayer made.
    enum class Account { kNew, kStored };

    // The stage, then the player of the test with its record as the login leaves it.
    bool logInViewer(const std::string& name, Account account = Account::kNew)
    {
        stage.emplace();
        GeneralData2::getInstance()->parseJsonData("dbc/");
        const bool in = account == Account::kNew ? logInNewPlayer(port, name, name) : logInPlayer(port, name);
        if (!in || !fetchRecord()) {
            return false;
        }
        RankProxy::getInstance()->init();
        RankSportsProxy::getInstance()->init();
        return true;
    }

    static bool fetchRecord()
    {
        pb::msg_playerInfo info;
        if (!askFor(pb::GET_PLAYER_INFO, nullptr, info)) {
            return false;
        }
        PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
        return true;
    }

    // The last view of the class on the scene, or null.
    template <typename View>
    View* onScene() const
    {
        View* found = nullptr;
        VLArray* children = stage->scene()->getChildren();
        for (unsigned int at = 0; children && at < children->count(); ++at) {
            if (auto* view = dynamic_cast<View*>(children->objectAtIndex(at))) {
                found = view;
            }
        }
        return found;
    }

    // The arena as a player opens it: the PVP hub the hall's PVP button shows, and its arena card (the
    // arena opens at level 7, a level the server's players need). Null when it did not open.
    RankSportsView* openArenaFromThePvpHub()
    {
        PVPModeChooseView* hub = PVPModeChooseView::create();
        if (!hub) {
            return nullptr;
        }
        stage->scene()->addChild(hub);
        stage->stepSeconds(0.5f);  // entered, its buttons in
        stage->tap(ViewStage::widget(hub, "button_rank_sports_mode"));
        auto* arena = onScene<RankSportsView>();
        return arena != nullptr && awaitAnswers() ? arena : nullptr;
    }

    // What a player does before the next tap: waits until the spinner that blocks taps while the server's
    // answers are outstanding is gone (a tap under it is lost).
    bool awaitAnswers()
    {
        stage->step(2);
        return stage->stepInRealTimeUntil([this] { return onScene<AsynchronousBlockView>() == nullptr; });
    }

    // The login's announcement scrolls for a number of frames, which real-time waits on a loaded machine
    // step fewer of: waited out, so that a picture never holds it.
    bool announcementOver()
    {
        return stage->stepUntil([this] {
            auto* bar = dynamic_cast<AnnounceBarView*>(stage->mediator().keptView("AnnounceBarView"));
            return !bar || (!bar->hasAnnounceInfo() && bar->getParent() != stage->scene());
        });
    }

    // The server's clock, which stands at what its file holds, moved on: a battle the stage plays faster
    // than a player would is, by the server's clock, one the player could have played to its end (a win
    // reported sooner is refused).
    void advanceServerClock(long seconds) const
    {
        long at = 0;
        std::ifstream(clockFile) >> at;
        std::ofstream(clockFile) << at + seconds;
    }

    // What the server logged so far: its replays of the arena battles among it.
    std::string serverLog() const { return readFile(logs.file("server.log")); }

    TempDir logs;
    // The file of the server's clock (another client's stage is handed its server's).
    std::string clockFile = logs.file("clock");
    std::optional<LocalGameServer> server;
    int port = 0;
    std::optional<ViewStage> stage;
};

}  // namespace vela::test
