// A program of its own that makes a node and never names the director: the
// node must still find the director's scheduler (the director starts on
// first use), which needs the top layer linked whole.
#include "VLScheduler.h"
#include "base_nodes/VLNode.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

TEST(VLNodeFirst, ANodeMadeBeforeAnythingElseStartsTheDirector)
{
    auto* node = new VLNode();
    EXPECT_NE(node->getScheduler(), nullptr);
    EXPECT_EQ(node->getScheduler(), VLScheduler::getMainScheduler());
    node->release();
}

}  // namespace
}  // namespace vela
