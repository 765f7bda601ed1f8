/*
 * Runs VLDictionary through storing, replacing, looking up, removing and copying, with a new
 * dictionary for each test. Order is checked by iterating over the elements, and ownership by
 * retain counts or by a LifeProbe that counts its death in the fixture's destroyed field. Values
 * made with new carry one reference of the test's own, so a count of 2 means that the dictionary
 * holds the value too.
 */
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"

#include "LifeProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {

using test::LifeProbe;

namespace {
class VLDictionaryTest : public testing::Test {
protected:
    // The dictionary drops its values first; the purge then ends what create and allKeys left in
    // the pool.
    void TearDown() override
    {
        dict->release();
        VLPoolManager::purgePoolManager();
    }

    // Lists the keys in iteration order. It reads getStrKey, so it suits only a dictionary with
    // string keys.
    std::vector<std::string> keys() const
    {
        std::vector<std::string> out;
        for (VLDictElement* element : *dict) {
            out.push_back(element->getStrKey());
        }
        return out;
    }

    VLDictionary* dict = new VLDictionary();
    int destroyed = 0;
};
}  // namespace

TEST_F(VLDictionaryTest, ReplacingAValueMovesItsKeyLastAndKeepsTheNewValueFirst)
{
    VLString* c = new VLString("c");
    int cCountWhenADied = 0;
    // The callback runs while the probe is dying, so it records c's count at the very moment the
    // old value goes.
    LifeProbe* a = new LifeProbe(&destroyed, [&] { cCountWhenADied = static_cast<int>(c->retainCount()); });
    VLObject* b = new VLObject();
    dict->setObject(a, "x");
    dict->setObject(b, "y");
    // From here the dictionary is the only owner of both values, so replacing one destroys it.
    a->release();
    b->release();
    EXPECT_EQ(keys(), (std::vector<std::string>{"x", "y"}));

    dict->setObject(c, "x");
    // Replacing doesn't reuse the old place: the entry for x is taken out and added at the end, so
    // x, y becomes y, x.
    EXPECT_EQ(keys(), (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(cCountWhenADied, 2);  // the dictionary had retained c already
    EXPECT_EQ(dict->objectForKey("x"), c);
    c->release();
}

TEST_F(VLDictionaryTest, StoringTheSameObjectAgainChangesNothing)
{
    VLObject* a = new VLObject();
    VLObject* b = new VLObject();
    dict->setObject(a, "x");
    dict->setObject(b, "y");
    // Unlike a replacement by another object, this leaves x in first place and a's count at 2: one
    // from new, one from the dictionary.
    dict->setObject(a, "x");
    EXPECT_EQ(a->retainCount(), 2u);
    EXPECT_EQ(keys(), (std::vector<std::string>{"x", "y"}));
    a->release();
    b->release();
}

TEST_F(VLDictionaryTest, ValueThatOnlyTheOldEntryKeepsAliveCanBeStoredAgain)
{
    // Storing under another key the value being replaced.
    LifeProbe* a = new LifeProbe(&destroyed);
    dict->setObject(a, "x");
    a->release();
    // The argument is a borrowed pointer whose one reference belongs to entry x, so the store must
    // not drop that reference before taking its own.
    dict->setObject(dict->objectForKey("x"), "y");
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(dict->objectForKey("y"), a);
}

TEST_F(VLDictionaryTest, LongStringKeysStayWholeAndDistinct)
{
    // Both keys are 301 characters long and differ only in the first, so cutting them to their
    // tail or mixing them up would show as a count of 1 or a wrong value.
    const std::string common(300, 'k');
    VLObject* first = new VLObject();
    VLObject* second = new VLObject();
    dict->setObject(first, "a" + common);
    dict->setObject(second, "b" + common);
    EXPECT_EQ(dict->count(), 2u);
    EXPECT_EQ(dict->objectForKey("a" + common), first);
    EXPECT_EQ(dict->objectForKey("b" + common), second);
    EXPECT_EQ(dict->objectForKey(common), nullptr);
    EXPECT_EQ(keys()[0], "a" + common);
    first->release();
    second->release();
}

TEST_F(VLDictionaryTest, PointerSizedIntegerKeysStayDistinct)
{
    // Keys equal in their low 32 bits, as two node pointers can be.
    const intptr_t low = 0x1234;
    // The 1 is widened before the shift, since shifting a 32-bit int by 40 is undefined. Cut to 32
    // bits, both keys would be 0x1234 and the second store would replace the first.
    const intptr_t high = static_cast<intptr_t>((static_cast<uint64_t>(1) << 40) | 0x1234);
    static_assert(sizeof(intptr_t) == 8, "the test needs a 64-bit machine");
    VLObject* first = new VLObject();
    VLObject* second = new VLObject();
    dict->setObject(first, low);
    dict->setObject(second, high);
    EXPECT_EQ(dict->count(), 2u);
    EXPECT_EQ(dict->objectForKey(low), first);
    EXPECT_EQ(dict->objectForKey(high), second);
    EXPECT_EQ((*dict->begin())->getIntKey(), low);
    first->release();
    second->release();
}

TEST_F(VLDictionaryTest, EmptyDictionaryAnswersNullAndEmptyStrings)
{
    EXPECT_EQ(dict->objectForKey("x"), nullptr);
    EXPECT_EQ(dict->objectForKey(7), nullptr);
    // A missing key gives an empty string object, not null, so callers can chain getCString.
    EXPECT_STREQ(dict->valueForKey("x")->getCString(), "");
    // Both key lists are null when the dictionary is empty. With entries but no match,
    // allKeysForObject gives an empty array instead, as a later test shows.
    EXPECT_EQ(dict->allKeys(), nullptr);
    EXPECT_EQ(dict->allKeysForObject(dict), nullptr);
    dict->removeObjectForKey("x");
    EXPECT_EQ(dict->count(), 0u);
}

TEST_F(VLDictionaryTest, KeyKindIsFixedByTheFirstStore)
{
    VLObject* value = new VLObject();
    dict->setObject(value, "x");
    // Emptying the dictionary doesn't reset its key kind, so the integer key below is still
    // refused.
    dict->removeAllObjects();
    dict->setObject(value, 1);  // refused: the kind stays string
    EXPECT_EQ(dict->getKeyKind(), kVLDictKeyString);
    EXPECT_EQ(dict->count(), 0u);
    // Only the reference from new is left: removal gave back the first retain, and the refused
    // store took none.
    EXPECT_EQ(value->retainCount(), 1u);
    value->release();
}

TEST_F(VLDictionaryTest, KeysAndRemovalFollowInsertionOrder)
{
    VLObject* shared = new VLObject();
    VLString* text = new VLString("text");
    dict->setObject(shared, "a");
    dict->setObject(text, "b");
    dict->setObject(shared, "c");

    VLArray* all = dict->allKeys();
    ASSERT_EQ(all->count(), 3u);
    EXPECT_STREQ(static_cast<VLString*>(all->objectAtIndex(2))->getCString(), "c");
    // The object is stored under a and c, so the result has two keys and index 1 is c.
    VLArray* ofShared = dict->allKeysForObject(shared);
    ASSERT_EQ(ofShared->count(), 2u);
    EXPECT_STREQ(static_cast<VLString*>(ofShared->objectAtIndex(1))->getCString(), "c");
    EXPECT_EQ(dict->allKeysForObject(dict)->count(), 0u);
    EXPECT_EQ(dict->valueForKey("b"), text);
    // The value under a is a plain VLObject, not a string, so valueForKey answers as it does for a
    // missing key.
    EXPECT_STREQ(dict->valueForKey("a")->getCString(), "");

    dict->removeObjectsForKeys(VLArray::create(VLString::create("a"), VLString::create("b"), nullptr));
    EXPECT_EQ(keys(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(text->retainCount(), 1u);

    // Removing the current entry while iterating is safe.
    for (VLDictElement* element : *dict) {
        dict->removeObjectForElememt(element);
    }
    EXPECT_EQ(dict->count(), 0u);
    EXPECT_EQ(shared->retainCount(), 1u);
    shared->release();
    text->release();
}

TEST_F(VLDictionaryTest, IntegerKeysBoxAsIntegers)
{
    VLObject* value = new VLObject();
    dict->setObject(value, 42);
    VLArray* all = dict->allKeys();
    ASSERT_EQ(all->count(), 1u);
    // The cast is unchecked; it relies on integer keys being boxed as VLInteger, where string keys
    // come back as VLString.
    EXPECT_EQ(static_cast<VLInteger*>(all->objectAtIndex(0))->getValue(), 42);
    dict->removeObjectForKey(42);
    EXPECT_EQ(value->retainCount(), 1u);
    value->release();
}

TEST_F(VLDictionaryTest, CopyCopiesValuesInOrderAndSharesTheUncopyable)
{
    VLString* text = new VLString("v");
    VLInteger* number = new VLInteger(5);
    dict->setObject(text, "s");
    dict->setObject(number, "n");

    // The copy belongs to the caller, which has to release it.
    VLDictionary* copy = static_cast<VLDictionary*>(dict->copy());
    ASSERT_EQ(copy->count(), 2u);
    VLObject* textCopy = copy->objectForKey("s");
    // A string can be copied, so the new dictionary holds an equal but separate object and is its
    // sole owner. VLInteger's copy gives null, so the same number object is shared.
    EXPECT_NE(textCopy, text);
    EXPECT_TRUE(text->isEqual(textCopy));
    EXPECT_EQ(textCopy->retainCount(), 1u);
    EXPECT_EQ(copy->objectForKey("n"), number);
    EXPECT_STREQ((*copy->begin())->getStrKey(), "s");
    copy->release();

    // The source is autoreleased, but its copy isn't. A dictionary that never stored a key passes
    // on the kind none.
    VLDictionary* empty = static_cast<VLDictionary*>(VLDictionary::create()->copy());
    EXPECT_EQ(empty->getKeyKind(), kVLDictKeyNone);
    empty->release();
    text->release();
    number->release();
}

}  // namespace vela
