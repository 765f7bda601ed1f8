/*
 * Checks that a weak node reference turns null when its node is destroyed, and stays null for a
 * node that cannot be watched.
 */
#include "Action/WeakNodeRef.h"

#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

namespace vela::extension {

TEST(WeakNodeRefTest, ReadsNullOnceTheNodeGoesOrWhenItTakesNoWatch)
{
    VLDirector::sharedDirector();
    auto* node = new VLNode();
    node->init();
    WeakNodeRef ref;
    ref.set(node);
    EXPECT_EQ(ref.get(), node);
    // The reference from new is the last one, so this destroys the node while ref still points at
    // it.
    node->release();
    EXPECT_EQ(ref.get(), nullptr) << "the destroyed node";

    // Another component holds the watch's name, so no watch can be added.
    auto* taken = new VLNode();
    taken->init();
    VLComponent* other = VLComponent::create();
    other->setName("vela.nodeWatch");
    ASSERT_TRUE(taken->addComponent(other));
    // Also moves the ref from a gone node to a new one.
    ref.set(taken);
    EXPECT_EQ(ref.get(), nullptr);
    taken->release();
    VLPoolManager::sharedPoolManager()->pop();
}

}  // namespace vela::extension
