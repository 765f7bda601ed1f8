#include "Action/WeakNodeRef.h"

#include "base_nodes/VLNode.h"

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
    node->addComponent(watch);
    watch->release();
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
    if (!value) {
        return;
    }
    node = value;
    watch = VLNodeWatch::of(value);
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
