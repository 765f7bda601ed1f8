#pragma once

#include "manager/RouteTable.h"
#include "support/VLNotificationSubscription.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vela::test {

// Routes on the shared notification centre, as the mediator keeps them: each
// name observed while the table lives. The model routes no scenes or views,
// so asking for one fails the test.
class ObservedRoutes : public RouteTable {
public:
    using RouteTable::route;
    bool route(const std::string& name, Handler handler) override
    {
        return routes.try_emplace(name, name.c_str(), std::move(handler)).second;
    }
    bool routeSceneSwitch(const std::string& name, SceneMaker) override { return unexpected("scene switch", name); }
    bool keepView(const std::string& name, ViewMaker, ZOrder) override { return unexpected("kept view", name); }
    void showKeptView(const std::string& name, bool) override { unexpected("kept view", name); }
    bool addPayloadView(const std::string& name, PayloadViewMaker) override { return unexpected("view", name); }
    VLNode* openView(const std::string& name, VLObject*) override
    {
        unexpected("view", name);
        return nullptr;
    }

private:
    static bool unexpected(const char* what, const std::string& name)
    {
        ADD_FAILURE() << what << " " << name;
        return false;
    }

    std::map<std::string, VLNotificationSubscription> routes;
};

}  // namespace vela::test
