#pragma once

#include "cocoa/VLObject.h"

#include <uthash.h>

#include <cstdint>
#include <string>

namespace vela {

class VLArray;
class VLString;

// One entry of a VLDictionary: a string or an integer key and one reference
// to its value.
class VLDictElement {
public:
    const char* getStrKey() const { return keyText.c_str(); }
    intptr_t getIntKey() const { return intKey; }
    VLObject* getObject() const { return value; }

private:
    VLDictElement(const char* key, VLObject* object);
    VLDictElement(intptr_t key, VLObject* object);
    ~VLDictElement();
    VLDictElement(const VLDictElement&) = delete;
    VLDictElement& operator=(const VLDictElement&) = delete;

    // The whole key: keys of any length stay distinct.
    std::string keyText;
    // The whole pointer-sized value, so node pointers can be keys.
    intptr_t intKey;
    VLObject* value;
    UT_hash_handle hh;

    friend class VLDictionary;
};

enum VLDictKeyKind {
    kVLDictKeyNone = 0,
    kVLDictKeyString,
    kVLDictKeyInteger,
};

// A hashed dictionary of retained objects that iterates in insertion order.
// Its keys are all strings or all integers: the first store fixes the kind
// for the dictionary's life; a store or lookup with the other kind is refused.
// Replacing a value moves its key to the end of the order.
//
// Range-for visits the entries; removing the current entry inside the loop
// is safe:
//     for (VLDictElement* element : *dict) { element->getStrKey(); ... }
class VLDictionary : public VLObject {
public:
    class Iterator {
    public:
        explicit Iterator(VLDictElement* element);
        VLDictElement* operator*() const { return current; }
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return current != other.current; }

    private:
        VLDictElement* current;
        VLDictElement* next;
    };

    VLDictionary();
    ~VLDictionary() override;

    static VLDictionary* create();
    // A deep copy of src (see copyWithZone), autoreleased.
    static VLDictionary* createWithDictionary(VLDictionary* src);
    // A dictionary read from a property-list file, or null. The thread-safe
    // form is owned by the caller and never touches the autorelease pool.
    // Defined with the file utilities (platform/VLContainerFiles.cpp).
    static VLDictionary* createWithContentsOfFile(const std::string& path);
    static VLDictionary* createWithContentsOfFileThreadSafe(const std::string& path);

    unsigned int count() const;
    VLDictKeyKind getKeyKind() const { return keyKind; }

    void setObject(VLObject* object, const std::string& key);
    void setObject(VLObject* object, intptr_t key);
    // Null when absent.
    VLObject* objectForKey(const std::string& key) const;
    VLObject* objectForKey(intptr_t key) const;
    // The value when it is a VLString, else a new empty autoreleased one.
    const VLString* valueForKey(const std::string& key) const;
    const VLString* valueForKey(intptr_t key) const;

    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeObjectForElememt(VLDictElement* element);
    // Each object of keys is taken as a VLString key.
    void removeObjectsForKeys(VLArray* keys);
    void removeAllObjects();

    // Null when empty; else the keys in order, as VLString or VLInteger.
    VLArray* allKeys() const;
    // Null when empty; else the keys whose entry holds exactly object.
    VLArray* allKeysForObject(VLObject* object) const;

    Iterator begin() const { return Iterator(elements); }
    Iterator end() const { return Iterator(nullptr); }

    // A new dictionary owned by the caller, same keys and order, holding a
    // copy() of each value; a value that cannot be copied is shared.
    VLObject* copyWithZone(VLZone* zone) override;
    void acceptVisitor(VLDataVisitor& visitor) override;

private:
    bool fixKeyKind(VLDictKeyKind kind);
    VLDictElement* findElement(const char* key) const;
    VLDictElement* findElement(intptr_t key) const;
    // Appends the entry at the end of the order.
    void insertElement(VLDictElement* element);
    // Removes the entry but keeps its value alive for the caller to release.
    VLObject* takeOutElement(VLDictElement* element);
    // Null when empty; else the keys of every entry, or of those holding object.
    VLArray* keysMatching(const VLObject* object, bool everyKey) const;

    VLDictElement* elements;
    VLDictKeyKind keyKind;
};

}  // namespace vela
