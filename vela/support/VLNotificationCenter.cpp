/*
 * Keeps lists of observers by notification name and calls them synchronously when the name is
 * posted, by selector for native observers and through the script engine for those with a handler.
 * Registrations end up in append, removals in removeFrom, which marks the observer and leaves the
 * actual release to sweep. The posting counter of a list ties posts and removals together: while
 * it is above zero nothing is erased, so callbacks may register, unregister or post again. Posts
 * from scripts take a separate entry that first checks the names marked as read by address.
 */
#include "support/VLNotificationCenter.h"

#include "platform/VLCommon.h"
#include "script_support/VLScriptSupport.h"

#include <vector>

namespace vela {

namespace {
VLNotificationCenter* s_sharedCenter = nullptr;
}  // namespace

VLNotificationObserver::VLNotificationObserver(VLObject* target, SEL_CallFuncO selector, const char* name,
                                               VLObject* object)
    : target(target), selector(selector), object(object), name(name ? name : "")
{}

// The posted object wins over the registered one. Without a target or selector the call does
// nothing, which is the case for script observers, registered with a null selector.
void VLNotificationObserver::performSelector(VLObject* postedObject)
{
    if (target && selector) {
        (target->*selector)(postedObject ? postedObject : object);
    }
}

VLNotificationCenter* VLNotificationCenter::sharedNotificationCenter()
{
    if (!s_sharedCenter) {
        s_sharedCenter = new VLNotificationCenter();
    }
    return s_sharedCenter;
}

// Drops only the shared reference. During a post the centre survives on the reference
// postNotification took, while a call to sharedNotificationCenter meanwhile already creates a new
// centre.
void VLNotificationCenter::purgeNotificationCenter()
{
    vlReleaseNull(s_sharedCenter);
}

// The observers of one name, in registration order, each owned by the list.
// While a post of the name runs, removed observers stay in place, marked, so
// that the post's positions hold; the outermost post sweeps them out.
struct VLNotificationCenter::NameList {
    std::string name;
    std::vector<VLNotificationObserver*> observers;
    int posting = 0;
};

VLNotificationCenter::VLNotificationCenter() = default;

// The lists hold plain pointers, so destroying the map alone would not give back the references
// held on the observers, including any marked but not yet swept.
VLNotificationCenter::~VLNotificationCenter()
{
    for (auto& entry : observersByName) {
        for (VLNotificationObserver* observer : entry.second->observers) {
            observer->release();
        }
    }
}

VLNotificationCenter::NameList* VLNotificationCenter::find(const char* name) const
{
    if (!name) {
        return nullptr;
    }
    auto it = observersByName.find(name);
    return it == observersByName.end() ? nullptr : it->second.get();
}

// Compares target and name only, not selector or object. Observers marked as removed don't count,
// so a target that unregisters during a post can register again at once.
bool VLNotificationCenter::observerExisted(VLObject* target, const char* name) const
{
    if (const NameList* list = find(name)) {
        for (const VLNotificationObserver* observer : list->observers) {
            if (!observer->isRemoved() && observer->getTarget() == target) {
                return true;
            }
        }
    }
    return false;
}

void VLNotificationCenter::append(VLNotificationObserver* observer)
{
    NameList* list = find(observer->getName());
    if (!list) {
        auto created = std::make_unique<NameList>();
        created->name = observer->getName();
        list = created.get();
        // The view stays valid after the move because that hands over the pointer and leaves the
        // NameList, with its string, where it is on the heap.
        const std::string_view key = created->name;
        observersByName.emplace(key, std::move(created));
    }
    list->observers.push_back(observer);
}

// A second registration of the same target and name is dropped even if its selector or object
// differs; the first one stays in force.
void VLNotificationCenter::addObserver(VLObject* target, SEL_CallFuncO selector, const char* name, VLObject* object)
{
    if (!name || observerExisted(target, name)) {
        return;
    }
    append(new VLNotificationObserver(target, selector, name, object));
}

void VLNotificationCenter::registerScriptObserver(VLObject* target, int handler, const char* name)
{
    if (!name || observerExisted(target, name)) {
        return;
    }
    auto* observer = new VLNotificationObserver(target, nullptr, name, nullptr);
    observer->setHandler(handler);
    append(observer);
}

// Marks the first live match, or with `all` every one, then sweeps. The sweep may destroy the
// list, so nothing here may touch it afterwards; the count is kept in a local.
int VLNotificationCenter::removeFrom(NameList& list, VLObject* target, bool all)
{
    int removed = 0;
    for (VLNotificationObserver* observer : list.observers) {
        if (!observer->isRemoved() && observer->getTarget() == target) {
            observer->markRemoved();
            ++removed;
            if (!all) {
                break;
            }
        }
    }
    if (removed > 0) {
        sweep(list);
    }
    return removed;
}

void VLNotificationCenter::sweep(NameList& list)
{
    if (list.posting > 0) {
        return;
    }
    // Compacts in place, keeping registration order: from A, B (removed), C, B is released, C
    // moves into its slot and the tail is erased.
    auto kept = list.observers.begin();
    for (VLNotificationObserver* observer : list.observers) {
        if (observer->isRemoved()) {
            observer->release();
        } else {
            *kept++ = observer;
        }
    }
    list.observers.erase(kept, list.observers.end());
    if (list.observers.empty()) {
        // By iterator: the key views the list's own name.
        observersByName.erase(observersByName.find(list.name));
    }
}

void VLNotificationCenter::removeObserver(VLObject* target, const char* name)
{
    if (NameList* list = find(name)) {
        removeFrom(*list, target, false);
    }
}

void VLNotificationCenter::unregisterScriptObserver(VLObject* target, const char* name)
{
    if (NameList* list = find(name)) {
        removeFrom(*list, target, true);
    }
}

int VLNotificationCenter::removeAllObservers(VLObject* target)
{
    int removed = 0;
    // Erasing from an unordered_map invalidates only the iterator of the erased entry, so the one
    // already advanced stays good.
    for (auto it = observersByName.begin(); it != observersByName.end();) {
        NameList& list = *it->second;
        ++it;  // before the sweep may drop the entry
        removed += removeFrom(list, target, true);
    }
    return removed;
}

void VLNotificationCenter::postNotification(const char* name)
{
    postNotification(name, nullptr);
}

void VLNotificationCenter::postNotification(const char* name, VLObject* object)
{
    NameList* list = find(name);
    if (!list) {
        return;
    }
    retain();  // a callback may purge the centre
    ++list->posting;
    // Callbacks may add and remove observers: the ones they add go past
    // `count`, the ones they remove stay here marked (their targets may be
    // gone) until the outermost post of the name is over. Lists are held by
    // pointer, so new names do not move this one.
    const size_t count = list->observers.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each time, since a callback that adds an observer can make the vector
        // reallocate.
        VLNotificationObserver* observer = list->observers[i];
        // The filter applies only when both sides have an object: an observer registered for A
        // misses a post carrying B, but gets a post without an object and then receives A.
        if (!observer->isRemoved() && (!object || !observer->getObject() || observer->getObject() == object)) {
            notify(observer, name, object);
        }
    }
    // With a post nested in another of the same name the counter goes from 2 to 1 here and the
    // sweep does nothing; the outer post brings it to 0 and sweeps.
    --list->posting;
    sweep(*list);
    // Must come last, as it may destroy the centre.
    release();
}

void VLNotificationCenter::markReadByAddress(const char* name)
{
    if (name) {
        readByAddress.insert(name);
    }
}

bool VLNotificationCenter::isReadByAddress(const char* name) const
{
    return name && readByAddress.count(name) != 0;
}

void VLNotificationCenter::postNotificationFromScript(const char* name)
{
    postNotificationFromScript(name, nullptr);
}

void VLNotificationCenter::postNotificationFromScript(const char* name, VLObject* object)
{
    // A null name passes this check and is then ignored by the post itself.
    if (isReadByAddress(name)) {
        VLLog("[LUA ERROR] scripts cannot post \"%s\": its observers read a native record", name);
        return;
    }
    postNotification(name, object);
}

void VLNotificationCenter::notify(VLNotificationObserver* observer, const char* name, VLObject* object)
{
    // A handler of 0 marks a native observer. A script observer is passed over when no engine is
    // set, and its handler is given the name but not the posted object.
    if (observer->getHandler() == 0) {
        observer->performSelector(object);
    } else if (VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->executeNotificationEvent(observer->getHandler(), name);
    }
}

int VLNotificationCenter::getObserverHandlerByName(const char* name) const
{
    if (name && name[0] != '\0') {
        if (const NameList* list = find(name)) {
            for (const VLNotificationObserver* observer : list->observers) {
                // During a post a list can hold nothing but marked observers; the result is then
                // -1, as if the name had no list.
                if (!observer->isRemoved()) {
                    return observer->getHandler();
                }
            }
        }
    }
    return -1;
}

}  // namespace vela
