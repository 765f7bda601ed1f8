#pragma once

#include "battle/base/IdIndex.h"
#include "cocoa/VLObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CLinkedListIterator;

// The battle's ordered list of engine objects. A walk survives the removal
// of the item it stands on (it goes on with the removed item's successor at
// the time of the removal, and ends if it had none) and reaches items
// appended during the walk; the logic clock relies on both. Items are
// compared by object identity, which an index by object id finds in
// constant time without walking the list (the collision world asks it of
// every body it sees, every refresh).
//
// The items sit in one array, so that a walk reads them in a row (the
// collision world walks every body's eye list at every refresh): there are
// no linked item objects (no CLinkedListItem with its neighbours), and code
// reaches the contents only through walks. A removal
// leaves a hole that walks step over; the holes are closed up once no walk
// stands in the list. The array is shared by the list and its walks, so a
// walk over a list destroyed under it simply ends, as one over a cleared
// list does. The list retains its content.
//
//     CLinkedListIterator* it = list->beginIter();
//     while (it->nextIter()) {
//         if (VLObject* object = it->getContent()) { ... }
//     }
class CLinkedList : public vela::VLObject {
public:
    static CLinkedList* create();
    ~CLinkedList() override;
    // The slots belong to this list alone.
    CLinkedList(const CLinkedList&) = delete;
    CLinkedList& operator=(const CLinkedList&) = delete;
    virtual bool init();

    // Appends (duplicates allowed); null is ignored.
    void add(vela::VLObject* object);
    // Removes the first item holding the object; nothing when absent.
    void del(vela::VLObject* object);
    bool has(vela::VLObject* object);
    // Whether an item holds the object of that id (VLObject::uniqueId), for
    // callers that know the id without reading the object.
    bool hasId(unsigned int id) const { return slots->firstSlot.find(id) != nullptr; }
    void clear();
    int size() const { return slots->count; }
    // Visits every content in order, for a visit that neither adds to nor
    // removes from this list and keeps nothing alive: cheaper than a walk,
    // which must survive both.
    template <typename F>
    void forEachUnchanged(F&& visit) const
    {
        for (vela::VLObject* object : slots->items) {
            if (object != nullptr) {
                visit(object);
            }
        }
    }
    CLinkedListIterator* beginIter();

    // The list's items and what walks and removals need of them.
    struct Slots {
        // A removed item's death stamp: the order of removals, with this bit
        // for one that had no live item after it when removed.
        static constexpr uint32_t kWasLast = 1u << 31;

        std::vector<vela::VLObject*> items;  // null where an item was removed
        std::vector<uint32_t> deaths;        // of removed items; 0 for live ones
        CIdIndex<uint32_t> firstSlot;        // of each content, with its count
        int count = 0;
        size_t holes = 0;
        size_t liveEnd = 0;  // one past the last live item
        uint32_t removals = 0;
        unsigned int walks = 0;
        unsigned int clears = 0;
        unsigned int users = 1;  // the list and its walks

        // Closes the holes up when no walk stands in the list and they
        // outnumber the items.
        void tidy();

    private:
        void compact();
    };

    // A walk over the list (forEachContent, CLinkedListIterator): it stands
    // on the first item, or has ended for an empty list.
    class Walk {
    public:
        explicit Walk(const CLinkedList& list);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        // The next item's content (the first at the first call); null at the end.
        vela::VLObject* next()
        {
            if (ended || slots->clears != clears) {
                ended = true;
                return nullptr;
            }
            if (fresh) {
                fresh = false;
                if (vela::VLObject* first = slots->items[at]) {
                    return first;
                }
            }
            // The usual step, from a live item to the live one after it.
            const std::vector<vela::VLObject*>& items = slots->items;
            if (items[at] != nullptr && at + 1 < items.size() && items[at + 1] != nullptr) {
                return items[++at];
            }
            return advance();
        }
        // The content of the item the walk stands on; null once removed.
        vela::VLObject* current() const { return ended || slots->clears != clears ? nullptr : slots->items[at]; }

    private:
        vela::VLObject* advance();

        Slots* slots;
        size_t at = 0;
        unsigned int clears;
        bool fresh = true;
        bool ended = false;
    };

private:
    CLinkedList();

    static void leave(Slots* slots);

    Slots* slots;
};

// An engine-object walk over a list, for code that walks by hand.
class CLinkedListIterator : public vela::VLObject {
public:
    static CLinkedListIterator* create(const CLinkedList& list);

    // First call: whether there is a first item. Later calls move on; false at the end.
    bool nextIter();
    vela::VLObject* getContent() const { return walk.current(); }

private:
    explicit CLinkedListIterator(const CLinkedList& list) : walk(list) {}

    CLinkedList::Walk walk;
};

// Visits every content of the list as a T*, keeping each alive for its visit
// (a visit may remove it, or itself, from the list).
template <typename T, typename F>
void forEachContent(CLinkedList* list, F&& visit)
{
    if (!list || list->size() == 0) {
        return;
    }
    CLinkedList::Walk walk(*list);
    while (vela::VLObject* object = walk.next()) {
        object->retain();
        visit(static_cast<T*>(object));
        object->release();
    }
}
