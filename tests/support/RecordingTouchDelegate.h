/*
 * Four touch handlers funnel into one recorder, which copies the set's touches into plain values
 * and appends a Call to a public list that grows until the test clears it.
 */
#pragma once

#include "cocoa/VLSet.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vela::test {

// A GL view touch delegate that records every call: the phase and, sorted
// by touch id, the touches of the set with their view positions.
class RecordingTouchDelegate : public EGLTouchDelegate {
public:
    // Values copied during the callback, so later changes to the touch object leave a recorded
    // call as it was.
    struct Touch {
        int id;
        float x, y;
        float prevX, prevY;
    };
    struct Call {
        std::string phase;
        std::vector<Touch> touches;
        std::vector<int> ids() const
        {
            std::vector<int> out;
            for (const Touch& t : touches) {
                out.push_back(t.id);
            }
            return out;
        }
    };

    void touchesBegan(VLSet* set, VLEvent*) override { record("began", set); }
    void touchesMoved(VLSet* set, VLEvent*) override { record("moved", set); }
    void touchesEnded(VLSet* set, VLEvent*) override { record("ended", set); }
    void touchesCancelled(VLSet* set, VLEvent*) override { record("cancelled", set); }

    std::vector<Call> calls;

private:
    void record(const char* phase, VLSet* set)
    {
        Call call{phase, {}};
        for (VLObject* object : *set) {
            // The cast is unchecked: the set must hold nothing but VLTouch objects.
            auto* touch = static_cast<VLTouch*>(object);
            VLPoint p = touch->getLocationInView();
            VLPoint prev = touch->getPreviousLocationInView();
            call.touches.push_back({touch->getID(), p.x, p.y, prev.x, prev.y});
        }
        // Makes the order independent of the set's iteration: ids 2, 0, 1 are stored as 0, 1, 2,
        // which ids() then returns.
        std::sort(call.touches.begin(), call.touches.end(), [](const Touch& a, const Touch& b) { return a.id < b.id; });
        // An empty set still adds a call, with no touches.
        calls.push_back(call);
    }
};

}  // namespace vela::test
