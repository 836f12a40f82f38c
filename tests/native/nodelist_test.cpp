/*
 * Checks the doubly linked list that holds the program's entries: where nodes go in, which one a
 * position or key addresses, and when they are freed. The list owns its nodes, and probe nodes
 * write their key to a shared vector when destroyed, so both the moment and the order of freeing
 * can be compared. After a change the tests read the list through one helper that walks it in both
 * directions, so a link broken on one side is found even if the other still looks right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/nodelist.h"

namespace mob {
namespace {

// A node that reports its destruction, so ownership can be observed.
struct Probe : TSmartNode {
    Probe(int key, std::vector<int>* freed) : freed_(freed) { Key = key; }
    ~Probe() override {
        // The vector is optional. Tests that do not watch the freeing pass none.
        if (freed_) freed_->push_back(Key);
    }
    // Not owned, and written to in the destructor. The vector must therefore outlive the list,
    // which is why the tests declare it first.
    std::vector<int>* freed_;
};

std::unique_ptr<Probe> P(int key, std::vector<int>* freed = nullptr) {
    return std::make_unique<Probe>(key, freed);
}

// Keys from Head along Next, checked against the walk from Tail along Prev and Count.
std::vector<int> Keys(const TBList& list) {
    std::vector<int> forward, backward;
    for (TBNode* p = list.Head; p; p = p->Next) forward.push_back(NodeAt<Probe>(p)->Key);
    // The backward walk inserts each key at the front, so both vectors end up in head-to-tail
    // order and can be compared directly.
    for (TBNode* p = list.Tail; p; p = p->Prev) backward.insert(backward.begin(), NodeAt<Probe>(p)->Key);
    EXPECT_EQ(forward, backward) << "links disagree";
    EXPECT_EQ(static_cast<int>(forward.size()), list.Count);
    if (list.Head) {
        // The outer links must end in null, otherwise a walk would run on past the list.
        EXPECT_EQ(list.Head->Prev, nullptr);
        EXPECT_EQ(list.Tail->Next, nullptr);
    } else {
        EXPECT_EQ(list.Tail, nullptr);
    }
    return forward;
}

void Fill(TSmartList& list, std::initializer_list<int> keys) {
    for (int k : keys) list.Add(P(k));
}

TEST(NodeList, NoneIsRefusedAndChangesNothing) {
    TSmartList list;
    Fill(list, {1, 2});
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_FALSE(list.Insert(nullptr, 0));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2}));
}

TEST(NodeList, InsertPositions) {
    struct Case {
        std::vector<int> start;
        int position;
        std::vector<int> expected;
    };
    // A position names the node that the new one goes in front of: at 2 in {1, 2, 3} the 9 lands
    // before the 3. Positions beyond Count append and do not fail.
    const Case cases[] = {
        {{}, 0, {9}},              // empty list, position 0 appends
        {{}, -1, {9}},             // negative on empty: the only node
        {{}, 5, {9}},
        {{1, 2, 3}, 0, {9, 1, 2, 3}},
        {{1, 2, 3}, -1, {9, 1, 2, 3}}, // negative counts as the front
        {{1, 2, 3}, 2, {1, 2, 9, 3}},
        {{1, 2, 3}, 3, {1, 2, 3, 9}}, // Count appends
        {{1, 2, 3}, 1000, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        TSmartList list;
        for (int k : c.start) list.Add(P(k));
        EXPECT_TRUE(list.Insert(P(9), c.position));
        EXPECT_EQ(Keys(list), c.expected) << "position " << c.position;
    }
}

TEST(NodeList, DeletePositions) {
    struct Case {
        std::vector<int> start;
        int position;
        bool result;
        std::vector<int> expected;
    };
    // Unlike Insert, Delete refuses a position at or beyond Count and leaves the list as it was,
    // since no node stands there.
    const Case cases[] = {
        {{}, 0, false, {}},
        {{}, -1, false, {}},
        {{1, 2, 3}, 3, false, {1, 2, 3}},
        {{1, 2, 3}, 7, false, {1, 2, 3}},
        {{1, 2, 3}, -1, true, {2, 3}}, // at or below 0 addresses the head
        {{1, 2, 3}, 1, true, {1, 3}},
        {{1, 2, 3}, 2, true, {1, 2}},
        {{1}, 0, true, {}},
    };
    for (const Case& c : cases) {
        TSmartList list;
        for (int k : c.start) list.Add(P(k));
        EXPECT_EQ(list.Delete(c.position), c.result) << "position " << c.position;
        EXPECT_EQ(Keys(list), c.expected) << "position " << c.position;
    }
}

TEST(NodeList, RemoveFreesAndRelinks) {
    std::vector<int> freed;
    TSmartList list;
    list.Add(P(1, &freed));
    list.Add(P(2, &freed));
    list.Add(P(3, &freed));
    EXPECT_TRUE(list.Remove(list.Tail));
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2}));
    // The tail must move back to 2. Left on the freed node, it would make the next Add write into
    // freed memory.
    EXPECT_EQ(NodeAt<Probe>(list.Tail)->Key, 2);
    EXPECT_TRUE(list.Remove(list.Head));
    EXPECT_TRUE(list.Remove(list.Head));
    EXPECT_EQ(list.Head, nullptr);
    EXPECT_EQ(list.Count, 0);
    // The nodes are freed one by one as they are removed: first the tail 3, then the heads 1 and
    // 2.
    EXPECT_EQ(freed, (std::vector<int>{3, 1, 2}));
}

TEST(NodeList, ClearAndDestructionFreeEveryNode) {
    std::vector<int> freed;
    {
        TSmartList list;
        list.Clear(); // on an empty list: nothing happens
        list.Add(P(1, &freed));
        list.Add(P(2, &freed));
        list.Clear();
        EXPECT_EQ(Keys(list), std::vector<int>{});
        // Clear frees from the head onwards, and at once, not when the list itself ends.
        EXPECT_EQ(freed, (std::vector<int>{1, 2}));
        list.Add(P(3, &freed)); // usable again
        EXPECT_EQ(Keys(list), std::vector<int>{3});
    }
    // Leaving the block destroys the list, which frees node 3. Nodes 1 and 2 do not appear again,
    // so nothing was freed twice.
    EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));
}

TEST(NodeList, FindReturnsTheMatchNearestTheHead) {
    TSmartList list;
    EXPECT_EQ(list.Find(1), nullptr);
    list.Add(P(5));
    list.Add(P(7));
    list.Add(P(7));
    // The list is 5, 7, 7 and the search stops at the first 7, which is the second node. Comparing
    // pointers tells the two equal keys apart.
    EXPECT_EQ(list.Find(7), list.Head->Next);
    EXPECT_EQ(list.Find(8), nullptr);
}

} // namespace
} // namespace mob
