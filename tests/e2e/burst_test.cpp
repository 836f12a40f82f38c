// Copies in quick succession from another program: while a thousand copies come as fast as
// they can, the program answers every message at once, records nothing twice and nothing
// out of order, and keeps at least as many of the texts as a bare viewer that reads once per
// notice; at a person's pace it keeps them all.
#include <algorithm>
#include <mutex>
#include <set>

#include "e2e/history_support.h"
#include "e2e/pinger_support.h"

namespace mob::e2e {
namespace {

using test::win::ViewerThread;

constexpr int Copies = 1000;

std::string BurstText(int i) {
    return "burst " + std::to_string(10000 + i).substr(1);
}

// Another program in a thread of its own: it copies the texts one after another, pausing
// between them, and opens the clipboard again at once whenever somebody else has it. Its
// window answers messages throughout, as the clipboard owner's must.
class CopierThread {
  public:
    CopierThread(int count, DWORD pauseMs) : count_(count), pauseMs_(pauseMs) {
        thread_ = CreateThread(nullptr, 0, &CopierThread::Main, this, 0, nullptr);
    }
    ~CopierThread() {
        test::win::WaitPumping(thread_, 120000);
        CloseHandle(thread_);
    }
    CopierThread(const CopierThread&) = delete;
    CopierThread& operator=(const CopierThread&) = delete;
    bool Done() const { return WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0; }
    int Copied() const { return copied_.load(); }

  private:
    static DWORD WINAPI Main(void* self) {
        static_cast<CopierThread*>(self)->Run();
        return 0;
    }
    void Run() {
        test::win::TestWindow wnd;
        for (int i = 0; i < count_; ++i) {
            const std::string text = BurstText(i);
            // Its window answers while it waits: the system asks the clipboard's owner
            // about its content, as a reader opens it.
            while (!OpenClipboard(wnd.Wnd()))
                test::win::PumpPending();
            EmptyClipboard();
            if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
                memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
                GlobalUnlock(block);
                if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
            }
            CloseClipboard();
            ++copied_;
            test::win::PumpPending();
            if (pauseMs_) WaitAnswering(pauseMs_);
        }
    }
    static void WaitAnswering(DWORD ms) {
        const DWORD start = GetTickCount();
        for (DWORD passed = 0; passed < ms; passed = GetTickCount() - start) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - passed, QS_ALLINPUT);
            test::win::PumpPending();
        }
    }
    int count_;
    DWORD pauseMs_;
    std::atomic<int> copied_{0};
    HANDLE thread_ = nullptr;
};

// Where each row stands among the copied texts; -1 for one that was never copied.
std::vector<int> CopyIndexes(const std::vector<std::string>& rows) {
    std::vector<int> indexes;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        int found = -1;
        for (int i = 0; i < Copies && found < 0; ++i)
            if (*it == BurstText(i)) found = i;
        indexes.push_back(found);
    }
    return indexes;
}

class BurstTest : public ViewsTest {
  protected:
    // Room for every copy in the history.
    Mobrey& StartWithRoom() {
        EXPECT_TRUE(Store(ClipOptionKeyPath, L"MaxCount", REG_DWORD, DwordBytes(2 * Copies)));
        return StartReady();
    }

    // Waits until the copier is done and the history has stopped growing.
    std::vector<std::string> RowsAfter(CopierThread& copier) {
        EXPECT_TRUE(PumpUntil([&] { return copier.Done(); }, 120000)) << "the copies took long";
        std::vector<std::string> rows, last;
        PumpUntil([&] {
            last = rows;
            Settle(500);
            rows = Rows(Views.ClipListBox).value_or(std::vector<std::string>{});
            return !rows.empty() && rows == last;
        });
        return rows;
    }
};

TEST_F(BurstTest, DuringAThousandCopiesAsFastAsTheyComeItAnswersAtOnceAndKeepsTheirOrder) {
    Mobrey& m = StartWithRoom();
    ASSERT_NE(Views.ClipListBox, nullptr);
    // Joined after the program, this viewer is the first the system tells of each change;
    // it reads the clipboard once per notice, as the least a viewer can do, and passes the
    // notice on.
    std::mutex mutex;
    std::set<std::string> bareReads;
    int bareMisses = 0;
    ViewerThread bare(ViewerThread::Mode::Answering, [&](HWND wnd, HWND next, WPARAM w, LPARAM l) {
        if (OpenClipboard(wnd)) {
            std::string text;
            if (HANDLE data = GetClipboardData(CF_TEXT)) {
                if (const char* p = static_cast<const char*>(GlobalLock(data))) {
                    text = p;
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
            std::lock_guard<std::mutex> lock(mutex);
            if (text.rfind("burst ", 0) == 0) bareReads.insert(text);
        } else {
            std::lock_guard<std::mutex> lock(mutex);
            ++bareMisses;
        }
        DWORD_PTR ignored = 0;
        if (next) SendMessageTimeoutW(next, WM_DRAWCLIPBOARD, w, l, SMTO_ABORTIFHUNG, 5000, &ignored);
    });
    ASSERT_EQ(bare.Next(), m.SharedWindow());

    PingerThread pinger(m.Form());
    std::vector<std::string> rows;
    {
        CopierThread copier(Copies, 0);
        rows = RowsAfter(copier);
    }
    pinger.Stop();

    std::lock_guard<std::mutex> lock(mutex);
    const size_t bareKept = bareReads.size();
    RecordProperty("rows", static_cast<int>(rows.size()));
    RecordProperty("bare_viewer_texts", static_cast<int>(bareKept));
    RecordProperty("worst_answer_us", static_cast<int>(pinger.WorstMs() * 1000));
    std::printf("kept %zu of %d texts, the bare viewer %zu (%d notices it could not read); "
                "worst answer %.1f ms over %d pings\n",
                rows.size(), Copies, bareKept, bareMisses, pinger.WorstMs(), pinger.Pings());

    EXPECT_EQ(pinger.Unanswered(), 0);
    EXPECT_GT(pinger.Pings(), 10) << "the burst was over before it was measured";
    EXPECT_LE(pinger.WorstMs(), 50.0) << "a message waited for the answer";
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), BurstText(Copies - 1)) << "the last copy is the newest entry";
    const std::vector<int> indexes = CopyIndexes(rows);
    EXPECT_EQ(std::count(indexes.begin(), indexes.end(), -1), 0) << "a row that was not copied";
    EXPECT_TRUE(std::adjacent_find(indexes.begin(), indexes.end(), std::greater_equal<int>()) ==
                indexes.end())
        << "a text recorded twice or out of order";
    EXPECT_GE(rows.size(), bareKept) << "fewer texts than a viewer that reads once per notice";
    ASSERT_EQ(m.Close(), 0u);
}

TEST_F(BurstTest, AThousandCopiesAtAPersonsPaceAreAllRecordedInOrder) {
    Mobrey& m = StartWithRoom();
    ASSERT_NE(Views.ClipListBox, nullptr);
    std::vector<std::string> rows;
    {
        CopierThread copier(Copies, 20);
        rows = RowsAfter(copier);
    }
    std::vector<std::string> expected;
    for (int i = Copies - 1; i >= 0; --i)
        expected.push_back(BurstText(i));
    EXPECT_EQ(rows.size(), expected.size());
    EXPECT_TRUE(rows == expected) << "the first row that differs: "
                                  << std::distance(rows.begin(), std::mismatch(rows.begin(), rows.end(),
                                                                               expected.begin(),
                                                                               expected.end())
                                                                     .first);
    ASSERT_EQ(m.Close(), 0u);
}

} // namespace
} // namespace mob::e2e
