#include "support/VLInbox.h"

#include "VLScheduler.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace vela {

namespace {

// How many of `waiting` deliveries a frame drops before the one it runs.
size_t thinnedFor(size_t waiting, unsigned int perSkip)
{
    size_t dropped = 0;
    while (perSkip > 0 && waiting > 0 && (waiting - 1) / perSkip > dropped) {
        --waiting;
        ++dropped;
    }
    return dropped;
}

}  // namespace

// The deliveries between the posting threads and the main thread. Whatever
// it refuses or hands out is destroyed by the caller, outside the lock.
class VLInboxQueue {
public:
    void post(VLTask& delivery)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (open) {
            deliveries.push_back(std::move(delivery));
        }
    }

    // The oldest delivery, after moving the ones thinning drops into `dropped`.
    VLTask take(unsigned int perSkip, std::deque<VLTask>* dropped)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const size_t thinned = thinnedFor(deliveries.size(), perSkip);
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

    std::deque<VLTask> close()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = false;
        std::deque<VLTask> left;
        left.swap(deliveries);
        return left;
    }

private:
    std::mutex mutex;
    std::deque<VLTask> deliveries;
    bool open = true;
};

void VLInboxSender::post(VLTask delivery) const
{
    queue->post(delivery);
}

// The scheduler's target: the inbox's main-thread state and its drain.
class VLInbox::Pump : public VLObject {
public:
    Pump(VLScheduler* scheduler, Schedule schedule, unsigned int perFrame)
        : queue(std::make_shared<VLInboxQueue>()), scheduler(scheduler), schedule(schedule), perFrame(perFrame)
    {
        scheduler->retain();
        setScheduled(schedule == kEveryFrame);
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

    void expect()
    {
        if (!stopped) {
            ++expected;
            setScheduled(true);
        }
    }

    void stop()
    {
        stopped = true;
        expected = 0;
        setScheduled(false);
        std::deque<VLTask> dropped = queue->close();
    }

    const std::shared_ptr<VLInboxQueue> queue;
    unsigned int expected = 0;
    unsigned int perSkip = 0;
    bool scheduled = false;

private:
    // False when nothing was waiting.
    bool runNext(unsigned int skip)
    {
        std::deque<VLTask> dropped;
        VLTask next = queue->take(skip, &dropped);
        countOff(dropped.size() + (next ? 1 : 0));
        dropped.clear();
        if (!next) {
            return false;
        }
        next();
        return true;
    }

    void countOff(size_t taken) { expected -= static_cast<unsigned int>(std::min<size_t>(taken, expected)); }

    void setScheduled(bool on)
    {
        if (on == scheduled || (on && stopped)) {
            return;
        }
        scheduled = on;
        if (on) {
            scheduler->scheduleUpdateForTarget(this, 0, false);
        } else {
            scheduler->unscheduleUpdateForTarget(this);
        }
    }

    VLScheduler* const scheduler;  // retained
    const Schedule schedule;
    const unsigned int perFrame;
    bool stopped = false;
};

VLInbox::VLInbox(VLScheduler* scheduler, Schedule schedule, unsigned int perFrame)
    : pump(new Pump(scheduler, schedule, perFrame))
{
}

VLInbox::~VLInbox()
{
    pump->stop();
    pump->release();
}

void VLInbox::post(VLTask delivery)
{
    pump->queue->post(delivery);
}

VLInboxSender VLInbox::sender() const
{
    return VLInboxSender(pump->queue);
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
    return pump->scheduled;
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
