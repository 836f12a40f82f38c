/*
 * Links nodes into a doubly linked list and frees them again, with Head, Tail and Count changed
 * together so that walks from either end agree. Add and Insert take the node out of its
 * unique_ptr, and from then on Remove or Clear deletes it; Delete only finds the node for Remove.
 */
#include "base/nodelist.h"

namespace mob {

bool TBList::Add(std::unique_ptr<TBNode> owned) {
    if (!owned) return false;
    TBNode* node = owned.release();
    node->Next = nullptr;
    node->Prev = Tail;
    if (Tail)
        Tail->Next = node;
    else
        Head = node;
    Tail = node;
    ++Count;
    return true;
}

bool TBList::Insert(std::unique_ptr<TBNode> owned, std::int32_t position) {
    if (!owned) return false;
    // With Count 3, position 2 goes before the last node and 3 or more appends. An empty list
    // sends position 0 here too.
    if (position > Count - 1) return Add(std::move(owned));
    TBNode* node = owned.release();
    TBNode* q = Head;
    if (position > 0) {
        // position is at most Count - 1 here, so q does not run off the end.
        for (std::int32_t i = 0; i < position; ++i) q = q->Next;
    } else {
        Head = node;
    }
    node->Next = q;
    if (q) {
        node->Prev = q->Prev;
        if (q->Prev) q->Prev->Next = node;
        q->Prev = node;
    } else {
        // Only a negative position on an empty list gets here.
        node->Prev = nullptr;
        Head = node;
        Tail = node;
    }
    ++Count;
    return true;
}

bool TBList::Delete(std::int32_t position) {
    if (position > Count - 1) return false;
    TBNode* p = Head;
    for (std::int32_t i = 0; i < position && p; ++i) p = p->Next;
    return Remove(p);
}

bool TBList::Remove(TBNode* node) {
    if (!node) return false;
    if (node->Prev)
        node->Prev->Next = node->Next;
    else
        Head = node->Next;
    if (node->Next)
        node->Next->Prev = node->Prev;
    else
        Tail = node->Prev;
    // Last, because the neighbours are linked through the node's own Prev and Next.
    delete node;
    --Count;
    return true;
}

void TBList::Clear() {
    TBNode* p = Head;
    while (p) {
        // Read before the delete frees p.
        TBNode* next = p->Next;
        delete p;
        p = next;
    }
    Count = 0;
    Head = nullptr;
    Tail = nullptr;
}

TSmartNode* TSmartList::Find(std::int32_t key) const {
    for (TBNode* p = Head; p; p = p->Next) {
        auto* node = static_cast<TSmartNode*>(p);
        if (node->Key == key) return node;
    }
    return nullptr;
}

} // namespace mob
