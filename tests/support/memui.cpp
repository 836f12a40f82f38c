/*
 * Keeps the state of list boxes, a text box and a form in plain vectors, strings and flags, so
 * that a test can drive the program without real windows. Row changes go through bounds checks,
 * and the caret is moved along with them. Text changes reach the program at once through OnChange,
 * inside the call that made them. The form only records posted messages and timers: nothing here
 * dispatches a message or lets a timer fire, so a test reads the records and acts on them itself.
 */
#include "support/memui.h"

#include <algorithm>

namespace mob {

TClipEntry TMemListBox::Item(int index) const {
    if (index < 0 || index >= Count()) return TClipEntry();
    return items_[static_cast<size_t>(index)].text;
}

void TMemListBox::Add(const TClipEntry& text) {
    items_.push_back(Row{text, false});
    // The caret is -1 exactly while the list is empty, so the first row takes it.
    if (caret_ < 0) caret_ = 0;
}

void TMemListBox::Insert(int index, const TClipEntry& text) {
    // Any index outside the rows appends, including -1 and Count() itself.
    if (index < 0 || index >= Count()) {
        Add(text);
        return;
    }
    items_.insert(items_.begin() + index, Row{text, false});
    // Like a real list box, the caret keeps its index (it now marks the new row).
}

void TMemListBox::DeleteItem(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    // Like a real list box, the caret keeps its index while that row exists.
    if (items_.empty())
        caret_ = -1;
    else if (caret_ >= Count())
        caret_ = Count() - 1;
}

// The indices must be valid and strictly descending, because the walk reads them from the back and
// waits for each to match. With five rows and {4, 1}, row 1 is dropped, rows 2 and 3 move to 1 and
// 2, row 4 is dropped, and three rows remain. A repeated index would never match again, and the
// larger ones before it would stay undeleted.
void TMemListBox::DeleteItems(const std::vector<int>& rowsDescending) {
    if (rowsDescending.empty()) return;
    // One pass: rows are kept or dropped by walking the doomed indices from the first.
    std::size_t keep = 0, next = rowsDescending.size();
    for (std::size_t row = 0; row < items_.size(); ++row) {
        if (next > 0 && static_cast<std::size_t>(rowsDescending[next - 1]) == row) {
            --next;
            continue;
        }
        if (keep != row) items_[keep] = std::move(items_[row]);
        ++keep;
    }
    items_.resize(keep);
    if (items_.empty())
        caret_ = -1;
    else if (caret_ >= Count())
        caret_ = Count() - 1;
}

void TMemListBox::ClearItems() {
    items_.clear();
    caret_ = -1;
}

void TMemListBox::ReserveRows(int rows) {
    // Reserves room for that many rows on top of those already held.
    if (rows > 0) items_.reserve(items_.size() + static_cast<std::size_t>(rows));
}

bool TMemListBox::Selected(int index) const {
    if (index < 0 || index >= Count()) return false;
    return items_[static_cast<size_t>(index)].selected;
}

void TMemListBox::SetSelected(int index, bool selected) {
    // Index -1 stands for all rows at once.
    if (index == -1) {
        for (auto& row : items_) row.selected = selected;
        return;
    }
    if (index < 0 || index >= Count()) return;
    items_[static_cast<size_t>(index)].selected = selected;
}

int TMemListBox::SelCount() const {
    int n = 0;
    for (const auto& row : items_) n += row.selected ? 1 : 0;
    return n;
}

void TMemListBox::SetItemIndex(int index) {
    // A real list box ignores a caret outside its rows.
    if (index < 0 || index >= Count()) return;
    caret_ = index;
}

std::vector<AnsiText> TMemListBox::Items() const {
    std::vector<AnsiText> out;
    for (const auto& row : items_)
        out.push_back(row.text.Ansi);
    return out;
}

std::vector<TClipEntry> TMemListBox::Shown() const {
    std::vector<TClipEntry> out;
    for (const auto& row : items_) out.push_back(row.text);
    return out;
}

void TMemTextBox::SetText(const WideText& text) {
    text_ = text;
    if (OnChange) OnChange();
}

void TMemTextBox::AppendTyped(const WideText& typed) {
    text_ += typed;
    if (OnChange) OnChange();
}

// Typing "abc" raises OnChange three times, with the box holding "a", "ab" and "abc"; AppendTyped
// raises it once for the whole text.
void TMemTextBox::Type(const WideText& typed) {
    // An edit box tells of each character as it goes in.
    for (char16_t c : typed) {
        text_.push_back(c);
        if (OnChange) OnChange();
    }
}

void TMemDataListBox::SetCount(int rows) {
    // A new count drops the old selection even when the number of rows is unchanged; a negative
    // count acts as zero.
    selected_.assign(static_cast<std::size_t>(rows > 0 ? rows : 0), false);
    caret_ = rows > 0 ? 0 : -1;
}

bool TMemDataListBox::Selected(int index) const {
    return index >= 0 && index < Count() && selected_[static_cast<std::size_t>(index)];
}

void TMemDataListBox::SetSelected(int index, bool selected) {
    if (index == -1) {
        selected_.assign(selected_.size(), selected);
        return;
    }
    if (index >= 0 && index < Count()) selected_[static_cast<std::size_t>(index)] = selected;
}

int TMemDataListBox::SelCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

std::vector<int> TMemDataListBox::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < Count(); ++i)
        if (selected_[static_cast<std::size_t>(i)]) rows.push_back(i);
    return rows;
}

void TMemDataListBox::SetItemIndex(int index) {
    if (index >= 0 && index < Count()) caret_ = index;
}

std::vector<TShownRow> TMemDataListBox::Rows() const {
    std::vector<TShownRow> rows;
    // The list stores no texts, so each row is fetched from RowAt now; without a handler the rows
    // come back empty.
    for (int i = 0; i < Count(); ++i)
        rows.push_back(RowAt ? RowAt(i) : TShownRow());
    return rows;
}

void TMemForm::SetCaption(const Utf8Text& caption) {
    Caption = caption.Bytes();
    CaptionIsAnsi = false;
    // Cleared so that the exact text of an earlier clipboard caption does not linger.
    CaptionWide.clear();
}

void TMemForm::SetCaptionText(const TClipEntry& caption) {
    Caption = caption.Ansi;
    CaptionIsAnsi = true;
    CaptionWide = caption.Wide;
}

void TMemForm::PostToSelf(UInt message, WParam wParam, LParam lParam) {
    PostedMessages.push_back({message, wParam, lParam});
}

bool TMemForm::StartTimer(UInt id, UInt ms) {
    if (!TimersWork) return false;
    // Starting a running id replaces it: 100 ms and then 250 ms on one id leaves a single entry of
    // 250.
    StopTimer(id);
    Timers.emplace_back(id, ms);
    return true;
}

void TMemForm::StopTimer(UInt id) {
    std::erase_if(Timers, [id](const auto& timer) { return timer.first == id; });
}

} // namespace mob
