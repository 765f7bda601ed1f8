#pragma once

#include "cocoa/VLObject.h"
#include "support/VLWorker.h"

#include <cstddef>
#include <memory>

namespace vela {

class VLScheduler;
class VLInboxQueue;

// Gives up one reference to an engine object when destroyed.
struct VLReleaser {
    void operator()(VLObject* object) const { object->release(); }
};
// One reference carried through a job and a delivery. It is released where
// it is destroyed, so it must end on the main thread: a job moves it into
// the delivery it posts, and the inbox destroys deliveries on the main
// thread (see VLInbox for the one exception).
template <typename T>
using VLOwned = std::unique_ptr<T, VLReleaser>;

// Main thread: retains `object` (null stays null) for a job to carry.
template <typename T>
VLOwned<T> vlRetained(T* object)
{
    if (object) {
        object->retain();
    }
    return VLOwned<T>(object);
}

// Posts deliveries into an inbox from any thread, and stays safe to use
// after the inbox is gone: a delivery posted then is destroyed at once,
// unrun, on the posting thread.
class VLInboxSender {
public:
    void post(VLTask delivery) const;

private:
    friend class VLInbox;
    explicit VLInboxSender(std::shared_ptr<VLInboxQueue> queue) : queue(std::move(queue)) {}

    std::shared_ptr<VLInboxQueue> queue;
};

// Brings work done on other threads back to the main thread: deliveries
// (callables) posted from any thread run on the main thread, in the order
// posted, a given number per frame, from a per-frame update on the
// scheduler that the owner hands in.
//
// Threads: the owner, on the main thread, makes, configures and stops the
// inbox (the scheduler is retained until it is destroyed); any thread posts.
// Every delivery runs on the main thread, and every delivery that does not
// run is destroyed there too (by stop(), or by a thinned frame), except one
// posted after stop(), which its posting thread destroys at once. Owners
// whose deliveries carry engine objects (VLOwned) therefore stop their
// worker before their inbox.
//
// A delivery may stop or destroy the inbox, and the object that owns it:
// nothing more runs in that frame. Since the owner's destruction stops the
// inbox, a delivery whose receiver is gone never runs.
//
// kEveryFrame keeps the update scheduled until stop(); kWhileExpected has it
// scheduled only while the owner expects deliveries (expect() once per
// delivery to come; each delivery taken counts one off).
//
//     VLInbox inbox(director->getScheduler(), VLInbox::kWhileExpected);
//     inbox.expect();
//     worker.post([this] { Result r = compute(); inbox.post([this, r] { show(r); }); });
class VLInbox {
public:
    enum Schedule { kEveryFrame, kWhileExpected };

    explicit VLInbox(VLScheduler* scheduler, Schedule schedule = kEveryFrame, unsigned int perFrame = 1);
    // stop()
    ~VLInbox();
    VLInbox(const VLInbox&) = delete;
    VLInbox& operator=(const VLInbox&) = delete;

    // Any thread, while the inbox exists; a thread that may outlive it posts
    // through a sender().
    void post(VLTask delivery);
    VLInboxSender sender() const;

    // kWhileExpected: one more delivery is on its way; schedules the update.
    void expect();
    // Deliveries expected and not yet taken.
    unsigned int expectedCount() const;
    bool isScheduled() const;

    // When deliveries pile up, each frame first drops some of the oldest:
    // one more for every `perSkip` still waiting beyond the ones already
    // dropped (with 30: none for up to 30 waiting, one for 31 to 61, two for
    // 62 to 92). 0, the default, drops nothing.
    void thinBacklog(unsigned int perSkip);

    // Unschedules the update and destroys, unrun, what is queued; later posts
    // are destroyed at once. Safe to call twice, and from a delivery.
    void stop();

private:
    class Pump;
    Pump* pump;  // retained; also held by the scheduler while scheduled
};

}  // namespace vela
