// The latency probe: the real Mobrey.exe and the bare history program beside it, each started
// in a fresh folder with the same history file, watched from outside as another program
// sees them. For every history size and round it takes, for both programs:
//   - start-up until the window answers (SendMessageTimeout WM_NULL to it),
//   - start-up until every row is in the list box (LB_GETCOUNT),
//   - a copy made here until it is the top row (LB_GETTEXT of row 0): as a code-page
//     program copies (CF_TEXT alone) and as a Unicode program does (CF_UNICODETEXT alone,
//     the system making the CF_TEXT),
//   - WM_CLOSE until the process has ended, the history saved,
//   - the private bytes once the copies are in,
// and prints the medians with the ratio Mobrey / bare, measured in the same run. Then, for
// a history of a million short entries, Mobrey's time from the process start and from the
// window's creation until it answers.
//
// A benchmark, not a test: it judges no duration. It only says so when a program did not
// do its work (rows missing, the history not saved), since its figures then mean nothing.
//
//   latency_probe [--rounds N] [--copies N] [--sizes 10,10000,100000] [--million N|0]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/history_support.h"
#include "probe_support.h"

namespace {

using namespace mob::e2e;
namespace win = mob::test::win;
using mob::probe::LongEntry;
using mob::probe::Median;
using mob::probe::NowMs;

constexpr const wchar_t* BareClass = L"TBareHistory";
constexpr DWORD BoundMs = 60000;
constexpr size_t EntryBytes = 1000;

// ---- time ----

// Polls until done() holds, answering this thread's own messages meanwhile; false after the
// bound. pauseMs 0 polls as fast as the answers come.
bool PollUntil(const std::function<bool()>& done, DWORD pauseMs, DWORD boundMs = BoundMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        win::PumpPending();
        if (done()) return true;
        if (GetTickCount() - start > boundMs) return false;
        if (pauseMs)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, pauseMs, QS_ALLINPUT);
        else
            SwitchToThread();
    }
}

// ---- the history files ----

std::string HistoryOf(int entries, bool longEntries) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(entries) * (longEntries ? EntryBytes + 1 : 9));
    for (int i = 0; i < entries; ++i) {
        bytes += longEntries ? LongEntry("entry " + std::to_string(i) + ": ", EntryBytes)
                             : "e" + std::to_string(i);
        bytes += '\0';
    }
    return bytes;
}

int EntriesIn(const std::string& bytes) {
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\0'));
}

// ---- the programs ----

enum class Kind { Mobrey, Bare };

const wchar_t* ExeName(Kind k) {
    return k == Kind::Mobrey ? L"Mobrey.exe" : L"bare_history.exe";
}

const wchar_t* WindowClass(Kind k) {
    return k == Kind::Mobrey ? MainFormClass : BareClass;
}

// The history list box: Mobrey's first view, the bare program's one child.
HWND HistoryBox(Kind k, HWND form) {
    if (k == Kind::Mobrey) {
        std::optional<FormViews> views = ViewsOf(form);
        return views ? views->ClipListBox : nullptr;
    }
    return GetWindow(form, GW_CHILD);
}

HWND WindowOfProcess(DWORD pid, const wchar_t* cls) {
    for (HWND w = FindWindowExW(nullptr, nullptr, cls, nullptr); w;
         w = FindWindowExW(nullptr, w, cls, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid) return w;
    }
    return nullptr;
}

int RowCount(HWND box) {
    LRESULT count = -1;
    return AskRow(box, LB_GETCOUNT, 0, 0, count) ? static_cast<int>(count) : -1;
}

// Whether row 0 begins with these (ASCII) characters.
bool TopRowStartsWith(HWND box, const std::string& head) {
    LRESULT len = 0, got = 0;
    if (!AskRow(box, LB_GETTEXTLEN, 0, 0, len) || len < static_cast<LRESULT>(head.size()))
        return false;
    std::wstring wide(static_cast<size_t>(len) + 1, L'\0');
    if (!AskRow(box, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(wide.data()), got) || got < 0)
        return false;
    return Narrow(wide.substr(0, head.size())) == head;
}

double PrivateMb(HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return -1;
    const SIZE_T bytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Waits for the process to end, answering this thread's messages meanwhile; woken by the end
// itself, so that the figure is not rounded up to a polling step.
bool WaitEnded(HANDLE process, DWORD boundMs = BoundMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD passed = GetTickCount() - start;
        if (passed > boundMs) return false;
        const DWORD woken =
            MsgWaitForMultipleObjects(1, &process, FALSE, boundMs - passed, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0) return true;
        if (woken == WAIT_FAILED) return false;
        win::PumpPending();
    }
}

// The folder of one run, gone with it, whatever the run's end.
class RunFolder {
  public:
    explicit RunFolder(std::wstring path) : path_(std::move(path)) { DeleteTree(path_); }
    ~RunFolder() { DeleteTree(path_); }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::wstring& Path() const { return path_; }

  private:
    std::wstring path_;
};

bool EmptyTheClipboard(HWND owner) {
    win::OpenedClipboard clip(owner);
    return clip.IsOpen() && EmptyClipboard();
}

// The text (ASCII here) as a Unicode program copies it: CF_UNICODETEXT alone.
bool CopyUnicode(HWND owner, const std::string& ascii) {
    std::wstring wide(ascii.begin(), ascii.end());
    wide += L'\0';
    return win::PutOnClipboard(
        owner, {{CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(wide.data()),
                                             wide.size() * sizeof(wchar_t))}});
}

bool CopyFileInto(const std::wstring& from, const std::wstring& folder, const wchar_t* name) {
    return CopyFileW((from + L"\\" + name).c_str(), (folder + L"\\" + name).c_str(), FALSE) != 0;
}

// ---- one run of one program ----

struct RunFigures {
    double AnswersMs = -1;             // process start until its window answers
    double AllRowsMs = -1;             // process start until every row is in the list box
    std::vector<double> CopyMs;        // each CF_TEXT copy until it is the top row
    std::vector<double> UnicodeCopyMs; // each CF_UNICODETEXT copy until it is the top row
    double ExitMs = -1;                // WM_CLOSE until the process has ended
    double PrivateMb = -1;             // once the copies are in
    double CreatedMs = -1;             // process start until its window was found
    double AnswersAfterCreatedMs = -1;
    std::string Fault; // what it failed to do; empty when it did everything
};

class Probe {
  public:
    Probe() : exeFolder_(win::ExeFolder()) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        root_ = std::wstring(temp) + L"mobrey-probe";
        CreateDirectoryW(root_.c_str(), nullptr);
    }

    bool Has(Kind k) const {
        return GetFileAttributesW((exeFolder_ + L"\\" + ExeName(k)).c_str()) !=
               INVALID_FILE_ATTRIBUTES;
    }

    // Starts the program in a fresh folder with this history and takes its figures: copies
    // of each kind. Without copies it only waits until it answers and has every row, and
    // ends it.
    RunFigures Run(Kind k, const std::string& history, int copies, const std::wstring& tag) {
        RunFigures f;
        const int entries = EntriesIn(history);
        const RunFolder run(root_ + L"\\" + tag);
        const std::wstring& folder = run.Path();
        if (!CreateDirectoryW(folder.c_str(), nullptr) ||
            !WriteBytes(folder + L"\\Text.200", history)) {
            f.Fault = "cannot prepare its folder";
            return f;
        }
        if (k == Kind::Mobrey) {
            // A user's folder holds the default key files beside the program.
            CopyFileInto(exeFolder_, folder, L"DefKey.200");
            CopyFileInto(exeFolder_, folder, L"DefHtKey.200");
            if (!PollUntil([] { return !MobreyMutexExists(); }, 10)) {
                f.Fault = "another Mobrey is running";
                return f;
            }
            RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
            // Room for every entry and copy, as for the bare program, which drops none.
            Store(ClipOptionKeyPath, L"MaxCount", REG_DWORD, DwordBytes(entries + 2 * copies + 10));
        }
        EmptyTheClipboard(own_.Wnd());

        win::ChildProcess process;
        const double start = NowMs();
        if (!process.Start(exeFolder_ + L"\\" + ExeName(k), L"", folder)) {
            f.Fault = "cannot start it";
            return f;
        }
        HWND form = nullptr;
        if (!PollUntil(
                [&] {
                    return (form = WindowOfProcess(process.Pid(), WindowClass(k))) ||
                           !process.Running();
                },
                1) ||
            !form) {
            f.Fault = "its window never came";
            return f;
        }
        f.CreatedMs = NowMs() - start;
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_NORMAL, BoundMs, &ignored)) {
            f.Fault = "its window does not answer";
            return f;
        }
        f.AnswersMs = NowMs() - start;
        f.AnswersAfterCreatedMs = f.AnswersMs - f.CreatedMs;

        HWND box = nullptr;
        int rows = -1;
        if (!PollUntil(
                [&] {
                    if (!box) box = HistoryBox(k, form);
                    return box && (rows = RowCount(box)) >= entries;
                },
                1)) {
            f.Fault = "rows missing: " + std::to_string(rows) + " of " + std::to_string(entries);
            return f;
        }
        f.AllRowsMs = NowMs() - start;

        // Copies come once start-up is over, as a user's would.
        PollUntil([&] { return WaitForInputIdle(process.Handle(), 0) == 0; }, 5);
        win::PumpUntil([] { return false; }, 300);
        std::string lastCopy;
        for (int i = 0; i < 2 * copies; ++i) {
            const bool unicode = i >= copies;
            const std::string head = "probe copy " + std::to_string(i) + " of " + Narrow(tag);
            lastCopy = LongEntry(head + ": ", EntryBytes);
            const double copied = NowMs();
            if (!(unicode ? CopyUnicode(own_.Wnd(), lastCopy)
                          : win::CopyText(own_.Wnd(), lastCopy))) {
                f.Fault = "the probe could not copy";
                return f;
            }
            if (!PollUntil([&] { return TopRowStartsWith(box, head); }, 0)) {
                f.Fault = "a copy never reached the top row";
                return f;
            }
            (unicode ? f.UnicodeCopyMs : f.CopyMs).push_back(NowMs() - copied);
            win::PumpUntil([] { return false; }, 100);
        }
        f.PrivateMb = PrivateMb(process.Handle());

        const double closing = NowMs();
        PostMessageW(form, WM_CLOSE, 0, 0);
        if (!WaitEnded(process.Handle())) {
            f.Fault = "it did not end after WM_CLOSE";
            return f;
        }
        f.ExitMs = NowMs() - closing;

        std::optional<std::string> left = FileBytes(folder + L"\\Text.200");
        if (!left || EntriesIn(*left) != entries + 2 * copies ||
            (copies && left->compare(0, lastCopy.size() + 1, lastCopy + '\0') != 0))
            f.Fault = "the history was not saved whole";
        if (k == Kind::Mobrey) RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
        return f;
    }

  private:
    std::wstring exeFolder_;
    std::wstring root_;
    win::TestWindow own_;
};

// ---- the report ----

struct Series {
    std::vector<double> Mobrey, Bare;
};

void PrintRow(const char* figure, const Series& s, const char* unit) {
    const double m = Median(s.Mobrey), b = Median(s.Bare);
    std::printf("  %-50s %10.1f %10.1f %7.2fx   (%s; Mobrey %.1f-%.1f, bare %.1f-%.1f)\n", figure,
                m, b, b > 0 ? m / b : 0.0, unit,
                *std::min_element(s.Mobrey.begin(), s.Mobrey.end()),
                *std::max_element(s.Mobrey.begin(), s.Mobrey.end()),
                *std::min_element(s.Bare.begin(), s.Bare.end()),
                *std::max_element(s.Bare.begin(), s.Bare.end()));
}

bool Complete(const RunFigures& f, const char* who, int round) {
    if (f.Fault.empty()) return true;
    std::printf("  round %d, %s: %s\n", round + 1, who, f.Fault.c_str());
    return false;
}

std::vector<int> ParseSizes(const char* text) {
    std::vector<int> sizes;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) break;
        if (v > 0) sizes.push_back(static_cast<int>(v));
        p = *end == ',' ? end + 1 : end;
    }
    return sizes;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 5, copies = 5, million = 1000000;
    std::vector<int> sizes{10, 10000, 100000};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (arg == "--copies")
            copies = std::max(1, std::atoi(argv[i + 1]));
        else if (arg == "--sizes")
            sizes = ParseSizes(argv[i + 1]);
        else if (arg == "--million")
            million = std::max(0, std::atoi(argv[i + 1]));
    }
    setvbuf(stdout, nullptr, _IONBF, 0);

    Probe probe;
    if (!probe.Has(Kind::Mobrey) || !probe.Has(Kind::Bare)) {
        std::printf("latency_probe: Mobrey.exe and bare_history.exe must be beside it\n");
        return 2;
    }
    win::ClearStaleViewer();
    std::printf("Mobrey against the bare history program, medians of %d rounds (%d copies "
                "of each kind a round), in ms unless told\n",
                rounds, copies);
    std::printf("  %-50s %10s %10s %8s\n", "", "Mobrey", "bare", "ratio");

    int faults = 0;
    for (int entries : sizes) {
        const std::string history = HistoryOf(entries, true);
        std::printf("%d entries, %.1f MB\n", entries, history.size() / (1024.0 * 1024.0));
        Series answers, allRows, copy, unicodeCopy, exit, memory;
        for (int r = 0; r < rounds; ++r) {
            // Each goes first in every other round, so that neither gets a warmer cache.
            const std::wstring tag = std::to_wstring(entries) + L"-" + std::to_wstring(r);
            RunFigures mob, bare;
            if (r % 2 == 0) {
                mob = probe.Run(Kind::Mobrey, history, copies, L"mobrey-" + tag);
                bare = probe.Run(Kind::Bare, history, copies, L"bare-" + tag);
            } else {
                bare = probe.Run(Kind::Bare, history, copies, L"bare-" + tag);
                mob = probe.Run(Kind::Mobrey, history, copies, L"mobrey-" + tag);
            }
            const bool ok = Complete(mob, "Mobrey", r) & Complete(bare, "bare", r);
            if (!ok) {
                ++faults;
                continue;
            }
            answers.Mobrey.push_back(mob.AnswersMs);
            answers.Bare.push_back(bare.AnswersMs);
            allRows.Mobrey.push_back(mob.AllRowsMs);
            allRows.Bare.push_back(bare.AllRowsMs);
            copy.Mobrey.insert(copy.Mobrey.end(), mob.CopyMs.begin(), mob.CopyMs.end());
            copy.Bare.insert(copy.Bare.end(), bare.CopyMs.begin(), bare.CopyMs.end());
            unicodeCopy.Mobrey.insert(unicodeCopy.Mobrey.end(), mob.UnicodeCopyMs.begin(),
                                      mob.UnicodeCopyMs.end());
            unicodeCopy.Bare.insert(unicodeCopy.Bare.end(), bare.UnicodeCopyMs.begin(),
                                    bare.UnicodeCopyMs.end());
            exit.Mobrey.push_back(mob.ExitMs);
            exit.Bare.push_back(bare.ExitMs);
            memory.Mobrey.push_back(mob.PrivateMb);
            memory.Bare.push_back(bare.PrivateMb);
        }
        if (answers.Mobrey.empty()) continue;
        PrintRow("start-up until the window answers", answers, "ms");
        PrintRow("start-up until every row is in the list box", allRows, "ms");
        PrintRow("a copy (CF_TEXT) until it is the top row", copy, "ms");
        PrintRow("a copy (CF_UNICODETEXT) until it is the top row", unicodeCopy, "ms");
        PrintRow("WM_CLOSE until ended, the history saved", exit, "ms");
        PrintRow("private memory", memory, "MB");
    }

    if (million > 0) {
        const std::string history = HistoryOf(million, false);
        const int millionRounds = std::max(1, std::min(rounds, 3));
        std::printf("Mobrey alone, %d short entries (%.1f MB), medians of %d rounds\n", million,
                    history.size() / (1024.0 * 1024.0), millionRounds);
        std::vector<double> created, answers, afterCreated, allRows;
        for (int r = 0; r < millionRounds; ++r) {
            RunFigures f =
                probe.Run(Kind::Mobrey, history, 0, L"mobrey-million-" + std::to_wstring(r));
            if (!Complete(f, "Mobrey", r)) {
                ++faults;
                continue;
            }
            created.push_back(f.CreatedMs);
            answers.push_back(f.AnswersMs);
            afterCreated.push_back(f.AnswersAfterCreatedMs);
            allRows.push_back(f.AllRowsMs);
        }
        if (!answers.empty()) {
            std::printf("  %-50s %10.1f ms\n", "process start until the window is there",
                        Median(created));
            std::printf("  %-50s %10.1f ms\n", "window created until it answers",
                        Median(afterCreated));
            std::printf("  %-50s %10.1f ms\n", "process start until it answers", Median(answers));
            std::printf("  %-50s %10.1f ms\n", "process start until every row is in",
                        Median(allRows));
        }
    }
    if (faults) std::printf("%d round(s) left out: a program did not do its work\n", faults);
    return faults ? 1 : 0;
}
