#include "battle/base/IdIndex.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Random adds and removes over a small range of ids (so that probe runs
// collide, wrap and shrink) checked against a map after every operation.
TEST(IdIndexTest, AgreesWithAMapThroughGrowthAndRemovals)
{
    CIdIndex<int*> index;
    std::map<unsigned int, int> reference;
    int values[64] = {};
    unsigned int state = 12345;
    for (int step = 0; step < 20000; ++step) {
        state = state * 1103515245u + 12345u;
        const unsigned int id = (state >> 8) % 64;
        if ((state >> 20) % 3 == 0) {
            index.remove(id);
            reference.erase(id);
        } else {
            index.add(id, &values[id]);
            ++reference[id];
        }
        ASSERT_EQ(index.count(), reference.size()) << step;
        for (unsigned int probe = 0; probe < 64; ++probe) {
            const CIdIndex<int*>::Entry* entry = index.find(probe);
            const auto expected = reference.find(probe);
            ASSERT_EQ(entry != nullptr, expected != reference.end()) << step << " id " << probe;
            if (entry != nullptr) {
                EXPECT_EQ(entry->value, &values[probe]);
                EXPECT_EQ(entry->count, expected->second);
            }
        }
    }
    index.clear();
    EXPECT_EQ(index.find(3), nullptr);
}

}  // namespace
