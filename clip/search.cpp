#include "clip/search.h"

#include <algorithm>

#include "clip/ansicase.h"
#include "clip/fold.h"

namespace mob {

namespace {

bool Contains(const std::vector<WideText>& words, const WideText& word) {
    return std::any_of(words.begin(), words.end(),
                       [&](const WideText& w) { return w.find(word) != WideText::npos; });
}

// Every entry that holds all of the new words held all of the old ones: each old word
// lies inside one of the new.
bool Narrows(const std::vector<WideText>& now, const std::vector<WideText>& before) {
    return std::all_of(before.begin(), before.end(),
                       [&](const WideText& w) { return Contains(now, w); });
}

} // namespace

struct TListSearch::TState {
    explicit TState(IAnsiCase& codePage) : CodePage(codePage) {}
    IAnsiCase& CodePage;
    std::vector<const TClipEntry*> Entries;
    std::vector<WideText> Folded;
    std::vector<WideText> Words;
    std::vector<std::size_t> Result;

    WideText FoldEntry(const TClipEntry& e) {
        return FoldText(e.HasWide() ? e.Wide : CodePage.ToWide(e.Ansi));
    }
    bool Matches(std::size_t position) const {
        const WideText& text = Folded[position];
        return std::all_of(Words.begin(), Words.end(),
                           [&](const WideText& w) { return text.find(w) != WideText::npos; });
    }
};

TListSearch::TListSearch(IAnsiCase& codePage) : state_(std::make_unique<TState>(codePage)) {}
TListSearch::~TListSearch() = default;

void TListSearch::Open(std::vector<const TClipEntry*> entries) {
    TState& s = *state_;
    s.Entries = std::move(entries);
    s.Folded.clear();
    for (const TClipEntry* e : s.Entries)
        s.Folded.push_back(s.FoldEntry(*e));
    s.Words.clear();
    s.Result.resize(s.Entries.size());
    for (std::size_t i = 0; i < s.Result.size(); ++i)
        s.Result[i] = i;
}

void TListSearch::Inserted(std::size_t position, const TClipEntry* entry) {
    TState& s = *state_;
    position = std::min(position, s.Entries.size());
    s.Entries.insert(s.Entries.begin() + static_cast<std::ptrdiff_t>(position), entry);
    s.Folded.insert(s.Folded.begin() + static_cast<std::ptrdiff_t>(position), s.FoldEntry(*entry));
    auto at = std::lower_bound(s.Result.begin(), s.Result.end(), position);
    for (auto i = at; i != s.Result.end(); ++i)
        ++*i;
    if (s.Matches(position)) s.Result.insert(at, position);
}

void TListSearch::Removed(const std::vector<std::size_t>& positionsAscending) {
    TState& s = *state_;
    std::vector<bool> gone(s.Entries.size());
    for (std::size_t p : positionsAscending)
        if (p < gone.size()) gone[p] = true;
    std::vector<std::size_t> shift(s.Entries.size() + 1);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < s.Entries.size(); ++i) {
        shift[i] = kept;
        if (gone[i]) continue;
        s.Entries[kept] = s.Entries[i];
        s.Folded[kept] = std::move(s.Folded[i]);
        ++kept;
    }
    s.Entries.resize(kept);
    s.Folded.resize(kept);
    std::size_t out = 0;
    for (std::size_t p : s.Result)
        if (!gone[p]) s.Result[out++] = shift[p];
    s.Result.resize(out);
}

void TListSearch::Close() {
    TState& s = *state_;
    s.Entries.clear();
    s.Folded.clear();
    s.Words.clear();
    s.Result.clear();
}

const std::vector<std::size_t>& TListSearch::SetQuery(const WideText& query) {
    TState& s = *state_;
    std::vector<WideText> words = QueryWords(query);
    const bool narrows = Narrows(words, s.Words);
    s.Words = std::move(words);
    std::vector<std::size_t> result;
    if (narrows) {
        for (std::size_t p : s.Result)
            if (s.Matches(p)) result.push_back(p);
    } else {
        for (std::size_t p = 0; p < s.Entries.size(); ++p)
            if (s.Matches(p)) result.push_back(p);
    }
    s.Result = std::move(result);
    return s.Result;
}

const std::vector<std::size_t>& TListSearch::Result() const {
    return state_->Result;
}

std::size_t TListSearch::Total() const {
    return state_->Entries.size();
}

const TClipEntry& TListSearch::EntryAt(std::size_t position) const {
    return *state_->Entries[position];
}

std::vector<TMatchSpan> TListSearch::Spans(const WideText& shown) const {
    std::vector<std::uint32_t> from;
    const WideText folded = FoldText(shown, &from);
    std::vector<TMatchSpan> found;
    for (const WideText& w : state_->Words)
        for (std::size_t at = folded.find(w); at != WideText::npos; at = folded.find(w, at + 1))
            found.push_back({from[at], from[at + w.size()] - from[at]});
    std::sort(found.begin(), found.end(),
              [](const TMatchSpan& a, const TMatchSpan& b) { return a.Start < b.Start; });
    std::vector<TMatchSpan> spans;
    for (const TMatchSpan& f : found) {
        if (!spans.empty() && f.Start <= spans.back().Start + spans.back().Length) {
            TMatchSpan& last = spans.back();
            last.Length = std::max(last.Start + last.Length, f.Start + f.Length) - last.Start;
        } else {
            spans.push_back(f);
        }
    }
    return spans;
}

} // namespace mob
