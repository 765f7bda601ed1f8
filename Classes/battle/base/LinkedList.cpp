#include "battle/base/LinkedList.h"

using vela::VLObject;

namespace {
template <typename T>
T* createInitialized(T* object, bool ok)
{
    if (!ok) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}
}  // namespace

// ---- CLinkedListItem ----

CLinkedListItem* CLinkedListItem::create()
{
    auto* item = new CLinkedListItem();
    return createInitialized(item, item->init());
}

CLinkedListItem::~CLinkedListItem()
{
    clear();
}

bool CLinkedListItem::init()
{
    clear();
    return true;
}

void CLinkedListItem::setContent(VLObject* object)
{
    vela::vlSetRetained(content, object);
}

void CLinkedListItem::setPrevItem(CLinkedListItem* item)
{
    vela::vlSetRetained(prevItem, item);
}

void CLinkedListItem::setNextItem(CLinkedListItem* item)
{
    vela::vlSetRetained(nextItem, item);
}

void CLinkedListItem::clear()
{
    // Each pointer is released once: the fields stay readable but no longer
    // own anything, so a second clear must not release them again.
    VLObject* objects[] = {content, prevItem, nextItem};
    content = nullptr;
    prevItem = nullptr;
    nextItem = nullptr;
    for (VLObject* object : objects) {
        if (object) {
            object->release();
        }
    }
}

// ---- CLinkedListIterator ----

CLinkedListIterator* CLinkedListIterator::create(CLinkedListItem* item)
{
    auto* iterator = new CLinkedListIterator();
    return createInitialized(iterator, iterator->init(item));
}

CLinkedListIterator::~CLinkedListIterator()
{
    vela::vlSetRetained(current, static_cast<CLinkedListItem*>(nullptr));
}

bool CLinkedListIterator::init(CLinkedListItem* item)
{
    vela::vlSetRetained(current, item);
    fresh = true;
    return true;
}

bool CLinkedListIterator::nextIter()
{
    if (fresh) {
        fresh = false;
        return current != nullptr;
    }
    if (!current) {
        return false;
    }
    vela::vlSetRetained(current, current->getNextItem());
    return current != nullptr;
}

VLObject* CLinkedListIterator::getContent() const
{
    return current ? current->getContent() : nullptr;
}

// ---- CLinkedList ----

CLinkedList* CLinkedList::create()
{
    auto* list = new CLinkedList();
    return createInitialized(list, list->init());
}

CLinkedList::~CLinkedList()
{
    clear();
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
    // Not autoreleased: its first reference becomes its predecessor's (or the head's).
    auto* item = new CLinkedListItem();
    item->setContent(object);
    if (tail) {
        item->setPrevItem(tail);
        tail->setNextItem(item);
        item->release();
    } else {
        head = item;
    }
    tail = item;
    byId.add(object->uniqueId, item);
    ++count;
}

CLinkedList::Index::Entry* CLinkedList::find(VLObject* object)
{
    return object == nullptr ? nullptr : byId.find(object->uniqueId);
}

void CLinkedList::del(VLObject* object)
{
    Index::Entry* found = find(object);
    if (found == nullptr) {
        return;
    }
    CLinkedListItem* item = found->value;
    if (found->count > 1) {
        // The next item holding the same object becomes the first.
        CLinkedListItem* next = item->getNextItem();
        while (next->getContent() != object) {
            next = next->getNextItem();
        }
        found->value = next;
        --found->count;
    } else {
        byId.remove(object->uniqueId);
    }
    item->retain();  // its neighbours let go of it below
    CLinkedListItem* prev = item->getPrevItem();
    CLinkedListItem* next = item->getNextItem();
    if (prev) {
        prev->setNextItem(next);
    } else {
        vela::vlSetRetained(head, next);
    }
    if (next) {
        next->setPrevItem(prev);
    } else {
        tail = prev;
    }
    item->setContent(nullptr);
    item->setPrevItem(nullptr);
    --count;
    item->release();
}

bool CLinkedList::has(VLObject* object)
{
    return find(object) != nullptr;
}

void CLinkedList::clear()
{
    // Unlink every item so that the two-way references leave no cycles.
    CLinkedListItem* item = head;
    if (item) {
        item->retain();
    }
    vela::vlSetRetained(head, static_cast<CLinkedListItem*>(nullptr));
    while (item) {
        CLinkedListItem* next = item->getNextItem();
        if (next) {
            next->retain();
        }
        item->clear();
        item->release();
        item = next;
    }
    tail = nullptr;
    byId.clear();
    count = 0;
}

CLinkedListIterator* CLinkedList::beginIter()
{
    return CLinkedListIterator::create(head);
}
