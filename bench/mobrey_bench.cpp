// How the history's hot paths compare with the least work they could do:
//   recording one copied text, with 10 and with 100,000 entries, against a bare insert
//   into a list of that size (the ratio should not grow with the history), also with the
//   clipboard holding the text in both forms, as Windows gives it, so that the test of
//   whether the exact text must be kept runs too, and with each change told both by the
//   viewer chain and by the system to its listener, the second notice passed over;
//   saving and loading a 10 MB history file against writing and reading the same bytes;
//   the universal-tab join of 1,000 multi-line entries against copying the result's bytes,
//   and the plain way (one JoinColumns over the whole text per entry) against it;
//   deleting 1,000 scattered selected rows (command 6) and adding 1,000 selected entries to
//   the saved list (command 17), with 10,000 and 100,000 entries, against one pass over the
//   list beside its rows, built anew for each deletion as the deletion's list is (the ratio
//   should not grow with the list), and the plain deletion (one delete by position per row)
//   against the one-pass one;
//   loading a history of 10,000, 100,000 and 1,000,000 short entries and giving each its
//   row (the start-up's load and list-box fill), against reading the same file's bytes,
//   and per entry against the smallest size (the ratios should stay near 1: the load
//   grows with the entries, not faster).
//   recording one copied text with the journal on, at 10,000 and 100,000 entries, waited
//   for until its records are appended and flushed by the journal's thread, and only queued
//   (what the UI thread pays), against a bare append and flush of the same bytes.
//   the search (TListSearch) over a history of 10,000 and 100,000 entries of about 1 KB of
//   code page 932 text: one letter that matches nearly every entry, a word that matches
//   none, a long phrase that matches one entry in 97, each against a plain byte search of
//   the query's bytes over the same entries (std::string::find, nothing folded), and per
//   entry against the smaller history (the ratios should stay near 1: the search grows
//   with the history, not faster); the phrase typed a key at a time, each key's query
//   narrowing the last, and taken back a key at a time (each result one the search keeps),
//   against one search of the whole phrase; and the folding of the history at opening
//   against copying its bytes.
// Run: build/native-release/bin/mobrey_bench (any Google Benchmark flags work too).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/listactions.h"
#include "app/mainform.h"
#include "app/program.h"
#include "clip/cliplist.h"
#include "base/datafile.h"
#include "clip/join.h"
#include "clip/journal.h"
#include "clip/search.h"
#include "searchtext.h"
#include "support/fakefiles.h"
#include "support/fakes.h"
#include "support/memui.h"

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
    TClipEntry Item(int) const override { return {}; }
    void Add(const TClipEntry&) override { ++count_; }
    void Insert(int, const TClipEntry&) override { ++count_; }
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

// The program of the benchmark now running: the helpers below work on its lists.
TProgram* g_bench = nullptr;
TProgram& Bench() {
    return *g_bench;
}

// The parts of the program the history needs, over in-memory controls.
class TBenchProgram {
  public:
    explicit TBenchProgram(TListBox& history)
        : form_(focus_, nullptr), memo_(focus_, nullptr), saved_(focus_, nullptr) {
        SetAnsiCase(&codePage_);
        chain_.CurrentChange = [this] { return Board.Changes; };
        SetClipChain(&chain_);
        g_bench = &program_;
        program_.MainForm = new TMainForm(program_, form_, history, memo_, saved_);
        program_.ClipText = new test::FakeClipText(nullptr, Board);
        program_.ClipList = new TClipList;
        program_.ClipVw = new TClipVw1(*program_.ClipList, program_.Options, program_.ClipText,
                                      *program_.MainForm);
        // No viewer chain here, so no joining notification to pass over.
        program_.ClipVw->SkipNext = false;
    }
    ~TBenchProgram() {
        program_.DeleteObjects();
        delete program_.MainForm;
        program_.MainForm = nullptr;
        g_bench = nullptr;
        SetClipChain(nullptr);
        SetAnsiCase(nullptr);
    }
    test::FakeClipboard Board;

  private:
    test::FakeAnsiCase codePage_;
    test::FakeClipChain chain_;
    TMemFocus focus_;
    TMemForm form_;
    TMemMemo memo_;
    TMemListBox saved_;
    TProgram program_;
};

const AnsiText TextA(100, 'a');
const AnsiText TextB(100, 'b');

void Fill(TClipList& list, TListBox& box, int count, const AnsiText& text) {
    for (int i = 0; i < count; ++i) {
        list.Add(std::make_unique<TClipNode>(text));
        box.Add(text);
    }
}

// How a change reaches the recording.
enum class TTold { Directly, BothWays };

void Tell(UInt message) {
    LResult r = 0;
    DispatchSharedMessage(SharedWindowHost().Members->Handle, message, 0, 0, r);
}

void RecordFrom(benchmark::State& state, bool bothForms, TTold told = TTold::Directly) {
    TNullListBox history;
    TBenchProgram program(history);
    const int size = static_cast<int>(state.range(0));
    Fill(*Bench().ClipList, history, size, TextA);
    Bench().Options.MaxCount = size;
    program.Board.HasText = true;
    // The UTF-16 form goes in by a swap, which costs next to nothing: what is measured is
    // the program's work on it, not the fake clipboard's.
    WideText spare(TextB.begin(), TextB.end());
    if (bothForms) program.Board.Unicode.assign(TextA.begin(), TextA.end());
    bool flip = false;
    for (auto _ : state) {
        program.Board.Text = flip ? TextA : TextB; // never the newest text
        if (bothForms) std::swap(program.Board.Unicode, spare);
        flip = !flip;
        if (told == TTold::Directly) {
            Bench().ClipVw->OnClipChange();
        } else {
            ++program.Board.Changes;
            Tell(msg::DrawClipboard);
            Tell(msg::ClipboardUpdate);
        }
    }
    if (Bench().ClipList->Count != size) state.SkipWithError("the history did not keep its size");
    if (Bench().ClipList->HeadNode()->Entry.HasWide())
        state.SkipWithError("an ASCII text kept twice");
}

void Record(benchmark::State& state) {
    RecordFrom(state, false);
}
void RecordBothForms(benchmark::State& state) {
    RecordFrom(state, true);
}
void RecordNotified(benchmark::State& state) {
    RecordFrom(state, false, TTold::BothWays);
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

// ---- the journal

// Recording with the journal on the real files: the copy on top, the oldest gone past
// MaxCount, both on their way to the disk. Waited for, so that the append and its flush on
// the journal's thread are in the time; queued, only what the copy costs the UI thread.
void RecordJournaled(benchmark::State& state, bool waited) {
    TTempFolder folder;
    const std::string name = folder.File("Mobrey.journal");
    std::filesystem::remove(name);
    TNullListBox history;
    TBenchProgram program(history);
    const int size = static_cast<int>(state.range(0));
    Fill(*Bench().ClipList, history, size, TextA);
    Bench().Options.MaxCount = size;
    program.Board.HasText = true;
    SetJournalFiles(nullptr);
    Bench().Journal = new TJournal(name);
    Bench().Journal->Read();
    (void)Bench().Journal->Begin(Bench().ClipList->OnDisk, TFileStamp{});
    Bench().ClipList->Journal = Bench().Journal;
    bool flip = false;
    for (auto _ : state) {
        program.Board.Text = flip ? TextA : TextB; // never the newest text
        flip = !flip;
        Bench().ClipVw->OnClipChange();
        if (waited) Bench().Journal->Drain();
    }
    Bench().Journal->Drain();
    if (!Bench().Journal->TakeTrouble().empty()) state.SkipWithError("the journal could not write");
    Bench().ClipList->Journal = nullptr;
    delete Bench().Journal;
    Bench().Journal = nullptr;
    if (Bench().ClipList->Count != size) state.SkipWithError("the history did not keep its size");
}
void RecordJournalWaited(benchmark::State& state) {
    RecordJournaled(state, true);
}
void RecordJournalQueued(benchmark::State& state) {
    RecordJournaled(state, false);
}

// The same bytes as the journal appends for one recorded copy (the entry on top, the cut to
// the length), appended and flushed to a file kept open, with nothing else around them.
void BareAppend(benchmark::State& state) {
    TTempFolder folder;
    const std::string name = folder.File("bare");
    std::filesystem::remove(name);
    std::string bytes[2];
    for (int i = 0; i < 2; ++i) {
        TJournalRecord insert;
        insert.Entry = TClipEntry(i ? TextA : TextB);
        EncodeRecord(insert, bytes[i]);
        TJournalRecord cut;
        cut.What = TJournalRecord::Cut;
        cut.Position = static_cast<std::uint32_t>(state.range(0));
        EncodeRecord(cut, bytes[i]);
    }
    TWriteResult why;
    std::unique_ptr<IAppendFile> file = TStdJournalFiles().OpenAppend(name, why);
    if (!file) {
        state.SkipWithError("no file to append to");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        if (!file->Append(bytes[flip].data(), bytes[flip].size()).Ok())
            state.SkipWithError("the append failed");
        flip = !flip;
    }
}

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
        (void)list.Save(name.c_str());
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
    (void)made.Save(name.c_str());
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
        Bench().ClipList->Add(std::make_unique<TClipNode>(text));
        history.Add(text);
    }
    history.SetSelected(-1, true);
}

template <class Join> void WithJoinEntries(benchmark::State& state, Join join) {
    TMemFocus focus;
    TMemListBox history(focus, nullptr);
    TBenchProgram program(history);
    ShowJoinEntries(history);
    TClipEntry result;
    for (auto _ : state) {
        join(result.Ansi);
        benchmark::DoNotOptimize(result.Ansi.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * result.Ansi.size()));
}

void UniversalTab(benchmark::State& state) {
    WithJoinEntries(state, [](AnsiText& result) {
        TClipEntry joined;
        JoinUniversalTab(Bench(), true, joined);
        result = std::move(joined.Ansi);
    });
}

void FoldJoinColumns(benchmark::State& state) {
    WithJoinEntries(state, [](AnsiText& result) {
        std::int32_t rows = 0;
        for (TBNode* p = Bench().ClipList->Head; p; p = p->Next) {
            const AnsiText& t = NodeAt<TClipNode>(p)->Entry.Ansi;
            std::int32_t r = CountOf("\r\n", t) + 1;
            if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) --r;
            rows = std::max(rows, r);
        }
        result.clear();
        for (TBNode* p = Bench().ClipList->Head; p; p = p->Next) {
            const AnsiText& t = NodeAt<TClipNode>(p)->Entry.Ansi;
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
        TClipEntry joined;
        JoinUniversalTab(Bench(), true, joined);
        output = joined.Ansi;
    }
    for (auto _ : state) {
        AnsiText copy = output;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * output.size()));
}

// ---- command 6 and command 17 on a long list

constexpr int SelectedRows = 1000;
const AnsiText ShortText(8, 's'); // held inside the string: filling the list allocates less

// A list box that keeps only its rows' selection marks and caret: the commands' cost
// without the in-memory control's copies of the texts. It deletes many rows in one pass.
class TMarkListBox : public TListBox {
  public:
    Hwnd Handle() const override { return nullptr; }
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    void SetFocus() override {}
    bool Focused() const override { return false; }
    int Count() const override { return static_cast<int>(marks_.size()); }
    TClipEntry Item(int) const override { return {}; }
    void Add(const TClipEntry&) override { marks_.push_back(false); }
    void Insert(int index, const TClipEntry&) override {
        if (index < 0 || index >= Count()) return Add({});
        marks_.insert(marks_.begin() + index, false);
    }
    void DeleteItem(int index) override {
        if (index < 0 || index >= Count()) return;
        marks_.erase(marks_.begin() + index);
        Clamp();
    }
    void DeleteItems(const std::vector<int>& rowsDescending) override {
        std::size_t keep = 0, next = rowsDescending.size();
        for (std::size_t row = 0; row < marks_.size(); ++row) {
            if (next > 0 && static_cast<std::size_t>(rowsDescending[next - 1]) == row) {
                --next;
                continue;
            }
            marks_[keep++] = marks_[row];
        }
        marks_.resize(keep);
        Clamp();
    }
    void ClearItems() override { marks_.clear(); }
    bool Selected(int index) const override {
        return index >= 0 && index < Count() && marks_[static_cast<std::size_t>(index)];
    }
    void SetSelected(int index, bool selected) override {
        if (index >= 0 && index < Count()) marks_[static_cast<std::size_t>(index)] = selected;
    }
    int SelCount() const override {
        return static_cast<int>(std::count(marks_.begin(), marks_.end(), true));
    }
    int ItemIndex() const override { return marks_.empty() ? -1 : caret_; }
    void SetItemIndex(int index) override { caret_ = index; }

  private:
    void Clamp() {
        if (caret_ >= Count()) caret_ = Count() - 1;
    }
    std::vector<bool> marks_;
    int caret_ = 0;
};

// A history of the size, 1,000 rows of it selected at uneven gaps, the caret in the middle.
void ShowLongHistory(TListBox& history, int size) {
    Fill(*Bench().ClipList, history, size, ShortText);
    const int gap = size / SelectedRows;
    for (int i = 0; i < SelectedRows; ++i)
        history.SetSelected(i * gap + (i * 7) % gap, true);
    history.SetItemIndex(size / 2);
}

// The least either command does: look at every entry once, beside its row.
void PassBesideRows(TListBox& history) {
    std::size_t bytes = 0;
    TBNode* p = Bench().ClipList->Head;
    for (int row = 0; row < history.Count() && p; ++row, p = p->Next)
        if (history.Selected(row)) bytes += NodeAt<TClipNode>(p)->Entry.Ansi.size();
    benchmark::DoNotOptimize(bytes);
}

void OnePass(benchmark::State& state) {
    TMarkListBox history;
    TBenchProgram program(history);
    ShowLongHistory(history, static_cast<int>(state.range(0)));
    for (auto _ : state)
        PassBesideRows(history);
}

// Runs the work on a list built anew before each run (a deletion needs its rows back). How
// fast a walk over the list is depends on where its nodes lie in the heap, and that on what
// the previous run freed; so the deletion runs after the work in every run, untimed when it
// is not the work itself, and each list is built on the heap that a deletion left.
template <class Work> void OnFreshList(benchmark::State& state, Work work, bool workDeletes) {
    const int size = static_cast<int>(state.range(0));
    TMarkListBox history;
    TBenchProgram program(history);
    for (auto _ : state) {
        state.PauseTiming(); // building the list is not the work
        Bench().ClipList->Clear();
        history.ClearItems();
        ShowLongHistory(history, size);
        state.ResumeTiming();
        work(history);
        if (!workDeletes) {
            state.PauseTiming();
            DeleteSelected(Bench());
            state.ResumeTiming();
        }
    }
}

void OnePassFresh(benchmark::State& state) {
    OnFreshList(state, PassBesideRows, false);
}

template <class Delete> void DeleteRows(benchmark::State& state, Delete deleteRows) {
    bool allGone = true;
    OnFreshList(
        state,
        [&](TListBox& history) {
            deleteRows(history);
            allGone = allGone && Bench().ClipList->Count == state.range(0) - SelectedRows &&
                      history.Count() == Bench().ClipList->Count;
        },
        true);
    if (!allGone) state.SkipWithError("list and box did not lose the selected rows");
}

void DeleteSelectedRows(benchmark::State& state) {
    DeleteRows(state, [](TListBox&) { DeleteSelected(Bench()); });
}

// One delete by position for each selected row, from the last: a walk from the head each.
void DeleteByPosition(benchmark::State& state) {
    DeleteRows(state, [](TListBox& box) {
        int focus = box.ItemIndex();
        for (int row = box.Count() - 1; row >= 0; --row) {
            if (!box.Selected(row)) continue;
            Bench().ClipList->Delete(row);
            box.DeleteItem(row);
            if (focus == box.Count()) --focus;
        }
        if (focus >= 0) box.SetSelected(focus, true);
    });
}

void AddSelectedToReserve(benchmark::State& state) {
    test::FakeDataFiles files; // the saved list loads and saves here, not in the folder
    SetDataFiles(&files);
    {
        TMarkListBox history;
        TBenchProgram program(history);
        Bench().ReserveList = new TReserveList(nullptr, Bench().ClipList->TextLimit,
                                               Bench().MainForm->ReserveListBox);
        ShowLongHistory(history, static_cast<int>(state.range(0)));
        bool allAdded = true;
        for (auto _ : state) {
            AddToReserve(Bench());
            state.PauseTiming(); // the saved list starts empty each time
            allAdded = allAdded && Bench().ReserveList->Count == SelectedRows &&
                       Bench().MainForm->ReserveListBox.Count() == SelectedRows;
            Bench().ReserveList->Clear();
            Bench().MainForm->ReserveListBox.ClearItems();
            state.ResumeTiming();
        }
        if (!allAdded) state.SkipWithError("not the 1,000 selected entries added");
        delete Bench().ReserveList;
        Bench().ReserveList = nullptr;
    }
    SetDataFiles(nullptr);
}

// ---- start-up: a history of many entries loaded and shown

// A history file of so many short distinct entries, written into the folder.
std::string WriteEntries(const TTempFolder& folder, int entries) {
    std::string file;
    char text[32];
    for (int i = 0; i < entries; ++i) {
        const int n = std::snprintf(text, sizeof text, "entry %07d", i);
        file.append(text, static_cast<std::size_t>(n));
        file.push_back('\0');
    }
    const std::string name = folder.File("Text.200");
    std::ofstream(name, std::ios::binary)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
    return name;
}

void LoadEntries(benchmark::State& state) {
    TTempFolder folder;
    const std::string name = WriteEntries(folder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TMarkListBox box;
        TClipList list;
        list.Load(name.c_str());
        list.BeginShowing(box);
        list.ShowAll();
        benchmark::DoNotOptimize(box.Count());
        state.PauseTiming(); // freeing the entries is not loading them
        list.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadEntries(benchmark::State& state) {
    TTempFolder folder;
    const std::string name = WriteEntries(folder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(name, std::ios::binary);
        std::string bytes(std::filesystem::file_size(name), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- the search

const WideText SearchPhrase = u"よろしくおねがいいたします";

// The histories, made once for each size: 100,000 entries are 100 MB.
const std::vector<TClipEntry>& SearchHistory(std::size_t count) {
    static std::map<std::size_t, std::vector<TClipEntry>> made;
    auto& entries = made[count];
    if (entries.empty()) {
        test::FakeAnsiCase codePage;
        entries = bench::MakeHistory(count, test::FakeAnsiCase::Bytes(SearchPhrase),
                                     [&](const AnsiText& text) { return codePage.ToWide(text); });
    }
    return entries;
}

// Waits for the folding after an opening: a query that the folding must be done for, of a
// character that no entry holds.
void WaitFolded(TListSearch& search) {
    search.SetQuery(u"\uffff");
}

std::vector<const TClipEntry*> Shown(const std::vector<TClipEntry>& entries) {
    std::vector<const TClipEntry*> shown;
    shown.reserve(entries.size());
    for (const TClipEntry& e : entries)
        shown.push_back(&e);
    return shown;
}

// One query on the whole history, on a search just opened.
void SearchFor(benchmark::State& state, const WideText& query) {
    const auto& entries = SearchHistory(static_cast<std::size_t>(state.range(0)));
    test::FakeAnsiCase codePage;
    TListSearch search(codePage);
    const auto shown = Shown(entries);
    std::size_t found = 0;
    for (auto _ : state) {
        // Opened anew (and waited for), so that the query is not one it has kept the result of.
        state.PauseTiming();
        search.Open(shown);
        WaitFolded(search);
        state.ResumeTiming();
        found = search.SetQuery(query).size();
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(entries.size() * 1000));
}

// The same query's bytes found in each entry's bytes as they are.
void ByteFind(benchmark::State& state, const WideText& query) {
    const auto& entries = SearchHistory(static_cast<std::size_t>(state.range(0)));
    const AnsiText bytes = test::FakeAnsiCase::Bytes(query);
    std::vector<std::size_t> found;
    for (auto _ : state) {
        found.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Ansi.find(bytes) != AnsiText::npos) found.push_back(i);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}

void SearchLetter(benchmark::State& state) {
    SearchFor(state, u"の");
}
void SearchNothing(benchmark::State& state) {
    SearchFor(state, u"zqxjw");
}
void SearchPhraseWhole(benchmark::State& state) {
    SearchFor(state, SearchPhrase);
}
void ByteFindLetter(benchmark::State& state) {
    ByteFind(state, u"の");
}
void ByteFindNothing(benchmark::State& state) {
    ByteFind(state, u"zqxjw");
}
void ByteFindPhrase(benchmark::State& state) {
    ByteFind(state, SearchPhrase);
}

// The phrase typed a key at a time: each query but the first narrows the last result.
void SearchTyped(benchmark::State& state) {
    const auto& entries = SearchHistory(static_cast<std::size_t>(state.range(0)));
    test::FakeAnsiCase codePage;
    TListSearch search(codePage);
    const auto shown = Shown(entries);
    for (auto _ : state) {
        state.PauseTiming();
        search.Open(shown);
        WaitFolded(search);
        state.ResumeTiming();
        for (std::size_t n = 1; n <= SearchPhrase.size(); ++n)
            search.SetQuery(SearchPhrase.substr(0, n));
    }
    if (search.Result().size() != (entries.size() + 96) / 97)
        state.SkipWithError("the phrase was not found in its entries");
}

// The phrase typed, then taken back a key at a time (only the taking back timed): each
// shorter query is one the search has just had.
void SearchTakenBack(benchmark::State& state) {
    const auto& entries = SearchHistory(static_cast<std::size_t>(state.range(0)));
    test::FakeAnsiCase codePage;
    TListSearch search(codePage);
    const auto shown = Shown(entries);
    for (auto _ : state) {
        state.PauseTiming();
        search.Open(shown);
        for (std::size_t n = 1; n <= SearchPhrase.size(); ++n)
            search.SetQuery(SearchPhrase.substr(0, n));
        state.ResumeTiming();
        for (std::size_t n = SearchPhrase.size(); n-- > 0;)
            search.SetQuery(SearchPhrase.substr(0, n));
    }
    if (search.Result().size() != entries.size()) state.SkipWithError("not every entry shown");
}

// Opening the search: the history folded (the code page's table is made once, before).
void OpenFold(benchmark::State& state) {
    const auto& entries = SearchHistory(static_cast<std::size_t>(state.range(0)));
    test::FakeAnsiCase codePage;
    TListSearch search(codePage);
    search.Open({});
    const auto shown = Shown(entries);
    for (auto _ : state) {
        search.Open(shown);
        WaitFolded(search);
        state.PauseTiming();
        search.Close();
        state.ResumeTiming();
    }
}

void CopyHistory(benchmark::State& state) {
    const auto& entries = SearchHistory(static_cast<std::size_t>(state.range(0)));
    std::size_t size = 0;
    for (const TClipEntry& e : entries)
        size += e.Ansi.size();
    std::unique_ptr<char[]> copy(new char[size]);
    for (auto _ : state) {
        char* at = copy.get();
        for (const TClipEntry& e : entries) {
            std::memcpy(at, e.Ansi.data(), e.Ansi.size());
            at += e.Ansi.size();
        }
        benchmark::DoNotOptimize(copy.get());
    }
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

    // The time per item of one benchmark against that of another, items given for each.
    void PrintPerItemRatio(const std::string& measured, double measuredItems,
                           const std::string& baseline, double baselineItems) const {
        auto a = times_.find(measured), b = times_.find(baseline);
        if (a == times_.end() || b == times_.end()) return;
        double perA = a->second.first / a->second.second / measuredItems;
        double perB = b->second.first / b->second.second / baselineItems;
        std::printf("ratio %-24s / %-24s %8.2f  (per entry: %.0f ns / %.0f ns)\n", measured.c_str(),
                    baseline.c_str(), perA / perB, perA * 1e9, perB * 1e9);
    }

  private:
    std::map<std::string, std::pair<double, int>> times_;
};

} // namespace
} // namespace mob

int main(int argc, char** argv) {
    using namespace mob;
    benchmark::RegisterBenchmark("record", Record)->Arg(10)->Arg(100000);
    benchmark::RegisterBenchmark("record_both_forms", RecordBothForms)->Arg(10)->Arg(100000);
    benchmark::RegisterBenchmark("record_notified", RecordNotified)->Arg(10)->Arg(100000);
    benchmark::RegisterBenchmark("bare_insert", BareInsert)->Arg(10)->Arg(100000);
    const std::pair<const char*, void (*)(benchmark::State&)> journal[] = {
        {"record_journal_waited", RecordJournalWaited},
        {"record_journal_queued", RecordJournalQueued},
        {"bare_append", BareAppend},
    };
    for (const auto& [name, run] : journal)
        benchmark::RegisterBenchmark(name, run)->Arg(10000)->Arg(100000)->Unit(
            benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("save_10MB", Save)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw_write_10MB", RawWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load_10MB", Load)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("raw_read_10MB", RawRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("universal_tab_1000", UniversalTab)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("fold_join_columns_1000", FoldJoinColumns)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("copy_output_1000", CopyOutput)->Unit(benchmark::kMicrosecond);
    const std::pair<const char*, void (*)(benchmark::State&)> listCommands[] = {
        {"one_pass", OnePass},
        {"one_pass_fresh", OnePassFresh},
        {"delete_selected", DeleteSelectedRows},
        {"delete_by_position", DeleteByPosition},
        {"add_to_reserve", AddSelectedToReserve},
    };
    for (const auto& [name, run] : listCommands)
        benchmark::RegisterBenchmark(name, run)->Arg(10000)->Arg(100000)->Unit(
            benchmark::kMicrosecond);
    const std::pair<const char*, void (*)(benchmark::State&)> startUp[] = {
        {"load_entries", LoadEntries},
        {"read_entries", ReadEntries},
    };
    for (const auto& [name, run] : startUp)
        benchmark::RegisterBenchmark(name, run)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(
            benchmark::kMillisecond);

    const std::pair<const char*, void (*)(benchmark::State&)> search[] = {
        {"search_letter", SearchLetter},
        {"byte_find_letter", ByteFindLetter},
        {"search_nothing", SearchNothing},
        {"byte_find_nothing", ByteFindNothing},
        {"search_phrase", SearchPhraseWhole},
        {"byte_find_phrase", ByteFindPhrase},
        {"search_typed", SearchTyped},
        {"search_taken_back", SearchTakenBack},
        {"open_fold", OpenFold},
        {"copy_history", CopyHistory},
    };
    // A fixed count of rounds: each opens the search anew outside the time, which costs
    // more than the query.
    for (const auto& [name, run] : search)
        benchmark::RegisterBenchmark(name, run)->Arg(10000)->Arg(100000)->Iterations(40)->Unit(
            benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("record/10", "bare_insert/10");
    reporter.PrintRatio("record/100000", "bare_insert/100000");
    reporter.PrintRatio("record_both_forms/10", "bare_insert/10");
    reporter.PrintRatio("record_both_forms/100000", "bare_insert/100000");
    reporter.PrintRatio("record_notified/10", "bare_insert/10");
    reporter.PrintRatio("record_notified/100000", "bare_insert/100000");
    for (const char* size : {"/10000", "/100000"}) {
        reporter.PrintRatio(std::string("record_journal_waited") + size,
                            std::string("bare_append") + size);
        reporter.PrintRatio(std::string("record_journal_queued") + size,
                            std::string("bare_append") + size);
    }
    // What the journal adds to a copy on the UI thread.
    reporter.PrintRatio("record_journal_queued/100000", "record/100000");
    reporter.PrintRatio("save_10MB", "raw_write_10MB");
    reporter.PrintRatio("load_10MB", "raw_read_10MB");
    reporter.PrintRatio("universal_tab_1000", "copy_output_1000");
    reporter.PrintRatio("fold_join_columns_1000", "universal_tab_1000");
    for (const char* size : {"/10000", "/100000"}) {
        reporter.PrintRatio(std::string("delete_selected") + size,
                            std::string("one_pass_fresh") + size);
        reporter.PrintRatio(std::string("add_to_reserve") + size, std::string("one_pass") + size);
        reporter.PrintRatio(std::string("delete_by_position") + size,
                            std::string("delete_selected") + size);
    }
    for (const char* size : {"/10000", "/100000", "/1000000"})
        reporter.PrintRatio(std::string("load_entries") + size, std::string("read_entries") + size);
    reporter.PrintPerItemRatio("load_entries/100000", 1e5, "load_entries/10000", 1e4);
    reporter.PrintPerItemRatio("load_entries/1000000", 1e6, "load_entries/10000", 1e4);
    // The search's rounds are counted, and their names say so.
    for (const char* count : {"/10000/iterations:40", "/100000/iterations:40"}) {
        const auto of = [&](const std::string& name) { return name + count; };
        for (const std::string kind : {"letter", "nothing", "phrase"})
            reporter.PrintRatio(of("search_" + kind), of("byte_find_" + kind));
        reporter.PrintRatio(of("search_typed"), of("search_phrase"));
        reporter.PrintRatio(of("search_taken_back"), of("search_phrase"));
        reporter.PrintRatio(of("open_fold"), of("copy_history"));
    }
    for (const char* kind : {"letter", "nothing", "phrase", "typed"})
        reporter.PrintPerItemRatio(std::string("search_") + kind + "/100000/iterations:40", 1e5,
                                   std::string("search_") + kind + "/10000/iterations:40", 1e4);
    benchmark::Shutdown();
    return 0;
}
