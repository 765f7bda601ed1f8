/*
 * Tests the queue that takes tasks posted on any thread and runs them on the thread that updates
 * the scheduler. The fixture holds the scheduler and one log. Each delivery carries a log token
 * that writes a line when the task runs or is destroyed unrun, and frames() steps the scheduler
 * and counts the lines each step added. Order, pacing, thread and dropped tasks can therefore all
 * be read from the same log.
 */
#include "support/VLInbox.h"

#include "FramePump.h"
#include "TaskLog.h"
#include "VLScheduler.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vela::test {
namespace {

using Lines = std::vector<std::string>;
using Counts = std::vector<size_t>;

// Owns an inbox, as the engine's clients do; its deliveries call back into it.
class Receiver {
public:
    Receiver(VLScheduler* scheduler, unsigned int perFrame) : inbox(scheduler, VLInbox::kEveryFrame, perFrame) {}
    void receive(TaskLog::Token& token) { token.run(); }

    // Goes with its receiver, so tasks still waiting are destroyed unrun and never use the raw
    // receiver pointer they hold.
    VLInbox inbox;
};

class VLInboxTest : public ::testing::Test {
protected:
    // The destructor body runs after the test's local inboxes have gone but before the members go,
    // so the log still exists while the scheduler is released.
    ~VLInboxTest() override { scheduler->release(); }

    // A delivery for `receiver` that logs "run <name>" (or "drop <name>").
    VLTask delivery(Receiver* receiver, const std::string& name)
    {
        // The token lives inside the closure, which is how destroying a task that never ran leaves
        // a "drop" line. The lambda is mutable because receive() takes the token by non-const
        // reference.
        return [receiver, t = log.token(name)]() mutable { receiver->receive(t); };
    }

    // Runs frames; how many log lines each added.
    Counts frames(int count)
    {
        Counts added;
        for (int i = 0; i < count; ++i) {
            // The difference counts lines of every kind: a frame that logs two runs and a drop
            // adds 3.
            const size_t before = log.size();
            scheduler->update(1.0f / 30);
            added.push_back(log.size() - before);
        }
        return added;
    }

    VLScheduler* scheduler = new VLScheduler();
    TaskLog log;
};

TEST_F(VLInboxTest, DeliversOnTheMainThreadInPostingOrderAGivenNumberPerFrame)
{
    const struct {
        unsigned int perFrame;
        Counts perFrameRuns;
    } cases[] = {
        {1, {1, 1, 1, 1, 1, 1, 1, 0}},
        {3, {3, 3, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perFrame);
        log.clear();
        Receiver receiver(scheduler, c.perFrame);
        std::promise<void> posted;
        VLWorker worker;
        worker.post([&] {
            for (int i = 0; i < 7; ++i) {
                receiver.inbox.post(delivery(&receiver, std::to_string(i)));
            }
            posted.set_value();
        });
        // All seven must be queued before the first frame, or the counts would depend on how far
        // the worker had got.
        posted.get_future().wait();

        EXPECT_EQ(frames(static_cast<int>(c.perFrameRuns.size())), c.perFrameRuns);
        const std::vector<TaskLog::Entry> entries = log.entries();
        // An assertion that stops the test, since the loop below indexes seven entries.
        ASSERT_EQ(entries.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(entries[i].what, "run " + std::to_string(i));
            EXPECT_EQ(entries[i].thread, std::this_thread::get_id());
        }
    }
}

TEST_F(VLInboxTest, WhileExpectedItRunsOnlyUntilTheExpectedDeliveriesArrived)
{
    // Only lends its receive() here; the inbox under test is the separate one below, with its own
    // schedule.
    Receiver receiver(scheduler, 1);
    VLInbox inbox(scheduler, VLInbox::kWhileExpected);
    EXPECT_FALSE(inbox.isScheduled());
    inbox.expect();
    inbox.expect();
    EXPECT_TRUE(inbox.isScheduled());
    EXPECT_EQ(inbox.expectedCount(), 2u);

    inbox.post(delivery(&receiver, "first"));
    // The first delivery uses up one of the two expected, so the second frame finds nothing to run
    // but the update stays on.
    EXPECT_EQ(frames(2), (Counts{1, 0}));
    EXPECT_TRUE(inbox.isScheduled()) << "one more is expected";
    inbox.post(delivery(&receiver, "second"));
    EXPECT_EQ(frames(1), (Counts{1}));
    EXPECT_EQ(inbox.expectedCount(), 0u);
    EXPECT_FALSE(inbox.isScheduled());

    // Unscheduled indeed: an unexpected delivery waits for the next expect().
    inbox.post(delivery(&receiver, "unexpected"));
    EXPECT_EQ(frames(3), (Counts{0, 0, 0}));
    inbox.expect();
    // The new expect() puts the update back on, and the delivery that was already waiting runs in
    // the next frame.
    EXPECT_EQ(frames(2), (Counts{1, 0}));
    EXPECT_EQ(log.lines(), (Lines{"run first", "run second", "run unexpected"}));
}

TEST_F(VLInboxTest, ADeliveryWhoseReceiverIsGoneNeverRuns)
{
    auto receiver = std::make_unique<Receiver>(scheduler, 1);
    Receiver* gone = receiver.get();
    receiver->inbox.post(delivery(gone, "queued"));
    // Stopping drops the queued task at once: its line precedes the worker's, although the
    // receiver is destroyed only later.
    receiver->inbox.stop();
    std::promise<void> posted;
    VLWorker worker;
    worker.post([&] {
        // A stopped inbox keeps nothing, so the task is destroyed inside post() and its drop is
        // logged before "posted".
        receiver->inbox.post(delivery(gone, "late"));
        log.add("posted");
        posted.set_value();
    });
    // The worker's task reads the receiver, so it must be through with it before the reset below.
    posted.get_future().wait();

    receiver.reset();
    EXPECT_EQ(frames(3), (Counts{0, 0, 0}));
    const std::vector<TaskLog::Entry> entries = log.entries();
    EXPECT_EQ(log.lines(), (Lines{"drop queued", "drop late", "posted"}));
    EXPECT_EQ(entries[0].thread, std::this_thread::get_id()) << "dropped by the receiver's end";
    EXPECT_EQ(entries[1].thread, entries[2].thread) << "dropped at once by the posting thread";
}

// Records, with `log`, when the scheduler calls its update.
class Updater : public VLObject {
public:
    Updater(TaskLog* log, std::string name) : log(log), name(std::move(name)) {}
    void update(float) override { log->add("update " + name); }

private:
    TaskLog* log;
    std::string name;
};

TEST_F(VLInboxTest, DeliveriesRunBeforeTheGamesUpdatesEvenOnesScheduledFirst)
{
    Updater* first = new Updater(&log, "lowest");
    Updater* zero = new Updater(&log, "zero");
    // Scheduled ahead of the inbox and with a lower priority than the other updater, so neither
    // advantage may bring an update in front of the delivery.
    scheduler->scheduleUpdateForTarget(first, kVLPriorityNonSystemMin, false);
    scheduler->scheduleUpdateForTarget(zero, 0, false);
    VLInbox inbox(scheduler, VLInbox::kWhileExpected);
    Receiver receiver(scheduler, 1);
    inbox.post(delivery(&receiver, "delivery"));
    inbox.expect();
    frames(1);
    EXPECT_EQ(log.lines(), (Lines{"run delivery", "update lowest", "update zero"}));
    // Taken off the schedule before the test gives up its references, so no entry still names
    // them.
    scheduler->unscheduleAll();
    first->release();
    zero->release();
}

TEST_F(VLInboxTest, AClearedSchedulerTakesTheUpdateOffOnlyUntilTheNextExpect)
{
    Receiver receiver(scheduler, 1);
    VLInbox inbox(scheduler, VLInbox::kWhileExpected);
    inbox.expect();
    // Takes the update off but leaves the count: the expect() before it and the one after make
    // two, which is why both a and b run below. Had the count been lost, the inbox would go off
    // the schedule after a.
    scheduler->unscheduleAll();
    EXPECT_FALSE(inbox.isScheduled());
    inbox.expect();
    EXPECT_TRUE(inbox.isScheduled());
    inbox.post(delivery(&receiver, "a"));
    inbox.post(delivery(&receiver, "b"));
    EXPECT_EQ(frames(3), (Counts{1, 1, 0}));
    EXPECT_FALSE(inbox.isScheduled());
}

TEST_F(VLInboxTest, ADeliveryMayDestroyItsReceiverAndNothingMoreRunsThatFrame)
{
    auto receiver = std::make_unique<Receiver>(scheduler, 3);
    Receiver* r = receiver.get();
    receiver->inbox.post(delivery(r, "a"));
    // Holds the owning pointer by reference, so the running task can destroy the inbox that is
    // running it.
    receiver->inbox.post([&receiver, t = log.token("b")]() mutable {
        t.run();
        receiver.reset();
    });
    receiver->inbox.post(delivery(r, "c"));
    // The first frame's 3 lines are two runs and a drop. The limit of three would have let c run
    // had the receiver lived.
    EXPECT_EQ(frames(3), (Counts{3, 0, 0}));
    EXPECT_EQ(log.lines(), (Lines{"run a", "run b", "drop c"}));
}

TEST_F(VLInboxTest, ABacklogIsThinnedFromItsOldestEnd)
{
    // Waiting deliveries -> index of the one the frame runs, one more
    // dropped for every two waiting beyond those dropped.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}};
    for (const auto& [waiting, handled] : cases) {
        SCOPED_TRACE(waiting);
        // Also removes the drops logged when the previous case's receiver went with deliveries
        // still waiting.
        log.clear();
        Receiver receiver(scheduler, 1);
        receiver.inbox.thinBacklog(2);
        for (int i = 0; i < waiting; ++i) {
            receiver.inbox.post(delivery(&receiver, std::to_string(i)));
        }
        frames(1);
        Lines expected;
        for (int i = 0; i < handled; ++i) {
            expected.push_back("drop " + std::to_string(i));
        }
        expected.push_back("run " + std::to_string(handled));
        // Compared while the receiver still lives, since its end adds a drop for each delivery
        // left over.
        EXPECT_EQ(log.lines(), expected);
    }
}

}  // namespace
}  // namespace vela::test
