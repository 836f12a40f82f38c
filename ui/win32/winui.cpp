/*
 * Carries the calls of the portable form layer to real windows as messages, keeping no copy of
 * what the windows hold. TWinListBox works on rows whose texts the box stores; TWinDataListBox has
 * only a row count and selection marks, so its rows' texts must be supplied at drawing time. Both
 * kinds of row end in DrawRow: DrawListRow first fetches the text from the box, while DrawShownRow
 * is handed it together with the search hits. The form's size and position setters all pass
 * through SetBounds, which flags the move as the program's own while it lasts.
 */
#include "ui/win32/winui.h"

#include <algorithm>

#include "base/win32/wintext.h"
#include "ui/rowtext.h"

namespace mob::win {

int TWinListBox::Count() const {
    return static_cast<int>(SendMessageW(wnd_, LB_GETCOUNT, 0, 0));
}

// The length the box reports first may be larger than the real one, so it only sizes the buffer,
// with one more for the terminator; the count from LB_GETTEXT sets the final length. A row that
// does not exist gives a default entry.
TClipEntry TWinListBox::Item(int index) const {
    LRESULT len = SendMessageW(wnd_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (len == LB_ERR) return TClipEntry();
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    len = SendMessageW(wnd_, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text.data()));
    if (len == LB_ERR) return TClipEntry();
    text.resize(static_cast<size_t>(len));
    return EntryFromWide(text);
}

void TWinListBox::Add(const TClipEntry& text) {
    std::wstring w = Shown(text);
    SendMessageW(wnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
}

// An index outside the present rows appends: with three rows, both 3 and -1 put the text last.
void TWinListBox::Insert(int index, const TClipEntry& text) {
    if (index < 0 || index >= Count()) {
        Add(text);
        return;
    }
    std::wstring w = Shown(text);
    SendMessageW(wnd_, LB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(w.c_str()));
}

void TWinListBox::DeleteItem(int index) {
    SendMessageW(wnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

// The rows must come highest first, because each deletion moves the later rows up. For rows 5 and
// 2, deleting 5 leaves 2 in place; deleting 2 first would turn the old row 5 into row 4, and the
// next message would remove the old row 6.
void TWinListBox::DeleteItems(const std::vector<int>& rowsDescending) {
    // Drawn once at the end, not after each of many deletions.
    SendMessageW(wnd_, WM_SETREDRAW, FALSE, 0);
    for (int row : rowsDescending)
        SendMessageW(wnd_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    SendMessageW(wnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(wnd_, nullptr, TRUE);
}

void TWinListBox::ClearItems() {
    SendMessageW(wnd_, LB_RESETCONTENT, 0, 0);
}

void TWinListBox::ReserveRows(int rows) {
    // Room for the rows only: the texts' own room is taken as each one comes.
    if (rows > 0) SendMessageW(wnd_, LB_INITSTORAGE, static_cast<WPARAM>(rows), 0);
}

// The switch does not nest: DeleteItems turns drawing on again at its end, even between a call
// with false and one with true. Turning it on paints nothing by itself, hence the invalidation.
void TWinListBox::SetRedraw(bool on) {
    SendMessageW(wnd_, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    if (on) InvalidateRect(wnd_, nullptr, TRUE);
}

// LB_GETSEL answers -1 for a row that does not exist, so a test for nonzero would call it
// selected.
bool TWinListBox::Selected(int index) const {
    return SendMessageW(wnd_, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

// Here the state travels in wParam and the row in lParam, the reverse of the other row messages.
// An index of -1 addresses every row.
void TWinListBox::SetSelected(int index, bool selected) {
    SendMessageW(wnd_, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

int TWinListBox::SelCount() const {
    LRESULT n = SendMessageW(wnd_, LB_GETSELCOUNT, 0, 0);
    return n == LB_ERR ? 0 : static_cast<int>(n);
}

// This is the row with the caret, which need not be selected. An empty box has no such row, so it
// gives -1 without asking for the caret.
int TWinListBox::ItemIndex() const {
    if (Count() == 0) return -1;
    return static_cast<int>(SendMessageW(wnd_, LB_GETCARETINDEX, 0, 0));
}

void TWinListBox::SetItemIndex(int index) {
    // FALSE scrolls the box until the row is fully visible, not just partly.
    SendMessageW(wnd_, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
}

namespace {
// What a search found: the marker pen's colour, in either state of the row.
constexpr COLORREF FoundBack = RGB(255, 226, 110);
// Fixed like the background: the system's text colour may be light and would be lost on it.
constexpr COLORREF FoundFore = RGB(0, 0, 0);

// Fills the row, then draws its pieces from left to right, each starting where the one before
// ended. The device context belongs to the list box, so font, colours and mode are put back at the
// end.
void DrawRow(const DRAWITEMSTRUCT& item, const WideText& text,
             const std::vector<THighlight>& highlights) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool focus = (item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT);
    HWND box = item.hwndItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF fore = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // On the selection colour grey could be hard to read, so marks there take the text colour.
    const COLORREF dim = selected ? fore : GetSysColor(COLOR_GRAYTEXT);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    const COLORREF oldBack = SetBkColor(dc, back);
    const COLORREF oldFore = GetTextColor(dc);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // With no text, ETO_OPAQUE just fills the rectangle with the background colour, whatever the
    // background mode. The transparent mode matters later: it keeps text from painting over a
    // hit's colour.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);

    // In a row from 0 to 200 the text starts at 2, leaving 198 pixels and room for 396 code units.
    // A row too narrow for the margin gives 0, where a negative width would turn into a huge
    // size_t.
    int x = r.left + 2;
    // No character is narrower than a pixel: a row never needs more of a long entry than
    // twice its width in code units (combining marks take none).
    const size_t room = static_cast<size_t>(std::max<LONG>(0, r.right - x)) * 2;
    for (const TRowPiece& piece : RowPieces(text, room, highlights)) {
        if (x >= r.right) break;
        const std::wstring run = WideString(piece.Text);
        SIZE size{};
        if (!GetTextExtentPoint32W(dc, run.c_str(), static_cast<int>(run.size()), &size)) break;
        if (piece.Hit) {
            // The mark stops at the row's edge: a hit 30 pixels wide at 180 in a row ending at 200
            // is filled from 180 to 200.
            RECT marked{x, r.top, std::min<LONG>(x + size.cx, r.right), r.bottom};
            SetBkColor(dc, FoundBack);
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &marked, nullptr, 0, nullptr);
            SetBkColor(dc, back);
        }
        // A hit outranks a mark, so a found line break is drawn in the hit's colour, not dimmed.
        SetTextColor(dc, piece.Hit ? FoundFore : piece.Mark ? dim : fore);
        ExtTextOutW(dc, x, r.top, ETO_CLIPPED, &r, run.c_str(), static_cast<UINT>(run.size()),
                    nullptr);
        x += size.cx;
    }

    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldFore);
    SetBkColor(dc, oldBack);
    if (oldFont) SelectObject(dc, oldFont);
    // The focus rectangle is drawn by XOR, so it comes once, over the finished row; a second call
    // would erase it.
    if (focus) DrawFocusRect(dc, &r);
}

// An empty box with the keyboard focus is asked for its focus rectangle alone.
bool DrawnEmpty(const DRAWITEMSTRUCT& item) {
    // An item number of -1 means there is no row. True tells the caller that drawing is done and
    // no text may be asked for.
    if (item.itemID != static_cast<UINT>(-1)) return false;
    RECT r = item.rcItem;
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT))
        DrawFocusRect(item.hDC, &r);
    return true;
}
} // namespace

void DrawListRow(const DRAWITEMSTRUCT& item) {
    if (DrawnEmpty(item)) return;
    HWND box = item.hwndItem;
    std::wstring text;
    const LRESULT len = SendMessageW(box, LB_GETTEXTLEN, item.itemID, 0);
    // An empty or unreadable row still goes on to DrawRow with no text, since its background and
    // focus rectangle are needed all the same.
    if (len != LB_ERR && len > 0) {
        text.resize(static_cast<size_t>(len) + 1);
        const LRESULT got =
            SendMessageW(box, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
        text.resize(got == LB_ERR ? 0 : static_cast<size_t>(got));
    }
    DrawRow(item, WideTextOf(text), {});
}

// The caller must pass the content of the row named by item.itemID; for an empty box it is not
// used.
void DrawShownRow(const DRAWITEMSTRUCT& item, const TShownRow& row) {
    if (DrawnEmpty(item)) return;
    DrawRow(item, row.Text, row.Highlights);
}

int TWinDataListBox::Count() const {
    return static_cast<int>(SendMessageW(wnd_, LB_GETCOUNT, 0, 0));
}

void TWinDataListBox::SetCount(int rows) {
    // One message for any number of rows: the box keeps nothing of them but their marks.
    SendMessageW(wnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(wnd_, LB_SETCOUNT, static_cast<WPARAM>(std::max(rows, 0)), 0);
    // Row -1 stands for all rows: no selection is carried over to whatever the row numbers now
    // mean.
    SendMessageW(wnd_, LB_SETSEL, FALSE, -1);
    // Without rows there is no row 0 to scroll to or to put the caret on.
    if (rows > 0) {
        SendMessageW(wnd_, LB_SETTOPINDEX, 0, 0);
        SendMessageW(wnd_, LB_SETCARETINDEX, 0, FALSE);
    }
    SendMessageW(wnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(wnd_, nullptr, TRUE);
}

bool TWinDataListBox::Selected(int index) const {
    return SendMessageW(wnd_, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void TWinDataListBox::SetSelected(int index, bool selected) {
    SendMessageW(wnd_, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

int TWinDataListBox::SelCount() const {
    LRESULT n = SendMessageW(wnd_, LB_GETSELCOUNT, 0, 0);
    return n == LB_ERR ? 0 : static_cast<int>(n);
}

// SelCount turns an error into 0, so the vector never gets a negative size. The box reports how
// many numbers it wrote, which sets the final length, and sorting gives them in ascending order.
std::vector<int> TWinDataListBox::SelectedRows() const {
    const int n = SelCount();
    std::vector<int> rows(static_cast<size_t>(n));
    if (n == 0) return rows;
    const LRESULT got = SendMessageW(wnd_, LB_GETSELITEMS, static_cast<WPARAM>(n),
                                     reinterpret_cast<LPARAM>(rows.data()));
    rows.resize(got == LB_ERR ? 0 : static_cast<size_t>(got));
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TWinDataListBox::ItemIndex() const {
    if (Count() == 0) return -1;
    return static_cast<int>(SendMessageW(wnd_, LB_GETCARETINDEX, 0, 0));
}

void TWinDataListBox::SetItemIndex(int index) {
    SendMessageW(wnd_, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
}

// The box holds no texts and cannot notice that they changed. The count, selection and caret stay
// as they are.
void TWinDataListBox::Repaint() {
    InvalidateRect(wnd_, nullptr, TRUE);
}

WideText TWinTextBox::Text() const {
    int len = GetWindowTextLengthW(wnd_);
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    len = GetWindowTextW(wnd_, text.data(), len + 1);
    text.resize(static_cast<size_t>(len));
    return WideTextOf(text);
}

void TWinTextBox::SetText(const WideText& text) {
    SetWindowTextW(wnd_, WideString(text).c_str());
}

void TWinTextBox::AppendTyped(const WideText& typed) {
    const int end = GetWindowTextLengthW(wnd_);
    // An empty selection at the end makes the replacement below an insertion, instead of
    // overwriting what the user had selected.
    SendMessageW(wnd_, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
    // As typed: the edit tells EN_CHANGE, and an undo takes it back.
    SendMessageW(wnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(WideString(typed).c_str()));
}

Utf8Text TWinStaticText::Caption() const {
    int len = GetWindowTextLengthW(wnd_);
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    len = GetWindowTextW(wnd_, text.data(), len + 1);
    text.resize(static_cast<size_t>(len));
    return Utf8FromWide(text);
}

void TWinStaticText::SetCaption(const Utf8Text& caption) {
    SetWindowTextW(wnd_, WideFromUtf8(caption).c_str());
}

TClipEntry TWinMemo::Text() const {
    int len = GetWindowTextLengthW(wnd_);
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    len = GetWindowTextW(wnd_, text.data(), len + 1);
    text.resize(static_cast<size_t>(len));
    return EntryFromWide(text);
}

void TWinMemo::SetText(const TClipEntry& text) {
    SetWindowTextW(wnd_, Shown(text).c_str());
}

bool TWinForm::Focused() const {
    // GetActiveWindow answers for the calling thread only, so this is false while another program
    // is in front.
    return GetActiveWindow() == wnd_;
}
void TWinForm::SetCaption(const Utf8Text& caption) {
    SetWindowTextW(wnd_, WideFromUtf8(caption).c_str());
}
void TWinForm::SetCaptionText(const TClipEntry& caption) {
    // A title bar cannot be drawn by the program: its text carries the marks instead.
    SetWindowTextW(wnd_, WideString(OneLineText(WideTextOf(Shown(caption)))).c_str());
}

TBounds TWinForm::Bounds() const {
    RECT r{};
    GetWindowRect(wnd_, &r);
    return TBounds{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// SetWindowPos sends its messages before it returns, and a handler may set bounds again. The inner
// call then saves true and restores true, so Placing stays true until the outer call puts back
// false.
void TWinForm::SetBounds(const TBounds& b) {
    const bool outer = placing_;
    placing_ = true;
    SetWindowPos(wnd_, nullptr, b.Left, b.Top, b.Width, b.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    placing_ = outer;
}

// Each of these setters reads the current bounds, changes one value and writes all four, so the
// other three stay as they were.
void TWinForm::SetLeft(int left) {
    TBounds b = Bounds();
    b.Left = left;
    SetBounds(b);
}
void TWinForm::SetTop(int top) {
    TBounds b = Bounds();
    b.Top = top;
    SetBounds(b);
}
void TWinForm::SetWidth(int width) {
    TBounds b = Bounds();
    b.Width = width;
    SetBounds(b);
}
void TWinForm::SetHeight(int height) {
    TBounds b = Bounds();
    b.Height = height;
    SetBounds(b);
}

int TWinForm::ClientWidth() const {
    RECT r{};
    GetClientRect(wnd_, &r);
    return r.right - r.left;
}
int TWinForm::ClientHeight() const {
    RECT r{};
    GetClientRect(wnd_, &r);
    return r.bottom - r.top;
}

void TWinForm::PostToSelf(UInt message, WParam wParam, LParam lParam) {
    PostMessageW(wnd_, message, wParam, lParam);
}

// Starting an id that is already running replaces that timer and begins its interval anew. With no
// callback given, each tick arrives as WM_TIMER.
bool TWinForm::StartTimer(UInt id, UInt ms) {
    return SetTimer(wnd_, static_cast<UINT_PTR>(id), ms, nullptr) != 0;
}

// A WM_TIMER already in the queue is not removed, so one more tick may still arrive after this.
void TWinForm::StopTimer(UInt id) {
    KillTimer(wnd_, static_cast<UINT_PTR>(id));
}

} // namespace mob::win
