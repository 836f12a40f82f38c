#include "clip/join.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/globals.h"
#include "app/mainform.h"

namespace mob {

namespace {

constexpr std::string_view CrLf = "\r\n";

// Walks the selected entries of a list box and its list. Row i belongs to the i-th node.
template <class Visit>
void ForEachSelected(const TListBox& box, const TClipList& list, bool listOrder, Visit visit) {
    const int rows = box.Count();
    if (listOrder) {
        TBNode* p = list.Head;
        for (int row = 0; row < rows && p; ++row, p = p->Next)
            if (box.Selected(row)) visit(NodeAt<TClipNode>(p)->Text);
    } else {
        TBNode* p = list.Tail;
        for (int row = rows - 1; row >= 0 && p; --row, p = p->Prev)
            if (box.Selected(row)) visit(NodeAt<TClipNode>(p)->Text);
    }
}

// The working pair: the history when its list box is visible, else the saved list (also
// in the memo view).
template <class Visit> void ForEachSelected(bool listOrder, Visit visit) {
    const bool history = MainForm->ClipListBox.Visible();
    const TListBox& box = history ? MainForm->ClipListBox : MainForm->ReserveListBox;
    const TClipList* list = history ? ClipList : ReserveList;
    if (list) ForEachSelected(box, *list, listOrder, visit);
}

// A text's lines, split at each CR LF; the part after the last one is a line too.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(CrLf, start)) != std::string_view::npos;
         start = at + CrLf.size())
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The lines of a text one by one, without splitting it all first.
class TLineCursor {
  public:
    explicit TLineCursor(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line) {
        if (done_) return false;
        std::size_t at = text_.find(CrLf, start_);
        if (at == std::string_view::npos) {
            line = text_.substr(start_);
            done_ = true;
        } else {
            line = text_.substr(start_, at - start_);
            start_ = at + CrLf.size();
        }
        return true;
    }

  private:
    std::string_view text_;
    std::size_t start_ = 0;
    bool done_ = false;
};

std::size_t Cells(std::string_view line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
}

// The rows a text fills: its lines as JoinColumns splits them, without the empty part
// after a final CR LF. Only CR LF ends a row, so a text ending in a lone LF keeps its last
// line.
std::int32_t RowCount(const AnsiText& text) {
    std::int32_t rows = CountOf(AnsiText(CrLf), text) + 1;
    if (text.size() >= 2 && std::string_view(text).substr(text.size() - 2) == CrLf) --rows;
    return rows;
}

// The column join of several entries, built row by row. Folding JoinColumns over the
// entries gives the same bytes, but re-splits the whole accumulated text for every entry.
class TColumnJoin {
  public:
    explicit TColumnJoin(std::int32_t rows) : rows_(static_cast<std::size_t>(std::max(rows, 0))) {}

    void Add(const AnsiText& text) {
        if (!first_ && !split_) {
            // An empty entry leaves the result empty; the next one starts it.
            if (!text.empty()) first_ = &text;
            return;
        }
        if (first_) SplitFirst();
        // Every row continues in column widest_ + 1; the tabs make up the difference.
        std::size_t widest = 1;
        TLineCursor right(text);
        for (std::size_t i = 0; i < rows_; ++i) {
            std::string_view line;
            bool has = right.Next(line);
            lines_[i].append(widest_ - cells_[i] + 1, '\t');
            if (has) lines_[i] += line;
            cells_[i] = widest_ + (has ? Cells(line) : 1);
            widest = std::max(widest, cells_[i]);
        }
        widest_ = widest;
    }

    void Result(AnsiText& result) const {
        result.clear();
        if (first_) {
            result = *first_;
            return;
        }
        if (!split_) return;
        std::size_t size = 0;
        for (const auto& line : lines_)
            size += line.size() + CrLf.size();
        result.reserve(size);
        for (const auto& line : lines_) {
            result += line;
            result += CrLf;
        }
    }

  private:
    void SplitFirst() {
        std::vector<std::string_view> lines = SplitLines(*first_);
        lines_.assign(rows_, std::string());
        cells_.assign(rows_, 1);
        widest_ = 1;
        // The widest line counts even when it lies beyond the rows.
        for (std::string_view line : lines)
            widest_ = std::max(widest_, Cells(line));
        for (std::size_t i = 0; i < rows_ && i < lines.size(); ++i) {
            lines_[i] = lines[i];
            cells_[i] = Cells(lines[i]);
        }
        first_ = nullptr;
        split_ = true;
    }

    std::size_t rows_;
    const AnsiText* first_ = nullptr; // the result while it is one entry's text
    bool split_ = false;
    std::vector<std::string> lines_;
    std::vector<std::size_t> cells_;
    std::size_t widest_ = 1;
};

} // namespace

std::int32_t CountOf(const AnsiText& pattern, const AnsiText& text) {
    if (pattern.empty() || text.empty()) return 0;
    std::int32_t count = 0;
    for (std::size_t at = text.find(pattern); at != AnsiText::npos;
         at = text.find(pattern, at + pattern.size()))
        ++count;
    return count;
}

AnsiText JoinColumns(const AnsiText& left, const AnsiText& right, std::int32_t rows) {
    AnsiText out;
    if (rows <= 0) return out;
    std::vector<std::string_view> leftLines = SplitLines(left);
    std::vector<std::string_view> rightLines = SplitLines(right);
    std::size_t widest = 1;
    for (std::string_view line : leftLines)
        widest = std::max(widest, Cells(line));
    const auto count = static_cast<std::size_t>(rows);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t cells = 1; // an absent line counts as an empty one
        if (i < leftLines.size()) {
            out += leftLines[i];
            cells = Cells(leftLines[i]);
        }
        out.append(widest - cells + 1, '\t');
        if (i < rightLines.size()) out += rightLines[i];
        out += CrLf;
    }
    return out;
}

namespace {

template <class ForEach> void UniversalTab(ForEach forEach, bool listOrder, AnsiText& result) {
    result.clear();
    std::int32_t rows = 0;
    forEach(true, [&](const AnsiText& text) { rows = std::max(rows, RowCount(text)); });
    TColumnJoin join(rows);
    forEach(listOrder, [&](const AnsiText& text) { join.Add(text); });
    join.Result(result);
}

template <class ForEach>
void Join(ForEach forEach, std::int16_t divider, bool listOrder, AnsiText& result) {
    result.clear();
    if (divider == DivUniversalTab) {
        UniversalTab(forEach, listOrder, result);
        return;
    }
    std::string_view between = divider == DivReturn ? CrLf : divider == DivTab ? "\t" : "";
    bool first = true;
    forEach(listOrder, [&](const AnsiText& text) {
        if (!first) result += between;
        first = false;
        result += text;
    });
}

void CopyOut(const AnsiText& text) {
    // Nothing to copy never clears the clipboard: a picture or a text another program put
    // there stays, and no skip is left pending.
    if (text.empty()) return;
    ClipVw->WriteOwnText(text);
}

// The selected entries of the working pair, or of a pair the caller names.
auto WorkingPair() {
    return [](bool listOrder, const auto& visit) { ForEachSelected(listOrder, visit); };
}
auto Pair(const TListBox& box, const TClipList& list) {
    return [&box, &list](bool listOrder, const auto& visit) {
        ForEachSelected(box, list, listOrder, visit);
    };
}

} // namespace

void JoinUniversalTab(bool listOrder, AnsiText& result) {
    UniversalTab(WorkingPair(), listOrder, result);
}

void JoinSelected(std::int16_t divider, bool listOrder, AnsiText& result) {
    Join(WorkingPair(), divider, listOrder, result);
}

void CopyJoined(std::int16_t divider, bool listOrder) {
    AnsiText text;
    JoinSelected(divider, listOrder, text);
    CopyOut(text);
}

void JoinSelectedOf(const TListBox& box, const TClipList& list, std::int16_t divider,
                    bool listOrder, AnsiText& result) {
    Join(Pair(box, list), divider, listOrder, result);
}

void CopyJoinedOf(const TListBox& box, const TClipList& list, std::int16_t divider,
                  bool listOrder) {
    AnsiText text;
    JoinSelectedOf(box, list, divider, listOrder, text);
    CopyOut(text);
}

} // namespace mob
