// Plain-text access to the clipboard on behalf of a window: CF_TEXT bytes in the ANSI code
// page, up to the first 0 byte, never converted.
#pragma once

#include "ui/types.h"

namespace mob {

class TClipInt {
  public:
    explicit TClipInt(Hwnd wnd) : Wnd(wnd) {}
    TClipInt(const TClipInt&) = delete;
    TClipInt& operator=(const TClipInt&) = delete;
    virtual ~TClipInt() = default;

    Hwnd Wnd;
};

class TClipText : public TClipInt {
  public:
    using TClipInt::TClipInt;
    // The clipboard's text, or empty when it holds none or cannot be opened.
    virtual void GetText(AnsiText& text) = 0;
    // Whether the clipboard accepted the text.
    virtual bool SetText(const AnsiText& text) = 0;
    // Whether the program that put the current content there asked clipboard tools not to
    // record it (password managers mark their copies so).
    virtual bool AsksNotToRecord() = 0;
};

} // namespace mob
