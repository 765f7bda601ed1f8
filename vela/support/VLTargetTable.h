#pragma once

#include <type_traits>

namespace vela {

class VLObject;
struct _vlArray;

// One target's row: the target and its items, both retained by the table.
// Read them freely; change them only through the table.
struct VLTargetRow {
    VLObject* target = nullptr;
    _vlArray* items = nullptr;  // in the order they were appended, never empty outside a walk
    bool paused = false;
};

// Items grouped by target, walked once per frame by a callback that may change
// the table while it runs. The scheduler keeps each target's timers in one,
// the action manager each node's actions.
//
// walk(step) visits the rows in the order their targets got them and, in each
// row not paused when its turn comes, calls step(item) for every item in
// order. A step may append and remove items of any row, itself included:
// - The current item removed: it stays alive until its step returns and is
//   released then; isCurrentItemRemoved() tells the step so.
// - An earlier item of the current row removed: the walk steps back with the
//   items, so the one that slid into the gap is neither skipped nor repeated.
//   A later one removed simply does not run.
// - An item appended to the current row: runs in this pass.
// - The current row emptied: it keeps its place until its pass ends and is
//   deleted then if still empty. Emptying does not move the walk, so items
//   appended afterwards run in this pass only from the next position on.
// - An earlier or a later row emptied: deleted at once and its target
//   released; a later one is not visited.
// - A row added, or a deleted one added again: it goes to the end, so it is
//   visited in this pass.
// Outside a walk an emptied row is deleted at once. One walk at a time.
//
//     VLTargetRow* row = table.findOrAdd(node, false);
//     table.append(row, action);
//     table.walk([&](VLObject* item) { static_cast<VLAction*>(item)->step(dt); });
class VLTargetTable {
public:
    VLTargetTable() = default;
    ~VLTargetTable();
    VLTargetTable(const VLTargetTable&) = delete;
    VLTargetTable& operator=(const VLTargetTable&) = delete;

    VLTargetRow* find(const VLObject* target) const;
    // A new row goes at the end with the given paused flag; an existing one keeps its own.
    VLTargetRow* findOrAdd(VLObject* target, bool paused);

    void append(VLTargetRow* row, VLObject* item);
    void removeAt(VLTargetRow* row, unsigned int index);
    void removeAll(VLTargetRow* row);
    // removeAll on every row, in order.
    void clear();

    template <typename Step>
    void walk(Step&& step)
    {
        walkRows(&call<std::remove_reference_t<Step>, VLObject*>, &step);
    }
    bool isCurrentItemRemoved() const { return currentItemRemoved; }

    // Visits each row in order; the visit may remove the row it is given.
    template <typename Visit>
    void forEachRow(Visit&& visit)
    {
        eachRow(&call<std::remove_reference_t<Visit>, VLTargetRow*>, &visit);
    }

private:
    struct Node;

    // The templates hand their callable to the loops below through this.
    template <typename Callable, typename Arg>
    static void call(const void* callable, Arg arg)
    {
        (*static_cast<const Callable*>(callable))(arg);
    }
    void walkRows(void (*step)(const void*, VLObject*), const void* callable);
    void eachRow(void (*visit)(const void*, VLTargetRow*), const void* callable);

    void salvageCurrentItem();
    void deleteIfEmpty(VLTargetRow* row);
    void deleteRow(Node* node);

    Node* nodes = nullptr;
    Node* current = nullptr;  // the row being walked
    VLObject* currentItem = nullptr;
    bool currentItemRemoved = false;
    unsigned int nextIndex = 0;  // in the current row, the index of the item after currentItem
};

}  // namespace vela
