#include "support/VLWorker.h"

#include "platform/VLAssert.h"

namespace vela {

VLWorker::~VLWorker()
{
    stop();
}

void VLWorker::post(VLTask job)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopFlag) {
            return;  // the job is destroyed on the way out, outside the lock
        }
        if (!thread.joinable()) {
            thread = std::thread(&VLWorker::run, this);
        }
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
    if (wakeHook) {
        wakeHook();
    }
}

void VLWorker::cancel()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopFlag = true;
    }
    wake.notify_all();
    if (wakeHook) {
        wakeHook();
    }
}

void VLWorker::stop()
{
    VL_ASSERT(thread.get_id() != std::this_thread::get_id(), "a job cannot stop its own worker");
    cancel();
    std::deque<VLTask> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        dropped = takeQueued();
    }
    if (thread.joinable()) {
        thread.join();
    }
}

void VLWorker::runQueued()
{
    std::deque<VLTask> queued;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopFlag) {
            return;  // stop() drops them
        }
        queued = takeQueued();
    }
    for (VLTask& job : queued) {
        job();
    }
}

std::deque<VLTask> VLWorker::takeQueued()
{
    std::deque<VLTask> taken;
    taken.swap(jobs);
    return taken;
}

void VLWorker::run()
{
    for (;;) {
        VLTask job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopFlag || !jobs.empty(); });
            if (stopFlag) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

}  // namespace vela
