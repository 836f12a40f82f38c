// Finding entries as the user types: the query's words, folded the way a Japanese user means
// them (case, full and half width, hiragana and katakana, half-width voiced marks joined to
// their letter), must all occur in an entry, in any order. An entry is searched in its exact
// text when it has one and in its code-page bytes otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/types.h"

namespace mob {

// A run of a shown text that one of the query's words matched, in UTF-16 code units of
// that text.
struct TMatchSpan {
    std::size_t Start = 0;
    std::size_t Length = 0;
    bool operator==(const TMatchSpan&) const = default;
};

// The search over one list's entries while the search is open. It is told of each change of
// the list, so that it never has to look at the whole list again to stay true, and it keeps
// whatever it needs to answer a keystroke quickly (the folded texts, the last result).
class IAnsiCase;

class TListSearch {
  public:
    // The code page's conversions, for the entries that are bytes alone and for a query
    // to be found in them.
    explicit TListSearch(IAnsiCase& codePage);
    ~TListSearch();
    TListSearch(const TListSearch&) = delete;
    TListSearch& operator=(const TListSearch&) = delete;

    // The list's entries, head (newest) first, as they stand when the search opens; they
    // stay where they are until the search is told they are removed.
    void Open(std::vector<const TClipEntry*> entries);
    // The list changed while the search was open: an entry put at a position (a recorded
    // copy goes to 0), or entries removed (their positions before the removal, rising).
    void Inserted(std::size_t position, const TClipEntry* entry);
    void Removed(const std::vector<std::size_t>& positionsAscending);
    void Close();

    // Sets the query and gives the positions of the entries that match it, rising (newest
    // first). An empty query matches every entry. A query that extends the last one looks
    // only at the entries of the last result.
    const std::vector<std::size_t>& SetQuery(const WideText& query);
    const std::vector<std::size_t>& Result() const;
    // How many entries the list holds.
    std::size_t Total() const;
    const TClipEntry& EntryAt(std::size_t position) const;

    // Where the query's words occur in a text as it is shown (an entry's exact text, or the
    // start of it), rising and without overlaps.
    std::vector<TMatchSpan> Spans(const WideText& shown) const;

  private:
    struct TState;
    std::unique_ptr<TState> state_;
};

} // namespace mob
