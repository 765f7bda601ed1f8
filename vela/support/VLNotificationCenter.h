#pragma once

#include "cocoa/VLObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vela {

// One registration: a (target, selector) pair or a script handler for a
// notification name, with an optional sender filter. Neither the target nor
// the filter object is retained.
class VLNotificationObserver : public VLObject {
public:
    VLNotificationObserver(VLObject* target, SEL_CallFuncO selector, const char* name, VLObject* object);

    virtual VLObject* getTarget() const { return target; }
    virtual SEL_CallFuncO getSelector() const { return selector; }
    virtual const char* getName() const { return name.c_str(); }
    virtual VLObject* getObject() const { return object; }
    virtual int getHandler() const { return handler; }
    virtual void setHandler(int value) { handler = value; }

    // target->selector(object), or with the observer's own object when the
    // posted one is null. The payload is passed through untouched.
    void performSelector(VLObject* postedObject);

    // Set when the observer is unregistered, so that a post already under
    // way skips it.
    bool isRemoved() const { return removed; }
    void markRemoved() { removed = true; }

private:
    VLObject* target;
    SEL_CallFuncO selector;
    VLObject* object;
    std::string name;
    int handler = 0;
    bool removed = false;
};

// The process-wide, synchronous publish/subscribe hub: posting calls every
// observer of the name at once, in registration order, on the poster's
// thread (the main thread). The posted object is never retained or cast: a
// poster may pass any pointer its observers agree on. A target must remove
// itself before it dies. Observers are indexed by name, so that a post
// costs one lookup and no allocation however many names are observed.
//
//     center->addObserver(this, VL_CALLFUNCO_SELECTOR(MyView::onRefresh), "ViewShowed", nullptr);
//     center->postNotification("ViewShowed", payload);
class VLNotificationCenter : public VLObject {
public:
    static VLNotificationCenter* sharedNotificationCenter();
    // Releases the shared centre: it goes, with every registration on it and
    // so every subscription made on it, once no post of it is under way.
    static void purgeNotificationCenter();

    VLNotificationCenter();
    ~VLNotificationCenter() override;

    // Ignored when the target already observes the name.
    void addObserver(VLObject* target, SEL_CallFuncO selector, const char* name, VLObject* object);
    // The first observer of the target for the name.
    void removeObserver(VLObject* target, const char* name);
    // Returns how many were removed.
    int removeAllObservers(VLObject* target);

    void registerScriptObserver(VLObject* target, int handler, const char* name);
    void unregisterScriptObserver(VLObject* target, const char* name);

    // Observers added during a post are not called by it; observers removed
    // during a post are not called after their removal.
    void postNotification(const char* name);
    void postNotification(const char* name, VLObject* object);

    // Names whose object observers read by address (a record, a text, a
    // server message): a post of one from a script, whose objects are
    // engine objects, would have its observers read something else.
    void markReadByAddress(const char* name);
    bool isReadByAddress(const char* name) const;
    // The posts scripts make: a name read by address is refused, with a log line.
    void postNotificationFromScript(const char* name);
    void postNotificationFromScript(const char* name, VLObject* object);

    int getScriptHandler() const { return scriptHandler; }
    // -1 for a null or empty name or when nobody observes it; else the
    // handler of the first observer of the name (0 for a native one).
    int getObserverHandlerByName(const char* name) const;
    bool observerExisted(VLObject* target, const char* name) const;

    // Expires when the centre is destroyed (the shared one purged), so that
    // whoever keeps its address can tell that the centre and every
    // registration on it are gone.
    std::weak_ptr<const void> lifetime() const { return alive; }

private:
    struct NameList;
    // Keys view the name each list owns.
    using NameIndex = std::unordered_map<std::string_view, std::unique_ptr<NameList>>;

    NameList* find(const char* name) const;
    void append(VLNotificationObserver* observer);
    int removeFrom(NameList& list, VLObject* target, bool all);
    void sweep(NameList& list);
    void notify(VLNotificationObserver* observer, const char* name, VLObject* object);

    NameIndex observersByName;
    std::unordered_set<std::string> readByAddress;
    int scriptHandler = 0;
    std::shared_ptr<const void> alive = std::make_shared<bool>(true);
};

}  // namespace vela
