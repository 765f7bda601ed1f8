#pragma once

#include "cocoa/VLObject.h"
#include "support/VLWorker.h"

namespace vela {

class VLScheduler;

// Brings work done on other threads back to the main thread: deliveries
// (callables) posted from any thread run on the main thread, in the order
// posted, a given number per frame, from a per-frame update on the
// scheduler that the owner hands in. The update has the system priority, so
// deliveries run at the start of a frame, before every update of the game;
// clearing the scheduler (unscheduleAll) takes a kWhileExpected update off
// only until the next expect(), a kEveryFrame one for good (the director
// clears its scheduler only as it ends).
//
// Threads: the owner, on the main thread, makes, configures and stops the
// inbox (the scheduler is retained until it is destroyed); any thread posts.
// Every delivery runs on the main thread, and every delivery that does not
// run is destroyed there too (by stop(), or by a thinned frame), except one
// posted after stop(), which its posting thread destroys at once. Owners
// whose deliveries carry engine objects (VLOwned) therefore stop their
// worker before their inbox; no thread may post once the inbox is
// destroyed.
//
// A delivery may stop or destroy the inbox, and the object that owns it:
// nothing more runs in that frame. Since the owner's destruction stops the
// inbox, a delivery whose receiver is gone never runs.
//
// kEveryFrame keeps the update scheduled until stop(); kWhileExpected has it
// scheduled only while the owner expects deliveries. Every delivery taken,
// run or thinned, counts one off whether it was expected or not, so such an
// owner posts exactly one delivery per expect(), and calls expect() only
// once the job that will post it is queued (VLWorker::post returned true):
// an extra delivery would use up a later expect(), a job never queued would
// keep the count up.
//
//     VLInbox inbox(VLScheduler::getMainScheduler(), VLInbox::kWhileExpected);
//     if (worker.post([this] { Result r = compute(); inbox.post([this, r] { show(r); }); })) {
//         inbox.expect();
//     }
class VLInbox {
public:
    enum Schedule { kEveryFrame, kWhileExpected };

    explicit VLInbox(VLScheduler* scheduler, Schedule schedule = kEveryFrame, unsigned int perFrame = 1);
    // stop()
    ~VLInbox();
    VLInbox(const VLInbox&) = delete;
    VLInbox& operator=(const VLInbox&) = delete;

    // Any thread, while the inbox exists.
    void post(VLTask delivery);

    // kWhileExpected: one more delivery is on its way; schedules the update.
    void expect();
    // Deliveries expected and not yet taken.
    unsigned int expectedCount() const;
    // Whether the scheduler holds the update now.
    bool isScheduled() const;
    VLScheduler* getScheduler() const;

    // When deliveries pile up, each frame first drops the oldest
    // waiting / (perSkip + 1) of them, whatever they carry, so only an owner
    // whose every delivery may be lost (progress reports) thins (with 30:
    // none for up to 30 waiting, one for 31 to 61, two for 62 to 92). 0, the
    // default, drops nothing.
    void thinBacklog(unsigned int perSkip);

    // Unschedules the update and destroys, unrun, what is queued; later posts
    // are destroyed at once. Safe to call twice, and from a delivery.
    void stop();

private:
    class Pump;
    Pump* pump;  // retained; also held by the scheduler while scheduled
};

}  // namespace vela
