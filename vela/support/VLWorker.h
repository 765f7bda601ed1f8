#pragma once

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
    template <typename Callable, typename = std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, VLTask>>>
    VLTask(Callable callable) : body(new Body<Callable>(std::move(callable)))
    {
    }

    explicit operator bool() const { return body != nullptr; }
    void operator()() { body->run(); }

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
// early (a transfer's abort flag). A job may post, and cancel() its own
// worker, but never stop() it.
//
// Reference counts: jobs never retain, release or autorelease an engine
// object; objects are retained and released on the main thread only. A job
// that carries a reference (a VLOwned) hands it on to a delivery of a
// VLInbox before it ends, since a job is destroyed on the worker thread once
// it has run.
//
// A job that runs for the worker's whole life and blocks in some library
// call (a socket's service loop) takes the jobs posted behind it with
// runQueued(); the wake hook, called after every post and on cancel(),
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

    // Queues the job; once the worker stops, destroys it unrun instead.
    void post(VLTask job);
    // Called on the posting thread after each post() and on cancel(). Set it
    // before the first post.
    void setWakeHook(std::function<void()> hook) { wakeHook = std::move(hook); }

    // Any thread, a job included: raises stopping(); the thread takes no
    // further job. Does not wait.
    void cancel();
    // The owner: cancel(), drop the queued jobs and wait for the running one.
    void stop();
    const std::atomic<bool>& stopping() const { return stopFlag; }

    // The worker thread, inside a job: runs the jobs queued behind it now,
    // in order, without waiting for more.
    void runQueued();

private:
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
