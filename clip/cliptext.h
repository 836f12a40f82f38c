// Plain-text access to the clipboard on behalf of a window: CF_TEXT bytes in the ANSI code
// page, up to the first 0 byte, never converted, and beside them the exact UTF-16 text
// (CF_UNICODETEXT) when the bytes do not hold all of it.
#pragma once

#include "base/types.h"
#include "clip/ansicase.h"
#include "clip/textlimit.h"

namespace mob {

// What one look at the clipboard on behalf of the history found.
enum class TChangeRead {
    Text,     // the text (empty when the clipboard holds none)
    Private,  // the copy asks clipboard tools not to record it
    Busy,     // another program holds the clipboard open: look again later
    TooLarge, // a text beyond Limit, or more than memory gives: left unread (RefusedSize)
};

class TClipText {
  public:
    // The clipboard is opened on behalf of that window; its bytes are read in the code page.
    TClipText(Hwnd wnd, IAnsiCase& codePage) : Wnd(wnd), CodePage(codePage) {}
    TClipText(const TClipText&) = delete;
    TClipText& operator=(const TClipText&) = delete;
    virtual ~TClipText() = default;

    // The clipboard's text, or empty when it holds none. Its UTF-16 form goes with it when
    // it does not survive the trip through the code page (ClipEntryOf). False (and empty)
    // when another program holds the clipboard open: a few tries in a row, never a wait.
    virtual bool GetText(TClipEntry& text) = 0;
    // Puts the bytes as CF_TEXT and the exact text as CF_UNICODETEXT, both at once, so that
    // code-page programs get the bytes and Unicode programs the text as it was copied.
    // Whether the clipboard accepted it; refused at once, without a wait, while another
    // program holds it open.
    virtual bool SetText(const TClipEntry& text) = 0;
    // Whether the program that put the current content there asked clipboard tools not to
    // record it (password managers mark their copies so).
    virtual bool AsksNotToRecord() = 0;
    // The history's look at a change: the text and whether it may be recorded, in one
    // opening of the clipboard that is tried once and never waited for, so that the
    // program's windows go on answering while another program holds the clipboard.
    virtual TChangeRead ReadChange(TClipEntry& text) = 0;
    // The file name of the program whose window owns what the clipboard holds now
    // ("keepass.exe"), empty when no window owns it or its program cannot be named.
    virtual Utf8Text OwnerProgram() = 0;

    // The longest text a read takes, in code-page bytes (or as many UTF-16 units). A longer
    // one is measured where it lies and left there, never copied out.
    std::size_t Limit = DefaultTextLimit;
    // The size in bytes of the text that the last read left unread (beyond Limit, or more
    // than memory gave), or 0: GetText then gives an empty text, ReadChange TooLarge.
    std::uint64_t RefusedSize = 0;
    // Whether ReadChange also names the owner's program (OwnerProgram) into OwnerName: while
    // it holds the clipboard open, so that the name is of the very change it read. Empty
    // otherwise, and when the look found the clipboard held.
    bool NameOwner = false;
    Utf8Text OwnerName;

    Hwnd Wnd;
    IAnsiCase& CodePage;
};

} // namespace mob
