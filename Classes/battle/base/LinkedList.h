#pragma once

#include "battle/base/IdIndex.h"
#include "cocoa/VLObject.h"

// The battle's ordered list of engine objects. A walk with an iterator
// survives the removal of the item it stands on (it goes on with the removed
// item's former successor) and reaches items appended during the walk; the
// logic clock relies on both. Items are compared by object identity, which
// an index by object id finds in constant time without walking the list
// (the collision world asks it of every body it sees, every refresh).
//
// Items hold their neighbours and content retained; the list holds the head.
// An unlinked item gives up its content and its predecessor but keeps its
// successor retained, so a walk standing on it moves on safely even when the
// successor is removed too; a removed item met by a walk has no content.
//
//     CLinkedListIterator* it = list->beginIter();
//     while (it->nextIter()) {
//         if (VLObject* object = it->getContent()) { ... }
//     }
class CLinkedListItem : public vela::VLObject {
public:
    static CLinkedListItem* create();
    ~CLinkedListItem() override;
    virtual bool init();

    void setContent(vela::VLObject* object);
    vela::VLObject* getContent() const { return content; }
    void setPrevItem(CLinkedListItem* item);
    CLinkedListItem* getPrevItem() const { return prevItem; }
    void setNextItem(CLinkedListItem* item);
    CLinkedListItem* getNextItem() const { return nextItem; }
    // Releases the three references.
    void clear();

private:
    vela::VLObject* content = nullptr;
    CLinkedListItem* prevItem = nullptr;
    CLinkedListItem* nextItem = nullptr;
};

class CLinkedListIterator : public vela::VLObject {
public:
    static CLinkedListIterator* create(CLinkedListItem* item);
    ~CLinkedListIterator() override;
    virtual bool init(CLinkedListItem* item);

    // First call: whether there is a head. Later calls move on; false at the end.
    bool nextIter();
    vela::VLObject* getContent() const;

private:
    CLinkedListItem* current = nullptr;
    bool fresh = true;
};

class CLinkedList : public vela::VLObject {
public:
    static CLinkedList* create();
    ~CLinkedList() override;
    virtual bool init();

    // Appends (duplicates allowed); null is ignored.
    void add(vela::VLObject* object);
    // Unlinks the first item holding the object; nothing when absent.
    void del(vela::VLObject* object);
    bool has(vela::VLObject* object);
    void clear();
    int size() const { return count; }
    CLinkedListIterator* beginIter();
    // The head item, for walks that hold their place themselves (forEachContent).
    CLinkedListItem* firstItem() const { return head; }

private:
    using Index = CIdIndex<CLinkedListItem>;

    // The entry of the first item holding the object, in list order.
    Index::Entry* find(vela::VLObject* object);

    // The first linked item of each content by the content's id, with the
    // number of items holding it.
    Index byId;
    CLinkedListItem* head = nullptr;
    // The last item, so that appending does not walk the list.
    CLinkedListItem* tail = nullptr;
    int count = 0;
};

// Visits every content of the list as a T*, keeping each alive for its visit
// (a visit may remove it, or itself, from the list).
// It walks as an iterator does, holding the item it stands on, without
// making one.
template <typename T, typename F>
void forEachContent(CLinkedList* list, F&& visit)
{
    if (!list) {
        return;
    }
    CLinkedListItem* item = list->firstItem();
    if (item) {
        item->retain();
    }
    while (item) {
        if (vela::VLObject* object = item->getContent()) {
            object->retain();
            visit(static_cast<T*>(object));
            object->release();
        }
        CLinkedListItem* next = item->getNextItem();
        if (next) {
            next->retain();
        }
        item->release();
        item = next;
    }
}
