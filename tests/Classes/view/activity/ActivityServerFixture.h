#pragma once

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "ViewStage.h"

#include "manager/TimerManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/ActivityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/ActivityProxy.h"
#include "pb/login.pb.h"
#include "view/activity/ActivityCenter.h"
#include "view/hall/HallNotices.h"
#include "view/hall/ShortcutBar.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace vela::test {

// Noon of a local date.
inline int32_t localNoon(int year, int month, int day)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&date));
}

// The activity views against the local server, both clocks pinned: the
// server reads its clock file, the client's device clock reads the same
// time (its offset to the server is then 0). `setClock` moves both.
class ActivityServerTest : public ::testing::Test {
protected:
    // The server with more options after its clock.
    explicit ActivityServerTest(const std::vector<std::string>& more = {})
        : clockFile(clockFolder.write("clock", "0")), server(withClock(clockFile, more))
    {}
    ~ActivityServerTest() override
    {
        NetConnection::getInstance()->close();
        TimeData::setClock(nullptr);
        TimerManager::sharedTimerManager()->setClock([] { return std::time(nullptr); });
    }

    // Both clocks moved across the midnight that starts a day, the device's clock ticking the timer on either
    // side as the scheduler does each second: the day change a player meets.
    void crossMidnight(int32_t midnight)
    {
        TimerManager* timer = TimerManager::sharedTimerManager();
        timer->setClock([this] { return static_cast<time_t>(now); });
        setClock(midnight - 1);
        timer->onTimer(1);
        setClock(midnight + 30);
        timer->onTimer(1);
    }

    void setClock(int32_t at)
    {
        clockFolder.write("clock", std::to_string(at));
        now = at;
        TimeData::setClock([this] { return now; });
    }

    // A new player logged in, its record and its zone's opening time in the model as the login puts them.
    bool logIn(const std::string& account, const std::string& name)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        if (port == 0 || !logInNewPlayer(port, account, name) || !fetchRecord()) {
            return false;
        }
        TimeData::getInstance()->m_zoneOpenTime = ZoneManager::getInstance()->getRecommendZone()->createTime2;
        return true;
    }

    // Logged in at the time with the centre's tables and the server's activity figures in the model.
    bool start(int32_t at, const std::string& account, const std::string& name)
    {
        setClock(at);
        return logIn(account, name) && informActivities();
    }

    // The server's activity figures into the model, as the proxy asks for them after a login.
    bool informActivities()
    {
        ActivityData::getInstance()->parseJsonData("dbc/");
        GoodsData::getInstance()->parseJsonData("dbc/");
        GeneralData2::getInstance()->parseJsonData("dbc/");
        bool informed = false;
        Watcher info("NetConnection_20128", [&](VLObject*) { informed = true; });
        CActivityProxy::getInstance()->init();
        return pumpUntil([&] { return informed; });
    }

    // A tap on the hall shortcut bar's icon of the tag; false without the bar.
    bool tapShortcut(int tag)
    {
        HallNotices::kShowShortcutBar.post();
        auto* bar = dynamic_cast<ShortcutBar*>(stage.mediator().keptView("ShortcutBar"));
        if (!bar) {
            return false;
        }
        stage.step();
        stage.tap(bar->getShortcutByTag(tag));
        // The goldens hold what it opened alone.
        bar->setVisible(false);
        return true;
    }

    // The centre as a tap on the shortcut bar's icon opens it.
    ActivityCenter* openFromShortcutBar()
    {
        if (!tapShortcut(ShortcutBar::kActivityCenter)) {
            return nullptr;
        }
        stage.step(4);
        return dynamic_cast<ActivityCenter*>(stage.mediator().keptView("ActivityCenter"));
    }

    // A tap on the centre's tab of the type, the tab list first dragged as a finger does until the tab lies
    // inside the list's frame; false when the centre has no such tab.
    bool tapTab(const ActivityCenter* centre, int type)
    {
        ActivityCenterTab* tab = tabOf(centre, type);
        if (!tab) {
            return false;
        }
        // The tab sits in the list's inner container, which the list itself holds.
        auto* list = dynamic_cast<ui::Widget*>(tab->getParent() ? tab->getParent()->getParent() : nullptr);
        if (!list) {
            return false;
        }
        stage.dragIntoView(list, tab);
        stage.tap(tab);
        stage.step(2);
        return true;
    }

    // The centre's tab of the type, null when it has none.
    static ActivityCenterTab* tabOf(const ActivityCenter* centre, int type)
    {
        for (ActivityCenterTab* tab : centre->tabs()) {
            if (tab->getActivityType() == type) {
                return tab;
            }
        }
        return nullptr;
    }

    bool fetchRecord()
    {
        pb::msg_playerInfo info;
        if (!askFor(pb::GET_PLAYER_INFO, nullptr, info)) {
            return false;
        }
        PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
        return true;
    }

    static std::vector<std::string> withClock(const std::string& file, std::vector<std::string> more)
    {
        more.insert(more.begin(), {"--clock", file});
        return more;
    }

    TempDir clockFolder;
    std::string clockFile;
    ViewStage stage;
    LocalGameServer server;
    int32_t now = 0;
};

}  // namespace vela::test
