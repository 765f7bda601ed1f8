#include "battle/base/LinkedList.h"

using vela::VLObject;

namespace {
// Holes are closed up once they outnumber the items (and there are a few).
constexpr size_t kFewHoles = 16;
constexpr uint32_t kStampBits = ~CLinkedList::Slots::kWasLast;
}  // namespace

// ---- CLinkedList::Slots ----

void CLinkedList::Slots::tidy()
{
    if (walks == 0 && holes > kFewHoles && holes > static_cast<size_t>(count)) {
        compact();
    }
}

void CLinkedList::Slots::compact()
{
    size_t kept = 0;
    firstSlot.clear();
    for (VLObject* object : items) {
        if (object != nullptr) {
            firstSlot.add(object->uniqueId, static_cast<uint32_t>(kept));
            items[kept++] = object;
        }
    }
    items.resize(kept);
    deaths.assign(kept, 0);
    holes = 0;
    liveEnd = kept;
    removals = 0;
}

// ---- CLinkedList::Walk ----

CLinkedList::Walk::Walk(const CLinkedList& list) : slots(list.slots), clears(list.slots->clears)
{
    ++slots->users;
    ++slots->walks;
    ended = slots->count == 0;
    while (!ended && slots->items[at] == nullptr) {
        ++at;
    }
}

CLinkedList::Walk::~Walk()
{
    --slots->walks;
    leave(slots);
}

// From the item the walk stands on to its successor: the next live item if
// it is live; if it was removed, its successor at that time, which may have
// gone since, and so on. A removal stamp later than the last one followed
// marks that successor; an earlier one was already gone and is stepped over.
VLObject* CLinkedList::Walk::advance()
{
    const std::vector<VLObject*>& items = slots->items;
    uint32_t followed = kStampBits;
    if (items[at] == nullptr) {
        const uint32_t death = slots->deaths[at];
        if ((death & Slots::kWasLast) != 0) {
            ended = true;
            return nullptr;
        }
        followed = death & kStampBits;
    }
    for (size_t next = at + 1; next < items.size(); ++next) {
        if (items[next] != nullptr) {
            at = next;
            return items[next];
        }
        const uint32_t death = slots->deaths[next];
        if ((death & kStampBits) > followed) {
            if ((death & Slots::kWasLast) != 0) {
                break;
            }
            followed = death & kStampBits;
        }
    }
    ended = true;
    return nullptr;
}

// ---- CLinkedListIterator ----

CLinkedListIterator* CLinkedListIterator::create(const CLinkedList& list)
{
    auto* iterator = new CLinkedListIterator(list);
    iterator->autorelease();
    return iterator;
}

bool CLinkedListIterator::nextIter()
{
    return walk.next() != nullptr;
}

// ---- CLinkedList ----

CLinkedList::CLinkedList() : slots(new Slots()) {}

CLinkedList* CLinkedList::create()
{
    auto* list = new CLinkedList();
    list->autorelease();
    return list;
}

CLinkedList::~CLinkedList()
{
    clear();
    leave(slots);
}

void CLinkedList::leave(Slots* slots)
{
    if (--slots->users == 0) {
        delete slots;
    } else {
        slots->tidy();
    }
}

bool CLinkedList::init()
{
    clear();
    return true;
}

void CLinkedList::add(VLObject* object)
{
    if (!object) {
        return;
    }
    object->retain();
    slots->firstSlot.add(object->uniqueId, static_cast<uint32_t>(slots->items.size()));
    slots->items.push_back(object);
    slots->deaths.push_back(0);
    slots->liveEnd = slots->items.size();
    ++slots->count;
}

void CLinkedList::del(VLObject* object)
{
    CIdIndex<uint32_t>::Entry* found = object == nullptr ? nullptr : slots->firstSlot.find(object->uniqueId);
    if (found == nullptr) {
        return;
    }
    std::vector<VLObject*>& items = slots->items;
    const size_t slot = found->value;
    if (found->count > 1) {
        // The next item holding the same object becomes the first.
        size_t next = slot + 1;
        while (items[next] != object) {
            ++next;
        }
        found->value = static_cast<uint32_t>(next);
        --found->count;
    } else {
        slots->firstSlot.remove(object->uniqueId);
    }
    items[slot] = nullptr;
    const bool wasLast = slot + 1 == slots->liveEnd;
    slots->deaths[slot] = (++slots->removals & kStampBits) | (wasLast ? Slots::kWasLast : 0);
    while (slots->liveEnd > 0 && items[slots->liveEnd - 1] == nullptr) {
        --slots->liveEnd;
    }
    ++slots->holes;
    --slots->count;
    slots->tidy();
    // Last: releasing the object may reach back into this list.
    object->release();
}

bool CLinkedList::has(VLObject* object)
{
    return object != nullptr && hasId(object->uniqueId);
}

void CLinkedList::clear()
{
    // Walks standing in the list end; the contents go only once the list is
    // consistent again, since releasing one may reach back into the list.
    std::vector<VLObject*> items;
    items.swap(slots->items);
    slots->deaths.clear();
    slots->firstSlot.clear();
    slots->count = 0;
    slots->holes = 0;
    slots->liveEnd = 0;
    slots->removals = 0;
    ++slots->clears;
    for (VLObject* object : items) {
        if (object != nullptr) {
            object->release();
        }
    }
}

CLinkedListIterator* CLinkedList::beginIter()
{
    return CLinkedListIterator::create(*this);
}
