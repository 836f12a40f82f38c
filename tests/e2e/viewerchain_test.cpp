// The clipboard viewer chain with other programs in it, seen from outside: a viewer that
// joins after Mobrey and swallows every notification does not end the history, and the
// viewers that joined before Mobrey still hear of every change exactly once.
#include "e2e/history_support.h"

namespace mob::e2e {
namespace {

using test::win::ClipboardBlock;
using test::win::ViewerThread;
using Entries = std::vector<std::string>;

class ViewerChainTest : public ViewsTest {
  protected:
    // Copies each text and waits until it is recorded on top.
    void CopyEach(const Entries& texts, Entries& rows) {
        for (const std::string& text : texts) {
            Copy(text);
            if (rows.empty() || rows.front() != text) rows.insert(rows.begin(), text);
            ASSERT_EQ(WaitRows(Views.ClipListBox, rows), rows) << "after copying " << text;
        }
    }
    std::string ClipboardText() {
        std::optional<std::string> block = ClipboardBlock(Writer.Wnd(), CF_TEXT);
        return block ? block->substr(0, block->find('\0')) : "<no text>";
    }
};

TEST_F(ViewerChainTest, AViewerThatJoinsAfterItAndSwallowsEveryNoticeDoesNotEndTheHistory) {
    Mobrey& m = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);
    ViewerThread swallower(ViewerThread::Mode::Answering, [](HWND, HWND, WPARAM, LPARAM) {});
    ASSERT_EQ(swallower.Next(), m.SharedWindow());
    ASSERT_EQ(GetClipboardViewer(), swallower.Wnd());

    Entries rows;
    ASSERT_NO_FATAL_FAILURE(CopyEach({"one", "two", "three", "three"}, rows));
    ASSERT_TRUE(CopyOutRow(m.Form(), Views.ClipListBox, 2)) << "nothing was copied";
    EXPECT_EQ(ClipboardText(), "one");
    Settle();
    EXPECT_EQ(Rows(Views.ClipListBox), rows) << "the program's own copy went into the history";
    ASSERT_NO_FATAL_FAILURE(CopyEach({"four"}, rows));
    EXPECT_TRUE(PumpUntil([&] { return swallower.Draws() >= 6; }))
        << "the swallower was not told of every change";

    ASSERT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"four", "three", "two", "one"}));
    EXPECT_EQ(swallower.Next(), nullptr) << "Mobrey left the chain as it should";
}

TEST_F(ViewerChainTest, ViewersThatJoinedBeforeItHearOfEachChangeExactlyOnce) {
    ViewerThread below;
    Mobrey& m = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);
    ASSERT_EQ(GetClipboardViewer(), m.SharedWindow());
    const int heard = below.Draws();

    Entries rows;
    ASSERT_NO_FATAL_FAILURE(CopyEach({"one", "two", "three"}, rows));
    // Mobrey hears of its own copy both from the chain and from the system: it is passed
    // over once, and the viewer below hears of it once.
    ASSERT_TRUE(CopyOutRow(m.Form(), Views.ClipListBox, 2)) << "nothing was copied";
    Settle();
    EXPECT_EQ(below.Draws(), heard + 4);
    EXPECT_EQ(Rows(Views.ClipListBox), rows) << "the program's own copy went into the history";
    ASSERT_NO_FATAL_FAILURE(CopyEach({"four"}, rows));
    Settle();
    EXPECT_EQ(below.Draws(), heard + 5);
    ASSERT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile({"four", "three", "two", "one"}));
}

} // namespace
} // namespace mob::e2e
