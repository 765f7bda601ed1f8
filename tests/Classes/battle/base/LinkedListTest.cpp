#include "battle/base/LinkedList.h"

#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
using vela::VLInteger;
using vela::VLObject;

class LinkedListTest : public testing::Test {
protected:
    void TearDown() override { vela::VLPoolManager::sharedPoolManager()->pop(); }

    VLInteger* make(int value) { return VLInteger::create(value); }
    CLinkedList* listOf(std::initializer_list<VLObject*> objects)
    {
        CLinkedList* list = CLinkedList::create();
        for (VLObject* object : objects) {
            list->add(object);
        }
        return list;
    }
    // Values met by one walk; `onVisit` may change the list on the way.
    std::vector<int> walk(CLinkedList* list, const std::function<void(int)>& onVisit = nullptr)
    {
        std::vector<int> seen;
        CLinkedListIterator* it = list->beginIter();
        while (it->nextIter()) {
            if (auto* value = static_cast<VLInteger*>(it->getContent())) {
                seen.push_back(value->getValue());
                if (onVisit) {
                    onVisit(value->getValue());
                }
            }
        }
        return seen;
    }
    std::vector<int> visitUnchanged(const CLinkedList* list)
    {
        std::vector<int> seen;
        list->forEachUnchanged([&](VLObject* object) { seen.push_back(static_cast<VLInteger*>(object)->getValue()); });
        return seen;
    }
};

TEST_F(LinkedListTest, WalksSurviveRemovalsAndSeeAppends)
{
    VLInteger* a = make(1);
    VLInteger* b = make(2);
    VLInteger* c = make(3);
    VLInteger* d = make(4);
    EXPECT_TRUE(walk(CLinkedList::create()).empty());

    CLinkedList* list = listOf({a, b, c});
    EXPECT_EQ(walk(list,
                   [&](int v) {
                       if (v == 2)
                           list->del(b);
                   }),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(walk(list), (std::vector<int>{1, 3}));

    list = listOf({a, b, c});
    EXPECT_EQ(walk(list,
                   [&](int v) {
                       if (v == 2)
                           list->del(c);
                   }),
              (std::vector<int>{1, 2}));

    list = listOf({a, b});
    EXPECT_EQ(walk(list,
                   [&](int v) {
                       if (v == 2)
                           list->add(d);
                   }),
              (std::vector<int>{1, 2, 4}));

    // The item the walk stands on and its successor both go: the walk still
    // ends cleanly on the next live item.
    list = listOf({a, b, c, d});
    EXPECT_EQ(walk(list,
                   [&](int v) {
                       if (v == 2) {
                           list->del(b);
                           list->del(c);
                       }
                   }),
              (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(list->size(), 2);

    // Clearing during a walk ends it.
    list = listOf({a, b, c});
    EXPECT_EQ(walk(list,
                   [&](int v) {
                       if (v == 1)
                           list->clear();
                   }),
              (std::vector<int>{1}));
    EXPECT_EQ(list->size(), 0);
}

// A walk goes on from a removed item to its successor at the time of the
// removal: after the last item it ends, whatever is appended later; after
// another it reaches what is appended, even when that successor went too.
TEST_F(LinkedListTest, AWalkFollowsTheSuccessorARemovedItemHadWhenRemoved)
{
    VLInteger* a = make(1);
    VLInteger* b = make(2);
    VLInteger* c = make(3);
    VLInteger* d = make(4);
    CLinkedList* list = listOf({a, b});
    EXPECT_EQ(walk(list,
                   [&](int v) {
                       if (v == 2) {
                           list->del(b);
                           list->add(c);
                       }
                   }),
              (std::vector<int>{1, 2}));
    EXPECT_EQ(walk(list), (std::vector<int>{1, 3}));

    list = listOf({a, b, c});
    EXPECT_EQ(walk(list,
                   [&](int v) {
                       if (v == 1) {
                           list->del(a);
                           list->del(b);
                           list->add(d);
                       }
                   }),
              (std::vector<int>{1, 3, 4}));

    // The successor is removed after the item, as the last one: the walk ends
    // there, though an item is appended after it.
    list = listOf({a, b, c});
    EXPECT_EQ(walk(list,
                   [&](int v) {
                       if (v == 2) {
                           list->del(b);
                           list->del(c);
                           list->add(d);
                       }
                   }),
              (std::vector<int>{1, 2}));
    // Removed before the item, it was no longer its successor: the walk
    // reaches what comes after.
    list = listOf({a, b, c, d});
    EXPECT_EQ(walk(list,
                   [&](int v) {
                       if (v == 1) {
                           list->del(b);
                           list->del(a);
                       }
                   }),
              (std::vector<int>{1, 3, 4}));
}

// Many removals outside walks close the holes up: the order stays, and
// removing and finding still hit the right items.
TEST_F(LinkedListTest, ClosingTheHolesKeepsOrderAndIdentity)
{
    std::vector<VLInteger*> values;
    CLinkedList* list = CLinkedList::create();
    for (int i = 0; i < 100; ++i) {
        values.push_back(make(i));
        list->add(values.back());
    }
    list->add(values[99]);
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) {
        if (i % 5 != 0 && i != 99) {
            list->del(values[i]);
        } else {
            expected.push_back(i);
        }
    }
    list->del(values[99]);  // the first of its two items
    EXPECT_EQ(walk(list), expected);
    EXPECT_EQ(visitUnchanged(list), expected);
    EXPECT_EQ(list->size(), static_cast<int>(expected.size()));
    EXPECT_TRUE(list->has(values[99]));
    EXPECT_FALSE(list->has(values[98]));
    list->del(values[50]);  // a hole the list keeps
    expected.erase(std::find(expected.begin(), expected.end(), 50));
    EXPECT_EQ(walk(list), expected);
    EXPECT_EQ(visitUnchanged(list), expected);
}

// A list released during its own walk ends the walk, as clearing does.
TEST_F(LinkedListTest, AWalkOverAListDestroyedUnderItEnds)
{
    CLinkedList* list = listOf({make(1), make(2), make(3)});
    list->retain();
    vela::VLPoolManager::sharedPoolManager()->pop();  // the list is ours alone, its items the list's
    std::vector<int> seen;
    forEachContent<VLInteger>(list, [&](VLInteger* value) {
        seen.push_back(value->getValue());
        if (value->getValue() == 1) {
            list->release();
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(LinkedListTest, DuplicatesAndIdentity)
{
    VLInteger* a = make(7);
    VLInteger* twin = make(7);
    CLinkedList* list = listOf({a, a});
    EXPECT_EQ(list->size(), 2);
    EXPECT_TRUE(list->has(a));
    EXPECT_FALSE(list->has(twin));
    EXPECT_FALSE(list->has(nullptr));
    list->del(twin);
    list->add(nullptr);
    EXPECT_EQ(list->size(), 2);
    list->del(a);
    EXPECT_EQ(list->size(), 1);
    EXPECT_TRUE(list->has(a));
    list->del(a);
    EXPECT_FALSE(list->has(a));
    list->add(twin);  // the list is usable after emptying: head and tail were reset
    EXPECT_EQ(walk(list), (std::vector<int>{7}));
}

TEST_F(LinkedListTest, TheListOwnsItsContentUntilRemovedOrCleared)
{
    VLInteger* a = new VLInteger(1);
    CLinkedList* list = CLinkedList::create();
    list->add(a);
    list->add(a);
    EXPECT_EQ(a->retainCount(), 3u);
    list->del(a);
    EXPECT_EQ(a->retainCount(), 2u);
    list->clear();
    EXPECT_EQ(a->retainCount(), 1u);
    a->release();
}

}  // namespace
