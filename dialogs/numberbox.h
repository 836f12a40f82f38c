// The dialogs' number boxes: the integers they take, and the check of a box before its page
// is applied.
#pragma once

#include <cstdint>
#include <string_view>

#include "dialogs/dialoghost.h"
#include "ui/controls.h"
#include "ui/dialogcontrols.h"

namespace mob {

// An integer as the number boxes take it: leading spaces, then an optional sign and
// decimal digits within 32 bits, or "$" and hexadecimal digits of at most 32 bits read as
// signed; nothing after it. False, and value untouched, for anything else.
bool IntegerFromText(std::string_view text, std::int32_t& value);

// True with the box's value when it holds an integer from low to high. Otherwise the user
// is told by the host over the dialog which integers the box (name, "履歴の個数には") takes,
// and the box's page comes to the front with the box focused.
bool ReadNumberBox(IDialogHost& host, TEdit& box, TForm& dialog, TPageControl& pages, int page,
                   const char* name, std::int32_t low, std::int32_t high, std::int32_t& value);

} // namespace mob
