#pragma once

#include "cocoa/VLObject.h"

namespace vela::studio::timeline {

// The action-tag marker: the readers of layout and node files set one as the
// user object of every widget or node they create, and timeline actions find
// their nodes by its tag.
class TimelineActionData : public VLObject {
public:
    // An autoreleased marker carrying actionTag.
    static TimelineActionData* create(int actionTag);

    bool init(int actionTag);

    void setActionTag(int newActionTag) { actionTag = newActionTag; }
    int getActionTag() const { return actionTag; }

private:
    int actionTag = 0;
};

}  // namespace vela::studio::timeline
