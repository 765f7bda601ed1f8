/*
 * Follows two probes through adding, removing and copying, and reads from their retain counts
 * whether VLSet takes exactly one reference per member. Null, a repeated add and the removal of a
 * non-member must all leave the counts as they were.
 */
#include "cocoa/VLSet.h"

#include "LifeProbe.h"

#include <gtest/gtest.h>

namespace vela {

using test::LifeProbe;

TEST(VLSetTest, DuplicateAddAndRemovalOfANonMemberLeaveCountsAlone)
{
    int destroyed = 0;
    auto* member = new LifeProbe(&destroyed);
    auto* stranger = new LifeProbe(&destroyed);
    VLSet* set = new VLSet();
    EXPECT_EQ(set->anyObject(), nullptr);

    set->addObject(member);
    set->addObject(member);
    set->addObject(nullptr);
    EXPECT_EQ(set->count(), 1);
    // One reference from new and one from the set; the second add took none.
    EXPECT_EQ(member->retainCount(), 2u);

    set->removeObject(stranger);
    EXPECT_EQ(stranger->retainCount(), 1u);
    set->removeObject(member);
    set->removeObject(member);
    EXPECT_EQ(member->retainCount(), 1u);
    EXPECT_FALSE(set->containsObject(member));

    set->addObject(member);
    set->addObject(stranger);
    VLSet* copy = set->copy();
    EXPECT_EQ(copy->count(), 2);
    // The copy holds the same objects, not duplicates, so new, set and copy make 3.
    EXPECT_EQ(member->retainCount(), 3u);
    EXPECT_TRUE(copy->containsObject(copy->anyObject()));
    copy->release();
    set->release();
    EXPECT_EQ(member->retainCount(), 1u);
    member->release();
    stranger->release();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace vela
