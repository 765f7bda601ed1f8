/*
 * Drives time-based callbacks from a single update(dt) call per tick: per-frame updates in
 * priority order, then interval timers grouped by target, then script handlers. Each per-frame
 * update lives in one of three sorted lists, and a hash keyed by the target pointer finds its
 * entry without a list walk. While a tick runs, unscheduling an update only marks its entry, and
 * the marked ones are freed once the tick's callbacks are done. Scheduling and pausing act at once
 * on the same lists, rows and flags that the tick reads.
 */
#include "VLScheduler.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLArrayStorage.h"
#include "script_support/VLScriptSupport.h"

#include <uthash.h>
#include <utlist.h>

namespace vela {

// One per-frame update; lives in one of the three priority lists.
struct _listEntry {
    // utlist links through these two names. The head's prev points at the tail, which lets an
    // append skip the walk.
    _listEntry* prev;
    _listEntry* next;
    VLObject* target;  // retained through the hash entry
    int priority;
    bool paused;
    // Set in place of removal during a tick; the entry stays linked but is not called, until
    // purgeMarkedUpdates frees it.
    bool markedForDeletion;
};

// Finds a target's update entry and the list it lives in.
struct _updateHashEntry {
    // Address of the scheduler's head pointer, not of the first entry, so that removing the first
    // entry can move the head.
    _listEntry** list;
    _listEntry* entry;
    VLObject* target;  // retained
    UT_hash_handle hh;
};

namespace {

_updateHashEntry* findUpdate(_updateHashEntry* hash, const VLObject* target)
{
    _updateHashEntry* element = nullptr;
    // The macro hashes the pointer value itself, hence the address of the local variable; element
    // stays null when there is no match.
    HASH_FIND_PTR(hash, &target, element);
    return element;
}

}  // namespace

// ---- VLTimer ----

VLTimer::VLTimer() = default;

VLTimer* VLTimer::timerWithScriptHandler(int handler, float interval)
{
    VLTimer* timer = new VLTimer();
    timer->initWithScriptHandler(handler, interval);
    timer->autorelease();
    return timer;
}

bool VLTimer::initWithScriptHandler(int handler, float seconds)
{
    scriptHandler = handler;
    // -1 means not started: the first update only sets the clock to zero.
    elapsed = -1.0f;
    interval = seconds;
    return true;
}

bool VLTimer::initWithTarget(VLScheduler* owner, VLObject* object, ScheduleSelector callback, float seconds,
                             unsigned int repeatCount, float startDelay)
{
    scheduler = owner;
    target = object;
    selector = callback;
    elapsed = -1.0f;
    interval = seconds;
    delay = startDelay;
    // Only a positive delay counts; with zero or less the first call comes after one interval.
    useDelay = startDelay > 0.0f;
    repeat = repeatCount;
    runForever = repeatCount == kVLTimerRepeatForever;
    return true;
}

// Callbacks receive the time actually accumulated, not the nominal interval, so update() must call
// this before it resets elapsed. A handler of 0 means there is no script callback.
void VLTimer::fire()
{
    if (target && selector) {
        (target->*selector)(elapsed);
    }
    if (scriptHandler != 0) {
        if (VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->executeSchedule(scriptHandler, elapsed, nullptr);
        }
    }
}

void VLTimer::update(float dt)
{
    // The dt of the first tick is dropped, since part of it may lie before the timer was
    // scheduled. With interval 1 and ticks of 0.4, elapsed goes 0, 0.4, 0.8, 1.2, and the fourth
    // tick fires with 1.2.
    if (elapsed == -1.0f) {
        elapsed = 0.0f;
        timesExecuted = 0;
        return;
    }
    elapsed += dt;
    if (runForever && !useDelay) {
        if (elapsed >= interval) {
            fire();
            // The excess over the interval is discarded rather than carried over, so a long tick
            // gives one call, not several.
            elapsed = 0.0f;
        }
        return;
    }
    if (useDelay) {
        if (elapsed >= delay) {
            fire();
            // Unlike the interval case, the remainder is kept: with a delay of 2 and elapsed at
            // 2.25, the next interval starts from 0.25. The delayed call counts as an execution.
            elapsed -= delay;
            ++timesExecuted;
            useDelay = false;
        }
    } else if (elapsed >= interval) {
        fire();
        elapsed = 0.0f;
        ++timesExecuted;
    }
    // A script timer has no scheduler of its own: its entry decides its end.
    if (!runForever && timesExecuted > repeat && scheduler) {
        // The count is tested with "greater than", so repeat is the number of calls after the
        // first: 0 gives one call, 2 gives three.
        scheduler->unscheduleSelector(selector, target);
    }
}

// ---- script entries (declared with the script engine interface) ----

VLSchedulerScriptHandlerEntry* VLSchedulerScriptHandlerEntry::create(int handler, float interval, bool paused)
{
    VLSchedulerScriptHandlerEntry* entry = new VLSchedulerScriptHandlerEntry(handler);
    if (!entry->init(interval, paused)) {
        entry->release();
        return nullptr;
    }
    entry->autorelease();
    return entry;
}

bool VLSchedulerScriptHandlerEntry::init(float interval, bool isPaused)
{
    timer = new VLTimer();
    timer->initWithScriptHandler(handler, interval);
    paused = isPaused;
    return true;
}

VLSchedulerScriptHandlerEntry::~VLSchedulerScriptHandlerEntry()
{
    vlReleaseNull(timer);
}

// ---- VLScheduler ----

namespace {
VLScheduler* s_mainScheduler = nullptr;
void (*s_mainSchedulerStarter)() = nullptr;
}  // namespace

VLScheduler* VLScheduler::getMainScheduler()
{
    // Starts the scheduler on first use through the registered starter, which is expected to call
    // setMainScheduler. The result is null if no starter is set or it installs nothing. Setting
    // the main scheduler to null makes the next call run the starter again.
    if (s_mainScheduler == nullptr && s_mainSchedulerStarter != nullptr) {
        s_mainSchedulerStarter();
    }
    return s_mainScheduler;
}

void VLScheduler::setMainScheduler(VLScheduler* scheduler)
{
    s_mainScheduler = scheduler;
}

void VLScheduler::setMainSchedulerStarter(void (*starter)())
{
    s_mainSchedulerStarter = starter;
}

VLScheduler::VLScheduler() = default;

VLScheduler::~VLScheduler()
{
    unscheduleAll();
    vlReleaseNull(scriptHandlerEntries);
}

void VLScheduler::scheduleSelector(ScheduleSelector selector, VLObject* target, float interval, bool paused)
{
    scheduleSelector(selector, target, interval, kVLTimerRepeatForever, 0.0f, paused);
}

void VLScheduler::scheduleSelector(ScheduleSelector selector, VLObject* target, float interval, unsigned int repeat,
                                   float delay, bool paused)
{
    VLTargetRow* row = timers.findOrAdd(target, paused);
    for (unsigned int i = 0; i < row->items->count; ++i) {
        VLTimer* timer = static_cast<VLTimer*>(row->items->items[i]);
        if (timer->getSelector() == selector) {
            // A selector already scheduled for this target keeps its timer and the time it has
            // gathered; only the interval changes, and the repeat count and delay passed in are
            // not applied.
            timer->setInterval(interval);
            return;
        }
    }
    VLTimer* timer = new VLTimer();
    timer->initWithTarget(this, target, selector, interval, repeat, delay);
    timers.append(row, timer);
    timer->release();
}

void VLScheduler::unscheduleSelector(ScheduleSelector selector, VLObject* target)
{
    if (!target || !selector) {
        return;
    }
    VLTargetRow* row = timers.find(target);
    if (!row) {
        return;
    }
    for (unsigned int i = 0; i < row->items->count; ++i) {
        if (static_cast<VLTimer*>(row->items->items[i])->getSelector() == selector) {
            // Stopping at the first match is enough, because scheduleSelector keeps a selector at
            // most once per row.
            timers.removeAt(row, i);
            return;
        }
    }
}

void VLScheduler::insertUpdate(_listEntry** list, VLObject* target, int priority, bool paused)
{
    _listEntry* entry = new _listEntry();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;

    // Before the first entry of a strictly greater priority, so equal
    // priorities keep the order in which they were scheduled.
    _listEntry* later = *list;
    // Inserting priority 3 into 1, 3, 3, 5 passes the first three and stops at 5, giving 1, 3, 3,
    // 3, 5.
    while (later && later->priority <= priority) {
        later = later->next;
    }
    if (later) {
        DL_PREPEND_ELEM(*list, later, entry);
    } else {
        DL_APPEND(*list, entry);
    }

    _updateHashEntry* hashEntry = new _updateHashEntry();
    hashEntry->target = target;
    hashEntry->list = list;
    hashEntry->entry = entry;
    // The one reference held for a per-frame update, given back in removeUpdateEntry.
    target->retain();
    HASH_ADD_PTR(hashForUpdates, target, hashEntry);
}

void VLScheduler::scheduleUpdateForTarget(VLObject* target, int priority, bool paused)
{
    if (_updateHashEntry* existing = findUpdate(hashForUpdates, target)) {
        existing->entry->paused = paused;
        // Clearing the mark lets a target unschedule and reschedule itself within one tick and
        // keep its entry. The entry also keeps its list and priority, whatever priority is passed
        // here.
        existing->entry->markedForDeletion = false;
        return;
    }
    _listEntry** list = priority < 0 ? &updatesNegList : priority == 0 ? &updates0List : &updatesPosList;
    insertUpdate(list, target, priority, paused);
}

// Unlinks and frees both records before releasing the target. The release comes last because it
// may destroy the target, whose destructor can call back into the scheduler and must find the list
// and hash consistent.
void VLScheduler::removeUpdateEntry(_listEntry* entry)
{
    _updateHashEntry* element = findUpdate(hashForUpdates, entry->target);
    if (!element) {
        return;
    }
    VLObject* target = element->target;
    DL_DELETE(*element->list, element->entry);
    delete element->entry;
    HASH_DEL(hashForUpdates, element);
    delete element;
    target->release();
}

void VLScheduler::unscheduleUpdateForTarget(const VLObject* target)
{
    if (!target) {
        return;
    }
    _updateHashEntry* element = findUpdate(hashForUpdates, target);
    if (!element) {
        return;
    }
    // During a tick runUpdates holds a saved pointer to the next entry; freeing that entry here
    // would leave the loop with a dangling pointer.
    if (updateHashLocked) {
        element->entry->markedForDeletion = true;
    } else {
        removeUpdateEntry(element->entry);
    }
}

bool VLScheduler::isUpdateScheduled(const VLObject* target) const
{
    const _updateHashEntry* element = findUpdate(hashForUpdates, target);
    // A marked entry already counts as unscheduled, while a paused one still counts as scheduled.
    return element && !element->entry->markedForDeletion;
}

void VLScheduler::unscheduleAllForTarget(VLObject* target)
{
    if (!target) {
        return;
    }
    if (VLTargetRow* row = timers.find(target)) {
        timers.removeAll(row);
    }
    unscheduleUpdateForTarget(target);
}

// The head is passed by value just for the walk; removal updates the real head through the hash
// entry. The loop must be the safe variant, since outside a tick each removal frees the current
// entry.
void VLScheduler::unscheduleUpdatesFrom(_listEntry* list, int minPriority)
{
    _listEntry* entry = nullptr;
    _listEntry* next = nullptr;
    DL_FOREACH_SAFE(list, entry, next)
    {
        if (entry->priority >= minPriority) {
            unscheduleUpdateForTarget(entry->target);
        }
    }
}

void VLScheduler::unscheduleAllWithMinPriority(int minPriority)
{
    // Selector timers carry no priority, so every row is cleared whatever minPriority is, and the
    // row's target loses its per-frame update too.
    timers.forEachRow([this](VLTargetRow* row) { unscheduleAllForTarget(row->target); });
    // A list is skipped when its priorities cannot reach the minimum. With -10, the negative list
    // loses -10 to -1 and keeps -11, and the other two are emptied.
    if (minPriority < 0) {
        unscheduleUpdatesFrom(updatesNegList, minPriority);
    }
    if (minPriority <= 0) {
        unscheduleUpdatesFrom(updates0List, minPriority);
    }
    unscheduleUpdatesFrom(updatesPosList, minPriority);
    if (scriptHandlerEntries) {
        scriptHandlerEntries->removeAllObjects();
    }
}

void VLScheduler::unscheduleAll()
{
    unscheduleAllWithMinPriority(kVLPrioritySystem);
}

unsigned int VLScheduler::scheduleScriptFunc(unsigned int handler, float interval, bool paused)
{
    VLSchedulerScriptHandlerEntry* entry =
        VLSchedulerScriptHandlerEntry::create(static_cast<int>(handler), interval, paused);
    if (!scriptHandlerEntries) {
        scriptHandlerEntries = VLArray::createWithCapacity(20);
        scriptHandlerEntries->retain();
    }
    scriptHandlerEntries->addObject(entry);
    return static_cast<unsigned int>(entry->getEntryId());
}

void VLScheduler::unscheduleScriptEntry(unsigned int entryId)
{
    if (!scriptHandlerEntries) {
        return;
    }
    for (unsigned int i = scriptHandlerEntries->count(); i-- > 0;) {
        auto* entry = static_cast<VLSchedulerScriptHandlerEntry*>(scriptHandlerEntries->objectAtIndex(i));
        if (static_cast<unsigned int>(entry->getEntryId()) == entryId) {
            // Only marked here; runScriptEntries drops it from the array when it next reaches that
            // index, so a callback can unschedule entries without shifting the loop.
            entry->markedForDeletion();
            return;
        }
    }
}

// Affects only what is scheduled now: nothing is remembered for a target with no row and no update
// entry. Script entries have their own paused flag and are not touched.
void VLScheduler::setTargetPaused(VLObject* target, bool paused)
{
    if (VLTargetRow* row = timers.find(target)) {
        row->paused = paused;
    }
    if (_updateHashEntry* element = findUpdate(hashForUpdates, target)) {
        element->entry->paused = paused;
    }
}

void VLScheduler::pauseTarget(VLObject* target)
{
    setTargetPaused(target, true);
}

void VLScheduler::resumeTarget(VLObject* target)
{
    setTargetPaused(target, false);
}

bool VLScheduler::isTargetPaused(VLObject* target)
{
    // The timer row's flag decides when there is one; the update entry is asked only without a
    // row.
    if (VLTargetRow* row = timers.find(target)) {
        return row->paused;
    }
    if (_updateHashEntry* element = findUpdate(hashForUpdates, target)) {
        return element->entry->paused;
    }
    return false;
}

void VLScheduler::runUpdates(float dt)
{
    // Each head is read when its turn comes: an earlier list's callback may
    // have scheduled into a later one.
    for (_listEntry** list : {&updatesNegList, &updates0List, &updatesPosList}) {
        _listEntry* entry = nullptr;
        _listEntry* next = nullptr;
        DL_FOREACH_SAFE(*list, entry, next)
        {
            // Flags are read at the entry's turn, so an earlier callback can pause or unschedule a
            // later target within the same tick. An entry inserted directly after the running one
            // waits for the next tick, because the next pointer was saved before the call.
            if (!entry->paused && !entry->markedForDeletion) {
                entry->target->update(dt);
            }
        }
    }
}

void VLScheduler::runTimers(float dt)
{
    timers.walk([dt](VLObject* timer) { timer->update(dt); });
}

void VLScheduler::runScriptEntries(float dt)
{
    if (!scriptHandlerEntries) {
        return;
    }
    // Backwards, so removing index i shifts only entries already visited, and entries added by a
    // callback first run on the next tick.
    for (unsigned int i = scriptHandlerEntries->count(); i-- > 0;) {
        // A script callback may unschedule everything: re-check the bound.
        if (i >= scriptHandlerEntries->count()) {
            continue;
        }
        auto* entry = static_cast<VLSchedulerScriptHandlerEntry*>(scriptHandlerEntries->objectAtIndex(i));
        if (entry->isMarkedForDeletion()) {
            scriptHandlerEntries->removeObjectAtIndex(i);
        } else if (!entry->isPaused()) {
            // Kept alive through its call even if the callback empties the array.
            entry->retain();
            entry->getTimer()->update(dt);
            entry->release();
        }
    }
}

void VLScheduler::purgeMarkedUpdates()
{
    for (_listEntry** list : {&updatesNegList, &updates0List, &updatesPosList}) {
        _listEntry* entry = nullptr;
        _listEntry* next = nullptr;
        DL_FOREACH_SAFE(*list, entry, next)
        {
            if (entry->markedForDeletion) {
                removeUpdateEntry(entry);
            }
        }
    }
}

void VLScheduler::update(float dt)
{
    // Held across all three phases, so updates unscheduled from timers or script handlers are also
    // just marked. It must be cleared before the purge.
    updateHashLocked = true;
    if (timeScale != 1.0f) {
        // Scales time for every callback: at 0.5 a tick of 0.02 arrives as 0.01. At 0 per-frame
        // updates still run, with a dt of 0.
        dt *= timeScale;
    }
    runUpdates(dt);
    runTimers(dt);
    runScriptEntries(dt);
    updateHashLocked = false;
    purgeMarkedUpdates();
}

}  // namespace vela
