#pragma once

#include "support/VLLargeBlocks.h"

#include <google/protobuf/arena.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// The records of one template table by id, for the large tables read at
// start-up. The records are protobuf messages made on the table's own
// arena, so that their texts and lists cost no allocation of their own (and
// the readers leave empty texts unset, which costs no room at all); an
// index of ids, kept in ascending order, points at them. A record keeps its
// address until its id is erased or the table cleared, also when a later
// load or assignment replaces its content. The memory of an erased record
// comes back at clear(). Walks go in ascending id order:
//
//     for (const auto& [id, skill] : skills) ...   // skill is a Record*
template <typename Record>
class TemplateTable {
public:
    struct Entry {
        int32_t id;
        Record* record;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Rows going in at the end while a table file is read: out-of-order ids
    // and repeated ones are sorted out once, when the load ends. No lookup
    // of the table is made meanwhile.
    class Load {
    public:
        explicit Load(TemplateTable& table, size_t rows) : table(table), start(table.size())
        {
            table.entries.reserve(start + rows);
        }
        Load(const Load&) = delete;
        Load& operator=(const Load&) = delete;
        ~Load() { table.settle(sorted); }

        // An empty record for the next row: the one the last row left
        // unkept, emptied, or a new one.
        Record& fresh()
        {
            if (unkept == nullptr) {
                unkept = table.make();
            } else {
                unkept->Clear();
            }
            return *unkept;
        }
        // Stores the record fresh() gave last under `id`; a record held
        // under it takes its content when the load ends.
        void keep(int32_t id)
        {
            sorted = sorted && (table.entries.empty() || table.entries.back().id < id);
            table.entries.push_back({id, unkept});
            unkept = nullptr;
        }
        // Takes back every row kept so far, as if the load had not begun;
        // their records' memory comes back at clear().
        void abandon()
        {
            table.entries.resize(start);
            sorted = true;
        }

    private:
        TemplateTable& table;
        const size_t start;
        Record* unkept = nullptr;
        bool sorted = true;
    };

    TemplateTable() = default;
    TemplateTable(TemplateTable&&) noexcept = default;
    TemplateTable& operator=(TemplateTable&&) noexcept = default;

    // The record of `id`, or null.
    Record* find(int32_t id) { return recordOf(entries, id); }
    const Record* find(int32_t id) const { return recordOf(entries, id); }
    size_t count(int32_t id) const { return find(id) != nullptr ? 1 : 0; }
    // The record of `id`; std::out_of_range when there is none.
    Record& at(int32_t id) { return held(find(id)); }
    const Record& at(int32_t id) const { return held(find(id)); }
    // The record of `id`, made empty when there is none.
    Record& operator[](int32_t id)
    {
        auto found = position(entries, id);
        if (found == entries.end() || found->id != id) {
            found = entries.insert(found, {id, make()});
        }
        return *found->record;
    }
    // Whether there was a record of `id`.
    bool erase(int32_t id)
    {
        auto found = position(entries, id);
        if (found == entries.end() || found->id != id) {
            return false;
        }
        entries.erase(found);
        return true;
    }
    void clear()
    {
        entries.clear();
        arena.reset();
    }

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    // The first entry whose id is not below `id`.
    const_iterator lowerBound(int32_t id) const { return position(entries, id); }

private:
    template <typename Entries>
    static auto position(Entries& entries, int32_t id)
    {
        return std::lower_bound(entries.begin(), entries.end(), id,
                                [](const Entry& entry, int32_t key) { return entry.id < key; });
    }

    static Record* recordOf(const std::vector<Entry>& entries, int32_t id)
    {
        auto found = position(entries, id);
        return found != entries.end() && found->id == id ? found->record : nullptr;
    }

    template <typename Found>
    static Found& held(Found* record)
    {
        if (record == nullptr) {
            throw std::out_of_range("TemplateTable::at: no record of that id");
        }
        return *record;
    }

    Record* make()
    {
        if (!arena) {
            // Small blocks for the small tables; a large one grows to blocks
            // of a huge page each, whose memory faults in once per block
            // rather than once per small page as the records fill it.
            google::protobuf::ArenaOptions options;
            options.start_block_size = 1024;
            options.max_block_size = vela::kHugePageBytes;
            options.block_alloc = vela::allocateLargeBlock;
            options.block_dealloc = vela::freeLargeBlock;
            arena = std::make_unique<google::protobuf::Arena>(options);
        }
        return google::protobuf::Arena::CreateMessage<Record>(arena.get());
    }

    // Orders the rows a load added and keeps one record per id: the first
    // one held (whose address callers may keep) with the content of the
    // last one read.
    void settle(bool sorted)
    {
        if (sorted) {
            return;
        }
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        auto kept = entries.begin();
        for (auto run = entries.begin(); run != entries.end();) {
            auto last = run;
            while (last + 1 != entries.end() && (last + 1)->id == run->id) {
                ++last;
            }
            if (last != run) {
                run->record->Swap(last->record);
            }
            *kept++ = *run;
            run = last + 1;
        }
        entries.erase(kept, entries.end());
    }

    std::unique_ptr<google::protobuf::Arena> arena;
    std::vector<Entry> entries;
};
