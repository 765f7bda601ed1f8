#pragma once

#include "battle/utils/algorithm/Node.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The heap of the shortest-path search, with a placeholder at index 0:
// entries of one 64-bit key and a node, four to a cache line, and no
// positions written into the nodes as entries move. A lowered node gets a
// second entry instead of moving its first: the new one, of a smaller key,
// leaves first, and the older ones of a node that has left are dropped as
// they come to the top.
//
// The heap works in storage it borrows, kept from search to search, and
// holds only a pointer into it and counts, all its work inline: a search
// that keeps it as a local keeps them in registers, where a heap the search
// reached through a pointer would be read back after every write into a
// node, which may, for all the compiler knows, have changed it.
class KeyHeap {
public:
    struct Entry {
        uint64_t key = 0;
        ANode* node = nullptr;
    };
    // Greater than any entry's key, the bits of a double not negative nor
    // infinite.
    static constexpr uint64_t kNoKey = UINT64_MAX;
    // The storage, by cache lines: the two children a pop compares, at an
    // even index, share one.
    static constexpr size_t kLineEntries = 4;
    struct alignas(64) Line {
        Entry entries[kLineEntries];
    };

    // Empty, over the storage, whose size is its room.
    explicit KeyHeap(std::vector<Line>& storage);

    [[gnu::always_inline]] void ins(const Entry& entry)
    {
        if (++last == room) {
            enlarge();
        }
        siftUp(last, entry);
    }
    // The top leaves; the hole walks down to a leaf by the smaller child and
    // the last entry comes up from there: one comparison a level on the way
    // down, and the last entry, a leaf's, seldom rises far.
    [[gnu::always_inline]] void popTop()
    {
        const Entry tail = items[last--];
        if (last == 0) {
            items[1].key = kNoKey;
            return;
        }
        size_t k = 1;
        for (size_t child = 2; child < last; child = 2 * k) {
            child += static_cast<size_t>(items[child + 1].key < items[child].key);
            items[k] = items[child];
            k = child;
        }
        if (2 * k == last) {
            items[k] = items[last];
            k = last;
        }
        siftUp(k, tail);
    }
    // Of a heap not empty.
    const Entry& top() const { return items[1]; }
    // The top's key, kNoKey when the heap is empty.
    uint64_t topKey() const { return items[1].key; }

private:
    // The placeholder's key, 0, is no key's better: the walk up stops at
    // the top without a test of its own.
    [[gnu::always_inline]] void siftUp(size_t k, const Entry& entry)
    {
        while (entry.key < items[k / 2].key) {
            items[k] = items[k / 2];
            k /= 2;
        }
        items[k] = entry;
    }
    // Doubles the room: out of line, taking the storage alone, so that the
    // heap itself stays the search's local.
    [[gnu::always_inline]] void enlarge()
    {
        doubled(*storage);
        items = storage->front().entries;
        room = kLineEntries * storage->size();
    }
    static void doubled(std::vector<Line>& storage);

    std::vector<Line>* storage;
    Entry* items;
    size_t room;
    size_t last = 0;  // the index of the last entry: 0 when empty
};

// The open list of the shortest-path search: the key heap, and beside it
// the one node that leaves first of those opened since the last pop, held
// out of the heap. A search often goes on from a node it has just opened;
// that node then leaves without a walk up or down the heap. Held or in the
// heap, a node leaves in order of f, and of equal f, if told to, of h; of
// a held node and the heap's top that tie, the held one leaves first.
// A node's heapIndex is not 0 while it is open, 0 once it has left.
// Inline whole, for the search keeps it as a local (see KeyHeap).
class HeldOpenList {
public:
    // Empty, over the heap's storage.
    HeldOpenList(std::vector<KeyHeap::Line>& storage, bool onH) : heap(storage), tiesOnH(onH) {}

    // A node opened, or one open whose f has dropped to `f` (`lowered`).
    [[gnu::always_inline]] void put(ANode* node, double f, double h, bool lowered)
    {
        // A lowered node's older entry, in the heap or the held one going
        // there below, stays behind, to be dropped once the node has left.
        openNodes += static_cast<size_t>(!lowered);
        node->heapIndex = kOpen;
        const KeyHeap::Entry entry{keyOf(f, h), node};
        if (entry.key >= held.key) {
            heap.ins(entry);
            return;
        }
        if (held.node) {
            heap.ins(held);
        }
        held = entry;
    }
    void ins(ANode* node, double f, double h) { put(node, f, h, false); }
    void lowered(ANode* node, double f, double h) { put(node, f, h, true); }
    [[gnu::always_inline]] ANode* pop()
    {
        ANode* node;
        for (;;) {
            // With none held, or the heap empty, the key of none decides.
            if (held.key <= heap.topKey()) {
                node = held.node;
                held = kNoneHeld;
                break;
            }
            node = heap.top().node;
            heap.popTop();
            // Dropped here, where the search reads the node it takes anyway:
            // an older entry of a node that has left.
            if (node->heapIndex != 0) {
                break;
            }
        }
        node->heapIndex = 0;
        --openNodes;
        return node;
    }
    bool isEmpty() const { return openNodes == 0; }

private:
    // No node, of no key: a put's entry takes its place, a pop the heap's top.
    static constexpr KeyHeap::Entry kNoneHeld = {KeyHeap::kNoKey, nullptr};
    // The heap index of an open node, held or in the heap.
    static constexpr uint32_t kOpen = 1;

    // f's bits, and with ties on h their last 16 give way to the tail,
    // h's leading bits as a float: keys order as f does, and equal f as h
    // does. What f so loses, a part in 2^36 of it, is far less than two
    // paths' costs, sums of whole and diagonal steps, can differ by on a
    // battle's grid, so the search still takes the shortest. f and h are
    // never negative, so their bits order as the numbers do.
    uint64_t keyOf(double f, double h) const
    {
        uint64_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        if (!tiesOnH) {
            return bits;
        }
        const float hFloat = static_cast<float>(h);
        uint32_t hBits;
        std::memcpy(&hBits, &hFloat, sizeof hBits);
        return (bits & ~uint64_t{0xffff}) | (hBits >> 15);
    }

    KeyHeap heap;
    KeyHeap::Entry held = kNoneHeld;
    // Open nodes: the heap may also hold older entries of nodes lowered.
    size_t openNodes = 0;
    bool tiesOnH;
};
