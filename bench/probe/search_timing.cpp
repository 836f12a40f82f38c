// The search over a long history under Wine, as the 32-bit program runs it: 100,000 entries,
// about 100 MB of code page 932 text (bench/searchtext.h), through the system's own
// conversions. Prints the milliseconds of the folding at opening and of each query: one
// letter that matches almost everything, words that match nothing, a long phrase, the
// phrase typed a key at a time and taken back, and a copy recorded while the search is
// open. No pass or fail; run it with the tests' Wine prefix:
//   source scripts/wine-env.sh "$PWD/build/wineprefix"; wine build/win32/bin/search_timing.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "clip/search.h"
#include "clip/win32/wincase.h"
#include "searchtext.h"

namespace {

using namespace mob;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct TTimed {
    const char* What;
    WideText Query;
};

} // namespace

int main() {
    win::TWinAnsiCase codePage;
    std::printf("code page %u\n", GetACP());
    AnsiText phrase;
    codePage.FromWide(u"よろしくお願いいたします", phrase);
    const std::vector<TClipEntry> entries = bench::MakeHistory(
        100000, phrase, [&](const AnsiText& text) { return codePage.ToWide(text); });
    std::size_t bytes = 0;
    for (const TClipEntry& e : entries)
        bytes += e.Ansi.size();
    std::printf("%zu entries, %.1f MB\n", entries.size(), bytes / 1048576.0);
    std::vector<const TClipEntry*> shown;
    for (const TClipEntry& e : entries)
        shown.push_back(&e);

    TListSearch search(codePage);
    for (int round = 0; round < 2; ++round) {
        auto start = Clock::now();
        search.Open(shown);
        const double open = Ms(start);
        start = Clock::now();
        search.SetQuery(u"\uffff"); // waits for the folding
        std::printf("open %.1f ms, folded %.1f ms later (%s)\n", open, Ms(start),
                    round ? "again" : "first, with the code page's table");
    }

    const TTimed queries[] = {
        {"one letter, nearly all", u"の"},
        {"one ASCII letter", u"e"},
        {"one ASCII letter, upper", u"E"},
        {"a word of nothing", u"zqxjw"},
        {"a letter of nothing", u"Q"},
        {"Japanese of nothing", u"ゑゐ"},
        {"a long phrase", u"よろしくお願いいたします"},
        {"the phrase in katakana", u"ヨロシクオ願イイタシマス"},
        {"two words", u"ﾌｧｲﾙ data"},
        {"an exact text", u"😀"},
    };
    for (const TTimed& q : queries) {
        std::vector<double> times;
        std::size_t found = 0;
        for (int i = 0; i < 5; ++i) {
            // Opened anew, so that the query is not one the search has kept the result of.
            search.Open(shown);
            search.SetQuery(u"\uffff"); // waits for the folding
            const auto start = Clock::now();
            found = search.SetQuery(q.Query).size();
            times.push_back(Ms(start));
        }
        std::sort(times.begin(), times.end());
        std::printf("%-28s %8.1f ms median, %8.1f ms most, %6zu found\n", q.What, times[2],
                    times[4], found);
    }

    // Typed a key at a time, then taken back.
    const WideText typed = u"よろしくお願いいたします";
    search.Open(shown);
    search.SetQuery(u"\uffff"); // waits for the folding
    double most = 0;
    for (std::size_t n = 1; n <= typed.size(); ++n) {
        const auto start = Clock::now();
        search.SetQuery(typed.substr(0, n));
        most = std::max(most, Ms(start));
    }
    std::printf("%-28s %8.1f ms most per key\n", "typed a key at a time", most);
    most = 0;
    for (std::size_t n = typed.size(); n-- > 0;) {
        const auto start = Clock::now();
        search.SetQuery(typed.substr(0, n));
        most = std::max(most, Ms(start));
    }
    std::printf("%-28s %8.1f ms most per key\n", "taken back a key at a time", most);

    search.SetQuery(u"よろしく");
    TClipEntry recorded(phrase);
    auto start = Clock::now();
    search.Inserted(0, &recorded);
    std::printf("%-28s %8.1f ms\n", "a copy recorded", Ms(start));
    start = Clock::now();
    std::vector<std::size_t> scattered;
    for (std::size_t p = 0; p < search.Total(); p += 50)
        scattered.push_back(p);
    search.Removed(scattered);
    std::printf("%-28s %8.1f ms\n", "2,000 scattered deleted", Ms(start));
    start = Clock::now();
    search.Close();
    std::printf("%-28s %8.1f ms\n", "close", Ms(start));
    return 0;
}
