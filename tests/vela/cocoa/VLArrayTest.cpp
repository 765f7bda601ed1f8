/*
 * Tests VLArray, which retains its objects, and the plain value arrays beneath the vlCArray
 * functions, which just store pointers. The fixture owns six one-letter strings and an empty
 * array; tests fill it from the front of the alphabet, edit it and read it back as text. Reference
 * counts are checked along with the order, so the pool has to be popped before counting whenever a
 * temporary array may still hold letters.
 */
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLString.h"

#include "LifeProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>

namespace vela {

using test::LifeProbe;

namespace {
class VLArrayTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (VLString*& letter : letters) {
            // The slot's distance from the start of letters picks the character, so slot 0 gets
            // "A" and slot 5 gets "F".
            letter = new VLString(std::string(1, static_cast<char>('A' + (&letter - letters))));
        }
    }
    void TearDown() override
    {
        array->release();
        for (VLString* letter : letters) {
            letter->release();
        }
        VLPoolManager::purgePoolManager();
    }

    // n may be at most 6, the number of letters.
    void fill(int n)
    {
        for (int i = 0; i < n; ++i) {
            array->addObject(letters[i]);
        }
    }
    // The array as letters, "ABC".
    std::string text() const
    {
        std::string out;
        for (VLObject* object : *array) {
            out += static_cast<VLString*>(object)->getCString();
        }
        return out;
    }

    VLArray* array = new VLArray();
    VLString* letters[6] = {};
    int destroyed = 0;
};
}  // namespace

TEST_F(VLArrayTest, CapacityDoublesOnDemandAndShrinksOnRequest)
{
    // The array starts with room for one object and doubles when full: the third object takes it
    // from 2 to 4, the fifth from 4 to 8.
    const unsigned int capacityAfter[] = {1, 2, 4, 4, 8};
    for (unsigned int i = 0; i < 5; ++i) {
        array->addObject(letters[i]);
        EXPECT_EQ(array->capacity(), capacityAfter[i]) << "after " << i + 1 << " objects";
    }
    array->removeAllObjects();
    // Emptying keeps the storage. Shrinking has to be asked for, and neither it nor a requested
    // capacity of 0 goes below 1.
    EXPECT_EQ(array->capacity(), 8u);
    array->reduceMemoryFootprint();
    EXPECT_EQ(array->capacity(), 1u);
    array->initWithCapacity(0);
    EXPECT_EQ(array->capacity(), 1u);
}

TEST_F(VLArrayTest, EditsKeepOrderAndReferenceCounts)
{
    struct Case {
        const char* name;
        int filled;
        void (*edit)(VLArray*, VLString**);
        const char* expected;
    };
    const Case cases[] = {
        {"remove first of two", 0,
         [](VLArray* a, VLString** l) {
             // Builds "ABA"; removing A takes out the first match alone and leaves "BA".
             a->addObject(l[0]);
             a->addObject(l[1]);
             a->addObject(l[0]);
             a->removeObject(l[0]);
         },
         "BA"},
        {"fast remove", 3, [](VLArray* a, VLString**) { a->fastRemoveObjectAtIndex(0); }, "CB"},
        {"reverse five", 5, [](VLArray* a, VLString**) { a->reverseObjects(); }, "EDCBA"},
        {"replace", 3, [](VLArray* a, VLString** l) { a->replaceObjectAtIndex(1, l[5], false); }, "AFC"},
        {"exchange with absent", 3, [](VLArray* a, VLString** l) { a->exchangeObject(l[0], l[5]); }, "ABC"},
        {"exchange", 3, [](VLArray* a, VLString** l) { a->exchangeObject(l[0], l[2]); }, "CBA"},
        {"insert at end and front", 2,
         [](VLArray* a, VLString** l) {
             // Index 2 equals the count, which is allowed and appends.
             a->insertObject(l[5], 2);
             a->insertObject(l[4], 0);
         },
         "EABF"},
        {"remove in array", 4,
         [](VLArray* a, VLString** l) { a->removeObjectsInArray(VLArray::create(l[3], l[1], nullptr)); }, "AC"},
        {"append itself", 2, [](VLArray* a, VLString**) { a->addObjectsFromArray(a); }, "ABAB"},
    };
    for (const Case& c : cases) {
        array->removeAllObjects();
        fill(c.filled);
        c.edit(array, letters);
        // The "remove in array" row makes an autoreleased array that still holds two letters;
        // without this pop their counts would be one too high.
        VLPoolManager::sharedPoolManager()->pop();
        EXPECT_EQ(text(), c.expected) << c.name;
        // Each letter is owned by the test plus once per slot.
        for (VLString* letter : letters) {
            unsigned int slots = 0;
            for (VLObject* object : *array) {
                slots += object == letter;
            }
            // After "append itself" the array reads "ABAB", so A fills two slots and its count is
            // 1 + 2 = 3.
            EXPECT_EQ(letter->retainCount(), 1 + slots) << c.name << " " << letter->getCString();
        }
    }
}

TEST_F(VLArrayTest, EqualityNeedsTheSameLength)
{
    fill(3);
    // These are new strings with the same text, so equality has to compare contents and not
    // pointers.
    VLArray* same = VLArray::create(new VLString("A"), new VLString("B"), new VLString("C"), nullptr);
    VLArray* shorter = VLArray::create(letters[0], letters[1], nullptr);
    VLArray* longer = VLArray::create(letters[0], letters[1], letters[2], letters[3], nullptr);
    for (VLObject* object : *same) {
        // Gives up the reference from new, leaving the array's as the only one.
        object->release();  // the array keeps them
    }
    EXPECT_TRUE(array->isEqualToArray(same));
    EXPECT_FALSE(array->isEqualToArray(shorter));
    EXPECT_FALSE(array->isEqualToArray(longer));
    EXPECT_FALSE(shorter->isEqualToArray(array));
    EXPECT_FALSE(array->isEqualToArray(nullptr));
}

TEST_F(VLArrayTest, FactoriesAndQueriesOnEmptyArrays)
{
    // The list of objects ends at the first null, so this one is empty and the factory returns
    // null instead of an empty array.
    EXPECT_EQ(VLArray::create(nullptr, nullptr), nullptr);
    EXPECT_EQ(array->lastObject(), nullptr);
    EXPECT_EQ(array->randomObject(), nullptr);
    EXPECT_EQ(array->indexOfObject(letters[0]), kVLInvalidIndex);
    fill(2);
    EXPECT_EQ(array->indexOfObject(letters[1]), 1u);
    EXPECT_EQ(array->lastObject(), letters[1]);
    EXPECT_TRUE(array->containsObject(array->randomObject()));

    // Picking leaves the process-wide rand() sequence alone.
    std::srand(7);
    const int expected = std::rand();
    std::srand(7);
    for (int i = 0; i < 4; ++i) {
        array->randomObject();
    }
    // The same seed gives the same first number, unless one of the four picks had drawn from
    // rand().
    EXPECT_EQ(std::rand(), expected);
}

TEST_F(VLArrayTest, CopyIsDeepAndSharesWhatCannotBeCopied)
{
    LifeProbe* plain = new LifeProbe(&destroyed);
    LifeProbe* copyable = new LifeProbe(&destroyed);
    copyable->copyable = true;
    array->addObject(plain);
    array->addObject(copyable);
    // From here the array alone keeps both probes alive.
    plain->release();
    copyable->release();

    VLArray* copy = VLArray::createWithArray(array);
    ASSERT_EQ(copy->count(), 2u);
    // A probe that cannot be copied is shared, so both arrays hold the same object; the other one
    // gets a copy owned by the new array alone.
    EXPECT_EQ(copy->objectAtIndex(0), plain);
    EXPECT_NE(copy->objectAtIndex(1), copyable);
    EXPECT_EQ(copy->objectAtIndex(1)->retainCount(), 1u);
    VLPoolManager::sharedPoolManager()->pop();
    // The pop destroys the copied array and with it the copied probe. The shared probe survives
    // because the first array still holds it.
    EXPECT_EQ(destroyed, 1);  // the copy's own probe
}

TEST(VLCArrayTest, ValueArraysKeepOneFreeSlot)
{
    _vlCArray* values = vlCArrayNew(0);
    EXPECT_EQ(values->capacity, 1u);
    vlCArrayFree(values);

    values = vlCArrayNew(2);
    int a = 0, b = 0, c = 0;
    vlCArrayAppendValue(values, &a);
    EXPECT_EQ(values->capacity, 2u);
    vlCArrayAppendValue(values, &b);
    // The second value fills both slots, so the array grows at once instead of waiting for a
    // third.
    EXPECT_EQ(values->capacity, 4u);
    vlCArrayInsertValueAtIndex(values, &c, 0);
    // Index 3 is the end of c, a, b. The fourth value fills the array again, so capacity goes from
    // 4 to 8.
    vlCArrayInsertValueAtIndex(values, &c, 3);
    EXPECT_EQ(values->count, 4u);
    EXPECT_EQ(values->capacity, 8u);
    // c is stored twice; the first one goes and the rest move down, leaving a, b, c.
    vlCArrayRemoveValue(values, &c);
    ASSERT_EQ(values->count, 3u);
    EXPECT_EQ(values->items[0], &a);
    EXPECT_EQ(values->items[2], &c);
    EXPECT_TRUE(vlCArrayContainsValue(values, &b));
    vlCArrayRemoveAllValues(values);
    EXPECT_FALSE(vlCArrayContainsValue(values, &b));
    vlCArrayFree(values);
}

}  // namespace vela
