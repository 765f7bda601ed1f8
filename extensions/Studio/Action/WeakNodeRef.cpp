#include "Action/WeakNodeRef.h"

#include "base_nodes/VLNode.h"
#include "platform/VLCommon.h"

#include <algorithm>

namespace vela {
namespace extension {

namespace {

constexpr const char* kWatchName = "vela.nodeWatch";

}  // namespace

VLNodeWatch* VLNodeWatch::of(VLNode* node)
{
    if (auto* watch = dynamic_cast<VLNodeWatch*>(node->getComponent(kWatchName))) {
        return watch;
    }
    auto* watch = new VLNodeWatch();
    watch->setName(kWatchName);
    const bool added = node->addComponent(watch);
    watch->release();
    VL_RETURN_NULL_IF(!added, "a component named %s that is no watch is in the way", kWatchName);
    return watch;
}

void VLNodeWatch::onExit()
{
    // Each detach removes its ref from the list and may drop the last
    // reference to this watch, so hold it for the loop.
    retain();
    while (!refs.empty()) {
        refs.back()->detach();
    }
    release();
}

WeakNodeRef::~WeakNodeRef()
{
    reset();
}

void WeakNodeRef::set(VLNode* value)
{
    if (value == node) {
        return;
    }
    detach();
    VLNodeWatch* found = value ? VLNodeWatch::of(value) : nullptr;
    // A node that cannot be watched cannot be referred to safely.
    if (!found) {
        return;
    }
    node = value;
    watch = found;
    watch->retain();
    watch->refs.push_back(this);
}

void WeakNodeRef::detach()
{
    if (!watch) {
        return;
    }
    auto& refs = watch->refs;
    refs.erase(std::remove(refs.begin(), refs.end(), this), refs.end());
    node = nullptr;
    VLNodeWatch* old = watch;
    watch = nullptr;
    old->release();
}

}  // namespace extension
}  // namespace vela
