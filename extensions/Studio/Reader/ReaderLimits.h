#pragma once

#include "platform/VLCommon.h"

// How deep the readers' tree walks go, and the guard that counts one level
// of a walk. Files can nest without end; the walks stop at these depths.
namespace vela::extension::reader_limits {

// Widget trees of layout files: a layout nests a few levels.
constexpr int kMaxWidgetDepth = 64;
// Node files: node trees with layouts and other node files inside.
constexpr int kMaxNodeDepth = 128;
// Binding a timeline action to the tree it runs on, made by any means.
constexpr int kMaxBindDepth = 256;

// Counts one level for as long as it lives; ok() is false (with a log line
// naming `what`) once the walk is deeper than `limit`.
class DepthGuard {
public:
    DepthGuard(int& depth, int limit, const char* what) : counter(depth), within(++depth <= limit)
    {
        if (!within) {
            VLLog("%s deeper than %d levels, the rest is dropped", what, limit);
        }
    }
    ~DepthGuard() { --counter; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    bool ok() const { return within; }

private:
    int& counter;
    bool within;
};

}  // namespace vela::extension::reader_limits
