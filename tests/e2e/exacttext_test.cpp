// A Unicode program's copy with characters that code page 932 lacks, through the real
// program: shown as copied, kept across a restart beside an unchanged "Text.200", and given
// back whole to Unicode programs while a program that reads only CF_TEXT gets the bytes it
// always got.
#include "e2e/history_support.h"

namespace mob::e2e {
namespace {

using test::win::ClipboardBlock;
using test::win::ClipboardUnicodeText;
using test::win::PutOnClipboard;

// Another process's rows as they are shown.
std::optional<std::vector<std::wstring>> WideRows(HWND box) {
    LRESULT count = 0;
    if (!AskRow(box, LB_GETCOUNT, 0, 0, count) || count < 0) return std::nullopt;
    std::vector<std::wstring> rows;
    for (int i = 0; i < count; ++i) {
        LRESULT len = 0, got = 0;
        if (!AskRow(box, LB_GETTEXTLEN, i, 0, len) || len < 0) return std::nullopt;
        std::wstring row(static_cast<size_t>(len) + 1, L'\0');
        if (!AskRow(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()), got) || got < 0)
            return std::nullopt;
        row.resize(static_cast<size_t>(got));
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::wstring> WaitWideRows(HWND box, const std::vector<std::wstring>& expected) {
    std::vector<std::wstring> seen;
    PumpUntil([&] {
        seen = WideRows(box).value_or(std::vector<std::wstring>{L"<no answer>"});
        return seen == expected;
    });
    return seen;
}

std::string UnicodeBlock(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.c_str()),
                       (text.size() + 1) * sizeof(wchar_t));
}

class ExactTextTest : public ViewsTest {
  protected:
    // A Unicode program's copy: CF_UNICODETEXT alone, the system makes the rest.
    void CopyUnicode(const std::wstring& text) {
        ASSERT_TRUE(PutOnClipboard(Writer.Wnd(), {{CF_UNICODETEXT, UnicodeBlock(text)}}));
    }
    // What a program that reads only CF_TEXT gets.
    std::string AnsiProgramReads() {
        std::optional<std::string> block = ClipboardBlock(Writer.Wnd(), CF_TEXT);
        return block ? block->substr(0, block->find('\0')) : "<no CF_TEXT>";
    }
};

TEST_F(ExactTextTest, AUnicodeCopyComesBackExactlyAfterARestartAndCodePageProgramsGetItsBytes) {
    const std::wstring exact = L"caf\u00e9 \U0001F600 \ud55c\uad6d \u00a5100 a\u2014b \u3042";
    Mobrey& first = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);
    ASSERT_NO_FATAL_FAILURE(CopyUnicode(exact));
    const std::string bytes = AnsiProgramReads();
    ASSERT_EQ(WaitWideRows(Views.ClipListBox, {exact}), std::vector<std::wstring>{exact});
    ASSERT_NO_FATAL_FAILURE(CopyUnicode(L"plain"));
    const std::vector<std::wstring> rows = {L"plain", exact};
    ASSERT_EQ(WaitWideRows(Views.ClipListBox, rows), rows);
    ASSERT_EQ(first.Close(), 0u);
    EXPECT_EQ(FileBytes(In(L"Text.200")), "plain" + std::string(1, '\0') + bytes + '\0')
        << "the history file keeps each entry's code-page bytes";
    EXPECT_TRUE(Exists(In(L"TextW.200")));

    Mobrey& again = StartReady();
    ASSERT_NE(Views.ClipListBox, nullptr);
    EXPECT_EQ(WideRows(Views.ClipListBox), rows) << "shown as copied after the restart";
    ASSERT_TRUE(CopyOutRow(again.Form(), Views.ClipListBox, 1)) << "nothing was copied";
    EXPECT_TRUE(PumpUntil([&] { return ClipboardUnicodeText(Writer.Wnd()) == exact; }))
        << "a Unicode program does not get the exact text";
    EXPECT_EQ(AnsiProgramReads(), bytes) << "a code-page program gets the bytes of old";
    EXPECT_EQ(WideRows(Views.ClipListBox), rows) << "our own copy became an entry";
    EXPECT_EQ(again.Close(), 0u);
}

} // namespace
} // namespace mob::e2e
