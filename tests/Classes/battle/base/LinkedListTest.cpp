#include "battle/base/LinkedList.h"

#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"

#include <gtest/gtest.h>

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
