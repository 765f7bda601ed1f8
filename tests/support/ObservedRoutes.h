#pragma once

#include "manager/RouteTable.h"
#include "support/VLNotificationSubscription.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace vela::test {

// Routes on the shared notification centre, as the mediator keeps them:
// each name observed while the table lives. For the model's routes, which
// open no scenes or views: asking for one fails the test.
class ObservedRoutes : public RouteTable {
public:
    bool keepView(Route view, ViewMaker, ZOrder) override { return refuse("kept view", view.name); }
    void showKeptView(Route view, bool) override { refuse("kept view", view.name); }

private:
    bool route(const std::string& name, Handler handler) override
    {
        names.push_back(name);
        subscriptions.emplace_back(names.back().c_str(), std::move(handler));
        return true;
    }
    bool addPayloadView(Route view, const char*, PayloadViewMaker) override { return refuse("view", view.name); }
    VLNode* openView(Route view, const char*, VLObject*) override
    {
        refuse("view", view.name);
        return nullptr;
    }

    static bool refuse(const char* what, const std::string& name)
    {
        ADD_FAILURE() << what << " " << name;
        return false;
    }

    std::deque<std::string> names;  // the subscriptions keep pointers into them
    std::deque<VLNotificationSubscription> subscriptions;
};

}  // namespace vela::test
