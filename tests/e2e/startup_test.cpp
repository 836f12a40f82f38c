// A very long history at start-up, seen from outside: the program answers at once while the
// rows of its list box still come, records a copy made meanwhile at the top, and leaves
// every entry in the file at exit.
#include <string>

#include "e2e/history_support.h"

namespace mob::e2e {
namespace {

constexpr int Entries = 1000000;
// How long the program may keep another program waiting for an answer.
constexpr DWORD AnswerBoundMs = 500;

std::string EntryText(int i) {
    return "e" + std::to_string(i);
}

// The row's bytes; none when the box does not answer or has no such row.
std::optional<std::string> RowOf(HWND box, int row) {
    LRESULT len = 0, got = 0;
    if (!AskRow(box, LB_GETTEXTLEN, row, 0, len) || len < 0) return std::nullopt;
    std::wstring wide(static_cast<size_t>(len) + 1, L'\0');
    if (!AskRow(box, LB_GETTEXT, row, reinterpret_cast<LPARAM>(wide.data()), got) || got < 0)
        return std::nullopt;
    wide.resize(static_cast<size_t>(got));
    // The rows here are ASCII: their UTF-16 is their bytes.
    return Narrow(wide);
}

int RowCount(HWND box) {
    LRESULT count = -1;
    return AskRow(box, LB_GETCOUNT, 0, 0, count) ? static_cast<int>(count) : -1;
}

bool AnswersWithin(HWND form, DWORD ms) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_NORMAL, ms, &ignored) != 0;
}

TEST_F(ViewsTest, WithAMillionEntriesTheProgramAnswersAtOnceRecordsAndSavesThemAll) {
    std::string file;
    for (int i = 0; i < Entries; ++i)
        file += EntryText(i) + '\0';
    ASSERT_TRUE(WriteBytes(In(L"Text.200"), file));

    Mobrey& m = Start();
    ASSERT_TRUE(PumpUntil([&] { return m.Form() != nullptr || !m.Running(); }) && m.Form())
        << "the main window never came";
    EXPECT_TRUE(AnswersWithin(m.Form(), AnswerBoundMs))
        << "no answer within " << AnswerBoundMs << " ms of the window's creation";
    FindViews(m);
    ASSERT_NE(Views.ClipListBox, nullptr);
    const int shownEarly = RowCount(Views.ClipListBox);
    ASSERT_LT(shownEarly, Entries) << "the copy below must come while the rows still come";

    const std::string copied = "copied while the rows still come";
    Copy(copied);
    int slowAnswers = 0;
    int count = 0;
    ASSERT_TRUE(PumpUntil([&] {
        if (!AnswersWithin(m.Form(), AnswerBoundMs)) ++slowAnswers;
        count = RowCount(Views.ClipListBox);
        return count == Entries && RowOf(Views.ClipListBox, 0) == copied;
    })) << "rows "
        << count;
    EXPECT_EQ(slowAnswers, 0) << "the program kept others waiting while its rows came";

    // With the history bound of 10 the new entry took the oldest one's place.
    EXPECT_EQ(RowOf(Views.ClipListBox, 1), EntryText(0));
    EXPECT_EQ(RowOf(Views.ClipListBox, shownEarly + 1), EntryText(shownEarly));
    EXPECT_EQ(RowOf(Views.ClipListBox, Entries / 2), EntryText(Entries / 2 - 1));
    EXPECT_EQ(RowOf(Views.ClipListBox, Entries - 1), EntryText(Entries - 2));

    ASSERT_EQ(m.Close(), 0u);
    std::string expected = copied + '\0';
    expected.append(file, 0, file.size() - (EntryText(Entries - 1).size() + 1));
    const std::optional<std::string> left = FileBytes(In(L"Text.200"));
    ASSERT_TRUE(left);
    EXPECT_TRUE(*left == expected)
        << "Text.200 of " << left->size() << " bytes, not the " << expected.size() << " expected";
}

} // namespace
} // namespace mob::e2e
