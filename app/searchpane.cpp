/*
 * Runs the search over one list: while open, it hides the list's own box and shows a query box, a
 * count and the matching rows instead. Open gives the search pointers to the list's entries and
 * registers the pane for the list's changes. Typing goes through QueryChanged to the search, whose
 * result holds list positions, and the found box then asks RowAt for each row's text. Insertions
 * and removals go through ShowFound, which carries the selection and caret over to the new rows.
 */
#include "app/searchpane.h"

#include <algorithm>
#include <optional>

#include "clip/ansicase.h"
#include "clip/clipentry.h"
#include "clip/search.h"

namespace mob {

namespace {

// A row shows no more of an entry than this: wider than any window, and a long entry is not
// turned into UTF-16 whole for every row drawn.
constexpr std::size_t ShownUnits = 4096;

// Cuts before converting, so a row's cost stays bounded. The ANSI cut counts bytes, so double-byte
// text can give fewer than 4096 units.
WideText ShownStart(IAnsiCase& codePage, const TClipEntry& entry) {
    if (entry.HasWide()) return entry.Wide.substr(0, ShownUnits);
    // A double-byte character cut at the end turns into one odd character past the row's end.
    if (entry.Ansi.size() <= ShownUnits) return ExactText(codePage, entry);
    return ExactText(codePage, TClipEntry(entry.Ansi.substr(0, ShownUnits)));
}

Utf8Text Grouped(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1234567 gets one before
        // index 1 and index 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return Utf8Text(out);
}

const std::vector<std::size_t> kNothingFound;

} // namespace

Utf8Text SearchCountText(std::size_t found, std::size_t total) {
    return Grouped(found) + " / " + Grouped(total) + "件";
}

TSearchPane::TSearchPane(TTextBox& box, TStaticText& count, TDataListBox& found)
    : Box(box), Count(count), FoundBox(found) {
    // Both callbacks hold this pane's address, so the pane must stay where it is while the boxes
    // can call them.
    FoundBox.RowAt = [this](int row) { return RowAt(row); };
    Box.OnChange = [this] { QueryChanged(); };
}

TSearchPane::~TSearchPane() {
    // A list still being searched would otherwise keep a pointer to the destroyed pane.
    if (list_) list_->Changes = nullptr;
}

void TSearchPane::Open(TClipList& list, TListBox& listBox, bool history, IAnsiCase& codePage) {
    if (IsOpen()) Close();
    std::vector<const TClipEntry*> entries;
    entries.reserve(static_cast<std::size_t>(list.Count));
    // Walks from Head, so an entry's index here is its position in the list, the number used
    // throughout the pane. Only pointers are kept, so the search depends on the list reporting its
    // changes.
    for (TBNode* p = list.Head; p; p = p->Next)
        entries.push_back(&NodeAt<TClipNode>(p)->Entry);
    codePage_ = &codePage;
    search_ = std::make_unique<TListSearch>(codePage);
    search_->Open(std::move(entries));
    list_ = &list;
    listBox_ = &listBox;
    history_ = history;
    list.Changes = this;
    // The box starts empty: every entry is found.
    if (!Box.Text().empty()) Box.SetText(WideText());
    // Called outright because a box that was already empty gets no new text, and the rows and
    // count must still be filled.
    QueryChanged();
    listBox.SetVisible(false);
    Box.SetVisible(true);
    Count.SetVisible(true);
    FoundBox.SetVisible(true);
    Box.SetFocus();
}

void TSearchPane::Close() {
    if (!IsOpen()) return;
    // Kept aside because listBox_ is cleared before the box is shown again. The search also goes
    // before the query is emptied, so a change reported by the box finds none and QueryChanged
    // returns.
    TListBox& back = *listBox_;
    list_->Changes = nullptr;
    list_ = nullptr;
    listBox_ = nullptr;
    search_->Close();
    // The folded texts of a long list are given back at once.
    search_.reset();
    FoundBox.SetVisible(false);
    Count.SetVisible(false);
    Box.SetVisible(false);
    FoundBox.SetCount(0);
    if (!Box.Text().empty()) Box.SetText(WideText());
    back.SetVisible(true);
    back.SetFocus();
}

void TSearchPane::QueryChanged() {
    if (!search_) return;
    const std::vector<std::size_t>& found = search_->SetQuery(Box.Text());
    FoundBox.SetCount(static_cast<int>(found.size()));
    ShowCount();
}

void TSearchPane::ShowCount() {
    Count.SetCaption(SearchCountText(Found().size(), search_ ? search_->Total() : 0));
}

const std::vector<std::size_t>& TSearchPane::Found() const {
    return search_ ? search_->Result() : kNothingFound;
}

// Turns rows of the found box into list positions, skipping rows outside the current result.
std::vector<std::size_t> TSearchPane::SelectedPositions() const {
    std::vector<std::size_t> positions;
    const std::vector<std::size_t>& found = Found();
    for (int row : FoundBox.SelectedRows())
        if (row >= 0 && static_cast<std::size_t>(row) < found.size())
            positions.push_back(found[static_cast<std::size_t>(row)]);
    return positions;
}

TShownRow TSearchPane::RowAt(int row) const {
    TShownRow shown;
    const std::vector<std::size_t>& found = Found();
    if (!search_ || row < 0 || static_cast<std::size_t>(row) >= found.size()) return shown;
    shown.Text = ShownStart(*codePage_, search_->EntryAt(found[static_cast<std::size_t>(row)]));
    // Spans are computed on the shortened text, so they fit what is drawn, and a match beyond the
    // cut gets no highlight.
    for (const TMatchSpan& span : search_->Spans(shown.Text))
        shown.Highlights.push_back({span.Start, span.Length});
    return shown;
}

// Moved is both the change to the search, run by calling it, and the map from old positions to new
// ones through Where. Selected rows become positions before the change and rows again after it.
// With found {2, 5, 9} and row 1 selected, an entry inserted at 3 moves position 5 to 6; if the
// new entry matches too, found is {2, 3, 6, 10} and row 2 is selected.
template <class Moved> void TSearchPane::ShowFound(Moved moved) {
    // What the user selected before the change, by entry, and where the caret was.
    const std::vector<std::size_t> selected = SelectedPositions();
    std::optional<std::size_t> caret;
    const int caretRow = FoundBox.ItemIndex();
    if (caretRow >= 0 && static_cast<std::size_t>(caretRow) < Found().size())
        caret = Found()[static_cast<std::size_t>(caretRow)];
    moved();
    const std::vector<std::size_t>& found = Found();
    FoundBox.SetCount(static_cast<int>(found.size()));
    auto rowOf = [&found](std::size_t position) -> int {
        // The binary search relies on found positions being in ascending order. An entry no longer
        // found gives -1 and loses its selection.
        auto at = std::lower_bound(found.begin(), found.end(), position);
        return at != found.end() && *at == position ? static_cast<int>(at - found.begin()) : -1;
    };
    for (std::size_t position : selected)
        if (std::optional<std::size_t> now = moved.Where(position))
            if (int row = rowOf(*now); row >= 0) FoundBox.SetSelected(row, true);
    if (caret)
        if (std::optional<std::size_t> now = moved.Where(*caret))
            if (int row = rowOf(*now); row >= 0) FoundBox.SetItemIndex(row);
    ShowCount();
}

void TSearchPane::Inserted(std::size_t position, const TClipEntry& entry) {
    if (!search_) return;
    struct {
        TListSearch& Search;
        std::size_t At;
        const TClipEntry* Entry;
        void operator()() const { Search.Inserted(At, Entry); }
        // The new entry takes the place of the one at its position, so that one and those after it
        // move up by one.
        std::optional<std::size_t> Where(std::size_t p) const { return p >= At ? p + 1 : p; }
    } moved{*search_, position, &entry};
    ShowFound(moved);
}

void TSearchPane::Removed(const std::vector<std::size_t>& positionsAscending) {
    if (!search_) return;
    struct {
        TListSearch& Search;
        const std::vector<std::size_t>& Gone;
        void operator()() const { Search.Removed(Gone); }
        std::optional<std::size_t> Where(std::size_t p) const {
            auto at = std::lower_bound(Gone.begin(), Gone.end(), p);
            if (at != Gone.end() && *at == p) return std::nullopt;
            // Subtracts the number of removed positions before p: with {1, 4} gone, 6 becomes 4
            // and 3 becomes 2. This needs the positions ascending and without duplicates.
            return p - static_cast<std::size_t>(at - Gone.begin());
        }
    } moved{*search_, positionsAscending};
    ShowFound(moved);
}

// Marks are indexed by list position, giving a direct lookup for each entry. A position is counted
// once even if it comes twice, and without a list nothing is marked.
TFoundSelection::TFoundSelection(const TSearchPane& pane)
    : marks_(pane.List() ? static_cast<std::size_t>(pane.List()->Count) : 0, false) {
    for (std::size_t position : pane.SelectedPositions())
        if (position < marks_.size() && !marks_[position]) {
            marks_[position] = true;
            ++selected_;
        }
}

} // namespace mob
