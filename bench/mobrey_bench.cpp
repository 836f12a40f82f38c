// How the history's hot paths compare with the least work they could do:
//   recording one copied text, with 10 and with 100,000 entries, against a bare insert
//   into a list of that size (the ratio should not grow with the history);
//   saving and loading a 10 MB history file against writing and reading the same bytes;
//   the universal-tab join of 1,000 multi-line entries against copying the result's bytes,
//   and the plain way (one JoinColumns over the whole text per entry) against it.
// Run: build/native-release/bin/mobrey_bench (any Google Benchmark flags work too).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/mainform.h"
#include "clip/cliplist.h"
#include "clip/datafile.h"
#include "clip/join.h"
#include "support/fakes.h"
#include "ui/memui.h"

namespace mob {
namespace {

// A list box that keeps no rows: the recording's cost without the in-memory control's.
class TNullListBox : public TListBox {
  public:
    Hwnd Handle() const override { return nullptr; }
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    void SetFocus() override {}
    bool Focused() const override { return false; }
    int Count() const override { return count_; }
    AnsiText Item(int) const override { return {}; }
    void Add(const AnsiText&) override { ++count_; }
    void Insert(int, const AnsiText&) override { ++count_; }
    void DeleteItem(int) override { --count_; }
    void ClearItems() override { count_ = 0; }
    bool Selected(int) const override { return false; }
    void SetSelected(int, bool) override {}
    int SelCount() const override { return 0; }
    int ItemIndex() const override { return count_ ? 0 : -1; }
    void SetItemIndex(int) override {}

  private:
    int count_ = 0;
};

// The program-wide objects the history needs, over in-memory controls.
class TBenchProgram {
  public:
    explicit TBenchProgram(TListBox& history)
        : form_(focus_, nullptr), memo_(focus_, nullptr), saved_(focus_, nullptr) {
        MainForm = new TMainForm(form_, history, memo_, saved_);
        ClipText = new test::FakeClipText(nullptr, Board);
        ClipVw = new TClipVw1;
        // No viewer chain here, so no joining notification to pass over.
        ClipVw->SkipNext = false;
    }
    ~TBenchProgram() {
        delete ClipVw;
        ClipVw = nullptr;
        delete ClipText;
        ClipText = nullptr;
        delete MainForm;
        MainForm = nullptr;
    }
    test::FakeClipboard Board;

  private:
    TMemFocus focus_;
    TMemForm form_;
    TMemMemo memo_;
    TMemListBox saved_;
};

const AnsiText TextA(100, 'a');
const AnsiText TextB(100, 'b');

void Fill(TClipList& list, TListBox& box, int count, const AnsiText& text) {
    for (int i = 0; i < count; ++i) {
        list.Add(std::make_unique<TClipNode>(text));
        box.Add(text);
    }
}

void Record(benchmark::State& state) {
    TNullListBox history;
    TBenchProgram program(history);
    const int size = static_cast<int>(state.range(0));
    Fill(*ClipList, history, size, TextA);
    ClipList->MaxCount = size;
    program.Board.HasText = true;
    bool flip = false;
    for (auto _ : state) {
        program.Board.Text = flip ? TextA : TextB; // never the newest text
        flip = !flip;
        ClipVw->OnClipChange();
    }
    if (ClipList->Count != size) state.SkipWithError("the history did not keep its size");
}

void BareInsert(benchmark::State& state) {
    TClipList list;
    TNullListBox box;
    Fill(list, box, static_cast<int>(state.range(0)), TextA);
    bool flip = false;
    for (auto _ : state) {
        list.Insert(std::make_unique<TClipNode>(flip ? TextA : TextB), 0);
        flip = !flip;
        list.Remove(list.Tail);
    }
}

// ---- the history file

class TTempFolder {
  public:
    TTempFolder() : path_(std::filesystem::temp_directory_path() / "mobrey-bench") {
        std::filesystem::create_directories(path_);
    }
    ~TTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

constexpr std::size_t FileSize = 10 << 20;

// About 10 MB of entries from 1 to 300 bytes, and the file they make.
void MakeHistory(TClipList& list, std::string& file) {
    std::mt19937 random(7);
    while (file.size() < FileSize) {
        AnsiText text(1 + random() % 300, 'x');
        for (char& ch : text)
            ch = static_cast<char>('a' + random() % 26);
        file += text;
        file.push_back('\0');
        list.Add(std::make_unique<TClipNode>(std::move(text)));
    }
}

void Save(benchmark::State& state) {
    TTempFolder folder;
    TClipList list;
    std::string file;
    MakeHistory(list, file);
    const std::string name = folder.File("Text.200");
    for (auto _ : state)
        list.Save(name.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void RawWrite(benchmark::State& state) {
    TTempFolder folder;
    TClipList list;
    std::string file;
    MakeHistory(list, file);
    const std::string name = folder.File("raw");
    for (auto _ : state) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void Load(benchmark::State& state) {
    TTempFolder folder;
    TClipList made;
    std::string file;
    MakeHistory(made, file);
    const std::string name = folder.File("Text.200");
    made.Save(name.c_str());
    for (auto _ : state) {
        TClipList list;
        list.Load(name.c_str());
        benchmark::DoNotOptimize(list.Count);
        state.PauseTiming(); // freeing the entries is not loading them
        list.Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void RawRead(benchmark::State& state) {
    TTempFolder folder;
    TClipList made;
    std::string file;
    MakeHistory(made, file);
    const std::string name = folder.File("raw");
    std::ofstream(name, std::ios::binary)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
    for (auto _ : state) {
        std::ifstream in(name, std::ios::binary);
        std::string bytes(std::filesystem::file_size(name), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// ---- the column join

constexpr int JoinEntries = 1000;

// 1,000 selected entries of 1 to 8 lines, some with tab-separated cells.
void ShowJoinEntries(TMemListBox& history) {
    std::mt19937 random(11);
    for (int i = 0; i < JoinEntries; ++i) {
        AnsiText text;
        const int lines = 1 + static_cast<int>(random() % 8);
        for (int l = 0; l < lines; ++l) {
            if (l) text += "\r\n";
            text += "cell" + std::to_string(random() % 1000);
            if (random() % 4 == 0) text += "\tmore";
        }
        ClipList->Add(std::make_unique<TClipNode>(text));
        history.Add(text);
    }
    history.SetSelected(-1, true);
}

template <class Join> void WithJoinEntries(benchmark::State& state, Join join) {
    TMemFocus focus;
    TMemListBox history(focus, nullptr);
    TBenchProgram program(history);
    ShowJoinEntries(history);
    AnsiText result;
    for (auto _ : state) {
        join(result);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * result.size()));
}

void UniversalTab(benchmark::State& state) {
    WithJoinEntries(state, [](AnsiText& result) { JoinUniversalTab(true, result); });
}

void FoldJoinColumns(benchmark::State& state) {
    WithJoinEntries(state, [](AnsiText& result) {
        std::int32_t rows = 0;
        for (TBNode* p = ClipList->Head; p; p = p->Next) {
            const AnsiText& t = NodeAt<TClipNode>(p)->Text;
            std::int32_t r = CountOf("\r\n", t) + 1;
            if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) --r;
            rows = std::max(rows, r);
        }
        result.clear();
        for (TBNode* p = ClipList->Head; p; p = p->Next) {
            const AnsiText& t = NodeAt<TClipNode>(p)->Text;
            result = result.empty() ? t : JoinColumns(result, t, rows);
        }
    });
}

void CopyOutput(benchmark::State& state) {
    AnsiText output;
    {
        TMemFocus focus;
        TMemListBox history(focus, nullptr);
        TBenchProgram program(history);
        ShowJoinEntries(history);
        JoinUniversalTab(true, output);
    }
    for (auto _ : state) {
        AnsiText copy = output;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * output.size()));
}

// ---- the ratios

// Collects each benchmark's time per iteration (seconds) while the console shows them.
class TRatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            auto& t = times_[run.benchmark_name()];
            t.first += run.real_accumulated_time / static_cast<double>(run.iterations);
            t.second += 1;
        }
    }
    void PrintRatio(const std::string& measured, const std::string& baseline) const {
        auto a = times_.find(measured), b = times_.find(baseline);
        if (a == times_.end() || b == times_.end()) return; // filtered out
        double ratio = (a->second.first / a->second.second) / (b->second.first / b->second.second);
        std::printf("ratio %-24s / %-24s %8.2f\n", measured.c_str(), baseline.c_str(), ratio);
    }

  private:
    std::map<std::string, std::pair<double, int>> times_;
};

} // namespace
} // namespace mob

int main(int argc, char** argv) {
    using namespace mob;
    benchmark::RegisterBenchmark("record", Record)->Arg(10)->Arg(100000);
    benchmark::RegisterBenchmark("bare_insert", BareInsert)->Arg(10)->Arg(100000);
    benchmark::RegisterBenchmark("save_10MB", Save)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw_write_10MB", RawWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load_10MB", Load)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw_read_10MB", RawRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("universal_tab_1000", UniversalTab)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("fold_join_columns_1000", FoldJoinColumns)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("copy_output_1000", CopyOutput)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("record/10", "bare_insert/10");
    reporter.PrintRatio("record/100000", "bare_insert/100000");
    reporter.PrintRatio("save_10MB", "raw_write_10MB");
    reporter.PrintRatio("load_10MB", "raw_read_10MB");
    reporter.PrintRatio("universal_tab_1000", "copy_output_1000");
    reporter.PrintRatio("fold_join_columns_1000", "universal_tab_1000");
    benchmark::Shutdown();
    return 0;
}
