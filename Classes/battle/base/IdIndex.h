#pragma once

#include <cstddef>
#include <vector>

// A table from an object's serial id to one value (of type V) and a count, found in
// constant time on average (open addressing with linear probing). It is only
// ever asked by key: nothing walks it, so where an entry sits (which depends
// on the ids) never reaches an order the logic uses.
//
//     CIdIndex<size_t> index;
//     index.add(object->uniqueId, slot);   // a first entry, or one more count
//     if (CIdIndex<size_t>::Entry* entry = index.find(object->uniqueId)) { ... }
//     index.remove(object->uniqueId);
template <typename V>
class CIdIndex {
public:
    // An entry is in use while its count is above 0 (a caller lowers a
    // count of 2 or more; remove drops an entry). Small, since the
    // battle keeps a table for every body's lists and watchers and probes
    // them at random: more entries a cache line.
    struct Entry {
        unsigned int id = 0;
        int count = 0;
        V value{};
    };

    Entry* find(unsigned int id)
    {
        if (size == 0) {
            return nullptr;
        }
        for (size_t slot = home(id);; slot = (slot + 1) & mask()) {
            Entry& entry = slots[slot];
            if (entry.count == 0) {
                return nullptr;
            }
            if (entry.id == id) {
                return &entry;
            }
        }
    }
    const Entry* find(unsigned int id) const { return const_cast<CIdIndex*>(this)->find(id); }

    // A new entry holds `value` with a count of 1; an existing one counts one more and keeps its value.
    Entry& add(unsigned int id, V value)
    {
        if (Entry* entry = find(id)) {
            ++entry->count;
            return *entry;
        }
        if (2 * (size + 1) > slots.size()) {
            grow();
        }
        Entry& entry = place(id, value, 1);
        ++size;
        return entry;
    }

    // Drops the entry whatever its count.
    void remove(unsigned int id)
    {
        Entry* entry = find(id);
        if (entry == nullptr) {
            return;
        }
        // Backward-shift deletion: later entries of the probe run move up so
        // that no search stops early at the hole.
        size_t hole = static_cast<size_t>(entry - slots.data());
        for (size_t slot = (hole + 1) & mask(); slots[slot].count != 0; slot = (slot + 1) & mask()) {
            const size_t want = home(slots[slot].id);
            const bool between = hole <= slot ? (hole < want && want <= slot) : (hole < want || want <= slot);
            if (!between) {
                slots[hole] = slots[slot];
                hole = slot;
            }
        }
        slots[hole] = Entry();
        --size;
    }

    void clear()
    {
        slots.clear();
        size = 0;
    }
    size_t count() const { return size; }

private:
    static constexpr size_t kFirstSlots = 8;

    size_t mask() const { return slots.size() - 1; }
    size_t home(unsigned int id) const
    {
        // Fibonacci hashing spreads consecutive serials over the table.
        return static_cast<size_t>((id * 2654435769u) >> shift) & mask();
    }
    Entry& place(unsigned int id, V value, int uses)
    {
        size_t slot = home(id);
        while (slots[slot].count != 0) {
            slot = (slot + 1) & mask();
        }
        slots[slot] = Entry{id, uses, value};
        return slots[slot];
    }
    void grow()
    {
        std::vector<Entry> old;
        old.swap(slots);
        slots.assign(old.empty() ? kFirstSlots : old.size() * 2, Entry());
        shift = 32;
        for (size_t n = slots.size(); n > 1; n >>= 1) {
            --shift;
        }
        for (const Entry& entry : old) {
            if (entry.count != 0) {
                place(entry.id, entry.value, entry.count);
            }
        }
    }

    std::vector<Entry> slots;
    size_t size = 0;
    unsigned int shift = 32;
};
