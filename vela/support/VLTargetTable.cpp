#include "support/VLTargetTable.h"

#include "cocoa/VLArrayStorage.h"
#include "cocoa/VLObject.h"

#include <uthash.h>

namespace vela {

// The hash link stays out of the header; the hash's own order is the walk order.
struct VLTargetTable::Node : VLTargetRow {
    UT_hash_handle hh;
};

VLTargetTable::~VLTargetTable()
{
    clear();
}

VLTargetRow* VLTargetTable::find(const VLObject* target) const
{
    Node* node = nullptr;
    HASH_FIND_PTR(nodes, &target, node);
    return node;
}

VLTargetRow* VLTargetTable::findOrAdd(VLObject* target, bool paused)
{
    if (VLTargetRow* row = find(target)) {
        return row;
    }
    Node* node = new Node();
    node->target = target;
    node->items = vlArrayNew(4);
    node->paused = paused;
    target->retain();
    HASH_ADD_PTR(nodes, target, node);
    return node;
}

void VLTargetTable::append(VLTargetRow* row, VLObject* item)
{
    vlArrayAppendObjectWithResize(row->items, item);
}

void VLTargetTable::salvageCurrentItem()
{
    if (!currentItemRemoved) {
        currentItem->retain();
        currentItemRemoved = true;
    }
}

void VLTargetTable::removeAt(VLTargetRow* row, unsigned int index)
{
    bool inWalk = row == current;
    if (inWalk && row->items->items[index] == currentItem) {
        salvageCurrentItem();
    }
    vlArrayRemoveObjectAtIndex(row->items, index, true);
    // The items behind the gap slide down, and so does the next one to run.
    if (inWalk && index < nextIndex) {
        --nextIndex;
    }
    deleteIfEmpty(row);
}

void VLTargetTable::removeAll(VLTargetRow* row)
{
    if (row == current && currentItem) {
        salvageCurrentItem();
    }
    vlArrayRemoveAllObjects(row->items);
    deleteIfEmpty(row);
}

void VLTargetTable::clear()
{
    forEachRow([this](VLTargetRow* row) { removeAll(row); });
}

void VLTargetTable::deleteIfEmpty(VLTargetRow* row)
{
    if (row->items->count == 0 && row != current) {
        deleteRow(static_cast<Node*>(row));
    }
}

void VLTargetTable::deleteRow(Node* node)
{
    VLObject* target = node->target;
    vlArrayFree(node->items);
    HASH_DEL(nodes, node);
    delete node;
    // Last: the target's destructor may call back into the table's owner.
    target->release();
}

void VLTargetTable::walkRows(void (*step)(const void*, VLObject*), const void* callable)
{
    for (Node* node = nodes; node;) {
        current = node;
        if (!node->paused) {
            // The bound is re-read: items appended during the pass run in it.
            for (nextIndex = 0; nextIndex < node->items->count;) {
                currentItem = node->items->items[nextIndex++];
                currentItemRemoved = false;
                step(callable, currentItem);
                if (currentItemRemoved) {
                    currentItem->release();
                }
                currentItem = nullptr;
            }
        }
        // Read after the pass: rows added or deleted by it are accounted for.
        Node* next = static_cast<Node*>(node->hh.next);
        current = nullptr;
        deleteIfEmpty(node);
        node = next;
    }
}

void VLTargetTable::eachRow(void (*visit)(const void*, VLTargetRow*), const void* callable)
{
    for (Node* node = nodes; node;) {
        Node* next = static_cast<Node*>(node->hh.next);
        visit(callable, node);
        node = next;
    }
}

}  // namespace vela
