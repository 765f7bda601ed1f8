/*
 * Stores retained values in a uthash table whose links also give the iteration order. Stores first
 * fix the key kind, then look for an existing entry, take it out if its value differs, and append
 * a new one. Lookups and removals by key share findElement, and removals end in
 * removeObjectForElememt, where the entry gives up its reference. Releasing a value may run a
 * destructor that comes back to this dictionary, so the table is brought into a consistent state
 * before the last reference can go.
 */
#include "cocoa/VLDictionary.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDataVisitor.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"

#include <cstring>

namespace vela {

// The object must not be null, since it is retained at once; setObject turns null away before it
// gets here.
VLDictElement::VLDictElement(const char* key, VLObject* object) : keyText(key), intKey(0), value(object)
{
    std::memset(&hh, 0, sizeof(hh));
    value->retain();
}

VLDictElement::VLDictElement(intptr_t key, VLObject* object) : intKey(key), value(object)
{
    std::memset(&hh, 0, sizeof(hh));
    value->retain();
}

VLDictElement::~VLDictElement()
{
    value->release();
}

// The successor is read while the element is still alive, so the loop body may delete the current
// entry. Deleting the following entry instead would leave next pointing at freed memory.
VLDictionary::Iterator::Iterator(VLDictElement* element)
    : current(element), next(element ? static_cast<VLDictElement*>(element->hh.next) : nullptr)
{}

VLDictionary::Iterator& VLDictionary::Iterator::operator++()
{
    *this = Iterator(next);
    return *this;
}

VLDictionary::VLDictionary() : elements(nullptr), keyKind(kVLDictKeyNone) {}

VLDictionary::~VLDictionary()
{
    removeAllObjects();
}

VLDictionary* VLDictionary::create()
{
    VLDictionary* dict = new VLDictionary();
    dict->autorelease();
    return dict;
}

VLDictionary* VLDictionary::createWithDictionary(VLDictionary* src)
{
    if (!src) {
        return nullptr;
    }
    VLObject* copy = src->copy();
    copy->autorelease();
    return static_cast<VLDictionary*>(copy);
}

unsigned int VLDictionary::count() const
{
    // HASH_COUNT gives 0 for a null head, so an empty dictionary needs no special case.
    return HASH_COUNT(elements);
}

// Nothing sets the kind back to none: a dictionary emptied of its string keys still refuses
// integer ones.
bool VLDictionary::fixKeyKind(VLDictKeyKind kind)
{
    if (keyKind == kVLDictKeyNone) {
        keyKind = kind;
    }
    return keyKind == kind;
}

VLDictElement* VLDictionary::findElement(const char* key) const
{
    VLDictElement* found = nullptr;
    // The kind check keeps a string's bytes from being compared with the stored bytes of an
    // integer key. The length leaves out the terminator, matching the size that insertElement
    // hashes.
    if (keyKind == kVLDictKeyString) {
        HASH_FIND(hh, elements, key, static_cast<unsigned>(std::strlen(key)), found);
    }
    return found;
}

VLDictElement* VLDictionary::findElement(intptr_t key) const
{
    VLDictElement* found = nullptr;
    if (keyKind == kVLDictKeyInteger) {
        HASH_FIND(hh, elements, &key, static_cast<unsigned>(sizeof(key)), found);
    }
    return found;
}

// The key kind must be fixed and the key absent beforehand: HASH_ADD_KEYPTR does not look for
// duplicates. uthash keeps a pointer to the key bytes inside the element, so neither key field may
// change while the entry is in the table.
void VLDictionary::insertElement(VLDictElement* element)
{
    if (keyKind == kVLDictKeyString) {
        HASH_ADD_KEYPTR(hh, elements, element->keyText.c_str(), static_cast<unsigned>(element->keyText.size()),
                        element);
    } else {
        HASH_ADD_KEYPTR(hh, elements, &element->intKey, static_cast<unsigned>(sizeof(element->intKey)), element);
    }
}

VLObject* VLDictionary::takeOutElement(VLDictElement* element)
{
    if (!element) {
        return nullptr;
    }
    VLObject* value = element->value;
    // Deleting the entry drops its reference, which may be the last one; this extra reference
    // keeps the value alive until the caller releases it.
    value->retain();
    removeObjectForElememt(element);
    return value;
}

// Replacing A by B, with A held only here: takeOutElement raises A's count from 1 to 2, deleting
// the entry brings it back to 1, the new entry retains B, and the final release destroys A. By
// then B is already in the table, so A's destructor finds the dictionary complete.
void VLDictionary::setObject(VLObject* object, const std::string& key)
{
    VL_RETURN_IF(!object, , "null value for key \"%s\"", key.c_str());
    VL_RETURN_IF(!fixKeyKind(kVLDictKeyString), , "string key \"%s\" in a dictionary of integer keys", key.c_str());
    // The key is its bytes up to the first zero, as for lookups.
    const char* text = key.c_str();
    VLDictElement* existing = findElement(text);
    // Storing the same object again changes nothing, so the key also keeps its place in the order.
    if (existing && existing->value == object) {
        return;
    }
    // The old value outlives the new store, so storing an object that only
    // the old value keeps alive is safe.
    VLObject* old = takeOutElement(existing);
    insertElement(new VLDictElement(text, object));
    if (old) {
        old->release();
    }
}

void VLDictionary::setObject(VLObject* object, intptr_t key)
{
    VL_RETURN_IF(!object, , "null value for key %ld", static_cast<long>(key));
    VL_RETURN_IF(!fixKeyKind(kVLDictKeyInteger), , "integer key %ld in a dictionary of string keys",
                 static_cast<long>(key));
    VLDictElement* existing = findElement(key);
    if (existing && existing->value == object) {
        return;
    }
    VLObject* old = takeOutElement(existing);
    insertElement(new VLDictElement(key, object));
    if (old) {
        old->release();
    }
}

VLObject* VLDictionary::objectForKey(const std::string& key) const
{
    VLDictElement* element = findElement(key.c_str());
    return element ? element->value : nullptr;
}

VLObject* VLDictionary::objectForKey(intptr_t key) const
{
    VLDictElement* element = findElement(key);
    return element ? element->value : nullptr;
}

namespace {
// dynamic_cast turns null into null, so an absent key and a value of another class both end in the
// empty string, and callers need no null check.
const VLString* stringOrEmpty(VLObject* object)
{
    const VLString* string = dynamic_cast<const VLString*>(object);
    return string ? string : VLString::create("");
}
}  // namespace

const VLString* VLDictionary::valueForKey(const std::string& key) const
{
    return stringOrEmpty(objectForKey(key));
}

const VLString* VLDictionary::valueForKey(intptr_t key) const
{
    return stringOrEmpty(objectForKey(key));
}

void VLDictionary::removeObjectForKey(const std::string& key)
{
    removeObjectForElememt(findElement(key.c_str()));
}

void VLDictionary::removeObjectForKey(intptr_t key)
{
    removeObjectForElememt(findElement(key));
}

// A null element is ignored, which makes removing an absent key harmless. The entry is unlinked
// before it is deleted, because its destructor releases the value and code run from there must no
// longer find the entry.
void VLDictionary::removeObjectForElememt(VLDictElement* element)
{
    if (!element) {
        return;
    }
    HASH_DEL(elements, element);
    delete element;
}

void VLDictionary::removeObjectsForKeys(VLArray* keys)
{
    if (!keys) {
        return;
    }
    for (VLObject* key : *keys) {
        // Objects that are not a VLString are skipped. In a dictionary of integer keys the lookup
        // finds nothing, so the call has no effect there.
        if (VLString* text = dynamic_cast<VLString*>(key)) {
            removeObjectForKey(text->getCString());
        }
    }
}

void VLDictionary::removeAllObjects()
{
    // Take the head each time: a value's destructor may change the table.
    while (elements) {
        removeObjectForElememt(elements);
    }
}

// Values are compared by identity, and object is ignored when everyKey is set, which lets allKeys
// pass null. A dictionary with entries but no match gives an empty array, not null.
VLArray* VLDictionary::keysMatching(const VLObject* object, bool everyKey) const
{
    unsigned int total = count();
    if (total == 0) {
        return nullptr;
    }
    VLArray* keys = VLArray::createWithCapacity(total);
    for (VLDictElement* element : *this) {
        if (!everyKey && element->value != object) {
            continue;
        }
        VLObject* key = keyKind == kVLDictKeyString ? static_cast<VLObject*>(new VLString(element->keyText))
                                                    : new VLInteger(static_cast<int>(element->intKey));
        keys->addObject(key);
        // Drops the creation reference, leaving the key to the array.
        key->release();
    }
    return keys;
}

VLArray* VLDictionary::allKeys() const
{
    return keysMatching(nullptr, true);
}

VLArray* VLDictionary::allKeysForObject(VLObject* object) const
{
    return keysMatching(object, false);
}

// Walking in order and appending through setObject reproduces the order and fixes the copy's key
// kind. The copy of an empty dictionary therefore has no kind yet, even if the source has one.
VLObject* VLDictionary::copyWithZone(VLZone*)
{
    VLDictionary* copy = new VLDictionary();
    for (VLDictElement* element : *this) {
        VLObject* value = element->value->copy();
        if (!value) {
            value = element->value;
            // Retaining the shared value gives both branches one reference to drop after setObject
            // has taken its own.
            value->retain();
        }
        if (keyKind == kVLDictKeyString) {
            copy->setObject(value, element->keyText);
        } else {
            copy->setObject(value, element->intKey);
        }
        value->release();
    }
    return copy;
}

void VLDictionary::acceptVisitor(VLDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace vela
