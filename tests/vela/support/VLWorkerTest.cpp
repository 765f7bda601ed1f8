/*
 * Exercises a worker that runs posted jobs one after another on a thread of its own. The jobs
 * carry log tokens, which record whether they were run or dropped and on which thread, so the
 * tests can compare order and thread afterwards. Stopping is cooperative: a running job polls
 * stopping() and returns by itself, and jobs still queued are destroyed without being run. A job
 * that blocks elsewhere can be woken through a hook and can drain the queue itself.
 */
#include "support/VLWorker.h"

#include "FramePump.h"
#include "TaskLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vela::test {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

TEST(VLWorkerTest, RunsJobsInPostingOrderOnItsOwnThread)
{
    TaskLog log;
    VLWorker worker;
    for (int i = 0; i < 50; ++i) {
        worker.post([t = log.token(std::to_string(i))]() mutable { t.run(); });
    }
    ASSERT_TRUE(waitUntil([&] { return log.size() == 50; }));

    const std::vector<TaskLog::Entry> entries = log.entries();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(entries[i].what, "run " + std::to_string(i));
        EXPECT_EQ(entries[i].thread, entries[0].thread);
    }
    EXPECT_NE(entries[0].thread, std::this_thread::get_id());
}

TEST(VLWorkerTest, StopLetsTheRunningJobEndDropsTheQueuedOnesAndJoins)
{
    TaskLog log;
    std::promise<void> started;
    auto worker = std::make_unique<VLWorker>();
    // Polls the flag as a transfer's progress hook would.
    worker->post([&, w = worker.get()] {
        started.set_value();
        // The deadline turns a stop flag that never rises into a failed check instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!w->stopping() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(20ms);  // finishing takes a moment: stop() waits for it
        log.add(w->stopping() ? "aborted" : "timed out");
    });
    worker->post([t = log.token("queued 1")]() mutable { t.run(); });
    worker->post([t = log.token("queued 2")]() mutable { t.run(); });
    // Without this wait, stop() could come before the first job began and drop it with the others.
    started.get_future().wait();

    worker->stop();
    Lines lines = log.lines();
    // The running job and the drops log from different threads, so their order is not fixed.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"aborted", "drop queued 1", "drop queued 2"}));
    for (const TaskLog::Entry& entry : log.entries()) {
        if (entry.what.rfind("drop", 0) == 0) {
            EXPECT_EQ(entry.thread, std::this_thread::get_id()) << "dropped on the stopping thread";
        }
    }

    // A job posted after the stop is dropped before post() returns, so its line can be read at
    // once.
    worker->post([t = log.token("late")]() mutable { t.run(); });
    EXPECT_EQ(log.lines().back(), "drop late");
    worker.reset();  // a second stop
    // Three lines from the first stop and one from the late job: the second stop adds nothing.
    EXPECT_EQ(log.size(), 4u);
}

// A loop that blocks outside the queue, as a socket's service call does: the
// wake hook writes to a pipe the loop polls.
TEST(VLWorkerTest, ALongJobTakesTheJobsQueuedBehindItWhenWoken)
{
    int wakePipe[2];
    ASSERT_EQ(pipe(wakePipe), 0);
    TaskLog log;
    std::thread::id loopThread;
    VLWorker worker;
    // A byte written before the loop reaches poll() stays in the pipe, so an early wake is not
    // lost.
    worker.setWakeHook([&] { (void)!write(wakePipe[1], "w", 1); });
    worker.post([&] {
        loopThread = std::this_thread::get_id();
        while (!worker.stopping()) {
            pollfd wake{wakePipe[0], POLLIN, 0};
            if (poll(&wake, 1, 10000) != 1) {
                log.add("never woken");
                return;
            }
            // One read may swallow the bytes of several posts, so a single wake can stand for
            // several queued jobs.
            char bytes[64];
            (void)!read(wakePipe[0], bytes, sizeof bytes);
            worker.runQueued();
        }
    });
    for (const char* name : {"a", "b", "c"}) {
        worker.post([t = log.token(name)]() mutable { t.run(); });
    }
    ASSERT_TRUE(waitUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log.lines(), (Lines{"run a", "run b", "run c"}));
    // The queued jobs ran inside the long job, on its thread, while that job was still going.
    EXPECT_EQ(log.entries()[2].thread, loopThread);

    const auto start = std::chrono::steady_clock::now();
    worker.stop();
    // Well under the 10 second poll timeout, so the loop cannot have ended by timing out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "stop() woke the loop";
    EXPECT_EQ(log.size(), 3u);
    // The pipe is closed only after the loop that polls it has ended.
    close(wakePipe[0]);
    close(wakePipe[1]);
}

}  // namespace
}  // namespace vela::test
