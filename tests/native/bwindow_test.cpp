/*
 * Tests how several objects share one hidden window and how a clipboard viewer behaves on it.
 * Constructing a member registers it with the fake host, and DispatchSharedMessage then offers a
 * message to the members in turn, with no real window involved. The viewer tests add a fake
 * clipboard chain, which records what is joined, left and passed on, and which can call back into
 * the dispatch while a join or a forward is still running. Members live in the test bodies, so
 * they are gone before the fixture's host and chain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/bwindow.h"
#include "clip/clipvw.h"
#include "support/fakes.h"

namespace mob {
namespace {

using test::FakeClipChain;
using test::FakeHiddenHost;
using test::FakeHwnd;

// One log for all members, as the order between them is what matters; entries are the name and the
// decimal message, so 0x400 from "old" reads "old:1024".
std::vector<std::string> g_seen;

struct Member : TBWindow {
    Member(IHiddenWindowHost& host, std::string name, bool takes)
        : TBWindow(host), name_(std::move(name)), takes_(takes) {}
    LResult WndProc(Hwnd, UInt message, WParam, LParam, bool& handled) override {
        g_seen.push_back(name_ + ":" + std::to_string(message));
        // Only 0x400 can be taken, and only by a member built with takes set; 0x401 therefore
        // passes through everyone.
        handled = takes_ && message == 0x400;
        return handled ? 42 : 0;
    }
    std::string name_;
    bool takes_;
};

class SharedWindowTest : public ::testing::Test {
  protected:
    SharedWindowTest() {
        g_seen.clear();
    }
    LResult result = 0;
    FakeHiddenHost host;
    FakeClipChain chain;
};

TEST_F(SharedWindowTest, MembersAreAskedOldestFirstUntilOneTakesTheMessage) {
    Member older(host, "old", true), younger(host, "young", false);
    EXPECT_EQ(older.Handle, younger.Handle);
    EXPECT_EQ(host.Created, 1);

    EXPECT_TRUE(DispatchSharedMessage(host, older.Handle, 0x400, 0, 0, result));
    EXPECT_EQ(result, 42);
    // The younger member is missing from the log because the dispatch stops at the first taker.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"old:1024"}));

    g_seen.clear();
    EXPECT_FALSE(DispatchSharedMessage(host, older.Handle, 0x401, 0, 0, result))
        << "a message nobody takes goes to the default procedure";
    EXPECT_EQ(g_seen, (std::vector<std::string>{"old:1025", "young:1025"}));
}

TEST_F(SharedWindowTest, TheLastMemberClosesTheWindowAndANewOneGetsANewWindow) {
    Hwnd first;
    {
        Member a(host, "a", false);
        // Kept in a local because the handle is still compared and dispatched to after its member
        // is gone.
        first = a.Handle;
        {
            Member b(host, "b", false);
        }
        EXPECT_TRUE(host.Closed.empty()) << "the younger leaving keeps the window";
        EXPECT_NE(host.Members, nullptr);
    }
    EXPECT_EQ(host.Closed, std::vector<Hwnd>{first});
    EXPECT_EQ(host.Members, nullptr);
    LResult r = 0;
    // With no members left, a message for the closed window finds no taker.
    EXPECT_FALSE(DispatchSharedMessage(host, first, 0x400, 0, 0, r));

    Member c(host, "c", false);
    EXPECT_EQ(host.Created, 2);
    EXPECT_NE(c.Handle, first);
    EXPECT_GT(c.Id, 1) << "ids are never reused";
}

struct Viewer : TClipVw {
    Viewer(IHiddenWindowHost& host, IClipChain& chain) : TClipVw(host, &chain, DeferJoin{}) {
        // Joining can bring a notification at once. It has to wait for this constructor's body:
        // during the base constructor a virtual call would not reach this class's OnClipChange.
        JoinChain();
    }
    void OnClipChange() override {
        ++changes;
        forwardedBeforeChange.push_back(forwardsSoFar ? *forwardsSoFar : 0);
    }
    int changes = 0;
    size_t* forwardsSoFar = nullptr;
    std::vector<size_t> forwardedBeforeChange;
};

TEST_F(SharedWindowTest, ViewerSeesTheJoinNotificationInItsMostDerivedClass) {
    Hwnd previous = FakeHwnd(50);
    chain.First = previous;
    int calls = 0;
    // Sends the notification from inside the join, before the viewer's constructor has finished.
    chain.OnJoin = [&](Hwnd viewer) {
        LResult r = 0;
        DispatchSharedMessage(host, viewer, msg::DrawClipboard, 0, 0, r);
        ++calls;
    };
    Viewer v(host, chain);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(v.changes, 1);
    EXPECT_TRUE(chain.Forwarded.empty()) << "the join notification is not passed on";
    EXPECT_EQ(v.NextViewer, previous);
}

TEST_F(SharedWindowTest, ViewerNotifiesItselfBeforePassingTheChangeOn) {
    Hwnd next = FakeHwnd(60);
    chain.First = next;
    Viewer v(host, chain);
    size_t forwards = 0;
    v.forwardsSoFar = &forwards;
    LResult r = 0;
    EXPECT_FALSE(DispatchSharedMessage(host, v.Handle, msg::DrawClipboard, 0, 0, r))
        << "the change is not taken: later members see it too";
    forwards = chain.Forwarded.size();
    ASSERT_EQ(chain.Forwarded.size(), 1u);
    EXPECT_EQ(chain.Forwarded[0].to, next);
    EXPECT_EQ(chain.Forwarded[0].message, msg::DrawClipboard);
    EXPECT_EQ(v.forwardedBeforeChange, std::vector<size_t>{0});
}

TEST_F(SharedWindowTest, ChainChangesKeepTheChainIntact) {
    Hwnd next = FakeHwnd(60), after = FakeHwnd(61), other = FakeHwnd(62);
    chain.First = next;
    Viewer v(host, chain);
    // Starts at a value neither answer uses, so the 7 and then the 0 must both have been written
    // by the dispatch.
    LResult r = -1;

    // Someone else leaves: passed on unchanged, its answer returned.
    chain.ForwardResult = 7;
    // WParam names the window that leaves and LParam the one after it; only a leaving window equal
    // to NextViewer changes our link.
    EXPECT_TRUE(DispatchSharedMessage(host, v.Handle, msg::ChangeCbChain, reinterpret_cast<WParam>(other),
                                      reinterpret_cast<LParam>(after), r));
    EXPECT_EQ(r, 7);
    ASSERT_EQ(chain.Forwarded.size(), 1u);
    EXPECT_EQ(chain.Forwarded[0].to, next);
    EXPECT_EQ(chain.Forwarded[0].wParam, reinterpret_cast<WParam>(other));
    EXPECT_EQ(v.NextViewer, next);

    // Our next viewer leaves: we link to the one after it, nothing is sent.
    EXPECT_TRUE(DispatchSharedMessage(host, v.Handle, msg::ChangeCbChain, reinterpret_cast<WParam>(next),
                                      reinterpret_cast<LParam>(after), r));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(v.NextViewer, after);
    EXPECT_EQ(chain.Forwarded.size(), 1u);

    // The last one leaves: we are the end of the chain and send nothing further.
    DispatchSharedMessage(host, v.Handle, msg::ChangeCbChain, reinterpret_cast<WParam>(after), 0, r);
    EXPECT_EQ(v.NextViewer, nullptr);
    DispatchSharedMessage(host, v.Handle, msg::DrawClipboard, 0, 0, r);
    EXPECT_EQ(chain.Forwarded.size(), 1u);
}

TEST_F(SharedWindowTest, ViewerLeavesTheChainUnlessItsWindowWasDestroyed) {
    Hwnd next = FakeHwnd(60);
    chain.First = next;
    Hwnd handle;
    {
        Viewer v(host, chain);
        handle = v.Handle;
    }
    ASSERT_EQ(chain.Left.size(), 1u);
    EXPECT_EQ(chain.Left[0], std::make_pair(handle, next));

    chain.Left.clear();
    {
        Viewer v(host, chain);
        LResult r = 0;
        // Once the window is destroyed the handle is cleared, and the destructor then has nothing
        // to take out of the chain.
        DispatchSharedMessage(host, v.Handle, msg::Destroy, 0, 0, r);
        EXPECT_EQ(v.Handle, nullptr);
    }
    EXPECT_TRUE(chain.Left.empty());
}

// ---- told of changes two ways

struct Notice {
    const char* What;
    std::uint32_t Change; // the clipboard's sequence number when it arrives
    UInt Message;
    int Changes;   // OnClipChange calls after it
    size_t Passed; // notifications passed on along the chain after it
};

TEST_F(SharedWindowTest, EachChangeReachesTheViewerOnceWhicheverWayToldFirstAndTheChainGetsAll) {
    std::uint32_t change = 0;
    chain.CurrentChange = [&] { return change; };
    chain.First = FakeHwnd(60);
    Viewer v(host, chain);
    EXPECT_EQ(chain.Listeners, std::vector<Hwnd>{v.Handle}) << "listening besides the chain";
    // Counts are taken from here, so that a notification during the join would not shift them.
    const int joined = v.changes;
    const Notice notices[] = {
        {"the system first", 1, msg::ClipboardUpdate, 1, 0},
        {"then the chain", 1, msg::DrawClipboard, 1, 1},
        {"the chain first", 2, msg::DrawClipboard, 2, 2},
        {"then the system", 2, msg::ClipboardUpdate, 2, 2},
        {"a change the chain swallowed", 3, msg::ClipboardUpdate, 3, 2},
        {"a late notice of it", 3, msg::DrawClipboard, 3, 3},
        {"two changes in a row, one notice", 5, msg::ClipboardUpdate, 4, 3},
    };
    for (const Notice& n : notices) {
        SCOPED_TRACE(n.What);
        // Set before the dispatch, since the viewer compares this number to decide whether the
        // change is new. At 2 the chain's notice raises the count to 2 and the system's adds
        // nothing; the jump from 3 to 5 still adds just one.
        change = n.Change;
        LResult r = 0;
        EXPECT_FALSE(DispatchSharedMessage(host, v.Handle, n.Message, 0, 0, r));
        EXPECT_EQ(v.changes - joined, n.Changes);
        EXPECT_EQ(chain.Forwarded.size(), n.Passed);
    }
}

TEST_F(SharedWindowTest, NoticesThatComeWhileOneIsPassedOnArePassedOnAfterItEachOnceInOrder) {
    std::uint32_t change = 1;
    chain.CurrentChange = [&] { return change; };
    chain.First = FakeHwnd(60);
    Viewer v(host, chain);
    const int joined = v.changes;
    // During a quick run of copies each wait for the next viewer brings the next notice.
    int depth = 0, deepest = 0, more = 3;
    // Runs inside each forward and sends the viewer another notice, three times in all. Forwarding
    // straight away would nest four deep; held back until the current forward returns, the depth
    // stays 1.
    chain.WhileForwarding = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        if (more-- > 0) {
            // Each notice needs a new number, or the viewer would take it for a change already
            // read.
            ++change;
            LResult r = 0;
            DispatchSharedMessage(host, v.Handle, msg::DrawClipboard, 0, 0, r);
        }
        --depth;
    };
    // Moves past the number that was current while the viewer joined, so this first notice counts
    // as a change.
    ++change;
    DispatchSharedMessage(host, v.Handle, msg::DrawClipboard, 0, 0, result);
    EXPECT_EQ(v.changes - joined, 4) << "each notice read as it came";
    EXPECT_EQ(chain.Forwarded.size(), 4u) << "and each passed on";
    EXPECT_EQ(deepest, 1) << "none passed on from inside the wait for another";
    for (const auto& sent : chain.Forwarded)
        EXPECT_EQ(sent.message, msg::DrawClipboard);
}

TEST_F(SharedWindowTest, WithoutSequenceNumbersOnlyTheChainTellsAsBefore) {
    // A sequence number of 0 cannot tell changes apart. The system's notices are then ignored and
    // each chain notice counts, giving 2 calls for the four messages below.
    chain.CurrentChange = [] { return 0u; };
    Viewer v(host, chain);
    const int joined = v.changes;
    LResult r = 0;
    for (int i = 0; i < 2; ++i) {
        DispatchSharedMessage(host, v.Handle, msg::ClipboardUpdate, 0, 0, r);
        DispatchSharedMessage(host, v.Handle, msg::DrawClipboard, 0, 0, r);
    }
    EXPECT_EQ(v.changes - joined, 2);
}

TEST_F(SharedWindowTest, TheViewerStopsListeningWhenItLeavesAndOnlyWhenItListens) {
    {
        Viewer v(host, chain);
        EXPECT_TRUE(v.Listening);
    }
    EXPECT_EQ(chain.StoppedListening, 1);
    EXPECT_TRUE(chain.Listeners.empty());
    EXPECT_EQ(chain.Left.size(), 1u);
    // From here on the fake refuses listeners. The second viewer must still join and leave the
    // chain, but must not stop a listening it never began: the stop count stays 1 while the leaves
    // reach 2.
    chain.ListenRefused = true;
    {
        Viewer v(host, chain);
        EXPECT_FALSE(v.Listening) << "a system without listeners: the chain alone";
    }
    EXPECT_EQ(chain.StoppedListening, 1);
    EXPECT_EQ(chain.Left.size(), 2u);
    EXPECT_EQ(chain.Joined.size(), 2u) << "each viewer joins once";
}

} // namespace
} // namespace mob
