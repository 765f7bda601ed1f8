#pragma once

#include "cocoa/VLObject.h"

#include <functional>
#include <map>
#include <string>

namespace vela {

class VLScheduler;
class VLFunctionTimer;

// A node's timers that call a function instead of a member selector, each
// under a key of the node's choosing: scheduling a key again replaces its
// function and timing, unscheduling it ends it. Each key's timer is a small
// object of its own, so the scheduler, which keys timers by target and
// selector, keeps them apart. The node pauses, resumes and ends them with
// its selectors. A function may unschedule its own key or any other, or
// drop the node: its timer holds itself for the call.
class VLNodeTimers {
public:
    explicit VLNodeTimers(VLScheduler* scheduler);
    ~VLNodeTimers();
    VLNodeTimers(const VLNodeTimers&) = delete;
    VLNodeTimers& operator=(const VLNodeTimers&) = delete;

    // Fires every interval (0: every frame) until unscheduled, or once after delay.
    void schedule(const std::string& key, std::function<void(float)> function, float interval, bool once, float delay,
                  bool paused);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    void pause();
    void resume();
    // The scheduler that runs them, changed with the node's.
    void setScheduler(VLScheduler* value);

private:
    VLScheduler* scheduler;                          // the node's, held by the node
    std::map<std::string, VLFunctionTimer*> timers;  // retained
};

}  // namespace vela
