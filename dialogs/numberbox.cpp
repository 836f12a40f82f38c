/*
 * Parses an edit box's text into a 32-bit integer and accepts it only within a range.
 * ReadNumberBox compares the limits only after IntegerFromText has succeeded, and both kinds of
 * failure end in the same message and focus change.
 */
#include "dialogs/numberbox.h"

#include <string>

namespace mob {

bool IntegerFromText(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // Text that is empty or only spaces stops here, so text[i] below has a character to read.
    if (i == text.size()) return false;

    if (text[i] == '$') {
        if (++i == text.size()) return false;
        std::uint32_t bits = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
            if (bits > 0x0FFFFFFFu) return false; // one more digit would pass 32 bits
            // Each digit fills the low four bits: "$1F" gives 1, then 16 | 15 = 31.
            bits = bits << 4 | digit;
        }
        // "$FFFFFFFF" is -1: the bits as a signed 32-bit value.
        value = static_cast<std::int32_t>(bits);
        return true;
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        if (++i == text.size()) return false;
    }
    // The negative side reaches one further: 2147483648 passes only after "-".
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t n = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        // Checked after each digit, so n stays far inside 64 bits however long the text is.
        if (n > limit) return false;
    }
    value = static_cast<std::int32_t>(negative ? -n : n);
    return true;
}

bool ReadNumberBox(IDialogHost& host, TEdit& box, TForm& dialog, TPageControl& pages, int page,
                   const char* name, std::int32_t low, std::int32_t high, std::int32_t& value) {
    // An integer outside the range has already been stored in value, so value counts only when
    // this returns true.
    if (IntegerFromText(box.Text().Bytes(), value) && value >= low && value <= high) return true;
    host.ShowMessage(dialog.Handle(),
                     Utf8Text(name) + " " + NumberText(low) + " から " + NumberText(high) +
                         " までの整数を入力してください",
                     "Mobrey");
    // The box can only take the focus on the page in front.
    pages.SetActivePage(page);
    box.SetFocus();
    return false;
}

} // namespace mob
