#include "cocoa/VLObject.h"

#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLDataVisitor.h"
#include "script_support/VLScriptSupport.h"

#include <atomic>

namespace vela {

namespace {
// Objects are also constructed on the texture loader thread, so the id
// counter is the only object state that must be atomic.
std::atomic<unsigned int> s_objectCount{0};
}  // namespace

VLObject* VLCopying::copyWithZone(VLZone*)
{
    return nullptr;
}

VLObject::VLObject()
    : uniqueId(s_objectCount.fetch_add(1, std::memory_order_relaxed) + 1),
      scriptId(0),
      referenceCount(1),
      autoreleaseCount(0)
{}

VLObject::VLObject(const VLObject&) : VLObject() {}

VLObject::~VLObject()
{
    // No pool may keep a pointer to a dead object.
    if (autoreleaseCount > 0) {
        VLPoolManager::sharedPoolManager()->removeObject(this);
    }
    VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine();
    if (!engine) {
        return;
    }
    if (scriptId != 0 || engine->getScriptType() == kScriptTypeTracksAllObjects) {
        engine->removeScriptObjectByVLObject(this);
    }
}

void VLObject::retain()
{
    ++referenceCount;
}

void VLObject::release()
{
    --referenceCount;
    if (referenceCount == 0) {
        delete this;
    }
}

VLObject* VLObject::autorelease()
{
    VLPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

VLObject* VLObject::copy()
{
    return copyWithZone(nullptr);
}

bool VLObject::isEqual(const VLObject* object)
{
    return this == object;
}

void VLObject::acceptVisitor(VLDataVisitor& visitor)
{
    visitor.visitObject(this);
}

void VLObject::update(float) {}

}  // namespace vela
