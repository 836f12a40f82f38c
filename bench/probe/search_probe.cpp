// The search's latency from outside: the real Mobrey.exe started with a long history, its
// list window called up and its search opened with real keys, then queries typed into the
// box one character at a time (SendInput, as an input method hands characters over). Each
// keystroke is timed until the box holds the new text and the rows found and the count
// under the box have followed it (the filter runs inside the keystroke's own handling, so
// an answer to another program comes only after it), and a thread of its own keeps asking
// the window for WM_NULL meanwhile and keeps the longest wait. The same keystrokes are
// timed over a history of ten entries in the same run, as the baseline of the ratio.
//
// A benchmark, not a test: it judges no duration. It only says so when the program did not
// do its work (rows missing, a keystroke without its result).
//
//   search_probe [--entries N] [--rounds N] [--keys 1]   (--keys 1: every keystroke's figure)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "e2e/listwindow_support.h"
#include "e2e/pinger_support.h"
#include "probe_support.h"

namespace {

using namespace mob::e2e;
namespace win = mob::test::win;
using mob::probe::Median;
using mob::probe::NowMs;

constexpr DWORD BoundMs = 60000;
constexpr size_t EntryBytes = 1000;

double Worst(const std::vector<double>& v) {
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

bool PollUntil(const std::function<bool()>& done, DWORD boundMs = BoundMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        win::PumpPending();
        if (done()) return true;
        if (GetTickCount() - start > boundMs) return false;
        SwitchToThread();
    }
}

// About a kilobyte of text in lines, as copied from a document, with a Japanese line in every
// tenth entry; the number first, so that every entry differs.
std::string LongEntry(int i) {
    // 東京都港区芝公園の会議室 in code page 932.
    static const std::string japanese = "\x93\x8c\x8b\x9e\x93\x73\x8d\x60\x8b\xe6\x8e\xc5\x8c"
                                        "\xf6\x89\x80\x82\xcc\x89\xef\x8b\x63\x8e\xba";
    std::string head = "entry " + std::to_string(i) + ": ";
    if (i % 10 == 0) head += japanese + "\r\n";
    return mob::probe::LongEntry(head, EntryBytes);
}

std::string HistoryOf(int entries) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(entries) * (EntryBytes + 1));
    for (int i = 0; i < entries; ++i) {
        bytes += LongEntry(i);
        bytes += '\0';
    }
    return bytes;
}

LRESULT CountOf(HWND box) {
    LRESULT count = -1;
    return AskRow(box, LB_GETCOUNT, 0, 0, count) ? count : -1;
}

// The number at the front of the count under the box: "123 / 45,678件".
long FoundIn(const std::wstring& count) {
    std::wstring digits;
    for (wchar_t c : count) {
        if (c == L' ') break;
        if (c != L',') digits += c;
    }
    return digits.empty() ? -1 : std::wcstol(digits.c_str(), nullptr, 10);
}

struct Query {
    const char* Name;
    std::wstring Text;
};

const std::vector<Query> kQueries = {
    {"one letter that matches almost every entry", L"e"},
    {"a word that matches nothing", L"zebra"},
    {"two words, each in every entry", L"lazy quick"},
    {"a long Japanese phrase", L"東京都港区芝公園の会議室"},
    {"a long Japanese phrase that matches nothing", L"大阪府大阪市北区梅田の店"},
};

struct QueryFigures {
    std::vector<double> KeyMs; // each keystroke until its result
    double ClearMs = -1;       // Esc clearing the box until every entry is found again
};

struct RunFigures {
    std::vector<QueryFigures> Queries;
    double WorstAnswerMs = -1;
    int Unanswered = 0;
    std::string Fault;
};

class Probe {
  public:
    Probe() : exeFolder_(win::ExeFolder()) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        root_ = std::wstring(temp) + L"mobrey-search-probe";
        CreateDirectoryW(root_.c_str(), nullptr);
    }

    RunFigures Run(const std::string& history, const std::wstring& tag) {
        RunFigures f;
        const int entries = static_cast<int>(std::count(history.begin(), history.end(), '\0'));
        const std::wstring folder = root_ + L"\\" + tag;
        DeleteTree(folder);
        constexpr WORD showKey = '1';
        if (!CreateDirectoryW(folder.c_str(), nullptr) ||
            !WriteBytes(folder + L"\\Text.200", history) ||
            !WriteBytes(folder + L"\\UsrKey.200", KeyFileOf({{37, 'F', CtrlKey}})) ||
            !WriteBytes(folder + L"\\UsrHtKey.200",
                        KeyFileOf({{1001, showKey, CtrlKey | AltKey}}))) {
            f.Fault = "cannot prepare its folder";
            return f;
        }
        if (!PollUntil([] { return !MobreyMutexExists(); })) {
            f.Fault = "another Mobrey is running";
            return f;
        }
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
        Store(ClipOptionKeyPath, L"MaxCount", REG_DWORD, DwordBytes(entries + 10));

        win::ChildProcess process;
        if (!process.Start(exeFolder_ + L"\\Mobrey.exe", L"", folder)) {
            f.Fault = "cannot start it";
            return f;
        }
        HWND form = nullptr, box = nullptr;
        std::optional<SearchViews> search;
        if (!PollUntil([&] {
                form = win::WindowOf(process.Pid(), MainFormClass);
                if (!form) return !process.Running();
                std::optional<FormViews> views = ViewsOf(form);
                search = SearchViewsOf(form);
                box = views ? views->ClipListBox : nullptr;
                return box && search && CountOf(box) >= entries &&
                       WaitForInputIdle(process.Handle(), 0) == 0;
            }) ||
            !search) {
            f.Fault = "its rows never came";
            End(process, form, folder);
            return f;
        }
        win::PumpUntil([] { return false; }, 300);

        // Called up with its hotkey, the search opened with Ctrl+F.
        keybd_event(VK_CONTROL, 0, 0, 0);
        keybd_event(VK_MENU, 0, 0, 0);
        keybd_event(showKey, 0, 0, 0);
        keybd_event(showKey, 0, KEYEVENTF_KEYUP, 0);
        keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0);
        keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        if (!PollUntil([&] { return GetForegroundWindow() == form; }, 10000) ||
            !PressKey('F', CtrlKey) ||
            !PollUntil([&] { return FocusOf(form) == search->Box; }, 10000)) {
            f.Fault = "the search did not open";
            End(process, form, folder);
            return f;
        }
        win::PumpUntil([] { return false; }, 300);

        PingerThread pinger(form);
        for (const Query& q : kQueries) {
            QueryFigures qf;
            std::wstring typed;
            for (wchar_t c : q.Text) {
                typed += c;
                const double pressed = NowMs();
                if (!TypeUnicode(std::wstring(1, c)) || !PollUntil([&] {
                        if (TextOf(search->Box) != typed) return false;
                        const std::wstring count = TextOf(search->Count);
                        return FoundIn(count) >= 0 && FoundIn(count) == CountOf(search->Found);
                    })) {
                    f.Fault = "a keystroke of \"" + Utf8(typed) + "\" found no result";
                    break;
                }
                qf.KeyMs.push_back(NowMs() - pressed);
            }
            if (!f.Fault.empty()) break;
            const double cleared = NowMs();
            if (!PressKey(VK_ESCAPE) || !PollUntil([&] {
                    return TextOf(search->Box).empty() && CountOf(search->Found) == entries;
                })) {
                f.Fault = "Esc did not clear the box";
                break;
            }
            qf.ClearMs = NowMs() - cleared;
            f.Queries.push_back(qf);
            win::PumpUntil([] { return false; }, 100);
        }
        pinger.Stop();
        f.WorstAnswerMs = pinger.WorstMs();
        f.Unanswered = pinger.Unanswered();
        End(process, form, folder);
        return f;
    }

  private:
    void End(win::ChildProcess& process, HWND form, const std::wstring& folder) {
        if (form) PostMessageW(form, WM_CLOSE, 0, 0);
        process.WaitExit();
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
        DeleteTree(folder);
    }
    std::wstring exeFolder_;
    std::wstring root_;
};

} // namespace

int main(int argc, char** argv) {
    int entries = 100000, rounds = 3;
    bool eachKey = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--entries")
            entries = std::max(10, std::atoi(argv[i + 1]));
        else if (arg == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (arg == "--keys")
            eachKey = std::atoi(argv[i + 1]) != 0;
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    win::ClearStaleViewer();
    Probe probe;
    const std::string history = HistoryOf(entries), baseline = HistoryOf(10);
    std::printf("The search from outside: each keystroke until its rows and count, in ms; "
                "%d entries (%.1f MB) against 10 entries, %d rounds\n",
                entries, history.size() / (1024.0 * 1024.0), rounds);
    std::vector<std::vector<double>> keys(kQueries.size()), baseKeys(kQueries.size()),
        clears(kQueries.size()), baseClears(kQueries.size());
    double worstAnswer = 0, baseWorstAnswer = 0;
    int faults = 0, unanswered = 0;
    for (int r = 0; r < rounds; ++r) {
        RunFigures big = probe.Run(history, L"big-" + std::to_wstring(r));
        RunFigures small = probe.Run(baseline, L"small-" + std::to_wstring(r));
        for (const RunFigures* f : {&big, &small})
            if (!f->Fault.empty()) {
                std::printf("  round %d: %s\n", r + 1, f->Fault.c_str());
                ++faults;
            }
        if (!big.Fault.empty() || !small.Fault.empty()) continue;
        if (eachKey)
            for (size_t q = 0; q < kQueries.size(); ++q) {
                std::printf("  round %d, %s:", r + 1, kQueries[q].Name);
                for (double ms : big.Queries[q].KeyMs)
                    std::printf(" %.1f", ms);
                std::printf(", Esc %.1f\n", big.Queries[q].ClearMs);
            }
        for (size_t q = 0; q < kQueries.size(); ++q) {
            keys[q].insert(keys[q].end(), big.Queries[q].KeyMs.begin(), big.Queries[q].KeyMs.end());
            baseKeys[q].insert(baseKeys[q].end(), small.Queries[q].KeyMs.begin(),
                               small.Queries[q].KeyMs.end());
            clears[q].push_back(big.Queries[q].ClearMs);
            baseClears[q].push_back(small.Queries[q].ClearMs);
        }
        worstAnswer = std::max(worstAnswer, big.WorstAnswerMs);
        baseWorstAnswer = std::max(baseWorstAnswer, small.WorstAnswerMs);
        unanswered += big.Unanswered + small.Unanswered;
    }
    std::printf("  %-48s %9s %9s %9s %9s %7s\n", "", "median", "worst", "10: med", "10: worst",
                "ratio");
    auto row = [](const std::string& name, const std::vector<double>& v,
                  const std::vector<double>& b) {
        const double m = Median(v), bm = Median(b);
        std::printf("  %-48s %9.1f %9.1f %9.1f %9.1f %6.2fx\n", name.c_str(), m, Worst(v), bm,
                    Worst(b), bm > 0 ? m / bm : 0.0);
    };
    for (size_t q = 0; q < kQueries.size(); ++q) {
        if (keys[q].empty()) continue;
        row(std::string(kQueries[q].Name) + ", each key", keys[q], baseKeys[q]);
        row("  then Esc, every entry again", clears[q], baseClears[q]);
    }
    std::printf("  the longest wait for WM_NULL meanwhile: %.1f ms (10 entries: %.1f ms), %d "
                "unanswered\n",
                worstAnswer, baseWorstAnswer, unanswered);
    if (faults) std::printf("%d run(s) left out: the program did not do its work\n", faults);
    return faults ? 1 : 0;
}
