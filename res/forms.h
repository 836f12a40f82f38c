// The forms' layouts as data: controls in creation order, their kinds, captions, bounds in
// pixels at 96 DPI and settings. The form layer reads them and scales them to the display.
#pragma once

#include <span>

#include "base/types.h"

namespace mob::res {

enum class ControlKind { ListBox, Memo };

struct FontSpec {
    const char* Face; // UTF-8
    int Height;       // negative: character height in pixels at 96 DPI
    bool Bold;
};

enum class ControlAlign { None, Client, Bottom };

struct ControlSpec {
    const char* Name;
    ControlKind Kind;
    ControlAlign Align;
    bool Visible;
    bool MultiSelect;
    int ItemHeight;
    bool OwnFont; // else the form's font
    FontSpec Font;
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
