#include "support/VLWorker.h"

#include "platform/VLAssert.h"

namespace vela {

VLWorker::~VLWorker()
{
    stop();
}

bool VLWorker::post(VLTask job)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopFlag) {
            return false;  // the job is destroyed on the way out, outside the lock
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
    return true;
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
    cancel();
    std::deque<VLTask> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        dropped = takeQueued();
    }
    join();
}

void VLWorker::stopAtExit()
{
    cancel();
    join();
}

void VLWorker::join()
{
    {
        // Once stopping, post() no longer starts the thread, so it is only
        // read from here on; the lock orders this read after any start.
        std::lock_guard<std::mutex> lock(mutex);
        VL_ASSERT(thread.get_id() != std::this_thread::get_id(), "a job cannot stop its own worker");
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
