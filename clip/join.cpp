#include "clip/join.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "clip/clipentry.h"
#include "clip/cliplist.h"

namespace mob {

namespace {

// The bytes and the UTF-16 texts are joined by the same code: a line break and a tab are
// one unit in either.
template <class Char> using TView = std::basic_string_view<Char>;
template <class Char> constexpr Char CrLfUnits[] = {Char('\r'), Char('\n')};
template <class Char> constexpr TView<Char> CrLf{CrLfUnits<Char>, 2};
template <class Char> constexpr Char TabUnit[] = {Char('\t')};

// Walks the selected entries of a list box and its list. Row i belongs to the i-th node.
template <class Visit>
void ForEachSelected(const TListBox& box, const TClipList& list, bool listOrder, Visit visit) {
    const int rows = box.Count();
    if (listOrder) {
        TBNode* p = list.Head;
        for (int row = 0; row < rows && p; ++row, p = p->Next)
            if (box.Selected(row)) visit(NodeAt<TClipNode>(p)->Entry);
    } else {
        TBNode* p = list.Tail;
        for (int row = rows - 1; row >= 0 && p; --row, p = p->Prev)
            if (box.Selected(row)) visit(NodeAt<TClipNode>(p)->Entry);
    }
}

// A text's lines, split at each CR LF; the part after the last one is a line too.
template <class Char> std::vector<TView<Char>> SplitLines(TView<Char> text) {
    std::vector<TView<Char>> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(CrLf<Char>, start)) != TView<Char>::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The lines of a text one by one, without splitting it all first.
template <class Char> class TLineCursor {
  public:
    explicit TLineCursor(TView<Char> text) : text_(text) {}
    bool Next(TView<Char>& line) {
        if (done_) return false;
        std::size_t at = text_.find(CrLf<Char>, start_);
        if (at == TView<Char>::npos) {
            line = text_.substr(start_);
            done_ = true;
        } else {
            line = text_.substr(start_, at - start_);
            start_ = at + 2;
        }
        return true;
    }

  private:
    TView<Char> text_;
    std::size_t start_ = 0;
    bool done_ = false;
};

template <class Char> std::size_t Cells(TView<Char> line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), Char('\t'))) + 1;
}

template <class String>
std::int32_t Count(TView<typename String::value_type> pattern, const String& text) {
    if (pattern.empty() || text.empty()) return 0;
    std::int32_t count = 0;
    for (std::size_t at = text.find(pattern); at != String::npos;
         at = text.find(pattern, at + pattern.size()))
        ++count;
    return count;
}

// The rows a text fills: its lines as JoinColumns splits them, without the empty part
// after a final CR LF. Only CR LF ends a row, so a text ending in a lone LF keeps its last
// line.
template <class String> std::int32_t RowCount(const String& text) {
    using Char = typename String::value_type;
    std::int32_t rows = Count(CrLf<Char>, text) + 1;
    if (text.size() >= 2 && TView<Char>(text).substr(text.size() - 2) == CrLf<Char>) --rows;
    return rows;
}

template <class String> String Columns(const String& left, const String& right, std::int32_t rows) {
    using Char = typename String::value_type;
    String out;
    if (rows <= 0) return out;
    std::vector<TView<Char>> leftLines = SplitLines<Char>(left);
    std::vector<TView<Char>> rightLines = SplitLines<Char>(right);
    std::size_t widest = 1;
    for (TView<Char> line : leftLines)
        widest = std::max(widest, Cells(line));
    const auto count = static_cast<std::size_t>(rows);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t cells = 1; // an absent line counts as an empty one
        if (i < leftLines.size()) {
            out += leftLines[i];
            cells = Cells(leftLines[i]);
        }
        out.append(widest - cells + 1, Char('\t'));
        if (i < rightLines.size()) out += rightLines[i];
        out += CrLf<Char>;
    }
    return out;
}

// The column join of several entries, built row by row. Folding JoinColumns over the
// entries gives the same result, but re-splits the whole accumulated text for every entry.
template <class String> class TColumnJoin {
    using Char = typename String::value_type;

  public:
    explicit TColumnJoin(std::int32_t rows) : rows_(static_cast<std::size_t>(std::max(rows, 0))) {}

    void Add(const String& text) {
        if (!first_ && !split_) {
            // An empty entry leaves the result empty; the next one starts it.
            if (!text.empty()) first_ = &text;
            return;
        }
        if (first_) SplitFirst();
        // Every row continues in column widest_ + 1; the tabs make up the difference.
        std::size_t widest = 1;
        TLineCursor<Char> right(text);
        for (std::size_t i = 0; i < rows_; ++i) {
            TView<Char> line;
            bool has = right.Next(line);
            lines_[i].append(widest_ - cells_[i] + 1, Char('\t'));
            if (has) lines_[i] += line;
            cells_[i] = widest_ + (has ? Cells(line) : 1);
            widest = std::max(widest, cells_[i]);
        }
        widest_ = widest;
    }

    void Result(String& result) const {
        result.clear();
        if (first_) {
            result = *first_;
            return;
        }
        if (!split_) return;
        std::size_t size = 0;
        for (const auto& line : lines_)
            size += line.size() + 2;
        result.reserve(size);
        for (const auto& line : lines_) {
            result += line;
            result += CrLf<Char>;
        }
    }

  private:
    void SplitFirst() {
        std::vector<TView<Char>> lines = SplitLines<Char>(*first_);
        lines_.assign(rows_, String());
        cells_.assign(rows_, 1);
        widest_ = 1;
        // The widest line counts even when it lies beyond the rows.
        for (TView<Char> line : lines)
            widest_ = std::max(widest_, Cells(line));
        for (std::size_t i = 0; i < rows_ && i < lines.size(); ++i) {
            lines_[i] = lines[i];
            cells_[i] = Cells(lines[i]);
        }
        first_ = nullptr;
        split_ = true;
    }

    std::size_t rows_;
    const String* first_ = nullptr; // the result while it is one entry's text
    bool split_ = false;
    std::vector<String> lines_;
    std::vector<std::size_t> cells_;
    std::size_t widest_ = 1;
};

// What a join would come to is worked out from the texts' lengths and lines before any of
// it is built: a join of a few modest entries can come to hundreds of megabytes (20,000
// tabs beside 20,000 lines).
struct TShape {
    std::uint64_t Length = 0;
    // Over the first rows lines, an absent line counting as one empty cell:
    std::uint64_t LineLength = 0; // their units
    std::uint64_t CellSum = 0;    // their cells
    std::uint64_t Widest = 1;     // the most cells of one of them
    std::uint64_t WidestAll = 1;  // the most cells of any line at all
};

template <class Char> TShape ShapeOf(TView<Char> text, std::uint64_t rows) {
    TShape shape;
    shape.Length = text.size();
    TLineCursor<Char> cursor(text);
    TView<Char> line;
    std::uint64_t i = 0;
    for (; cursor.Next(line); ++i) {
        const std::uint64_t cells = Cells(line);
        shape.WidestAll = std::max(shape.WidestAll, cells);
        if (i >= rows) continue;
        shape.LineLength += line.size();
        shape.CellSum += cells;
        shape.Widest = std::max(shape.Widest, cells);
    }
    if (i < rows) shape.CellSum += rows - i;
    return shape;
}

// The units of the join, step by step as TColumnJoin and JoinTexts build it; Past once
// the count is beyond what anyone asks about, so that nothing overflows.
class TJoinSize {
  public:
    static constexpr std::uint64_t Past = std::uint64_t(1) << 62;

    TJoinSize(std::int16_t divider, std::uint64_t rows) : divider_(divider), rows_(rows) {}

    // The next text in the join's order, with its shape over rows lines when the join is by
    // columns.
    void Add(const TShape& shape) {
        if (size_ >= Past) return;
        if (divider_ != DivUniversalTab) {
            const std::uint64_t between = divider_ == DivReturn ? 2 : divider_ == DivTab ? 1 : 0;
            Grow((count_++ > 0 ? between : 0) + shape.Length);
            return;
        }
        if (!started_) {
            // An empty entry leaves the result empty; the next one starts it.
            if (shape.Length == 0) return;
            started_ = true;
            single_ = shape.Length;
            first_ = shape;
            return;
        }
        if (!split_) {
            split_ = true;
            widest_ = first_.WidestAll;
            cells_ = first_.CellSum;
            Grow(first_.LineLength);
        }
        // Every row gets the tabs that bring it to column widest + 1, then its line.
        Grow(Times(rows_, widest_ + 1) - std::min(cells_, Times(rows_, widest_ + 1)));
        Grow(shape.LineLength);
        cells_ = Times(rows_, widest_) + shape.CellSum;
        widest_ = rows_ > 0 ? std::min(widest_ + shape.Widest, Past) : 1;
    }

    std::uint64_t Size() const {
        if (divider_ != DivUniversalTab || !split_)
            return divider_ == DivUniversalTab ? single_ : size_;
        return std::min(size_ + Times(rows_, 2), Past);
    }

  private:
    static std::uint64_t Times(std::uint64_t a, std::uint64_t b) {
        if (a != 0 && b > Past / a) return Past;
        return a * b;
    }
    void Grow(std::uint64_t units) { size_ = std::min(size_ + std::min(units, Past), Past); }

    std::int16_t divider_;
    std::uint64_t rows_;
    std::uint64_t size_ = 0;
    std::uint64_t count_ = 0;
    bool started_ = false, split_ = false;
    std::uint64_t single_ = 0;
    TShape first_;
    std::uint64_t widest_ = 1, cells_ = 0;
};

// The size of the join over one form of the entries: rowsOf(entry) its rows, shapeOf(entry,
// rows) its shape, of the bytes or of the exact text.
template <class Rows, class Shape>
std::uint64_t SizeOfJoin(const TListBox& box, const TClipList& list, std::int16_t divider,
                         bool listOrder, Rows rowsOf, Shape shapeOf) {
    std::uint64_t rows = 0;
    if (divider == DivUniversalTab)
        ForEachSelected(box, list, true, [&](const TClipEntry& entry) {
            rows = std::max<std::uint64_t>(rows, std::max(rowsOf(entry), 0));
        });
    TJoinSize size(divider, rows);
    ForEachSelected(box, list, listOrder, [&](const TClipEntry& entry) {
        if (divider == DivUniversalTab) {
            size.Add(shapeOf(entry, rows));
            return;
        }
        TShape shape;
        shape.Length = shapeOf(entry, std::uint64_t(0)).Length;
        size.Add(shape);
    });
    return size.Size();
}

// forEach(listOrder, visit) hands visit each selected text in that order; the texts live
// until the join is done.
template <class String, class ForEach>
void UniversalTab(ForEach forEach, bool listOrder, String& result) {
    result.clear();
    std::int32_t rows = 0;
    forEach(true, [&](const String& text) { rows = std::max(rows, RowCount(text)); });
    TColumnJoin<String> join(rows);
    forEach(listOrder, [&](const String& text) { join.Add(text); });
    join.Result(result);
}

template <class String, class ForEach>
void JoinTexts(ForEach forEach, std::int16_t divider, bool listOrder, String& result) {
    using Char = typename String::value_type;
    result.clear();
    if (divider == DivUniversalTab) {
        UniversalTab(forEach, listOrder, result);
        return;
    }
    const TView<Char> between = divider == DivReturn ? CrLf<Char>
                                : divider == DivTab  ? TView<Char>(TabUnit<Char>, 1)
                                                     : TView<Char>();
    bool first = true;
    forEach(listOrder, [&](const String& text) {
        if (!first) result += between;
        first = false;
        result += text;
    });
}

void JoinBoth(IAnsiCase& codePage, const TListBox& box, const TClipList& list,
              std::int16_t divider, bool listOrder, bool exact, TClipEntry& result) {
    auto bytes = [&](bool order, const auto& visit) {
        ForEachSelected(box, list, order, [&](const TClipEntry& entry) { visit(entry.Ansi); });
    };
    // The bytes are joined as they always were, so code-page programs get what they got.
    JoinTexts(bytes, divider, listOrder, result.Ansi);
    if (!exact) return;
    std::vector<WideText> texts;
    ForEachSelected(box, list, true,
                    [&](const TClipEntry& entry) { texts.push_back(ExactText(codePage, entry)); });
    auto wide = [&](bool order, const auto& visit) {
        if (order)
            std::for_each(texts.begin(), texts.end(), visit);
        else
            std::for_each(texts.rbegin(), texts.rend(), visit);
    };
    JoinTexts(wide, divider, listOrder, result.Wide);
}

} // namespace

TJoinOutcome JoinSelectedOf(IAnsiCase& codePage, const TListBox& box, const TClipList& list,
                            std::int16_t divider, bool listOrder, TClipEntry& result) {
    result = TClipEntry();
    bool exact = false;
    ForEachSelected(box, list, true,
                    [&](const TClipEntry& entry) { exact = exact || entry.HasWide(); });
    const std::uint64_t bytes = SizeOfJoin(
        box, list, divider, listOrder, [](const TClipEntry& e) { return RowCount(e.Ansi); },
        [](const TClipEntry& e, std::uint64_t rows) { return ShapeOf<char>(e.Ansi, rows); });
    // The exact join is measured over the exact texts where there are any; the bytes of the
    // others are at least as many units as their text.
    const std::uint64_t units =
        exact ? SizeOfJoin(
                    box, list, divider, listOrder,
                    [](const TClipEntry& e) {
                        return e.HasWide() ? RowCount(e.Wide) : RowCount(e.Ansi);
                    },
                    [](const TClipEntry& e, std::uint64_t rows) {
                        return e.HasWide() ? ShapeOf<char16_t>(e.Wide, rows)
                                           : ShapeOf<char>(e.Ansi, rows);
                    })
              : 0;
    const std::uint64_t size = std::max(bytes, units);
    if (bytes > list.TextLimit || units > list.TextLimit) return {false, size};
    try {
        JoinBoth(codePage, box, list, divider, listOrder, exact, result);
    } catch (const std::bad_alloc&) {
        result = TClipEntry();
        return {false, size};
    }
    return {true, size};
}

std::int32_t CountOf(const AnsiText& pattern, const AnsiText& text) {
    return Count(std::string_view(pattern), text);
}

std::int32_t CountOf(const WideText& pattern, const WideText& text) {
    return Count(std::u16string_view(pattern), text);
}

AnsiText JoinColumns(const AnsiText& left, const AnsiText& right, std::int32_t rows) {
    return Columns(left, right, rows);
}

WideText JoinColumns(const WideText& left, const WideText& right, std::int32_t rows) {
    return Columns(left, right, rows);
}

std::uint64_t JoinedSizeOf(const TListBox& box, const TClipList& list, std::int16_t divider,
                           bool listOrder) {
    return SizeOfJoin(
        box, list, divider, listOrder, [](const TClipEntry& e) { return RowCount(e.Ansi); },
        [](const TClipEntry& e, std::uint64_t rows) { return ShapeOf<char>(e.Ansi, rows); });
}

} // namespace mob
