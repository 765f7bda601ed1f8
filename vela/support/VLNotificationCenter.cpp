#include "support/VLNotificationCenter.h"

#include "cocoa/VLArray.h"
#include "script_support/VLScriptSupport.h"

#include <cstring>
#include <vector>

namespace vela {

namespace {
VLNotificationCenter* s_sharedCenter = nullptr;

VLNotificationObserver* observerAt(VLArray* observers, unsigned int index)
{
    return static_cast<VLNotificationObserver*>(observers->objectAtIndex(index));
}
}  // namespace

VLNotificationObserver::VLNotificationObserver(VLObject* target, SEL_CallFuncO selector, const char* name,
                                               VLObject* object)
    : target(target), selector(selector), object(object), name(name ? name : "")
{
}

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

void VLNotificationCenter::purgeNotificationCenter()
{
    if (s_sharedCenter) {
        s_sharedCenter->release();
        s_sharedCenter = nullptr;
    }
}

VLNotificationCenter::VLNotificationCenter() : observers(new VLArray())
{
    observers->initWithCapacity(3);
}

VLNotificationCenter::~VLNotificationCenter()
{
    observers->release();
}

bool VLNotificationCenter::observerExisted(VLObject* target, const char* name) const
{
    if (!name) {
        return false;
    }
    for (VLObject* object : *observers) {
        auto* observer = static_cast<VLNotificationObserver*>(object);
        if (observer->getTarget() == target && std::strcmp(observer->getName(), name) == 0) {
            return true;
        }
    }
    return false;
}

void VLNotificationCenter::addObserver(VLObject* target, SEL_CallFuncO selector, const char* name,
                                       VLObject* object)
{
    if (!name || observerExisted(target, name)) {
        return;
    }
    auto* observer = new VLNotificationObserver(target, selector, name, object);
    observers->addObject(observer);
    observer->release();
}

void VLNotificationCenter::registerScriptObserver(VLObject* target, int handler, const char* name)
{
    if (!name || observerExisted(target, name)) {
        return;
    }
    auto* observer = new VLNotificationObserver(target, nullptr, name, nullptr);
    observer->setHandler(handler);
    observers->addObject(observer);
    observer->release();
}

void VLNotificationCenter::remove(VLNotificationObserver* observer)
{
    observer->markRemoved();
    observers->removeObject(observer);
}

void VLNotificationCenter::removeObserver(VLObject* target, const char* name)
{
    if (!name) {
        return;
    }
    for (unsigned int i = 0; i < observers->count(); ++i) {
        VLNotificationObserver* observer = observerAt(observers, i);
        if (observer->getTarget() == target && std::strcmp(observer->getName(), name) == 0) {
            remove(observer);
            return;
        }
    }
}

void VLNotificationCenter::unregisterScriptObserver(VLObject* target, const char* name)
{
    if (!name) {
        return;
    }
    for (unsigned int i = observers->count(); i > 0; --i) {
        VLNotificationObserver* observer = observerAt(observers, i - 1);
        if (observer->getTarget() == target && std::strcmp(observer->getName(), name) == 0) {
            remove(observer);
        }
    }
}

int VLNotificationCenter::removeAllObservers(VLObject* target)
{
    int removed = 0;
    for (unsigned int i = observers->count(); i > 0; --i) {
        VLNotificationObserver* observer = observerAt(observers, i - 1);
        if (observer->getTarget() == target) {
            remove(observer);
            ++removed;
        }
    }
    return removed;
}

void VLNotificationCenter::postNotification(const char* name)
{
    postNotification(name, nullptr);
}

void VLNotificationCenter::postNotification(const char* name, VLObject* object)
{
    if (!name) {
        return;
    }
    // A snapshot: callbacks may add and remove observers. The snapshot keeps
    // the observers alive; the removed flag keeps removed ones from being
    // called, since their targets may already be gone.
    std::vector<VLNotificationObserver*> snapshot;
    snapshot.reserve(observers->count());
    for (VLObject* observer : *observers) {
        observer->retain();
        snapshot.push_back(static_cast<VLNotificationObserver*>(observer));
    }
    retain();  // a callback may purge the centre
    for (VLNotificationObserver* observer : snapshot) {
        bool matches = std::strcmp(observer->getName(), name) == 0 &&
                       (!object || !observer->getObject() || observer->getObject() == object);
        if (!matches || observer->isRemoved()) {
            continue;
        }
        if (observer->getHandler() != 0) {
            if (VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine()) {
                engine->executeNotificationEvent(this, name);
            }
        } else {
            observer->performSelector(object);
        }
    }
    for (VLNotificationObserver* observer : snapshot) {
        observer->release();
    }
    release();
}

int VLNotificationCenter::getObserverHandlerByName(const char* name) const
{
    if (!name || name[0] == '\0') {
        return -1;
    }
    for (VLObject* object : *observers) {
        auto* observer = static_cast<VLNotificationObserver*>(object);
        if (std::strcmp(observer->getName(), name) == 0) {
            return observer->getHandler();
        }
    }
    return -1;
}

}  // namespace vela
