#include "clip/win32/winclip.h"

#include <cstring>

#include "ui/win32/wintext.h"

namespace mob::win {

namespace {
LRESULT CALLBACK SharedWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LResult result = 0;
    if (DispatchSharedMessage(M(wnd), message, wParam, lParam, result))
        return static_cast<LRESULT>(result);
    return DefWindowProcW(wnd, message, wParam, lParam);
}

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

Hwnd THiddenWindowHost::CreateSharedWindow() {
    const wchar_t* name = L"_B_Window";
    WNDCLASSW wc{};
    wc.style = 0;
    wc.lpfnWndProc = SharedWindowProc;
    wc.hInstance = instance_;
    wc.lpszClassName = name;
    RegisterClassW(&wc); // a repeated registration fails harmlessly
    HWND wnd = CreateWindowExW(0, name, name, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance_, nullptr);
    return M(wnd);
}

void THiddenWindowHost::SendClose(Hwnd wnd) { SendMessageW(H(wnd), WM_CLOSE, 0, 0); }

Hwnd TClipChain::Join(Hwnd viewer) { return M(SetClipboardViewer(H(viewer))); }

void TClipChain::Leave(Hwnd viewer, Hwnd next) { ChangeClipboardChain(H(viewer), H(next)); }

LResult TClipChain::Forward(Hwnd next, UInt message, WParam wParam, LParam lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(H(next), message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             ForwardTimeoutMs, &result))
        return 0;
    return static_cast<LResult>(result);
}

TClipboardSession::TClipboardSession(HWND owner) {
    for (int i = 0; i < OpenTries; ++i) {
        if (OpenClipboard(owner)) {
            open_ = true;
            return;
        }
        Sleep(RetryPauseMs);
    }
}

TClipboardSession::~TClipboardSession() {
    if (open_) CloseClipboard();
}

void TWinClipText::GetText(AnsiText& text) {
    text.clear();
    TClipboardSession session(H(Wnd));
    if (!session.IsOpen()) return;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return;
    TGlobalLock lock(data);
    if (!lock.Data()) return;
    // Up to the first 0 byte, but never past the block even if another program left the
    // terminator out.
    SIZE_T size = GlobalSize(data);
    const char* bytes = lock.Data();
    const void* end = std::memchr(bytes, 0, size);
    size_t len = end ? static_cast<size_t>(static_cast<const char*>(end) - bytes) : size;
    text.assign(bytes, len);
}

bool TWinClipText::SetText(const AnsiText& text) {
    // The block is prepared before the clipboard is opened, so it is held only briefly.
    TGlobalBlock block(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (!block.Get()) return false;
    {
        TGlobalLock lock(block.Get());
        if (!lock.Data()) return false;
        std::memcpy(lock.Data(), text.data(), text.size());
        lock.Data()[text.size()] = '\0';
    }
    TClipboardSession session(H(Wnd));
    if (!session.IsOpen()) return false;
    if (!EmptyClipboard()) return false;
    if (!SetClipboardData(CF_TEXT, block.Get())) return false;
    block.Release(); // the clipboard owns it now
    return true;
}

bool TWinClipText::AsksNotToRecord() {
    // Any one of these marks is enough: KeePass sets all three, KeePassXC only the second,
    // Bitwarden only the third.
    static const UINT ignore = RegisterClipboardFormatW(L"Clipboard Viewer Ignore");
    static const UINT exclude =
        RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
    static const UINT canInclude = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
    if (IsClipboardFormatAvailable(ignore) || IsClipboardFormatAvailable(exclude)) return true;
    if (!IsClipboardFormatAvailable(canInclude)) return false;
    TClipboardSession session(H(Wnd));
    if (!session.IsOpen()) return false;
    HANDLE data = GetClipboardData(canInclude);
    if (!data || GlobalSize(data) < sizeof(DWORD)) return false;
    TGlobalLock lock(data);
    if (!lock.Data()) return false;
    DWORD value = 1;
    std::memcpy(&value, lock.Data(), sizeof value);
    return value == 0;
}

} // namespace mob::win
