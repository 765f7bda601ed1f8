#pragma once

#include "model/ModelViews.h"
#include "model/data/ModelLookups.h"
#include "pb/soldier.pb.h"

#include <string>
#include <vector>

namespace vela::test {

// Views that record the model's alerts ("alert <text>") and its blocking
// view ("block", "unblock") in a test's list of events; installed while
// they live. Tests derive to record more.
class RecordedViews : public ModelViews {
public:
    explicit RecordedViews(std::vector<std::string>& events) : events(events) { install(this); }
    void showAlert(const std::string& text) override { events.push_back("alert " + text); }
    void setBlockingView(bool shown) override { events.push_back(shown ? "block" : "unblock"); }

protected:
    std::vector<std::string>& events;
};

// Recorded views that also record confirm boxes ("box <text>").
class BoxRecordedViews : public RecordedViews {
public:
    using RecordedViews::RecordedViews;
    void showConfirmBox(const std::string& text, VLObject*, ConfirmBoxAnswer) override
    {
        events.push_back("box " + text);
    }
};

// The soldier kinds a player can field: the test's list, in its order.
struct SoldierKinds : ModelLookups {
    std::vector<const pb::SoldierTemplateDef*> soldierKinds() const override
    {
        std::vector<const pb::SoldierTemplateDef*> fielded;
        for (const pb::SoldierTemplateDef& kind : kinds) {
            fielded.push_back(&kind);
        }
        return fielded;
    }
    std::vector<pb::SoldierTemplateDef> kinds;
};

}  // namespace vela::test
