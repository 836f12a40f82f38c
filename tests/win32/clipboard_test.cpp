// TWinClipText against the real clipboard: what another program reads after SetText, what
// GetText makes of what another program put there (with the exact text of a Unicode
// program's copy that code page 932 cannot hold), the marks of private copies, and a
// clipboard that somebody else holds open for a moment, which no read or write waits for:
// the history's look is made again from the hidden window's timer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "clip/clipvw.h"
#include "clip/win32/wincase.h"
#include "clip/win32/winclip.h"
#include "support/printers.h"
#include "base/win32/wintext.h"
#include "win32/testwin.h"

namespace mob {
namespace {

using test::win::ClipboardBlock;
using test::win::ClipboardUnicodeText;
using test::win::ClipData;
using test::win::CopyText;
using test::win::PutOnClipboard;
using test::win::TestWindow;

class WinClipTextTest : public ::testing::Test {
  protected:
    // The program's window, and one of "another program" that copies and reads.
    TestWindow Own;
    TestWindow Other;
    win::TWinAnsiCase CodePage;
    win::TWinClipText Clip{Own.Wnd(), CodePage};

    TClipEntry Get() {
        TClipEntry text("not read", u"not read");
        Clip.GetText(text);
        return text;
    }
};

std::string Dword(std::uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string UnicodeBlock(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.c_str()),
                       (text.size() + 1) * sizeof(wchar_t));
}

// What a program that reads only CF_TEXT gets: the bytes up to the first 0.
std::string AnsiProgramReads(HWND wnd) {
    std::optional<std::string> block = ClipboardBlock(wnd, CF_TEXT);
    if (!block) return "<no CF_TEXT>";
    return block->substr(0, block->find('\0'));
}

TEST_F(WinClipTextTest, AUnicodeCopyKeepsItsExactTextWhenCodePage932CannotHoldIt) {
    struct Case {
        const char* Name;
        const wchar_t* Text;
        bool Outside; // a character of it is not in the code page
    };
    const Case cases[] = {
        {"ASCII", L"plain text\r\n\tline 2", false},
        {"Japanese", L"\u65e5\u672c\u8a9e \uff71\uff72 \u2015 \uff5e", false},
        {"an accented letter, best fit without a trace", L"caf\u00e9", true},
        {"an umlaut", L"\u00fcber", true},
        {"the yen sign", L"\u00a5100", true},
        {"an em dash", L"a\u2014b", true},
        {"the wave dash that looks like the page's tilde", L"\u301c", true},
        {"an emoji", L"\U0001F600", true},
        {"Korean", L"\ud55c\uad6d\uc5b4", true},
        {"a character outside the basic plane", L"\U00020BB7\u91ce\u5bb6", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(PutOnClipboard(Other.Wnd(), {{CF_UNICODETEXT, UnicodeBlock(c.Text)}}));
        const TClipEntry got = Get();
        // The bytes stay what code-page programs get.
        EXPECT_EQ(got.Ansi, AnsiProgramReads(Other.Wnd()));
        if (c.Outside)
            EXPECT_EQ(got.Wide, win::WideTextOf(c.Text));
        else
            EXPECT_FALSE(got.HasWide()) << "the bytes hold it all";
    }
}

TEST_F(WinClipTextTest, TwoFormsThatDisagreeKeepBothAndACodePageCopyHasNoExactText) {
    ASSERT_TRUE(PutOnClipboard(Other.Wnd(), {{CF_TEXT, std::string("cafe") + '\0'},
                                             {CF_UNICODETEXT, UnicodeBlock(L"caf\u00e9")}}));
    EXPECT_EQ(Get(), TClipEntry("cafe", u"caf\u00e9"));
    // A program of the code page: the system's UTF-16 form is just what the bytes say.
    ASSERT_TRUE(CopyText(Other.Wnd(), "\x82\xa0 \x5c \x81\x5c"));
    EXPECT_EQ(Get(), "\x82\xa0 \x5c \x81\x5c");
}

TEST_F(WinClipTextTest, AWriteGivesCodePageProgramsTheBytesAndUnicodeProgramsTheExactText) {
    const TClipEntry entry("? cafe \x82\xa0", u"\U0001F600 caf\u00e9 \u3042");
    ASSERT_TRUE(Clip.SetText(entry));
    EXPECT_EQ(ClipboardBlock(Other.Wnd(), CF_TEXT), entry.Ansi + '\0');
    EXPECT_EQ(ClipboardUnicodeText(Other.Wnd()), L"\U0001F600 caf\u00e9 \u3042");
    EXPECT_EQ(Get(), entry) << "read back whole";
}

TEST_F(WinClipTextTest, ShiftJisBytesGoOutAndComeBackUnchanged) {
    const AnsiText text = "\x82\xa0\x82\xa2 abc\r\n\x93\xfa\x96\x7b \xb1\xb2 \x81\x5c";
    ASSERT_TRUE(Clip.SetText(text));
    // Another program sees exactly these bytes, and the characters they stand for.
    EXPECT_EQ(ClipboardBlock(Other.Wnd(), CF_TEXT), text + '\0');
    EXPECT_EQ(ClipboardUnicodeText(Other.Wnd()),
              L"\u3042\u3044 abc\r\n\u65e5\u672c \uff71\uff72 \u2015");
    EXPECT_EQ(Get(), text);
}

TEST_F(WinClipTextTest, AnEmptyTextIsASingleZeroByteAndAccepted) {
    ASSERT_TRUE(CopyText(Other.Wnd(), "old"));
    EXPECT_TRUE(Clip.SetText(""));
    EXPECT_EQ(ClipboardBlock(Other.Wnd(), CF_TEXT), std::string(1, '\0'));
    EXPECT_EQ(Get(), "");
}

TEST_F(WinClipTextTest, GetTextReadsWhatAnotherProgramPutThere) {
    struct Case {
        const char* Name;
        std::vector<ClipData> Formats;
        AnsiText Expected;
    };
    const wchar_t wide[] = L"\u65e5\u672c\u8a9e"; // 日本語, as a Unicode program copies it
    const Case cases[] = {
        {"text up to the first zero byte", {{CF_TEXT, std::string("ab\0cd\0", 6)}}, "ab"},
        {"Unicode text only, in the ANSI code page",
         {{CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(wide), sizeof wide)}},
         "\x93\xfa\x96\x7b\x8c\xea"},
        {"no text at all", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(PutOnClipboard(Other.Wnd(), c.Formats));
        EXPECT_EQ(Get(), c.Expected);
    }

    // A block that its program left without a terminator is read no further than its end.
    // (Wine stores such a block with its last byte made 0; Windows keeps it as it is.)
    ASSERT_TRUE(PutOnClipboard(Other.Wnd(), {{CF_TEXT, "abc"}}));
    std::optional<std::string> block = ClipboardBlock(Other.Wnd(), CF_TEXT);
    ASSERT_TRUE(block);
    EXPECT_EQ(Get().Ansi, block->substr(0, block->find('\0')));
}

TEST_F(WinClipTextTest, ABitmapOnlyClipboardGivesAnEmptyText) {
    ASSERT_TRUE(CopyText(Other.Wnd(), "before"));
    {
        test::win::OpenedClipboard open(Other.Wnd());
        ASSERT_TRUE(open.IsOpen());
        ASSERT_TRUE(EmptyClipboard());
        HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_NE(SetClipboardData(CF_BITMAP, bitmap), nullptr); // the clipboard owns it now
    }
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(Get(), "");
}

TEST_F(WinClipTextTest, AnyOneMarkOfAPrivateCopyIsEnough) {
    const UINT ignore = RegisterClipboardFormatW(L"Clipboard Viewer Ignore");
    const UINT exclude = RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
    const UINT canInclude = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
    struct Case {
        const char* Name;
        std::vector<ClipData> Marks;
        bool AsksNot;
    };
    const Case cases[] = {
        {"no mark", {}, false},
        {"Clipboard Viewer Ignore", {{ignore, std::string(1, '\0')}}, true},
        {"ExcludeClipboardContentFromMonitorProcessing", {{exclude, std::string(1, '\0')}}, true},
        {"CanIncludeInClipboardHistory 0", {{canInclude, Dword(0)}}, true},
        {"CanIncludeInClipboardHistory 1", {{canInclude, Dword(1)}}, false},
        {"CanIncludeInClipboardHistory under four bytes",
         {{canInclude, std::string(2, '\0')}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<ClipData> formats{{CF_TEXT, std::string("secret") + '\0'}};
        formats.insert(formats.end(), c.Marks.begin(), c.Marks.end());
        ASSERT_TRUE(PutOnClipboard(Other.Wnd(), formats));
        EXPECT_EQ(Clip.AsksNotToRecord(), c.AsksNot);
    }
}

// Another program's window in a thread of its own opens the clipboard and keeps it open for a
// while, or until released. (OpenClipboard without a window would not keep the clipboard
// from us under Wine.)
class ClipboardHolder {
  public:
    explicit ClipboardHolder(DWORD holdMs = INFINITE) : holdMs_(holdMs) {
        opened_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &ClipboardHolder::Main, this, 0, nullptr);
        HANDLE both[] = {opened_, thread_};
        WaitForMultipleObjects(2, both, FALSE, test::win::WaitBoundMs);
    }
    ~ClipboardHolder() {
        SetEvent(release_);
        test::win::WaitPumping(thread_);
        CloseHandle(thread_);
        CloseHandle(release_);
        CloseHandle(opened_);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    bool Holds() const { return held_; }

  private:
    static DWORD WINAPI Main(void* self) {
        auto* h = static_cast<ClipboardHolder*>(self);
        TestWindow wnd;
        if (OpenClipboard(wnd.Wnd())) {
            h->held_ = true;
            SetEvent(h->opened_);
            WaitForSingleObject(h->release_, h->holdMs_);
            CloseClipboard();
        }
        SetEvent(h->opened_);
        return 0;
    }
    DWORD holdMs_;
    HANDLE opened_ = nullptr;
    HANDLE release_ = nullptr;
    HANDLE thread_ = nullptr;
    std::atomic<bool> held_{false};
};

TEST_F(WinClipTextTest, AHeldClipboardIsRefusedAtOnceAndItsContentStays) {
    ASSERT_TRUE(CopyText(Other.Wnd(), "kept"));
    {
        // Let go of after a moment: a read or write that paused for it would succeed. The
        // callers wait from a timer; here nothing may pause.
        ClipboardHolder holder(300);
        ASSERT_TRUE(holder.Holds());
        ASSERT_FALSE(OpenClipboard(Other.Wnd())); // it really is held
        TClipEntry text("not read");
        EXPECT_FALSE(Clip.GetText(text)) << "another program holds it";
        EXPECT_EQ(text, "");
        EXPECT_FALSE(Clip.SetText("lost"));
    }
    EXPECT_EQ(ClipboardBlock(Other.Wnd(), CF_TEXT), std::string("kept") + '\0');
    TClipEntry text;
    EXPECT_TRUE(Clip.GetText(text));
    EXPECT_EQ(text, "kept");
}

TEST_F(WinClipTextTest, TheHistorysLookFindsAHeldClipboardBusyAndReadsTextAndMarksOnceFree) {
    ASSERT_TRUE(CopyText(Other.Wnd(), "\x82\xa0 kept"));
    TClipEntry text("not read");
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.Holds());
        EXPECT_EQ(Clip.ReadChange(text), TChangeRead::Busy);
        EXPECT_EQ(text, "");
    }
    EXPECT_EQ(Clip.ReadChange(text), TChangeRead::Text);
    EXPECT_EQ(text, "\x82\xa0 kept");

    const struct {
        const wchar_t* Mark;
        std::string Data;
        TChangeRead Read;
    } marks[] = {
        {L"Clipboard Viewer Ignore", "x", TChangeRead::Private},
        {L"CanIncludeInClipboardHistory", Dword(0), TChangeRead::Private},
        {L"CanIncludeInClipboardHistory", Dword(1), TChangeRead::Text},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(m.Mark)) + " " +
                     ::testing::PrintToString(m.Data));
        ASSERT_TRUE(PutOnClipboard(Other.Wnd(), {{CF_TEXT, std::string("marked") + '\0'},
                                                 {RegisterClipboardFormatW(m.Mark), m.Data}}));
        EXPECT_EQ(Clip.ReadChange(text), m.Read);
    }
}

TEST_F(WinClipTextTest, TheOwnersProgramIsNamedByItsFileNameWhenTheHistoryAsksForIt) {
    const std::wstring self = test::win::ExePath();
    const Utf8Text ownName = win::Utf8FromWide(self.substr(self.find_last_of(L"\\/") + 1));
    ASSERT_TRUE(CopyText(Other.Wnd(), "owned"));
    EXPECT_EQ(Clip.OwnerProgram(), ownName);
    TClipEntry text;
    EXPECT_EQ(Clip.ReadChange(text), TChangeRead::Text);
    EXPECT_EQ(Clip.OwnerName, "") << "not asked for";
    Clip.NameOwner = true;
    EXPECT_EQ(Clip.ReadChange(text), TChangeRead::Text);
    EXPECT_EQ(Clip.OwnerName, ownName);
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.Holds());
        EXPECT_EQ(Clip.ReadChange(text), TChangeRead::Busy);
        EXPECT_EQ(Clip.OwnerName, "") << "a look that found it held names nobody";
    }

    // Emptied with no window for it: no owner.
    {
        test::win::OpenedClipboard open(nullptr);
        ASSERT_TRUE(open.IsOpen());
        ASSERT_TRUE(EmptyClipboard());
    }
    EXPECT_EQ(Clip.OwnerProgram(), "");
}

// A viewer of the shared window that looks at the clipboard once per try, as the history does.
class LookingViewer : public TClipVw {
  public:
    explicit LookingViewer(IHiddenWindowHost& host) : TClipVw(host, nullptr, DeferJoin{}) {}
    void OnClipChange() override { Look(); }
    void OnClipRetry() override {
        ++Retries;
        Look();
    }
    void Look() {
        TClipEntry text;
        if (Clip.ReadChange(text) == TChangeRead::Busy)
            ReadLater();
        else
            Read.push_back(text.Ansi);
    }
    win::TWinAnsiCase CodePage;
    win::TWinClipText Clip{Handle, CodePage};
    std::vector<std::string> Read;
    int Retries = 0;
};

TEST_F(WinClipTextTest, TheSharedWindowsTimerLooksAgainUntilTheHolderLetsGo) {
    win::THiddenWindowHost host(GetModuleHandleW(nullptr));
    ASSERT_TRUE(CopyText(Other.Wnd(), "waited for"));
    {
        LookingViewer viewer(host);
        ASSERT_NE(viewer.Handle, nullptr);
        {
            ClipboardHolder holder(300);
            ASSERT_TRUE(holder.Holds());
            viewer.OnClipChange();
            EXPECT_TRUE(viewer.Read.empty());
            EXPECT_TRUE(viewer.ReadPending());
            ASSERT_TRUE(test::win::PumpUntil([&] { return viewer.Retries > 0; }))
                << "the timer never ticked";
        }
        ASSERT_TRUE(test::win::PumpUntil([&] { return !viewer.Read.empty(); }));
        EXPECT_EQ(viewer.Read, std::vector<std::string>{"waited for"});
        EXPECT_FALSE(viewer.ReadPending());
        const int retries = viewer.Retries;
        test::win::PumpUntil([] { return false; }, 300);
        EXPECT_EQ(viewer.Retries, retries) << "the timer stopped once read";

        ClipboardHolder forever;
        ASSERT_TRUE(forever.Holds());
        viewer.OnClipChange();
        ASSERT_TRUE(test::win::PumpUntil([&] { return !viewer.ReadPending(); }))
            << "a clipboard held on is given up";
        EXPECT_EQ(viewer.Read.size(), 1u);
    }
}

} // namespace
} // namespace mob
