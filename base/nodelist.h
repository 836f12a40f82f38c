// The owning doubly linked lists from which every collection of the program derives.
// A node handed to Insert or Add belongs to the list from then on; Remove, Delete, Clear
// and the list's destruction free it. The links are public: callers walk Head..Next and
// Tail..Prev directly, but only the operations below change them.
#pragma once

#include <cstdint>
#include <memory>

namespace mob {

class TBNode {
  public:
    TBNode() = default;
    TBNode(const TBNode&) = delete;
    TBNode& operator=(const TBNode&) = delete;
    virtual ~TBNode() = default;

    TBNode* Prev = nullptr;
    TBNode* Next = nullptr;
};

class TBList {
  public:
    TBList() = default;
    TBList(const TBList&) = delete;
    TBList& operator=(const TBList&) = delete;
    virtual ~TBList() { Clear(); }

    // Puts the node at the position, so that it is found there afterwards: a negative
    // position counts as the front, any position from Count up appends.
    bool Insert(std::unique_ptr<TBNode> node, std::int32_t position);
    bool Add(std::unique_ptr<TBNode> node);
    // Frees the node at the position; a position of 0 or below addresses the head.
    bool Delete(std::int32_t position);
    // Unlinks and frees a node of this list (membership is the caller's promise).
    bool Remove(TBNode* node);
    void Clear();

    TBNode* Head = nullptr;
    TBNode* Tail = nullptr;
    std::int32_t Count = 0;
};

class TSmartNode : public TBNode {
  public:
    std::int32_t Key = 0;
};

class TSmartList : public TBList {
  public:
    // The first node from the head whose Key equals the key, or none.
    TSmartNode* Find(std::int32_t key) const;
};

// Typed walks for the derived lists, whose nodes are all of one derived kind.
template <class Node> Node* NodeAt(TBNode* node) { return static_cast<Node*>(node); }

} // namespace mob
