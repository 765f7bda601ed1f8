#pragma once

#include "cocoa/VLObject.h"

#include <functional>

namespace vela::test {

// A VLObject that counts its destructions in a caller's counter and can run
// a hook while it dies (to look at the world at that moment).
class LifeProbe : public VLObject {
public:
    explicit LifeProbe(int* destroyed, std::function<void()> onDestroy = {})
        : destroyed(destroyed), onDestroy(std::move(onDestroy))
    {}
    ~LifeProbe() override
    {
        ++*destroyed;
        if (onDestroy) {
            onDestroy();
        }
    }

    // Copyable probes count into the same counter.
    VLObject* copyWithZone(VLZone*) override { return copyable ? new LifeProbe(destroyed) : nullptr; }

    bool copyable = false;

private:
    int* destroyed;
    std::function<void()> onDestroy;
};

}  // namespace vela::test
