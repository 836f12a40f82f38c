#include "clip/search.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

#include "clip/ansicase.h"
#include "clip/fold.h"

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#define MOB_SSE2 1
#endif

namespace mob {

namespace {

// An entry as it is searched: its folded exact text (UTF-16 units, Wide) or its folded
// code-page bytes.
struct TFolded {
    const unsigned char* Data = nullptr;
    std::uint32_t Size = 0;
    bool Wide = false;
};

// The folded texts live in large blocks, a few allocations for a whole history; an entry
// removed leaves its bytes there until the search closes.
class TArena {
  public:
    // Room for n bytes at an even address.
    unsigned char* Room(std::size_t n) {
        at_ += (reinterpret_cast<std::uintptr_t>(at_) & 1);
        if (static_cast<std::size_t>(end_ - at_) < n) {
            if (n > kBlock / 16) {
                // A long entry gets a block of its own, cut to its size when it is folded.
                blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(n));
                single_ = true;
                return blocks_.back().get();
            }
            // Blocks grow from small, for a short list, to their largest.
            const std::size_t size = std::max(n, next_);
            next_ = std::min(2 * next_, kBlock);
            blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(size));
            at_ = blocks_.back().get();
            end_ = at_ + size;
        }
        single_ = false;
        return at_;
    }
    // The bytes written into the last room; gives where they now are.
    const unsigned char* Used(unsigned char* room, std::size_t n) {
        if (!single_) {
            at_ += n;
            return room;
        }
        auto exact = std::make_unique_for_overwrite<unsigned char[]>(n ? n : 1);
        std::memcpy(exact.get(), room, n);
        blocks_.back() = std::move(exact);
        return blocks_.back().get();
    }

  private:
    static constexpr std::size_t kBlock = std::size_t(4) << 20;
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    unsigned char* at_ = nullptr;
    unsigned char* end_ = nullptr;
    std::size_t next_ = std::size_t(64) << 10;
    bool single_ = false;
};

TFolded FoldEntryIn(const TClipEntry& e, const TCodePageFold& fold, TArena& arena) {
    TFolded f;
    if (e.HasWide()) {
        const WideText folded = FoldText(e.Wide);
        const std::size_t n = folded.size() * sizeof(char16_t);
        unsigned char* room = arena.Room(n);
        std::memcpy(room, folded.data(), n);
        f.Data = arena.Used(room, n);
        f.Size = static_cast<std::uint32_t>(n);
        f.Wide = true;
    } else {
        unsigned char* room = arena.Room(TCodePageFold::MaxFolded(e.Ansi.size()));
        const std::size_t n =
            fold.Fold(e.Ansi.data(), e.Ansi.size(), reinterpret_cast<char*>(room));
        f.Data = arena.Used(room, n);
        f.Size = static_cast<std::uint32_t>(n);
    }
    return f;
}

// An entry as it is until it is folded, or if its folded text finds no memory: searched in
// its own text, unfolded, rather than not at all.
TFolded Unfolded(const TClipEntry& e) {
    if (e.HasWide())
        return {reinterpret_cast<const unsigned char*>(e.Wide.data()),
                static_cast<std::uint32_t>(e.Wide.size() * sizeof(char16_t)), true};
    return {reinterpret_cast<const unsigned char*>(e.Ansi.data()),
            static_cast<std::uint32_t>(e.Ansi.size()), false};
}

TFolded FoldEntry(const TClipEntry& e, const TCodePageFold& fold, TArena& arena) {
    try {
        return FoldEntryIn(e, fold, arena);
    } catch (const std::bad_alloc&) {
        return Unfolded(e);
    }
}

// Equal bytes, four at a time (the C library's memcmp goes a byte at a time under Wine).
inline bool Same(const unsigned char* a, const unsigned char* b, std::size_t n) {
    while (n >= 4) {
        std::uint32_t x, y;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        if (x != y) return false;
        a += 4;
        b += 4;
        n -= 4;
    }
    while (n--)
        if (*a++ != *b++) return false;
    return true;
}

// Where characters start in a folded text of UTF-16 units: at even offsets.
struct TUnitStarts {
    bool At(std::size_t at) { return (at & 1) == 0; }
};

// Where characters start in a folded text of code-page bytes, asked at rising offsets. A byte
// that cannot lead a character ends one, so the bytes after the last such byte before an
// offset pair off from there; a long run of bytes that could all be lead bytes (kanji whose
// second bytes are in the lead range) is walked forward from the last start known instead.
class TByteStarts {
  public:
    TByteStarts(const TCodePageFold& fold, const unsigned char* text) : fold_(fold), text_(text) {}
    bool At(std::size_t at) {
        std::size_t k = at;
        const std::size_t floor = at - std::min<std::size_t>(at - known_, kLookBack);
        while (k > floor && fold_.IsLead(text_[k - 1]))
            --k;
        if (k > known_ && k == floor && fold_.IsLead(text_[k - 1])) {
            // Too far back: walk forward from the start known to the offset.
            std::size_t pos = known_;
            while (pos < at) {
                known_ = pos;
                pos += fold_.IsLead(text_[pos]) ? 2 : 1;
            }
            if (pos == at) known_ = at;
            return pos == at;
        }
        known_ = k;
        return (at - k) % 2 == 0;
    }

  private:
    static constexpr std::size_t kLookBack = 64;
    const TCodePageFold& fold_;
    const unsigned char* text_;
    std::size_t known_ = 0; // a character starts here
};

struct TAlways {
    bool At(std::size_t) { return true; }
};

// A word's bytes as they are looked for, with the two of them that places are tried by:
// bytes that are rare in a folded text, not the lead bytes of kana and signs, nor the upper
// halves of kana as UTF-16 units, which nearly every Japanese text is full of.
struct TPattern {
    std::string Bytes;
    std::size_t A = 0, B = 0;

    static TPattern OfBytes(std::string bytes, const TCodePageFold& fold) {
        TPattern p{std::move(bytes)};
        const auto common = [&](std::size_t i) {
            const auto b = static_cast<unsigned char>(p.Bytes[i]);
            return fold.IsLead(b) && b <= 0x84;
        };
        const std::size_t m = p.Bytes.size();
        p.B = m ? m - 1 : 0;
        while (p.A + 1 < p.B && common(p.A))
            ++p.A;
        while (p.B > p.A + 1 && common(p.B))
            --p.B;
        return p;
    }
    static TPattern OfUnits(const WideText& units) {
        TPattern p{std::string(reinterpret_cast<const char*>(units.data()),
                               units.size() * sizeof(char16_t))};
        p.B = p.Bytes.size() - 1;
        if (units.size() > 1 && (units.back() & 0xFF) != 0) // the low byte of the last unit
            p.B -= 1;
        return p;
    }
};

// Whether the pattern (not empty) occurs in text where a character starts. Sixteen places
// at a time are tried by the pattern's two chosen bytes; the rest is compared only where
// both agree.
template <class Starts>
#ifdef MOB_SSE2
__attribute__((target("sse2")))
#endif
bool Occurs(const unsigned char* text, std::size_t n, const TPattern& pattern, Starts& starts) {
    const std::size_t m = pattern.Bytes.size();
    if (m > n) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(pattern.Bytes.data());
    const std::size_t a = pattern.A, b = pattern.B;
    const std::size_t places = n - m + 1;
    std::size_t i = 0;
#ifdef MOB_SSE2
    const __m128i pa = _mm_set1_epi8(static_cast<char>(p[a]));
    const __m128i pb = _mm_set1_epi8(static_cast<char>(p[b]));
    for (; i + 16 <= places; i += 16) {
        const __m128i ta = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + a));
        const __m128i tb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + b));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(ta, pa), _mm_cmpeq_epi8(tb, pb))));
        while (mask) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            if (Same(text + at, p, m) && starts.At(at)) return true;
            mask &= mask - 1;
        }
    }
#endif
    for (; i < places; ++i)
        if (text[i + a] == p[a] && text[i + b] == p[b] && Same(text + i, p, m) && starts.At(i))
            return true;
    return false;
}

// How many parts a pass over n entries is cut into, one thread each: a few for a long
// history, as the machine has cores.
std::size_t Parts(std::size_t n) {
    if (n < 2048) return 1;
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
}

// Runs run(part) for each part, the first here and the others on threads of their own; a
// part whose thread cannot start runs here too.
template <class Run> void RunParts(std::size_t parts, const Run& run) {
    std::vector<std::thread> helpers;
    std::vector<std::size_t> here{0};
    // Nothing below allocates once a thread has started.
    helpers.reserve(parts);
    here.reserve(parts);
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back(run, part);
        } catch (const std::exception&) {
            here.push_back(part);
        }
    }
    for (std::size_t part : here)
        run(part);
    for (std::thread& t : helpers)
        t.join();
}

// A word of the query, folded, as it is looked for in both kinds of folded text.
struct TWord {
    WideText Folded;
    TPattern Units; // in a folded exact text
    TPattern Bytes; // in the code page's folded bytes
    bool InBytes = false;
};

// A query and the entries it matches, newest first.
struct TQuery {
    std::vector<TWord> Words;
    std::vector<std::size_t> Result;
};
constexpr std::size_t kKeptQueries = 24;
constexpr std::size_t kAhead = 8;
constexpr std::size_t kFoldAtOnce = std::size_t(64) << 10;

bool Contains(const std::vector<TWord>& words, const WideText& word) {
    return std::any_of(words.begin(), words.end(),
                       [&](const TWord& w) { return w.Folded.find(word) != WideText::npos; });
}

// Every entry that holds all of the new words held all of the old ones: each old word
// lies inside one of the new.
bool Narrows(const std::vector<TWord>& now, const std::vector<TWord>& before) {
    return std::all_of(before.begin(), before.end(),
                       [&](const TWord& w) { return Contains(now, w.Folded); });
}

} // namespace

struct TListSearch::TState {
    explicit TState(IAnsiCase& codePage) : CodePage(codePage) {}
    IAnsiCase& CodePage;
    // Made on the first opening, by the folding thread.
    std::unique_ptr<TCodePageFold> Fold;
    std::vector<const TClipEntry*> Entries;
    std::vector<TFolded> Folded;
    // The folded texts, one arena for each part of the folding (the first also for the
    // entries that come later).
    std::vector<TArena> Arenas;
    // Folds the entries after an opening; everything that needs them waits for it.
    std::thread Folding;
    bool IsOpen = false;
    // The query now set and its result first, then the last few before it, each kept true
    // as the list changes: a key taken back finds its result again, and a query that
    // extends any of them looks only at the entries of the smallest such result.
    std::vector<TQuery> Queries = std::vector<TQuery>(1);
    TQuery& Now() { return Queries.front(); }

    void Join() {
        if (Folding.joinable()) Folding.join();
    }
    // After the folding; what it could not make for want of memory is made here, or fails
    // here as any allocation of the caller's would.
    void Ready() {
        Join();
        if (!IsOpen) return;
        if (!Fold) Fold = std::make_unique<TCodePageFold>(CodePage);
        if (Arenas.empty()) Arenas.emplace_back();
    }

    // On the folding thread: the entries' unfolded views replaced by their folded texts. A
    // long history is folded by a few threads, each over its own part of the list.
    void FoldAll() noexcept {
        try {
            if (!Fold) Fold = std::make_unique<TCodePageFold>(CodePage);
            const std::size_t n = Entries.size();
            const std::size_t parts = Parts(n);
            Arenas.resize(parts);
            RunParts(parts, [&](std::size_t part) {
                for (std::size_t i = n * part / parts; i < n * (part + 1) / parts; ++i)
                    Folded[i] = FoldEntry(*Entries[i], *Fold, Arenas[part]);
            });
        } catch (const std::exception&) {
            // The entries not folded are searched as they are.
        }
    }

    bool Matches(const std::vector<TWord>& words, const TFolded& f) const {
        for (const TWord& w : words) {
            bool found;
            if (f.Wide) {
                TUnitStarts starts;
                found = Occurs(f.Data, f.Size, w.Units, starts);
            } else if (!w.InBytes) {
                found = false;
            } else if (Fold->DoubleByte()) {
                TByteStarts starts(*Fold, f.Data);
                found = Occurs(f.Data, f.Size, w.Bytes, starts);
            } else {
                TAlways starts;
                found = Occurs(f.Data, f.Size, w.Bytes, starts);
            }
            if (!found) return false;
        }
        return true;
    }

    // A search's opening: the empty query, every entry.
    void All() {
        Queries.resize(1);
        Now().Words.clear();
        Now().Result.resize(Entries.size());
        for (std::size_t i = 0; i < Entries.size(); ++i)
            Now().Result[i] = i;
    }
};

TListSearch::TListSearch(IAnsiCase& codePage) : state_(std::make_unique<TState>(codePage)) {}
TListSearch::~TListSearch() {
    state_->Join();
}

void TListSearch::Open(std::vector<const TClipEntry*> entries) {
    Close();
    TState& s = *state_;
    s.Entries = std::move(entries);
    s.Folded.reserve(s.Entries.size());
    std::size_t bytes = 0;
    for (const TClipEntry* e : s.Entries) {
        s.Folded.push_back(Unfolded(*e));
        bytes += s.Folded.back().Size;
    }
    s.All();
    s.IsOpen = true;
    // A short list is folded at once, in less time than a thread takes to start.
    if (s.Fold && bytes < kFoldAtOnce) {
        s.FoldAll();
        return;
    }
    try {
        s.Folding = std::thread([&s] { s.FoldAll(); });
    } catch (const std::exception&) {
        s.FoldAll();
    }
}

void TListSearch::Inserted(std::size_t position, const TClipEntry* entry) {
    TState& s = *state_;
    s.Ready();
    if (!s.IsOpen) return;
    position = std::min(position, s.Entries.size());
    s.Entries.insert(s.Entries.begin() + static_cast<std::ptrdiff_t>(position), entry);
    const TFolded folded = FoldEntry(*entry, *s.Fold, s.Arenas.front());
    s.Folded.insert(s.Folded.begin() + static_cast<std::ptrdiff_t>(position), folded);
    for (TQuery& q : s.Queries) {
        auto at = std::lower_bound(q.Result.begin(), q.Result.end(), position);
        for (auto i = at; i != q.Result.end(); ++i)
            ++*i;
        if (s.Matches(q.Words, folded)) q.Result.insert(at, position);
    }
}

void TListSearch::Removed(const std::vector<std::size_t>& positionsAscending) {
    TState& s = *state_;
    s.Join();
    const std::size_t n = s.Entries.size();
    // Each position's new place, or n for one removed.
    std::vector<std::size_t> moved(n);
    std::size_t kept = 0, next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (next < positionsAscending.size() && positionsAscending[next] < i)
            ++next;
        if (next < positionsAscending.size() && positionsAscending[next] == i) {
            moved[i] = n;
            continue;
        }
        moved[i] = kept;
        s.Entries[kept] = s.Entries[i];
        s.Folded[kept] = s.Folded[i];
        ++kept;
    }
    s.Entries.resize(kept);
    s.Folded.resize(kept);
    for (TQuery& q : s.Queries) {
        std::size_t out = 0;
        for (std::size_t p : q.Result)
            if (moved[p] != n) q.Result[out++] = moved[p];
        q.Result.resize(out);
    }
}

void TListSearch::Close() {
    TState& s = *state_;
    s.Join();
    s.Entries.clear();
    s.Folded.clear();
    s.Arenas.clear();
    s.Queries.assign(1, {});
    s.IsOpen = false;
}

const std::vector<std::size_t>& TListSearch::SetQuery(const WideText& query) {
    TState& s = *state_;
    std::vector<WideText> folded = QueryWords(query);
    // Every entry, for the empty query, even while the folding goes on.
    if (!folded.empty()) s.Ready();
    std::vector<TWord> words;
    for (WideText& f : folded) {
        TWord w;
        w.Folded = std::move(f);
        w.Units = TPattern::OfUnits(w.Folded);
        std::string bytes;
        if (s.Fold && s.Fold->WordBytes(w.Folded, bytes) && !bytes.empty()) {
            w.InBytes = true;
            w.Bytes = TPattern::OfBytes(std::move(bytes), *s.Fold);
        }
        words.push_back(std::move(w));
    }
    // The longest word first: it is the likeliest to rule an entry out.
    std::stable_sort(words.begin(), words.end(), [](const TWord& a, const TWord& b) {
        return a.Folded.size() > b.Folded.size();
    });
    // The smallest result that this query narrows, the same query's if it was set lately.
    const std::vector<std::size_t>* among = nullptr;
    std::size_t same = s.Queries.size();
    for (std::size_t i = 0; i < s.Queries.size(); ++i) {
        const TQuery& q = s.Queries[i];
        if (!Narrows(words, q.Words)) continue;
        if (Narrows(q.Words, words)) same = i;
        if (!among || q.Result.size() < among->size()) among = &q.Result;
    }
    TQuery now;
    now.Words = std::move(words);
    if (same < s.Queries.size()) {
        now.Result = s.Queries[same].Result;
    } else if (now.Words.empty()) {
        now.Result.resize(s.Entries.size());
        for (std::size_t i = 0; i < s.Entries.size(); ++i)
            now.Result[i] = i;
    } else {
        // A long list in a few parts on threads of their own, joined in order.
        const std::size_t n = among ? among->size() : s.Folded.size();
        const std::size_t parts = Parts(n);
        std::vector<std::vector<std::size_t>> found(parts);
        RunParts(parts, [&](std::size_t part) {
            const std::size_t end = n * (part + 1) / parts;
            for (std::size_t i = n * part / parts; i < end; ++i) {
                // The texts a few entries on are fetched while this one is looked at: most
                // entries are decided in their first bytes, and each lies apart from the last.
                if (i + kAhead < end)
                    __builtin_prefetch(s.Folded[among ? (*among)[i + kAhead] : i + kAhead].Data);
                const std::size_t p = among ? (*among)[i] : i;
                if (s.Matches(now.Words, s.Folded[p])) found[part].push_back(p);
            }
        });
        now.Result = std::move(found[0]);
        for (std::size_t part = 1; part < parts; ++part)
            now.Result.insert(now.Result.end(), found[part].begin(), found[part].end());
    }
    if (same < s.Queries.size())
        s.Queries.erase(s.Queries.begin() + static_cast<std::ptrdiff_t>(same));
    s.Queries.insert(s.Queries.begin(), std::move(now));
    if (s.Queries.size() > kKeptQueries) s.Queries.resize(kKeptQueries);
    return s.Now().Result;
}

const std::vector<std::size_t>& TListSearch::Result() const {
    return state_->Queries.front().Result;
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
    for (const TWord& w : state_->Queries.front().Words)
        for (std::size_t at = folded.find(w.Folded); at != WideText::npos;
             at = folded.find(w.Folded, at + 1))
            found.push_back({from[at], from[at + w.Folded.size()] - from[at]});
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
