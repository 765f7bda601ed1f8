#include "support/VLInbox.h"

#include "VLScheduler.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace vela {

// The scheduler's target: the deliveries between the posting threads and
// the main thread, and the main-thread state that drains them. Whatever the
// queue refuses or hands out is destroyed by the caller, outside the lock.
class VLInbox::Pump : public VLObject {
public:
    Pump(VLScheduler* scheduler, Schedule schedule, unsigned int perFrame)
        : scheduler(scheduler), schedule(schedule), perFrame(perFrame)
    {
        scheduler->retain();
        if (schedule == kEveryFrame) {
            setScheduled(true);
        }
    }
    ~Pump() override { scheduler->release(); }

    void update(float) override
    {
        retain();  // a delivery may destroy the inbox and its reference
        for (unsigned int i = 0; i < perFrame && !stopped; ++i) {
            if (!runNext(i == 0 ? perSkip : 0)) {
                break;
            }
        }
        if (schedule == kWhileExpected && expected == 0) {
            setScheduled(false);
        }
        release();
    }

    void post(VLTask& delivery)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!stopped) {
            deliveries.push_back(std::move(delivery));
        }
    }

    void expect()
    {
        if (!stopped) {
            ++expected;
            setScheduled(true);
        }
    }

    void stop()
    {
        std::deque<VLTask> dropped;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopped = true;
            dropped.swap(deliveries);
        }
        expected = 0;
        setScheduled(false);
    }

    VLScheduler* const scheduler;  // retained
    unsigned int expected = 0;
    unsigned int perSkip = 0;

private:
    // False when nothing was waiting.
    bool runNext(unsigned int skip)
    {
        std::deque<VLTask> dropped;
        VLTask next = take(skip, &dropped);
        countOff(dropped.size() + (next ? 1 : 0));
        dropped.clear();
        if (!next) {
            return false;
        }
        next();
        return true;
    }

    // The oldest delivery, after moving the ones thinning drops into `dropped`.
    VLTask take(unsigned int skip, std::deque<VLTask>* dropped)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const size_t thinned = skip == 0 ? 0 : deliveries.size() / (size_t{skip} + 1);
        for (size_t i = 0; i < thinned; ++i) {
            dropped->push_back(std::move(deliveries.front()));
            deliveries.pop_front();
        }
        VLTask next;
        if (!deliveries.empty()) {
            next = std::move(deliveries.front());
            deliveries.pop_front();
        }
        return next;
    }

    void countOff(size_t taken) { expected -= static_cast<unsigned int>(std::min<size_t>(taken, expected)); }

    // Asks the scheduler each time instead of remembering: a cleared
    // scheduler has dropped the update without telling the inbox.
    void setScheduled(bool on)
    {
        if (on) {
            scheduler->scheduleUpdateForTarget(this, kVLPrioritySystem, false);
        } else {
            scheduler->unscheduleUpdateForTarget(this);
        }
    }

    const Schedule schedule;
    const unsigned int perFrame;
    std::mutex mutex;  // guards deliveries and stopped
    std::deque<VLTask> deliveries;
    bool stopped = false;
};

VLInbox::VLInbox(VLScheduler* scheduler, Schedule schedule, unsigned int perFrame)
    : pump(new Pump(scheduler, schedule, perFrame))
{}

VLInbox::~VLInbox()
{
    pump->stop();
    pump->release();
}

void VLInbox::post(VLTask delivery)
{
    pump->post(delivery);
}

void VLInbox::expect()
{
    pump->expect();
}

unsigned int VLInbox::expectedCount() const
{
    return pump->expected;
}

bool VLInbox::isScheduled() const
{
    return pump->scheduler->isUpdateScheduled(pump);
}

VLScheduler* VLInbox::getScheduler() const
{
    return pump->scheduler;
}

void VLInbox::thinBacklog(unsigned int perSkip)
{
    pump->perSkip = perSkip;
}

void VLInbox::stop()
{
    pump->stop();
}

}  // namespace vela
