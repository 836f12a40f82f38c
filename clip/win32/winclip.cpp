#include "clip/win32/winclip.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "clip/clipentry.h"
#include "clip/programnames.h"
#include "ui/faults.h"
#include "base/win32/wintext.h"

namespace mob::win {

namespace {
// A global memory block that is freed unless the clipboard took it over.
class TGlobalBlock {
  public:
    TGlobalBlock(UINT flags, SIZE_T size) : block_(GlobalAlloc(flags, size)) {}
    ~TGlobalBlock() {
        if (block_) GlobalFree(block_);
    }
    TGlobalBlock(const TGlobalBlock&) = delete;
    TGlobalBlock& operator=(const TGlobalBlock&) = delete;
    HGLOBAL Get() const { return block_; }
    void Release() { block_ = nullptr; }

  private:
    HGLOBAL block_;
};

class TGlobalLock {
  public:
    explicit TGlobalLock(HGLOBAL block) : block_(block), data_(GlobalLock(block)) {}
    ~TGlobalLock() {
        if (data_) GlobalUnlock(block_);
    }
    TGlobalLock(const TGlobalLock&) = delete;
    TGlobalLock& operator=(const TGlobalLock&) = delete;
    char* Data() const { return static_cast<char*>(data_); }

  private:
    HGLOBAL block_;
    void* data_;
};
} // namespace

LRESULT CALLBACK THiddenWindowHost::Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The window carries its host from its creation on; the few messages before that have
    // no member to go to.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* host = reinterpret_cast<THiddenWindowHost*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (!host) return DefWindowProcW(wnd, message, wParam, lParam);
    // A failure costs this one notice (a copy, a hotkey); the next one is handled as ever.
    return Contained(host->faults_, LRESULT(0), [&] {
        LResult result = 0;
        if (DispatchSharedMessage(*host, M(wnd), message, wParam, lParam, result))
            return static_cast<LRESULT>(result);
        return DefWindowProcW(wnd, message, wParam, lParam);
    });
}

Hwnd THiddenWindowHost::CreateSharedWindow() {
    const wchar_t* name = L"_B_Window";
    WNDCLASSW wc{};
    wc.style = 0;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance_;
    wc.lpszClassName = name;
    RegisterClassW(&wc); // a repeated registration fails harmlessly
    HWND wnd = CreateWindowExW(0, name, name, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance_, this);
    return M(wnd);
}

void THiddenWindowHost::SendClose(Hwnd wnd) { SendMessageW(H(wnd), WM_CLOSE, 0, 0); }

void THiddenWindowHost::StartTimer(Hwnd wnd, WParam id, UInt ms) {
    SetTimer(H(wnd), static_cast<UINT_PTR>(id), ms, nullptr);
}

void THiddenWindowHost::StopTimer(Hwnd wnd, WParam id) {
    KillTimer(H(wnd), static_cast<UINT_PTR>(id));
}

void THiddenWindowHost::Post(Hwnd wnd, UInt message, WParam wParam, LParam lParam) {
    PostMessageW(H(wnd), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

Hwnd TClipChain::Join(Hwnd viewer) { return M(SetClipboardViewer(H(viewer))); }

namespace {
struct TChainLeave {
    HWND Viewer;
    HWND Next;
};

DWORD WINAPI LeaveChain(void* param) {
    const TChainLeave leave = *static_cast<TChainLeave*>(param);
    delete static_cast<TChainLeave*>(param);
    ChangeClipboardChain(leave.Viewer, leave.Next);
    return 0;
}
} // namespace

void TClipChain::Leave(Hwnd viewer, Hwnd next) {
    // The system hands the leave to the first viewer of the chain and waits for it to pass
    // it on, with no bound: a hung program at the head would keep ours from ever ending.
    // So the leave is sent from a thread of its own and waited for only so long; one still
    // stuck then is left to end with the process.
    auto* leave = new TChainLeave{H(viewer), H(next)};
    HANDLE thread = CreateThread(nullptr, 0, LeaveChain, leave, 0, nullptr);
    if (!thread) {
        delete leave;
        ChangeClipboardChain(H(viewer), H(next));
        return;
    }
    WaitForSingleObject(thread, LeaveTimeoutMs);
    CloseHandle(thread);
}

LResult TClipChain::Forward(Hwnd next, UInt message, WParam wParam, LParam lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(H(next), message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             ForwardTimeoutMs, &result))
        return 0;
    return static_cast<LResult>(result);
}

bool TClipChain::Listen(Hwnd wnd) {
    return AddClipboardFormatListener(H(wnd)) != FALSE;
}

void TClipChain::StopListening(Hwnd wnd) {
    RemoveClipboardFormatListener(H(wnd));
}

std::uint32_t TClipChain::Sequence() {
    return GetClipboardSequenceNumber();
}

TClipboardSession::TClipboardSession(HWND owner, int tries) {
    for (int i = 0; i < tries; ++i) {
        if (OpenClipboard(owner)) {
            open_ = true;
            return;
        }
    }
}

TClipboardSession::~TClipboardSession() {
    if (open_) CloseClipboard();
}

namespace {
// The units of a text block up to its first 0, but never past the block even if another
// program left the terminator out. A text longer than limit units is measured and left in
// the block: false, with its length.
template <class Unit>
bool BlockText(HANDLE data, std::size_t limit, std::basic_string<Unit>& text, std::size_t& length) {
    text.clear();
    length = 0;
    TGlobalLock lock(data);
    if (!lock.Data()) return true;
    const auto* units = reinterpret_cast<const Unit*>(lock.Data());
    const SIZE_T size = GlobalSize(data) / sizeof(Unit);
    if constexpr (sizeof(Unit) == 1) {
        const void* zero = std::memchr(units, 0, size);
        length = zero ? static_cast<std::size_t>(static_cast<const Unit*>(zero) - units) : size;
    } else {
        while (length < size && units[length] != 0)
            ++length;
    }
    if (length > limit) return false;
    text.assign(units, length);
    return true;
}

// A block with the units and a 0 after them; none when it cannot be allocated.
template <class Unit> bool FillBlock(TGlobalBlock& block, const Unit* units, std::size_t count) {
    if (!block.Get()) return false;
    TGlobalLock lock(block.Get());
    if (!lock.Data()) return false;
    std::memcpy(lock.Data(), units, count * sizeof(Unit));
    std::memset(lock.Data() + count * sizeof(Unit), 0, sizeof(Unit));
    return true;
}
// The text of the open clipboard, both forms, within the reader's limit. Nothing is copied
// out of a text beyond it, and a text that memory cannot hold costs only itself.
TChangeRead ReadOpenClipboard(TClipText& reader, AnsiText& ansi, WideText& unicode) {
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return TChangeRead::Text;
    std::size_t length = 0;
    try {
        if (!BlockText<char>(data, reader.Limit, ansi, length)) {
            reader.RefusedSize = length;
            return TChangeRead::TooLarge;
        }
        // The system makes either form from the other, so a text has both; the UTF-16 one is
        // the text as the user copied it. Read straight into the entry's own type.
        if (HANDLE wide = GetClipboardData(CF_UNICODETEXT)) {
            if (!BlockText<char16_t>(wide, reader.Limit, unicode, length)) {
                reader.RefusedSize = std::uint64_t(length) * sizeof(char16_t);
                ansi = AnsiText();
                return TChangeRead::TooLarge;
            }
        }
    } catch (const std::bad_alloc&) {
        reader.RefusedSize = std::max<std::uint64_t>(length, GlobalSize(data));
        ansi = AnsiText();
        unicode = WideText();
        return TChangeRead::TooLarge;
    }
    return TChangeRead::Text;
}
// The entry of a text read; a check that memory cannot hold costs only this text.
TChangeRead EntryOfRead(TClipText& reader, AnsiText ansi, WideText unicode, TClipEntry& text) {
    const std::uint64_t size = std::max<std::uint64_t>(ansi.size(), unicode.size() * 2);
    try {
        text = ClipEntryOf(reader.CodePage, std::move(ansi), std::move(unicode));
    } catch (const std::bad_alloc&) {
        text = TClipEntry();
        reader.RefusedSize = size;
        return TChangeRead::TooLarge;
    }
    return TChangeRead::Text;
}
} // namespace

namespace {
// Every format on the clipboard, asked for at once: each question is a round trip to the
// system (under Wine a costly one), and this one is asked at every change.
std::vector<UINT> FormatsOnClipboard() {
    std::vector<UINT> formats(32);
    for (;;) {
        UINT count = 0;
        if (GetUpdatedClipboardFormats(formats.data(), static_cast<UINT>(formats.size()), &count)) {
            formats.resize(count);
            return formats;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || count <= formats.size()) break;
        formats.resize(count);
    }
    // The system would not say: ask for each mark on its own.
    formats.clear();
    UINT format = 0;
    for (const wchar_t* name :
         {L"Clipboard Viewer Ignore", L"ExcludeClipboardContentFromMonitorProcessing",
          L"CanIncludeInClipboardHistory"})
        if (IsClipboardFormatAvailable(format = RegisterClipboardFormatW(name)))
            formats.push_back(format);
    return formats;
}
} // namespace

bool TWinClipText::GetText(TClipEntry& text) {
    text = TClipEntry();
    RefusedSize = 0;
    AnsiText ansi;
    WideText unicode;
    {
        TClipboardSession session(H(Wnd));
        if (!session.IsOpen()) return false;
        // No text, or one beyond the limit (RefusedSize says so): read, with nothing to take.
        if (ReadOpenClipboard(*this, ansi, unicode) != TChangeRead::Text) return true;
    }
    // Compared once the clipboard is free again for the other programs.
    EntryOfRead(*this, std::move(ansi), std::move(unicode), text);
    return true;
}

bool TWinClipText::SetText(const TClipEntry& text) {
    // The blocks are prepared before the clipboard is opened, so it is held only briefly.
    const std::wstring wide = Shown(text);
    TGlobalBlock bytes(GMEM_MOVEABLE | GMEM_DDESHARE, text.Ansi.size() + 1);
    TGlobalBlock units(GMEM_MOVEABLE | GMEM_DDESHARE, (wide.size() + 1) * sizeof(wchar_t));
    if (!FillBlock(bytes, text.Ansi.data(), text.Ansi.size())) return false;
    const bool haveUnits = FillBlock(units, wide.data(), wide.size());
    TClipboardSession session(H(Wnd));
    if (!session.IsOpen()) return false;
    if (!EmptyClipboard()) return false;
    // Both forms at once: left to itself the system would make the UTF-16 form from the
    // bytes, and every character outside the code page would be lost again.
    if (haveUnits && SetClipboardData(CF_UNICODETEXT, units.Get())) units.Release();
    if (!SetClipboardData(CF_TEXT, bytes.Get())) return false;
    bytes.Release(); // the clipboard owns it now
    return true;
}

namespace {
enum class TMarked { No, Yes, AskCanInclude };

TMarked MarkedPrivate(const TPrivateMarks& marks) {
    const std::vector<UINT> formats = FormatsOnClipboard();
    auto has = [&](UINT format) {
        return std::find(formats.begin(), formats.end(), format) != formats.end();
    };
    if (has(marks.Ignore) || has(marks.Exclude)) return TMarked::Yes;
    return has(marks.CanInclude) ? TMarked::AskCanInclude : TMarked::No;
}

// CanIncludeInClipboardHistory holds a DWORD; 0 means "keep it out". Clipboard open.
bool CanIncludeSaysNo(const TPrivateMarks& marks) {
    HANDLE data = GetClipboardData(marks.CanInclude);
    if (!data || GlobalSize(data) < sizeof(DWORD)) return false;
    TGlobalLock lock(data);
    if (!lock.Data()) return false;
    DWORD value = 1;
    std::memcpy(&value, lock.Data(), sizeof value);
    return value == 0;
}
} // namespace

bool TWinClipText::AsksNotToRecord() {
    const TMarked marked = MarkedPrivate(marks_);
    if (marked != TMarked::AskCanInclude) return marked == TMarked::Yes;
    TClipboardSession session(H(Wnd));
    return session.IsOpen() && CanIncludeSaysNo(marks_);
}

Utf8Text TWinClipText::OwnerProgram() {
    HWND owner = GetClipboardOwner();
    DWORD pid = 0;
    if (!owner || !GetWindowThreadProcessId(owner, &pid) || pid == 0) return Utf8Text();
    // The least right that names a process's file, granted also for most processes of
    // another user or of higher integrity.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return Utf8Text();
    std::wstring path(MAX_PATH, L'\0');
    bool named = false;
    for (;;) {
        DWORD size = static_cast<DWORD>(path.size());
        if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
            path.resize(size);
            named = true;
            break;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() >= 32768) break;
        path.resize(path.size() * 4);
    }
    CloseHandle(process);
    return named ? ProgramFileName(Utf8FromWide(path)) : Utf8Text();
}

TChangeRead TWinClipText::ReadChange(TClipEntry& text) {
    text = TClipEntry();
    RefusedSize = 0;
    OwnerName.clear();
    AnsiText ansi;
    WideText unicode;
    {
        TClipboardSession session(H(Wnd), TClipboardSession::LookTries);
        if (!session.IsOpen()) return TChangeRead::Busy;
        // Asked while the clipboard is ours, so the marks, the owner and the text are of one
        // change.
        if (NameOwner) OwnerName = OwnerProgram();
        const TMarked marked = MarkedPrivate(marks_);
        if (marked == TMarked::Yes ||
            (marked == TMarked::AskCanInclude && CanIncludeSaysNo(marks_)))
            return TChangeRead::Private;
        if (const TChangeRead read = ReadOpenClipboard(*this, ansi, unicode);
            read != TChangeRead::Text)
            return read;
    }
    // The two forms move into the entry: besides it, the check of the UTF-16 form against
    // the bytes is the one other copy of the text.
    return EntryOfRead(*this, std::move(ansi), std::move(unicode), text);
}

} // namespace mob::win
