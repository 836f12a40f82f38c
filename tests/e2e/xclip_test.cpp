// Under Wine the clipboard is the X display's: a text copied in a native Linux program is
// recorded as the program's other copies are, in the Japanese code page, and a copy-out
// reaches the Linux programs as the same text. xclip stands for those programs; Wine runs
// a Unix program given by its path as any other.
#include "e2e/keys_support.h"

namespace mob::e2e {
namespace {

using Entries = std::vector<std::string>;

// "以前の記録", "日本語のテキスト": the bytes in the Japanese code page and in UTF-8.
const std::string EarlierSjis = "\x88\xc8\x91\x4f\x82\xcc\x8b\x4c\x98\x5e";
const std::string EarlierUtf8 = "\xe4\xbb\xa5\xe5\x89\x8d\xe3\x81\xae\xe8\xa8\x98\xe9\x8c\xb2";
const std::string JapaneseSjis = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67";
const std::string JapaneseUtf8 = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86\xe3"
                                 "\x82\xad\xe3\x82\xb9\xe3\x83\x88";

constexpr Combination ForwardKey{'4', CtrlKey | AltKey};

// Wine's own name for a Unix path; none outside Wine.
std::wstring DosNameOf(const char* unixPath) {
    using DosName = WCHAR*(__cdecl*)(LPCSTR);
    auto convert = reinterpret_cast<DosName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!convert) return std::wstring();
    WCHAR* name = convert(unixPath);
    if (!name) return std::wstring();
    std::wstring result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

class LinuxClipboardTest : public MobreyTest {
  protected:
    void SetUp() override {
        MobreyTest::SetUp();
        if (HasFatalFailure()) return;
        shell_ = DosNameOf("/bin/sh");
        if (shell_.empty() || !Exists(shell_) || !Exists(DosNameOf("/usr/bin/xclip")))
            GTEST_SKIP() << "needs Wine with /bin/sh and xclip";
    }


    // Runs a shell command line in the test's folder. Wine gives a Unix program no handle to
    // wait on: the caller waits for what the command leaves behind.
    bool RunShell(const std::wstring& command) {
        std::wstring line = L"\"" + shell_ + L"\" -c \"" + command + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessW(shell_.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            Folder.c_str(), &si, &pi))
            return false;
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return true;
    }

    // Copies the bytes as a Linux program does: xclip owns the display's clipboard with them.
    bool CopyInLinux(const std::string& utf8, const std::wstring& name) {
        return WriteBytes(In(name), utf8) &&
               RunShell(L"xclip -selection clipboard -i " + name + L" >/dev/null 2>&1");
    }

    // What a Linux program pastes: the display's clipboard as xclip reads it.
    std::optional<std::string> PasteInLinux() {
        DeleteFileW(In(L"pasted").c_str());
        if (!RunShell(L"xclip -selection clipboard -o >pasting 2>/dev/null; mv pasting pasted"))
            return std::nullopt;
        std::optional<std::string> pasted;
        PumpUntil([&] { return (pasted = FileBytes(In(L"pasted"))).has_value(); });
        return pasted;
    }

  private:
    std::wstring shell_;
};

TEST_F(LinuxClipboardTest, ATextCopiedInLinuxIsRecordedAndACopyOutPastesThereAsTheSameText) {
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), EntriesFile({EarlierSjis})));
    ASSERT_TRUE(
        WriteBytes(In(L"UsrHtKey.200"), HotkeyFileOf({{1004, ForwardKey.Key, ForwardKey.Shift}})));
    Mobrey& m = Start();
    ASSERT_TRUE(m.WaitReady()) << "Mobrey did not finish starting";
    std::optional<FormViews> views = ViewsOf(m.Form());
    ASSERT_TRUE(views);
    const HWND box = views->ClipListBox;

    // Wine looks at the display's clipboard every few seconds: each copy is waited for
    // before the next, or the first could go unseen.
    ASSERT_TRUE(CopyInLinux("copied in Linux", L"copy1"));
    const Entries first = {"copied in Linux", EarlierSjis};
    ASSERT_EQ(WaitRows(box, first), first);
    ASSERT_TRUE(CopyInLinux(JapaneseUtf8, L"copy2"));
    const Entries both = {JapaneseSjis, "copied in Linux", EarlierSjis};
    ASSERT_EQ(WaitRows(box, both), both);

    // The hotkey steps down to the earlier entry and copies it out; hotkeys need a Wine
    // window in front.
    EditorWindow other;
    ASSERT_TRUE(other.BringToFront());
    for (const std::string& expected : {std::string("copied in Linux"), EarlierSjis}) {
        PressCombination(ForwardKey);
        ASSERT_EQ(WaitClipboardText(Writer.Wnd(), expected), expected);
    }
    EXPECT_EQ(PasteInLinux(), EarlierUtf8);
    EXPECT_EQ(Rows(box), both) << "the program's own copy went into the history";
    ASSERT_EQ(m.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), EntriesFile(both));
}

} // namespace
} // namespace mob::e2e
