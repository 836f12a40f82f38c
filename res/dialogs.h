// The dialogs' layouts as data: every control in creation order with its kind, caption,
// bounds in pixels at 96 DPI, tab order, parent, visibility, item height and font. The
// dialog layer reads them, scales them to the display and creates the standard controls.
#pragma once

#include <span>
#include <string_view>

#include "res/forms.h"

namespace mob::res {

enum class DialogControlKind {
    PageControl, // the tab control; its pages follow it
    Page,        // one page of the tab control: a child window over the tab control's display
    GroupBox,
    RadioButton,
    CheckBox,
    ListBox, // single selection
    Edit,
    Label,
    Button,
    Shape, // a white rectangle with a black outline, drawn by its page under the controls
};

struct DialogControlSpec {
    const char* Name;
    DialogControlKind Kind;
    const char* Caption; // UTF-8, exactly as shown
    // The page or group box that holds the control; null for the dialog itself. Bounds are
    // relative to it: a group box's controls are placed by the group box's own position.
    const char* Parent;
    // A page fills the display area of its tab control and has no bounds of its own. A label
    // takes the size of its text; its width and height here are the ones it had in the design
    // font (0 for those laid out without).
    int Left, Top, Width, Height;
    // The position in the Tab order among the controls of the same parent; -1 for the
    // controls that never take the focus (labels, shapes). Creation order follows it.
    int TabOrder;
    bool Visible;
    int ItemHeight;       // list boxes: each row's height; 0 for the control's own
    const FontSpec* Font; // null: the dialog's font
    int Id;               // the dialog manager's OK (1) or Cancel (2), else 0
};

struct DialogSpec {
    const char* ClassName; // the window class, named after the form
    const char* Caption;   // UTF-8
    int ClientWidth, ClientHeight;
    FontSpec Font;
    std::span<const DialogControlSpec> Controls;

    // The control of that name, or null.
    const DialogControlSpec* Find(std::string_view name) const;
};

inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;

const DialogSpec& PropertyFormSpec();
const DialogSpec& AboutFormSpec();

} // namespace mob::res
