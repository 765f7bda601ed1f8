#pragma once

#include "platform/VLAssert.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace vela {

// A callable that runs once, can be moved but not copied, so it may carry
// what only one place may own (a decoded image, a received frame).
class VLTask {
public:
    VLTask() = default;
    template <typename Callable, typename = std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, VLTask> &&
                                                             std::is_invocable_v<std::decay_t<Callable>&>>>
    VLTask(Callable callable) : body(new Body<std::decay_t<Callable>>(std::move(callable)))
    {}

    explicit operator bool() const { return body != nullptr; }
    void operator()()
    {
        VL_ASSERT(body != nullptr, "an empty task was called");
        body->run();
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual void run() = 0;
    };
    template <typename Callable>
    struct Body : Base {
        explicit Body(Callable callable) : callable(std::move(callable)) {}
        void run() override { callable(); }
        Callable callable;
    };

    std::unique_ptr<Base> body;
};

// One background thread that runs jobs in the order they were posted.
//
// Threads: any thread posts; the owner (normally the main thread) stops.
// The jobs run on the worker's own thread, one at a time; it starts with
// the first post. stop(), and the destructor, raises stopping(), drops the
// jobs still queued (destroyed on the caller's thread), lets the job in
// progress finish and joins the thread. A long job polls stopping() to end
// early (a transfer's abort flag). A job may post to its own worker, but
// never stop() it.
//
// Reference counts: a reference count is only ever changed on the main
// thread, so a job never retains, releases or autoreleases an object the
// main thread can reach. A job may create an engine object that no other
// thread can see yet (the texture loader's new VLImage): its one reference
// is the job's, carried in a VLOwned and handed on, untouched, to a delivery
// of a VLInbox before the job ends, since a job is destroyed on the worker
// thread once it has run. A reference the main thread gave the job
// (vlRetained) travels the same way.
//
// A job that runs for the worker's whole life and blocks in some library
// call (a socket's service loop) takes the jobs posted behind it with
// runQueued(); the wake hook, called after every post and on stop(),
// interrupts its blocking call.
//
//     VLWorker worker;
//     worker.post([this, path] { decode(path); });
class VLWorker {
public:
    VLWorker() = default;
    ~VLWorker();
    VLWorker(const VLWorker&) = delete;
    VLWorker& operator=(const VLWorker&) = delete;

    // Queues the job and returns true; once the worker stops, destroys it
    // unrun instead and returns false. Throws what starting the thread throws.
    bool post(VLTask job);
    // Called on the posting thread after each post(), and by stop(). Set it
    // before the first post.
    void setWakeHook(std::function<void()> hook) { wakeHook = std::move(hook); }

    // The owner: raises stopping(), drops the queued jobs and waits for the
    // running one.
    void stop();
    // The owner, in an exit handler: as stop(), but the queued jobs stay in
    // the worker undestroyed, since what they hold may be torn down already.
    void stopAtExit();
    const std::atomic<bool>& stopping() const { return stopFlag; }

    // The worker thread, inside a job: runs the jobs queued behind it now,
    // in order, without waiting for more.
    void runQueued();

private:
    // Raises stopping() and wakes the thread and the hook.
    void cancel();
    // After cancel(): waits for the thread to end.
    void join();
    void run();
    // Under the lock: the queued jobs, leaving none.
    std::deque<VLTask> takeQueued();

    std::mutex mutex;  // guards jobs and the thread's start
    std::condition_variable wake;
    std::deque<VLTask> jobs;
    std::atomic<bool> stopFlag{false};
    std::function<void()> wakeHook;
    std::thread thread;
};

}  // namespace vela
