#include "base_nodes/VLNodeTimers.h"

#include "VLScheduler.h"
#include "cocoa/VLKeepAlive.h"

#include <utility>

namespace vela {

// The scheduler's target for one key: fires the function, and for a timer
// that fires once takes the key off before the call, so the function may
// schedule the same key again.
class VLFunctionTimer : public VLObject {
public:
    VLFunctionTimer(VLNodeTimers* owner, std::string key, std::function<void(float)> function, bool once)
        : owner(owner), key(std::move(key)), function(std::move(function)), once(once)
    {}

    void tick(float dt)
    {
        VLKeepAlive alive(this);
        const std::function<void(float)> call = function;
        if (once) {
            owner->unschedule(key);
        }
        call(dt);
    }

private:
    VLNodeTimers* owner;
    std::string key;
    std::function<void(float)> function;
    bool once;
};

namespace {

ScheduleSelector tickSelector()
{
    return static_cast<ScheduleSelector>(&VLFunctionTimer::tick);
}

}  // namespace

VLNodeTimers::VLNodeTimers(VLScheduler* scheduler) : scheduler(scheduler) {}

VLNodeTimers::~VLNodeTimers()
{
    unscheduleAll();
}

void VLNodeTimers::schedule(const std::string& key, std::function<void(float)> function, float interval, bool once,
                            float delay, bool paused)
{
    unschedule(key);
    auto* timer = new VLFunctionTimer(this, key, std::move(function), once);
    timers[key] = timer;
    scheduler->scheduleSelector(tickSelector(), timer, interval, once ? 0 : kVLTimerRepeatForever, delay, paused);
}

void VLNodeTimers::unschedule(const std::string& key)
{
    auto found = timers.find(key);
    if (found == timers.end()) {
        return;
    }
    VLFunctionTimer* timer = found->second;
    timers.erase(found);
    scheduler->unscheduleAllForTarget(timer);
    timer->release();
}

void VLNodeTimers::unscheduleAll()
{
    while (!timers.empty()) {
        unschedule(timers.begin()->first);
    }
}

bool VLNodeTimers::isScheduled(const std::string& key) const
{
    return timers.count(key) != 0;
}

void VLNodeTimers::pause()
{
    for (const auto& [key, timer] : timers) {
        scheduler->pauseTarget(timer);
    }
}

void VLNodeTimers::resume()
{
    for (const auto& [key, timer] : timers) {
        scheduler->resumeTarget(timer);
    }
}

void VLNodeTimers::setScheduler(VLScheduler* value)
{
    unscheduleAll();
    scheduler = value;
}

}  // namespace vela
