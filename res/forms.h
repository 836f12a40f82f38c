// The forms' layouts as data: controls in creation order, their kinds, captions, bounds in
// pixels at 96 DPI and settings. The form layer reads them and scales them to the display.
#pragma once

#include <span>

#include "base/types.h"

namespace mob::res {

// A list box keeps its rows' texts; a data list box holds none and draws rows the program
// hands it (the search's filtered rows).
enum class ControlKind { ListBox, Memo, SearchBox, Label, DataListBox };

struct FontSpec {
    const char* Face; // UTF-8
    int Height;       // negative: character height in pixels at 96 DPI
    bool Bold;
};

// Top: a band across the top of the client area, Height high, below the visible bands before
// it; Client: the rest of the client area.
enum class ControlAlign { None, Client, Bottom, Top };

struct ControlSpec {
    const char* Name;
    ControlKind Kind;
    ControlAlign Align;
    bool Visible;
    bool MultiSelect;
    int ItemHeight;
    bool OwnFont; // else the form's font
    FontSpec Font;
    int Height; // a top band's height at 96 DPI; 0 for the others
};

struct FormSpec {
    const char* ClassName; // the window class, named after the form
    const char* Caption;   // UTF-8
    int Left, Top, Width, Height;
    FontSpec Font;
    std::span<const ControlSpec> Controls;
};

const FormSpec& MainFormSpec();

} // namespace mob::res
